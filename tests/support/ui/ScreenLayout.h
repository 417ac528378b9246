#pragma once
// Layout checks of a shown screen that work for any screen. Everything a reader takes in
// (bound controls, captions, marked-up texts, buttons, boxes, lists), found through the
// screen's panels and group frames: it lies inside the screen's client area (a control in a
// scrolled area inside that area's content) and inside the panel it stands in, nothing lies
// over anything else, no text is cut (a caption wider or taller than its label, a marked-up
// line past its label's side or foot, two pieces of one text drawn over each other), and
// no text shown is an object name. The worksheet panel beside the screen is checked too
// when the screen shows it.
#include <string>
#include <vector>

class QWidget;

namespace ovix::shell {
class TChildForm;
class TXGrid;
}

namespace ovix::testing {

// One line per fault ("Edit7 (field 7) reaches outside the screen", "Edit11 (field 11)
// overlaps Edit12 (field 12)", "text TextLbl1 overlaps TaxEdit384 (field 384)", "label
// \"(I) Capital allowances\": its text is wider than it"); empty when the layout is sound.
// Hidden controls and texts that draw nothing are left out.
std::vector<std::string> BoundControlLayoutProblems(const shell::TChildForm* screen);

// The titles and cells of a table that do not show whole, with the pixels each needs and
// has: a title line wider than its column in the bold the current column's title is drawn
// in, a cell's text wider than its column (less the drop-down arrow drawn over a column
// with a cell button).
std::vector<std::string> GridTextProblems(const shell::TXGrid* grid);

// A table whose shown columns leave part of its width unused (the room of its vertical scroll
// bar kept) while it has a description column (the first shown text column of 20 characters
// or more without a pick list): the pixels left, and the description's width.
std::vector<std::string> GridRoomProblems(const shell::TXGrid* grid);

// The longest text a cell of the column can show, in the widest letters it takes, drawn in
// `grid`'s font: its widest pick-list entry; the whole field length of a number (with its
// sign and point where it takes them, or the bound of a column that takes a range), a date,
// an ABN or a TFN in their shown form; a code's field length in its widest letter. Empty
// for a text of free words (a name, a description), whose length says nothing of its width.
std::string LongestCellText(const shell::TXGrid* grid, int col);

// Fills the first empty row of each column shown (a row added where none is empty) with its
// LongestCellText, as the user could; the screen's own rows stay as they are. The grid's
// signals are held, so the screen's rules do not work the row out again.
void FillWithLongestValues(shell::TXGrid* grid);

// The object names of the controls that Tab goes through from `first` (named first), up to
// the first stop off the screen.
std::vector<std::string> TabOrderFrom(const shell::TChildForm* screen, QWidget* first);

}  // namespace ovix::testing
