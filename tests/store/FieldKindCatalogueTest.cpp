// Whatever kind of value a return file holds in a field, the program opens it, settles it,
// prints it and writes its lodgment text without a crash. For every field, the full return
// holding that field as a text, an amount, a tick and a list is saved, opened with every
// question answered Yes, settled, printed with every item ticked whose pages draw the field,
// and its lodgment text built. (The screens that show a field are shown with it
// in the UI tests: FieldKindScreensCatalogueTest.)
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checking/SettledReturn.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "support/Fakes.h"
#include "support/FieldKinds.h"
#include "support/LayoutFields.h"
#include "support/SettledFullReturn.h"

namespace ovix {
namespace fieldkindcataloguetest_cpp {

// The fields are split over this many cases, which run side by side.
constexpr int kShards = 32;

// For each field, the print items whose pages draw it in the full return (with every item
// ticked, each item prints the same pages): made once, item by item.
const std::vector<PrintSelection>& ItemsDrawing() {
  static const std::vector<PrintSelection> items = [] {
    std::vector<PrintSelection> drawing(MaxFieldNumber + 1);
    const PrintSelection all = EnabledPrintItems();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (!all[i]) continue;
      PrintSelection one;
      one.set(i);
      BuildPrintReport(one, [] { SettleReturnWrittenOutsideScreens(); });
      std::set<std::string> layouts;
      for (int page = 1; page <= CurrentReport->PageCount(); ++page) layouts.insert(CurrentReport->PageLayout(page));
      CurrentReport.reset();
      for (const std::string& layout : layouts) {
        for (const testing::LayoutField& r : testing::LayoutFields(layout)) drawing[static_cast<std::size_t>(r.field)].set(i);
      }
    }
    return drawing;
  }();
  return items;
}

class FieldKindCatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const FieldStoreCopy& base = testing::SettledFullReturn();
    if (!FieldStoreExists()) CreateFieldStore();
    testing::RestoreFieldStore(base);
    (void)ItemsDrawing();
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  testing::FakeDialogs dialogs;
  testing::SeededRandom random{1};
};

TEST_P(FieldKindCatalogueTest, AReturnHoldingAFieldAsAnyKindOpensSettlesPrintsAndLodges) {
  const FieldStoreCopy& base = testing::SettledFullReturn();
  for (int field = 1 + GetParam(); field <= MaxFieldNumber; field += kShards) {
    const PrintSelection& drawing = ItemsDrawing()[static_cast<std::size_t>(field)];
    for (const testing::HeldKind& held : testing::HeldKinds()) {
      const std::string where = "field " + std::to_string(field) + " holding " + held.name;
      testing::RestoreFieldStore(base);
      *FieldSlot(field) = held.value(field);
      const int code = testing::SavedAndOpenedWithYes(dialogs);
      // A file the program cannot take (the tax file number it holds is another) is refused
      // with a word, and nothing more is done with it.
      if (code != rfOk) {
        EXPECT_FALSE(dialogs.shown.empty()) << where << ": refused without a word";
        continue;
      }
      SettleReturnWrittenOutsideScreens();
      if (drawing.any()) {
        BuildPrintReport(drawing, [] { SettleReturnWrittenOutsideScreens(); });
        CurrentReport.reset();
      }
      const std::string text = lodgment::BuildLodgmentText();
      ASSERT_TRUE(text.ends_with("^ZZZ")) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldKindCatalogueTest, ::testing::Range(0, kShards));

}  // namespace fieldkindcataloguetest_cpp
}  // namespace ovix
