// The key for a new row that a screen reader leaves to the program: on every table of every
// screen, Ctrl+R does what Ctrl+Insert does (a row inserted at the current row, or the key
// refused as the table refuses Ctrl+Insert), from the cell the keys enter the table on.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace newrowkeycataloguetest_cpp {

using platform::qt::FromQt;

// What a key did to the table: the rows it added, where the keys are then, whether that row
// is empty, and what the user was told.
struct Outcome {
  int added = 0;
  int row = -1;
  int col = -1;
  bool rowEmpty = false;
  std::string note;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "added " << o.added << " row " << o.row << " col " << o.col << (o.rowEmpty ? " (empty)" : "") << " note \""
      << o.note << "\" messages " << ::testing::PrintToString(o.messages);
}

class NewRowKeyCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  // The visit shown afresh, the keys in its `index`th table (as Tab enters it), and Ctrl and
  // `key` pressed there. Null when the table is not there or takes no keys.
  std::optional<Outcome> Press(const testing::ScreenVisit& v, int index, Qt::Key key) {
    testing::ShowVisit(d, v);
    const QList<TXGrid*> grids = ChildrenOfType<TXGrid>(d.Screen());
    if (index >= grids.size()) return std::nullopt;
    TXGrid* grid = grids[index];
    if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() == 0) return std::nullopt;
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !(focus == grid || grid->isAncestorOf(focus))) return std::nullopt;
    HideKeyNote();
    const int rows = grid->rowCount();
    const std::size_t messages = d.Messages().size();
    testing::XKeyClick(focus, key, Qt::ControlModifier);
    d.Settle();
    Outcome o;
    o.added = grid->rowCount() - rows;
    o.row = grid->currentRow();
    o.col = grid->currentColumn();
    o.rowEmpty = o.row >= 0 && grid->IsRowEmpty(o.row + 1);
    o.note = ShownKeyNote();
    const std::vector<std::string> all = d.Messages();
    o.messages.assign(all.begin() + static_cast<std::ptrdiff_t>(messages), all.end());
    return o;
  }
};

TEST_P(NewRowKeyCatalogueTest, CtrlRDoesWhatCtrlInsertDoesOnEveryTable) {
  for (const testing::ScreenVisit& v : Visits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    // Each key is pressed on the screen shown afresh: the tables' names are kept first.
    std::vector<std::string> names;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) names.push_back(FromQt(grid->objectName()));
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      const std::string where = testing::Describe(v) + " shown as " + std::to_string(shown) + ": " + names[i];
      const std::optional<Outcome> insert = Press(v, i, Qt::Key_Insert);
      if (!insert) continue;
      EXPECT_EQ(Press(v, i, Qt::Key_R), insert) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, NewRowKeyCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace newrowkeycataloguetest_cpp
}  // namespace ovix::shell
