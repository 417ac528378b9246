#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkLandcareAndMatureAge(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6501);
  d.No();  // no landcare offset brought forward
  ASSERT_EQ(d.ScreenId(), 6510);
  d.Next();  // the mature age worker offset is worked out for the estimate
  EXPECT_EQ(d.ScreenId(), 6551);
}

}  // namespace ovix::testing
