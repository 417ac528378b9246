#pragma once
// Drives the interview as a user would, without a display: shows a screen by number,
// types into bound controls, presses the frame buttons, answers message boxes from a
// script and reads fields, the position and the history.
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "shell/ChildForm.h"
#include "shell/ScreenCatalogue.h"
#include "support/Fakes.h"

class QPushButton;
class QTemporaryDir;
class QWidget;

namespace ovix::shell {
class TChildForm;
class TFrameWnd;
class TMainForm;
class TTextLbl;
}  // namespace ovix::shell

namespace ovix::testing {

class InterviewDriver {
 public:
  InterviewDriver();
  ~InterviewDriver();
  InterviewDriver(const InterviewDriver&) = delete;
  InterviewDriver& operator=(const InterviewDriver&) = delete;

  // Goes to a screen as a jump from a screen does, and lets the posted events run.
  void Show(int screenId);
  // Goes to a screen as the navigator does: the shown screen's leave check does not run.
  void Jump(int screenId);
  // Runs the events posted so far (WM_SHOWSCREEN and the like).
  void Settle();
  // After a key that may press a button (its letter with Alt, Enter, a shortcut): a button
  // pressed by a key is seen down and clicks a moment later. Waits, however busy the
  // machine, until no button of any window is down, then lets the events it posted run.
  void SettleKeyedClicks();
  // The review section runs the program's own recompute, estimate and checks instead of
  // answering from errorsFound and warningsFound.
  void UseRealChecks();
  // Adds a screen the test builds to exercise the interview itself, under a number of the
  // fixture section (9001-9099) and a "TFixture" class name, for as long as the driver runs.
  template <class T>
  void AddFixture(int screenId, const char* className) {
    shell::AddFixtureScreen(screenId, className,
                            [className](QWidget* o) { return shell::CreateScreen<T>(o, className); });
  }

  void Next();
  void Prev();
  void Yes();
  void No();
  void Decide();
  void Close();

  // Bound controls, found by their field. Type fills an edit box as typed, or a memo.
  void Type(int field, const std::string& text);
  // Toggles a bound check box with the space key.
  void Toggle(int field);
  bool Checked(int field) const;
  // The Yes or No box of a bound Yes/No frame, clicked on its indicator.
  void ClickYes(int field);
  void ClickNo(int field);
  QWidget* Control(int field) const;

  // Queues the answer to the next message box.
  void Answer(platform::MsgResult r) { dialogs.Answer(r); }
  std::vector<std::string> Messages() const { return dialogs.Texts(); }

  int ScreenId() const;
  int Section() const;
  int SubScreen() const;
  std::vector<int> History() const;
  shell::TChildForm* Screen() const;
  std::string ScreenClass() const;
  std::string Title() const;
  bool Visible(QPushButton* b) const;
  // The plain text of the screen's visible labels, one label a line.
  std::string ScreenText() const;
  // The screen's label of that name, or null.
  shell::TTextLbl* Label(const char* name) const;

  shell::TFrameWnd* frame = nullptr;
  shell::TMainForm* main = nullptr;
  FakeDialogs dialogs;
  FakeShell shell;
  // What the cycle's checks report; the return-file test of the current folder.
  bool errorsFound = false;
  bool warningsFound = false;
  bool returnFilesInFolder = false;
  std::vector<int> helpShown;
  int errorRuns = 0;

 private:
  // The work folder of the run: closing the program clears the lodgment's work files.
  std::unique_ptr<QTemporaryDir> workFolder_;
  // The screen classes as registered before the test added its fixture screens.
  shell::TScreenRegistry screens_;
  void Click(QPushButton* b);
};

}  // namespace ovix::testing
