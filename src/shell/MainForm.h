#pragma once
// The program's one main window: the button bar across the top and, below it, the
// interview window.
#include <QWidget>
#include <string>
#include <vector>

#include "store/AutoSave.h"

class QPushButton;
class QTimer;

namespace ovix::shell {

class TMainForm : public QWidget {
 public:
  explicit TMainForm(const std::vector<std::string>& commandLine, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FixMainWindowSize();
  void StartInterview();
  // Switches between the interview and the form view; called by code with nullptr.
  void InterviewBtnClick(QObject* sender);
  void FileExitItemClick();
  void AboutBtnClick();
  void HelpBtnClick();
  void UpdateCaption();
  // Brings the window to the front (a second start of the program asks for it).
  void BringToFront();
  // The minute tick of the timer once the interview runs: the automatic save.
  void AutoSaveTick();
  TAutoSaveClock AutoSaveClock;

  bool AboutShown = false;
  bool AskSaveOnNew = true;
  bool OpenRequested = false;

  QWidget* SpeedPanel = nullptr;
  QPushButton* NewBtn = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* InterviewBtn = nullptr;
  QPushButton* CalculBtn = nullptr;
  QPushButton* NotesBtn = nullptr;
  QPushButton* Infobtn = nullptr;
  QPushButton* AboutBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  bool shownOnce_ = false;
};

// The main window of the run.
extern TMainForm* MainForm;
// Application settings made at start-up.
extern std::string ApplicationHelpFile;
extern int HintHidePause;

}  // namespace ovix::shell
