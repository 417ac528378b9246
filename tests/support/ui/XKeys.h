#pragma once
// Keys as an X server delivers them to the program, their text included. QTest makes most
// keys with no text or with the text it guesses; the X server gives Delete the DEL character
// (0x7F), Backspace a backspace, Tab a tab, Ctrl and a letter the control character of the
// letter, and Home, End, the arrows, the function keys, Shift+Tab and Ctrl+Shift+Tab no text.
#include <Qt>
#include <QString>

class QWidget;

namespace ovix::testing {

// The text the X server gives with a key (Debian 12's Xorg and xkb, a US keyboard).
QString XKeyText(Qt::Key key, Qt::KeyboardModifiers mods);
// Presses and releases the key on `w` (the focus widget when null) with that text, through
// the application as a real key goes (shortcuts first, then the event filters).
void XKeyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

}  // namespace ovix::testing
