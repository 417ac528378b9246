/*
 * Checks SeniorAustraliansOffset, SeniorOffsetCode and PensionerOffset against amounts worked out
 * by hand. Input reaches them in two ways: through numbered fields in the field store, and through
 * the globals EstimateRun and EstimateState, which the tests write directly instead of running a
 * whole estimate. The two offset routines return their amount and also leave a status in field 922
 * or 923, which some tests read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/SeniorOffsets.h"
#include "calc/TaxEstimate.h"
#include "store/FieldStore.h"

namespace ovix {
namespace {

class SeniorOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store has to exist before a test writes a field. The estimate state lives outside it and
    // is reset separately, or a SpouseSenior set by one test could reach the next.
    CreateFieldStore();
    ResetEstimateState();
  }
  void TearDown() override { FreeFieldStore(); }

  // A man of 67 who claims the senior offset with the given code flags.
  static void SeniorMan(int flags) {
    SetFieldChecked(4);
    SetFieldStr(27, "01/01/1940");
    SetFieldStr(103, "Y");
    SetFieldInt(853, flags);
  }
  static void Income(Extended ti) { EstimateRun.TaxableIncome = ti; }
};

TEST_F(SeniorOffsetsTest, SeniorCodeAShadesOutAboveItsThreshold) {
  struct Case {
    Extended income;
    Extended offset;
  };
  // Above 24,867 the offset falls by 0.125 per dollar and is rounded up to a whole dollar: 2,230 -
  // 0.125 x 5,133 = 1,588.38 gives 1,589 at 30,000. At 42,706 an eighth of a dollar is left and
  // still gives 1.
  const Case cases[] = {{24867, 2230}, {30000, 1589}, {42706, 1}, {42707, 0}, {50000, 0}, {10000, 2230}};
  for (const Case& c : cases) {
    ClearAllFields();
    SeniorMan(1);
    Income(c.income);
    EXPECT_EQ(SeniorAustraliansOffset(), c.offset) << static_cast<double>(c.income);
  }
}

TEST_F(SeniorOffsetsTest, SeniorOffsetNeedsSeniorAgeAndAClaim) {
  SeniorMan(1);
  Income(20000);
  // Each condition fails by itself: first the claim with the age right, then the age with the
  // claim back.
  ClearField(103);
  EXPECT_EQ(SeniorAustraliansOffset(), 0);
  SetFieldStr(103, "Y");
  SetFieldStr(27, "01/01/1950");  // 57, no veteran code
  EXPECT_EQ(SeniorAustraliansOffset(), 0);
  EXPECT_EQ(GetFieldInt(922), 2);
}

TEST_F(SeniorOffsetsTest, CodeBWithASeniorSpouseOnNoIncomeGetsTheSpousesOffset) {
  SeniorMan(2);
  SetFieldStr(265, "01/01/1940");  // the spouse is 67
  // Maximum 2,040 + 2,040: the shade-out starts at (4,080 + 600) / 0.15 + 6,000 = 37,200.
  struct Case {
    Extended income;
    Extended offset;
  };
  // At 38,000 the income is 800 past the start: 4,080 - 0.125 x 800 = 3,980.
  const Case cases[] = {{30000, 4080}, {37200, 4080}, {38000, 3980}, {79840, 0}};
  for (const Case& c : cases) {
    Income(c.income);
    EXPECT_EQ(SeniorAustraliansOffset(), c.offset) << static_cast<double>(c.income);
  }
}

TEST_F(SeniorOffsetsTest, CodeCTransfersTheSpousesUnusedPensionerOffset) {
  SeniorMan(4);
  SetFieldVal(271, 5000);  // spouse's pension
  // The spouse income of 10,000 is 8,000 + 2,000; the 5,000 pension is not added to it.
  SetFieldVal(270, 8000);
  SetFieldVal(272, 2000);
  Income(20000);
  // Spouse income 10,000: 1,879 - 0.15 x 4,000 = 1,279 on top of 2,040.
  EXPECT_EQ(SeniorAustraliansOffset(), 3319);
}

TEST_F(SeniorOffsetsTest, SeniorOffsetCodeFromFlags) {
  struct Case {
    int flags;
    Extended spouseIncome;
    const char* code;
  };
  // Without bit 1 the lowest set bit decides, so 2 | 4 | 8 | 16 gives B. With bit 1 the answer is
  // A unless the spouse's details allow B or C.
  const Case cases[] = {
      {0, 0, ""},     {16, 0, "E"},   {8 | 16, 0, "D"}, {2 | 4 | 8 | 16, 0, "B"},
      {1, 0, "A"},    {1 | 2, 0, "A"},  // B needs a spouse of senior age
      {1 | 4, 0, "A"},                  // C needs a spouse pension
  };
  for (const Case& c : cases) {
    std::string code = "?";
    SetFieldVal(270, c.spouseIncome);
    SeniorOffsetCode(c.flags, code);
    EXPECT_EQ(code, c.code) << c.flags;
  }
  SetFieldStr(265, "01/01/1940");
  SetFieldChecked(4);
  std::string code;
  SeniorOffsetCode(1 | 2, code);
  EXPECT_EQ(code, "B");
  // The senior spouse is still on file; the higher income alone turns B back into A.
  SetFieldVal(270, 18334);
  SeniorOffsetCode(1 | 2, code);
  EXPECT_EQ(code, "A");
  SetFieldVal(271, 1);
  SetFieldVal(270, 100);
  SeniorOffsetCode(1 | 4, code);
  EXPECT_EQ(code, "C");
}

TEST_F(SeniorOffsetsTest, PensionerOffsetByCode) {
  struct Case {
    const char* code;
    Extended income;
    Extended offset;
  };
  const Case cases[] = {
      {"S", 19454, 2018},  // shade-out from 19,453.33: 2,017.92 becomes 2,018
      {"S", 15000, 2018}, {"S", 25000, 1325}, {"X", 15000, 0}, {"", 15000, 0},
      {"P", 10000, 1522},  {"M", 10000, 1499}, {"Q", 10000, 2018}, {"K", 10000, 2015},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldVal(67, 9000);
    SetFieldStr(68, c.code);
    Income(c.income);
    EXPECT_EQ(PensionerOffset(), c.offset) << c.code << " " << static_cast<double>(c.income);
  }
}

TEST_F(SeniorOffsetsTest, PensionerOffsetNeedsAPension) {
  // Half a dollar of pension does not count as a pension, even with a valid code.
  SetFieldVal(67, 0.5L);
  SetFieldStr(68, "S");
  Income(10000);
  EXPECT_EQ(PensionerOffset(), 0);
  EXPECT_EQ(GetFieldInt(923), 2);
}

TEST_F(SeniorOffsetsTest, PensionerSpouseTransferIsNeverNegative) {
  // Code I with a senior spouse whose income nearly uses up the spouse record: the
  // transfer would be negative, which would cut the taxpayer's own maximum.
  SetFieldVal(67, 9000);
  SetFieldStr(68, "I");
  EstimateState.SpouseSenior = true;
  SetFieldVal(270, 22700);
  // The 1,879 maximum starts to shade out at 1,879 / 0.15 + 6,000 = 18,526.67, so this income
  // still gets 1,879 after rounding up. At 22,700 the raw transfer would be 2,040 - 0.15 x 16,700
  // = -465.
  Income(18527);
  EXPECT_EQ(PensionerOffset(), 1879);
  SetFieldVal(270, 6000);  // transfer 2,040 in full
  EXPECT_EQ(PensionerOffset(), 3919);
}

}  // namespace
}  // namespace ovix
