// What assistive technology gets of an edit box, of one line (plain, amount and date boxes,
// the table's cell editor, a drop-down list's editor) or of many (the notes, the memos): its
// text, caret and selection; its text cut into characters, words, sentences, paragraphs and
// lines before, at and after every offset, at once; its attributes as runs that cover every
// character; and editing through the interface. The program answers this itself rather than
// leave it to Qt's own interfaces, which under Qt 6.4 spin forever when asked for the word at
// the end of a line edit's text, give attribute runs of no length (a screen reader that
// speaks a value run by run drops its last character), and answer an offset past a memo's
// end with the piece at its caret. A password box (any echo but the normal one) gives none of
// its text.
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

class QWidget;

namespace ovix::shell {

// A property of a read-only box of several lines that is read whole as the focus lands on it
// (the memos of F8 and F9): a reader speaks the box's name and the row its caret is in, then
// its description, which is the rest of its text (the lines that are not blank), from the end
// of that row; so every line is heard once, however the rows wrap.
inline constexpr const char* ReadWholeProperty = "ovixReadWhole";

// The interface of an edit box (a QLineEdit but a spin box's own, a QPlainTextEdit, a
// QTextEdit, a QTextBrowser); null for any other widget. The program's interface factory
// makes it. A box that shows a figure without being one to type into (the paper-form view's)
// can be given another role: a reader does not follow a static text as it fills.
QAccessibleInterface* NewEditBoxAccessible(QWidget* w, QAccessible::Role role = QAccessible::EditableText);

// A piece of a text, [start, end); both -1 for none.
struct TTextPiece {
  int start = -1;
  int end = -1;
};

// The piece of `text` of the kind `type` at `offset` (`step` 0), the one before it (-1) or
// the one after it (1). The pieces of a kind follow one another and cover the text: a word
// and the blanks after it are two, a paragraph and a line end with the line break that ends
// them. A line begins at each of `lineStarts` (the rows of a wrapped text) and at each line
// break; a sentence and a word come from Unicode's rules. The offset just past the text
// stands in its last piece (of characters, none: [length, length)); an offset outside the
// text has no pieces.
TTextPiece TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int step,
                       const std::vector<int>& lineStarts = {});

// The three requests of the text interface answered from TextPieceAt.
QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, int step, int* startOffset,
                  int* endOffset, const std::vector<int>& lineStarts = {});

}  // namespace ovix::shell
