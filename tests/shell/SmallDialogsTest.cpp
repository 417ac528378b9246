/*
 * Checks the wording, the default button and the Help and OK buttons of the dialog about a low
 * screen resolution.
 */
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/SmallDialogs.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace smalldialogstest_cpp {

TEST(LowScreenResFormTest, ExplainsTheTaskbarAndOffersTheInstructions) {
  testing::FakeShell shell;
  TLowScreenResForm form;
  EXPECT_EQ(form.windowTitle(), "Ovix 2007");
  // MessageText holds its bullets as the Windows-1252 byte 0x95, while the label has to show them
  // converted to U+2022.
  EXPECT_EQ(TLowScreenResForm::MessageText(),
            "You are running your computer with the screen resolution at 800 x 600 (or less).  For optimal use of "
            "Ovix you should set your taskbar:\r\n\r\n      \x95 to auto-hide; or \r\n      \x95 to appear behind "
            "Ovix.\r\n\r\nPlease click on the Help button to read detailed instructions on how to change these "
            "settings.");
  EXPECT_TRUE(form.MessageLbl->text().contains(QString::fromUtf8("\u2022 to auto-hide; or")));
  EXPECT_TRUE(form.OkBtn->isDefault());
  form.HelpBtn->click();
  // Comparing with a list of one entry also proves that making the form asked for no help.
  EXPECT_EQ(shell.helpShown, std::vector<int>{562});
  EXPECT_EQ(form.property("HelpContext").toInt(), 345);  // what F1 shows over it
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace smalldialogstest_cpp
}  // namespace ovix::shell
