#pragma once
// The offset that brings lump sum A amounts and eligible termination payments down from
// the marginal rates to their capped rates.
#include "store/Rounding.h"

namespace ovix {

// Totals of the termination payment worksheet rows, by age group at the date paid.
struct TEtpTotals {
  Extended ConcessionalPart[2] = {0, 0};  // [0] under 55, [1] 55 or over
  Extended UntaxedPart[2] = {0, 0};
  Extended TaxedPart[2] = {0, 0};
  Extended DeathTaxedPart = 0;
  Extended DeathUntaxedPart = 0;
};

inline constexpr Extended LowRateThreshold = 135590;

// The offset (0 or more). Sets EstimateRun.NilRateEtp and writes fields 696 and 1099;
// leaves EstimateState as it found it.
Extended EtpOffset();
// Builds the totals from worksheet 2; age is the age at the date of the last row read,
// or at the end of the year when no row was read.
void CollectEtpWorksheets(TEtpTotals& totals, int& age);
// Adds to the running tax the tax on `amount` stacked on `incomeBelow`, each band of the
// 2007 scale at the smaller of its rate and the cap.
void EtpTaxAtRate(Extended& runningTax, Extended incomeBelow, Extended rateCap, Extended amount);
void SplitAtCap(Extended& amount, Extended& cap, Extended& excess);

}  // namespace ovix
