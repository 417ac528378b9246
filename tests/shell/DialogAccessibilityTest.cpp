// What a screen reader meets in the dialogs and windows the interview opens: every control
// that takes the focus has a name, every text box gives its text and every list its lines;
// a window of text opens on its text, which is read as the focus lands on it. One table
// over the dialogs, each opened as the user opens it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/DormantAccessibility.h"
#include "platform/qt/QtPlatform.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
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
  std::vector<std::string> Run(const DialogCase& c,
                               const std::function<std::vector<std::string>(QWidget*)>& inspect = Missing) {
    std::vector<std::string> missing;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (seen) return;
      QWidget* w = c.window ? c.window(d) : QApplication::activeModalWidget();
      if (!w || w == d.main || !w->isVisible()) return;
      seen = true;
      // The window takes the keyboard as the window manager gives it.
      QApplication::setActiveWindow(w);
      missing = inspect(w);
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

// The interfaces of the window, and of all within it, that report the focus.
void CollectFocused(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& focused, int depth = 0) {
  if (!iface || depth > 20 || iface->state().invisible) return;
  if (iface->state().focused) focused.push_back(iface);
  for (int i = 0; i < iface->childCount(); ++i) CollectFocused(iface->child(i), focused, depth + 1);
}

// What a reader misses as a window of text opens: the focus is not on the text, something
// else of the window reports the focus too (a reader that looks for the focused object
// stops at the first it finds), or a line of the text is not in what the reader speaks as
// the focus lands on the text (its name and its description).
std::vector<std::string> UnreadOnArrival(QWidget* window) {
  std::vector<std::string> missing;
  QWidget* f = window->focusWidget();
  QString text;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(f)) text = memo->toPlainText();
  else if (auto* rich = qobject_cast<QTextEdit*>(f)) text = rich->toPlainText();
  else return {"the focus is on " + (f ? NameOf(f) : std::string("nothing")) + ", not on the text"};
  std::vector<QAccessibleInterface*> focused;
  CollectFocused(QAccessible::queryAccessibleInterface(window), focused);
  QAccessibleInterface* textIface = QAccessible::queryAccessibleInterface(f);
  for (QAccessibleInterface* i : focused) {
    if (i == textIface) continue;
    missing.push_back("an object named \"" + i->text(QAccessible::Name).toStdString() + "\" (" +
                      (i->object() ? NameOf(static_cast<QWidget*>(i->object())) : std::string("no widget")) +
                      ") reports the focus too");
  }
  if (focused.empty() || focused.front() != textIface) missing.push_back("the text does not report the focus");
  const QString name = textIface->text(QAccessible::Name);
  if (name.trimmed().isEmpty()) missing.push_back("the text has no name");
  const QString spoken = name + QLatin1Char('\n') + textIface->text(QAccessible::Description);
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty() && !spoken.contains(line.trimmed()))
      missing.push_back("not read as it opens: " + line.trimmed().toStdString());
  }
  return missing;
}

// F9, F8 and F1 (help on the screen) open on their text, which a reader hears whole as it
// opens: the keys, the column's heading and text, the help topic with its body.
TEST_F(DialogAccessibilityTest, AWindowOfTextOpensOnItsTextAndIsReadWhole) {
  platform::qt::QtShell qtShell;
  platform::InstallShell(&qtShell);
  Services().showHelp = RealServices().showHelp;
  const std::vector<DialogCase> cases = {
      {"the keys list (F9)", 201, [](InterviewDriver&) { Press(Qt::Key_F9); }},
      {"a table column's description (F8)", 1302,
       [](InterviewDriver& d) {
         testing::ClickCell(d.Screen()->findChild<TXGrid*>("XGrid1"), 1, 1);
         Press(Qt::Key_F8);
       }},
      {"help on the screen (F1)", 1302, [](InterviewDriver&) { Press(Qt::Key_F1); },
       [](InterviewDriver&) -> QWidget* { return platform::qt::HelpWindow(); }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    VisionImpairedMode = true;
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QApplication::setActiveWindow(d.main);
    EXPECT_EQ(Run(c, UnreadOnArrival), std::vector<std::string>{});
  }
  platform::qt::CloseHelpWindow();
  platform::InstallShell(&d.shell);
}

}  // namespace dialogaccessibilitytest_cpp
}  // namespace ovix::shell
