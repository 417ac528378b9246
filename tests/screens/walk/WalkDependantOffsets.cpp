#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkDependantOffsets(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 5501);
  d.Yes();  // a dependant
  ASSERT_EQ(d.ScreenId(), 5502);
  d.Yes();  // a dependent spouse
  ASSERT_EQ(d.ScreenId(), 5503);
  d.Type(580, "Jane");
  d.Type(581, "Mary");
  d.Type(268, "01/10/2006");
  d.Type(269, "30/06/2007");
  d.Type(270, "15000");
  d.Type(464, "2000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5504);
  d.No();  // the spouse was a dependant all that time
  ASSERT_EQ(d.ScreenId(), 5506);
  d.No();  // no FTB Part B
  ASSERT_EQ(d.ScreenId(), 5510);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5511);
  d.No();  // no child-housekeeper
  ASSERT_EQ(d.ScreenId(), 5521);
  d.No();  // no housekeeper
  EXPECT_EQ(d.ScreenId(), 5601);
}

}  // namespace ovix::testing
