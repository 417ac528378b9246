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
// The compulsory HELP repayment, cut to whole cents.
Extended HelpRepayment();
// The SFSS repayment.
Extended SfssRepayment(bool familyWithinUpperLimit, bool familyWithinThreshold, Extended levyReduction,
                       Extended levy, double taxableIncome);

}  // namespace ovix
