#pragma once
// Tables that hold rows of two origins: rows the pre-fill download brought (marker column
// M holds "Y") and rows the user typed ("N"). The columns from M to the right only inform;
// a row of the user's starts in its description column D. The screens hand their grid's
// events to these helpers. Rows are numbered as the grid numbers them: row 0 is the
// heading, data rows from 1. A helper that returns true has abandoned the event: the key
// or the move must not take effect.
#include <Qt>
#include <functional>
#include <string>

namespace ovix::shell {

class TXGrid;

// Runs when the user starts or changes the description of an own row (its row number).
using TNewEntryCallback = std::function<void(int row)>;

bool GridHasDownloadedRows(const TXGrid& grid, int markerCol);
// Deletes, from the last row up, every partly filled row whose first empty cell is
// firstCol and whose first filled cell lies after lastCol.
void DeleteIncompleteGridRows(TXGrid& grid, int firstCol, int lastCol);
// Goes to the cell (a row one past the last is added first); the event is abandoned.
bool MoveToCellAndAbort(TXGrid& grid, int col, int row);

bool DownloadGridShiftTab(int key, Qt::KeyboardModifiers shift, TXGrid& grid, int markerCol);
bool DownloadGridKeyDown(TXGrid& grid, int markerCol, int descriptionCol, Qt::KeyboardModifiers shift, int key);
void DownloadGridKeyUp(TXGrid& grid, int markerCol, int descriptionCol, Qt::KeyboardModifiers shift, int key);
// A key typed in a cell: a downloaded row's informing cells say so in a message box, an own
// row without its description refuses it with the grid's note.
bool DownloadGridKeyPress(TXGrid& grid, int markerCol, int descriptionCol, const TNewEntryCallback& onNewEntry,
                          char key);
// Entering a cell at or right of the marker column of an own row; true: stay where you are.
bool DownloadGridEnterCell(TXGrid& grid, int markerCol, int descriptionCol, int row, int col);
void DownloadGridSetEditText(TXGrid& grid, int markerCol, int descriptionCol, const TNewEntryCallback& onNewEntry,
                             const std::string& text, int row, int col);

// Hands the grid's events to the helpers above: its keys (down, typed and up), the cell it
// moves into and the text of an edited cell; a key typed in the marker column says what marks it.
void AttachDownloadedRowGrid(TXGrid& grid, int markerCol, int descriptionCol, TNewEntryCallback onNewEntry);

// The texts shown for a cell the user cannot edit, by the screen shown.
std::string InfoOnlyCellMessage();
std::string DownloadedCellMessage();

}  // namespace ovix::shell
