/*
 * Gives the lodgment screens their shared parts: marked-up label rows, boxes and buttons, the
 * switching of the interview window's buttons, and the host that saves, moves and waits for the
 * server code. A label made by FieldText carries field numbers as tags, and its handler turns each
 * into escaped text when the label asks. Screens and host both move through PostShowScreen, which
 * writes the shared interview position before it posts the message. The host is one static object
 * and takes part once InstallInterviewServerHost has registered it.
 */
#include "lodgment/screens/LodgmentScreenKit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "lodgment/ServerCommunication.h"
#include "lodgment/qt/QtServerWait.h"
#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReturnFile.h"

namespace ovix::shell {

namespace lodgmentscreenkit_cpp {

class InterviewServerHost final : public ServerHost {
 public:
  void SaveReturn() override {
    // A return that has no file yet is left unsaved here, without a message; asking for a file
    // name is the part of SaveBeforeLibrary.
    if (DataFileName.empty()) return;
    SaveReturnFile(DataFileName);
    if (MainForm) MainForm->UpdateCaption();
  }
  // A return without a file is saved through the Save dialog first, and nothing that
  // needs the library starts while it has none. A return without its tax file number has
  // no key to lock a file with: the box says so.
  bool SaveBeforeLibrary(const std::string& unsaved) override {
    // The dialog can be cancelled, so the name is tested again afterwards. If it is still empty
    // the taxpayer is told why and the result is false.
    if (DataFileName.empty() && MainForm) MainForm->SaveReturn(false);
    if (DataFileName.empty()) {
      ShowInfoMessage(Trim(GetFieldStr(1)).empty() ? unsaved + " " + keynote::SaveNeedsTFN() : unsaved);
      return false;
    }
    // With a file name in place the base class makes the rest of the decision.
    return ServerHost::SaveBeforeLibrary(unsaved);
  }
  void ShowScreen(int section, int subScreen) override { PostShowScreen(section, subScreen); }
  void SetBusyCursor(bool busy) override {
    // Qt stacks override cursors, so each call with true needs one call with false. Two busy calls
    // and a single release would leave the hourglass showing.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }
  ServerWaitEnd WaitForServer(ServerCallWait& call, std::chrono::milliseconds limit) override {
    return ovix::qt::WaitForServerInWindow(call, limit, MainForm);
  }
};
// InstallServerHost is given the address of this object, so it has static storage and lasts as
// long as the program.
InterviewServerHost Host;

// A caption, and `value` (marked up) in bold from `at` pixels, back at the left margin after.
std::string Row(const char* caption, int at, const std::string& value) {
  // Row("Name", 200, "JO") gives "<X0>Name<X200><T1>JO<.><X0>". Neither text is escaped here, so
  // that `value` can itself be a tag; a caller with plain text must escape it first.
  return "<X0>" + std::string(caption) + "<X" + std::to_string(at) + "><T1>" + value + "<.><X0>";
}

// Types a lower-case letter key in upper case, as the one key it is.
class TUpperCaseKeys : public QObject {
 public:
  // The box is the parent, so the filter is deleted with the box and needs no owner of its own.
  explicit TUpperCaseKeys(QLineEdit* box) : QObject(box), box_(box) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // False hands the event on untouched. A read-only box has to see its keys itself, because
    // ShowPassword gives it a note to show for them.
    if (watched != box_ || e->type() != QEvent::KeyPress || box_->isReadOnly()) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString typed = key->text();
    // Digits and capitals need no change, and letters held with Ctrl or Alt must stay shortcuts.
    if (typed.size() != 1 || !typed[0].isLower() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    // A key the box refuses (a letter it does not take, a box full) goes on to the box, whose
    // note says why.
    const int start = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    // The result of the key is worked out on a copy, with any selection replaced: in "12AB" with
    // "2A" selected, typing c gives "1CB".
    QString after = box_->text();
    after.replace(start, static_cast<int>(box_->selectedText().size()), typed.toUpper());
    // The validator takes the cursor position by reference, so it needs a variable, here the place
    // just after the new letter.
    int at = start + 1;
    if (after.size() > box_->maxLength() ||
        (box_->validator() && box_->validator()->validate(after, at) == QValidator::Invalid))
      return false;
    // The insert replaces the selection too. Returning true stops the original key event, which
    // would otherwise add the lower-case letter as well.
    box_->insert(typed.toUpper());
    return true;
  }

 private:
  QLineEdit* box_;
};

void PrintOnSystemPrinter(QWidget* screen) {
  QPrinter printer;
  QPrintDialog dialog(&printer, screen);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPixmap image = screen->grab();
  QPainter painter(&printer);
  const QRect page = painter.viewport();
  QSize size = image.size();
  // The picture grows or shrinks to fit the page without distortion: 800 by 600 on a page of 2400
  // by 3300 becomes 2400 by 1800. The viewport takes that size while the window keeps the image's
  // own coordinates, so drawing at 0, 0 fills it.
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setViewport(page.x(), page.y(), size.width(), size.height());
  painter.setWindow(image.rect());
  painter.drawPixmap(0, 0, image);
}

}  // namespace lodgmentscreenkit_cpp

// Callers must print through this variable, not through the function behind it, or a replacement
// has no effect.
std::function<void(QWidget* screen)> PrintScreenImage = lodgmentscreenkit_cpp::PrintOnSystemPrinter;

TLodgmentScreen::TLodgmentScreen(QWidget* owner, const char* caption, bool yes, bool no, bool next, bool prev,
                                 int help)
    : TChildForm(owner) {
  Caption = caption;
  HelpContext = help;
  ShowYesButton = yes;
  ShowNoButton = no;
  ShowNextButton = next;
  ShowPrevButton = prev;
  // No parameter governs the close button: the constructor turns it on for every lodgment screen.
  ShowCloseButton = true;
}

// Must run before Show or Set, which use both pointers unchecked.
void TDownloadBar::Build(TScreenBuilder& b, QWidget* owner, const std::string& caption) {
  ProgressCaption = b.label(caption);
  Progress1 = new QProgressBar(owner);
  Progress1->setObjectName("Progress1");
  Progress1->setRange(0, 100);
  b.control(Progress1, 0, bkEdit, 20);
  Progress1->resize(400, 20);
}

void TDownloadBar::Show(bool shown) {
  Progress1->setVisible(shown);
  ProgressCaption->setVisible(shown);
}

void TDownloadBar::Set(int percent) {
  Progress1->setValue(percent);
  // Paints at once, so the bar moves even if the caller does not return to the event loop between
  // two steps.
  Progress1->repaint();
}

void TLodgmentScreen::ShowAsLodgmentScreen(bool keepOutOfHistory) {
  if (!FrameWnd) return;
  FrameWnd->BtnIntHelp->hide();
  // Passing false leaves the flag as it stands; it does not put the screen into the history.
  if (keepOutOfHistory) FrameWnd->AddToHistory = false;
}

TTextLbl* TLodgmentScreen::FieldText(TScreenBuilder& b, const std::vector<std::string>& markup) {
  TTextLbl* label = b.text(markup);
  label->OnScreenTag = [](TTextLbl*, int tag, std::string& text) {
    // Escaping makes a "<" in a field show as a character instead of starting a tag. Other tags
    // keep the text they came with.
    if (tag >= 1 && tag <= 2312) text = EscapeMarkup(FieldAsText(tag));
  };
  return label;
}

// The row holds only the field's number, as in "<V7>", so it needs a label whose handler fills it
// in, such as one from FieldText.
std::string TLodgmentScreen::ValueRow(const char* caption, int field, int at) {
  return lodgmentscreenkit_cpp::Row(caption, at, "<V" + std::to_string(field) + ">");
}

// The text goes straight into the markup and is therefore escaped here; a later change of the
// field does not reach the row.
std::string TLodgmentScreen::MadeValueRow(const char* caption, int field, int at) {
  return lodgmentscreenkit_cpp::Row(caption, at, EscapeMarkup(FieldAsText(field)));
}

void TLodgmentScreen::AddTfnAndBirthDateBoxes(TScreenBuilder& b, QLineEdit*& tfn, QLineEdit*& dob) {
  tfn = b.edit(1, "Tax file number", 120);
  tfn->setObjectName("edTFN");
  tfn->setMaxLength(11);
  dob = b.edit(27, "Date of birth (dd/mm/yyyy)", 120);
  dob->setObjectName("edDOB");
  dob->setMaxLength(10);
  b.gap(10);
  FieldText(b, {"For your information, the name in your return:", "<T1><V6> <V576> <V577> <V7><.>"});
}

QLineEdit* TLodgmentScreen::AddPasswordBox(TScreenBuilder& b, int maxLength) {
  QLineEdit* box = b.edit(0, "Password", 200);
  box->setObjectName("edtPIC");
  box->setEchoMode(QLineEdit::Password);
  box->setMaxLength(maxLength);
  // Only the hexadecimal digits; Backspace edits as usual.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]*"), box));
  box->installEventFilter(new lodgmentscreenkit_cpp::TUpperCaseKeys(box));
  // What comes in otherwise (pasted) is put in upper case after it.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    if (text == text.toUpper()) return;
    // setText moves the cursor to the end, so its place is kept and put back for a paste in the
    // middle. The handler listens to textEdited, which setText does not emit, so it does not call
    // itself.
    const int at = box->cursorPosition();
    box->setText(text.toUpper());
    box->setCursorPosition(at);
  });
  return box;
}

void TLodgmentScreen::ShowPassword(QLineEdit* box, const std::string& password, bool given, const std::string& button) {
  box->setText(platform::qt::ToQt(password));
  box->setReadOnly(given);
  // Both the description and the note are written in either case, so a password that was not given
  // clears what an earlier call left there.
  const QString there =
      given ? platform::qt::ToQt("Your password is already entered: click " + button + ".") : QString();
  box->setAccessibleDescription(there);
  box->setProperty(ReadOnlyNoteProperty, there);
}

QPushButton* TLodgmentScreen::AddButton(TScreenBuilder& b, const char* name, const char* caption, int width) {
  auto* button = new QPushButton(QString::fromLatin1(caption), this);
  button->setObjectName(name);
  b.control(button, 0, bkEdit, 25);
  button->resize(width, 25);
  return button;
}

std::string TLineEditRef::Text() const { return platform::qt::FromQt(e_->text()); }
void TLineEditRef::SetText(const std::string& text) { e_->setText(platform::qt::ToQt(text)); }
void TLineEditRef::SetFocus() { e_->setFocus(); }

void TLodgmentScreen::ShowSection(TScreenBuilder& b, TTextLbl* label, int section) {
  // The order matters: the section decides the layout and the layout decides the height read
  // below. A label at 100 that is 60 tall puts the next control at 164.
  label->SetCurrentSection(section);
  label->Relayout();
  b.at(label->x(), label->y() + label->height() + 4);
}

int TLodgmentScreen::EditionSection() { return FormType == 11 ? 2 : 1; }

void TScreenOnlineStep::SetNavigationEnabled(bool enabled) {
  if (!FrameWnd) return;
  // The three buttons change together, and they stay disabled until a later call enables them
  // again.
  for (QPushButton* b : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel}) b->setEnabled(enabled);
}

void TScreenOnlineStep::ShowConnectingText(bool shown) {
  if (!connecting_) return;
  connecting_->setVisible(shown);
  // Paints the text at once, before the caller goes on to work that may hold up the event loop.
  if (shown) connecting_->repaint();
}

std::string PasswordScreenTag(int tag) {
  // The special tags lie inside the general range below, so they must be tested first. Tag 1472
  // falls through to its plain field text unless field 1484 is "Y".
  if (tag == 1482) return EscapeMarkup(LodgmentPassword);
  if (tag == 1472 && GetFieldStr(1484) == "Y") {
    std::string name;
    // Empty parts add no space: "JO", an empty 1473 and "CITIZEN" give "JO CITIZEN".
    for (int f : {1472, 1473, 1471}) {
      const std::string part = GetFieldStr(f);
      if (part.empty()) continue;
      if (!name.empty()) name += ' ';
      name += part;
    }
    return EscapeMarkup(name);
  }
  if (tag >= 1 && tag <= 2312) return EscapeMarkup(FieldAsText(tag));
  return {};
}

bool CheckTfnAndBirthDate(TChildForm* screen, QLineEdit* tfn, QLineEdit* dob) {
  if (FrameWnd && FrameWnd->NavigatingBack) return true;
  if (tfn->text().trimmed().isEmpty()) {
    screen->ShowInfo("Tax File Number must be entered");
    tfn->setFocus();
    return false;
  }
  if (dob->text().trimmed().isEmpty()) {
    screen->ShowInfo("Date of Birth must be entered");
    dob->setFocus();
    return false;
  }
  TLineEditRef tfnRef(tfn);
  TLineEditRef dobRef(dob);
  bool accept = true;
  // The call sets `accept` by reference, so it must stand on the left, to be evaluated before
  // `accept` is read. Both must be true to leave.
  return ConfirmTfnOrDobChange(tfnRef, &dobRef, accept) && accept;
}

void PostShowScreen(int section, int subScreen) {
  // The message carries no position of its own, so the position is written first. A second call
  // before the message is handled replaces the first target.
  InterviewSection = section;
  InterviewSubScreen = subScreen;
  PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void InstallInterviewServerHost() { InstallServerHost(&lodgmentscreenkit_cpp::Host); }

}  // namespace ovix::shell
