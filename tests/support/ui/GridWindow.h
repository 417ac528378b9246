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

// Clicks the middle of cell (col, row) of the grid (`row` from 1, as the grid numbers its data
// rows), as the user does with the mouse.
inline void ClickCell(shell::TXGrid* grid, int col, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
}

}  // namespace ovix::testing
