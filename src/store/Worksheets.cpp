#include "store/Worksheets.h"

#include <algorithm>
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

std::function<void()>& NamesReleaseHook() {
  static std::function<void()> hook;
  return hook;
}

int WorksheetField(int w) { return WorksheetFieldBase + w; }

bool ValidWorksheet(int w) { return w >= 1 && ValidFieldNumber(WorksheetField(w)); }

// The entry list of worksheet w, created (and the field retyped) when it holds none.
WorksheetEntryList* EnsureEntries(int w) {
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
  FieldValue* s = FieldSlot(e.field);
  if (s) *s = e.value.Clone();
}

// Writes an entry's value into its working field through the typed setters, as a row
// that is recomputed or rewritten field by field is loaded.
void SetFromEntry(const WorksheetEntry& e) {
  if (!IsWorksheetWorkingField(e.field)) return;
  const FieldValue& v = e.value;
  switch (v.type) {
    case dtNone:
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
      SetFieldLst(e.field, v.list ? std::make_unique<StringList>(*v.list) : nullptr);
      break;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      SetFieldVal(e.field, v.number);
      break;
  }
}

// Removes every entry of the row; gives the position where the last one stood (the end of
// the list when there was none).
std::size_t RemoveRow(WorksheetEntryList& list, int rowKey) {
  std::size_t pos = std::string::npos;
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].rowKey == rowKey) {
      pos = out;
      continue;
    }
    if (out != i) list[out] = std::move(list[i]);
    ++out;
  }
  list.resize(out);
  return pos == std::string::npos ? list.size() : pos;
}

template <typename Fn>
void ForEachRange(int lowFirst, int lowLast, int highFirst, int highLast, Fn fn) {
  for (int f = lowFirst; f <= lowLast; ++f) fn(f);
  for (int f = highFirst; f <= highLast; ++f) fn(f);
}

std::string ValueText(const FieldValue& v) {
  std::string out = std::string("DataType: ") + DataTypeName(v.type) + "; ";
  switch (v.type) {
    case dtNumeric:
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

WorksheetEntryList* WorksheetEntries(int w) {
  if (!worksheets_cpp::ValidWorksheet(w)) return nullptr;
  FieldValue* s = FieldSlot(worksheets_cpp::WorksheetField(w));
  return s ? s->worksheet.get() : nullptr;
}

void ResetWorkingFields() {
  worksheets_cpp::ForEachRange(WorkFieldsLowFirst, WorkFieldsLowLast, WorkFieldsHighFirst, WorkFieldsHighLast,
                               [](int f) {
                                 if (FieldValue* s = FieldSlot(f)) s->Reset();
                               });
}

void LoadWorksheetRow(int w, int rowKey) {
  CurrentWorksheet = w;
  CurrentWorksheetRow = rowKey;
  ResetWorkingFields();
  WorksheetEntryList* list = worksheets_cpp::EnsureEntries(w);
  if (!list) return;
  for (const auto& e : *list) {
    if (e.rowKey == rowKey) worksheets_cpp::CopyIntoSlot(e);
  }
}

void SaveWorksheetRow(int w, int rowKey) {
  using namespace worksheets_cpp;
  CurrentWorksheet = w;
  CurrentWorksheetRow = rowKey;
  // A row is always stored: a worksheet that was never loaded gets its list here, so the
  // values in the working fields are not dropped.
  if (WorksheetEntryList* list = EnsureEntries(w)) {
    const std::size_t pos = RemoveRow(*list, rowKey);
    if (FieldAsText(WorkFieldsLowFirst).empty()) SetFieldStr(WorkFieldsLowFirst, "Worksheet No " + IntToStr(rowKey));
    ForEachRange(WorkFieldsLowFirst, WorkFieldsLowLast, WorkFieldsHighFirst, WorkFieldsHighLast, [&](int f) {
      if (FieldAsText(f).empty()) return;
      FieldValue* s = FieldSlot(f);
      // The entry takes over the working field's value; the field is emptied below.
      WorksheetEntry e{static_cast<std::uint16_t>(rowKey), f, std::move(*s)};
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), std::move(e));
    });
  }
  if (auto& hook = NamesReleaseHook()) hook();
  CurrentWorksheet = 0;
  CurrentWorksheetRow = 0;
  ResetWorkingFields();
}

void LoadWorksheetListRow(const WorksheetEntryList* list, int rowKey) {
  ResetWorkingFields();
  if (!list) return;
  for (const auto& e : *list) {
    if (e.rowKey == rowKey) worksheets_cpp::SetFromEntry(e);
  }
}

void PeekWorksheetRow(const WorksheetEntryList* list, int rowKey) {
  ResetWorkingFields();
  if (!list) return;
  for (const auto& e : *list) {
    if (e.rowKey == rowKey) worksheets_cpp::CopyIntoSlot(e);
  }
}

TWorksheetRows::TWorksheetRows(const WorksheetEntryList* list) : list_(list) {
  if (!list || list->empty()) return;
  for (const auto& e : *list) maxKey_ = std::max<int>(maxKey_, e.rowKey);
  // A counting sort by key: stable, so each row's positions stay in list order.
  start_.assign(static_cast<std::size_t>(maxKey_) + 2, 0);
  for (const auto& e : *list) ++start_[static_cast<std::size_t>(e.rowKey) + 1];
  for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  order_.resize(list->size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < list->size(); ++i) order_[next[(*list)[i].rowKey]++] = static_cast<std::uint32_t>(i);
}

std::span<const std::uint32_t> TWorksheetRows::Row(int rowKey) const {
  if (rowKey < 0 || rowKey > maxKey_ || start_.empty()) return {};
  const auto k = static_cast<std::size_t>(rowKey);
  return std::span<const std::uint32_t>(order_).subspan(start_[k], start_[k + 1] - start_[k]);
}

void TWorksheetRows::Peek(int rowKey) const {
  ResetWorkingFields();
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
    WorksheetEntryList entries;
  };
  const TWorksheetRows index(list);
  const int maxKey = index.MaxRowKey();
  std::vector<PlacedRow> out;
  out.reserve(static_cast<std::size_t>(maxKey) + index.Row(0).size());
  // Row key 0 is not walked: each of its entries stays where it is.
  for (std::uint32_t i : index.Row(0)) {
    PlacedRow& r = out.emplace_back();
    r.place = i;
    r.entries.push_back(std::move((*list)[i]));
  }
  std::vector<PlacedRow> rows(static_cast<std::size_t>(maxKey) + 1);
  for (int key = 1; key <= maxKey; ++key) {
    PlacedRow& r = rows[static_cast<std::size_t>(key)];
    const auto positions = index.Row(key);
    r.place = positions.empty() ? std::numeric_limits<std::size_t>::max() : positions.back();
    r.entries.reserve(positions.size());
    for (std::uint32_t i : positions) r.entries.push_back(std::move((*list)[i]));
  }
  list->clear();

  int dropped = 0;
  for (int key = 1; key <= maxKey; ++key) {
    PlacedRow& r = rows[static_cast<std::size_t>(key)];
    const int current = key - dropped;
    for (auto& e : r.entries) e.rowKey = static_cast<std::uint16_t>(current);
    // The worksheet holds this row only while the step runs on it.
    if (WorksheetEntryList* now = EnsureEntries(w)) *now = std::move(r.entries);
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
    if (WorksheetEntryList* now = WorksheetEntries(w)) r.entries = std::move(*now);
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
  for (auto& e : list) {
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
  int max = 0;
  if (!list) return 0;
  for (const auto& e : *list) max = std::max<int>(max, e.rowKey);
  return max;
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
  for (const auto& e : *list) {
    if (e.rowKey != rowIndex + 1 || e.field != field) continue;
    switch (e.value.type) {
      case dtNumeric:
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
  const std::size_t pos = RemoveRow(*list, index);
  if (hasData) {
    ForEachRange(WorkFieldsLowFirst, WorkFieldsLowExtra, WorkFieldsHighFirst, WorkFieldsHighExtra, [&](int f) {
      if (f == WorkFieldsLowFirst && FieldAsText(f).empty())
        SetFieldStr(f, "Worksheet No." + IntToStr(index));
      if (FieldAsText(f).empty()) return;
      WorksheetEntry e{static_cast<std::uint16_t>(index), f, FieldSlot(f)->Clone()};
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), std::move(e));
    });
  } else {
    for (auto& e : *list) {
      if (e.rowKey > index) --e.rowKey;
    }
  }
}

void SelectWorksheetEntries(int kind, int index) {
  ResetWorkingFields();
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list) return;
  for (const auto& e : *list) {
    if (e.rowKey == index) worksheets_cpp::CopyIntoSlot(e);
  }
}

std::vector<std::string> WorksheetRowNames(int kind) {
  std::vector<std::string> names;
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list) return names;
  for (const auto& e : *list) {
    if (e.field != WorkFieldsLowFirst) continue;
    const bool isText = e.value.type == dtString || e.value.type == dtSmallStr;
    names.push_back(isText ? e.value.text : std::string());
  }
  return names;
}

}  // namespace ovix
