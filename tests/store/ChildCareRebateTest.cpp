/*
 * Checks the rebate grid, a flat list of four cells a row: name, fees, benefit and rebate. The
 * recalculation writes the fourth cell of a row from the second and third, removes blank rows, and
 * puts the sum in field 2073.
 */
#include "store/ChildCareRebate.h"

#include <gtest/gtest.h>

#include "store/FieldStore.h"

namespace ovix {
namespace childcarerebatetest_cpp {

class ChildCareRebateTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(ChildCareRebateTest, RowsGetThirtyPercentOfTheGapRoundedUpAndCapped) {
  const struct {
    const char* fees;
    const char* benefit;
    const char* rebate;
  } rows[] = {
      {"10000", "0", "3000"},      // 30% of 10,000
      {"20000", "", "4096"},       // capped
      {"1000.10", "0", "301"},     // 300.03 rounds up to a whole dollar
      {"500", "800", "0"},         // benefit above the fees: nothing, shown as 0
      {"abc", "100", "0"},         // a cell that is not a number counts 0
  };
  for (const auto& r : rows) {
    StringList table = {"Sam", r.fees, r.benefit, ""};
    SetFieldVal(2073, 99);
    RecalcChildCareRebateGrid(&table);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3], r.rebate) << r.fees << " " << r.benefit;
    // A total of nothing is stored as the zero marker and not as 0, so it differs from an
    // unanswered field.
    const Extended expected = std::string(r.rebate) == "0" ? ZeroMarker : std::stold(r.rebate);
    EXPECT_EQ(GetFieldVal(2073), expected) << r.fees;
  }
}

TEST_F(ChildCareRebateTest, TotalOverRowsAndBlankRowsDropped) {
  // The second row is blank and goes. The "stale" rebate is replaced by 30% of 2000 - 1000 = 300,
  // and 3000 + 300 makes the total.
  StringList table = {"Sam", "10000", "0", "", "", "", "", "", "Kim", "2000", "1000", "stale"};
  RecalcChildCareRebateGrid(&table);
  EXPECT_EQ(table, (StringList{"Sam", "10000", "0", "3000", "Kim", "2000", "1000", "300"}));
  EXPECT_EQ(GetFieldVal(2073), 3300);
}

TEST_F(ChildCareRebateTest, NoAmountsClearTheTotal) {
  SetFieldVal(2073, 50);
  StringList names = {"Sam", "", "", ""};
  RecalcChildCareRebateGrid(&names);
  // Without an amount there is no rebate: the total is null, not a zero.
  EXPECT_TRUE(IsNull(2073));
  EXPECT_EQ(names, (StringList{"Sam", "", "", ""}));
  // An absent or empty list changes nothing.
  SetFieldVal(2073, 50);
  RecalcChildCareRebateGrid(nullptr);
  StringList empty;
  RecalcChildCareRebateGrid(&empty);
  EXPECT_EQ(GetFieldVal(2073), 50);
}

}  // namespace childcarerebatetest_cpp
}  // namespace ovix
