// The keys coming into a table (Tab or Shift+Tab from the screen's buttons) pick no cell for
// the person: whatever its rows hold, entering it asks nothing (a screen's rule for a cell
// the person picks, such as a missing amount asked for with what was picked emptied, waits
// for a click or a move of theirs). On every table of the catalogue, the first row is filled
// in the ways another screen or the person leaves a row: every cell, only the cells the
// person does not type in, and every cell but one the person types in, for each such column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace tableenteredasksnothingcataloguetest_cpp {

using platform::qt::FromQt;

bool KeysIn(const TXGrid* grid) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == grid || grid->isAncestorOf(f));
}

// The first rows the table is entered with: a name for each and its cells.
std::vector<std::pair<std::string, std::vector<std::string>>> RowShapes(const TXGrid* grid) {
  std::vector<std::string> full, closed;
  std::vector<int> typedIn;
  for (int c = 0; c < grid->ColCount(); ++c) {
    const std::string sample = testing::SampleEntry(grid->Column(c));
    full.push_back(sample);
    const bool takesInput = testing::TakesInput(grid, c);
    closed.push_back(takesInput ? std::string() : sample);
    if (takesInput) typedIn.push_back(c);
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> shapes = {{"every cell filled", full},
                                                                         {"only the closed cells filled", closed}};
  for (int c : typedIn) {
    std::vector<std::string> row = full;
    row[static_cast<std::size_t>(c)].clear();
    shapes.emplace_back("all but column " + std::to_string(c) + " filled", row);
  }
  return shapes;
}

// What entering the table with `key` from the Next button asked, "" for nothing.
std::string EnteringFault(testing::InterviewDriver& d, TXGrid* grid, Qt::Key key, Qt::KeyboardModifiers mods) {
  d.frame->BtnNext->setFocus();
  QApplication::processEvents();
  if (KeysIn(grid)) return "the keys stay in the table";
  const std::size_t messages = d.Messages().size();
  for (int i = 0; i < 40 && !KeysIn(grid); ++i) testing::XKeyClick(nullptr, key, mods);
  if (!KeysIn(grid)) return "";  // a table the keys do not reach is entered no other way here
  QApplication::processEvents();
  std::string fault;
  for (std::size_t m = messages; m < d.Messages().size(); ++m) fault += "asks \"" + d.Messages()[m] + "\"; ";
  return fault;
}

TEST(TableEnteredAsksNothingCatalogueTest, EnteringATableWithTheKeysAsksNothing) {
  testing::InterviewDriver d;
  std::string faults;
  int tables = 0;
  testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
      if (!grid->isVisible() || !grid->isEnabled()) continue;
      ++tables;
      for (const auto& [shape, cells] : RowShapes(grid)) {
        for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, 1, cells[static_cast<std::size_t>(c)]);
        for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                        std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
          const std::string fault = EnteringFault(d, grid, key, mods);
          if (fault.empty()) continue;
          faults += std::to_string(id) + " " + className + " " + FromQt(grid->objectName()) + ", " + shape +
                    (key == Qt::Key_Tab ? ", Tab: " : ", Shift+Tab: ") + fault + "\n";
        }
      }
    }
  });
  testing::EndVisits(d);
  EXPECT_GT(tables, 20);
  EXPECT_EQ(faults, "");
}

}  // namespace tableenteredasksnothingcataloguetest_cpp
}  // namespace ovix::shell
