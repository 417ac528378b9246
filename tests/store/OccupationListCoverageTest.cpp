// The built-in occupation list against the occupation categories: a user picking from the
// list must be able to reach the special information of every category.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "store/FormHelpers.h"
#include "store/OpenReturnState.h"

namespace ovix {
namespace {

TEST(OccupationListCoverage, EveryCategoryIsReachableFromTheList) {
  std::vector<std::string> lines;
  LoadOccupationResource(lines);
  std::map<int, std::vector<std::string>> byCategory;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    byCategory[OccupationCategory(std::stoi(lines[i]), lines[i + 1])].push_back(lines[i + 1]);
  }
  for (int category = 1; category <= 16; ++category) {
    EXPECT_FALSE(byCategory[category].empty()) << "no occupation of the list falls in category " << category;
  }
  EXPECT_FALSE(byCategory[99].empty());
}

TEST(OccupationListCoverage, TheTextDependentCodesHaveEntriesOnBothSides) {
  // 5996 and 7119 fall in a category only with certain words in the occupation's text.
  const struct {
    const char* description;
    int category;
  } cases[] = {{"Flight attendant", 1}, {"Tour guide", 99}, {"Baggage handler", 1}, {"Storeman|- Airport", 3}};
  for (const auto& c : cases) {
    const int code = OccupationCode(c.description);
    ASSERT_NE(code, -1) << c.description;
    EXPECT_EQ(OccupationCategory(code, c.description), c.category) << c.description;
  }
}

}  // namespace
}  // namespace ovix
