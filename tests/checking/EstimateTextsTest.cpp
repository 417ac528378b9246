// What the tax estimate screens show for the estimate's fields.
#include <gtest/gtest.h>

#include "checking/EstimateTexts.h"
#include "store/FieldStore.h"

namespace ovix {
namespace {

class EstimateTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(EstimateTextsTest, AmountsOfTheEstimate) {
  struct Case {
    int field;
    Extended value;  // NaN: leave the field empty
    const char* estimate;
    const char* offsets;
  };
  const Extended none = std::numeric_limits<Extended>::quiet_NaN();
  const Case cases[] = {
      {695, 45678.90L, "45,679", "45,678.90"},     // taxable income in whole dollars
      {661, 1234.5L, "1,234.50", "1,234.50"},
      {662, -512.3L, "512.30 /L", "-512.30"},      // a negative amount
      {666, 0, "", ""},                            // a zero surcharge shows nothing
      {666, none, "", ""},
      {664, none, "0.00", ""},                     // the subtotals and the result show 0.00
      {671, 0, "0.00", ""},
      {675, 0, "0.00", ""},
      {2098, 0, "", "0"},                          // the transferable rebate shows 0
      {2098, 150, "150.00", "150.00"},
      {1234, 1234567.891L, "1,234,567.89", "1,234,567.89"},
  };
  for (const auto& c : cases) {
    ClearField(c.field);
    if (c.value == c.value) SetFieldVal(c.field, c.value);
    EXPECT_EQ(EstimateTagText(c.field), c.estimate) << c.field << " " << static_cast<double>(c.value);
    EXPECT_EQ(OffsetTagText(c.field), c.offsets) << c.field << " " << static_cast<double>(c.value);
  }
}

TEST_F(EstimateTextsTest, TheHeadingOfTheResultIsItsText) {
  SetFieldStr(699, "ESTIMATED REFUND DUE");
  EXPECT_EQ(EstimateTagText(699), "ESTIMATED REFUND DUE");
}

}  // namespace
}  // namespace ovix
