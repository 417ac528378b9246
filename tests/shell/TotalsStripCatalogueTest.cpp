// The strip under a table shows the total of each of its columns as the table holds it, however
// its cells came to change: loaded with the screen, typed key by key, or rewritten by the
// screen's own rules as a cell is left or clicked (a deduction put back, a row's figure worked
// out, a cell emptied). On every table with a strip of every screen of the catalogue a row is
// typed into, cell by cell, as a user does (a cell off to the side scrolled into view first), and
// another row clicked; after each step the screen must come to show the strip as it draws the
// table's totals now.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ShownOnScreen.h"

namespace ovix::shell {
namespace totalsstripcataloguetest_cpp {

using testing::ClickCell;
using testing::ComesToShowWhatItHolds;
using testing::Describe;
using testing::RowToType;
using testing::SampleEntry;
using testing::ScreenVisit;
using testing::ShowVisit;
using testing::TakesInput;
using testing::TypeIntoFocus;

class TotalsStripCatalogueTest : public testing::CatalogueTest {
 protected:
  // True when the screen came to show the strip as it draws the totals now; a failure says
  // after which step.
  static bool StripShown(TXGridTotals* strip, const std::string& where, const std::string& step) {
    const bool shown = ComesToShowWhatItHolds(strip);
    EXPECT_TRUE(shown) << where << ", " << step << ": the strip on the screen still shows what it drew before";
    return shown;
  }
};

TEST_P(TotalsStripCatalogueTest, TheStripShowsTheTotalsAfterEveryKeyAndRule) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      TXGridTotals* strip = grid->Totals();
      if (!strip || !strip->isVisible() || !grid->isVisible() || !grid->isEnabled()) continue;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + "), " +
                                grid->objectName().toStdString();
      if (!StripShown(strip, where, "as the screen showed")) continue;
      // The person brings a cell into view before clicking it (a table wider than its view
      // scrolls sideways); false when the strip did not follow.
      const auto bringIntoView = [grid, strip, &where](int col, int row) {
        const QModelIndex cell = grid->model()->index(row - 1, col);
        if (grid->viewport()->rect().contains(grid->visualRect(cell))) return true;
        grid->scrollTo(cell);
        QApplication::processEvents();
        return StripShown(strip, where, "scrolled to column " + std::to_string(col));
      };
      const int row = RowToType(grid);
      bool sound = true;
      for (int c = 0; sound && row > 0 && c < grid->ColCount() && row <= grid->rowCount(); ++c) {
        if (!TakesInput(grid, c)) continue;
        sound = bringIntoView(c, row);
        if (!sound) break;
        ClickCell(grid, c, row);
        if (grid->currentColumn() != c || grid->currentRow() + 1 != row) continue;
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        }
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) continue;
        const std::string entry = SampleEntry(grid->Column(c));
        TypeIntoFocus(entry);
        sound = StripShown(strip, where, "\"" + entry + "\" typed into row " + std::to_string(row) + " column " +
                                             std::to_string(c));
      }
      // Leaving the row for another one runs what the screen does on a click and on leaving.
      const int other = row == 1 ? 2 : 1;
      if (!sound || row < 1 || other > grid->rowCount()) continue;
      const int to = grid->InputColumnFrom(0);
      if (!bringIntoView(to, other)) continue;
      ClickCell(grid, to, other);
      StripShown(strip, where,
                 "a click on row " + std::to_string(other) + " after typing into row " + std::to_string(row));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TotalsStripCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace totalsstripcataloguetest_cpp
}  // namespace ovix::shell
