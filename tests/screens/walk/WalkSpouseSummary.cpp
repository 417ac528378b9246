#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkSpouseSummary(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7701);
  d.Next();  // the spouse as recorded
  ASSERT_EQ(d.ScreenId(), 7702);
  d.Next();  // and the incomes
  EXPECT_EQ(d.ScreenId(), 7801);
}

}  // namespace ovix::testing
