/*
 * Works out tax offsets from numbered fields and writes the results back to fields or to table
 * cells. CalcDependantOffsets leaves its amounts in 469, 473 and 477, and CalcZoneBaseAmount takes
 * them up unless boxes 888, 889 and 890 ask for a fresh calculation, so they have to be current by
 * then. CalcZoneOffset builds on that base. The pension, contributions, mature age and
 * entrepreneurs calculations stand apart from this chain.
 */
#include "store/IncomeYear.h"
#include "store/OffsetCalculations.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Utilities.h"

namespace ovix {

namespace offsetcalculations_cpp {

struct RateSet {
  Extended maximum;
  Extended perDay;
};
constexpr RateSet kWithoutChild = {1655, 4.53L};
constexpr RateSet kWithChild = {1984, 5.44L};

Extended Raw(int field) { return GetFieldVal(field); }
Extended Amt(int field) { return GetFieldVal(field, true); }

int FieldDateOr(int field, int fallback) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return fallback;
  return dates::TryStrToDate(text.substr(0, 10)).value_or(fallback);
}

// A date text that holds something (not blanks, not the empty date mask) and yet is no date.
bool FilledButNoDate(int field) {
  const std::string text = Trim(GetFieldStr(field));
  return !text.empty() && text != "/  /" && InvalidDateText(text);
}


// The reduction for a dependant's separate net income of 286 or more.
Extended AfterSniReduction(Extended amount, Extended sni) {
  // Takes off 1 for each full 4 above 282: an income of 1000 gives 718 / 4 = 179.5, so 179. The
  // result can fall below 0, and the callers deal with that.
  if (sni >= 286) amount -= static_cast<Extended>(Trunc((sni - 282) / 4));
  return amount;
}

Extended DaysAmount(const RateSet& set, long long days) {
  // A full year gets the maximum outright, because 365 days at 4.53 make only 1653.45, not 1655.
  // 366 days would come to 1657.98 and are held at 1655.
  if (days == 365) return set.maximum;
  return std::min(static_cast<Extended>(days) * set.perDay, set.maximum);
}

Extended SumAmounts(std::initializer_list<int> fields) {
  Extended s = 0;
  for (int f : fields) s += Amt(f);
  return s;
}

Currency Whole(Extended v) { return Currency::FromWhole(Trunc(v)); }

}  // namespace offsetcalculations_cpp

int DaysWithDependentSpouse() {
  using namespace offsetcalculations_cpp;
  // Unreadable text in 467 or 468 gives 0 days, whereas an empty field falls back to the start or
  // end of the year.
  if (FilledButNoDate(467) || FilledButNoDate(468)) return 0;
  const int start = std::max(FieldDateOr(268, StartTaxYearDate()), FieldDateOr(467, StartTaxYearDate()));
  const int end = std::min(FieldDateOr(269, EndTaxYearDate()), FieldDateOr(468, EndTaxYearDate()));
  // Both end days count, so 1 to 10 July is 10 days; spans that do not overlap give 0.
  return start <= end ? end - start + 1 : 0;
}

void CalcDependantOffsets() {
  using namespace offsetcalculations_cpp;
  // Spouse.
  if (GetFieldInt(819) == 1) {
    const long long days = std::max<long long>(0, DaysWithDependentSpouse() - GetFieldInt(465));
    const Extended sni = Raw(464);
    Extended amount = static_cast<Extended>(Round(AfterSniReduction(DaysAmount(kWithoutChild, days), sni)));
    if (amount > 0) {
      SetFieldVal(273, sni);
    } else {
      ClearField(273);
      amount = 0;
    }
    SetFieldVal(469, amount);
  } else {
    SetFieldVal(469, 0);
    ClearField(273);
  }
  // Child-housekeeper.
  if (GetFieldInt(818) == 1) {
    const RateSet& set = FieldChecked(471) ? kWithChild : kWithoutChild;
    const long long days = std::max<long long>(0, std::min<long long>(GetFieldInt(472), 365) - GetFieldInt(816));
    const long long sni = GetFieldInt(470);
    Extended amount = AfterSniReduction(DaysAmount(set, days), static_cast<Extended>(sni));
    if (amount < 0) amount = 0;
    amount = static_cast<Extended>(Round(amount));
    if (amount > 0) {
      SetFieldInt(97, sni);
    } else {
      ClearField(97);
    }
    SetFieldVal(473, amount);
  } else {
    SetFieldVal(473, 0);
  }
  // Housekeeper: no reduction for income.
  if (GetFieldInt(817) == 1) {
    const long long days = std::max<long long>(0, std::min<long long>(GetFieldInt(476), 365) - GetFieldInt(829));
    const RateSet& set = FieldChecked(475) ? kWithChild : kWithoutChild;
    // Adding 0.49 before Round lifts the result towards the next dollar: 10 days at 4.53 make
    // 45.30, then 45.79, so 46.
    Extended amount =
        days == 365 ? set.maximum : static_cast<Extended>(Round(set.perDay * static_cast<Extended>(days) + 0.49L));
    SetFieldVal(477, std::min(amount, set.maximum));
  } else {
    SetFieldVal(477, 0);
  }
  // The sum reads the three fields back, so each branch above has to set its field, to 0 if need
  // be.
  SetFieldVal(99, Raw(469) + Raw(473) + Raw(477));
}

Extended CalcZoneBaseAmount() {
  using namespace offsetcalculations_cpp;
  Extended children = 0;
  if (const StringList* table = GetFieldLst(492)) {
    // Seven cells make a row: cell 0 is the name and cell 5 the amount. A blank name leaves the
    // row out, and a missing or unreadable amount adds nothing.
    for (std::size_t row = 0; row * 7 < table->size(); ++row) {
      const std::string& name = (*table)[row * 7];
      if (name.find_first_not_of(' ') == std::string::npos) continue;
      Extended v = 0;
      if (row * 7 + 5 < table->size() && TryStrToFloat((*table)[row * 7 + 5], v)) children += std::max<Extended>(0, v);
    }
  }
  SetFieldVal(855, static_cast<Extended>(Round(children + 0.49L)));
  // Read back from 855, so that field has to be written first; it picks the higher rates further
  // down.
  const bool withChild = Raw(855) >= 1;

  if (FieldChecked(888)) {
    const RateSet& set = withChild ? kWithChild : kWithoutChild;
    Extended amount = AfterSniReduction(DaysAmount(set, DaysWithDependentSpouse()), static_cast<Extended>(GetFieldInt(464)));
    SetFieldVal(854, static_cast<Extended>(Round(std::max<Extended>(0, amount) + 0.49L)));
  } else {
    SetFieldVal(854, Raw(469));
  }
  if (FieldChecked(889)) {
    const RateSet& set = FieldChecked(471) ? kWithChild : kWithoutChild;
    const long long days = std::clamp<long long>(GetFieldInt(472), 0, 365);
    Extended amount = AfterSniReduction(DaysAmount(set, days), static_cast<Extended>(GetFieldInt(470)));
    SetFieldVal(891, static_cast<Extended>(Round(std::max<Extended>(0, amount) + 0.49L)));
  } else {
    SetFieldVal(891, Raw(473));
  }
  if (FieldChecked(890)) {
    const long long days = std::clamp<long long>(GetFieldInt(476), 0, 365);
    const RateSet& set = withChild ? kWithChild : kWithoutChild;
    const Extended amount =
        days == 365 ? set.maximum : static_cast<Extended>(Round(static_cast<Extended>(days) * set.perDay + 0.49L));
    SetFieldVal(892, std::min(amount, set.maximum));
  } else {
    SetFieldVal(892, Raw(477));
  }
  // Sole parent.
  const Extended income = static_cast<Extended>(Trunc(Raw(478)));
  const long long weeks = std::min<long long>(Trunc(Raw(479)), 52);
  // The income limit grows with the weeks: 26 weeks give 751.92 + 282 = 1033.92. At or above it
  // the amount is 0 rather than a reduced one.
  const Extended threshold = static_cast<Extended>(weeks) * 28.92L + 282;
  Extended sole = 0;
  if (income < threshold) {
    // 52 weeks at 29.88 make 1553.76, so the full year is set to 1554 directly; 26 weeks give
    // 776.88, rounded to 777.
    sole = weeks == 52 ? 1554 : std::min<Extended>(static_cast<Extended>(Round(weeks * 29.88L)), 1554);
  }
  SetFieldVal(101, static_cast<Extended>(Round(sole + 0.49L)));
  return Raw(855) + Raw(854) + Raw(891) + Raw(892) + Raw(101) + Raw(483);
}

void CalcZoneOffset() {
  using namespace offsetcalculations_cpp;
  const Extended b = CalcZoneBaseAmount();
  const Extended zoneA = 338 + 0.5L * b;
  const Extended zoneB = 57 + 0.2L * b;
  const Extended special = 1173 + 0.5L * b;
  const long long specialDays = GetFieldInt(490), aDays = GetFieldInt(488), bDays = GetFieldInt(489);
  Extended z = 0;
  enum { None, S, A, B, Mixed } zoneClass = None;
  // Zones are tried from the highest amount down, and 183 days in one give its full amount. Fewer
  // days in a higher zone make the case mixed even when a lower zone has 183, so that the higher
  // days still count.
  if (specialDays >= 183) {
    zoneClass = S;
  } else if (specialDays > 0) {
    zoneClass = Mixed;
  } else if (aDays >= 183) {
    zoneClass = A;
  } else if (aDays > 0) {
    zoneClass = Mixed;
  } else if (bDays >= 183) {
    zoneClass = B;
  } else if (bDays > 0) {
    zoneClass = Mixed;
  }
  switch (zoneClass) {
    case S: z = special; break;
    case A: z = zoneA; break;
    case B: z = zoneB; break;
    case Mixed: {
      // The 183 days are filled in the order of the list: 50 special, 100 A and 100 B days count
      // as 50, 100 and 33. With fewer than 183 days in all, only that share is earned.
      long long budget = 183;
      const std::pair<long long, Extended> zones[] = {{specialDays, special}, {aDays, zoneA}, {bDays, zoneB}};
      for (const auto& [days, amount] : zones) {
        const long long d = std::min(days, budget);
        if (d > 0) {
          z += amount * static_cast<Extended>(d) / 183;
          budget -= d;
        }
      }
      break;
    }
    case None: break;
  }
  z -= Raw(491);
  if (z < 0) z = 0;
  auto forces = [&](int field) -> Extended {
    if (!(Raw(field) > 0)) return 0;
    // A share of the zone A amount by days, full from 183 on: with a base of 0, 92 days give 338 *
    // 92 / 183, about 169.92.
    return zoneA * static_cast<Extended>(std::min<long long>(GetFieldInt(field), 183)) / 183;
  };
  const Extended zr = static_cast<Extended>(UpRound(z));
  const Extended f1 = static_cast<Extended>(UpRound(forces(424)));
  const Extended f2 = static_cast<Extended>(UpRound(forces(430)));
  SetFieldVal(857, zr);
  SetFieldVal(858, f1);
  SetFieldVal(859, f2);
  // The sums are held to the zone A amount, but a larger single amount stands: with zoneA at 338,
  // 200 and 170 give 338, not 370, while a special zone amount of 1173 stays.
  const Extended t9 = std::max({Extended{0}, zr, f1, f2, std::min(zr + f1, zoneA), std::min(f1 + f2, zoneA)});
  SetFieldVal(220, static_cast<Extended>(UpRound(t9)));
}

void WorkOutNotionalChildOffsets(std::vector<std::vector<std::string>>& rows) {
  struct Child {
    bool named = false;
    bool student = false;
    long long age = 0, sni = 0, days = 0;
  };
  const auto whole = [](const std::string& cell) {
    long long v = 0;
    return TryStrToInt(Trim(cell), v) ? v : 0;
  };
  const auto amountAt = [](const Child& c, Extended rate) {
    Extended amount = rate * static_cast<Extended>(c.days) / 365;
    // Above 286 the income takes off a quarter of what passes 282: 486 takes off 51, so a full
    // year at 376 comes to 325.
    if (c.sni > 286) amount -= static_cast<Extended>(c.sni - 282) / 4;
    return std::max<std::int64_t>(0, Round(amount));
  };
  const auto cell = [](std::vector<std::string>& row, std::size_t i) -> std::string& {
    // Growing the row may move its cells, so a returned reference must be used before the next
    // call.
    if (row.size() <= i) row.resize(i + 1);
    return row[i];
  };
  std::vector<Child> children;
  std::int64_t highest = 0;
  for (auto& row : rows) {
    Child c;
    c.named = !Trim(cell(row, 0)).empty();
    c.age = whole(cell(row, 1));
    c.sni = whole(cell(row, 2));
    c.student = UpperCase(cell(row, 3)).find('Y') != std::string::npos;
    c.days = whole(cell(row, 4));
    children.push_back(c);
    const Extended rate = c.student ? (c.age <= 25 ? 376 : 0) : (c.age <= 21 ? 282 : 0);
    cell(row, 5) = c.named ? Format("%8.0f", {static_cast<Extended>(amountAt(c, rate))}) : std::string();
    // The full rate of one child, for every non-student child under the age limit.
    if (c.named && !c.student && c.age <= 21) {
      const std::int64_t full = amountAt(c, 376);
      cell(row, 6) = Format("%8.0f", {static_cast<Extended>(full)});
      highest = std::max(highest, full);
    } else {
      cell(row, 6).clear();
    }
  }
  // Only one child gets the 376 rate: the first non-student row whose column 6 equals the highest,
  // and the break keeps a tie from raising a second. If nobody qualified, highest is 0 and a blank
  // cell matches it, so the name is tested again.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (children[r].student) continue;
    if (whole(cell(rows[r], 6)) != highest) continue;
    cell(rows[r], 5) = children[r].named ? Format("%8.0f", {static_cast<Extended>(highest)}) : std::string();
    break;
  }
}

PensionAge PensionOffsetAge() {
  const auto years = [](int date) { return Trunc(AgeAtDate(date)); };
  if (years(LastYearEndDate()) >= 55) return PensionAge::From55LastYear;
  if (years(EndTaxYearDate()) < 55) return PensionAge::Under55;
  return PensionAge::Turned55;
}

int FiftyFifthBirthdayInYear() {
  const dates::Ymd birth = dates::DecodeDate(offsetcalculations_cpp::FieldDateOr(27, 0));
  if (birth.month == 2 && birth.day == 29) return dates::EncodeDate(TaxYear, 3, 1);
  // The income year runs from July to June, so months 7 to 12 fall in the calendar year before
  // TaxYear. Age is not tested here: the date is the 55th birthday only when PensionOffsetAge
  // gives Turned55.
  return dates::EncodeDate(birth.month <= 6 ? TaxYear : TaxYear - 1, birth.month, birth.day);
}

PensionRowOutcome WorkOutPensionOffsetRow(std::vector<std::string>& row) {
  using namespace offsetcalculations_cpp;
  PensionRowOutcome outcome;
  if (row.size() < 10) row.resize(10);
  const auto number = [&row](std::size_t i) {
    Extended v = 0;
    return TryStrToFloat(row[i], v) ? v : 0;
  };
  const auto blank = [&row](std::size_t i) { return Trim(row[i]).empty(); };
  const Extended received = number(1), upp = number(4), eligible = number(3), after55 = number(8);
  Extended proportion = number(6);
  if (eligible > received) {
    row[3].clear();
    outcome.eligibleAboveReceived = true;
    return outcome;
  }
  if (proportion > 1) {
    row[6].clear();
    proportion = 0;
    outcome.proportionDropped = true;
  }
  // The table keeps an entered 0 as the zero-entered marker; it is no proportion.
  if (proportion <= ZeroMarker) proportion = 0;
  const std::string letter = UpperCase(Trim(row[5]));
  const bool deathOrDisability = !letter.empty() && letter[0] == 'Y';
  const Extended full = (eligible - upp) * proportion * 0.15L;
  std::optional<Extended> offset;
  switch (deathOrDisability ? PensionAge::From55LastYear : PensionOffsetAge()) {
    case PensionAge::From55LastYear: offset = full; break;
    case PensionAge::Under55: offset = 0; break;
    case PensionAge::Turned55: {
      // Without a valid date the pension started no offset is worked out: the row's stands.
      if (InvalidDateText(row[7])) break;
      const int started = dates::StrToDateDef(Trim(row[7]), 0);
      if (Trunc(AgeAtDate(started)) >= 55) {
        offset = full;
        break;
      }
      const int yearEnd = EndTaxYearDate();
      const long long daysAfter55 = yearEnd - FiftyFifthBirthdayInYear();
      // A pension that started before the 55th birthday was paid on more days than that.
      const long long daysPaid = std::clamp<long long>(yearEnd - started, 1, 365);
      // Only the share of column 4 that falls after the birthday is taken off: with 6000 in column
      // 8, 3650 in column 4, 100 days after 55 and 365 days paid, 1000 comes off, and a proportion
      // of 1 gives 750.
      offset = (after55 - static_cast<Extended>(daysAfter55) * upp / static_cast<Extended>(daysPaid)) * proportion *
               0.15L;
      break;
    }
  }
  // An unset offset leaves column 9 as it was, a negative one shows as 0.00, and a row with a
  // blank first cell gets a blank.
  if (offset) row[9] = blank(0) ? std::string() : Format("%8.2f", {std::max<Extended>(0, *offset)});
  if (blank(3) || blank(6)) row[9].clear();
  return outcome;
}

Extended ContributionsTestIncome() {
  using namespace offsetcalculations_cpp;
  Extended income = SumAmounts({42, 45, 48, 51, 54, 56, 58, 60, 61, 62, 65, 67, 71, 386, 73, 75, 76, 77, 174,
                                180, 183, 186, 187, 189, 190, 200, 203, 205, 285, 286, 288, 289, 593, 594, 291,
                                293, 2006});
  income -= SumAmounts({92, 211});
  for (int f : {146, 147, 151, 152, 167, 199, 296, 297}) {
    // Amounts at or below 0.0005 are left out, so a negative figure in one of these fields does
    // not lower the total.
    if (Raw(f) > 0.0005L) income += Raw(f);
  }
  // All or nothing: 1868 adds nothing, 1869 adds the whole amount.
  if (Raw(126) >= 1869) income += Raw(126);
  return income;
}

void CalcContributionsOffset() {
  const Extended income = ContributionsTestIncome();
  if (income > 31000) {
    SetFieldVal(484, 0);
    return;
  }
  const Extended c = static_cast<Extended>(GetFieldInt(460));
  // 101 lies above the highest possible part, 100, and so sets no limit. Past 27003 the cap falls:
  // at 29000 it is (1000 - 500) * 10 / 100 = 50, and at 31000 it reaches 0.
  const Extended cap = income > 27003 ? (1000 - (income - 27000) / 4) * 10 / 100 : 101;
  const Extended part = std::min<Extended>(c, 1000) * 10 / 100;
  SetFieldVal(484, static_cast<Extended>(Round(std::min(cap, part))));
}

// The two flags are only ever raised, so the caller has to start them at false; businessPart may
// be null.
Currency NetIncomeFromWorking(bool& businessFlag, bool& anyIncomeFlag, Currency* businessPart) {
  using namespace offsetcalculations_cpp;
  // Each sum is cut to whole dollars on its own: 100.90 less 50.95 gives 100 - 50 = 50, not 49.
  const Currency salary = Whole(SumAmounts({394, 56, 386, 126})) - Whole(SumAmounts({81, 83, 84, 86, 88, 1334}));
  const Currency p1 = Whole(Raw(2052) + std::max<Extended>(0, Amt(412) - Amt(413)) + Amt(167) +
                            std::max<Extended>(0, Amt(437) - Amt(964)));
  const Currency p2 = Whole(Raw(387) + Raw(163) + Raw(164) + Raw(392));
  const Currency p3 = Whole(Raw(148) + Raw(153));
  const Currency p4 = Whole(Raw(2053));
  const Currency p5 = Whole(Raw(820) + Raw(821));
  const Currency business = Currency::FromExtended(Raw(2275)) + (p1 + p2) - (p3 + p4 - p5);
  if (AnyFieldHasData({167, 187, 437, 964, 205, 412, 413, 148, 153, 149, 154, 217, 146, 151, 387, 163, 164, 392})) {
    businessFlag = true;
  }
  if (businessFlag || AnyFieldHasData({394, 56, 386, 126, 81, 83, 84, 86, 88, 1334})) anyIncomeFlag = true;
  if (businessPart) *businessPart = business;
  return salary + business;
}

Currency CalcMatureAgeWorkerOffset() {
  using namespace offsetcalculations_cpp;
  Currency offset{};
  Currency n{};
  Currency business{};
  bool businessFlag = false, anyFlag = false;
  const std::optional<int> age = KnownAgeAtEndOfYear();
  // An unknown age fails the test; the fields below are still written, so an earlier result does
  // not linger.
  if (FieldChecked(2) && age && *age >= 55) {
    n = NetIncomeFromWorking(businessFlag, anyFlag, &business);
    // Below 10000 the offset is 5%, so 8000 gives 400, and it meets the flat 500 at 10000. Above
    // 53000, 5% of the excess comes off: 60000 gives 150, and at 63000 nothing is left.
    const Currency low = Currency::FromWhole(10000), high = Currency::FromWhole(53000),
                   cutOut = Currency::FromWhole(63000);
    if (n.ticks <= 0 || n >= cutOut) {
      offset = Currency{};
    } else if (n < low) {
      offset = Currency::FromExtended(n.ToExtended() * 0.05L);
    } else {
      offset = Currency::FromWhole(500);
      if (n > high) offset = offset - Currency::FromExtended((n - high).ToExtended() * 0.05L);
    }
  }
  SetFieldCheckState(2069, businessFlag);
  // The marker tells a worked-out 0 from no data: it is written when the related fields hold
  // something.
  SetFieldVal(2037, business.ticks == 0 && businessFlag ? ZeroMarker : business.ToExtended());
  SetFieldVal(2051, n.ToExtended());
  if (GetFieldType(2055) != dtCurrencyCnt) {
    ClearField(2055);
    SetFieldType(2055, dtCurrencyCnt);
  }
  SetFieldVal(2055, offset.ticks == 0 && anyFlag ? ZeroMarker : offset.ToExtended());
  return offset;
}

Currency RoundUpToCent(Currency amount) {
  std::int64_t cents = amount.ticks / 100;
  // A tick is a hundredth of a cent. The third decimal alone decides: 1.2310 becomes 1.24, while
  // 1.2309 gives 1.23.
  if ((amount.ticks / 10) % 10 != 0) ++cents;
  return Currency::FromTicks(cents * 100);
}

Currency EntrepreneursOffsetForRow(Currency businessIncome, Currency turnover) {
  using namespace offsetcalculations_cpp;
  if (turnover >= Currency::FromWhole(75000)) return Currency{};
  const Extended ti = Amt(96);
  if (ti <= 0) return Currency{};
  const Extended share = std::min<Extended>(1, businessIncome.ToExtended() / ti);
  Extended offset = Amt(661) * 0.25L * share;
  // Between 50000 and 75000 the offset fades out: a turnover of 60000 leaves 15000 / 25000, or
  // 60%.
  if (turnover > Currency::FromWhole(50000)) offset = offset * (75000 - turnover.ToExtended()) / 25000;
  if (!(offset > 0)) return Currency{};
  return RoundUpToCent(Currency::FromExtended(offset));
}

void TotalEntrepreneursOffset() {
  Currency total{};
  if (FieldHoldsList(2114)) {
    StringList& rows = ListFieldStrings(2114);
    // Five cells make a row, with turnover in 2, income in 3 and the result in 4; the bound on the
    // fifth cell skips an incomplete last row.
    for (std::size_t row = 0; row * 5 + 4 < rows.size(); ++row) {
      Currency turnover{}, income{};
      // A cell that is not an amount counts 0 rather than stopping the recompute.
      if (!TryStrToCurr(rows[row * 5 + 2], turnover)) turnover = Currency{};
      if (!TryStrToCurr(rows[row * 5 + 3], income)) income = Currency{};
      const Currency offset = EntrepreneursOffsetForRow(income, turnover);
      rows[row * 5 + 4] = Format("%.2f", {offset.ToExtended()});
      total = total + offset;
    }
  }
  if (GetFieldType(2115) != dtCurrencyCnt) {
    ClearField(2115);
    SetFieldType(2115, dtCurrencyCnt);
  }
  SetFieldVal(2115, total.ToExtended());
}

}  // namespace ovix
