/*
 * Adds worksheet pages to CurrentReport and freezes their field records into text.
 * ForEachRowPeeked loads a saved row, the caller adds the layout, and ConvertPage rewrites the
 * records of the new pages while that row is still loaded. PrintPagedList uses the same conversion
 * for one long list, giving each copy its own RowWindow. The depreciation worksheets go another
 * way: their rows are first gathered into list fields, and the pages are added once at the end.
 * The report and the field store are shared global state, so the order of calls matters.
 */
#include "printing/PrintHelpers.h"

#include <memory>
#include <vector>

#include "printing/FieldDrawing.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace printhelpers_cpp {

// Rows start..end-1 of a list column; all rows when end is below 0.
struct RowWindow {
  int start = 0, end = -1;
};

// "-120" prints as "120"; a negative value shows through the fcLoss and fcTrailingLoss codes
// instead.
std::string WithoutLeadingMinus(std::string s) {
  if (!s.empty() && s[0] == '-') s.erase(0, 1);
  return s;
}

// The text of a list field's items, one a line.
std::string ListText(int field) {
  std::string text;
  if (GetFieldType(field) != dtList) return text;
  const StringList* list = GetFieldLst(field);
  if (!list) return text;
  for (std::size_t i = 0; i < list->size(); ++i) text += (i ? "\r\n" : "") + EscapeMarkup((*list)[i]);
  return text;
}

// One column of a flat table, one row a line; a missing cell gives an empty line.
std::string ColumnText(int field, int column, int cellsPerRow, RowWindow window) {
  std::string text;
  if (GetFieldType(field) != dtList || cellsPerRow <= 0) return text;
  const StringList* list = GetFieldLst(field);
  if (!list || list->empty()) return text;
  // Rounds up, so 33 items at 16 a row make 3 rows, the last one partly filled. The empty list has
  // to be turned away first, because size() - 1 would wrap around.
  const int rows = static_cast<int>((list->size() - 1) / static_cast<std::size_t>(cellsPerRow)) + 1;
  const int first = std::max(window.start, 0);
  const int last = window.end < 0 ? rows : std::min(window.end, rows);
  for (int row = first; row < last; ++row) {
    if (row > first) text += "\r\n";
    text += EscapeMarkup(GetListCell(list, column, row, cellsPerRow));
  }
  return text;
}

// What the printed copy of a field record shows, by its code.
std::string ConvertedText(const TPageRec& r, RowWindow window) {
  const int field = r.I16(layout::FldField);
  if (!ValidFieldNumber(field)) return {};
  switch (r.b[layout::FldCode]) {
    case layout::fcLoss: return GetFieldVal(field) >= 0 ? " " : "L";
    case layout::fcList: return ListText(field);
    case layout::fcListCell:
    // For these codes FldHelp holds the column and FldLength the number of cells per row.
    case layout::fcListCellRight: return ColumnText(field, r.I16(layout::FldHelp), r.b[layout::FldLength], window);
    case layout::fcYesNo:
      // A non-zero answer byte is printed as it stands, whatever the field holds.
      if (r.b[layout::FldAnswer]) return std::string(1, static_cast<char>(r.b[layout::FldAnswer]));
      return FieldAsText(field).starts_with("X") ? "Y" : "N";
    case layout::fcTrailingLoss: {
      std::string t = FieldAsText(field);
      // "-120" becomes "120/L".
      if (!t.empty() && t[0] == '-') t = t.substr(1) + "/L";
      return EscapeMarkup(t);
    }
    case layout::fcPrintYes: return FieldChecked(field) ? "Y" : " ";
    case layout::fcPrintNo: return FieldChecked(field) ? "N" : " ";
    default: return EscapeMarkup(WithoutLeadingMinus(FieldAsText(field)));
  }
}

void ConvertPage(TXReport& rep, int page, RowWindow window, const std::string& pageNumberText) {
  if (page < 1 || page > rep.PageCount()) return;
  // CurrentPageCode takes no page number, so the report is moved to this page first.
  rep.SeekPage(page);
  const bool relative = rep.CurrentPageCode() == 'R';
  for (TPageRec* r : rep.MutablePageRecords(page)) {
    // An edit field prints as a value does: on paper it is the same field record.
    if (r->Kind() != 'S' && r->Kind() != 'E') continue;
    const bool pageNumber = !pageNumberText.empty() && r->I16(layout::FldField) == 999;
    std::string text = pageNumber ? pageNumberText : ConvertedText(*r, window);
    // The flags and code are read before the record becomes a 'T', because the text record's own
    // settings are then written into the same bytes. ConvertedText above needs the old contents
    // for the same reason.
    const std::uint8_t flags = r->b[layout::FldFlags];
    const int code = r->b[layout::FldCode];
    r->b[0] = 'T';
    rep.SetRecordText(*r, std::move(text));
    r->b[layout::TxtFlags] = flags;
    r->b[layout::TxtBoxed] = relative ? 1 : (rep.BoxConvertedFields ? 1 : 0);
    r->b[layout::TxtConverted] = code == layout::fcListCell        ? layout::ConvertedColumn
                                 : code == layout::fcListCellRight ? layout::ConvertedRightColumn
                                                                   : layout::ConvertedValue;
    TextAlign align = TextAlign::Left;
    // 0 means the code has no alignment of its own; otherwise 1 is left, 2 right and 3 centre.
    r->b[layout::TxtValueAlign] =
        !ValueAlignment(code, align) ? 0 : align == TextAlign::Right ? 2 : align == TextAlign::Centre ? 3 : 1;
  }
}

// The first field of the set that is a list field with items.
int FirstFilledList(std::initializer_list<int> fields) {
  // Returns 0 when no list qualifies, and the callers take that as "nothing to print".
  for (int f : fields) {
    if (!ValidFieldNumber(f) || GetFieldType(f) != dtList) continue;
    const StringList* list = GetFieldLst(f);
    if (list && !list->empty()) return f;
  }
  return 0;
}

bool ListHasItems(int field) { return FirstFilledList({field}) != 0; }

// The rows of a worksheet read without changing it: the working fields hold each row in
// turn and are emptied at the end.
template <class F>
void ForEachRowPeeked(int worksheet, F&& f) {
  // The callback must finish with a row's values before it returns, because the next row replaces
  // them. With no rows the working fields are left as they were, not reset.
  const WorksheetEntryList* list = WorksheetEntries(worksheet);
  if (!list || list->empty()) return;
  const int highest = WorksheetMaxRowKey(worksheet);
  for (int key = 1; key <= highest; ++key) {
    PeekWorksheetRow(list, key);
    f(key);
  }
  ResetWorkingFields();
}

}  // namespace printhelpers_cpp

void ConvertPageFieldsToText(int page) {
  // The empty window means all rows, and the empty page number leaves records of field 999 to
  // print their own value.
  if (CurrentReport) printhelpers_cpp::ConvertPage(*CurrentReport, page, {}, {});
}

void PrintIfListFilled(std::initializer_list<int> fields, const char* layout) {
  if (!CurrentReport || !printhelpers_cpp::FirstFilledList(fields)) return;
  // The count is compared afterwards because the layout may add no page; converting the last page
  // regardless would then touch an earlier one.
  const int before = CurrentReport->PageCount();
  CurrentReport->AddScriptPages(layout, 1, false, 1);
  if (CurrentReport->PageCount() > before) ConvertPageFieldsToText(CurrentReport->PageCount());
}

void PrintWorksheetRows(int worksheet, const char* layout) {
  using namespace printhelpers_cpp;
  if (!CurrentReport) return;
  TXReport& rep = *CurrentReport;
  // A string, so that the comparisons below compare the letters and not the pointers.
  const std::string name = layout;
  ForEachRowPeeked(worksheet, [&](int) {
    // Cleared for each row, and set again below only for worksheet 469. ConvertPage reads it, so
    // it has to be right before the conversion loop.
    rep.BoxConvertedFields = false;
    const int before = rep.PageCount();
    if (worksheet == 4) {
      rep.AddScriptPages(layout, 1, false, 1);
    } else if ((worksheet == 451 || worksheet == 452 || worksheet == 456 || worksheet == 457) && name == "CGTNASS") {
      // Tests the list of the row now loaded. The return leaves only this row's callback, and the
      // walk goes on with the next row.
      if (!ListHasItems(1199)) return;
      rep.AddScriptPages(layout, 1, false, 1);
    } else if (worksheet == 469) {
      rep.AddScriptPages(layout, 1, false, 4);
      rep.BoxConvertedFields = true;
    } else if (worksheet == 13) {
      rep.AddScriptPages(layout, 1, false, 2);
    } else if (worksheet == 16 && name == "DEDPPOOL") {
      if (!ListHasItems(711)) return;
      rep.AddScriptPages(layout, 1, false, 1);
    } else {
      rep.AddScriptPages(layout, 1, false, 1);
    }
    // Only the pages this row added: an earlier page must keep its own values.
    for (int page = rep.PageCount(); page > before; --page) ConvertPageFieldsToText(page);
  });
  rep.BoxConvertedFields = false;
}

void PrintCapitalGainsWorksheets() {
  if (!CurrentReport) return;
  CurrentReport->AddScriptPages("CGTCHOICE", 1, false, 2);
  // Two walks over the worksheets, so that the CGTNASS pages of all of them come before the first
  // CGTWSHT page.
  for (int w : {451, 452, 456, 457}) PrintWorksheetRows(w, "CGTNASS");
  for (int w : {451, 452, 454, 455, 456, 457, 458, 461}) PrintWorksheetRows(w, "CGTWSHT");
  CurrentReport->AddScriptPages("CGTDISEV", 1, false, 3);
}

void PrepareDepreciationWorksheet(int worksheet, int listField, int titleField, const std::map<int, std::string>& titles) {
  using namespace printhelpers_cpp;
  // Cleared before the check for rows, so a worksheet that has since been emptied does not print
  // the list of an earlier run.
  ClearField(listField);
  ClearField(titleField);
  if (!WorksheetHasRows(worksheet)) return;
  std::string title;
  if (auto it = titles.find(worksheet); it != titles.end()) title = it->second;
  auto list = std::make_unique<StringList>();
  ForEachRowPeeked(worksheet, [&](int) {
    // The first row with a value in field 749 names the worksheet, but only when titles has no
    // entry for it.
    if (title.empty() && !titles.count(worksheet) && IsNotNull(749)) title = FieldAsText(749);
    // The list is flat: each row must add exactly 16 cells, empty ones included, so that row n
    // (from 0) starts at item 16 * n.
    for (int f : {711, 710, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726, 727})
      list->push_back(FieldAsText(f));
  });
  // Stored only after the walk, once the working fields have been reset; the field takes over the
  // list.
  ResetFieldAs(listField, dtList);
  SetFieldLst(listField, std::move(list));
  if (!title.empty()) SetFieldStr(titleField, title);
}

void PrintDepreciationWorksheets() {
  using namespace printhelpers_cpp;
  const std::map<int, std::string> none;
  PrepareDepreciationWorksheet(11, 1501, 1503, none);
  PrepareDepreciationWorksheet(12, 1502, 1504, none);
  // The depreciation worksheets of the rental properties are named after the property.
  std::map<int, std::string> titles;
  ForEachRowPeeked(4, [&](int) {
    if (IsNull(744) || (IsNull(710) && IsNull(711))) return;
    long long number = 0;
    if (!TryStrToInt(Trim(FieldAsText(744)), number)) return;
    // Field 744 holds the number of the depreciation worksheet: a row with 183 there names
    // worksheet 183. If two rows give the same number, the later one wins.
    titles[static_cast<int>(number)] = "Depreciation - Rental Property - " + FieldAsText(710) + " " + FieldAsText(711) +
                                       " " + FieldAsText(712);
  });
  // Each worksheet has a pair of fields, list then title: k = 3 is worksheet 183 with 1511 and
  // 1512. The last pair is 1543 and 1544, so worksheet 10 follows at 1545.
  for (int k = 0; k < 20; ++k) PrepareDepreciationWorksheet(180 + k, 1505 + 2 * k, 1506 + 2 * k, titles);
  PrepareDepreciationWorksheet(10, 1545, 1546, none);
  if (CurrentReport) CurrentReport->AddScriptPages("DepnWsh", 1, false, 28);
}

void PrintPagedList(std::initializer_list<int> fields, int firstPage, bool withPageNumbers, const char* layout,
                    int cellsPerRow, int lastPageRows, int rowsPerPage) {
  using namespace printhelpers_cpp;
  if (!CurrentReport || cellsPerRow <= 0 || rowsPerPage <= 0) return;
  const int field = FirstFilledList(fields);
  if (!field) return;
  TXReport& rep = *CurrentReport;
  const int rows = static_cast<int>(GetFieldLst(field)->size()) / cellsPerRow;
  int pages = rows / rowsPerPage + (rows % rowsPerPage ? 1 : 0);
  // With 20 rows a page and 10 on the last, 45 rows need 3 pages, as the 5 left over fit. With 55
  // rows 15 are left over, so a fourth page is added.
  const bool extra = lastPageRows > 0 && pages > 0 && rows - rowsPerPage * (pages - 1) > lastPageRows;
  if (extra) ++pages;
  const int base = rep.PageCount();
  for (int j = 0; j < pages; ++j) {
    const bool last = j == pages - 1;
    const int layoutPage = lastPageRows > 0 && last ? firstPage + 1 : firstPage;
    RowWindow window{j * rowsPerPage, (j + 1) * rowsPerPage};
    // In the 55-row case the third page stops after 10 rows (40 to 49) and the last one starts at
    // 10 + 20 * 2 = 50. Its end of 80 is cut to the real row count in ColumnText.
    if (extra && j == pages - 2) window.end = window.start + lastPageRows;
    if (extra && last) window.start = lastPageRows + rowsPerPage * (j - 1);
    const int before = rep.PageCount();
    rep.AddScriptPages(layout, layoutPage, false, layoutPage);
    // Nothing was added, so the last page belongs to an earlier step and must not be converted
    // with this window.
    if (rep.PageCount() == before) continue;
    // Counted from base, so the numbering starts at 1 for this list, whatever pages the report
    // already had.
    const std::string numbers =
        withPageNumbers ? "Page:  " + std::to_string(rep.PageCount() - base) + " of " + std::to_string(pages) : "";
    ConvertPage(rep, rep.PageCount(), window, numbers);
  }
}

}  // namespace ovix
