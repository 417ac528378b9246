// The return form as the main window and the print screen build it from the built-in
// layouts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "printing/FieldDrawing.h"
#include "printing/LayoutFormat.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace {

class ReturnFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  }
  void TearDown() override { FreeFieldStore(); }
  static void AddReturnForm(TXReport& rep) {
    rep.UnitFactor = 0.1;
    rep.SetPaperSize(9, 0, 0);
    rep.AddScriptPages("MAINFORM", 1, false, 8);
    rep.AddScriptPages("SUPPLEMENT", 1, false, 4);
    rep.AddScriptPages("BUSINESS", 1, false, 4);
  }
  testing::FakeDialogs dialogs;
};

TEST_F(ReturnFormTest, TheFormViewHasSixteenPagesWithinThePoolOfBoxes) {
  TXReport rep;
  std::set<int> typed;
  rep.OnSetFieldType = [&](int tag, std::uint8_t type) {
    typed.insert(tag);
    ReportSetFieldType(tag, type);
  };
  rep.OnAddTaxEdit = [](int, const TPageRec&, Canvas&, const Rect&, double, double, double) {};
  AddReturnForm(rep);
  ASSERT_EQ(rep.PageCount(), 16);
  EXPECT_TRUE(dialogs.Texts().empty());
  // The layouts give the fields their types: amounts, dates, check boxes.
  EXPECT_EQ(GetFieldType(56), dtCurrency);
  EXPECT_EQ(GetFieldType(72), dtCurrencyCnt);
  EXPECT_EQ(GetFieldType(27), dtSmallStr);
  EXPECT_EQ(GetFieldType(34), dtCheckBox);
  EXPECT_GT(typed.size(), 150u);
  for (int n = 1; n <= 16; ++n) {
    testing::RecordingCanvas c(false, 96);
    c.isFormView = true;
    rep.DrawPage(n, &c, false, 1.0);
    EXPECT_GT(rep.EditCount, 0) << "page " << n;
    EXPECT_LE(rep.EditCount, RegisteredEditCount) << "page " << n;
  }
}

TEST_F(ReturnFormTest, APrintedReturnShowsItsValues) {
  SetFieldType(7, dtString);
  SetFieldStr(7, "CITIZEN");
  SetFieldType(56, dtCurrency);
  SetFieldVal(56, 51234);
  TXReport rep;
  rep.ShowEdits = false;
  rep.OnDrawField = ReportDrawField;
  AddReturnForm(rep);
  testing::RecordingCanvas first(false, 96);
  rep.DrawPage(1, &first, true, 1.0);
  const auto& t1 = first.texts;
  EXPECT_NE(std::find(t1.begin(), t1.end(), "Individual tax return 2007"), t1.end());
  EXPECT_NE(std::find(t1.begin(), t1.end(), "CITIZEN"), t1.end());
  testing::RecordingCanvas third(false, 96);
  rep.DrawPage(3, &third, true, 1.0);
  EXPECT_NE(std::find(third.texts.begin(), third.texts.end(), "51234"), third.texts.end());
  EXPECT_NE(std::find(third.texts.begin(), third.texts.end(), "Salary or wages"), third.texts.end());
}

TEST_F(ReturnFormTest, EveryLayoutOfThePrintedPagesExistsWithItsPages) {
  const std::pair<const char*, int> layouts[] = {
      {"MAINFORM", 8}, {"SUPPLEMENT", 4}, {"BUSINESS", 4}, {"ESTIMATE", 2}, {"ATTACH", 19}, {"WSHEET", 60},
      {"DEPNWSH", 28}, {"DEPRECIATION", 17}, {"Trelk", 6}, {"NONLODGE", 1}, {"NOTES", 1}, {"CG_WSH_P", 1}};
  EXPECT_EQ(layout::BuiltInLayoutNames().size(), 57u);
  for (const auto& [name, pages] : layouts) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(layout::LoadScriptStream(name, bytes)) << name;
    TXReport rep;
    rep.AddScriptPages(name, pages + 1, false, pages + 1);  // one past the end adds nothing
    EXPECT_EQ(rep.PageCount(), 0) << name;
  }
  // A worksheet print of a return without tables adds no page at all.
  TXReport rep;
  rep.AddScriptPages("WSHEET", 1, false, 60);
  EXPECT_EQ(rep.PageCount(), 0);
  EXPECT_TRUE(dialogs.Texts().empty());
}

// The schedules of additional information go with the return form: a list whose first rows
// the form prints in boxes of their own (five payers, two superannuation funds, three
// entities of the entrepreneurs tax offset) is listed on its schedule from the row after
// them, so that each row is printed once and none is lost between the two. Every table of the
// schedules, against the rows the form's pages print of its list.
TEST_F(ReturnFormTest, EveryScheduleListsTheRowsTheReturnFormHasNoRoomFor) {
  auto pagesOf = [](const char* name) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(layout::LoadScriptStream(name, bytes)) << name;
    return layout::ReadLayout(bytes.data(), bytes.size()).pages;
  };
  std::map<int, std::set<int>> formRows;  // by list, the rows the form prints
  std::set<int> wholeOnForm;              // lists the form prints whole
  for (const char* form : {"MAINFORM", "SUPPLEMENT", "BUSINESS"})
    for (const layout::LayoutPage& page : pagesOf(form))
      for (const layout::LayoutRecord& r : page.records) {
        const char k = r.rec.Kind();
        if (k != 'E' && k != 'S') continue;
        const int code = r.rec.b[layout::FldCode];
        if (code == layout::fcList) wholeOnForm.insert(r.rec.I16(layout::FldField));
        if (code == layout::fcListCell || code == layout::fcListCellRight)
          formRows[r.rec.I16(layout::FldField)].insert(layout::RowIndexOf(r.rec));
      }
  std::vector<std::string> faults;
  int tables = 0;
  for (const layout::LayoutPage& page : pagesOf("ATTACH")) {
    for (const layout::LayoutRecord& r : page.records) {
      if (r.rec.Kind() != 'G') continue;
      ++tables;
      const int list = r.rec.I16(layout::RowList), skip = r.rec.I16(layout::RowSkip);
      const std::set<int>& rows = formRows[list];
      const std::string what = "list " + std::to_string(list) + ": ";
      if (wholeOnForm.count(list)) faults.push_back(what + "the return form prints it whole, and its schedule again");
      if (!rows.empty() && (*rows.begin() != 0 || *rows.rbegin() + 1 != static_cast<int>(rows.size())))
        faults.push_back(what + "the return form leaves a row out between the rows it prints");
      if (skip != static_cast<int>(rows.size()))
        faults.push_back(what + "the return form prints " + std::to_string(rows.size()) +
                         " rows, its schedule lists from row " + std::to_string(skip + 1));
    }
  }
  EXPECT_GE(tables, 18);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// A row of a list prints the same columns wherever it prints: each row the return form prints
// in boxes of its own carries every column that the schedule of additional information prints
// of the rows after it (a fund's TFN and the date and amount of its last contribution, a
// deduction's expense type), so that the form's rows leave nothing out that the schedule's
// hold. Every table of the schedules that continues a list of the form.
TEST_F(ReturnFormTest, EveryRowTheReturnFormPrintsCarriesTheColumnsOfItsSchedule) {
  auto pagesOf = [](const char* name) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(layout::LoadScriptStream(name, bytes)) << name;
    return layout::ReadLayout(bytes.data(), bytes.size()).pages;
  };
  const auto listCell = [](const TPageRec& r) {
    const char k = r.Kind();
    const int code = r.b[layout::FldCode];
    return (k == 'E' || k == 'S') && (code == layout::fcListCell || code == layout::fcListCellRight);
  };
  std::map<int, std::map<int, std::set<int>>> formCells;  // by list and row, the cells the form prints
  for (const char* form : {"MAINFORM", "SUPPLEMENT", "BUSINESS"})
    for (const layout::LayoutPage& page : pagesOf(form))
      for (const layout::LayoutRecord& r : page.records)
        if (listCell(r.rec))
          formCells[r.rec.I16(layout::FldField)][layout::RowIndexOf(r.rec)].insert(r.rec.I16(layout::FldHelp));
  std::vector<std::string> faults;
  int continued = 0;
  for (const layout::LayoutPage& page : pagesOf("ATTACH")) {
    int list = 0, skip = 0;
    std::set<int> scheduleCells;
    bool inRow = false;
    for (const layout::LayoutRecord& r : page.records) {
      if (r.rec.Kind() == 'G') {
        inRow = true;
        list = r.rec.I16(layout::RowList);
        skip = r.rec.I16(layout::RowSkip);
      }
      if (r.rec.Kind() == 'g') inRow = false;
      if (inRow && listCell(r.rec) && r.rec.I16(layout::FldField) == list) scheduleCells.insert(r.rec.I16(layout::FldHelp));
    }
    if (skip <= 0) continue;
    ++continued;
    for (int row = 0; row < skip; ++row) {
      std::string missing;
      for (int cell : scheduleCells)
        if (!formCells[list][row].count(cell)) missing += " " + std::to_string(cell);
      if (!missing.empty())
        faults.push_back("list " + std::to_string(list) + " row " + std::to_string(row + 1) +
                         ": the return form leaves out the cells" + missing + ", which its schedule prints");
    }
  }
  EXPECT_EQ(continued, 5);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// A schedule that continues a list whose first rows the return form prints says so under its
// heading, naming the rows and the page of the form that holds them ("Payers 1 to 5 are on
// page 3 of the tax return"), and its total says that it adds the rows listed. Every such table
// of the schedules, against the page of the form that prints the list's first rows.
TEST_F(ReturnFormTest, EveryScheduleThatContinuesAListSaysWhereItsFirstRowsAre) {
  auto pagesOf = [](const char* name) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(layout::LoadScriptStream(name, bytes)) << name;
    return layout::ReadLayout(bytes.data(), bytes.size()).pages;
  };
  // By list, where the form prints its rows: "page 3 of the tax return".
  std::map<int, std::set<std::string>> printedOn;
  const std::pair<const char*, const char*> forms[] = {{"MAINFORM", "the tax return"},
                                                       {"SUPPLEMENT", "the supplementary section"},
                                                       {"BUSINESS", "the business and professional items schedule"}};
  for (const auto& [form, name] : forms) {
    int number = 0;
    for (const layout::LayoutPage& page : pagesOf(form)) {
      ++number;
      for (const layout::LayoutRecord& r : page.records) {
        const int code = r.rec.b[layout::FldCode];
        if ((r.rec.Kind() == 'E' || r.rec.Kind() == 'S') && (code == layout::fcListCell || code == layout::fcListCellRight))
          printedOn[r.rec.I16(layout::FldField)].insert("page " + std::to_string(number) + " of " + name);
      }
    }
  }
  std::vector<std::string> faults;
  int continued = 0;
  for (const layout::LayoutPage& page : pagesOf("ATTACH")) {
    int skip = 0, list = 0;
    std::vector<std::string> header, total;
    char span = ' ';
    for (const layout::LayoutRecord& r : page.records) {
      const char k = r.rec.Kind();
      if (k == 'H' || k == 'K') span = k;
      if (k == 'h' || k == 'k') span = ' ';
      if (k == 'G') {
        skip = r.rec.I16(layout::RowSkip);
        list = r.rec.I16(layout::RowList);
      }
      if (k == 'T' && span == 'H') header.push_back(r.text);
      if (k == 'T' && span == 'K') total.push_back(r.text);
    }
    if (skip == 0) continue;
    ++continued;
    const std::string what = "list " + std::to_string(list) + ": ";
    const std::set<std::string>& on = printedOn[list];
    if (on.size() != 1) {
      faults.push_back(what + "the form prints its first rows on " + std::to_string(on.size()) + " pages");
      continue;
    }
    // The line under the heading: "<Rows> 1 to N are on <page>" (of two rows, "1 and 2").
    const std::string rows = (skip == 2 ? " 1 and 2" : " 1 to " + std::to_string(skip)) + " are on " + *on.begin();
    std::string noun;
    for (const std::string& t : header)
      if (t.size() > rows.size() && t.compare(t.size() - rows.size(), rows.size(), rows) == 0)
        noun = t.substr(0, t.size() - rows.size());
    if (noun.empty() || noun.find(' ') != std::string::npos) {
      faults.push_back(what + "its heading does not say \"..." + rows + "\"");
      continue;
    }
    std::string lower = noun;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string label = "Total of the " + lower + " listed";
    if (!total.empty() && total != std::vector<std::string>{label})
      faults.push_back(what + "its total is labelled \"" + (total.empty() ? "" : total[0]) + "\", not \"" + label + "\"");
  }
  EXPECT_EQ(continued, 5);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace ovix
