#include "calc/TaxEstimate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/BBCalc.h"
#include "calc/EstimateFields.h"
#include "calc/EtpOffset.h"
#include "calc/ForeignTaxCredits.h"
#include "calc/Medicare.h"
#include "calc/SeniorOffsets.h"
#include "calc/TaxScales.h"
#include "calc/TaxServices.h"
#include "platform/Clock.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"
#include "store/Worksheets.h"

namespace ovix {

TEstimateState EstimateState;
TEstimateRun EstimateRun;

void ResetEstimateState() {
  EstimateState = TEstimateState{};
  EstimateRun = TEstimateRun{};
}

namespace taxestimate_cpp {

using estimate::Amt;
using estimate::FromTt;
using estimate::SumAmounts;
using estimate::SumNotEmpty;
using estimate::Tt;

void ClearTyped(int field, TDataType type) {
  ClearField(field);
  SetFieldType(field, type);
}

// Tax on WorkIncome less the excessive termination component, plus that component at
// 45 cents in the dollar.
void AdultTaxWithExcessiveComponent() {
  if (IsNotNull(62)) {
    const Extended excessive = Amt(62);
    const Extended income = EstimateState.WorkIncome;
    EstimateState.WorkIncome = income - excessive;
    TaxOnTaxableIncome();
    EstimateState.WorkTax += excessive * 0.45L;
    EstimateState.WorkIncome = income;
  } else {
    TaxOnTaxableIncome();
  }
}

Extended NonNegativeTax() {
  TaxOnTaxableIncome();
  return std::max<Extended>(0, EstimateState.WorkTax);
}

void TaxOnTaxableIncomeStep() {
  TEstimateState& st = EstimateState;
  TEstimateRun& run = EstimateRun;
  st.WorkIncome = run.TaxableIncome;
  run.ExceptedIncome = 0;
  const std::string code = estimate::Trimmed(122);
  // The under-18 item records the excepted income in 121 (or, when all income is taxed at
  // normal rates, checks 969) and leaves 122 empty: both count like a code.
  const bool allIncomeAtNormalRates = FieldChecked(969);
  const bool exceptedIncomeGiven =
      code == "M" || code == "N" || allIncomeAtNormalRates || (code.empty() && IsNotNull(121));
  if (st.Minor && exceptedIncomeGiven) {
    run.ExceptedIncome = allIncomeAtNormalRates ? run.TaxableIncome : IsNotNull(121) ? Amt(121) : 0;
    if (run.TaxableIncome - run.ExceptedIncome <= 416) run.ExceptedIncome = run.TaxableIncome;
    const Extended eligible = run.TaxableIncome - run.ExceptedIncome;
    st.WorkIncome = eligible;
    const std::int64_t minorTax = Tt(NonNegativeTax());
    st.Minor = false;
    st.WorkIncome = run.ExceptedIncome;
    const std::int64_t adultOnExcepted = Tt(NonNegativeTax());
    if (eligible <= 416 || eligible >= 1446) {
      st.WorkTax = FromTt(adultOnExcepted + minorTax);
    } else {
      // Between the two limits the minor pays no more than the adult rates would add.
      st.WorkIncome = run.TaxableIncome;
      AdultTaxWithExcessiveComponent();
      const std::int64_t difference = Tt(st.WorkTax) - adultOnExcepted;
      st.WorkTax = FromTt(adultOnExcepted + (minorTax >= difference ? minorTax : difference));
    }
    st.WorkIncome = run.TaxableIncome;
    st.Minor = true;
  } else {
    AdultTaxWithExcessiveComponent();
  }
  SetFieldVal(661, st.WorkTax);
}

// The levy and surcharge, with the average-rate method for exempt foreign employment
// income.
void MedicareStep() {
  TEstimateState& st = EstimateState;
  TEstimateRun& run = EstimateRun;
  if (IsNull(191)) {
    MedicareLevyAndSurcharge();
  } else {
    const Extended exempt = Amt(191);
    const Extended remembered = FromTt(Tt(st.WorkIncome));
    st.WorkIncome = st.WorkIncome + exempt;
    TaxOnTaxableIncome();
    const Extended wholeTax = static_cast<Extended>(Trunc(st.WorkTax));
    const Extended raised = st.WorkIncome;
    const Extended a = st.ApportionedDeductions - Amt(214) - Amt(93);
    if (a + raised > 0) {
      const Extended c = static_cast<Extended>(Round(a * (a + remembered) / (a + raised)));
      run.AdjustedTaxableIncome = remembered + a - c;
    } else {
      run.AdjustedTaxableIncome = remembered;
    }
    Extended rate = raised > 0 ? wholeTax / raised : wholeTax;
    rate = RoundToDecimals(rate, 8);
    st.WorkTax = std::max<Extended>(0, CutToCents(rate * run.AdjustedTaxableIncome));
    run.TaxableIncome += exempt;
    MedicareLevyAndSurcharge();
    run.TaxableIncome -= exempt;
    st.WorkIncome = remembered;
  }
  SetFieldVal(661, st.WorkTax);
  SetFieldVal(662, run.Levy);
  SetFieldVal(666, run.Surcharge);
}

void CreditsStep() {
  SetFieldVal(664, SumNotEmpty({661, 662, 666, 663, 1402}));
  SetFieldVal(665, SumAmounts({72, 206}));
  SetFieldVal(668, SumAmounts({388, 166}));
  SetFieldVal(672, SumAmounts({156, 389, 165}));
  SetFieldVal(677, SumAmounts({390, 168}));
  SetFieldVal(667, SumAmounts({74, 78, 159}));
  SetFieldVal(685, SumAmounts({77, 158}));
  SetFieldVal(669, Amt(1392));
  SetFieldVal(1401, Amt(1391));
  if (GetFieldType(1562) != dtCurrencyCnt) ClearTyped(1562, dtCurrencyCnt);
  SetFieldVal(1562, SumAmounts({1583, 2043}));
}

Extended BeneficiaryOffset() {
  const Extended allowances = Amt(65);
  const Extended base = EstimateState.Resident ? EstimateState.TaxFreeThreshold : 6000;
  std::int64_t b = Tt((allowances - base) * 0.15L);
  if (b < 0) b = 0;
  if (allowances > 25000) {
    b += Tt((allowances - 25000) * 0.15L);
    if (b < 0) b = 0;
  }
  if (b == 0) return 0;
  return static_cast<Extended>(Round(FromTt(b) + 0.49L));
}

Extended LowIncomeOffset() {
  const Extended ti = EstimateRun.TaxableIncome;
  if (!EstimateState.Resident || ti >= 40000) return 0;
  if (ti <= 25000) return 600;
  return FromTt(Tt(600) - Tt((ti - 25000) * 0.04L));
}

Extended LifeInsuranceBonusOffset() {
  const std::string code = GetFieldStr(201);
  const char letter = code.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  if (letter == 'A' || letter == 'F') return Amt(200) * 0.3L;
  if (letter != 'C') return 0;
  const StringList* table = GetFieldLst(540);
  if (!table) return 0;
  Extended sum = 0;
  for (std::size_t row = 0; row + 3 <= table->size(); row += 3) {
    const std::string& amount = (*table)[row + 1];
    const std::string& indicator = (*table)[row + 2];
    if (amount.find_first_not_of(' ') == std::string::npos || indicator.empty()) continue;
    const char i = indicator[0];
    if (i != 'A' && i != 'a' && i != 'F' && i != 'f') continue;
    Extended value = 0;
    if (!TryStrToFloat(amount, value)) continue;
    sum += value * 0.3L;
  }
  return sum;
}

void OffsetsUsedStep() {
  std::int64_t n = Tt(Amt(692));
  for (int f : {674, 693, 691}) {
    if (IsNotNull(f)) n -= Tt(Amt(f));
  }
  const std::int64_t tax = Tt(Amt(661));
  std::int64_t taxLeft;
  if (n >= tax) {
    n = tax;
    taxLeft = 0;
  } else {
    taxLeft = tax - n;
  }
  taxLeft += Tt(Amt(662)) + Tt(Amt(666));
  n += std::min(Tt(Amt(691)), taxLeft);
  if (IsNotNull(674)) n += Tt(Amt(674));
  if (IsNotNull(693)) n += Tt(Amt(693));
  SetFieldVal(670, FromTt(n));
}

void OffsetsStep() {
  const TEstimateState& st = EstimateState;
  SetFieldVal(683, BeneficiaryOffset());
  const Extended pensioner = PensionerOffset();
  if (pensioner > Amt(683)) SetFieldVal(683, pensioner);
  SetFieldVal(676, Amt(99));
  SetFieldVal(678, Amt(222));
  SetFieldVal(679, LowIncomeOffset());
  SetFieldVal(680, Amt(221));
  SetFieldVal(681, SumAmounts({109, 219}));
  SetFieldVal(674, Amt(106));
  SetFieldVal(682, Amt(506));
  SetFieldVal(686, LifeInsuranceBonusOffset());
  SetFieldVal(689, Amt(220));
  SetFieldVal(690, Amt(502));
  SetFieldVal(1403, Amt(1701));
  const Extended senior = SeniorAustraliansOffset();
  SetFieldVal(684, senior);
  if (senior > 0) ClearTyped(683, dtCurrencyCnt);
  const Extended credit = FromTt(Tt(ForeignTaxCreditLimit()));
  SetFieldVal(691, credit);
  SetFieldVal(192, credit);
  SetFieldVal(694, SumAmounts({887, 955}));
  SetFieldVal(697, st.AveragingAdjustment);
  SetFieldVal(698, st.AveragingAdjustment2);
  SetFieldVal(692, SumNotEmpty({676, 678, 679, 680, 681, 682, 683, 684, 686, 688, 689, 690, 691, 694, 674, 697,
                                698, 693, 2073, 1401, 1403, 2055, 2115}));
  ChildCareRebateTransfer();
  OffsetsUsedStep();
  SetFieldVal(673, Amt(226));
  SetFieldVal(687, Amt(959));
}

bool HadSpouseAtEndOfYear() {
  if (IsNull(262)) return false;
  const std::string end = estimate::Trimmed(269);
  return end.empty() || end == EndTaxYearText;
}

}  // namespace taxestimate_cpp

void AddIfNotZero(Extended& variable, Extended value) {
  if (value >= 0.005L || value <= -0.005L) variable += value;
}

void SubtractIfNotZero(Extended& variable, Extended value) {
  if (value >= 0.005L || value <= -0.005L) variable -= value;
}

void TaxOnTaxableIncome() {
  TEstimateState& st = EstimateState;
  double tat = 0, rate = 0, lower = 0;
  BracketForYear(TaxYear, st.Resident, st.Minor, static_cast<double>(st.WorkIncome), tat, rate, lower);
  st.WorkRate = rate;
  st.WorkTaxAtThreshold = tat;
  st.WorkTax = TaxOnIncome(TaxYear, st.Resident, st.Minor, static_cast<double>(st.WorkIncome),
                           static_cast<double>(st.TaxFreeThreshold));
}

void ApplyOffsetAgainstTax(Extended& remainingTax, Extended offset, Extended& applied, Extended& unused) {
  if (offset <= remainingTax) {
    applied = offset;
    unused = 0;
    remainingTax -= offset;
  } else {
    applied = remainingTax;
    unused = offset - remainingTax;
    remainingTax = 0;
  }
}

void ChildCareRebateTransfer() {
  using estimate::Amt;
  Extended remaining = Amt(661);
  Extended applied = 0, unused = 0;
  const Extended nonRefundable = estimate::SumAmounts(
      {683, 684, 2055, 676, 678, 680, 681, 682, 686, 688, 689, 690, 1401, 1403, 697, 698, 679});
  ApplyOffsetAgainstTax(remaining, nonRefundable, applied, unused);
  ApplyOffsetAgainstTax(remaining, Amt(2073), applied, unused);
  SetFieldVal(2097, applied);
  if (taxestimate_cpp::HadSpouseAtEndOfYear()) {
    SetFieldVal(2098, unused);
  } else {
    ClearField(2098);
  }
}

namespace taxestimate_cpp {

// The computed fields empty and typed: how every run starts, and what a run that cannot
// work out the tax leaves.
void ClearEstimateResults() {
  if (GetFieldType(91) != dtCurrencyCnt) ClearTyped(91, dtCurrencyCnt);
  SetFieldVal(883, 6000);
  for (int f = 661; f <= 698; ++f) ClearTyped(f, dtCurrencyCnt);
  ClearField(699);
  for (int f = 1401; f <= 1420; ++f) ClearTyped(f, dtCurrencyCnt);
}

void EstimateSteps();

}  // namespace taxestimate_cpp

void RunTaxEstimate() {
  using namespace taxestimate_cpp;
  if (!FieldStoreExists()) return;
  try {
    EstimateSteps();
  } catch (const ERangeError& e) {
    // The tax scales have no scale for the year: the estimate shows no figures, and the
    // taxpayer is told why (once, while the box is up: a run the box's own loop starts
    // says nothing more).
    ClearEstimateResults();
    ClearTyped(91, dtCurrencyCnt);  // the balance too, which a run only ever overwrites
    static bool telling = false;
    if (telling) return;
    telling = true;
    struct Told {
      ~Told() { telling = false; }
    } told;
    AppMessageDlg(e.what(), mtError, mbsOK);
  }
}

void taxestimate_cpp::EstimateSteps() {
  BuildTaxScales();
  // The estimate reads other rows through the working fields: the row being edited is
  // put back as it was when the run ends.
  TWorkingFieldsKept kept;
  TEstimateState& st = EstimateState;
  TEstimateRun& run = EstimateRun;
  ResetEstimateState();

  // 1. The computed fields start empty and typed.
  ClearEstimateResults();

  // 2. The baby bonus of the child in row 1 of its worksheet.
  if (WorksheetHasRows(BabyBonusWorksheet)) {
    LoadWorksheetRow(BabyBonusWorksheet, 1);
    SetFieldVal(693, CalcBB());
    SaveWorksheetRow(BabyBonusWorksheet, 1);
  }

  // 3. Texts of the printed estimate.
  SetFieldStr(396, dates::DateToStr(platform::Today()));
  SetFieldStr(397, GetFieldStr(8) + " " + GetFieldStr(7));
  SetFieldStr(2295, GetFieldStr(6) + " " + GetFieldStr(8) + " " + GetFieldStr(7));

  // 4. Taxable income, residency and the flags that choose the levy thresholds. The
  // spouse's senior age is settled first: the pensioner offset depends on it.
  run.TaxableIncome = Amt(96);
  SetFieldVal(695, run.TaxableIncome);
  st.Resident = FieldChecked(2);
  st.SpouseSenior = SpouseSeniorAge(1311) || SpouseSeniorAge(2312);

  // 5. Under 18 at the end of the year.
  {
    const std::string birth = GetFieldStr(27);
    st.Minor = false;
    if (!InvalidDateText(birth)) {
      if (auto d = dates::TryStrToDate(birth.substr(0, 10))) st.Minor = *d > Under18CutoffDate();
    }
  }

  // 6. The tax-free threshold.
  if (GetFieldInt(123) != 0) {
    st.TaxFreeThreshold = static_cast<Extended>(GetFieldInt(123)) * 500 + Amt(125);
  } else {
    st.TaxFreeThreshold = st.Resident ? 6000 : 0;
  }
  if (st.TaxFreeThreshold > 6000) st.TaxFreeThreshold = 6000;
  SetFieldVal(883, st.TaxFreeThreshold);

  st.SeniorOffsetClaimed =
      (CheckSeniorAge(1311) && SeniorAustraliansOffset() > 0) || (CheckSeniorAge(2312) && PensionerOffset() > 0);
  st.PensionerOffsetClaimed = CheckGovernmentPension() && PensionerOffset() > 0;

  // 7.
  st.ApportionedDeductions = SumAmounts({90, 214, 92, 93, 217});
  st.PrimaryProductionIncome = SumAmounts({150, 163, 167});

  // 8. Tax on taxable income. 9. Primary production averaging adds nothing in this
  // edition (no averaging history), so both adjustments stay 0.
  TaxOnTaxableIncomeStep();

  // 10. Termination payments.
  run.NilRateEtp = 0;
  SetFieldVal(688, EtpOffset());

  // 11. Medicare levy and surcharge. 12. HELP and SFSS.
  MedicareStep();
  SetFieldVal(1402, HelpRepayment());
  SetFieldVal(663, SfssRepayment(run.FamilyIncomeWithinUpperLimit, run.FamilyIncomeWithinThreshold,
                                 run.LevyReduction, run.Levy, static_cast<double>(run.TaxableIncome)));

  // 13. Gross tax and credits. 14. Offsets. 15. Total offsets and credits.
  CreditsStep();
  OffsetsStep();
  SetFieldVal(671, SumNotEmpty({665, 668, 672, 677, 667, 685, 2006, 669, 670, 673, 687, 1562}));

  // 16. The balance; a claim form of the baby bonus alone shows only the bonus.
  std::int64_t balance = Tt(Amt(664)) - Tt(Amt(671));
  if (estimate::Trimmed(1300) == "FX" && WorksheetHasRows(BabyBonusWorksheet)) {
    LoadWorksheetRow(BabyBonusWorksheet, 1);
    balance = -Tt(CalcBB());
    SaveWorksheetRow(BabyBonusWorksheet, 1);
  }

  // 17. 18. The balance, its caption and the caption's colour.
  SetFieldVal(91, balance == 0 ? ZeroMarker : FromTt(balance));
  std::string caption;
  if (balance >= 0) {
    caption = "ESTIMATED TAX PAYABLE";
    SetFieldStr(699, caption);
    SetFieldStr(1699, "<C10>" + caption);
  } else {
    balance = -balance;
    caption = "ESTIMATED REFUND DUE";
    SetFieldStr(699, caption);
    SetFieldStr(1699, "<C3>" + caption);
  }
  SetFieldVal(675, balance == 0 ? ZeroMarker : FromTt(balance));
}

}  // namespace ovix
