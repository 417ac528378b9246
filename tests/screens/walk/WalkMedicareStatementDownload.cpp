#include <gtest/gtest.h>

#include <stdlib.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "lodgment/ServerCommunication.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkmedicarestatementdownload_cpp {

template <class T>
T* Named(const InterviewDriver& d, const char* name) {
  return d.Screen() ? d.Screen()->findChild<T*>(name) : nullptr;
}

}  // namespace walkmedicarestatementdownload_cpp

void WalkMedicareStatementDownload(InterviewDriver& d) {
  using walkmedicarestatementdownload_cpp::Named;
  ASSERT_EQ(d.ScreenId(), 6301);
  // Fiscora has not seen this taxpayer lodge before.
  setenv("FISCORA_PEER_SCENARIO", "firsttime=1", 1);
  d.Decide();  // "Medicare FTS"
  ASSERT_EQ(d.ScreenId(), 6311);
  d.Next();  // the verification
  ASSERT_EQ(d.ScreenId(), 6313);
  ASSERT_EQ(d.ScreenClass(), "THICLodgeScrD");
  d.Next();  // the form as the return fills it
  ASSERT_EQ(d.ScreenId(), 6317);
  const std::string issued = LodgmentPassword;  // shown on the screen
  ASSERT_FALSE(issued.empty());
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6319);
  Named<QLineEdit>(d, "edtPIC")->setText(platform::qt::ToQt(issued));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6323);

  // The card, the taxpayer's IRN and a dependant under 18; Fiscora sends the statement.
  Named<QLineEdit>(d, "edtMedicare")->setText("2123 45670 1");
  Named<QLineEdit>(d, "edtPrimaryIRN")->setText("1");
  Named<QCheckBox>(d, "chkbxIRN2")->setChecked(true);
  d.Answer(platform::MsgResult::OK);  // the dependants' warning
  setenv("FISCORA_PEER_SCENARIO", "statement=family", 1);
  Named<QPushButton>(d, "btnLodge")->click();
  d.Settle();
  unsetenv("FISCORA_PEER_SCENARIO");
  ASSERT_EQ(d.ScreenId(), 6302);

  // The downloaded services, and a hospital bill of the taxpayer's own.
  auto* grid = Named<shell::TXGrid>(d, "XGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Cell(0, 1), "1 - Medicare - Jo - GP consultation");
  EXPECT_EQ(grid->Cell(0, 4), "4 - Medicare - Sam - Radiology");
  const char* hospital[] = {"Hip operation", "4200", "2000"};
  for (int c = 0; c < 3; ++c) grid->SetCell(c, 5, hospital[c]);
  grid->setCurrentCell(4, 2);
  QTest::keyRelease(grid, Qt::Key_0);  // the last key typed into the row
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6401);
}

}  // namespace ovix::testing
