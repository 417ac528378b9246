#include "shell/MainForm.h"

#include <unistd.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <cstdlib>
#include <filesystem>

#include "checking/SettledReturn.h"
#include "calc/RecomputeAll.h"
#include "platform/Shell.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "printing/qt/PagePicture.h"
#include "printing/qt/PreviewForm.h"
#include "shell/AboutForm.h"
#include "shell/ChildForm.h"
#include "shell/DialogInputNames.h"
#include "shell/FormView.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewRules.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/KeyboardHelpers.h"
#include "shell/ModuleLibraries.h"
#include "shell/ModuleStartNote.h"
#include "shell/OneLineText.h"
#include "shell/ScreenCatalogue.h"
#include "shell/SmallDialogs.h"
#include "shell/WindowUtilities.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "lodgment/LodgeReturn.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Tracer.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"


namespace ovix::shell {

using platform::qt::ToQt;

TMainForm* MainForm = nullptr;
std::string ApplicationHelpFile;
int HintHidePause = 10000;

namespace mainform_cpp {

constexpr int ButtonBarHeight = 32;

// The keys the preview window pages and scrolls with.
bool PreviewKey(int key) {
  return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End ||
         key == Qt::Key_Up || key == Qt::Key_Down;
}
constexpr const char* SaveQuestion = "Do you wish to save your current file?";

bool IsExecutableFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

struct Range {
  int first, last, to;
};
// Section 0: the roll-over and import wizards restart at their first screen.
constexpr Range kSection0[] = {{0, 2, 7}, {11, 11, 11}, {13, 13, 11}, {15, 17, 11}, {14, 14, 3},
                               {24, 24, 3}, {21, 21, 21}, {23, 23, 21}, {25, 27, 21}};
// Section 20: the capital gains screens restart at the first screen of their group.
constexpr Range kSection20[] = {{6, 17, 6},   {18, 30, 18}, {31, 41, 31}, {42, 51, 42},
                                {52, 61, 52}, {62, 71, 62}, {72, 81, 72}, {82, 84, 82},
                                {85, 87, 85}, {88, 95, 88}, {96, 98, 96}};

}  // namespace mainform_cpp

std::string FindCalculatorProgram(const std::string& pathList) {
  std::vector<std::filesystem::path> folders;
  std::size_t start = 0;
  while (start <= pathList.size()) {
    const std::size_t end = std::min(pathList.find(':', start), pathList.size());
    const std::filesystem::path folder(pathList.substr(start, end - start));
    if (folder.is_absolute()) folders.push_back(folder);
    start = end + 1;
  }
  for (const char* name : CalculatorPrograms) {
    for (const auto& folder : folders) {
      const auto candidate = folder / name;
      if (mainform_cpp::IsExecutableFile(candidate)) return candidate.string();
    }
  }
  return {};
}

namespace mainform_cpp {

// The screen a return opens at: the one it was saved at, or inside a module the screen that
// leads to it; a position that is no screen (a damaged file opened all the same) opens at the
// last screen of its history that can be shown, else at Getting Started.
int OpenedScreen(int section, int subScreen, const std::vector<int>& history) {
  if (IsScreenPosition(section, subScreen, IsInterviewScreen)) {
    return OpenedScreenOutsideModules(MakeScreenId(section, subScreen), history);
  }
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (CanShowScreen(*it)) return *it;
  }
  return GettingStartedScreenId;
}

}  // namespace mainform_cpp

void RemapOpenedPosition(int& section, int& subScreen) {
  using mainform_cpp::Range;
  auto apply = [&subScreen](const auto& table) {
    for (const Range& r : table) {
      if (subScreen >= r.first && subScreen <= r.last) {
        subScreen = r.to;
        return;
      }
    }
  };
  if (section == 0) apply(mainform_cpp::kSection0);
  else if (section == 20) apply(mainform_cpp::kSection20);
  else if (section == 21 && subScreen >= 4 && subScreen <= 7) subScreen = 3;
  else if (section == 82 && subScreen > 1) subScreen = 1;
}

TMainForm::TMainForm(const std::vector<std::string>& commandLine, QWidget* parent) : QWidget(parent) {
  setObjectName("MainForm");
  MainForm = this;
  AboutShown = false;
  AskSaveOnNew = true;
  OpenRequested = false;
  CreateFieldStore();
  SetFieldDefaults();
  ReadCommandLine(commandLine);
  // A return read from its file (a new file written and opened, a return opened again)
  // is named in the caption.
  SetReturnLoadedHook([this] { UpdateCaption(); });
  // The reader asks about a file whose screen history names a screen the interview does
  // not have.
  SetScreenNumberCheck(IsInterviewScreen);

  SpeedPanel = new QWidget(this);
  SpeedPanel->setObjectName("SpeedPanel");
  SpeedPanel->setGeometry(0, 0, 800, mainform_cpp::ButtonBarHeight);
  auto* bar = new QHBoxLayout(SpeedPanel);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(1);
  // Nine buttons share the 800 pixels: tight padding so that every caption shows whole.
  SpeedPanel->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 7px; }"));
  auto button = [&](const char* name, const char* caption, bool visible) {
    auto* b = new QPushButton(caption, SpeedPanel);
    b->setObjectName(name);
    b->setToolTipDuration(HintHidePause);
    b->setVisible(visible);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bar->addWidget(b);
    return b;
  };
  NewBtn = button("NewBtn", "New", false);
  OpenBtn = button("OpenBtn", "Open", false);
  SaveBtn = button("SaveBtn", "Save", false);
  InterviewBtn = button("InterviewBtn", "View Tax Return", false);
  InterviewBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  CalculBtn = button("CalculBtn", "Calculator", false);
  NotesBtn = button("NotesBtn", "Notes", false);
  Infobtn = button("Infobtn", "Additional Information", false);
  bar->addStretch(1);
  AboutBtn = button("AboutBtn", "About Ovix", true);
  HelpBtn = button("HelpBtn", "Help", true);
  for (QPushButton* b : SpeedPanel->findChildren<QPushButton*>()) GiveCommandKey(b);
  connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(InterviewBtn, &QPushButton::clicked, this, [this] { InterviewBtnClick(InterviewBtn); });
  connect(CalculBtn, &QPushButton::clicked, this, [this] { CalculBtnClick(); });
  connect(NotesBtn, &QPushButton::clicked, this, [this] { NotesClick(); });
  connect(Infobtn, &QPushButton::clicked, this, [this] { InfobtnClick(); });
  connect(AboutBtn, &QPushButton::clicked, this, [this] { AboutBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");

  // The form view and the interview window share the client area below the button bar.
  const QRect client(0, mainform_cpp::ButtonBarHeight, 800, 575 - mainform_cpp::ButtonBarHeight);
  MainPanel = new TFormView(this);
  MainPanel->setObjectName("MainPanel");
  MainPanel->setGeometry(client);
  MainPanel->hide();
  MainPanel->OnShowInterview = [this] { InterviewBtnClick(nullptr); };
  // The recompute-all draws the page shown again when its fields changed.
  SetFormViewRedrawHook([this] {
    if (FormViewShowing()) MainPanel->RedrawShownPage();
  });
  auto* frame = new TFrameWnd(this, this);
  frame->setGeometry(client);
  frame->hide();
  ScreenShown = false;
  // The interview starts at the update check, or the screen-reader welcome.
  InterviewSection = 0;
  InterviewSubScreen = VisionImpairedMode ? 41 : 51;

  AutoSaveClock.Restart();
  DataModified = false;
  DataFileName.clear();
  ReadingLastYearFile = false;

  ExecSaveBox = [](TfrmSaveBox& box) { return box.exec() == QDialog::Accepted; };
  InputQuery = [this](const std::string& caption, const std::string& prompt, std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(this, ToQt(caption), ToQt(prompt), QLineEdit::Normal, ToQt(value), &ok);
    if (ok) value = platform::qt::FromQt(text);
    return ok;
  };
  StartProgram = [](const std::string& program, const std::string& folder) {
    return QProcess::startDetached(QString::fromStdString(program), {}, QString::fromStdString(folder));
  };
  ProgramSearchPath = [] {
    const char* path = std::getenv("PATH");
    return std::string(path ? path : "");
  };
  qApp->installEventFilter(this);

  // The help file of the year in the program's folder, else the plain one, else the year's name.
  ApplicationHelpFile = FindHelpFile("");
  FixMainWindowSize();
  setWindowTitle(ToQt("Ovix " + TextVariable("@TaxYear") + " No data file loaded"));
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  ResetModuleState();
  SetFormViewRedrawHook(nullptr);
  SetReturnLoadedHook(nullptr);
  SetScreenNumberCheck(nullptr);
  if (MainForm == this) MainForm = nullptr;
  delete NotesForm.data();
  delete InfoForm.data();
  delete FrameWnd;
  delete MainPanel;
  MainPanel = nullptr;
  FreeFieldStore();
}

void TMainForm::FixMainWindowSize() {
  // A fixed window: 800 wide with a client area 575 high.
  setFixedSize(800, 575);
  TraceInfo(Format("MainForm: (Height: %d; Width: %d; ClientHeight: %d; ClientWidth: %d)",
                   {static_cast<long long>(height()), static_cast<long long>(width()), static_cast<long long>(height()),
                    static_cast<long long>(width())}));
  const QScreen* screen = QApplication::primaryScreen();
  if (screen && screen->geometry().height() > 600) {
    const QRect g = screen->availableGeometry();
    move(g.x() + (g.width() - 800) / 2, g.y() + (g.height() - 575) / 2);
  } else {
    move(0, 0);
    if (screen && screen->availableGeometry().height() < frameGeometry().height()) ShowLowScreenResWarning(this);
  }
}

void TMainForm::UpdateCaption() { setWindowTitle(ToQt(MainWindowCaption(ReturnIsLodged()))); }

void TMainForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  AboutBtn->setToolTip(ToQt("About Ovix " + TextVariable("@TaxYear")));
  if (SplashForm) {
    SplashForm->raise();
    SplashForm->repaint();
  }
  // The first screen is due two seconds after the window shows: a precise timer keeps it
  // within a few milliseconds (a coarse one may fire up to 5% early or late).
  Timer1->setTimerType(Qt::PreciseTimer);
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
  Timer1->setTimerType(Qt::CoarseTimer);
  Timer1->setSingleShot(false);
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  started_ = true;
  MainFormResize();
  if (SplashForm && !AboutShown) {
    // The interview shows once its first screen is built; until then the window stays empty.
    const CatalogueChoice first = ChooseScreenClass(InterviewSection * 100 + InterviewSubScreen);
    if (first.found && IsScreenClassRegistered(first.className)) InterviewBtnClick(nullptr);
    // The keyboard the splash held (or that no window of the program has yet, at its start)
    // goes to the window, so that the first screen's focus shows at once.
    const QWidget* active = QApplication::activeWindow();
    const bool takeKeyboard = !active || active == SplashForm;
    FreeSplash();
    if (takeKeyboard && isVisible()) {
      raise();
      activateWindow();
    }
  }
  // A module library that ended the last run as it started is named, and held back.
  TellOfModuleLibraryThatEndedOvix();
}

// ---- File commands ----

std::string TMainForm::RunFileDialog(TSaveBoxMode mode) {
  TfrmSaveBox box(this);
  if (mode == TSaveBoxMode::Open) box.PrepareOpen();
  else box.PrepareSave();
  box.StartWith(DataFileName);
  if (!ExecSaveBox || !ExecSaveBox(box)) return {};
  return box.FileName;
}

bool TMainForm::CloseInfoWindow() {
  if (!InfoForm) return true;
  if (!InfoForm->close()) return false;  // its text holds characters the schedule refuses
  InfoForm = nullptr;
  return true;
}

void TMainForm::CloseNotesWindow() {
  if (!NotesForm) return;
  NotesForm->close();
  NotesForm = nullptr;
}

void TMainForm::FreeShownScreen() {
  if (!ScreenShown && !CurrentScreen) return;
  // The screen may be the one whose handler got here: it goes once the event runs out.
  if (CurrentScreen) {
    CurrentScreen->hide();
    CurrentScreen->deleteLater();
  }
  CurrentScreen = nullptr;
  AnswerHandler = nullptr;
  LeaveCheckHandler = nullptr;
  ScreenShown = false;
}

void TMainForm::TakeShownScreenValues() {
  if (!ScreenShown || !FrameWnd) return;
  FrameWnd->SaveScreen();
  if (CurrentWorksheetKind != 0) FrameWnd->StoreWorksheet();
}

void TMainForm::ClearFormViewBoxes() {
  MainPanel->ClearBoxes();
}

void TMainForm::ShowFileButtons(bool visible) {
  for (QPushButton* b : {NewBtn, OpenBtn, SaveBtn, InterviewBtn, CalculBtn, NotesBtn, Infobtn}) b->setVisible(visible);
}

bool TMainForm::SaveReturn(bool askedByUser) {
  struct SavingFlag {
    SavingFlag() {
      if (FrameWnd) FrameWnd->Saving = true;
    }
    ~SavingFlag() {
      if (FrameWnd) FrameWnd->Saving = false;
    }
  } saving;
  if (ReturnIsLodged()) {
    ShowReturnLockedMessage();
    return false;
  }
  if (ScreenShown && FrameWnd) {
    if (FrameWnd->FileCommandsLocked()) {
      AppMessageDlg("You must complete this section before saving.", mtWarning, mbsOK);
      return false;
    }
    if (!FrameWnd->CanLeaveScreen()) return false;
  }
  QToolTip::hideText();
  TakeShownScreenValues();
  // What is typed in the open notes is saved with the return.
  if (NotesForm) NotesForm->TakeText();
  if (Trim(GetFieldStr(1)).empty()) {
    // No tax file number, no file key: the user is taken to the personal details instead, or,
    // before the return has a file, told so beside the control they are in.
    if (DataFileName.empty()) {
      if (askedByUser) {
        QWidget* focus = QApplication::focusWidget();
        ShowKeyNote(focus && focus->window() == this ? focus : static_cast<QWidget*>(SaveBtn), keynote::SaveNeedsTFN());
      }
      return false;
    }
    if (FormViewShowing()) InterviewBtnClick(nullptr);
    InterviewSection = 1;
    InterviewSubScreen = 2;
    if (FrameWnd) FrameWnd->ShowScreen();
    return false;
  }
  const std::string chosen = RunFileDialog(TSaveBoxMode::Save);
  if (chosen.empty()) return false;
  const std::string previous = DataFileName;
  DataFileName = chosen;
  // The saved return carries derived fields that a further recompute would not change.
  Services().settleDerivedFields();
  try {
    SaveReturnFile(DataFileName);
  } catch (const EAbort& e) {
    // The box has said why; the return keeps the file it had.
    AutoSaveClock.SetTooLargeTold(dynamic_cast<const EReturnTooLargeAbort*>(&e) != nullptr);
    DataFileName = previous;
    return false;
  }
  AutoSaveClock.SetTooLargeTold(false);
  DataModified = false;
  ReleaseReturnFileFromModule();
  UpdateCaption();
  return true;
}

void TMainForm::AutoSave(const std::string& name) {
  // While a module owns the return file (or its file did not read back) nothing is
  // saved over it by itself.
  if (ReturnIsLodged() || ModuleOwnsReturnFile()) return;
  if (name.empty()) {
    SaveReturn(false);
    return;
  }
  DataFileName = name;
  if (ScreenShown && FrameWnd && (LeaveCheckHandler || FrameWnd->FileCommandsLocked())) return;
  Services().settleDerivedFields();
  try {
    SaveReturnFile(name, !AutoSaveClock.TooLargeTold());
    AutoSaveClock.SetTooLargeTold(false);
    DataModified = false;
  } catch (const EReturnTooLargeAbort&) {
    // Told once (by this save or one before it), not every few minutes; the changes stay
    // marked, and closing asks about them.
    AutoSaveClock.SetTooLargeTold(true);
  } catch (const EAbort&) {
    // The save has shown its box; the changes stay marked for the next save.
  }
}

void TMainForm::Timer1Timer() {
  // While a modal window waits for the user the minute does not count.
  if (QApplication::activeModalWidget()) return;
  if (!AutoSaveClock.Tick(DataModified, ReturnIsLodged())) return;
  const bool running = Timer1->isActive();
  Timer1->stop();
  AutoSave(DataFileName);
  if (running) Timer1->start();
}

void TMainForm::OpenBtnClick() {
  if (!CloseInfoWindow()) return;
  // What is typed into the shown screen counts as a change of the open return.
  TakeShownScreenValues();
  if (DataModified && !ReturnIsLodged()) {
    const auto answer = AppMessageDlg(mainform_cpp::SaveQuestion, mtConfirmation, mbsYesNoCancel);
    if (answer == platform::MsgResult::Cancel) return;
    if (answer == platform::MsgResult::Yes && !SaveReturn()) return;
  }
  OpenReturn();
}

void TMainForm::OpenReturn() {
  if (!CloseInfoWindow()) return;
  const std::string chosen = RunFileDialog(TSaveBoxMode::Open);
  if (!chosen.empty()) {
    // The notes go into the return that is open now (and count as its change).
    CloseNotesWindow();
    // What a failed load gives back: the open return with its file name, changed flag
    // and review list.
    TOpenReturnSnapshot before;
    before.Take();
    ResetFileState();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    EnteredTFN.clear();
    std::string typed;
    if (InputQuery && InputQuery("Tax File Number", "Enter the tax file number for this file:", typed)) {
      EnteredTFN = KeepCharsInSet(typed, "0123456789");
      bool failed = false;
      try {
        failed = OpenReturnKeepingCurrentOnFailure(chosen, &before) != rfOk;
      } catch (const EAbort&) {
        failed = true;
      }
      if (failed) {
        // The box has said why; the return that was open stays open, with its file name,
        // its screen and its unsaved changes.
        EnteredTFN.clear();
        return;
      }
      if (ReturnIsLodged()) ShowReturnLockedMessage();
      FreeShownScreen();
      if (EnteredTFN.empty() || EnteredTFN != FileKeyText) {
        InterviewSection = 0;
        InterviewSubScreen = 0;
        if (!DataFileName.empty()) {
          try {
            OpenReturnKeepingCurrentOnFailure(DataFileName);
          } catch (const EAbort&) {
            EnteredTFN.clear();
            return;
          }
          if (ReturnIsLodged()) ShowReturnLockedMessage();
        } else {
          ClearAllFields();
          ClearScreenHistory();
          ClearFormViewBoxes();
          SetFieldDefaults();
          AutoSaveClock.Restart();
          InterviewSection = 0;
          InterviewSubScreen = 0;
          ResetFileState();
        }
        Services().recalculateDerivedFields();
        RefreshFormView();
        UpdateCaption();
      } else {
        Services().recalculateDerivedFields();
        OpenRequested = false;
        DataModified = false;
        DataFileName = chosen;
        ReleaseReturnFileFromModule();
        SetFieldStr(1300, "EI");
        ResetWorksheetState();
        WorksheetNames.reset();
        if (FrameWnd) FrameWnd->ActionPanel->hide();
        // A return saved inside a module (as it is before the module's library starts)
        // opens at the screen that leads to the module.
        const int opened = mainform_cpp::OpenedScreen(InterviewSection, InterviewSubScreen, ScreenHistory);
        InterviewSection = opened / 100;
        InterviewSubScreen = opened % 100;
        RemapOpenedPosition(InterviewSection, InterviewSubScreen);
        if (FrameWnd) {
          FrameWnd->LastSection = InterviewSection;
          // The navigator shows where it showed on the walk that made the return, whichever
          // return was open before.
          FrameWnd->SetSetupComplete(SetupCompleteOnOpening(MakeScreenId(InterviewSection, InterviewSubScreen),
                                                            ScreenHistory, FieldChecked(2235)));
        }
        if (FormViewShowing()) InterviewBtnClick(nullptr);
        else RefreshFormView();
        SpeedPanel->show();
        ShowFileButtons(true);
        AutoSaveClock.Restart();
        UpdateCaption();
      }
    } else {
      // No tax file number: no return is open. The shown screen goes without being saved
      // into the emptied store.
      FreeShownScreen();
      InterviewSection = 0;
      InterviewSubScreen = 0;
      ClearAllFields();
      ClearScreenHistory();
      ResetFileState();
      DataFileName.clear();
      ClearFormViewBoxes();
      SetFieldDefaults();
      UpdateCaption();
    }
  }
  EnteredTFN.clear();
  if (FrameWnd) FrameWnd->ShowScreen();
}

void TMainForm::NewBtnClick() {
  if (!CloseInfoWindow()) return;
  if (FrameWnd) FrameWnd->SetSetupComplete(false);
  if (AskSaveOnNew) TakeShownScreenValues();
  if (DataModified && !ReturnIsLodged() && AskSaveOnNew) {
    const auto answer = AppMessageDlg(mainform_cpp::SaveQuestion, mtConfirmation, mbsYesNoCancel);
    if (answer == platform::MsgResult::Cancel) return;
    if (answer == platform::MsgResult::Yes && !SaveReturn()) return;
  }
  AskSaveOnNew = true;
  CloseNotesWindow();
  FreeShownScreen();
  ClearAllFields();
  ClearFormViewBoxes();
  SetFieldDefaults();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  ResetFileState();
  DataFileName.clear();
  ReleaseReturnFileFromModule();
  UpdateCaption();
  InterviewSection = 0;
  InterviewSubScreen = 2;
  AutoSaveClock.Restart();
  ShowFileButtons(false);
  if (FrameWnd) FrameWnd->ActionPanel->hide();
  ClearScreenHistory();
  if (FrameWnd && !FrameWnd->isHidden()) {
    RefreshFormView();
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  } else {
    InterviewBtnClick(nullptr);
  }
  DataModified = false;
}

// ---- Closing ----

void TMainForm::FileExitItemClick() {
  TakeShownScreenValues();
  close();
}

bool TMainForm::FormCloseQuery() {
  bool canClose = true;
  // A screen busy with the outside world (the web update's download) may keep the program open.
  if (ScreenShown && CurrentScreen) CurrentScreen->FormCloseQuery(this, canClose);
  if (canClose && ScreenShown && FrameWnd && FrameWnd->FileCommandsLocked()) {
    AppMessageDlg("You must complete this section before closing.", mtWarning, mbsOK);
    canClose = false;
  }
  // The text of the open notepads is part of the return the question is about, as for Open
  // and New; they stay open should the user cancel. The additional information keeps the
  // program open while it holds characters the schedule refuses.
  if (canClose && InfoForm && !InfoForm->FormCloseQuery()) canClose = false;
  if (canClose) {
    for (TNotepadForm* pad : {NotesForm.data(), InfoForm.data()}) {
      if (pad) pad->TakeText();
    }
  }
  // However the window is closed, what is typed into the shown screen is part of the
  // return the question is about.
  if (canClose) TakeShownScreenValues();
  if (canClose && DataModified && !ReturnIsLodged() && !DataFileName.empty()) {
    switch (AppMessageDlg(mainform_cpp::SaveQuestion, mtConfirmation, mbsYesNoCancel)) {
      case platform::MsgResult::Cancel:
        canClose = false;
        if (FrameWnd) FrameWnd->repaint();
        break;
      case platform::MsgResult::Yes: canClose = SaveReturn(); break;
      default: break;
    }
  }
  if (canClose) {
    // The lodgment's files live in the private work folder, never the current folder.
    DeleteLodgmentWorkFiles(true);
    // The interview window goes with this window, which owns it.
    if (FrameWnd) FrameWnd->hide();
  } else if (FrameWnd) {
    FrameWnd->Closing = false;
  }
  return canClose;
}

void TMainForm::FormClose() {
  // The program ends as it should: a start of a module library given up ended none of it.
  ClearModuleStartNotes();
  platform::qt::CloseHelpWindow();
  ResetFileState();
  DeleteLodgmentWorkFiles(true);
  delete NotesForm.data();
  delete InfoForm.data();
  Timer1->stop();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  if (closed_) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  closed_ = true;
  FormClose();
  e->accept();
}

bool TMainForm::event(QEvent* e) {
  switch (static_cast<int>(e->type())) {
    case WM_CLOSEPROGRAM:
      FileExitItemClick();
      return true;
    case WM_OPENRETURN:
      OpenRequested = true;
      OpenReturn();
      return true;
    default: return QWidget::event(e);
  }
}

// ---- Views ----

bool TMainForm::FormViewShowing() const { return MainPanel && !MainPanel->isHidden(); }

void TMainForm::InterviewBtnClick(QObject*) {
  if (!FrameWnd) return;
  if (FrameWnd->isHidden()) {
    InterviewBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    InterviewBtn->setText("View Tax Return");
    GiveCommandKey(InterviewBtn);
    ScreenValid = true;
    MainPanel->hide();
    FrameWnd->show();
    if (!ScreenShown) {
      FrameWnd->NavigatingBack = false;
      FrameWnd->ShowScreen();
    }
    return;
  }
  if (InterviewBtn->isHidden()) return;
  if (ScreenShown) {
    const int section = InterviewSection, sub = InterviewSubScreen;
    const TAnswerHandler handler = AnswerHandler;
    if (!FrameWnd->BtnNext->isHidden() && AnswerHandler) {
      FrameWnd->BtnNext->setFocus();
      const TAnswerHandler h = AnswerHandler;
      h(nullptr);
      AnswerHandler = nullptr;
    }
    // The verification screen is left without its check.
    if (InterviewScreenId != 8205 && !FrameWnd->CanLeaveScreen()) {
      InterviewSection = section;
      InterviewSubScreen = sub;
      InterviewScreenId = MakeScreenId(section, sub);
      AnswerHandler = handler;
      return;
    }
    FrameWnd->SaveScreen();
    if (CurrentWorksheetKind != 0) FrameWnd->CloseWorksheets();
    delete CurrentScreen;
    CurrentScreen = nullptr;
    LeaveCheckHandler = nullptr;
    ScreenShown = false;
    InterviewSection = section;
    InterviewSubScreen = sub;
  }
  InterviewBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  InterviewBtn->setText("Return to Interview");
  GiveCommandKey(InterviewBtn);
  Services().recalculateDerivedFields();
  RefreshFormView();
  TabSetChange(MainPanel->TabSet->currentIndex());
  MainPanel->show();
  // The keys of the form view (paging, the tabs) work at once, and a reader hears the view
  // and its page as the keyboard lands on it (a widget not yet shown takes the focus silently).
  MainPanel->Image->setFocus();
  FrameWnd->hide();
}

void TMainForm::MainFormResize() {
  const QRect client(0, mainform_cpp::ButtonBarHeight, width(), height() - mainform_cpp::ButtonBarHeight);
  MainPanel->setGeometry(client);
  MainPanel->MainFormResize(client.width());
}

void TMainForm::RefreshFormView() { MainPanel->RefreshFormView(); }

void TMainForm::TabSetChange(int newTab) {
  if (MainPanel->TabSet->currentIndex() != newTab) MainPanel->TabSet->setCurrentIndex(newTab);  // draws the page
  else MainPanel->TabSetChange(newTab);
}

// ---- Buttons ----

void TMainForm::CalculBtnClick() {
  CalculBtn->setEnabled(false);
  const std::string program = FindCalculatorProgram(ProgramSearchPath ? ProgramSearchPath() : std::string());
  if (program.empty()) {
    ShowInfoMessage(std::string("Can't find ") + CalculatorDisplayName + "...");
  } else {
    CalculatorResult = StartProgram && StartProgram(program, std::filesystem::path(program).parent_path().string());
  }
  QCoreApplication::processEvents();
  CalculBtn->setEnabled(true);
}

void TMainForm::NotesClick() {
  if (!NotesForm) {
    NotesForm = new TNotesForm(this);
    NotesForm->FormShow();
  }
  platform::qt::ShowWithKeyboard(NotesForm);
}

void TMainForm::InfobtnClick() {
  if (!InfoForm) {
    InfoForm = new TInfoForm(this);
    InfoForm->FormShow();
  }
  platform::qt::ShowWithKeyboard(InfoForm);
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

// ---- Keys ----

void TMainForm::AppMessage(int key) {
  if (key == Qt::Key_F1) {
    // A dialog with a help topic of its own (the low resolution warning) shows that topic.
    if (const QWidget* modal = QApplication::activeModalWidget()) {
      if (const int context = modal->property("HelpContext").toInt(); context > 0) {
        platform::shell().ShowHelp(context);
        return;
      }
    }
    if (FrameWnd && !FrameWnd->isHidden()) FrameWnd->BtnIntHelpClick(FrameWnd->BtnIntHelp);
    else HelpBtnClick();
    return;
  }
  if (!FormViewShowing()) return;
  QScrollBar* bar = MainPanel->ScrollBox->verticalScrollBar();
  const int boxHeight = MainPanel->ScrollBox->viewport()->height();
  int step = 0;
  switch (key) {
    case Qt::Key_PageUp: step = 10 - boxHeight; break;
    case Qt::Key_PageDown: step = boxHeight - 10; break;
    case Qt::Key_Up: step = -10; break;
    case Qt::Key_Down: step = 10; break;
    default: return;
  }
  // A screen down or up, the page's foot or head passed to the next page or the one before, a
  // reader told each press where it leaves them.
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    const auto scroll = [bar, step](int) {
      if (step > 0 ? bar->value() >= bar->maximum() : bar->value() <= 0) return false;
      bar->setValue(bar->value() + step);
      return true;
    };
    PageOnByKey(MainPanel->Image, step > 0 ? 1 : -1, scroll, [this](int direction) { return MainPanel->TurnPage(direction); });
    return;
  }
  // A reader reads the page row by row, and the next page once it has read the last.
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const ReaderStep read =
        ReadOnByKey(MainPanel->Image, key == Qt::Key_Down ? 1 : -1, [this](int direction) { return MainPanel->TurnPage(direction); });
    if (read == ReaderStep::Row) bar->setValue(bar->value() + step);
    if (read != ReaderStep::NotReading) return;
  }
  if (step > 0 && bar->value() >= bar->maximum()) {
    MainPanel->TurnPage(1);
  } else if (step < 0 && bar->value() <= 0) {
    MainPanel->TurnPage(-1);
  } else {
    bar->setValue(bar->value() + step);
  }
}

bool TMainForm::FormKeyDown(QKeyEvent* key) {
  // The program's own keys only, never those of a dialog over it.
  if (QApplication::activeModalWidget()) return false;
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key->key() == Qt::Key_H && mods == Qt::AltModifier) {
    if (FrameWnd && !FrameWnd->isHidden()) FrameWnd->ShowHyperlinks();
    return true;
  }
  if (key->key() == Qt::Key_F9 && mods == Qt::NoModifier) {
    ShowKeyboardHelp(this);
    return true;
  }
  if (key->key() == Qt::Key_F7 && mods == Qt::NoModifier && ScreenReaderMode() && FrameWnd) {
    return FrameWnd->FocusEstimate();
  }
  return RefuseCommandKey(key) || RefuseAltLetter(key);
}

bool TMainForm::RefuseCommandKey(QKeyEvent* key) {
  // A button that shows and can be pressed took its key before the key got here.
  const QKeySequence pressed(key->keyCombination());
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != this) return false;
  for (const TCommandKey& k : MainWindowCommandKeys()) {
    if (QKeySequence(QString::fromLatin1(k.key)) != pressed) continue;
    auto* button = SpeedPanel->findChild<QPushButton*>(QLatin1String(k.button));
    if (!button || (button->isVisible() && button->isEnabled())) return false;
    const bool fileCommand = button == SaveBtn || button == OpenBtn || button == NewBtn;
    const bool waits = fileCommand && button->isVisible() && FrameWnd && !FrameWnd->isHidden() &&
                       FrameWnd->FileCommandsLocked();
    ShowKeyNote(focus, keynote::CommandNotHere(platform::qt::FromQt(button->text().remove(QLatin1Char('&'))), k.key, waits));
    return true;
  }
  return false;
}

bool TMainForm::RefuseAltLetter(QKeyEvent* key) {
  // Alt and a letter or digit that reaches the focus was taken by no button's key (the button
  // is not on this screen, or no button has that letter): a box would type the letter. It
  // is refused, with a note that says why.
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int k = key->key();
  if (mods != Qt::AltModifier || !((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))) return false;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != this) return false;
  const QKeySequence pressed(k | Qt::AltModifier);
  std::string why = keynote::NoCommandKey(platform::qt::FromQt(pressed.toString(QKeySequence::NativeText)));
  if (FrameWnd && !FrameWnd->isHidden()) {
    for (QPushButton* b : FrameWnd->BtnPanel->findChildren<QPushButton*>()) {
      if (QKeySequence::mnemonic(b->text()) != pressed) continue;
      QString caption = b->text();
      why = keynote::ButtonNotHere(platform::qt::FromQt(caption.remove(QLatin1Char('&'))), b->isVisible());
      break;
    }
  }
  ShowKeyNote(focus, why);
  return true;
}

void TMainForm::GiveCommandKey(QPushButton* button) {
  // A button's key works while it shows and is enabled; a new caption drops it.
  for (const TCommandKey& k : MainWindowCommandKeys()) {
    if (button->objectName() == QLatin1String(k.button)) button->setShortcut(QKeySequence(QString::fromLatin1(k.key)));
  }
}

bool TMainForm::PressFocusedButton(QKeyEvent* key) {
  // Enter on a button that has the focus presses it, as the space bar does. A dialog's own
  // buttons do so by themselves (as its default button).
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat()) return false;
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (!button || button->autoDefault() || button->isDefault() || !button->isVisible() || !button->isEnabled()) {
    return false;
  }
  button->click();
  return true;
}

void TMainForm::GiveFocusBackToScreen() {
  if (closed_ || !isVisible() || QApplication::activeModalWidget()) return;
  // Another window of the program that the user is in keeps the keyboard.
  if (const QWidget* active = QApplication::activeWindow(); active && active != this && active->isVisible()) return;
  activateWindow();
  QWidget* focus = focusWidget();
  if (focus && focus != this && focus->isVisible() && focus->isEnabled()) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  } else if (FrameWnd && !FrameWnd->isHidden() && CurrentScreen) {
    FrameWnd->FocusFirstControl();
  } else if (FormViewShowing()) {
    // The view's page, which a reader hears by its name and reads: the view around it has
    // nothing to read.
    MainPanel->Image->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TMainForm::GiveFocusBackToWindow(QWidget* window) {
  if (closed_ || !window || !window->isVisible() || QApplication::activeModalWidget()) return;
  // A third window that took the keyboard meanwhile (the printing progress) keeps it.
  if (const QWidget* active = QApplication::activeWindow();
      active && active != this && active != window && active->isVisible())
    return;
  window->activateWindow();
  if (QWidget* focus = window->focusWidget(); focus && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Polish) {
    // Every edit box of one line of the program keeps what is pasted into it on one line
    // (spin boxes keep their own text).
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && !qobject_cast<QAbstractSpinBox*>(box->parentWidget())) {
      KeepOnOneLine(box);
    }
  }
  if (e->type() == QEvent::Show && watched->isWidgetType()) {
    // An input of a system's dialog that its dialog left without a name takes its caption's.
    if (auto* w = static_cast<QWidget*>(watched); w->window() != this) NameInputByItsLabel(w);
  }
  if (e->type() == QEvent::Hide && watched->isWidgetType() && watched != this) {
    // A dialog or window closes: the keyboard comes back to the window it was opened over
    // once it is gone. That is this one for its own dialogs and windows and for modal ones
    // of no other shown window; another window of the program that is still shown (the
    // print preview, which stays on top of this one) for its own. Pop-up lists and hints
    // are not windows of that kind.
    auto* w = static_cast<QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
      if (owner && owner != this && owner->isVisible()) {
        QMetaObject::invokeMethod(
            this, [this, owner = QPointer<QWidget>(owner)] { GiveFocusBackToWindow(owner); }, Qt::QueuedConnection);
      } else if (owner == this || w->isModal()) {
        QMetaObject::invokeMethod(this, [this] { GiveFocusBackToScreen(); }, Qt::QueuedConnection);
      }
    }
  }
  if (e->type() == QEvent::ToolTip && watched->isWidgetType()) {
    // Every hint of the program is wrapped at a fixed width.
    auto* w = static_cast<QWidget*>(watched);
    const QString hint = w->toolTip();
    if (!hint.isEmpty() && !Qt::mightBeRichText(hint)) {
      const QString wrapped = ToQt(WrapTextToWidth(platform::qt::FromQt(hint), QFontMetrics(QToolTip::font()), HintWidth))
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .trimmed();
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), wrapped, w, QRect(), w->toolTipDuration());
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
    // A key event travels from the focus widget up to its window: take it once, at the start.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (watched == first || !first) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (PressFocusedButton(static_cast<QKeyEvent*>(e))) return true;
      if (LeaveMemoByKey(static_cast<QKeyEvent*>(e))) return true;
      if (LeaveTableByKey(static_cast<QKeyEvent*>(e))) return true;
      // An open preview pages and scrolls with the keys of its window.
      TPreviewForm* preview = OpenPreview();
      if (preview && static_cast<QWidget*>(watched)->window() == preview && mainform_cpp::PreviewKey(key)) {
        preview->FormKeyDown(key);
        return true;
      }
      if (static_cast<QWidget*>(watched)->window() == this && FormKeyDown(static_cast<QKeyEvent*>(e))) {
        return true;
      }
      const bool paging = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down;
      if (key == Qt::Key_F1 || (paging && FormViewShowing() && isActiveWindow())) {
        AppMessage(key);
        // The form view's own scrolling would move the page a second time.
        return paging;
      }
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace ovix::shell
