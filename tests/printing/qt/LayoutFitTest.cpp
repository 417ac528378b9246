// Every page of every built-in layout, its fields filled with the longest values they may
// hold, drawn as the program draws it and checked on the drawn page: every value and
// every label inside its box or column, nothing over anything else.
//
// The values: each field's kind comes from the codes its records draw it with, its length
// from the field-tag table of the lodgment file (the longest value the return may hold,
// which the screens also allow) and, for the cells of table pages, from the grid's
// Display line the table was made from. Text is capitals (three and fewer "W", the widest
// letter, so that every state code and every letter code fits), amounts have every digit,
// the largest loss its mark; each list has three full rows (or the table's minimum).
//
// The drawings: the paper (PDF files and the printer, at the PDF file's 300 pixels an
// inch, with the preview's margins) with field records drawn as values, the same with the
// field records turned into boxed texts (worksheets, schedules and claims print so), and
// the form view of the return (edit boxes in place of the values), each on a canvas that
// measures its texts with the machine's real fonts.
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "checking/FieldTagTable.h"
#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PreviewPages.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "shell/FormView.h"
#include "platform/Cp1252.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/DrawnPageCheck.h"
#include "support/Fakes.h"
#include "support/ui/MeasuredCanvas.h"
#include "support/ui/PrintedPage.h"

namespace ovix {
namespace layoutfittest_cpp {

const std::filesystem::path kSources =
    std::filesystem::path(OVIX_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "layouts";

// What the lodgment file says a field (or a cell of a list) may hold.
struct Domain {
  int text = 0;    // characters of text
  int digits = 0;  // digits of a whole amount or number
  int cents = 0;   // characters of an amount with cents
  bool loss = false;
  void Add(char type, int length) {
    switch (type) {
      case 'T': case 'U': text = std::max(text, length); break;
      case '$': case 'I': case 'i': digits = std::max(digits, length); break;
      case 'L': digits = std::max(digits, length - 2); loss = true; break;
      case 'C': cents = std::max(cents, length); break;
      default: break;
    }
  }
};

struct Domains {
  std::map<int, Domain> fields;
  std::map<int, std::map<int, Domain>> cells;  // list field -> cell of a row (from 0)
};

Domains ReadDomains() {
  Domains d;
  int group = 0;
  for (const TTagTableEntry& e : FieldTagTable()) {
    if (e.flag == TagMember) {
      if (group) d.cells[group][e.field - 1].Add(e.valueType, e.maxLength);
      continue;
    }
    group = 0;
    if (e.field < 1 || e.field > MaxFieldNumber) continue;
    if (e.valueType == 'G') group = e.field;
    else d.fields[e.field].Add(e.valueType, e.maxLength);
  }
  return d;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The columns of every table page, by list field and cell.
std::map<std::pair<int, int>, layout::TableColumnInfo> TableColumns() {
  std::map<std::pair<int, int>, layout::TableColumnInfo> out;
  for (const auto& e : std::filesystem::directory_iterator(kSources)) {
    if (e.path().extension() != ".lay") continue;
    for (const auto& c : layout::CompileLayoutText(ReadAll(e.path())).tableColumns) {
      auto& kept = out[{c.list, c.cell}];
      if (c.length >= kept.length) kept = c;
    }
  }
  return out;
}

bool IsWorkingField(int field) { return (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199); }

std::string Capitals(int n) {
  if (n <= 3) return std::string(static_cast<std::size_t>(std::max(n, 1)), 'W');
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}
// Words of capitals, as a line of prose is.
std::string Prose(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(i % 8 == 7 ? ' ' : static_cast<char>('A' + i % 26));
  return s;
}
std::string Nines(int digits) { return std::string(static_cast<std::size_t>(std::max(digits, 1)), '9'); }

constexpr const char* kDate = "28/08/2008";
constexpr const char* kTfn = "123 456 782";

// The longest text of a table cell.
std::string CellText(const layout::TableColumnInfo& c) {
  switch (c.kind) {
    case 1: return c.decimals > 0 ? Nines(c.length - c.decimals - 1) + "." + std::string(static_cast<std::size_t>(c.decimals), '9')
                                  : Nines(c.length);
    case 2: return kDate;
    case 3: return "99 999 999 999";
    case 4: return kTfn;
    case 5: return Prose(c.length);
    default: return Capitals(c.length);
  }
}
std::string CellText(const Domain& d) {
  if (d.cents) return Nines(d.cents - 3) + ".99";
  if (d.digits) return Nines(d.digits);
  return Capitals(d.text ? d.text : 20);
}

// What a layout asks of the store.
struct FieldUse {
  std::set<int> codes;
  int length = 0;  // the largest "len" of its records
};
struct ListUse {
  int cells = 1;
  int rows = 3;
  std::set<int> shown;  // the cells a record shows (every cell for a whole-list record)
};

void CollectUses(const layout::ParsedLayout& parsed, std::map<int, FieldUse>& fields, std::map<int, ListUse>& lists) {
  for (const auto& page : parsed.pages) {
    const int kind = page.InclusionKind();
    if (kind > 1 && kind != layout::IncludeNever) lists[kind];
    for (const auto& r : page.records) {
      const TPageRec& rec = r.rec;
      if (rec.Kind() == 'G') {
        ListUse& l = lists[rec.I16(layout::RowList)];
        l.cells = std::max<int>(l.cells, rec.I16(layout::RowCells));
        l.rows = std::max<int>(l.rows, rec.I16(layout::RowMin));
        continue;
      }
      if (rec.Kind() != 'E' && rec.Kind() != 'S') continue;
      const int field = rec.I16(layout::FldField);
      const int code = rec.b[layout::FldCode];
      if (!ValidFieldNumber(field)) continue;
      if (layout::IsListCode(code) || code == layout::fcList) {
        ListUse& l = lists[field];
        l.cells = std::max<int>(l.cells, rec.b[layout::FldLength]);
        if (code == layout::fcListCell || code == layout::fcListCellRight) l.rows = std::max(l.rows, layout::RowIndexOf(rec) + 1);
        if (code == layout::fcList) l.shown.insert(0);
        else l.shown.insert(rec.I16(layout::FldHelp));
        continue;
      }
      FieldUse& u = fields[field];
      u.codes.insert(code);
      u.length = std::max<int>(u.length, rec.b[layout::FldLength]);
    }
  }
}

// A list's cells at their longest: as its table's column or the layout says, else as the
// lodgment file's rows of the list say. A cell that neither tells is a problem: the
// layout must say what it holds.
void FillList(int field, const ListUse& use, const Domains& domains,
              const std::map<std::pair<int, int>, layout::TableColumnInfo>& columns, const std::set<int>& shownCells,
              std::vector<std::string>& unknown) {
  auto rows = std::make_unique<StringList>();
  const auto cellDomains = domains.cells.find(field);
  for (int r = 0; r < use.rows; ++r) {
    for (int c = 0; c < use.cells; ++c) {
      if (auto col = columns.find({field, c}); col != columns.end()) {
        rows->push_back(CellText(col->second));
      } else if (cellDomains != domains.cells.end() && cellDomains->second.count(c)) {
        rows->push_back(CellText(cellDomains->second.at(c)));
      } else {
        if (r == 0 && shownCells.count(c))
          unknown.push_back("list " + std::to_string(field) + " cell " + std::to_string(c) + ": no length known");
        rows->push_back(Capitals(20));
      }
    }
  }
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::move(rows));
}

void FillField(int field, const FieldUse& use, const Domain& d) {
  auto any = [&](std::initializer_list<int> codes) {
    for (int c : codes)
      if (use.codes.count(c)) return true;
    return false;
  };
  using namespace layout;
  const bool loss = d.loss || any({fcLoss, fcTrailingLoss});
  if (any({fcCurrency, fcCurrencyCnt, fcNumeric, fcLoss, fcTrailingLoss})) {
    const bool cents = any({fcCurrencyCnt}) || (d.cents && !d.digits);
    const int digits = cents ? (d.cents ? d.cents - 3 : d.digits ? d.digits : 8) : (d.digits ? d.digits : d.cents ? d.cents - 3 : 8);
    Extended v = std::stold(Nines(digits)) + (cents ? 0.99L : 0);
    SetFieldType(field, any({fcNumeric}) && !any({fcCurrency, fcCurrencyCnt}) ? dtNumeric : cents ? dtCurrencyCnt : dtCurrency);
    SetFieldVal(field, loss ? -v : v);
    return;
  }
  if (any({fcCheckX, fcYesNo, fcFinal, fcPrintYes, fcPrintNo})) {
    SetFieldType(field, dtCheckBox);
    SetFieldChecked(field);
    return;
  }
  ResetFieldAs(field, dtSmallStr);
  if (any({fcDate})) SetFieldStr(field, kDate);
  else if (any({fcTFN})) SetFieldStr(field, kTfn);
  else if (any({fcPostcode})) SetFieldStr(field, "9999");
  else SetFieldStr(field, Capitals(d.text ? d.text : d.digits ? d.digits : use.length ? use.length : 40));
}

// The text variables at their longest: the year's from start-up, the print screen's from
// the fields they are taken from.
void SetLongestVariables() {
  InitTextVariables();
  const std::pair<const char*, std::string> printed[] = {
      {"@AccNum", Capitals(20)},           {"@AccNumTxt", "Account Number"},
      {"@CCTRtransfer", "$99,999.99"},     {"@CentrelinkCRN", "999999999A"},
      {"@CentrelinkDownloadID", Capitals(20)}, {"@CentrelinkDownloaded", "28/08/2008 12:59:59 PM"},
      {"@Downloaded", "(Downloaded)"},     {"@FinName", Capitals(40)},
      {"@FinNameTxt", "Name of Financial\r\nInstitution"}, {"@FundName", Capitals(40)},
      {"@GrossTotal", "99999999"},         {"@MedicareStatementName", Capitals(40)},
      {"@MedicareStatementId", Capitals(20)}, {"@NumInvestors", "99"},
      {"@SpouseNameTrelk", Capitals(15) + " " + Capitals(30)},
  };
  for (const auto& [name, value] : printed) TVariableManager::SetVariable(name, value, vtMarkup);
}

layout::ParsedLayout ReadBuiltIn(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  layout::LoadScriptStream(name, bytes);
  return layout::ReadLayout(bytes.data(), bytes.size());
}

// Fills every field the layouts name with its longest value.
std::vector<std::string> FillLayouts(const std::vector<std::string>& names, const Domains& domains,
                                     const std::map<std::pair<int, int>, layout::TableColumnInfo>& columns) {
  std::map<int, FieldUse> fields;
  std::map<int, ListUse> lists;
  for (const std::string& name : names) CollectUses(ReadBuiltIn(name), fields, lists);
  // The name and address the print screen builds the banner's fields from.
  for (int f : {7, 8, 11, 12, 13, 14, 15, 16}) fields[f].codes.insert(layout::fcText);
  fields[1].codes.insert(layout::fcTFN);
  std::vector<std::string> unknown;
  for (const auto& [field, use] : lists) FillList(field, use, domains, columns, use.shown, unknown);
  for (const auto& [field, use] : fields) {
    if (lists.count(field)) continue;
    const auto d = domains.fields.find(field);
    // The working fields hold each worksheet's row in turn: what they hold is as long as
    // the layout of that worksheet says.
    Domain domain = d == domains.fields.end() ? Domain{} : d->second;
    if (field == 8) domain.text = 15 + 1 + 30;  // the first and other given names, joined
    // (An amount box says 14, the most any amount takes: it holds the usual 8 digits.)
    if (IsWorkingField(field) && use.length > 0) {
      const int digits = use.length < 14 ? use.length : 8;
      domain = Domain{use.length, digits, domain.cents ? digits + 3 : 0, domain.loss};
    }
    FillField(field, use, domain);
  }
  // The banner's name and address fields as the print screen makes them.
  FillPrintOnlyFields();
  return unknown;
}

enum class Drawing { Paper, ConvertedBoxed, ConvertedPlain };

// How the program prints each layout: its field records turned into texts in boxes (the
// capital gains schedule and the baby bonus claim), into texts (the other worksheets,
// schedules and claims; boxed all the same on relative pages), or drawn as values (the
// return, the table pages and the rest).
Drawing DrawingOf(const std::string& name) {
  static const std::set<std::string> boxed = {"SCHEDCGT", "BBDET"};
  static const std::set<std::string> plain = {
      "ETP",      "D9UPP",    "D9UPP2",   "D9UPP3",   "BUSSTS",   "LVPWSHT",  "MFD",      "MFDDOWNLOADED",
      "ITEMM1A",  "FTSGUIDE", "FTSGUIDEPG2", "FTB1",   "FTB2",     "FTB3",     "FTB4",     "FTB5",
      "FTB6",     "FTB7",     "FTB8SCMP", "FTBMATSC", "FTBPOSSC", "FTBSPSC",  "FTBDSC",   "FTBPRSC",
      "FTBDRSC",  "FTBRTWSC", "FTBOERI",  "NUVAELG",  "NOTES",    "CGTNASS",  "CGTWSHT",  "DEDPPOOL",
      "RENT",     "SCHEDDEPN"};
  if (boxed.count(name)) return Drawing::ConvertedBoxed;
  if (plain.count(name)) return Drawing::ConvertedPlain;
  return Drawing::Paper;
}
const char* Name(Drawing d) {
  switch (d) {
    case Drawing::Paper: return "paper";
    case Drawing::ConvertedBoxed: return "boxed texts";
    case Drawing::ConvertedPlain: return "plain texts";
  }
  return "";
}

class LayoutFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    SetLongestVariables();
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }

  // The problems of every page of the layout drawn the given way.
  std::vector<std::string> Problems(const std::string& name, Drawing drawing) {
    NewPrintReport();
    TXReport& rep = *CurrentReport;
    rep.BoxConvertedFields = drawing == Drawing::ConvertedBoxed;
    std::vector<std::uint8_t> bytes;
    layout::LoadScriptStream(name, bytes);
    const auto pages = static_cast<int>(layout::ReadLayout(bytes.data(), bytes.size()).pages.size());
    rep.AddScriptPages(name, 1, false, pages);
    // Table pages are drawn from their lists, never converted.
    if (drawing != Drawing::Paper) {
      for (int n = 1; n <= rep.PageCount(); ++n) {
        rep.SeekPage(n);
        if (rep.CurrentInclusionKind() <= layout::IncludeWithData) ConvertPageFieldsToText(n);
      }
    }
    std::vector<std::string> out;
    // A folder in OVIX_LAYOUT_FIT_DIR gets each layout's pages as a PDF file to look at.
    if (const char* dir = std::getenv("OVIX_LAYOUT_FIT_DIR")) {
      ApplyPreviewGeometry(rep);
      SaveReportPdf(rep, QString::fromStdString(std::string(dir) + "/" + name + ".pdf"));
    }
    for (int n = 1; n <= rep.PageCount(); ++n) {
      for (const std::string& p : testing::DrawPrinted(rep, n).Problems())
        out.push_back(name + " (" + Name(drawing) + ") output page " + std::to_string(n) + ": " + p);
    }
    return out;
  }

  // The problems of the sixteen pages of the form view, its boxes drawing their values,
  // and any box that shows less than its field holds.
  static std::vector<std::string> FormViewProblems(int width) {
    shell::TFormView view;
    view.resize(width, 600);
    view.MainFormResize(width);
    const QSize size = view.Image->size();
    const Rect page{0, 0, size.width(), size.height()};
    std::vector<std::string> out;
    for (int n = 1; n <= view.Report.PageCount(); ++n) {
      const std::string where = "form view " + std::to_string(width) + " px page " + std::to_string(n) + ": ";
      testing::MeasuredCanvas canvas(false, ScreenPixelsPerInch);
      canvas.isFormView = true;
      canvas.clip = page;
      view.Report.DrawPage(n, &canvas, false, view.FormScale);
      for (int i = 0; i < view.Report.EditCount && i < RegisteredEditCount; ++i) {
        const shell::TFormViewEdit* box = view.Boxes[static_cast<std::size_t>(i)];
        const QRect g = box->geometry();
        box->DrawValue(canvas, Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
        const TDataType type = GetFieldType(box->tag);
        if ((type == dtString || type == dtSmallStr) && platform::Utf8ToCp1252(box->text().toStdString()) != GetFieldStr(box->tag))
          out.push_back(where + "the box of field " + std::to_string(box->tag) + " shows \"" +
                        box->text().toStdString() + "\" of \"" + GetFieldStr(box->tag) + "\"");
      }
      for (const std::string& p : testing::DrawnPageProblems(canvas.drawn, page)) out.push_back(where + p);
    }
    return out;
  }

  testing::FakeDialogs dialogs;
};

TEST_F(LayoutFitTest, EveryValueAndLabelOfEveryLayoutLiesInItsBoxAndNothingOverlaps) {
  const Domains domains = ReadDomains();
  const auto columns = TableColumns();
  const std::vector<std::string> names = layout::BuiltInLayoutNames();
  ASSERT_EQ(names.size(), 57u);
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    FreeFieldStore();
    CreateFieldStore();
    for (std::string& p : FillLayouts({name}, domains, columns)) problems.push_back(name + ": " + p);
    for (std::string& p : Problems(name, DrawingOf(name))) problems.push_back(std::move(p));
  }
  // The form view of the return, at two widths of the main window.
  FreeFieldStore();
  CreateFieldStore();
  (void)FillLayouts({"MAINFORM", "SUPPLEMENT", "BUSINESS"}, domains, columns);
  for (int width : {800, 1280})
    for (std::string& p : FormViewProblems(width)) problems.push_back(std::move(p));
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << [&] {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
  }();
}

}  // namespace layoutfittest_cpp
}  // namespace ovix
