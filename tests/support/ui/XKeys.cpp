/*
 * Works out the text that goes with a key press and sends the press and release with it, so that
 * widgets under test see the same characters as from a real keyboard.
 */
#include "support/ui/XKeys.h"

#include <QApplication>
#include <QTest>

namespace ovix::testing {

QString XKeyText(Qt::Key key, Qt::KeyboardModifiers mods) {
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Delete: return QString(QChar(0x7F));
    case Qt::Key_Backspace: return QString(QChar(0x08));
    case Qt::Key_Tab: return QString(QChar(0x09));  // Shift+Tab comes as Backtab
    case Qt::Key_Return: return QString(QChar(0x0D));
    case Qt::Key_Escape: return QString(QChar(0x1B));
    default: break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Ctrl+A gives 1 and Ctrl+Z gives 26. Ctrl is tested before Alt and Shift, so it wins when
    // they are held together.
    if (ctrl) return QString(QChar(key - Qt::Key_A + 1));
    if (mods & Qt::AltModifier) return {};
    return QString(QChar(shift ? key : key - Qt::Key_A + 'a'));
  }
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !ctrl) return QString(QChar(key));
  return {};
}

void XKeyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods) {
  // With no focus widget either, the click is silently dropped.
  if (!w) w = QApplication::focusWidget();
  if (!w) return;
  QTest::sendKeyEvent(QTest::Click, w, key, XKeyText(key, mods), mods);
  QApplication::processEvents();
}

}  // namespace ovix::testing
