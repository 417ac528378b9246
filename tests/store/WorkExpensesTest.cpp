/*
 * Checks how work expense claims are worked out: four car methods, two-column tables, clothing
 * codes and self-education. The calculations take plain cell lists or amounts, so their tests need
 * no store. The fixture's tests cover the layer above, which reads tables and amounts from
 * numbered fields, applies those rules and writes totals back. Many expected values depend on when
 * rounding happens, per row or on the total, so moving a rounding step changes claims by a dollar.
 */
#include "store/WorkExpenses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/FieldStore.h"
#include "store/ReturnTotals.h"

namespace ovix {
namespace {

class WorkExpensesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // The list is handed over in a unique_ptr, so the field owns it from then on.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
};

TEST(CarMethodsTest, CentsPerKilometre) {
  // Rows are name, kilometres, engine, capacity. 7200 km is cut to 5000, and 5000 * 0.69 = 3450.
  // In the two-row case 0.70 rounds to 1, then 1 + 0.70 = 1.70 rounds to 2; rounding once at the
  // end would turn 1.40 into 1.
  struct Case {
    const char* name;
    StringList cells;
    Extended claim;
  };
  const Case cases[] = {
      {"capped at 5000 km", {"Car", "7200", "O", "2"}, 3450},
      {"rotary like ordinary", {"Car", "1000", "R", "1"}, 580},
      {"capacity 3", {"Car", "1000", "O", "3"}, 700},
      {"unknown engine", {"Car", "1000", "X", "1"}, 0},
      {"empty engine", {"Car", "1000", "", "1"}, 0},
      {"capacity out of range", {"Car", "1000", "O", "4"}, 0},
      {"rounded after every row", {"A", "1", "O", "3", "B", "1", "O", "3"}, 2},
      {"text kilometres count 0", {"Car", "abc", "O", "1"}, 0},
  };
  for (const Case& c : cases) {
    // Worked on as a copy, because the claim writes corrections such as the capped kilometres back
    // into the table.
    StringList cells = c.cells;
    EXPECT_EQ(CentsPerKmClaim(cells), c.claim) << c.name;
  }
  StringList capped = {"Car", "7200", "O", "2"};
  CentsPerKmClaim(capped);
  EXPECT_EQ(capped[1], "5000");
}

TEST(CarMethodsTest, TwelvePercentOfOriginalValue) {
  // Rows are name, cost, days, kilometres. A cost of 60000 is cut to 57009; 12% is 6841.08, and
  // 200 of 365 days leave 3748.54, so 3749. The 4000 km pass because they are annualised first:
  // 4000 * 365 / 200 = 7300. Exactly 5000 km fails.
  struct Case {
    const char* name;
    StringList cells;
    Extended claim;
    bool capped;
    std::string daysAfter;
  };
  const Case cases[] = {
      {"cost capped, part year annualised", {"Car", "60000", "200", "4000"}, 3749, true, "200"},
      {"days 0 become a full year", {"Car", "10000", "0", "6000"}, 1200, false, "365"},
      {"days 400 become a full year", {"Car", "10000", "400", "6000"}, 1200, false, "365"},
      {"empty days claim nothing", {"Car", "10000", "", "6000"}, 0, false, ""},
      {"under the kilometre limit", {"Car", "10000", "365", "5000"}, 0, false, "365"},
      // 120.6 + 120.6 = 241.2: rounded on the total, not per row (which would give 242).
      {"rounded on the total", {"A", "1005", "365", "6000", "B", "1005", "365", "6000"}, 241, false, "365"},
  };
  for (const Case& c : cases) {
    StringList cells = c.cells;
    const TwelvePercentResult r = TwelvePercentClaim(cells);
    EXPECT_EQ(r.claim, c.claim) << c.name;
    EXPECT_EQ(r.costCapped, c.capped) << c.name;
    EXPECT_EQ(cells[2], c.daysAfter) << c.name;
    if (c.capped) {
      EXPECT_EQ(cells[1], "57009");
    }
  }
}

TEST(CarMethodsTest, OneThirdOfActualExpenses) {
  // Rows are name, kilometres, expenses, start and end odometer, days. 3000 km in 180 days
  // annualise to about 6083, over the 5000 limit, so a third of 900 is claimed. belowLimit is
  // raised for a short distance only when days are filled in.
  struct Case {
    const char* name;
    StringList cells;
    Extended claim;
    bool belowLimit;
  };
  const Case cases[] = {
      {"full year over the limit", {"Car", "6000", "900", "0", "10000", "365"}, 300, false},
      {"end odometer 0", {"Car", "6000", "900", "0", "0", "365"}, 0, false},
      {"negative start odometer", {"Car", "6000", "900", "-1", "10000", "365"}, 0, false},
      {"part year annualised", {"Car", "3000", "900", "0", "10000", "180"}, 300, false},
      {"days 0 leave the kilometres", {"Car", "6000", "900", "0", "10000", "0"}, 300, false},
      {"under the limit with days", {"Car", "4000", "900", "0", "10000", "365"}, 0, true},
      {"under the limit, empty days", {"Car", "4000", "900", "0", "10000", ""}, 0, false},
      // 33.33 + 33.33 = 66.67 gives 67 (per row it would be 66).
      {"rounded on the total", {"A", "6000", "100", "0", "9", "", "B", "6000", "100", "0", "9", ""}, 67, false},
  };
  for (const Case& c : cases) {
    const OneThirdResult r = OneThirdClaim(c.cells);
    EXPECT_EQ(r.claim, c.claim) << c.name;
    EXPECT_EQ(r.belowLimitWithDays, c.belowLimit) << c.name;
  }
}

TEST(CarMethodsTest, OdometerCheckFindsTheFirstShortRow) {
  // Row 1 claims 6000 km but its odometer moved 5000 - 1000 = 4000. Row 2 falls short too, yet the
  // first is reported; -1 means none.
  EXPECT_EQ(OdometerShortRow({"A", "100", "1", "0", "1000", "", "B", "6000", "1", "1000", "5000", "",
                              "C", "9000", "1", "0", "100", ""}),
            1);
  // An end reading not above the start is not checked.
  EXPECT_EQ(OdometerShortRow({"A", "6000", "1", "5000", "5000", ""}), -1);
  EXPECT_EQ(OdometerShortRow({"A", "4000", "1", "1000", "5000", ""}), -1);
}

TEST(CarMethodsTest, LogbookRoundsTheTotal) {
  // Each row gives 333.30 and the total 666.60 becomes 667; rounding per row would give 666.
  EXPECT_EQ(LogbookClaim({"A", "1000", "33.33", "B", "1000", "33.33"}), 667);
  EXPECT_EQ(LogbookClaim({"A", "2000", "50", "B", "bad", "50"}), 1000);
  EXPECT_EQ(LogbookClaim({}), 0);
}

TEST(CarMethodsTest, ClaimCodeTakesTheLargestAndKeepsTheEarlierOnTies) {
  struct Case {
    Extended s, t, o, b;
    const char* code;
  };
  // A method must exceed the best so far, starting from 0. So a tie keeps the earlier letter, and
  // zero or negative claims give no code.
  for (const Case& c : {Case{500, 0, 500, 0, "S"}, Case{0, 0, 0, 0, ""}, Case{100, 200, 200, 50, "T"},
                        Case{0, 0, 0, 1, "B"}, Case{10, 0, 20, 0, "O"}, Case{-5, 0, 0, 0, ""}}) {
    EXPECT_EQ(CarClaimCode(c.s, c.t, c.o, c.b), c.code);
  }
}

TEST_F(WorkExpensesTest, CarTotalAddsTheBalancingDeductionAndCarriesTheIncome) {
  // 500 + 500 + 40 = 1040. The equal claims in 555 and 559 make the code S, and 563 is carried to
  // 203.
  SetFieldVal(555, 500);
  SetFieldVal(559, 500);
  SetFieldVal(562, 40);
  SetFieldVal(563, 250);
  UpdateCarExpensesTotal();
  EXPECT_EQ(GetFieldVal(81), 1040);
  EXPECT_EQ(GetFieldStr(82), "S");
  EXPECT_EQ(GetFieldVal(203), 250);
}

TEST_F(WorkExpensesTest, ClearUnselectedCarMethodsDropsTheOthers) {
  // The flags start false, so the true ones afterwards must come from the checked fields: 831 sets
  // index 0 and 833 index 2.
  D1SelectionFlags.fill(false);
  SetFieldChecked(831);
  SetFieldChecked(833);
  for (int table : {554, 556, 558, 560}) List(table, {"Car", "1", "2", "3"});
  for (int claim : {555, 557, 559, 561, 562, 563, 81}) SetFieldVal(claim, 10);
  ClearUnselectedCarMethods();
  EXPECT_TRUE(D1SelectionFlags[0]);
  EXPECT_TRUE(D1SelectionFlags[2]);
  EXPECT_TRUE(IsNotNull(554));
  EXPECT_TRUE(IsNull(556));
  EXPECT_TRUE(IsNull(557));
  EXPECT_TRUE(IsNotNull(558));
  EXPECT_TRUE(IsNull(560));
  EXPECT_TRUE(IsNull(81));
  EXPECT_EQ(GetFieldVal(562), 10);  // method 3 still chosen

  D1SelectionFlags.fill(false);
  SetFieldUnchecked(833);
  ClearUnselectedCarMethods();
  EXPECT_TRUE(IsNull(558));
  EXPECT_TRUE(IsNull(562));
  EXPECT_TRUE(IsNull(563));
}

TEST_F(WorkExpensesTest, RecomputeAllFollowsTheScreenRules) {
  List(556, {"Car", "10000", "", "6000"});
  TotalCarTwelvePercentTable();
  EXPECT_EQ(GetFieldVal(557), 0);
  List(560, {"A", "1000", "33.33", "B", "1000", "33.33"});
  TotalCarLogbookTable();
  EXPECT_EQ(GetFieldVal(561), 667);
}

TEST(TableTotalsTest, TwoColumnTotalRoundsToWholeDollars) {
  StringList travel = {"Taxi", "10.40", "Bus", "20.30"};
  EXPECT_EQ(TwoColumnTableTotal(&travel), 31);
  StringList halves = {"A", "0.5", "B", "2"};
  EXPECT_EQ(TwoColumnTableTotal(&halves), 2);  // 2.5 to the even dollar
  StringList text = {"A", "n/a", "B", "7"};
  EXPECT_EQ(TwoColumnTableTotal(&text), 7);
  EXPECT_EQ(TwoColumnTableTotal(nullptr), 0);
}

TEST(ClothingCodeTest, TestedInItsOrder) {
  struct Case {
    bool s, p, c, n;
    const char* code;
  };
  // The cases fix the precedence P, C, N, S: P wins over C, C over S and N, and N over S.
  for (const Case& k : {Case{false, false, false, false, ""}, Case{true, false, false, false, "S"},
                        Case{false, true, true, false, "P"}, Case{true, false, true, true, "C"},
                        Case{true, false, false, true, "N"}}) {
    EXPECT_EQ(ClothingClaimCode(k.s, k.p, k.c, k.n), k.code);
  }
}

TEST(SelfEducationTest, TheFirst250Reduction) {
  // Category A is reduced by what C + D + E lack to 250. With 100 + 50 the shortfall is 100, so
  // 1000 - 100 + 150 = 1050. E shrinks the reduction but is not deducted itself. The reduction
  // stops at A and does not eat into other categories.
  struct Case {
    const char* name;
    bool categoryA;
    Extended a, b, c, d, e, deduction;
  };
  const Case cases[] = {
      {"reduced by the shortfall", true, 1000, 0, 100, 50, 0, 1050},
      {"plus category B", true, 1000, 200, 100, 50, 0, 1250},
      {"reduction beyond A gives 0", true, 80, 0, 0, 0, 0, 0},
      {"C + D + E exactly 250", true, 1000, 0, 100, 100, 50, 1200},
      {"E only reduces the reduction", true, 500, 0, 0, 0, 300, 500},
      {"only B", false, 0, 300, 0, 0, 0, 300},
      {"A not chosen ignores A and E", false, 900, 0, 10, 0, 400, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelfEducationDeduction(c.categoryA, c.a, c.b, c.c, c.d, c.e), c.deduction) << c.name;
  }
}

TEST_F(WorkExpensesTest, SelfEducationTotalAndCategoryClearing) {
  D4SelectionFlags.fill(false);
  D4SelectionFlags[0] = D4SelectionFlags[4] = true;
  SetFieldVal(565, 1000);
  SetFieldVal(569, 100);
  SetFieldVal(571, 50);
  UpdateSelfEducationTotal();
  EXPECT_EQ(GetFieldVal(86), 1050);
  List(572, {"Fees", "300"});
  SetFieldVal(573, 300);
  // Each category has a table field and a total field side by side, starting at 564 and 565, so
  // category 5 owns 572 and 573.
  ClearSelfEducationCategory(5);
  EXPECT_TRUE(IsNull(572));
  EXPECT_TRUE(IsNull(573));
  EXPECT_EQ(SelfEducationTableField(1), 564);
  EXPECT_EQ(SelfEducationTotalField(4), 571);
  // This array is global and FreeFieldStore runs without touching it here, so the choices are
  // cleared by hand.
  D4SelectionFlags.fill(false);
}

// A reopened return has no session choices: category A still counts by its table, so a
// category screen left before the choice screen is seen again keeps A in the total.
TEST_F(WorkExpensesTest, SelfEducationTotalOfAReopenedReturnKeepsCategoryA) {
  D4SelectionFlags.fill(false);
  List(564, {"Course fees", "1000"});
  SetFieldVal(565, 1000);
  SetFieldVal(569, 100);
  SetFieldVal(571, 50);
  UpdateSelfEducationTotal();
  EXPECT_EQ(GetFieldVal(86), 1050);
  // Without table and choice, A and its reduction drop out together, leaving 100 + 50.
  ClearField(564);
  ClearField(565);
  UpdateSelfEducationTotal();
  EXPECT_EQ(GetFieldVal(86), 150) << "without a category A table";
}

}  // namespace
}  // namespace ovix
