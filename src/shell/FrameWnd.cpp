#include "shell/FrameWnd.h"

#include "shell/CaptionLines.h"
#include "shell/ChosenEntry.h"
#include "shell/ControlBinding.h"
#include "shell/DeveloperTools.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <utility>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/QtText.h"
#include "platform/Dialogs.h"
#include "platform/LibraryFolder.h"
#include "platform/Shell.h"
#include "calc/TaxServices.h"
#include "checking/ReviewSection.h"
#include "lodgment/LodgeReturn.h"
#include "shell/AccessibilityEvents.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/InterviewRules.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/KeyboardHelpers.h"
#include "shell/ModuleLibraries.h"
#include "shell/OwnWidgets.h"
#include "shell/NavigatorData.h"
#include "shell/NavigatorFrame.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/YesNoFrame.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ServerReplies.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/Worksheets.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

int InterviewScreenId = 0;
TChildForm* CurrentScreen = nullptr;
bool ScreenShown = false;
TAnswerHandler AnswerHandler;
TLeaveCheckHandler LeaveCheckHandler;
bool ScreenValid = true;
TFrameWnd* FrameWnd = nullptr;

void ResetInterviewWindowState() {
  InterviewScreenId = 0;
  CurrentScreen = nullptr;
  ScreenShown = false;
  AnswerHandler = nullptr;
  LeaveCheckHandler = nullptr;
  ScreenValid = true;
  StsElectionPending = false;
  StsTaxpayer = false;
}

void PostWindowMessage(QWidget* target, TWindowMessage message) {
  if (target) QCoreApplication::postEvent(target, new QEvent(static_cast<QEvent::Type>(message)));
}

void GotoScreenId(int id) {
  InterviewScreenId = id;
  InterviewSection = id / 100;
  InterviewSubScreen = id % 100;
  PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void SetNextScreen(int screenId) {
  InterviewSection = screenId / 100;
  InterviewSubScreen = screenId % 100;
}

bool GotoScreen(int section, int subScreen) {
  InterviewSection = section;
  InterviewSubScreen = subScreen;
  PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  return FrameWnd != nullptr;
}

namespace framewnd_cpp {

// The fields whose control the next screen shown opens with (FocusFieldsOnShow).
std::vector<int> FieldsToFocus;

// Tab reaches a set of option buttons at its checked one, as it does once the set has had
// the focus (the platform then leaves the others out of the tab chain): the others leave it
// while it is checked, whatever checks it. A set: the exclusive option buttons of one parent,
// or of one button group.
void FollowCheckedOption(QAbstractButton* checked) {
  QList<QAbstractButton*> set;
  if (QButtonGroup* group = checked->group(); group && group->exclusive()) {
    set = group->buttons();
  } else if (checked->autoExclusive()) {
    for (QRadioButton* other : checked->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (other->autoExclusive()) set << other;
  }
  if (set.isEmpty()) return;
  for (QAbstractButton* b : set) {
    const Qt::FocusPolicy policy = b->focusPolicy();
    if (policy == Qt::NoFocus) continue;  // kept out of the focus by its screen
    if (b == checked) b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy | Qt::TabFocus));
    else if (b->isCheckable()) b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
  }
}

void TabToCheckedOptions(QWidget* screen) {
  constexpr const char* kFollowed = "ovixTabToChecked";
  for (QRadioButton* option : screen->findChildren<QRadioButton*>()) {
    if (!option->property(kFollowed).toBool()) {
      option->setProperty(kFollowed, true);
      QObject::connect(option, &QAbstractButton::toggled, option, [option](bool on) {
        if (on) FollowCheckedOption(option);
      });
    }
    if (option->isChecked()) FollowCheckedOption(option);
  }
}

// What F7 tells a screen reader on a screen without the estimate beside it.
constexpr const char* kNoEstimateYet =
    "No estimate yet: it is worked out beside the navigator once your personal details are complete.";
constexpr const char* kEstimateShownWhere =
    ", as last worked out. The estimate shows beside the navigator on the first screen of each item.";

// The hourglass while the review section recomputes and checks the return.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Keeps a panel's layout from placing its widgets until it is let go, or until events are
// processed meanwhile (a message box), so that nothing shows unplaced.
class ButtonRowHold : public QObject {
 public:
  explicit ButtonRowHold(QWidget* panel) : panel_(panel) {
    panel_->layout()->setEnabled(false);
    panel_->installEventFilter(this);
  }
  ~ButtonRowHold() override { Release(); }
  ButtonRowHold(const ButtonRowHold&) = delete;
  ButtonRowHold& operator=(const ButtonRowHold&) = delete;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) Release();
    return false;
  }

 private:
  void Release() {
    if (!panel_) return;
    QWidget* panel = std::exchange(panel_, nullptr);
    panel->removeEventFilter(this);
    panel->layout()->setEnabled(true);
    panel->layout()->activate();
  }
  QWidget* panel_;
};

// The worksheet panel beside the screens. Leaving a screen hides it, and the next screen of
// a worksheet group shows it again at once: while the frame changes screens (a hold), a
// hide takes effect only if nothing has shown the panel again when the hold ends, or at once
// when a message box opens meanwhile. So the panel is not hidden, shown and repainted for
// nothing on every screen of a group.
class TActionPanel : public QWidget {
 public:
  using QWidget::QWidget;
  void setVisible(bool visible) override {
    if (held_ > 0 && !visible && !isHidden()) {
      hidePending_ = true;
      return;
    }
    if (visible) hidePending_ = false;
    QWidget::setVisible(visible);
  }
  void Hold() {
    if (held_++ == 0 && window()) window()->installEventFilter(this);
  }
  void Release() {
    if (held_ > 0 && --held_ == 0 && window()) window()->removeEventFilter(this);
    ApplyPendingHide();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowBlocked) ApplyPendingHide();  // a message box opens
    return false;
  }

 private:
  void ApplyPendingHide() {
    if (!std::exchange(hidePending_, false)) return;
    QWidget::setVisible(false);
  }
  int held_ = 0;
  bool hidePending_ = false;
};

// Holds the worksheet panel's hides from its making until it ends or is released.
class ActionPanelHold {
 public:
  explicit ActionPanelHold(QWidget* panel) : panel_(dynamic_cast<TActionPanel*>(panel)) {
    if (panel_) panel_->Hold();
  }
  ~ActionPanelHold() { Release(); }
  ActionPanelHold(const ActionPanelHold&) = delete;
  ActionPanelHold& operator=(const ActionPanelHold&) = delete;
  void Release() {
    if (TActionPanel* p = std::exchange(panel_, nullptr)) p->Release();
  }

 private:
  TActionPanel* panel_;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setToolTipDuration(10000);
  return b;
}

// A named child widget at its place in the window.
template <class W>
W* Placed(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

// Restores the Next and Prev guard on every way out.
struct BusyGuard {
  explicit BusyGuard(bool& f) : flag(f) { flag = true; }
  ~BusyGuard() { flag = false; }
  bool& flag;
};

// A font of the side column, title or buttons at num/den of its design size, to the
// nearest whole point (or pixel, for a font sized in pixels).
QFont ScaledFont(const QFont& base, int num, int den) {
  QFont f = base;
  if (base.pixelSize() > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * double(num) / den))));
  else f.setPointSize(std::max(1, static_cast<int>(std::lround(base.pointSizeF() * num / den))));
  return f;
}

bool IsPrevChecked(int id) {
  return std::find(PrevCheckedScreens.begin(), PrevCheckedScreens.end(), id) != PrevCheckedScreens.end();
}

// Item views (the grids, their headers, lists) lay out their rows, columns and scroll bars
// on a timer of no delay after a change. Those timers would run in the same turn of the
// event loop as the screen's first painting, and after it: the view was painted, laid out
// again and its scroll bars painted a second time. Run them now, before anything is painted.
void RunDueViewTimers(QWidget* screen) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!screen || !dispatcher) return;
  for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
    for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(view)) {
      if (t.interval != 0) continue;
      QTimerEvent due(t.timerId);
      QCoreApplication::sendEvent(view, &due);
    }
  }
}

}  // namespace framewnd_cpp

TFrameWnd::TFrameWnd(TMainForm* mainForm, QWidget* parent) : QWidget(parent), main_(mainForm) {
  using namespace framewnd_cpp;
  setObjectName("FrameWnd");
  FrameWnd = this;
  // A screen reader that starts to listen while a screen shows hears its inputs named too.
  static const bool nameOnListening = [] {
    // Once the screen has made what it makes for a screen reader.
    WhenAssistiveTechnologyListens([] {
      QTimer::singleShot(0, [] {
        if (!CurrentScreen) return;
        CurrentScreen->NameInputs();
        CurrentScreen->NameHeading(CurrentScreen->window()->focusWidget());
      });
    });
    return true;
  }();
  (void)nameOnListening;
  resize(800, 543);

  TitlePanel = Placed<QWidget>(this, "TitlePanel", 0, 0, 800, 24);
  TitlePanel->setAutoFillBackground(true);
  TitleLabel = Placed<QLabel>(TitlePanel, "TitleLabel", 8, 0, 784, 24);
  QFont tf = TitleLabel->font();
  tf.setBold(true);
  tf.setPixelSize(15);
  TitleLabel->setFont(tf);

  ControlPanel = Placed<QWidget>(this, "ControlPanel", 0, 24, 165, 483);
  ImagePanel = Placed<QWidget>(ControlPanel, "ImagePanel", 0, 0, 164, 91);
  NavigatorAndEstimatePanel = Placed<QWidget>(ControlPanel, "NavigatorAndEstimatePanel", 13, 0, 139, 483);
  navigatorFrame = new TNavigatorFrame(NavigatorAndEstimatePanel);
  navigatorFrame->setGeometry(0, 0, 139, 403);
  navigatorFrame->hide();
  TaxEstimateFrame = new TTaxEstimateFrame(NavigatorAndEstimatePanel);
  TaxEstimateFrame->setGeometry(0, 403, 139, 80);
  ActionPanel = Placed<framewnd_cpp::TActionPanel>(ControlPanel, "ActionPanel", 0, 100, 165, 200);
  WsheetHdrLbl = Placed<TTextLbl>(ActionPanel, "WsheetHdrLbl", 4, 0, 157, 40);
  WsheetHdrLbl->SetCalculateHeight(true);  // the screen that shows the panel gives its heading
  WsheetHdrLbl->SetTransparent(true);
  lstPickList = Placed<QListWidget>(ActionPanel, "lstPickList", 4, 42, 157, 126);
  // The worksheet shown is the list's chosen line: current only while the list has the keyboard.
  CurrentEntryFollowsKeyboard(lstPickList);
  // Each line whole, broken between its words over as many rows as the list's width needs.
  lstPickList->setItemDelegate(new TWholeCaptionDelegate(lstPickList));
  lstPickList->setResizeMode(QListView::Adjust);
  lstPickList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PaintScrollBarsFromPictures(lstPickList);
  connect(lstPickList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { lstPickListClick(lstPickList->row(it)); });
  // The keyboard opens the worksheet the arrow keys landed on, as a click does.
  OpenChosenEntryByKey(lstPickList, [this](const QModelIndex& line) {
    if (line.isValid()) lstPickListClick(line.row());
  });
  btnRemove = Placed<QPushButton>(ActionPanel, "btnRemove", 4, 172, 75, 25);
  btnRemove->setText("Delete");
  connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
  ActionPanel->hide();

  ClientPanel = Placed<QWidget>(this, "ClientPanel", 170, 27, TChildForm::DesignWidth, TChildForm::DesignHeight);
  ClientPanel->installEventFilter(this);

  BtnPanel = Placed<QWidget>(this, "BtnPanel", 0, 507, 800, 36);
  auto* bar = new QHBoxLayout(BtnPanel);
  bar->setContentsMargins(170, 4, 10, 4);
  BtnYes = MakeButton(BtnPanel, "BtnYes", "&Yes", "Click here if your answer to the question(s) asked on the screen is Yes.");
  BtnNo = MakeButton(BtnPanel, "BtnNo", "&No", "Click here if your answer to the question(s) asked on the screen is No.");
  BtnDecide = MakeButton(BtnPanel, "BtnDecide", "Help Me &Decide",
                         "Click here if you need help to decide the answer to the question(s) asked on the screen.");
  BtnPrev = MakeButton(BtnPanel, "BtnPrev", "&Prev", "Backtrack the interview to the screen previously viewed.");
  BtnNext = MakeButton(BtnPanel, "BtnNext", "&Next", "Proceeds to the next stage of the interview.");
  BtnIntHelp = MakeButton(BtnPanel, "BtnIntHelp", "&More", "Read more on this item.");
  BtnCancel = MakeButton(BtnPanel, "BtnCancel", "&Close", "Leave the interview process.");
  for (QPushButton* b : {BtnYes, BtnNo, BtnDecide}) {
    bar->addWidget(b);
    b->hide();
  }
  bar->addStretch(1);
  for (QPushButton* b : {BtnPrev, BtnNext, BtnIntHelp, BtnCancel}) bar->addWidget(b);

  // A screen's answer can save the return (an import, a new file): a save that fails ends the
  // click here.
  const auto onClick = [this](QPushButton* button, void (TFrameWnd::*click)(QObject*)) {
    connect(button, &QPushButton::clicked, this, [this, button, click] { AbortEndsHere([&] { (this->*click)(button); }); });
  };
  onClick(BtnYes, &TFrameWnd::BtnYesClick);
  onClick(BtnNo, &TFrameWnd::BtnYesClick);
  onClick(BtnDecide, &TFrameWnd::BtnYesClick);
  onClick(BtnNext, &TFrameWnd::BtnNextClick);
  onClick(BtnPrev, &TFrameWnd::BtnPrevClick);
  onClick(BtnCancel, &TFrameWnd::BtnCancelClick);
  onClick(BtnIntHelp, &TFrameWnd::BtnIntHelpClick);

  // The navigator shows the program's topics and jumps to the one picked.
  navigatorFrame->Initialise(&TOvixNavigatorData::Instance());
  navigatorFrame->SetOnSelectItem([this](TNavigatorFrame* sender, TNavigatorItem* item) { SelectItem(sender, item); });
  BaseNavigatorFont = navigatorFrame->navigatorTreeView->font();
  BaseTitleFont = TitleLabel->font();
  BaseButtonFont = BtnCancel->font();

  // Creation state.
  ScreenShown = false;
  NavigatingBack = false;
  Jumping = false;
  SetupComplete = false;
  SidePanelMode = -1;
  if (InterviewSection == 0 && InterviewSubScreen == 2) BtnPrev->setEnabled(true);
  LastSection = -1;
  LastSubScreen = -1;
  ReturnToScreenId = 0;
  FirstShow = true;
  ScaleNum = ScaleDen = 1;
  SkipLeaveCheckOnce = false;
  ApplyTitleColour();
  // Every screen that can need review is known to the review list from the start.
  RegisterReviewItems();
  // The help desk's tools, in a helpdesk build only.
  if (HelpdeskMode) DevTools = new TDeveloperTools(this, mainForm);
}

TFrameWnd::~TFrameWnd() {
  delete CurrentScreen;
  CurrentScreen = nullptr;
  ScreenShown = false;
  AnswerHandler = nullptr;
  LeaveCheckHandler = nullptr;
  if (FrameWnd == this) FrameWnd = nullptr;
}

bool TFrameWnd::event(QEvent* e) {
  switch (static_cast<int>(e->type())) {
    case WM_SHOWSCREEN:
      ShowScreen();
      return true;
    case WM_CLICKPREV:
      BtnPrev->setFocus();
      BtnPrev->click();
      return true;
    case WM_MODULEDONE:
      ModuleFinished(false);
      if (main_) main_->show();
      show();
      return true;
    case WM_MODULEDONECLOSE:
      ModuleFinished(true);
      PostWindowMessage(main_, WM_CLOSEPROGRAM);
      return true;
    default:
      return QWidget::event(e);
  }
}

bool TFrameWnd::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ClientPanel && e->type() == QEvent::Resize) ClientPanelResize();
  return QWidget::eventFilter(watched, e);
}

void TFrameWnd::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FirstShow) {
    DesignWidth = TChildForm::DesignWidth;
    DesignHeight = TChildForm::DesignHeight;
    ScaleNum = ScaleDen = 1;
    SkipLeaveCheckOnce = false;
    SummaryReturnScreenId = 0;
    FirstShow = false;
  }
  ClientPanelResize();
}

void TFrameWnd::ClientPanelResize() {
  if (DesignWidth == 0) return;
  int num = ClientPanel->width(), den = DesignWidth;
  if (static_cast<double>(ClientPanel->width()) / DesignWidth > static_cast<double>(ClientPanel->height()) / DesignHeight) {
    num = ClientPanel->height();
    den = DesignHeight;
  }
  if (static_cast<long long>(num) * ScaleDen == static_cast<long long>(ScaleNum) * den) return;
  const int oldNum = ScaleNum;
  ScaleNum = num;
  ScaleDen = den;
  const std::vector<QPushButton*> others = {BtnNext, BtnPrev, btnRemove, BtnNo, BtnYes, BtnIntHelp};
  if (ScreenScaled && num <= oldNum) {
    // Back to the design size: the fonts go back to theirs.
    navigatorFrame->navigatorTreeView->setFont(BaseNavigatorFont);
    TitleLabel->setFont(BaseTitleFont);
    BtnCancel->setFont(BaseButtonFont);
    for (QPushButton* b : others) b->setFont(BaseButtonFont);
    ScreenScaled = false;
    if (ScreenShown) SkipLeaveCheckOnce = true;
  } else {
    navigatorFrame->navigatorTreeView->setFont(framewnd_cpp::ScaledFont(BaseNavigatorFont, num, den));
    TitleLabel->setFont(framewnd_cpp::ScaledFont(BaseTitleFont, num, den));
    BtnCancel->setFont(framewnd_cpp::ScaledFont(BaseButtonFont, num, den));
    for (QPushButton* b : others) b->setFont(BtnCancel->font());
    SkipLeaveCheckOnce = true;
  }
}

void TFrameWnd::ShowScreenInsteadOf(int missing, int left) {
  // A screen chosen here that cannot be shown either ends the cycle with the box alone.
  const bool first = !showingInstead_;
  int instead = 0;
  if (first) {
    if (left != missing && CanShowScreen(left)) instead = left;
    for (auto it = ScreenHistory.rbegin(); instead == 0 && it != ScreenHistory.rend(); ++it) {
      if (*it != missing && CanShowScreen(*it)) instead = *it;
    }
  }
  const bool back = instead != 0;
  if (first && !back) instead = GettingStartedScreenId;
  AppMessageDlg("Screen " + IntToStr(missing) + " cannot be shown: it is missing from this copy of Ovix. " +
                    (!first ? std::string("No other screen can be shown in its place.")
                     : back ? std::string("The interview goes back to the screen shown before it.")
                            : std::string("The interview goes on at its first screen.")) +
                    "\rPlease contact the Ovix help desk on " + HelpDeskPhone() + ".",
                mtError, mbsOK);
  if (!first) return;
  InterviewSection = instead / 100;
  InterviewSubScreen = instead % 100;
  // Back on a screen of the history, which stays as it is.
  NavigatingBack = back;
  SkipLeaveCheckOnce = true;
  showingInstead_ = true;
  ShowScreen();
  showingInstead_ = false;
}

bool TFrameWnd::CanLeaveScreen() {
  if (!LeaveCheckHandler) return true;
  bool result = true;
  TLeaveCheckHandler handler = LeaveCheckHandler;  // the routine may clear the slot
  const int messages = platform::MessagesShown();
  handler(nullptr, result);
  if (!ScreenValid) {
    ScreenValid = true;
    if (platform::MessagesShown() != messages) SelectRefusedEntry();
    return false;
  }
  if (!Saving) LeaveCheckHandler = nullptr;
  ScreenValid = true;
  return true;
}

void TFrameWnd::SaveScreen() {
  if (!CurrentScreen) return;
  for (const TBinding& b : CurrentScreen->Bindings) SaveBinding(b);
  CurrentScreen->SaveUnmadeControls();
}

void TFrameWnd::LoadScreen() {
  if (!CurrentScreen) return;
  for (TTextLbl* l : CurrentScreen->TextLabels()) AdoptTextLabel(l);
  CurrentScreen->MakeUnmadeControlsHoldingValues();
  for (const TBinding& b : CurrentScreen->Bindings) LoadBinding(b);
  if (CurrentWorksheetKind != 0) LockFileCommands(true);
  else if (CurrentScreen->VertScrollIncrement != 99) CurrentScreen->VertScrollIncrement = 8;
}

void TFrameWnd::AdoptTextLabel(TTextLbl* l) {
  l->OnJumpClick = [this](TTextLbl* s, int id, const std::string& url) { TextLblJumpClick(s, id, url); };
  l->RememberDesign();
}

void TFrameWnd::AdoptLateTextLabel(TTextLbl* l) {
  AdoptTextLabel(l);
  if (ScaleNum != ScaleDen) l->SetScale(ScaleNum, ScaleDen);
  if (!ScreenReaderMode()) SetTextLabelTabStops({l}, false);
}

void TFrameWnd::ScaleScreen() {
  if (!CurrentScreen || ScaleNum == ScaleDen) return;
  for (QWidget* w : CurrentScreen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = w->geometry();
    w->setGeometry(g.x() * ScaleNum / ScaleDen, g.y() * ScaleNum / ScaleDen, g.width() * ScaleNum / ScaleDen,
                   g.height() * ScaleNum / ScaleDen);
  }
  for (TTextLbl* l : CurrentScreen->TextLabels()) l->SetScale(ScaleNum, ScaleDen);
  ScreenScaled = true;
}

bool TFrameWnd::FileCommandsLocked() const { return CurrentScreen && CurrentScreen->VertScrollIncrement == 99; }

void TFrameWnd::LockFileCommands(bool lock) {
  if (CurrentScreen) CurrentScreen->VertScrollIncrement = lock ? 99 : 8;
}

bool TFrameWnd::HasSpouse() { return !GetFieldStr(262).empty(); }

bool TFrameWnd::HasTaxOffsetCode() {
  const TDataType t = GetFieldType(103);
  return (t == dtString || t == dtSmallStr) && !GetFieldStr(103).empty();
}

void TFrameWnd::ClearTaxOffsetFields() {
  for (int f : {411, 2048, 68, 2312}) ClearField(f);
}

void TFrameWnd::ShowScreen() {
  auto& svc = Services();
  const std::vector<int> focusFields = std::exchange(framewnd_cpp::FieldsToFocus, {});
  // The screen shown when the cycle starts, to come back to should the next one be missing.
  const int shownBefore = ScreenShown ? MakeScreenId(LastSection, LastSubScreen) : 0;
  // 1. Leave check.
  if (SkipLeaveCheckOnce) {
    SkipLeaveCheckOnce = false;
  } else if ((ScreenShown && InterviewSection != LastSection) || InterviewSubScreen != LastSubScreen) {
    if (!CanLeaveScreen()) {
      InterviewSection = LastSection;
      InterviewSubScreen = LastSubScreen;
      InterviewScreenId = InterviewSection * 100 + InterviewSubScreen;
      SyncNavigator();
      return;
    }
  }
  // The focus moves on the way (the old screen's control goes, the new screen's FormShow may
  // place it): a screen reader is told only where it lands, once all is in place.
  std::optional<TFocusTellingHeld> focusTold;
  focusTold.emplace(window());
  // 2. One-shot request for the capital gains start.
  if (GetFieldInt(2175) == 1) {
    InterviewSection = 20;
    InterviewSubScreen = 1;
    SetFieldInt(2175, 0);
  }
  // 3.
  AnswerHandler = nullptr;
  // The worksheet panel hidden from here is hidden once the new screen has shown, unless
  // the new screen showed it again.
  framewnd_cpp::ActionPanelHold holdActionPanel(ActionPanel);
  // 4. Taking leave.
  if (ScreenShown) {
    SaveScreen();
    if (CurrentWorksheetKind != 0) CloseWorksheets();
    // Each control deleted while shown marks its own area for repainting: the screen's area
    // is marked once instead.
    if (QWidget* holder = CurrentScreen->parentWidget(); holder && CurrentScreen->isVisible()) {
      holder->update(CurrentScreen->geometry());
      CurrentScreen->setUpdatesEnabled(false);
    }
    // A screen reader that still holds a control of the screen as its focus (it follows behind)
    // compares the next screen's focus with it, whatever way the screen was left: from a box,
    // a list, a link, a button of the screen.
    KeepToldFocusOutOf(CurrentScreen);
    delete CurrentScreen;
    CurrentScreen = nullptr;
    LeaveCheckHandler = nullptr;
    ScreenShown = false;
    ActionPanel->hide();
    AddToHistory = true;
    if (WsheetHdrLbl) WsheetHdrLbl->SetCurrentSection(1);
  }
  // What showing the next screen works out (the screen's own figures, the estimate, the
  // checks) is no change of a lodged return: only what the user changed asks to read it
  // back before it is printed.
  const DataModifiedKept lockedReturnShown(ReturnIsLodged());
  // 5.
  if (InterviewSection == 0) {
    if (InterviewSubScreen == 1 || InterviewSubScreen == 2) AddToHistory = false;
    if (InterviewSubScreen == 41) AddToHistory = true;
    if (ScreenReaderMode() && (InterviewSubScreen == 6 || InterviewSubScreen == 7)) InterviewSubScreen = 8;
  }
  // 6. Screen 228 without a spouse.
  if (InterviewScreenId == 228 && !HasSpouse()) {
    if (SetupComplete) InterviewSubScreen = 31;
    else svc.navigateToPrefill();
  }
  // 7.
  UpdateStsFlags();
  // 8. Position fix-ups.
  if (InterviewSection == 3 && InterviewSubScreen == 24 && GetFieldStr(2212).empty()) InterviewSubScreen = 10;
  if (InterviewSection == 28 && InterviewSubScreen == 1) svc.navigateToChildCareRebate();
  if (InterviewSection == 59 && InterviewSubScreen == 1) {
    InterviewSection = 79;
    InterviewSubScreen = 10;
  }
  if (InterviewSection == 15 && InterviewSubScreen == 1) svc.goToPartnerships();
  InterviewSection = SkipEmptySections(InterviewSection);
  if (InterviewSection == 79 && (InterviewSubScreen == 23 || InterviewSubScreen == 39)) {
    if (auto sub = BabyBonusSubScreen(GetFieldInt(1214))) InterviewSubScreen = *sub;
  }
  ApplyCycleOverflow(InterviewSection, InterviewSubScreen);
  if (main_) main_->Infobtn->setVisible(InterviewSection == 77 || InterviewSection == 80);
  if (InterviewSection == 82) {
    framewnd_cpp::WaitCursor wait;
    InterviewSubScreen = EnterReviewSection(InterviewSubScreen, ReviewSteps());
  }
  if (LastSection > 0 && LastSection != InterviewSection) DataModified = true;
  InterviewScreenId = InterviewSection * 100 + InterviewSubScreen;
  if (InterviewScreenId == 0 && !svc.returnFilesInReturnFolder()) {
    InterviewScreenId = 1;
    InterviewSubScreen = 1;
  }
  if (main_ && InterviewScreenId > 3 && InterviewScreenId != 41 && InterviewScreenId != 42 && InterviewScreenId != 50 &&
      InterviewScreenId != 51 && main_->NewBtn->isHidden()) {
    for (QPushButton* b : {main_->NewBtn, main_->OpenBtn, main_->SaveBtn, main_->InterviewBtn, main_->CalculBtn,
                           main_->NotesBtn}) {
      b->show();
    }
  }
  if (InterviewScreenId == 5701) {
    InterviewSection = 57;
    InterviewSubScreen = GetFieldVal(71, true) != 0 ? 6 : 8;
    InterviewScreenId = 5700 + InterviewSubScreen;
  }
  // 9. Create the screen.
  ScreenScaled = false;
  bool startModule = false;
  QWidget* owner = main_ ? static_cast<QWidget*>(main_) : this;
  CatalogueChoice choice = ChooseScreenClass(InterviewScreenId);
  if (choice.module) {
    const TModulePreparation p = PrepareModule(InterviewScreenId);
    choice.className = p.className;
    choice.screenId = p.screenId;
    startModule = p.startPending;
  }
  TChildForm* screen = CreateScreenOfClass(choice.className, owner);
  QPointer<QWidget> chosenFocus;
  if (!screen) {
    // A number this program has no screen for (nor a module started behind nothing).
    ShowScreenInsteadOf(InterviewScreenId, shownBefore);
    return;
  }
  {
    InterviewScreenId = choice.screenId;
    CurrentScreen = screen;
    if (choice.screenId == 0 && ScreenReaderMode()) screen->ShowPrevButton = true;
    if (choice.screenId == 51) AddToHistory = true;
    // 10.
    ScreenShown = true;
    TaxEstimateFrame->ShowScreenId(InterviewScreenId);
    // 11. Buttons from the switches.
    BtnYes->setVisible(screen->ShowYesButton);
    BtnYes->setEnabled(true);
    BtnNo->setVisible(screen->ShowNoButton);
    BtnNo->setEnabled(true);
    BtnDecide->setVisible(screen->ShowDecideButton);
    BtnCancel->setVisible(screen->ShowCloseButton);
    BtnNext->setVisible(screen->ShowNextButton);
    BtnPrev->setVisible(screen->ShowPrevButton);
    // 12-14.
    LoadScreen();
    screen->setParent(ClientPanel);
    screen->setGeometry(0, 0, TChildForm::DesignWidth, TChildForm::DesignHeight);
    ScaleScreen();
    // 15. Many screens hide "More" again as they show: the button row is placed once they
    // have, so that its other buttons do not move aside and back.
    framewnd_cpp::ButtonRowHold holdButtonRow(BtnPanel);
    BtnIntHelp->show();
    // One walk over the screen finds its table grids (a plain table of a screen is a
    // QTableWidget too) and its text labels, for steps 16 and 17.
    std::vector<TXGrid*> grids;
    std::vector<TTextLbl*> labels;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (auto* grid = dynamic_cast<TXGrid*>(w)) grids.push_back(grid);
      else if (auto* label = dynamic_cast<TTextLbl*>(w)) labels.push_back(label);
    }
    // 16. Grid keys: each grid's own key handler runs first, then the interview's. A table
    // takes no row that would leave the return too large to save.
    for (const TBinding& b : screen->Bindings) {
      if (auto* grid = dynamic_cast<TXGrid*>(b.control); grid && ValidFieldNumber(b.field)) {
        grid->RowRefusal = [field = b.field](const TXGrid& g) { return TableRowRefusal(g, field); };
      }
    }
    for (TXGrid* grid : grids) {
      auto own = grid->OnKeyDown;
      grid->OnKeyDown = [this, grid, own](int col, int row, QKeyEvent* key, const std::string& text) {
        if (own && own(col, row, key, text)) return true;
        return GridKeyDown(grid, key);
      };
    }
    // 17. Screen-reader mode.
    if (ScreenReaderMode()) {
      SetTextLabelMode(labels, tlmVisionImpaired);
      if (InterviewScreenId == 6323) screen->AutoTabOrder = false;
      // The totals under a table are read where the keys reach them (F6 from the table).
      for (TXGrid* grid : grids) {
        if (TXGridTotals* totals = grid->Totals()) totals->setFocusPolicy(Qt::StrongFocus);
      }
      if (screen->AutoTabOrder) SetTextLabelTabStops(labels, true);
    } else {
      SetTextLabelTabStops(labels, false);
    }
    SetScrolledAreaTabStops(screen);
    if (ScreenReaderMode() && screen->AutoTabOrder) ArrangeTabOrder(screen);
    // 18. Show: the screen installs its handlers. A screen reader hears each input by the
    // caption beside it. A plain edit box says why it refuses a key, as the amount boxes do.
    // The control a screen's FormShow put the focus on (back from a worksheet, the box the
    // worksheet filled in) is the one it opens with, in place of its first control.
    QWidget* const focusBeforeShow = screen->window()->focusWidget();
    screen->show();
    screen->FormShow();
    framewnd_cpp::TabToCheckedOptions(screen);
    if (QWidget* chosen = screen->window()->focusWidget();
        chosen && chosen != focusBeforeShow && screen->isAncestorOf(chosen) && TakesFirstFocus(chosen)) {
      chosenFocus = chosen;
    }
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
      // A part of a drop-down list, spin box or table explains no keys: they explain their own.
      if (ControlOf(edit, screen) == edit && !dynamic_cast<TTaxEdit*>(edit)) ExplainRefusedKeys(edit);
    }
    if (AssistiveTechnologyListening()) screen->NameInputs();
  }
  holdActionPanel.Release();
  // 19.
  if (CompletesSetup(InterviewScreenId) || (HelpdeskMode && InterviewScreenId >= 201))
    SetupComplete = true;
  // 20. History.
  if (!NavigatingBack && (InterviewSection != LastSection || InterviewSubScreen != LastSubScreen) && AddToHistory &&
      InterviewScreenId != 50) {
    ScreenHistory.push_back(InterviewScreenId);
  }
  NavigatingBack = false;
  LastSection = InterviewSection;
  LastSubScreen = InterviewSubScreen;
  // 21. Title.
  if (CurrentScreen && !CurrentScreen->Caption.empty()) {
    // A caption writes an ampersand twice ("1 && 3"), as a button's text would.
    TitleLabel->setText(ToQt(CurrentScreen->Caption).replace("&&", "&"));
  }
  // 22-23.
  PresentSection();
  if (SidePanelMode == 3) RefreshEstimate();
  TaxEstimateFrame->Refresh();
  // 24.
  SetFieldStr(709, StsTaxpayer ? "STS Taxpayer" : "Non-STS Taxpayer");
  // 25.
  if (navigatorFrame->isVisible()) SyncNavigator();
  // 26.
  if (main_) {
    const bool on = BtnCancel->isVisible() && !FileCommandsLocked();
    for (QPushButton* b : {main_->SaveBtn, main_->OpenBtn, main_->NewBtn}) b->setEnabled(on);
  }
  // 27.
  static const std::string helpFile = platform::ProgramFolder() + "OVIX2007.HLP";  // the program does not move
  ApplicationHelpFile = helpFile;
  // 28. Focus.
  if (CurrentScreen) {
    // The window's own focus: while a dialog that just closed still holds the keyboard
    // the application has no focus widget, and the screen's control must get it all the same.
    // The screen's first control (or its focus proxy) takes it straight away, never the screen
    // itself: a screen reader would stop at a nameless pane on every change of screen.
    QWidget* const window = CurrentScreen->window();
    QWidget* const named = BoundControlOf(focusFields);
    QWidget* const first = named ? named : chosenFocus ? chosenFocus.data() : FirstControl();
    // The focus a screen opens with is drawn at once, as one the keys moved.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    // Past marked-up labels; a screen reader stops at one that shows some text. The control is
    // found before it takes the focus: one given the focus on the way would be the control a
    // screen reader hears the screen with, the one it opens on without it.
    const auto passedOver = [](QWidget* w) {
      auto* label = dynamic_cast<TTextLbl*>(w);
      return label && (!ScreenReaderMode() || !label->ShowsText());
    };
    const auto proxied = [](QWidget* w) {
      while (w && w->focusProxy()) w = w->focusProxy();
      return w;
    };
    QWidget* f = proxied(first);
    for (int guard = 0; f && passedOver(f) && guard < 50; ++guard) {
      QWidget* n = f->nextInFocusChain();
      while (n && n != f && !(n->focusPolicy() & Qt::TabFocus && n->isVisible() && n->isEnabled())) {
        n = n->nextInFocusChain();
      }
      if (!n || n == f) break;
      f = proxied(n);
    }
    if (f) {
      f->setFocus();
      f->update();
    }
    f = f ? window->focusWidget() : nullptr;
    // A screen without a control that takes the focus passes it on to the button bar.
    const bool onScreenItself = !f || f == CurrentScreen;
    if (onScreenItself || (!ScreenReaderMode() && f && f->parentWidget() == BtnPanel)) FocusButtonBar();
    // The screen is heard by its heading as the focus enters it.
    if (AssistiveTechnologyListening()) CurrentScreen->NameHeading(window->focusWidget());
  }
  focusTold.reset();
  // 29-30.
  if (startModule) {
    StartModule();
    return;
  }
  framewnd_cpp::RunDueViewTimers(CurrentScreen);
  QCoreApplication::processEvents();
  if (CurrentScreen) {
    for (TTextLbl* l : CurrentScreen->TextLabels()) l->update();
  }
}

void TFrameWnd::PresentSection() {
  PresentationInputs in;
  in.section = InterviewSection;
  in.sub = InterviewSubScreen;
  in.setupComplete = SetupComplete;
  in.field1333Checked = FieldChecked(1333);
  in.field2235Checked = FieldChecked(2235);
  in.field2296Checked = FieldChecked(2296);
  in.interviewButtonVisible = main_ && main_->InterviewBtn->isVisible();
  in.helpdesk = HelpdeskMode;
  bool uncheck2296 = false;
  const SectionPresentation p = shell::PresentSection(in, uncheck2296);
  if (uncheck2296) SetFieldUnchecked(2296);
  if (p.sidePanelMode) SetSidePanelMode(*p.sidePanelMode);
  if (main_ && p.interviewButton != ButtonState::Unchanged) {
    main_->InterviewBtn->setEnabled(p.interviewButton == ButtonState::Enabled);
  }
  if (p.colour) {
    TitleColourRgb = static_cast<std::uint32_t>(*p.colour);
    ApplyTitleColour();
  }
  // The child care section takes its title from the navigator's item.
  if (InterviewSection == 28 && (InterviewSubScreen < 11 || InterviewSubScreen > 25)) {
    if (const TNavigatorItem* item = TOvixNavigatorData::Instance().FindItemByScreenId(2801)) {
      TitleLabel->setText(ToQt(item->Title()));
    }
  }
}

void TFrameWnd::ApplyTitleColour() {
  const QColor colour((TitleColourRgb >> 16) & 0xFF, (TitleColourRgb >> 8) & 0xFF, TitleColourRgb & 0xFF);
  // Most screens keep the section's colour: palettes already set to it stay as they are.
  const auto holds = [](const QWidget* w, QPalette::ColorRole role, const QColor& c) {
    if (!w->testAttribute(Qt::WA_SetPalette)) return false;
    const QPalette& p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      if (p.color(g, role) != c) return false;
    }
    return true;
  };
  if (holds(TitlePanel, QPalette::Window, colour) && holds(TitleLabel, QPalette::WindowText, QColor(Qt::white))) return;
  QPalette pal = TitlePanel->palette();
  pal.setColor(QPalette::Window, colour);
  TitlePanel->setPalette(pal);
  QPalette lp = TitleLabel->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  TitleLabel->setPalette(lp);
}

void TFrameWnd::RefreshEstimate() {
  const ReviewSectionSteps steps = ReviewSteps();
  if (ReuseReviewPassesForSummary(steps)) return;  // nothing to wait for
  framewnd_cpp::WaitCursor wait;
  RunSummaryPasses(steps);
}

ReviewSectionSteps TFrameWnd::ReviewSteps() {
  auto& svc = Services();
  ReviewSectionSteps steps;
  steps.recalculateDerivedFields = svc.recalculateDerivedFields;
  // The estimate frame shows what the estimate wrote once the screen is shown.
  steps.runTaxEstimate = svc.runTaxEstimate;
  steps.prepareFTBWorksheets = svc.prepareFTBWorksheets;
  steps.runErrorEdits = svc.runErrorEdits;
  steps.runWarningEdits = svc.runWarningEdits;
  return steps;
}

void TFrameWnd::SetSidePanelMode(int mode) {
  SidePanelMode = mode;
  if (mode == 1) {
    if (InterviewSection == 0 && (InterviewSubScreen == 3 || InterviewSubScreen == 4)) TaxEstimateFrame->hide();
    ShowImagePanel();
    HideNavigatorFrame();
  } else if (mode == 3) {
    HideImagePanel();
    TaxEstimateFrame->show();
    TaxEstimateFrame->ShowEstimate();
    ShowNavigatorFrame();
  } else {
    HideImagePanel();
    TaxEstimateFrame->hide();
    HideNavigatorFrame();
  }
}

void TFrameWnd::ShowNavigatorFrame() {
  navigatorFrame->SetOnSelectItem(nullptr);
  navigatorFrame->show();
  if (navigatorFrame->isVisibleTo(this)) SetFieldChecked(2235);
  else SetFieldUnchecked(2235);
  navigatorFrame->SetOnSelectItem([this](TNavigatorFrame* sender, TNavigatorItem* item) { SelectItem(sender, item); });
}

void TFrameWnd::HideNavigatorFrame() {
  navigatorFrame->hide();
  SetFieldUnchecked(2235);
}

void TFrameWnd::SyncNavigator() { navigatorFrame->SelectItemByScreenID(InterviewScreenId); }

void TFrameWnd::ShowImagePanel() {
  ImagePanel->show();
  ImagePanel->raise();
}

void TFrameWnd::HideImagePanel() { ImagePanel->hide(); }

void TFrameWnd::SetTextLabelMode(const std::vector<TTextLbl*>& labels, TTextLabelMode mode) {
  for (TTextLbl* l : labels) {
    l->SetMode(mode);
    if (mode == tlmVisionImpaired && dynamic_cast<TReviewLabel*>(l)) l->setFocusPolicy(Qt::StrongFocus);
  }
}

void TFrameWnd::SetTextLabelTabStops(const std::vector<TTextLbl*>& labels, bool value) {
  // Not a stop of its own, a label is one while its text holds a link (for its links).
  for (TTextLbl* l : labels) {
    l->SetLinksTakeTab(!value);
    if (value) l->setFocusPolicy(Qt::StrongFocus);
  }
}

void TFrameWnd::SetScrolledAreaTabStops(QWidget* screen) {
  // What the area holds takes Tab itself: the content, a control of it, or (for a screen
  // reader) a text. A text's links alone leave the area a stop, from which the keys scroll it.
  const auto holdsStop = [](const QWidget* content) {
    if (!content) return false;
    if (content->focusPolicy() & Qt::TabFocus) return true;
    for (const QWidget* w : content->findChildren<QWidget*>()) {
      if ((w->focusPolicy() & Qt::TabFocus) && (ScreenReaderMode() || !dynamic_cast<const TTextLbl*>(w))) return true;
    }
    return false;
  };
  for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
    area->setFocusPolicy(holdsStop(area->widget()) ? Qt::NoFocus : Qt::StrongFocus);
  }
}

void TFrameWnd::ArrangeTabOrder(QWidget* screen) {
  std::vector<QWidget*> controls;
  for (QWidget* w : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->focusPolicy() != Qt::NoFocus) controls.push_back(w);
  }
  std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
    if (std::abs(a->y() - b->y()) < TabOrderRowTolerance) return a->x() < b->x();
    return a->y() < b->y();
  });
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void TFrameWnd::FocusButtonBar() {
  if (BtnYes->isVisible() && BtnYes->isEnabled()) {
    BtnYes->setFocus();
  } else if (BtnNext->isVisible()) {
    BtnNext->setEnabled(true);
    BtnNext->setFocus();
  } else {
    // Neither: the first button of the bar that can take the focus.
    for (QPushButton* b : {BtnNo, BtnDecide, BtnPrev, BtnCancel, BtnIntHelp}) {
      if (b->isVisible() && b->isEnabled()) {
        b->setFocus();
        break;
      }
    }
  }
}

bool TFrameWnd::TakesFirstFocus(const QWidget* w) const {
  return w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(CurrentScreen) && w->isEnabled() &&
         !qobject_cast<const QScrollArea*>(w);
}

QWidget* TFrameWnd::FirstControl() const {
  if (!CurrentScreen) return nullptr;
  if (QWidget* proxy = CurrentScreen->focusProxy()) return proxy;
  // The first in the order of findChildren (each child before its own children), without
  // listing the rest of the screen.
  // A scrolled area holding a form is no control: the first control in it is. Of a set of
  // option buttons the one checked is first, so that the space bar does not change the answer.
  const auto takes = [this](QWidget* w) { return w && TakesFirstFocus(w); };
  const std::function<QWidget*(const QObject*)> firstIn = [&](const QObject* parent) -> QWidget* {
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (takes(w)) {
        if (const auto* option = qobject_cast<QRadioButton*>(w); option && option->autoExclusive() && !option->isChecked()) {
          for (QRadioButton* other : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (other->isChecked() && other->autoExclusive() && takes(other)) return other;
          }
        }
        return w;
      }
      if (QWidget* found = firstIn(child)) return found;
    }
    return nullptr;
  };
  return firstIn(CurrentScreen);
}

bool TFrameWnd::FocusEstimate() {
  TTextLbl* estimate = TaxEstimateFrame->EstimateTextLbl;
  if (isHidden()) return false;
  if (!estimate->isVisible()) {
    // No estimate beside this screen: the reader hears the last one and where it shows, and
    // the focus stays where it is.
    const std::string last = TaxEstimateFrame->SpokenEstimate();
    QWidget* near = CurrentScreen && CurrentScreen->window()->focusWidget() ? CurrentScreen->window()->focusWidget() : this;
    AnnounceToScreenReader(near, last.empty() ? framewnd_cpp::kNoEstimateYet : last + framewnd_cpp::kEstimateShownWhere);
    return true;
  }
  // Not a stop of Tab: the key reaches it, and Tab goes on from it.
  estimate->setFocusPolicy(Qt::ClickFocus);
  estimate->setFocus(Qt::ShortcutFocusReason);
  return true;
}

void TFrameWnd::FocusFieldsOnShow(std::vector<int> fields) { framewnd_cpp::FieldsToFocus = std::move(fields); }

QWidget* TFrameWnd::BoundControlOf(const std::vector<int>& fields) const {
  if (!CurrentScreen) return nullptr;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    CurrentScreen->MakeBoundControl(*field);
    // The controls bound to the field, then one that shows it unbound.
    std::vector<QWidget*> showing;
    for (const TBinding& b : CurrentScreen->Bindings) {
      if (b.field == *field && b.control) showing.push_back(b.control);
    }
    for (const auto& [shower, shown] : CurrentScreen->FieldControls) {
      if (std::find(shown.begin(), shown.end(), *field) != shown.end()) showing.push_back(shower);
    }
    for (QWidget* shower : showing) {
      // A control of parts (a pair of option buttons): its first part that takes the focus.
      QWidget* control = TakesFirstFocus(shower) ? shower : nullptr;
      for (QWidget* part : control ? QList<QWidget*>{} : shower->findChildren<QWidget*>()) {
        if (TakesFirstFocus(part)) {
          control = part;
          break;
        }
      }
      if (!control) continue;
      // Scrolled into view where the screen scrolls.
      for (QWidget* up = control->parentWidget(); up && up != CurrentScreen; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(control);
      }
      return control;
    }
  }
  return nullptr;
}

void TFrameWnd::FocusFirstControl() {
  if (QWidget* first = FirstControl()) {
    first->setFocus();
    first->update();
  }
}

bool TFrameWnd::GridKeyDown(TXGrid* grid, QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Out of the table: F6 or Ctrl+Tab to the next control that takes Tab, Shift+F6 or
  // Ctrl+Shift+Tab to the previous one (Tab itself moves between the cells).
  const bool f6 = key->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier);
  const bool ctrlTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                       (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier));
  if (f6 || ctrlTab) {
    MoveFocusOutOf(grid, !(mods & Qt::ShiftModifier) && key->key() != Qt::Key_Backtab);
    return true;
  }
  if (key->key() == Qt::Key_F8 && mods == Qt::NoModifier && ScreenReaderMode()) {
    const int col = grid->currentColumn();
    const QTableWidgetItem* title = col >= 0 ? grid->horizontalHeaderItem(col) : nullptr;
    ShowColumnDescription(Trim(FromQt(title ? title->text() : QString())),
                          CurrentScreen ? CurrentScreen->GetAttentionText() : std::string());
    return true;
  }
  return false;
}

void TFrameWnd::ShowHyperlinks() {
  if (!CurrentScreen) return;
  int jumpId = 0;
  std::string url;
  if (THyperlinksForm::Choose(CurrentScreen, jumpId, url)) TextLblJumpClick(nullptr, jumpId, url);
}

void TFrameWnd::TextLblJumpClick(TTextLbl*, int jumpId, const std::string& linkUrl) {
  if (!linkUrl.empty()) {
    platform::shell().Open(linkUrl);
    return;
  }
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  Services().showHelp(jumpId, InterviewScreenId);
  QDir::setCurrent(previous);
}

void TFrameWnd::BtnIntHelpClick(QObject* sender) {
  if (sender == BtnIntHelp) {
    if (CurrentScreen) {
      const int about = CurrentScreen->HelpScreenId >= 0 ? CurrentScreen->HelpScreenId : InterviewScreenId;
      Services().showHelp(CurrentScreen->HelpContext, about);
    }
  } else if (auto* w = qobject_cast<QWidget*>(sender)) {
    Services().showHelp(w->property("HelpContext").toInt(), InterviewScreenId);
  }
}

void TFrameWnd::SelectRefusedEntry() {
  // The box a refusal left the focus in holds what the message speaks of: its text is
  // selected, so that the right entry typed next replaces it.
  // The window's own focus: while a message box is still up, the application names none.
  if (!CurrentScreen) return;
  auto* box = qobject_cast<QLineEdit*>(CurrentScreen->window()->focusWidget());
  if (!box || box->isReadOnly() || !CurrentScreen->isAncestorOf(box)) return;
  box->selectAll();
}

bool TFrameWnd::FocusClickedButton(QPushButton* button) {
  if (!CurrentScreen) {
    button->setFocus();
    return true;
  }
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused != button) {
    // Leaving the focused control for the button runs its exit checks first: the screen's
    // own check where it registered one, else an edit box's checks.
    auto it = CurrentScreen->ExitChecks.find(focused);
    if (it != CurrentScreen->ExitChecks.end()) {
      const int messages = platform::MessagesShown();
      if (it->second && !it->second()) {
        if (platform::MessagesShown() != messages) SelectRefusedEntry();
        return false;
      }
    } else if (auto* edit = dynamic_cast<TTaxEdit*>(focused); edit && CurrentScreen->isAncestorOf(edit)) {
      if (!edit->RunExitChecks()) return false;
    }
  }
  // A table checks the cell being edited first: the one of the table that has the focus, or one
  // typed into that the focus left without a check (a mouse press on the button takes the focus
  // before the click). A refused cell keeps the screen, the user back in it.
  for (TXGrid* grid : ChildrenOfType<TXGrid>(CurrentScreen)) {
    const bool focusedIn = focused && (focused == grid || grid->isAncestorOf(focused));
    if (!grid->isVisible() || (!focusedIn && !grid->HoldsUncheckedEntry())) continue;
    if (!grid->AcceptCurrentCell()) {
      grid->ReturnToCurrentCell();
      return false;
    }
  }
  // The press of the mouse on the button took the focus first: a box that refused its entry
  // as it lost the focus to the button keeps the screen.
  for (QLineEdit* line : focused == button ? CurrentScreen->findChildren<QLineEdit*>() : QList<QLineEdit*>{}) {
    auto* edit = dynamic_cast<TTaxEdit*>(line);
    if (edit && edit->ExitRefused() && edit->isVisible() && edit->isEnabled()) {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
      return false;
    }
  }
  button->setFocus();
  return true;
}

void TFrameWnd::BtnNextClick(QObject* sender) {
  if (nextPrevBusy_) return;
  framewnd_cpp::BusyGuard guard(nextPrevBusy_);
  if (!FocusClickedButton(BtnNext)) return;
  if (AnswerHandler) {
    TAnswerHandler handler = AnswerHandler;
    handler(sender);
  } else {
    ++InterviewSubScreen;
  }
  ApplyNextOverflow(InterviewSection, InterviewSubScreen);
  ShowScreen();
  BtnPrev->setEnabled(true);
}

void TFrameWnd::BtnYesClick(QObject* sender) {
  auto* button = qobject_cast<QPushButton*>(sender);
  if (button && !FocusClickedButton(button)) return;
  if (AnswerHandler) {
    TAnswerHandler handler = AnswerHandler;
    handler(sender);
  }
  BtnNext->setEnabled(true);
}

void TFrameWnd::BtnCancelClick(QObject* sender) {
  if (!FocusClickedButton(BtnCancel) || sender != BtnCancel) return;
  Closing = true;
  PostWindowMessage(main_, WM_CLOSEPROGRAM);
}

void TFrameWnd::BtnPrevClick(QObject*) {
  if (nextPrevBusy_) return;
  framewnd_cpp::BusyGuard guard(nextPrevBusy_);
  auto& svc = Services();
  if (!FocusClickedButton(BtnPrev)) return;
  if (InterviewSection == 0 && InterviewSubScreen == 53) InterviewSubScreen = 50;
  if (InterviewSection * 100 + InterviewSubScreen == 6302 && ScreenHistory.size() >= 2 &&
      ScreenHistory[ScreenHistory.size() - 2] == 6310 && FieldChecked(2010)) {
    ScreenHistory.erase(ScreenHistory.end() - 2);
  }
  if (InterviewSection == 79 && InterviewSubScreen >= 52 && InterviewSubScreen <= 69) {
    RemapPrevSection79(InterviewSubScreen);
  } else if (InterviewSection == 82 && InterviewSubScreen > 3) {
    RemapPrevSection82(InterviewSection, InterviewSubScreen);
  } else if (InterviewSection == 0 && (InterviewSubScreen == 1 || InterviewSubScreen == 2)) {
    if (ScreenReaderMode() && !ScreenHistory.empty()) ScreenHistory.pop_back();
    InterviewSubScreen = svc.returnFilesInReturnFolder() ? 0 : 51;
  } else if (InterviewSection == 0 && InterviewScreenId == 0 && InterviewSubScreen == 0) {
    if (ScreenHistory.size() >= 2) {
      ScreenHistory.pop_back();
      InterviewScreenId = ScreenHistory.back();
      InterviewSection = InterviewScreenId / 100;
      InterviewSubScreen = InterviewScreenId % 100;
    }
  } else {
    const int current = InterviewSection * 100 + InterviewSubScreen;
    bool goBack = true;
    if (InterviewSection == 78 && GetNoReturnStep() == InterviewSubScreen) {
      ShowInfoMessage(
          "For data integrity reasons the previous button has been disabled.\r\n\r\nPlease work forward through the "
          "screens until you reach navigation screen.");
      goBack = false;
    }
    if (goBack) {
      goBack = ScreenReaderMode() ? current != 41 : (ScreenHistory.size() > 1 && current != 50);
    }
    if (goBack) {
      int redirections = 0;
      do {
        const int here = InterviewSection * 100 + InterviewSubScreen;
        if (framewnd_cpp::IsPrevChecked(here) && !CanLeaveScreen()) return;
        if (!ScreenHistory.empty() && ScreenHistory.back() == here) ScreenHistory.pop_back();
        if (ScreenHistory.empty()) break;
        InterviewScreenId = ScreenHistory.back();
        if (InterviewScreenId == 324) {
          if (here == 301 || here == 801 || here == 901 || here == 1301 || here == 1401 || here == 2801 ||
              here == 2806 || here == 7910) {
            SetFieldInt(2213, InterviewSection);
          }
          SetFieldInt(2224, InterviewSubScreen);
        }
        InterviewSection = InterviewScreenId / 100;
        InterviewSubScreen = InterviewScreenId % 100;
        if (InterviewSection == 8 && InterviewSubScreen >= 10 && svc.centrelinkDataDownloaded()) {
          InterviewScreenId = 801;
          InterviewSection = 8;
          InterviewSubScreen = 1;
          ++redirections;
        }
      } while (InterviewSection == LastSection && InterviewSubScreen == LastSubScreen && redirections <= 20);
      if (InterviewScreenId >= 8201) {
        SaveScreen();
        const int shown = ReviewScreenForPrev(InterviewScreenId, ReviewSteps());
        InterviewSection = shown / 100;
        InterviewSubScreen = shown % 100;
      }
    }
  }
  NavigatingBack = true;
  ShowScreen();
}

void TFrameWnd::SelectItem(QObject* sender, TNavigatorItem* item) {
  // A failure in reading the item leaves the position as it is.
  SelectItem(sender, item ? item->ScreenId() : 0);
}

void TFrameWnd::SelectItem(QObject* sender, int screenId) {
  if (BtnNext->isVisible() && AnswerHandler) {
    TAnswerHandler handler = AnswerHandler;
    handler(sender);
  }
  if (ScreenShown && !CanLeaveScreen()) {
    InterviewSection = LastSection;
    InterviewSubScreen = LastSubScreen;
    InterviewScreenId = InterviewSection * 100 + InterviewSubScreen;
    SyncNavigator();
    return;
  }
  LeaveCheckHandler = nullptr;
  Services().recalculateDerivedFields();
  if (screenId != 0) {
    AnswerHandler = nullptr;
    if (screenId == 102) Services().showHelp(571, -1);
    if (screenId == 310 || screenId == 324) SetFieldChecked(2296);
    InterviewSection = screenId / 100;
    InterviewSubScreen = screenId % 100;
  }
  BtnYes->hide();
  BtnNo->hide();
  BtnNext->setEnabled(true);
  ShowScreen();
}

}  // namespace ovix::shell
