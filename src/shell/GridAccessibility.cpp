#include "shell/GridAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt/QtText.h"
#include "shell/DormantAccessibility.h"
#include "shell/EditAccessibility.h"
#include "shell/KeyNote.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextChangeTelling.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"

namespace ovix::shell {

namespace gridaccessibility_cpp {

// The model columns shown, from the left; a gap between two columns is none.
std::vector<int> ShownColumns(const TXGrid* grid) {
  std::vector<int> shown;
  const QHeaderView* header = grid->horizontalHeader();
  for (int visual = 0; visual < grid->columnCount(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (column >= 0 && !grid->isColumnHidden(column) && !grid->Column(column).IsGap()) shown.push_back(column);
  }
  return shown;
}

int ShownIndexOf(const TXGrid* grid, int column) {
  const std::vector<int> shown = ShownColumns(grid);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == column) return static_cast<int>(i);
  }
  return -1;
}

// The grid or its cell editor has the focus.
bool HoldsFocus(const TXGrid* grid) {
  const QWidget* focused = QApplication::focusWidget();
  return focused && (focused == grid || grid->isAncestorOf(focused));
}

// A column's title on one line.
QString ColumnTitle(const TXGrid* grid, int column) {
  const QString title = SpokenColumnTitle(grid->Column(column));
  return title.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : title;
}

// What names a row for a cell of a column that scrolls: the titles and texts of the row's
// fixed cells (", Description City Super, Amount Received 12000"), which stay in sight beside
// it. Nothing for a fixed cell, or in a grid without fixed columns.
QString RowNamedBy(const TXGrid* grid, int row, int column) {
  QString named;
  if (column < grid->FixedColumns()) return named;
  for (int c = 0; c < grid->FixedColumns(); ++c) {
    if (grid->isColumnHidden(c) || grid->Column(c).IsGap()) continue;
    const QString text = grid->model()->data(grid->model()->index(row, c), Qt::DisplayRole).toString().trimmed();
    named += QStringLiteral(", ") + ColumnTitle(grid, c) + QLatin1Char(' ') +
             (text.isEmpty() ? QString::fromLatin1(EmptyCellName) : text);
  }
  return named;
}

// The cell editor open on the cell at (row, column), or null.
TXGridInplaceEdit* EditorOn(const TXGrid* grid, int row, int column) {
  return dynamic_cast<TXGridInplaceEdit*>(grid->indexWidget(grid->model()->index(row, column)));
}

// A column title (row -1) or a cell of the grid. A cell is a text: the text it shows, or, while
// its editor is open on it, the editor's, with the editor's caret and selection (a reader holds
// the cell as its focus then, and the editor's caret and selection are told as the cell's).
class TGridCellAccessible : public TWidgetPartAccessible,
                            public QAccessibleTableCellInterface,
                            public QAccessibleTextInterface {
 public:
  TGridCellAccessible(TXGrid* grid, int row, int column)
      : TWidgetPartAccessible(grid), grid_(grid), row_(row), column_(column) {}
  bool IsTitle() const { return row_ < 0; }
  QModelIndex Index() const { return grid_->model()->index(row_, column_); }

  bool isValid() const override {
    return grid_ && column_ < grid_->columnCount() && !grid_->isColumnHidden(column_) && row_ < grid_->rowCount();
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || IsKeptForReader(grid_)) return {};
    if (IsTitle()) return t == QAccessible::Name ? ColumnTitle(grid_, column_) : QString();
    const QString value = grid_->model()->data(Index(), Qt::DisplayRole).toString();
    switch (t) {
      case QAccessible::Name:
        return value.trimmed().isEmpty() ? QString::fromLatin1(EmptyCellName) : value;
      case QAccessible::Value:
        return value;
      case QAccessible::Description:
        return QStringLiteral("%1, row %2").arg(ColumnTitle(grid_, column_)).arg(row_ + 1) +
               RowNamedBy(grid_, row_, column_);
      default:
        return {};
    }
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QHeaderView* header = grid_->horizontalHeader();
    QRect r = IsTitle() ? QRect(grid_->ShownColumnPosition(column_), 0, header->sectionSize(column_), header->height())
                        : grid_->visualRect(Index());
    // A column that scrolls shows only beside the fixed ones: the part under them is where a
    // fixed cell is drawn. Wholly under them, it stands at their edge with no width.
    if (grid_->FixedColumns() > 0 && column_ >= grid_->FixedColumns() && r.left() < grid_->FixedWidth()) {
      const int edge = grid_->FixedWidth();
      r = r.right() >= edge ? QRect(QPoint(edge, r.top()), r.bottomRight()) : QRect(edge, r.top(), 0, r.height());
    }
    const QWidget* in = IsTitle() ? header->viewport() : grid_->viewport();
    return QRect(in->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return IsTitle() ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    if (IsKeptForReader(grid_)) {
      s.invisible = true;
      return s;
    }
    // A column that scrolls shows beside the fixed ones, not under them.
    QRect shown = IsTitle() ? grid_->horizontalHeader()->viewport()->rect() : grid_->viewport()->rect();
    shown.setLeft(grid_->ColumnViewArea(column_).left());
    QRect local = rect();
    local.moveTopLeft(
        (IsTitle() ? grid_->horizontalHeader()->viewport() : grid_->viewport())->mapFromGlobal(local.topLeft()));
    if (!shown.intersects(local)) s.invisible = true;
    if (IsTitle()) return s;
    s.selectable = true;
    s.focusable = true;
    if (grid_->selectionModel() && grid_->selectionModel()->isSelected(Index())) s.selected = true;
    if (HoldsFocus(grid_) && grid_->currentIndex() == Index()) s.focused = true;
    if (!grid_->IsColumnReadOnly(column_)) s.editable = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::TextInterface && !IsTitle()) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // The text: the open editor's, else the cell's own, read only.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (QAccessibleTextInterface* edited = Edited()) edited->selection(selectionIndex, startOffset, endOffset);
  }
  int selectionCount() const override {
    QAccessibleTextInterface* edited = Edited();
    return edited ? edited->selectionCount() : 0;
  }
  void addSelection(int startOffset, int endOffset) override {
    if (QAccessibleTextInterface* edited = Edited()) edited->addSelection(startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (QAccessibleTextInterface* edited = Edited()) edited->removeSelection(selectionIndex);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (QAccessibleTextInterface* edited = Edited()) edited->setSelection(selectionIndex, startOffset, endOffset);
  }
  int cursorPosition() const override {
    QAccessibleTextInterface* edited = Edited();
    return edited ? edited->cursorPosition() : 0;
  }
  void setCursorPosition(int position) override {
    if (QAccessibleTextInterface* edited = Edited()) edited->setCursorPosition(position);
  }
  QString text(int startOffset, int endOffset) const override {
    if (QAccessibleTextInterface* edited = Edited()) return edited->text(startOffset, endOffset);
    const QString shown = Shown();
    const int n = static_cast<int>(shown.size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = endOffset < 0 ? n : std::clamp(endOffset, startOffset, n);
    return shown.mid(startOffset, endOffset - startOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
    return Piece(offset, type, -1, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
    return Piece(offset, type, 0, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
    return Piece(offset, type, 1, startOffset, endOffset);
  }
  int characterCount() const override {
    QAccessibleTextInterface* edited = Edited();
    return edited ? edited->characterCount() : static_cast<int>(Shown().size());
  }
  QRect characterRect(int offset) const override {
    QAccessibleTextInterface* edited = Edited();
    return edited ? edited->characterRect(offset) : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    QAccessibleTextInterface* edited = Edited();
    return edited ? edited->offsetAtPoint(point) : -1;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    if (QAccessibleTextInterface* edited = Edited()) edited->scrollToSubstring(startIndex, endIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    if (QAccessibleTextInterface* edited = Edited()) return edited->attributes(offset, startOffset, endOffset);
    const int n = characterCount();
    *startOffset = offset < 0 || offset > n ? -1 : 0;
    *endOffset = offset < 0 || offset > n ? -1 : n;
    return {};
  }

  bool isSelected() const override { return state().selected; }
  // The cell says its column's title in its description, where a reader hears it whichever way
  // the keys came (Orca reads a whole row, without column titles, as the keys come to a new
  // row): a column header cell as well would have the title said twice as the keys move
  // along the row ("Description column header blank", then "Description, row 1"). The titles
  // stay the table's column descriptions and its first children.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return grid_ ? ShownIndexOf(grid_, column_) : -1; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  // The text interface of the editor open on the cell, or null.
  QAccessibleTextInterface* Edited() const {
    if (!isValid() || IsTitle()) return nullptr;
    TXGridInplaceEdit* editor = EditorOn(grid_, row_, column_);
    QAccessibleInterface* iface = editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    return iface ? iface->textInterface() : nullptr;
  }
  QString Shown() const { return isValid() && !IsTitle() ? grid_->model()->data(Index(), Qt::DisplayRole).toString() : QString(); }
  QString Piece(int offset, QAccessible::TextBoundaryType type, int step, int* startOffset, int* endOffset) const {
    QAccessibleTextInterface* edited = Edited();
    if (!edited) return TextPiece(Shown(), offset == -2 ? 0 : offset, type, step, startOffset, endOffset);
    if (step < 0) return edited->textBeforeOffset(offset, type, startOffset, endOffset);
    return step > 0 ? edited->textAfterOffset(offset, type, startOffset, endOffset)
                    : edited->textAtOffset(offset, type, startOffset, endOffset);
  }

  QPointer<TXGrid> grid_;
  int row_;
  int column_;
};

class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TGridAccessible(TXGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~TGridAccessible() override { DropCells(); }
  TXGrid* Grid() const { return static_cast<TXGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessibleInterface* Cell(int row, int column) const {
    if (column < 0 || column >= Grid()->columnCount() || Grid()->isColumnHidden(column) || row < -1 ||
        row >= Grid()->rowCount()) {
      return nullptr;
    }
    QAccessible::Id& id = cells_[{row, column}];
    if (!id) id = QAccessible::registerAccessibleInterface(new TGridCellAccessible(Grid(), row, column));
    return QAccessible::accessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(ShownColumns(Grid()).size()) * (Grid()->rowCount() + 1); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<int> shown = ShownColumns(Grid());
    if (shown.empty() || index < 0) return nullptr;
    const int n = static_cast<int>(shown.size());
    return Cell(index / n - 1, shown[static_cast<std::size_t>(index % n)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const TGridCellAccessible*>(child);
    return cell ? GridAccessibleChild(Grid(), cell->Row(), cell->Column()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint global(x, y);
    const QHeaderView* header = Grid()->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFromGlobal(global);
    if (header->isVisible() && header->viewport()->rect().contains(inHeader))
      return Cell(-1, Grid()->ShownColumnAt(inHeader.x()));
    const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(global));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = Grid()->currentIndex();
    return HoldsFocus(Grid()) && current.isValid() ? Cell(current.row(), current.column()) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const std::vector<int> shown = ShownColumns(Grid());
    if (column < 0 || column >= static_cast<int>(shown.size()) || row < 0) return nullptr;
    return Cell(row, shown[static_cast<std::size_t>(column)]);
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    if (!Grid()->selectionModel()) return cells;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedIndexes()) {
      if (QAccessibleInterface* cell = Cell(index.row(), index.column())) cells << cell;
    }
    return cells;
  }
  QString columnDescription(int column) const override {
    const std::vector<int> shown = ShownColumns(Grid());
    if (column < 0 || column >= static_cast<int>(shown.size())) return {};
    return ColumnTitle(Grid(), shown[static_cast<std::size_t>(column)]);
  }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return static_cast<int>(ShownColumns(Grid()).size()); }
  int rowCount() const override { return Grid()->rowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // A cell answers from the model as it is asked: a change of the cells' data keeps each, so that a
  // reader holding one as its focus (an open cell as its text is typed) still holds it.
  void modelChange(QAccessibleTableModelChangeEvent* change) override {
    if (change->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) DropCells();
  }

 private:
  void DropCells() {
    for (const auto& [key, id] : cells_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
    cells_.clear();
  }
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

}  // namespace gridaccessibility_cpp

QAccessibleInterface* NewGridAccessible(TXGrid* grid) { return new gridaccessibility_cpp::TGridAccessible(grid); }

void GridMade(TXGrid* grid) {
  if (!AssistiveTechnologyListening()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
  if (iface && !dynamic_cast<gridaccessibility_cpp::TGridAccessible*>(iface)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  }
}

int GridAccessibleChild(const TXGrid* grid, int row, int column) {
  const int shown = gridaccessibility_cpp::ShownIndexOf(grid, column);
  if (shown < 0 || row < -1) return -1;
  return (row + 1) * static_cast<int>(gridaccessibility_cpp::ShownColumns(grid).size()) + shown;
}

namespace gridaccessibility_cpp {

int ChildOf(TXGrid* grid, const QModelIndex& index) {
  return index.isValid() ? GridAccessibleChild(grid, index.row(), index.column()) : -1;
}

void Tell(TXGrid* grid, QAccessible::Event kind, const QModelIndex& index) {
  const int child = ChildOf(grid, index);
  if (child < 0) return;
  QAccessibleEvent event(grid, kind);
  event.setChild(child);
  TellAssistiveTechnology(&event);
}

}  // namespace gridaccessibility_cpp

void GridCurrentChanged(TXGrid* grid, const QModelIndex& current) {
  if (!AssistiveTechnologyListening()) return;
  // A cell is the focus only while the grid (or its cell editor) has it.
  if (gridaccessibility_cpp::HoldsFocus(grid)) gridaccessibility_cpp::Tell(grid, QAccessible::Focus, current);
}

void GridFocusEntered(TXGrid* grid) {
  if (!AssistiveTechnologyListening()) return;
  // Told once: the grid's focus and its cell editor's both come here as the keys enter it, and
  // the screen's held focus may have told the cell already.
  QTimer::singleShot(0, grid, [grid] {
    using namespace gridaccessibility_cpp;
    const QModelIndex at = grid->currentIndex();
    if (HoldsFocus(grid) && !IsLastToldFocus(grid, ChildOf(grid, at))) Tell(grid, QAccessible::Focus, at);
  });
}

QAccessibleEvent* CellEventOfItsEditor(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& told) {
  using namespace gridaccessibility_cpp;
  auto* const box = qobject_cast<QLineEdit*>(e->object());
  auto* const editor = box && e->child() < 0 ? dynamic_cast<TXGridInplaceEdit*>(box) : nullptr;
  if (!editor) return e;
  TXGrid* grid = editor->Grid();
  const QModelIndex at = grid->currentIndex();
  if (!at.isValid() || EditorOn(grid, at.row(), at.column()) != editor) return e;
  const int cell = GridAccessibleChild(grid, at.row(), at.column());
  std::unique_ptr<QAccessibleEvent> same = cell < 0 ? nullptr : SameEventOf(e, grid, cell);
  if (!same) return e;
  told = std::move(same);
  return told.get();
}

void GridEditorOpened(TXGrid* grid) {
  if (!AssistiveTechnologyListening()) return;
  // The cell the reader holds does not change: it is told what the key or click did.
  AnnounceToScreenReader(grid, EditingOpenedNote);
  // Once the editor's focus has been told (as the cell's): a selection is told only after it.
  QTimer::singleShot(0, grid, [grid] {
    TXGridInplaceEdit* editor = grid->CellEditor();
    if (!editor || !editor->hasFocus() || !editor->hasSelectedText()) return;
    QAccessibleTextSelectionEvent selected(editor, editor->selectionStart(), editor->selectionEnd());
    selected.setCursorPosition(editor->cursorPosition());
    TellAssistiveTechnology(&selected);
  });
}

void GridEditingCancelled(TXGrid* grid, const QString& kept) {
  if (!AssistiveTechnologyListening()) return;
  AnnounceToScreenReader(grid, platform::qt::FromQt(EditingCancelledNote(kept)));
}

QString EditingCancelledNote(const QString& kept) {
  return kept.trimmed().isEmpty() ? QStringLiteral("Editing cancelled, the cell stays blank")
                                  : QStringLiteral("Editing cancelled, %1 kept").arg(kept);
}

void GridSelectionChanged(TXGrid* grid, const QItemSelection& selected, const QItemSelection& deselected) {
  if (!AssistiveTechnologyListening()) return;
  gridaccessibility_cpp::Tell(grid, QAccessible::SelectionAdd, selected.indexes().value(0));
  gridaccessibility_cpp::Tell(grid, QAccessible::SelectionRemove, deselected.indexes().value(0));
}

}  // namespace ovix::shell
