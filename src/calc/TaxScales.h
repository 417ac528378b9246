#pragma once
// Marginal rate scales of the income years 2001 to 2007 (an income year is named by the
// calendar year in which it ends). Each year has four scales: resident adult, resident
// minor, non-resident adult and non-resident minor. They are built once at start-up and
// live for the whole run.
#include <memory>
#include <stdexcept>
#include <vector>

namespace ovix {

// A year outside 2001 to 2007 asked of the tax scales.
class ERangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};

// One band of a scale.
class TTaxBracket {
 public:
  TTaxBracket(double upperLimit, double taxAtThreshold, double rate)
      : TaxAtThreshold(taxAtThreshold), Rate(rate), UpperLimit(upperLimit) {}
  double TaxAtThreshold;  // tax on an income equal to the band's lower limit
  double Rate;            // marginal rate as a fraction
  double UpperLimit;      // highest income in the band
};

// The upper limit of every top band: no limit.
inline constexpr double NoUpperLimit = 1.7e308;

// Bands as (upper limit, tax at threshold, rate), in ascending order.
struct BracketDesc {
  double upperLimit;
  double taxAtThreshold;
  double rate;
};

// One scale: a zero band at index 0, then the given bands. The lower limit of band i is
// the upper limit of band i - 1.
class TTaxBrackets {
 public:
  TTaxBrackets(const std::vector<BracketDesc>& bands, double fullThreshold, double gapRate);
  virtual ~TTaxBrackets() = default;
  TTaxBrackets(const TTaxBrackets&) = delete;
  TTaxBrackets& operator=(const TTaxBrackets&) = delete;

  void AddBracket(double upperLimit, double taxAtThreshold, double rate);
  int Count() const { return static_cast<int>(bands_.size()); }
  const TTaxBracket& GetBracket(int index) const { return bands_.at(static_cast<std::size_t>(index)); }
  // Index of the band the income falls in (an income equal to an upper limit belongs to
  // the lower band; anything above the last limit to the top band). 0 only for a scale
  // without bands.
  int FindBracketIndex(double income) const;
  // Tax at threshold, rate and lower limit of the income's band (all 0 for a scale
  // without bands).
  void GetBracketFor(double income, double& taxAtThreshold, double& rate, double& lowerLimit) const;
  // Tax on the income; the base scale ignores the threshold and never goes below 0.
  virtual double TaxFor(double income, double threshold) const;

  double FullThreshold = 0;
  double GapRate = 0;

 protected:
  std::vector<TTaxBracket> bands_;
};

// The resident adult scale: income between a reduced (part-year) tax-free threshold and
// the full threshold is taxed at the gap rate on top of the scale.
class TResidentNonMinorTaxBrackets : public TTaxBrackets {
 public:
  using TTaxBrackets::TTaxBrackets;
  double TaxFor(double income, double threshold) const override;
};

// The non-resident scales: the base rule.
class TNonResidentTaxBrackets : public TTaxBrackets {
 public:
  using TTaxBrackets::TTaxBrackets;
};

// The four scales of one income year. Does not own them.
class TTaxCalculator {
 public:
  TTaxCalculator(TTaxBrackets* residentAdult, TTaxBrackets* residentMinor, TTaxBrackets* nonResidentAdult,
                 TTaxBrackets* nonResidentMinor)
      : residentAdult_(residentAdult),
        residentMinor_(residentMinor),
        nonResidentAdult_(nonResidentAdult),
        nonResidentMinor_(nonResidentMinor) {}
  const TTaxBrackets& ScaleFor(bool resident, bool minor) const;

 private:
  TTaxBrackets* residentAdult_;
  TTaxBrackets* residentMinor_;
  TTaxBrackets* nonResidentAdult_;
  TTaxBrackets* nonResidentMinor_;
};

// The income years that have scales: the scales' own, whatever the income year of this
// edition. A year outside them, the income year moved on included, is a range error.
inline constexpr int FirstTaxYear = 2001;
inline constexpr int LastTaxYear = 2007;

// The calculator of each income year 2001 to 2007 (2001 to 2003 share one), filled by
// BuildTaxScales; index year - FirstTaxYear.
extern TTaxCalculator* TaxCalculators[LastTaxYear - FirstTaxYear + 1];

// Builds every scale and calculator once; later calls do nothing.
void BuildTaxScales();
// The calculator of an income year; ERangeError "Invalid tax year for tax calculation: %d"
// for any other year.
const TTaxCalculator& TaxCalculatorForYear(int year);
double TaxByScale(const TTaxCalculator& calculator, bool resident, bool minor, double income, double threshold);
double TaxOnIncome(int year, bool resident, bool minor, double income, double threshold);
void BracketForYear(int year, bool resident, bool minor, double income, double& taxAtThreshold, double& rate,
                    double& lowerLimit);

}  // namespace ovix
