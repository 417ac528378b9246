// A cell that takes no typing, picked with the mouse, keeps the keys typed there: on every
// table of every screen of the catalogue, a click on a shown cell of each read-only or locked
// column and a letter or a digit typed next leave every table as it was, and the note beside
// that cell names its column and why it takes no typing (where its cells are typed, or what
// works them out), heard by a screen reader as an alert (the keys went on to the next column
// that takes input, typed there or refused as that column's). The why is true: a column whose
// cells are typed on another screen names that screen by its title (5804's "M'ship No." said
// that Ovix fills in its cells, while the person typed it on 5803).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridColumns.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace closedcellscataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

// A column the user can click but not type in: read-only, shown and wide enough to click, and
// more than a gap between two others.
bool ClickableButClosed(const TXGrid* grid, int col) {
  const TXGridColumn& c = grid->Column(col);
  return c.readOnly && !c.IsGap() && !grid->isColumnHidden(col) && grid->columnWidth(col) > 4;
}
// The same, or a column locked as the screen stands (for the current row, or for every row).
bool ClickableButClosedOrLocked(const TXGrid* grid, int col) {
  const TXGridColumn& c = grid->Column(col);
  return ClickableButClosed(grid, col) || (c.locked && !grid->isColumnHidden(col) && grid->columnWidth(col) > 4);
}

std::vector<GridRows> Tables(const TChildForm* screen) {
  std::vector<GridRows> tables;
  for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) tables.push_back(grid->Rows());
  return tables;
}

// The title a screen shows at its top, by which the notes name it.
std::string TitleOf(const TChildForm* screen) {
  return QString::fromStdString(screen->Caption).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
}

// Clicks the cell of the first row in `col` and types `key` there, as the user does: the note
// shown beside the cell, "" when a message box spoke instead.
std::string NoteOfKeyTypedInClickedCell(InterviewDriver& d, TXGrid* grid, int col, char key) {
  grid->scrollTo(grid->model()->index(0, col));
  HideKeyNote();
  const std::size_t messages = d.Messages().size();
  ClickCell(grid, col, 1);
  QTest::keyClick(QApplication::focusWidget(), key);
  QApplication::processEvents();
  return d.Messages().size() == messages ? ShownKeyNote() : std::string();
}

// The cells a person typed on one screen and meets again, closed, on another: the note of a
// key typed there names the screen where they are typed, and a screen reader hears it.
struct TypedElsewhere {
  int screen;
  int col;
  const char* title;      // the column's title where it is closed
  const char* typedOn;    // the title of the screen where its cells are typed
  int table;
  std::vector<std::string> row;  // a row of the table as that screen left it
};

TEST(ClosedCellsTest, AColumnTypedOnAnotherScreenNamesThatScreen) {
  const std::vector<std::string> policy = {"01/07/2006", "30/06/2007", "H", "OTH", "MX123", "", "1200", "", "",
                                           "", "100", "360.00", "Bush Health"};
  const std::vector<std::string> pension = {"Fund pension", "12000", "", "9000", "400", "N", "1", "", "", ""};
  const TypedElsewhere cases[] = {
      {5804, 4, "M'ship No.", "T5 - Tax Offsets - Private Health Insurance Rebate", 813, policy},
      {5804, 6, "Total Premium Paid", "T5 - Tax Offsets - Private Health Insurance Rebate", 813, policy},
      {7509, 4, "M'ship No.", "M2 - Medicare Items - Medicare Levy Surcharge", 972,
       {"01/07/2006", "30/06/2007", "H", "OTH", "MX123", "Bush Health"}},
      {5707, 0, "Description", "7 - Income - Other Australian Pensions or Annuities", 408, pension},
      {5707, 1, "Amount Received", "7 - Income - Other Australian Pensions or Annuities", 408, pension},
      {5707, 4, "UPP", "D9 - Deductible amount of UPP of Australian Pension or Annuity", 408, pension},
  };
  InterviewDriver d;
  for (const TypedElsewhere& c : cases) {
    const std::string at = "screen " + std::to_string(c.screen) + ", column \"" + c.title + "\"";
    ClearAllFields();
    SetFieldLst(c.table, std::make_unique<StringList>(c.row.begin(), c.row.end()));
    d.Show(c.screen);
    auto* grid = ChildOfType<TXGrid>(d.Screen());
    ASSERT_NE(grid, nullptr) << at;
    ASSERT_EQ(SpokenColumnTitle(grid->Column(c.col)).toStdString(), c.title) << at;
    testing::ScreenReaderWatch reader;
    const std::vector<GridRows> before = Tables(d.Screen());
    const std::string note = NoteOfKeyTypedInClickedCell(d, grid, c.col, 'B');
    EXPECT_TRUE(Tables(d.Screen()) == before) << at << ": a table changed";
    EXPECT_EQ(note.rfind("The \"" + std::string(c.title) + "\" column cannot be typed in: ", 0), 0u)
        << at << ": \"" << note << "\"";
    EXPECT_NE(note.find("\"" + std::string(c.typedOn) + "\""), std::string::npos)
        << at << ": the note does not name the screen \"" << c.typedOn << "\": \"" << note << "\"";
    EXPECT_TRUE(reader.AlertsSince().contains(QString::fromStdString(note)))
        << at << ": a screen reader does not hear it";
  }
  HideKeyNote();
  testing::EndVisits(d);
}

// Over the whole catalogue: a read-only column whose cells another screen takes typed (the same
// table, the same column) names, in the note of a key typed there, the title of a screen
// where they are typed.
TEST(ClosedCellsTest, EveryClosedColumnOfATableTypedElsewhereNamesTheScreenWhereItIsTyped) {
  struct Closed {
    std::string where;
    int field;
    int col;
    std::string note;
  };
  std::map<std::pair<int, int>, std::set<std::string>> typedOn;  // (table, column) -> titles
  std::vector<Closed> closed;
  InterviewDriver d;
  testing::VisitEveryGrid(d, [&](const ScreenVisit& v, int field, TXGrid& grid) {
    TChildForm* screen = d.Screen();
    if (!grid.isVisible() || !grid.isEnabled() || grid.rowCount() < 1) return;
    // A worksheet's working field holds another table in each worksheet group.
    for (int col = 0; col < grid.ColCount() && !IsWorksheetWorkingField(field); ++col) {
      if (testing::TakesInput(&grid, col)) typedOn[{field, col}].insert(TitleOf(screen));
    }
    for (int col = 0; col < grid.ColCount(); ++col) {
      if (!ClickableButClosed(&grid, col)) continue;
      const std::string where = Describe(v) + " (" + screen->ClassName + "), table " + std::to_string(field) +
                                " column \"" + SpokenColumnTitle(grid.Column(col)).toStdString() + "\"";
      closed.push_back({where, field, col, NoteOfKeyTypedInClickedCell(d, &grid, col, 'B')});
    }
  });
  HideKeyNote();
  for (const Closed& c : closed) {
    if (c.note.empty()) continue;  // a message box said why
    const auto typed = typedOn.find({c.field, c.col});
    if (typed == typedOn.end()) continue;
    bool named = false;
    for (const std::string& title : typed->second) named = named || c.note.find("\"" + title + "\"") != std::string::npos;
    std::string titles;
    for (const std::string& title : typed->second) titles += " \"" + title + "\"";
    EXPECT_TRUE(named) << c.where << ": typed on" << titles << ", the note says \"" << c.note << "\"";
  }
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
        if (!ClickableButClosedOrLocked(grid, col)) continue;
        const std::string title = SpokenColumnTitle(grid->Column(col)).toStdString();
        const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                  "), " + grid->objectName().toStdString() + " column \"" + title + "\"";
        for (const char key : {'B', '5'}) {
          grid->scrollTo(grid->model()->index(0, col));
          HideKeyNote();
          const std::size_t messages = d.Messages().size();
          ClickCell(grid, col, 1);
          // The screen's own handling of the click said why in a message box, or the click
          // unlocked the column for the row it picked.
          if (d.Messages().size() != messages || grid->currentColumn() != col || !grid->IsCellClosed(col, 1)) break;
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
