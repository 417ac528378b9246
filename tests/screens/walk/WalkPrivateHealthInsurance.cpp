/*
 * Claims a rebate that did not wholly come through the fund, by entering one policy and checking
 * that the interview reaches section 28.
 */
#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkPrivateHealthInsurance(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 5801);
  d.Yes();  // premiums paid
  ASSERT_EQ(d.ScreenId(), 5802);
  d.No();  // not the whole rebate through the fund
  ASSERT_EQ(d.ScreenId(), 5803);
  auto* grid = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const char* policy[] = {"01/01/2007", "30/06/2007", "H", "MBP", "4471234", "300", "", "", "", "", "100"};
  // Columns 6 to 9 are set to empty text so that 300 lands in column 5 and 100 in column 10.
  for (int c = 0; c < 11; ++c) grid->SetCell(c, 1, policy[c]);
  d.Next();
  EXPECT_EQ(d.Section(), 28);
}

}  // namespace ovix::testing
