// Item L1, tax losses of earlier income years, through the interview.
#include <gtest/gtest.h>

#include <QPushButton>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::EditCell;
using testing::FillGrid;
using testing::GridOf;
using testing::InterviewDriver;

// Walks item L1 through its question (5101) and its worksheet (5102), checking both what the grids
// show and what the field store holds. The tests put income into the store before showing a
// screen, fill in the loss grid and the sheet, and read the stored results after moving on. Review
// items are registered before each test, ahead of any screen.
class PriorYearLossesScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReviewItems(); }
  InterviewDriver d;
};

TEST_F(PriorYearLossesScreensTest, TheWorksheetAppliesTheLossesAndTheAnswerStoresThem) {
  SetFieldVal(127, 1100);
  d.Show(5101);
  EXPECT_EQ(d.Title(), "L1 - Losses - Tax Losses of Earlier Income Years");
  d.Yes();
  ASSERT_EQ(d.ScreenClass(), "TQL1_01");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_FALSE(d.main->Infobtn->isHidden()) << "the main window offers the additional information";
  TXGrid* losses = GridOf(d, "XGrid1");
  TXGrid* sheet = GridOf(d, "XGrid2");
  EXPECT_EQ(sheet->Cell(0, 11), "Loss carried forward");
  EXPECT_EQ(sheet->Cell(0, 2), "Net exempt income for 2006-2007");
  FillGrid(losses, {{"2004-05 loss", "1000", "500"}});
  EditCell(sheet, 2, 2, "200");  // net exempt income against the PP losses
  // Cell and EditCell take the column before the row. The 1000 loss less 200 exempt income leaves
  // 800. Income of 1100 takes that 800 first, so only 300 of the other column's 500 is used and
  // 200 is carried forward.
  EXPECT_EQ(sheet->Cell(2, 1), "1000");
  EXPECT_EQ(sheet->Cell(2, 3), "800");
  EXPECT_EQ(sheet->Cell(2, 10), "800");
  EXPECT_EQ(sheet->Cell(3, 10), "300");
  EXPECT_EQ(sheet->Cell(3, 11), "200");
  d.Next();
  EXPECT_EQ(d.Section() * 100 + d.SubScreen(), 5201);
  EXPECT_EQ(GetFieldVal(208), 800);
  EXPECT_EQ(GetFieldVal(209), 300);
  // 1300 is the 800 and the 500 left after exempt income, whether used or carried forward.
  EXPECT_EQ(GetFieldVal(2042), 1300);
  EXPECT_TRUE(IsNull(1393));
  ASSERT_TRUE(FieldHoldsList(516));
  EXPECT_EQ(GetFieldLst(516)->at(0), "2004-05 loss");
}

TEST_F(PriorYearLossesScreensTest, AnAmountAboveItsLimitIsRefusedAndTakenOut) {
  SetFieldVal(127, 500);
  // Passive foreign income of item 20 (the screen works the foreign income out itself).
  SetFieldLst(841, std::make_unique<StringList>(StringList{"UK shares", "300", "30"}));
  d.Show(5102);
  TXGrid* sheet = GridOf(d, "XGrid2");
  FillGrid(GridOf(d, "XGrid1"), {{"Old loss", "1000", ""}});
  emit GridOf(d, "XGrid1")->cellClicked(0, 1);
  EXPECT_EQ(sheet->Cell(1, 5), "300");
  // 400 is over the 300 held in list 841, so the cell is emptied; 250 fits and is stored.
  EditCell(sheet, 2, 5, "400");
  EXPECT_EQ(d.Messages().back(), "Loss applied against :  - Passive foreign income cannot be greater than 300");
  EXPECT_EQ(sheet->Cell(2, 5), "");
  EditCell(sheet, 2, 5, "250");
  d.Next();
  EXPECT_EQ(GetFieldVal(1325), 250);
  EXPECT_EQ(GetFieldVal(1324), 250);
  ASSERT_TRUE(FieldHoldsList(1393));  // the foreign tax credit note
}

TEST_F(PriorYearLossesScreensTest, ClickedRowsOfWorkedOutAmountsTakeNoTyping) {
  d.Show(5102);
  TXGrid* sheet = GridOf(d, "XGrid2");
  struct Case {
    int row;
    bool locked;
  };
  for (const Case& c : {Case{3, true}, Case{4, true}, Case{5, false}, Case{10, true}, Case{11, true}, Case{2, false}}) {
    // The lock belongs to the whole column, so each click must set it afresh for its row: row 5
    // after row 4 shows it lifted again. The signal counts rows from 0, the cases from 1.
    emit sheet->cellClicked(c.row - 1, 2);
    EXPECT_EQ(sheet->Column(2).locked, c.locked) << c.row;
    EXPECT_EQ(sheet->Column(3).locked, c.locked) << c.row;
  }
}

TEST_F(PriorYearLossesScreensTest, NoDeletesTheWholeItemOnlyWhenAgreedAndMovesOn) {
  SetFieldVal(208, 800);
  SetFieldLst(1313, std::make_unique<StringList>(StringList{"x", "", "", ""}));
  d.Show(5101);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.Section() * 100 + d.SubScreen(), 5201);
  // Refusing the deletion keeps the 800 yet still moves on, so the question has to be shown again
  // for the second round.
  EXPECT_EQ(GetFieldVal(208), 800);
  d.Show(5101);
  MarkForReview("TQ26_01");
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_TRUE(IsNull(208));
  EXPECT_TRUE(IsNull(1313));
  EXPECT_FALSE(ScreenNeedsReview("TQ26_01"));
}

}  // namespace
}  // namespace ovix::shell
