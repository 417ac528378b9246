#pragma once
// The interview window: hosts one question screen at a time and runs the screen cycle
// that takes leave of it and builds the next. The program's window messages are posted
// events, so their order and re-entrance through the event loop stay as they are.
#include <QEvent>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>
#include <cstdint>
#include <string>

#include "shell/NavigatorFrame.h"
#include "shell/TextMarkup.h"
#include "store/OpenReturnState.h"  // the simplified tax system flags

class QLabel;
class QPushButton;
class QKeyEvent;
class QListWidget;

namespace ovix {
struct ReviewSectionSteps;
}

namespace ovix::shell {

class TChildForm;
class TDeveloperTools;
class TMainForm;
class TNavigatorItem;
class TXGrid;
class TTextLbl;

// The program's window messages.
enum TWindowMessage : int {
  WM_CLOSEPROGRAM = QEvent::User + 1,    // to the main window
  WM_SHOWSCREEN = QEvent::User + 3,      // to the interview window
  WM_OPENRETURN = QEvent::User + 6,      // to the main window
  WM_MODULEDONE = QEvent::User + 107,    // to the interview window
  WM_MODULEDONECLOSE = QEvent::User + 108,
  WM_CLICKPREV = QEvent::User + 109,
};

// The shown screen's answer routine, called with the clicked frame button (or the
// navigator) as Sender, and its leave check (clears ScreenValid to refuse).
using TAnswerHandler = std::function<void(QObject* Sender)>;
using TLeaveCheckHandler = std::function<void(QObject* Sender, bool& Result)>;

// The interview position beyond the saved section and sub-screen, and the handler slots.
extern int InterviewScreenId;
extern TChildForm* CurrentScreen;
extern bool ScreenShown;
extern TAnswerHandler AnswerHandler;
extern TLeaveCheckHandler LeaveCheckHandler;
extern bool ScreenValid;
// Clears the handler slots and the shown-screen flags (a new run, or a test).
void ResetInterviewWindowState();

class TFrameWnd;

// The names of the open worksheet group's worksheets and the line that creates one;
// exists while a group is open.
extern std::unique_ptr<std::vector<std::string>> WorksheetNames;
// Set while the Delete button of the worksheet panel deletes a worksheet.
extern bool DeletingWorksheet;
extern TFrameWnd* FrameWnd;

// Sets the position and posts WM_SHOWSCREEN to the interview window.
void GotoScreenId(int id);
// Sets the position a Next answer moves to, without posting (the interview window shows it).
void SetNextScreen(int screenId);
bool GotoScreen(int section, int subScreen);
// Posts one of the window messages to a window.
void PostWindowMessage(QWidget* target, TWindowMessage message);

class TFrameWnd : public QWidget {
 public:
  explicit TFrameWnd(TMainForm* mainForm, QWidget* parent = nullptr);
  ~TFrameWnd() override;

  // The screen cycle.
  void ShowScreen();
  bool CanLeaveScreen();
  void SaveScreen();
  void LoadScreen();
  // A text label that the current screen makes after it was loaded (a part of a long form
  // coming into view) takes its links and scale as the loaded ones did.
  void AdoptLateTextLabel(TTextLbl* l);
  void ScaleScreen();
  // Works the return out as the estimate beside the navigator shows it: the derived fields
  // and the estimate settled, and the passes of the checks run (which build the payment
  // summary and capital allowances schedules). Left out while nothing they read changed.
  void RefreshEstimate();

  // Frame buttons.
  void BtnNextClick(QObject* sender);
  void BtnPrevClick(QObject* sender);
  void BtnYesClick(QObject* sender);
  void BtnCancelClick(QObject* sender);
  void BtnIntHelpClick(QObject* sender);
  // The navigator's jump to the screen of the picked item (or to a screen number).
  void SelectItem(QObject* sender, TNavigatorItem* item);
  void SelectItem(QObject* sender, int screenId);
  bool FocusClickedButton(QPushButton* button);
  // After a refusal that showed a message: the text of the edit box the focus is in is
  // selected for retyping.
  void SelectRefusedEntry();

  void SetSidePanelMode(int mode);
  void ShowNavigatorFrame();
  void HideNavigatorFrame();
  // The names screens use for the two.
  void ShowNavigator() { ShowNavigatorFrame(); }
  void HideNavigator() { HideNavigatorFrame(); }
  void SyncNavigator();
  void ShowImagePanel();
  void HideImagePanel();
  void ArrangeTabOrder(QWidget* screen);
  // The mode and the tab stops of a screen's text labels.
  void SetTextLabelMode(const std::vector<TTextLbl*>& labels, TTextLabelMode mode);
  void SetTextLabelTabStops(const std::vector<TTextLbl*>& labels, bool value);
  // A scrolled area is a Tab stop of its own (its keys scroll it) unless what it holds takes
  // Tab itself (a text label in screen-reader mode): then Tab goes straight to that.
  void SetScrolledAreaTabStops(QWidget* screen);
  void TextLblJumpClick(TTextLbl* sender, int jumpId, const std::string& linkUrl);
  void AdoptTextLabel(TTextLbl* l);
  // The interview's keys in a table: F6 and Shift+F6 leave it forwards and backwards; in
  // screen-reader mode F8 describes the current column. True when the key was taken.
  bool GridKeyDown(TXGrid* grid, QKeyEvent* key);
  // Lists the links and help jumps of the shown screen; the chosen one is followed.
  void ShowHyperlinks();
  // The screen's first control that takes Tab (in a scrolled form, the first in it; the
  // screen's focus proxy when it has one), and the focus on it.
  QWidget* FirstControl() const;
  // A control of the shown screen that can take the focus it opens with.
  bool TakesFirstFocus(const QWidget* w) const;
  // The next screen shown opens with the focus on the control bound to the last of these
  // fields that it shows (a followed check message: the fields its check looked at, the
  // deciding one last), in place of the control it would open with.
  static void FocusFieldsOnShow(std::vector<int> fields);
  // The control of the shown screen bound to the last of `fields` it shows that can take the
  // focus (made if the screen makes it only as it comes into view); null when none.
  QWidget* BoundControlOf(const std::vector<int>& fields) const;
  void FocusFirstControl();
  // The estimate beside the navigator takes the focus (F7 in the screen reader's mode), so
  // that its figure is read; false while none is shown.
  bool FocusEstimate();
  // The focus on the button bar: Yes when shown and enabled, else Next (enabled) when
  // shown, else the first button of the bar that can take it.
  void FocusButtonBar();

  bool IsSetupComplete() const { return SetupComplete; }
  void SetSetupComplete(bool v) { SetupComplete = v; }
  static bool HasSpouse();
  static bool HasTaxOffsetCode();
  static void ClearTaxOffsetFields();
  bool FileCommandsLocked() const;
  void LockFileCommands(bool lock);

  // State.
  bool SetupComplete = false;
  int SidePanelMode = -1;
  bool Closing = false;
  bool Saving = false;
  int DesignWidth = 0, DesignHeight = 0;
  int ScaleNum = 1, ScaleDen = 1;
  bool ScreenScaled = false;
  int LastSection = -1, LastSubScreen = -1;
  bool NavigatingBack = false;
  bool Jumping = false;
  bool SkipLeaveCheckOnce = false;
  int SummaryReturnScreenId = 0;
  bool AddToHistory = false;
  int ReturnToScreenId = 0;
  bool FirstShow = true;
  // Worksheet groups in the interview: the group open is CurrentWorksheetKind, the
  // worksheet in the working fields CurrentWorksheetIndex (both program-wide).
  void OpenWorksheets(int kind);
  void OpenWorksheet(int kind, int index);
  // A screen of one worksheet of a group opens the group where the user comes back to it:
  // on a new worksheet when the group has none or the user asked for another
  // (AskNewWorksheet), else on the worksheet a followed check message is about
  // (ComeBackToWorksheet) or the one the user last left the group on, else the first.
  void ReopenWorksheets(int kind);
  static void AskNewWorksheet(int kind);
  static void ComeBackToWorksheet(int kind, int index);
  void StoreWorksheet();
  void SelectWorksheet(int index);
  void NewWorksheet();
  bool DeleteWorksheet(int index);
  void BuildWorksheetNames();
  void CloseWorksheets();
  void FillWorksheetPickList();
  // Shows the worksheet panel headed by what its worksheets are ("Rental properties"), the
  // list below the heading.
  void ShowWorksheetPanel(const std::string& title);
  void LoadWorksheet(int kind, int index);
  void SaveWorksheet(int kind, int index);
  int GetWorksheetIndex() const;
  void SetWorksheetIndex(int value);
  void btnRemoveClick();
  void lstPickListClick(int line);
  int PickListIndex = 0;
  bool AddingWorksheetsBarred = false;
  bool ResumeWorksheet = false;
  bool ReopenRentWorksheet = false;
  int ResumeWorksheetIndex = 0;
  int DepreciationWorksheetIndex = 0;
  TTextLbl* WsheetHdrLbl = nullptr;
  QListWidget* lstPickList = nullptr;
  QPushButton* btnRemove = nullptr;
  // The title's colour, 0xRRGGBB.
  std::uint32_t TitleColourRgb = 0x5AB327;

  // Controls.
  QWidget* TitlePanel = nullptr;
  QLabel* TitleLabel = nullptr;
  QWidget* ControlPanel = nullptr;
  QWidget* ImagePanel = nullptr;
  QWidget* NavigatorAndEstimatePanel = nullptr;
  // The help desk's tools; null outside helpdesk mode.
  TDeveloperTools* DevTools = nullptr;
  TNavigatorFrame* navigatorFrame = nullptr;
  TTaxEstimateFrame* TaxEstimateFrame = nullptr;
  TTaxEstimateFrame* GetTaxEstimateFrame() const { return TaxEstimateFrame; }
  // The design fonts of the navigator, the title and the buttons.
  QFont BaseNavigatorFont, BaseTitleFont, BaseButtonFont;
  QWidget* ActionPanel = nullptr;
  QWidget* ClientPanel = nullptr;
  QWidget* BtnPanel = nullptr;
  QPushButton* BtnYes = nullptr;
  QPushButton* BtnNo = nullptr;
  QPushButton* BtnDecide = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnIntHelp = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ClientPanelResize();
  void PresentSection();
  // The routines the review section runs: the interview's services.
  static ReviewSectionSteps ReviewSteps();
  void ApplyTitleColour();
  void MainButtons();
  // Screen `missing` cannot be shown (no such number, or its class is not built): says so in
  // plain words and shows instead the screen `left` (the one shown before, when it can be
  // shown), else the last screen of the history that can, else Getting Started. Never an
  // empty page whose buttons do nothing.
  void ShowScreenInsteadOf(int missing, int left);
  TMainForm* main_;
  bool nextPrevBusy_ = false;
  bool showingInstead_ = false;
};

}  // namespace ovix::shell
