#pragma once
// The program's one main window: the button bar across the top and, below it, either the
// interview window or the paper-form view. It owns the return's file commands (new, open,
// save, the automatic save and the offer to save on closing), the view switch, the
// calculator, the two notepads, About and Help, and the program-wide keys.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shell/SaveBox.h"
#include "store/AutoSave.h"

class QKeyEvent;
class QPushButton;
class QTimer;

namespace ovix::shell {

class TFormView;
class TNotepadForm;

// The calculator programs looked for on the PATH, in this order, and the name the
// "not found" box gives.
inline constexpr const char* CalculatorPrograms[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                                     "xcalc"};
inline constexpr const char* CalculatorDisplayName = "a calculator program";
// The first calculator program found in the absolute folders of a ":"-separated path list
// (relative entries such as "." are skipped); empty when there is none.
std::string FindCalculatorProgram(const std::string& pathList);

// Where an opened return resumes: the saved position moved to the start of its group
// (the roll-over and import wizards and the grouped capital gains screens restart).
void RemapOpenedPosition(int& section, int& subScreen);

class TMainForm : public QWidget {
 public:
  explicit TMainForm(const std::vector<std::string>& commandLine, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FixMainWindowSize();
  void StartInterview();

  // File commands.
  void NewBtnClick();
  void OpenBtnClick();
  void OpenReturn();
  void SaveBtnClick() { SaveReturn(); }
  // Saves through the file dialog; true when a file was written. Asked by the user (not the
  // automatic save), a return that cannot be saved yet says why.
  bool SaveReturn(bool askedByUser = true);
  void AutoSave(const std::string& name);
  // The minute tick of the timer once the interview runs: the automatic save.
  void Timer1Timer();
  void AutoSaveTick() { Timer1Timer(); }
  TAutoSaveClock AutoSaveClock;

  // Closing: the close query (false keeps the window open) and the clean-up.
  bool FormCloseQuery();
  void FormClose();
  void FileExitItemClick();

  // Switches between the interview and the form view; called by code with nullptr.
  void InterviewBtnClick(QObject* sender);
  bool FormViewShowing() const;
  void MainFormResize();
  void RefreshFormView();
  void TabSetChange(int newTab);

  void CalculBtnClick();
  void NotesClick();
  void InfobtnClick();
  void AboutBtnClick();
  void HelpBtnClick();
  void UpdateCaption();
  // A key pressed anywhere in the program (F1, and the paging keys of the form view).
  void AppMessage(int key);
  // Keys of the window in either mode: Alt+H lists the links of the screen, F9 the keyboard help.
  // True when the key was taken.
  bool FormKeyDown(QKeyEvent* key);
  // Alt and a letter or digit that no button's key took is refused with a note (it would
  // type the letter into a box). True when the key was taken.
  bool RefuseAltLetter(QKeyEvent* key);
  // The key of a command of the main window whose button is not there or cannot be pressed
  // now (Save, Open and New while a section that must be completed first is shown): nothing
  // is done, and a note beside the focus says why.
  bool RefuseCommandKey(QKeyEvent* key);
  // Gives a button of the bar its command's key (again after its caption changed).
  static void GiveCommandKey(QPushButton* button);
  // Enter on a focused button presses it; true when it did.
  bool PressFocusedButton(QKeyEvent* key);
  // Brings the window to the front (a second start of the program asks for it).
  void BringToFront();

  bool AboutShown = false;
  bool AskSaveOnNew = true;
  bool OpenRequested = false;
  bool CalculatorResult = false;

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
  TFormView* MainPanel = nullptr;
  QPointer<TNotepadForm> NotesForm;
  QPointer<TNotepadForm> InfoForm;

  // Seams for what a test cannot click through: the modal file dialog (created and
  // prepared here, then run by this; true for OK), the tax file number input box (true
  // when confirmed), the start of the calculator and the PATH it is searched in.
  std::function<bool(TfrmSaveBox& box)> ExecSaveBox;
  std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)> InputQuery;
  std::function<bool(const std::string& program, const std::string& workingFolder)> StartProgram;
  std::function<std::string()> ProgramSearchPath;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Runs the file dialog in a mode, preset with the current file's name; the chosen full
  // name, or empty for Cancel.
  std::string RunFileDialog(TSaveBoxMode mode);
  void CloseNotesWindow();
  // The additional information belongs to the return it was typed for: it is written there
  // before another return comes in. False when the window refuses to close (its text holds
  // characters the schedule cannot take); the command that asked then stops.
  bool CloseInfoWindow();
  void FreeShownScreen();
  // Copies the shown screen's controls (and an open worksheet) into the store, as leaving
  // the screen does, so that what was typed counts as a change before a question about it.
  void TakeShownScreenValues();
  void ClearFormViewBoxes();
  void ShowFileButtons(bool visible);
  // After a dialog or window of this one closed: this window takes the keyboard again and
  // the screen its focus (the system need not give either back by itself).
  void GiveFocusBackToScreen();
  // After a dialog of another window of the program (the print preview) closed: that
  // window, still shown, takes the keyboard again, not this one hidden behind it.
  void GiveFocusBackToWindow(QWidget* window);
  bool shownOnce_ = false;
  bool started_ = false;
  bool closed_ = false;
};

// The main window of the run.
extern TMainForm* MainForm;
// Application settings made at start-up.
extern std::string ApplicationHelpFile;
extern int HintHidePause;

}  // namespace ovix::shell
