#include "shell/ReadOnlyLook.h"

#include <QApplication>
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
  if (!(own == from) || own.resolveMask() != from.resolveMask() || own.currentColorGroup() != from.currentColorGroup() ||
      made.resolveMask() == 0) {
    from = own;
    made = own;
    made.setColor(QPalette::Text, ReadOnlyText());
    made.setColor(QPalette::Base, ReadOnlyBase());
  }
  control->setPalette(made);
}

bool LooksEditable(const QColor& base) { return base == QApplication::palette().color(QPalette::Base); }

}  // namespace ovix::shell
