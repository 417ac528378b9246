#pragma once
// Worksheets: repeating rows of one kind (children, rental properties, depreciating
// assets, ...) kept as entries in field WorksheetFieldBase + w. The row being edited is
// copied into the working fields 710-749 and 1100-1199 and saved back as entries.
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// The worksheet and row whose values the working fields hold; 0 when none.
extern int CurrentWorksheet;
extern int CurrentWorksheetRow;
// The worksheet group open in the interview and the 1-based worksheet of it held in the
// working fields; 0 when none.
extern int CurrentWorksheetKind;
extern int CurrentWorksheetIndex;
// Where the interview comes back to a worksheet group (TFrameWnd::ReopenWorksheets): the
// worksheet (1-based) of each group to open, kept as the user leaves a group on a saved
// worksheet or follows a check message about one; and the group whose next opening starts
// a new worksheet because the user asked for another (0: none).
extern std::map<int, int> WorksheetToComeBackTo;
extern int NewWorksheetAskedFor;
// Resets the values above (a new or opened return).
void ResetWorksheetState();

// Called whenever a row is saved, so that the interview drops its list of row names and
// builds it again. The interview window installs it; empty by default.
void SetWorksheetNamesReleaseHook(std::function<void()> hook);

// Fields 750 and 1200 travel with a row of the interview's worksheet panel but are not
// part of the working fields that a reset empties.
constexpr int WorkFieldsLowExtra = 750, WorkFieldsHighExtra = 1200;
bool IsWorksheetWorkingField(int field);  // 710-750 or 1100-1200
// The working fields as a set: a bit each, 710 to 750 and then 1100 to 1200.
constexpr int WorkingFieldCount =
    (WorkFieldsLowExtra - WorkFieldsLowFirst + 1) + (WorkFieldsHighExtra - WorkFieldsHighFirst + 1);
using TWorkingFieldSet = std::bitset<WorkingFieldCount>;
// A working field's bit in such a set; -1 for any other field.
int WorkingFieldBit(int field);

// The entry list of worksheet w, or nullptr when its field holds none (or w is invalid).
WorksheetEntryList* WorksheetEntries(int w);
// Makes the working fields 710-749 and 1100-1199 dtNone and empty.
void ResetWorkingFields();

// Keeps the worksheet row being edited (the working fields and which row they hold) while
// a question or a total reads other rows through the working fields: everything is put back
// as it was when it goes.
class TWorkingFieldsKept {
 public:
  TWorkingFieldsKept();
  ~TWorkingFieldsKept();
  TWorkingFieldsKept(const TWorkingFieldsKept&) = delete;
  TWorkingFieldsKept& operator=(const TWorkingFieldsKept&) = delete;

 private:
  int worksheet_;
  int row_;
  std::vector<FieldValue> saved_;
};

void LoadWorksheetRow(int w, int rowKey);
void SaveWorksheetRow(int w, int rowKey);
void LoadWorksheetListRow(const WorksheetEntryList* list, int rowKey);
void PeekWorksheetRow(const WorksheetEntryList* list, int rowKey);
bool DeleteWorksheetRow(int w, int rowKey);
bool WorksheetHasRows(int w);
bool WorksheetEmpty(int w);
int WorksheetMaxRowKey(int w);
bool WorksheetListHasField(const WorksheetEntryList* list, int field);

// Loads each saved row of worksheet w into the working fields in turn, row keys 1 to the
// highest, and runs fn with the row key; the working fields then hold the last row.
template <typename Fn>
void ForEachWorksheetRow(int w, Fn fn) {
  const WorksheetEntryList* list = WorksheetEntries(w);
  const int rows = WorksheetMaxRowKey(w);
  for (int key = 1; key <= rows; ++key) {
    LoadWorksheetListRow(list, key);
    fn(key);
  }
}

// The entry positions of a worksheet list grouped by row key: a stable counting sort of
// the list, so each row's positions stay in list order. The list keeps one (Rows()).
struct WorksheetRowIndex {
  int maxKey = 0;
  std::vector<std::uint32_t> order;         // entry positions, grouped by key
  std::vector<std::uint32_t> start{0, 0};   // key k's positions are order[start[k], start[k + 1])

  static WorksheetRowIndex Build(const WorksheetEntryList& list);
  // The positions of row `rowKey`'s entries, in list order; empty for a key out of range.
  std::span<const std::uint32_t> Row(int rowKey) const;
  // Adds an entry at list position `pos` to row `rowKey`, which is at least maxKey.
  void Append(int rowKey, std::uint32_t pos);
};

// The rows of a worksheet list as they stand when it is made, so that reading every row in
// turn costs one walk of the list rather than one per row. Valid while the list is not
// changed.
class TWorksheetRows {
 public:
  explicit TWorksheetRows(const WorksheetEntryList* list);
  // The highest row key; 0 for no list or no entry.
  int MaxRowKey() const { return rows_ ? rows_->maxKey : 0; }
  // The positions in the list of row `rowKey`'s entries, in list order.
  std::span<const std::uint32_t> Row(int rowKey) const;
  // PeekWorksheetRow and LoadWorksheetListRow of one row.
  void Peek(int rowKey) const;
  void LoadListRow(int rowKey) const;

 private:
  const WorksheetEntryList* list_ = nullptr;
  std::shared_ptr<const WorksheetRowIndex> rows_;
};

// Walks rows 1 to WorksheetMaxRowKey(w) of worksheet w in turn: each row is loaded into
// the working fields (LoadWorksheetRow), `step` runs on it and gives True to drop it, and
// the row is stored back (SaveWorksheetRow) or dropped, the later rows then moving down a
// key as DeleteWorksheetRow does. While `step` runs the worksheet holds only that row, so
// the whole walk costs one pass over the worksheet however many rows it has. The rows keep
// their places in the list; a row key without entries is stored as a row of its own at the
// end, as SaveWorksheetRow does; entries of row key 0 are left as they are.
void WalkWorksheetRows(int w, const std::function<bool(int rowKey)>& step);

// A worksheet value: Null (monostate), an amount (of a dtCurrency or dtCurrencyCnt entry),
// a text or a check flag; a dtNumeric entry, a list and a missing entry give Null (read a
// dtNumeric value from the row loaded into the working fields).
using WorksheetValue = std::variant<std::monostate, Extended, std::string, bool>;
WorksheetValue GetWorksheetValue(int w, int rowIndex, int field);

std::string WorksheetDumpText(int w);

// The store side of the interview's worksheet panel, which numbers its worksheets from 1.
// Stores the working fields as worksheet `index` of group `kind`: its old entries go; with
// data, fields 710-750 and 1100-1200 that show a value are copied in (an unnamed one
// gets "Worksheet No." and the index); without data the later worksheets move down one.
void StoreWorksheetEntries(int kind, int index, bool hasData);
// Resets the working fields and copies worksheet `index` of group `kind` into them.
void SelectWorksheetEntries(int kind, int index);
// The names (field 710) of the group's worksheets, in entry order.
std::vector<std::string> WorksheetRowNames(int kind);

}  // namespace ovix
