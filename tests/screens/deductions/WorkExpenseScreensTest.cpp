#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;

class WorkExpenseScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    D1SelectionFlags.fill(false);
    D4SelectionFlags.fill(false);
  }
  void TearDown() override {
    D1SelectionFlags.fill(false);
    D4SelectionFlags.fill(false);
  }
  TXGrid* Grid() const { return d.Screen()->findChild<TXGrid*>("XGrid1"); }
  // Fills the grid's data rows from the first row on (row 0 is the titles).
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    TXGrid* g = Grid();
    ASSERT_NE(g, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) g->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    }
  }
  template <class T>
  T* Named(const char* name) const {
    return d.Screen()->findChild<T*>(name);
  }
  InterviewDriver d;
};

TEST_F(WorkExpenseScreensTest, CarItemWalksAllFourMethodsToTravel) {
  d.Show(3601);
  ASSERT_EQ(d.ScreenClass(), "TQ21_01");
  EXPECT_EQ(d.Title(), "D1 - Deductions - Work Related Car Expenses");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3602);
  // Next without a method is refused.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3602);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Please select the method you wish to use.");
  for (int f : {831, 832, 833, 834}) d.Toggle(f);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3603);
  Fill({{"Sedan", "7200", "O", "2"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(555), 3450);
  EXPECT_EQ(d.ScreenId(), 3604);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3605);
  Fill({{"Wagon", "60000", "200", "4000"}});
  EXPECT_EQ(Grid()->Cell(1, 1), "57009");
  d.Next();
  EXPECT_EQ(GetFieldVal(557), 3749);
  EXPECT_EQ(d.ScreenId(), 3606);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3607);
  Fill({{"Ute", "6000", "900", "0", "10000", "365"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(559), 300);
  EXPECT_EQ(d.ScreenId(), 3608);  // method 4 chosen
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3609);
  Fill({{"Van", "1000", "50"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(561), 500);
  EXPECT_EQ(d.ScreenId(), 3610);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 3611);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3612);
  d.Type(562, "40");
  d.Type(563, "250");
  d.Next();
  EXPECT_EQ(GetFieldVal(562), 40);
  EXPECT_EQ(GetFieldVal(563), 250);
  EXPECT_EQ(GetFieldVal(81), 3450 + 3749 + 300 + 500 + 40);
  EXPECT_EQ(GetFieldStr(82), "T");
  EXPECT_EQ(d.ScreenId(), 3701);
}

TEST_F(WorkExpenseScreensTest, CarRoutingSkipsUnchosenMethodsAndClearsTheAdjustment) {
  SetFieldVal(562, 99);
  d.Show(3602);
  d.Toggle(833);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3606);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3607);
  // An incomplete row is refused with the table message.
  Fill({{"Ute", "6000"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3607);
  EXPECT_EQ(d.Messages().back(), "Table must be completed before going to the Next screen");
  Fill({{"Ute", "6000", "900", "0", "10000", "365"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3610);  // no method 4: straight to the disposal question
  d.No();
  EXPECT_EQ(d.ScreenId(), 3701);
  EXPECT_TRUE(IsNull(562));
  EXPECT_EQ(GetFieldVal(81), 300);
  EXPECT_EQ(GetFieldStr(82), "O");
}

TEST_F(WorkExpenseScreensTest, OdometerCheckResetsKilometresAboveTheDifference) {
  D1SelectionFlags[2] = true;
  d.Show(3607);
  Fill({{"Ute", "2000", "900", "0", "10000", "365"}, {"Van", "6000", "900", "1000", "5000", "365"}});
  emit Grid()->cellClicked(0, 0);
  EXPECT_EQ(Grid()->Cell(1, 2), "0");
  EXPECT_EQ(Grid()->Cell(1, 1), "2000");
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back().rfind("Business KMs are greater than odometer difference", 0), 0u);
}

TEST_F(WorkExpenseScreensTest, CarNoAsksAndMovesOnEvenWhenTheDataIsKept) {
  SetFieldVal(555, 500);
  SetFieldChecked(831);
  D1SelectionFlags[0] = true;
  d.Show(3601);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 3701);
  EXPECT_EQ(GetFieldVal(555), 500);
  EXPECT_FALSE(D1SelectionFlags[0]);
  d.Show(3601);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_TRUE(IsNull(555));
  EXPECT_TRUE(FieldNotChecked(831));
}

TEST_F(WorkExpenseScreensTest, TravelAndClothingWalkToSelfEducation) {
  d.Show(3701);
  EXPECT_EQ(d.ScreenClass(), "TQ22_01");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3702);
  Fill({{"Taxi", "10.40"}, {"Bus", "20.30"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(83), 31);
  ASSERT_NE(GetFieldLst(449), nullptr);  // the table itself is saved with the screen
  EXPECT_EQ(*GetFieldLst(449), (StringList{"Taxi", "10.40", "Bus", "20.30"}));
  ASSERT_EQ(d.ScreenId(), 3801);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3802);
  d.No();  // no laundry: straight to the table
  ASSERT_EQ(d.ScreenId(), 3804);
  Fill({{"Boots", "120"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3804);
  EXPECT_EQ(d.Messages().back(),
            "Please select item that best describes the majority of the clothing for which you are claiming.");
  Named<QRadioButton>("RadioButton2")->setChecked(true);
  d.Next();
  EXPECT_EQ(GetFieldStr(85), "P");
  EXPECT_EQ(GetFieldVal(84), 120);
  EXPECT_EQ(d.ScreenId(), 3901);
}

TEST_F(WorkExpenseScreensTest, ClothingCodeOutsideTheFourChecksNoButton) {
  SetFieldStr(85, "X");
  d.Show(3804);
  for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
    EXPECT_FALSE(Named<QRadioButton>(name)->isChecked()) << name;
  }
  SetFieldStr(85, "C");
  d.Show(3804);
  EXPECT_TRUE(Named<QRadioButton>("RadioButton3")->isChecked());
  d.Show(3802);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 3803);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3804);
}

TEST_F(WorkExpenseScreensTest, SelfEducationAWithDRunsAandDthenE) {
  d.Show(3901);
  EXPECT_EQ(d.Title(), "D4 - Deductions - Work Related Self-Education Expenses");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3902);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3902);
  EXPECT_EQ(d.Messages().back(), "Please select the button next to the category or categories you wish to claim");
  Named<QCheckBox>("cbxCategoryAorE_1")->click();
  Named<QCheckBox>("cbxCategoryD_4")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3903);
  Fill({{"Fees", "1000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3906);
  Fill({{"Car", "50"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3907);
  Fill({{"Travel", "0"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3908);
  EXPECT_EQ(GetFieldVal(565), 1000);
  EXPECT_EQ(GetFieldVal(571), 50);
  EXPECT_EQ(GetFieldVal(86), 1000 - 200 + 50);  // C + D + E = 50 falls 200 short
  Named<QRadioButton>("RadioButton2")->setChecked(true);
  d.Next();
  EXPECT_EQ(GetFieldStr(87), "I");
  EXPECT_EQ(d.ScreenId(), 4001);
}

TEST_F(WorkExpenseScreensTest, SelfEducationOnlyBAndUncheckingAskesFirst) {
  d.Show(3902);
  Named<QCheckBox>("cbxCategoryB_2")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3904);
  Fill({{"Laptop", "300"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3908);
  EXPECT_EQ(GetFieldVal(86), 300);

  // Only the E table holds rows: unchecking A asks, and Yes clears both.
  SetFieldLst(572, std::make_unique<StringList>(StringList{"Books", "80"}));
  SetFieldVal(573, 80);
  D4SelectionFlags[0] = D4SelectionFlags[4] = true;
  d.Show(3902);
  auto* a = Named<QCheckBox>("cbxCategoryAorE_1");
  ASSERT_TRUE(a->isChecked());
  d.Answer(MsgResult::No);
  a->click();
  EXPECT_TRUE(a->isChecked());
  EXPECT_EQ(d.Messages().back(),
            "You have already entered information for \"Category A and Category E\".\r"
            "Are you sure you wish to delete this information?");
  d.Answer(MsgResult::Yes);
  a->click();
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(IsNull(572));
  EXPECT_FALSE(D4SelectionFlags[4]);
}

TEST_F(WorkExpenseScreensTest, SelfEducationNoClearsTheCategories) {
  D4SelectionFlags.fill(true);
  d.Show(3901);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4001);
  for (bool f : D4SelectionFlags) EXPECT_FALSE(f);
}

}  // namespace
}  // namespace ovix::shell
