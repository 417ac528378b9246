// What a table keeps as the user types it opens again without a question: on every table of
// every screen of the catalogue, a row is typed as the user types it (every column that takes
// keys, an entry of its kind, each cell left as the mouse leaves it), the screen's values
// taken into the return (its worksheet row stored, where the table is a worksheet's), the
// return saved and opened again. The reader asks about nothing the grids keep: every cell's
// characters are ones its column keeps, and the table is whole rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace typedtablescataloguetest_cpp {

using testing::ClickCell;
using testing::Describe;
using testing::kShards;
using testing::ScreenVisit;
using testing::SampleEntry;
using testing::ShowVisit;
using testing::TakesInput;
using testing::TypeIntoFocus;

constexpr const char* kTfn = "123 456 782";

// What the user types into a cell of the column: an amount with the cents and the sign its
// column takes, where any amount is taken; else what a user types there (SampleEntry).
std::string EntryFor(const TXGridColumn& c) {
  if (c.kind != GridColumnKind::Number || c.hasPickList || c.minValue != c.maxValue) return SampleEntry(c);
  std::string entry = CharAllowed(c.allowed, '-') ? "-27" : "27";
  if (CharAllowed(c.allowed, '.')) entry += ".05";
  return entry;
}

class TypedTablesCatalogueTest : public testing::CatalogueTest {
 protected:
  std::string Path() const {
    return (std::filesystem::temp_directory_path() / ("ovix-typed-tables-" + std::to_string(::getpid()) + ".tax"))
        .string();
  }
  void TearDown() override {
    std::filesystem::remove(Path());
    std::filesystem::remove(std::filesystem::path(Path()).replace_extension(".BAK"));
    CatalogueTest::TearDown();
  }
};

TEST_P(TypedTablesCatalogueTest, ARowTypedIntoAnyTableOpensAgainWithoutAQuestion) {
  std::set<std::tuple<int, int>> typed;  // screen shown, field
  for (const ScreenVisit& v : Visits()) {
    ShowVisit(d, v);
    std::vector<int> fields;  // the screen's tables, each typed into in a visit of its own
    if (TChildForm* screen = d.Screen()) {
      for (const TBinding& b : screen->Bindings) {
        if (dynamic_cast<TXGrid*>(b.control)) fields.push_back(b.field);
      }
    }
    for (const int field : fields) {
      const int shown = ShowVisit(d, v);
      TChildForm* screen = d.Screen();
      TXGrid* grid = nullptr;
      for (const TBinding& b : screen ? screen->Bindings : std::vector<TBinding>{}) {
        if (b.field == field) grid = dynamic_cast<TXGrid*>(b.control);
      }
      if (!grid || !grid->isVisible() || !grid->isEnabled() || !typed.insert({shown, field}).second) continue;
      SCOPED_TRACE(Describe(v) + " shown as " + std::to_string(shown) + ", the table of field " +
                   std::to_string(field));
      int row = 1;
      while (row <= grid->rowCount() && !grid->IsRowEmpty(row)) ++row;
      if (row > grid->rowCount()) continue;
      bool any = false;
      for (int col = 0; col < grid->ColCount(); ++col) {
        if (!TakesInput(grid, col)) continue;
        ClickCell(grid, col, row);
        if (grid->currentColumn() != col || grid->currentRow() + 1 != row) continue;
        TypeIntoFocus(EntryFor(grid->Column(col)));
        any = any || !grid->IsCellEmpty(col, row);
      }
      if (!any) continue;
      // The last cell is left as a click elsewhere leaves it; the screen's values go into the
      // return as leaving the screen takes them.
      grid->AcceptCurrentCell();
      const StringList cells = GetGridRows(grid->Rows(), grid->ColCount());
      d.frame->SaveScreen();
      const int worksheet = CurrentWorksheetKind, index = CurrentWorksheetIndex;
      if (worksheet != 0) SaveWorksheetRow(worksheet, index);
      SetFieldStr(1, kTfn);
      SaveReturnFile(Path());
      ClearAllFields();
      EnteredTFN = "123456782";
      const std::size_t messages = d.Messages().size();
      EXPECT_EQ(LoadReturnFile(Path()), rfOk);
      for (std::size_t m = messages; m < d.Messages().size(); ++m) ADD_FAILURE() << d.Messages()[m];
      // What was typed is what the file kept.
      if (worksheet != 0) LoadWorksheetRow(worksheet, index);
      const StringList* kept = GetFieldLst(field);
      EXPECT_EQ(kept ? *kept : StringList{}, cells);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TypedTablesCatalogueTest, ::testing::Range(0, kShards));

}  // namespace typedtablescataloguetest_cpp
}  // namespace ovix::shell
