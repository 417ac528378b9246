// A screen's rule on the keys of its table (the grid's OnKeyUp) hears every key the user lets
// go, in the cell's editor as in the table itself, with the cell holding what the editor shows;
// what it writes into the cell being typed in shows in the editor, the caret where the user
// left it, and a typed value it changes is explained beside the cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <string>
#include <vector>

#include "shell/KeyNote.h"
#include "shell/XGrid.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "support/ui/GridWindow.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace gridkeyuptest_cpp {

using testing::XKeyClick;

// Amount (typed, at most 6 digits) and Double (the rule fills it).
const std::vector<std::string> kDisplay = {"Amount|1|1|6|0|F|F||F||||-1|0|F|F|",
                                           "Double|1|1|8|0|T|F||F||||-1|0|F|F|"};

// The rule: Double is twice Amount; an amount above 500 is kept at 500 (saying why when
// `reason` is given).
struct Rule {
  explicit Rule(TXGrid* grid, std::string reason = {}) : grid(grid), reason(std::move(reason)) {
    grid->OnKeyUp = [this](int col, int row, QKeyEvent*) { Run(col, row); };
  }
  void Run(int col, int row) {
    const QLineEdit* editor = grid->CellEditor();
    heard.push_back(std::to_string(row) + ":" + grid->Cell(col, row) + (editor ? "|" + editor->text().toStdString() : ""));
    long long amount = 0;
    if (!TryStrToInt(Trim(grid->Cell(0, row)), amount)) amount = 0;
    if (amount > 500) {
      const GridRows before = grid->Rows();
      grid->SetCell(0, row, "500");
      amount = 500;
      if (!reason.empty()) grid->NoteRewrittenCells(before, [this](int c) { return c == 0 ? reason : ""; });
    }
    grid->SetCell(1, row, grid->IsCellEmpty(0, row) ? "" : std::to_string(2 * amount));
  }
  TXGrid* grid;
  std::string reason;
  // Each key heard: its row, the cell and the text of the editor open on it ("row:cell|editor").
  std::vector<std::string> heard;
};

TEST(GridKeyUpTest, TheRuleHearsEveryKeyInTheCellsEditorAndInTheTable) {
  testing::GridWindow g(kDisplay, 2);
  Rule rule(g.grid);
  struct Step {
    Qt::Key key;
    const char *heard, *cell, *doubled;
    int row;
  };
  const Step steps[] = {
      // Escape on a cell left as it was closes its editor: the keys go to the table itself.
      {Qt::Key_Escape, "1:", "", "", 1},
      // A key typed in the table opens the cell's editor and is typed into it.
      {Qt::Key_4, "1:4|4", "4", "8", 1},
      {Qt::Key_5, "1:45|45", "45", "90", 1},
      {Qt::Key_Down, "2:|", "", "", 2},
      {Qt::Key_Escape, "2:", "", "", 2},
      {Qt::Key_Up, "1:45|45", "45", "90", 1},
  };
  for (const Step& s : steps) {
    rule.heard.clear();
    XKeyClick(nullptr, s.key);
    const std::string what = QKeySequence(s.key).toString().toStdString();
    EXPECT_EQ(rule.heard, std::vector<std::string>{s.heard}) << what;
    EXPECT_EQ(g.grid->currentRow() + 1, s.row) << what;
    EXPECT_EQ(g.grid->Cell(0, s.row), s.cell) << what;
    EXPECT_EQ(g.grid->Cell(1, s.row), s.doubled) << what;
  }
}

TEST(GridKeyUpTest, WhatTheRuleWritesIntoTheCellTypedInShowsInItsEditorAndSaysWhy) {
  struct Case {
    const char* reason;
    const char* note;
  };
  const Case cases[] = {
      {"the limit is 500.", "\"Amount\" became 500: the limit is 500."},
      {"", "\"Amount\" became 500: the table does not keep what was typed there."},
  };
  for (const Case& c : cases) {
    testing::GridWindow g(kDisplay, 2);
    Rule rule(g.grid, c.reason);
    testing::ClickCell(g.grid, 0, 1);
    HideKeyNote();
    // 45, then 9 typed before it: 945 is kept at 500.
    for (Qt::Key key : {Qt::Key_4, Qt::Key_5, Qt::Key_Home, Qt::Key_9}) XKeyClick(nullptr, key);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << c.note;
    EXPECT_EQ(editor->text().toStdString(), "500") << c.note;
    EXPECT_EQ(editor->cursorPosition(), 1) << c.note << ": the caret stays after the 9 typed";
    EXPECT_EQ(g.grid->Cell(1, 1), "1000") << c.note;
    EXPECT_EQ(ShownKeyNote(), c.note);
    // The user types on where the caret is.
    HideKeyNote();
    XKeyClick(nullptr, Qt::Key_Delete);
    EXPECT_EQ(editor->text().toStdString(), "50") << c.note;
    EXPECT_EQ(g.grid->Cell(1, 1), "100") << c.note;
    EXPECT_EQ(ShownKeyNote(), "") << c.note;
  }
}

}  // namespace gridkeyuptest_cpp
}  // namespace ovix::shell
