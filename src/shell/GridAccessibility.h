// What assistive technology gets of a table grid: a table of the shown columns only (a
// column the screen hides, and a gap between two columns, are left out), its column titles on
// one line each (a column without one by its spoken title), and cells that each name their
// text (an empty one says so) under their column title and row.
#pragma once

#include <memory>

class QAccessibleEvent;
class QAccessibleInterface;
class QItemSelection;
class QModelIndex;
class QString;

namespace ovix::shell {

class TXGrid;

// The grid's interface (made by the program's interface factory).
QAccessibleInterface* NewGridAccessible(TXGrid* grid);
// The grid is made. An interface asked for while it was being made (a screen reader asks as
// soon as the table's model is set) is the plain table's: it goes, so that the grid's own is
// made when it is next asked for.
void GridMade(TXGrid* grid);

// The child of the grid's interface that stands for a cell; -1 for a cell of a hidden column.
// Children are the titles of the shown columns, then the cells row by row.
int GridAccessibleChild(const TXGrid* grid, int row, int column);

// What the grid's view tells assistive technology, by the children above: the cell that
// became current (the focus, while the grid has it) and the cell that became selected or not.
void GridCurrentChanged(TXGrid* grid, const QModelIndex& current);
// The grid has taken the focus: its current cell is told as the focus once the platform has
// told the grid itself (which a reader would otherwise keep: "table with 4 rows 2 columns").
void GridFocusEntered(TXGrid* grid);
void GridSelectionChanged(TXGrid* grid, const QItemSelection& selected, const QItemSelection& deselected);
// The user opened the editor of the current cell in place (F2, a click on it), the cell the
// reader holds already: that editing began is announced (EditingOpenedNote), and what the
// editor shows selected is told as the cell's selection, as a reader hears it of an edit box
// the keys come to.
void GridEditorOpened(TXGrid* grid);
// Escape closed the editor of the current cell, which keeps the text it had as the editor
// opened (`kept`): announced (EditingCancelledNote), the cell the reader holds being the same.
void GridEditingCancelled(TXGrid* grid, const QString& kept);

// What a reader is told as a cell's editor opens, and as Escape closes it keeping `kept`
// ("Editing cancelled, 120 kept"; "..., the cell stays blank").
inline constexpr const char* EditingOpenedNote = "Editing";
QString EditingCancelledNote(const QString& kept);

// While a table's cell editor is open, a reader holds the cell it edits as its focus: an event of
// the editor (its focus, its caret, its selection, a change of its text) is told as the same
// event of that cell, made in `told`, which answers with the editor's text. Any other event is
// told as it is (the result is `e`).
QAccessibleEvent* CellEventOfItsEditor(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& told);

// The name of a cell without text.
inline constexpr const char* EmptyCellName = "blank";

}  // namespace ovix::shell
