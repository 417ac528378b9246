// Items 21 and 22: bonuses, special professional income and the other income categories.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace otherincomescreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;

// Drives the screens through the driver `d` as a user would and then reads the field store for
// what they left. A typical test seeds fields, shows a screen by number, fills its grid or boxes
// and presses a button, then checks the screen reached, the stored values and the last message.
// Field 552 ties the category tests together: its bits decide which tables follow 2604. Answers to
// questions are set before the click or key that raises them, and tables are read from the store
// only after Next has left the screen.
class OtherIncomeScreensTest : public testing::IncomeScreensTest {
 protected:
  // Cells are given flat, row after row, so the width of a row depends on the field: four cells
  // make one row of 447, five make one row of 847.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  // The boxes are named by their bit in field 552, so bit 8 is CheckBox8. The search starts from
  // the screen now shown, so call it again after each Show.
  QCheckBox* Category(int bit) const { return d.Screen()->findChild<QCheckBox*>(QString("CheckBox%1").arg(bit)); }
  // Ticks exactly the categories of `bits` on 2604 as the user does, and presses Next.
  void ChooseCategories(int bits) {
    d.Show(2604);
    for (int bit : {1, 2, 8}) {
      QCheckBox* box = Category(bit);
      // Space flips a box, so only a box in the wrong state gets the key. With `bits` 9 and box 8
      // already ticked, only box 1 is pressed.
      if (box->isChecked() != ((bits & bit) != 0)) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
      }
    }
    d.Next();
  }
};

TEST_F(OtherIncomeScreensTest, BonusesByKind) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    Extended total;
    const char* code;
  };
  // The code follows the columns in use: both give C with 500 + 200 = 700, life insurance alone
  // gives A, friendly society alone gives F.
  const Case cases[] = {
      {{{"Life policy", "500", ""}, {"Society bond", "", "200"}}, 700, "C"},
      {{{"Life policy", "500", ""}}, 500, "A"},
      {{{"Society bond", "", "200"}}, 200, "F"},
  };
  for (const Case& c : cases) {
    d.Show(2502);
    // Fields are not cleared between cases, so rows of the case before must not add to this total.
    Grid()->ClearRows();
    FillGrid(Grid(), c.rows);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 2601) << c.code;
    EXPECT_EQ(GetFieldVal(200), c.total) << c.code;
    EXPECT_EQ(GetFieldStr(201), c.code);
  }
  // A table without bonuses empties the item's other field too.
  SetFieldVal(540, 9);
  d.Show(2502);
  Grid()->ClearRows();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2601);
  EXPECT_TRUE(IsNull(540));
  // The last case left F here, so the code has to be withdrawn along with the amounts.
  EXPECT_EQ(GetFieldStr(201), "");
}

TEST_F(OtherIncomeScreensTest, ABonusRowIsOfOneKind) {
  d.Show(2502);
  // SetCell and Cell take the column first, counted from 0, then the row, whose first data row is
  // 1.
  Grid()->SetCell(1, 1, "500");
  EXPECT_EQ(Grid()->Cell(1, 1), "") << "no amount without a description";
  FillGrid(Grid(), {{"Life policy", "", "200"}});
  // The row already holds 200 in column 2. Typing 500 in column 1 empties that cell, so one row
  // never carries both kinds.
  Grid()->SetCell(1, 1, "500");
  EXPECT_EQ(Grid()->Cell(1, 1), "500");
  EXPECT_EQ(Grid()->Cell(2, 1), "") << "the life insurance amount takes the row";
}

// A friendly society's bonus is typed as the person reads it off the bond's statement: a click
// in its column, the digits and Next give item 21 the bonus with code F (the column took no key,
// and no such bonus could be claimed).
TEST_F(OtherIncomeScreensTest, AFriendlySocietyBonusIsTypedInItsOwnColumn) {
  d.Show(2502);
  // Clicks and keystrokes are used instead of SetCell because SetCell would not show whether the
  // column accepts keys.
  testing::ClickCell(Grid(), 0, 1);
  testing::TypeIntoFocus("Society bond");
  testing::ClickCell(Grid(), 2, 1);
  testing::TypeIntoFocus("200");
  EXPECT_EQ(ShownKeyNote(), "") << "a key in the friendly society column was refused";
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2601);
  EXPECT_EQ(GetFieldVal(431), 200);
  EXPECT_EQ(GetFieldStr(201), "F");
}

TEST_F(OtherIncomeScreensTest, SpecialProfessionalIncome) {
  d.Show(2601);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 2602);
  d.Type(412, "10000");
  d.Type(413, "12000");
  d.Type(414, "5000");
  d.Type(415, "1000");
  auto* result = ChildOfType<TTextLbl>(d.Screen(), "ResultLbl");
  // 10,000 less 12,000 is negative, so the taxable amount stops at 0. The averaging figure fits
  // 10,000 - 12,000 + 5,000 - 1,000 = 2,000.
  EXPECT_EQ(testing::ShownText(result),
            "Amount of professional taxable income: $0 Taxable professional income for income averaging: $2,000");
  EXPECT_EQ(GetFieldVal(543), 0);
  d.Type(413, "4000");
  // 10,000 - 4,000 = 6,000, stored while typing, before Next is pressed.
  EXPECT_EQ(GetFieldVal(543), 6000);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2603);

  // No deletes the amounts whatever the user answers, and goes past the amounts.
  d.Show(2601);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2603);
  // Answering No to the question keeps the amounts, though the screen still moves on to 2603.
  EXPECT_EQ(GetFieldVal(412), 10000);
}

TEST_F(OtherIncomeScreensTest, CategoriesLeadToTheirTablesOnly) {
  struct Case {
    int bits;
    std::vector<int> screens;  // the tables in order, ending where item 22 is left
  };
  const Case cases[] = {
      {0, {2605}},
      {8, {2609, 2701}},
      {1, {2606, 2701}},
      {2, {2607, 2701}},
      {1 | 8, {2606, 2609, 2701}},
      {1 | 2 | 8, {2606, 2607, 2609, 2701}},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    // Table 2606 refuses Next while these years are missing, so the walk could not get past it.
    List(926, {"2004-05 1000"});  // the years of the arrears
    List(846, {"Old arrears", "300", "", ""});
    List(447, {"Back pay", "1000", "100", ""});
    ChooseCategories(c.bits);
    EXPECT_EQ(GetFieldInt(552), c.bits);
    EXPECT_TRUE(IsNull(846)) << "no box offers the fourth category: its data goes";
    EXPECT_EQ(IsNull(447), !(c.bits & 1)) << c.bits;
    std::vector<int> seen{d.ScreenId()};
    // Integer division keeps the loop on screens 2600 to 2699, so 2701 ends it. 2605 is excluded
    // by name, as it is where the walk without categories ends.
    while (d.ScreenId() / 100 == 26 && d.ScreenId() != 2605) {
      d.Next();
      seen.push_back(d.ScreenId());
    }
    EXPECT_EQ(seen, c.screens) << c.bits;
  }
}

TEST_F(OtherIncomeScreensTest, UncheckingACategoryWithDataAsksFirst) {
  List(448, {"Prize", "500", ""});
  SetFieldVal(852, 500);
  SetFieldInt(552, 2);
  MarkForReview("TQ19_08");
  d.Show(2604);
  ASSERT_TRUE(Category(2)->isChecked());
  d.Answer(MsgResult::No);
  Category(2)->setFocus();
  QTest::keyClick(Category(2), Qt::Key_Space);
  EXPECT_EQ(LastMessage(), "Data has been entered and/or pre-populated for \"Other category 1 income\".\rAre you sure "
                           "you want to delete this data?");
  EXPECT_TRUE(Category(2)->isChecked()) << "kept";
  EXPECT_FALSE(IsNull(448));
  d.Answer(MsgResult::Yes);
  QTest::keyClick(Category(2), Qt::Key_Space);
  EXPECT_FALSE(Category(2)->isChecked());
  EXPECT_TRUE(IsNull(448));
  // Yes clears the review mark together with the data; otherwise the mark would tick the box
  // again, as the next step shows for category 8.
  EXPECT_FALSE(ScreenNeedsReview("TQ19_08"));

  // A category still to be reviewed shows ticked.
  MarkForReview("TQ19_10");
  d.Show(2604);
  // Bit 8 was never put in 552 here, so the tick comes from the review mark alone.
  EXPECT_TRUE(Category(8)->isChecked());
}

TEST_F(OtherIncomeScreensTest, LumpSumsInArrearsNeedTheirYearsAndTax) {
  const auto tryTable = [this](const std::vector<std::vector<std::string>>& rows) {
    d.Show(2606);
    Grid()->ClearRows();
    FillGrid(Grid(), rows);
    // Counting messages tells a fresh refusal from an older one, which LastMessage would still
    // return.
    const std::size_t before = d.Messages().size();
    d.Next();
    return d.Messages().size() == before ? std::string() : LastMessage();
  };
  SetFieldInt(552, 1);
  EXPECT_EQ(tryTable({{"Back pay", "1000", "100"}}),
            "Additional Information schedule must be completed. Click on the Additional Information button above "
            "and enter the years involved and for each year, the amount that accrued.");
  EXPECT_EQ(d.ScreenId(), 2606);
  List(926, {"2004-05 $1,000"});
  EXPECT_EQ(tryTable({{"Back pay", "1000", ""}}),
            "You have entered an amount in the 'Amount Received' without showing an amount of Tax Withheld.\r\n"
            "Please enter the amount of Tax Withheld as shown on your payment summary.\r\nIf no tax was withheld, "
            "please enter '0' in the Tax Withheld column.");
  EXPECT_EQ(d.ScreenId(), 2606);
  // Tax above the payment: refused once, then accepted.
  d.Show(2606);
  // tryTable is not used here because it shows the screen and fills the grid again, while the
  // second Next must follow the refusal on the same, unchanged table.
  Grid()->ClearRows();
  FillGrid(Grid(), {{"Back pay", "1000", "1200"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2606);
  EXPECT_EQ(LastMessage().substr(0, 70), "The amount you entered at 'Tax Withheld' exceeds the amount of income ");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2701);
  // The table is stored as the screen is left; the totals of the next screen's recompute
  // read it.
  TotalOtherIncome();
  EXPECT_EQ(GetFieldVal(849), 1000);
  EXPECT_EQ(GetFieldVal(848), 1200);
  EXPECT_EQ(GetFieldVal(203), 1000) << "category 1 income";
}

TEST_F(OtherIncomeScreensTest, CategoryTwoRowsNeedEveryColumn) {
  SetFieldInt(552, 8);
  d.Show(2609);
  FillGrid(Grid(), {{"Income protection", "", "2500"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2609);
  EXPECT_EQ(LastMessage(), "Income Type is required when entering Category 2 income.");
  // The refusal also moves the cursor to the empty Income Type cell.
  EXPECT_EQ(Grid()->currentColumn(), 1);
  Grid()->SetCell(1, 1, "S");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2701);
  TotalOtherIncome();
  EXPECT_EQ(GetFieldVal(542), 2500);
  EXPECT_EQ(GetFieldVal(2058), 2500) << "income protection payments";
}

TEST_F(OtherIncomeScreensTest, DownloadedCategoryTwoRows) {
  List(847, {"Councillor allowance", "A", "1200", "N", "2", "Sickness payment", "S", "800", "Y", "1"});
  SetFieldStr(2212, "15/07/2007 10:20");
  d.Show(2609);
  // The fifth cell of a row is its sort key: Sickness payment has 1 and so comes before Councillor
  // allowance with 2, against their stored order.
  EXPECT_EQ(Grid()->Cell(0, 1), "Sickness payment") << "sorted by the sort key";
  EXPECT_EQ(Grid()->Cell(0, 2), "Councillor allowance");
  // Data rows count from 1, so rowCount() is the number of the last row.
  EXPECT_TRUE(Grid()->IsRowEmpty(Grid()->rowCount())) << "a row to add an own entry";
  auto* note = ChildOfType<TTextLbl>(d.Screen(), "PrefillNoteLbl");
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isHidden());
  EXPECT_NE(testing::ShownText(note).find("15/7/2007"), std::string::npos) << testing::ShownText(note);
  EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "InstructionsLbl")->CurrentSection(), 1);
}

TEST_F(OtherIncomeScreensTest, NoOtherIncome) {
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    // Seeded on every pass, because the Yes answer empties the list and removes the mark.
    List(447, {"Back pay", "1000", "100", ""});
    SetFieldVal(2052, 5);
    MarkForReview("TQ19_01");
    d.Show(2603);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 2701);
    EXPECT_EQ(IsNull(447), answer == MsgResult::Yes);
    EXPECT_EQ(ScreenNeedsReview("TQ19_01"), answer == MsgResult::No);
  }
  // The reminder after no category deletes the same.
  List(448, {"Prize", "500", ""});
  d.Show(2605);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2701);
  EXPECT_TRUE(IsNull(448));
}

TEST_F(OtherIncomeScreensTest, ScreensKeepTheirControlsApart) {
  // Screens are checked by number, so a new screen of these items is covered only once it is added
  // here.
  ExpectLaidOut({2501, 2502, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2609});
}

}  // namespace otherincomescreenstest_cpp
}  // namespace ovix::shell
