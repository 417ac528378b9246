#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/FieldStore.h"
#include "store/OffsetCalculations.h"

namespace ovix {
namespace {

class OffsetCalculationsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(OffsetCalculationsTest, SpouseOffsetByDaysAndSeparateNetIncome) {
  struct Case {
    const char* from;
    Extended sni;
    Extended ftbDays;
    Extended amount;
  };
  const Case cases[] = {
      {"", 0, 0, 1655},              // all year
      {"", 1000, 0, 1476},           // 1,655 - Trunc(718 / 4)
      {"", 285, 0, 1655},            // below 286: no reduction
      {"23/03/2007", 0, 0, 453},     // 100 days x 4.53
      {"23/03/2007", 0, 100, 0},     // every day with Family Tax Benefit Part B
      {"", 8000, 0, 0},              // reduced below nothing
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldInt(819, 1);
    SetFieldStr(268, c.from);
    if (c.sni != 0) SetFieldVal(464, c.sni);
    if (c.ftbDays != 0) SetFieldVal(465, c.ftbDays);
    CalcDependantOffsets();
    EXPECT_EQ(GetFieldVal(469), c.amount) << c.from << " " << static_cast<double>(c.sni);
    EXPECT_EQ(IsNotNull(273), c.amount > 0 && c.sni != 0);
    EXPECT_EQ(GetFieldVal(99), c.amount);
  }
}

TEST_F(OffsetCalculationsTest, DaysWithDependentSpouseWithinBothPeriods) {
  SetFieldStr(268, "01/09/2006");
  SetFieldStr(469 - 2, "01/10/2006");  // 467: became a dependant
  SetFieldStr(468, "31/10/2006");
  EXPECT_EQ(DaysWithDependentSpouse(), 31);
  SetFieldStr(269, "15/09/2006");  // the spouse period ends before the dependency starts
  EXPECT_EQ(DaysWithDependentSpouse(), 0);
  ClearAllFields();
  SetFieldStr(268, "not a date");
  EXPECT_EQ(DaysWithDependentSpouse(), 365);
}

TEST_F(OffsetCalculationsTest, HousekeeperAndChildHousekeeper) {
  SetFieldInt(817, 1);
  SetFieldVal(476, 200);
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(477), 906);  // Round(906 + 0.49)
  SetFieldChecked(475);
  SetFieldVal(476, 400);  // limited to the year: the maximum with a child
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(477), 1984);

  SetFieldInt(818, 1);
  SetFieldVal(472, 365);
  SetFieldVal(470, 1000);
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(473), 1476);
  EXPECT_EQ(GetFieldVal(97), 1000);
  EXPECT_EQ(GetFieldVal(99), 1476 + 1984);
}

TEST_F(OffsetCalculationsTest, ZoneOffsets) {
  struct Case {
    const char* name;
    Extended special, zoneA, zoneB, allowance, forces;
    Extended z, t9;
  };
  const Case cases[] = {
      {"zone A all year", 0, 200, 0, 0, 0, 338, 338},
      {"zone A with a remote area allowance", 0, 200, 0, 400, 0, 0, 0},
      {"mixed special area and zone A", 100, 100, 0, 0, 0, 795, 795},
      {"zone B all year", 0, 0, 200, 0, 0, 57, 57},
      {"overseas forces only", 0, 0, 0, 0, 183, 0, 338},
      {"overseas forces and zone A", 0, 200, 0, 0, 183, 338, 338},
      {"nothing", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    if (c.special != 0) SetFieldVal(490, c.special);
    if (c.zoneA != 0) SetFieldVal(488, c.zoneA);
    if (c.zoneB != 0) SetFieldVal(489, c.zoneB);
    if (c.allowance != 0) SetFieldVal(491, c.allowance);
    if (c.forces != 0) SetFieldVal(424, c.forces);
    CalcZoneOffset();
    EXPECT_EQ(GetFieldVal(857), c.z) << c.name;
    EXPECT_EQ(GetFieldVal(220), c.t9) << c.name;
  }
}

TEST_F(OffsetCalculationsTest, ZoneBaseAmountFromChildrenAndSoleParent) {
  auto table = std::make_unique<StringList>(
      StringList{"Amy", "5", "0", "N", "365", "376.50", "", "", "9", "0", "N", "365", "999", "", "Ben", "7", "0",
                 "N", "365", "x", ""});
  SetFieldLst(492, std::move(table));
  SetFieldVal(478, 1000);
  SetFieldVal(479, 52);  // threshold 1,785.84: the full 1,554
  SetFieldVal(483, 100);
  const Extended base = CalcZoneBaseAmount();
  EXPECT_EQ(GetFieldVal(855), 377);  // unnamed row and a cell that is no number skipped
  EXPECT_EQ(GetFieldVal(101), 1554);
  EXPECT_EQ(base, 377 + 1554 + 100);
  SetFieldVal(478, 2000);
  CalcZoneBaseAmount();
  EXPECT_EQ(GetFieldVal(101), 0);
}

TEST_F(OffsetCalculationsTest, MatureAgeWorkerOffsetByNetIncomeFromWorking) {
  struct Case {
    Extended salary;
    Extended offset;
  };
  const Case cases[] = {{8000, 400}, {20000, 500}, {55000, 400}, {63000, 0}, {62999.99L, 0.0005L}};
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldChecked(2);
    SetFieldStr(27, "30/06/1952");  // 55 at the end of the year
    SetFieldVal(394, c.salary);
    const Currency offset = CalcMatureAgeWorkerOffset();
    EXPECT_NEAR(offset.ToExtended(), c.offset == 0.0005L ? 0.05L : c.offset, 1e-9L)
        << static_cast<double>(c.salary);
    EXPECT_EQ(GetFieldType(2055), dtCurrencyCnt);
  }
}

TEST_F(OffsetCalculationsTest, MatureAgeWorkerNeedsAgeResidencyAndADateOfBirth) {
  SetFieldChecked(2);
  SetFieldVal(394, 20000);
  SetFieldStr(27, "01/07/1952");  // 54
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ticks, 0);
  EXPECT_EQ(GetFieldVal(2051), 0);
  SetFieldStr(27, "");  // no date of birth: not taken as a very old taxpayer
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ticks, 0);
  SetFieldStr(27, "01/01/1950");
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ToExtended(), 500);
  EXPECT_EQ(GetFieldVal(2051), 20000);
  EXPECT_FALSE(FieldChecked(2069));
  // A business with no net amount shows an entered zero.
  ClearField(394);
  SetFieldVal(387, 0.0011L);
  CalcMatureAgeWorkerOffset();
  EXPECT_TRUE(FieldChecked(2069));
  EXPECT_EQ(GetFieldVal(2037), ZeroMarker);
  EXPECT_EQ(GetFieldVal(2055), ZeroMarker);
}

TEST_F(OffsetCalculationsTest, RoundUpToCentLooksAtTheThirdDecimalOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"10.001", "10.0100"}, Case{"10.0009", "10.0000"}, Case{"10.00", "10.0000"},
                        Case{"0.999", "1.0000"}}) {
    EXPECT_EQ(CurrToStr(RoundUpToCent(StrToCurr(c.in))), c.out) << c.in;
  }
}

TEST_F(OffsetCalculationsTest, EntrepreneursOffset) {
  SetFieldVal(96, 40000);
  SetFieldVal(661, 4000);
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("40000"), StrToCurr("60000"))), "600.0000");
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("40000"), StrToCurr("75000"))), "0.0000");
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("10000"), StrToCurr("20000"))), "250.0000");
  auto rows = std::make_unique<StringList>(
      StringList{"A", "x", "60000", "40000", "", "B", "x", "20000", "10000", "", "C", "x", "oops", "10000", ""});
  SetFieldLst(2114, std::move(rows));
  TotalEntrepreneursOffset();
  EXPECT_EQ(GetFieldLst(2114)->at(4), "600.00");
  EXPECT_EQ(GetFieldLst(2114)->at(9), "250.00");
  EXPECT_EQ(GetFieldLst(2114)->at(14), "250.00");  // a turnover that is no amount counts 0
  EXPECT_EQ(GetFieldVal(2115), 1100);
  EXPECT_EQ(GetFieldType(2115), dtCurrencyCnt);
}

TEST_F(OffsetCalculationsTest, ContributionsOffset) {
  SetFieldVal(460, 3000);
  SetFieldVal(56, 20000);
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 100);
  SetFieldVal(56, 29000);  // cap (1,000 - 500) x 10%
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 50);
  SetFieldVal(126, 3000);  // fringe benefits count: 32,000
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 0);
}

}  // namespace
}  // namespace ovix
