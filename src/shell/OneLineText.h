#pragma once
// Edit boxes of one line keep their text on one line: what is pasted, dropped or put in by
// an input method comes in with each line break (a carriage return, a line feed or the two
// together) and tab as a blank and without other control characters, which no key types.
// A read-only box shows its text as it is. The return then holds no text of a box that its file's reader would take for
// damage.
#include <QString>

class QLineEdit;

namespace ovix::shell {

// The text as a box of one line keeps it; `caret`, a place in `text`, moves with it.
QString OnOneLine(const QString& text, int* caret = nullptr);

// Makes the box keep its edits on one line (once; again does nothing).
void KeepOnOneLine(QLineEdit* box);

}  // namespace ovix::shell
