// What a keyboard user reaches on every screen of the catalogue, in each return that changes
// what it shows (the screen reader's mode among them): every button that can be pressed is
// a stop of the Tab cycle (tables left with Ctrl+Tab) or has a key of its own, and every
// list is a stop whose rows the arrow keys go through.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QListView>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"

namespace ovix::shell {
namespace keyboardreachcataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

std::string NameOf(const QWidget* w) {
  if (!w) return "nothing";
  std::string name = typeid(*w).name() + std::string(" ") + w->objectName().toStdString();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text().toStdString() + "\"";
  return name;
}

bool Stop(const std::vector<QWidget*>& stops, const QWidget* w) {
  return std::any_of(stops.begin(), stops.end(), [w](const QWidget* s) { return s == w || (s && s->focusProxy() == w); });
}

// An option button is reached with its group: Tab stops at one of them, the arrow keys go
// to the others.
bool Reached(const std::vector<QWidget*>& stops, QAbstractButton* b) {
  if (Stop(stops, b)) return true;
  if (!qobject_cast<QRadioButton*>(b) || !b->autoExclusive() || !b->parentWidget()) return false;
  for (QRadioButton* other : b->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other->autoExclusive() && other->isVisible() && other->isEnabled() && Stop(stops, other)) return true;
  }
  return false;
}

bool RowHidden(QAbstractItemView* view, int row, const QModelIndex& parent) {
  if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->isRowHidden(row, parent);
  if (auto* list = qobject_cast<QListView*>(view)) return list->isRowHidden(row);
  return false;
}

// The rows of a list that the arrow keys go through from its first, as far as they show.
std::vector<std::string> RowsNotReached(QAbstractItemView* view) {
  std::vector<std::string> missed;
  QAbstractItemModel* model = view->model();
  if (!model || model->rowCount() == 0 || qobject_cast<QTableView*>(view)) return missed;
  view->setFocus(Qt::TabFocusReason);
  QTest::keyClick(view, Qt::Key_Home);
  std::vector<QModelIndex> seen;
  for (int i = 0; i < 400; ++i) {
    const QModelIndex at = view->currentIndex();
    if (std::find(seen.begin(), seen.end(), at) != seen.end()) break;
    seen.push_back(at);
    QTest::keyClick(view, Qt::Key_Down);
  }
  const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
      const QModelIndex row = model->index(r, 0, parent);
      if (RowHidden(view, r, parent)) continue;
      if (std::find(seen.begin(), seen.end(), row) == seen.end()) missed.push_back(row.data().toString().toStdString());
      if (auto* tree = qobject_cast<QTreeView*>(view); tree && tree->isExpanded(row)) walk(row);
    }
  };
  walk(QModelIndex());
  return missed;
}

using testing::kShards;

class KeyboardReachCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
};

TEST_P(KeyboardReachCatalogueTest, EveryButtonAndListIsReachedByKeys) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Screen()) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown);
    // The screen makes what it makes as it shows; a scrolled form makes its questions as the
    // keys come near them, which the walk does.
    const std::vector<QWidget*> stops = testing::TabCycle();
    ASSERT_FALSE(stops.empty()) << where;
    EXPECT_TRUE(std::count(stops.begin(), stops.end(), stops.back()) == 1) << where << ": the keys stick at "
                                                                           << NameOf(stops.back());
    for (QAbstractButton* b : d.frame->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || !b->isEnabled()) continue;
      // A table's cell button is pressed with its keys (Alt+Down, Ctrl+Enter) from the cell.
      if (dynamic_cast<TXGridCellButton*>(b)) continue;
      EXPECT_TRUE(Reached(stops, b) || !b->shortcut().isEmpty()) << where << ": " << NameOf(b);
    }
    for (QAbstractItemView* view : d.frame->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || !view->isEnabled() || !view->model() || view->model()->rowCount() == 0) continue;
      if (dynamic_cast<QAbstractItemView*>(view->parentWidget()) || view->window() != d.frame->window()) continue;
      EXPECT_TRUE(Stop(stops, view)) << where << ": " << NameOf(view);
      EXPECT_EQ(RowsNotReached(view), std::vector<std::string>{}) << where << ": " << NameOf(view);
    }
  }
}

// The columns of a table that take input and show.
std::vector<int> InputColumns(const TXGrid* grid) {
  std::vector<int> columns;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const TXGridColumn& column = grid->Column(c);
    if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0 && !column.readOnly && !column.locked) columns.push_back(c);
  }
  return columns;
}

void ClickCell(TXGrid* grid, int col) {
  const QModelIndex cell = grid->model()->index(0, col);
  grid->scrollTo(cell);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// The help beside a table that explains the column clicked explains the column the keys
// move to just the same (F8 reads it to a screen reader): what the screen's texts say on a
// column reached with Tab is what they say when it is clicked.
TEST_P(KeyboardReachCatalogueTest, EveryTablesColumnHelpFollowsTheKeys) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (TXGrid* grid : d.Screen()->findChildren<TXGrid*>()) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() < 1) continue;
      const std::vector<int> columns = InputColumns(grid);
      if (columns.size() < 2) continue;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        // What a click on the column shows, coming from either end of the row; a column
        // whose help is what the last one showed has none of its own.
        std::string clicked[2];
        for (int end = 0; end < 2; ++end) {
          ClickCell(grid, end == 0 ? columns.front() : columns.back());
          d.Settle();
          ClickCell(grid, c);
          d.Settle();
          clicked[end] = grid->currentColumn() == c ? d.ScreenText() : std::string();
        }
        if (clicked[0].empty() || clicked[0] != clicked[1]) continue;
        // From the column beside it, one Tab (or Shift+Tab from the one after the first).
        const bool back = i == 0;
        const int from = back ? columns[1] : columns[i - 1];
        ClickCell(grid, from);
        d.Settle();
        if (grid->currentColumn() != from) continue;
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        d.Settle();
        if (grid->currentColumn() != c || grid->currentRow() != 0) continue;  // a cell refused to be left
        EXPECT_EQ(d.ScreenText(), clicked[0]) << Describe(v) << " shown as " << shown << ": " << NameOf(grid)
                                           << " column " << c;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, KeyboardReachCatalogueTest, ::testing::Range(0, kShards));

}  // namespace keyboardreachcataloguetest_cpp
}  // namespace ovix::shell
