// What the user sees when a table's own rules take away something typed: on
// every table of every screen of the catalogue, a value typed into a row, or
// taken away from it, that leaves a cell of the row empty which held text,
// comes with the note beside the table that says so (or with a message box). No
// typed value goes without a sign.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/Identifiers.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace emptiedcellscataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  if (QWidget *f = QApplication::focusWidget())
    QTest::keyClick(f, key, mods);
  QApplication::processEvents();
}

void Type(const std::string &text) {
  for (char c : text) {
    if (QWidget *f = QApplication::focusWidget())
      QTest::keyClick(f, c);
    QApplication::processEvents();
  }
}

// What a user would type into a column: an entry of its pick list, a date, a
// small amount or a word.
std::string SampleFor(const TXGridColumn &c) {
  if (c.hasPickList && !c.pickList.empty())
    return c.pickList.front().substr(0, 1);
  if (c.kind == GridColumnKind::Date)
    return "01/01/2007";
  if (c.kind == GridColumnKind::Number)
    return "5";
  return "Ab";
}

bool TakesInput(const TXGrid *grid, int col) {
  const TXGridColumn &c = grid->Column(col);
  return !c.readOnly && !c.locked && grid->columnWidth(col) > 4;
}

std::vector<std::string> RowOf(const TXGrid *grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid->ColCount(); ++c)
    cells.push_back(grid->Cell(c, row));
  return cells;
}

// The columns that took input and held text in `before` and hold none now.
std::vector<int> Emptied(const TXGrid *grid, int row,
                         const std::vector<std::string> &before) {
  std::vector<int> out;
  for (int c = 0; c < grid->ColCount(); ++c) {
    if (grid->Column(c).readOnly ||
        Trim(before[static_cast<std::size_t>(c)]).empty())
      continue;
    if (grid->IsCellEmpty(c, row))
      out.push_back(c);
  }
  return out;
}

class EmptiedCellsCatalogueTest : public testing::CatalogueTest {
protected:
  void TearDown() override {
    HideKeyNote();
    CatalogueTest::TearDown();
  }
  // One step of the user's in cell (col, row): typing `typed`, or taking away
  // what the cell holds, and Tab on. What the row lost that it held (what was
  // typed included) must come with a note; the cell the keys went to is the one
  // the grid made current.
  void Step(TXGrid *grid, int col, int row, const std::string &typed,
            bool takeAway, const std::string &where) {
    HideKeyNote();
    const std::size_t messages = d.Messages().size();
    ClickCell(grid, col, row);
    const int at = grid->currentColumn();
    if (grid->currentRow() + 1 != row || at < 0)
      return;
    std::vector<std::string> before = RowOf(grid, row);
    if (takeAway) {
      // A double click opens the cell's editor, as for a user who mends a
      // figure.
      if (!qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, at));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
      }
      if (!qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        return;
      Press(Qt::Key_End);
      for (std::size_t i = 0; i < grid->Cell(at, row).size() + 2; ++i)
        Press(Qt::Key_Backspace);
    } else {
      // What reached the cell is what the user typed (a key refused before it
      // does gets its own note, and is no changed value).
      QString landed;
      const auto watch = QObject::connect(
          grid, &QTableWidget::itemChanged, grid, [&](QTableWidgetItem *it) {
            if (it && it->row() == row - 1 && it->column() == at &&
                !it->text().isEmpty())
              landed = it->text();
          });
      Type(typed);
      QObject::disconnect(watch);
      before[static_cast<std::size_t>(at)] = landed.toStdString();
    }
    Press(Qt::Key_Tab);
    if (row > grid->rowCount())
      return;
    std::vector<int> lost = Emptied(grid, row, before);
    if (takeAway)
      std::erase(lost, at); // the user's own doing
    if (lost.empty() || d.Messages().size() > messages)
      return; // a message box said why
    std::string columns;
    for (int c : lost)
      columns += " \"" + grid->Column(c).title + "\"";
    EXPECT_NE(ShownKeyNote(), "")
        << where
        << (takeAway ? ": taking away column "
                     : ": typing \"" + typed + "\" in column ")
        << at << " emptied" << columns << " with nothing said";
  }
  // Types into each empty cell of the row that takes input, from the left.
  void FillRow(TXGrid *grid, int row, const std::string &where) {
    for (int c = 0; c < grid->ColCount() && row <= grid->rowCount(); ++c) {
      if (TakesInput(grid, c) && grid->IsCellEmpty(c, row))
        Step(grid, c, row, SampleFor(grid->Column(c)), false, where);
    }
  }
};

TEST_P(EmptiedCellsCatalogueTest, ACellTheTableEmptiesAfterTheUserTypedSaysSo) {
  for (const ScreenVisit &v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm *screen = d.Screen();
    if (!screen)
      continue;
    for (TXGrid *grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled())
        continue;
      int row = 1;
      while (row <= grid->rowCount() && !grid->IsRowEmpty(row))
        ++row;
      if (row > grid->rowCount())
        continue;
      const std::string where =
          Describe(v) + " shown as " + std::to_string(shown) + " (" +
          screen->ClassName + "), " + grid->objectName().toStdString() +
          " row " + std::to_string(row);
      // Filled as it reads, from the left; then each cell taken away in turn,
      // from a row filled again wherever it lost something.
      FillRow(grid, row, where);
      for (int c = 0; c < grid->ColCount(); ++c) {
        FillRow(grid, row, where);
        if (TakesInput(grid, c) && !grid->IsCellEmpty(c, row))
          Step(grid, c, row, "", true, where);
      }
    }
  }
}

// A table that takes amounts only in a named row says so where the amount went.
TEST_F(EmptiedCellsCatalogueTest,
       AnAmountInARowWithoutItsNameSaysToFillTheNameInFirst) {
  d.Show(6219);
  TXGrid *grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  ClickCell(grid, 1, 1);
  Type("7");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->Cell(1, 1), "");
  EXPECT_EQ(ShownKeyNote(), "\"Age\" emptied: fill in \"Name of Dependant (not "
                            "sent to Fiscora)\" first.");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EmptiedCellsCatalogueTest,
                         ::testing::Range(0, kShards));

} // namespace emptiedcellscataloguetest_cpp
} // namespace ovix::shell
