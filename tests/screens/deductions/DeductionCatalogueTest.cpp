// Every screen of the deduction, loss and depreciation items that the catalogue names is
// built: items D5 to L1, and the depreciation, pool and project screens that the business
// items and the rental properties share with them.
#include <gtest/gtest.h>

#include "shell/ScreenCatalogue.h"

namespace ovix::shell {
namespace deductioncataloguetest_cpp {

int CountBuilt(int first, int last) {
  int built = 0;
  for (const CatalogueEntry& e : CatalogueEntries()) {
    if (e.id < first || e.id > last) continue;
    const CatalogueChoice choice = ChooseScreenClass(e.id);
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << e.id << " " << choice.className;
    ++built;
  }
  return built;
}

TEST(DeductionCatalogueTest, EveryScreenOfItemsD5ToL1IsBuilt) {
  RegisterAllScreens();
  EXPECT_EQ(CountBuilt(4001, 5102), 40);
  EXPECT_TRUE(IsScreenClassRegistered("TQ27_NON"));  // 4601 for a non-resident
}

TEST(DeductionCatalogueTest, TheDepreciationScreensOfTheBusinessAndRentalItemsAreBuilt) {
  RegisterAllScreens();
  EXPECT_EQ(CountBuilt(1731, 1731) + CountBuilt(1734, 1743) + CountBuilt(1745, 1753) + CountBuilt(2404, 2406), 23);
}

}  // namespace deductioncataloguetest_cpp
}  // namespace ovix::shell
