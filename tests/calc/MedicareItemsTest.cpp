// Items M1 and M2 worked out without their screens: the day totals, where the days of the
// exemption categories and their conditions lead, the code of the full exemption (one rule
// for the screens and the recompute), the days a table of policies covers, and the HELP
// and Financial Supplement debts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/Medicare.h"
#include "calc/MedicareItems.h"
#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "store/FieldStore.h"

namespace ovix {
namespace medicareitemstest_cpp {

// A typed 0 is stored as a marker and not as a plain 0, so that it can be told from a box left
// alone; the tables below pass both and expect different results.
constexpr Extended m = ZeroMarker;

class MedicareItemsTest : public ::testing::Test {
 protected:
  // Runs before each test, so no field survives from one test to the next. The cases inside a test
  // share one store, which is why the loops that write fields clear it first.
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // Adds to what the store already holds: a second call leaves the fields of the first in place,
  // and some tests build on that.
  static void Days(const std::vector<std::pair<int, Extended>>& days) {
    for (const auto& [f, v] : days) SetFieldVal(f, v);
  }
  // With named false nothing is written to 262, so a name from an earlier case would stay; clear
  // the fields first where a case needs no spouse. 266 is written either way.
  static void Spouse(bool named, bool fullYear) {
    if (named) SetFieldStr(262, "CITIZEN");
    SetFieldCheckState(266, fullYear);
  }
};

TEST_F(MedicareItemsTest, DayTotalsAreWholeDaysKeptWithinWhatABoxHolds) {
  struct Case {
    const char* name;
    std::vector<Extended> days;
    long long total;
  };
  // Whole days are taken from the sum and not box by box: 200.6 + 100.6 = 301.2 gives 301, where
  // rounding each box would give 302 and cutting each would give 300. A negative box counts as
  // nothing, so -500 beside 100 gives 100 and not -400.
  const Case cases[] = {
      {"nothing", {}, 0},
      {"a typed zero is no day", {m, m, m}, 0},
      {"a typed zero beside days", {m, 200, 165}, 365},
      {"whole days of a sum", {200.6L, 100.6L}, 301},
      // Totals held in 16 bits wrapped: 65,536 days read as none and passed any limit.
      {"a value from an older file cannot wrap the total", {65536, 1}, 1000},
      {"nor lower it", {-500, 100}, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(DayTotal(c.days), c.total) << c.name;
}

TEST_F(MedicareItemsTest, CategoryDaysLeadToTheirConditions) {
  struct Case {
    const char* name;
    // Element 0 is category 1 and element 5 is category 6. The days go in as an argument, while
    // the spouse's details reach the step through the store.
    std::array<Extended, 6> days;
    bool spouseNamed, fullYear;
    int screen;
  };
  // The whole year may be made up of categories 3 and 4 together (200 + 165 = 365); with 364 days
  // what counts is whether one or both of the pairs 3-4 and 5-6 hold days. Under categories 1 and
  // 2 the spouse's name comes before the full-year tick: ticked without a name still leads to
  // msFullNoSpouse.
  const Case cases[] = {
      {"365 days in category 3 only", {0, 0, 365, 0, 0, 0}, false, false, msWholeYearAbroad},
      {"200 in category 3 and 165 in category 4", {0, 0, 200, 165, 0, 0}, false, false, msWholeYearAbroad},
      {"364 days in category 3", {0, 0, 364, 0, 0, 0}, false, false, msOneOtherPair},
      {"category 6 only", {0, 0, 0, 0, 0, 100}, false, false, msOneOtherPair},
      {"categories 4 and 5", {0, 0, 0, 10, 20, 0}, false, false, msBothOtherPairs},
      {"categories 1 and 5: the first two categories come first", {10, 0, 0, 0, 20, 0}, true, false, msFullSpousePart},
      {"category 2 with a spouse for the whole year", {0, 30, 0, 0, 0, 0}, true, true, msFullSpouseYear},
      {"category 1 without a spouse", {30, 0, 0, 0, 0, 0}, false, true, msFullNoSpouse},
      // A typed 0 in category 1 or 2 counts: the first two categories come first.
      {"a typed 0 in category 1", {m, 0, 0, 0, 0, 0}, true, true, msFullSpouseYear},
      {"a typed 0 in category 2 beside category 3", {0, m, 100, 0, 0, 0}, false, false, msFullNoSpouse},
      {"typed zeros in categories 3 to 6", {0, 0, m, m, m, m}, false, false, msSurcharge},
      {"no days", {0, 0, 0, 0, 0, 0}, false, false, msSurcharge},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Spouse(c.spouseNamed, c.fullYear);
    EXPECT_EQ(CategoryDaysStep(c.days).screen, c.screen) << c.name;
  }

  // What each road clears on the way.
  ClearAllFields();
  // Compares the screen and the cleared fields in one go. Without a spouse 873, 874 and 875 are
  // dropped; with one for the whole year, in the next check, nothing is cleared and the third
  // member is set instead.
  EXPECT_EQ(CategoryDaysStep({30, 0, 0, 0, 0, 0}), (TExemptionStep{msFullNoSpouse, {873, 874, 875}}));
  Spouse(true, true);
  EXPECT_EQ(CategoryDaysStep({30, 0, 0, 0, 0, 0}), (TExemptionStep{msFullSpouseYear, {}, true}));
  // The lists are compared in order, so a change in the order of clearing fails too. The spouse
  // set above is still in the store, and these fields go all the same.
  const std::vector<int> conditionsOfOneAndTwo = {871, 872, 873, 874, 875, 531, 876, 877, 878, 406, 407};
  EXPECT_EQ(CategoryDaysStep({0, 0, 100, 0, 0, 0}).cleared, conditionsOfOneAndTwo);
  std::vector<int> everything = conditionsOfOneAndTwo;
  // With days in category 3 these three fields stay; they go only when no category has days.
  everything.insert(everything.end(), {879, 880, 532});
  EXPECT_EQ(CategoryDaysStep({0, 0, 0, 0, 0, 0}).cleared, everything);
}

TEST_F(MedicareItemsTest, FullAndHalfExemptionAnswers) {
  struct Case {
    const char* name;
    int screen;
    long long total;
    Extended box875;
    bool spouseNamed, fullYear, otherCategories;
    TExemptionStep step;
  };
  // The total is measured against the 100 days in 517: 100 leaves none over, while 60 leaves 40
  // for a half exemption screen. The stored spouse details choose that screen, but the screen
  // being left decides whether box 875 counts: the last row has a spouse stored and 10 in the box,
  // yet gets msHalfSpouseYear and not the agreed form.
  const Case cases[] = {
      {"every day exempt, nothing else", msFullSpouseYear, 100, 0, true, true, false,
       {msSurcharge, {876, 877, 878, 406, 407, 879, 880, 532}}},
      {"every day exempt, then category 5", msFullSpouseYear, 100, 0, true, true, true,
       {msOneOtherPair, {876, 877, 878, 406, 407}}},
      {"the spouse pays the half levy by agreement", msFullSpousePart, 100, 40, true, false, false,
       {msFamilyAgreement, {876, 877, 878}}},
      {"days left, no spouse named", msFullNoSpouse, 60, 0, false, false, false, {msHalfNoSpouse, {877, 878}}},
      {"days left, spouse for the year", msFullSpouseYear, 60, 0, true, true, false, {msHalfSpouseYear, {876}}},
      {"days left, spouse for the year, agreement", msFullSpouseYear, 60, 10, true, true, false,
       {msHalfSpouseYearAgreed, {876, 878}}},
      {"days left, spouse for part of the year", msFullSpousePart, 60, 0, true, false, false, {msHalfSpousePart, {}}},
      {"days left, part of the year, agreement", msFullSpousePart, 60, 10, true, false, false,
       {msHalfSpousePartAgreed, {878}}},
      {"without a spouse the agreement box does not count", msFullNoSpouse, 60, 10, true, true, false,
       {msHalfSpouseYear, {876}}},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Spouse(c.spouseNamed, c.fullYear);
    Days({{517, 100}});
    // Days in 521 turn the destination from msSurcharge to msOneOtherPair and spare 879, 880 and
    // 532.
    if (c.otherCategories) Days({{521, 50}});
    EXPECT_EQ(FullExemptionStep(c.screen, c.total, c.box875), c.step) << c.name;
  }

  ClearAllFields();
  Days({{517, 100}});
  EXPECT_EQ(HalfExemptionStep(msHalfSpouseYear, 5).screen, msFamilyAgreement) << "the taxpayer pays by agreement";
  EXPECT_EQ(HalfExemptionStep(msHalfSpousePartAgreed, 5).screen, msSurcharge) << "that screen has no such box";
  // No agreement and no later categories, so 406 and 407 go together with the condition fields.
  EXPECT_EQ(HalfExemptionStep(msHalfNoSpouse, 0), (TExemptionStep{msSurcharge, {406, 407, 879, 880, 532}}));
  // The full exemption step gets this box as an argument, but here it is read from the store: the
  // same call as above now leads elsewhere.
  Days({{875, 3}});
  EXPECT_EQ(HalfExemptionStep(msHalfNoSpouse, 0).screen, msFamilyAgreement) << "the spouse pays by agreement";
  // The typed zero replaces the 3 and makes no agreement. 519 and 522 put days in both later
  // pairs, so only 406 and 407 are cleared.
  Days({{875, m}, {519, 20}, {522, 20}});
  EXPECT_EQ(HalfExemptionStep(msHalfNoSpouse, 0), (TExemptionStep{msBothOtherPairs, {406, 407}}));
  // Coming from the agreement itself, the step keeps 406 and 407, which the road around it clears.
  EXPECT_EQ(FamilyAgreementStep(), (TExemptionStep{msBothOtherPairs, {}}));
  ClearField(519);
  ClearField(522);
  EXPECT_EQ(FamilyAgreementStep(), (TExemptionStep{msSurcharge, {879, 880, 532}}));
}

// The screens and the recompute write the code of the full exemption by one rule, so that
// neither takes back what the other wrote.
TEST_F(MedicareItemsTest, TheExemptionCodeHasOneRuleThatTheRecomputeKeeps) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Extended>> days;
    const char* code;
  };
  // The code takes two things at once: days in 522 and condition days in 879 or 880. With 521 in
  // place of 522 it is lost although the condition days are there.
  const Case cases[] = {
      // Category 3 for the whole year clears the condition days (879, 880): the code
      // needs condition days, whatever 532 holds.
      {"a year abroad with a certificate", {{519, 365}, {522, 20}, {532, 365}}, ""},
      {"a year abroad without", {{519, 365}, {532, 365}}, ""},
      {"conditions met on certificate days", {{522, 100}, {879, 100}, {532, 100}}, "C"},
      {"conditions met in the second box", {{522, 100}, {880, 40}, {532, 40}}, "C"},
      {"condition days without certificate days", {{521, 100}, {879, 100}, {532, 100}}, ""},
      // Typed zeros on the conditions screen make a total of 0 days.
      {"typed zeros as the conditions", {{522, 100}, {879, m}, {880, m}, {532, 0}}, ""},
      {"certificate days but no full exemption", {{522, 100}}, ""},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Days(c.days);
    // The 10 makes 114 a real sum: with 100 in 532 it must be 110, so leaving out either part
    // would show.
    SetFieldVal(531, 10);
    WriteFullExemptionDays();
    EXPECT_EQ(GetFieldStr(115), c.code) << c.name;
    EXPECT_EQ(GetFieldVal(114), 10 + GetFieldVal(532)) << c.name;
    // Runs on the store just as the screens' writer left it, code included, which is where one
    // could undo the other.
    RecalculateDerivedFields();
    EXPECT_EQ(GetFieldStr(115), c.code) << c.name << ", after the recompute";
  }
}

TEST_F(MedicareItemsTest, CoveredDaysJoinPoliciesWithoutAGap) {
  using Rows = std::vector<std::vector<std::string>>;
  // Only the two dates vary; the other four cells stay the same, so the cases differ by period
  // alone.
  const auto policy = [](const char* from, const char* to) {
    return std::vector<std::string>{from, to, "H", "MBP", "1", ""};
  };
  const std::vector<std::string> empty(6);
  struct Case {
    const char* name;
    Rows rows;
    long long days;
  };
  // Both end days count: 1 July to 30 December is 183 days, to 31 December 184. The totals
  // describe one period grown from the first row: a gap of a day leaves 183 and not 183 + 181 =
  // 364. In the chain, the second policy touches that period only after the third has carried its
  // start back to 1 November, hence another pass.
  const Case cases[] = {
      {"one policy for the year", {policy("01/07/2006", "30/06/2007")}, 365},
      {"two halves", {policy("01/07/2006", "31/12/2006"), policy("01/01/2007", "30/06/2007")}, 365},
      {"a day without cover", {policy("01/07/2006", "30/12/2006"), policy("01/01/2007", "30/06/2007")}, 183},
      {"the later half listed first", {policy("01/01/2007", "30/06/2007"), policy("01/07/2006", "31/12/2006")}, 365},
      {"a policy from before the year counts from 1 July", {policy("01/01/2006", "30/06/2007")}, 365},
      {"a policy past the year counts to 30 June", {policy("01/07/2006", "31/12/2008")}, 365},
      {"the first row empty", {empty, policy("01/07/2006", "30/06/2007")}, 0},
      {"three in a chain that needs a second pass",
       {policy("01/03/2007", "30/06/2007"), policy("01/07/2006", "31/10/2006"), policy("01/11/2006", "28/02/2007")},
       365},
      {"a policy inside another adds nothing", {policy("01/07/2006", "31/12/2006"), policy("01/08/2006", "31/08/2006")},
       184},
      {"a row whose dates are no dates gives no period", {policy("01/07/2006", "31/13/2006")}, 0},
      {"a reversed period covers nothing", {policy("01/01/2007", "01/07/2006")}, 0},
      {"a period wholly before the year covers nothing", {policy("01/01/2005", "30/06/2005")}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CoveredDays(c.rows), c.days) << c.name;
}

TEST_F(MedicareItemsTest, StudyDebtsAndTheRepaymentTheEstimateTakes) {
  struct Case {
    Extended a, b, c, d, debt;
  };
  // The debt is the first two amounts less the last two, and not below 0: 500 + 100 - 900 = -300
  // gives 0. A negative last amount raises it. EXPECT_EQ is exact, so 1,000.10 + 0.05 - 0.15 has
  // to come out as 1,000 with no binary remainder.
  for (const Case& c : {Case{10000, 0, 600, 0, 9400}, Case{1000, 0, 0, -250, 1250}, Case{500, 100, 900, 0, 0},
                        Case{1000.10L, 0.05L, 0.15L, 0, 1000}, Case{0, 0, 0, 0, 0}}) {
    EXPECT_EQ(StudyDebt(c.a, c.b, c.c, c.d), c.debt) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }

  // The debt limits the repayment: 4% of $40,000 is $1,600, the debt $1,000.
  SetFieldChecked(2);
  SetFieldVal(96, 40000);
  SetFieldVal(544, 1500);
  SetFieldVal(547, 500);
  RunTaxEstimate();
  // This ties the estimate to StudyDebt, and the next line pins the figure, so a mistake shared by
  // both would still fail.
  EXPECT_EQ(GetFieldVal(1402), StudyDebt(1500, 0, 0, 500));
  EXPECT_EQ(GetFieldVal(1402), 1000);
}

}  // namespace medicareitemstest_cpp
}  // namespace ovix
