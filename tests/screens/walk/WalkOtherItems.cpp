/*
 * Walks from the early payment question on 6901 to 7303, entering one payment and answering No to
 * the residency and family trust questions.
 */
#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkOtherItems(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6901);
  d.Yes();  // an early payment
  ASSERT_EQ(d.ScreenId(), 6902);
  auto* payments = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(payments, nullptr);
  const char* row[] = {"15/09/2006", "15/10/2006", "10000"};
  for (int col = 0; col < 3; ++col) {
    // AcceptCurrentCell works on the current cell, so the cell is selected before it is filled;
    // setCurrentCell counts this row as 0, SetCell as 1.
    payments->setCurrentCell(0, col);
    payments->SetCell(col, 1, row[col]);
    ASSERT_TRUE(payments->AcceptCurrentCell()) << row[col];
  }
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7003) << "A1 is for those under 18";
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7101);
  d.No();  // no change of residency
  ASSERT_EQ(d.ScreenId(), 7201);
  d.No();  // no family trust distribution
  EXPECT_EQ(d.ScreenId(), 7303);
}

}  // namespace ovix::testing
