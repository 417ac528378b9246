#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkChildCareRebateWithTransfer(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 2801);
  d.Yes();  // the rebate is claimed
  ASSERT_EQ(d.ScreenId(), 2810);
  d.Next();  // allowed on the notice of assessment
  ASSERT_EQ(d.ScreenId(), 2812) << "a spouse on the last day of the year";
  d.Yes();  // the unused part goes to her
  ASSERT_EQ(d.ScreenId(), 2809);
  d.Type(2075, "876 543 210");  // her names, birth and whole year come from the personal details
  d.Next();
  EXPECT_TRUE(d.Messages().empty()) << d.Messages().front();
  EXPECT_EQ(d.ScreenId(), 7910);
}

void WalkNoChildCareRebate(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 2801);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7910);
}

void WalkNoFamilyTaxBenefit(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7801);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7802);
  d.No();  // nothing claimed before: nothing to delete
  EXPECT_EQ(d.ScreenId(), 7901);
}

void WalkFamilyTaxBenefitQuestion(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7801);
  d.Next();  // what the benefit is
  ASSERT_EQ(d.ScreenId(), 7802);
  d.Yes();  // the claim, in the family module
}

}  // namespace ovix::testing
