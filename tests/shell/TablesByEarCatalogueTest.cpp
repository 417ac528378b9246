// Tables heard as a screen reader meets them, on every screen of the catalogue in the
// screen reader's mode: a table entered with Tab (or with Shift+Tab from the control after
// it) shows its current cell and tells it as the focus once the table has taken the focus
// (after the platform's own event for the table, which a reader would otherwise keep:
// "table with 4 rows 2 columns"), named with its column and row; the totals strip under a
// table is a stop of the keys, reached with F6 from the table, and reads its totals; Shift+Tab
// from it goes back to the cell that was left, told again.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace tablesbyearcataloguetest_cpp {

using platform::qt::FromQt;

class TablesByEarCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  std::vector<testing::ScreenVisit> ReaderVisits() const {
    std::vector<testing::ScreenVisit> visits;
    for (testing::ScreenVisit& v : Visits()) {
      if (v.context == "screen-reader mode" || (v.least && v.id == 324)) visits.push_back(std::move(v));
    }
    return visits;
  }
};

TEST_P(TablesByEarCatalogueTest, ATableEnteredTellsItsCurrentCellWithItsColumnAndRow) {
  for (const testing::ScreenVisit& v : ReaderVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (QTableView* table : d.Screen()->findChildren<QTableView*>()) {
      if (!table->isVisible() || !table->isEnabled() || !table->model() || table->model()->rowCount() == 0) continue;
      const std::string where = testing::Describe(v) + " shown as " + std::to_string(shown) + ": " +
                                FromQt(table->objectName()) + " entered with ";
      for (const bool back : {false, true}) {
        // The control Tab (Shift+Tab) enters the table from.
        QWidget* from = testing::StopBeside(table, !back);
        if (!from) continue;
        from->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QApplication::processEvents();
        testing::ScreenReaderWatch reader;
        testing::XKeyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                           back ? Qt::ShiftModifier : Qt::NoModifier);
        if (testing::FocusedControl() != table) continue;  // Tab stops elsewhere before the table
        EXPECT_EQ(testing::CurrentCellHeard(table, reader), "") << where << (back ? "Shift+Tab" : "Tab");
      }
    }
  }
}

// A screen that opens with the keys in its table shows the current cell and tells it.
TEST_P(TablesByEarCatalogueTest, AScreenOpeningOnATableTellsItsCurrentCell) {
  for (const testing::ScreenVisit& v : Visits()) {
    if (!v.least && v.context != "screen-reader mode") continue;
    testing::ScreenReaderWatch reader;
    const int shown = testing::ShowVisit(d, v);
    auto* table = qobject_cast<QTableView*>(testing::FocusedControl());
    if (!d.Screen() || !table || !d.Screen()->isAncestorOf(table)) continue;
    EXPECT_EQ(testing::CurrentCellHeard(table, reader), "") << testing::Describe(v) << " shown as " << shown << ": " << FromQt(table->objectName());
  }
}

// Every column a reader meets in a table is heard by its title: a column without one (a
// narrow gap between two amounts) was heard as "Column 3".
TEST_P(TablesByEarCatalogueTest, EveryColumnIsHeardByItsTitle) {
  testing::ScreenReaderWatch reader;
  for (const testing::ScreenVisit& v : ReaderVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
      if (!grid->isVisible()) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
      QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
      ASSERT_NE(table, nullptr);
      for (int c = 0; c < table->columnCount(); ++c) {
        const QString title = table->columnDescription(c);
        EXPECT_FALSE(title.trimmed().isEmpty() || title.startsWith(QStringLiteral("Column ")))
            << testing::Describe(v) << " shown as " << shown << ": " << FromQt(grid->objectName()) << " column "
            << c + 1 << " is heard as \"" << FromQt(title) << "\"";
      }
    }
  }
}

TEST_P(TablesByEarCatalogueTest, TheTotalsUnderATableAreReachedWithF6AndRead) {
  for (const testing::ScreenVisit& v : ReaderVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
      TXGridTotals* totals = grid->Totals();
      if (!totals || !grid->isVisible() || !grid->isEnabled()) continue;
      const std::string where = testing::Describe(v) + " shown as " + std::to_string(shown) + ": " + FromQt(grid->objectName());
      grid->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      // The user works in the first row's last column, not in the cell Tab enters at.
      int last = grid->columnCount() - 1;
      while (last > 0 && (grid->isColumnHidden(last) || grid->columnWidth(last) <= 0)) --last;
      testing::ClickCell(grid, last, 1);
      const QModelIndex left = grid->currentIndex();
      testing::ScreenReaderWatch reader;
      testing::XKeyClick(QApplication::focusWidget(), Qt::Key_F6);
      EXPECT_EQ(QApplication::focusWidget(), totals) << where << ": F6 passes the totals";
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(totals);
      ASSERT_NE(iface, nullptr);
      EXPECT_TRUE(iface->text(QAccessible::Name).startsWith(QStringLiteral("Totals"))) << where;
      EXPECT_TRUE(iface->state().focused) << where;
      if (QApplication::focusWidget() != totals) continue;
      testing::XKeyClick(totals, Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(testing::FocusedControl(), grid) << where << ": Shift+Tab from the totals";
      EXPECT_EQ(std::make_pair(grid->currentRow() + 1, grid->currentColumn()), std::make_pair(1, left.column()))
          << where << ": Shift+Tab from the totals goes to (row, column) on the left, not to the cell left";
      EXPECT_EQ(testing::CurrentCellHeard(grid, reader), "") << where << ": Shift+Tab from the totals";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TablesByEarCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace tablesbyearcataloguetest_cpp
}  // namespace ovix::shell
