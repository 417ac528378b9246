// Item D5, other work-related expenses, through the interview.
#include <gtest/gtest.h>

#include <QPushButton>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::FillGrid;
using testing::GridOf;
using testing::InterviewDriver;

// A decline in value worksheet of item D5 holding a deduction.
void DeclineWorksheet(Extended deduction) {
  // The working fields are emptied first, then filled and saved as row 1, so the row holds just
  // the name and the deduction set here.
  ResetWorkingFields();
  SetFieldStr(710, "Laptop");
  SetFieldVal(725, deduction);
  // Worksheet 10 is the number the tests check again with WorksheetHasRows and in
  // DepreciationWorksheet.
  SaveWorksheetRow(10, 1);
}

// DepreciationWorksheet is global and outlives a test, so it is zeroed both before and after; the
// driver is a member, so each test starts with a new one. Decline and Total look their control up
// on the screen that is up at the call, so call them only while the table's screen shows.
class OtherWorkExpensesScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    DepreciationWorksheet = 0;
  }
  void TearDown() override { DepreciationWorksheet = 0; }
  TTaxEdit* Decline() const { return ChildOfType<TTaxEdit>(d.Screen(), "edDepreciation"); }
  std::string Total() const { return testing::ShownText(testing::LabelOf(d, "TotalLbl")); }
  InterviewDriver d;
};

TEST_F(OtherWorkExpensesScreensTest, TheClaimIsTheTableAndTheDeclineRoundedUpPastACent) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    const char* decline;
    Extended field591;
    Extended field88;
    const char* shown;
  };
  // Field 591 keeps the cents and field 88 takes whole dollars, rounded up: 120.30 + 45.25 =
  // 165.55 gives 166. The 10.20 case tells rounding up (11) from rounding to nearest (10), and
  // 10.00 shows that a whole amount gains nothing. With a decline, 10.20 + 300 = 310.20 gives 311.
  const Case cases[] = {
      {{{"Union fees", "120.30"}, {"Books", "45.25"}}, "", 165.55L, 166, "$166"},
      {{{"Union fees", "10.20"}}, "", 10.20L, 11, "$11"},
      {{{"Union fees", "10.00"}}, "", 10, 10, "$10"},
      {{{"Union fees", "10.20"}}, "300", 310.20L, 311, "$311"},
  };
  for (const Case& c : cases) {
    d.Show(4001);
    EXPECT_EQ(d.Title(), "D5 - Deductions - Other Work Related Expenses");
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 4002);
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
    // The cases share one driver, so the rows of the case before may still be there: the second
    // case has one row where the first had two.
    GridOf(d)->ClearRows();
    FillGrid(GridOf(d), c.rows);
    d.Type(951, c.decline);
    // The signal stands in for a mouse click on row 0, column 1; the total is read after it,
    // before the screen is left.
    emit GridOf(d)->cellClicked(0, 1);
    std::string claimed = "Total amount claimed:  ";
    claimed += c.shown;
    EXPECT_NE(Total().find(claimed), std::string::npos) << Total();
    d.Next();
    // Sums such as 165.55 have no exact binary form, hence the tolerance; field 88 is whole and
    // can be compared exactly.
    EXPECT_NEAR(static_cast<double>(GetFieldVal(591)), static_cast<double>(c.field591), 1e-9);
    EXPECT_EQ(GetFieldVal(88), c.field88);
    ASSERT_EQ(d.ScreenClass(), "TQ25_05");
    EXPECT_NE(testing::ShownText(testing::LabelOf(d, "AmountLbl")).find(c.shown), std::string::npos);
    d.Next();
    EXPECT_EQ(d.Section() * 100 + d.SubScreen(), 4101);
  }
}

// A description of the 30 characters the table takes shows whole in its column: the table's
// width beside the amounts is the description's.
TEST_F(OtherWorkExpensesScreensTest, ADescriptionOfThirtyCharactersShowsWhole) {
  d.Show(4002);
  TXGrid* grid = GridOf(d);
  ASSERT_NE(grid, nullptr);
  const std::string description = "Subscriptions to trade journal";
  ASSERT_EQ(description.size(), 30u);
  FillGrid(grid, {{description, "120.00"}});
  const int shown = grid->fontMetrics().horizontalAdvance(QString::fromStdString(description));
  // The column must leave 6 pixels beyond the text itself: a description 200 pixels wide needs a
  // column of at least 206.
  EXPECT_LE(shown + 6, grid->columnWidth(0)) << "the column is " << grid->columnWidth(0) << " px";
  EXPECT_EQ(testing::GridRoomProblems(grid), std::vector<std::string>{});
}

TEST_F(OtherWorkExpensesScreensTest, WorksheetsWithADeclineMakeTheBoxTheirsAndTheButtonOpensThem) {
  // The worksheet is saved before the screen is shown, and nothing is typed: the 420 in field 951
  // can come only from the worksheet.
  DeclineWorksheet(420);
  d.Show(4002);
  EXPECT_TRUE(WorkDepreciationAssetsPresent);
  EXPECT_TRUE(Decline()->isReadOnly());
  EXPECT_EQ(GetFieldVal(951), 420);
  EXPECT_EQ(Decline()->ValueText(), "420");
  d.Screen()->findChild<QPushButton*>("DepnButton")->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 4003);
  EXPECT_EQ(DepreciationWorksheet, 10);
}

TEST_F(OtherWorkExpensesScreensTest, ATypedDeclineKeepsTheWorksheetsShut) {
  d.Show(4002);
  EXPECT_FALSE(Decline()->isReadOnly());
  d.Type(951, "300");
  auto* button = d.Screen()->findChild<QPushButton*>("DepnButton");
  button->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 4002);
  EXPECT_EQ(d.Messages().back(),
            "Manual figures have beeen entered, unable to process Depreciation worksheet\rPlease delete manual input.");
  // Emptying the box is enough to open the worksheets, so the refusal hangs on the figure being
  // there and not on the earlier click.
  d.Type(951, "");
  button->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 4003);
}

TEST_F(OtherWorkExpensesScreensTest, NoMovesOnAndDeletesTheItemWithItsWorksheetsOnlyWhenAgreed) {
  SetFieldVal(591, 50);
  DeclineWorksheet(420);
  d.Show(4001);
  MarkForReview("TQ25_03");
  // The reply is set before No(), during which the question is put. Declining the deletion keeps
  // the claim, the worksheet and the review mark, yet the interview still moves on.
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.Section() * 100 + d.SubScreen(), 4101);
  EXPECT_EQ(GetFieldVal(591), 50);
  EXPECT_TRUE(WorksheetHasRows(10));
  EXPECT_TRUE(ScreenNeedsReview("TQ25_03"));
  d.Show(4001);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_TRUE(IsNull(591));
  EXPECT_FALSE(WorksheetHasRows(10));
  EXPECT_TRUE(IsNull(951));
  EXPECT_FALSE(ScreenNeedsReview("TQ25_03"));
}

}  // namespace
}  // namespace ovix::shell
