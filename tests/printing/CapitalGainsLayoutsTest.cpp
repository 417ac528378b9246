// The printed capital gains schedule and worksheets and the managed fund summary, built
// as the print screen builds them from a return's figures.
#include <gtest/gtest.h>

#include <algorithm>

#include "lodgment/VrxTestSupport.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "printing/PrintTestSupport.h"
#include "support/DrawnPageCheck.h"
#include "support/Fakes.h"

namespace ovix {
namespace capitalgainslayoutstest_cpp {

// Starts from a default selection and sets just the listed items, so the page counts the tests
// expect come from the documents they name.
PrintSelection Only(std::initializer_list<PrintItem> items) {
  PrintSelection s;
  for (PrintItem i : items) s.set(i);
  return s;
}

using lodgment::vrxtest::AddWorksheetRow;
using lodgment::vrxtest::SetList;

// The field store and CurrentReport are shared by the whole program, so every test here builds
// both anew: the store and the claimant's name first, then the test's own rows, then the report.
// Rows added after BuildPrintReport would come too late for the pages being checked.
class CapitalGainsLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    InitTextVariables();
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JANE");
  }
  // The report is dropped while the store its figures came from still exists, and neither is left
  // for the next test.
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  // Needs a report: CurrentReport is dereferenced without a check, so call it only after
  // BuildPrintReport. Pages count from 1.
  static bool Shows(int page, const std::string& text) { return testing::PageShows(*CurrentReport, page, text); }
  testing::FakeDialogs dialogs;
};

TEST_F(CapitalGainsLayoutsTest, OneCopyOfTheScheduleForEachScheduleTheModuleWrote) {
  AddWorksheetRow(469, 1, [] {
    SetFieldVal(712, 4000);
    SetFieldVal(1106, 4000);
    SetFieldVal(1114, 2000);
    SetFieldVal(1126, 2000);
    SetFieldVal(1129, 2000);
    SetFieldStr(1135, "S");
    SetFieldChecked(1136);
    SetFieldVal(1157, 321);
    SetFieldVal(739, 3300);  // Part D: a capital loss applied
  });
  // The second schedule gets a single figure that the first does not have, so finding 55555 shows
  // where its copy begins.
  AddWorksheetRow(469, 2, [] { SetFieldVal(723, 55555); });
  BuildPrintReport(Only({piCapitalGainsSchedule}), {});
  // Each schedule takes four pages, so two rows give 8: pages 1 to 4 for row 1 and pages 5 to 8
  // for row 2.
  ASSERT_EQ(CurrentReport->PageCount(), 8);
  EXPECT_TRUE(Shows(1, "Capital gains tax (CGT) schedule 2007"));
  EXPECT_TRUE(Shows(1, "CITIZEN"));
  EXPECT_TRUE(Shows(1, "4000"));
  EXPECT_TRUE(Shows(2, "2000")) << "the discount of Part F";
  EXPECT_TRUE(Shows(3, "S")) << "the code of Part J";
  EXPECT_TRUE(Shows(4, "321"));
  EXPECT_TRUE(Shows(4, "Y")) << "the roll-over answered Yes";
  EXPECT_TRUE(Shows(5, "55555")) << "the second schedule";
  EXPECT_FALSE(Shows(5, "4000")) << "each copy shows its own schedule";
  // Every figure can be read: none is drawn in the white of the letter tag beside it.
  EXPECT_TRUE(Shows(2, "3300"));
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
    const auto unreadable = testing::UnreadableTexts(testing::DrawnItems(*CurrentReport, p));
    // The message is evaluated only when the expectation fails, so front() is not reached for an
    // empty list.
    EXPECT_TRUE(unreadable.empty()) << "page " << p << ": " << unreadable.size() << " texts, first " << unreadable.front();
  }
}

TEST_F(CapitalGainsLayoutsTest, TheModulesWorksheetsAndTables) {
  AddWorksheetRow(451, 1, [] {
    SetFieldStr(710, "BIG BANK LTD SHARES");
    SetFieldStr(711, "01/03/2001");
    SetFieldVal(713, 9000);
    SetFieldVal(718, 4000);
    // The list runs in threes, one parcel after another: date, number of shares, cost. These six
    // texts are two parcels, 500 shares and 300 shares, each costing 2500.
    SetList(1199, {"01/03/2001", "500", "2500", "15/08/2002", "300", "2500"});
  });
  AddWorksheetRow(455, 1, [] {
    SetFieldStr(710, "HOLIDAY UNIT");
    SetFieldVal(720, 1200);
  });
  // Both lists are set outside a worksheet row. The choice summary is filled from 801 and the
  // short-form events from 803, whose 650 is looked for on page 5.
  SetList(801, {"BIG BANK LTD SHARES", "3000", "4000", "Discount"});
  SetList(803, {"Option granted", "01/02/2007", "650"});
  BuildPrintReport(Only({piCapitalGainsWorksheets}), {});
  // The choice summary, the parcels of the shares, a worksheet of each asset and the
  // short-form events (the trust distributions table has no rows).
  std::vector<int> pages;
  // Each page is reduced to the number of the first title found on it, and 0 stands for a page
  // with none of them, so an unexpected page breaks the comparison as surely as a missing one.
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
    if (Shows(p, "Capital gains choice summary")) pages.push_back(1);
    else if (Shows(p, "shares and units")) pages.push_back(2);
    else if (Shows(p, "Capital gain or capital loss worksheet")) pages.push_back(3);
    else if (Shows(p, "Short-form CGT events")) pages.push_back(4);
    else pages.push_back(0);
  }
  // The shares give both a parcels page (2) and an asset worksheet (3); the holiday unit has no
  // parcels and adds only the second 3.
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 3, 4}));
  EXPECT_TRUE(Shows(1, "Discount"));
  EXPECT_TRUE(Shows(2, "15/08/2002"));
  EXPECT_TRUE(Shows(2, "300"));
  EXPECT_TRUE(Shows(3, "BIG BANK LTD SHARES"));
  EXPECT_TRUE(Shows(3, "9000"));
  EXPECT_TRUE(Shows(4, "HOLIDAY UNIT"));
  EXPECT_TRUE(Shows(4, "1200"));
  EXPECT_TRUE(Shows(5, "650"));
}

// The parcels of shares: each figure ends under the end of its own heading, the number of
// shares under "Number of shares or units" and the cost under "Cost".
TEST_F(CapitalGainsLayoutsTest, TheParcelsStandUnderTheirHeadings) {
  AddWorksheetRow(451, 1, [] {
    SetFieldStr(710, "BIG BANK LTD SHARES");
    // Unlike the test above, the two costs differ, so each figure can be looked up by its text
    // alone.
    SetList(1199, {"01/03/2001", "500", "2750", "15/08/2002", "300", "1990"});
  });
  BuildPrintReport(Only({piCapitalGainsWorksheets}), {});
  ASSERT_GE(CurrentReport->PageCount(), 1);
  int page = 0;
  // Stops at the first parcels page; page stays 0 when there is none, and the assertion below then
  // ends the test.
  for (int p = 1; p <= CurrentReport->PageCount() && !page; ++p)
    if (Shows(p, "shares and units")) page = p;
  ASSERT_GT(page, 0);
  const std::vector<testing::DrawnItem> texts = testing::PreviewTexts(*CurrentReport, page);
  // Finds the first text equal to the whole string. A missing text is recorded as a failure and an
  // empty item returned, so the end iterator is never dereferenced.
  auto item = [&](const std::string& text) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const testing::DrawnItem& d) { return d.text == text; });
    EXPECT_NE(it, texts.end()) << text;
    return it == texts.end() ? testing::DrawnItem{} : *it;
  };
  const std::vector<std::string> headings = {"Date acquired", "Number of shares or units", "Cost"};
  const std::pair<const char*, const char*> figures[] = {
      {"500", "Number of shares or units"}, {"300", "Number of shares or units"}, {"2750", "Cost"}, {"1990", "Cost"}};
  for (const auto& [figure, heading] : figures) {
    const testing::DrawnItem value = item(figure);
    std::string nearest;
    int distance = 0;
    for (const std::string& h : headings) {
      // Compares right edges. If a figure ends at 500 and the headings end at 200, 498 and 700,
      // the distances are 300, 2 and 200, and the second heading is the nearest. The first heading
      // is taken unconditionally, and a tie keeps the earlier one.
      const int d = std::abs(item(h).box.right - value.box.right);
      if (nearest.empty() || d < distance) {
        nearest = h;
        distance = d;
      }
    }
    EXPECT_EQ(nearest, heading) << figure;
  }
}

TEST_F(CapitalGainsLayoutsTest, AManagedFundSummaryForEachStatement) {
  for (int key : {1, 2}) {
    AddWorksheetRow(799, key, [key] {
      SetFieldStr(739, key == 1 ? "GROWTH FUND" : "INCOME FUND");
      // One gain and one negative amount, so the minus sign is checked in print too.
      SetFieldVal(711, key == 1 ? 1500 : -250);
      SetFieldVal(713, 120.5L);
      SetFieldVal(717, 300);
    });
  }
  BuildPrintReport(Only({piWorksheets}), {});
  std::vector<int> summaries;
  // The summaries are found by title, not by fixed page numbers, since piWorksheets may print
  // other pages. They are expected in row order: key 1, then key 2.
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
    if (Shows(p, "Managed fund distribution")) summaries.push_back(p);
  }
  // Ends the test on a wrong count, because both entries are indexed below.
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_TRUE(Shows(summaries[0], "GROWTH FUND"));
  EXPECT_TRUE(Shows(summaries[0], "1500"));
  EXPECT_TRUE(Shows(summaries[0], "120.50"));
  EXPECT_TRUE(Shows(summaries[1], "INCOME FUND"));
  EXPECT_TRUE(Shows(summaries[1], "-250"));
}

}  // namespace capitalgainslayoutstest_cpp
}  // namespace ovix
