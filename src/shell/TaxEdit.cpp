#include "shell/TaxEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "platform/qt/LayoutFonts.h"
#include "platform/qt/QtText.h"
#include "shell/KeyNote.h"
#include "shell/ReadOnlyLook.h"
#include "shell/TextChangeTelling.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

namespace taxedit_cpp {

const QColor kFocusColour(251, 230, 153);

Qt::Alignment ToQt(TextAlignment a) {
  switch (a) {
    case TextAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace taxedit_cpp

TTaxEdit::TTaxEdit(QWidget* parent) : QLineEdit(parent) {
  // Only the family and size are set, so each box still takes the rest from its window.
  static const QFont font = [] {
    QFont f(platform::qt::DrawingFamily(QStringLiteral("Arial")));
    f.setPointSize(10);
    return f;
  }();
  setFont(font);
}

void TTaxEdit::SetNumericType(TNumericType t) {
  model_.SetNumericType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) ApplyLimit(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::ForceNumericType(TNumericType t) {
  model_.ForceNumericType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) ApplyLimit(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::SetFiscoraDataType(TFiscoraDataType t) {
  model_.SetFiscoraDataType(t);
  ReportBadValidChars();
  if (model_.maxLength > 0) ApplyLimit(model_.maxLength);
  ApplyAlignment(hasFocus());
}

void TTaxEdit::SetValidChars(const std::string& list) {
  model_.SetValidChars(list);
  ReportBadValidChars();
}

void TTaxEdit::SetDecimals(int d) {
  model_.text = ValueText();
  model_.SetDecimals(d);
  ShowText();
}

void TTaxEdit::SetMaxLength(int n) {
  model_.maxLength = n;
  ApplyLimit(n > 0 ? n : kNoLimit);
}

void TTaxEdit::ApplyLimit(int n) {
  limit_ = n;
  setMaxLength(std::max(n, static_cast<int>(QLineEdit::text().size())));
}

void TTaxEdit::SetMinMax(Extended minVal, Extended maxVal, bool validate) {
  model_.minVal = minVal;
  model_.maxVal = maxVal;
  model_.validate = validate;
}

void TTaxEdit::ReportBadValidChars() {
  if (!model_.validCharsWellFormed()) AppMessageDlg(model_.validCharsError(), mtError, mbsOK);
}

void TTaxEdit::SetNumValue(Extended v) {
  model_.text = ValueText();
  model_.SetNumValue(v);
  ShowText();
}

Extended TTaxEdit::GetNumValue() {
  model_.text = ValueText();
  return model_.GetNumValue();
}

void TTaxEdit::SetValueText(const std::string& text) {
  model_.SetValueText(text);
  ShowText();
}

void TTaxEdit::SetText(const std::string& text) {
  model_.text = text;
  ShowText();
}

std::string TTaxEdit::ValueText() const { return platform::qt::FromQt(QLineEdit::text()); }

void TTaxEdit::ShowText() {
  const QString t = platform::qt::ToQt(model_.text);
  if (QLineEdit::text() == t) return;
  // A text longer than the box takes (kept in a return written elsewhere) is shown whole: the
  // person sees all of it and shortens it; the box never cuts it.
  const int room = std::max(limit_, static_cast<int>(t.size()));
  if (maxLength() < room) setMaxLength(room);
  QLineEdit::setText(t);
  if (maxLength() > room) setMaxLength(room);
}

void TTaxEdit::ApplyAlignment(bool focused) {
  setAlignment(focused ? (Qt::AlignLeft | Qt::AlignVCenter) : taxedit_cpp::ToQt(model_.alignment));
}

bool TTaxEdit::PastesWithLimit() const { return !isReadOnly() && limit_ > 0 && limit_ < kNoLimit; }

void TTaxEdit::keyPressEvent(QKeyEvent* e) {
  // Keys that type nothing (Delete, Backspace, Ctrl and a letter) edit as the base class does.
  const char16_t typed = TypedCharacter(e);
  if (typed == 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const std::string key = platform::qt::FromQt(QString(QChar(typed)));
  const unsigned char c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  if (c == 0) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (isReadOnly()) {
    RefuseKey(keynote::ReadOnlyBox());
    return;
  }
  // The text as it stands once a selection is replaced.
  QString before = QLineEdit::text();
  int caret = cursorPosition();
  if (hasSelectedText()) {
    caret = selectionStart();
    before.remove(selectionStart(), selectedText().size());
  }
  model_.text = platform::qt::FromQt(before);
  const TaxEditModel::KeyResult r = model_.KeyPress(static_cast<char>(c), caret == before.size());
  if (r.action != TaxEditModel::KeyResult::Refuse && limit_ > 0 && before.size() >= limit_) {
    RefuseKey(keynote::TooLong(limit_));
    return;
  }
  switch (r.action) {
    case TaxEditModel::KeyResult::Refuse:
      RefuseKey(r.note);
      return;
    case TaxEditModel::KeyResult::ReplaceText: {
      const int pos = cursorPosition();
      QLineEdit::setText(platform::qt::ToQt(r.text));
      setCursorPosition(pos + 1);
      return;
    }
    case TaxEditModel::KeyResult::Insert:
      if (r.key != static_cast<char>(c)) {
        insert(platform::qt::ToQt(std::string(1, r.key)));
        return;
      }
      QLineEdit::keyPressEvent(e);
      return;
  }
}

void TTaxEdit::RefuseKey(const std::string& why) {
  QApplication::beep();
  AddToKeyNote(this, why);
}

bool TTaxEdit::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
      FinishEntry();
      break;
    default:
      break;
  }
  // Pasted, dropped or middle-clicked in, a text keeps to the box's limit as typing does.
  if (PastesWithLimit() && TakeTextWithin(this, e, limit_)) return true;
  return QLineEdit::event(e);
}

void TTaxEdit::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  // A box the user cannot type in never looks like one that takes typing; made editable
  // again, it takes the window's colours back.
  KeepReadOnlyLook(this, e->type());
}

void TTaxEdit::focusInEvent(QFocusEvent* e) {
  if (changeFocusColor_) {
    QPalette p = palette();
    // A read-only box (a worked-out figure) gets its own colours back when the focus leaves;
    // a box that takes typing goes back to the window colour.
    unfocusedBase_ = p.color(QPalette::Base);
    unfocusedText_ = p.color(QPalette::Text);
    p.setColor(QPalette::Base, taxedit_cpp::kFocusColour);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
  }
  checkedAhead_ = false;
  ApplyAlignment(true);
  // Tabbed into, the base class would select the whole text: the box starts with its caret at
  // the start instead, so the base class is told of an entry of no particular kind.
  const bool keyed = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                     e->reason() == Qt::ShortcutFocusReason;
  QFocusEvent entered(QEvent::FocusIn, keyed ? Qt::OtherFocusReason : e->reason());
  QLineEdit::focusInEvent(&entered);
  // Back from a message box, a menu or another window, the box is as it was left: an entry a
  // check refused stays selected for retyping.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  entryPending_ = true;
  enteredText_ = QLineEdit::text();
  enteredCaret_ = cursorPosition();
  QMetaObject::invokeMethod(this, [this] { FinishEntry(); }, Qt::QueuedConnection);
}

void TTaxEdit::EnterText() {
  model_.text = ValueText();
  model_.Enter();
  // The same value in its edited form: a reader that heard the box as the focus came does not
  // hear it again as a change.
  const TShownFormChange sameValue(this);
  ShowText();
}

void TTaxEdit::FinishEntry() {
  if (!entryPending_) return;
  entryPending_ = false;
  // Typed over or set meanwhile: what is there now stays.
  if (window()->focusWidget() != this || QLineEdit::text() != enteredText_) return;
  const bool all = hasSelectedText() && selectedText() == QLineEdit::text();
  if (!all && (hasSelectedText() || cursorPosition() != enteredCaret_)) return;
  EnterText();
  if (all) {
    selectAll();
  } else {
    setCursorPosition(0);
    deselect();
  }
}

bool TTaxEdit::RunExitChecks() {
  const QString edited = QLineEdit::text();
  model_.text = ValueText();
  const TaxEditModel::ExitResult r = model_.Exit();
  {
    // Shown in its first form again, the value the box was entered with is not told as a
    // change; one the checks changed (a date written out, an amount rounded) is.
    TaxEditModel entered = model_;
    entered.Enter();
    std::optional<TShownFormChange> sameValue;
    if (platform::qt::ToQt(entered.text) == edited) sameValue.emplace(this);
    ShowText();
  }
  if (!r.ok || !r.message.empty()) {
    if (r.beep) QApplication::beep();
    AppMessageDlg(r.message, mtError, mbsOK);
  }
  exitRefused_ = !r.ok;
  // A refused entry the box keeps the focus on is selected, so that the right one typed next
  // replaces it (a box that lost the focus selects it as the focus comes back).
  if (!r.ok && window()->focusWidget() == this) selectAll();
  // Checked ahead of the focus leaving (a frame button asks first): the leaving itself then
  // does not check the formatted text again.
  checkedAhead_ = r.ok && !checking_ && hasFocus();
  return r.ok;
}

void TTaxEdit::focusOutEvent(QFocusEvent* e) {
  if (changeFocusColor_) {
    const bool own = isReadOnly() && unfocusedBase_.isValid();
    QPalette p = palette();
    p.setColor(QPalette::Base, own ? unfocusedBase_ : QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::Text, own ? unfocusedText_ : QColor(Qt::black));
    setPalette(p);
  }
  // Left before the entry was finished: the text is checked as edited text.
  if (entryPending_ && QLineEdit::text() == enteredText_) EnterText();
  entryPending_ = false;
  ApplyAlignment(false);
  // The reasons of the keys refused here stay while the user types on, and go with the box.
  HideKeyNote(this);
  QLineEdit::focusOutEvent(e);
  // A message box or a window switch takes the focus too; only a real move within the
  // window runs the checks, and a check in progress is not run again.
  if (checking_ || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  if (checkedAhead_) {
    checkedAhead_ = false;
    if (OnExit) OnExit();
    return;
  }
  checking_ = true;
  const bool ok = RunExitChecks();
  checking_ = false;
  if (!ok) {
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
    return;
  }
  if (OnExit) OnExit();
}

}  // namespace ovix::shell
