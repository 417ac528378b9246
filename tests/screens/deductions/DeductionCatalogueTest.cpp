// Every screen of the deduction and loss items that the catalogue names is built, except
// the depreciation, low-value pool and project pool screens that come with their own items.
#include <gtest/gtest.h>

#include "shell/ScreenCatalogue.h"

namespace ovix::shell {
namespace deductioncataloguetest_cpp {

bool ComesWithTheDepreciationScreens(int id) {
  return (id >= 4003 && id <= 4005) || id / 100 == 41 || id / 100 == 49;
}

TEST(DeductionCatalogueTest, EveryScreenOfItemsD5ToL1IsBuilt) {
  RegisterAllScreens();
  int built = 0;
  for (const CatalogueEntry& e : CatalogueEntries()) {
    if (e.id < 4001 || e.id > 5102 || ComesWithTheDepreciationScreens(e.id)) continue;
    const CatalogueChoice choice = ChooseScreenClass(e.id);
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << e.id << " " << choice.className;
    ++built;
  }
  EXPECT_EQ(built, 29);
  EXPECT_TRUE(IsScreenClassRegistered("TQ27_NON"));  // 4601 for a non-resident
}

}  // namespace deductioncataloguetest_cpp
}  // namespace ovix::shell
