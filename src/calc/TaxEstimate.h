#pragma once
// The tax estimate: from the answers in the field store, the tax on taxable income, the
// Medicare levy and surcharge, HELP and SFSS repayments, offsets, credits and the refund
// or tax payable, written into the estimate's computed fields.
#include <cstdint>

#include "store/Rounding.h"

namespace ovix {

// The working record that the estimate shares with its sub-calculations. Rewritten by
// every run of RunTaxEstimate; the estimate is not re-entrant.
struct TEstimateState {
  bool Resident = false;
  bool Minor = false;  // under 18 on 30 June 2007: the minor scales apply
  bool SeniorOffsetClaimed = false;
  bool SpouseSenior = false;
  bool PensionerOffsetClaimed = false;
  Extended WorkIncome = 0;  // the income on which the next tax is worked out
  Extended WorkRate = 0;
  Extended WorkTaxAtThreshold = 0;
  Extended WorkTax = 0;
  Extended TaxFreeThreshold = 0;
  Extended ApportionedDeductions = 0;
  Extended PrimaryProductionIncome = 0;
  Extended AveragingAdjustment = 0;
  Extended AveragingAdjustment2 = 0;
};
extern TEstimateState EstimateState;

// Values of one run that the sub-calculations read and hand back.
struct TEstimateRun {
  Extended TaxableIncome = 0;
  Extended ExceptedIncome = 0;
  Extended NilRateEtp = 0;              // termination payments taxed at nil
  Extended AdjustedTaxableIncome = 0;   // exempt foreign employment income method
  Extended Levy = 0;
  Extended LevyReduction = 0;
  Extended Surcharge = 0;
  bool FamilyIncomeWithinUpperLimit = false;
  bool FamilyIncomeWithinThreshold = false;
};
extern TEstimateRun EstimateRun;

// Resets both records (a new or opened return, and the start of every run).
void ResetEstimateState();

void RunTaxEstimate();

// WorkRate, WorkTaxAtThreshold and WorkTax for WorkIncome by the 2007 scale that
// Resident and Minor choose, with the taxpayer's tax-free threshold.
void TaxOnTaxableIncome();

// Applies the non-refundable offsets and then the child care rebate against the tax on
// taxable income; writes the rebate applied (2097) and, with a spouse at the end of the
// year, the part that can be transferred (2098).
void ChildCareRebateTransfer();
// Applies an offset against the remaining tax: all of it when it fits, else the
// remaining tax; the rest is unused and the remaining tax falls accordingly.
void ApplyOffsetAgainstTax(Extended& remainingTax, Extended offset, Extended& applied, Extended& unused);

// Add or subtract the value only when its magnitude is at least 0.005.
void AddIfNotZero(Extended& variable, Extended value);
void SubtractIfNotZero(Extended& variable, Extended value);

}  // namespace ovix
