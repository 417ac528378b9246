/*
 * Works out the levy, the surcharge and two study loan repayments from the estimate's shared
 * records and the return's fields. `MedicareLevyAndSurcharge` has to run before `HelpRepayment`,
 * which reads the levy, the reduction and the family flags it leaves in `EstimateRun`;
 * `SfssRepayment` takes the same values as parameters. Taxable income, adjusted taxable income and
 * the offset flags must already be set.
 */
#include "calc/Medicare.h"

#include <algorithm>
#include <cstdint>

#include "calc/EstimateFields.h"
#include "calc/TaxEstimate.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace medicare_cpp {

using estimate::Amt;
using estimate::FromTt;
using estimate::Tt;

struct LevyThresholds {
  Extended lower;
  Extended upper;
  Extended family;
};

LevyThresholds ThresholdsForFlags() {
  // The senior thresholds win when both flags are set.
  if (EstimateState.SeniorOffsetClaimed) return {24867, 29255, 33500};
  if (EstimateState.PensionerOffsetClaimed) return {21637, 25455, 28247};
  return {16740, 19694, 28247};
}

constexpr Extended kPerChild = 2594;
constexpr Extended kSpouseIncomeForShare = 16740;

struct Band {
  Extended from;
  Extended rate;
};
// Must stay in ascending order: the lookup keeps the last band that starts at or below the income.
// The rate then applies to the whole income, so 50000 falls in the 49301 band and gives 2750.
constexpr Band kHelpBands[] = {{0, 0},          {38149, 0.04L},  {42495, 0.045L}, {46839, 0.05L},
                               {49301, 0.055L}, {52995, 0.06L},  {57395, 0.065L}, {60415, 0.07L},
                               {66486, 0.075L}, {70847, 0.08L}};
constexpr Band kSfssBands[] = {{38149, 0.02L}, {46839, 0.03L}, {66486, 0.04L}};

bool SpouseAtEndOfYearForLevy() {
  return FieldChecked(266) || estimate::Trimmed(269) == EndTaxYearText || FieldChecked(1312);
}

bool HasFamily() {
  // An empty 113 means no family even when a spouse is present, so a 0 entered there differs from
  // nothing entered.
  if (FieldChecked(2002) || IsNull(113)) return false;
  return GetFieldVal(113) >= 1 || FieldChecked(266) || estimate::Trimmed(269) == EndTaxYearText ||
         FieldChecked(1312) || estimate::Trimmed(100) == "H";
}

// The income on which HELP and SFSS repayments are worked out.
Extended RepaymentIncome(Extended taxableIncome) {
  Extended income = std::max<Extended>(0, taxableIncome) + Amt(191);
  // The amount in 126 counts in full once it reaches 1869 and not at all below that.
  if (Amt(126) >= 1869) income += Amt(126);
  if (Amt(199) < 0) income += -Amt(199);
  return income;
}

bool FamilyRulesOutRepayment(bool withinUpper, bool withinThreshold, Extended reduction, Extended levy) {
  // Below the family threshold no repayment is due; between the threshold and the upper limit it
  // is dropped only if the levy is nil or was reduced.
  return withinThreshold || (withinUpper && (levy == 0 || reduction > 0));
}

// The levy or surcharge at the average rate over the adjusted taxable income.
Extended AverageRateMethod(Extended amount, Extended income) {
  if (income == 0) return 0;
  // Cents are dropped from the amount before dividing: 750.80 on 50000 gives 750 / 50000, a rate
  // of 0.015.
  const Extended rate = RoundToDecimals(static_cast<Extended>(Trunc(amount)) / income, 8);
  return std::max<Extended>(0, CutToCents(rate * EstimateRun.AdjustedTaxableIncome));
}

}  // namespace medicare_cpp

Extended SpouseMedicareLevy(Extended spouseIncome) {
  const Extended lower = EstimateState.SpouseSenior ? 24867 : 16740;
  const Extended upper = EstimateState.SpouseSenior ? 29255 : 19694;
  if (spouseIncome > upper) return spouseIncome * 0.015L;
  if (spouseIncome <= lower) return 0;
  // The 10 percent phase-in meets the full rate at the upper threshold: 2954 over 16740 gives
  // 295.40, and 1.5 percent of 19694 is 295.41.
  return (spouseIncome - lower) * 0.1L;
}

void MedicareLevyAndSurcharge() {
  using namespace medicare_cpp;
  TEstimateRun& run = EstimateRun;
  const LevyThresholds th = ThresholdsForFlags();
  run.Levy = 0;
  run.LevyReduction = 0;
  run.Surcharge = 0;
  run.FamilyIncomeWithinUpperLimit = false;
  run.FamilyIncomeWithinThreshold = false;
  const Extended m = run.TaxableIncome - run.NilRateEtp;
  const bool exemptForeign = IsNotNull(191);

  if (EstimateState.Resident || Amt(191) != 0) {
    Extended basic = 0;
    if (m > th.upper) {
      basic = m * 0.015L;
    } else if (m > th.lower) {
      basic = (m - th.lower) * 0.1L;
    }
    if (basic != 0) basic = CutToCents(basic);

    if (!HasFamily()) {
      run.Levy = basic;
    } else {
      const Extended children = Amt(113);
      const Extended f = th.family + kPerChild * children;
      // The income at which the reduction runs out, since 0.1 / 0.085 equals 40 / 34. With no
      // children, 28247 gives 33231.
      const Extended u = static_cast<Extended>(Trunc((th.family + kPerChild * children) * 40 / 34));
      const Extended s = IsNotNull(270) ? Amt(270) : 0;
      const Extended fi = SpouseAtEndOfYearForLevy() ? m + s : m;
      if (fi > u) {
        run.Levy = basic;
      } else {
        run.FamilyIncomeWithinUpperLimit = true;
        if (fi <= f) {
          run.FamilyIncomeWithinThreshold = true;
          run.Levy = 0;
        } else {
          Extended r = f * 0.015L - RoundToTenThousandths((fi - f) * 0.085L);
          if (s >= kSpouseIncomeForShare) {
            // The spouse's share of the reduction that the spouse cannot use passes to
            // the taxpayer.
            const Extended t = m * r / fi;
            const Extended p = RoundToTenThousandths(r - t);
            const Extended l = SpouseMedicareLevy(s);
            // With one child, own income 18000 and spouse income 17000, the reduction is 109.10.
            // The spouse's part, 52.99, exceeds the spouse's levy of 26 by 26.99, which joins the
            // taxpayer's 56.11 to make 83.10.
            r = p > l ? t + (p - l) : t;
          }
          if (r < 0) r = 0;
          run.LevyReduction = r;
          // Can fall below 0 when the reduction exceeds the basic levy; the maximum taken after
          // the exemption days brings it back to 0.
          run.Levy = basic - r;
        }
      }
    }

    const long long fullDays = GetFieldInt(114);
    const long long halfDays = GetFieldInt(116);
    Extended e1 = 0, e2 = 0;
    if (fullDays != 0) e1 = RoundUpToCent(static_cast<Extended>(fullDays) * run.Levy / 365);
    // Half days remove half a day's levy each: 100 of them on a levy of 730 take off 100. Both
    // exemptions are worked out from the levy before either is deducted.
    if (halfDays != 0) e2 = RoundUpToCent(static_cast<Extended>(halfDays) * run.Levy / 365 / 2);
    run.Levy = std::max<Extended>(0, run.Levy - e1 - e2);
  }

  if (exemptForeign && Amt(191) != 0) run.Levy = m == 0 ? 0 : AverageRateMethod(run.Levy, m);

  const Extended daysNotLiable = FieldChecked(120) ? 365 : Amt(117);
  if (EstimateState.Resident && daysNotLiable != 365) {
    Extended income = static_cast<Extended>(Round(Amt(107) + run.TaxableIncome - run.NilRateEtp));
    if (Amt(126) > 1940) income += Amt(126);
    const Extended daysLiable = 365 - static_cast<Extended>(Round(Amt(117)));
    // One percent of income for the liable days: 73000 with 100 days not liable gives 265 / 365 of
    // 730, or 530.
    Extended surcharge = daysLiable * income * 0.01L / 365;
    if (surcharge != 0) surcharge = RoundToCentsEven(surcharge);
    run.Surcharge = std::max<Extended>(0, surcharge);
  }

  if (exemptForeign && Amt(191) != 0) {
    run.Surcharge = run.TaxableIncome == 0 ? 0 : AverageRateMethod(run.Surcharge, run.TaxableIncome);
  }
}

Extended StudyDebt(Extended a, Extended b, Extended c, Extended d) {
  using namespace medicare_cpp;
  return FromTt(std::max<std::int64_t>(0, Tt(a) + Tt(b) - Tt(c) - Tt(d)));
}

Extended HelpRepayment() {
  using namespace medicare_cpp;
  const TEstimateRun& run = EstimateRun;
  std::int64_t debt = Tt(StudyDebt(Amt(544), Amt(2117), Amt(546), Amt(547)));
  // Counted in ten-thousandths of a dollar, so a debt of one cent or less skips the income test
  // and is returned as it stands, cut to cents.
  if (debt > 100) {
    const Extended income = RepaymentIncome(run.TaxableIncome);
    std::int64_t repayment = 0;
    if (!FamilyRulesOutRepayment(run.FamilyIncomeWithinUpperLimit, run.FamilyIncomeWithinThreshold,
                                 run.LevyReduction, run.Levy) &&
        income >= 0) {
      Extended rate = 0;
      for (const Band& b : kHelpBands) {
        if (b.from <= income) rate = b.rate;
      }
      repayment = Tt(income * rate);
    }
    if (repayment < debt) debt = repayment;
  }
  return CutToCents(FromTt(debt));
}

Extended SfssRepayment(bool familyWithinUpperLimit, bool familyWithinThreshold, Extended levyReduction,
                       Extended levy, double taxableIncome) {
  using namespace medicare_cpp;
  const std::int64_t debt = Tt(StudyDebt(Amt(824), Amt(825), Amt(976), Amt(971)));
  if (debt == 0) return 0;
  const Extended income = RepaymentIncome(taxableIncome);
  if (FamilyRulesOutRepayment(familyWithinUpperLimit, familyWithinThreshold, levyReduction, levy)) return 0;
  if (income < 38149) return 0;
  Extended rate = 0;
  for (const Band& b : kSfssBands) {
    if (b.from <= income) rate = b.rate;
  }
  // Rounded to ten-thousandths before the cut, so that a product a hair under a whole cent does
  // not lose that cent.
  const Extended repayment = CutToCents(RoundToTenThousandths(income * rate));
  return std::min(FromTt(debt), repayment);
}

}  // namespace ovix
