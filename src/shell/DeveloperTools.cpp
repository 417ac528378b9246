/*
 * Adds a row of tool buttons to the interview window for moving between screens by number,
 * picturing or printing the window, and inspecting its state. The constructor builds the buttons,
 * wires them to the click methods and installs an event filter for a double-click on the screen
 * number and for Alt+F4. Moving works through shared interview state: a click method sets the
 * section and sub-screen, then ShowScreen puts that screen up. A screen's number is its section
 * times 100 plus its sub-screen. With a debugger attached, a context menu offers the same click
 * methods and a few more.
 */
#include "shell/DeveloperTools.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/Debugger.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InternalsWindow.h"
#include "shell/InterviewRules.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/ScreenCatalogue.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

#ifndef OVIX_HELPDESK
#define OVIX_HELPDESK 0
#endif

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

bool HelpdeskMode = OVIX_HELPDESK != 0;

namespace developertools_cpp {

QPushButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(hint);
  // Without a focus policy a click on a tool leaves the keyboard focus in the screen's own
  // control.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace developertools_cpp

TDeveloperTools::TDeveloperTools(TFrameWnd* frame, TMainForm* main) : QObject(frame), frame_(frame), main_(main) {
  using developertools_cpp::ToolButton;
  // The title bar's tools at its right end; the jump on the button bar.
  QWidget* title = frame->TitlePanel;
  btnBack = ToolButton(title, "btnBack", "<<", "Load previous screen");
  btnScan = ToolButton(title, "btnScan", ">>", "Load next screen ");
  btnDump = ToolButton(title, "btnDump", "*", "Dump screen to file");
  btnPrint = ToolButton(title, "btnPrint", "#", "Print Screen");
  BtnPrevInspect = ToolButton(title, "BtnPrevInspect", "Prev", nullptr);
  btnInternals = ToolButton(title, "btnInternals", "Helpdes&k", nullptr);
  // Buttons are placed from the right edge inwards, so the list runs from right to left. With a
  // title 800 wide, x starts at 796, btnInternals gets 750 (44 wide and a gap of 2),
  // BtnPrevInspect 704, and btnBack ends up at 592. The title label is then cut to end 4 pixels
  // before that.
  int x = title->width() - 4;
  for (QPushButton* b : {btnInternals, BtnPrevInspect, btnPrint, btnDump, btnScan, btnBack}) {
    const int w = b == btnInternals || b == BtnPrevInspect ? 44 : 26;
    x -= w + 2;
    b->setGeometry(x, 2, w, 20);
  }
  frame->TitleLabel->resize(x - frame->TitleLabel->x() - 4, frame->TitleLabel->height());
  JumpBtn = ToolButton(frame->BtnPanel, "JumpBtn", "&Jump", nullptr);
  if (auto* bar = qobject_cast<QHBoxLayout*>(frame->BtnPanel->layout())) bar->insertWidget(3, JumpBtn);

  // The help desk's set-up: the inspector behind "Tags"; the menu only with a debugger.
  btnInternals->setText("Tags");
  if (platform::DebuggerAttached()) {
    pmInternals = new QMenu(btnInternals);
    pmInternals->setObjectName("pmInternals");
    miRequirements = pmInternals->addAction("&Requirements...", this, [this] { miRequirementsClick(); });
    miRequirementsSeparator = pmInternals->addSeparator();
    pmInternals->addAction("&Jump...", this, [this] { JumpBtnClick(); });
    pmInternals->addAction("&Backward", this, [this] { btnBackClick(); });
    pmInternals->addAction("&Forward", this, [this] { btnScanClick(); });
    pmInternals->addAction("&Previous Screens", this, [this] { BtnPrevInspectClick(); });
    pmInternals->addAction("&Print", this, [this] { btnPrintClick(); });
    pmInternals->addAction("&Dump to file", this, [this] { btnDumpClick(); });
    pmInternals->addAction("&Internals...", this, [this] { miTagsClick(); });
    pmInternals->addAction("&Show Screen Name", this, [this] { ShowScreenName1Click(); });
    // Runs at each opening, so the requirements entry follows the variable's value at that moment.
    connect(pmInternals, &QMenu::aboutToShow, this, [this] { pmInternalsPopup(); });
    btnInternals->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnInternals, &QWidget::customContextMenuRequested, this,
            [this] { pmInternals->popup(btnInternals->mapToGlobal(QPoint(0, btnInternals->height()))); });
  }
  connect(JumpBtn, &QPushButton::clicked, this, [this] { JumpBtnClick(); });
  connect(btnScan, &QPushButton::clicked, this, [this] { btnScanClick(); });
  connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
  connect(btnDump, &QPushButton::clicked, this, [this] { btnDumpClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(BtnPrevInspect, &QPushButton::clicked, this, [this] { BtnPrevInspectClick(); });
  connect(btnInternals, &QPushButton::clicked, this, [this] { btnInternalsClick(); });
  // A double-click on the screen number shows the screen's class.
  frame->TaxEstimateFrame->screenIdStaticText->installEventFilter(this);
  // Alt+F4 closes the program from the interview window.
  frame->installEventFilter(this);

  // Asks through a function object that JumpBtnClick tests before calling. The value is written
  // only on OK, so a cancelled prompt leaves the caller's text alone.
  InputQuery = [frame](const std::string& caption, const std::string& prompt, std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(frame, ToQt(caption), ToQt(prompt), QLineEdit::Normal, ToQt(value), &ok);
    if (ok) value = FromQt(text);
    return ok;
  };
  // Children added to a parent that is already visible stay hidden until they are shown.
  for (QPushButton* b : {JumpBtn, btnScan, btnBack, btnDump, btnPrint, BtnPrevInspect, btnInternals}) b->show();
}

bool TDeveloperTools::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && watched == frame_->TaxEstimateFrame->screenIdStaticText) {
    ShowScreenName1Click();
    return true;
  }
  if (e->type() == QEvent::KeyPress && watched == frame_) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) {
      PostWindowMessage(main_, WM_CLOSEPROGRAM);
      return true;
    }
  }
  return QObject::eventFilter(watched, e);
}

void TDeveloperTools::JumpBtnClick() {
  std::string answer;
  if (!InputQuery || !InputQuery("Jump", "Enter screen number to jump to: ", answer)) return;
  Extended number = 0;
  if (Trim(answer).empty() || !TryStrToFloat(Trim(answer), number)) return;
  // The fraction is cut off and the number wrapped at 65536, so 1203.7 and 66739 both give 1203,
  // which is section 12, sub-screen 3. An empty answer or one that is no number has returned above
  // with the interview state unchanged.
  const int id = static_cast<int>(static_cast<long long>(number) % 65536);
  InterviewScreenId = id;
  InterviewSection = id / 100;
  InterviewSubScreen = id % 100;
  if (main_) {
    for (QPushButton* b : {main_->NewBtn, main_->OpenBtn, main_->SaveBtn, main_->InterviewBtn, main_->CalculBtn,
                           main_->NotesBtn}) {
      b->show();
    }
  }
  frame_->BtnYes->hide();
  frame_->BtnNo->hide();
  frame_->BtnNext->setEnabled(true);
  // The flag is up only while ShowScreen runs, so that call can tell a jump from an ordinary move.
  frame_->Jumping = true;
  frame_->ShowScreen();
  frame_->Jumping = false;
}

namespace developertools_cpp {

// One step of the scan by screen number: forward past a section's last sub-screen to sub-screen
// 1 of the next section (section 80 and above stay on their last), back from sub-screen 1 to
// the last of the section before.
void StepScreenNumber(bool forward) {
  // If section 12 ends at sub-screen 5, a step forward from 1205 gives 1301, and a step back from
  // 1301 gives 1205.
  if (forward) {
    ++InterviewSubScreen;
    if (InterviewSubScreen > LastSubScreenOf(InterviewSection)) {
      if (InterviewSection > 79) {
        InterviewSubScreen = LastSubScreenOf(InterviewSection);
      } else {
        ++InterviewSection;
        InterviewSubScreen = 1;
      }
    }
  } else if (InterviewSubScreen <= 1) {
    // Section 0 is the lower end: there the number stays as it is, which StepToNextScreen takes as
    // its sign to stop.
    if (InterviewSection > 0) {
      --InterviewSection;
      InterviewSubScreen = LastSubScreenOf(InterviewSection);
    }
  } else {
    --InterviewSubScreen;
  }
}

// Steps until the number is a screen of the interview: a number without one would be
// refused by the screen cycle, which goes back to the screen shown, so the scan could never
// pass a gap between a section's screens.
void StepToNextScreen(bool forward) {
  // The bound covers 100 sections of 100 sub-screens, so the loop ends even if no number is
  // accepted. An unchanged number means an end of the range was reached, and the scan stays there.
  for (int steps = 0; steps < 100 * 100; ++steps) {
    const int before = InterviewSection * 100 + InterviewSubScreen;
    StepScreenNumber(forward);
    const int now = InterviewSection * 100 + InterviewSubScreen;
    if (now == before || IsInterviewScreen(now)) return;
  }
}

}  // namespace developertools_cpp

void TDeveloperTools::btnScanClick() {
  // Only the section and sub-screen move here; unlike a jump, a scan sets neither
  // InterviewScreenId nor Jumping.
  developertools_cpp::StepToNextScreen(true);
  frame_->ShowScreen();
}

void TDeveloperTools::btnBackClick() {
  developertools_cpp::StepToNextScreen(false);
  frame_->ShowScreen();
}

std::string TDeveloperTools::btnDumpClick() {
  // A picture of the window goes to the user's private work folder, never the program's.
  const std::string folder = platform::WorkFolder();
  if (folder.empty()) return {};
  // The number is padded to four digits, so section 3, sub-screen 7 gives OVIX0307.bmp. A later
  // dump of the same screen replaces the earlier file. The path is returned only after a
  // successful save, and an empty string otherwise.
  const std::string file =
      folder + "OVIX" + Format("%.4d", {static_cast<long long>(InterviewSection * 100 + InterviewSubScreen)}) + ".bmp";
  if (!frame_->grab().save(ToQt(file), "BMP")) return {};
  ShowInfoMessage("Screen image saved to the file " + file);
  return file;
}

void TDeveloperTools::btnPrintClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, frame_);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPixmap picture = frame_->grab();
  QPainter p(&printer);
  const QRect page = p.viewport();
  // The picture is fitted to the page without distortion: 800 by 600 on a page of 4000 by 6000
  // becomes 4000 by 3000, at the top left. Setting the painter's window to the picture's own
  // rectangle lets it be drawn in its own pixels while the viewport does the scaling.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.setViewport(page.x(), page.y(), size.width(), size.height());
  p.setWindow(picture.rect());
  p.drawPixmap(0, 0, picture);
}

void TDeveloperTools::BtnPrevInspectClick() {
  std::string text = "The last 10 screens are: \r\n\r\n";
  int shown = 0;
  // Walks the history from its end, so the latest entry comes first; a shorter history simply
  // gives fewer lines.
  for (auto it = ScreenHistory.rbegin(); it != ScreenHistory.rend() && shown < 10; ++it, ++shown) {
    text += IntToStr(*it) + "\r\n";
  }
  ShowInfoMessage(text);
}

void TDeveloperTools::btnInternalsClick() {
  // The caption decides what a click does. The constructor leaves it as "Tags", which opens the
  // inspector, so renaming the button would also change its action.
  if (btnInternals->text() == "Tags") {
    // Made at the first click and reused after that. The cast gives both branches a common type,
    // as the two windows are of different classes.
    if (!TagForm) TagForm = new TfrmGetTag(main_ ? static_cast<QWidget*>(main_) : frame_);
    TagForm->show();
    TagForm->raise();
    return;
  }
  if (pmInternals) pmInternals->popup(btnInternals->mapToGlobal(QPoint(0, btnInternals->height())));
}

void TDeveloperTools::pmInternalsPopup() {
  const bool requirements = !TVariableManager::GetVariable("#EnableRequirements").empty();
  // The separator is hidden along with its entry, so the menu does not open with a stray line at
  // the top.
  if (miRequirements) miRequirements->setVisible(requirements);
  if (miRequirementsSeparator) miRequirementsSeparator->setVisible(requirements);
}

void TDeveloperTools::miRequirementsClick() {
  OpenUrlAtAnchor(TVariableManager::GetVariable("#RequirementsURL"), "Screen" + IntToStr(InterviewScreenId));
}

void TDeveloperTools::miTagsClick() { ShowInternalsWindow(); }

void TDeveloperTools::ShowScreenName1Click() {
  if (CurrentScreen) frame_->TaxEstimateFrame->screenIdStaticText->setText(ToQt(CurrentScreen->ClassName));
}

}  // namespace ovix::shell
