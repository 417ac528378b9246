/*
 * Checks calculations behind several items of the return: interest on early payments, excepted
 * income under 18, the part-year threshold and a family trust amount. Some functions only take
 * values and return a result; the storing ones read and write numbered fields of the field store.
 * For those, the tests first put old values into the fields and then look at what is left after
 * the call. The loops whose cases go through the store empty it before each case, so no case sees
 * the fields of the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/OtherItemCalculations.h"

namespace ovix {
namespace otheritemcalculationstest_cpp {

using Rows = std::vector<std::vector<std::string>>;

class OtherItemCalculationsTest : public ::testing::Test {
 protected:
  // The test framework runs this before each test, so fields set by number in one test cannot
  // reach the next.
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

// A row is payment date, due date, amount. Both end days count: 1 to 31 August is 31 days, and
// 10000 * 5.87% * 31 / 365 = 49.85. Where the rate changes on the way, the days are split: 16 days
// up to 30 September give 25.73 and 15 days from 1 October at 6.19% give 25.44, together 51.17.
TEST_F(OtherItemCalculationsTest, EarlyPaymentInterestByRatePeriod) {
  struct Case {
    const char* what;
    Rows rows;
    Extended interest;
  };
  // The edges matter most here. A payment 14 days early earns nothing, although it spans 15
  // counted days; 15 days early earns all 16. The 50-cent limit applies to the total of the rows:
  // 100 over 30 days gives 0.48 and is dropped, but two such rows give 0.96 and stay.
  const Case cases[] = {
      {"31 days at 5.87%", {{"01/08/2006", "31/08/2006", "10000"}}, 49.85L},
      {"16 days at 5.87% and 15 at 6.19%", {{"15/09/2006", "15/10/2006", "10000"}}, 51.17L},
      {"30 days in June and 15 in July, all at 6.37%", {{"01/06/2007", "15/07/2007", "10000"}}, 78.53L},
      {"17 days at 6.19% and 15 at 6.37%", {{"15/12/2006", "15/01/2007", "10000"}}, 55.01L},
      {"over three rates", {{"01/09/2006", "31/01/2007", "1000"}}, 25.84L},
      {"14 days early earns nothing", {{"01/08/2006", "15/08/2006", "10000"}}, 0},
      {"15 days early: 16 days", {{"01/08/2006", "16/08/2006", "10000"}}, 25.73L},
      {"due after 30 September 2007", {{"01/06/2007", "01/10/2007", "10000"}}, 0},
      {"due on 30 September 2007", {{"01/06/2007", "30/09/2007", "10000"}}, 212.92L},
      {"paid before the year", {{"30/06/2006", "31/08/2006", "10000"}}, 0},
      {"paid after the year", {{"01/07/2007", "31/08/2007", "10000"}}, 0},
      {"a late due date leaves the other rows alone",
       {{"01/06/2007", "01/10/2007", "10000"}, {"01/08/2006", "31/08/2006", "10000"}},
       49.85L},
      {"48 cents is nothing", {{"01/08/2006", "30/08/2006", "100"}}, 0},
      {"50 cents stays", {{"01/08/2006", "30/08/2006", "104"}}, 0.50L},
      {"two rows add up before rounding",
       {{"01/08/2006", "30/08/2006", "100"}, {"01/08/2006", "30/08/2006", "100"}},
       0.96L},
      {"an amount that is no number counts 0", {{"01/08/2006", "31/08/2006", "lots"}}, 0},
      {"a date that does not exist counts 0", {{"31/02/2007", "31/03/2007", "10000"}}, 0},
      {"a row without its payment date is passed over", {{"", "31/08/2006", "10000"}}, 0},
  };
  // Both sides are compared as text with two decimals, so the digits beyond the cents do not
  // matter.
  for (const Case& c : cases) EXPECT_EQ(FormatFloat("0.00", EarlyPaymentInterest(c.rows)), FormatFloat("0.00", c.interest)) << c.what;
}

TEST_F(OtherItemCalculationsTest, TheInterestIsKeptInDollarsAndCents) {
  SetFieldVal(226, 7);  // an older return held it in whole dollars
  StoreEarlyPaymentInterest({{"15/09/2006", "15/10/2006", "10000"}});
  EXPECT_EQ(GetFieldType(226), dtCurrencyCnt);
  EXPECT_EQ(FieldAsText(226), "51.17");
  // The second store must also remove the 51.17 of the first; a result under the limit empties the
  // field instead of leaving the old amount.
  StoreEarlyPaymentInterest({{"01/08/2006", "30/08/2006", "100"}});
  EXPECT_TRUE(IsNull(226)) << "under 50 cents";
  // Rows are read three cells at a time, so the fourth cell here starts a row that never gets its
  // other two.
  SetFieldLst(509, std::make_unique<StringList>(StringList{"15/09/2006", "15/10/2006", "10000", "01/08/2006"}));
  EXPECT_EQ(EarlyPaymentRows(), (Rows{{"15/09/2006", "15/10/2006", "10000"}})) << "an incomplete last row is left out";
}

// The age is taken at 30 June 2007: someone born on 30 June 1989 is 18 that day and gets nothing
// stored, while a birthday on 1 August leaves the age at 17.
TEST_F(OtherItemCalculationsTest, ExceptedIncomeOnlyUnder18) {
  struct Case {
    const char* birth;
    Extended income, deductions;
    int age;
    Extended stored;  // -1: empty
  };
  const Case cases[] = {
      {"01/08/1989", 5000, 1000, 17, 4000},           // 17 years and 11 months
      {"01/08/1989", 5000, 6000, 17, ZeroMarker},     // deductions above the income: a zero
      {"01/08/1989", ZeroMarker, 0, 17, ZeroMarker},  // a typed 0
      {"30/06/1989", 5000, 1000, 18, -1},             // exactly 18
      {"", 5000, 1000, 0, 4000},                      // no date of birth: age 0
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldStr(27, c.birth);
    // Put in only to show that storing the income empties this field, whatever the age.
    SetFieldStr(122, "M");
    EXPECT_EQ(WholeAgeAtEndOfYear(), c.age) << c.birth;
    StoreExceptedIncome(c.income, c.deductions);
    EXPECT_TRUE(IsNull(122));
    // The -1 of the table stands for an empty field, which works only while ZeroMarker is not
    // negative.
    if (c.stored < 0) {
      EXPECT_TRUE(IsNull(121)) << c.birth;
    }
    else EXPECT_EQ(GetFieldVal(121), c.stored) << c.birth << " " << static_cast<double>(c.income);
  }
}

// Each month touched by residency counts whole, at 500 a month: from 15 March it is March to June,
// 4 months and 2000. Leaving in October and returning in March gives July to October plus March to
// June, 8 months and 4000.
TEST_F(OtherItemCalculationsTest, PartYearMonthsAndThreshold) {
  struct Case {
    const char* what;
    const char* became;
    const char* stopped;
    bool pension;
    int months;
    int threshold;
    const char* changeDate;
  };
  // Months of 0 mean that no part-year applies and the full 6000 stands. Leaving in February and
  // returning in March touches every month, so it ends there too, whereas arriving in July counts
  // 12 months.
  const Case cases[] = {
      {"became resident in March", "15/03/2007", "", false, 4, 2000, "15/03/2007"},
      {"stopped in September", "", "20/09/2006", false, 3, 1500, "20/09/2006"},
      {"came in October, left in May", "10/10/2006", "05/05/2007", false, 8, 4000, "10/10/2006"},
      {"left in October, came back in March", "01/03/2007", "15/10/2006", false, 8, 4000, "01/03/2007"},
      {"left in February, back in March", "03/03/2007", "20/02/2007", false, 0, 6000, "03/03/2007"},
      {"came in July: all year", "01/07/2006", "", false, 12, 6000, "01/07/2006"},
      {"a pension: the dates do not count", "15/03/2007", "20/09/2006", true, 0, 6000, ""},
      {"no dates", "", "", false, 0, 6000, ""},
      {"a text that is no date", "31/02/2007", "", false, 0, 6000, ""},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldStr(513, c.became);
    SetFieldStr(515, c.stopped);
    if (c.pension) SetFieldChecked(458);
    // An old date and an old list, so that the checks below fail if the call leaves either in
    // place.
    SetFieldStr(124, "01/01/2000");
    SetFieldLst(975, std::make_unique<StringList>(StringList{"x"}));
    const PartYearThreshold t = StorePartYearThreshold();
    EXPECT_EQ(t.months, c.months) << c.what;
    EXPECT_EQ(t.threshold, c.threshold) << c.what;
    if (c.months > 0) {
      EXPECT_EQ(GetFieldInt(123), c.months) << c.what;
    }
    else EXPECT_TRUE(IsNull(123)) << c.what;
    // With both dates given, the date of becoming resident is the one kept, even when it is the
    // later of the two.
    EXPECT_EQ(GetFieldStr(124), c.changeDate) << c.what;
    EXPECT_TRUE(IsNull(125));
    EXPECT_TRUE(IsNull(975));
  }
}

TEST_F(OtherItemCalculationsTest, FamilyTrustAmountInWholeDollars) {
  EXPECT_EQ(FamilyTrustDistributionAmount(10000, 2500), 7500);
  EXPECT_EQ(FamilyTrustDistributionAmount(2500, 10000), 0);
  EXPECT_EQ(FamilyTrustDistributionAmount(0, 0), 0);
  EXPECT_EQ(FamilyTrustDistributionAmount(1000.99L, 0.99L), 1000);
  // A typed zero comes out as a plain 0 here; the marker is not passed on.
  EXPECT_EQ(FamilyTrustDistributionAmount(ZeroMarker, 0), 0);
}

}  // namespace otheritemcalculationstest_cpp
}  // namespace ovix
