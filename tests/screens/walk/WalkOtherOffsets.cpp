#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkOtherOffsets(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6601);
  d.No();  // no infrastructure interest, no work in the JPDA
  EXPECT_EQ(d.ScreenId(), 6701);
}

}  // namespace ovix::testing
