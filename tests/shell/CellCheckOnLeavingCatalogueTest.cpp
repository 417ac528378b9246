// No way out of a screen keeps a table cell its check would refuse: on every table of every
// screen of the catalogue, in each column whose cells are checked as they are left (an entry
// of the pick list to match, an ABN, a TFN, a date, an amount in its range), an entry the
// check refuses is typed into an empty row and the way out of the screen (Next, else Yes) is
// clicked with the mouse. The screen stays, the cell check's message is shown, the user is
// back in the cell with the entry selected, and nothing typed reaches the return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/FieldStore.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace cellcheckonleavingcataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::SampleEntry;
using testing::TakesInput;
using testing::TypeIntoFocus;
using testing::kShards;
using testing::ScreenVisit;
using testing::ShowVisit;

char Cased(char c, int letterCase) {
  if (letterCase == 1 && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (letterCase == 2 && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  return c;
}

// What the column's keys let through of `text` unchanged: every character taken, the length
// within the column's.
bool Typeable(const TXGridColumn& c, const std::string& text) {
  if (c.maxLength > 0 && static_cast<int>(text.size()) > c.maxLength) return false;
  for (char ch : text) {
    if (Cased(ch, c.letterCase) != ch) return false;
    if ((c.hasCharSet || c.kind != GridColumnKind::Text) && !CharAllowed(c.allowed, ch)) return false;
  }
  return true;
}

// Entries a user could type into the column that its check refuses.
std::vector<std::string> RefusedEntries(const TXGridColumn& c) {
  switch (c.kind) {
    case GridColumnKind::ABN:
      return {"11111111111"};
    case GridColumnKind::TFN:
      return {"111111111"};
    case GridColumnKind::Date:
      return {"99999999", "31/02/2007", "310207"};
    case GridColumnKind::Number: {
      if (c.minValue == c.maxValue) return {};
      std::vector<std::string> out{std::to_string(static_cast<long long>(c.maxValue) + 1)};
      if (c.minValue > 0) out.push_back("0");
      if (c.minValue < 0) out.push_back(std::to_string(static_cast<long long>(c.minValue) - 1));
      return out;
    }
    case GridColumnKind::Text:
      if (!c.MustMatchPickList()) return {};
      return {"xyz", "XYZ", "zq", "ZQ", "q", "Q", "x", "X", "9", "0"};
  }
  return {};
}

// The frame button that leaves the screen going on: Next, else Yes.
QPushButton* WayOn(const TFrameWnd* frame) {
  for (QPushButton* b : {frame->BtnNext, frame->BtnYes}) {
    if (b->isVisible() && b->isEnabled()) return b;
  }
  return nullptr;
}

bool Holds(const StringList* list, const std::string& text) {
  return list && std::find(list->begin(), list->end(), text) != list->end();
}

class CellCheckOnLeavingCatalogueTest : public testing::CatalogueTest {
 protected:
  void TearDown() override {
    HideKeyNote();
    CatalogueTest::TearDown();
  }
  // Types `entry` into cell (col, row), the row's other cells filled, and clicks the way on.
  // False when the entry could not be typed there (the screen's rules keep it out).
  bool TryEntry(TXGrid* grid, int field, int col, int row, const std::string& entry, const std::string& where) {
    for (int c = 0; c < grid->ColCount(); ++c) {
      if (c != col && TakesInput(grid, c) && grid->IsCellEmpty(c, row)) grid->SetCell(c, row, SampleEntry(grid->Column(c)));
    }
    ClickCell(grid, col, row);
    if (grid->currentColumn() != col || grid->currentRow() + 1 != row) return false;
    TypeIntoFocus(entry);
    const TXGridColumn& column = grid->Column(col);
    QPushButton* way = WayOn(d.frame);
    const CellCheckResult expected = CheckGridCell(column, entry, grid->Rows(), col, grid->Totals() != nullptr);
    if (grid->Cell(col, row) != entry || !way || expected.ok) {
      Undo(grid, col, row);
      return false;
    }
    const std::string what = where + ", column " + std::to_string(col) + " \"" + column.title + "\" typed \"" + entry +
                             "\", " + way->text().toStdString() + " clicked";
    const int screen = d.ScreenId();
    const std::size_t messages = d.Messages().size();
    QTest::mouseClick(way, Qt::LeftButton);
    d.Settle();
    EXPECT_FALSE(Holds(GetFieldLst(field), entry)) << what << ": the refused entry was kept";
    EXPECT_EQ(d.ScreenId(), screen) << what << ": the screen was left";
    if (d.ScreenId() != screen) return true;
    EXPECT_GT(d.Messages().size(), messages) << what << ": nothing said";
    if (d.Messages().size() > messages) {
      EXPECT_EQ(d.Messages().back(), expected.error) << what;
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(editor && grid->isAncestorOf(editor)) << what << ": the user is not back in the cell";
    EXPECT_EQ(grid->currentColumn(), col) << what;
    EXPECT_EQ(grid->currentRow() + 1, row) << what;
    if (editor) {
      EXPECT_EQ(editor->selectedText().toStdString(), grid->Cell(col, row)) << what << ": the entry is not selected";
    }
    Undo(grid, col, row);
    return true;
  }
  // Escape gives the cell back the nothing it held.
  static void Undo(TXGrid* grid, int col, int row) {
    if (QWidget* editor = grid->CellEditor()) QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    grid->SetCell(col, row, "");
  }
};

TEST_P(CellCheckOnLeavingCatalogueTest, NoWayOutKeepsACellItsCheckRefuses) {
  std::set<std::tuple<int, std::string, int>> tried;  // screen, table, column
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    const QPointer<TChildForm> screen = d.Screen();
    if (!screen || !WayOn(d.frame)) continue;
    for (QTableWidget* table : screen->findChildren<QTableWidget*>()) {
      if (!screen) break;  // a way out let through left the screen
      const QPointer<TXGrid> grid = dynamic_cast<TXGrid*>(table);  // the grid has no meta-object of its own
      if (!grid || !grid->isVisible() || !grid->isEnabled()) continue;
      const std::string name = grid->objectName().toStdString();
      int field = 0;
      for (const auto& b : screen->Bindings) {
        if (b.control == grid) field = b.field;
      }
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + "), " + name;
      for (int col = 0; grid && col < grid->ColCount(); ++col) {
        if (!TakesInput(grid, col) || !tried.insert({shown, name, col}).second) continue;
        int row = 1;
        while (row <= grid->rowCount() && !grid->IsRowEmpty(row)) ++row;
        if (row > grid->rowCount()) break;
        for (const std::string& entry : RefusedEntries(grid->Column(col))) {
          if (Typeable(grid->Column(col), entry) && TryEntry(grid, field, col, row, entry, where)) break;
          if (!grid) break;
        }
        for (int c = 0; grid && c < grid->ColCount(); ++c) {
          if (TakesInput(grid, c)) grid->SetCell(c, row, "");
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CellCheckOnLeavingCatalogueTest, ::testing::Range(0, kShards));

}  // namespace cellcheckonleavingcataloguetest_cpp
}  // namespace ovix::shell
