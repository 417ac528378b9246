/*
 * Turns last year's closing figures in the loaded worksheet row into this year's opening ones,
 * wipes last year's results and works the new year out from what is left. The working fields are
 * the only channel between the functions, so a row must be loaded first and values must be moved
 * before they are cleared or overwritten. Asset rows and the low-value pool hand over to a
 * separate calculation once their opening figures are set, while project pools are calculated in
 * place. Rows that are kept end by marking a screen for review.
 */
#include "prefill/RolloverAssets.h"

#include <algorithm>
#include <cmath>

#include "store/Dates.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"

namespace ovix {

namespace rollover {

// Only number fields pass smallAsZero on; text is parsed without it, and a missing slot or another
// type gives 0.
Extended NumberOf(int field, bool smallAsZero) {
  const FieldValue* s = FieldSlot(field);
  if (!s) return 0;
  switch (s->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      return GetFieldVal(field, smallAsZero);
    case dtString:
    case dtSmallStr:
      return StrToFloatDef(s->text, 0);
    default:
      return 0;
  }
}

Extended PercentNumber(const std::string& text) { return StrToFloatDef(text.substr(0, text.find('%')), 0); }

// A minus sign is dropped with the other characters, so "-20%" reads as 20.
Extended DigitsNumber(const std::string& text) {
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') kept += c;
  }
  return StrToFloatDef(kept, 0);
}

std::optional<int> FieldDate(int field) {
  const FieldValue* s = FieldSlot(field);
  if (!s || (s->type != dtString && s->type != dtSmallStr)) return std::nullopt;
  return dates::TryStrToDate(s->text);
}

void SetAmount(int field, Extended value) {
  const TDataType t = GetFieldType(field);
  // An untyped field is left for SetFieldVal; one holding text, a list or the like is first reset
  // to currency.
  if (t != dtNone && t != dtNumeric && t != dtCurrency && t != dtCurrencyCnt) ResetFieldAs(field, dtCurrency);
  SetFieldVal(field, value);
}


}  // namespace rollover

namespace rolloverassets_cpp {

using namespace rollover;

void ClearFields(int first, int last) {
  for (int f = first; f <= last; ++f) ClearField(f);
}

void ClearFields(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}

void ZeroFields(std::initializer_list<int> fields) {
  for (int f : fields) SetAmount(f, 0);
}

// A rate of 100 / life (or 150 / life), kept to two decimals as the screens show it.
Extended RateForLife(Extended percent, Extended life) { return StrToFloatDef(FormatFloat("0.00", percent / life), 0); }

// The amounts of an asset that is not (or no longer) written down this year.
void ClearDisposalResults() {
  ZeroFields({1112, 1122, 728, 719, 720});
  SetFieldUnchecked(1113);
  SetFieldUnchecked(1114);
}

}  // namespace rolloverassets_cpp

using namespace rolloverassets_cpp;

// Expects the opening value in 715 and the opening cost in 716, and writes its results back to the
// same row.
void RecalcAssetForNewYear() {
  ZeroFields({719, 720, 722, 723, 725, 726, 727});
  const int start = StartTaxYearDate(), end = EndTaxYearDate();

  // Cost for the prime cost method.
  const std::optional<int> adjusted = FieldDate(747);
  // Without a valid date in 747 the amount in 713 comes off the cost: 1000 in 746 and 200 in 713
  // give 800. A date after the year's end leaves the full cost, and an earlier one keeps 714 as it
  // stands.
  if (!adjusted) SetAmount(714, NumberOf(746) - NumberOf(713));
  else if (*adjusted > end) SetAmount(714, NumberOf(746));
  if (NumberOf(714) < 0) SetAmount(714, 0);

  Extended life = NumberOf(1120);
  Extended rate = DigitsNumber(FieldAsText(721));
  if (life > 0) {
    // A life holding ZeroMarker counts as 1, since dividing by the marker itself would give a
    // meaningless rate.
    if (std::fabs(life - ZeroMarker) < 1e-9L) {
      life = 1;
      if (GetFieldType(1120) == dtString || GetFieldType(1120) == dtSmallStr || GetFieldType(1120) == dtNone) {
        SetFieldStr(1120, "1");
      } else {
        SetAmount(1120, 1);
      }
    }
    // A life of 8 gives 12.5 here and 18.75 in the branch below, where the cap holds lives under
    // 1.5 to 100. With no life or neither box checked, the rate read from 721 stands.
    if (FieldChecked(745)) rate = RateForLife(100, life);
    else if (FieldChecked(1115)) rate = std::min<Extended>(RateForLife(150, life), 100);
  }

  const Extended base = NumberOf(714);
  const Extended termination = NumberOf(718);
  const Extended privatePart = DigitsNumber(FieldAsText(724));
  const std::optional<int> acquired = FieldDate(711);
  const Extended added = (adjusted && acquired && *adjusted > start && *acquired < start) ? NumberOf(713) : 0;
  const Extended openingValue = NumberOf(715);
  const Extended openingCost = NumberOf(716);

  const std::optional<int> disposal = FieldDate(717);
  const bool disposed = disposal && *disposal >= start && *disposal <= end;
  const int endDay = disposed ? *disposal : end;
  int startDay = start;
  // An asset acquired after the year's end starts one day past it, which makes the day count zero.
  if (acquired && *acquired >= start) startDay = *acquired <= end ? *acquired : end + 1;
  if (startDay > endDay) startDay = endDay + 1;
  // Both end days count, so 1 January to 30 June 2007 is 181 days; the cap keeps a leap year from
  // exceeding a full year's decline.
  int days = std::min(endDay - startDay + 1, 365);
  if (days < 0) days = 0;

  if (openingCost <= 0 || openingValue <= 0) {
    ClearDisposalResults();
    return;
  }

  Extended decline = 0, deduction = 0, closingValue = 0, closingCost = 0;
  if (FieldChecked(745)) {
    decline = Round(rate * base / 100 * days / 365);
    // A rate of 100 writes off the whole base however few days the asset was held; the next line
    // still limits it to the opening cost.
    if (Round(rate) == 100) decline = base;
    decline = std::min(decline, openingCost);
    // The decline lowers the cost in full, but only the non-private share lowers the value. With
    // both openings and the base at 1000, a rate of 12.5, a full year and 20 private, the decline
    // is 125, the deduction 100, and the closings are 900 and 875.
    deduction = std::min<Extended>(Round((100 - privatePart) * decline / 100), openingValue);
    closingValue = std::max<Extended>(openingValue - deduction, 0);
    closingCost = std::max<Extended>(openingCost - decline, 0);
    SetAmount(722, decline);
    SetAmount(725, deduction);
  } else if (FieldChecked(1115)) {
    // This method works on the opening cost less the year's addition, not on the base in 714.
    decline = Round((openingCost - added) * rate / 100 * days / 365);
    if (Round(rate) == 100) decline = openingCost - added;
    deduction = Round((100 - privatePart) * decline / 100);
    closingValue = std::max<Extended>(openingValue - added - deduction, 0);
    closingCost = std::max<Extended>(openingCost - added - decline, 0);
    SetAmount(723, decline);
    SetAmount(725, deduction);
  }

  if (!disposed) {
    ClearDisposalResults();
    // A closing figure of zero is stored as ZeroMarker instead of a plain 0.
    SetAmount(726, closingValue > 0 ? closingValue : ZeroMarker);
    SetAmount(727, closingCost > 0 ? closingCost : ZeroMarker);
    return;
  }

  // Disposed of in the year: the balancing adjustment and the excess over cost.
  const Extended cost = NumberOf(746);
  Extended balancing = 0, excess = 0;
  if (termination <= closingValue) {
    // The test against closingCost also prevents a division by zero. Cost 1000, closing value 700,
    // closing cost 600 and termination 400 give 300 / 400 * -200 = -150, stored as 150 in 720.
    if (termination < closingCost && termination < closingValue && cost != closingCost) {
      balancing = Round((cost - closingValue) / (cost - closingCost) * (termination - closingCost));
    }
  } else {
    // The gain stops at cost and the rest becomes the excess: cost 1000, closing value 600 and
    // termination 1200 give 400 here and 200 below.
    balancing = std::min(cost, termination) - closingValue;
  }
  if (termination > cost) excess = termination - (closingValue + balancing);
  if (balancing > 0) {
    SetAmount(719, balancing);
    SetAmount(1122, 0);
  } else {
    SetAmount(720, -balancing);
    SetAmount(728, 0);
  }
  if (excess > 0) {
    SetAmount(1112, excess);
    if (FieldChecked(1114)) SetAmount(1121, NumberOf(1112));
    else if (FieldChecked(1113)) ClearField(1121);
  } else {
    SetAmount(1112, 0);
    ClearField(1121);
  }
}

bool RollOverAssetRow(int w) {
  // A disposal on the first day of the year keeps the row.
  if (const std::optional<int> disposal = FieldDate(717); disposal && *disposal < StartTaxYearDate()) return true;
  ClearFields({715, 716, 719, 720, 722, 723, 725});
  // The closings must be read before 726 and 727 are cleared, and the openings set before the
  // recalculation reads them.
  SetAmount(715, Round(NumberOf(726)));
  SetAmount(716, Round(NumberOf(727)));
  ClearFields({726, 727});
  ClearFields(728, 744);
  ClearFields(1125, 1128);
  RecalcAssetForNewYear();

  if (w == 12) {
    ClearFields(1143, 1148);
    const Extended primary = PercentNumber(FieldAsText(1141));
    const Extended other = PercentNumber(FieldAsText(1142));
    // Unless the two percentages make 100, the split fields stay cleared. The second part is found
    // by subtraction, so both always add up to the whole.
    if (Round(primary + other) == 100) {
      const struct {
        int whole, part, rest;
      } splits[] = {{719, 1143, 1144}, {720, 1145, 1146}, {725, 1147, 1148}};
      for (const auto& s : splits) {
        SetAmount(s.part, Round(primary * NumberOf(s.whole) / 100));
        SetAmount(s.rest, NumberOf(s.whole) - NumberOf(s.part, true));
      }
    }
  }

  const std::string name = FieldAsText(710);
  std::string key;
  if (w == 10) {
    key = "D5.Depn" + name;
    TReviewManager::RegisterLookup(key, "D05|4002|Depreciation|" + name);
  } else if (w == 12) {
    key = "Q14.NPP.Depn" + name;
    TReviewManager::RegisterLookup(key, "Q14|1727|Items|depr|NPP|" + name);
  } else {
    key = RentalReviewKey + "|depr|" + name;
    TReviewManager::RegisterLookup(key, key);
  }
  MarkLookupForReview(key);
  return false;
}

// Not a pure test: it may also fill in the end date of the loaded row.
bool ProjectPoolRowEnded() {
  if (FieldTextEmpty(717)) {
    if (const std::optional<int> began = FieldDate(716)) {
      // A start date and a life of 4 put the end 1461 days later.
      SetFieldStr(717, dates::DateToStr(*began + static_cast<int>(Round(NumberOf(713) * 365.25L))));
    }
  }
  const std::optional<int> ended = FieldDate(717);
  // A pool with no usable end date counts as ended, so it goes once nothing is left in 720.
  const bool endedBefore = !ended || *ended < StartTaxYearDate();
  return (NumberOf(720, true) == 0 && endedBefore) || IsNotNull(719);
}

void RollOverProjectPoolRow(int w) {
  // The order matters: 712 is saved to 722 before it takes over 721, and 720 and 721 are read
  // before the new results overwrite them.
  SetAmount(722, NumberOf(712, true));
  ClearField(712);
  SetAmount(730, NumberOf(720, true));
  SetAmount(712, NumberOf(721, true));
  ClearFields({711, 715, 718, 719});
  ClearFields(724, 727);

  std::string purpose = FieldAsText(714);
  if (!purpose.empty() && purpose.back() == '%') purpose.pop_back();
  const Extended taxablePurpose = StrToFloatDef(purpose, 0);
  Extended life = NumberOf(713);
  Extended opening = NumberOf(730);
  if (opening < 0) opening = ZeroMarker;
  SetAmount(723, opening);
  if (life == 0) life = 1;
  // An opening of 1000 and a life of 5 give 300; a life of 1 gives 1500, which the next line
  // limits to 1000.
  const Extended limit = opening > 0 ? opening * 1.5L / life : 0;
  Extended decline = Round(std::min(limit, opening) + 0.0011L);
  if (decline == 0) decline = ZeroMarker;
  SetAmount(721, decline);
  SetAmount(720, Round(opening - decline));
  // A percentage that is empty, zero or unreadable counts as 100; a decline of 300 at 80 gives
  // 240.
  Extended taxable = Round(decline * (taxablePurpose > 0 ? taxablePurpose : 100) / 100);
  if (taxable == 0) taxable = ZeroMarker;
  SetAmount(715, taxable);

  const std::string name = FieldAsText(710);
  std::string key;
  if (w == 16) {
    key = "D14.ProjectPool" + name;
    TReviewManager::RegisterLookup(key, "D14|Project pool " + name);
  } else {
    key = std::string("Q14|1727|Items|Pool|") + (w == 602 ? "PP|" : "NPP|") + name;
    TReviewManager::RegisterLookup(key, key);
  }
  MarkLookupForReview(key);
}

void CalcLowValuePool() {
  SetAmount(720, NumberOf(712) + NumberOf(714));
  SetAmount(721, Round(NumberOf(720) * 0.375L));
  SetAmount(722, Round(NumberOf(717) * 0.1875L));
  SetAmount(723, NumberOf(721) + NumberOf(722));
  // With 800 in 712 and nothing in 714, 717 or 719, the decline is 300 and 500 is left. If 719
  // held 600, the shortfall of 100 would go to 727 and 724 would get the marker.
  const Extended left = NumberOf(720) + NumberOf(717) - NumberOf(723) - NumberOf(719);
  SetAmount(724, left > 0 ? left : ZeroMarker);
  SetAmount(727, left > 0 ? 0 : -left);
  // Each choice fills its own result fields and clears the other's; with neither checked, both
  // sets stay untouched.
  if (FieldChecked(725)) {
    SetAmount(1334, NumberOf(723));
    SetAmount(1387, NumberOf(727));
    ClearFields({1376, 1377, 1378, 1388, 1389});
  } else if (FieldChecked(726)) {
    const Extended primary = PercentNumber(FieldAsText(728));
    SetAmount(1376, NumberOf(723));
    SetAmount(1377, Round(primary * NumberOf(1376) / 100));
    SetAmount(1378, Round(NumberOf(1376) - NumberOf(1377)));
    SetAmount(1388, Round(primary * NumberOf(727) / 100));
    SetAmount(1389, Round(NumberOf(727) - NumberOf(1388)));
    ClearFields({1334, 1387});
  }
  SetFieldUnchecked(1331);
}

void RollOverLowValuePoolRow() {
  SetAmount(712, NumberOf(724));
  ClearField(711);
  // The cleared ranges step around 725 and 726, because the calculation needs those boxes to
  // choose where its results go.
  ClearFields(713, 724);
  ClearFields(727, 731);
  ClearField(1100);
  CalcLowValuePool();
  if (IsNotNull(1334) || IsNotNull(1387)) MarkForReview("TQLPD_01.D6");
  else if (AnyFieldHasData({1376, 1377, 1378, 1388, 1389})) MarkForReview("TQLPD_01.Q14");
}

}  // namespace ovix
