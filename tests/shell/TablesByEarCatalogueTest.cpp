// Tables heard as a screen reader meets them, on every screen of the catalogue in the
// screen reader's mode: a table entered with Tab (or with Shift+Tab from the control after
// it) shows its current cell and tells it as the focus once the table has taken the focus
// (after the platform's own event for the table, which a reader would otherwise keep:
// "table with 4 rows 2 columns"), named with its column and row; an open cell is heard as an
// edit box is, the caret and selection its keys move told with the cell; the totals strip
// under a table is a stop of the keys, reached with F6 from the table, and reads its totals;
// Shift+Tab from it goes back to the cell that was left, told again.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/GridAccessibility.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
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
  // Each table grid of the visits with rows that Tab enters from the control before it, with
  // the keys in it: `entered` gets it and where it is (in a failure). `beforeTab` runs with the
  // keys on that control.
  void EachGridEnteredWithTab(const std::function<void(TXGrid* grid, const std::string& where)>& entered,
                              const std::function<void()>& beforeTab = {}) {
    for (const testing::ScreenVisit& v : ReaderVisits()) {
      const int shown = testing::ShowVisit(d, v);
      if (!d.Screen()) continue;
      for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
        if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() == 0) continue;
        QWidget* from = testing::StopBeside(grid, true);
        if (!from) continue;
        from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (beforeTab) beforeTab();
        testing::XKeyClick(QApplication::focusWidget(), Qt::Key_Tab);
        d.Settle();
        if (testing::FocusedControl() != grid) continue;  // Tab stops elsewhere before the table
        entered(grid, testing::Describe(v) + " shown as " + std::to_string(shown) + ": " + FromQt(grid->objectName()));
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
  // The same, with a screen reader there from before Tab enters each table (made anew for each).
  void EachGridEnteredWithTabHeard(
      const std::function<void(TXGrid* grid, const std::string& where, testing::ScreenReaderWatch& reader)>& entered) {
    std::optional<testing::ScreenReaderWatch> watch;
    EachGridEnteredWithTab([&](TXGrid* grid, const std::string& where) { entered(grid, where, *watch); },
                           [&watch] { watch.emplace(); });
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

// Types two characters ("12", else "AB") into the cell the keys entered the table at, as the
// user does: in its editor, open as the keys entered, or opened with F2. Gives the editor; null
// where the cell takes no two such characters.
TXGridInplaceEdit* TypeTwoCharacters(TXGrid* grid) {
  for (const auto& typed : {std::pair{Qt::Key_1, Qt::Key_2}, std::pair{Qt::Key_A, Qt::Key_B}}) {
    if (!grid->CellEditor()) testing::XKeyClick(QApplication::focusWidget(), Qt::Key_F2);
    TXGridInplaceEdit* editor = grid->CellEditor();
    if (!editor || QApplication::focusWidget() != editor) return nullptr;
    editor->selectAll();
    for (const Qt::Key key : {typed.first, typed.second})
      testing::XKeyClick(editor, key, key >= Qt::Key_A && key <= Qt::Key_Z ? Qt::ShiftModifier : Qt::NoModifier);
    if (grid->CellEditor() == editor && editor->text().size() >= 2) return editor;
  }
  return nullptr;
}

// An open cell is heard as any edit box: each key that moves its caret (Left, Right, Home, End)
// or its selection (with Shift) is told as the caret or the selection of the cell that the reader
// holds as its focus (Orca 43 passes over the caret of an object that is not its focus), and the
// cell answers with the editor's text, caret and selection, so the reader says the character
// passed. The cell stays the one the reader holds while its text is typed.
TEST_P(TablesByEarCatalogueTest, AnOpenCellTellsTheCharacterPassedAsAnEditBoxDoes) {
  int heard = 0;
  // The reader is there as the keys enter the table from the control before it.
  EachGridEnteredWithTabHeard([&](TXGrid* grid, const std::string& where, testing::ScreenReaderWatch& reader) {
    TXGridInplaceEdit* editor = TypeTwoCharacters(grid);
    if (!editor) return;
    d.Settle();
    ++heard;
    const int cell = GridAccessibleChild(grid, grid->currentRow(), grid->currentColumn());
    const auto focus = std::find_if(reader.told.rbegin(), reader.told.rend(),
                                    [](const testing::ScreenReaderWatch::Told& t) { return t.type == QAccessible::Focus; });
    ASSERT_NE(focus, reader.told.rend()) << where;
    ASSERT_TRUE(focus->object == grid && focus->child == cell) << where << ": the reader does not hold the open cell";
    const QAccessible::Id held = focus->id;
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      const char* name;
    };
    const Step steps[] = {{Qt::Key_Home, Qt::NoModifier, "Home"},        {Qt::Key_Right, Qt::NoModifier, "Right"},
                          {Qt::Key_End, Qt::NoModifier, "End"},          {Qt::Key_Left, Qt::NoModifier, "Left"},
                          {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"}, {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"}};
    for (const Step& step : steps) {
      const std::size_t from = reader.told.size();
      testing::XKeyClick(editor, step.key, step.mods);
      d.Settle();
      const std::string at = where + ", " + step.name;
      ASSERT_EQ(grid->CellEditor(), editor) << at << ": the editor closed";
      const bool selecting = step.mods & Qt::ShiftModifier;
      int carets = 0, selections = 0;
      for (std::size_t i = from; i < reader.told.size(); ++i) {
        const testing::ScreenReaderWatch::Told& t = reader.told[i];
        if (t.type != QAccessible::TextCaretMoved && t.type != QAccessible::TextSelectionChanged) continue;
        QAccessibleInterface* of = QAccessible::queryAccessibleInterface(t.object);
        if (of && t.child >= 0) of = of->child(t.child);
        EXPECT_TRUE(of && QAccessible::uniqueId(of) == held)
            << at << ": told of " << (t.object == editor ? "the editor" : "another object") << ", not of the cell the reader holds";
        (t.type == QAccessible::TextCaretMoved ? carets : selections) += 1;
      }
      // A line edit tells a key that selects as the selection changed, with its caret.
      if (selecting) {
        EXPECT_GT(selections, 0) << at << ": the selection untold";
      } else {
        EXPECT_GT(carets, 0) << at << ": the caret moved untold";
      }
      // What the reader asks of the cell it holds.
      QAccessibleInterface* iface = QAccessible::accessibleInterface(held);
      QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
      ASSERT_NE(text, nullptr) << at << ": the cell answers no text";
      EXPECT_EQ(text->text(0, text->characterCount()), editor->text()) << at;
      EXPECT_EQ(text->cursorPosition(), editor->cursorPosition()) << at;
      int start = -1, end = -1;
      EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::CharBoundary, &start, &end),
                editor->text().mid(editor->cursorPosition(), 1))
          << at << ": the character at the caret";
      text->selection(0, &start, &end);
      EXPECT_EQ(std::make_pair(text->selectionCount(), end - start),
                std::make_pair(editor->hasSelectedText() ? 1 : 0, editor->hasSelectedText() ? static_cast<int>(editor->selectedText().size()) : 0))
          << at << ": the selection";
    }
    testing::XKeyClick(editor, Qt::Key_Escape);
  });
  EXPECT_GT(heard, 0) << "no table's cell opened";
}

// A cell that holds a value, reached by Tab or Shift+Tab, is heard once: the keys bring it with
// its editor open and its whole text selected (shown from its start), and that selection is no
// news to a reader, told of it before the cell's focus (Orca said the value and "selected", then
// the value again with its column and row). In every table: a value typed into the cell Tab
// entered at and into the next cell Tab goes on to, then the keys go back to the first by
// Shift+Tab and on to the next again by Tab; nothing of either cell's caret or selection is told.
TEST_P(TablesByEarCatalogueTest, ACellHoldingAValueReachedByTabOrShiftTabIsHeardOnce) {
  int heard = 0;
  EachGridEnteredWithTabHeard([&](TXGrid* grid, const std::string& where, testing::ScreenReaderWatch& reader) {
    if (!TypeTwoCharacters(grid)) return;
    testing::XKeyClick(QApplication::focusWidget(), Qt::Key_Tab);
    d.Settle();
    if (testing::FocusedControl() == grid) TypeTwoCharacters(grid);
    d.Settle();
    for (const bool back : {true, false}) {
      reader.Follow();
      const std::size_t from = reader.told.size();
      testing::XKeyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                         back ? Qt::ShiftModifier : Qt::NoModifier);
      d.Settle();
      const QString value = grid->currentIndex().data().toString();
      if (testing::FocusedControl() != grid || value.trimmed().isEmpty()) continue;
      ++heard;
      const std::string at = where + (back ? ", Shift+Tab" : ", Tab") + " to \"" + FromQt(value) + "\"";
      EXPECT_EQ(testing::CurrentCellHeard(grid, reader), "") << at;
      // Of the cell reached: the cell, or its editor now open.
      const int reached = GridAccessibleChild(grid, grid->currentRow(), grid->currentColumn());
      for (std::size_t i = from; i < reader.told.size(); ++i) {
        const testing::ScreenReaderWatch::Told& t = reader.told[i];
        if (!(t.object == grid && t.child == reached) && !(t.object && t.object == grid->CellEditor())) continue;
        EXPECT_FALSE(t.type == QAccessible::TextSelectionChanged || t.type == QAccessible::TextCaretMoved)
            << at << ": the cell's " << (t.type == QAccessible::TextCaretMoved ? "caret" : "selection")
            << " is told as the keys come to it (heard as the value \"selected\", then the cell again)";
      }
    }
  });
  EXPECT_GT(heard, 0) << "no cell holding a value was reached by Tab or Shift+Tab";
}

// In every table, F2 on the cell the reader is on and Escape in its open editor say what they
// did (the reader's focus stays on the cell, which tells nothing new): "Editing" as the
// editor opens, and as Escape closes it, the text the cell keeps.
TEST_P(TablesByEarCatalogueTest, F2AndEscapeInEveryTableSayWhatTheyDid) {
  int tried = 0;
  EachGridEnteredWithTab([&](TXGrid* grid, const std::string& where) {
    // The cell closed, as the keys leave it after a move.
    if (TXGridInplaceEdit* open = grid->CellEditor(); open && open->isVisible()) {
      testing::XKeyClick(open, Qt::Key_Escape);
      d.Settle();
    }
    if (grid->CellEditor() && grid->CellEditor()->isVisible()) return;
    testing::ScreenReaderWatch reader;
    testing::XKeyClick(QApplication::focusWidget(), Qt::Key_F2);
    d.Settle();
    TXGridInplaceEdit* editor = grid->CellEditor();
    if (!editor || QApplication::focusWidget() != editor) return;  // a cell that takes no input
    ++tried;
    EXPECT_EQ(reader.AlertsSince(0), QStringList{EditingOpenedNote}) << where << ": F2";
    // F2 again, in the editor now open, says the same once more.
    const std::size_t opened = reader.told.size();
    testing::XKeyClick(editor, Qt::Key_F2);
    d.Settle();
    EXPECT_EQ(reader.AlertsSince(opened), QStringList{EditingOpenedNote}) << where << ": F2 in the open editor";
    ASSERT_EQ(grid->CellEditor(), editor) << where << ": F2 in the open editor closed it";
    const QString kept = editor->OpenedText();
    const QString shown = grid->model()->index(grid->currentRow(), grid->currentColumn()).data().toString();
    TypeTwoCharacters(grid);
    const std::size_t since = reader.told.size();
    testing::XKeyClick(QApplication::focusWidget(), Qt::Key_Escape);
    d.Settle();
    EXPECT_EQ(reader.AlertsSince(since), QStringList{EditingCancelledNote(kept)}) << where << ": Escape";
    EXPECT_EQ(grid->model()->index(grid->currentRow(), grid->currentColumn()).data().toString(), shown)
        << where << ": the cell does not keep its text";
  });
  EXPECT_GT(tried, 0) << "no table's cell opened with F2";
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

// In every table whose first columns stay fixed, scrolled sideways to every column, a reader
// asking where a scrolled cell or title is never finds it where a fixed one is drawn.
TEST_P(TablesByEarCatalogueTest, NoScrolledCellClaimsThePlaceOfAFixedOne) {
  testing::ScreenReaderWatch reader;
  for (const testing::ScreenVisit& v : ReaderVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
      if (!grid->isVisible() || grid->FixedColumns() == 0) continue;
      QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
      ASSERT_NE(table, nullptr);
      QWidget* view = grid->viewport();
      QWidget* titles = grid->horizontalHeader()->viewport();
      for (int c = grid->FixedColumns(); c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        // Scrolled so that the column starts where the fixed columns end, then one pixel on.
        for (const int past : {0, 1}) {
          grid->horizontalScrollBar()->setValue(grid->horizontalHeader()->sectionPosition(c) - grid->FixedWidth() + past);
          QApplication::processEvents();
          const QRect fixedCells(view->mapToGlobal(QPoint(0, 0)), QSize(grid->FixedWidth(), view->height()));
          const QRect fixedTitles(titles->mapToGlobal(QPoint(0, 0)), QSize(grid->FixedWidth(), titles->height()));
          const std::string where = testing::Describe(v) + " shown as " + std::to_string(shown) + ": " +
                                    FromQt(grid->objectName()) + " scrolled to " +
                                    std::to_string(grid->horizontalScrollBar()->value());
          for (int scrolled = grid->FixedColumns(); scrolled < grid->columnCount(); ++scrolled) {
            for (int row = -1; row < grid->rowCount(); ++row) {
              QAccessibleInterface* cell = table->child(GridAccessibleChild(grid, row, scrolled));
              if (!cell) continue;
              EXPECT_FALSE(cell->rect().intersects(row < 0 ? fixedTitles : fixedCells))
                  << where << ": the " << (row < 0 ? "title" : "cell of row " + std::to_string(row + 1))
                  << " of column " << scrolled << " claims the place of a fixed one";
            }
          }
        }
      }
      grid->horizontalScrollBar()->setValue(0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TablesByEarCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace tablesbyearcataloguetest_cpp
}  // namespace ovix::shell
