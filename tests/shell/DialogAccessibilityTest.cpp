// What a screen reader meets in the dialogs and windows the interview opens: every control
// that takes the focus has a name, every text box gives its text and every list its lines.
// One table over the dialogs, each opened as the user opens it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SmallDialogs.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "support/Fakes.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace dialogaccessibilitytest_cpp {

using testing::InterviewDriver;

std::string NameOf(const QWidget* w) { return typeid(*w).name() + std::string(" ") + w->objectName().toStdString(); }

// What a reader would miss in the window: a control that takes the focus without a name, a
// text box whose text it does not get, a line of a list it does not get.
std::vector<std::string> Missing(QWidget* window) {
  std::vector<std::string> missing;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) missing.push_back(NameOf(w) + " has no name");
    if (!iface) continue;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      QAccessibleTextInterface* text = iface->textInterface();
      if (!text || text->text(0, text->characterCount()) != memo->toPlainText())
        missing.push_back(NameOf(w) + " hides its text");
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
      QStringList read;
      for (int i = 0; i < iface->childCount(); ++i) read << iface->child(i)->text(QAccessible::Name);
      for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QString line = view->model()->index(row, 0, view->rootIndex()).data().toString();
        if (!line.isEmpty() && !read.contains(line)) missing.push_back(NameOf(w) + " hides " + line.toStdString());
      }
    }
  }
  return missing;
}

struct DialogCase {
  const char* name;
  int screen;  // shown first, with the keyboard in it
  std::function<void(InterviewDriver&)> open;
  // A window that is not modal, found once it shows; modal dialogs are the active one.
  std::function<QWidget*(InterviewDriver&)> window = nullptr;
};

void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
}

class DialogAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAssistiveTechnologyListening(true);
    ASSERT_TRUE(dir.isValid());
    returns = std::make_unique<testing::ReturnFolderScope>(dir.path().toStdString());
  }
  void TearDown() override {
    VisionImpairedMode = false;
    returns.reset();
    SetAssistiveTechnologyListening(false);
  }

  // Opens the dialog as the user does, takes what a reader would miss in it, and closes it.
  std::vector<std::string> Run(const DialogCase& c) {
    std::vector<std::string> missing;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (seen) return;
      QWidget* w = c.window ? c.window(d) : QApplication::activeModalWidget();
      if (!w || w == d.main || !w->isVisible()) return;
      seen = true;
      missing = Missing(w);
      w->close();
    });
    poll.start();
    c.open(d);
    for (int i = 0; i < 200 && !seen; ++i) QTest::qWait(5);
    poll.stop();
    d.Settle();
    EXPECT_TRUE(seen) << c.name << " did not come up";
    return missing;
  }

  InterviewDriver d;
  QTemporaryDir dir;
  std::unique_ptr<testing::ReturnFolderScope> returns;
};

TEST_F(DialogAccessibilityTest, EveryControlOfTheDialogsIsNamedAndGivesItsText) {
  const std::vector<DialogCase> cases = {
      {"the keys list (F9)", 201, [](InterviewDriver&) { Press(Qt::Key_F9); }},
      {"a table column's description (F8)", 1302,
       [](InterviewDriver& d) {
         testing::ClickCell(d.Screen()->findChild<TXGrid*>("XGrid1"), 1, 1);
         Press(Qt::Key_F8);
       }},
      {"the link list (Alt+H)", 8, [](InterviewDriver&) { Press(Qt::Key_H, Qt::AltModifier); }},
      {"the Open dialog", 1302, [](InterviewDriver& d) {
         ASSERT_TRUE(d.main->OpenBtn->isEnabled());
         DataModified = false;  // no question whether to save first
         QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
       }},
      {"the notes", 201, [](InterviewDriver& d) { QTest::mouseClick(d.main->NotesBtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->NotesForm.data(); }},
      {"the additional information", 7701,
       [](InterviewDriver& d) { QTest::mouseClick(d.main->Infobtn, Qt::LeftButton); },
       [](InterviewDriver& d) -> QWidget* { return d.main->InfoForm.data(); }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    VisionImpairedMode = true;
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId() / 100, c.screen / 100);
    QApplication::setActiveWindow(d.main);
    EXPECT_EQ(Run(c), std::vector<std::string>{});
  }
}

}  // namespace dialogaccessibilitytest_cpp
}  // namespace ovix::shell
