// What a screen works out on the keys typed in its table (a figure beside the table, a cell
// it fills, a limit it keeps) follows every key typed into a cell, in the cell's editor as in
// the table itself. On every table of every screen of the catalogue a row is typed into, cell
// by cell and key by key, as a user does; after each key a key let go on the table itself
// (which such a rule always heard) must change nothing more that the screen shows. A table
// whose screen has a rule on its keys (the grid's OnKeyUp) must hear every key typed into its
// cells' editors, the cell then holding what the editor shows, and be typed into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/GridColumns.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/Identifiers.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace gridkeyrulescataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::RowToType;
using testing::ScreenVisit;
using testing::SampleEntry;
using testing::ShowVisit;
using testing::TakesInput;

// What the screen shows: the cells of its tables, its texts, its boxes outside the tables and
// the messages it has shown.
struct Shown {
  std::vector<GridRows> tables;
  std::string text;
  std::vector<std::string> boxes;
  std::size_t messages = 0;
  bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(const testing::InterviewDriver& d) {
  Shown s;
  TChildForm* screen = d.Screen();
  if (!screen) return s;
  for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) s.tables.push_back(grid->Rows());
  s.text = d.ScreenText();
  for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
    bool inTable = false;
    for (QWidget* w = box->parentWidget(); w && !inTable; w = w->parentWidget()) inTable = dynamic_cast<TXGrid*>(w);
    if (!inTable) s.boxes.push_back(box->text().toStdString());
  }
  s.messages = d.Messages().size();
  return s;
}

// Where two looks at the screen differ, in words.
std::string Difference(const Shown& a, const Shown& b) {
  std::string out;
  for (std::size_t t = 0; t < a.tables.size() && t < b.tables.size(); ++t) {
    for (std::size_t r = 0; r < a.tables[t].size() && r < b.tables[t].size(); ++r) {
      for (std::size_t c = 0; c < a.tables[t][r].size() && c < b.tables[t][r].size(); ++c) {
        if (a.tables[t][r][c] == b.tables[t][r][c]) continue;
        out += " table " + std::to_string(t + 1) + " row " + std::to_string(r + 1) + " column " + std::to_string(c) +
               ": \"" + a.tables[t][r][c] + "\" -> \"" + b.tables[t][r][c] + "\";";
      }
    }
  }
  if (a.text != b.text) out += " the text: \"" + a.text + "\" -> \"" + b.text + "\";";
  if (a.boxes != b.boxes) out += " a box outside the table;";
  if (a.messages != b.messages) out += " a message box;";
  return out;
}

// What a screen's rule on the keys of a table heard: how many keys, and the first time the cell
// did not hold what its editor showed.
struct RuleHeard {
  int keys = 0;
  std::string notAsTyped;
};

// Puts a watch before the screen's rule on the keys of `grid`.
void WatchRule(TXGrid* grid, RuleHeard& heard) {
  grid->OnKeyUp = [grid, &heard, rule = grid->OnKeyUp](int col, int row, QKeyEvent* key) {
    ++heard.keys;
    const QLineEdit* editor = grid->CellEditor();
    if (editor && row >= 1 && heard.notAsTyped.empty() && grid->Cell(col, row) != editor->text().toStdString()) {
      heard.notAsTyped = "the cell held \"" + grid->Cell(col, row) + "\" with \"" + editor->text().toStdString() +
                         "\" in its editor";
    }
    rule(col, row, key);
  };
}

class GridKeyRulesCatalogueTest : public testing::CatalogueTest {
 protected:
  // Types `text` into cell (col, row) key by key, as the user does: the keys go to the cell's
  // editor (the first opens it where it is not open). After each key, what the screen shows
  // must be what it shows once the table itself has heard a key let go.
  void TypeInto(TXGrid* grid, int col, int row, const std::string& text, const std::string& where,
                RuleHeard* heard) {
    ClickCell(grid, col, row);
    if (grid->currentColumn() != col || grid->currentRow() + 1 != row) return;
    for (char key : text) {
      if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!editor || grid->currentColumn() != col || grid->currentRow() + 1 != row) return;
      const int heardBefore = heard ? heard->keys : 0;
      QTest::keyClick(editor, key);
      QApplication::processEvents();
      const std::string what = where + ", typing \"" + text + "\" into column " + std::to_string(col) + ": after \"" +
                               std::string(1, key) + "\"";
      if (heard) {
        EXPECT_GT(heard->keys, heardBefore) << what << " the rule on the table's keys did not hear it";
        EXPECT_EQ(heard->notAsTyped, "") << what << " the rule on the table's keys ran while";
        heard->notAsTyped.clear();
      }
      const Shown typed = WhatIsShown(d);
      QTest::keyRelease(grid, Qt::Key_Shift);
      QApplication::processEvents();
      const Shown heardOnTable = WhatIsShown(d);
      EXPECT_TRUE(typed == heardOnTable) << what << " the table itself hearing a key changed"
                                         << Difference(typed, heardOnTable);
      if (!(typed == heardOnTable)) return;
    }
  }
};

TEST_P(GridKeyRulesCatalogueTest, WhatATableWorksOutFollowsEveryKeyTypedInItsCells) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled()) continue;
      const int row = RowToType(grid);
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + "), " +
                                grid->objectName().toStdString() + " row " + std::to_string(row);
      RuleHeard heard;
      const bool rule = static_cast<bool>(grid->OnKeyUp);
      if (rule) WatchRule(grid, heard);
      for (int c = 0; row > 0 && c < grid->ColCount() && row <= grid->rowCount(); ++c) {
        if (TakesInput(grid, c)) TypeInto(grid, c, row, SampleEntry(grid->Column(c)), where, rule ? &heard : nullptr);
      }
      if (rule) {
        EXPECT_GT(heard.keys, 0) << where << ": a table with a rule on its keys was not typed into";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GridKeyRulesCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace gridkeyrulescataloguetest_cpp
}  // namespace ovix::shell
