// Catalogue-wide: Next refused with a message on a screen the user types or chooses in
// leaves the focus on the screen (on what the message asks for), never on Next, from where
// the user would first have to find the way back by keys. The screen stays as it was: one
// made anew puts the focus on its first control (in the screen reader's mode, its first
// text), not on the box the message names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <typeinfo>

#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace refusalfocuscataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::kShards;
using testing::ScreenVisit;
using testing::ShowVisit;

bool TakesInput(const QWidget* screen) {
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled()) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || dynamic_cast<TXGrid*>(w)) return true;
  }
  return false;
}

// A control the user types or chooses in (a box, a list, a table or its cell, a tick box or
// option button): not a text of the screen.
bool IsInput(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || dynamic_cast<const TXGrid*>(w) ||
        (qobject_cast<const QAbstractButton*>(w) && static_cast<const QAbstractButton*>(w)->isCheckable()))
      return true;
  }
  return false;
}

// Refusals that ask for nothing on the screen: the lodgment library could not start; the
// screen Next leads to is not in this copy (the interview comes back to the screen, shown anew
// from what was kept of it as it was left).
bool AboutTheScreen(const std::string& message) {
  return message.find("security initialisation") == std::string::npos &&
         message.find("it is missing from this copy of Ovix") == std::string::npos;
}

class RefusalFocusCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
};

TEST_P(RefusalFocusCatalogueTest, ARefusedNextLeavesTheFocusOnTheScreen) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Visible(d.frame->BtnNext) || !d.frame->BtnNext->isEnabled() || !TakesInput(d.Screen())) continue;
    // As a click or Alt+N leaves it: Next has the focus when it is pressed.
    d.frame->BtnNext->setFocus();
    const std::size_t before = d.Messages().size();
    const QPointer<QWidget> refusing = d.Screen();
    d.Next();
    if (d.Messages().size() == before || d.ScreenId() != shown || !AboutTheScreen(d.Messages().back())) continue;
    EXPECT_TRUE(refusing && refusing == d.Screen())
        << Describe(v) << ": after \"" << d.Messages().back() << "\" the screen is made anew";
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && d.Screen()->isAncestorOf(focused) && IsInput(focused))
        << Describe(v) << ": after \"" << d.Messages().back() << "\" the focus is on "
        << (focused ? typeid(*focused).name() + (" " + focused->objectName().toStdString()) : std::string("nothing"));
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RefusalFocusCatalogueTest, ::testing::Range(0, kShards));

}  // namespace refusalfocuscataloguetest_cpp
}  // namespace ovix::shell
