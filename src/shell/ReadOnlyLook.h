#pragma once
// How a box or table cell the user cannot type in is drawn: dark grey text on the light grey
// of inactive captions, never in the window colour of a box that takes typing. The amount
// box takes this look by itself when it is made read-only; the table grid draws its
// read-only columns so.
#include <QColor>

class QWidget;

namespace ovix::shell {

QColor ReadOnlyText();
QColor ReadOnlyBase();

// Gives the control the look: its palette's text and base colours, the rest as it was.
void DrawReadOnly(QWidget* control);

// Whether a control with this base colour looks like one that takes typing.
bool LooksEditable(const QColor& base);

}  // namespace ovix::shell
