#pragma once
// How a box or table cell the user cannot type in is drawn: dark grey text on the light grey
// of inactive captions, never in the window colour of a box that takes typing. The amount
// box takes this look by itself when it is made read-only; the table grid draws its
// read-only columns so.
#include <QColor>
#include <QEvent>

class QLineEdit;
class QWidget;

namespace ovix::shell {

QColor ReadOnlyText();
QColor ReadOnlyBase();

// Gives the control the look: its palette's text and base colours, the rest as it was.
void DrawReadOnly(QWidget* control);

// What a change of a box's read-only state or palette does to its look: made read-only, it
// takes the look; made editable again, the window's colours. A focused box is left as it is.
void KeepReadOnlyLook(QLineEdit* box, QEvent::Type change);
// A plain edit box keeps its look so by itself from now on.
void FollowReadOnly(QLineEdit* box);

// Whether a control with this base colour looks like one that takes typing.
bool LooksEditable(const QColor& base);

}  // namespace ovix::shell
