// What the user sees when a table refuses a key: the cell stays as it was, and a note beside
// it says so (and why), which a screen reader hears as an alert. No key is refused in silence,
// whether the grid refuses it or a screen's own key handler does.
#include <gtest/gtest.h>

#include <QAccessibleEvent>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/InterviewState.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace screenrefusedkeystest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::EndVisits;
using testing::EveryScreenVisit;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

void Press(int key) {
  if (QWidget* f = QApplication::focusWidget()) {
    if (key < 0x100) QTest::keyClick(f, static_cast<char>(key));
    else QTest::keyClick(f, static_cast<Qt::Key>(key));
  }
  QApplication::processEvents();
}

// The current cell's text as the user sees it: its editor's while one is open.
std::string ShownText(const TXGrid* grid, int col, int row) {
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && grid->isAncestorOf(editor))
    return editor->text().toStdString();
  return grid->Cell(col, row);
}

class ScreenRefusedKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchAccessibilityEvents([this](QAccessibleEvent* e) {
      if (e->type() != QAccessible::Alert) return;
      auto* w = qobject_cast<QWidget*>(e->object());
      alerts.push_back(w ? w->accessibleName().toStdString() : std::string());
    });
  }
  void TearDown() override {
    D1SelectionFlags[0] = false;
    WatchAccessibilityEvents(nullptr);
    HideKeyNote();
    EndVisits(d);
  }
  // Types `key` into cell (col, row) as the user does, after clicking it unless it is the
  // current cell already; false when the click made another cell current. `refused`: the
  // cell did not change and no message box said anything.
  bool TypeInto(TXGrid* grid, int col, int row, int key, bool& refused) {
    HideKeyNote();
    alerts.clear();
    if (grid->currentColumn() != col || grid->currentRow() + 1 != row) ClickCell(grid, col, row);
    if (grid->currentColumn() != col || grid->currentRow() + 1 != row) return false;
    const std::size_t messages = d.Messages().size();
    const std::string before = ShownText(grid, col, row);
    Press(key);
    refused = d.Messages().size() == messages && grid->currentColumn() == col && grid->currentRow() + 1 == row &&
              ShownText(grid, col, row) == before;
    return true;
  }
  // The note beside the grid and what a screen reader heard ("" when either is missing or
  // they differ).
  std::string Note(const TXGrid* grid) const {
    const std::string shown = ShownKeyNote();
    if (shown.empty() || KeyNoteControl() != grid->viewport()) return "";
    for (const std::string& heard : alerts)
      if (heard == shown) return shown;
    return "";
  }
  InterviewDriver d;
  std::vector<std::string> alerts;
};

// The screens whose own key handlers refuse keys: the STS pools take nothing in a row before
// its description and category, the car table's engine capacity takes only 1, 2 or 3, and a
// table that also holds downloaded rows takes nothing in the user's own row before its
// description.
TEST_F(ScreenRefusedKeysTest, AKeyAScreenRefusesSaysWhyBesideTheCell) {
  const std::string fillFirst =
      "Fill in \"Description (Not sent to the Fiscora)\" and \"Category\" first: until then this row takes "
      "nothing more.";
  const std::string descriptionFirst =
      "Fill in \"Description (Not sent to the Fiscora)\" first: until then this row takes nothing more.";
  struct Case {
    int screen;
    std::vector<std::string> row;  // the row's cells before the key
    int rowNumber;
    int col;
    int key;
    std::string note;
  };
  const Case cases[] = {
      {1747, {}, 2, 3, '5', fillFirst},
      {1747, {"Drill"}, 2, 2, '5', fillFirst},
      {1747, {"", "5"}, 2, 6, '8', fillFirst},
      {1748, {}, 3, 3, '9', fillFirst},
      {1748, {"Press"}, 2, 3, Qt::Key_Backspace, fillFirst},
      {3603, {"Sedan", "1000", "O"}, 1, 3, '4', "Type one digit 1 to 3 in \"Engine Capacity\" (the capacity category)."},
      {3603, {"Sedan", "1000", "O"}, 1, 3, '0', "Type one digit 1 to 3 in \"Engine Capacity\" (the capacity category)."},
      {802, {}, 1, 1, '5', descriptionFirst},
      {802, {}, 1, 2, 'x', descriptionFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("screen " + std::to_string(c.screen) + " column " + std::to_string(c.col) + " key " +
                 std::to_string(c.key));
    if (c.screen == 3603) D1SelectionFlags[0] = true;
    d.Show(c.screen);
    auto* grid = ChildOfType<TXGrid>(d.Screen());
    ASSERT_NE(grid, nullptr);
    for (std::size_t i = 0; i < c.row.size(); ++i) grid->SetCell(static_cast<int>(i), c.rowNumber, c.row[i]);
    const std::string held = grid->Cell(c.col, c.rowNumber);
    bool refused = false;
    ASSERT_TRUE(TypeInto(grid, c.col, c.rowNumber, c.key, refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(grid->Cell(c.col, c.rowNumber), held);
    EXPECT_EQ(Note(grid), c.note);
    d.frame->SkipLeaveCheckOnce = true;
  }
}

// What the screens still take: the digits 1 to 3 as an engine capacity, and in a pool row
// that lacks its description the key that moves on from the cell.
TEST_F(ScreenRefusedKeysTest, TheKeysTheScreensTakeStillWork) {
  D1SelectionFlags[0] = true;
  d.Show(3603);
  auto* grid = ChildOfType<TXGrid>(d.Screen());
  grid->SetCell(0, 1, "Sedan");
  grid->SetCell(1, 1, "1000");
  grid->SetCell(2, 1, "O");
  bool refused = true;
  ASSERT_TRUE(TypeInto(grid, 3, 1, '2', refused));
  EXPECT_FALSE(refused);
  EXPECT_EQ(ShownKeyNote(), "");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->Cell(3, 1), "2");
  d.frame->SkipLeaveCheckOnce = true;

  d.Show(1747);
  grid = ChildOfType<TXGrid>(d.Screen());
  ASSERT_TRUE(TypeInto(grid, 3, 2, Qt::Key_Tab, refused));
  EXPECT_EQ(grid->currentColumn(), 6) << "Tab leaves a cell of a row without its description";
  grid->SetCell(0, 2, "Drill");
  grid->SetCell(1, 2, "5");
  ASSERT_TRUE(TypeInto(grid, 3, 2, '5', refused));
  EXPECT_FALSE(refused) << "a described row with its category takes its amount";
  EXPECT_EQ(ShownKeyNote(), "");
  d.frame->SkipLeaveCheckOnce = true;
}

// A plain edit box of a screen (the registration form's phone boxes)
// says beside it why it refuses a character, and a screen reader hears it as an alert: which
// characters the box takes, or that it is full.
TEST_F(ScreenRefusedKeysTest, APlainEditBoxSaysWhyItRefusesAKey) {
  struct Case {
    int screen;
    const char* box;
    const char* held;
    char key;
    std::string note;
  };
  const Case cases[] = {
      {8208, "edContactPhone", "", 'q', "Only digits can be typed here."},
      {8208, "edContactPhone", "02", '-', "Only digits can be typed here."},
      {8208, "edContactCode", "0299", '1', "No more than 4 characters fit here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.box + " '" + c.key + "'");
    d.Show(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    auto* box = d.Screen()->findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr);
    box->setText(c.held);
    box->setFocus();
    HideKeyNote();
    alerts.clear();
    QTest::keyClick(box, c.key);
    EXPECT_EQ(box->text().toStdString(), c.held);
    EXPECT_EQ(ShownKeyNote(), c.note);
    EXPECT_EQ(KeyNoteControl(), box);
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), c.note), alerts.end()) << "no alert";
    // A key the box takes says nothing.
    box->setText("");
    QTest::keyClick(box, '1');
    EXPECT_EQ(box->text().toStdString(), "1");
    EXPECT_EQ(ShownKeyNote(), "");
  }
}

// A screen's key handler that swallows a key without a word: the grid still shows that the
// cell refused it. A handler that said why, that acted on the key, or that swallowed a key
// that types nothing gets no second note.
TEST(ScreenKeyHandlerTest, AKeySwallowedWithoutAWordGetsTheGridsNote) {
  struct Case {
    const char* what;
    std::function<bool(shell::TXGrid*, QKeyEvent*)> handler;
    int key;
    std::string note;
  };
  const std::string silent = "\"Amount\" does not take this key now.";
  const Case cases[] = {
      {"a digit swallowed", [](TXGrid*, QKeyEvent*) { return true; }, '9', silent},
      {"Backspace swallowed", [](TXGrid*, QKeyEvent*) { return true; }, Qt::Key_Backspace, silent},
      {"the handler's own reason",
       [](TXGrid* g, QKeyEvent*) {
         g->RefuseKey("Not now.");
         return true;
       },
       '9', "Not now."},
      {"a message box said why",
       [](TXGrid*, QKeyEvent*) {
         AppShowMessage("No.");
         return true;
       },
       '9', ""},
      {"the handler typed the key itself",
       [](TXGrid* g, QKeyEvent*) {
         g->SetCell(0, 1, g->Cell(0, 1) + "7");
         return true;
       },
       '9', ""},
      {"a moving key swallowed", [](TXGrid*, QKeyEvent*) { return true; }, Qt::Key_F6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::GridWindow g({"Amount|1|1|8|0|F|F||F||||-1|0|F|F|", "Other|0|0|10"}, 2);
    g.grid->SetCell(0, 1, "12");
    TXGrid* grid = g.grid;
    grid->OnKeyDown = [grid, &c](int, int, QKeyEvent* key, const std::string&) { return c.handler(grid, key); };
    HideKeyNote();
    Press(c.key);
    EXPECT_EQ(ShownKeyNote(), c.note);
    // The same in the cell's editor, which the screen's handler sees first.
    grid->OnKeyDown = nullptr;
    Press('3');
    ASSERT_NE(grid->indexWidget(grid->currentIndex()), nullptr);
    grid->OnKeyDown = [grid, &c](int, int, QKeyEvent* key, const std::string&) { return c.handler(grid, key); };
    HideKeyNote();
    Press(c.key);
    EXPECT_EQ(ShownKeyNote(), c.note) << "in the editor";
    HideKeyNote();
  }
}

// A key of the cell's column that it refuses: one outside its characters, else none.
int RefusedBy(const TXGridColumn& c) {
  if (!c.hasCharSet && c.kind != GridColumnKind::Number && c.kind != GridColumnKind::Date) return 0;
  for (int ch = 33; ch < 127; ++ch) {
    const char k = static_cast<char>(ch);
    if (!CharAllowed(c.allowed, k) && !CharAllowed(c.allowed, static_cast<char>(std::toupper(ch))) &&
        !CharAllowed(c.allowed, static_cast<char>(std::tolower(ch))))
      return ch;
  }
  return 0;
}

class RefusedKeysCatalogueTest : public ScreenRefusedKeysTest, public ::testing::WithParamInterface<int> {};

// On every table of every screen: a digit, a letter and a key the column refuses, typed into
// each cell that takes input of the first empty row. A key that leaves the cell as it was,
// with no message box, comes with the grid's note beside the cell, told to a screen reader.
TEST_P(RefusedKeysCatalogueTest, EveryRefusedKeyGetsTheNote) {
  for (const ScreenVisit& v : EveryScreenVisit(GetParam(), kShards)) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled()) continue;
      int row = 1;
      while (row <= grid->rowCount() && !grid->IsRowEmpty(row)) ++row;
      if (row > grid->rowCount()) continue;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                "), " + grid->objectName().toStdString() + " row " + std::to_string(row);
      for (int col = 0; col < grid->ColCount() && row <= grid->rowCount(); ++col) {
        const TXGridColumn& c = grid->Column(col);
        if (c.readOnly || c.locked || grid->columnWidth(col) <= 4) continue;
        for (const int key : {int{'5'}, int{'k'}, RefusedBy(c)}) {
          if (key == 0 || row > grid->rowCount()) continue;
          bool refused = false;
          if (!TypeInto(grid, col, row, key, refused)) break;
          if (refused) {
            EXPECT_NE(Note(grid), "") << where << ": \"" << static_cast<char>(key) << "\" in column " << col << " ("
                                      << c.title << ") did nothing, with nothing said";
          }
          // Back to the empty cell for the next key.
          Press(Qt::Key_Escape);
          if (row <= grid->rowCount() && !grid->IsCellEmpty(col, row)) grid->SetCell(col, row, "");
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RefusedKeysCatalogueTest, ::testing::Range(0, kShards));

}  // namespace screenrefusedkeystest_cpp
}  // namespace ovix::shell
