/*
 * Feeds keys typed in a combo box or a state box to the form helpers' lookup rules and puts the
 * result back into the control. Each filter copies the control into a plain state record, hands
 * that over with one character, then writes back what came out. For a combo box, the text typed so
 * far lives between keys in a string the filter only points to, either the caller's or its own.
 * The attach functions make each filter a child of its control, so the two are destroyed together.
 */
#include "shell/ComboTypeAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/qt/QtText.h"
#include "shell/KeyNote.h"
#include "shell/ScreenAccessibility.h"
#include "store/FormHelpers.h"

namespace ovix::shell {

namespace combotypeahead_cpp {

class TTypeAheadFilter : public QObject {
 public:
  TTypeAheadFilter(QComboBox* combo, std::string* typed, std::function<void()> changed)
      : QObject(combo), combo_(combo), typed_(typed), changed_(std::move(changed)) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != combo_) return false;
    if (e->type() == QEvent::FocusIn) {
      // The typed text starts anew with each focus, so letters from an earlier visit do not join
      // the next search. The combo box still gets the event.
      typed_->clear();
      return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    char key = 0;
    switch (k->key()) {
      case Qt::Key_Backspace: key = KeyBackspace; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: key = 13; break;
      case Qt::Key_Escape: key = 27; break;
      default: {
        if (TypedCharacter(k) == 0) return false;  // Tab, Delete, arrows and the like
        const std::string text = platform::qt::FromQt(k->text());
        // The rules take one char per key, so a character that FromQt turns into several bytes is
        // left to the combo box's own handling.
        if (text.size() != 1) return false;
        key = text[0];
      }
    }
    TComboState state;
    for (int i = 0; i < combo_->count(); ++i) state.Items.push_back(platform::qt::FromQt(combo_->itemText(i)));
    state.ItemIndex = combo_->currentIndex();
    state.Text = platform::qt::FromQt(combo_->currentText());
    state.DroppedDown = combo_->view() && combo_->view()->isVisible();
    const bool wasDropped = state.DroppedDown;
    const char typedKey = key;
    const bool changed = ComboTypeAhead(state, key, *typed_);
    // A note of keys that begin no entry comes once they stop coming, with all they typed.
    // (A blank that finds nothing takes the choice away, as the user meant.)
    HideKeyNote(combo_);
    // The cast matters for bytes above 127: 0xE9 is 233 unsigned but -23 where char is signed, and
    // would fail the test. Return (13) and Escape (27) are below 32 and are passed on as '\0'.
    const bool character = static_cast<unsigned char>(typedKey) >= 32;
    TellComboKeyTyped(combo_, character ? typedKey : '\0', typedKey == ' ' || state.ItemIndex >= 0);
    if (wasDropped && !state.DroppedDown) combo_->hidePopup();
    if (state.ItemIndex != combo_->currentIndex()) {
      {
        // Slots on currentIndexChanged do not run for this change. TellComboChoice follows once
        // the block has ended, and the caller's handler comes last, when the box already shows the
        // new choice.
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(state.ItemIndex);
      }
      TellComboChoice(combo_);
    }
    if (changed && changed_) changed_();
    return true;  // every key handled here is consumed
  }

 private:
  QComboBox* combo_;
  std::string* typed_;
  std::function<void()> changed_;
};

// A filter that owns the typed text of its list.
class TOwnTypeAheadFilter final : public TTypeAheadFilter {
 public:
  // The base is built before own_, so its constructor may only store this address; reading or
  // writing the string there would touch an object that does not exist yet.
  explicit TOwnTypeAheadFilter(QComboBox* combo) : TTypeAheadFilter(combo, &own_, {}) {}

 private:
  std::string own_;
};

class TStateKeyFilter : public QObject {
 public:
  explicit TStateKeyFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != edit_ || e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    char key = 0;
    // The box holds a state or nothing: Backspace and Delete empty it.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
      key = KeyBackspace;
    } else {
      if (TypedCharacter(k) == 0) return false;  // Tab, arrows and the like
      const std::string text = platform::qt::FromQt(k->text());
      if (text.size() != 1) return false;
      key = text[0];
    }
    TEditState state;
    state.Text = platform::qt::FromQt(edit_->text());
    // Without a selection selectionStart() gives -1, so the cursor position stands for an empty
    // selection.
    state.SelStart = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    state.SelLength = static_cast<int>(edit_->selectedText().size());
    if (!StateKeyPress(state, key)) {
      QApplication::beep();
      ShowKeyNote(edit_, keynote::OneOf(StateCodes()));
      return true;
    }
    HideKeyNote(edit_);
    edit_->setText(platform::qt::ToQt(state.Text));
    // setText drops the selection and moves the cursor to the end, so both are set again after it.
    edit_->setSelection(state.SelStart, state.SelLength);
    if (state.SelLength == 0) edit_->setCursorPosition(state.SelStart);
    return true;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace combotypeahead_cpp

void AttachComboTypeAhead(QComboBox* combo, std::string* typed, std::function<void()> changed) {
  if (!combo || !typed) return;
  combo->installEventFilter(new combotypeahead_cpp::TTypeAheadFilter(combo, typed, std::move(changed)));
}

void AttachComboTypeAhead(QComboBox* combo) {
  if (combo) combo->installEventFilter(new combotypeahead_cpp::TOwnTypeAheadFilter(combo));
}

void AttachStateKeyPress(QLineEdit* edit) {
  if (edit) edit->installEventFilter(new combotypeahead_cpp::TStateKeyFilter(edit));
}

}  // namespace ovix::shell
