/*
 * Checks three kinds of pools: the low-value pool, the simplified tax system pools with their
 * immediate write-off, and project pools. Tables are passed as one flat list of cells, row after
 * row, and the calculations write their results back into cells, into numbered boxes of the field
 * store, or both. Later steps read what earlier ones left in the boxes, so the rows are calculated
 * before the deduction. Halves round to the even number, which several expected amounts depend on.
 */
#include "store/DepreciationPools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix {
namespace depreciationpoolstest_cpp {

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetFileState();
  }
  void TearDown() override {
    ResetFileState();
    FreeFieldStore();
  }
  // Empties the boxes between the cases of one test. The worksheet row is not loaded here, since
  // the tests work on different worksheets.
  void Fresh() {
    FreeFieldStore();
    CreateFieldStore();
  }
};

// ---- the low-value pool ----

// A row of the pool's table: description, opening adjustable value, cost of a low-cost
// asset, second element cost, taxable use, and the termination value.
StringList PoolRow(const char* what, const char* opening, const char* lowCost, const char* second, const char* use,
                   const char* termination = "") {
  // Cells 5 and 6 are left for the calculation, which puts in the opening value or the low-cost
  // amount reduced to the taxable use.
  return {what, opening, lowCost, second, use, "", "", termination, ""};
}

struct PoolCase {
  const char* what;
  const char* lastClosing;
  std::vector<StringList> rows;
  // Compared in this order with boxes 720 to 724 and 727. For the desk, 1,000 + 600 x 50 % =
  // 1,300, and 1,300 - 488 leaves 812. For the lathe, 2,400 - 900 - 2,000 is 500 short, so the
  // closing value is nothing and the 500 becomes assessable.
  Extended c, d, f, g, closing, assessable;
};

TEST_F(PoolTest, LowValuePool) {
  const PoolCase cases[] = {
      {"an asset of 600 used half for income: 37.5 % of 1,300 is 487.5, to the even 488",
       "1000",
       {PoolRow("Desk", "600", "", "", "50")},
       1300, 488, 0, 488, 812, 0},
      {"a low-cost asset of 900: 18.75 % is 168.75",
       "",
       {PoolRow("Printer", "", "900", "", "100")},
       0, 0, 169, 169, 731, 0},
      {"an empty taxable use counts 100 %, a second element cost is a low-cost amount",
       "",
       {PoolRow("Printer upgrade", "", "", "400", "")},
       0, 0, 75, 75, 325, 0},
      {"termination values above the pool: nothing left and the shortfall assessable",
       "2400",
       {PoolRow("Lathe", "", "", "", "100", "2000")},
       2400, 900, 0, 900, ZeroMarker, 500},
      {"a row without a description counts nothing",
       "1000",
       {PoolRow("", "600", "", "", "100")},
       1000, 375, 0, 375, 625, 0},
  };
  for (const PoolCase& c : cases) {
    Fresh();
    LoadWorksheetRow(LowValuePoolWorksheet, 1);
    if (*c.lastClosing) SetFieldVal(712, StrToFloatDef(c.lastClosing, 0));
    StringList cells;
    for (const auto& r : c.rows) cells.insert(cells.end(), r.begin(), r.end());
    SetFieldChecked(725);  // not business-only: claimed at D6
    // Has to come before the deduction, which is given no table and so depends on the totals this
    // call leaves in the boxes.
    CalcLowValuePoolRows(cells);
    CalcLowValuePoolDeduction();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetFieldVal(720), c.c);
    EXPECT_EQ(GetFieldVal(721), c.d);
    EXPECT_EQ(GetFieldVal(722), c.f);
    EXPECT_EQ(GetFieldVal(723), c.g);
    EXPECT_EQ(GetFieldVal(724), c.closing);
    EXPECT_EQ(GetFieldVal(727), c.assessable);
    EXPECT_EQ(GetFieldVal(1334), c.g);
    EXPECT_EQ(GetFieldVal(1387), c.assessable);
  }
}

// With both an opening value and a low-cost amount filled in, only the low-cost one is reduced:
// 400 x 50 % = 200 in cell 6, while cell 5 stays empty.
TEST_F(PoolTest, EachRowHoldsOneKindOfAmount) {
  StringList cells = PoolRow("Chair", "600", "400", "", "50");
  CalcLowValuePoolRows(cells);
  EXPECT_EQ(cells[5], "") << "the later rule wins: a low-cost asset";
  EXPECT_EQ(cells[6], "200");
  // Taking the amounts out takes the reduced values with them.
  cells[1] = cells[2] = "";
  CalcLowValuePoolRows(cells);
  EXPECT_EQ(cells[5], "");
  EXPECT_EQ(cells[6], "");
  EXPECT_EQ(GetFieldVal(717), 0);
}

TEST_F(PoolTest, ABusinessPoolGoesToItemFourteenSplitByPrimaryProduction) {
  LoadWorksheetRow(LowValuePoolWorksheet, 1);
  SetFieldVal(1334, 99);  // a D6 claim of an earlier answer
  SetFieldVal(712, 1000);
  SetFieldChecked(726);
  StringList cells;
  // An empty table is valid input: the last closing balance alone gives 1,000 x 37.5 % = 375.
  CalcLowValuePoolRows(cells);
  CalcLowValuePoolDeduction();
  EXPECT_EQ(GetFieldVal(1376), 375);
  EXPECT_TRUE(IsNull(1334));
  struct Case {
    const char* pp;
    const char* npp;
    Extended primary;
    bool nonPrimaryCleared;
  };
  // 70 % of 375 is 262.5, which goes to the even 262 and leaves 113 for the other share. At 100 %
  // primary production the second box is emptied instead of showing 0.
  for (const Case& c : {Case{"100", "0", 375, true}, Case{"70", "30", 262, false}}) {
    SetFieldStr(728, c.pp);
    SetFieldStr(729, c.npp);
    ApportionLowValuePool();
    EXPECT_EQ(GetFieldVal(1377), c.primary) << c.pp;
    EXPECT_EQ(IsNull(1378), c.nonPrimaryCleared) << c.pp;
    if (!c.nonPrimaryCleared) { EXPECT_EQ(GetFieldVal(1378), 375 - c.primary); }
  }
}

TEST_F(PoolTest, ThePoolIsNamedWhileItHoldsAnAmount) {
  LoadWorksheetRow(LowValuePoolWorksheet, 1);
  // An amount of 0.4 is too small to count as one, so the pool stays without a name until box 724
  // holds 12.
  SetFieldVal(721, 0.4L);
  NameLowValuePool();
  EXPECT_TRUE(IsNull(710));
  SetFieldVal(724, 12);
  NameLowValuePool();
  EXPECT_EQ(GetFieldStr(710), "Low-value Pool Worksheet");
}

// ---- the simplified tax system ----

StringList StsRow(const char* what, const char* category, const char* use, const char* amount,
                  const char* termination = "") {
  // Eight cells a row. Cells 4, 5 and 7 are results: the taxable purpose amount, the deduction and
  // the assessable termination value.
  return {what, category, use, amount, "", "", termination, ""};
}
StringList Opening(StsPool pool, const char* balance) {
  return {StsPoolOpeningText(pool), "", "", balance, "", "", "", ""};
}

// For the van racks, 5,000 x 80 % = 4,000 is added at 15 %, so the deduction is 3,000 + 600 =
// 3,600, split 60 to 40 into 2,160 and 1,440, and 14,000 - 3,600 = 10,400 remains. The old ute
// leaves 1,000 - 300 - 3,000, a shortfall of 2,300 shared equally. In the last case the row named
// Later has a category but still adds nothing, so a row without one ends the count.
TEST_F(PoolTest, StsPools) {
  struct Case {
    const char* what;
    StsPool pool;
    std::vector<StringList> rows;
    const char* pp;
    const char* npp;
    Extended closing, ppDeduction, nppDeduction, ppAssessable, nppAssessable;
  };
  const Case cases[] = {
      {"a balance under 1,000 is written off whole",
       StsPool::General,
       {Opening(StsPool::General, "600"), StsRow("Drill", "1", "100", "200")},
       "100", "0", 0, 800, 0, 0, 0},
      {"30 % of the opening balance and 15 % of a new asset's taxable purpose amount",
       StsPool::General,
       {Opening(StsPool::General, "10000"), StsRow("Van racks", "1", "80", "5000")},
       "60", "40", 10400, 2160, 1440, 0, 0},
      {"an existing asset added to the pool takes the full rate",
       StsPool::General,
       {Opening(StsPool::General, "0"), StsRow("Saw", "2", "100", "2000")},
       "100", "0", 1400, 600, 0, 0, 0},
      {"termination values above the pool: the deduction of the table and the shortfall assessable",
       StsPool::General,
       {Opening(StsPool::General, "1000"), StsRow("Old ute", "7", "100", "", "3000")},
       "50", "50", 0, 150, 150, 1150, 1150},
      {"percentages that do not add up to 100 leave everything at 0",
       StsPool::General,
       {Opening(StsPool::General, "10000")},
       "70", "20", 7000, 0, 0, 0, 0},
      {"the long life pool: 5 % and 2.5 %",
       StsPool::LongLife,
       {Opening(StsPool::LongLife, "20000"), StsRow("Kiln", "1", "100", "40000")},
       "100", "0", 58000, 2000, 0, 0, 0},
      {"rows after the first without a category are not counted",
       StsPool::General,
       {Opening(StsPool::General, "10000"), StsRow("Unsorted", "", "100", "5000"), StsRow("Later", "1", "100", "4000")},
       "100", "0", 7000, 3000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    LoadWorksheetRow(StsPoolsWorksheet, 1);
    const bool general = c.pool == StsPool::General;
    // The percentages must be in place before the calculation, which takes only the table as an
    // argument. Each pool has its own pair of boxes.
    SetFieldStr(general ? 731 : 733, c.pp);
    SetFieldStr(general ? 732 : 734, c.npp);
    StringList cells;
    for (const auto& r : c.rows) cells.insert(cells.end(), r.begin(), r.end());
    const TStsPoolResult r = CalcStsPool(c.pool, cells);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.closing, c.closing);
    EXPECT_EQ(r.ppDeduction, c.ppDeduction);
    EXPECT_EQ(r.nppDeduction, c.nppDeduction);
    EXPECT_EQ(r.ppAssessable, c.ppAssessable);
    EXPECT_EQ(r.nppAssessable, c.nppAssessable);
    // The result is both returned and stored, so the two have to agree.
    EXPECT_EQ(GetFieldVal(general ? 747 : 748), c.closing);
    EXPECT_EQ(GetFieldVal(general ? 1381 : 1383), c.ppDeduction);
    EXPECT_EQ(GetFieldVal(general ? 1457 : 1459), c.nppAssessable);
  }
}

TEST_F(PoolTest, StsPoolRowsShowOnlyAmountsAboveNothing) {
  LoadWorksheetRow(StsPoolsWorksheet, 1);
  StringList cells = Opening(StsPool::General, "1000");
  const StringList row = StsRow("Phone", "1", "50", "300", "0");
  // The asset's row starts at cell 8, after the eight cells of the opening row.
  cells.insert(cells.end(), row.begin(), row.end());
  CalcStsPool(StsPool::General, cells);
  EXPECT_EQ(cells[5], "300");   // 30 % of the opening balance
  EXPECT_EQ(cells[12], "150");  // taxable purpose amount
  EXPECT_EQ(cells[13], "22");   // 15 % of 150 is 22.5, to the even 22
  EXPECT_EQ(cells[15], "");     // a termination value of 0 shows nothing
}

// Rows have six cells, with the deductible amount in the fourth and the assessable one in the
// sixth. For the router, 999 x 80 % gives 799 and 500 x 80 % gives 400. Unlike in the pool tables,
// a termination value of 0 is shown as 0.
TEST_F(PoolTest, ImmediateWriteOff) {
  LoadWorksheetRow(StsPoolsWorksheet, 1);
  StringList cells = {"Drill",  "50", "300", "", "",  "",  // deductible 150
                      "Stool",  "100", "80", "", "0", "",  // sold for nothing: assessable 0
                      "Router", "80", "999", "", "500", ""};
  EXPECT_FALSE(CalcStsWriteOffRows(cells));
  EXPECT_EQ(cells[3], "150");
  EXPECT_EQ(cells[11], "0");
  EXPECT_EQ(cells[15], "799");
  EXPECT_EQ(cells[17], "400");
  SetFieldVal(729, 60);
  SetFieldVal(730, 40);
  StoreStsWriteOff(cells);
  // 60 % of 1,029 is 617.4, so 617, and the other share takes the remaining 412.
  EXPECT_EQ(GetFieldVal(711), Round((150 + 80 + 799) * 0.6L));
  EXPECT_EQ(GetFieldVal(711) + GetFieldVal(717), 1029);
  EXPECT_EQ(GetFieldVal(1379), GetFieldVal(711));
  EXPECT_EQ(GetFieldVal(1380), GetFieldVal(717));
  EXPECT_EQ(GetFieldVal(723), 240);
  EXPECT_EQ(GetFieldVal(724), 160);
  EXPECT_EQ(GetFieldVal(735), 1029);
  // A row whose deductible amount comes to 1,000 or more is pointed out.
  StringList large = {"Bench", "100", "1000", "", "", ""};
  EXPECT_TRUE(CalcStsWriteOffRows(large));
  EXPECT_EQ(large[3], "1000");
}

// ---- project pools ----

StringList CostRow(const char* element, const char* date, const char* amount, const char* rolled = "") {
  return {element, date, amount, rolled};
}

// The life is the difference between the two dates in days, divided by 365. The last day is not
// added: 1 July to 31 December gives 183 here, while the depreciating asset tests count 184 days
// held. Without an end date the life is 0.
TEST_F(PoolTest, ProjectPoolLife) {
  struct Case {
    const char* start;
    const char* cease;
    Extended life;
  };
  const Case cases[] = {
      {"01/07/2006", "30/06/2011", 5.00L},  // 1,825 days
      {"30/06/2011", "01/07/2006", 5.00L},  // the other way round counts alike
      {"01/07/2006", "31/12/2006", 0.50L},  // 183 days: 0.501 to two decimals
      {"01/07/2006", "", 0},
  };
  for (const Case& c : cases) {
    Fresh();
    SetFieldStr(716, c.start);
    if (*c.cease) SetFieldStr(717, c.cease);
    EXPECT_NEAR(static_cast<double>(ProjectPoolLife()), static_cast<double>(c.life), 1e-9) << c.start << c.cease;
  }
}

// The deduction is the pool x 200 % / life, or 150 % for the older projects: 10,000 x 200 % / 5 =
// 4,000. A life of half a year would give four times the pool, so the deduction is held at the
// 1,000 there is.
TEST_F(PoolTest, ProjectPoolDeduction) {
  struct Case {
    const char* what;
    const char* start;
    Extended life, amounts, opening;
    int prior;  // 0 unanswered, 1 Yes (expenditure before 10 May 2006), 2 No
    const char* purpose;
    bool disposed;
    Extended deduction, closing, forTax;
  };
  const Case cases[] = {
      {"200 % of the pool over the life", "01/07/2006", 5, 10000, 0, 0, "75.00%", false, 4000, 6000, 3000},
      {"a project begun on 9 May 2006 takes 150 %", "09/05/2006", 5, 0, 10000, 0, "", false, 3000, 7000, 3000},
      {"begun a day later, no earlier expenditure: 200 %", "10/05/2006", 5, 0, 10000, 2, "", false, 4000, 6000, 4000},
      {"begun a day later with earlier expenditure: 150 %", "10/05/2006", 5, 0, 10000, 1, "", false, 3000, 7000,
       3000},
      {"the deduction never exceeds the pool", "01/07/2006", 0.5L, 1000, 0, 0, "", false, 1000, 0, 1000},
      {"a disposed project deducts the whole pool", "01/07/2006", 5, 10000, 0, 0, "50.00%", true, 10000, ZeroMarker,
       10000},
      {"an empty pool deducts nothing, shown as 0", "01/07/2006", 5, 0, 0, 0, "", false, ZeroMarker, 0, ZeroMarker},
  };
  for (const Case& c : cases) {
    Fresh();
    LoadWorksheetRow(ProjectPoolWorksheet, 1);
    SetFieldStr(716, c.start);
    SetFieldVal(713, c.life);
    if (c.amounts > 0) {
      // The store takes ownership of the list. Its one row says 1 while the pool comes to 10,000
      // or 1,000, so the calculation relies on the total in box 722 and not on this amount.
      SetFieldLst(711, std::make_unique<StringList>(CostRow("Site preparation costs", "01/08/2006", "1")));
      SetFieldVal(722, c.amounts);
    }
    if (c.opening > 0) SetFieldVal(730, c.opening);
    if (c.prior == 1) SetFieldChecked(740);
    if (c.prior == 2) SetFieldChecked(741);
    if (*c.purpose) SetFieldStr(714, c.purpose);
    SetFieldCheckState(732, c.disposed);
    CalcProjectPool();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetFieldVal(721), c.deduction);
    EXPECT_EQ(GetFieldVal(720), c.closing);
    EXPECT_EQ(GetFieldVal(715), c.forTax);
    EXPECT_EQ(GetFieldVal(723), c.amounts + c.opening);
  }
}

// The question is asked only for a start from 10 May to 30 June 2006 with an opening pool above 0;
// the cases sit on both edges of that span.
TEST_F(PoolTest, ThePriorExpenditureQuestion) {
  struct Case {
    const char* start;
    Extended opening;
    bool asked;
  };
  const Case cases[] = {
      {"09/05/2006", 10000, false},
      {"10/05/2006", 10000, true},
      {"30/06/2006", 10000, true},
      {"01/07/2006", 10000, false},  // begun in the year: no pool brought forward
      {"10/05/2006", 0, false},
  };
  for (const Case& c : cases) {
    Fresh();
    SetFieldStr(716, c.start);
    if (c.opening > 0) SetFieldVal(730, c.opening);
    EXPECT_EQ(ProjectPoolAsksPriorExpenditure(), c.asked) << c.start << " " << static_cast<double>(c.opening);
  }
}

TEST_F(PoolTest, ProjectPoolAmountsByKind) {
  StringList cells;
  for (const StringList& r : {CostRow("Environmental assessments", "01/08/2006", "500"),
                              CostRow("Site preparation costs", "01/09/2006", "700"),
                              CostRow("Environmental assessments", "30/06/2006", "900", "RolledOver")}) {
    cells.insert(cells.end(), r.begin(), r.end());
  }
  // Rows are sorted into boxes by the text of their element. The row marked RolledOver would bring
  // box 724 to 1,400 if it counted.
  SumProjectPoolAmounts(cells);
  EXPECT_EQ(GetFieldVal(724), 500) << "a row rolled over from last year counts nothing";
  EXPECT_EQ(GetFieldVal(725), 0);
  EXPECT_EQ(GetFieldVal(726), 700);
}

}  // namespace depreciationpoolstest_cpp
}  // namespace ovix
