#include "app/Application.h"

#include <QApplication>
#include <QScreen>
#include <memory>

#include "lodgment/ServerCommunication.h"
#include "lodgment/UpdateManager.h"
#include "lodgment/qt/QtUpdateTransport.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/QtPlatform.h"
#include "prefill/screens/ConnectToInternetForm.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "shell/AboutForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"
#include "shell/FinalScr.h"
#include "shell/FrameWnd.h"
#include "shell/LayoutFontsNote.h"
#include "shell/MainForm.h"
#include "shell/QuietAbortApplication.h"
#include "shell/ScreenCatalogue.h"
#include "shell/SingleInstance.h"
#include "shell/StylePictures.h"
#include "platform/WorkFolder.h"
#include "store/MessageBoxes.h"
#include "store/SafeFile.h"
#include "store/SystemInfo.h"

namespace ovix::app {

int RunProgram(int argc, char** argv) {
  using namespace shell;
  // No core file holds the return after a crash; a write beyond the file-size limit fails
  // with an error that the save reports; whatever the program and its libraries create is
  // the user's alone.
  SetUpProcess();
  TQuietAbortApplication app(argc, argv);
  NameTheApplication();
  // Before any screen makes a font: the families the layouts name get their fonts.
  platform::qt::InstallLayoutFonts();
  InstallStylePictures();
  InstallScreenAccessibility();
  InstallDormantAccessibility();

  // One copy per user: a second start brings the running program to the front and ends, or
  // says where it runs when that is another display.
  SingleInstance instance(DefaultInstanceKey());
  if (!instance.IsFirst()) {
    platform::qt::QtDialogs boxes;
    platform::InstallDialogs(&boxes);
    EndSecondStart(instance);
    platform::InstallDialogs(nullptr);
    return 0;
  }

  platform::qt::QtPlatform platform;
  // A settings file that could not be read (a pipe, a file far too large) is said once.
  platform::qt::TellOfUnreadSettings(platform.InstalledSettings());
  TellOfMissingLayoutFonts();
  // Temporary files of writes that a crash cut short are of no further use.
  if (const std::string work = platform::WorkFolder(); !work.empty()) RemoveStaleTemporariesIn(work);
  std::vector<std::string> commandLine;
  for (int i = 1; i < argc; ++i) commandLine.emplace_back(argv[i]);

  // The printer the pages are laid out for (the screen's resolution when there is none).
  ScreenPixelsPerInch = app.primaryScreen() ? static_cast<int>(app.primaryScreen()->logicalDotsPerInch() + 0.5) : 96;
  std::unique_ptr<SystemReportPrinter> printer;
  if (SystemReportPrinter::Available()) {
    printer = std::make_unique<SystemReportPrinter>();
    InstallPrinter(printer.get());
  }
  struct UninstallPrinter {
    ~UninstallPrinter() { InstallPrinter(nullptr); }
  } uninstallPrinter;

  RegisterAllScreens();
  // The online steps ask before connecting and reach the interview through the program.
  InstallQtConnectPrompt();
  InstallInterviewServerHost();
  qt::InstallQtWebUpdate();
  // An update that starts its installer ends the program through the main window's close.
  RequestProgramEnd = [] {
    if (MainForm) PostWindowMessage(MainForm, WM_CLOSEPROGRAM);
  };
  ShowSplash();
  ApplicationHelpFile = "ovix2005.hlp";
  HintHidePause = 10000;

  auto* mainForm = new TMainForm(commandLine);
  instance.SetActivationHandler([mainForm] { mainForm->BringToFront(); });
  mainForm->show();
  TFinalScr finalScr;

  const int rc = app.exec();
  // A library load given up is still inside the library and holds the system's loader,
  // which releasing the program's libraries and its ordinary end would wait for.
  EndProgramIfLibraryStillStarting(rc);
  delete mainForm;
  FreeSplash();
  ResetSystemInfoTexts();
  return rc;
}

}  // namespace ovix::app
