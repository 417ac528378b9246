/*
 * Builds the interview's main form over scripted services and lets a test press, type and read
 * through its widgets. Construction points the work folder at a temporary directory and resets the
 * interview's global state before the windows are made; destruction deletes the windows first and
 * then puts services, registry and state back. As that state is global, drivers are to follow one
 * another, not overlap. Actions that may change the screen end in Settle, so that a reader called
 * next sees their result.
 */
#include "support/ui/InterviewDriver.h"
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "printing/qt/PreviewForm.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/YesNoFrame.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::testing {

InterviewDriver::InterviewDriver() : workFolder_(std::make_unique<QTemporaryDir>()) {
  platform::SetWorkFolder(workFolder_->path().toStdString() + "/work");
  InitTextVariables();
  VisionImpairedMode = false;
  ResetInterviewState();
  shell::ResetInterviewWindowState();
  ResetWorksheetState();  // an earlier test may have left a worksheet group open
  TReviewManager::SetPendingReviews(nullptr);  // or screens marked for review
  shell::WorksheetNames.reset();
  shell::RegisterAllScreens();
  screens_ = shell::SaveScreenRegistry();
  // The lambdas capture this and read the flags when they are called, so a test may change
  // errorsFound or warningsFound between two runs. The checks answer true when nothing was found.
  // The destructor has to reset the services, or they would go on pointing at a driver that is
  // gone.
  auto& s = shell::Services();
  s.runErrorEdits = [this](bool) {
    ++errorRuns;
    return !errorsFound;
  };
  s.runWarningEdits = [this] { return !warningsFound; };
  s.recalculateDerivedFields = [] {};
  s.settleDerivedFields = [] {};
  s.runTaxEstimate = [] {};
  s.prepareFTBWorksheets = [] {};
  s.returnFilesInReturnFolder = [this] { return returnFilesInFolder; };
  s.showHelp = [this](int c, int) { helpShown.push_back(c); };
  main = new shell::TMainForm({});
  // Borrowed: the destructor deletes main and leaves this pointer alone.
  frame = shell::FrameWnd;
  main->show();
  // Shown, the window starts the interview two seconds later: on a busy machine, in the
  // middle of whatever a test does by then. A test starts it itself (StartInterview).
  main->Timer1->stop();
  frame->show();
  QApplication::setActiveWindow(main);
}

// topLevelWidgets returns a list of its own, so deleting a preview does not disturb the loop over
// it.
InterviewDriver::~InterviewDriver() {
  // Preview windows a test opened go with it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TPreviewForm*>(w)) delete w;
  // Goes while the services and the registry are still in place, as closing windows may call into
  // them.
  delete main;
  shell::RemoveFixtureScreens();
  shell::RestoreScreenRegistry(std::move(screens_));
  platform::SetWorkFolder({});
  shell::ResetServices();
  shell::ResetInterviewWindowState();
  ResetInterviewState();
  TReviewManager::SetPendingReviews(nullptr);
}

// Exchanges only the hooks of the checks and the recompute: returnFilesInFolder and helpShown keep
// working. errorRuns stops counting, since the counting is done in the replaced lambda.
void InterviewDriver::UseRealChecks() {
  const shell::InterviewServices real = shell::RealServices();
  auto& s = shell::Services();
  s.runErrorEdits = real.runErrorEdits;
  s.runWarningEdits = real.runWarningEdits;
  s.recalculateDerivedFields = real.recalculateDerivedFields;
  s.settleDerivedFields = real.settleDerivedFields;
  s.runTaxEstimate = real.runTaxEstimate;
  s.prepareFTBWorksheets = real.prepareFTBWorksheets;
}

// Several passes, so that events posted by the handlers of earlier ones get their turn. Timers do
// not fire here, which is why SettleKeyedClicks has a wait of its own.
void InterviewDriver::Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents();
}

void InterviewDriver::SettleKeyedClicks() {
  const auto anyDown = [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // A button hidden while down is passed over, so it cannot hold up the wait.
      for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isDown() && b->isVisible()) return true;
      }
    }
    return false;
  };
  // The click lands on a timer: the events run at least once, however late the timer is.
  QCoreApplication::processEvents();
  // A button still down after 30 seconds is reported as a failure, but the test goes on.
  EXPECT_TRUE(QTest::qWaitFor([&anyDown] { return !anyDown(); }, 30000)) << "a button stays pressed";
  Settle();
}

void InterviewDriver::Show(int screenId) {
  shell::GotoScreenId(screenId);
  Settle();
}

void InterviewDriver::Jump(int screenId) {
  // The handler is global and is not put back afterwards.
  shell::LeaveCheckHandler = nullptr;
  Show(screenId);
}

// A disabled button ignores click(), so pressing one passes without an error.
void InterviewDriver::Click(QPushButton* b) {
  b->click();
  Settle();
}

void InterviewDriver::Next() { Click(frame->BtnNext); }
void InterviewDriver::Prev() { Click(frame->BtnPrev); }
void InterviewDriver::Yes() { Click(frame->BtnYes); }
void InterviewDriver::No() { Click(frame->BtnNo); }
void InterviewDriver::Decide() { Click(frame->BtnDecide); }
void InterviewDriver::Close() { Click(frame->BtnCancel); }

// The control is asked for before the bindings are searched, as one out of view may not have been
// made yet. Null means that no screen is shown or the field is not bound.
QWidget* InterviewDriver::Control(int field) const {
  if (!Screen()) return nullptr;
  Screen()->MakeBoundControl(field);  // as if it came into view
  for (const auto& b : Screen()->Bindings) {
    if (b.field == field) return b.control;
  }
  return nullptr;
}

// A memo's text is replaced whole. Where neither kind of box is bound, or no screen is shown, the
// cast gives null and the call throws, so a wrong field number cannot pass unnoticed.
void InterviewDriver::Type(int field, const std::string& text) {
  if (auto* memo = qobject_cast<QPlainTextEdit*>(Control(field))) {
    memo->setFocus();
    memo->setPlainText(platform::qt::ToQt(text));
    return;
  }
  auto* e = qobject_cast<QLineEdit*>(Control(field));
  if (!e) throw std::runtime_error("no edit box bound to field " + std::to_string(field));
  e->setFocus();
  e->selectAll();
  e->insert(platform::qt::ToQt(text));  // as typed, replacing what was there
}

// Pressed by key and not through setChecked, which would not emit clicked.
void InterviewDriver::Toggle(int field) {
  auto* c = qobject_cast<QCheckBox*>(Control(field));
  if (!c) throw std::runtime_error("no check box bound to field " + std::to_string(field));
  c->setFocus();
  QTest::keyClick(c, Qt::Key_Space);
}

// False also when the field has no check box, so a false answer does not prove that there is one.
bool InterviewDriver::Checked(int field) const {
  auto* c = qobject_cast<QCheckBox*>(Control(field));
  return c && c->isChecked();
}

void InterviewDriver::ClickYes(int field) {
  auto* f = dynamic_cast<shell::TYesNoFrame*>(Control(field));
  if (!f) throw std::runtime_error("no Yes/No frame bound to field " + std::to_string(field));
  f->YesCheckBox->setFocus();
  QTest::keyClick(f->YesCheckBox, Qt::Key_Space);
}

void InterviewDriver::ClickNo(int field) {
  auto* f = dynamic_cast<shell::TYesNoFrame*>(Control(field));
  if (!f) throw std::runtime_error("no Yes/No frame bound to field " + std::to_string(field));
  f->NoCheckBox->setFocus();
  QTest::keyClick(f->NoCheckBox, Qt::Key_Space);
}

int InterviewDriver::ScreenId() const { return shell::InterviewScreenId; }
int InterviewDriver::Section() const { return InterviewSection; }
int InterviewDriver::SubScreen() const { return InterviewSubScreen; }
std::vector<int> InterviewDriver::History() const { return ScreenHistory; }
shell::TChildForm* InterviewDriver::Screen() const { return shell::CurrentScreen; }
std::string InterviewDriver::ScreenClass() const { return Screen() ? Screen()->ClassName : std::string(); }
std::string InterviewDriver::Title() const { return platform::qt::FromQt(frame->TitleLabel->text()); }
// Asks whether the button would show if the frame did, so the answer does not depend on the frame
// being on screen.
bool InterviewDriver::Visible(QPushButton* b) const { return b->isVisibleTo(frame); }

// Visible labels A and B give "A\nB\n"; without a screen the text is empty.
std::string InterviewDriver::ScreenText() const {
  std::string out;
  if (!Screen()) return out;
  for (shell::TTextLbl* l : Screen()->TextLabels()) {
    if (!l->isVisibleTo(Screen())) continue;
    l->Relayout();
    out += l->GetplainText() + "\n";
  }
  return out;
}

// Finds hidden labels too, unlike ScreenText.
shell::TTextLbl* InterviewDriver::Label(const char* name) const {
  if (!Screen()) return nullptr;
  for (shell::TTextLbl* l : Screen()->TextLabels()) {
    if (l->objectName() == name) return l;
  }
  return nullptr;
}

}  // namespace ovix::testing
