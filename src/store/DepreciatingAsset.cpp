/*
 * Works out one asset's rate, decline in value, closing values and disposal results, all held in
 * numbered fields that the functions share instead of passing figures to one another. The refresh
 * settles the choices, life, rate and opening values and then checks them; the calculation reads
 * those fields and writes the results. The refresh in turn copies field 714, which the calculation
 * writes, so each step depends on what the other left behind. The indexation comes last, because
 * it starts from the ratio and the adjustments that the calculation stores, and it replaces the
 * assessable total. The table class gives the indexation rows and columns over a flat list of
 * cells.
 */
#include "store/DepreciatingAsset.h"

#include <algorithm>
#include <cmath>

#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace depreciation {

// Rounding leaves room for percentages with decimals: 33.33 and 66.66 add to 99.99 and pass, while
// 60 and 39 do not.
bool ApportionedInFull(Extended primary, Extended nonPrimary) { return Round(primary + nonPrimary) == 100; }

// A text is cut at its first "%" before it is read, so "37.50%" gives 37.5. A text that does not
// read gives 0, so callers cannot tell it from a typed zero.
Extended NumberOf(int field) {
  const FieldValue* s = FieldSlot(field);
  if (!s) return 0;
  switch (s->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      return GetFieldVal(field, true);
    case dtString:
    case dtSmallStr: {
      const std::string t = Trim(s->text.substr(0, s->text.find('%')));
      return StrToFloatDef(t, 0);
    }
    default:
      return 0;
  }
}

// Only text fields can hold a date here; a number field gives none even when its amount could be a
// serial day.
std::optional<int> DateOf(int field) {
  const FieldValue* s = FieldSlot(field);
  if (!s || (s->type != dtString && s->type != dtSmallStr)) return std::nullopt;
  return dates::TryStrToDate(s->text);
}


std::string WorksheetTypeText(int kind) {
  if (kind == WorkDepreciationWorksheet) return "Depreciation - Other Work Related Deductions";
  if (kind == BusinessPPDepreciationWorksheet || kind == BusinessNPPDepreciationWorksheet) {
    return "Depreciation - Business";
  }
  if (kind >= FirstRentalDepreciationWorksheet) return "Depreciation - Rental Property - ";
  return "Depreciation";
}

// A part-filled last row counts as a row: 8 cells in 7 columns make (8 + 6) / 7 = 2 rows.
int TCellTable::Rows() const {
  return columns_ > 0 ? static_cast<int>((cells_.size() + static_cast<std::size_t>(columns_) - 1) /
                                         static_cast<std::size_t>(columns_))
                      : 0;
}

// Row numbers start at 1 and columns at 0, so row 2, column 3 of a seven-column table is cell 10.
// A place outside the list reads as empty text, which lets a short last row be read like a full
// one.
std::string TCellTable::Text(int row, int col) const {
  const std::size_t at = static_cast<std::size_t>((row - 1) * columns_ + col);
  return row >= 1 && col >= 0 && col < columns_ && at < cells_.size() ? cells_[at] : std::string();
}

bool TCellTable::Empty(int row, int col) const { return Trim(Text(row, col)).empty(); }

// Dropping the other characters lets "$1,250.50" read as 1250.50. A cell with nothing left gives
// none, not 0, so a caller can tell a blank from a zero.
std::optional<Extended> TCellTable::Read(int row, int col) const {
  std::string kept;
  for (char c : Text(row, col)) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept += c;
  }
  Extended v = 0;
  if (kept.empty() || !TryStrToFloat(kept, v)) return std::nullopt;
  return v;
}

void TCellTable::Set(int row, int col, const std::string& text) {
  if (row < 1 || col < 0 || col >= columns_) return;
  const std::size_t at = static_cast<std::size_t>((row - 1) * columns_ + col);
  // Growing to the end of the row keeps later rows aligned: setting row 1, column 6 of an empty
  // seven-column table makes 7 cells. The list belongs to the caller and changes with it.
  if (cells_.size() <= at) cells_.resize(static_cast<std::size_t>(row * columns_));
  cells_[at] = text;
}

Extended TCellTable::Total(int col) const {
  Extended sum = 0;
  for (int r = 1; r <= Rows(); ++r) sum += Num(r, col);
  return sum;
}

std::string WholeText(Extended value) { return IntToStr(Round(value)); }

}  // namespace depreciation

namespace depreciatingasset_cpp {

using namespace depreciation;

Extended Amt(int field) { return GetFieldVal(field, true); }

// The rate box as the asset's rate, a percentage text.
void SetRate(Extended rate) { SetFieldStr(721, FormatFloat("0.00", rate) + "%"); }

// An effective life of the zero marker is a life of one year.
Extended Life() {
  Extended life = NumberOf(1120);
  // The life comes from a text, so it is compared with the marker within a tolerance. The field
  // itself is rewritten, so later reads find 1 as well.
  if (life > 0 && std::fabs(life - ZeroMarker) < 0.0005L) {
    SetFieldStr(1120, "1");
    life = 1;
  }
  return life;
}

// The effective life to the rate (the rate follows the life once there is one).
bool LifeToRate() {
  const Extended life = Life();
  // Without a life the rate field is left alone, which keeps a typed rate; the result tells the
  // caller which of the two applies.
  if (life <= 0) return false;
  SetRate(RateForEffectiveLife(life, FieldChecked(745), DateOf(711)));
  return true;
}

void CapRate() {
  if (NumberOf(721) > 100) SetRate(100);
}

// The split of an amount between primary (PP %) and non-primary production.
void SplitByPrimaryProduction(Extended primary, int whole, int part, int rest) {
  SetFieldVal(part, static_cast<Extended>(Round(primary * Amt(whole) / 100)));
  // The rest is taken as a difference, not rounded by itself, so the two parts add up to the
  // whole: 33% of 101 gives 33 and 68.
  SetFieldVal(rest, GetFieldVal(whole) - Amt(part));
}

}  // namespace depreciatingasset_cpp

// A life of 8 gives 12.5 for prime cost and 18.75 or 25 for diminishing value. A life of 1 would
// give 150 or 200 for diminishing value, hence the limit of 100. The early return also keeps the
// division away from zero.
Extended RateForEffectiveLife(Extended life, bool primeCost, std::optional<int> acquired) {
  if (life <= 0) return 0;
  Extended percent = 100;
  if (!primeCost) percent = acquired && *acquired <= DiminishingValueChangeDate() ? 150 : 200;
  return std::min<Extended>(RoundToDecimals(percent / life, 2), 100);
}

// The fields are brought up to date before the checks start, so a failed check still leaves the
// changes made above it in place.
TAssetRefresh RefreshDepreciatingAsset(int kind, bool anyText, bool lifeEnabled) {
  using namespace depreciatingasset_cpp;
  TAssetRefresh r;
  r.lifeEnabled = lifeEnabled;
  // The two methods are one choice.
  if (FieldChecked(745)) SetFieldUnchecked(1115);
  // With both ticked prime cost wins, since the line above has already unticked 1115.
  if (FieldChecked(1115)) SetFieldUnchecked(745);
  // Non-taxable use and an adjustment of the cost do not go together.
  if (NumberOf(724) > ZeroMarker) {
    for (int f : {712, 747, 713}) ClearField(f);
    SetFieldVal(713, 0);
    r.adjustmentEnabled = false;
  }
  // A cheap asset without a life or a rate is written off in a year.
  const Extended cost = Amt(746);
  // This has to come before the life is turned into a rate below, where a life of 1 becomes 100%.
  if (cost > 0 && cost < 301 && NumberOf(1120) == 0 && NumberOf(721) == 0) SetFieldStr(1120, "1");
  const std::optional<int> acquired = DateOf(711);
  if (acquired) {
    // The rate is cleared only while the life box was still on and held a life, because that rate
    // came from the life. On later passes the box is already off, so a rate typed since then
    // stays.
    if (*acquired <= OldDepreciationRulesLastDate()) {
      // Acquired under the old rules: the rate is typed, the life does not apply.
      if (r.lifeEnabled && IsNotNull(1120)) ClearField(721);
      r.lifeEnabled = false;
      ClearField(1120);
    } else {
      r.lifeEnabled = true;
    }
  }
  r.rateReadOnly = LifeToRate();
  CapRate();
  if (NumberOf(1120) == 0) {
    SetFieldUnchecked(1125);
    SetFieldUnchecked(1126);
  }
  // The two questions exclude each other: this one needs an asset held from before the year with a
  // life, the next one an asset acquired since the year began. Without a readable date both are
  // off and their answers are unticked.
  r.recalculatedQuestionEnabled = acquired && *acquired < StartTaxYearDate() && NumberOf(1120) > 0;
  r.selfAssessedQuestionEnabled = acquired && *acquired >= StartTaxYearDate();
  if (!r.recalculatedQuestionEnabled) {
    SetFieldUnchecked(1125);
    SetFieldUnchecked(1126);
  }
  if (!r.selfAssessedQuestionEnabled) {
    SetFieldUnchecked(1127);
    SetFieldUnchecked(1128);
  }
  if (!Trim(GetFieldStr(710)).empty()) SetFieldStr(749, WorksheetTypeText(kind));
  // An asset acquired in the year opens at its cost less adjustments.
  if (acquired && *acquired >= StartTaxYearDate() && *acquired <= EndTaxYearDate()) {
    // The opening values take 714 as it stands; nothing in this refresh works it out again after a
    // change of cost.
    SetFieldVal(715, GetFieldVal(714));
    SetFieldVal(716, GetFieldVal(714));
    r.openingsReadOnly = true;
  }
  const bool primeCost = FieldChecked(745), diminishing = FieldChecked(1115);
  // With neither method chosen both declines show; once one is ticked only its own does.
  r.showPrimeCostDecline = primeCost || !diminishing;
  r.showDiminishingDecline = diminishing || !primeCost;
  if (IsNull(1112) && IsNull(1129) && !FieldChecked(1113) && !FieldChecked(1114)) {
    r.exclusionQuestionDisabled = true;
  }
  // The calculation fills this again when there is a further adjustment and 1114 is ticked.
  ClearField(1121);

  // The checks, the first failure ends the step.
  auto fail = [&r](const char* message, int field) {
    r.message = message;
    r.focusField = field;
    return r;
  };
  // A wholly blank screen passes, so an unused asset does not hold the user back.
  if (anyText && Trim(GetFieldStr(710)).empty()) {
    return fail("You must complete Description of asset before continuing.", 710);
  }
  if (acquired && *acquired > EndTaxYearDate()) {
    return fail("Date of acquisition cannot be after end of tax year. You must correct the date before continuing.",
                711);
  }
  if (const std::optional<int> disposal = DateOf(717); disposal && (*disposal < StartTaxYearDate() || *disposal > EndTaxYearDate())) {
    return fail("Date of disposal must be within current year. You must correct the date before continuing.", 717);
  }
  // An asset acquired in the year passes this check and the next, as its opening values were just
  // copied from 714.
  if (Amt(716) > Amt(714)) {
    return fail("The Opening adjustable value cannot exceed the Cost less any adjustments value. You must correct "
                "the value before continuing.",
                716);
  }
  if (Amt(716) > Amt(715)) {
    return fail("The Opening adjustable value cannot exceed the Opening written down value. You must correct the "
                "value before continuing.",
                716);
  }
  return r;
}

TAssetCalculation CalcDepreciatingAsset(int kind) {
  using namespace depreciatingasset_cpp;
  TAssetCalculation out;
  // Results that a branch below does not write must not survive from an earlier run, so they start
  // at 0.
  for (int f : {1129, 1130, 722, 723, 725, 726, 727, 1112}) SetFieldVal(f, 0);

  // The cost less adjustments; an adjustment dated after the year does not count yet.
  const Extended cost = Amt(746);
  const std::optional<int> adjusted = DateOf(747);
  Extended base = adjusted && *adjusted > EndTaxYearDate() ? cost : cost - Amt(713);
  if (base < 0) base = 0;
  // A zero that comes from entered figures is stored as the marker, which sets it apart from a
  // worksheet with nothing entered.
  SetFieldVal(714, base == 0 && (IsNotNull(746) || IsNotNull(713)) ? ZeroMarker : base);

  LifeToRate();
  CapRate();
  const Extended rate = NumberOf(721);

  // An adjustment in the year of an asset held from before it.
  const std::optional<int> acquired = DateOf(711);
  const Extended d =
      adjusted && acquired && *adjusted > StartTaxYearDate() && *acquired < StartTaxYearDate() ? Amt(713) : Extended{0};

  // The days held in the year.
  const std::optional<int> disposal = DateOf(717);
  // A disposal counts only with a date in the year and an amount in 718; otherwise the asset is
  // treated as held to the year's end.
  bool disposed = disposal && *disposal >= StartTaxYearDate() && *disposal <= EndTaxYearDate() && IsNotNull(718);
  int end = EndTaxYearDate();
  if (disposed) {
    if (acquired && *acquired > *disposal) disposed = false;
    else end = *disposal;
  }
  int start = StartTaxYearDate();
  if (acquired && *acquired > EndTaxYearDate()) start = EndTaxYearDate() + 1;
  else if (acquired && *acquired >= StartTaxYearDate()) start = *acquired;
  if (start > end) start = end + 1;
  // Both end days count, so an asset acquired on the last day of the year has 1 day. The upper
  // limit keeps a leap year's 366 days from giving more than a full year's decline.
  const int days = std::clamp(end - start + 1, 0, 365);

  // Two balances run side by side: 716 falls by the whole decline, 715 by the deductible part
  // alone. They drift apart when there is non-taxable use.
  const Extended openingValue = Amt(715), openingCost = Amt(716);
  const Extended nonTaxable = NumberOf(724);
  if (openingCost > 0 && openingValue > 0) {
    Extended decline = 0, deductible = 0, w = 0, a = 0;
    if (FieldChecked(745)) {
      // Prime cost works on the cost less adjustments: 20% of 1000 over 73 days is 40. A rate that
      // rounds to 100 takes the whole base whatever the days, and the decline cannot exceed the
      // opening value in 716.
      decline = static_cast<Extended>(Round(rate * base / 100 * days / 365));
      if (Round(rate) == 100) decline = base;
      decline = std::min(decline, openingCost);
      deductible = std::min<Extended>(static_cast<Extended>(Round((100 - nonTaxable) * decline / 100)), openingValue);
      w = std::max<Extended>(openingValue - deductible, 0);
      a = std::max<Extended>(openingCost - decline, 0);
      SetFieldVal(722, decline);
    } else if (FieldChecked(1115)) {
      // Diminishing value works on the opening value, from which an adjustment made during the
      // year is first taken off.
      decline = static_cast<Extended>(Round((openingCost - d) * rate / 100 * days / 365));
      if (Round(rate) == 100) decline = openingCost - d;
      deductible = static_cast<Extended>(Round((100 - nonTaxable) * decline / 100));
      w = std::max<Extended>(openingValue - d - deductible, 0);
      a = std::max<Extended>(openingCost - d - decline, 0);
      SetFieldVal(723, decline);
    }
    SetFieldVal(725, deductible);
    if (!disposed) {
      SetFieldVal(726, w > 0 ? w : ZeroMarker);
      SetFieldVal(727, a > 0 ? a : ZeroMarker);
    } else {
      out.disposed = true;
      if (kind != BusinessNPPDepreciationWorksheet) out.cgtSection = w != a ? 1 : 2;
      const Extended c = Amt(746), t = Amt(718);
      // The ratio is the deductible share of all decline so far: cost 1000 with balances of 700
      // and 600 gives 300 / 400 = 0.75. With no decline there is nothing to divide by. The
      // indexation reads it back from this text.
      if (c - a != 0) SetFieldStr(1131, FloatToStr((c - w) / (c - a)));
      else ClearField(1131);
      Extended balancing = 0, further = 0;
      if (c - a != 0) {
        const Extended ratio = (c - w) / (c - a);
        // Continuing with 0.75 and 600: proceeds of 800 give 150, and 500 gives -75. Proceeds of
        // 1200 pass the cost, so the balancing part stops at 0.75 * 400 = 300 and the remaining
        // 150 becomes the further adjustment.
        if (t <= c) {
          balancing = static_cast<Extended>(Round(ratio * (t - a)));
        } else {
          balancing = static_cast<Extended>(Round(ratio * (c - a)));
          further = static_cast<Extended>(Round(ratio * (t - a) - balancing));
        }
      }
      if (balancing > 0) {
        SetFieldVal(1129, balancing);
        out.offsetsEnabled = true;
        SetFieldVal(1122, 0);
      } else {
        // A zero or negative result lands here, with its sign turned so that the field holds a
        // positive deduction.
        SetFieldVal(1130, -balancing);
        SetFieldVal(728, 0);
        out.furtherDeductibleEnabled = true;
      }
      if (further > 0) {
        out.exclusionEnabled = true;
        // With 1113 ticked, or no answer, 1112 keeps the 0 set at the start, and so the further
        // amount stays out of the total.
        if (FieldChecked(1114)) {
          SetFieldVal(1112, further);
          SetFieldVal(1121, further);
        } else if (FieldChecked(1113)) {
          ClearField(1121);
        }
      } else {
        out.exclusionEnabled = false;
        SetFieldUnchecked(1113);
        SetFieldUnchecked(1114);
        ClearField(1121);
      }
    }
  }
  // Without a disposal there is no balancing adjustment to offset or to add to.
  if (!out.disposed) {
    SetFieldVal(728, 0);
    SetFieldVal(1122, 0);
  }

  const bool further = GetFieldVal(1112) > ZeroMarker && FieldChecked(1114);
  // With 300 in 1129, 150 in 1121 and offsets of 50 the total is 400.
  SetFieldVal(719, Amt(1129) + (further ? Amt(1121) : 0) - Amt(728));
  SetFieldVal(720, Amt(1130) + Amt(1122));

  if (kind == BusinessNPPDepreciationWorksheet) {
    // Clearing first means that percentages which do not make up 100 leave the parts empty, not at
    // an earlier split.
    for (int f = 1143; f <= 1148; ++f) ClearField(f);
    const Extended primary = NumberOf(1141);
    if (ApportionedInFull(primary, NumberOf(1142))) {
      SplitByPrimaryProduction(primary, 719, 1143, 1144);
      SplitByPrimaryProduction(primary, 720, 1145, 1146);
      SplitByPrimaryProduction(primary, 725, 1147, 1148);
    }
  }
  return out;
}

bool AssetLeadsToIndexation() {
  const std::optional<int> acquired = depreciation::DateOf(711);
  return GetFieldVal(1112) > ZeroMarker && FieldChecked(1114) && !FieldChecked(1113) && acquired &&
         *acquired <= OldDepreciationRulesLastDate();
}

void FillIndexationPurchaseRow(StringList& cells) {
  depreciation::TCellTable t(cells, IndexationColumns);
  // An empty table first gets a complete row; in an existing one the cells after the third keep
  // their contents.
  if (t.Rows() == 0) t.Set(1, IndexationColumns - 1, "");
  t.Set(1, 0, GetFieldStr(711));
  t.Set(1, 1, "Cost for depreciation");
  t.Set(1, 2, FormatFloat("###0.00", GetFieldVal(746, true)));
}

void CalcIndexation(int kind, StringList& cells) {
  using namespace depreciation;
  TCellTable t(cells, IndexationColumns);
  // The index number of a date's quarter; a date that does not read takes the last one.
  auto index = [](const std::optional<int>& date) { return date ? IndexNumberForDate(*date) : 123.4L; };
  const Extended atDisposal = index(DateOf(717));
  for (int row = 1; row <= t.Rows(); ++row) {
    if (t.Empty(row, 0)) continue;
    const Extended atRow = index(dates::TryStrToDate(t.Text(row, 0)));
    const Extended amount = t.Num(row, 2);
    // The excluded part cannot exceed the amount, so the indexed cost does not go below zero.
    const Extended excluded = std::min(t.Num(row, 3), amount);
    // A fall in the index does not lower the cost, as the factor is at least 1. With 123.4 against
    // 98.72 it is 1.25, and 1000 less 200 excluded becomes 1000.
    const Extended factor = RoundToDecimals(std::max<Extended>(atDisposal / atRow, 1), 3);
    const Extended indexed = static_cast<Extended>(Round((amount - excluded) * factor));
    t.Set(row, 4, FormatFloat("0.00", atRow));
    t.Set(row, 5, FormatFloat("0.000", factor));
    t.Set(row, 6, FormatFloat("0.00", indexed));
  }
  const Extended ratio = NumberOf(1131);
  const Extended cost = GetFieldVal(746, true);
  // The costs besides the purchase are separated from the growth by indexing. A purchase of 1000
  // and another cost of 200, indexed to 1500 in total, give 200 and 300; at a ratio of 0.75 the
  // reduction is 150 + 225 = 375.
  const Extended others = t.Total(2) - t.Total(3) - cost;
  const Extended increase = t.Total(6) - cost - others;
  const Extended reduction = static_cast<Extended>(Round(others * ratio) + Round(increase * ratio));
  const Extended further = GetFieldVal(1121, true);
  // The reduction is limited to the further adjustment: against 500 it takes 375 and leaves 125,
  // against 300 it takes 300.
  SetFieldVal(1123, reduction > further ? further : reduction);
  SetFieldVal(1124, further - reduction < 0 ? ZeroMarker : further - reduction);

  if (GetFieldStr(711).empty()) return;
  const Extended base = GetFieldVal(1129, true) - GetFieldVal(728, true);
  // This replaces the total left by the calculation, which adds the further adjustment unreduced;
  // running the calculation again therefore calls for the indexation again.
  SetFieldVal(719, AssetLeadsToIndexation() ? base + further - GetFieldVal(1123, true) : base);
  if (kind == BusinessNPPDepreciationWorksheet) {
    const Extended primary = NumberOf(1141);
    if (ApportionedInFull(primary, NumberOf(1142))) {
      // The new total needs a new split; the parts of 720 and 725 do not change here.
      SetFieldVal(1143, static_cast<Extended>(Round(primary * GetFieldVal(719, true) / 100)));
      SetFieldVal(1144, GetFieldVal(719) - GetFieldVal(1143, true));
    }
  }
}

}  // namespace ovix
