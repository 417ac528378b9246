#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkZoneOffset(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6201);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6202);
  d.Yes();  // a remote area
  ASSERT_EQ(d.ScreenId(), 6203);
  d.Type(486, "200");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6212);  // 183 days or more: this year alone
  d.Type(488, "200");             // all in zone A
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6213);
  d.Next();  // no remote area allowance
  ASSERT_EQ(d.ScreenId(), 6214);
  d.No();  // no overseas service
  ASSERT_EQ(d.ScreenId(), 6217);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6218);
  d.Yes();  // a dependent child
  ASSERT_EQ(d.ScreenId(), 6219);
  auto* grid = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const char* child[] = {"Tom", "10", "0", "N", "365"};
  for (int c = 0; c < 5; ++c) grid->SetCell(c, 1, child[c]);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6220);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6221);
  d.No();  // the spouse offset at T1 stands as it is
  ASSERT_EQ(d.ScreenId(), 6225);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6226);
  d.No();
  ASSERT_EQ(d.ScreenId(), 6230);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6231);
  d.No();
  ASSERT_EQ(d.ScreenId(), 6234);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6235);
  d.No();  // not a sole parent
  ASSERT_EQ(d.ScreenId(), 6238);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6239);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6241);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6301);
}

}  // namespace ovix::testing
