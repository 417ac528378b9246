#pragma once
// The table grid of the question screens: columns described by Display lines, cells
// checked when they are left, rows added and deleted from the keyboard, a pick list or an
// ellipsis button per column, and a totals strip under the number columns.
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/GridColumns.h"
#include "shell/KeyNote.h"
#include "store/MessageBoxes.h"

class QAbstractScrollArea;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QLineEdit;

namespace ovix::shell {

class TXGridTotals;
class TXGridInplaceEdit;
namespace xgrid_cpp {
class CellDelegate;
}

class TXGrid : public QTableWidget {
 public:
  // A grid of `colCount` columns described by `display` (SetDisplay), with four rows.
  explicit TXGrid(QWidget* parent = nullptr, int colCount = 1, const std::vector<std::string>& display = {});
  ~TXGrid() override;

  // The column descriptions, one line per column; read now (as when the screen loads).
  void SetDisplay(const std::vector<std::string>& lines);
  const std::vector<std::string>& Display() const { return display_; }
  const TXGridColumn& Column(int col) const;
  int ColCount() const { return columnCount(); }

  bool RowAutoInc = true;
  // Entering the grid keeps the selected cell instead of moving to the first one that
  // takes input.
  bool KeepCellOnEnter = false;
  // Entering the grid (its screen shown, Tab or Shift+Tab, F6, a click from another control)
  // moves the cursor to this column of the current row (of the first row with the Tab keys)
  // and puts the caret at the end of the cell's text, nothing selected, where the user goes on
  // typing; a click keeps the cell it picks. Negative: entering goes to the first cell that
  // takes input, its text selected.
  int EnterColumn = -1;
  // True while the screen hears, as a click, of the cell the grid was entered at (its screen
  // shown, Tab or Shift+Tab, F6): the grid chose that cell, the user picked none yet. A
  // screen's handler that asks or empties anything on a click leaves such a one alone.
  bool EnteredNotPicked() const { return entering_; }
  bool DoNotDelete = false;
  bool Modified = false;
  int TitleLines = 1;

  void SetColumnReadOnly(int col);
  void SetColumnEditable(int col);
  void SetColumnLocked(int col, bool locked);
  // Where the cells of a column that cannot be typed in come from (the screen where they are
  // typed, or what works them out): the note of a key typed there, read-only or locked, says so.
  void SetColumnOrigin(int col, const std::string& origin);
  // The origins of the columns in order, one text a column ("" leaves a column's as it is): a
  // table that several screens show, each taking other columns as typed, has one list of them.
  void SetColumnOrigins(const std::vector<std::string>& origins);
  // The title a reader hears for a column that shows none.
  void SetSpokenTitle(int col, const std::string& title);
  // Each column that shows no title is heard by the title of the same column in `display`,
  // the Display lines of another table of the same list.
  void SetSpokenTitles(const std::vector<std::string>& display);
  bool IsColumnReadOnly(int col) const;
  // A cell the user cannot type in: its column is read-only, or locked while its row is the
  // current one (row 1-based). Such a cell is drawn in the read-only colours.
  bool IsCellClosed(int col, int row) const;
  int GetColumnKind(int col) const;
  bool IsColumnUntotalled(int col) const;

  // A column's total, from its own cells: what each cell gives it is read from the cell as it
  // is first asked for and kept until that cell changes, so a key typed into a long table reads
  // one cell again, and the total is the same as the cells added afresh.
  Extended ColumnTotal(int col) const;
  std::string ColumnTotalText(int col) const;
  // Counts the changes of the table: a cell's text, rows added or about to be removed, the
  // cells reset, the columns described again. What is worked out from the cells (the totals
  // strip's figures) is kept while it and the counts of rows and columns stay the same.
  unsigned TableChanges() const { return tableChanges_; }
  void reset() override;
  void InsertRow(int row);  // 0-based data row
  void DeleteRow(int row);
  void ClearRows();

  // The data rows as texts (Windows-1252), and back.
  GridRows Rows() const;
  std::string Cell(int col, int row) const;  // 0-based data row
  void SetCell(int col, int row, const std::string& text);
  bool IsCellEmpty(int col, int row) const;
  bool IsRowEmpty(int row) const;
  bool IsRowPartlyFilled(int row, int& firstEmpty, int& firstFilled) const;
  // Says why a rule of the screen changed or emptied a cell (1-based data row): the note of a
  // refused key, beside that cell. It stays its time while the user types on elsewhere.
  void NoteChangedCell(int col, int row, const std::string& why);
  // Runs `change` (what the user typed or picked going into a cell, or the handling of
  // leaving or entering one) and tells the user of the cells of `row` that take input and
  // held text (`typed` in column `typedCol`) which it left empty, or else of a cell holding what
  // the user typed whose value it changed (unless a message box said why), unless the screen
  // said why itself. The cell editor, the pick list and the cell handlers go through it.
  void NoteEmptiedBy(int row, const std::function<void()>& change, int typedCol = -1, const std::string& typed = {});
  // Says why a rule of the screen rewrote a cell since `before` (the rows as they were): the
  // first cell, row by row, that changed in a column for which `why` gives a reason.
  void NoteRewrittenCells(const GridRows& before, const std::function<std::string(int col)>& why);
  // True when every row holding any text has every cell filled (cells trimmed, or, with
  // `untrimmed`, only a cell without any character counts as empty).
  bool RowsComplete(bool untrimmed = false) const;

  // Checks the current cell as leaving it would; false (and the cell kept) when it fails. An
  // open cell editor then shows what the check left in the cell.
  bool AcceptCurrentCell();
  // Whether the user has typed into (or picked an entry for) the current cell since it was last
  // checked: the focus left the table without checking it. Such a cell is checked before the
  // table moves to another cell, even the move that enters the table again.
  bool HoldsUncheckedEntry() const;
  // Puts the focus back into the current cell (its editor opened) with its text selected, so
  // that the right entry typed next replaces the one refused.
  void ReturnToCurrentCell();

  // Whether the focus the grid is taking now (asked while its focus-in event is handled)
  // enters it: not back from the grid's own cell editor or pick list, nor from a message
  // box or another window.
  bool FocusEnters(const QFocusEvent* e) const;
  // Whether that focus comes back from the grid's own totals strip, to the cell that was left.
  bool FocusReturnsFromTotals() const;
  // The first column from `col` on that takes input (wrapping to the first column), as a
  // move into a column that does not take input ends there; `col` when none does.
  int InputColumnFrom(int col) const;

  void SetTotals(TXGridTotals* totals);
  TXGridTotals* Totals() const { return totals_; }

  // The first `count` columns stay in view at the left, titles, cells and totals, while the
  // others scroll sideways beside them (a table whose later columns lie off to the right keeps
  // each row's name in sight). They keep their own rules: read-only or not, a tab stop or not.
  void SetFixedColumns(int count);
  int FixedColumns() const { return fixedColumns_; }
  // The width the fixed columns take at the left of the view; 0 without any.
  int FixedWidth() const;
  // Where a column shows in the view (and in the title row above it), from the view's left
  // edge: a fixed column stays where it stands, another moves with the sideways scroll.
  int ShownColumnPosition(int col) const;
  // The column shown at `x` of the view (or of the title row); -1 where there is none.
  int ShownColumnAt(int x) const;
  // The part of the view where a column's cells can show: right of the fixed columns for one
  // that scrolls.
  QRect ColumnViewArea(int col) const;

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& p) const override;
  // Scrolls sideways only as far as brings a cell of a scrolled column into view beside the
  // fixed columns; a cell of a fixed column never scrolls the table sideways.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  // Events of the screens.
  std::function<void(int col, int row, std::vector<std::string>& picklist)> OnPicklistDropdown;
  std::function<void(int col, int row)> OnElippsisclicked;
  std::function<void(int col, int row)> OnEnterCell;
  std::function<void(int col, int row, int& toCol, int& toRow, bool& enterExitCell)> OnExitCell;
  // A key pressed in the grid or in its cell editor, with the cell's text as shown; true
  // swallows the key. A handler that refuses a key says why with RefuseKey (or a message
  // box); a key that would have typed, swallowed with the cell left as it was and nothing
  // said, gets the grid's own note that the cell does not take it.
  std::function<bool(int col, int row, QKeyEvent* key, const std::string& text)> OnKeyDown;
  // A key let go in the grid or in its cell editor, at the current cell (row 0 when there is
  // none): the screen's rule that works something out as the user types (a figure beside the
  // table, a cell it fills, a limit it keeps). The cell holds what its editor shows, the keys
  // typed so far; what the handler writes into that cell shows in the open editor, its caret
  // kept. A value the user typed in the row that the handler takes away or changes is noted
  // beside its cell, unless the handler said why itself (NoteChangedCell, NoteRewrittenCells).
  // The totals strip shows the totals as they stand after it.
  std::function<void(int col, int row, QKeyEvent* key)> OnKeyUp;

  // Why the table cannot take another row, or "" when it can: asked before a key or an entry
  // adds a row (Ctrl+Insert, Down on the last row, Tab past the last cell, an entry picked
  // in the last cell), which is then refused with that note. The interview sets it on each
  // table of a screen: a row is refused when the return would then be too large to save.
  std::function<std::string(const TXGrid& grid)> RowRefusal;

  // Refuses the key being handled: a beep, and `why` in the note beside the current cell,
  // which a screen reader hears too.
  void RefuseKey(const std::string& why);
  // Runs OnKeyDown on `e` for the current cell (`text`: its text as shown), as the grid and
  // its cell editor do; true when it swallowed the key, which has then been explained.
  bool ScreenKeyDown(QKeyEvent* e, const std::string& text);

  // Home from a cell's editor whose caret is at the start (or whose text is all selected)
  // goes to the first cell of the row that takes input; Ctrl+Home from anywhere in the
  // editor to the first such cell of the first row, as the two keys do in the grid itself.
  // True when the key was taken.
  bool EditorHomeKey(const QLineEdit* editor, const QKeyEvent* key);

  // Opens the pick list of the current cell (as Alt+Down does); takes `entry` at once when it
  // is not negative.
  void DropDownPickList(int entry = -1);
  bool PickListOpen() const;
  // The editor of the current cell, while it is open.
  TXGridInplaceEdit* CellEditor() const;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  // A move by the keys (Tab and Shift+Tab, in the view or its cell editor, the arrows) lands
  // at once on a cell that takes input, passing read-only columns in the key's direction, so
  // that what is typed straight after it goes there.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  friend class xgrid_cpp::CellDelegate;  // its key handling moves between cells too
  // An identifier typed in the current cell takes its stored form ("53 824 410 250") as the
  // focus leaves the table, as moving to another cell would give it; an entry the cell check
  // would refuse stays as typed.
  void KeepIdentifierForm();
  // The focus leaves the table or its cell editor: for another control of the window, not a
  // pop-up or another window.
  void FocusLeaving(const QFocusEvent* e);
  void ViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  bool CheckCell(int col, int row, int& toCol, int& toRow);
  bool FilterKey(QLineEdit* editor, QKeyEvent* e);
  // A key let go in the grid or its cell editor: OnKeyUp for the current cell.
  void KeyReleased(QKeyEvent* e);
  // Read-only or locked: the column's cells take no input.
  bool IsColumnClosed(int col) const;
  // Closes the open editor of the current cell when its column no longer takes input.
  void CloseEditorIfClosed(int col);
  // The current cell's text as shown: its editor's while one is open.
  std::string ShownCellText() const;
  // A message box asked from the current cell (the row keys' question); the cell is told
  // again as the keys come back to the table.
  platform::MsgResult AskFromCell(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
  // Tells the current cell as the focus when it is to be told (cellToTell_), once.
  void TellCellAgain();
  bool cellToTell_ = false;
  // The grid has just been entered: the cell editor that opens next, or the one open, shows
  // the caret at the end of its text (EnterColumn).
  bool caretToEnd_ = false;
  void PutEnteringCaret();
  // A click on a cell that takes no typing keeps it as the current cell (the keys typed there
  // are refused there, with the note of its column): the press being handled picks such a
  // cell, and the cell it kept, which is left without the check of what was typed.
  bool pressKeepsClosedCell_ = false;
  QPersistentModelIndex clickKept_;
  // The note of a key typed into the current cell while its column takes none.
  void RefuseKeyInClosedCell();
  // The cell whose editor the mouse press being held opened, and whether it was pressed on
  // the cell's drop-down arrow.
  QPersistentModelIndex pressOpened_;
  bool pressOnArrow_ = false;
  // Takes away the note of a refused key once a key is taken (a changed cell's note stays).
  void HideRefusalNote();
  void AddRowAtEnd();
  // True, with the note, when RowRefusal refuses another row.
  bool NewRowRefused();
  void TakePickEntry(const std::string& entry);
  void RefreshTotals();
  // The totals strip shows the table as it now stands: drawn again at the next paint.
  void RepaintTotals();
  // Draws the fixed columns' cells where they stay, over the cells scrolled under them.
  void PaintFixedColumns(const QRegion& dirty);
  int fixedColumns_ = 0;
  // Keeps the fixed columns' titles in place in the title row, once there are any.
  QObject* fixedTitles_ = nullptr;
  // Breaks the column titles at blanks so that each fits its column's width.
  void FitHeaderTitles();
  void FitHeaderTitle(int col);
  int LastTabStop() const;
  // The first cell from `col` of `row` on, stepping `step` columns at a time, that takes input
  // (not read-only, not hidden); with `wrap` a row's end goes on in the next or previous row.
  // Invalid when there is none.
  QModelIndex InputCellFrom(int row, int col, int step, bool wrap) const;
  // As the grid is shown or resized, the width its shown columns leave unused (the room of
  // its vertical scroll bar kept) goes to its description column: the first shown text
  // column of 20 characters or more without a pick list.
  void GiveRoomToDescription();
  int DescriptionColumn() const;

  friend class TXGridTotals;
  friend class TXGridInplaceEdit;
  unsigned tableChanges_ = 0;
  // What each cell gives its column's total (ColumnTotal), by column and row, kept while the
  // cell stays as it is, and the column's total while all its cells do; none kept for a
  // column not yet totalled, and none at all once rows or columns came, went or moved, or the
  // table was reset or described again.
  struct KeptTotalPart {
    TCellTotalPart part;
    bool kept = false;
  };
  struct KeptTotal {
    std::vector<KeptTotalPart> parts;
    std::optional<Extended> total;
  };
  mutable std::vector<KeptTotal> keptTotals_;
  void ForgetTotalParts() { keptTotals_.clear(); }
  std::vector<std::string> display_;
  std::vector<TXGridColumn> columns_;
  TXGridTotals* totals_ = nullptr;
  bool skipCheck_ = false;
  // The cell typed into since it was last checked.
  QPersistentModelIndex uncheckedEntry_;
  bool moving_ = false;
  // A cell chosen with the keys is a click on it for the screen, as one chosen with the
  // mouse: the keys being handled (depth), a move to another cell that one started, and the
  // click being told.
  int keyMoves_ = 0;
  bool keyRedirect_ = false;
  // The move being told is the grid's own as it is entered (EnteredNotPicked).
  bool entering_ = false;
  bool tellingClick_ = false;
  void TellKeyClick();
  // Tells the screen of a click on `cell`, saying what its handling emptied or changed.
  void NoteEmptiedByClick(const QModelIndex& cell);
  // Notes what a change did to the cells of `row` that take input and held text in `before`:
  // the ones it emptied, else the first holding what the user typed (in column `typedCol`, or
  // kept in typed_) whose value it changed, unless `messageShown`. True when it noted one.
  bool NoteRowChange(int row, const std::vector<std::string>& before, int typedCol, bool messageShown);
  // What the user typed or picked into a cell last, by cell.
  void KeepTyped(const QModelIndex& cell, const std::string& text);
  bool HoldsTyped(int col, int row, const std::string& text) const;
  std::vector<std::pair<QPersistentModelIndex, std::string>> typed_;
  TPointDropper pointDropper_;
  std::string changeNote_;  // the note last shown for a changed cell
  int changeNotes_ = 0;     // how many such notes the screen has given
  int refusals_ = 0;        // how many refused keys the grid has explained
};

// A column's title on one line, as it is read out: its rows joined by blanks, and a word the
// title breaks over two rows with a hyphen ("Down- loaded") read whole; the spoken title of a
// column that shows none.
QString SpokenColumnTitle(const TXGridColumn& column);

// A key that would change a cell's text: a printable character, Backspace, Delete, paste or cut.
bool KeyChangesText(const QKeyEvent* e);

// Ctrl+R: the grids take it as Ctrl+Insert, which inserts a row. A screen reader may take
// Insert as its own key (Orca's desktop layout does, and Ctrl+Insert never reaches the
// program); no reader takes Ctrl and a letter.
bool IsNewRowKeyForReaders(const QKeyEvent* e);

// Has the scroll bars of `area` painted from pictures kept per look of a scroll bar (drawn
// once by the style, then copied while everything it is drawn from stays the same). The
// grids do this for their own scroll bars.
void PaintScrollBarsFromPictures(QAbstractScrollArea* area);

// Where a cell of a column with a cell button draws its drop-down arrow (as wide as the
// editor's button, at the cell's right edge).
QRect CellArrowRect(const QWidget* widget, const QRect& cell);

// The strip under a grid that shows the totals of its number columns.
class TXGridTotals : public QWidget {
 public:
  explicit TXGridTotals(QWidget* parent = nullptr);
  ~TXGridTotals() override;
  void SetXGrid(TXGrid* grid);
  TXGrid* XGrid() const { return grid_; }
  // The figure drawn under a column (empty for a column without a total): worked out from the
  // column's cells as it is first asked for, then kept until the table changes.
  const std::string& Figure(int column) const;
  // The figures, one per column.
  std::vector<std::string> Figures() const;
  // How many figures have been worked out from the cells (each one kept until the table changes).
  int FiguresWorkedOut() const { return worked_; }
  void Place();

 protected:
  void paintEvent(QPaintEvent* e) override;
  // A stop of the keys in the screen reader's mode: it shows when it has the focus.
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Shift+Tab goes back into its table, to the cell that was left.
  bool focusNextPrevChild(bool next) override;

 private:
  friend class TXGrid;
  TXGrid* grid_ = nullptr;
  // The figures worked out (none for a column not asked for yet), and the grid's count of
  // changes and of rows they were worked out at.
  mutable std::vector<std::optional<std::string>> figures_;
  mutable unsigned figuresAt_ = 0;
  mutable int figuresRows_ = 0;
  mutable int worked_ = 0;
  // A paint has been asked for by the table's changes and not yet made.
  bool repaintAsked_ = false;
};

// Asked once until the strip paints (a table loaded cell by cell asks for one paint); a strip
// that does not show is painted afresh as it shows.
inline void TXGrid::RepaintTotals() {
  if (!totals_ || totals_->repaintAsked_ || !totals_->isVisible()) return;
  totals_->repaintAsked_ = true;
  totals_->update();
}

// Sizes the columns in order (design pixels); a width of 0 hides its column.
void SetColumnWidths(TXGrid* grid, std::initializer_list<int> widths);

}  // namespace ovix::shell
