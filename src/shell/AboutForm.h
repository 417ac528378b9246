#pragma once
// The about box: the program's version, the machine it runs on, and a link to the
// maker's web site. Shown without its OK button as the splash while the program starts.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ovix::shell {

class TTextLbl;

class TAboutForm : public QDialog {
 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // Fills the labels (again each time the box is shown).
  void SetVariables();
  void OkBtnClick();

  TTextLbl* AppTitleTextLbl = nullptr;
  QLabel* VersionLbl = nullptr;
  QLabel* CRightLbl = nullptr;
  QLabel* WinVerLbl = nullptr;
  QLabel* TotMemLbl = nullptr;
  QLabel* UserResLbl = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  QLabel* Picture = nullptr;
  QPushButton* OkBtn = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// Names the application "Ovix 2007": the name message boxes are captioned with, the name
// of its windows for the desktop and a screen reader. Each window's title is its own: the
// window system adds nothing to it.
void NameTheApplication();

// The address behind the web-site link (setting "About/WebSite").
std::string MakerWebSite();

// The splash: the about box shown by ShowSplash until the main window's start step frees it.
extern TAboutForm* SplashForm;
// Registers the year's text variables and shows the about box as the splash.
void ShowSplash();
void FreeSplash();

}  // namespace ovix::shell
