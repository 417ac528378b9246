#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkNetMedicalExpenses(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6301);
  d.No();  // not over the threshold
  EXPECT_EQ(d.ScreenId(), 6401);
}

}  // namespace ovix::testing
