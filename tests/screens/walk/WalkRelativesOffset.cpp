#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkRelativesOffset(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6401);
  d.No();  // no parent, spouse's parent or invalid relative
  EXPECT_EQ(d.ScreenId(), 6501);
}

}  // namespace ovix::testing
