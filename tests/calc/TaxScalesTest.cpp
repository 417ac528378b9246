/*
 * Checks the tax scales by income year, residency and age. TaxOnIncome is run over a table of
 * hand-computed amounts, BracketForYear is checked for the band it finds, and TaxCalculators is
 * read directly to see that each year has a calculator. The first three years share one
 * calculator, and a year without one must raise ERangeError from each routine tried here. The
 * tests in the table use no fixture, as the scales need no field store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "calc/MissingTaxScale.h"
#include "calc/TaxScales.h"

namespace ovix {
namespace {

struct TaxCase {
  int year;
  bool resident;
  bool minor;
  double income;
  // The tax-free threshold passed in, which may be below 6,000 for part of a year. The resident
  // minor and non-resident rows give tax that does not depend on it.
  double threshold;
  double tax;
};

// Puts the inputs in words in googletest's output, where a plain struct would appear as bytes.
void PrintTo(const TaxCase& c, std::ostream* os) {
  *os << c.year << (c.resident ? " resident" : " non-resident") << (c.minor ? " minor " : " adult ") << c.income
      << " at threshold " << c.threshold;
}

class TaxOnIncomeTable : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxOnIncomeTable, GivesTheScaleTax) {
  const TaxCase& c = GetParam();
  // The tolerance is far below a cent, so the routine must return unrounded tax: 2,999.99 over a
  // threshold of 2,999.98 gives 0.01 x 0.15 = 0.0015.
  EXPECT_NEAR(TaxOnIncome(c.year, c.resident, c.minor, c.income, c.threshold), c.tax, 1e-9)
      << c.year << " resident=" << c.resident << " minor=" << c.minor << " income=" << c.income
      << " threshold=" << c.threshold;
}

// Short names keep the table rows on one line.
constexpr bool R = true, NR = false, MIN = true, AD = false;

// The gap between a lower threshold and 6,000 has the rate of its year. In 2007, 30,000 at
// threshold 3,000 is 4,350 + 0.15 x 3,000 = 4,800; in 2001, 10,000 at 4,000 is 0.17 x 6,000 =
// 1,020. A resident minor pays nothing up to 416, then 66% of the excess, 0.66 x 584 = 385.44 on
// 1,000, while 2,000 is taxed at 45% from the first dollar.
INSTANTIATE_TEST_SUITE_P(
    Scales, TaxOnIncomeTable,
    ::testing::Values(
        // Resident adult 2007, full threshold; an upper limit belongs to the lower band.
        TaxCase{2007, R, AD, 6000, 6000, 0}, TaxCase{2007, R, AD, 30000, 6000, 4350},
        TaxCase{2007, R, AD, 25000, 6000, 2850}, TaxCase{2007, R, AD, 75000, 6000, 17850},
        TaxCase{2007, R, AD, 150000, 6000, 47850}, TaxCase{2007, R, AD, 200000, 6000, 70350},
        // Part-year threshold: the gap to 6000 is taxed at the gap rate.
        TaxCase{2007, R, AD, 30000, 3000, 4800}, TaxCase{2007, R, AD, 4000, 3000, 150},
        TaxCase{2007, R, AD, 3000, 3000, 0}, TaxCase{2007, R, AD, 100, 0, 15},
        TaxCase{2007, R, AD, 2999.99, 2999.98, 0.0015},
        // Earlier years, resident adult.
        TaxCase{2006, R, AD, 30000, 6000, 4860}, TaxCase{2006, R, AD, 100000, 6000, 30550},
        TaxCase{2006, R, AD, 30000, 0, 5760}, TaxCase{2005, R, AD, 30000, 6000, 5172},
        TaxCase{2005, R, AD, 80000, 3000, 23822}, TaxCase{2004, R, AD, 55000, 6000, 13032},
        TaxCase{2004, R, AD, 70000, 6000, 19707}, TaxCase{2003, R, AD, 30000, 6000, 5380},
        TaxCase{2002, R, AD, 65000, 6000, 17930}, TaxCase{2001, R, AD, 10000, 6000, 680},
        TaxCase{2001, R, AD, 10000, 4000, 1020},
        // Resident minor.
        TaxCase{2007, R, MIN, 416, 6000, 0}, TaxCase{2007, R, MIN, 1000, 6000, 385.44},
        TaxCase{2007, R, MIN, 2000, 6000, 900}, TaxCase{2006, R, MIN, 1445, 6000, 679.14},
        TaxCase{2006, R, MIN, 2000, 6000, 939.53}, TaxCase{2005, R, MIN, 1000, 6000, 385.44},
        TaxCase{2004, R, MIN, 1444, 6000, 678.48}, TaxCase{2004, R, MIN, 1500, 6000, 705},
        // Non-resident adult and minor; the threshold is ignored.
        TaxCase{2007, NR, AD, 30000, 6000, 8750}, TaxCase{2007, NR, AD, 30000, 0, 8750},
        TaxCase{2007, NR, AD, 160000, 0, 56750}, TaxCase{2006, NR, AD, 60000, 0, 18024},
        TaxCase{2005, NR, AD, 21600, 0, 6264}, TaxCase{2004, NR, AD, 60000, 0, 18744},
        TaxCase{2007, NR, MIN, 500, 0, 176.08}, TaxCase{2007, NR, MIN, 1000, 0, 450},
        TaxCase{2006, NR, MIN, 1000, 0, 470}, TaxCase{2004, NR, MIN, 400, 0, 116},
        // A negative income is never taxed.
        TaxCase{2007, R, AD, -500, 6000, 0}, TaxCase{2007, R, AD, -500, 0, 0}, TaxCase{2007, R, MIN, -500, 6000, 0},
        TaxCase{2007, NR, AD, -500, 0, 0}, TaxCase{2007, NR, MIN, -500, 0, 0}, TaxCase{2003, R, AD, -1, 6000, 0},
        // The empty scales of 2001 to 2003 tax nothing.
        TaxCase{2002, R, MIN, 5000, 6000, 0}, TaxCase{2001, NR, AD, 5000, 0, 0}));

TEST(TaxScales, YearsOutsideTheTableAreARangeError) {
  // The years next to either end of the table catch an index that is off by one; 0 and -2007 would
  // give a negative index.
  for (int year : {2000, 2008, 0, -2007}) {
    try {
      TaxOnIncome(year, true, false, 30000, 6000);
      FAIL() << "no error for " << year;
    } catch (const ERangeError& e) {
      // The text is part of the contract: the estimate shows the same sentence to the user in its
      // error box.
      EXPECT_EQ(std::string(e.what()), "Invalid tax year for tax calculation: " + std::to_string(year));
    }
    double a = 1, b = 1, c = 1;
    EXPECT_THROW(BracketForYear(year, true, false, 1000, a, b, c), ERangeError);
  }
}

// The table's years are the scales' own: each has its calculator. A year left without one
// (the income year moved on past the last scale) is the same range error as a year outside
// the table, from every routine that takes a year: never a read through an empty entry.
TEST(TaxScales, EveryYearOfTheTableHasItsScalesAndAYearWithoutThemIsARangeError) {
  // The test looks into TaxCalculators itself, so the table must be filled before the first entry
  // is read.
  BuildTaxScales();
  // One entry for each year from first to last, which makes year - FirstTaxYear a valid index for
  // all of them.
  ASSERT_EQ(std::size(TaxCalculators), static_cast<std::size_t>(LastTaxYear - FirstTaxYear + 1));
  for (int year = FirstTaxYear; year <= LastTaxYear; ++year) {
    EXPECT_NE(TaxCalculators[year - FirstTaxYear], nullptr) << year;
    EXPECT_NO_THROW(TaxOnIncome(year, true, false, 30000, 6000)) << year;
  }
  for (int year : {LastTaxYear, 2004, FirstTaxYear}) {
    SCOPED_TRACE(year);
    // Lives for one pass of the loop, so each year is tried with the others in place.
    const testing::MissingTaxScale missing(year);
    const std::string error = "Invalid tax year for tax calculation: " + std::to_string(year);
    double a = 1, b = 1, c = 1;
    // The lambdas refer to this pass's variables and are called before it ends.
    const std::function<void()> calls[] = {
        [&] { TaxCalculatorForYear(year); },
        [&] { TaxOnIncome(year, true, false, 30000, 6000); },
        [&] { TaxOnIncome(year, false, true, 500, 0); },
        [&] { BracketForYear(year, true, false, 1000, a, b, c); },
    };
    for (const auto& call : calls) {
      try {
        call();
        // ADD_FAILURE records the failure and goes on, so the remaining routines are still tried;
        // FAIL would leave the test.
        ADD_FAILURE() << "no error";
      } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), error);
      }
    }
    // The out parameter keeps its starting value, as the error is raised before any result is
    // written.
    EXPECT_EQ(a, 1);
  }
  // Put back, the year is worked out again.
  EXPECT_EQ(TaxOnIncome(LastTaxYear, true, false, 30000, 6000), 4350);
}

TEST(TaxScales, TheFirstThreeYearsShareOneCalculator) {
  // Addresses are compared, not contents, because the point is that it is one object.
  EXPECT_EQ(&TaxCalculatorForYear(2001), &TaxCalculatorForYear(2002));
  EXPECT_EQ(&TaxCalculatorForYear(2002), &TaxCalculatorForYear(2003));
  EXPECT_NE(&TaxCalculatorForYear(2003), &TaxCalculatorForYear(2004));
  BuildTaxScales();  // a second build changes nothing
  EXPECT_EQ(&TaxCalculatorForYear(2001), TaxCalculators[0]);
}

struct BandCase {
  double income;
  double taxAtThreshold;
  double rate;
  double lowerLimit;
};

TEST(TaxScales, BracketForYearFindsTheBandOfTheIncome) {
  // An upper limit belongs to the band below it: 25,000 is still in the 15% band that starts at
  // 6,000, and 25,000.50 is the first case at 30%. The tax is then taxAtThreshold + rate x (income
  // - lowerLimit), here 2,850 + 0.15. Zero and negative incomes fall into the band without tax.
  const BandCase cases[] = {
      {0, 0, 0, 0},           {-10, 0, 0, 0},          {6000, 0, 0, 0},
      {6000.01, 0, 0.15, 6000}, {25000, 0, 0.15, 6000}, {25000.5, 2850, 0.30, 25000},
      {150001, 47850, 0.45, 150000}, {1e12, 47850, 0.45, 150000},
  };
  for (const BandCase& c : cases) {
    // Starting at -1, a value no case expects, shows that all three results are written even when
    // they are 0.
    double tat = -1, rate = -1, lower = -1;
    BracketForYear(2007, true, false, c.income, tat, rate, lower);
    EXPECT_EQ(tat, c.taxAtThreshold) << c.income;
    EXPECT_EQ(rate, c.rate) << c.income;
    EXPECT_EQ(lower, c.lowerLimit) << c.income;
  }
  const TTaxBrackets& ra = TaxCalculatorForYear(2007).ScaleFor(true, false);
  // The bands end at 0, 6,000, 25,000, 75,000 and 150,000, and the sixth has no upper limit, so a
  // search through them always ends in a band.
  EXPECT_EQ(ra.Count(), 6);
  EXPECT_EQ(ra.GetBracket(0).UpperLimit, 0);
  EXPECT_EQ(ra.GetBracket(5).UpperLimit, NoUpperLimit);
  // An empty scale still has one band, so a lookup finds something and the tax comes to 0.
  EXPECT_EQ(TaxCalculatorForYear(2002).ScaleFor(false, true).Count(), 1);
}

}  // namespace
}  // namespace ovix
