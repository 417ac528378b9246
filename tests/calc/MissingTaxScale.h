#pragma once
// A year whose scales are missing from the tax scales' table, as a year is when the
// income year moves on past the last year with a scale: the year's entry is emptied for the
// fixture's life and put back after.
#include "calc/TaxScales.h"

namespace ovix::testing {

class MissingTaxScale {
 public:
  explicit MissingTaxScale(int year) : at_(year - FirstTaxYear) {
    BuildTaxScales();
    kept_ = TaxCalculators[at_];
    TaxCalculators[at_] = nullptr;
  }
  ~MissingTaxScale() { TaxCalculators[at_] = kept_; }
  MissingTaxScale(const MissingTaxScale&) = delete;
  MissingTaxScale& operator=(const MissingTaxScale&) = delete;

 private:
  int at_;
  TTaxCalculator* kept_ = nullptr;
};

}  // namespace ovix::testing
