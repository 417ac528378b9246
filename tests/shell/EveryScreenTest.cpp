// What holds on every screen of the catalogue, in each return that changes what it shows:
// it says something (its title and the captions of its boxes alone do not count), a text
// of several sections reads whole in each of them, and what it shows is laid out to be
// read: nothing over anything else, past the screen's edge or cut, no object name, every
// table's titles and cells whole; and the amounts its texts show are in the money format.
#include <gtest/gtest.h>

#include <set>

#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenTexts.h"

namespace ovix::testing {
namespace {

using testing::kShards;

class EveryScreenTest : public CatalogueTest {};

TEST_P(EveryScreenTest, ShowsItsTextWholeInEachSection) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    EXPECT_EQ(ScreenTextProblems(d.Screen()), std::vector<std::string>{}) << Describe(v) << " shown as " << shown;
  }
}

// The texts a download sets or shows (the notes under its tables, the download's date) read
// whole after a download, at the program's smallest window, as every other text does.
TEST_P(EveryScreenTest, ShowsItsTextWholeAfterADownload) {
  for (const ScreenVisit& v : AfterADownloadVisits(GetParam(), kShards)) {
    const int shown = ShowVisit(d, v);
    EXPECT_EQ(ScreenTextProblems(d.Screen()), std::vector<std::string>{}) << Describe(v) << " shown as " << shown;
    EXPECT_EQ(BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << Describe(v) << " shown as " << shown;
  }
}

TEST_P(EveryScreenTest, IsLaidOutToBeRead) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    EXPECT_EQ(BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << Describe(v) << " shown as " << shown;
  }
}

// Every table shows its titles and its cells whole, each column holding the longest value a
// user would type in it (or pick) beside the rows the screen fills itself, in the fonts the
// program draws its screens in; the width its other columns leave goes to its description.
TEST_P(EveryScreenTest, ShowsEveryTableWhole) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (shell::TXGrid* grid : shell::ChildrenOfType<shell::TXGrid>(d.Screen())) {
      if (!grid->isVisibleTo(d.Screen())) continue;
      FillWithLongestValues(grid);
      EXPECT_EQ(GridTextProblems(grid), std::vector<std::string>{})
          << Describe(v) << " shown as " << shown << ", table " << grid->objectName().toStdString();
      EXPECT_EQ(GridRoomProblems(grid), std::vector<std::string>{})
          << Describe(v) << " shown as " << shown << ", table " << grid->objectName().toStdString();
    }
  }
}

// A value a text shows from a field is shown in the money format, whatever the field
// holds: an amount, or the zero the user entered (kept as the zero-entered marker).
TEST_P(EveryScreenTest, ShowsAmountsInTheMoneyFormat) {
  for (const ScreenVisit& v : Visits()) {
    if (!v.context.empty()) continue;
    ShowVisit(d, v);
    const std::set<int> fields = TaggedFields(d.Screen());
    if (fields.empty()) continue;
    for (const Extended value : {Extended{1786}, ZeroMarker}) {
      ScreenVisit filled = v;
      filled.setUp = [v, fields, value] {
        if (v.setUp) v.setUp();
        for (int f : fields) {
          ResetFieldAs(f, dtCurrency);
          SetFieldVal(f, value);
        }
      };
      const int shown = ShowVisit(d, filled);
      EXPECT_EQ(AmountProblems(d.Screen()), std::vector<std::string>{})
          << Describe(v) << " shown as " << shown << ", its fields at " << FormatFloat("0.####", value);
    }
  }
}

// Every screen that says who a spouse is gives the year's one rule, a person of the opposite
// sex, as the personal details do: no screen contradicts another.
TEST_P(EveryScreenTest, SaysWhoASpouseIsByTheYearsRule) {
  for (const ScreenVisit& v : Visits()) {
    if (!v.context.empty() && v.context != "a spouse") continue;
    const int shown = ShowVisit(d, v);
    std::string text;
    for (const std::string& row : DrawnRows(d.Screen())) {
      for (char c : row + " ")
        if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    }
    for (std::size_t at = text.find(" sex"); at != std::string::npos; at = text.find(" sex", at + 1)) {
      EXPECT_EQ(text.rfind("of the opposite", at), at - std::string("of the opposite").size())
          << Describe(v) << " shown as " << shown << ": " << text.substr(at < 60 ? 0 : at - 60, 80);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScreenTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace ovix::testing
