#pragma once
// Moves the focus as a keyboard user does: Tab from control to control, and Ctrl+Tab out of
// a table that takes input (in which Tab moves from cell to cell) or a box of several lines
// (in which Tab types a tab). Tab itself goes on from a table that takes no input.
#include <vector>

class QWidget;

namespace ovix::testing {

// The control the keyboard is in: the focus widget, or the table whose cell editor has it.
QWidget* FocusedControl();
// Presses the key that moves on to the next control (Tab, or Ctrl+Tab in a table or memo; with
// `back` Shift+Tab and Ctrl+Shift+Tab) where the focus is.
void PressToNextControl(bool back = false);
// The controls the keyboard stops at, from the focused one around the cycle until it comes
// back to it, at most `limit` presses. A cycle that never comes back (the keys stick
// somewhere, or go round without the start) ends with the control it stuck in twice;
// `cameBack` tells whether it came back.
std::vector<QWidget*> TabCycle(int limit = 400, bool* cameBack = nullptr);
// The control Tab reaches going on from `control` past all within it (with `back`, the one
// Shift+Tab reaches): the next control of the focus chain that takes Tab, shown and enabled.
QWidget* StopBeside(QWidget* control, bool back);
// Presses on until `target` has the focus (or its cell editor has): false when it never does.
bool TabTo(const QWidget* target, int limit = 400);
// Whether `w` is a part of another control (the box, header or scroll area of a table, list,
// drop-down list or spin box) that lies within `within` (anywhere, where null).
bool PartOfAnotherControl(const QWidget* w, const QWidget* within = nullptr);

}  // namespace ovix::testing
