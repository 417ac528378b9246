// A cell that takes no typing, picked with the mouse, keeps the keys typed there: on every
// table of every screen of the catalogue, a click on a shown cell of each read-only column and
// a letter or a digit typed next leave every table as it was, and the note beside that cell
// names its column and why it takes no typing, heard by a screen reader as an alert (the keys
// went on to the next column that takes input, typed there or refused as that column's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridColumns.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace closedcellscataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

// A column the user can click but not type in: read-only, shown and wide enough to click, and
// more than a gap between two others.
bool ClickableButClosed(const TXGrid* grid, int col) {
  const TXGridColumn& c = grid->Column(col);
  return c.readOnly && !c.IsGap() && !grid->isColumnHidden(col) && grid->columnWidth(col) > 4;
}

std::vector<GridRows> Tables(const TChildForm* screen) {
  std::vector<GridRows> tables;
  for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) tables.push_back(grid->Rows());
  return tables;
}

class ClosedCellsCatalogueTest : public testing::CatalogueTest {};

TEST_P(ClosedCellsCatalogueTest, AKeyTypedInAClickedCellThatTakesNoTypingIsRefusedThereWithItsColumnAndWhy) {
  testing::ScreenReaderWatch reader;
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() < 1) continue;
      for (int col = 0; col < grid->ColCount(); ++col) {
        if (!ClickableButClosed(grid, col)) continue;
        const std::string title = SpokenColumnTitle(grid->Column(col)).toStdString();
        const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                  "), " + grid->objectName().toStdString() + " column \"" + title + "\"";
        for (const char key : {'B', '5'}) {
          grid->scrollTo(grid->model()->index(0, col));
          HideKeyNote();
          const std::size_t messages = d.Messages().size();
          ClickCell(grid, col, 1);
          // The screen's own handling of the click said why in a message box.
          if (d.Messages().size() != messages) break;
          const std::vector<GridRows> before = Tables(screen);
          const std::size_t from = reader.told.size();
          QTest::keyClick(QApplication::focusWidget(), key);
          QApplication::processEvents();
          const std::string at = where + ", \"" + std::string(1, key) + "\" typed";
          EXPECT_TRUE(Tables(screen) == before) << at << ": a table changed";
          if (d.Messages().size() != messages) continue;  // a message box said why
          const std::string note = ShownKeyNote();
          EXPECT_NE(note.find("\"" + title + "\""), std::string::npos) << at << ": the note does not name the column: \"" << note << "\"";
          const std::size_t reason = note.find(": ");
          EXPECT_TRUE(reason != std::string::npos && note.size() > reason + 3) << at << ": the note says no why: \"" << note << "\"";
          EXPECT_TRUE(reader.AlertsSince(from).contains(QString::fromStdString(note))) << at << ": a screen reader does not hear \"" << note << "\"";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ClosedCellsCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace closedcellscataloguetest_cpp
}  // namespace ovix::shell
