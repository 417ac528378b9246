// A keyboard user reaches every command: the main window's buttons have keys that the
// keyboard help lists, Enter presses the focused button, the link list names a span once.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "shell/AboutForm.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/OwnWidgets.h"
#include "shell/SmallDialogs.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace keyboardcommandstest_cpp {

using testing::InterviewDriver;

// A screen with a box, between its question and the button bar.
class BoxScreen : public TChildForm {
 public:
  explicit BoxScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"How much was it?"});
    box = b.edit(900, "Amount:");
  }
  QLineEdit* box = nullptr;
};

class KeyboardCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<BoxScreen>(9001, "TFixtureBox");
    d.AddFixture<BoxScreen>(9002, "TFixtureBoxToo");
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
  }
  // Shows the box screen: past the welcome, so the main window shows its file commands.
  BoxScreen* ShowBoxScreen() {
    d.Show(9001);
    return static_cast<BoxScreen*>(d.Screen());
  }
  // Presses a key where the focus is and waits until `done` holds (a button's key clicks it
  // a moment later, as the button is seen pressed), then lets the events it posted run.
  void Press(QKeySequence keys, const std::function<bool()>& done) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    const QKeyCombination k = keys[0];
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
    EXPECT_TRUE(QTest::qWaitFor(done, 30000)) << keys.toString().toStdString();
    d.Settle();
  }
  InterviewDriver d;
};

TEST_F(KeyboardCommandsTest, EveryCommandOfTheMainWindowHasAKeyThatTheKeyboardHelpLists) {
  const std::vector<std::string>& help = KeyboardHelpLines();
  const auto buttons = d.main->SpeedPanel->findChildren<QPushButton*>();
  ASSERT_GE(buttons.size(), 9);
  for (QPushButton* b : buttons) {
    const QKeySequence key = b->shortcut();
    EXPECT_FALSE(key.isEmpty()) << b->objectName().toStdString();
    std::string written = key.toString().toStdString();
    std::replace(written.begin(), written.end(), '+', '-');
    const bool listed = std::any_of(help.begin(), help.end(),
                                    [&written](const std::string& line) { return line.rfind(written + " ", 0) == 0; });
    EXPECT_TRUE(listed) << written << " of " << b->objectName().toStdString();
    // A screen reader finds the key with the button.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    SetAssistiveTechnologyListening(true);
    iface = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(iface->actionInterface(), nullptr);
    EXPECT_EQ(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()).value(0),
              key.toString(QKeySequence::NativeText));
    SetAssistiveTechnologyListening(false);
  }
}

TEST_F(KeyboardCommandsTest, TheKeysRunTheCommandsFromABoxOfTheScreen) {
  BoxScreen* screen = ShowBoxScreen();
  SetFieldStr(1, "123456782");
  int saveBoxes = 0, started = 0;
  d.main->ExecSaveBox = [&saveBoxes](TfrmSaveBox&) {
    ++saveBoxes;
    return false;
  };
  d.main->ProgramSearchPath = [] { return std::string("/usr/bin"); };
  d.main->StartProgram = [&started](const std::string&, const std::string&) {
    ++started;
    return true;
  };

  screen->box->setFocus();
  Press(QKeySequence("Ctrl+S"), [&] { return saveBoxes == 1; });
  Press(QKeySequence("Ctrl+O"), [&] { return saveBoxes == 2; });
  Press(QKeySequence("Shift+F1"), [&] { return d.shell.helpShown == std::vector<int>{0}; });
  // The additional information is offered on the family screens only: elsewhere its key does nothing.
  ASSERT_TRUE(d.main->Infobtn->isHidden());
  Press(QKeySequence("Ctrl+I"), [this] {
    d.SettleKeyedClicks();
    return true;
  });
  EXPECT_FALSE(d.main->InfoForm);
  if (!FindCalculatorProgram("/usr/bin").empty()) Press(QKeySequence("Ctrl+L"), [&] { return started == 1; });
  Press(QKeySequence("Ctrl+T"), [&] { return d.main->FormViewShowing(); });
  Press(QKeySequence("Ctrl+T"), [&] { return !d.main->FormViewShowing(); });
  Press(QKeySequence("Ctrl+Shift+N"), [&] { return d.main->NotesForm && d.main->NotesForm->isVisible(); });
  // Back in the main window, a new return (the notes window closes with the return).
  QApplication::setActiveWindow(d.main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
  d.Answer(platform::MsgResult::No);  // the return is not saved first
  Press(QKeySequence("Ctrl+N"), [&] {
    d.Settle();
    return d.ScreenId() == 2;
  });
}

// A new return without its tax file number cannot be saved (the file is locked with it): Ctrl+S,
// like the Save button, opens no save box and the note beside the control the user is in says
// why; the screen and what was typed stay.
TEST_F(KeyboardCommandsTest, SaveWithoutATaxFileNumberSaysWhyNothingIsSaved) {
  BoxScreen* screen = ShowBoxScreen();
  ASSERT_TRUE(DataFileName.empty());
  ASSERT_TRUE(GetFieldStr(1).empty());
  ASSERT_TRUE(d.main->SaveBtn->isVisible());
  int saveBoxes = 0;
  d.main->ExecSaveBox = [&saveBoxes](TfrmSaveBox&) {
    ++saveBoxes;
    return false;
  };
  const std::string why =
      "The return cannot be saved before its tax file number is entered in your personal details: the file is "
      "locked with it.";
  screen->box->setFocus();
  QTest::keyClicks(screen->box, "120");
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Ctrl+S" : "the Save button");
    HideKeyNote();
    const std::size_t messages = d.Messages().size();
    if (byKey) Press(QKeySequence("Ctrl+S"), [&] { return !ShownKeyNote().empty() || saveBoxes > 0; });
    else QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
    d.Settle();
    EXPECT_EQ(ShownKeyNote(), why);
    EXPECT_EQ(saveBoxes, 0);
    EXPECT_EQ(d.Messages().size(), messages);
    EXPECT_EQ(d.ScreenId(), 9001);
    EXPECT_EQ(screen->box->text(), "120");
  }
  // With the tax file number the key opens the save box.
  SetFieldStr(1, "123456782");
  screen->box->setFocus();
  Press(QKeySequence("Ctrl+S"), [&] { return saveBoxes == 1; });
}

// Alt and the letter of a button that is not on the screen (Prev, on a worksheet screen that
// has none) types nothing into the box the user is in: a note says why, as it does for a
// letter that is the key of no command.
TEST_F(KeyboardCommandsTest, AltWithTheLetterOfNoButtonOnTheScreenTypesNothing) {
  d.Jump(4902);
  ASSERT_EQ(d.ScreenId(), 4902);
  ASSERT_FALSE(d.frame->BtnPrev->isVisible());
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, "Pool");
  struct Case {
    Qt::Key key;
    const char* note;
  };
  for (const Case c : {Case{Qt::Key_P, "There is no Prev button on this screen."},
                       Case{Qt::Key_Q, "Alt+Q is the key of no command here."}}) {
    HideKeyNote();
    QTest::keyClick(box, c.key, Qt::AltModifier);
    d.Settle();
    EXPECT_EQ(box->text(), "Pool");
    EXPECT_EQ(ShownKeyNote(), c.note);
    EXPECT_EQ(d.ScreenId(), 4902);
  }
}

// A command key whose command cannot be used on the screen shown (Save, Open and New wait
// while a worksheet that must be completed first is shown; a command not offered on a screen)
// does nothing there, and a note beside the control the user is in says why.
TEST_F(KeyboardCommandsTest, ACommandKeyThatCannotBeUsedHereSaysWhy) {
  SetFieldStr(1, "123456782");
  d.frame->SetSetupComplete(true);
  int saveBoxes = 0;
  d.main->ExecSaveBox = [&saveBoxes](TfrmSaveBox&) {
    ++saveBoxes;
    return false;
  };
  struct Case {
    int screen;
    const char* keys;
    const char* note;
  };
  const Case cases[] = {
      {702, "Ctrl+S", "Save (Ctrl+S) cannot be used until this section is complete."},
      {702, "Ctrl+O", "Open (Ctrl+O) cannot be used until this section is complete."},
      {702, "Ctrl+N", "New (Ctrl+N) cannot be used until this section is complete."},
      {2403, "Ctrl+S", "Save (Ctrl+S) cannot be used until this section is complete."},
      {9001, "Ctrl+I", "Additional Information (Ctrl+I) cannot be used on this screen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " on " + std::to_string(c.screen));
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    HideKeyNote();
    const std::size_t messages = d.Messages().size();
    const QKeyCombination k = QKeySequence(c.keys)[0];
    QTest::keyClick(focus, k.key(), k.keyboardModifiers());
    d.SettleKeyedClicks();  // a button's key would click it a moment later
    EXPECT_EQ(saveBoxes, 0);
    EXPECT_EQ(d.Messages().size(), messages);
    EXPECT_EQ(d.ScreenId(), c.screen);
    EXPECT_EQ(ShownKeyNote(), c.note);
    EXPECT_EQ(KeyNoteControl(), focus);
  }
  HideKeyNote();
}

TEST_F(KeyboardCommandsTest, EnterPressesTheFocusedButton) {
  d.Show(1201);
  ShowBoxScreen();
  const int shown = d.ScreenId();
  d.frame->BtnNext->setFocus();
  QTest::keyClick(d.frame->BtnNext, Qt::Key_Return);
  d.Settle();
  EXPECT_NE(d.ScreenId(), shown);
  // The keypad's Enter too, on Prev.
  const int next = d.ScreenId();
  d.frame->BtnPrev->setFocus();
  QTest::keyClick(d.frame->BtnPrev, Qt::Key_Enter, Qt::KeypadModifier);

  d.Settle();
  EXPECT_EQ(d.ScreenId(), shown);
  EXPECT_NE(next, shown);
  // Enter in a box leaves the buttons alone.
  auto* screen = static_cast<BoxScreen*>(d.Screen());
  screen->box->setFocus();
  QTest::keyClick(screen->box, Qt::Key_Return);
  d.Settle();
  EXPECT_EQ(d.ScreenId(), shown);
}

TEST_F(KeyboardCommandsTest, AScreenShowsWithTheFocusOnAControl) {
  struct Case {
    int screen;
    bool screenReader;
    const char* focus;  // the object name of the control that takes the focus
  };
  // Only texts: Next. An item's question: Yes. Inputs: the first of them (on the interest
  // question, the button of its pre-fill reminder). In the screen reader's mode the
  // question's text takes it, and says what it shows.
  SetFieldStr(274, "Plumbing services");  // the business activity 6553 shows read-only
  for (const Case& c : {Case{3, false, "BtnNext"}, Case{1201, false, "BtnYes"}, Case{1301, false, "PrePopButton"},
                        Case{201, false, "TitleComboBox1"}, Case{41, true, ""}, Case{1301, true, ""},
                        // Of a set of options, the one checked (the space bar would change the
                        // answer); past the box that only shows the business activity, the
                        // first question.
                        Case{1704, false, "Option2"}, Case{6553, false, "Edit2119"}}) {
    VisionImpairedMode = c.screenReader;
    d.Jump(c.screen);
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << c.screen;
    EXPECT_NE(f, d.Screen()) << c.screen;
    if (!c.screenReader) {
      EXPECT_EQ(f->objectName().toStdString(), c.focus) << c.screen;
      continue;
    }
    auto* label = dynamic_cast<TTextLbl*>(f);
    ASSERT_NE(label, nullptr) << c.screen << " " << f->objectName().toStdString();
    SetAssistiveTechnologyListening(true);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).isEmpty()) << c.screen;
    SetAssistiveTechnologyListening(false);
  }
  VisionImpairedMode = false;
}

// The focus a screen opens with is drawn at once, as after Tab and Shift+Tab: the button or
// option that has it looks the same before any key is pressed as after.
TEST_F(KeyboardCommandsTest, TheFocusAScreenOpensWithIsDrawnAtOnce) {
  for (int screen : {3, 1704}) {
    d.main->setAttribute(Qt::WA_KeyboardFocusChange, false);
    d.Jump(screen);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr) << screen;
    const QImage opened = first->grab().toImage();
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), first) << screen;
    EXPECT_TRUE(opened == first->grab().toImage()) << screen << " " << first->objectName().toStdString();
  }
}

// The program starts behind its splash: once the start step frees it, the start screen (the
// check for updates) and the new-file screen after it have the keyboard, their focus drawn
// before any key: the window is active, the control has the focus and the window draws a focus
// as one the keys moved; the file name box wears the colour of the box being typed in.
TEST(StartScreenFocusTest, TheFirstScreensOpenWithTheirFocusDrawn) {
  InterviewDriver d;
  ASSERT_EQ(InterviewSection * 100 + InterviewSubScreen, 51) << "where the main window starts";
  d.frame->hide();  // the start step shows the interview
  ShowSplash();
  QApplication::setActiveWindow(SplashForm);
  ASSERT_TRUE(QTest::qWaitForWindowActive(SplashForm));
  d.main->StartInterview();
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 51);
  const auto drawn = [&d](const char* name) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.main, 2000)) << name;
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && f->objectName() == QLatin1String(name) && f->hasFocus())
        << name << ": the focus is on " << (f ? f->objectName().toStdString() : "nothing");
    EXPECT_TRUE(d.main->testAttribute(Qt::WA_KeyboardFocusChange)) << name;
    return f;
  };
  QWidget* check = drawn("btnCheckForUpdates");
  ASSERT_NE(check, nullptr);
  // Next from the keyboard: no return file yet, the new-file screen.
  QTest::keyClick(check, Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&d] { return d.ScreenId() == 1; }, 5000)) << d.ScreenId();
  d.Settle();
  QWidget* name = drawn("TaxEdit1");
  ASSERT_NE(name, nullptr);
  const QWidget* tfn = d.Screen()->findChild<QWidget*>("TaxEdit2");
  ASSERT_NE(tfn, nullptr);
  EXPECT_NE(name->palette().color(QPalette::Base), tfn->palette().color(QPalette::Base))
      << "the file name box does not look like the box being typed in";
}

TEST_F(KeyboardCommandsTest, TheLinkListNamesASpanBrokenOverTwoLinesOnce) {
  BoxScreen* screen = ShowBoxScreen();
  auto* label = new TTextLbl(screen);
  label->setGeometry(10, 300, 400, 60);
  label->SetText({"See <C12;J562>changing the taskbar", "settings<.> for more, or <C12;J345>screen resolution<.>."});
  label->show();
  const std::vector<THyperlink> links = THyperlinksForm::LinksOf(screen);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].caption, "changing the taskbar settings");
  EXPECT_EQ(links[0].jump.JumpId, 562);
  EXPECT_EQ(links[1].caption, "screen resolution");
  // The tax estimate's note: its one link.
  d.Jump(8101);
  std::vector<std::string> estimate;
  for (const THyperlink& l : THyperlinksForm::LinksOf(d.Screen())) {
    if (l.jump.JumpId == 1064) estimate.push_back(l.caption);
  }
  EXPECT_EQ(estimate, std::vector<std::string>{"circumstances in which this estimate is not intended to apply."});
}

// Alt+H lists the links of the screen; on a screen without any it opens no empty list, and
// says so beside the control the user is in, heard by a screen reader as an alert.
TEST_F(KeyboardCommandsTest, AltHOnAScreenWithoutLinksSaysSoAndOpensNoList) {
  testing::ScreenReaderWatch reader;
  struct Case {
    int screen;
    bool links;
  };
  const Case cases[] = {{9001, false}, {41, false}, {8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    VisionImpairedMode = true;
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    HideKeyNote();
    std::string opened;
    QTimer::singleShot(0, [&opened] {
      if (auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = list->windowTitle().toStdString();
        list->reject();
      }
    });
    const std::size_t from = reader.told.size();
    QTest::keyClick(focus, Qt::Key_H, Qt::AltModifier);
    QApplication::processEvents();
    if (c.links) {
      EXPECT_EQ(opened, "Hyperlinks");
      continue;
    }
    EXPECT_EQ(opened, "");
    EXPECT_EQ(ShownKeyNote(), "There are no links on this screen.");
    EXPECT_EQ(KeyNoteControl(), focus);
    bool alerted = false;
    for (std::size_t i = from; i < reader.told.size(); ++i) {
      alerted = alerted || (reader.told[i].type == QAccessible::Alert &&
                            reader.told[i].name == QStringLiteral("There are no links on this screen."));
    }
    EXPECT_TRUE(alerted);
  }
  HideKeyNote();
  VisionImpairedMode = false;
}

TEST_F(KeyboardCommandsTest, TheNavigatorsEntryIsTheFocusOnlyWhileTheNavigatorHasIt) {
  SetAssistiveTechnologyListening(true);
  d.Show(1301);  // the interest item's question, with the navigator beside it
  ASSERT_TRUE(d.frame->navigatorFrame->isVisible());
  QTreeWidget* tree = d.frame->navigatorFrame->navigatorTreeView;
  ASSERT_NE(d.frame->navigatorFrame->GetSelectedItem(), nullptr);
  const auto focusedEntries = [tree] {
    int focused = 0;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tree);
    for (int i = 0; i < iface->childCount(); ++i) {
      if (QAccessibleInterface* c = iface->child(i); c && c->state().focused) ++focused;
    }
    return focused;
  };
  EXPECT_FALSE(tree->hasFocus());
  EXPECT_EQ(focusedEntries(), 0);
  tree->setFocus();
  EXPECT_EQ(focusedEntries(), 1);
  EXPECT_EQ(tree->currentItem(), tree->selectedItems().value(0));
  d.frame->BtnYes->setFocus();
  EXPECT_EQ(focusedEntries(), 0);
  EXPECT_NE(d.frame->navigatorFrame->GetSelectedItem(), nullptr);
  SetAssistiveTechnologyListening(false);
}

// Nor for a moment as the screens change: Qt tells a screen reader each new current entry of
// the tree as the focus, which took the reader from the print screen's text to the
// navigator after Next from the estimate. The print screen opens, in the screen reader's
// mode, on its attention text, and the navigator's entry of it is selected.
TEST_F(KeyboardCommandsTest, TheNavigatorsEntryDoesNotBecomeCurrentAsTheScreensChange) {
  SetAssistiveTechnologyListening(true);
  SetScreenReaderMode(true);
  d.Show(8101);  // the estimate, with the navigator beside it
  QTreeWidget* tree = d.frame->navigatorFrame->navigatorTreeView;
  ASSERT_TRUE(d.frame->navigatorFrame->isVisible());
  std::vector<std::string> madeCurrent;
  const auto watch = QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged,
                                      [tree, &madeCurrent](const QModelIndex& now, const QModelIndex&) {
                                        if (now.isValid() && !tree->hasFocus())
                                          madeCurrent.push_back(now.data().toString().toStdString());
                                      });
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8103);
  EXPECT_EQ(madeCurrent, std::vector<std::string>{});
  EXPECT_EQ(QApplication::focusWidget(), ChildOfType<TTextLbl>(d.Screen(), "YellowBoxLbl"));
  ASSERT_EQ(tree->selectedItems().size(), 1);
  EXPECT_EQ(tree->selectedItems()[0]->text(0), "Printing");
  QObject::disconnect(watch);
  SetScreenReaderMode(false);
  SetAssistiveTechnologyListening(false);
}

}  // namespace keyboardcommandstest_cpp
}  // namespace ovix::shell
