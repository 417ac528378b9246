// A return opened again shows the navigator beside the screen it resumes on as the walk that
// made it did: opened at the start of the program or with Ctrl+O from another return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace reopennavigatortest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

constexpr const char* kTfn = "123456782";
constexpr const char* kFile = "WALKED.TAX";

// The file dialog takes the return's file and the tax file number box its number.
void AnswerFileBoxes(InterviewDriver& d) {
  d.main->ExecSaveBox = [](TfrmSaveBox& box) {
    box.edtFName->setText(kFile);
    box.btnAction->click();
    return box.result() == QDialog::Accepted;
  };
  d.main->InputQuery = [](const std::string&, const std::string&, std::string& value) {
    value = kTfn;
    return true;
  };
}

bool NavigatorShown(const InterviewDriver& d) { return d.frame->navigatorFrame->isVisible(); }

struct Walk {
  const char* name;
  std::function<void(InterviewDriver&)> walk;
  int screen;           // where the walk stops and the return is saved
  bool navigatorShown;  // beside that screen
};

const Walk kWalks[] = {
    {"past the set-up, then back to the personal details",
     [](InterviewDriver& d) {
       d.Show(231);
       d.Show(301);
       d.Show(205);
     },
     205, true},
    {"past the set-up, then Prev back to its last screens",
     [](InterviewDriver& d) {
       d.Show(230);
       d.Show(231);
       d.Show(301);
       d.Prev();
     },
     231, true},
    {"in the personal details the first time",
     [](InterviewDriver& d) {
       d.Show(202);
       d.Show(205);
     },
     205, false},
};

// The program's ways of opening a saved return.
struct Opening {
  const char* name;
  std::function<void(InterviewDriver&)> open;
};

const Opening kOpenings[] = {
    {"Yes on the start screen",
     [](InterviewDriver& d) {
       d.returnFilesInFolder = true;
       d.Show(0);
       ASSERT_EQ(d.ScreenId(), 0);
       QTest::mouseClick(d.frame->BtnYes, Qt::LeftButton);
       d.Settle();
     }},
    {"Ctrl+O from another return, past its set-up",
     [](InterviewDriver& d) {
       SetFieldStr(1, "876543210");
       d.Show(231);
       d.Show(1301);
       ASSERT_TRUE(NavigatorShown(d));
       d.Answer(MsgResult::No);  // do not save the other return
       QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
       ASSERT_TRUE(QTest::qWaitFor([] { return DataFileName.find(kFile) != std::string::npos; }, 5000));
       d.Settle();
     }},
};

TEST(ReopenNavigatorTest, TheNavigatorShowsBesideTheReopenedScreenAsOnTheWalk) {
  for (const Walk& w : kWalks) {
    for (const Opening& o : kOpenings) {
      SCOPED_TRACE(std::string(w.name) + ", opened by " + o.name);
      QTemporaryDir dir;
      testing::ReturnFolderScope folder(dir.path().toStdString());
      {
        InterviewDriver d;
        AnswerFileBoxes(d);
        SetFieldStr(1, kTfn);
        w.walk(d);
        ASSERT_EQ(d.ScreenId(), w.screen);
        ASSERT_EQ(NavigatorShown(d), w.navigatorShown);
        ASSERT_TRUE(d.main->SaveReturn());
        DataFileName.clear();
      }
      // A new run of the program.
      InterviewDriver d;
      AnswerFileBoxes(d);
      QApplication::setActiveWindow(d.main);
      ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
      o.open(d);
      ASSERT_NE(DataFileName.find(kFile), std::string::npos) << ::testing::PrintToString(d.Messages());
      EXPECT_EQ(d.ScreenId(), w.screen);
      EXPECT_EQ(NavigatorShown(d), w.navigatorShown);
      DataFileName.clear();
      DataModified = false;
    }
  }
}

}  // namespace reopennavigatortest_cpp
}  // namespace ovix::shell
