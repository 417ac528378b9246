// The keys of a table grid, typed as the X server gives them. Tab and Shift+Tab in its cell
// editor: from cell to cell past the columns the user cannot see or type in, a row added past
// the last cell of a row that holds something (in a grid that grows), and on to the controls
// beside the table past its last cell and before its first. The rows' own keys, as a screen
// reader's user meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyboardHelpers.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/Fakes.h"
#include "support/ui/GridWindow.h"
#include "support/ui/MessageBoxWatch.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace tablekeystest_cpp {

using testing::XKeyClick;

// Columns: text, read-only, text, hidden text, text.
const std::vector<std::string> kDisplay = {
    "A|0|0|10|0|F|F|||||||0|0|F|F|", "B|0|0|10|0|T|F|||||||0|0|F|F|", "C|0|0|10|0|F|F|||||||0|0|F|F|",
    "D|0|0|10|0|F|F|||||||0|0|F|F|", "E|0|0|10|0|F|F|||||||0|0|F|F|"};

struct Table {
  Table() : win(kDisplay, 5, {QSize(520, 240), QRect(10, 40, 500, 150)}) {
    before = new QLineEdit(&win.w);
    before->setGeometry(10, 5, 100, 25);
    after = new QLineEdit(&win.w);
    after->setGeometry(10, 200, 100, 25);
    QWidget::setTabOrder(before, win.grid);
    QWidget::setTabOrder(win.grid, after);
    before->show();
    after->show();
    win.grid->hideColumn(3);
    win.grid->setRowCount(2);
  }
  void At(int row, int col) {
    win.grid->setFocus(Qt::TabFocusReason);
    win.grid->setCurrentCell(row, col);
    QApplication::processEvents();
  }
  std::pair<int, int> Cell() const { return {win.grid->currentRow(), win.grid->currentColumn()}; }
  testing::GridWindow win;
  QLineEdit* before;
  QLineEdit* after;
};

TEST(TableKeysTest, TabGoesFromCellToCellPastColumnsThatTakeNoInput) {
  Table t;
  t.At(0, 0);
  XKeyClick(nullptr, Qt::Key_Tab);
  EXPECT_EQ(t.Cell(), std::make_pair(0, 2)) << "past the read-only column";
  XKeyClick(nullptr, Qt::Key_Tab);
  EXPECT_EQ(t.Cell(), std::make_pair(0, 4)) << "past the hidden column";
  XKeyClick(nullptr, Qt::Key_Tab);
  EXPECT_EQ(t.Cell(), std::make_pair(1, 0)) << "on to the next row";
  XKeyClick(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(t.Cell(), std::make_pair(0, 4)) << "back to the row before";
  XKeyClick(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(t.Cell(), std::make_pair(0, 2));
}

TEST(TableKeysTest, TabAtTheLastCellAddsARowOrGoesOnAndShiftTabAtTheFirstGoesBack) {
  struct Case {
    const char* what;
    bool grows;
    bool lastRowHolds;
    bool addsRow;
  };
  const Case cases[] = {
      {"a grid that grows, its last row filled in", true, true, true},
      {"a grid that grows, its last row empty", true, false, false},
      {"a grid that does not grow", false, true, false},
  };
  for (const Case& c : cases) {
    Table t;
    t.win.grid->RowAutoInc = c.grows;
    if (c.lastRowHolds) t.win.grid->SetCell(0, 2, "SMITH");
    t.At(1, 4);
    XKeyClick(nullptr, Qt::Key_Tab);
    if (c.addsRow) {
      EXPECT_EQ(t.win.grid->rowCount(), 3) << c.what;
      EXPECT_EQ(t.Cell(), std::make_pair(2, 0)) << c.what;
    } else {
      EXPECT_EQ(t.win.grid->rowCount(), 2) << c.what;
      EXPECT_EQ(QApplication::focusWidget(), t.after) << c.what;
    }
    t.At(0, 0);
    XKeyClick(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.before) << c.what;
  }
}

TEST(TableKeysTest, TabAndShiftTabGoOnAtOnceFromAGridThatTakesNoInput) {
  Table t;
  for (int c : {0, 2, 3, 4}) t.win.grid->SetColumnReadOnly(c);
  t.At(0, 1);
  XKeyClick(nullptr, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), t.after);
  t.At(1, 1);
  XKeyClick(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), t.before);
}

// A new row comes with Ctrl+Insert, and with Ctrl+R where a screen reader takes Insert as its
// own key (Orca's desktop layout does, and the key never reaches the program): from a cell or
// from the open editor of a cell, an empty row stands at the current row and the rows from it
// on move down. The keyboard help names both keys.
TEST(TableKeysTest, CtrlInsertAndCtrlRInsertARowFromACellOrItsEditor) {
  struct Case {
    const char* what;
    Qt::Key key;
    bool editing;  // in a cell whose editor is open; else in a table that takes no input
  };
  const Case cases[] = {
      {"Ctrl+Insert in the table", Qt::Key_Insert, false},
      {"Ctrl+R in the table", Qt::Key_R, false},
      {"Ctrl+Insert in a cell's editor", Qt::Key_Insert, true},
      {"Ctrl+R in a cell's editor", Qt::Key_R, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    t.win.grid->SetCell(0, 1, "ALPHA");
    t.win.grid->SetCell(0, 2, "BETA");
    if (!c.editing) {
      for (int col = 0; col < 5; ++col) t.win.grid->SetColumnReadOnly(col);
    }
    t.At(1, 2);
    ASSERT_EQ(c.editing, qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    XKeyClick(nullptr, c.key, Qt::ControlModifier);
    ASSERT_EQ(t.win.grid->rowCount(), 3);
    EXPECT_EQ(t.win.grid->Cell(0, 1), "ALPHA");
    EXPECT_TRUE(t.win.grid->IsRowEmpty(2));
    EXPECT_EQ(t.win.grid->Cell(0, 3), "BETA");
    EXPECT_EQ(t.win.grid->currentRow(), 1);
    EXPECT_TRUE(t.win.grid->Modified);
    // What is typed next goes into the new row.
    XKeyClick(nullptr, Qt::Key_G);
    EXPECT_EQ(t.win.grid->Cell(2, 2), c.editing ? "g" : "");
    EXPECT_EQ(t.win.grid->Cell(2, 3), "");
  }
  const auto& help = KeyboardHelpLines();
  EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const std::string& line) {
    const std::size_t r = line.find("Ctrl-R");
    return line.find("Ctrl-Insert") != std::string::npos && r != std::string::npos &&
           (r + 6 == line.size() || !std::isalpha(static_cast<unsigned char>(line[r + 6])));
  })) << "the keyboard help does not name both keys for a new row";
}

// The row-delete question answered with OK or Cancel from the keyboard (its own window, as
// the window system shows it): as the keys come back to the table, the reader hears the cell
// they are in with its column and row, not only the window's title.
TEST(TableKeysTest, TheCellIsHeardAgainAfterTheRowDeleteQuestion) {
  struct Case {
    const char* what;
    Qt::Key key;       // pressed in the question
    int rows;          // left in the table
    const char* name;  // in the current cell then
  };
  const Case cases[] = {
      {"OK", Qt::Key_Return, 2, "GAMMA"},
      {"Cancel", Qt::Key_Escape, 3, "BETA"},
  };
  platform::qt::QtDialogs boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::InstallDialogs(&boxes);
    Table t;
    const std::vector<std::string> names = {"ALPHA", "BETA", "GAMMA"};
    t.win.grid->setRowCount(3);
    for (int row = 1; row <= 3; ++row) t.win.grid->SetCell(0, row, names[row - 1]);
    t.At(1, 0);
    testing::ScreenReaderWatch reader;
    QString asked;
    testing::WhenMessageBoxShows([&asked, &c](QMessageBox* box) {
      asked = box->text();
      QApplication::setActiveWindow(box);  // the window system gives the question the keyboard
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key);
    });
    XKeyClick(nullptr, Qt::Key_Delete, Qt::ControlModifier);
    // ... and back to the table's window as the question goes.
    QApplication::setActiveWindow(&t.win.w);
    QTest::qWait(50);
    platform::InstallDialogs(nullptr);
    EXPECT_EQ(asked, "Are you sure you want to delete this row?");
    EXPECT_EQ(t.win.grid->rowCount(), c.rows);
    EXPECT_EQ(t.win.grid->Cell(0, t.win.grid->currentRow() + 1), c.name);
    EXPECT_TRUE(t.win.grid->hasFocus() || t.win.grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(testing::CurrentCellHeard(t.win.grid, reader), "");
  }
}

// Each move between cells is heard with the cell's column once: Orca says the title of the
// cell's column header as the keys move along a row, and the cell's description, which says
// the column too, after the cell ("C column header blank", then "C, row 1").
TEST(TableKeysTest, EachMoveBetweenCellsIsHeardWithItsColumnOnce) {
  struct Move {
    const char* what;
    std::pair<int, int> from;  // row and column
    Qt::Key key;
    std::pair<int, int> to;
  };
  const Move moves[] = {
      {"Tab along the row, past the read-only column", {0, 0}, Qt::Key_Tab, {0, 2}},
      {"Shift+Tab back", {0, 2}, Qt::Key_Backtab, {0, 0}},
      {"Tab to the last column, past the hidden one", {1, 2}, Qt::Key_Tab, {1, 4}},
      {"Down the column", {0, 2}, Qt::Key_Down, {1, 2}},
      {"Up the column", {1, 4}, Qt::Key_Up, {0, 4}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    Table t;
    t.win.grid->SetCell(0, 1, "ALPHA");
    t.At(m.from.first, m.from.second);
    testing::ScreenReaderWatch reader;
    XKeyClick(QApplication::focusWidget(), m.key, m.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
    ASSERT_EQ(t.Cell(), m.to);
    EXPECT_EQ(testing::CurrentCellHeard(t.win.grid, reader), "");
  }
}

// F2 opens the editor of the cell the reader is on, and Escape closes it with the cell's text
// as it was: the reader's focus stays on the cell, which tells nothing new (Orca said "F2",
// then nothing; Escape was silent), so each is announced.
TEST(TableKeysTest, F2AndEscapeInACellSayWhatTheyDid) {
  struct Case {
    const char* what;
    const char* text;   // in the cell
    const char* typed;  // in its editor before Escape; none: Escape not pressed
    const char* said;
  };
  const Case cases[] = {
      {"F2 on a blank cell", "", nullptr, "Editing"},
      {"F2 on a cell with text", "ALPHA", nullptr, "Editing"},
      {"Escape after typing over the text", "ALPHA", "XY", "Editing cancelled, ALPHA kept"},
      {"Escape after typing in a blank cell", "", "XY", "Editing cancelled, the cell stays blank"},
      {"Escape with nothing typed", "ALPHA", "", "Editing cancelled, ALPHA kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    t.win.grid->SetCell(0, 1, c.text);
    t.At(0, 0);
    testing::ScreenReaderWatch reader;
    XKeyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(t.win.grid->CellEditor(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), t.win.grid->CellEditor());
    std::size_t from = 0;
    if (c.typed) {
      EXPECT_EQ(reader.AlertsSince(0), QStringList{EditingOpenedNote});
      for (const char* k = c.typed; *k; ++k)
        XKeyClick(t.win.grid->CellEditor(), static_cast<Qt::Key>(Qt::Key_A + (*k - 'A')), Qt::ShiftModifier);
      from = reader.told.size();
      XKeyClick(t.win.grid->CellEditor(), Qt::Key_Escape);
      QApplication::processEvents();
      ASSERT_TRUE(t.win.grid->CellEditor() == nullptr || !t.win.grid->CellEditor()->isVisible()) << "the editor stays open";
      EXPECT_EQ(t.win.grid->Cell(0, 1), c.text);
    }
    EXPECT_EQ(reader.AlertsSince(from), QStringList{QString::fromLatin1(c.said)});
    // The keys stay on the cell.
    EXPECT_TRUE(t.win.grid->hasFocus() || t.win.grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(t.Cell(), std::make_pair(0, 0));
  }
}

// Tab opens the editor of each cell it reaches; F2 there, which the list of keys gives as the key
// that opens a cell for typing, says so all the same: "Editing", once a press, the editor open
// on the cell with its text as it was.
TEST(TableKeysTest, F2InACellWhoseEditorIsOpenSaysEditing) {
  Table t;
  t.win.grid->SetCell(2, 1, "GAMMA");
  t.At(0, 0);
  XKeyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(t.Cell(), std::make_pair(0, 2));
  TXGridInplaceEdit* editor = t.win.grid->CellEditor();
  ASSERT_NE(editor, nullptr) << "Tab opened no editor";
  ASSERT_EQ(QApplication::focusWidget(), editor);
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    testing::ScreenReaderWatch reader;
    XKeyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(reader.AlertsSince(0), QStringList{EditingOpenedNote});
    EXPECT_EQ(t.win.grid->CellEditor(), editor) << "the editor was closed or made again";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("GAMMA"));
    EXPECT_EQ(t.Cell(), std::make_pair(0, 2));
  }
}

}  // namespace tablekeystest_cpp
}  // namespace ovix::shell
