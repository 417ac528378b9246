#pragma once
// Type-ahead for the drop-down lists of the screens (titles, states): printable keys
// look the items up by the text typed so far, Backspace clears the choice, Return and
// Escape close the list. The rules are those of ComboTypeAhead in the form helpers; this
// is the window side that feeds it the keys.
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;

namespace ovix::shell {

// Hooks the list's keys. `typed` is the screen's own typed text (it must outlive the
// list); it is emptied whenever the list gains the focus. `changed` runs whenever a key
// changes the choice, as the list's change handler.
void AttachComboTypeAhead(QComboBox* combo, std::string* typed, std::function<void()> changed = {});
// The same for a list that keeps its typed text to itself.
void AttachComboTypeAhead(QComboBox* combo);
// Hooks a state box's keys to the state type-in (A, N, Q, S, T, V, W give the codes;
// Backspace empties the box; other printable keys are swallowed).
void AttachStateKeyPress(QLineEdit* edit);

}  // namespace ovix::shell
