/*
 * Works out income tax from banded scales kept per income year, one for each mix of resident or
 * not and adult or minor. A request goes from the year to its calculator, from there to a scale,
 * and then to the band holding the income; the tax is the band's base amount plus its rate on the
 * excess over the band below. The year lookup builds the tables on first use, so callers need no
 * set-up call. The store owns the scales and calculators, and the year table merely points into
 * it.
 */
#include "calc/TaxScales.h"

#include <algorithm>
#include <array>
#include <string>

#include "store/Format.h"
#include "store/Rounding.h"

namespace ovix {

// Indexed by year less FirstTaxYear. A slot is null until the scales are built, and stays null for
// a year given no calculator.
TTaxCalculator* TaxCalculators[LastTaxYear - FirstTaxYear + 1] = {};

namespace taxscales_cpp {

// Owner of every scale and calculator; they live for the whole run.
struct ScaleStore {
  // Growing the vector moves the unique_ptrs but not the objects, so raw pointers handed out
  // earlier remain valid.
  std::vector<std::unique_ptr<TTaxBrackets>> scales;
  std::vector<std::unique_ptr<TTaxCalculator>> calculators;
  bool built = false;
};

ScaleStore& Store() {
  static ScaleStore store;
  return store;
}

template <class T>
TTaxBrackets* MakeScale(const std::vector<BracketDesc>& bands, double fullThreshold = 0, double gapRate = 0) {
  auto scale = std::make_unique<T>(bands, fullThreshold, gapRate);
  // Taken before the move, which leaves the local pointer empty.
  TTaxBrackets* raw = scale.get();
  Store().scales.push_back(std::move(scale));
  return raw;
}

// The year is not checked here; it must lie between FirstTaxYear and LastTaxYear.
void SetYear(int year, TTaxCalculator* calculator) { TaxCalculators[year - FirstTaxYear] = calculator; }

// All four parameters have the same type, so a swapped pair would compile and quietly tax people
// on the wrong scale.
TTaxCalculator* MakeCalculator(TTaxBrackets* residentAdult, TTaxBrackets* residentMinor,
                               TTaxBrackets* nonResidentAdult, TTaxBrackets* nonResidentMinor) {
  auto calc = std::make_unique<TTaxCalculator>(residentAdult, residentMinor, nonResidentAdult, nonResidentMinor);
  TTaxCalculator* raw = calc.get();
  Store().calculators.push_back(std::move(calc));
  return raw;
}

constexpr double kTop = NoUpperLimit;

}  // namespace taxscales_cpp

TTaxBrackets::TTaxBrackets(const std::vector<BracketDesc>& bands, double fullThreshold, double gapRate)
    : FullThreshold(fullThreshold), GapRate(gapRate) {
  bands_.reserve(bands.size() + 1);
  // This zero band at index 0 puts the real bands at 1 and up, so the first of them also has a
  // predecessor to supply its lower limit.
  bands_.emplace_back(0.0, 0.0, 0.0);
  for (const BracketDesc& b : bands) AddBracket(b.upperLimit, b.taxAtThreshold, b.rate);
}

// Bands must be added with rising limits, because the search stops at the first limit that is not
// below the income.
void TTaxBrackets::AddBracket(double upperLimit, double taxAtThreshold, double rate) {
  bands_.emplace_back(upperLimit, taxAtThreshold, rate);
}

int TTaxBrackets::FindBracketIndex(double income) const {
  if (Count() < 2) return 0;  // a scale without bands: only the zero band
  // A limit belongs to its own band: 25,000 on the 2007 resident adult scale is still taxed at
  // 0.15. The last band is never compared, so it takes whatever exceeds the others.
  int i = 1;
  while (i < Count() - 1 && bands_[static_cast<std::size_t>(i)].UpperLimit < income) ++i;
  return i;
}

void TTaxBrackets::GetBracketFor(double income, double& taxAtThreshold, double& rate, double& lowerLimit) const {
  const int i = FindBracketIndex(income);
  const TTaxBracket& b = bands_[static_cast<std::size_t>(i)];
  taxAtThreshold = b.TaxAtThreshold;
  rate = b.Rate;
  lowerLimit = i > 0 ? bands_[static_cast<std::size_t>(i - 1)].UpperLimit : 0.0;
}

double TTaxBrackets::TaxFor(double income, double /*threshold*/) const {
  double tat = 0, rate = 0, lower = 0;
  GetBracketFor(income, tat, rate, lower);
  const long double tax = (static_cast<long double>(income) - lower) * rate + tat;
  return tax > 0 ? static_cast<double>(tax) : 0.0;
}

double TResidentNonMinorTaxBrackets::TaxFor(double income, double threshold) const {
  if (income <= threshold) return 0.0;
  double tat = 0, rate = 0, lower = 0;
  GetBracketFor(income, tat, rate, lower);
  long double tax = (static_cast<long double>(income) - lower) * rate + tat;
  // The bands assume the full threshold, so a lower one adds tax on the gap. In 2007, 30,000 gives
  // 2,850 + 1,500 = 4,350; a threshold of 4,000 adds 2,000 x 0.15, making 4,650. An income of
  // 5,000 is charged on 1,000 only, hence the min.
  if (threshold < FullThreshold) {
    // The income between the reduced threshold and the full one, at the gap rate,
    // rounded to ten-thousandths of a dollar (halves to even).
    const long double gap = (std::min<long double>(income, FullThreshold) - threshold) * GapRate;
    const std::int64_t gapTt = Round(gap * 10000);
    tax = (tax * 10000 + static_cast<long double>(gapTt)) / 10000;
  }
  return static_cast<double>(tax);
}

const TTaxBrackets& TTaxCalculator::ScaleFor(bool resident, bool minor) const {
  if (resident) return minor ? *residentMinor_ : *residentAdult_;
  return minor ? *nonResidentMinor_ : *nonResidentAdult_;
}

// RunTaxEstimate calls this on every run; the flag stops later calls from adding a second set of
// scales.
void BuildTaxScales() {
  using namespace taxscales_cpp;
  ScaleStore& s = Store();
  if (s.built) return;
  s.built = true;

  // 2007
  {
    // 588.15 is 0.45 of the whole 1,307, so above that limit the rate in effect falls on all the
    // income: 2,000 gives 900.
    TTaxBrackets* rm = MakeScale<TTaxBrackets>({{416, 0, 0}, {1307, 0, 0.66}, {kTop, 588.15, 0.45}});
    // Each band is upper limit, tax at its lower limit, rate. The middle figure must equal the tax
    // of the bands below: 25,000 x 0.29 = 7,250, and 50,000 x 0.30 more makes 22,250.
    TTaxBrackets* na = MakeScale<TNonResidentTaxBrackets>(
        {{25000, 0, 0.29}, {75000, 7250, 0.30}, {150000, 22250, 0.40}, {kTop, 52250, 0.45}});
    TTaxBrackets* nm = MakeScale<TNonResidentTaxBrackets>({{416, 0, 0.29}, {732, 120.64, 0.66}, {kTop, 329.40, 0.45}});
    TTaxBrackets* ra = MakeScale<TResidentNonMinorTaxBrackets>(
        {{6000, 0, 0}, {25000, 0, 0.15}, {75000, 2850, 0.30}, {150000, 17850, 0.40}, {kTop, 47850, 0.45}}, 6000,
        0.15);
    SetYear(2007, MakeCalculator(ra, rm, na, nm));
  }
  // 2006
  {
    TTaxBrackets* rm = MakeScale<TTaxBrackets>({{416, 0, 0}, {1445, 0, 0.66}, {kTop, 678.68, 0.47}});
    TTaxBrackets* na = MakeScale<TNonResidentTaxBrackets>(
        {{21600, 0, 0.29}, {58000, 6264, 0.30}, {70000, 17184, 0.42}, {kTop, 22224, 0.47}});
    TTaxBrackets* nm = MakeScale<TNonResidentTaxBrackets>({{416, 0, 0.29}, {810, 120.64, 0.66}, {kTop, 380.70, 0.47}});
    TTaxBrackets* ra = MakeScale<TResidentNonMinorTaxBrackets>(
        {{6000, 0, 0}, {21600, 0, 0.15}, {63000, 2340, 0.30}, {95000, 14760, 0.42}, {kTop, 28200, 0.47}}, 6000,
        0.15);
    SetYear(2006, MakeCalculator(ra, rm, na, nm));
  }
  // 2005
  {
    TTaxBrackets* rm = MakeScale<TTaxBrackets>({{416, 0, 0}, {1445, 0, 0.66}, {kTop, 678.68, 0.47}});
    TTaxBrackets* na = MakeScale<TNonResidentTaxBrackets>(
        {{21600, 0, 0.29}, {58000, 6264, 0.30}, {70000, 17184, 0.42}, {kTop, 22224, 0.47}});
    TTaxBrackets* nm = MakeScale<TNonResidentTaxBrackets>({{416, 0, 0.29}, {810, 120.64, 0.66}, {kTop, 380.70, 0.47}});
    // The closing gap rate matches the lowest taxed band, 0.17 here and 0.15 in 2006; change both
    // together, along with the base amounts built on them.
    TTaxBrackets* ra = MakeScale<TResidentNonMinorTaxBrackets>(
        {{6000, 0, 0}, {21600, 0, 0.17}, {58000, 2652, 0.30}, {70000, 13572, 0.42}, {kTop, 18612, 0.47}}, 6000,
        0.17);
    SetYear(2005, MakeCalculator(ra, rm, na, nm));
  }
  // 2004
  {
    TTaxBrackets* rm = MakeScale<TTaxBrackets>({{416, 0, 0}, {1444, 0, 0.66}, {kTop, 678.68, 0.47}});
    TTaxBrackets* na = MakeScale<TNonResidentTaxBrackets>(
        {{21600, 0, 0.29}, {52000, 6264, 0.30}, {62500, 15384, 0.42}, {kTop, 19794, 0.47}});
    TTaxBrackets* nm = MakeScale<TNonResidentTaxBrackets>({{416, 0, 0.29}, {810, 120.64, 0.66}, {kTop, 380.70, 0.47}});
    TTaxBrackets* ra = MakeScale<TResidentNonMinorTaxBrackets>(
        {{6000, 0, 0}, {21600, 0, 0.17}, {52000, 2652, 0.30}, {62500, 11772, 0.42}, {kTop, 16182, 0.47}}, 6000,
        0.17);
    SetYear(2004, MakeCalculator(ra, rm, na, nm));
  }
  // 2001 to 2003: one calculator; only the resident adult scale has bands.
  {
    // Without bands the lookup finds just the zero band, so base tax, rate and lower limit come
    // back as 0.
    TTaxBrackets* rm = MakeScale<TTaxBrackets>({});
    TTaxBrackets* na = MakeScale<TNonResidentTaxBrackets>({});
    TTaxBrackets* nm = MakeScale<TNonResidentTaxBrackets>({});
    TTaxBrackets* ra = MakeScale<TResidentNonMinorTaxBrackets>(
        {{6000, 0, 0}, {20000, 0, 0.17}, {50000, 2380, 0.30}, {60000, 11380, 0.42}, {kTop, 15580, 0.47}}, 6000,
        0.17);
    TTaxCalculator* shared = MakeCalculator(ra, rm, na, nm);
    SetYear(2001, shared);
    SetYear(2002, shared);
    SetYear(2003, shared);
  }
}

// The range is tested before the table is indexed. RunTaxEstimate catches the ERangeError, empties
// its results and shows the message.
const TTaxCalculator& TaxCalculatorForYear(int year) {
  BuildTaxScales();
  // A year without a calculator in the table has no scale either.
  const TTaxCalculator* calculator =
      year < FirstTaxYear || year > LastTaxYear ? nullptr : TaxCalculators[year - FirstTaxYear];
  if (!calculator) {
    throw ERangeError(Format("Invalid tax year for tax calculation: %d", {static_cast<long long>(year)}));
  }
  return *calculator;
}

double TaxByScale(const TTaxCalculator& calculator, bool resident, bool minor, double income, double threshold) {
  return calculator.ScaleFor(resident, minor).TaxFor(income, threshold);
}

double TaxOnIncome(int year, bool resident, bool minor, double income, double threshold) {
  return TaxByScale(TaxCalculatorForYear(year), resident, minor, income, threshold);
}

// Takes no tax-free threshold, so the figures are the plain band's, without the gap charge that
// TaxOnIncome may include.
void BracketForYear(int year, bool resident, bool minor, double income, double& taxAtThreshold, double& rate,
                    double& lowerLimit) {
  TaxCalculatorForYear(year).ScaleFor(resident, minor).GetBracketFor(income, taxAtThreshold, rate, lowerLimit);
}

}  // namespace ovix
