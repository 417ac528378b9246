// A window holding one grid, as a screen's grid is when the user starts typing in it.
#pragma once

#include <QApplication>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "shell/XGrid.h"

namespace ovix::testing {

// Where the window and its grid stand; the defaults are those of a small test window.
struct GridWindowShape {
  QSize window{520, 200};
  QRect grid{10, 10, 500, 150};
  int firstColumnWidth = -1;  // the grid's own width when negative
  int windowTop = -1;         // the system's place when negative
};

// The window is shown and active, the first cell current and the keyboard in the grid.
struct GridWindow {
  GridWindow(const std::vector<std::string>& display, int cols, const GridWindowShape& shape = {}) {
    w.resize(shape.window);
    if (shape.windowTop >= 0) w.move(10, shape.windowTop);
    grid = new shell::TXGrid(&w, cols, display);
    grid->setGeometry(shape.grid);
    if (shape.firstColumnWidth >= 0) grid->setColumnWidth(0, shape.firstColumnWidth);
    w.show();
    QApplication::setActiveWindow(&w);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QApplication::processEvents();
  }
  QWidget w;
  shell::TXGrid* grid;
};

// Whether the user can type into a column of the grid: it is neither read-only nor locked, and
// it shows.
inline bool TakesInput(const shell::TXGrid* grid, int col) {
  const TXGridColumn& c = grid->Column(col);
  return !c.readOnly && !c.locked && !grid->isColumnHidden(col) && grid->columnWidth(col) > 4;
}

// The first row whose cells that take input are all empty (a read-only cell the screen fills,
// such as a dependant's name, may hold text), or 0.
inline int RowToType(const shell::TXGrid* grid) {
  for (int row = 1; row <= grid->rowCount(); ++row) {
    bool empty = true;
    for (int c = 0; c < grid->ColCount() && empty; ++c) empty = !TakesInput(grid, c) || grid->IsCellEmpty(c, row);
    if (empty) return row;
  }
  return 0;
}

// What a user types into a cell of a column: an entry of its list, an ABN, a TFN, a date, a
// small amount or a word.
inline std::string SampleEntry(const TXGridColumn& c) {
  if (c.hasPickList && !c.pickList.empty()) return c.pickList.front().substr(0, static_cast<std::size_t>(c.maxLength));
  switch (c.kind) {
    case GridColumnKind::ABN:
      return "53 004 085 616";
    case GridColumnKind::TFN:
      return "123 456 782";
    case GridColumnKind::Date:
      return "01/01/2007";
    case GridColumnKind::Number:
      return c.minValue > 5 ? std::to_string(static_cast<long long>(c.minValue)) : "5";
    case GridColumnKind::Text:
      break;
  }
  return "Ab";
}

// Clicks the middle of cell (col, row) of the grid (`row` from 1, as the grid numbers its data
// rows), as the user does with the mouse.
inline void ClickCell(shell::TXGrid* grid, int col, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
}

// Clicks into cell (col, row) `x` pixels from its left edge, on whatever shows there (the
// cell's open editor, or the table), as the mouse does.
inline void ClickIntoCell(shell::TXGrid* grid, int col, int row, int x) {
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
  const QPoint at(cell.left() + x, cell.center().y());
  QWidget* under = grid->viewport()->childAt(at);
  if (!under) under = grid->viewport();
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(grid->viewport(), at));
  QApplication::processEvents();
}

// Types `text` into the widget with the keyboard, key after key, each handled before the next.
inline void TypeIntoFocus(const std::string& text) {
  for (char c : text) {
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, c);
    QApplication::processEvents();
  }
}

}  // namespace ovix::testing
