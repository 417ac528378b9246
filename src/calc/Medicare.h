#pragma once
// The Medicare levy (with its low-income thresholds, the family reduction and the
// exemption days), the Medicare levy surcharge, and the HELP and SFSS repayments: steps
// of the tax estimate that read and write its working records.
#include "store/Rounding.h"

namespace ovix {

// Sets EstimateRun.Levy, LevyReduction, Surcharge and the two family flags from
// EstimateRun.TaxableIncome and NilRateEtp and the return's fields.
void MedicareLevyAndSurcharge();
// The levy the spouse would pay on that income by the spouse thresholds.
Extended SpouseMedicareLevy(Extended spouseIncome);
// A HELP or Financial Supplement debt from its four amounts (the statement's debt, the
// debts added since, the voluntary repayments, the repayments assessed since): A + B - C - D,
// summed in ten-thousandths of a dollar, never below 0.
Extended StudyDebt(Extended a, Extended b, Extended c, Extended d);
// The compulsory HELP repayment, cut to whole cents.
Extended HelpRepayment();
// The SFSS repayment.
Extended SfssRepayment(bool familyWithinUpperLimit, bool familyWithinThreshold, Extended levyReduction,
                       Extended levy, double taxableIncome);

}  // namespace ovix
