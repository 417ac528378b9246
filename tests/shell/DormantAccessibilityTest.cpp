#include "shell/DormantAccessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace ovix::shell {
namespace dormantaccessibilitytest_cpp {

// The test main installs the placeholders as the program does at its start.
class DormantAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallDormantAccessibility(); }
  void TearDown() override { SetAssistiveTechnologyListening(false); }
};

TEST_F(DormantAccessibilityTest, WidgetsAnswerAPlaceholderWhileNoScreenReaderListens) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  edit->setText("Smith");  // Qt asks for the box's interface here
  window.show();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
  EXPECT_TRUE(IsDormantAccessibleInterface(iface));
  const int alive = DormantAccessibleInterfaceCount();
  delete edit;  // its placeholder goes with it
  EXPECT_EQ(DormantAccessibleInterfaceCount(), alive - 1);
}

TEST_F(DormantAccessibilityTest, AScreenReaderConnectingGetsQtsOwnInterfaces) {
  QWidget window;
  auto* edit = new QLineEdit("Smith", &window);
  auto* button = new QPushButton("Next", &window);
  window.show();
  ASSERT_TRUE(IsDormantAccessibleInterface(QAccessible::queryAccessibleInterface(button)));

  SetAssistiveTechnologyListening(true);  // as the platform tells when a screen reader connects
  EXPECT_EQ(DormantAccessibleInterfaceCount(), 0);
  QAccessibleInterface* buttonIface = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(buttonIface, nullptr);
  EXPECT_FALSE(IsDormantAccessibleInterface(buttonIface));
  EXPECT_EQ(buttonIface->role(), QAccessible::Button);
  EXPECT_EQ(buttonIface->text(QAccessible::Name), "Next");
  QAccessibleInterface* editIface = QAccessible::queryAccessibleInterface(edit);
  ASSERT_NE(editIface, nullptr);
  EXPECT_EQ(editIface->role(), QAccessible::EditableText);
  EXPECT_EQ(editIface->text(QAccessible::Value), "Smith");
  // Widgets made while a screen reader listens get Qt's interfaces from the start.
  auto* later = new QPushButton("Back", &window);
  EXPECT_FALSE(IsDormantAccessibleInterface(QAccessible::queryAccessibleInterface(later)));

  // Off again: widgets made now get placeholders; those with Qt's interface keep it.
  SetAssistiveTechnologyListening(false);
  auto* after = new QPushButton("Help", &window);
  EXPECT_TRUE(IsDormantAccessibleInterface(QAccessible::queryAccessibleInterface(after)));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(button), buttonIface);
}

}  // namespace dormantaccessibilitytest_cpp
}  // namespace ovix::shell
