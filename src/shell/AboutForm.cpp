#include "shell/AboutForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"
#include "shell/TextLbl.h"
#include "store/MessageBoxes.h"
#include "store/SystemInfo.h"

#ifndef OVIX_FILE_VERSION
#define OVIX_FILE_VERSION "7.0.0.0"
#endif

namespace ovix::shell {

using platform::qt::ToQt;

TAboutForm* SplashForm = nullptr;

namespace aboutform_cpp {

// Our own picture: a tax form with a tick.
QPixmap DrawPicture() {
  QPixmap pm(72, 88);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
  p.setBrush(QColor(0xF4, 0xF7, 0xFB));
  p.drawRoundedRect(QRectF(4, 4, 60, 78), 4, 4);
  p.setPen(QPen(QColor(0x9A, 0xA8, 0xBC), 2));
  for (int y = 20; y <= 56; y += 9) p.drawLine(14, y, 54, y);
  p.setPen(QPen(QColor(0x27, 0xB3, 0x5A).darker(110), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(30, 66), QPointF(40, 76), QPointF(66, 44)}));
  return pm;
}

// Title of each edition; the first is this program's.
constexpr const char* kTitleSections[] = {
    "<s1><AC;X210;S14;T1;C5>Ovix <@TaxYear>",
    ";",
    "<s2><AC;X210;S14;T1;C5>Ovix baby bonus <@TaxYear>",
    ";",
    "<s3><AC;X210;S14;T1;C5>Ovix <@TaxYear> - Fiscoranet",
    ";",
    "<s4><AC;X210;S14;T1;C5>Ovix baby bonus <@TaxYear>",
    ";",
    "<s5><AC;X210;S14;T1;C5>Ovix <@TaxYear>",
    "<s5><AC;X210;S10;T0;C5>30% Child care tax rebate transfer advice",
    ";",
    "<s6><AC;X210;S14;T1;C5>Ovix Medicare Tax Statement online <@TaxYear>",
};

}  // namespace aboutform_cpp

std::string MakerWebSite() { return platform::settings().ReadString("About/WebSite", "https://www.ovix.example/"); }

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutForm");
  // A fixed box with a title and a close button only. The frame's buttons are named: one
  // that names none of them is given every button the window manager draws (the X11
  // platform then says nothing of them), minimise and maximise among them.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(420, 300);

  AppTitleTextLbl = new TTextLbl(this);
  AppTitleTextLbl->setObjectName("AppTitleTextLbl");
  AppTitleTextLbl->setGeometry(0, 12, 420, 56);
  std::vector<std::string> lines(std::begin(aboutform_cpp::kTitleSections), std::end(aboutform_cpp::kTitleSections));
  AppTitleTextLbl->SetText(lines);
  AppTitleTextLbl->SetTransparent(true);

  Picture = new QLabel(this);
  Picture->setObjectName("Picture");
  Picture->setPixmap(aboutform_cpp::DrawPicture());
  Picture->setGeometry(24, 76, 72, 88);

  auto label = [this](const char* name, int y) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(116, y, 290, 20);
    return l;
  };
  VersionLbl = label("VersionLbl", 80);
  CRightLbl = label("CRightLbl", 102);
  WinVerLbl = label("WinVerLbl", 134);
  WinVerLbl->setWordWrap(true);
  WinVerLbl->setGeometry(116, 134, 290, 34);
  TotMemLbl = label("TotMemLbl", 170);
  UserResLbl = label("UserResLbl", 192);

  // The web site's link: one stop of Tab in either mode, told as the link it is, and Enter
  // follows it as a click does.
  TextLbl2 = new TTextLbl(this);
  TextLbl2->setObjectName("TextLbl2");
  TextLbl2->setGeometry(116, 220, 290, 20);
  TextLbl2->SetTransparent(true);
  TextLbl2->SetText({"<C12;H" + MakerWebSite() + ">Visit the Ovix web site<.>"});
  TextLbl2->Relayout();
  TextLbl2->SetLinksTakeTab(true);

  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(170, 258, 80, 28);
  OkBtn->setDefault(true);
  OkBtn->setFocus();  // the box opens on OK, not on the link before it
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

void TAboutForm::SetVariables() {
  AppTitleTextLbl->SetCurrentSection(1);
  setWindowTitle(ToQt("About Ovix " + TextVariable("@TaxYear")));

  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QDate changed = exe.lastModified().date();
  VersionLbl->setText(QString("Version %1  %2")
                          .arg(OVIX_FILE_VERSION)
                          .arg(changed.isValid() ? changed.toString("dd/MM/yyyy") : QString()));
  CRightLbl->setText(ToQt("Copyright \xA9 2007 Ovix. All rights reserved."));

  WinVerLbl->clear();
  UserResLbl->hide();

  const std::uint64_t memory = ReadPhysicalMemory();
  const TSystemVersion version = ReadSystemVersion();
  if (version.known) {
    WindowsVersionText = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                         std::to_string(version.build);
  }
  PhysicalMemoryText = std::to_string(memory / 1024);
  TotMemLbl->setText(ToQt("Total Physical Memory " + PhysicalMemoryText + "k"));
  const std::string name = version.name.empty() ? std::string() : version.name + " ";
  WinVerLbl->setText(QString::fromStdString(name) + ToQt(std::to_string(version.major) + "." +
                                                         std::to_string(version.minor) + " (Build " +
                                                         std::to_string(version.build) + ")"));
}

void TAboutForm::OkBtnClick() { accept(); }

void TAboutForm::showEvent(QShowEvent* e) {
  SetVariables();
  QDialog::showEvent(e);
}

void TAboutForm::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  // A thin frame, so the box stands out also where the desktop draws no border (the splash).
  QPainter p(this);
  p.setPen(QColor(0x1F, 0x4E, 0x8C));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NameTheApplication() {
  // The name to show is the application's name: a display name of its own the window system
  // would add to the title of every window ("Ovix 2007 No data file loaded - Ovix 2007").
  QApplication::setApplicationName(AppTitle);
}

void ShowSplash() {
  InitYearTextVariables();
  SplashForm = new TAboutForm();
  SplashForm->SetVariables();
  SplashForm->OkBtn->hide();
  SplashForm->setModal(false);
  // The splash stays above the main window while that is being built.
  SplashForm->setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
  SplashForm->show();
  SplashForm->repaint();
  QCoreApplication::processEvents();
}

void FreeSplash() {
  delete SplashForm;
  SplashForm = nullptr;
}

}  // namespace ovix::shell
