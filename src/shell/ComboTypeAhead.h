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
// Hooks a state box's keys to the state type-in (a code typed letter by letter gives that
// code; Backspace or Delete empties the box; a key that starts no code is refused with a note).
void AttachStateKeyPress(QLineEdit* edit);

}  // namespace ovix::shell
