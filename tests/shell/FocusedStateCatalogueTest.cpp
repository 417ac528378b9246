// Catalogue-wide: only what the keyboard is in reports the focus to a screen reader. On every
// screen of the catalogue, in each return that changes what it shows, every object of the main
// window a reader can ask (each control, shown or hidden, and each part of one: an entry of a
// list, tree or table, a link of a text) is asked its state. Nothing that does not show reports
// the focus, nor anything but the control the keyboard is in and the part of it the keys are
// on. A reader that looks for the focus by walking the window and taking the first object that
// reports it (Orca as it starts, and for its where-am-I) finds that control, there and on the
// next control the keys go on to. (The worksheet list beside the screens reported its entry
// focused while the screen's box had the keyboard, and still once hidden with another screen
// shown; the download status table its cell once the keys had gone on to its buttons.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <string>
#include <typeinfo>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/MainForm.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/FocusFoundByReader.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace focusedstatecataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;

std::string NameOf(const QWidget* w) { return typeid(*w).name() + std::string(" ") + FromQt(w->objectName()); }

// Whether `w` is the control the keyboard is in, or holds it (a table whose cell editor has it).
bool HoldsKeyboard(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

class FocusedStateCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  testing::ScreenReaderWatch reader;
};

TEST_P(FocusedStateCatalogueTest, OnlyWhatTheKeyboardIsInReportsTheFocus) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = testing::ShowVisit(d, v);
    QApplication::processEvents();
    const std::string where = Describe(v) + " shown as " + std::to_string(shown);
    QList<QWidget*> widgets = d.main->findChildren<QWidget*>();
    widgets.push_front(d.main);
    for (QWidget* w : widgets) {
      if (w->window() != d.main) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      if (!iface) continue;
      const bool mayReport = w->isVisible() && HoldsKeyboard(w);
      EXPECT_TRUE(!iface->state().focused || (mayReport && QApplication::focusWidget() == w))
          << where << ": " << NameOf(w) << (w->isVisible() ? "" : ", hidden,") << " reports the focus";
      for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* part = iface->child(i);
        if (!part || part->object() || !part->state().focused) continue;
        EXPECT_TRUE(mayReport) << where << ": part " << i << " of " << NameOf(w) << " (\""
                               << FromQt(part->text(QAccessible::Name)) << "\")"
                               << (w->isVisible() ? "" : ", hidden,") << " reports the focus";
      }
    }
    // As a reader that looks for the focus finds it: on the control the screen opens on, and on
    // the next one the keys go on to (a table left behind reported its cell focused).
    for (const char* keys : {"", " and the key to the next control"}) {
      if (*keys) {
        testing::PressToNextControl();
        QApplication::processEvents();
      }
      QAccessibleInterface* found = testing::FocusFoundByReader(QAccessible::queryAccessibleInterface(d.main));
      QWidget* focus = QApplication::focusWidget();
      if (!found || !focus) continue;
      QWidget* owner = qobject_cast<QWidget*>(found->object() ? found->object() : found->parent()->object());
      EXPECT_TRUE(owner && HoldsKeyboard(owner))
          << where << keys << ": a reader looking for the focus finds \"" << FromQt(found->text(QAccessible::Name))
          << "\" of " << (owner ? NameOf(owner) : std::string("nothing")) << ", while the keyboard is in " << NameOf(focus);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FocusedStateCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace focusedstatecataloguetest_cpp
}  // namespace ovix::shell
