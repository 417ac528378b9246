#include "shell/MainForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/Shell.h"
#include "platform/qt/QtText.h"
#include "shell/AboutForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "shell/KernelHooks.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"

namespace ovix {
// The lodged-return test of the lodgment code (its header does not mix with Qt's keywords).
bool ReturnIsLodged();
}  // namespace ovix

namespace ovix::shell {

using platform::qt::ToQt;

TMainForm* MainForm = nullptr;
std::string ApplicationHelpFile;
int HintHidePause = 10000;

TMainForm::TMainForm(const std::vector<std::string>& commandLine, QWidget* parent) : QWidget(parent) {
  setObjectName("MainForm");
  MainForm = this;
  AboutShown = false;
  AskSaveOnNew = true;
  OpenRequested = false;
  CreateFieldStore();
  SetFieldDefaults();
  ReadCommandLine(commandLine);
  // The interview's part of forgetting a return.
  SetFileStateResetHook([] {
    StsElectionPending = false;
    StsTaxpayer = false;
  });

  SpeedPanel = new QWidget(this);
  SpeedPanel->setObjectName("SpeedPanel");
  SpeedPanel->setGeometry(0, 0, 800, 32);
  auto* bar = new QHBoxLayout(SpeedPanel);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(2);
  auto button = [&](const char* name, const char* caption, bool visible) {
    auto* b = new QPushButton(caption, SpeedPanel);
    b->setObjectName(name);
    b->setToolTipDuration(HintHidePause);
    b->setVisible(visible);
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
  };
  NewBtn = button("NewBtn", "New", false);
  OpenBtn = button("OpenBtn", "Open", false);
  SaveBtn = button("SaveBtn", "Save", false);
  InterviewBtn = button("InterviewBtn", "View Tax Return", false);
  CalculBtn = button("CalculBtn", "Calculator", false);
  NotesBtn = button("NotesBtn", "Notes", false);
  Infobtn = button("Infobtn", "Additional Information", false);
  bar->addStretch(1);
  AboutBtn = button("AboutBtn", "About Ovix", true);
  HelpBtn = button("HelpBtn", "Help", true);
  connect(AboutBtn, &QPushButton::clicked, this, [this] { AboutBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");

  // The interview window fills the client area below the button bar.
  auto* frame = new TFrameWnd(this, this);
  frame->setGeometry(0, 32, 800, 575 - 32);
  frame->hide();
  ScreenShown = false;
  // The interview starts at the update check, or the screen-reader welcome.
  InterviewSection = 0;
  InterviewSubScreen = VisionImpairedMode ? 41 : 51;

  FixMainWindowSize();
  UpdateCaption();
}

TMainForm::~TMainForm() {
  SetFileStateResetHook(nullptr);
  if (MainForm == this) MainForm = nullptr;
  delete FrameWnd;
  FreeFieldStore();
}

void TMainForm::FixMainWindowSize() {
  // A fixed window: 800 wide with a client area 575 high.
  setFixedSize(800, 575);
  const QScreen* screen = QApplication::primaryScreen();
  if (screen && screen->geometry().height() > 600) {
    const QRect g = screen->availableGeometry();
    move(g.x() + (g.width() - 800) / 2, g.y() + (g.height() - 575) / 2);
  } else {
    move(0, 0);
  }
}

void TMainForm::UpdateCaption() {
  setWindowTitle(ToQt("Ovix " + TextVariable("@TaxYear") + " No data file loaded"));
}

void TMainForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  AboutBtn->setToolTip(ToQt("About Ovix " + TextVariable("@TaxYear")));
  if (SplashForm) {
    SplashForm->raise();
    SplashForm->repaint();
  }
  Timer1->setSingleShot(true);
  Timer1->setInterval(2000);
  disconnect(Timer1, nullptr, this, nullptr);
  connect(Timer1, &QTimer::timeout, this, [this] { StartInterview(); });
  Timer1->start();
}

void TMainForm::StartInterview() {
  // From now on the timer ticks once a minute for the automatic save.
  disconnect(Timer1, nullptr, this, nullptr);
  AutoSaveClock.Restart();
  Timer1->setSingleShot(false);
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, [this] { AutoSaveTick(); });
  Timer1->start();
  if (SplashForm && !AboutShown) {
    // The interview shows once its first screen is built; until then the window stays empty.
    const CatalogueChoice first = ChooseScreenClass(InterviewSection * 100 + InterviewSubScreen);
    if (first.found && IsScreenClassRegistered(first.className)) InterviewBtnClick(nullptr);
    FreeSplash();
  }
}

void TMainForm::AutoSaveTick() {
  if (!AutoSaveClock.Tick(DataModified, ReturnIsLodged(), DataFileName)) return;
  try {
    if (ScreenShown && FrameWnd) FrameWnd->SaveScreen();
    SaveReturnFile(DataFileName);
  } catch (const EAbort&) {
    // The save has shown its box; the next due tick tries again.
  }
}

void TMainForm::InterviewBtnClick(QObject*) {
  // The form view comes with the paper-form view; until then the interview is the only view.
  if (FrameWnd && FrameWnd->isHidden()) {
    ScreenValid = true;
    FrameWnd->show();
    if (!ScreenShown) {
      FrameWnd->NavigatingBack = false;
      FrameWnd->ShowScreen();
    }
  }
}

void TMainForm::FileExitItemClick() {
  if (ScreenShown && FrameWnd) FrameWnd->SaveScreen();
  close();
}

bool TMainForm::event(QEvent* e) {
  if (static_cast<int>(e->type()) == WM_CLOSEPROGRAM) {
    FileExitItemClick();
    return true;
  }
  return QWidget::event(e);
}

void TMainForm::AboutBtnClick() {
  AboutShown = true;
  TAboutForm box(this);
  box.exec();
}

void TMainForm::HelpBtnClick() { platform::shell().ShowHelp(0); }

void TMainForm::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

}  // namespace ovix::shell
