#include "store/DepreciationPools.h"

#include <cmath>
#include <optional>

#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace depreciationpools_cpp {

using depreciation::NumberOf;
using depreciation::TCellTable;
using depreciation::WholeText;

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Whole(Extended x) { return static_cast<Extended>(Round(x)); }

// A computed cell shows its amount only when it is above 0.
std::string Shown(Extended value) { return value > 0 ? WholeText(value) : std::string(); }

}  // namespace depreciationpools_cpp

// ---- the low-value pool ----

void CalcLowValuePoolRows(StringList& cells) {
  using namespace depreciationpools_cpp;
  TCellTable t(cells, LowValuePoolColumns);
  for (int row = 1; row <= t.Rows(); ++row) {
    if (t.Empty(row, 0)) continue;
    const Extended use = t.Read(row, 4).value_or(100);
    const Extended opening = t.Num(row, 1), lowCost = t.Num(row, 2), second = t.Num(row, 3);
    const Extended termination = t.Num(row, 7);
    t.Set(row, 8, termination > 0 ? WholeText(use * termination / 100) : std::string());
    // A row holds one kind of amount: a later kind overrides an earlier one.
    if (opening > 0) {
      t.Set(row, 5, WholeText(opening * use / 100));
      t.Set(row, 6, "");
    }
    if (lowCost > 0) {
      t.Set(row, 5, "");
      t.Set(row, 6, WholeText(lowCost * use / 100));
    }
    if (second > 0) {
      t.Set(row, 5, "");
      t.Set(row, 6, WholeText(second * use / 100));
    }
    // A row whose amount went takes its reduced value with it.
    if (opening <= 0 && lowCost <= 0 && second <= 0) {
      t.Set(row, 5, "");
      t.Set(row, 6, "");
    }
  }
  const int totals[][2] = {{713, 1}, {714, 5}, {715, 2}, {716, 3}, {717, 6}, {718, 7}, {719, 8}};
  for (const auto& [field, col] : totals) SetFieldVal(field, t.Total(col));
}

void CalcLowValuePoolDeduction() {
  using namespace depreciationpools_cpp;
  const Extended c = Amt(712) + Amt(714);
  const Extended d = Whole(c * 0.375L);
  const Extended f = Whole(Amt(717) * 0.1875L);
  const Extended g = d + f;
  SetFieldVal(720, c);
  SetFieldVal(721, d);
  SetFieldVal(722, f);
  SetFieldVal(723, g);
  Extended p = c + Amt(717) - g - Amt(719);
  Extended adjustment = 0;
  if ((c > 0 || d > 0 || f > 0 || g > 0) && p <= 0) {
    adjustment = -p;
    p = ZeroMarker;
  }
  SetFieldVal(724, p);
  SetFieldVal(727, adjustment);
  if (FieldChecked(725)) {
    SetFieldVal(1334, g);
    SetFieldVal(1387, adjustment);
    for (int field : {1376, 1377, 1378, 1388, 1389}) ClearField(field);
  } else if (FieldChecked(726)) {
    SetFieldVal(1376, g);
    ClearField(1334);
    ClearField(1387);
  }
}

void ApportionLowValuePool() {
  using namespace depreciationpools_cpp;
  const Extended primary = NumberOf(728);
  const bool nonPrimary = NumberOf(729) != 0;
  SetFieldVal(1377, Whole(Amt(1376) * primary / 100));
  if (nonPrimary) SetFieldVal(1378, Whole(Amt(1376) - Amt(1377)));
  else ClearField(1378);
  SetFieldVal(1388, Whole(Amt(727) * primary / 100));
  if (nonPrimary) SetFieldVal(1389, Whole(Amt(727) - Amt(1388)));
  else ClearField(1389);
}

void NameLowValuePool() {
  for (int f = 720; f <= 724; ++f) {
    if (Round(GetFieldVal(f)) != 0) {
      SetFieldStr(710, "Low-value Pool Worksheet");
      return;
    }
  }
  ClearField(710);
}

// ---- the simplified tax system ----

bool CalcStsWriteOffRows(StringList& cells) {
  using namespace depreciationpools_cpp;
  TCellTable t(cells, StsWriteOffColumns);
  bool tooLarge = false;
  for (int row = 1; row <= t.Rows(); ++row) {
    if (t.Empty(row, 0) && t.Empty(row, 1) && t.Empty(row, 2)) t.Set(row, 3, "");
    if (t.Empty(row, 3) && t.Empty(row, 4)) t.Set(row, 5, "");
    const Extended use = t.Num(row, 1);
    const Extended deductible = Whole(t.Num(row, 2) * use / 100);
    t.Set(row, 3, t.Empty(row, 2) ? std::string() : WholeText(deductible));
    if (!t.Empty(row, 2) && deductible > 999) tooLarge = true;
    const Extended termination = t.Num(row, 4);
    const Extended assessable = termination > 0 ? Whole(termination * use / 100) : 0;
    t.Set(row, 5, t.Empty(row, 4) ? std::string() : WholeText(assessable));
  }
  return tooLarge;
}

void StoreStsWriteOff(StringList& cells) {
  using namespace depreciationpools_cpp;
  TCellTable t(cells, StsWriteOffColumns);
  const Extended deductible = t.Total(3), assessable = t.Total(5);
  const Extended primary = NumberOf(729);
  SetFieldVal(711, Whole(deductible * primary / 100));
  SetFieldVal(717, deductible - Amt(711));
  SetFieldVal(723, Whole(assessable * primary / 100));
  SetFieldVal(724, assessable - Amt(723));
  SetFieldVal(1379, Whole(deductible * primary / 100));
  SetFieldVal(1380, deductible - Amt(711));
  SetFieldVal(1454, Whole(assessable * primary / 100));
  SetFieldVal(1455, assessable - Amt(723));
  SetFieldVal(735, Amt(711) + Amt(717));
}

int StsPoolListField(StsPool pool) { return pool == StsPool::General ? 745 : 746; }

const char* StsPoolOpeningText(StsPool pool) {
  return pool == StsPool::General ? "Opening general STS pool balance for current year"
                                  : "Opening long life STS pool balance for current year";
}

Extended StsPoolRate(StsPool pool, int category) {
  const bool full = category == 0 || category == 2 || category == 7;
  if (pool == StsPool::General) return full ? 0.30L : 0.15L;
  return full ? 0.05L : 0.025L;
}

TStsPoolResult CalcStsPool(StsPool pool, StringList& cells) {
  using namespace depreciationpools_cpp;
  TCellTable t(cells, StsPoolColumns);
  if (t.Rows() >= 1) t.Set(1, 5, Shown(Whole(t.Num(1, 3) * StsPoolRate(pool, 0))));
  for (int row = 2; row <= t.Rows(); ++row) {
    const std::string category = Trim(t.Text(row, 1));
    if (category.empty()) break;
    const Extended use = t.Num(row, 2);
    const Extended taxable = Whole(t.Num(row, 3) * use / 100);
    t.Set(row, 4, Shown(taxable));
    t.Set(row, 5, Shown(Whole(taxable * StsPoolRate(pool, static_cast<int>(StrToIntDef(category, 0))))));
    t.Set(row, 7, Shown(Whole(t.Num(row, 6) * use / 100)));
  }
  const Extended balance = t.Num(1, 3) + t.Total(4) - t.Total(7);
  const Extended deduction = balance >= 0 && balance < 1000 ? balance : t.Total(5);
  Extended closing = balance - deduction;
  TStsPoolResult r;
  const bool general = pool == StsPool::General;
  const Extended primary = NumberOf(general ? 731 : 733), other = NumberOf(general ? 732 : 734);
  if (Round(primary + other) == 100) {
    r.ppDeduction = Whole(primary / 100 * deduction);
    r.nppDeduction = deduction - r.ppDeduction;
    const Extended shortfall = closing < 0 ? closing : balance < 0 ? balance : 0;
    if (shortfall < 0) {
      r.ppAssessable = -Whole(primary / 100 * shortfall);
      r.nppAssessable = -shortfall - r.ppAssessable;
    }
  }
  if (closing < 0) closing = 0;
  r.closing = closing;
  const int fields[2][9] = {{747, 712, 718, 725, 726, 1381, 1382, 1456, 1457},
                            {748, 713, 719, 727, 728, 1383, 1384, 1458, 1459}};
  const int* f = fields[general ? 0 : 1];
  SetFieldVal(f[0], r.closing);
  SetFieldVal(f[1], r.ppDeduction);
  SetFieldVal(f[2], r.nppDeduction);
  SetFieldVal(f[3], r.ppAssessable);
  SetFieldVal(f[4], r.nppAssessable);
  SetFieldVal(f[5], r.ppDeduction);
  SetFieldVal(f[6], r.nppDeduction);
  SetFieldVal(f[7], r.ppAssessable);
  SetFieldVal(f[8], r.nppAssessable);
  return r;
}

// ---- project pools ----

Extended ProjectPoolLife() {
  const std::optional<int> start = depreciation::DateOf(716), cease = depreciation::DateOf(717);
  if (!start || !cease) return 0;
  const Extended years = std::fabs(static_cast<Extended>(*cease - *start)) / 365.25L;
  return static_cast<Extended>(Round(100 * years)) / 100;
}

void SumProjectPoolAmounts(const StringList& cells) {
  using namespace depreciationpools_cpp;
  StringList copy = cells;
  TCellTable t(copy, ProjectCostColumns);
  Extended environmental = 0, mining = 0, other = 0;
  for (int row = 1; row <= t.Rows(); ++row) {
    const Extended amount = Trim(t.Text(row, 3)) == "RolledOver" ? 0 : t.Num(row, 2);
    const std::string element = Trim(t.Text(row, 0));
    if (element == "Environmental assessments") environmental += amount;
    else if (element == "Mining capital expenditure" || element == "Transport capital expenditure") mining += amount;
    else other += amount;
  }
  SetFieldVal(724, environmental);
  SetFieldVal(725, mining);
  SetFieldVal(726, other);
}

bool ProjectPoolUsesNewRate() {
  if (FieldChecked(741)) return true;
  if (FieldChecked(740)) return false;
  const std::optional<int> start = depreciation::DateOf(716);
  return start && *start > DiminishingValueChangeDate() && IsNotNull(711);
}

void CalcProjectPool() {
  using namespace depreciationpools_cpp;
  const Extended purpose = NumberOf(714) > 0 ? NumberOf(714) : 100;
  Extended value = Amt(722) + Amt(730);
  if (value < 0) value = ZeroMarker;
  SetFieldVal(723, value);
  const Extended life = NumberOf(713);
  const Extended share = life > 0 ? static_cast<Extended>(Trunc(value / life)) : 0;
  Extended deduction = 0;
  if (value > 0) deduction = share * (ProjectPoolUsesNewRate() ? 200 : 150) / 100;
  deduction = static_cast<Extended>(Trunc(std::min(deduction, value)));
  if (deduction == 0) deduction = ZeroMarker;
  SetFieldVal(720, Whole(value - deduction));
  SetFieldVal(721, deduction);
  const Extended taxable = Whole(deduction * purpose / 100);
  SetFieldVal(715, taxable == 0 ? ZeroMarker : taxable);
  if (FieldChecked(732)) {
    SetFieldVal(715, value);
    SetFieldVal(721, value);
    SetFieldVal(720, ZeroMarker);
  }
}

bool ProjectPoolAsksPriorExpenditure() {
  const std::optional<int> start = depreciation::DateOf(716);
  return start && *start > DiminishingValueChangeDate() && *start < StartTaxYearDate() &&
         GetFieldVal(730) > 0.011L;
}

}  // namespace ovix
