#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkReviewAndLodge(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 8001);
  d.Next();  // the estimate
  ASSERT_EQ(d.ScreenClass(), "TAssessScr1");
  d.Next();  // past its offsets to the print screen
  ASSERT_EQ(d.ScreenClass(), "TPrint_01");
  d.Next();  // the checks find nothing: no errors, no warnings
  ASSERT_EQ(d.ScreenClass(), "TCheckList");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
}

}  // namespace ovix::testing
