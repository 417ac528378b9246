// Closing the program asks to save only what changed since the return was saved: a user who
// types on a screen, presses Ctrl+S and closes is not asked, one who types after the save is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/SmallDialogs.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ReturnRoundTrip.h"

namespace ovix::shell {
namespace closeaftersavetest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

const std::string kSaveQuestion = "Do you wish to save your current file?";

// Types each text where the keyboard is, then Tab, as the user does from cell to cell or box to box.
void TypeAndTab(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) {
    // Key by key where the focus is: the first key typed on a table opens the cell's editor.
    for (const QChar ch : QString::fromStdString(t)) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

// One screen and what the user types on it: first before the save, then after it.
struct Case {
  const char* name;
  int screen;
  // Puts the keyboard where the typing starts and types; `again` types a second answer.
  std::function<void(InterviewDriver&, bool again)> type;
};

TXGrid* Table(InterviewDriver& d) { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }

// Clicks each cell of the table's row and types into it, Tab after each.
void TypeInTable(InterviewDriver& d, int tableRow, const std::vector<std::pair<int, std::string>>& cells) {
  TXGrid* grid = Table(d);
  ASSERT_NE(grid, nullptr);
  for (const auto& [col, text] : cells) {
    testing::ClickCell(grid, col, tableRow);
    TypeAndTab({text});
  }
}

void TypeInBox(InterviewDriver& d, int field, const std::string& text) {
  QWidget* box = d.Control(field);
  ASSERT_NE(box, nullptr) << field;
  box->setFocus(Qt::TabFocusReason);
  TypeAndTab({text});
}

// A screen with a bound box of several lines, as the purchase price schedule's notes are.
constexpr int kMemoField = 733;
class MemoScreen : public TChildForm {
 public:
  explicit MemoScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    auto* memo = new QPlainTextEdit;
    memo->setObjectName("Memo");
    memo->resize(400, 60);
    b.control(memo, kMemoField, bkMemo, 60);
  }
};

// Types at the end of the box of several lines and leaves it with Ctrl+Tab.
void TypeInMemo(InterviewDriver& d, const std::string& text) {
  auto* memo = qobject_cast<QPlainTextEdit*>(d.Control(kMemoField));
  ASSERT_NE(memo, nullptr);
  memo->setFocus(Qt::TabFocusReason);
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(memo, QString::fromStdString(text));
  QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
}

const Case kCases[] = {
    {"interest table", 1302,
     [](InterviewDriver& d, bool again) {
       if (again) TypeInTable(d, 2, {{0, "Credit Union"}, {1, "20.50"}});
       else TypeInTable(d, 1, {{0, "First Bank"}, {1, "100.99"}, {2, "12.34"}});
     }},
    {"payer table", 504,
     [](InterviewDriver& d, bool again) {
       if (again) TypeInTable(d, 2, {{1, "Cafe"}, {2, "1200"}, {6, "100"}});
       else TypeInTable(d, 1, {{1, "Shop"}, {2, "30000"}, {6, "6000"}});
     }},
    {"box of several lines", 9001,
     [](InterviewDriver& d, bool again) { TypeInMemo(d, again ? " in arrears" : "Paid monthly"); }},
    {"professional income boxes", 2602,
     [](InterviewDriver& d, bool again) {
       if (again) TypeInBox(d, 413, "900");
       else TypeInBox(d, 412, "25000");
     }},
};

// The program with a return that has a tax file number, past its setting up, on a screen, and
// its Save command's file dialog answered with a file of a folder of its own.
struct Session {
  Session() {
    d.AddFixture<MemoScreen>(9001, "TFixtureMemo");
    QApplication::setActiveWindow(d.main);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.main));
    d.frame->SetSetupComplete(true);
    SetFieldStr(1, "123456782");
  }
  ~Session() {
    DataFileName.clear();
    DataModified = false;
  }
  // Ctrl+S where the keyboard is (the Save button's key clicks it a moment later); a file
  // saved before is replaced.
  bool PressSave() {
    const auto before = d.dialogs.shown.size();
    d.Answer(MsgResult::Yes);  // replace the file saved before, when asked
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    const bool pressed = d.main->SaveBtn->isDown();
    const bool released = QTest::qWaitFor([this] { return !d.main->SaveBtn->isDown(); }, 5000);
    d.Settle();
    d.dialogs.answers.clear();
    d.dialogs.shown.resize(before);  // the replace question is the file dialog's own
    const bool saved = pressed && released && !DataFileName.empty() && !DataModified;
    if (!saved) {
      ADD_FAILURE() << "Save pressed " << pressed << " (enabled " << d.main->SaveBtn->isEnabled() << "), file "
                    << DataFileName << ", changed " << DataModified << ", told "
                    << ::testing::PrintToString(d.Messages());
    }
    return saved;
  }
  // Shows the case's screen, types its first answers and presses Ctrl+S.
  void TypeAndSave(const Case& c) {
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    c.type(d, false);
    ASSERT_TRUE(PressSave());
  }
  // Closes as the title bar's button does; true when the program closed.
  bool Close(MsgResult answer) {
    d.Answer(answer);
    const bool closed = d.main->close();
    d.dialogs.answers.clear();
    return closed;
  }
  InterviewDriver d;
  testing::ReturnRoundTrip file{d};
};

TEST(CloseAfterSaveTest, ClosingRightAfterCtrlSAsksNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s;
    ASSERT_NO_FATAL_FAILURE(s.TypeAndSave(c));
    EXPECT_TRUE(s.Close(MsgResult::Cancel));  // should the question come, the program stays open
    EXPECT_EQ(s.d.Messages(), std::vector<std::string>{});
  }
}

TEST(CloseAfterSaveTest, ClosingAsksAboutWhatWasTypedAfterTheSave) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s;
    ASSERT_NO_FATAL_FAILURE(s.TypeAndSave(c));
    c.type(s.d, true);
    EXPECT_FALSE(s.Close(MsgResult::Cancel));
    EXPECT_EQ(s.d.Messages(), std::vector<std::string>{kSaveQuestion});
    EXPECT_TRUE(s.d.main->isVisible());
    // Saved again, it closes without a further question.
    ASSERT_TRUE(s.PressSave());
    EXPECT_TRUE(s.Close(MsgResult::Cancel));
    EXPECT_EQ(s.d.Messages(), std::vector<std::string>{kSaveQuestion});
  }
}

// The notes window stays open beside the interview: what is typed in it before Ctrl+S is saved
// with the return, and closing afterwards asks only about what was typed since.
TEST(CloseAfterSaveTest, TheNotesTypedBeforeCtrlSAreSavedAndThoseTypedAfterAreAskedAbout) {
  Session s;
  s.d.Jump(9001);
  s.d.main->NotesClick();
  QPlainTextEdit* notes = s.d.main->NotesForm->Memo;
  notes->setFocus();
  QTest::keyClicks(notes, "Ring the bank");
  QApplication::setActiveWindow(s.d.main);
  ASSERT_TRUE(s.PressSave());
  ASSERT_TRUE(FieldHoldsList(NotesField));
  EXPECT_EQ(*GetFieldLst(NotesField), StringList{"Ring the bank"}) << "the notes were not saved";
  ASSERT_NE(s.d.main->NotesForm, nullptr) << "saving closed the notes";

  QTest::keyClicks(notes, " on Monday");
  EXPECT_FALSE(s.Close(MsgResult::Cancel));
  EXPECT_EQ(s.d.Messages(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(*GetFieldLst(NotesField), StringList{"Ring the bank on Monday"});
  ASSERT_NE(s.d.main->NotesForm, nullptr) << "the question closed the notes";
  QApplication::setActiveWindow(s.d.main);
  ASSERT_TRUE(s.PressSave());
  EXPECT_TRUE(s.Close(MsgResult::Cancel));
  EXPECT_EQ(s.d.Messages(), std::vector<std::string>{kSaveQuestion});
}

// Closing takes the open additional information too: text with characters the schedule refuses
// keeps the program open with the notepad's message, and the text put right is asked about.
TEST(CloseAfterSaveTest, ClosingTakesTheAdditionalInformationThroughItsCheck) {
  Session s;
  s.d.Jump(9001);
  ASSERT_TRUE(s.PressSave());
  s.d.main->InfobtnClick();
  QPlainTextEdit* info = s.d.main->InfoForm->Memo;
  info->setFocus();
  QTest::keyClicks(info, "Bonus #2 paid late");
  EXPECT_FALSE(s.Close(MsgResult::No));
  EXPECT_EQ(s.d.Messages(), std::vector<std::string>{InvalidMemoCharactersMessage});
  ASSERT_NE(s.d.main->InfoForm, nullptr);
  info->clear();
  QTest::keyClicks(info, "Bonus 2 paid late");
  EXPECT_FALSE(s.Close(MsgResult::Cancel));
  EXPECT_EQ(s.d.Messages().back(), kSaveQuestion);
  ASSERT_TRUE(FieldHoldsList(AdditionalInfoField));
  EXPECT_EQ(*GetFieldLst(AdditionalInfoField), StringList{"Bonus 2 paid late"});
}

}  // namespace closeaftersavetest_cpp
}  // namespace ovix::shell
