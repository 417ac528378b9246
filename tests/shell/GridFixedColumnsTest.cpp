// A table whose first columns are fixed: they stay where they stand, titles, cells and totals,
// while the others scroll sideways beside them; the mouse finds what shows where it points (a
// cell, a title's edge); the keys go on between the two parts and bring the cell they reach
// into sight beside the fixed columns; a cell's editor opens over its cell in either part and
// never shows over the fixed columns; a reader finds each cell where it shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/XGrid.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ShownOnScreen.h"
#include "support/ui/TextRequests.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace {

// A name the user types and a figure the screen fills, both fixed, then four amounts.
const std::vector<std::string> kDisplay = {
    "Name|2|0|12|0|F|F|0|||||-1|0|F|F|", "Held|2|1|8|0|T|F||F||||-1|0|F|F|",
    "First|2|1|8|0|F|F||F||||-1|0|F|F|", "Second|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Third|2|1|8|0|F|F||F||||-1|0|F|F|", "Fourth|2|1|8|0|F|F||F||||-1|0|F|F|"};

class GridFixedColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(420, 260);
    TScreenBuilder b(&form);
    grid = b.grid(747, 6, kDisplay, 330, 120, true);
    SetColumnWidths(grid, {100, 80, 90, 90, 90, 90});
    grid->SetFixedColumns(2);
    const std::vector<std::vector<std::string>> rows = {{"Alpha", "12", "1", "2", "3", "4"},
                                                        {"Beta", "30", "5", "6", "7", "8"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        grid->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
      }
    }
    form.show();
    QApplication::setActiveWindow(&form);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QApplication::processEvents();
    across = grid->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the table fits its view";
    ASSERT_EQ(grid->FixedWidth(), 180);
  }
  // The fixed part of the view, of the title row and of the strip.
  QRect FixedCells() const { return {0, 0, grid->FixedWidth(), grid->rowViewportPosition(1) + grid->rowHeight(1)}; }
  QRect FixedTitles() const { return {0, 0, grid->FixedWidth(), grid->horizontalHeader()->viewport()->height()}; }
  QRect FixedTotals() const { return {0, 0, grid->FixedWidth() + 1, grid->Totals()->height()}; }
  // What the screen shows of the fixed part: cells, titles, totals.
  std::vector<QImage> FixedShown() const {
    return {testing::ShownOnScreen(grid->viewport(), FixedCells()),
            testing::ShownOnScreen(grid->horizontalHeader()->viewport(), FixedTitles()),
            testing::ShownOnScreen(grid->Totals(), FixedTotals())};
  }
  bool ShowsAsDrawn() const {
    return testing::ShownOnScreen(grid->viewport()) == testing::DrawnAfresh(grid->viewport()) &&
           testing::ShownOnScreen(grid->Totals()) == testing::DrawnAfresh(grid->Totals());
  }
  std::pair<int, int> At() const { return {grid->currentRow() + 1, grid->currentColumn()}; }
  // The current cell shows whole where it stands (a fixed one at its own place, another beside
  // the fixed columns), its editor (where it takes typing) over it.
  void ExpectCurrentInSight(const std::string& how) const {
    const int col = grid->currentColumn();
    const QRect cell = grid->visualRect(grid->currentIndex());
    if (col < grid->FixedColumns()) {
      EXPECT_EQ(cell.left(), grid->horizontalHeader()->sectionPosition(col)) << how;
    } else {
      EXPECT_GE(cell.left(), grid->FixedWidth()) << how;
      EXPECT_LE(cell.right(), grid->viewport()->width()) << how;
    }
    if (grid->IsColumnReadOnly(col)) return;
    ASSERT_NE(grid->CellEditor(), nullptr) << how;
    EXPECT_TRUE(QTest::qWaitFor([this] { return grid->CellEditor() && grid->CellEditor()->isVisible(); })) << how;
    EXPECT_EQ(grid->CellEditor()->geometry(), cell) << how;
    EXPECT_TRUE(grid->CellEditor()->mask().isEmpty()) << how << ": the editor shows in part";
  }
  void ScrollTo(int value) {
    across->setValue(value);
    QApplication::processEvents();
  }

  TChildForm form;
  TXGrid* grid = nullptr;
  QScrollBar* across = nullptr;
};

TEST_F(GridFixedColumnsTest, TheFixedColumnsStayAsTheOthersScrollBesideThem) {
  ASSERT_TRUE(QTest::qWaitFor([this] { return ShowsAsDrawn(); }));
  const std::vector<QImage> unscrolled = FixedShown();
  for (int value : {1, across->maximum() / 2, across->maximum(), 0}) {
    ScrollTo(value);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FixedShown() == unscrolled; }))
        << "scrolled to " << value << ": the fixed columns do not show as they did";
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsAsDrawn(); })) << "scrolled to " << value;
  }
  // A scrolled column's total shows beside the fixed ones, under its column.
  ScrollTo(across->maximum());
  const QRect fourth = grid->visualRect(grid->model()->index(0, 5));
  EXPECT_EQ(grid->ShownColumnPosition(5), fourth.left());
  EXPECT_LE(fourth.right(), grid->viewport()->width());
  EXPECT_EQ(grid->Totals()->Figure(5), "12");
}

TEST_F(GridFixedColumnsTest, KeysGoOnBetweenTheFixedAndTheScrolledColumns) {
  const struct {
    std::pair<int, int> from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::pair<int, int> to;
  } moves[] = {
      {{1, 5}, Qt::Key_Tab, {}, {2, 0}},                       // past the last column to the next row's name
      {{2, 0}, Qt::Key_Tab, {}, {2, 2}},                       // over the read-only fixed column
      {{2, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 0}},    // back to the fixed name
      {{2, 0}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 5}},    // to the last column of the row before
      {{1, 5}, Qt::Key_Down, {}, {2, 5}},                      // down a scrolled column
  };
  for (const auto& m : moves) {
    grid->setCurrentCell(m.from.first - 1, m.from.second);
    QApplication::processEvents();
    if (grid->CellEditor()) grid->CellEditor()->setFocus();
    const std::string how = "row " + std::to_string(m.from.first) + " column " + std::to_string(m.from.second) +
                            ", key " + QKeySequence(m.key | m.mods).toString().toStdString();
    ASSERT_EQ(At(), m.from) << how;
    testing::XKeyClick(nullptr, m.key, m.mods);
    EXPECT_TRUE(QTest::qWaitFor([&] { return At() == m.to; })) << how;
    ExpectCurrentInSight(how);
  }
}

TEST_F(GridFixedColumnsTest, TheMouseFindsWhatShowsWhereItPoints) {
  ScrollTo(across->maximum());
  const int scrolled = across->value();
  // A click on the name shown at the left: its editor opens there; the table stays scrolled.
  testing::ClickCell(grid, 0, 2);
  EXPECT_EQ(At(), std::make_pair(2, 0));
  EXPECT_EQ(across->value(), scrolled);
  ExpectCurrentInSight("a click on a fixed cell");
  testing::XKeyClick(nullptr, Qt::Key_End);
  testing::TypeIntoFocus("Z");
  EXPECT_EQ(grid->Cell(0, 2), "BetaZ");
  // A click on a scrolled cell beside them.
  testing::ClickCell(grid, 5, 1);
  EXPECT_EQ(At(), std::make_pair(1, 5));
  ExpectCurrentInSight("a click on a scrolled cell");
  // The edge of the first title, dragged, widens the fixed column, not one scrolled under it.
  QWidget* titles = grid->horizontalHeader()->viewport();
  const QPoint edge(grid->columnWidth(0) - 1, titles->height() / 2);
  QTest::mousePress(titles, Qt::LeftButton, {}, edge);
  const QPoint to = edge + QPoint(20, 0);
  QMouseEvent drag(QEvent::MouseMove, to, titles->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(titles, &drag);
  QTest::mouseRelease(titles, Qt::LeftButton, {}, to);
  EXPECT_EQ(grid->columnWidth(0), 120);
  EXPECT_EQ(grid->columnWidth(3), 90);
  // A reader asking what is at a point of the fixed part finds the fixed title and cell.
  testing::ScreenReaderWatch reader;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  const QPoint onTitle = titles->mapToGlobal(QPoint(10, 5));
  QAccessibleInterface* title = table->childAt(onTitle.x(), onTitle.y());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(QAccessible::Name), "Name");
  const QPoint onName = grid->viewport()->mapToGlobal(QPoint(10, grid->rowViewportPosition(0) + 5));
  QAccessibleInterface* name = table->childAt(onName.x(), onName.y());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(QAccessible::Name), "Alpha");
}

TEST_F(GridFixedColumnsTest, AnEditorScrolledUnderTheFixedColumnsShowsOnlyBesideThem) {
  testing::ClickCell(grid, 2, 1);
  ASSERT_NE(grid->CellEditor(), nullptr);
  ExpectCurrentInSight("a click on the first scrolled cell");
  ASSERT_TRUE(QTest::qWaitFor([this] { return ShowsAsDrawn(); }));
  const std::vector<QImage> unscrolled = FixedShown();
  // Scrolled half a column on: the cell and its editor lie partly under the fixed columns.
  ScrollTo(45);
  QLineEdit* editor = grid->CellEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_LT(editor->x(), grid->FixedWidth());
  EXPECT_EQ(editor->mask().boundingRect(), QRect(grid->FixedWidth() - editor->x(), 0,
                                                 editor->x() + editor->width() - grid->FixedWidth(), editor->height()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return FixedShown() == unscrolled; })) << "the editor shows over the fixed columns";
  // A reader is told the first scrolled column's cells do not show where the fixed ones stand.
  testing::ScreenReaderWatch reader;
  ScrollTo(across->maximum());
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  const int hidden = grid->ShownColumnPosition(2) + grid->columnWidth(2);
  ASSERT_LE(hidden, grid->FixedWidth()) << "the first scrolled column is wholly under the fixed ones";
  QAccessibleInterface* under = table->tableInterface()->cellAt(1, 2);
  ASSERT_NE(under, nullptr);
  EXPECT_TRUE(under->state().invisible);
  EXPECT_FALSE(table->tableInterface()->cellAt(1, 0)->state().invisible);
}

// Scrolled sideways, every cell and title a reader asks of is found where it shows: a scrolled
// one partly under the fixed columns by the part beside them, one wholly under them nowhere
// over them (the fixed cell is drawn there); a scrolled cell's text answers every request and
// its description names its row by the fixed cells beside it.
TEST_F(GridFixedColumnsTest, AReaderFindsEveryScrolledCellWhereItShows) {
  testing::ScreenReaderWatch reader;
  testing::HangGuard guard;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  QWidget* view = grid->viewport();
  QWidget* titles = grid->horizontalHeader()->viewport();
  // What of `r` (in `in`) shows beside the fixed columns, on the screen.
  const auto besideFixed = [this](QWidget* in, QRect r) {
    r.setLeft(std::max(r.left(), grid->FixedWidth()));
    return r.isValid() ? QRect(in->mapToGlobal(r.topLeft()), r.size()) : QRect();
  };
  for (const int value : {45, across->maximum()}) {
    ScrollTo(value);
    const std::string at = "scrolled " + std::to_string(value) + " pixels";
    const QRect fixedCells(view->mapToGlobal(QPoint(0, 0)), QSize(grid->FixedWidth(), view->height()));
    const QRect fixedTitles(titles->mapToGlobal(QPoint(0, 0)), QSize(grid->FixedWidth(), titles->height()));
    const QRect scrolledPart = besideFixed(view, view->rect());
    for (int c = 2; c < grid->columnCount(); ++c) {
      const std::string col = at + ", column " + std::to_string(c);
      QAccessibleInterface* title = table->child(c);
      ASSERT_NE(title, nullptr) << col;
      EXPECT_FALSE(title->rect().intersects(fixedTitles)) << col << ": the title claims the place of a fixed title";
      const QRect titleShown =
          besideFixed(titles, QRect(grid->ShownColumnPosition(c), 0, grid->columnWidth(c), titles->height()));
      if (titleShown.isValid()) {
        EXPECT_EQ(title->rect(), titleShown) << col << ": the title";
      }
      for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* cell = cells->cellAt(row, c);
        ASSERT_NE(cell, nullptr) << col;
        const std::string where = col + ", row " + std::to_string(row + 1);
        const QRect shown = besideFixed(view, grid->visualRect(grid->model()->index(row, c)));
        EXPECT_FALSE(cell->rect().intersects(fixedCells)) << where << ": the cell claims the place of a fixed cell";
        if (shown.isValid()) {
          EXPECT_EQ(cell->rect(), shown) << where;
        }
        EXPECT_EQ(cell->state().invisible, !shown.intersects(scrolledPart)) << where;
        const QString name = grid->model()->index(row, 0).data().toString();
        const QString held = grid->model()->index(row, 1).data().toString();
        EXPECT_EQ(cell->text(QAccessible::Description).toStdString(),
                  (grid->Column(c).title + ", row " + std::to_string(row + 1) + ", Name " + name.toStdString() +
                   ", Held " + held.toStdString()))
            << where;
        testing::ExpectTextRequestsAnswered(guard, cell, grid->model()->index(row, c).data().toString(), where);
      }
    }
  }
}

}  // namespace
}  // namespace ovix::shell
