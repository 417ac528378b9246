// A typed figure that a table's rule changes is explained beside its cell: by the screen's own
// reason where it gives one, else by the grid, which notes only what the user typed (never a
// figure the table works out itself, nor its own formatting, nor what a message box told).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>

#include "shell/KeyNote.h"
#include "shell/XGrid.h"
#include "store/MessageBoxes.h"
#include "support/Fakes.h"
#include "support/ui/GridWindow.h"

namespace ovix::shell {
namespace changedcellnotetest_cpp {

void Type(const std::string& keys) {
  for (char c : keys) QTest::keyClick(QApplication::focusWidget(), c);
  QApplication::processEvents();
}

void Press(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
  QApplication::processEvents();
}

// Amount (whole dollars), Share (two decimals) and Worked out (the table fills it).
const std::vector<std::string> kDisplay = {"Amount|1|1|8|0|F|F||F||||-1|0|F|F|",
                                           "Share|1|1|6|0|F|F|2|F||||-1|0|F|F|",
                                           "Worked out|1|1|8|0|F|F||F||||-1|0|F|F|"};

TEST(ChangedCellNoteTest, ATypedFigureTheTableChangesIsExplainedOnce) {
  struct Case {
    const char* name;
    int col;
    std::string typed, kept, note;
    // What the table's rule does as the cell is left.
    std::function<void(TXGrid*, int row)> rule;
  };
  const auto capAt100 = [](TXGrid* g, int row) {
    if (g->Cell(0, row) == "250") g->SetCell(0, row, "100");
  };
  const Case cases[] = {
      {"a capped amount", 0, "250", "100", "\"Amount\" became 100: the table does not keep what was typed there.",
       capAt100},
      {"an amount within the cap", 0, "90", "90", "", capAt100},
      {"the grid's own format", 1, "5", "5.00", "", nullptr},
      {"a figure the table works out", 0, "90", "90", "",
       [](TXGrid* g, int row) { g->SetCell(2, row, g->Cell(0, row)); }},
      {"the screen's own reason", 0, "250", "100", "\"Amount\" became 100: the limit is $100.",
       [](TXGrid* g, int row) {
         const GridRows before = g->Rows();
         g->SetCell(0, row, "100");
         g->NoteRewrittenCells(before, [](int col) { return col == 0 ? "the limit is $100." : ""; });
       }},
      {"a message box said why", 0, "250", "100", "",
       [](TXGrid* g, int row) {
         AppMessageDlg("No more than $100.", mtError, mbsOK);
         g->SetCell(0, row, "100");
       }},
  };
  testing::FakeDialogs dialogs;
  for (const Case& c : cases) {
    testing::GridWindow g(kDisplay, 3);
    g.grid->SetCell(2, 1, "7");  // a figure the table worked out before
    g.grid->OnExitCell = [&c, &g](int, int row, int&, int&, bool&) {
      if (c.rule) c.rule(g.grid, row);
    };
    testing::ClickCell(g.grid, c.col, 1);
    HideKeyNote();
    Type(c.typed);
    Press(Qt::Key_Tab);
    EXPECT_EQ(g.grid->Cell(c.col, 1), c.kept) << c.name;
    EXPECT_EQ(ShownKeyNote(), c.note) << c.name;
    HideKeyNote();
  }
}

}  // namespace changedcellnotetest_cpp
}  // namespace ovix::shell
