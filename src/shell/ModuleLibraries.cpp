#include "shell/ModuleLibraries.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "checking/SettledReturn.h"
#include "lodgment/ServerCommunication.h"
#include "platform/LibraryFolder.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ModuleInterface.h"
#include "shell/ModuleStartNote.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/LibraryFile.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/Tracer.h"

namespace ovix::shell {

void* FamilyModuleHandle = nullptr;
void* CgtModuleHandle = nullptr;
int ModuleRequestedScreenId = 0;

namespace modulelibraries_cpp {

bool gModuleOwnsFile = false;

// The interview window the module's finished message goes to.
QPointer<QWidget> gHost;

// What the running module was handed; it stays valid until the module is released.
struct RunArguments {
  std::string returnFile;
  std::string taxFileNumber;
  std::string commandLine;
  OvixModuleRun run{};
} gRun;

void PostFromModule(void* host, int32_t message) {
  if (host != &gHost || !gHost) return;
  if (message == OVIX_MODULE_DONE) QCoreApplication::postEvent(gHost, new QEvent(static_cast<QEvent::Type>(WM_MODULEDONE)));
  else if (message == OVIX_MODULE_DONE_CLOSE)
    QCoreApplication::postEvent(gHost, new QEvent(static_cast<QEvent::Type>(WM_MODULEDONECLOSE)));
}

// A missing export is a fault of the library: the system's reason is shown.
void* Export(void* handle, const char* name) {
  ::dlerror();
  void* fn = ::dlsym(handle, name);
  if (!fn) {
    const char* reason = ::dlerror();
    AppMessageDlg(reason ? reason : std::string("The routine ") + name + " cannot be located", mtError, mbsOK);
  }
  return fn;
}

void*& HandleOf(TModuleKind kind) { return kind == TModuleKind::Family ? FamilyModuleHandle : CgtModuleHandle; }

// The path each loaded library was loaded from.
std::string& PathOf(TModuleKind kind) {
  static std::string family, capitalGains;
  return kind == TModuleKind::Family ? family : capitalGains;
}

// The module of the loaded library, the family module first.
TModuleKind LoadedModule() {
  if (FamilyModuleHandle) return TModuleKind::Family;
  if (CgtModuleHandle) return TModuleKind::CapitalGains;
  return TModuleKind::None;
}

void ReleaseLibrary(void*& handle) {
  if (handle) ::dlclose(handle);
  handle = nullptr;
}

// The missing-module screen with its reason, as the position of the next cycle.
void ShowMissingModule(TModuleKind kind, int reason) {
  SetFieldInt(ModuleReasonField, reason);
  InterviewSection = kind == TModuleKind::Family ? 78 : 20;
  InterviewSubScreen = 0;
}

// The screens a module leaves on the history (its own, with the two capital gains
// screens that follow its range).
bool IsModuleHistoryEntry(int id) {
  return (id >= 7803 && id <= 7899) || (id >= 2004 && id <= 2122) || (id >= 2125 && id <= 2199);
}

void ShowProgramWindows(bool show) {
  if (MainForm) MainForm->setVisible(show);
  if (FrameWnd) FrameWnd->setVisible(show);
}

std::string ProgramCommandLine() {
  const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
  return args.join(QLatin1Char(' ')).toStdString();
}

// The library did not start (its start was given up, one given up earlier is still inside a
// library, or the taxpayer did not want it started): the interview stays at the screen shown
// before, as it was.
TModulePreparation ScreenBefore() {
  const int before = FrameWnd && FrameWnd->LastSection >= 0 ? FrameWnd->LastSection * 100 + FrameWnd->LastSubScreen : 0;
  CatalogueChoice choice = ChooseScreenClass(before);
  if (!choice.found || choice.module || choice.className.empty()) choice = ChooseScreenClass(101);
  InterviewSection = choice.screenId / 100;
  InterviewSubScreen = choice.screenId % 100;
  if (FrameWnd) FrameWnd->NavigatingBack = true;
  TModulePreparation p;
  p.className = choice.className;
  p.screenId = choice.screenId;
  return p;
}

// The module could not start (the return has no file): the library goes and the
// interview goes back to the screen before.
void AbandonStart(void*& handle) {
  ReleaseLibrary(handle);
  gModuleOwnsFile = false;
  if (FrameWnd) FrameWnd->NavigatingBack = true;
  GotoScreenId(ScreenHistory.empty() ? 101 : ScreenHistory.back());
}

}  // namespace modulelibraries_cpp

TModuleKind ModuleOfScreen(int id) {
  if (id >= 7803 && id <= 7899) return TModuleKind::Family;
  if ((id >= 2004 && id <= 2120) || (id >= 2125 && id <= 2199)) return TModuleKind::CapitalGains;
  return TModuleKind::None;
}

std::string ModuleName(TModuleKind kind) { return kind == TModuleKind::Family ? "FTB" : "CGT"; }

std::string ModuleTitle(TModuleKind kind) {
  return kind == TModuleKind::Family ? "Family Tax Benefit module" : "capital gains module";
}

int OpenedScreenOutsideModules(int screenId, const std::vector<int>& history) {
  const TModuleKind kind = ModuleOfScreen(screenId);
  if (kind == TModuleKind::None) return screenId;
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (ModuleOfScreen(*it) == TModuleKind::None) return *it;
  return kind == TModuleKind::Family ? 7802 : 2001;
}

std::string ModuleLibraryName(const std::string& name) {
  const std::string folder = platform::LibraryFolder();
  const std::string yearName = folder + "ovix" + name + "2007.so";
  std::error_code ec;
  if (std::filesystem::is_regular_file(yearName, ec)) return yearName;
  return folder + "ovix" + name + ".so";
}

bool ModuleOwnsReturnFile() { return modulelibraries_cpp::gModuleOwnsFile; }
void ReleaseReturnFileFromModule() { modulelibraries_cpp::gModuleOwnsFile = false; }

void ResetModuleState() {
  using namespace modulelibraries_cpp;
  ReleaseLibrary(FamilyModuleHandle);
  ReleaseLibrary(CgtModuleHandle);
  ModuleRequestedScreenId = 0;
  gModuleOwnsFile = false;
}

TModulePreparation PrepareModule(int screenId) {
  using namespace modulelibraries_cpp;
  const TModuleKind kind = ModuleOfScreen(screenId);
  TModulePreparation p;
  if (kind == TModuleKind::None) return p;
  void*& handle = HandleOf(kind);
  if (!handle) {
    const std::string path = ModuleLibraryName(ModuleName(kind));
    // Only an absolute path is handed to the loader: no search of the system's folders.
    // A file there that is no whole library of this computer is refused with its reason
    // (a library cut short would end the program as it loads). The library runs code of
    // its own as it loads, which may take any time or take the program down: the return is
    // saved to its file first, and the library loads on the library's thread, as the
    // secure-communication library does, while the window shows the wait with Cancel; the
    // settings note the library meanwhile, and still once its start is given up. A library
    // that ended the program as it started, the last time, or whose note the settings file
    // does not take, starts only when the taxpayer says so.
    TLibraryStart start;
    std::optional<TModuleStartNote> note;
    if (!path.empty() && path.front() == '/')
      start = StartModuleLibrary(path, ModuleTitle(kind), [&] {
        note.emplace(kind, path);
        if (ModuleLibraryMayStart(kind, path, *note)) return true;
        note.reset();
        return false;
      });
    if (start.end == LibraryStartEnd::GivenUp && note) note->KeepStanding();
    if (start.end == LibraryStartEnd::GivenUp || start.end == LibraryStartEnd::Busy ||
        start.end == LibraryStartEnd::NotSaved || start.end == LibraryStartEnd::NotWanted)
      return ScreenBefore();
    handle = start.handle;
    PathOf(kind) = path;
    if (!start.refusal.empty())
      AppMessageDlg("The module library cannot be loaded: \"" + path + "\" " + start.refusal, mtError, mbsOK);
    if (!handle) TraceInfo("Module library not loaded: " + path);
  }
  if (handle) {
    ModuleRequestedScreenId = InterviewScreenId;
    if (FrameWnd) FrameWnd->AddToHistory = false;
    if (kind == TModuleKind::Family) {
      p.className = "TQFTB_26";
      p.screenId = 7802;
    } else {
      p.className = "TQCGT_01";
      p.screenId = screenId;
    }
    p.startPending = true;
    return p;
  }
  ShowMissingModule(kind, kind == TModuleKind::Family ? 0 : 3);
  p.className = "TQFTBNoDLL";
  p.screenId = InterviewSection * 100 + InterviewSubScreen;
  return p;
}

void StartModule() {
  using namespace modulelibraries_cpp;
  const TModuleKind kind = LoadedModule();
  if (kind == TModuleKind::None) return;
  void*& handle = HandleOf(kind);
  auto check = reinterpret_cast<OvixCheckVersionFn>(Export(handle, OVIX_MODULE_CHECK_VERSION));
  if (!check) return;
  int code = 0;
  {
    // The module may change the process's file-creation mask, as it may while it starts.
    const KeepFileCreationMask mask;
    const TModuleStartNote note(kind, PathOf(kind));
    code = check(OVIX_MODULE_INTERFACE_VERSION);
  }
  if (code != 0) {
    QCoreApplication::processEvents();
    ReleaseLibrary(handle);
    ShowMissingModule(kind, kind == TModuleKind::Family ? code : code + 3);
    if (FrameWnd) FrameWnd->ShowScreen();
    return;
  }
  auto run = reinterpret_cast<OvixRunModuleFn>(
      Export(handle, kind == TModuleKind::Family ? OVIX_MODULE_RUN_FAMILY : OVIX_MODULE_RUN_CAPITAL_GAINS));
  if (!run) return;

  // The module works on the saved file; from now on the file is the module's.
  if (DataFileName.empty() && MainForm) MainForm->SaveReturn(false);
  if (DataFileName.empty()) {
    ShowInfoMessage("Your return must be saved to a file before this part of the interview can start.");
    AbandonStart(handle);
    return;
  }
  try {
    SaveReturnFile(DataFileName);
  } catch (const EAbort&) {
    AbandonStart(handle);
    return;
  }
  DataModified = false;
  gModuleOwnsFile = true;
  QCoreApplication::processEvents();
  EnteredTFN = GetFieldStr(1);

  gHost = FrameWnd;
  gRun.returnFile = DataFileName;
  gRun.taxFileNumber = EnteredTFN;
  gRun.commandLine = ProgramCommandLine();
  OvixModuleRun& r = gRun.run;
  r = OvixModuleRun{};
  r.size = sizeof(OvixModuleRun);
  r.host = &gHost;
  r.post = &PostFromModule;
  r.returnFile = gRun.returnFile.c_str();
  r.taxFileNumber = gRun.taxFileNumber.c_str();
  r.commandLine = gRun.commandLine.c_str();
  r.requestedScreen = ModuleRequestedScreenId;
  if (MainForm) {
    const QRect g = MainForm->geometry();
    r.left = g.x();
    r.top = g.y();
    r.width = g.width();
    r.height = g.height();
    r.maximised = MainForm->isMaximized() ? 1 : 0;
    r.minimised = MainForm->isMinimized() ? 1 : 0;
  }
  {
    // The module's start ends when its run routine hands control back; it works on from there.
    const KeepFileCreationMask mask;
    const TModuleStartNote note(kind, PathOf(kind));
    run(&r);
  }
  ShowProgramWindows(false);
}

bool FreeModuleLibrary(void*& handle, bool closeAfter) {
  using namespace modulelibraries_cpp;
  if (!handle) return true;
  auto freeResources = reinterpret_cast<OvixFreeResourcesFn>(Export(handle, OVIX_MODULE_FREE_RESOURCES));
  if (!freeResources) return false;
  if (!freeResources()) {
    AppMessageDlg("DLL Error", mtError, mbsOK);
    return false;
  }
  QCoreApplication::processEvents();
  ReleaseLibrary(handle);

  // The return comes back from the file the module changed, keyed with the tax file
  // number it was handed. A file that does not load leaves the return as it was before
  // the run (never an empty store), and the file stays the module's: nothing saves the
  // old return over it by itself.
  ReturnLoaded = false;
  bool reloaded = false;
  try {
    reloaded = OpenReturnKeepingCurrentOnFailure(DataFileName) == rfOk;
  } catch (const EAbort&) {
    reloaded = false;
  }
  EnteredTFN.clear();
  if (reloaded) {
    gModuleOwnsFile = false;
    DataModified = false;
    // The screen behind the module shows (and will save) what the module left.
    if (ScreenShown && FrameWnd) FrameWnd->LoadScreen();
  }
  if (!closeAfter) {
    while (!ScreenHistory.empty() && IsModuleHistoryEntry(ScreenHistory.back())) ScreenHistory.pop_back();
  }
  return true;
}

void ModuleFinished(bool closeAfter) {
  using namespace modulelibraries_cpp;
  const TModuleKind kind = LoadedModule();
  bool runCycle = false;
  if (kind != TModuleKind::None) {
    void*& handle = HandleOf(kind);
    auto failedScreen =
        reinterpret_cast<OvixGetFailedScreenIndexFn>(::dlsym(handle, OVIX_MODULE_GET_FAILED_SCREEN_INDEX));
    auto windowState = reinterpret_cast<OvixGetWindowStateFn>(::dlsym(handle, OVIX_MODULE_GET_WINDOW_STATE));
    if (windowState && MainForm) {
      int32_t left = MainForm->x(), top = MainForm->y(), width = MainForm->width(), height = MainForm->height();
      windowState(&left, &top, &width, &height, 0, 0);
      MainForm->setWindowState(Qt::WindowNoState);
      // The main window keeps its fixed size; the module decides where it stands.
      MainForm->setGeometry(left, top, width, height);
    }
    const int next = failedScreen ? failedScreen() : 0;
    if (!FreeModuleLibrary(handle, closeAfter)) return;
    if (kind == TModuleKind::Family) {
      if (next == 7801) {
        InterviewSection = 78;
        InterviewSubScreen = 1;
      } else if (next != 7802) {
        InterviewSection = 79;
        InterviewSubScreen = 1;
        runCycle = true;
      }
    } else {
      const int target = next == 2202 || next == 2203 ? next : 2201;
      InterviewSection = target / 100;
      InterviewSubScreen = target % 100;
      runCycle = true;
    }
  }
  if (!gModuleOwnsFile && !DataFileName.empty()) {
    try {
      SaveReturnFile(DataFileName);
      DataModified = false;
    } catch (const EAbort&) {
      // The box has said why; the changes stay marked for the next save.
    }
  }
  if (runCycle && FrameWnd) FrameWnd->ShowScreen();
}

}  // namespace ovix::shell
