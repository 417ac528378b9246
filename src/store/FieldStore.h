#pragma once
// The field store: the whole open return as 2,312 typed fields addressed by number.
// Everything reads and writes the return through these accessors.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// Type codes; the ordinals are also the type codes of the return data file.
enum TDataType : std::uint8_t {
  dtNone = 0,
  dtNumeric = 1,
  dtCurrency = 2,
  dtCurrencyCnt = 3,
  dtString = 4,
  dtSmallStr = 5,
  dtCheckBox = 6,
  dtList = 7,
  dtWorksheet = 8,
};
constexpr int kDataTypeCount = 9;
const char* DataTypeName(TDataType t);

constexpr int MaxFieldNumber = 2312;
constexpr std::size_t MaxTextLength = 255;
// Texts shorter than this are held inline (dtSmallStr).
constexpr std::size_t SmallStrLimit = 10;
constexpr Extended ZeroMarker = 0.0011L;

// A list field's lines (Windows-1252 texts).
using StringList = std::vector<std::string>;

struct WorksheetEntry;
class WorksheetEntryList;

// One field: a type and a value. Numbers share one value, so a field keeps its number
// when it moves between the number types.
struct FieldValue {
  TDataType type = dtNone;
  Extended number = 0;
  bool checked = false;
  std::string text;                               // dtSmallStr and dtString
  std::unique_ptr<StringList> list;               // dtList (may be absent)
  std::unique_ptr<WorksheetEntryList> worksheet;  // dtWorksheet (may be absent)

  FieldValue();
  ~FieldValue();
  FieldValue(FieldValue&&) noexcept;
  FieldValue& operator=(FieldValue&&) noexcept;
  // A deep copy (texts, lists and worksheet entries are copied).
  FieldValue Clone() const;
  // Releases the list and the worksheet, empties the text (which keeps its room) and
  // zeroes the value; the type becomes `t`.
  void Reset(TDataType t = dtNone);
};

// One saved value of one worksheet row.
struct WorksheetEntry {
  std::uint16_t rowKey = 0;
  std::int32_t field = 0;
  FieldValue value;
  WorksheetEntry Clone() const { return WorksheetEntry{rowKey, field, value.Clone()}; }
};

// The entry positions of a worksheet list grouped by row key (store/Worksheets.cpp).
struct WorksheetRowIndex;

// The entries of one worksheet in the order the return file keeps them. Beside them it
// keeps their grouping by row key, made on the first read of a row after a change, so that
// reading a row costs the row and not the list. Reading goes through the const members;
// every change goes through the others, which keep the grouping or drop it.
class WorksheetEntryList {
 public:
  using value_type = WorksheetEntry;
  using const_iterator = std::vector<WorksheetEntry>::const_iterator;
  using const_reverse_iterator = std::vector<WorksheetEntry>::const_reverse_iterator;

  WorksheetEntryList() = default;
  explicit WorksheetEntryList(std::vector<WorksheetEntry> entries) : entries_(std::move(entries)) {}
  WorksheetEntryList(WorksheetEntryList&&) noexcept = default;
  WorksheetEntryList& operator=(WorksheetEntryList&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }
  const WorksheetEntry& operator[](std::size_t i) const { return entries_[i]; }
  const WorksheetEntry& front() const { return entries_.front(); }
  const WorksheetEntry& back() const { return entries_.back(); }

  void reserve(std::size_t n) { entries_.reserve(n); }
  // Appends an entry; the grouping is kept when its row key is the highest so far.
  void push_back(WorksheetEntry e);
  void clear();
  // Puts `e` in place of entry i; the grouping is kept when the row key stays the same.
  void Replace(std::size_t i, WorksheetEntry e);
  // The entries to change in any other way: the grouping is dropped first, so the reference
  // must not be kept across a read of the rows.
  std::vector<WorksheetEntry>& Edit();
  // The entries taken out; the list is then empty.
  std::vector<WorksheetEntry> Take();

  // The grouping by row key, made first when there is none.
  const WorksheetRowIndex& Rows() const;
  // The same as a share that stays as it is when the list changes.
  std::shared_ptr<const WorksheetRowIndex> SharedRows() const;

 private:
  std::vector<WorksheetEntry> entries_;
  mutable std::shared_ptr<WorksheetRowIndex> rows_;
};

// Defined here, where a worksheet entry is complete, so that moving a value is inlined.
inline FieldValue::FieldValue() = default;
// Inlined too: loading a worksheet row resets every working field first.
inline void FieldValue::Reset(TDataType t) {
  type = t;
  number = 0;
  checked = false;
  // The text keeps its room: a working field takes one row's text after another.
  // ClearAllFields gives the rooms back.
  text.clear();
  if (list) list.reset();
  if (worksheet) worksheet.reset();
}
inline FieldValue::~FieldValue() = default;
inline FieldValue::FieldValue(FieldValue&&) noexcept = default;
inline FieldValue& FieldValue::operator=(FieldValue&&) noexcept = default;

// An edit box of the return-form view that shows one field. The store refreshes it on
// writes; the window code implements it.
class RegisteredEdit {
 public:
  virtual ~RegisteredEdit() = default;
  virtual int Tag() const = 0;
  virtual void SetNumericValue(Extended value) = 0;
  virtual void SetValueText(const std::string& text) = 0;
  virtual void SetText(const std::string& text) = 0;
};
constexpr int RegisteredEditCount = 200;
// The 200 boxes in the order the main window created them; empty slots are skipped.
extern std::array<RegisteredEdit*, RegisteredEditCount> RegisteredEdits;

// Program-wide state of the store.
extern bool DataModified;
// While it lives (and `keep` holds), writes to the store leave `DataModified` as it was:
// what the program works out, shows or prints from the return is no change of it.
class DataModifiedKept {
 public:
  explicit DataModifiedKept(bool keep = true) : keep_(keep), was_(DataModified) {}
  ~DataModifiedKept() {
    if (keep_) DataModified = was_;
  }
  DataModifiedKept(const DataModifiedKept&) = delete;
  DataModifiedKept& operator=(const DataModifiedKept&) = delete;

 private:
  bool keep_;
  bool was_;
};
extern std::string DataFileName;
// Per-return choices of the D1 and D4 screens, cleared with the return.
extern std::array<bool, 4> D1SelectionFlags;
extern std::array<bool, 5> D4SelectionFlags;

// Lifetime and typing.
void CreateFieldStore();
bool FieldStoreExists();
void SetFieldDefaults();
// The tax agent number under which returns of this program are lodged (a setting).
std::string TaxAgentNumber();
// Empties the field's value; a text keeps its room.
void ClearField(int field);
// Empties every field and the selection flags, and gives back the room every text kept:
// a cleared or closed return keeps no memory of its texts.
void ClearAllFields();
void FreeFieldStore();
bool ValidFieldNumber(int field);
TDataType GetFieldType(int field);
void SetFieldType(int field, TDataType type);
void ResetFieldAs(int field, TDataType type);
void RetypeField(int field, TDataType type);
void ReportFieldError(int field, const char* accessor);
// Direct access to a slot, for the return file, worksheets and the field inspector.
// nullptr for an invalid number or when no store exists.
FieldValue* FieldSlot(int field);
// The same, not noted as looked at (TFieldsLookedAt): for copying the working fields of a
// whole worksheet row in and out, which no check's condition decides on.
FieldValue* WorkingFieldSlot(int field);
// Empties the fields first to last (types too), as Reset() on each slot.
void ResetFieldRange(int first, int last);

// While one lives, the fields looked at through the store are noted, each once at the place
// it was last looked at (the checks find the field that decided a check this way: the last
// one its condition looked at). One inside another notes for both.
class TFieldsLookedAt {
 public:
  TFieldsLookedAt();
  ~TFieldsLookedAt();
  TFieldsLookedAt(const TFieldsLookedAt&) = delete;
  TFieldsLookedAt& operator=(const TFieldsLookedAt&) = delete;
  // The fields, the one looked at last at the end (of the last `Kept` looks).
  std::vector<int> Fields() const;
  void Note(int field) {
    if (count_ == 0 || looks_[(count_ - 1) % Kept] != field) looks_[count_++ % Kept] = field;
    if (outer_) outer_->Note(field);
  }

 private:
  // The last looks only, in a ring: noting costs no allocation, so a check pass that notes
  // every read of every row is as quick as before.
  static constexpr std::size_t Kept = 32;
  TFieldsLookedAt* outer_;
  std::array<int, Kept> looks_;  // the first count_ (at most Kept) are set
  std::size_t count_ = 0;
};

// Numbers.
void SetFieldVal(int field, Extended value, bool refresh = false);
void SetFieldInt(int field, long long value, bool refresh = false);
// Writes a count back as its whole number (a fraction rounded off). An entered zero stays the
// zero marker: written as a plain 0 it would read as no answer.
void SetFieldWholeNumber(int field, bool refresh = false);
Extended GetFieldVal(int field, bool smallAsZero = false);
long long GetFieldInt(int field);
bool FieldPositive(int field);
bool FieldNegative(int field);
bool FieldIsZeroMarker(int field);
bool FieldNegativeOrZeroMarker(int field);
bool FieldHasEnteredValue(int field);

// Texts.
void SetFieldStr(int field, const std::string& text, bool refresh = false);
bool StoreSlotString(FieldValue& slot, const std::string& text);
std::string GetFieldStr(int field);
std::string GetFieldStrUpper(int field);
char FieldFirstChar(int field);
std::string FieldAsText(int field);
// The text FieldAsText gives for a field holding this value (a worksheet entry's, say).
std::string FieldValueAsText(const FieldValue& value);
// Whether FieldAsText gives "" (FieldValueAsText for a value), without making the text.
bool FieldTextEmpty(int field);
bool FieldValueTextEmpty(const FieldValue& value);
bool InvalidDateText(const std::string& text);

// Check boxes.
void SetFieldChecked(int field);
void SetFieldUnchecked(int field);
void SetFieldCheckState(int field, bool checked);
bool FieldChecked(int field);
bool FieldNotChecked(int field);

// Lists. A list is read through GetFieldLst, which never gives null: it is the field's list,
// or one shared empty list for a field that has none or holds another kind (a file written
// elsewhere can hold a text where the program keeps a list). A list is changed only through
// ListFieldStrings, which makes the field a list first, or replaced whole with SetFieldLst,
// which leaves a field of another kind as it is.
void SetFieldLst(int field, std::unique_ptr<StringList> list);
const StringList* GetFieldLst(int field);
// Whether the field is a list that has its lines (an empty one included).
bool FieldHoldsList(int field);
std::string GetFieldLstText(int field);
void EnsureListField(int field);
StringList& ListFieldStrings(int field);
// The field made an empty list, for lines the program works out afresh.
StringList& FreshFieldList(int field);
std::string GetFieldFirstLine(int field);
void SetFieldFirstLine(int field, const std::string& text);

// Emptiness and deletion.
bool IsNull(int field);
bool IsNotNull(int field);
bool AnyFieldHasData(std::initializer_list<int> fields);
bool AnyFieldHasData(const int* fields, int count);
bool DeleteItemData(const int* fields, int count, bool ask);
bool DeleteItemFields(std::initializer_list<int> fields, bool ask);

// Field numbers of the worksheet working ranges.
constexpr int WorkFieldsLowFirst = 710, WorkFieldsLowLast = 749;
constexpr int WorkFieldsHighFirst = 1100, WorkFieldsHighLast = 1199;
// Worksheet w is kept in field WorksheetFieldBase + w.
constexpr int WorksheetFieldBase = 751;
// True when the worksheet field holds at least one saved entry.
bool WorksheetFieldHasEntries(int field);

// A copy of every field (texts, lists and worksheet entries included), and whether the
// store still holds exactly what such a copy holds. However a field was written (through
// the setters, a slot, a list or a worksheet, a file load), a difference shows.
using FieldStoreCopy = std::vector<FieldValue>;
FieldStoreCopy CopyFieldStore();
bool FieldStoreEquals(const FieldStoreCopy& copy);
// Same type and the same value, lists and worksheet entries compared line by line.
bool SameFieldValue(const FieldValue& a, const FieldValue& b);

}  // namespace ovix
