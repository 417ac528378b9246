/*
 * Claims the superannuation pension offset for one pension, answering Yes at 5706, filling three
 * cells of the grid on 5707 and ending at 5801. A pension of item 7 must already be on file.
 */
#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkSuperPensionOffset(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 5706) << "item T4 asks only with a pension at item 7";
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 5707);
  auto* grid = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  grid->SetCell(3, 1, "18000");  // eligible amount before UPP
  grid->SetCell(5, 1, "N");      // not a death or disability pension
  grid->SetCell(6, 1, "1");      // proportion
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5801);
}

}  // namespace ovix::testing
