// What the user sees when a table's own rules take away or change something
// typed: on every table of every screen of the catalogue, a value typed into a
// row, or taken away from it, that leaves a cell of the row empty which held
// text, or a typed cell holding another value than the user typed (a limit the
// table keeps, a figure it works out over what was typed), comes with the note
// beside the table that says so (or with a message box). No typed value goes
// without a sign.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "shell/ChildForm.h"
#include "shell/GridColumns.h"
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
using testing::TakesInput;
using testing::TypeIntoFocus;

using testing::kShards;

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  if (QWidget *f = QApplication::focusWidget())
    QTest::keyClick(f, key, mods);
  QApplication::processEvents();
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
    const std::string what =
        where + (takeAway ? ": taking away column " + std::to_string(at)
                          : ": typing \"" + typed + "\" in column " +
                                std::to_string(at));
    if (takeAway) {
      if (!OpenEditor(grid, at, row))
        return;
      Clear(grid, at, row);
    } else {
      typed_.erase(at);
      TypeKeys(grid, at, row, typed, what);
      before[static_cast<std::size_t>(at)] = TypedIn(at);
    }
    const int shown = platform::MessagesShown();
    const std::string note = ShownKeyNote();
    const std::vector<std::string> beforeTab = RowOf(grid, row);
    Press(Qt::Key_Tab);
    if (row > grid->rowCount())
      return;
    if (lookForChanges_)
      ExpectChangesSaid(grid, row, beforeTab, shown, note, what + " and Tab");
    std::vector<int> lost = Emptied(grid, row, before);
    if (takeAway)
      std::erase(lost, at); // the user's own doing
    if (lost.empty() || d.Messages().size() > messages)
      return; // a message box said why
    std::string columns;
    for (int c : lost)
      columns += " \"" + grid->Column(c).title + "\"";
    EXPECT_NE(ShownKeyNote(), "")
        << what << " emptied" << columns << " with nothing said";
  }
  // The editor of the current cell (col, row), opened as the user does: a
  // double click, as for a user who mends a figure. False when none opens.
  bool OpenEditor(TXGrid *grid, int col, int row) {
    if (!qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
      const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      QApplication::processEvents();
    }
    return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
  }
  // Takes away what the open editor of cell (col, row) holds.
  void Clear(TXGrid *grid, int col, int row) {
    Press(Qt::Key_End);
    for (std::size_t i = 0; i < grid->Cell(col, row).size() + 2; ++i)
      Press(Qt::Key_Backspace);
    typed_.erase(col);
  }
  // Types `text` key by key into the open editor of cell (col, row). What a
  // key gives the editor is what the user typed there (a key refused before it
  // does gets its own note, and is no changed value); what the row holds after
  // it is the table's doing, which, when looking for changes, must be said.
  void TypeKeys(TXGrid *grid, int col, int row, const std::string &text,
                const std::string &what) {
    for (char key : text) {
      // The first key typed in the cell opens its editor (F2 would, too).
      auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
      if (!editor)
        Press(Qt::Key_F2);
      editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
      if (!editor)
        return;
      const int shown = platform::MessagesShown();
      const std::string note = ShownKeyNote();
      std::vector<std::string> before = RowOf(grid, row);
      bool landed = false;
      const auto watch = QObject::connect(
          editor, &QLineEdit::textEdited, grid, [&](const QString &t) {
            if (landed)
              return;
            landed = true;
            typed_[col] = t.toStdString();
          });
      TypeIntoFocus(std::string(1, key));
      QObject::disconnect(watch);
      if (!landed || row > grid->rowCount())
        continue;
      before[static_cast<std::size_t>(col)] = TypedIn(col);
      if (lookForChanges_)
        ExpectChangesSaid(grid, row, before, shown, note, what);
    }
  }
  std::string TypedIn(int col) const {
    const auto it = typed_.find(col);
    return it == typed_.end() ? std::string() : it->second;
  }
  // A cell of the row that holds what the user typed in `before` and another
  // value now (not nothing: that is the emptied cells' look-out) must have been
  // explained by a message box since `shown` boxes were shown, or a note other
  // than `note`, the one shown before.
  void ExpectChangesSaid(const TXGrid *grid, int row,
                         const std::vector<std::string> &before, int shown,
                         const std::string &note, const std::string &what) {
    std::string cells;
    for (int c = 0; c < grid->ColCount(); ++c) {
      const std::string &was = before[static_cast<std::size_t>(c)];
      const TXGridColumn &column = grid->Column(c);
      if (column.readOnly || !typed_.count(c) || Trim(was).empty() ||
          !SameCellValue(column, was, TypedIn(c)) ||
          grid->IsCellEmpty(c, row) ||
          SameCellValue(column, was, grid->Cell(c, row)))
        continue;
      cells += " \"" + column.title + "\" " + was + " -> " +
               Trim(grid->Cell(c, row));
    }
    if (cells.empty() || platform::MessagesShown() != shown ||
        (!ShownKeyNote().empty() && ShownKeyNote() != note))
      return;
    ADD_FAILURE() << what << " changed" << cells << " with nothing said";
  }
  // Types into each empty cell of the row that takes input, from the left.
  void FillRow(TXGrid *grid, int row, const std::string &where) {
    for (int c = 0; c < grid->ColCount() && row <= grid->rowCount(); ++c) {
      if (TakesInput(grid, c) && grid->IsCellEmpty(c, row))
        Step(grid, c, row, SampleFor(grid->Column(c)), false, where);
    }
  }
  // The grid's first empty row, or 0.
  static int EmptyRow(const TXGrid *grid) {
    for (int row = 1; row <= grid->rowCount(); ++row) {
      if (grid->IsRowEmpty(row))
        return row;
    }
    return 0;
  }
  static std::string Where(const ScreenVisit &v, int shown,
                           const TChildForm *screen, const TXGrid *grid,
                           int row) {
    return Describe(v) + " shown as " + std::to_string(shown) + " (" +
           screen->ClassName + "), " + grid->objectName().toStdString() +
           " row " + std::to_string(row);
  }
  // Each visible, enabled table of each screen with a row to fill: `fill` is
  // given the table, the row and where it is.
  template <class Fill> void ForEachRowToFill(Fill fill) {
    for (const ScreenVisit &v : Visits()) {
      const int shown = ShowVisit(d, v);
      TChildForm *screen = d.Screen();
      if (!screen)
        continue;
      for (TXGrid *grid : ChildrenOfType<TXGrid>(screen)) {
        if (!grid->isVisible() || !grid->isEnabled())
          continue;
        const int row = EmptyRow(grid);
        if (row == 0)
          continue;
        typed_.clear();
        fill(grid, row, Where(v, shown, screen, grid, row));
      }
    }
  }
  // What the user last typed into each column of the row being filled.
  std::map<int, std::string> typed_;
  bool lookForChanges_ = false;
};

TEST_P(EmptiedCellsCatalogueTest, ACellTheTableEmptiesAfterTheUserTypedSaysSo) {
  ForEachRowToFill([this](TXGrid *grid, int row, const std::string &where) {
    // Filled as it reads, from the left; then each cell taken away in turn,
    // from a row filled again wherever it lost something.
    FillRow(grid, row, where);
    for (int c = 0; c < grid->ColCount(); ++c) {
      FillRow(grid, row, where);
      if (TakesInput(grid, c) && !grid->IsCellEmpty(c, row))
        Step(grid, c, row, "", true, where);
    }
  });
}

// What a user might type into a number or date column that meets the limits a
// table keeps: the ends of its range and just past them, 0, 1, a number past
// 5,000 and one as long as the column takes; a date of the year and one long
// before it.
std::vector<std::string> ProbesFor(const TXGridColumn &c) {
  if (c.kind == GridColumnKind::Date)
    return {"01/01/2007", "01/01/1990"};
  if (c.kind != GridColumnKind::Number)
    return {};
  const int digits = c.maxLength - (c.decimals > 0 ? c.decimals + 1 : 0);
  std::vector<long long> values = {0, 1, 5001};
  if (digits > 0 && digits < 12)
    values.push_back(
        std::stoll(std::string(static_cast<std::size_t>(digits), '9')));
  if (c.minValue != c.maxValue) {
    for (Extended v : {c.minValue, c.maxValue, c.maxValue + 1, c.minValue - 1})
      values.push_back(static_cast<long long>(v));
  }
  std::vector<std::string> probes;
  std::set<long long> seen;
  for (long long v : values) {
    const std::string t = std::to_string(v);
    if (v >= 0 && static_cast<int>(t.size()) <= digits && seen.insert(v).second)
      probes.push_back(t);
  }
  return probes;
}

class ChangedCellsCatalogueTest : public EmptiedCellsCatalogueTest {};

TEST_P(ChangedCellsCatalogueTest,
       ACellTheTableChangesAfterTheUserTypedSaysSo) {
  lookForChanges_ = true;
  ForEachRowToFill([this](TXGrid *grid, int row, const std::string &where) {
    // Filled as it reads; then each number and date cell typed over with
    // the values that meet the table's limits, and Tab on.
    FillRow(grid, row, where);
    for (int c = 0; c < grid->ColCount() && row <= grid->rowCount(); ++c) {
      if (!TakesInput(grid, c))
        continue;
      for (const std::string &probe : ProbesFor(grid->Column(c))) {
        HideKeyNote();
        ClickCell(grid, c, row);
        if (grid->currentRow() + 1 != row || grid->currentColumn() != c ||
            !OpenEditor(grid, c, row))
          break;
        Clear(grid, c, row);
        if (!grid->IsCellEmpty(c, row))
          break;
        Step(grid, c, row, probe, false, where);
        FillRow(grid, row, where);
      }
    }
  });
}

// A table that takes amounts only in a named row says so where the amount went.
TEST_F(EmptiedCellsCatalogueTest,
       AnAmountInARowWithoutItsNameSaysToFillTheNameInFirst) {
  d.Show(6219);
  TXGrid *grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  ClickCell(grid, 1, 1);
  TypeIntoFocus("7");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->Cell(1, 1), "");
  EXPECT_EQ(ShownKeyNote(), "\"Age\" emptied: fill in \"Name of Dependant (not "
                            "sent to Fiscora)\" first.");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EmptiedCellsCatalogueTest,
                         ::testing::Range(0, kShards));
INSTANTIATE_TEST_SUITE_P(Catalogue, ChangedCellsCatalogueTest,
                         ::testing::Range(0, kShards));

} // namespace emptiedcellscataloguetest_cpp
} // namespace ovix::shell
