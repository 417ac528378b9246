/*
 * Works out the baby bonus for the child whose row is in the working fields. CalcBB drives it: it
 * checks the dates, adds the days from GetEligibleDays and CheckAge5EventYearDays, gives them with
 * the base and current year figures to SimpleBBCalc, and writes the result to field 1470. The
 * functions mostly read the shared field store instead of taking arguments, so the child's row has
 * to be loaded first. Dates are whole day numbers, so their differences count days.
 */
#include "calc/BBCalc.h"

#include <algorithm>
#include <optional>

#include "calc/EstimateFields.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {

namespace bbcalc_cpp {

constexpr int kChildFamilyName = 710, kChildGivenName = 712, kChildOtherNames = 713;
constexpr int kBirthDate = 714, kEventDate = 715, kDeathDate = 716;
constexpr int kDaysEntered = 717, kDaysPrinted = 718, kChildStatus = 720;
constexpr int kBaseIncome = 721, kBaseTax = 722, kCurrentIncome = 723;
constexpr int kTransfer = 731;
constexpr int kAmount = 1470;


bool HoldsText(int field) { return !estimate::Trimmed(field).empty(); }

// The field's date; nothing when it is empty or not a valid date.
std::optional<int> DateOf(int field) {
  const std::string text = estimate::Trimmed(field);
  if (text.empty() || InvalidDateText(text)) return std::nullopt;
  return dates::TryStrToDate(text);
}

// A date field that holds text that is not a date makes the claim unworkable.
bool HasBadDate() {
  for (int f : {kBirthDate, kEventDate, kDeathDate}) {
    if (HoldsText(f) && !DateOf(f)) return true;
  }
  return false;
}

// The year is taken off while the birthday has not come round: 30/06/2002 to 29/06/2007 is 4
// years, and one day later it is 5.
int WholeYears(int date, int birth) {
  const dates::Ymd d = dates::DecodeDate(date);
  const dates::Ymd b = dates::DecodeDate(birth);
  int years = d.year - b.year;
  if (d.month < b.month || (d.month == b.month && d.day < b.day)) --years;
  return years;
}

std::string Join(std::initializer_list<int> fields) {
  std::string out;
  bool first = true;
  for (int f : fields) {
    if (!first) out += ' ';
    out += GetFieldStr(f);
    first = false;
  }
  return out;
}

}  // namespace bbcalc_cpp

// An income year runs from July to June and is named by the year it ends in: 01/07/2006 gives
// 2007, 30/06/2006 gives 2006.
int IncomeYearOfDate(int date) {
  const dates::Ymd d = dates::DecodeDate(date);
  return d.month >= 7 ? d.year + 1 : d.year;
}

int FifthBirthdayPeriodEnd(int birthDate) {
  const int fifth = dates::IncMonth(birthDate, 60);
  return fifth < EndTaxYearDate() ? fifth - 1 : EndTaxYearDate();
}

int BabyBonusPeriodStart(int date) {
  using namespace bbcalc_cpp;
  int start = date;
  if (HoldsText(kEventDate)) {
    if (auto d = DateOf(kEventDate)) start = *d;
  }
  start = std::max(start, StartTaxYearDate());
  for (int f : {1103, 1105, 1107}) {
    if (auto d = DateOf(f)) start = std::max(start, *d);
  }
  return start;
}

int BabyBonusPeriodEnd(int date) {
  using namespace bbcalc_cpp;
  int end = dates::IncMonth(date, 60) - 1;
  if (end >= EndTaxYearDate()) end = EndTaxYearDate();
  for (int f : {1104, 1106, 1108}) {
    if (auto d = DateOf(f)) end = std::min(end, *d);
  }
  return end;
}

bool IsChildDeceasedBeforeFive() {
  using namespace bbcalc_cpp;
  const std::optional<int> death = DateOf(kDeathDate);
  const std::optional<int> birth = DateOf(kBirthDate);
  if (!death || !birth) return false;
  return WholeYears(*death, *birth) < 5;
}

// Exactly five at the year's end means the fifth birthday fell within the year: for 30/06/2007,
// births from 01/07/2001 to 30/06/2002.
bool IsChildFiveYearsOld() {
  using namespace bbcalc_cpp;
  const std::optional<int> birth = DateOf(kBirthDate);
  return birth && WholeYears(EndTaxYearDate(), *birth) == 5;
}

// On false, baseYear is left untouched. The claimant's own base year returns true even when its
// text is not a number, with year 0.
bool IsBaseYearDefined(int& baseYear) {
  if (FieldChecked(BB_SpouseTransferredEligibilityInOtherYear_FieldId)) {
    if (IsNull(SpouseBaseYear_FieldId)) return false;
    baseYear = static_cast<int>(GetFieldInt(SpouseBaseYear_FieldId));
    return true;
  }
  if (IsNull(BaseYear_FieldId)) return false;
  long long year = 0;
  if (!TryStrToInt(GetFieldStr(BaseYear_FieldId), year)) year = 0;
  baseYear = static_cast<int>(year);
  return true;
}

// The event date wins as soon as it holds text, so an invalid one gives false, where
// ChildEventIncomeYear falls back to the birth date. CalcBB turns bad dates away first, so the two
// agree there.
bool IsDateOfChildEventDefined(int& date) {
  using namespace bbcalc_cpp;
  const int field = HoldsText(kEventDate) ? kEventDate : kBirthDate;
  if (auto d = DateOf(field)) {
    date = *d;
    return true;
  }
  return false;
}

bool SpouseTransferredEligibilityInTheirBaseYear() { return FieldChecked(2005); }

int ChildEventIncomeYear() {
  using namespace bbcalc_cpp;
  if (auto d = DateOf(kEventDate)) return IncomeYearOfDate(*d);
  if (auto d = DateOf(kBirthDate)) return IncomeYearOfDate(*d);
  return 0;
}

// Returns -1 without a usable start date, and otherwise also sets or clears field 718, so a call
// changes the store. Both end days count: for a birth on 10/03/2002 and the year 01/07/2006 to
// 30/06/2007, the period ends on 09/03/2007 and gives 252 days, or fewer when field 717 holds a
// smaller number.
int GetEligibleDays() {
  using namespace bbcalc_cpp;
  const int startField = HoldsText(kEventDate) ? kEventDate : kBirthDate;
  if (!HoldsText(startField)) return -1;
  const std::optional<int> startDate = DateOf(startField);
  if (!startDate) return -1;
  const int start = std::max(*startDate, StartTaxYearDate());
  int end = NextYearStartDate();
  if (HoldsText(kBirthDate)) {
    if (auto birth = DateOf(kBirthDate)) end = FifthBirthdayPeriodEnd(*birth);
  }
  const bool deceased = IsChildDeceasedBeforeFive();
  int days;
  if (deceased) {
    days = (EndTaxYearDate() - start) + 1;
  } else {
    long long limit = IsNull(kDaysEntered) ? 365 : GetFieldInt(kDaysEntered);
    if (limit < 0) limit = 0;
    days = static_cast<int>(std::min<long long>(limit, end - start + 1));
  }
  if (GetFieldVal(kDaysEntered) == static_cast<Extended>(end - start + 1) || deceased) {
    ClearField(kDaysPrinted);
  } else {
    SetFieldInt(kDaysPrinted, IsNull(kDaysEntered) ? 0 : GetFieldInt(kDaysEntered));
  }
  return days;
}

// Adds the days of the event's own income year, from the event to 30 June, when that year was the
// base year. For an event on 10/03/2002 that is 113 days, which with the 252 of GetEligibleDays
// makes a full 365.
int CheckAge5EventYearDays() {
  int baseYear = 0, eventDate = 0;
  if (!IsChildFiveYearsOld() || IsChildDeceasedBeforeFive()) return 0;
  if (!IsBaseYearDefined(baseYear) || baseYear != ChildEventIncomeYear()) return 0;
  if (SpouseTransferredEligibilityInTheirBaseYear()) return 0;
  if (!IsDateOfChildEventDefined(eventDate)) return 0;
  const int yearEnd = dates::EncodeDate(IncomeYearOfDate(eventDate), 6, 30);
  return yearEnd - eventDate + 1;
}

Extended SimpleBBCalc(int eligibleDays, Extended baseIncome, Extended baseTax, Extended currentIncome) {
  // Without a base income there is nothing to compare the claim year with: no bonus.
  if (baseIncome == 0) return 0;
  const Extended ratio = 1 - currentIncome / baseIncome;
  const Extended yearly = baseTax > 12500 ? Ceiling(ratio * 2500) : Ceiling(ratio * baseTax / 5);
  const Extended share = static_cast<Extended>(eligibleDays) / 365;
  const Extended f = Ceiling(yearly * share);
  const Extended g = Ceiling(share * baseTax / 5);
  const Extended h = Ceiling(share * 500);
  Extended amount;
  // For a whole year with base income 60,000 and base tax 13,000, a current income of 30,000 gives
  // ratio 0.5 and f = 1,250, which is the amount. At 20,000 f is 1,667 and is compared with h, the
  // 500 a year minimum that applies while the current income is 25,000 or less.
  if (baseIncome > 25000) {
    if (currentIncome >= baseIncome) {
      amount = 0;
    } else if (currentIncome <= 25000) {
      amount = std::max(f, h);
    } else {
      amount = f;
    }
  } else {
    if (currentIncome > 25000) {
      amount = 0;
    } else if (currentIncome <= 0) {
      amount = std::max(g, h);
    } else if (currentIncome < baseIncome && baseTax > 2500) {
      amount = std::max(f, h);
    } else {
      amount = h;
    }
  }
  if (amount < 0) amount = 0;
  if (eligibleDays < 365) amount = std::min<Extended>(amount, 2500);
  return amount;
}

// A value above 0 but under half a cent marks an entered zero; rounding would turn it into a plain
// 0, so it is stored as ZeroMarker. The field is reset as dtCurrency, so
// KeepBaseYearAmountsInWholeDollars, which looks for dtCurrencyCnt, does not round it again.
void SetBaseYearAmount(int field, Extended value) {
  ResetFieldAs(field, dtCurrency);
  const bool enteredZero = value > 0 && value < 0.005L;
  SetFieldVal(field, enteredZero ? ZeroMarker : static_cast<Extended>(Round(value)));
}

void KeepBaseYearAmountsInWholeDollars() {
  for (int field : {bbcalc_cpp::kBaseIncome, bbcalc_cpp::kBaseTax}) {
    if (GetFieldType(field) == dtCurrencyCnt) SetBaseYearAmount(field, GetFieldVal(field));
  }
}

Extended CalcBB() {
  using namespace bbcalc_cpp;
  Extended amount = 0;
  // A date that is not a date means no claim can be worked out: the amount is 0.
  if (WorksheetHasRows(BabyBonusWorksheet) && !HasBadDate()) {
    ClearField(kChildStatus);
    if (IsChildDeceasedBeforeFive()) SetFieldStr(kChildStatus, "B");
    const int days = GetEligibleDays() + CheckAge5EventYearDays();
    long long baseYear = 0;
    const bool baseYearValid = IsNotNull(BaseYear_FieldId) &&
                               TryStrToInt(GetFieldStr(BaseYear_FieldId), baseYear) && baseYear >= BabyBonusFirstBaseYear &&
                               baseYear < TaxYear;
    if (days != 0 && baseYearValid) {
      Extended current = GetFieldVal(96);
      // A loss would push the ratio in SimpleBBCalc above 1, so it is replaced by ZeroMarker, the
      // value also stored for an entered zero.
      if (current < 0) current = ZeroMarker;
      SetFieldVal(kCurrentIncome, current);
      amount = SimpleBBCalc(days, GetFieldVal(kBaseIncome), GetFieldVal(kBaseTax), current);
      if (FieldChecked(kTransfer)) {
        SetFieldStr(738, GetFieldStr(HoldsText(kEventDate) ? kEventDate : kBirthDate));
        SetFieldStr(734, Join({8, 7}));
        SetFieldStr(732, Join({726, 725}));
        SetFieldStr(733, Join({kChildGivenName, kChildOtherNames, kChildFamilyName}));
        SetFieldStr(1109, Join({kChildGivenName, kChildOtherNames}));
        SetFieldStr(1110, Join({726, 737}));
        SetFieldStr(2180, Join({726, 737, 725}));
      } else {
        DeleteItemFields({725, 726, 737, 727, 729, 730, 732, 734, 735, 1110}, false);
      }
    }
  }
  const Extended result = Ceiling(amount);
  SetFieldVal(kAmount, result);
  return result;
}

// With a limit of 2 and no swap, step 1 gives "You" and step 2 "Your spouse"; swap turns the two
// round.
std::string YouOrSpouseText(int step, int limit, bool swap) {
  const bool you = limit > step;
  return (you != swap) ? "You" : "Your spouse";
}

}  // namespace ovix
