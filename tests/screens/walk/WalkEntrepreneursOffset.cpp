#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkEntrepreneursOffset(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6551);
  d.Yes();  // in the simplified tax system
  ASSERT_EQ(d.ScreenId(), 6552);
  d.Next();  // the explanation
  ASSERT_EQ(d.ScreenId(), 6553);
  d.Type(2120, "60000");
  d.Type(2121, "60000");
  d.Type(2122, "20000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6556) << (d.Messages().empty() ? "" : d.Messages().back());
  d.Next();  // the offset as worked out
  EXPECT_EQ(d.ScreenId(), 6601);
}

}  // namespace ovix::testing
