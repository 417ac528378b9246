/*
 * Keeps repeating rows as flat lists of entries, each with a row key, a field number and a value,
 * and moves rows between those lists and one shared set of working fields. Loading empties the
 * working fields and copies a row's entries in; saving gathers the filled fields and puts them in
 * place of the row's old entries. A list builds an index by row key when first asked and drops it
 * when an edit could make it wrong, while readers may hold a shared copy. Code that needs another
 * row while one is being edited has to keep the working fields first, since there is just one set.
 */
#include "store/Worksheets.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "store/Format.h"

namespace ovix {

int CurrentWorksheet = 0;
int CurrentWorksheetRow = 0;
int CurrentWorksheetKind = 0;
int CurrentWorksheetIndex = 0;
std::map<int, int> WorksheetToComeBackTo;
int NewWorksheetAskedFor = 0;

namespace worksheets_cpp {

// A function-local static is built on first use, so the hook can be installed or called without
// depending on the order in which globals are initialised.
std::function<void()>& NamesReleaseHook() {
  static std::function<void()> hook;
  return hook;
}

int WorksheetField(int w) { return WorksheetFieldBase + w; }

bool ValidWorksheet(int w) { return w >= 1 && ValidFieldNumber(WorksheetField(w)); }

// The entry list of worksheet w, created (and the field retyped) when it holds none.
WorksheetEntryList* EnsureEntries(int w) {
  // The field goes on owning the list; callers get a plain pointer to it, or nullptr when the
  // number is not valid or the field has no slot.
  if (!ValidWorksheet(w)) return nullptr;
  FieldValue* s = FieldSlot(WorksheetField(w));
  if (!s) return nullptr;
  if (!s->worksheet) RetypeField(WorksheetField(w), dtWorksheet);
  return s->worksheet.get();
}

// Copies an entry's value into its working field. Entries only ever hold working fields;
// one for any other field (a damaged file) is never loaded, so a row cannot overwrite the
// rest of the return or the worksheet field it is read from.
void CopyIntoSlot(const WorksheetEntry& e) {
  if (!IsWorksheetWorkingField(e.field)) return;
  FieldValue* s = WorkingFieldSlot(e.field);
  // The clone leaves the entry's own value intact, so the same row can be loaded again.
  if (s) *s = e.value.Clone();
}

// Writes an entry's value into its working field through the typed setters, as a row
// that is recomputed or rewritten field by field is loaded.
void SetFromEntry(const WorksheetEntry& e) {
  if (!IsWorksheetWorkingField(e.field)) return;
  const FieldValue& v = e.value;
  switch (v.type) {
    case dtNone:
    // Neither type has a setter to go through, so the field stays as the preceding reset left it.
    case dtWorksheet:
      break;
    case dtString:
    case dtSmallStr:
      SetFieldStr(e.field, v.text);
      break;
    case dtCheckBox:
      if (v.checked) SetFieldChecked(e.field);
      else SetFieldUnchecked(e.field);
      break;
    case dtList:
      ResetFieldAs(e.field, dtList);
      // The strings are copied, so changing the working field does not reach the list kept in the
      // entry.
      SetFieldLst(e.field, v.list ? std::make_unique<StringList>(*v.list) : nullptr);
      break;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      SetFieldVal(e.field, v.number);
      break;
  }
}

// Puts a row's entries, given in field order, into the list in place of the row's old
// entries: they stand, last field first, where the row's last entry stood, or at the end
// for a row without entries. A new row at the end and a row whose entries keep their
// places leave the list's grouping by row key as it is.
void PutRow(WorksheetEntryList& list, int rowKey, std::vector<WorksheetEntry> row) {
  std::reverse(row.begin(), row.end());
  const auto old = list.Rows().Row(rowKey);
  if (old.empty()) {
    for (auto& e : row) list.push_back(std::move(e));
    return;
  }
  const std::size_t first = old.front();
  const std::size_t last = old.back();
  const std::size_t count = old.size();  // `old` goes with the grouping on Edit()
  // Replacing in place needs the same number of entries and no other row's entry between them:
  // positions 4, 5, 6 give 6 - 4 + 1 = 3, which matches a new row of three. The keys do not
  // change, so the index stays right.
  if (count == row.size() && last - first + 1 == count) {
    for (std::size_t i = 0; i < row.size(); ++i) list.Replace(first + i, std::move(row[i]));
    return;
  }
  std::vector<WorksheetEntry>& entries = list.Edit();
  // The other rows' entries are shifted down over the removed ones in a single pass. The entry at
  // `first` belongs to this row and is skipped, so `out` stays behind `i` and no entry is moved
  // onto itself.
  std::size_t out = first;
  for (std::size_t i = first; i < entries.size(); ++i) {
    if (entries[i].rowKey == rowKey) continue;
    entries[out++] = std::move(entries[i]);
  }
  entries.resize(out);
  // The row's last entry stood after every other entry of it that was removed.
  const std::size_t pos = last - (count - 1);
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(pos), std::make_move_iterator(row.begin()),
                 std::make_move_iterator(row.end()));
}

// Removes every entry of the row.
void RemoveRow(WorksheetEntryList& list, int rowKey) {
  // The later rows keep their keys here; a caller that wants the gap closed has to renumber them.
  const auto old = list.Rows().Row(rowKey);
  if (old.empty()) return;
  std::size_t out = old.front();  // `old` goes with the grouping on Edit()
  std::vector<WorksheetEntry>& entries = list.Edit();
  for (std::size_t i = out; i < entries.size(); ++i) {
    if (entries[i].rowKey == rowKey) continue;
    entries[out++] = std::move(entries[i]);
  }
  entries.resize(out);
}

template <typename Fn>
void ForEachRange(int lowFirst, int lowLast, int highFirst, int highLast, Fn fn) {
  // The low range runs before the high one, both ascending. TWorkingFieldsKept saves and restores
  // by position and relies on this order being the same both times.
  for (int f = lowFirst; f <= lowLast; ++f) fn(f);
  for (int f = highFirst; f <= highLast; ++f) fn(f);
}

std::string ValueText(const FieldValue& v) {
  std::string out = std::string("DataType: ") + DataTypeName(v.type) + "; ";
  switch (v.type) {
    case dtNumeric:
      // Plain numbers are shown rounded to a whole number, so a fraction does not appear in the
      // dump.
      return out + "Value: " + IntToStr(Round(v.number));
    case dtCurrency:
    case dtCurrencyCnt:
      return out + "Value: " + Format("%m", {v.number});
    case dtString:
      return out + "Text: " + v.text;
    case dtSmallStr:
      return out + "STxt: " + v.text;
    case dtCheckBox:
      return out + "Checked: " + (v.checked ? "True" : "False");
    case dtList: {
      std::string text;
      long long count = 0;
      if (v.list) {
        count = static_cast<long long>(v.list->size());
        for (const auto& line : *v.list) text += line + "\r\n";
      }
      return out + "TStrings: (Count: " + IntToStr(count) + "; Strings: (" + text + "))";
    }
    case dtWorksheet:
      return out + "Worksheet";
    case dtNone:
      break;
  }
  return out;
}

}  // namespace worksheets_cpp

void ResetWorksheetState() {
  CurrentWorksheet = 0;
  CurrentWorksheetRow = 0;
  CurrentWorksheetKind = 0;
  CurrentWorksheetIndex = 0;
  WorksheetToComeBackTo.clear();
  NewWorksheetAskedFor = 0;
}

void SetWorksheetNamesReleaseHook(std::function<void()> hook) {
  worksheets_cpp::NamesReleaseHook() = std::move(hook);
}

bool IsWorksheetWorkingField(int field) {
  return (field >= WorkFieldsLowFirst && field <= WorkFieldsLowExtra) ||
         (field >= WorkFieldsHighFirst && field <= WorkFieldsHighExtra);
}

int WorkingFieldBit(int field) {
  // The low range takes 750 - 710 + 1 = 41 bits, 0 to 40, so field 1100 gets bit 41 and field 1200
  // gets bit 141.
  constexpr int low = WorkFieldsLowExtra - WorkFieldsLowFirst + 1;
  if (field >= WorkFieldsLowFirst && field <= WorkFieldsLowExtra) return field - WorkFieldsLowFirst;
  if (field >= WorkFieldsHighFirst && field <= WorkFieldsHighExtra) return low + field - WorkFieldsHighFirst;
  return -1;
}

WorksheetEntryList* WorksheetEntries(int w) {
  if (!worksheets_cpp::ValidWorksheet(w)) return nullptr;
  FieldValue* s = FieldSlot(worksheets_cpp::WorksheetField(w));
  return s ? s->worksheet.get() : nullptr;
}

void ResetWorkingFields() {
  ResetFieldRange(WorkFieldsLowFirst, WorkFieldsLowLast);
  ResetFieldRange(WorkFieldsHighFirst, WorkFieldsHighLast);
}

TWorkingFieldsKept::TWorkingFieldsKept() : worksheet_(CurrentWorksheet), row_(CurrentWorksheetRow) {
  saved_.reserve((WorkFieldsLowLast - WorkFieldsLowFirst + 1) + (WorkFieldsHighLast - WorkFieldsHighFirst + 1));
  worksheets_cpp::ForEachRange(WorkFieldsLowFirst, WorkFieldsLowLast, WorkFieldsHighFirst, WorkFieldsHighLast, [this](int f) {
    const FieldValue* s = WorkingFieldSlot(f);
    // Values are cloned, not moved, so the working fields can still be read after the copy is
    // made. A field without a slot still takes a place in the vector, which keeps the positions in
    // step for the restore.
    saved_.push_back(s ? s->Clone() : FieldValue{});
  });
}

TWorkingFieldsKept::~TWorkingFieldsKept() {
  std::size_t i = 0;
  worksheets_cpp::ForEachRange(WorkFieldsLowFirst, WorkFieldsLowLast, WorkFieldsHighFirst, WorkFieldsHighLast, [this, &i](int f) {
    if (FieldValue* s = WorkingFieldSlot(f)) *s = std::move(saved_[i]);
    // Advances even when a field has no slot; otherwise the later values would land in the wrong
    // fields.
    ++i;
  });
  CurrentWorksheet = worksheet_;
  CurrentWorksheetRow = row_;
}

void LoadWorksheetRow(int w, int rowKey) {
  CurrentWorksheet = w;
  CurrentWorksheetRow = rowKey;
  ResetWorkingFields();
  // Creates the list when the worksheet has none, unlike the peek and list-row loaders, which also
  // leave the current worksheet and row alone. A key without entries still becomes the current
  // row, with empty working fields.
  WorksheetEntryList* list = worksheets_cpp::EnsureEntries(w);
  if (!list) return;
  for (std::uint32_t i : list->Rows().Row(rowKey)) worksheets_cpp::CopyIntoSlot((*list)[i]);
}

void SaveWorksheetRow(int w, int rowKey) {
  using namespace worksheets_cpp;
  // The row key is stored in 16 bits, so it must not exceed 65535. The working fields give up
  // their values here: afterwards they are empty and no row is current.
  CurrentWorksheet = w;
  CurrentWorksheetRow = rowKey;
  // A row is always stored: a worksheet that was never loaded gets its list here, so the
  // values in the working fields are not dropped.
  if (WorksheetEntryList* list = EnsureEntries(w)) {
    // The default name ensures that a row with nothing filled in still has an entry to store.
    // Without one, the row would leave no trace in the list.
    if (FieldTextEmpty(WorkFieldsLowFirst)) SetFieldStr(WorkFieldsLowFirst, "Worksheet No " + IntToStr(rowKey));
    std::vector<WorksheetEntry> row;
    ForEachRange(WorkFieldsLowFirst, WorkFieldsLowLast, WorkFieldsHighFirst, WorkFieldsHighLast, [&](int f) {
      if (FieldTextEmpty(f)) return;
      FieldValue* s = WorkingFieldSlot(f);
      // The entry takes over the working field's value; the field is emptied below.
      row.push_back(WorksheetEntry{static_cast<std::uint16_t>(rowKey), f, std::move(*s)});
    });
    // Fields that show nothing were skipped above, so a field emptied by the user also loses its
    // old entry.
    PutRow(*list, rowKey, std::move(row));
  }
  // Runs once the new row is in the list, so names built from the list include it, and before the
  // current row numbers are cleared.
  if (auto& hook = NamesReleaseHook()) hook();
  CurrentWorksheet = 0;
  CurrentWorksheetRow = 0;
  ResetWorkingFields();
}

void LoadWorksheetListRow(const WorksheetEntryList* list, int rowKey) {
  ResetWorkingFields();
  if (!list) return;
  // Goes through the typed setters, where PeekWorksheetRow copies the stored values as they are.
  for (std::uint32_t i : list->Rows().Row(rowKey)) worksheets_cpp::SetFromEntry((*list)[i]);
}

void PeekWorksheetRow(const WorksheetEntryList* list, int rowKey) {
  ResetWorkingFields();
  if (!list) return;
  for (std::uint32_t i : list->Rows().Row(rowKey)) worksheets_cpp::CopyIntoSlot((*list)[i]);
}

WorksheetRowIndex WorksheetRowIndex::Build(const WorksheetEntryList& list) {
  WorksheetRowIndex index;
  if (list.empty()) return index;
  for (const auto& e : list) index.maxKey = std::max<int>(index.maxKey, e.rowKey);
  // One slot more than there are keys from 0 to the highest, so that the last key also has an end
  // boundary to read.
  index.start.assign(static_cast<std::size_t>(index.maxKey) + 2, 0);
  for (const auto& e : list) ++index.start[static_cast<std::size_t>(e.rowKey) + 1];
  // Counts become boundaries. For entries with keys 2, 1, 2 the counts 0, 0, 1, 2 turn into start
  // = 0, 0, 1, 3: key 1 owns order[0], and key 2 owns order[1] and order[2].
  for (std::size_t k = 1; k < index.start.size(); ++k) index.start[k] += index.start[k - 1];
  index.order.resize(list.size());
  std::vector<std::uint32_t> next(index.start.begin(), index.start.end() - 1);
  // `next` is a copy of the group starts that moves on as groups fill, so `start` itself stays
  // valid. In the same example, order becomes 1, 0, 2, and row 2 reads positions 0 and 2 in list
  // order.
  for (std::size_t i = 0; i < list.size(); ++i) index.order[next[list[i].rowKey]++] = static_cast<std::uint32_t>(i);
  return index;
}

std::span<const std::uint32_t> WorksheetRowIndex::Row(int rowKey) const {
  if (rowKey < 0 || rowKey > maxKey) return {};
  const auto k = static_cast<std::size_t>(rowKey);
  // The span looks into `order`, so it must not be used after the index has been changed or
  // released.
  return std::span<const std::uint32_t>(order).subspan(start[k], start[k + 1] - start[k]);
}

void WorksheetRowIndex::Append(int rowKey, std::uint32_t pos) {
  const auto k = static_cast<std::size_t>(rowKey);
  // Keys between the old highest and this one have no entries.
  if (rowKey > maxKey) start.resize(k + 2, static_cast<std::uint32_t>(order.size()));
  maxKey = rowKey;
  order.push_back(pos);
  start[k + 1] = static_cast<std::uint32_t>(order.size());
}

void WorksheetEntryList::push_back(WorksheetEntry e) {
  // The index can be extended only when no reader shares it and the key is not below the highest,
  // because Append adds at the very end. Otherwise the list just lets go of its reference; a
  // reader keeps its own grouping unchanged.
  if (rows_ && (rows_.use_count() > 1 || e.rowKey < rows_->maxKey)) rows_.reset();
  // Must come before the entry is added, while the size is still the position the entry will take.
  if (rows_) rows_->Append(e.rowKey, static_cast<std::uint32_t>(entries_.size()));
  entries_.push_back(std::move(e));
}

void WorksheetEntryList::clear() {
  entries_.clear();
  rows_.reset();
}

void WorksheetEntryList::Replace(std::size_t i, WorksheetEntry e) {
  // With the same key the grouping by position still holds, so it is kept even when a reader
  // shares it.
  if (e.rowKey != entries_[i].rowKey) rows_.reset();
  entries_[i] = std::move(e);
}

std::vector<WorksheetEntry>& WorksheetEntryList::Edit() {
  // The index is dropped before the vector is handed out. Calling Rows() while still changing
  // entries through this reference would build an index that the next change makes stale.
  rows_.reset();
  return entries_;
}

std::vector<WorksheetEntry> WorksheetEntryList::Take() {
  rows_.reset();
  // Leaves a valid empty list behind, so the worksheet can be filled again.
  return std::exchange(entries_, {});
}

const WorksheetRowIndex& WorksheetEntryList::Rows() const {
  // Built on the first request after a change, so a series of edits costs no rebuild until a row
  // is looked up.
  if (!rows_) rows_ = std::make_shared<WorksheetRowIndex>(WorksheetRowIndex::Build(*this));
  return *rows_;
}

std::shared_ptr<const WorksheetRowIndex> WorksheetEntryList::SharedRows() const {
  Rows();
  return rows_;
}

TWorksheetRows::TWorksheetRows(const WorksheetEntryList* list) : list_(list) {
  // Shares ownership of the grouping, so it outlives an Edit() on the list. Its positions still
  // refer to the list as it was at this moment.
  if (list) rows_ = list->SharedRows();
}

std::span<const std::uint32_t> TWorksheetRows::Row(int rowKey) const {
  return rows_ ? rows_->Row(rowKey) : std::span<const std::uint32_t>();
}

void TWorksheetRows::Peek(int rowKey) const {
  ResetWorkingFields();
  // Without a list the span is empty, so the null list pointer is not dereferenced.
  for (std::uint32_t i : Row(rowKey)) worksheets_cpp::CopyIntoSlot((*list_)[i]);
}

void TWorksheetRows::LoadListRow(int rowKey) const {
  ResetWorkingFields();
  for (std::uint32_t i : Row(rowKey)) worksheets_cpp::SetFromEntry((*list_)[i]);
}

void WalkWorksheetRows(int w, const std::function<bool(int rowKey)>& step) {
  using namespace worksheets_cpp;
  WorksheetEntryList* list = WorksheetEntries(w);
  if (!list || list->empty()) return;
  // Each row's entries, taken out of the list, with its place: the list position of its
  // last entry, which is where SaveWorksheetRow puts a row back.
  struct PlacedRow {
    std::size_t place = 0;
    std::vector<WorksheetEntry> entries;
  };
  // Has to be taken before Edit(), which drops the list's own index; this copy keeps the old
  // positions readable while the entries are moved out.
  const TWorksheetRows index(list);
  std::vector<WorksheetEntry>& all = list->Edit();
  const int maxKey = index.MaxRowKey();
  std::vector<PlacedRow> out;
  out.reserve(static_cast<std::size_t>(maxKey) + index.Row(0).size());
  // Row key 0 is not walked: each of its entries stays where it is.
  for (std::uint32_t i : index.Row(0)) {
    PlacedRow& r = out.emplace_back();
    r.place = i;
    r.entries.push_back(std::move(all[i]));
  }
  std::vector<PlacedRow> rows(static_cast<std::size_t>(maxKey) + 1);
  for (int key = 1; key <= maxKey; ++key) {
    PlacedRow& r = rows[static_cast<std::size_t>(key)];
    const auto positions = index.Row(key);
    // The largest possible place marks a key without entries, which sorts it behind all the stored
    // rows.
    r.place = positions.empty() ? std::numeric_limits<std::size_t>::max() : positions.back();
    r.entries.reserve(positions.size());
    for (std::uint32_t i : positions) r.entries.push_back(std::move(all[i]));
  }
  list->clear();

  int dropped = 0;
  for (int key = 1; key <= maxKey; ++key) {
    PlacedRow& r = rows[static_cast<std::size_t>(key)];
    // Keys close up as rows are dropped: with rows 1, 2, 3 and row 2 dropped, row 3 is walked and
    // saved as 3 - 1 = 2.
    const int current = key - dropped;
    for (auto& e : r.entries) e.rowKey = static_cast<std::uint16_t>(current);
    // The worksheet holds this row only while the step runs on it.
    if (WorksheetEntryList* now = EnsureEntries(w)) *now = WorksheetEntryList(std::move(r.entries));
    LoadWorksheetRow(w, current);
    if (step(current)) {
      ResetWorkingFields();
      CurrentWorksheet = 0;
      CurrentWorksheetRow = 0;
      ++dropped;
      if (WorksheetEntryList* now = WorksheetEntries(w)) now->clear();
      continue;
    }
    SaveWorksheetRow(w, current);
    // Takes the saved row out again, which leaves the worksheet empty for the next one. For a key
    // that had no entries, this picks up the named row that the save has just made.
    if (WorksheetEntryList* now = WorksheetEntries(w)) r.entries = now->Take();
    out.push_back(std::move(r));
  }
  // Rows stand where their last entry stood; rows made for keys without entries (the
  // largest place) follow at the end in key order.
  std::stable_sort(out.begin(), out.end(), [](const PlacedRow& a, const PlacedRow& b) { return a.place < b.place; });
  WorksheetEntryList* target = EnsureEntries(w);
  if (!target) return;
  target->clear();
  for (auto& r : out) {
    for (auto& e : r.entries) target->push_back(std::move(e));
  }
}

bool DeleteWorksheetRow(int w, int rowKey) {
  if (!WorksheetHasRows(w)) return true;
  WorksheetEntryList& list = *WorksheetEntries(w);
  worksheets_cpp::RemoveRow(list, rowKey);
  // Rows above the deleted key move down one, so deleting row 2 turns row 3 into row 2. This
  // happens even if the key had no entries, which closes a gap in the numbering.
  for (auto& e : list.Edit()) {
    if (e.rowKey > rowKey) --e.rowKey;
  }
  return true;
}

bool WorksheetHasRows(int w) {
  const WorksheetEntryList* list = WorksheetEntries(w);
  return list && !list->empty();
}

bool WorksheetEmpty(int w) { return !WorksheetHasRows(w); }

int WorksheetMaxRowKey(int w) {
  const WorksheetEntryList* list = WorksheetEntries(w);
  // This is the highest key, not a count: a list with rows 1 and 5 gives 5.
  return list ? list->Rows().maxKey : 0;
}

bool WorksheetListHasField(const WorksheetEntryList* list, int field) {
  if (!list) return false;
  for (const auto& e : *list) {
    if (e.field == field) return true;
  }
  return false;
}

WorksheetValue GetWorksheetValue(int w, int rowIndex, int field) {
  WorksheetValue result;
  const WorksheetEntryList* list = WorksheetEntries(w);
  if (!list) return result;
  // `rowIndex` counts from 0 while row keys start at 1. The loop does not stop at a match, so if a
  // field occurs twice in a row the later entry wins.
  for (std::uint32_t i : list->Rows().Row(rowIndex + 1)) {
    const WorksheetEntry& e = (*list)[i];
    if (e.field != field) continue;
    switch (e.value.type) {
      case dtCurrency:
      case dtCurrencyCnt:
        result = e.value.number;
        break;
      case dtString:
      case dtSmallStr:
        result = e.value.text;
        break;
      case dtCheckBox:
        result = e.value.checked;
        break;
      default:
        result = std::monostate{};
        break;
    }
  }
  return result;
}

std::string WorksheetDumpText(int w) {
  const WorksheetEntryList* list = WorksheetEntries(w);
  // The dump tells a worksheet with no list ("nil") from one whose list has no entries.
  if (!list) return "nil";
  if (list->empty()) return "<empty list>";
  std::string out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const WorksheetEntry& e = (*list)[i];
    if (i > 0) out += ";\r\n";
    out += "WorksheetRec[" + IntToStr(static_cast<long long>(i)) + "]: (";
    out += "WorksheetNo: " + IntToStr(e.rowKey) + "; Tag: " + IntToStr(e.field) + "; Data: (" +
           worksheets_cpp::ValueText(e.value) + ")";
    out += ")";
  }
  return out;
}

void StoreWorksheetEntries(int kind, int index, bool hasData) {
  using namespace worksheets_cpp;
  WorksheetEntryList* list = EnsureEntries(kind);
  if (!list) return;
  if (hasData) {
    std::vector<WorksheetEntry> row;
    ForEachRange(WorkFieldsLowFirst, WorkFieldsLowExtra, WorkFieldsHighFirst, WorkFieldsHighExtra, [&](int f) {
      if (f == WorkFieldsLowFirst && FieldTextEmpty(f))
        SetFieldStr(f, "Worksheet No." + IntToStr(index));
      if (FieldTextEmpty(f)) return;
      // Clones where SaveWorksheetRow moves, so the panel's values stay in the working fields
      // after they are stored. The index is cut to 16 bits here as well.
      row.push_back(WorksheetEntry{static_cast<std::uint16_t>(index), f, FieldSlot(f)->Clone()});
    });
    PutRow(*list, index, std::move(row));
  } else {
    RemoveRow(*list, index);
    // Closes the gap left by the removed worksheet, so the numbers after it stay consecutive.
    for (auto& e : list->Edit()) {
      if (e.rowKey > index) --e.rowKey;
    }
  }
}

void SelectWorksheetEntries(int kind, int index) {
  // Emptied even when the group has no list, so values from the worksheet shown before do not
  // remain.
  ResetWorkingFields();
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list) return;
  for (std::uint32_t i : list->Rows().Row(index)) worksheets_cpp::CopyIntoSlot((*list)[i]);
}

std::vector<std::string> WorksheetRowNames(int kind) {
  std::vector<std::string> names;
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list) return names;
  for (const auto& e : *list) {
    if (e.field != WorkFieldsLowFirst) continue;
    const bool isText = e.value.type == dtString || e.value.type == dtSmallStr;
    // A name entry that is not text still adds an empty string, so the names after it keep their
    // positions. A worksheet without a 710 entry adds nothing.
    names.push_back(isText ? e.value.text : std::string());
  }
  return names;
}

}  // namespace ovix
