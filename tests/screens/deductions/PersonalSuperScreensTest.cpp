// Item D13, personal superannuation contributions, through the interview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ShownOnScreen.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::FillGrid;
using testing::GridOf;
using testing::InterviewDriver;

// Field 27 holds the date of birth, which decides the notice and the last allowable contribution
// date. The fixture leaves it unset, so a test that needs a deduction sets it before showing
// screen 4804.
class PersonalSuperScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReviewItems(); }
  // The notice's words, whatever rows they are broken into.
  std::string Notice() const {
    TTextLbl* l = testing::LabelOf(d, "lblAllowableDeductionDateMessage");
    std::string words;
    // Leading spaces are dropped and each run of spaces becomes one, so "prior  to" reads "prior
    // to". A label that is absent or hidden gives an empty string, the same as a notice without
    // words.
    for (char c : l && !l->isHidden() ? testing::ShownText(l) : std::string()) {
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    }
    return words;
  }
  InterviewDriver d;
};

TEST_F(PersonalSuperScreensTest, ThreeYesAnswersLeadToTheTableWhichWorksTheDeductionOut) {
  SetFieldStr(27, "01/01/1967");
  d.Show(4801);
  EXPECT_EQ(d.Title(), "D13 - Deductions - Personal Superannuation Contributions");
  d.Yes();
  ASSERT_EQ(d.ScreenClass(), "TQ28_04");
  d.Yes();
  ASSERT_EQ(d.ScreenClass(), "TQ28_02");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 4804);
  EXPECT_TRUE(FieldChecked(575));
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_EQ(Notice(), "");  // the seventieth birthday is far off
  TXGrid* g = GridOf(d);
  FillGrid(g, {{"01/08/2006", "Alpha Super", "A-1", "", "123456782", "3000"}});
  emit g->cellClicked(0, 0);
  // Cell takes the column first and counts rows from 1, while Qt's cellClicked above takes the row
  // first and counts from 0. Both mean the first row here.
  EXPECT_EQ(g->Cell(6, 1), "3000");
  EXPECT_EQ(GetFieldStr(212), "Alpha Super");
  EXPECT_EQ(GetFieldStr(213), "A-1");
  EXPECT_EQ(GetFieldStr(1467), "123456782");
  // A second fund changes what the single fields can hold: fund name and account number become
  // "See Attachments" and field 1467 is emptied.
  testing::FillGridAt(g, 2, {{"01/09/2006", "Beta Super", "B-2", "12 004 044 937", "", "5000"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4901);
  // The figures fit a full deduction for the first 5000 paid and three quarters of the rest: 3000
  // + 5000 = 8000 gives 5000 + 2250 = 7250. Row 1 takes its whole 3000 and row 2 the remaining
  // 4250.
  EXPECT_EQ(GetFieldVal(214), 7250);
  EXPECT_EQ(GetFieldStr(212), "See Attachments");
  EXPECT_EQ(GetFieldStr(213), "See Attachments");
  EXPECT_TRUE(IsNull(1467));
  ASSERT_TRUE(FieldHoldsList(574));
  // The list runs row by row with seven cells to a row, so index 13 is 7 + 6, the deduction of the
  // second row.
  EXPECT_EQ(GetFieldLst(574)->at(13), "4250");
}

TEST_F(PersonalSuperScreensTest, NoOnAnEligibilityQuestionStaysWhenTheUserKeepsTheData) {
  SetFieldVal(214, 500);
  for (int question : {4802, 4803}) {
    d.Show(question);
    // No here answers the question about deleting the data, and d.No() answers the eligibility
    // question; the first must be set before the second raises it.
    d.Answer(MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), question);
    EXPECT_EQ(GetFieldVal(214), 500);
  }
  // The loop ended on question 4803, still on screen, so the deletion is agreed to from there
  // without showing it again.
  MarkForReview("TQ28_01");
  d.Answer(MsgResult::Yes);
  d.No();
  ASSERT_EQ(d.ScreenClass(), "TQ28_06");
  EXPECT_TRUE(IsNull(214));
  EXPECT_FALSE(ScreenNeedsReview("TQ28_01"));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4901);
  // The opening question moves on whatever the user decides.
  SetFieldVal(214, 500);
  d.Show(4801);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4901);
  EXPECT_EQ(GetFieldVal(214), 500);
}

TEST_F(PersonalSuperScreensTest, EveryRowMustBeCompleteBeforeLeaving) {
  SetFieldStr(27, "01/01/1967");
  struct Case {
    std::vector<std::string> row;
    const char* message;
  };
  // Each row lacks one required thing. The second leaves both columns 3 and 4 blank because either
  // number is enough: the other rows have column 3 blank too and are not stopped for it.
  const Case cases[] = {
      {{"", "Fund", "A1", "", "123456782", "100"}, "Date of last contribution must be completed"},
      {{"01/08/2006", "Fund", "A1", "", "", "100"}, "Fund ABN or TFN must be completed"},
      {{"01/08/2006", "", "A1", "", "123456782", "100"}, "Name of fund or RSA must be completed"},
      {{"01/08/2006", "Fund", "", "", "123456782", "100"}, "Account number must be completed"},
      {{"01/08/2006", "Fund", "A1", "", "123456782", ""}, "Amount paid must be completed"},
  };
  for (const Case& c : cases) {
    d.Show(4804);
    TXGrid* g = GridOf(d);
    // The row of the case before was refused, not removed, so it has to be cleared before the next
    // is filled in.
    g->ClearRows();
    // Cells take input only once the date is there; a date erased afterwards leaves them.
    std::vector<std::string> row = c.row;
    row[0] = "01/08/2006";
    FillGrid(g, {row});
    g->SetCell(0, 1, c.row[0]);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 4804) << c.message;
    ASSERT_FALSE(d.Messages().empty());
    EXPECT_EQ(d.Messages().back(), c.message);
  }
}

TEST_F(PersonalSuperScreensTest, DatesOutsideTheYearAreBroughtBackAndLateOnesEmptyTheirRow) {
  // Seventy is reached on 15/03/2007, and contributions count up to the 28th of the following
  // month, 28/04/2007; the notice names the day after.
  SetFieldStr(27, "15/03/1937");
  d.Show(4804);
  EXPECT_EQ(Notice(), "Only contributions with contribution dates prior to 29/04/2007 are allowable deductions.");
  TXGrid* g = GridOf(d);
  FillGrid(g, {{"15/06/2006", "Fund", "A1", "", "123456782", "100"}});
  // 15/06/2006 lies before the year's first day, so the date is moved to 01/07/2006 and the row
  // stays.
  emit g->cellClicked(0, 1);
  EXPECT_EQ(g->Cell(0, 1), "01/07/2006");
  EXPECT_EQ(d.Messages().back(), "Date of Last Contribution must be within current year.");
  // 01/05/2007 is inside the year but past 28/04/2007. The first Next empties this row and stays
  // on the screen; the second leaves, with only row 1's 100 claimed.
  testing::FillGridAt(g, 2, {{"01/05/2007", "Fund", "A1", "", "123456782", "100"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4804);
  // Searching backwards from position 0 can match only at the start, so this compares the opening
  // words alone.
  EXPECT_EQ(d.Messages().back().rfind("Deduction is limited to contributions made on or before the 28th", 0), 0u);
  EXPECT_TRUE(g->IsRowEmpty(2));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4901);
  EXPECT_EQ(GetFieldVal(214), 100);
}

TEST_F(PersonalSuperScreensTest, WithoutADateOfBirthTheScreenSaysSoAndClaimsNothing) {
  d.Show(4804);
  EXPECT_NE(Notice().find("Ovix needs your date of birth"), std::string::npos);
  // The missing date of birth does not block leaving: the claim fields stay null while the typed
  // row goes into the list.
  FillGrid(GridOf(d), {{"01/05/2007", "Fund", "A1", "", "123456782", "1000"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4901);
  EXPECT_TRUE(IsNull(214));
  EXPECT_TRUE(IsNull(212));
  ASSERT_TRUE(FieldHoldsList(574));
  EXPECT_EQ(GetFieldLst(574)->at(0), "01/05/2007");  // the row is kept for when the date is known
}

TEST_F(PersonalSuperScreensTest, AFundAbnIsCheckedInFullWhenItsCellIsLeft) {
  SetFieldStr(27, "01/01/1967");
  d.Show(4804);
  TXGrid* g = GridOf(d);
  // An ABN is valid when its weighted digits, the first lowered by one, sum to a multiple of 89.
  // Ending in 937 the sum is 445, or 5 x 89; ending in 938 it is 464, which leaves 19.
  FillGrid(g, {{"01/08/2006", "Fund", "A1", "12 004 044 938", "", "100"}});
  // AcceptCurrentCell judges the current cell, so the ABN cell, row 0 and column 3, is made
  // current first.
  g->setCurrentCell(0, 3);
  EXPECT_FALSE(g->AcceptCurrentCell());
  EXPECT_EQ(d.Messages().back(), "Invalid Australian Business Number (ABN)");
  g->SetCell(3, 1, "12 004 044 937");
  EXPECT_TRUE(g->AcceptCurrentCell());
}

// The strip under the table shows each column's total, under its column, as the table holds it,
// however its cells changed or the table moved: as the screen loads the stored rows, as the
// table scrolls to Deduction claimed (off to the right at first), as a key is typed, as the
// screen's rule puts a deduction back after a click, as a row is deleted.
TEST_F(PersonalSuperScreensTest, TheTotalsStripShowsWhatTheTableHoldsWhateverChangedIt) {
  SetFieldStr(27, "01/01/1967");
  // The deductions are stored blank, so the 6500 expected on loading is worked out by the screen:
  // 5000 + three quarters of 2000.
  SetFieldLst(574, std::make_unique<StringList>(StringList{
                       "01/08/2006", "Alpha Super", "A-1", "", "123456782", "3000", "",  //
                       "01/09/2006", "Beta Super", "B-2", "12 004 044 937", "", "4000", ""}));
  d.Show(4804);
  TXGrid* g = GridOf(d);
  ASSERT_NE(g, nullptr);
  TXGridTotals* strip = g->Totals();
  ASSERT_NE(strip, nullptr);
  const auto inView = [g](int col, int row) {
    // The whole cell must lie inside the viewport; one cut off at the edge does not count as in
    // view.
    return g->viewport()->rect().contains(g->visualRect(g->model()->index(row - 1, col)));
  };
  ASSERT_FALSE(inView(6, 1)) << "Deduction claimed shows without scrolling";
  // A click on the part of the cell that shows: the table scrolls to it a moment later.
  const auto scrollToDeduction = [g, &inView] {
    testing::ClickIntoCell(g, 6, 1, 5);
    EXPECT_TRUE(QTest::qWaitFor([&inView] { return inView(6, 1); })) << "the table did not scroll";
  };
  const auto typeDeduction = [] {
    // Selecting all first makes the typed 9999 replace the 3000. The keys go to the focused
    // widget, so this step relies on the click made by the scrolling step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    testing::TypeIntoFocus("9999");
  };
  const auto clickRowTwo = [g] { testing::ClickCell(g, 5, 2); };
  const auto deleteRowTwo = [this] {
    d.Answer(MsgResult::OK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
  };
  // The steps run in order on one table, each starting from what the last left: deletion, for
  // instance, acts on the row clicked just before. With 9999 typed, the claim shows 9999 + 3500 =
  // 13499 until the click restores 3000.
  const struct {
    const char* what;
    std::function<void()> step;
    const char* paid;
    const char* claimed;
  } steps[] = {
      {"the stored rows loaded", [] {}, "7000", "6500"},
      {"the table scrolled to Deduction claimed", scrollToDeduction, "7000", "6500"},
      {"9999 typed into row 1's deduction", typeDeduction, "7000", "13499"},
      {"a click on row 2, the screen putting 3000 back", clickRowTwo, "7000", "6500"},
      {"row 2 deleted", deleteRowTwo, "3000", "3000"},
  };
  for (const auto& s : steps) {
    s.step();
    EXPECT_EQ(strip->Figure(5), s.paid) << s.what;
    EXPECT_EQ(strip->Figure(6), s.claimed) << s.what;
    // The figures can be right while the strip has not been repainted, so what is drawn is checked
    // as well.
    EXPECT_TRUE(testing::ComesToShowWhatItHolds(strip))
        << s.what << ": the strip on the screen still shows what it drew before";
  }
  EXPECT_EQ(g->Cell(6, 1), "3000");
  EXPECT_TRUE(g->IsRowEmpty(2));
}

}  // namespace
}  // namespace ovix::shell
