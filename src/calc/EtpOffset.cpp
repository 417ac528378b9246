/*
 * Finds how much tax to take off so that the payments in fields 58 and 61 bear no more than their
 * capped rates. EtpOffset works on the shared EstimateState: it expects WorkTax to hold the tax
 * with the payments on entry, runs TaxOnTaxableIncome again without them, and takes the difference
 * as their marginal tax. CollectEtpWorksheets sorts the payments by age and kind, and EtpTaxAtRate
 * taxes each part again under its cap. The offset is the marginal tax less that capped tax.
 */
#include "calc/EtpOffset.h"

#include <algorithm>
#include <optional>

#include "calc/EstimateFields.h"
#include "calc/TaxEstimate.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {

namespace etpoffset_cpp {

using estimate::Amt;

constexpr int kEtpWorksheet = 2;
constexpr int kUnder55 = 0, kOver55 = 1;

std::optional<int> ValidDate(int field) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return std::nullopt;
  return dates::TryStrToDate(text.substr(0, 10));
}

// Taxes `amount` at `rate` but no more than `room` of it; returns what is left.
Extended TaxPart(Extended& runningTax, Extended amount, Extended room, Extended rate) {
  // A negative `room` adds no tax and hands the whole amount on to the next band.
  const Extended part = std::min(amount, room);
  if (part > 0) runningTax += part * rate;
  return amount - std::max<Extended>(0, part);
}

}  // namespace etpoffset_cpp

// Uses up `cap`, which the caller passes on to the next part. With 135590 left, an amount of
// 150000 becomes 135590, the excess is 14410 and the cap drops to 0.
void SplitAtCap(Extended& amount, Extended& cap, Extended& excess) {
  if (amount < cap) {
    excess = 0;
    cap -= amount;
  } else {
    excess = amount - cap;
    amount = cap;
    cap = 0;
  }
}

void EtpTaxAtRate(Extended& runningTax, Extended incomeBelow, Extended rateCap, Extended amount) {
  using etpoffset_cpp::TaxPart;
  if (amount <= 0) return;
  const Extended t = EstimateState.TaxFreeThreshold;
  const Extended r1 = EstimateState.Resident ? 0.15L : 0.29L;
  Extended rest = amount;
  // Above 25000 the scale starts at 0.30 and EtpOffset passes no higher cap, so the cap is the
  // smaller rate throughout.
  if (incomeBelow > 25000) {
    runningTax += amount * rateCap;
    return;
  }
  if (incomeBelow <= t) {
    rest -= std::min(rest, t - incomeBelow);  // within the tax-free threshold
    rest = TaxPart(runningTax, rest, 25000 - t, std::min(rateCap, r1));
    rest = TaxPart(runningTax, rest, 50000, std::min<Extended>(rateCap, 0.30L));
    rest = TaxPart(runningTax, rest, 75000, std::min<Extended>(rateCap, 0.40L));
    if (rest > 0) runningTax += rest * rateCap;
  } else {
    // For a resident with 20000 below (over the threshold), 10000 at cap 0.30 gives 5000 * 0.15 +
    // 5000 * 0.30 = 2250.
    rest = TaxPart(runningTax, rest, 25000 - incomeBelow, std::min(rateCap, r1));
    rest = TaxPart(runningTax, rest, 50000, std::min<Extended>(rateCap, 0.30L));
    rest = TaxPart(runningTax, rest, 75000, std::min<Extended>(rateCap, 0.40L));
    if (rest > 0) runningTax += rest * std::min<Extended>(rateCap, 0.45L);
  }
}

void CollectEtpWorksheets(TEtpTotals& totals, int& age) {
  using namespace etpoffset_cpp;
  totals = TEtpTotals{};
  age = static_cast<int>(Trunc(AgeAtDate(EndTaxYearDate())));
  if (IsNull(61)) return;
  if (WorksheetHasRows(kEtpWorksheet)) {
    const TWorksheetRows rows(WorksheetEntries(kEtpWorksheet));
    const int last = rows.MaxRowKey();
    // A row without a valid date takes the previous row's date; before the first valid
    // date, the end of the year (not day 0, which would make every such payment one made
    // under 55).
    int paid = EndTaxYearDate();
    for (int key = 1; key <= last; ++key) {
      rows.Peek(key);
      if (auto d = ValidDate(713)) paid = *d;
      age = static_cast<int>(Trunc(AgeAtDate(paid)));
      const int group = age >= 55 ? kOver55 : kUnder55;
      const bool death = FieldChecked(711);
      // A death benefit paid to a dependant is not taxed: it enters no total.
      if (death && FieldChecked(712)) continue;
      totals.ConcessionalPart[group] += Amt(725) + Amt(726);
      totals.UntaxedPart[group] += Amt(727);
      totals.TaxedPart[group] += Amt(728);
      if (death) {
        totals.DeathTaxedPart += Amt(728);
        // The taxed part of a death benefit leaves its age group at either age. The untaxed part
        // moves only at 55 or over; under 55 it stays in the group, which EtpOffset also caps at
        // 0.30.
        totals.TaxedPart[group] -= Amt(728);
        if (group == kOver55) {
          totals.DeathUntaxedPart += Amt(727);
          totals.UntaxedPart[group] -= Amt(727);
        }
      }
    }
  }
  for (Extended& c : totals.ConcessionalPart) {
    // One twentieth, cut to whole dollars after the rows are added up: 1050 gives 52.
    if (c != 0) c = static_cast<Extended>(Trunc(c / 20));
  }
}

Extended EtpOffset() {
  using estimate::Amt;
  // Every return must put this copy back, because the recalculation below overwrites the shared
  // state.
  const TEstimateState saved = EstimateState;
  TEstimateState& st = EstimateState;
  TEstimateRun& run = EstimateRun;
  st.WorkIncome = run.TaxableIncome;
  run.NilRateEtp = 0;
  Extended a = (IsNotNull(58) ? Amt(58) : 0) + (IsNotNull(61) ? Amt(61) : 0);
  if (!(a > 0.005L)) {
    EstimateState = saved;
    return 0;
  }
  TEtpTotals totals;
  int age = 0;
  CollectEtpWorksheets(totals, age);
  a -= totals.ConcessionalPart[0] + totals.ConcessionalPart[1];
  if (!(a > 0)) {
    EstimateState = saved;
    return 0;
  }

  // The tax without the payments.
  st.WorkIncome -= a;
  st.Minor = false;
  if (IsNull(191)) {
    if (IsNotNull(62)) {
      const Extended excessive = Amt(62);
      const Extended income = st.WorkIncome;
      st.WorkIncome = income - excessive;
      TaxOnTaxableIncome();
      st.WorkTax += excessive * 0.45L;
      st.WorkIncome = income;
    } else {
      TaxOnTaxableIncome();
    }
  } else {
    const Extended w = st.WorkIncome;
    const Extended exempt = Amt(191);
    st.WorkIncome = w + exempt;
    TaxOnTaxableIncome();
    const Extended d = st.ApportionedDeductions;
    const Extended divisor = d + w + exempt;
    const Extended c = divisor != 0 ? static_cast<Extended>(Trunc(d * (w + d) / divisor)) : 0;
    const Extended base = w + exempt;
    // The tax on income plus exempt income is scaled back to the share without the exempt part.
    // With no deductions, 9600 on 40000 + 10000 becomes 9600 / 50000 * 40000 = 7680.
    st.WorkTax = base != 0 ? static_cast<Extended>(Trunc(st.WorkTax)) / base * (w + d - c) : 0;
    if (st.WorkTax < 0) st.WorkTax = 0;
    st.WorkIncome = w;
  }
  const Extended marginal = saved.WorkTax - st.WorkTax;

  Extended left = std::max<Extended>(0, LowRateThreshold - Amt(1098));
  Extended tax = 0;
  Extended income = run.TaxableIncome;
  Extended offset = marginal;
  if (marginal > 0) {
    auto peel = [&](Extended part, Extended cap) {
      // Each part is taken off the top of the income still standing, so the order of the calls
      // decides which bands a part falls in.
      income -= part;
      EtpTaxAtRate(tax, income, cap, part);
    };
    Extended excess = 0;
    peel(totals.DeathTaxedPart, 0.15L);
    Extended taxed55 = totals.TaxedPart[1];
    SplitAtCap(taxed55, left, excess);
    peel(taxed55, 0);
    run.NilRateEtp += taxed55;
    peel(excess, 0.15L);
    peel(totals.TaxedPart[0], 0.20L);
    peel(totals.DeathUntaxedPart, 0.30L);
    Extended untaxed55 = totals.UntaxedPart[1];
    // `left` carries over from the taxed part: 100000 taxed leaves 35590 of 135590, so 50000
    // untaxed splits into 35590 at 0.15 and 14410 at 0.30.
    SplitAtCap(untaxed55, left, excess);
    peel(untaxed55, 0.15L);
    peel(excess, 0.30L);
    peel(totals.UntaxedPart[0] + (age < 55 ? Amt(58) : 0), 0.30L);
    if (age >= 55) peel(Amt(58), 0.30L);
    SetFieldVal(696, run.NilRateEtp);
    offset = marginal - tax;
  }
  EstimateState = saved;
  if (offset < 0) offset = 0;
  SetFieldVal(1099, LowRateThreshold - Amt(1098) - left);
  return offset;
}

}  // namespace ovix
