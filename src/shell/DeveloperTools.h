#pragma once
// The interview window's tools for the help desk and developers: jumping to any screen
// number, stepping through the numbers, saving a picture of the window, printing it,
// listing the last screens, the field inspector and the internals window. They exist only
// in helpdesk mode, a setting of the build (CMake option OVIX_HELPDESK) that is off in the
// delivered program; without it none of them is made.
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QPushButton;

namespace ovix::shell {

class TFrameWnd;
class TMainForm;
class TfrmGetTag;

// Helpdesk mode of this run: the build's setting, which nothing at run time switches on.
extern bool HelpdeskMode;

class TDeveloperTools : public QObject {
 public:
  TDeveloperTools(TFrameWnd* frame, TMainForm* main);

  void JumpBtnClick();
  void btnScanClick();
  void btnBackClick();
  // Saves a picture of the interview window as "OVIX" + the screen number (at least four
  // digits) + ".bmp" in the private work folder; the file's name, or empty.
  std::string btnDumpClick();
  void btnPrintClick();
  void BtnPrevInspectClick();
  void btnInternalsClick();
  void pmInternalsPopup();
  void miRequirementsClick();
  void miTagsClick();
  void ShowScreenName1Click();

  // The input box of the jump ("Jump", "Enter screen number to jump to: "); true when
  // confirmed. Tests answer it.
  std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)> InputQuery;

  QPushButton* JumpBtn = nullptr;
  QPushButton* btnScan = nullptr;
  QPushButton* btnBack = nullptr;
  QPushButton* btnDump = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* BtnPrevInspect = nullptr;
  QPushButton* btnInternals = nullptr;
  QMenu* pmInternals = nullptr;  // null when no debugger is attached
  QAction* miRequirements = nullptr;
  QAction* miRequirementsSeparator = nullptr;
  QPointer<TfrmGetTag> TagForm;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TFrameWnd* frame_;
  TMainForm* main_;
};

}  // namespace ovix::shell
