#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkSpouseSuperContributions(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6101) << "asked with a spouse on file";
  d.No();  // no contributions for the spouse
  EXPECT_EQ(d.ScreenId(), 6201);
}

}  // namespace ovix::testing
