#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkFarmDepositsAndCapitalGains(InterviewDriver& d) {
  // Item 16: no farm management deposits.
  ASSERT_EQ(d.ScreenId(), 1901);
  d.No();
  // Item 17: a CGT event, worked out in the capital gains module.
  ASSERT_EQ(d.ScreenId(), 2001);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 2122);
  d.No();
  for (int i = 0; i < 10 && d.ScreenId() != 2201; ++i) d.Settle();  // the module's run and finished message
  ASSERT_EQ(d.ScreenId(), 2201) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

}  // namespace ovix::testing
