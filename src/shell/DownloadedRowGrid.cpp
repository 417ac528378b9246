#include "shell/DownloadedRowGrid.h"

#include <QKeyEvent>

#include "platform/qt/QtText.h"

#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

namespace downloadedrowgrid_cpp {

bool Downloaded(const TXGrid& grid, int markerCol, int row) { return grid.Cell(markerCol, row) == "Y"; }
int CurrentRow(const TXGrid& grid) { return grid.currentRow() + 1; }
// The grid's row count as the helpers count rows: the heading row included.
int RowCount(const TXGrid& grid) { return grid.rowCount() + 1; }
bool Only(Qt::KeyboardModifiers state, Qt::KeyboardModifiers wanted) {
  return (state & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == wanted;
}
bool Ctrl(Qt::KeyboardModifiers state) { return state & Qt::ControlModifier; }
// Shift+Tab (Ctrl+Shift+Tab leaves the table).
bool ShiftTab(int key, Qt::KeyboardModifiers state) {
  return (key == Qt::Key_Backtab || key == Qt::Key_Tab) && Only(state, Qt::ShiftModifier);
}
bool OnScreen(std::initializer_list<int> screens) {
  for (int s : screens) {
    if (InterviewScreenId == s) return true;
  }
  return false;
}
bool LineEnd(char key) { return key == '\t' || key == '\n' || key == '\r'; }

}  // namespace downloadedrowgrid_cpp

using namespace downloadedrowgrid_cpp;

bool GridHasDownloadedRows(const TXGrid& grid, int markerCol) {
  for (int row = 1; row <= grid.rowCount(); ++row) {
    if (Downloaded(grid, markerCol, row)) return true;
  }
  return false;
}

void DeleteIncompleteGridRows(TXGrid& grid, int firstCol, int lastCol) {
  for (int row = grid.rowCount(); row >= 1; --row) {
    int firstEmpty = -1, firstFilled = -1;
    if (grid.IsRowPartlyFilled(row, firstEmpty, firstFilled) && firstEmpty == firstCol && firstFilled > lastCol)
      grid.DeleteRow(row);
  }
}

bool MoveToCellAndAbort(TXGrid& grid, int col, int row) {
  if (row == RowCount(grid)) grid.SetCell(col, row, grid.Cell(col, row));  // adds the row
  if (row >= 1 && row <= grid.rowCount()) grid.setCurrentCell(row - 1, col);
  return true;
}

bool DownloadGridShiftTab(int key, Qt::KeyboardModifiers shift, TXGrid& grid, int markerCol) {
  const int row = CurrentRow(grid);
  if (!ShiftTab(key, shift) || grid.currentColumn() != 0 || row <= 1) return false;
  const int up = row - 1;
  int col = markerCol - 1;
  if (Downloaded(grid, markerCol, up)) {
    col = grid.ColCount() - 1;
    while (col > 0 && grid.IsColumnReadOnly(col)) --col;
  }
  grid.setCurrentCell(up - 1, col);
  return true;
}

bool DownloadGridKeyDown(TXGrid& grid, int markerCol, int descriptionCol, Qt::KeyboardModifiers shift, int key) {
  const int row = CurrentRow(grid);
  const int col = grid.currentColumn();
  if (key == Qt::Key_Delete && !Ctrl(shift) && Downloaded(grid, markerCol, row) && col >= markerCol) {
    AppShowMessage(InfoOnlyCellMessage());
    return true;
  }
  // Tab (not Ctrl+Tab, which leaves the table) from an own row's last cell goes to the next
  // row's description; from a last row left empty, on out of the table.
  const bool lastEmpty = row == grid.rowCount() && grid.IsRowEmpty(row);
  if (key == Qt::Key_Tab && Only(shift, Qt::NoModifier) && col == markerCol - 1 && !Downloaded(grid, markerCol, row) &&
      !lastEmpty)
    return MoveToCellAndAbort(grid, descriptionCol, row + 1);
  if (key == Qt::Key_Insert && Ctrl(shift)) grid.setCurrentCell(grid.currentRow(), descriptionCol);
  return DownloadGridShiftTab(key, shift, grid, markerCol);
}

void DownloadGridKeyUp(TXGrid& grid, int markerCol, int descriptionCol, Qt::KeyboardModifiers shift, int key) {
  const int row = CurrentRow(grid);
  const int col = grid.currentColumn();
  if (key != Qt::Key_Delete || !Ctrl(shift) || Downloaded(grid, markerCol, row) || col < markerCol) return;
  const std::string kept = grid.Cell(col, row);
  grid.SetCell(col, row, "");
  grid.setCurrentCell(grid.currentRow(), descriptionCol);
  grid.SetCell(col, row, kept);
  grid.viewport()->update();
}

bool DownloadGridKeyPress(TXGrid& grid, int markerCol, int descriptionCol, const TNewEntryCallback& onNewEntry,
                          char key) {
  const int row = CurrentRow(grid);
  const int col = grid.currentColumn();
  const bool downloaded = Downloaded(grid, markerCol, row);
  if (!downloaded && col == descriptionCol) {
    if (onNewEntry && (!grid.Cell(descriptionCol, row).empty() || (key != 0 && !LineEnd(key)))) onNewEntry(row);
    return false;
  }
  if (downloaded && col >= markerCol && !LineEnd(key)) {
    AppShowMessage(InfoOnlyCellMessage());
    return true;
  }
  // An own row starts with its description. Tab and Enter go on to another cell whatever the
  // row holds (where the grid moves on key down, their character comes after the move). A cell
  // that takes no typing says so itself (the grid's note of its column).
  if (!Trim(grid.Cell(descriptionCol, row)).empty() || col == descriptionCol || key == '\b' || LineEnd(key) ||
      grid.IsCellClosed(col, row))
    return false;
  grid.RefuseKey(keynote::FillFirstToType({grid.Column(descriptionCol).title}));
  return true;
}

bool DownloadGridEnterCell(TXGrid& grid, int markerCol, int /*descriptionCol*/, int row, int col) {
  if (col < markerCol || grid.Cell(markerCol, row) != "N") return false;
  AppShowMessage(DownloadedCellMessage());
  return row != grid.rowCount();
}

void DownloadGridSetEditText(TXGrid& grid, int markerCol, int descriptionCol, const TNewEntryCallback& onNewEntry,
                             const std::string& text, int row, int col) {
  if (row != CurrentRow(grid) || col != grid.currentColumn() || col != descriptionCol || text.empty()) return;
  DownloadGridKeyPress(grid, markerCol, descriptionCol, onNewEntry, 'A');
}

void AttachDownloadedRowGrid(TXGrid& grid, int markerCol, int descriptionCol, TNewEntryCallback onNewEntry) {
  TXGrid* g = &grid;
  grid.SetColumnOrigin(markerCol, "Ovix marks each row that came with the pre-filled download Y, and each row you "
                                  "add N.");
  grid.OnKeyDown = [g, markerCol, descriptionCol, onNewEntry](int, int, QKeyEvent* e, const std::string&) {
    if (DownloadGridKeyDown(*g, markerCol, descriptionCol, e->modifiers(), e->key())) return true;
    // A key that would change the cell goes by the rows' rules, and so does the character of
    // Tab or Enter, whose move to another cell is the grid's and happens all the same. A key
    // that only selects, copies or leaves the table (Ctrl+A, Ctrl+C, Ctrl+Tab) types nothing.
    const QString typed = e->text();
    if (typed.size() != 1 || typed[0].unicode() > 255) return false;
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool lineEnd = plain && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if (!lineEnd && !KeyChangesText(e)) return false;
    return DownloadGridKeyPress(*g, markerCol, descriptionCol, onNewEntry, static_cast<char>(typed[0].unicode()));
  };
  grid.OnExitCell = [g, markerCol, descriptionCol](int col, int row, int& toCol, int& toRow, bool&) {
    if (toCol == col && toRow == row) return;
    if (DownloadGridEnterCell(*g, markerCol, descriptionCol, toRow, toCol)) {
      toCol = col;  // the move is abandoned
      toRow = row;
    }
  };
  // Key releases of the grid and of its cell editor.
  grid.OnKeyUp = [g, markerCol, descriptionCol](int, int, QKeyEvent* e) {
    DownloadGridKeyUp(*g, markerCol, descriptionCol, e->modifiers(), e->key());
  };
  QObject::connect(g, &QTableWidget::itemChanged, g, [g, markerCol, descriptionCol, onNewEntry](QTableWidgetItem* item) {
    if (!item) return;
    DownloadGridSetEditText(*g, markerCol, descriptionCol, onNewEntry, platform::qt::FromQt(item->text()),
                            item->row() + 1, item->column());
  });
}

std::string InfoOnlyCellMessage() {
  std::string text = "You cannot edit this field as it is for information purposes only.\r\n";
  if (!OnScreen({2609, 802, 902})) text += "Make any necessary adjustments to the Your Share columns.\r\n";
  return text + "You can also delete an entire row by holding down Ctrl and pressing the Delete key.";
}

std::string DownloadedCellMessage() {
  if (OnScreen({802, 902})) return InfoOnlyCellMessage();
  return "You cannot edit this field as it only displays data which has been downloaded.\r\n"
         "It is not required for manual entries. You only need to complete the Description\r\n"
         "and Your share columns when manually entering data.";
}

}  // namespace ovix::shell
