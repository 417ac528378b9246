/*
 * Checks the worksheet of a depreciating asset, from its rate and decline in value through closing
 * values, balancing adjustments on disposal and the business split to the indexation of the cost
 * base. A test enters an Asset into numbered boxes of the field store, runs the calculation and
 * often the refresh, then reads the results from the boxes and the returned structs. The store is
 * shared state, so table-driven tests that enter a new asset for each case rebuild it first. The
 * expected amounts rest on a year from 1 July 2006 to 30 June 2007.
 */
#include "store/DepreciatingAsset.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix {
namespace depreciatingassettest_cpp {

// One asset as the worksheet screen takes it: texts for dates and percentages, amounts
// for the rest (an empty text or a value of -1 leaves the box empty).
struct Asset {
  std::string acquired{};
  Extended cost = -1;
  bool primeCost = true;
  // Both may stay empty. The cost then decides: 300 gives a rate of 100, while 301 gives a rate of
  // 0 and no decline.
  std::string life{}, rate{};
  // The refresh messages name these boxes differently: openingValue goes to 715, their Opening
  // written down value, and openingCost to 716, their Opening adjustable value. The decline is
  // worked from 716.
  Extended openingValue = -1, openingCost = -1;
  std::string nonTaxable{};
  std::string disposed{};
  // A sale for nothing is entered as ZeroMarker, because -1 leaves the box empty.
  Extended termination = -1;
  int excluded = 0;  // 1 Yes, 2 No to the question whether the further adjustment is disregarded
  std::string pp{}, npp{};
  Extended adjustment = -1;
  std::string adjusted{};
};

void Amount(int field, Extended v) {
  if (v >= 0) SetFieldVal(field, v);
}
void Text(int field, const std::string& t) {
  if (!t.empty()) SetFieldStr(field, t);
}

// Enters an asset without clearing anything: an empty text or negative amount leaves whatever its
// box already holds. A second asset therefore needs a new store first. The tick boxes are the
// exception, as their state is set on each call.
void Enter(const Asset& a) {
  SetFieldStr(710, "Laptop");
  Text(711, a.acquired);
  Amount(746, a.cost);
  SetFieldCheckState(745, a.primeCost);
  SetFieldCheckState(1115, !a.primeCost);
  Text(1120, a.life);
  Text(721, a.rate);
  Amount(715, a.openingValue);
  Amount(716, a.openingCost);
  Text(724, a.nonTaxable);
  Text(717, a.disposed);
  Amount(718, a.termination);
  // With excluded at 0 both boxes are set to unticked, which leaves the question unanswered.
  SetFieldCheckState(1113, a.excluded == 1);
  SetFieldCheckState(1114, a.excluded == 2);
  Text(1141, a.pp);
  Text(1142, a.npp);
  Amount(713, a.adjustment);
  Text(747, a.adjusted);
}

// What the worksheet screen does when it is shown and the user moves on: the
// calculation, the refresh (which puts in the opening values of an asset bought in the
// year) and the calculation again.
TAssetCalculation Work(int kind) {
  CalcDepreciatingAsset(kind);
  // This has to come between the two calculations: an asset bought in the year has no opening
  // values during the first one, and without them no decline results. The refresh result is
  // dropped here, so tests that check it call the refresh themselves.
  RefreshDepreciatingAsset(kind, true, true);
  return CalcDepreciatingAsset(kind);
}

// Gives each test a new field store, a reset file state and the first row of the work depreciation
// worksheet. The store is created before the other two steps and is freed last.
class DepreciatingAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetFileState();
    LoadWorksheetRow(WorkDepreciationWorksheet, 1);
  }
  void TearDown() override {
    ResetFileState();
    FreeFieldStore();
  }
};

// The rate is 100 / life for prime cost. For diminishing value it is 150 / life up to 9 May 2006
// and 200 / life from the next day, so a life of 4 gives 37.5 and then 50. It is capped at 100 and
// rounded to two decimals, and a life of 0 gives 0.
TEST_F(DepreciatingAssetTest, RateOfAnEffectiveLife) {
  using dates::EncodeDate;
  struct Case {
    Extended life;
    bool primeCost;
    std::optional<int> acquired;
    Extended rate;
  };
  const Case cases[] = {
      {5, true, EncodeDate(2007, 3, 1), 20},
      {3, true, EncodeDate(2007, 3, 1), 33.33L},
      {4, false, EncodeDate(2006, 5, 9), 37.5L},   // the older rate up to 9 May 2006
      {4, false, EncodeDate(2006, 5, 10), 50},     // 200 % from the day after
      {1, false, EncodeDate(2006, 5, 9), 100},     // 150 % capped
      {1, false, EncodeDate(2006, 5, 10), 100},    // 200 % capped
      {0.5L, true, EncodeDate(2006, 5, 10), 100},
      {3, false, EncodeDate(2000, 1, 1), 50},      // 150 / 3
      {3, false, std::nullopt, 66.67L},            // no date: the rate of the day
      {6, false, EncodeDate(2006, 5, 10), 33.33L}, // 33.333 rounds to two decimals
      {0, true, EncodeDate(2007, 3, 1), 0},
  };
  for (const Case& c : cases) {
    // EXPECT_NEAR compares doubles, hence the casts. The tolerance only absorbs binary
    // representation error, as it is far smaller than the second decimal the rate is rounded to.
    EXPECT_NEAR(static_cast<double>(RateForEffectiveLife(c.life, c.primeCost, c.acquired)),
                static_cast<double>(c.rate), 1e-9)
        << c.life << (c.primeCost ? " prime cost" : " diminishing value");
  }
}

// Two balances run side by side. Box 726 is the opening value less the deductible part, and 727 is
// the opening cost less the whole decline. With 25 % non-taxable use, a decline of 1,000 on 4,000
// gives a claim of 750, so they close at 3,250 and 3,000. An adjustment reduces the base first:
// (3,000 - 400) x 37.5 % = 975.
TEST_F(DepreciatingAssetTest, DeclineInValueAndClosingValues) {
  struct Case {
    const char* what;
    Asset asset;
    Extended rate, primeCostDecline, diminishingDecline, deductible, closingValue, closingCost;
  };
  const Case cases[] = {
      {"a cost of 300 without a life or rate is written off in the year, whatever the days held",
       {.acquired = "01/03/2007", .cost = 300}, 100, 300, 0, 300, ZeroMarker, ZeroMarker},
      {"a cost of 301 gets no effective life and so no rate",
       {.acquired = "01/03/2007", .cost = 301}, 0, 0, 0, 0, 301, 301},
      {"prime cost over the days held: round(20 x 3650 / 100 x 122 / 365)",
       {.acquired = "01/03/2007", .cost = 3650, .life = "5"}, 20, 244, 0, 244, 3406, 3406},
      {"diminishing value over the opening adjustable value, a whole year at 150 / 4",
       {.acquired = "01/07/2005", .cost = 4000, .primeCost = false, .life = "4", .openingValue = 3000,
        .openingCost = 3000},
       37.5L, 0, 1125, 1125, 1875, 1875},
      {"diminishing value: an adjustment in the year comes off first",
       {.acquired = "01/07/2005", .cost = 4000, .primeCost = false, .life = "4", .openingValue = 3000,
        .openingCost = 3000, .adjustment = 400, .adjusted = "01/10/2006"},
       37.5L, 0, 975, 975, 1625, 1625},
      {"non-taxable use takes its share of the decline off the claim only",
       {.acquired = "01/07/2005", .cost = 5000, .life = "5", .openingValue = 4000, .openingCost = 4000,
        .nonTaxable = "25.00%"},
       20, 1000, 0, 750, 3250, 3000},
      {"a typed rate under the old rules",
       {.acquired = "01/07/1998", .cost = 10000, .rate = "10.00%", .openingValue = 2000, .openingCost = 2000},
       10, 1000, 0, 1000, 1000, 1000},
      {"without opening values there is no decline and no closing value",
       {.acquired = "01/07/2005", .cost = 5000, .life = "5", .openingValue = 4000}, 20, 0, 0, 0, 0, 0},
      {"a disposal before the acquisition is no disposal: held to the end of the year",
       {.acquired = "01/03/2007", .cost = 3650, .life = "5", .disposed = "01/02/2007", .termination = 100}, 20, 244,
       0, 244, 3406, 3406},
      {"the decline is never more than the opening adjustable value",
       {.acquired = "01/07/2003", .cost = 5000, .life = "4", .openingValue = 800, .openingCost = 600}, 25, 600, 0,
       600, 200, ZeroMarker},
  };
  for (const Case& c : cases) {
    // Enter skips empty values, so without a new store the opening values or the adjustment of one
    // case would carry over into the next.
    FreeFieldStore();
    CreateFieldStore();
    Enter(c.asset);
    const TAssetCalculation r = Work(WorkDepreciationWorksheet);
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(r.disposed);
    EXPECT_NEAR(static_cast<double>(depreciation::NumberOf(721)), static_cast<double>(c.rate), 1e-9);
    EXPECT_EQ(GetFieldVal(722), c.primeCostDecline);
    EXPECT_EQ(GetFieldVal(723), c.diminishingDecline);
    EXPECT_EQ(GetFieldVal(725), c.deductible);
    EXPECT_EQ(GetFieldVal(726), c.closingValue);
    EXPECT_EQ(GetFieldVal(727), c.closingCost);
  }
}

// The cost of 3,650 less the adjustment of 650 gives 3,000 in box 714, and the refresh puts the
// same amount into both opening boxes and reports them as read-only.
TEST_F(DepreciatingAssetTest, AnAssetBoughtInTheYearOpensAtItsCostLessAdjustments) {
  Enter({.acquired = "01/03/2007", .cost = 3650, .life = "5"});
  SetFieldVal(713, 650);
  SetFieldStr(747, "01/04/2007");
  CalcDepreciatingAsset(WorkDepreciationWorksheet);
  const TAssetRefresh r = RefreshDepreciatingAsset(WorkDepreciationWorksheet, true, true);
  EXPECT_TRUE(r.openingsReadOnly);
  EXPECT_TRUE(r.selfAssessedQuestionEnabled);
  EXPECT_FALSE(r.recalculatedQuestionEnabled);
  EXPECT_EQ(GetFieldVal(714), 3000);
  EXPECT_EQ(GetFieldVal(715), 3000);
  EXPECT_EQ(GetFieldVal(716), 3000);
  EXPECT_EQ(GetFieldStr(749), "Depreciation - Other Work Related Deductions");

  // An adjustment dated after the year does not reduce the cost yet.
  SetFieldStr(747, "01/07/2007");
  // Only the calculation is run again, so just box 714 is checked; the opening boxes were filled
  // by the refresh.
  CalcDepreciatingAsset(WorkDepreciationWorksheet);
  EXPECT_EQ(GetFieldVal(714), 3650);
}

TEST_F(DepreciatingAssetTest, TheOldRulesTurnTheEffectiveLifeOff) {
  // Acquired on 20 September 1999: the life box goes off and empty, a rate it had made
  // goes too, and the rate is typed.
  Enter({.acquired = "20/09/1999", .cost = 5000, .life = "5", .rate = "20.00%"});
  TAssetRefresh r = RefreshDepreciatingAsset(WorkDepreciationWorksheet, true, true);
  EXPECT_FALSE(r.lifeEnabled);
  EXPECT_FALSE(r.rateReadOnly);
  EXPECT_TRUE(IsNull(1120));
  EXPECT_TRUE(IsNull(721));
  EXPECT_FALSE(r.recalculatedQuestionEnabled) << "no life to have recalculated";
  // A day later the life gives the rate.
  SetFieldStr(711, "21/09/1999");
  SetFieldStr(1120, "8");
  // Passes in the state the first refresh returned, with the life box off, so this call covers
  // turning it back on. Prime cost over 8 years gives 100 / 8 = 12.50 %.
  r = RefreshDepreciatingAsset(WorkDepreciationWorksheet, true, r.lifeEnabled);
  EXPECT_TRUE(r.lifeEnabled);
  EXPECT_TRUE(r.rateReadOnly);
  EXPECT_EQ(GetFieldStr(721), "12.50%");
  EXPECT_TRUE(r.recalculatedQuestionEnabled);
  EXPECT_FALSE(r.selfAssessedQuestionEnabled);
}

// Each case spoils one thing in a sound asset and expects the box to focus and the start of the
// message. The order shows where two checks fail together: 5,001 in box 716 exceeds both the cost
// of 5,000 and the written down value of 4,000, and the message about the cost is the one
// returned.
TEST_F(DepreciatingAssetTest, RefreshChecksInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    int focus;
    const char* starts;
  };
  const Case cases[] = {
      {"text without a description", [] { ClearField(710); }, 710, "You must complete Description of asset"},
      {"bought after the year", [] { SetFieldStr(711, "01/07/2007"); }, 711, "Date of acquisition cannot be after"},
      {"sold before the year", [] { SetFieldStr(717, "30/06/2006"); }, 717, "Date of disposal must be within"},
      {"sold after the year", [] { SetFieldStr(717, "01/07/2007"); }, 717, "Date of disposal must be within"},
      {"opening adjustable value above the cost", [] { SetFieldVal(716, 5001); }, 716,
       "The Opening adjustable value cannot exceed the Cost"},
      {"opening adjustable value above the written down value", [] { SetFieldVal(715, 3999); }, 716,
       "The Opening adjustable value cannot exceed the Opening written down value"},
      {"a sound asset", [] {}, 0, ""},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    Enter({.acquired = "01/07/2005", .cost = 5000, .life = "5", .openingValue = 4000, .openingCost = 4000});
    CalcDepreciatingAsset(WorkDepreciationWorksheet);
    // Spoils the asset after the calculation, so the refresh alone has to notice the change.
    c.spoil();
    const TAssetRefresh r = RefreshDepreciatingAsset(WorkDepreciationWorksheet, true, true);
    EXPECT_EQ(r.focusField, c.focus) << c.what;
    EXPECT_EQ(r.message.substr(0, std::string(c.starts).size()), c.starts) << c.what;
  }
}

// The decline of 504 leaves 2,000 - 504 = 1,496 to compare with the termination value. A sale for
// 1,000 gives 496 deductible and one for 3,000 gives 1,504 assessable. A sale for 12,000 counts
// only up to the cost of 10,000, giving 8,504, and the other 2,000 is the further adjustment. With
// 20 % non-taxable use the claim is 403, so 10,000 - 1,597 = 8,403, and the 2,000 shrinks in the
// proportion 8,403 / 8,504 to 1,976.
TEST_F(DepreciatingAssetTest, BalancingAdjustmentsOnDisposal) {
  struct Case {
    const char* what;
    Asset asset;
    Extended assessable, deductible, further, totalAssessable, totalDeductible;
    bool offsets, furtherDeductible, leadsToIndexation;
  };
  // Prime cost at 10 % of 10,000 from an opening value of 2,000, sold on 31 December 2006
  // (184 days): a decline of 504.
  const Asset old{.acquired = "01/07/1998", .cost = 10000, .rate = "10.00%", .openingValue = 2000,
                  .openingCost = 2000, .disposed = "31/12/2006"};
  auto sold = [&old](Extended termination, int excluded, const char* nonTaxable = "") {
    Asset a = old;
    a.termination = termination;
    a.excluded = excluded;
    a.nonTaxable = nonTaxable;
    return a;
  };
  const Case cases[] = {
      {"sold below the closing value: a deductible adjustment", sold(1000, 0), 0, 496, 0, 0, 496, false, true, false},
      {"sold above it: an assessable adjustment", sold(3000, 0), 1504, 0, 0, 1504, 0, true, false, false},
      {"sold above the cost, not excluded: the excess is a further adjustment", sold(12000, 2), 8504, 0, 2000, 10504,
       0, true, false, true},
      {"sold above the cost and excluded: no further adjustment", sold(12000, 1), 8504, 0, 0, 8504, 0, true, false,
       false},
      {"non-taxable use scales both adjustments by the taxable share", sold(12000, 2, "20.00%"), 8403, 0, 1976,
       10379, 0, true, false, true},
      {"a termination value of 0 is a disposal", sold(ZeroMarker, 0), 0, 1496, 0, 0, 1496, false, true, false},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    Enter(c.asset);
    const TAssetCalculation r = Work(WorkDepreciationWorksheet);
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(r.disposed);
    EXPECT_EQ(GetFieldVal(722), 504);
    EXPECT_EQ(GetFieldVal(1129), c.assessable);
    EXPECT_EQ(GetFieldVal(1130), c.deductible);
    EXPECT_EQ(GetFieldVal(1121, true), c.further);
    EXPECT_EQ(GetFieldVal(719), c.totalAssessable);
    EXPECT_EQ(GetFieldVal(720), c.totalDeductible);
    EXPECT_EQ(r.offsetsEnabled, c.offsets);
    EXPECT_EQ(r.furtherDeductibleEnabled, c.furtherDeductible);
    // Indexation opens up only where a further adjustment remains, so not for a sale below the
    // cost nor for an excluded one.
    EXPECT_EQ(AssetLeadsToIndexation(), c.leadsToIndexation);
    EXPECT_TRUE(IsNull(726)) << "a disposed asset has no closing value";
  }
}

TEST_F(DepreciatingAssetTest, OffsetsComeOffTheAssessableAdjustment) {
  Enter({.acquired = "01/07/1998", .cost = 10000, .rate = "10.00%", .openingValue = 2000, .openingCost = 2000,
         .disposed = "31/12/2006", .termination = 3000});
  // Has to be in its box before Work, since the calculation takes it off: 1,504 - 500 = 1,004.
  SetFieldVal(728, 500);
  Work(WorkDepreciationWorksheet);
  EXPECT_EQ(GetFieldVal(719), 1004);
  // Without the disposal the offsets go: there is no adjustment left to offset.
  ClearField(717);
  // The termination value of 3,000 is still in its box. Clearing the date alone is enough to end
  // the disposal and empty the offsets.
  const TAssetCalculation r = CalcDepreciatingAsset(WorkDepreciationWorksheet);
  EXPECT_FALSE(r.offsetsEnabled);
  EXPECT_TRUE(IsNull(728));
  EXPECT_EQ(GetFieldVal(719), 0);
}

TEST_F(DepreciatingAssetTest, BusinessAssetsSplitBetweenPrimaryAndNonPrimaryProduction) {
  struct Case {
    const char* pp;
    const char* npp;
    bool split;
  };
  const Case cases[] = {
      {"60.00%", "40.00%", true},
      {"99.99%", "0.00%", true},    // 99.99 rounds to 100
      {"60.99%", "40.00%", false},  // 100.99 rounds to 101
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    // A whole year at 20 % from 4,000: a decline of 1,000, then sold for 4,001.
    Enter({.acquired = "01/07/2005", .cost = 5000, .life = "5", .openingValue = 4000, .openingCost = 4000,
           .disposed = "30/06/2007", .termination = 4001, .pp = c.pp, .npp = c.npp});
    Work(BusinessNPPDepreciationWorksheet);
    SCOPED_TRACE(c.pp);
    EXPECT_EQ(GetFieldVal(719), 1001);
    if (!c.split) {
      // Percentages that do not make up 100 leave all six boxes of the split empty rather than at
      // 0.
      for (int f = 1143; f <= 1148; ++f) EXPECT_TRUE(IsNull(f)) << f;
      continue;
    }
    const Extended pp = depreciation::NumberOf(1141);
    // Only the primary share is rounded from its percentage; the other share makes up the total,
    // which keeps the two from drifting a dollar apart. At 99.99 %, 1,000.9 rounds to 1,001 and
    // leaves 0.
    EXPECT_EQ(GetFieldVal(1143), Round(pp * 1001 / 100));
    EXPECT_EQ(GetFieldVal(1143) + GetFieldVal(1144), 1001);
    EXPECT_EQ(GetFieldVal(1147) + GetFieldVal(1148), 1000);
  }
  // 60 % of 1,001 is 600.6: 601 and 400.
  FreeFieldStore();
  CreateFieldStore();
  Enter({.acquired = "01/07/2005", .cost = 5000, .life = "5", .openingValue = 4000, .openingCost = 4000,
         .disposed = "30/06/2007", .termination = 4001, .pp = "60.00%", .npp = "40.00%"});
  Work(BusinessNPPDepreciationWorksheet);
  EXPECT_EQ(GetFieldVal(1143), 601);
  EXPECT_EQ(GetFieldVal(1144), 400);
  EXPECT_EQ(GetFieldVal(1147), 600);
  EXPECT_EQ(GetFieldVal(1148), 400);
}

// ---- indexation of the cost base ----

class IndexationTest : public DepreciatingAssetTest {
 protected:
  // The asset sold above its cost: a further assessable adjustment of 2,000.
  void SetUp() override {
    // The base has to run first, because it creates the store that Enter writes to.
    DepreciatingAssetTest::SetUp();
    Enter({.acquired = "01/07/1998", .cost = 10000, .rate = "10.00%", .openingValue = 2000, .openingCost = 2000,
           .disposed = "31/12/2006", .termination = 12000, .excluded = 2});
    Work(WorkDepreciationWorksheet);
    // A fatal failure here keeps the test body from running, so the indexation tests never start
    // without the 2,000 they reduce.
    ASSERT_EQ(GetFieldVal(1121), 2000);
  }
  // The table after the purchase row, indexed.
  StringList Index(StringList others) {
    // The purchase row takes the first seven cells and the other rows follow in one flat list, so
    // others must hold whole rows of seven. CalcIndexation writes its results back into the same
    // list.
    StringList cells(IndexationColumns);
    FillIndexationPurchaseRow(cells);
    cells.insert(cells.end(), others.begin(), others.end());
    CalcIndexation(WorkDepreciationWorksheet, cells);
    return cells;
  }
  // The last three cells start empty and receive the index, the factor and the indexed amount.
  static StringList Row(const char* date, const char* what, const char* amount, const char* excluded = "") {
    return {date, what, amount, excluded, "", "", ""};
  }
};

// The factor is 123.4 / 121.3 = 1.0173, cut to 1.017 by rounding to three decimals. The cost of
// 10,000 becomes 10,170, and the 170 comes off the further adjustment of 2,000.
TEST_F(IndexationTest, TheCostAloneIsIndexedWhenNoOtherCostIsListed) {
  const StringList cells = Index({});
  // September quarter 1998 (121.3) to the frozen index of September 1999 (123.4).
  EXPECT_EQ(cells[0], "01/07/1998");
  EXPECT_EQ(cells[1], "Cost for depreciation");
  EXPECT_EQ(cells[2], "10000.00");
  EXPECT_EQ(cells[4], "121.30");
  EXPECT_EQ(cells[5], "1.017");
  EXPECT_EQ(cells[6], "10170.00");
  EXPECT_EQ(GetFieldVal(1123), 170);
  EXPECT_EQ(GetFieldVal(1124), 1830);
  EXPECT_EQ(GetFieldVal(719), 8504 + 2000 - 170);
}

TEST_F(IndexationTest, RowsOfOtherCosts) {
  struct Case {
    const char* what;
    StringList row;
    const char* index;
    const char* factor;
    const char* indexed;
  };
  const Case cases[] = {
      {"a cost in the September quarter 1999 or later is not indexed", Row("01/08/1999", "Fitting", "500"), "123.40",
       "1.000", "500.00"},
      {"the first half of 1985 reads the index of 71.3", Row("15/03/1985", "Freight", "1000"), "71.30", "1.731",
       "1731.00"},
      {"an excluded amount counts at most the whole amount", Row("01/07/1998", "Repair", "300", "450"), "121.30",
       "1.017", "0.00"},
      {"a date that does not read takes the last index", Row("31/02/1998", "Spare", "200"), "123.40", "1.000",
       "200.00"},
  };
  for (const Case& c : cases) {
    const StringList cells = Index(c.row);
    SCOPED_TRACE(c.what);
    // Cells 11 to 13 are cells 4 to 6 of the second row, as the purchase row fills the first
    // seven.
    EXPECT_EQ(cells[11], c.index);
    EXPECT_EQ(cells[12], c.factor);
    EXPECT_EQ(cells[13], c.indexed);
  }
}

TEST_F(IndexationTest, TheReductionNeverGoesBelowNothingLeft) {
  // Other costs of 3,000 take more than the 2,000 of the further adjustment.
  Index({Row("01/07/1998", "Installation", "3000")});
  EXPECT_EQ(GetFieldVal(1123), 2000);
  EXPECT_EQ(GetFieldVal(1124), ZeroMarker);
  // The reduction stops at 2,000, so it uses up the further adjustment and leaves the 8,504 below
  // the cost untouched.
  EXPECT_EQ(GetFieldVal(719), 8504);
}

TEST_F(IndexationTest, TheTaxableShareOfOtherCostsAndIndexation) {
  // The share is entered as a fraction, not as a percentage like the other shares.
  SetFieldStr(1131, "0.5");
  // Other costs of 100 and an indexation of 170 + 2: half of each, rounded apart.
  Index({Row("01/07/1998", "Installation", "100")});
  // That is 50 + 86 = 136.
  EXPECT_EQ(GetFieldVal(1123), Round(100 * 0.5L) + Round(172 * 0.5L));
}

}  // namespace depreciatingassettest_cpp
}  // namespace ovix
