// The screens that bring the program up to date from the maker's download site: the offer
// to check at the start of the interview (51), the notice that the lodgment service has
// reported an update (52), the check and download itself (50) and the screen that says
// the update has not been installed (53).
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "lodgment/ServerCommunication.h"
#include "lodgment/UpdateManager.h"
#include "lodgment/UpdateSignature.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/Clock.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/TextVariables.h"

namespace ovix::shell {

namespace updatescreens_cpp {

constexpr const char* kUpdateCaption = "Updates to Ovix";
constexpr int kUpdateHelp = 85;

// The interview-help button, and Prev for screen-reader users.
void ShowUpdateButtons() {
  // FrameWnd can be null, and then there are no buttons to set up; every function here that
  // touches the frame makes the same test first.
  if (!FrameWnd) return;
  FrameWnd->BtnIntHelp->show();
  if (ScreenReaderMode()) {
    FrameWnd->BtnPrev->setEnabled(true);
    FrameWnd->BtnPrev->show();
  }
}

// ---- The offer to check (51) ----

class TAutoUpdate : public TLodgmentScreen {
 public:
  // Builds the offer screen. The button posts a move to screen 50, where the check runs, while
  // Next goes through AnswerHandler to screen 0 without any check.
  explicit TAutoUpdate(QWidget* owner)
      : TLodgmentScreen(owner, kUpdateCaption, false, false, true, false, kUpdateHelp) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Updates to Ovix<.>", "",
            "Changes to the tax rules and corrections to Ovix may have been published since your copy of Ovix "
            "was made. Ovix can check the Fiscora website for updates and install them for you.",
            "", "You need a connection to the Internet to check for updates.", "",
            "Click <T1>Check for updates<.> to check now.", "Click <T1>Next<.> to continue without checking."});
    b.gap(10);
    CheckButton = AddButton(b, "btnCheckForUpdates", "Check for &updates");
    QObject::connect(CheckButton, &QPushButton::clicked, this, [] { PostShowScreen(0, 50); });
  }
  void FormShow() override {
    ShowUpdateButtons();
    AnswerHandler = [](QObject*) { GotoScreenId(0); };
  }
  QPushButton* CheckButton = nullptr;
};

// ---- The check and the download (50) ----

// The screen's own message: parameter 0 starts a check, 1 ends it with the number of
// files handed to the install step.
constexpr int kStartMessage = QEvent::User + 10;

// First names the phase and Second carries its argument: for phase 0 a value of 1 makes the run
// silent, for phase 1 it is the count that OnFinished reported.
class TStartEvent : public QEvent {
 public:
  TStartEvent(int first, int second) : QEvent(static_cast<QEvent::Type>(kStartMessage)), First(first), Second(second) {}
  int First;
  int Second;
};

// Carries no trailing slash, so StartCheck adds one before the control file name.
std::string DownloadBaseAddress() { return "https://" + UpdateHost() + "/content/downloads/ovix" + "2007"; }

// Runs one update check as a chain of posted events. FormShow creates the manager and posts phase
// 0; StartCheck wires the callbacks and runs the manager; OnFinished posts phase 1; EndSteps
// destroys the manager and either ends the program or moves on through LeaveStep. A non-null
// Manager therefore means that a check is pending or under way, and closing and leaving both
// depend on it.
class TWebDownload_50 : public TLodgmentScreen {
 public:
  explicit TWebDownload_50(QWidget* owner)
      : TLodgmentScreen(owner, kUpdateCaption, false, false, true, false, kUpdateHelp) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<s1;S12;T1>Checking for updates<.>", "<s1>",
                       "<s1>The program will now check the Fiscora website for any updates and report back if any are found.",
                       "<s2;S12;T1>Checking for updates<.>", "<s3;S12;T1>Checking for updates<.>",
                       "<s4;S12;T1>Downloading updates for OVIX<.>", "<s5;S12;T1>Checking for updates<.>",
                       "<s5>", "<s5><V1>"});
    // The error text is put into a label that reads markup, so it is escaped first; a "<" in it
    // would otherwise be taken for the start of a tag.
    TextLbl1->OnScreenTag = [this](TTextLbl*, int tag, std::string& text) {
      if (tag == 1) text = EscapeMarkup(LastError);
    };
    b.gap(10);
    BarCaption = b.label("File download progress");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    b.control(ProgressBar, 0, bkEdit, 20);
    TimeLabel = b.label("Estimated time to download");
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setEnabled(false);
    b.control(Memo, 0, bkEdit, 120);
    CancelButton = AddButton(b, "btnCancelDownload", "&Cancel download");
    // Only asks the manager to stop. The manager stays alive until EndSteps, so the screen still
    // counts as busy until then.
    QObject::connect(CancelButton, &QPushButton::clicked, this, [this] {
      if (Manager) Manager->Cancel();
    });
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) { LeaveStep(); };
    // Leaving while the download runs would take the screen away from under it.
    LeaveCheckHandler = [this](QObject*, bool& result) {
      if (Running) result = false;
    };
    TextLbl1->SetCurrentSection(1);
    ShowDownload(false);
    Memo->clear();
    // Created before the event is posted, so that a close or a Next arriving before StartCheck
    // already finds a check in progress.
    if (!Manager) Manager = std::make_unique<TUpdateManager>();
    ErrorFound = false;
    // Posted rather than called, so that FormShow returns before the blocking run begins.
    QCoreApplication::postEvent(this, new TStartEvent(0, 0));
  }

  // Refuses to close while a manager exists, unless the installer has been started. EndSteps drops
  // the manager before it asks the program to end, so this does not hold up that exit.
  void FormCloseQuery(QObject*, bool& canClose) override {
    if (Manager && !InstallerStarted) {
      AppMessageDlg("An internet connection with the Fiscora still exists.\r"
                    "This connection must be closed before leaving the screen.",
                    mtWarning, mbsOK);
      canClose = false;
    }
  }

  // The type number alone decides the cast to TStartEvent, so no other event class may be sent to
  // this screen with kStartMessage. Other events must go on to the base class, or the screen would
  // stop painting and reacting.
  bool event(QEvent* e) override {
    if (static_cast<int>(e->type()) != kStartMessage) return TLodgmentScreen::event(e);
    const auto* start = static_cast<TStartEvent*>(e);
    if (start->First == 0) StartCheck(start->Second);
    else if (start->First == 1) EndSteps(start->Second);
    return true;
  }

  std::unique_ptr<TUpdateManager> Manager;
  bool ErrorFound = false;
  // True only while Run is on the stack, which is narrower than Manager being set;
  // LeaveCheckHandler refuses to leave on this flag.
  bool Running = false;
  // The latest error status. It is not cleared between checks, so EndSteps reads it only when
  // ErrorFound is set.
  std::string LastError;
  // Clock time in days at which the current download began, set by OnStartDownload.
  double FileStartTime = 0;
  TTextLbl* TextLbl1 = nullptr;
  QLabel* BarCaption = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* TimeLabel = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // The casts give the braced list a single element type; with a mix of widget pointers the loop
  // would not compile.
  void ShowDownload(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(BarCaption), static_cast<QWidget*>(ProgressBar),
                       static_cast<QWidget*>(TimeLabel), static_cast<QWidget*>(Memo),
                       static_cast<QWidget*>(CancelButton)}) {
      w->setVisible(shown);
    }
  }

  // Next and Prev wait while the check runs; the cancel button and the close query act.
  void HoldNavigation() {
    if (!FrameWnd) return;
    FrameWnd->BtnNext->setEnabled(false);
    FrameWnd->BtnPrev->setEnabled(false);
  }
  void ReleaseNavigation() {
    if (!FrameWnd) return;
    FrameWnd->BtnNext->setEnabled(true);
    FrameWnd->BtnPrev->setEnabled(true);
  }

  // Sets up the manager and runs it to the end before returning. Every callback must be in place
  // before Run, since the whole check happens inside that call.
  void StartCheck(int second) {
    if (!Manager) Manager = std::make_unique<TUpdateManager>();
    TUpdateManager& m = *Manager;
    const std::string base = DownloadBaseAddress();
    m.SetSiteAddress(base);
    m.SetControlFileName("ovixupdate.txt");
    // The form type picks the product to look for: type 1 gives the code "OVIX2007_all" with the
    // key "OVIX", type 11 gives "OVIX2007_babybonus" with the key "Nuva".
    if (FormType == 1) {
      m.ProductCode = std::string("OVIX") + "2007" + "_all";
      m.ProductKey = "OVIX";
    } else if (FormType == 11) {
      m.ProductCode = std::string("OVIX") + "2007" + "_babybonus";
      m.ProductKey = "Nuva";
    } else {
      m.ProductCode = std::string("ovix") + "2007" + "_";
      m.ProductKey.clear();
    }
    m.SetURL(base + "/" + "ovixupdate.txt");
    // EndSteps destroys the manager, which is still inside Run when this fires. Posting the event
    // puts that off until the manager's own call has unwound.
    m.OnFinished = [this](TUpdateManager*, int count) { QCoreApplication::postEvent(this, new TStartEvent(1, count)); };
    // Answers from the manager's own InstallAllowed flag, without asking the user.
    m.OnAskInstall = [](TUpdateManager* self, const std::vector<std::string>&, bool& allow) {
      allow = self->InstallAllowed;
    };
    // Setting the sub-screen to 0 here steers LeaveStep: it no longer finds 50, so the user goes
    // on to screen 0 and not to the "not installed" screen 53.
    m.OnNoUpdates = [](TUpdateManager*, bool, bool&) {
      AppMessageDlg("There are no updates available for your system.", mtWarning, mbsOK);
      InterviewSubScreen = 0;
    };
    m.OnUpdatesFound = [this](TUpdateManager*, bool, bool& decline) { UpdatesFound(decline); };
    // Every status goes to the memo, but only failures are kept for EndSteps to show. A size error
    // after a cancel is the result of the user's own request, so it does not count as one.
    m.OnStatus = [this](TUpdateManager* self, const std::string& text, int code, int) {
      Memo->appendPlainText(platform::qt::ToQt(text));
      if (code == wusError || code == wusFailure || (code == wusSizeError && !self->CancelRequested)) {
        ErrorFound = true;
        LastError = text;
      }
    };
    m.OnFileProgress = [this](TUpdateManager*, const std::string& file, long long pos, long long size) {
      // The clock counts in days, so the difference is multiplied by 86400 to give seconds: 0.0005
      // of a day is 43.2 seconds.
      const double elapsed = (platform::clock().Now() - FileStartTime) * 86400.0;
      const TDownloadProgress p = DownloadProgress(file, pos, size, elapsed);
      ProgressBar->setValue(p.BarPosition);
      BarCaption->setText(platform::qt::ToQt(p.BarCaption));
      TimeLabel->setText(platform::qt::ToQt(p.TimeLabel));
    };
    m.OnStartDownload = [this](TUpdateManager*) { FileStartTime = platform::clock().Now(); };
    // Running and the held navigation are undone as soon as Run returns, and the callbacks touch
    // widgets, which Qt allows only on the interface thread. Both need the run to stay on this
    // thread.
    m.SetThreaded(false);
    // Downloads go to the program's private work folder, never the program's own folder.
    const std::string work = platform::WorkFolder();
    // An empty work folder leaves the download folder empty too, rather than turning it into a
    // relative "updates". The joining relies on the work folder ending in a separator.
    m.DownloadFolder = work.empty() ? std::string() : work + "updates";
    m.TempFolder = work;
    m.AskBeforeDownload = true;
    m.Silent = second == 1;
    // Off during the check itself; UpdatesFound turns it on once there is something to download.
    m.ReportProgress = false;
    m.ConfirmCancel = false;
    Running = true;
    HoldNavigation();
    // Catching here lets the lines below still clear Running and give the buttons back.
    try {
      m.Run();
    } catch (const std::exception&) {
      // The run has ended through OnFinished; a folder that cannot be made reports nothing more.
    }
    Running = false;
    ReleaseNavigation();
  }

  // Called from inside Run, so Manager is set. The user is asked only when the last entry in the
  // history is the offer, 51; by any other route the download goes ahead unasked.
  void UpdatesFound(bool& decline) {
    decline = false;
    if (!ScreenHistory.empty() && ScreenHistory.back() == 51) {
      decline = AppMessageDlg("Updates are available for your system.\rDo you wish to download them from the Fiscora?",
                              mtConfirmation, mbsYesNo) == platform::MsgResult::No;
    }
    if (decline) {
      SetNextScreen(53);
      DataModified = false;
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
      return;
    }
    Manager->ReportProgress = true;
    TextLbl1->SetCurrentSection(4);
    ShowDownload(true);
  }

  // Dropping the manager comes before anything that leaves: with it still set, LeaveStep would
  // only cancel again and FormCloseQuery would refuse the program's exit. A count other than 0
  // ends the program; 0 shows the stored error, if there was one, and moves on.
  void EndSteps(int count) {
    ProgressBar->setValue(0);
    BarCaption->setText("File download progress");
    TimeLabel->setText("Estimated time to download");
    Manager.reset();
    if (count != 0) {
      if (RequestProgramEnd) RequestProgramEnd();
      return;
    }
    if (ErrorFound) AppMessageDlg("Error checking web updates: \r" + LastError, mtError, mbsOK);
    LeaveStep();
  }

  // Has two roles. While a manager exists it only cancels, and the actual move follows when
  // EndSteps calls it again. Without one it moves on: a sub-screen still at 50 becomes 53, while
  // the 0 set by OnNoUpdates stands.
  void LeaveStep() {
    if (Manager) {
      Manager->Cancel();
      return;
    }
    InterviewSection = 0;
    if (InterviewSubScreen == 50) InterviewSubScreen = 53;
    DataModified = false;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
};

// ---- The lodgment service's update notice (52) ----

// Out of the history, with the interview-help button and Next and Close enabled.
void ShowAsUpdateNotice() {
  if (!FrameWnd) return;
  FrameWnd->AddToHistory = false;
  FrameWnd->BtnNext->setEnabled(true);
  FrameWnd->BtnCancel->setEnabled(true);
  ShowUpdateButtons();
}

class TfrmProceedWithPatching : public TLodgmentScreen {
 public:
  explicit TfrmProceedWithPatching(QWidget* owner)
      : TLodgmentScreen(owner, kUpdateCaption, false, false, true, false, kUpdateHelp) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>An update to Ovix is needed<.>", "",
            "The Fiscora has told Ovix that an update to the program has been published, which must be "
            "installed before you can continue.",
            "", "Click <T1>Next<.> to download and install the update from the Fiscora website."});
  }
  void FormShow() override {
    ShowAsUpdateNotice();
    AnswerHandler = [](QObject*) {
      // The notice is shown once and then cleared, so a second Next does not repeat it. A notice
      // of blanks counts as none, and screen 50 follows either way.
      if (!Trim(GetFieldStr(UpdateNoticeField)).empty()) {
        AppMessageDlg(GetFieldStr(UpdateNoticeField), mtInformation, mbsOKHelp, kUpdateHelp);
        SetFieldStr(UpdateNoticeField, "");
      }
      SetNextScreen(50);
    };
  }
};

// ---- The update was not installed (53) ----

class TfrmCommunicationError : public TLodgmentScreen {
 public:
  explicit TfrmCommunicationError(QWidget* owner)
      : TLodgmentScreen(owner, kUpdateCaption, false, false, true, true, kUpdateHelp) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Update not installed<.>", "", "The update to Ovix has not been installed.", "",
            "You can check for updates again later from the start of Ovix.", "",
            "Click <T1>Next<.> to continue."});
  }
  void FormShow() override {
    ShowAsUpdateNotice();
    AnswerHandler = [](QObject*) {
      // Goes back to the second-last screen in the history, or to 0 when there are fewer than two.
      // An id is section times 100 plus sub-screen, so 8205 gives 82 and 5. The offer, 51, becomes
      // 0, so that the user is not asked to check again.
      const int id = ScreenHistory.size() >= 2 ? ScreenHistory[ScreenHistory.size() - 2] : 0;
      InterviewSection = id / 100;
      InterviewSubScreen = id == 51 ? 0 : id % 100;
    };
  }
};

template <class T>
void Register(const char* name) {
  // The lambda keeps the pointer and not a copy of the text, so the name must outlive the
  // registration, as a string literal does. No screen is built until the lambda is called.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace updatescreens_cpp

void RegisterUpdateScreens() {
  using namespace updatescreens_cpp;
  Register<TAutoUpdate>("TAutoUpdate");
  Register<TWebDownload_50>("TWebDownload_50");
  Register<TfrmProceedWithPatching>("TfrmProceedWithPatching");
  Register<TfrmCommunicationError>("TfrmCommunicationError");
}

}  // namespace ovix::shell
