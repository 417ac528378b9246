#include <gtest/gtest.h>

#include <QTest>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkMedicalExpenses(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 6301);
  d.Yes();  // over the threshold
  ASSERT_EQ(d.ScreenId(), 6310);
  d.No();  // the statement is not downloaded: the expenses are typed
  ASSERT_EQ(d.ScreenId(), 6302);
  auto* grid = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const char* rows[][3] = {{"Hip operation", "4200", "2000"}, {"Dentist", "450", "150"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) grid->SetCell(c, r + 1, rows[r][c]);
    grid->setCurrentCell(r, 2);
    QTest::keyRelease(grid, Qt::Key_0);  // the last key typed into the row
  }
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6401);
}

}  // namespace ovix::testing
