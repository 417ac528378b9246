// Whoever lodges on paper finds on the printout every value the lodgment file sends. Over the
// lodgment file's field-tag table:
// - each entry whose value a person types (a control or a table's column of a screen fills
//   it, or the modules' screens fill its worksheet): a return holding a value for it alone,
//   with what its screen stores beside it, sends the value, and the print screen, with the
//   boxes that return ticks, prints it; a table's column row by row, on the rows the return
//   form prints in boxes of its own and on the row after them, which the schedule of
//   additional information lists;
// - each other entry (a value the program works out): a box of the printed pages prints its
//   field or cell, or nothing of the program ever fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checking/FieldTagTable.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/FieldDrawing.h"
#include "printing/LayoutFormat.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"
#include "support/FullReturn.h"
#include "support/LayoutFields.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PrintedPage.h"
#include "support/ui/ScreensFill.h"

namespace ovix::shell {
namespace lodgedonpapertest_cpp {

using testing::LayoutField;

// The layouts that print the rows of each worksheet the lodgment file sends (by kind): each
// row's working fields go on a page of these (the claim's second page prints your own
// maintenance and periods overseas).
const std::map<int, std::vector<std::string>>& WorksheetLayouts() {
  static const std::map<int, std::vector<std::string>> layouts = {
      {2, {"ETP"}},
      {4, {"RENT"}},
      {13, {"SCHEDDEPN"}},
      {18, {"BBDET", "NUVAELG"}},
      {19, {"FTB2", "FTB3", "FTBSPSC"}},
      {20, {"FTB1", "FTB2"}},
      {22, {"FTB4", "FTB5", "FTBDSC"}},
      {26, {"FTB6", "FTB7", "FTBPRSC"}},
      {469, {"SCHEDCGT"}},
      {1333, {"FTBRTWSC"}},
  };
  return layouts;
}

// The worksheet whose rows a person types on the screens of a module, which the catalogue of
// the program's own screens does not hold: the capital gains schedule. (The Family Tax Benefit
// module's worksheets go into the claim that the program works out of the module's whole claim
// as it checks and prints it, which a value alone does not make: their values are held to
// their boxes on the claim's pages, which the layout check prints whole.)
constexpr int kModuleWorksheets[] = {469};

// ---- What a screen stores beside a value ----

void Tick(int field) {
  ResetFieldAs(field, dtCheckBox);
  SetFieldChecked(field);
}
void TickInRow(int worksheet, int field) {
  LoadWorksheetRow(worksheet, 1);
  Tick(field);
  SaveWorksheetRow(worksheet, 1);
  ResetWorkingFields();
}
void Amount(int field, Extended value) {
  ResetFieldAs(field, dtCurrency);
  SetFieldVal(field, value);
}

// A claim of the baby bonus whose child's mother transferred her eligibility to the claimant:
// the screens ask for her names only then.
void TransferredClaim() {
  LoadWorksheetRow(18, 1);
  SetFieldStr(710, "CHILD");
  SetFieldStr(714, "10/05/2003");
  SetFieldStr(719, "2006");
  Amount(721, 60000);
  Amount(722, 13000);
  Tick(731);
  SaveWorksheetRow(18, 1);
  ResetWorkingFields();
}

// What a screen stores beside a value that its printing or its lodgment depends on: for every
// field of a worksheet's rows (`fields` empty), or for fields of the return.
struct Beside {
  int worksheet;
  std::vector<int> fields;
  const char* what;
  std::function<void()> store;
};
const std::vector<Beside>& BesideValues() {
  static const std::vector<Beside> beside = {
      {2, {}, "the Yes of item 4's question: eligible termination payments", [] { Tick(141); }},
      {2, {712}, "the Yes of the question whether the payment is a death benefit, which asks whether it was paid to a "
       "dependant", [] { TickInRow(2, 711); }},
      {4, {}, "the Yes of item 20's question: rent", [] { Tick(137); }},
      {13, {}, "depreciation expenses of the business over $15,000 (P8), which need the schedule",
       [] { Amount(338, 20000); }},
      {469, {}, "a net capital gain over $10,000 (item 17), which needs the schedule", [] { Amount(169, 20000); }},
      {18, {726, 737}, "the claim of a child whose mother transferred her eligibility", [] { TransferredClaim(); }},
      {0, {22, 23, 24, 25, 26}, "the home address's first line, without which the postal address is sent",
       [] { SetFieldStr(21, "1 Home St"); }},
  };
  return beside;
}

// ---- The entries ----

// An entry of the table that sends a value: a field, a cell of a list's rows, or either in a
// worksheet's rows.
struct Entry {
  std::string tag;  // "" for an untagged line
  char type = ' ';
  int worksheet = 0;  // the worksheet kind, 0 for the return itself
  int field = 0;      // the field, or the list of a table
  int cell = -1;      // the cell of a table's rows, -1 for a field
  // "CXI 710", "HEN 574.4", "- 1398.0" (untagged).
  std::string Key() const {
    return (tag.empty() ? "-" : tag) + " " + std::to_string(field) + (cell >= 0 ? "." + std::to_string(cell) : "");
  }
  std::string Name() const { return (worksheet ? "worksheet " + std::to_string(worksheet) + ": " : std::string()) + Key(); }
  bool Tick() const { return std::string("QqXxYyUE").find(type) != std::string::npos; }
};

// Every entry of the table that sends a value of the return, in the table's order. The
// optional-schedule section is left out: the lodgment writes it only when field 275 is ticked,
// and no screen ticks it.
std::vector<Entry> SentEntries() {
  std::vector<Entry> out;
  int worksheet = 0, group = 0;
  const auto t = FieldTagTable();
  for (std::size_t i = 0; i < t.size() && t[i].field != FieldTagTableEnd; ++i) {
    const TTagTableEntry& e = t[i];
    if (e.valueType == 'a') {
      while (i < t.size() && !(t[i].flag == TagEndRow && t[i].field == FieldTagSectionEnd)) ++i;
      continue;
    }
    if (e.flag == TagEndRow) {
      if (e.field == 0) worksheet = 0;
      group = 0;
      continue;
    }
    if (e.flag != TagMember) group = 0;
    if (e.valueType == 'G') {
      group = e.field;
      continue;
    }
    if (e.valueType == 'W' || e.valueType == 'w') {
      worksheet = e.field - WorksheetFieldBase;
      continue;
    }
    if (e.flag == TagMember && e.field == 0) continue;  // column 0 sends an empty value
    Entry s;
    s.tag = e.HasTag() ? std::string(e.Tag()) : "";
    s.type = e.valueType;
    s.worksheet = worksheet;
    s.field = e.flag == TagMember ? group : e.field;
    s.cell = e.flag == TagMember ? e.field - 1 : -1;
    out.push_back(s);
  }
  return out;
}

// Whether a person types the entry's value: a control of a screen fills its field while its
// worksheet group is open, a table's column that takes input its cell, or a module's screens
// its worksheet.
bool Typed(const Entry& e, const testing::ScreensFill& screens) {
  if (std::count(std::begin(kModuleWorksheets), std::end(kModuleWorksheets), e.worksheet)) return true;
  if (e.cell < 0) return screens.Fills(e.worksheet, e.field);
  const auto cells = screens.typedCells.find({e.worksheet, e.field});
  return cells != screens.typedCells.end() && cells->second.count(e.cell) > 0;
}

// Entries whose values print copied, as they print, into other fields or lists (named as
// Entry::Key names them; "*" every entry of the worksheet), with why; a tick names the fields
// whose boxes print it.
struct Copied {
  int worksheet;
  const char* entries;  // separated by blanks
  const char* why;
  std::vector<int> into = {};
};
// The boxes of the termination payment pages.
std::vector<int> EtpPrintFields() {
  std::vector<int> fields;
  for (int f = 601; f <= 660; ++f) fields.push_back(f);
  for (int f = 1774; f <= 1779; ++f) fields.push_back(f);
  return fields;
}
// The boxes of the return-to-work schedule (a row of worksheet 1348).
std::vector<int> ReturnToWorkPrintFields() {
  std::vector<int> fields;
  for (int f : {1100, 1190})
    for (int k = 0; k < 10; ++k) fields.push_back(f + k);
  return fields;
}
const std::vector<Copied>& CopiedAsTheyPrint() {
  static const std::vector<Copied> copied = {
      {0, "CZC 447.0 CZD 447.1 CZC 448.0 CZD 448.1 CZE 847.0 CZF 847.2 CZF 563 CZF 543 CZF 496 CZD 2066",
       "the other income of item 22 that the supplementary section has no box for (the lump sums in arrears, the "
       "rows of each category after the ones it prints, the amounts it counts only in the item's totals): the "
       "schedule of additional information lists each by name (lists 977 and 978, built as they print; the profit "
       "on the disposal of work assets or pools, sent as one amount, by its parts)",
       {977, 978}},
      {0, "XXA 541",
       "lines written from the answers of the request about the undeducted purchase price (D9), whose pages print "
       "those answers (the fund's name and the date the pension commenced first)",
       {712, 711}},
      {0, "AIC 2128",
       "the main business's industry code again, written with five digits: printed at P2's industry code box "
       "(field 984) of the business schedule",
       {984}},
      {0, "GAV 2129 GBA 2135 GBG 2141",
       "the industry codes of the activities whose non-commercial losses are deferred, again, written with five "
       "digits: printed at their industry code boxes (fields 231, 237 and 243) of the business schedule",
       {231, 237, 243}},
      {0, "- 1398.0 - 1398.1 - 1398.2",
       "the hidden row of the capital gains screen: a fixed sentence with the net foreign capital gain and the "
       "foreign tax paid on it (fields 1396 and 1397), both of which the schedule of additional information prints "
       "from list 2179 (\"Foreign capital gains\")",
       {2179}},
      // The termination payment pages copy each payment into boxes of their own, three payments a
      // page.
      {2, "AAV 711", "whether the payments are death benefits: Y or N at the head of their page", {601}},
      {2, "ABA 712", "whether the death benefits were paid to a dependant: Y or N at the head of their page", {602}},
      {2, "BRB 715", "the type of the payment: A, B, C or D, under its payment", {613, 616, 619}},
      {2, "GPK 730", "the kind of the payment summary: P or S, under its payment", {1774, 1775, 1776}},
      {2, "*", "each value under its payment", EtpPrintFields()},
      {18, "GVP 726 GVQ 737",
       "the spouse's given name and other given names, printed joined as \"Spouse's given names\" (field 1110) on "
       "the baby bonus claim's second page",
       {1110}},
      // The Family Tax Benefit claim prints its worksheets' rows in a print form of their own,
      // written as it prints, and what its parts have no room for on its schedules.
      {19, "GER 1110", "the spouse's number, printed as the heading \"SPOUSE\" and the number", {1119}},
      {19, "GDN 713 GDO 714", "the first given name and the other given names, printed joined as \"Given names\"",
       {1116}},
      {19, "GKU 1109", "whether this was the spouse on 30 June, printed as the Yes and No ticks of that question",
       {1117, 1118}},
      {19, "GFZ 1107.0 GEC 1107.1 GGA 1108.0 GED 1108.1 GEE 1108.2",
       "the maintenance the spouse received, by payer, and the payers' periods: the first payer's amount and first "
       "two periods print on the spouse's part, the other payers and periods on the schedule of maintenance income",
       {1111, 1112, 1113, 1114, 1115}},
      {20, "GFX 719.0 GCW 719.1 GFY 720.0 GCX 720.1 GCY 720.2",
       "the maintenance you received, by payer, and the payers' periods: the first payer's amount and first two "
       "periods print on the claim's second page, the other payers and periods on the schedule of maintenance income",
       {1125, 1126, 1127, 1128, 1129}},
      {20, "GDF 721.0 GDG 721.1",
       "your periods overseas: the first two print on the claim's second page, the others on the schedule of periods "
       "overseas",
       {1130, 1131, 1132, 1133}},
      {22, "GET 1107", "the dependant's number, printed as the heading \"DEPENDANT\" and the number", {1134, 1135}},
      {22, "GEF 741", "the family name, printed in the dependant's part (the first of a page's two in another box)",
       {1130, 1117}},
      {22, "GEG 711 GEH 712", "the given names, printed joined as \"Given names\"", {1111, 1118}},
      {22, "GEI 735", "the sex, printed as the Male and Female ticks", {1131, 1132, 1119, 1120}},
      {22, "GEJ 713", "the date of birth", {1133, 1121}},
      {22, "GEK 733", "a multiple birth, printed as \"M\" under \"Multiple birth (M)\"", {1116, 1129}},
      {22, "GEL 747.0 GEM 747.1",
       "the periods overseas: the first two print in the dependant's part, the others on the schedule of periods "
       "overseas",
       {1112, 1113, 1114, 1115, 1125, 1126, 1127, 1128}},
      {22, "GEN 745.1 GEO 745.2 GFR 745.3",
       "the maintenance action tests: the first prints in the dependant's part (its dates and \"Exemption "
       "applies\"), the others on the schedule of maintenance action tests",
       {1108, 1109, 1110, 1122, 1123, 1124}},
      {26, "*",
       "the family profiles, rebuilt as they print into the claim's profile blocks: each profile's dates, spouse "
       "number and agreed percentage, and its dependants' periods (the periods the blocks have no room for on the "
       "schedule of additional periods)",
       {712, 713, 714, 715, 716, 1112, 1113, 1114, 1115, 1116, 1195, 1196}},
      {1333, "*", "copied as they print into the pairs of periods of worksheet 1348, which the return-to-work schedule prints",
       ReturnToWorkPrintFields()},
  };
  return copied;
}

// Entries the lodgment file sends empty: nothing of the program fills them (named as in
// CopiedAsTheyPrint), with why.
struct SentEmpty {
  int worksheet;
  const char* entries;
  const char* why;
};
const std::vector<SentEmpty>& NeverFilled() {
  static const std::vector<SentEmpty> empty = {
      {0, "BAW 981 FLP 128", "no screen, import or calculation of the program fills fields 981 and 128"},
      {0, "GZA 1433 GZB 1434",
       "the days and code of a baby bonus claim carried on from an earlier year: no screen or import of the program "
       "fills fields 1433 and 1434; this year's claim prints on the baby bonus claim's pages"},
      {0, "CZE 846.0 CZF 846.1 DHU 846.3",
       "a cell of list 846, the category of item 22's other income that no box of the program offers: no screen "
       "or import fills the list (the screens only clear it)"},
      // Worksheets no screen of the program fills: only the roll-over of last year's return,
      // which carries every worksheet it does not name as it is, could bring rows into them.
      {8, "*",
       "schedule BJ of interest and dividend deductions, sent when D7 is 5000 or more (D7's rows print on its "
       "worksheet page, list 830)"},
      {9, "*", "the schedule of payment summaries not received or lost"},
  };
  return empty;
}

// Whether the line of a table above names the entry.
template <typename Line>
bool Names(const Line& line, const Entry& e) {
  if (line.worksheet != e.worksheet) return false;
  std::istringstream words(line.entries);
  std::string tag, field;
  while (words >> tag) {
    if (tag == "*") return true;
    if (words >> field && tag + " " + field == e.Key()) return true;
  }
  return false;
}
const Copied* CopiedEntry(const Entry& e) {
  for (const Copied& c : CopiedAsTheyPrint())
    if (Names(c, e)) return &c;
  return nullptr;
}
bool NeverFilledEntry(const Entry& e) {
  return std::any_of(NeverFilled().begin(), NeverFilled().end(), [&](const SentEmpty& s) { return Names(s, e); });
}

// The other entries under the tag of a tick: the two boxes of a yes/no question share it.
std::vector<int> Partners(const Entry& e, const std::vector<Entry>& all) {
  std::vector<int> out;
  if (!e.Tick() || e.tag.empty()) return out;
  for (const Entry& o : all)
    if (o.tag == e.tag && o.field != e.field && o.worksheet == e.worksheet) out.push_back(o.field);
  return out;
}

// ---- The layouts ----

std::vector<layout::LayoutPage> PagesOf(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  if (!layout::LoadScriptStream(name, bytes)) return {};
  return layout::ReadLayout(bytes.data(), bytes.size()).pages;
}

// How many first rows of the list the return form prints in boxes of its own.
int FormRows(int list) {
  int rows = 0;
  for (const char* form : {"MAINFORM", "SUPPLEMENT", "BUSINESS"})
    for (const layout::LayoutPage& page : PagesOf(form))
      for (const layout::LayoutRecord& r : page.records) {
        const char k = r.rec.Kind();
        if ((k == 'E' || k == 'S') && layout::IsListCode(r.rec.b[layout::FldCode]) && r.rec.I16(layout::FldField) == list)
          rows = std::max(rows, layout::RowIndexOf(r.rec) + 1);
      }
  return rows;
}

// The layouts whose pages print the entry: its worksheet's, or the return's.
std::vector<std::string> LayoutsOf(const Entry& e) {
  if (!e.worksheet) return testing::PrintedLayouts();
  const auto it = WorksheetLayouts().find(e.worksheet);
  return it == WorksheetLayouts().end() ? std::vector<std::string>{} : it->second;
}

// The field records of the layouts.
const std::vector<LayoutField>& RecordsOf(const std::string& name) {
  static std::map<std::string, std::vector<LayoutField>> byLayout;
  auto it = byLayout.find(name);
  if (it == byLayout.end()) it = byLayout.emplace(name, testing::LayoutFields(name)).first;
  return it->second;
}

// A record of the layouts that prints the field or the list's cell (`cell` -1: the field; any:
// a list printed whole), or none.
const LayoutField* RecordOf(const std::vector<std::string>& layouts, int field, int cell, bool any = false) {
  for (const std::string& name : layouts)
    for (const LayoutField& r : RecordsOf(name))
      if (r.field == field && (any || r.cell == cell)) return &r;
  return nullptr;
}

// ---- The value and where it prints ----

// What the printout must show of a value: the text of a field or of a list's cell; for a tick,
// any text a box of the field prints.
struct Shown {
  int field = 0, cell = -1, row = 0;
  std::string text;  // "" for a tick; lines joined by "\n"
};

// A value of the entry's kind in the field (in the working fields for a worksheet's): the k-th
// entry's.
Shown FillField(const Entry& e, const testing::ScreensFill& screens, int k) {
  const auto bound = screens.fields.find({e.worksheet, e.field});
  const bool tickBox = bound != screens.fields.end() &&
                       (bound->second == bkCheck || bound->second == bkYesNo || bound->second == bkRadio);
  if (e.type == 'y') {  // a count, which sends "M" from 3
    ResetFieldAs(e.field, dtNumeric);
    SetFieldVal(e.field, 3);
    return {e.field, -1, 0, ""};
  }
  if (e.Tick() || tickBox) {
    Tick(e.field);
    return {e.field, -1, 0, ""};
  }
  if (e.type == 'M') {
    const std::string one = "LINE ONE " + std::to_string(k), two = "LINE TWO " + std::to_string(k);
    ResetFieldAs(e.field, dtList);
    SetFieldLst(e.field, std::make_unique<StringList>(StringList{one, two}));
    return {e.field, -1, 0, one + "\n" + two};
  }
  LayoutField record;
  if (const LayoutField* printed = RecordOf(LayoutsOf(e), e.field, -1); printed && e.type != 'D') {
    record = *printed;
  } else {
    record.field = e.field;
    switch (e.type) {
      case '$': case 'L': record.code = layout::fcCurrency; break;
      case 'C': record.code = layout::fcCurrencyCnt; break;
      case 'D': record.code = layout::fcDate; break;
      case 'I': case 'i': record.code = layout::fcNumeric; record.length = 3; break;
      default: record.code = layout::fcText; record.length = 20; break;
    }
  }
  testing::FillLayoutField(record, k);
  std::string text = Trim(FieldAsText(e.field));
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  return {e.field, -1, 0, text};
}

// The rows of a table of the entry's list: every cell of the rows the form prints and of one
// row more (at least two rows). Gives what the printout must show of the entry's cell, row by
// row.
std::vector<Shown> FillTable(const Entry& e, const testing::ScreensFill& screens) {
  const auto table = screens.tables.find(e.field);
  const std::vector<TXGridColumn> columns = table == screens.tables.end() ? std::vector<TXGridColumn>{} : table->second;
  const int cells = std::max<int>(static_cast<int>(columns.size()), e.cell + 1);
  const int rows = std::max(2, (e.worksheet ? 0 : FormRows(e.field)) + 1);
  auto list = std::make_unique<StringList>();
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < cells; ++c) list->push_back(testing::CellEntry(e.field, columns, row, c));
  std::vector<Shown> shown;
  for (int row = 0; row < rows; ++row)
    shown.push_back({e.field, e.cell, row, (*list)[static_cast<std::size_t>(row * cells + e.cell)]});
  ResetFieldAs(e.field, dtList);
  SetFieldLst(e.field, std::move(list));
  return shown;
}

// The return holds the entry's value alone, with what its screen stores beside it (a
// worksheet's value in its first row); gives what the printout must show of it.
std::vector<Shown> Fill(const Entry& e, const testing::ScreensFill& screens, int k) {
  for (const Beside& b : BesideValues())
    if (b.worksheet == e.worksheet && (b.fields.empty() || std::count(b.fields.begin(), b.fields.end(), e.field)))
      b.store();
  if (e.worksheet) LoadWorksheetRow(e.worksheet, 1);
  const std::vector<Shown> shown = e.cell >= 0 ? FillTable(e, screens) : std::vector<Shown>{FillField(e, screens, k)};
  if (e.worksheet) {
    SaveWorksheetRow(e.worksheet, 1);
    ResetWorkingFields();
  }
  return shown;
}

// Whether a text a record prints shows the value: each of its lines (a tick: any text).
bool Shows(const std::string& printed, const Shown& s) {
  if (s.text.empty()) return !Trim(printed).empty();
  std::istringstream lines(s.text);
  for (std::string line; std::getline(lines, line);)
    if (printed.find(line) == std::string::npos) return false;
  return true;
}

// Whether a page of the report prints the value on a record of its field, or of one of the
// fields `into` that it is copied into as it prints (a tick also of the other boxes of its
// question).
bool Prints(TXReport& report, const Shown& s, const std::vector<int>& into) {
  for (int n = 1; n <= report.PageCount(); ++n)
    for (const TPageRec& r : report.PageRecords(n)) {
      const int field = r.I16(layout::FldField);
      const bool own = field == s.field;
      if (!own && !std::count(into.begin(), into.end(), field)) continue;
      if (r.Kind() == 'T' && r.b[layout::TxtConverted]) {
        if (Shows(report.RecordText(r), s)) return true;
        continue;
      }
      if ((r.Kind() != 'S' && r.Kind() != 'E') || r.I16(layout::FldHelp) == layout::HiddenHelpContext) continue;
      const int code = r.b[layout::FldCode];
      if (own && s.cell >= 0 && (!layout::IsListCode(code) || layout::RowIndexOf(r) != s.row || r.I16(layout::FldHelp) != s.cell))
        continue;
      if (own && s.cell < 0 && layout::IsListCode(code)) continue;
      if (Shows(FieldRecordText(r), s)) return true;
    }
  return false;
}

constexpr int kShards = 4;

class LodgedOnPaperTest : public testing::PrintCatalogueTest {};

TEST_P(LodgedOnPaperTest, EveryValueTypedThatTheLodgmentFileSendsPrintsWithTheBoxesTheReturnTicks) {
  const testing::ScreensFill& screens = testing::WhatScreensFill(d);
  const std::vector<Entry> entries = SentEntries();
  lodgment::vrxtest::ResetWriterState();
  const std::string empty = lodgment::BuildLodgmentText();
  std::string faults;
  int printed = 0;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < entries.size(); i += kShards) {
    const Entry& e = entries[i];
    if (!Typed(e, screens) || NeverFilledEntry(e)) continue;
    testing::EndVisits(d);
    lodgment::vrxtest::ResetWriterState();
    const std::vector<Shown> shown = Fill(e, screens, static_cast<int>(i));
    if (lodgment::BuildLodgmentText() == empty) {
      faults += e.Name() + ": a return holding it alone sends nothing\n";
      continue;
    }
    TPreviewForm* preview = testing::PreviewWithTheReturnsTicks(d);
    ASSERT_NE(preview, nullptr) << e.Name();
    ++printed;
    std::vector<int> into = Partners(e, entries);
    if (const Copied* c = CopiedEntry(e)) into.insert(into.end(), c->into.begin(), c->into.end());
    for (const Shown& s : shown)
      if (!Prints(*preview->Report(), s, into))
        faults += e.Name() + (s.cell >= 0 ? " row " + std::to_string(s.row + 1) : "") + ": \"" + s.text +
                  "\" is sent, but not printed with the boxes the return ticks\n";
    preview->close();
    d.Settle();
  }
  EXPECT_GT(printed, 50);
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LodgedOnPaperTest, ::testing::Range(0, kShards));

// A value the program works out, which no screen types: a box of the pages that print its
// field (its worksheet's rows) prints it, or the fields it is copied into as it prints, or
// nothing of the program fills it. Each line of the tables above names an entry the table
// sends.
TEST(LodgedOnPaperCatalogue, EveryValueWorkedOutThatTheLodgmentFileSendsHasABoxOnThePrintedPages) {
  testing::InterviewDriver d;
  const testing::ScreensFill& screens = testing::WhatScreensFill(d);
  const std::vector<Entry> entries = SentEntries();
  std::string faults;
  for (const Entry& e : entries) {
    if (NeverFilledEntry(e)) {
      if (Typed(e, screens)) faults += e.Name() + ": listed as never filled, but a screen fills it\n";
      continue;
    }
    if (Typed(e, screens)) continue;
    const std::vector<std::string> layouts = LayoutsOf(e);
    bool printed = RecordOf(layouts, e.field, e.cell, e.type == 'M') != nullptr;
    for (int other : Partners(e, entries)) printed = printed || RecordOf(layouts, other, -1);
    if (const Copied* c = CopiedEntry(e))
      for (int into : c->into) printed = printed || RecordOf(layouts, into, -1, true);
    if (!printed) faults += e.Name() + ": sent, but printed nowhere\n";
  }
  const auto sent = [&](const auto& line) {
    for (const Entry& e : entries)
      if (Names(line, e)) return true;
    return false;
  };
  for (const Copied& c : CopiedAsTheyPrint())
    if (!sent(c)) faults += std::string(c.entries) + ": listed as copied as they print, but the table sends no such entry\n";
  for (const SentEmpty& s : NeverFilled())
    if (!sent(s)) faults += std::string(s.entries) + ": listed as never filled, but the table sends no such entry\n";
  EXPECT_EQ(faults, "");
}

}  // namespace lodgedonpapertest_cpp
}  // namespace ovix::shell
