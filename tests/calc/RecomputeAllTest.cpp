/*
 * Checks the chain that turns what is typed into a return into its derived labels and its tax
 * estimate. A test writes fields and table cells straight into the field store, runs table totals
 * where a case needs them, then the recompute, and reads the results back from the same store.
 * RecalculateDerivedFields makes one run, while SettleDerivedFields repeats it until a run changes
 * nothing and returns how many it took; RunTaxEstimate comes after, on settled fields. The store
 * and DataModified are shared state, so cases that need a blank return clear the store and put the
 * defaults back before filling it.
 */
#include "calc/RecomputeAll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/SpouseDetails.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxServices.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace recomputealltest_cpp {

using Fill = std::function<void()>;

// The cells are one flat list, row after row, so a table of two rows is just a longer list.
// Ownership of the new list passes to the store with the unique_ptr.
void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
// A typed zero comes back as ZeroMarker and not as 0, so the cases can tell the two apart.
Extended F(int field) { return GetFieldVal(field); }

// A resident born in 1970, with hospital cover all year, and one employer: gross salary
// and tax withheld.
void Employee(const char* gross, const char* withheld) {
  SetFieldChecked(2);
  SetFieldChecked(120);
  SetFieldStr(27, "01/01/1970");
  // Gross is the third cell and tax withheld the seventh, both as text, so "" means nothing
  // withheld. No total is run for this table: the recompute works it out.
  List(404, {"12345678901", "Employer Pty Ltd", gross, "", "", "", withheld, ""});
}

class RecomputeAllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store has to exist before the defaults can be written into it.
    CreateFieldStore();
    SetFieldDefaults();
    ResetWorksheetState();
    ResetFileState();
    ResetEstimateState();
  }
  void TearDown() override {
    ResetFileState();
    FreeFieldStore();
  }
  testing::FakeSettings settings_;
  // Fixed after the end of the 2006-07 income year, so that results do not move with the day the
  // tests run.
  testing::FixedClock clock_{static_cast<double>(dates::EncodeDate(2007, 8, 15))};
};

// Fixture returns typed as their screens store them (tables, and the table totals the
// screens run), then the recompute-all and the estimate.
TEST_F(RecomputeAllTest, TotalsTaxableIncomeAndTheEstimateOfTypicalReturns) {
  struct Case {
    const char* what;
    Fill fill;
    Extended income, deductions, taxable, balance;  // balance: payable above 0, refund below
  };
  const Case cases[] = {
      {"salary and an allowance",
       [] {
         Employee("45000", "9000");
         List(405, {"Car allowance", "1200", "0"});
         TotalAllowancesTable();
       },
       // Tax 2,850 + 30% of 21,200; Medicare levy 693; no low income offset.
       46200, 0, 46200, 9210 + 693 - 9000},
      {"interest and dividends",
       [] {
         Employee("20000", "2000");
         List(409, {"Harbour Bank", "500", "0", "N", "1", "", "", ""});
         // The dividends bring 100 + 700 and their 300 credit into income: 20,000 + 500 + 1,100 =
         // 21,600. The same 300 then comes off the balance, which ends at -236, a refund.
         List(508, {"Coastal Mining", "100", "700", "300", "0", "N", "", "", "", "", "", ""});
         TotalInterestTable();
         TotalDividendsTable();
       },
       // Tax 15% of 15,600 less the 600 offset; levy 324; the franking credit refunded.
       21600, 0, 21600, 2340 - 600 + 324 - 300 - 2000},
      {"work expenses D1 to D4",
       [] {
         Employee("50000", "11000");
         // No total is run for the car table, unlike the four tables below, so the recompute has
         // to work out the 2,760 itself.
         List(554, {"Sedan", "4000", "O", "2"});  // 4,000 km at 69 cents
         // Enters the deductions as 300, without the 40 cents.
         List(449, {"Conference", "300.40"});
         List(450, {"Uniform", "120"});
         List(564, {"Course fees", "400"});  // category A: less the $250 the others fall short
         // The 50 lowers what comes off the course fees: 400 - (250 - 50) = 200. Deductions are
         // then 3,380 and taxable income 46,620.
         List(566, {"Books", "50"});
         TotalTravelExpensesTable();
         TotalClothingExpensesTable();
         TotalSelfEducationTableA();
         TotalSelfEducationTableB();
       },
       50000, 2760 + 300 + 120 + 200, 46620, 9336 + 699.30L - 11000},
      {"a loss of earlier years",
       [] {
         Employee("30000", "5000");
         // The loss is no part of the deductions label, which stays 0; it comes off in taxable
         // income only.
         SetFieldVal(208, 2000);
       },
       // Tax on 28,000: 3,750 less the offset of 480; levy 420.
       30000, 0, 28000, 3750 - 480 + 420 - 5000},
      {"losses above the income",
       [] {
         Employee("8000", "500");
         List(449, {"Trip", "1000"});
         TotalTravelExpensesTable();
         // 8,000 - 1,000 - 9,000 = -2,000: taxable income may go below zero and is not cut off at
         // 0, and the whole 500 withheld comes back.
         SetFieldVal(208, 9000);
       },
       8000, 1000, -2000, -500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllFields();
    // Must follow the clearing, which would wipe the defaults, and come before the fill, whose
    // values have to win over them.
    SetFieldDefaults();
    c.fill();
    SettleDerivedFields();
    EXPECT_EQ(F(80), c.income);
    EXPECT_EQ(F(95), c.deductions);
    EXPECT_NEAR(F(96), c.taxable, 0.005L);
    // The totals of the checks agree with the return's labels.
    EXPECT_EQ(TotalIncome(), c.income);
    EXPECT_EQ(TotalDeductions(), c.deductions);
    EXPECT_NEAR(CalcTaxableIncome(), c.taxable, 0.005L);
    RunTaxEstimate();
    EXPECT_NEAR(F(91), c.balance, 0.001L);
  }
}

TEST_F(RecomputeAllTest, StepsThatReadThePreviousRunSettle) {
  Employee("40000", "8000");
  List(447, {"Arrears", "1000", "0", ""});      // other income category 1: supplementary section
  List(462, {"Insurance", "I", "300"});        // other deductions: field 98
  SetFieldVal(531, 10);                         // Medicare levy exemption days: field 114
  SetFieldVal(532, 5);
  // One run on purpose: the checks after it record which labels are still a run behind.
  RecalculateDerivedFields();
  // One run read 72, 79 and 114 before it wrote them.
  EXPECT_EQ(F(1352), F(987));
  EXPECT_TRUE(FieldChecked(132));
  EXPECT_EQ(F(98), 300);
  EXPECT_EQ(F(114), 15);
  // Reset by hand so that the flag shows what the next call does and not what the fills above did.
  DataModified = false;
  EXPECT_EQ(SettleDerivedFields(), 2) << "one run that changes the previous run's readers, one that changes nothing";
  EXPECT_TRUE(DataModified);
  // The 8,000 withheld was in the store by the end of the first run, so the second could add it.
  EXPECT_EQ(F(1352), 8000 + F(987));
  // 132 and 133 are opposite answers to one question, so the change must also untick the old one.
  EXPECT_TRUE(FieldChecked(133));
  EXPECT_FALSE(FieldChecked(132));
  // A settled return is left as it is, and is not marked as changed.
  DataModified = false;
  const std::string before = FieldAsText(1352) + "|" + FieldAsText(96) + "|" + FieldAsText(79);
  RecalculateDerivedFields();
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(FieldAsText(1352) + "|" + FieldAsText(96) + "|" + FieldAsText(79), before);
  // The count is never 0 here: it takes one run to find that nothing changes.
  EXPECT_EQ(SettleDerivedFields(), 1);
  EXPECT_FALSE(DataModified);
}

TEST_F(RecomputeAllTest, StepRules) {
  struct Case {
    const char* what;
    Fill fill;
    // Evaluated after the settle, so it sees the final fields and not those of a single run.
    std::function<bool()> holds;
  };
  const Case cases[] = {
      {"a minor's income: the zero entered and code M",
       [] {
         // Born on 1 July 1989, the taxpayer is still 17 on 30 June 2007, the last day of the
         // income year. The adult below, born one day earlier, turns 18 on that day.
         SetFieldStr(27, "01/07/1989");
         SetFieldVal(511, 500);
         SetFieldVal(512, 500);
       },
       [] { return F(121) == ZeroMarker && GetFieldStr(122) == "M"; }},
      {"an adult has no item A1",
       [] {
         SetFieldStr(27, "30/06/1989");
         SetFieldVal(511, 500);
       },
       [] { return IsNull(121) && IsNull(122); }},
      {"personal services income equal to its deductions is a zero entered",
       [] {
         // 600 + 400 - 1,000 = 0 is a result and not an empty label, so the marker is stored. In
         // the next case 1,000 - 1,200 = -200 keeps its sign.
         SetFieldVal(131, 600);
         SetFieldVal(264, 400);
         SetFieldVal(284, 1000);
       },
       [] { return F(387) == ZeroMarker; }},
      {"personal services deductions above the income",
       [] {
         SetFieldVal(131, 1000);
         SetFieldVal(372, 1200);
       },
       [] { return F(387) == -200; }},
      {"business income of -0.5 is a zero entered",
       [] {
         // 10 - 10.5 = -0.5 holds no whole dollar, yet the label still counts as answered, with a
         // zero.
         SetFieldVal(285, 10);
         SetFieldVal(288, -10.5L);
       },
       [] { return F(299) == ZeroMarker; }},
      {"salary with no tax withheld shows 0.0049",
       [] { Employee("40000", ""); },
       [] { return F(72) == 0.0049L; }},
      {"rental properties answer item 20",
       [] {
         // A worksheet row is edited through its fields: loaded, changed, then saved. Without the
         // save, the 100 would stay in the fields and not reach the row.
         LoadWorksheetRow(4, 1);
         SetFieldVal(717, 100);
         SaveWorksheetRow(4, 1);
       },
       [] { return FieldChecked(137) && !FieldChecked(136) && F(199) == 100; }},
      {"no rental property", [] {}, [] { return FieldChecked(136) && !FieldChecked(137); }},
      {"six payers: the fifth payer's name reads See Attachments, which answers the attachments question",
       [] {
         StringList rows;
         // Six rows of eight cells make one flat list of 48, in the layout Employee uses for its
         // single row.
         for (int i = 0; i < 6; ++i) rows.insert(rows.end(), {"", "Payer", "1000", "", "", "", "100", ""});
         List(404, rows);
       },
       [] { return GetFieldStr(52) == "See Attachments" && FieldChecked(135) && !FieldChecked(134); }},
      {"a foreign entity amount answers its question, and only one answer stays",
       [] { SetFieldVal(183, 50); },
       [] { return FieldChecked(182) && !FieldChecked(181) && FieldChecked(178) && !FieldChecked(179); }},
      {"depreciation from STS pools only: code S",
       [] {
         // Reaches the code from 336, 1443 and 1380, while the test of SetDepreciationExpenseCode
         // sets 338, 1446, 1363 and 1384.
         SetFieldVal(336, 5000);
         SetFieldStr(1443, "Y");
         SetFieldVal(1380, 100);
       },
       [] { return GetFieldStr(2009) == "S"; }},
      {"the T15 code",
       [] {
         SetFieldVal(502, 100);
         SetFieldVal(506, 300);
       },
       [] { return GetFieldStr(224) == "I" && F(223) == 400; }},
      {"a private health insurance offset below 1 dollar is no claim",
       [] { SetFieldVal(106, 0.5L); },
       [] { return IsNull(106); }},
      // Item 17's labels follow their sources, whoever wrote them.
      {"the managed funds' capital gains make item 17",
       [] {
         // The gain goes from 1557 to 174 and on into 79, and 1558 goes to 169.
         SetFieldVal(1557, 1200);
         SetFieldVal(1558, 2400);
         SetFieldChecked(1584);
       },
       [] { return F(174) == 1200 && F(169) == 2400 && FieldChecked(170) && !FieldChecked(171) && F(79) == 1200; }},
      {"gains typed on their own screen add to the funds'",
       [] {
         // 174 adds both sources and keeps the cents, 1,000 + 500.25 = 1,500.25. 169 is the 900 of
         // 1579 alone, as 1558 is empty.
         SetFieldVal(1557, 1000);
         SetFieldVal(1578, 500.25L);
         SetFieldVal(1579, 900);
         SetFieldChecked(1585);
       },
       [] { return F(174) == 1500.25L && F(169) == 900 && FieldChecked(170); }},
      {"a typed zero gain is a zero entered", [] { SetFieldVal(1578, ZeroMarker); },
       [] { return F(174) == ZeroMarker && FieldChecked(171); }},
      {"labels left behind by gains that have gone",
       [] {
         // With no source behind them the labels go to 0 and the answer moves to 171. A return
         // that had none of this, as in the last case, stays unanswered with 174 null.
         SetFieldVal(174, 5000);
         SetFieldVal(169, 5000);
         SetFieldChecked(170);
       },
       [] { return F(174) == 0 && F(169) == 0 && FieldChecked(171) && !FieldChecked(170); }},
      {"no capital gains leaves item 17 unanswered", [] {},
       [] { return !FieldChecked(170) && !FieldChecked(171) && IsNull(174); }},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldDefaults();
    c.fill();
    SettleDerivedFields();
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

TEST_F(RecomputeAllTest, OrphanCodesAndTheDepreciationCode) {
  // An amount is present here, so it is the blank itself that gets 82 cleared and not a missing
  // amount.
  SetFieldVal(81, 300);
  SetFieldStr(82, " ");
  SetFieldStr(85, "C");  // 84 is empty
  // Too small to count as an amount, so both it and its code go.
  SetFieldVal(291, 0.005L);
  SetFieldStr(292, "X");
  SetFieldStr(122, "A");  // 121 is empty
  ClearOrphanCodes();
  EXPECT_TRUE(IsNull(82)) << "a single blank is no code";
  EXPECT_TRUE(IsNull(85));
  EXPECT_TRUE(IsNull(291));
  EXPECT_TRUE(IsNull(292));
  EXPECT_TRUE(IsNull(122));

  // S takes a cost, the election Y and an amount in 1384 with none in 1363; amounts in both give
  // M. If the cost, the Y or the amount in 1384 is missing, there is no code.
  const struct {
    Extended cost;
    const char* election;
    Extended group1, group2;
    const char* code;
  } codes[] = {{5000, "Y", 0, 100, "S"}, {5000, "Y", 100, 100, "M"}, {5000, "Y", 100, 0, ""},
               {5000, "N", 0, 100, ""}, {0, "Y", 0, 100, ""}};
  // The store is not cleared between rows, so 2009 still holds the code of the row before. The
  // third row thus checks that the step takes away the M of the second.
  for (const auto& c : codes) {
    SetFieldVal(338, c.cost);
    SetFieldStr(1446, c.election);
    SetFieldVal(1363, c.group1);
    SetFieldVal(1384, c.group2);
    SetDepreciationExpenseCode();
    EXPECT_EQ(GetFieldStr(2009), c.code) << c.election << static_cast<double>(c.group1);
  }
}

// Text in the return that does not convert counts as nothing; the run goes on.
TEST_F(RecomputeAllTest, BadCellsAndDatesFromAFileDoNotStopTheRun) {
  Employee("60000", "15000");
  SetFieldStr(27, "31/02/1970");  // not a date
  SetFieldStr(268, "xx/yy/zzzz");
  SetFieldStr(262, "Citizen");
  SetFieldChecked(860);  // the surcharge questions apply
  // Two rows of five cells. "7O000" has a letter O among its digits; it and "abc" count as
  // nothing, so the first row's last cell, at index 4, becomes "0.00".
  List(2114, {"Shop", "", "7O000", "abc", "", "Stall", "", "20000", "5000", ""});
  List(554, {"Sedan", "lots", "O", "2"});
  EXPECT_NO_THROW(SettleDerivedFields());
  // The car row with unreadable kilometres gives no deduction, so the full salary stays taxable.
  EXPECT_EQ(F(96), 60000);
  EXPECT_EQ(F(555), 0);
  EXPECT_EQ(GetFieldLst(2114)->at(4), "0.00");
  EXPECT_EQ(F(812), 365) << "no valid spouse period: the whole year is without a spouse";
  EXPECT_TRUE(IsNull(121)) << "no valid date of birth: no item A1 either way";
}

TEST_F(RecomputeAllTest, ClearingTheSpouseRecomputesTheReturn) {
  Employee("30000", "5000");
  SetFieldStr(262, "Citizen");
  SetFieldStr(268, "01/07/2006");
  SetFieldVal(270, 20000);
  // Starts at a different value, so that the 6 expected below has to come from the clearing.
  SetFieldVal(819, 1);
  // These 10 days would put 10 in 114 if they were left in place.
  SetFieldVal(531, 10);
  SetFieldChecked(266);
  // No recompute is called after this: ClearSpouseDetails runs it itself, as 96 shows, which
  // nothing above has written.
  ClearSpouseDetails();
  EXPECT_TRUE(IsNull(262));
  EXPECT_TRUE(IsNull(270));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_EQ(F(819), 6);
  EXPECT_TRUE(IsNull(114)) << "the Medicare items are worked out again";
  EXPECT_EQ(F(96), 30000);
}

}  // namespace recomputealltest_cpp
}  // namespace ovix
