/*
 * Swaps a line edit's text and base colours as it turns read-only or editable. An event filter
 * hands the type of each event to one function, which judges by the box's present base colour
 * whether a swap is due. No flag is kept, so the colours themselves are the state.
 */
#include "shell/ReadOnlyLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace ovix::shell {

QColor ReadOnlyText() { return {0x43, 0x4E, 0x54}; }
QColor ReadOnlyBase() { return {0xF0, 0xF0, 0xF0}; }

void DrawReadOnly(QWidget* control) {
  // The controls of a screen start alike, so the palette made for the last one is used again
  // while the control's own palette is the same.
  static QPalette from, made;
  const QPalette own = control->palette();
  // Palette equality ignores the resolve mask and colour group, so both are compared too; a zero
  // mask on `made` means nothing was made yet.
  if (!(own == from) || own.resolveMask() != from.resolveMask() || own.currentColorGroup() != from.currentColorGroup() ||
      made.resolveMask() == 0) {
    from = own;
    made = own;
    made.setColor(QPalette::Text, ReadOnlyText());
    made.setColor(QPalette::Base, ReadOnlyBase());
  }
  control->setPalette(made);
}

void KeepReadOnlyLook(QLineEdit* box, QEvent::Type change) {
  if (change != QEvent::ReadOnlyChange && change != QEvent::PaletteChange) return;
  if (box->hasFocus()) return;
  const QColor base = box->palette().color(QPalette::Active, QPalette::Base);
  if (box->isReadOnly() && LooksEditable(base)) {
    // Setting the palette sends PaletteChange back through the filter; the base is grey by then,
    // which ends the recursion.
    DrawReadOnly(box);
  } else if (!box->isReadOnly() && change == QEvent::ReadOnlyChange && base == ReadOnlyBase()) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    box->setPalette(p);
  }
}

namespace readonlylook_cpp {

class TReadOnlyFollower : public QObject {
 public:
  explicit TReadOnlyFollower(QLineEdit* box) : QObject(box), box_(box) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box_) KeepReadOnlyLook(box_, e->type());
    return false;
  }

 private:
  QLineEdit* box_;
};

}  // namespace readonlylook_cpp

void FollowReadOnly(QLineEdit* box) {
  box->installEventFilter(new readonlylook_cpp::TReadOnlyFollower(box));
  // The filter hears later changes only, so a box already read-only is drawn now.
  KeepReadOnlyLook(box, QEvent::ReadOnlyChange);
}

bool LooksEditable(const QColor& base) { return base == QApplication::palette().color(QPalette::Base); }

}  // namespace ovix::shell
