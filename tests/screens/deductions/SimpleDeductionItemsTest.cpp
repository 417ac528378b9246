// Items D7, D8, D10, D11 and D15: a question and a table each, through the interview.
#include <gtest/gtest.h>

#include <QTest>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::FillGrid;
using testing::GridOf;
using testing::InterviewDriver;

// Runs five short deduction items and the interest check of D7 through the interview, from
// question to table to the next item. Each test sets up the field store, shows a screen by number,
// answers or fills the grid, and moves on; totals are read from the store only after that move.
// Cases within one test share a driver and a store, so the loops clear the fields before each
// case.
class SimpleDeductionItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReviewItems(); }
  InterviewDriver d;
};

TEST_F(SimpleDeductionItemsTest, EachItemGoesFromItsQuestionThroughItsTableToTheNextItem) {
  struct Case {
    int question, table;
    const char* questionClass;
    const char* caption;
    std::vector<std::vector<std::string>> rows;
    int amountField;
    Extended amount;  // rounded to whole dollars, halves to even, or the plain total
    int next;
  };
  // 120.30 and 45.25 make 165.55, stored as 166. The two D10 cases tell rounding to even from
  // rounding up: 10.50 gives 10 while 11.50 gives 12. D11 is the item stored unrounded, so its
  // 10.50 stays 10.5.
  const Case cases[] = {
      {4301, 4302, "TQ30_01", "D8 - Deductions - Gifts or Donations", {{"Red Cross", "120.30"}, {"Legacy", "45.25"}},
       90, 166, 4401},
      {4501, 4502, "TQ32_01", "D10 - Deductions - Cost of Managing Tax Affairs", {{"Tax agent", "10.50"}}, 93, 10,
       4601},
      {4501, 4502, "TQ32_01", "D10 - Deductions - Cost of Managing Tax Affairs", {{"Tax agent", "11.50"}}, 93, 12,
       4601},
      {4601, 4602, "TQ27_01", "D11 - Deductions - Australian Film Industry Incentives", {{"Film", "10.50"}}, 210,
       10.5L, 4701},
      {4201, 4203, "TQ29_01", "D7 - Deductions - Interest and Dividends", {{"Bank fees", "24.60"}}, 89, 25, 4301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.questionClass);
    ClearAllFields();
    SetFieldVal(73, 500);  // interest, so that D7 goes straight to its table
    d.Show(c.question);
    ASSERT_EQ(d.ScreenClass(), c.questionClass);
    EXPECT_EQ(d.Title(), c.caption);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), c.table);
    EXPECT_EQ(d.Title(), c.caption);
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
    MarkForReview(d.ScreenClass());
    FillGrid(GridOf(d), c.rows);
    d.Next();
    EXPECT_EQ(GetFieldVal(c.amountField), c.amount);
    EXPECT_FALSE(ScreenNeedsReview(d.ScreenClass()));
    EXPECT_EQ(d.ScreenId(), c.next);
  }
}

TEST_F(SimpleDeductionItemsTest, AnAmountColumnOfEnteredZerosGivesNoAmount) {
  d.Show(4302);
  FillGrid(GridOf(d), {{"Nothing", "0"}});
  d.Next();
  // The gifts total ends as no value at all, although a zero was typed. ZeroMarker below stands
  // for a zero that was entered, which the store keeps apart from an empty field.
  EXPECT_TRUE(IsNull(90));
  d.Show(4602);
  FillGrid(GridOf(d), {{"Nothing", "0"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(210), ZeroMarker);  // D11 keeps the total as it stands
}

TEST_F(SimpleDeductionItemsTest, NoDeletesTheItemOnlyWhenTheUserAgreesAndMovesOnEitherWay) {
  struct Case {
    int question;
    std::vector<int> fields;
    int next;
  };
  const Case cases[] = {
      {4201, {89, 830}, 4301}, {4301, {459, 90}, 4401},   {4501, {93, 461}, 4601},
      {4601, {210, 510}, 4701}, {5001, {462, 215, 216, 217, 2061, 2062, 2063, 2064, 2053}, 5101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    ClearAllFields();
    for (int f : c.fields) SetFieldVal(f, 7);
    d.Show(c.question);
    // Taken while the question is still up, because No moves on and ScreenClass would then name
    // the next screen.
    const std::string key = d.ScreenClass();
    MarkForReview(key);
    d.Answer(MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next);
    for (int f : c.fields) EXPECT_EQ(GetFieldVal(f), 7) << f;
    // A refused deletion must leave the review mark as well as the values; the agreed one below
    // removes both.
    EXPECT_TRUE(ScreenNeedsReview(key));
    d.Show(c.question);
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next);
    for (int f : c.fields) EXPECT_TRUE(IsNull(f)) << f;
    EXPECT_FALSE(ScreenNeedsReview(key));
  }
}

TEST_F(SimpleDeductionItemsTest, InterestDeductionsWithoutInterestOfferZerosAtTheIncomeItems) {
  struct Case {
    Extended interest;
    int afterYes;
  };
  // No interest, an entered zero and an amount as small as 0.0098 all count as none and lead to
  // the offer at 4202. Interest of 50 goes straight to the table at 4203.
  for (const Case& c : {Case{0, 4202}, Case{ZeroMarker, 4202}, Case{0.0098L, 4202}, Case{50, 4203}}) {
    SCOPED_TRACE(static_cast<double>(c.interest));
    ClearAllFields();
    // The zero case leaves the field empty, so that it differs from the ZeroMarker case.
    if (c.interest != 0) SetFieldVal(73, c.interest);
    d.Show(4201);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), c.afterYes);
  }
  // Yes inserts entered zeros (only when the income is still none) and goes to the table.
  ClearAllFields();
  SetFieldVal(73, ZeroMarker);
  d.Show(4202);
  EXPECT_EQ(d.ScreenClass(), "TQ29_02a");
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 4203);
  EXPECT_EQ(GetFieldVal(73), ZeroMarker);
  // Field 75 was empty after the clearing above, so this marker can only have come from the Yes.
  EXPECT_EQ(GetFieldVal(75), ZeroMarker);
  // No gives the item up.
  SetFieldVal(89, 40);
  SetFieldLst(830, std::make_unique<StringList>(StringList{"Fees", "40"}));
  d.Show(4202);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4301);
  EXPECT_TRUE(IsNull(89));
  EXPECT_TRUE(IsNull(830));
}

TEST_F(SimpleDeductionItemsTest, FilmIncentivesOfANonResidentAreCleared) {
  SetFieldChecked(3);
  SetFieldVal(210, 300);
  d.Show(4601);
  EXPECT_EQ(d.ScreenClass(), "TQ27_NON");
  EXPECT_EQ(d.ScreenId(), 4603);
  // Checked before Next: showing the item is enough to clear the 300, without any answer from the
  // user.
  EXPECT_TRUE(IsNull(210));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4701);
}

TEST_F(SimpleDeductionItemsTest, OtherDeductionsNeedEveryColumnOfARowAndNameTheClaim) {
  d.Show(5002);
  ASSERT_EQ(d.ScreenClass(), "TQ33_02");
  TXGrid* g = GridOf(d, "ExpensesXGrid");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  FillGrid(g, {{"Income protection", "", "120.40"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5002);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Expense Type for other deductions required.");
  // Qt counts columns from 0, so this is the middle one, the expense type that was left empty. The
  // cursor is put where the entry is missing.
  EXPECT_EQ(g->currentColumn(), 1);
  // The second row lacks both description and type, and the description is the one reported.
  FillGrid(g, {{"Income protection", "I", "120.40"}, {"", "", "5"}});
  d.Next();
  EXPECT_EQ(d.Messages().back(), "Description of claim for other deductions required.");
  // A wholly blank row does not hold the user back; a row is refused once it is partly filled.
  FillGrid(g, {{"Income protection", "I", "120.40"}, {"", "", ""}});
  d.Type(216, "300");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5101);
  // Cents are kept here, and 120.40 has no exact binary form, hence the tolerance. The 300 typed
  // into field 216 stays out of this total.
  EXPECT_NEAR(static_cast<double>(GetFieldVal(217)), 120.40, 1e-9);
  EXPECT_EQ(GetFieldStr(215), "Income protection");
  EXPECT_EQ(GetFieldVal(216), 300);
  d.Show(5002);
  FillGrid(GridOf(d, "ExpensesXGrid"), {{"Income protection", "I", "120.40"}, {"Bank loan interest", "D", "80"}});
  d.Next();
  // A single claim is named by its own description; two claims share this fixed text while their
  // amounts add up, 120.40 and 80 to 200.40.
  EXPECT_EQ(GetFieldStr(215), "See Attachments");
  EXPECT_NEAR(static_cast<double>(GetFieldVal(217)), 200.40, 1e-9);
}

TEST_F(SimpleDeductionItemsTest, ADescriptionTakenAwayTakesItsRowWithIt) {
  d.Show(5002);
  TXGrid* g = GridOf(d, "ExpensesXGrid");
  FillGrid(g, {{"", "O", "55"}});
  // Stepping into the empty description and out again is what sets off the clearing; filling the
  // grid alone is not relied on. These calls take the row first and count from 0, while Cell below
  // takes the column first and counts rows from 1.
  g->setCurrentCell(0, 0);
  g->setCurrentCell(0, 1);
  // Lets work queued by the cell change run before the cells are read.
  QApplication::processEvents();
  EXPECT_EQ(g->Cell(1, 1), "");
  EXPECT_EQ(g->Cell(2, 1), "");
}

TEST_F(SimpleDeductionItemsTest, OtherDeductionsHelpFollowsTheClickedColumn) {
  d.Show(5002);
  TTextLbl* help = testing::LabelOf(d, "AttentionTextLbl");
  ASSERT_NE(help, nullptr);
  // The signal is emitted directly, so the help is tested without a real mouse click. Column 1
  // holds the kind of deduction and column 2 the amount.
  emit GridOf(d, "ExpensesXGrid")->cellClicked(0, 1);
  EXPECT_NE(testing::ShownText(help).find("Choose the kind of each deduction"), std::string::npos);
  emit GridOf(d, "ExpensesXGrid")->cellClicked(0, 2);
  EXPECT_NE(testing::ShownText(help).find("dollars and cents"), std::string::npos);
}

}  // namespace
}  // namespace ovix::shell
