// After a dialog of the main window closes, the keys go to the screen again: the window
// the system gives the keyboard is the main window, the screen's control has the focus
// and Alt+N presses Next, without a click into the window first. One table over the
// dialogs and windows the main window opens.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/qt/QtPlatform.h"
#include "shell/ChildForm.h"
#include "shell/FormView.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/SmallDialogs.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace dialogfocustest_cpp {

using testing::InterviewDriver;

constexpr const char* kTfn = "123456782";
constexpr int kBankField = 900;

// A screen with one box to type into and the Next button.
class BoxScreen : public TChildForm {
 public:
  explicit BoxScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.edit(kBankField, "Name of the bank");
  }
};

// One dialog: how the user opens it from the main window, and how they close it again
// (given the dialog, or the window, that came up; a second one for a dialog that follows
// the first).
struct DialogCase {
  const char* name;
  std::function<void(InterviewDriver&)> open;
  std::vector<std::function<void(QWidget*)>> close;
  // A window that is not modal, found once it shows; modal dialogs are the active one.
  std::function<QWidget*(InterviewDriver&)> window = nullptr;
};

void TypeAndEnter(QWidget* dialog, const char* text) {
  QWidget* box = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

void Escape(QWidget* dialog) {
  QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
}

void Enter(QWidget* dialog) {
  QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
}

class DialogFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<BoxScreen>(9004, "TFixtureBox");
    ASSERT_TRUE(dir.isValid());
    returns = std::make_unique<testing::ReturnFolderScope>(dir.path().toStdString());
    // The return to open: saved on screen 9004.
    SetFieldStr(1, kTfn);
    InterviewSection = FixtureSection;
    InterviewSubScreen = 4;
    SaveReturnFile(dir.path().toStdString() + "/MINE.TAX");
  }
  void TearDown() override { returns.reset(); }

  // Shows screen 9004 with the focus in its box, as a click into the box leaves it (the
  // click makes the main window the active one).
  void ShowScreen() {
    d.Show(9004);
    QWidget* box = d.Control(kBankField);
    ASSERT_NE(box, nullptr);
    QApplication::setActiveWindow(d.main);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    DataModified = false;
  }

  // Opens the dialog and closes what comes up, in turn, as the user does.
  void Run(const DialogCase& c) {
    std::size_t step = 0;
    QWidget* handled = nullptr;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (step >= c.close.size()) return;
      QWidget* w = c.window ? c.window(d) : QApplication::activeModalWidget();
      if (!w || w == d.main || w == handled || !w->isVisible()) return;
      handled = w;
      c.close[step++](w);
    });
    poll.start();
    c.open(d);
    // A window that is not modal is closed after the click that opened it.
    for (int i = 0; i < 200 && step < c.close.size(); ++i) QTest::qWait(5);
    poll.stop();
    // The events of the window system come in as they would while the user reaches for
    // the next key.
    for (int i = 0; i < 3; ++i) {
      d.Settle();
      QTest::qWait(10);
    }
    EXPECT_EQ(step, c.close.size()) << "not every dialog came up";
  }

  InterviewDriver d;
  QTemporaryDir dir;
  std::unique_ptr<testing::ReturnFolderScope> returns;
};

TEST_F(DialogFocusTest, TheKeysGoToTheScreenAgainOnceADialogCloses) {
  platform::qt::QtDialogs realBoxes;
  const std::vector<DialogCase> cases = {
      {"the Save dialog, a name typed and Enter",
       [](InterviewDriver& d) { QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton); },
       {[](QWidget* w) { TypeAndEnter(w, "other"); }}},
      {"the Open dialog, cancelled", [](InterviewDriver& d) { QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton); },
       {Escape}},
      {"the Open dialog and the tax file number box",
       [](InterviewDriver& d) { QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton); },
       {[](QWidget* w) { TypeAndEnter(w, "mine"); }, [](QWidget* w) { TypeAndEnter(w, kTfn); }}},
      {"the About box", [](InterviewDriver& d) { QTest::mouseClick(d.main->AboutBtn, Qt::LeftButton); }, {Enter}},
      {"a message box",
       [&realBoxes](InterviewDriver& d) {
         platform::InstallDialogs(&realBoxes);
         d.frame->LockFileCommands(true);  // Save says the section must be completed first
         QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
         d.frame->LockFileCommands(false);
         platform::InstallDialogs(&d.dialogs);
       },
       {Enter}},
      {"the notes window", [](InterviewDriver& d) { QTest::mouseClick(d.main->NotesBtn, Qt::LeftButton); }, {Escape},
       [](InterviewDriver& d) -> QWidget* { return d.main->NotesForm; }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowScreen();
    Run(c);
    ASSERT_EQ(d.ScreenId(), 9004);
    // Where the system sends the keys: the main window, its focus in the screen.
    QWindow* keyboard = QGuiApplication::focusWindow();
    if (!keyboard) {
      ADD_FAILURE() << "no window has the keyboard";
      continue;
    }
    EXPECT_EQ(keyboard, d.main->windowHandle());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && d.Screen()->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
    QSignalSpy next(d.frame->BtnNext, &QPushButton::clicked);
    QTest::keyClick(keyboard, Qt::Key_N, Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    EXPECT_TRUE(next.count() == 1 || next.wait(2000)) << "Alt+N did not press Next";
    d.Settle();
  }
}

// In the paper-form view, a dialog that closes gives the keys back to the view's page, which a
// reader hears by its name and reads, also where the window kept no focus of its own to give
// back (the control that held it went while another window had the keyboard): never to the
// view around the page, which a reader hears as "Tax return" with nothing to read.
TEST_F(DialogFocusTest, TheFormViewsPageTakesTheKeysOnceADialogCloses) {
  testing::ScreenReaderWatch reader;
  d.main->MainFormResize();  // as the interview starts
  ShowScreen();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return d.main->FormViewShowing(); }, 2000));
  d.Settle();
  QWidget* page = d.main->MainPanel->Image;
  ASSERT_EQ(QApplication::focusWidget(), page);
  for (const bool focusKept : {true, false}) {
    SCOPED_TRACE(focusKept ? "the page kept as the window's focus" : "no focus kept by the window");
    if (!focusKept) page->clearFocus();
    Run({"the About box", [](InterviewDriver& d) { QTest::mouseClick(d.main->AboutBtn, Qt::LeftButton); }, {Enter}});
    EXPECT_EQ(QApplication::focusWidget(), page);
    EXPECT_EQ(reader.LastFocus(), QStringLiteral("Form page 1 of 8"));
  }
}

}  // namespace dialogfocustest_cpp
}  // namespace ovix::shell
