/*
 * Checks how much of a person's super contributions is deductible, how that sum is shared among
 * the table rows, and which contribution dates are accepted. The calculation takes its rows as an
 * argument but reads the date of birth from field 27 of the store, so each case must set that
 * field before calling. The age at the latest contribution selects the limit, and the date of
 * birth also fixes the last day on which a contribution counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/SuperContributions.h"

namespace ovix {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A row of the contributions table: date and amount; the fund's details do not count.
std::vector<std::string> Paid(const std::string& date, const std::string& amount) {
  // The calculation finds the date in the first column and the amount in the sixth, so these
  // positions must match the table's layout.
  return {date, "Fund", "A1", "", "", amount, ""};
}

class SuperContributionsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(SuperContributionsTest, DeductionIsTheThresholdAndThreeQuartersOfTheRestWithinTheAgeLimit) {
  struct Case {
    const char* what;
    const char* birth;
    Rows rows;
    Extended deductible;
    std::vector<std::string> cells;
  };
  // The first 5,000 counts in full and the rest at three quarters: 8,000 gives 5,000 + 2,250 =
  // 7,250. Rows use up the threshold and the limit in order, so 3,000 keeps its full value and the
  // next 5,000 gets 2,000 + 2,250 = 4,250. At age 30, 20,000 would give 16,250, so the first row
  // takes the whole limit of 15,260 and the second gets 0. Rounding applies to the total, not the
  // cell: 4,999.50 becomes 5,000 but its cell stays "4999.5".
  const std::vector<Case> cases = {
      {"8,000 at age 40", "01/01/1967", {Paid("01/08/2006", "3000"), Paid("01/09/2006", "5000")}, 7250,
       {"3000", "4250"}},
      {"30,000 at age 30 is cut to the age limit", "01/01/1977",
       {Paid("01/08/2006", "20000"), Paid("01/09/2006", "10000")}, 15260, {"15260", "0"}},
      {"a half dollar is raised", "01/01/1967", {Paid("01/08/2006", "4999.50")}, 5000, {"4999.5"}},
      {"past the threshold every dollar counts three quarters", "01/01/1967",
       {Paid("01/08/2006", "6000"), Paid("01/09/2006", "1000")}, 6500, {"5750", "750"}},
      {"a row without a date takes no share", "01/01/1967", {{"", "Fund", "A1", "", "", "800", "9"}}, 800, {""}},
      {"blank rows keep their places", "01/01/1967", {{"", "", "", "", "", "", ""}, Paid("01/08/2006", "100")}, 100,
       {"", "100"}},
  };
  for (const Case& c : cases) {
    SetFieldStr(27, c.birth);
    const SuperDeduction d = CalcSuperDeduction(c.rows);
    EXPECT_TRUE(d.eligible) << c.what;
    EXPECT_EQ(d.deductible, c.deductible) << c.what;
    EXPECT_EQ(d.rowDeductions, c.cells) << c.what;
  }
}

TEST_F(SuperContributionsTest, TheAgeLimitIsTakenAtTheLatestContribution) {
  struct Case {
    const char* latest;
    Extended limit;
  };
  // Born 1 January 1972: 34 until the end of 2006, 35 from 1 January 2007.
  SetFieldStr(27, "01/01/1972");
  for (const Case& c : {Case{"31/12/2006", 15260}, Case{"01/01/2007", 42385}}) {
    // 200,000 alone would give 5,000 + 146,250 = 151,250, above every limit, so the result is the
    // limit itself. The extra contribution of 1 only moves the latest date.
    const SuperDeduction d = CalcSuperDeduction({Paid("01/08/2006", "200000"), Paid(c.latest, "1")});
    EXPECT_EQ(d.deductible, c.limit) << c.latest;
  }
  SetFieldStr(27, "01/01/1957");  // 49, then 50
  EXPECT_EQ(CalcSuperDeduction({Paid("31/12/2006", "200000")}).deductible, 42385);
  EXPECT_EQ(CalcSuperDeduction({Paid("01/01/2007", "200000")}).deductible, 105113);
  // The bands change at 35 and at 50, so each is checked on both sides of the change.
  EXPECT_EQ(SuperAgeLimit(34), 15260);
  EXPECT_EQ(SuperAgeLimit(35), 42385);
  EXPECT_EQ(SuperAgeLimit(49), 42385);
  EXPECT_EQ(SuperAgeLimit(50), 105113);
}

TEST_F(SuperContributionsTest, ContributionsCountUntilThe28thOfTheMonthAfterTheSeventiethBirthday) {
  SetFieldStr(27, "15/03/1937");
  // Guards the dereference below, which is undefined for an empty optional.
  ASSERT_TRUE(SuperContributionCutoff().has_value());
  EXPECT_EQ(dates::DateToStr(*SuperContributionCutoff()), "28/04/2007");
  struct Case {
    const char* date;
    SuperDateProblem problem;
  };
  // The seventieth birthday is 15 March 2007, so the last day is 28 April 2007. 1 July 2007 is
  // past that day too but is reported as outside the year, so the year is what gets reported when
  // both apply. Text that is not a date raises no problem here.
  const Case cases[] = {
      {"28/04/2007", SuperDateProblem::None},
      {"01/05/2007", SuperDateProblem::AfterCutoff},
      {"30/06/2006", SuperDateProblem::OutsideYearBefore},
      {"01/07/2007", SuperDateProblem::OutsideYearAfter},
      {"not a date", SuperDateProblem::None},
      {"", SuperDateProblem::None},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckSuperContributionDate(c.date), c.problem) << c.date;
}

TEST_F(SuperContributionsTest, WithoutAValidDateOfBirthNoContributionIsDeductible) {
  // An empty field, a day that does not exist and an entry mask left blank all count as no date of
  // birth.
  for (const char* birth : {"", "31/02/1960", "  /  /    "}) {
    SetFieldStr(27, birth);
    EXPECT_FALSE(SuperContributionCutoff().has_value()) << birth;
    const SuperDeduction d = CalcSuperDeduction({Paid("01/08/2006", "3000")});
    EXPECT_FALSE(d.eligible) << birth;
    EXPECT_EQ(d.deductible, 0) << birth;
    // The row still gets its cell, left blank, so the cells stay in step with the table.
    EXPECT_EQ(d.rowDeductions, std::vector<std::string>{""}) << birth;
    // No date can then lie past a last day, so no row is emptied for it.
    EXPECT_EQ(CheckSuperContributionDate("30/06/2007"), SuperDateProblem::None) << birth;
  }
}

}  // namespace
}  // namespace ovix
