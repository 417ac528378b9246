// What the print screen prints: the items the return's data ticks, the print-only
// fields, the order of the report and the items that build their own pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "printing/PrintTestSupport.h"

namespace ovix {
namespace printreporttest_cpp {

class PrintReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
  }
  void TearDown() override {
    layout::ClearLayoutResources();
    CurrentReport.reset();
    FreeFieldStore();
  }
  static void SetList(int field, StringList cells) {
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
  }
  static void SaveRow(int worksheet, int key, std::initializer_list<std::pair<int, std::string>> values) {
    ResetWorkingFields();
    for (const auto& [f, v] : values) SetFieldStr(f, v);
    SaveWorksheetRow(worksheet, key);
    ResetWorkingFields();
  }
  static std::vector<std::string> Drawn(int page) { return testing::DrawnTexts(*CurrentReport, page); }
  static bool Shows(int page, const std::string& text) { return testing::PageShows(*CurrentReport, page, text); }
  static PrintSelection Only(std::initializer_list<PrintItem> items) {
    PrintSelection s;
    for (PrintItem i : items) s.set(static_cast<std::size_t>(i));
    return s;
  }
  testing::FakeDialogs dialogs;
  testing::FixedClock clock{39300};  // 6 August 2007
};

TEST_F(PrintReportTest, TheDataTicksTheItems) {
  // An empty return ticks the return pages only; the downloaded summaries cannot be ticked.
  EXPECT_EQ(DefaultPrintSelection(), Only({piTaxReturn}));
  for (PrintItem i : {piMedicareStatement, piCentrelink, piBankInterest, piShares, piManagedFunds, piChildCareSummary})
    EXPECT_FALSE(PrintItemEnabled(i)) << PrintItems()[i].objectName;

  struct Case {
    PrintItem item;
    std::function<void()> data;
    PrintItem also = piTaxReturn;  // an item the same data ticks as well
  };
  const Case cases[] = {
      // A supplementary offset with the section's total of offsets.
      {piSupplement, [] { SetFieldVal(219, 10); SetFieldVal(111, 10); }},
      {piBusiness, [] { SetFieldStr(274, "Plumbing"); }},
      {piEstimate, [] { SetFieldVal(675, 100); }},
      {piTerminationPayments, [] { SetFieldChecked(141); }},
      {piRentalProperty, [] { SetFieldChecked(137); }},
      {piCapitalGainsSchedule, [] { SetFieldVal(1220, 1); }},
      {piCapitalAllowances, [] { SaveRow(13, 1, {{710, "Asset"}}); }},
      {piFamilyAgreement, [] { SetFieldStr(406, "Agreed"); }},
      {piPaymentSummary, [] { SetList(600, {"P"}); }},
      {piAdditionalInformation, [] { SetList(926, {"1999: 500"}); }},
      // A row past those the return form has boxes for: a sixth payer, a third fund of D13, a
      // third other deduction of D15 (the supplementary section prints the first rows of
      // those of its items).
      {piAdditionalInformation, [] { SetList(404, std::vector<std::string>(6 * 8, "1")); }},
      {piAdditionalInformation, [] { SetList(574, std::vector<std::string>(3 * 7, "1")); }, piSupplement},
      {piAdditionalInformation, [] { SetList(462, {"Fees", "O", "10", "Gift", "O", "20", "Levy", "O", "30"}); },
       piSupplement},
      {piAdditionalInformation, [] { SetFieldStr(204, "See Attachments"); SetFieldVal(543, 20); }},
      // T14's entities past the three of the supplementary section, and past the 25th.
      {piAdditionalInformation, [] { SetList(2109, {"1", "1", "P", "2", "2", "P", "3", "3", "T", "4", "4", "T"}); },
       piSupplement},
      {piAdditionalInformation, [] { SetList(2125, {"26", "26", "P"}); }},
      {piFamilyTaxBenefit, [] { SaveRow(22, 1, {{710, "Child"}}); }},
      {piWorksheets, [] { SetList(405, {"Tips", "10", "0"}); }},
      {piWorksheets, [] { SaveRow(799, 1, {{739, "Fund"}}); }},
      {piCapitalGainsWorksheets, [] { SaveRow(455, 1, {{710, "Shares"}}); }},
      {piDepreciation, [] { SaveRow(185, 1, {{711, "Oven"}}); }},
      {piMedicareStatement, [] { SetList(2025, {"Patient", "GP visit", "60.00", "36.30", "", ""}); }},
      // The downloaded rows are in the item's table, which the worksheets print too.
      {piCentrelink, [] { SetFieldStr(2026, "ID1"); SetList(401, {"Newstart", "1000", "0", "Y", "0"}); }, piWorksheets},
      {piBankInterest, [] { SetFieldStr(2145, "10:00"); SetList(409, {"Bank", "10", "0", "Y", "1", "10", "0", "0"}); },
       piWorksheets},
      {piShares, [] { SetFieldStr(2196, "10:00"); SetList(508, {"Co", "1", "0", "0", "0", "y", "1", "1", "0", "0", "0", "0"}); },
       piWorksheets},
      {piManagedFunds, [] { SetFieldStr(2150, "10:00"); SaveRow(1401, 1, {{740, "Fund"}}); SaveRow(799, 1, {{725, "1"}}); },
       piWorksheets},
      {piChildCareSummary, [] { SetList(2100, {"Child"}); }, piWorksheets},  // the worksheets print it
      {piChildCareTransfer, [] { SetFieldChecked(2074); }},
      {piNotes, [] { SetList(399, {"a note"}); }},
      {piBabyBonus, [] { SaveRow(18, 1, {{710, "Baby"}}); }},
  };
  for (const auto& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    c.data();
    EXPECT_EQ(DefaultPrintSelection(), Only({piTaxReturn, c.item, c.also})) << PrintItems()[c.item].objectName;
    EXPECT_TRUE(PrintItemEnabled(c.item)) << PrintItems()[c.item].objectName;
  }
  // Rows the return form has boxes for are no reason for the schedules.
  const std::function<void()> formRows[] = {
      [] { SetList(404, std::vector<std::string>(5 * 8, "1")); },
      [] { SetList(574, std::vector<std::string>(2 * 7, "1")); },
      [] { SetList(462, {"Fees", "O", "10", "Gift", "O", "20"}); },
      [] { SetList(2109, {"1", "1", "P", "2", "2", "P", "3", "3", "T"}); },
  };
  for (const auto& data : formRows) {
    FreeFieldStore();
    CreateFieldStore();
    data();
    EXPECT_FALSE(DefaultPrintSelection()[piAdditionalInformation]);
  }
}

// T14's entities: the supplementary section prints three; the schedule of additional
// information lists those from the fourth on, and those past the 25th after them.
TEST_F(PrintReportTest, EveryEntityOfTheEntrepreneursOffsetPrints) {
  const std::string title = "Schedule of additional information - T14 Entrepreneurs tax offset";
  const auto schedule = [&] {
    BuildPrintReport(Only({piAdditionalInformation}), {});
    std::vector<std::string> all;
    for (int page = 1; page <= CurrentReport->PageCount(); ++page) {
      const std::vector<std::string> drawn = Drawn(page);
      all.insert(all.end(), drawn.begin(), drawn.end());
    }
    return all;
  };
  const auto has = [](const std::vector<std::string>& drawn, const std::string& text) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) { return d.find(text) != std::string::npos; });
  };
  SetList(2109, {"61000", "1100", "P", "62000", "1200", "T", "63000", "1300", "S"});
  EXPECT_FALSE(has(schedule(), title)) << "three entities fit the supplementary section";
  SetList(2109, {"61000", "1100", "P", "62000", "1200", "T", "63000", "1300", "S", "64000", "1400", "P"});
  SetList(2125, {"65000", "1500", "T"});
  const std::vector<std::string> drawn = schedule();
  EXPECT_TRUE(has(drawn, title));
  EXPECT_TRUE(has(drawn, title + ", from the 26th entity"));
  for (const char* figure : {"64000", "1400", "65000", "1500"}) EXPECT_TRUE(has(drawn, figure)) << figure;
  for (const char* onTheSupplement : {"61000", "1100", "63000", "1300"})
    EXPECT_FALSE(has(drawn, onTheSupplement)) << onTheSupplement;
}

// Every figure the supplement's pages show is reason to print them: the supplement ticked,
// a return whose only supplementary figure is any one of them prints its four pages.
TEST_F(PrintReportTest, EveryFigureTheSupplementShowsPrintsIt) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(layout::LoadScriptStream("SUPPLEMENT", bytes));
  std::set<int> fields;
  for (const layout::LayoutPage& page : layout::ReadLayout(bytes.data(), bytes.size()).pages)
    for (const layout::LayoutRecord& r : page.records)
      if ((r.rec.Kind() == 'E' || r.rec.Kind() == 'S') && !layout::IsListCode(r.rec.b[layout::FldCode]))
        fields.insert(r.rec.I16(layout::FldField));
  fields.erase(1);  // the tax file number of every page
  ASSERT_GT(fields.size(), 50u);
  for (int f : fields) {
    FreeFieldStore();
    CreateFieldStore();
    ResetFieldAs(f, dtString);
    SetFieldStr(f, "1");
    BuildPrintReport(Only({piSupplement}), {});
    EXPECT_EQ(CurrentReport->PageCount(), 4) << "field " << f;
  }
}

TEST_F(PrintReportTest, ASummaryOfDownloadedDataIsOfferedOnlyWhileItsDataIsInTheReturn) {
  // Each download left its marker; the rows it brought are in the return, or the user
  // deleted them (or kept only rows of their own).
  struct Case {
    PrintItem item;
    std::function<void()> marker, downloadedRows, ownRows;
  };
  const Case cases[] = {
      {piMedicareStatement, [] { SetFieldStr(2023, "Patient"); SetFieldStr(2024, "X1"); },
       [] { SetList(2025, {"Patient", "GP visit", "60.00", "36.30", "", ""}); }, [] {}},
      {piCentrelink, [] { SetFieldStr(2026, "ID1"); }, [] { SetList(402, {"Age pension", "9000", "0", "Y", "0"}); },
       [] { SetList(402, {"Age pension", "9000", "0", "", "0"}); }},
      {piBankInterest, [] { SetFieldStr(2145, "10:00"); SetList(2144, {"BankInterest|Harbour Bank|x|1|Savings|1|1|0|0|1|"}); },
       [] { SetList(409, {"Bank", "10", "0", "Y", "1", "10", "0", "0"}); },
       [] { SetList(409, {"My bank", "10", "0", "N", "1", "10", "0", "0"}); }},
      {piShares, [] { SetFieldStr(2196, "10:00"); },
       [] { SetList(508, {"Co", "1", "0", "0", "0", "Y", "1", "1", "0", "0", "0", "0"}); },
       [] { SetList(508, {"My co", "1", "0", "0", "0", "", "1", "1", "0", "0", "0", "0"}); }},
      {piManagedFunds, [] { SetFieldStr(2150, "10:00"); SaveRow(1401, 1, {{740, "Fund"}}); },
       [] { SaveRow(799, 1, {{725, "1"}, {739, "Fund"}}); }, [] { SaveRow(799, 1, {{739, "My fund"}}); }},
  };
  for (const auto& c : cases) {
    const char* name = PrintItems()[c.item].objectName;
    for (int with = 0; with < 3; ++with) {
      FreeFieldStore();
      CreateFieldStore();
      c.marker();
      if (with == 1) c.downloadedRows();
      if (with == 2) c.ownRows();
      EXPECT_EQ(PrintItemDefault(c.item), with == 1) << name << " " << with;
      EXPECT_EQ(PrintItemEnabled(c.item), with == 1) << name << " " << with;
    }
  }
}

TEST_F(PrintReportTest, PrintOnlyFields) {
  SetFieldStr(8, " John ");
  SetFieldStr(7, "Smith ");
  SetFieldStr(11, " 1 Main St");
  SetFieldStr(13, "Sydney");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2000");
  FillPrintOnlyFields();
  EXPECT_EQ(GetFieldStr(396), "6/08/2007");
  EXPECT_EQ(GetFieldStr(397), "John Smith");
  EXPECT_EQ(GetFieldStr(398), "1 Main St Sydney NSW 2000");
  EXPECT_EQ(GetFieldStr(583), "1 Main St");
  EXPECT_EQ(GetFieldStr(584), "Sydney NSW 2000");
  EXPECT_TRUE(IsNull(1715));
  SetFieldStr(12, "Unit 4");
  SetFieldStr(1479, " 12345 ");
  FillPrintOnlyFields();
  EXPECT_EQ(GetFieldStr(398), "1 Main St Unit 4 Sydney NSW 2000");
  EXPECT_EQ(GetFieldStr(583), "1 Main St Unit 4");
  EXPECT_EQ(GetFieldStr(1715), "Lodgment Ref No:  12345");
}

// Every item's layouts stand in as one page naming the layout: the pages come in the
// order of the items, whatever order they were ticked in.
TEST_F(PrintReportTest, TheReportFollowsTheOrderOfTheItems) {
  for (const char* name : {"MAINFORM", "SUPPLEMENT", "ESTIMATE", "ITEMM1A", "PAYMENTSUMMARY", "ATTACH", "WSHEET", "Trelk",
                           "NOTES", "HICFTS", "FTSGUIDE", "FTSGUIDEPG2", "CGTCHOICE", "CGTDISEV", "DEPNWSH"}) {
    // The supplement's page shows a supplementary offset.
    const std::string shown = std::string(name) == "SUPPLEMENT" ? "value field=219 code=0 len=10\n" : "";
    layout::AddLayoutResource(
        name, layout::CompileLayoutText(std::string("page kind=0 height=2750\n") + shown + "text \"" + name + "\"\n").bytes);
  }
  SetFieldVal(219, 10);  // supplementary section data
  SetFieldStr(406, "Agreed");
  SetList(399, {"a note"});
  BuildPrintReport(Only({piNotes, piTaxReturn, piEstimate, piSupplement, piFamilyAgreement, piMedicareStatement,
                         piChildCareTransfer, piCapitalGainsWorksheets}),
                   {});
  std::vector<std::string> pages;
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) pages.push_back(Drawn(p).back());
  EXPECT_EQ(pages, (std::vector<std::string>{"MAINFORM", "SUPPLEMENT", "ESTIMATE", "ITEMM1A", "CGTCHOICE", "CGTDISEV",
                                             "HICFTS", "FTSGUIDE", "FTSGUIDEPG2", "Trelk", "NOTES"}));
}

TEST_F(PrintReportTest, ItemsThatAddNothingWithoutTheirData) {
  for (const char* name : {"MAINFORM", "SUPPLEMENT", "BUSINESS", "WSHEET"})
    layout::AddLayoutResource(name, layout::CompileLayoutText(std::string("page kind=0 height=2750\ntext \"") + name + "\"\n").bytes);
  std::string trelk;
  for (int p = 1; p <= 4; ++p) trelk += "page kind=0 height=2750\ntext \"Trelk " + std::to_string(p) + "\"\n";
  layout::AddLayoutResource("Trelk", layout::CompileLayoutText(trelk).bytes);
  // The supplement and the business schedule only with their data; the child care
  // summary comes with the worksheets and adds nothing by itself then.
  BuildPrintReport(Only({piSupplement, piBusiness, piChildCareSummary, piWorksheets}), {});
  std::vector<std::string> pages;
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) pages.push_back(Drawn(p).back());
  EXPECT_EQ(pages, (std::vector<std::string>{"WSHEET", "Trelk 2", "Trelk 3", "Trelk 4"}));
  BuildPrintReport(Only({piChildCareSummary}), {});
  EXPECT_EQ(CurrentReport->PageCount(), 3);
  // The Family Tax Benefit claim only with a dependant; without the claimant's row its
  // first page is left out.
  BuildPrintReport(Only({piFamilyTaxBenefit}), {});
  EXPECT_EQ(CurrentReport->PageCount(), 0);
  SaveRow(22, 1, {{710, "Child"}});
  BuildPrintReport(Only({piFamilyTaxBenefit}), {});
  std::vector<std::string> claim;
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) claim.push_back(CurrentReport->PageLayout(p));
  EXPECT_EQ(claim, (std::vector<std::string>{"FTB2", "FTB3", "FTB4", "FTB5", "FTB6", "FTB7", "FTB9"}));
}

// The request for a ruling on the undeducted purchase price (D9): every Yes/No question of
// the schedule prints as a Yes box and a No box with the answer crossed, and printing
// leaves the references of the pre-filled data, which sit beside its print fields, alone.
TEST_F(PrintReportTest, TheRulingRequestCrossesTheAnswerOfEveryYesNoQuestion) {
  struct Question {
    int field;
    const char* caption;
    int page;
  };
  const Question questions[] = {
      {713, "Superannuation pension", 1},  {717, "Untaxed or before 1 July 1994", 1},
      {720, "Bought with ETPs", 1},        {1122, "Bought by rolling over", 2},
      {729, "Bought with other money", 2}, {731, "Fixed period", 2},
      {734, "Reversionary pension", 2},    {739, "Following a death", 2},
      {746, "Someone else entitled", 2},   {748, "Lump sum payable", 2},
      {1100, "Eligible for the offset", 3}, {1102, "Fiscora to calculate the offset", 3},
      {1103, "Subject to an audit", 3},    {1106, "Ruling sought before", 3},
      {1110, "Amend the assessments", 3},  {1112, "Deduction included in the return", 3},
  };
  // Yes, No and unanswered in turn, so that no two neighbours share an answer.
  auto answerOf = [](std::size_t i) { return static_cast<int>((i % 3 == 2) ? 0 : i % 3 + 1); };
  ResetWorkingFields();
  for (std::size_t i = 0; i < std::size(questions); ++i)
    if (answerOf(i)) SetFieldInt(questions[i].field, answerOf(i));
  SetFieldChecked(1121);  // the declaration
  SaveWorksheetRow(1486, 0);
  ResetWorkingFields();
  SetList(541, {"ADDITIONAL INFORMATION FOR D9 NAT 16544 - "});
  for (int f = 2238; f <= 2243; ++f) SetFieldStr(f, "REF" + std::to_string(f));

  BuildPrintReport(Only({piAdditionalInformation}), {});
  ASSERT_GE(CurrentReport->PageCount(), 3);
  // What follows a caption on its page: the Yes and No labels and whichever box holds an X.
  auto boxesAfter = [](const std::vector<std::string>& drawn, const std::string& caption) {
    auto at = std::find(drawn.begin(), drawn.end(), caption);
    if (at == drawn.end()) return std::string("(no caption)");
    std::string out;
    for (++at; at != drawn.end(); ++at) {
      const std::string t = Trim(*at);
      if (t.empty()) continue;
      if (t != "Yes" && t != "No" && t != "X") break;
      out += (out.empty() ? "" : " ") + t;
    }
    return out;
  };
  for (std::size_t i = 0; i < std::size(questions); ++i) {
    const Question& q = questions[i];
    const char* expected = answerOf(i) == 1 ? "Yes X No" : answerOf(i) == 2 ? "Yes No X" : "Yes No";
    EXPECT_EQ(boxesAfter(Drawn(q.page), q.caption), expected) << q.field << " " << q.caption;
  }
  EXPECT_EQ(boxesAfter(Drawn(3), "Declaration"), "X");
  for (int f = 2238; f <= 2243; ++f) EXPECT_EQ(GetFieldStr(f), "REF" + std::to_string(f)) << f;
}

// Termination payments print three to a page, payments without a death benefit first.
TEST_F(PrintReportTest, TerminationPaymentsThreeToAPage) {
  layout::AddLayoutResource("ETP", layout::CompileLayoutText("page kind=0 height=2750\n"
                                                             "value field=603 code=0\nvalue field=606 code=0\n"
                                                             "value field=609 code=0\nvalue field=601 code=0\n"
                                                             "value field=612 code=0\n").bytes);
  const std::pair<const char*, bool> payments[] = {
      {"Alpha", false}, {"Death 1", true}, {"Beta", false}, {"Death 2", true}, {"Gamma", false}};
  int key = 0;
  for (const auto& [payer, death] : payments) {
    ResetWorkingFields();
    SetFieldStr(710, payer);
    SetFieldVal(714, 100);
    if (death) SetFieldChecked(711);
    SaveWorksheetRow(2, ++key);
  }
  ResetWorkingFields();
  BuildPrintReport(Only({piTerminationPayments}), {});
  ASSERT_EQ(CurrentReport->PageCount(), 2);
  auto texts = [](int page) {
    std::vector<std::string> out;
    for (const auto& r : CurrentReport->PageRecords(page))
      if (r.Kind() == 'T') out.push_back(CurrentReport->RecordText(r));
    return out;
  };
  EXPECT_EQ(texts(1), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "N", "300.00"}));
  EXPECT_EQ(texts(2), (std::vector<std::string>{"Death 1", "Death 2", "", "Y", "200.00"}));
}

// Item 22's other income that the supplementary section has no box for is listed on the
// schedules of additional information, and only that: the lump sums in arrears, the rows of a
// category after the ones the section prints (three of category 1, two of category 2) and the
// amounts the section counts only in the item's totals. The schedules are then ticked.
TEST_F(PrintReportTest, TheSchedulesOfOtherIncomeListWhatTheSupplementHasNoBoxFor) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    StringList categoryOne, categoryTwo;  // the schedules' rows; empty: no list
  };
  const auto rows = [](int n, int cells) {
    StringList list;
    for (int r = 1; r <= n; ++r)
      for (int c = 0; c < cells; ++c) list.push_back(c == 0 ? "Income " + std::to_string(r) : std::to_string(100 * r + c));
    return list;
  };
  const Case cases[] = {
      {"three rows of category 1", [&] { SetList(448, rows(3, 3)); }, {}, {}},
      {"four rows of category 1", [&] { SetList(448, rows(4, 3)); }, {"Income 4", "", "401"}, {}},
      {"a lump sum in arrears", [] { SetList(447, {"Back pay", "900", "120", ""}); }, {"Back pay", "120", "900"}, {}},
      {"three rows of category 1 and a lump sum in arrears, the item's description \"See Attachments\"",
       [&] {
         SetList(448, rows(3, 3));
         SetList(447, {"Back pay", "900", "120", ""});
         SetFieldStr(202, "See Attachments");
       },
       {"Back pay", "120", "900"},
       {}},
      {"a car's balancing adjustment",
       [] {
         ResetFieldAs(563, dtCurrency);
         SetFieldVal(563, 250);
       },
       {"Balancing Adj on sale of Motor Vehicle", "0.00", "250"},
       {}},
      {"two rows of category 2", [&] { SetList(847, rows(2, 5)); }, {}, {}},
      {"three rows of category 2", [&] { SetList(847, rows(3, 5)); }, {}, {"Income 3", "", "302"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllFields();
    c.fill();
    const bool listed = !c.categoryOne.empty() || !c.categoryTwo.empty();
    EXPECT_EQ(PrintItemDefault(piAdditionalInformation), listed);
    BuildPrintReport(Only({piAdditionalInformation}), {});
    for (const auto& [list, expected] : {std::pair{977, c.categoryOne}, {978, c.categoryTwo}}) {
      const StringList* printed = FieldHoldsList(list) ? GetFieldLst(list) : nullptr;
      EXPECT_EQ(printed ? *printed : StringList{}, expected) << "list " << list;
    }
  }
}

// A worksheet row prints with its amounts: the page is turned into texts while the row is
// in the working fields, its amount boxes with the rest of it, so that clearing the
// working fields for the next row takes nothing from it.
TEST_F(PrintReportTest, EveryAmountOfAWorksheetRowPrintsOnItsPage) {
  struct Case {
    PrintItem item;
    int worksheet;
    const char* layout;
    int list;   // the row's list, which the page needs to print
    int cells;  // a row of it
    std::vector<int> amounts;
  };
  const Case cases[] = {
      {piWorksheets, 16, "DEDPPOOL", 711, 4, {730, 722, 724, 725, 726, 723, 719, 718}},
      {piWorksheets, 17, "BUSSTS", 744, 6, {711, 717, 723, 724, 735}},
      {piWorksheets, 5, "LVPWSHT", 711, 9, {712, 714, 720, 721, 717, 722, 723, 719, 724, 727}},
      {piCapitalAllowances, 13, "SCHEDDEPN", 0, 0, {711, 712, 713, 716, 717, 740, 741, 742, 743, 744}},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    ResetWorkingFields();
    if (c.list) SetList(c.list, StringList(static_cast<std::size_t>(c.cells), "1"));
    Extended amount = 1000;
    for (int f : c.amounts) {
      ResetFieldAs(f, dtCurrency);
      SetFieldVal(f, ++amount);
    }
    SaveWorksheetRow(c.worksheet, 1);
    ResetWorkingFields();
    BuildPrintReport(Only({c.item}), {});
    std::vector<std::string> shown;
    for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
      if (CurrentReport->PageLayout(p) != c.layout) continue;
      const auto drawn = Drawn(p);
      shown.insert(shown.end(), drawn.begin(), drawn.end());
    }
    ASSERT_FALSE(shown.empty()) << c.layout;
    amount = 1000;
    for (int f : c.amounts) {
      const std::string text = std::to_string(static_cast<int>(++amount));
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << c.layout << ": field " << f << " " << text;
    }
  }
}

// The Centrelink summary has a print list of its own: ticked together with the
// depreciation worksheets, each table shows its own rows.
TEST_F(PrintReportTest, TheCentrelinkSummaryAndTheDepreciationListDoNotShareAField) {
  SetList(2029, {"7|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.50|412.99|0.00|0.00|NSA|"});
  SetFieldStr(2026, "ID1");
  SetFieldStr(2032, "123456789A");
  SaveRow(11, 1, {{711, "Delivery van"}});
  layout::AddLayoutResource(
      "DEPNWSH", layout::CompileLayoutText("table list=1501 cells=16 \"Depreciation\"\ncol \"Asset|0|0|30\"\nendtable\n").bytes);
  BuildPrintReport(Only({piDepreciation, piCentrelink}), {});
  ASSERT_EQ(CurrentReport->PageCount(), 2);
  EXPECT_TRUE(Shows(1, "Delivery van"));
  EXPECT_TRUE(Shows(2, "NEWSTART ALLOWANCE"));
  EXPECT_TRUE(Shows(2, "CRN 123456789A"));
  EXPECT_FALSE(Shows(1, "NEWSTART ALLOWANCE"));
}

}  // namespace printreporttest_cpp
}  // namespace ovix
