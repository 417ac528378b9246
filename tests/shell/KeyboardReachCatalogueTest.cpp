// What a keyboard user reaches on every screen of the catalogue, in each return that changes
// what it shows (the screen reader's mode among them, downloaded data where a screen needs
// it): the Tab cycle from the control a screen opens on goes round and comes back to it, no
// control holding the keys (tables are left with Ctrl+Tab, a table that takes no input with
// Tab itself), and stops at every control that takes Tab, buttons included (a button may
// have a key of its own instead); every list is a stop whose rows the arrow keys go through.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QListView>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <utility>
#include <functional>
#include <string>
#include <typeinfo>

#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/XKeys.h"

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

// A control of its own that takes Tab: not a part of a table, a list, a drop-down list or a
// spin box (their boxes, headers and scroll areas), nor one that hands its focus to another.
bool TakesTab(QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
         !testing::PartOfAnotherControl(w);
}

TEST_P(KeyboardReachCatalogueTest, TheKeysGoRoundEveryControl) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Screen()) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown);
    // The screen makes what it makes as it shows; a scrolled form makes its questions as the
    // keys come near them, which the walk does.
    bool cameBack = false;
    const std::vector<QWidget*> stops = testing::TabCycle(400, &cameBack);
    ASSERT_FALSE(stops.empty()) << where;
    EXPECT_TRUE(cameBack) << where << ": the keys never come back to " << NameOf(stops.front()) << ", they stick at "
                          << NameOf(stops.back());
    // A scrolled form whose controls take Tab is no stop of its own: a reader hears nothing
    // there but its name, and what is typed there is lost. (Outside the screen reader's mode
    // an area of text whose links alone take Tab is one: the keys scroll the text from it.)
    for (QWidget* stop : stops) {
      auto* area = qobject_cast<QScrollArea*>(stop);
      if (!area || !area->widget()) continue;
      const auto inside = area->widget()->findChildren<QWidget*>();
      const auto control = std::find_if(inside.begin(), inside.end(), [](QWidget* w) {
        return TakesTab(w) && (ScreenReaderMode() || !dynamic_cast<TTextLbl*>(w));
      });
      EXPECT_EQ(control, inside.end()) << where << ": the scrolled area " << NameOf(area)
                                       << " is a stop of its own before " << NameOf(*control);
    }
    for (QWidget* w : d.frame->findChildren<QWidget*>()) {
      if (!TakesTab(w)) continue;
      // A button may have a key of its own instead.
      auto* b = qobject_cast<QAbstractButton*>(w);
      if (b && !b->shortcut().isEmpty()) continue;
      EXPECT_TRUE(b ? Reached(stops, b) : Stop(stops, w)) << where << ": " << NameOf(w);
    }
    for (QAbstractItemView* view : d.frame->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || !view->isEnabled() || !view->model() || view->model()->rowCount() == 0) continue;
      if (dynamic_cast<QAbstractItemView*>(view->parentWidget()) || view->window() != d.frame->window()) continue;
      EXPECT_TRUE(Stop(stops, view)) << where << ": " << NameOf(view);
      EXPECT_EQ(RowsNotReached(view), std::vector<std::string>{}) << where << ": " << NameOf(view);
    }
  }
}

bool Inside(const QWidget* table) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == table || table->isAncestorOf(f));
}

// The cells of a table that take input: (row, column) of the first and the last, none when
// it takes no input.
std::optional<std::pair<QModelIndex, QModelIndex>> InputCells(QTableView* table) {
  const QAbstractItemModel* m = table->model();
  std::vector<int> columns;
  auto* grid = dynamic_cast<TXGrid*>(table);
  for (int c = 0; c < m->columnCount(); ++c) {
    if (table->isColumnHidden(c) || table->columnWidth(c) <= 0) continue;
    // A locked column takes input in the rows it is not locked for.
    if (grid ? grid->Column(c).readOnly : table->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
    columns.push_back(c);
  }
  if (columns.empty() || m->rowCount() == 0) return std::nullopt;
  return std::make_pair(m->index(0, columns.front()), m->index(m->rowCount() - 1, columns.back()));
}

// Enters the table as Tab does, at `cell` when it is given, and presses the key where the
// focus is, as the X server gives it. Empty when the keys reached the control Tab reaches from
// the table (`back`: Shift+Tab), else what they reached.
std::string Leave(QTableView* table, const QModelIndex& cell, Qt::Key key, Qt::KeyboardModifiers mods, bool back) {
  table->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  if (cell.isValid()) {
    table->setCurrentIndex(cell);
    QApplication::processEvents();
    // A table whose rules keep the keys out of that cell is not tried from it.
    if (table->currentIndex() != cell) return {};
  }
  // The texts beside a table can change with its cell (a column's help), and with them the
  // controls that take Tab.
  QWidget* const expected = testing::StopBeside(table, back);
  testing::XKeyClick(QApplication::focusWidget(), key, mods);
  QWidget* const reached = testing::FocusedControl();
  const bool ok = reached == expected || (expected && expected->isAncestorOf(QApplication::focusWidget()));
  std::string fault = ok ? std::string() : "reaches " + NameOf(reached) + ", not " + NameOf(expected);
  if (Inside(table)) table->window()->setFocus();
  return fault;
}

// Every table of every screen lets the keys leave it, as the keyboard help says: F6 or
// Ctrl+Tab forwards, Shift+F6 or Ctrl+Shift+Tab backwards, from any cell; Tab at its last
// cell and Shift+Tab at its first, or at once in a table that takes no input.
TEST_P(KeyboardReachCatalogueTest, EveryTableLetsTheKeysLeaveIt) {
  struct Key {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool back;
  };
  const Key anywhere[] = {
      {"F6", Qt::Key_F6, Qt::NoModifier, false},
      {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, true},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
  };
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (QTableView* table : d.Screen()->findChildren<QTableView*>()) {
      if (!table->isVisible() || !table->isEnabled() || !table->model() || table->model()->rowCount() == 0) continue;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + ": " + NameOf(table) + " ";
      const auto cells = InputCells(table);
      for (const Key& k : anywhere) {
        // From the middle of the table: its last cell that takes input, else the first cell.
        EXPECT_EQ(Leave(table, cells ? cells->second : QModelIndex(), k.key, k.mods, k.back), "") << where << k.keys;
      }
      if (!cells) {
        EXPECT_EQ(Leave(table, {}, Qt::Key_Tab, Qt::NoModifier, false), "") << where << "Tab in a table that takes no input";
        EXPECT_EQ(Leave(table, {}, Qt::Key_Backtab, Qt::ShiftModifier, true), "") << where << "Shift+Tab in a table that takes no input";
        continue;
      }
      // Tab at the last cell of a table that adds a row there goes into the new row.
      auto* grid = dynamic_cast<TXGrid*>(table);
      if (!grid || !grid->RowAutoInc || grid->IsRowEmpty(grid->rowCount())) {
        EXPECT_EQ(Leave(table, cells->second, Qt::Key_Tab, Qt::NoModifier, false), "") << where << "Tab at the last cell";
      }
      EXPECT_EQ(Leave(table, cells->first, Qt::Key_Backtab, Qt::ShiftModifier, true), "") << where << "Shift+Tab at the first cell";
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
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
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
