/*
 * Limits the foreign tax paid in four income classes to the tax on that income at an average rate.
 * Each class is first reduced by its share of the deductions, then multiplied by the rate. The
 * estimate's work tax and taxable income must be set beforehand.
 */
#include "calc/ForeignTaxCredits.h"

#include <algorithm>

#include "calc/EstimateFields.h"
#include "calc/TaxEstimate.h"
#include "store/FieldStore.h"

namespace ovix {

Extended ForeignTaxRate(Extended foreignIncomeTotal) {
  using estimate::Amt;
  if (foreignIncomeTotal == 0) return 0;
  const Extended ti = EstimateRun.TaxableIncome;
  if (ti == 0) return 0;
  Extended payable = EstimateState.WorkTax + Amt(662) + Amt(666) - Amt(99) - Amt(220) - Amt(221) - Amt(222) -
                     Amt(679);
  if (payable < 0) payable = 0;
  return RoundToDecimals(payable / ti, 8);
}

Extended ForeignTaxCreditLimit() {
  using estimate::Amt;
  const Extended ti = EstimateRun.TaxableIncome;
  if (!(ti > 0)) return 0;
  const Extended f = estimate::SumAmounts({186, 187, 189, 190, 1318});
  const Extended rate = ForeignTaxRate(Amt(191) + f);
  const Extended d1 = std::max<Extended>(0, Amt(90) - Amt(1399));
  const Extended d = Amt(90);
  Extended total = 0;
  for (int k = 1; k <= 4; ++k) {
    const Extended net = Amt(1317 + k) - Amt(1324 + k);
    // With taxable income 40000 and deductions 10000, net income of 5000 counts as 4000; at a rate
    // of 0.2 the limit is 800.
    const Extended share = net * ti / (ti + (k == 1 ? d1 : d));
    const Extended limit = share * rate;
    const Extended allowed = std::max<Extended>(0, std::min(Amt(1419 + 2 * k), limit));
    SetFieldVal(1420 + 2 * k, allowed);
    total += allowed;
  }
  return total;
}

}  // namespace ovix
