/*
 * Checks how the table and return totals turn raw table cells and single fields into the amounts
 * and texts of the return. A test puts a flat list of strings in a field, calls one Total
 * function, then reads the fields it wrote, and sometimes the list's own cells, which totalling
 * may change. The store is global state shared by these calls, so it is created before a test and
 * freed after it, and later steps within a test build on what earlier ones left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/FieldStore.h"
#include "store/ReturnTotals.h"

namespace ovix {
namespace {

class ReturnTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }

  // The list is passed on as a unique_ptr, so the field's setter takes ownership and callers keep
  // their own copy of the cells.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  // The reference points into the field's list, so use it before that field gets another list. A
  // bad index throws through at().
  static const std::string& Cell(int field, std::size_t index) { return GetFieldLst(field)->at(index); }
};

TEST_F(ReturnTotalsTest, SalaryTableFillsFourPayersAndGathersTheRest) {
  SetFieldVal(40, 12);  // a number left in the ABN field from before
  StringList rows;
  for (int i = 1; i <= 6; ++i) {
    // Eight cells make a row. Row 2 alone has 100 and "T", and row 6 alone has 1999, so fields 58,
    // 1435 and 60 each trace to a single row.
    const StringList cells = {std::to_string(i) + "1111111111", "Payer " + std::to_string(i),
                              std::to_string(i * 1000),         i == 2 ? "100" : "",
                              i == 2 ? "T" : "",                std::to_string(i == 6 ? 1999 : 0),
                              std::to_string(i * 100),          std::string()};
    for (const std::string& cell : cells) {
      rows.push_back(cell);
    }
  }
  // A row with only a payer's name is not a payer.
  for (const char* cell : {"", "Name only", "", "", "", "", "", ""}) rows.push_back(cell);
  List(404, rows);
  TotalSalaryWagesTable();
  EXPECT_EQ(GetFieldStr(40), "11111111111");
  EXPECT_EQ(GetFieldVal(41), 100);
  EXPECT_EQ(GetFieldVal(42), 1000);
  EXPECT_EQ(GetFieldStr(49), "41111111111");
  EXPECT_EQ(GetFieldVal(51), 4000);
  // Payers 5 and 6 share the last place, so the text replaces a single payer's details and their
  // amounts are added.
  EXPECT_EQ(GetFieldStr(52), "See Attachments");
  EXPECT_EQ(GetFieldVal(53), 500 + 600);
  EXPECT_EQ(GetFieldVal(54), 5000 + 6000);
  EXPECT_EQ(GetFieldVal(58), 100);
  EXPECT_EQ(GetFieldVal(60), 99);  // Int(1,999 x 0.05)
  EXPECT_EQ(GetFieldStr(1435), "T");
}

TEST_F(ReturnTotalsTest, CarTables) {
  List(554, {"Car", "6000", "O", "2", "Rotary", "1000", "X", "1"});
  TotalCarCentsPerKmTable();
  EXPECT_EQ(GetFieldVal(555), 3450);
  // Totalling writes back to the table: the 6000 entered becomes 5000.
  EXPECT_EQ(Cell(554, 1), "5000");

  List(556, {"Car", "60000", "0", "6000"});
  TotalCarTwelvePercentTable();
  // Both cells are rewritten before the result is taken: 60000 becomes 57009 and 0 becomes 365.
  // Then 57009 x 0.12 = 6841.08, which gives 6841.
  EXPECT_EQ(Cell(556, 1), "57009");
  EXPECT_EQ(Cell(556, 2), "365");
  EXPECT_EQ(GetFieldVal(557), 6841);

  SetFieldVal(555, 800);
  SetFieldVal(557, 800);
  TotalCarExpenses();
  EXPECT_EQ(GetFieldStr(82), "S");
  EXPECT_EQ(GetFieldVal(81), 1600);
  // The equal 800s gave "S"; 900 exceeds both, and the letter changes.
  SetFieldVal(561, 900);
  TotalCarExpenses();
  EXPECT_EQ(GetFieldStr(82), "B");
}

TEST_F(ReturnTotalsTest, SelfEducationFirst250) {
  struct Case {
    Extended a, c, total;
  };
  // The part of 250 not covered by c comes off a, but never takes it below zero. For 400 and 100:
  // 250 - 100 = 150, then 400 - 150 + 100 = 350. With c at 300 nothing comes off, giving 700.
  for (const Case& k : {Case{400, 100, 350}, Case{400, 300, 700}, Case{100, 0, 0}, Case{0, 50, 50}}) {
    ClearAllFields();
    SetFieldVal(565, k.a);
    SetFieldVal(569, k.c);
    TotalSelfEducation();
    EXPECT_EQ(GetFieldVal(86), k.total) << static_cast<double>(k.a) << " " << static_cast<double>(k.c);
  }
}

TEST_F(ReturnTotalsTest, MedicalExpensesAboveTheThreshold) {
  List(500, {"Doctor", "2000", "600", "", "", "50", "50", ""});
  TotalMedicalExpensesTable();
  EXPECT_EQ(GetFieldVal(221), 0);  // net 1,400
  EXPECT_EQ(Cell(500, 3), "1400");
  EXPECT_EQ(Cell(500, 7), "");  // no description: the cell is left alone
  // The net is now 2600 - 600 = 2000, enough to give an amount where 1400 gave none.
  List(500, {"Doctor", "2600", "600", ""});
  TotalMedicalExpensesTable();
  EXPECT_EQ(GetFieldVal(221), 100);
}

TEST_F(ReturnTotalsTest, OtherIncomeCategories) {
  SetFieldVal(563, 250);
  SetFieldVal(412, 100);
  SetFieldVal(413, 300);
  SetFieldVal(550, 20);
  TotalOtherIncome();
  EXPECT_EQ(GetFieldStr(204), "Non Qualifiyng ETP component");
  SetFieldVal(550, -20);
  TotalOtherIncome();
  EXPECT_EQ(GetFieldStr(202), "Balancing Adj on sale of Car");
  EXPECT_EQ(GetFieldVal(203), 250);
  EXPECT_EQ(GetFieldVal(207), ZeroMarker);
  // The one category 2 amount is now negative: the text of the positive amount goes.
  EXPECT_EQ(GetFieldStr(204), "");
  List(447, {"Arrears", "1000", "200", ""});
  List(846, {"Arrears 2", "500", "50", ""});
  TotalOtherIncome();
  EXPECT_EQ(GetFieldStr(202), "See Attachments");
  // The 250 still in field 563 plus 1000 from list 447. Field 206 adds the third cells of both
  // lists, 200 + 50, and field 963 their second cells, 1000 + 500.
  EXPECT_EQ(GetFieldVal(203), 1250);
  EXPECT_EQ(GetFieldStr(204), "See Attachments");
  EXPECT_EQ(GetFieldVal(206), 250);
  EXPECT_EQ(GetFieldVal(963), 1500);
  EXPECT_EQ(GetFieldType(963), dtCurrency);
}

TEST_F(ReturnTotalsTest, TablesWithDescriptionFields) {
  // Rows are ten cells long; the lone "partial" at the end does not fill a row and adds nothing.
  List(408, {"Pension A", "100", "10", "", "5", "", "", "", "", "1.5", "Pension B", "200", "20", "", "5", "", "",
             "", "", "1.0", "Pension C", "300", "30", "", "", "", "", "", "", "0", "partial"});
  TotalPensionsAnnuitiesTable();
  EXPECT_EQ(GetFieldStr(69), "See Attachments");
  EXPECT_EQ(GetFieldVal(71), 600);
  EXPECT_EQ(GetFieldVal(70), 60);
  EXPECT_EQ(GetFieldVal(92), 10);
  EXPECT_EQ(GetFieldVal(499), 2);  // 2.5 rounds to even
  // "abc" is not a number and counts as zero, so the total is 300 + 200.
  List(462, {"  Premiums ", "I", "300", "Tools", "O", "200", "Debt", "D", "abc"});
  TotalOtherDeductionsTable();
  EXPECT_EQ(GetFieldStr(215), "See Attachments");
  EXPECT_EQ(GetFieldVal(217), 500);
  EXPECT_EQ(GetFieldVal(2053), 300);
  EXPECT_EQ(GetFieldVal(2061), 300);
  List(462, {"  Premiums ", "I", "300"});
  TotalOtherDeductionsTable();
  // With one row its own description is used, trimmed of blanks.
  EXPECT_EQ(GetFieldStr(215), "Premiums");
}

// Items 10 and 11 are whole dollars, the cents dropped, wherever their tables are totalled
// (the pre-fill and the import write through the table totals): the TFN amounts withheld
// keep their cents. A sum a binary hair below a whole cent counts as that cent.
TEST_F(ReturnTotalsTest, InterestAndDividendsAreWholeDollarsButTheTfnAmounts) {
  struct Case {
    const char* what;
    StringList interest;
    Extended gross, tfn;
  };
  const Case cases[] = {
      {"downloaded", {"Harbour Bank", "122.80", "12.35", "Y", "1", "245.60", "24.70", "0"}, 122, 12.35L},
      {"two rows adding to whole dollars",
       {"A", "10.10", "0", "N", "N/A", "N/A", "N/A", "1", "B", "20.90", "0", "N", "N/A", "N/A", "N/A", "1"}, 31, 0},
      {"below a dollar", {"A", "0.99", "", "N", "N/A", "N/A", "N/A", "1"}, 0, 0},
  };
  // Fields are not cleared between cases, so the last one also shows that a zero total overwrites
  // the earlier 31.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    List(409, c.interest);
    TotalInterestTable();
    EXPECT_EQ(GetFieldVal(73), c.gross);
    EXPECT_EQ(GetFieldVal(74), c.tfn);
  }
  List(508, {"Mining", "100.55", "700.99", "300.42", "10.25", "Y", "1", "", "", "", "", "0"});
  TotalDividendsTable();
  EXPECT_EQ(GetFieldVal(75), 100);
  EXPECT_EQ(GetFieldVal(76), 700);
  EXPECT_EQ(GetFieldVal(77), 300);
  EXPECT_EQ(GetFieldVal(78), 10.25L);
}

TEST_F(ReturnTotalsTest, ReturnTotalsSkipEnteredZeros) {
  SetFieldVal(42, 50000);
  // The marker is read back as a value of its own, so a plain sum would include it; income must
  // stay at 50000.
  SetFieldVal(73, ZeroMarker);
  SetFieldVal(81, 1000);
  SetFieldVal(208, 500);
  EXPECT_EQ(TotalIncome(), 50000);
  EXPECT_EQ(CalcTaxableIncome(), 48500);
  const int fields[] = {42, 81, 73};
  // The count of 2 stops the sum before field 73: 50000 + 1000.
  EXPECT_EQ(SumFieldArray(fields, 2), 51000);
  List(449, {"Trip", "100.5", "Trip 2", "200"});
  TotalTravelExpensesTable();
  EXPECT_EQ(GetFieldVal(83), 300);  // 300.5 rounds to even
  SetFieldVal(951, 1000);
  List(453, {"Union fees", "250"});
  TotalOtherWorkExpensesTable();
  // The 1000 in field 951 is added to the table's 250.
  EXPECT_EQ(GetFieldVal(591), 1250);
}

}  // namespace
}  // namespace ovix
