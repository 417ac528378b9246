#include "store/Worksheets.h"

#include <utility>

#include "store/Format.h"

namespace ovix {

int CurrentWorksheet = 0;
int CurrentWorksheetRow = 0;
int CurrentWorksheetKind = 0;
int CurrentWorksheetIndex = 0;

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
    if (e.rowKey != rowKey || !IsWorksheetWorkingField(e.field)) continue;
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
}

void PeekWorksheetRow(const WorksheetEntryList* list, int rowKey) {
  ResetWorkingFields();
  if (!list) return;
  for (const auto& e : *list) {
    if (e.rowKey == rowKey) worksheets_cpp::CopyIntoSlot(e);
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
