#include <gtest/gtest.h>

#include <QPushButton>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkbabybonus_cpp {

void ClickTaxCalculator(InterviewDriver& d) {
  auto* calculator = d.Screen()->findChild<QPushButton*>("btnTaxCalculator");
  ASSERT_NE(calculator, nullptr);
  ASSERT_TRUE(calculator->isEnabled());
  calculator->click();
}

// From the explanation to Step 1 (7910 to 7912).
void StartClaim(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7910);
  d.Next();  // what the baby bonus is
  ASSERT_EQ(d.ScreenId(), 7911);
  d.Yes();  // claim it
}

// Steps 1 to 5 of one range (7912 to 7916, or 7926 to 7930): the child arrived in time,
// cared for all the claim period; no other child; the other parent cared for the child
// too (asked only in the user's range) and was never the eligible person for another.
void EligibilitySteps(InterviewDriver& d, int first, bool otherCarer) {
  ASSERT_EQ(d.ScreenId(), first);
  d.Yes();  // step 1
  ASSERT_EQ(d.ScreenId(), first + 1);
  if (!d.Checked(745)) d.Toggle(745);  // the user's answer shows again in the spouse's range
  d.Yes();  // step 2
  ASSERT_EQ(d.ScreenId(), first + 2);
  d.No();  // step 3: no other child
  ASSERT_EQ(d.ScreenId(), first + 3);
  if (otherCarer) {
    d.Yes();  // step 4: another person cared for the child
    ASSERT_EQ(d.ScreenId(), first + 4);
    d.No();  // step 5: never the eligible person for another child
  } else {
    d.No();  // step 4: nobody else
  }
  ASSERT_EQ(d.ScreenId(), first + 5);
}

// The claim of a father whose wife, the birth mother, transfers her eligibility to him
// (7910 to the end of the claim's screens, 7938, answered).
void TransferredClaim(InterviewDriver& d) {
  ASSERT_NO_FATAL_FAILURE(StartClaim(d));
  ASSERT_NO_FATAL_FAILURE(EligibilitySteps(d, 7912, true));
  d.No();  // step 6: not the birth mother
  ASSERT_EQ(d.ScreenId(), 7918);
  d.No();  // step 7: not the eligible person
  ASSERT_EQ(d.ScreenId(), 7974);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7925);
  d.Yes();  // the wife transfers her eligibility to him
  ASSERT_NO_FATAL_FAILURE(EligibilitySteps(d, 7926, false));
  d.Yes();  // step 6: she is the birth mother
  ASSERT_EQ(d.ScreenId(), 7933);
  d.Type(719, "2006");
  d.Type(721, "60000");
  ClickTaxCalculator(d);
  d.Type(2004, "2003");  // her base year election
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7934);
  d.Type(710, "Citizen");
  d.Type(712, "Tom");
  d.Type(714, "12/02/2004");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7936) << "no period varied";
  d.Toggle(730);  // her name has not changed
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7937);
  d.Yes();  // his wife all the claim period
  ASSERT_EQ(d.ScreenId(), 7938);
  d.Next();
}

}  // namespace walkbabybonus_cpp

void WalkBabyBonusFirstChild(InterviewDriver& d) {
  using namespace walkbabybonus_cpp;
  StartClaim(d);
  EligibilitySteps(d, 7912, true);
  d.Yes();  // step 6: the birth mother
  ASSERT_EQ(d.ScreenId(), 7919);
  d.Type(719, "2002");
  d.Type(721, "48000");
  ClickTaxCalculator(d);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7920);
  d.Type(710, "Citizen");
  d.Type(712, "Anna");
  d.Type(713, "Rose");
  d.Type(714, "10/05/2003");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7922) << "no period varied: the variation screen is passed";
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7924);
  d.No();  // no transfer to the husband
  EXPECT_EQ(d.ScreenId(), 6101);
}

void WalkBabyBonusTransfer(InterviewDriver& d) {
  ASSERT_NO_FATAL_FAILURE(walkbabybonus_cpp::TransferredClaim(d));
  EXPECT_EQ(d.ScreenId(), 6101);
}

void WalkNilBabyBonusTransferWithdrawn(InterviewDriver& d) {
  ASSERT_NO_FATAL_FAILURE(walkbabybonus_cpp::TransferredClaim(d));
  ASSERT_EQ(d.ScreenId(), 7992) << "an income above the base year's: no bonus";
  const std::size_t shown = d.Messages().size();
  d.Answer(platform::MsgResult::Yes);  // the claim is to be deleted
  d.No();  // not lodged
  EXPECT_EQ(d.Messages().size(), shown + 1) << "the deletion is asked first";
  EXPECT_EQ(d.ScreenId(), 6101);
}

}  // namespace ovix::testing
