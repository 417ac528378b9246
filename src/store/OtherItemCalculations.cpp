/*
 * Works out several small items of the return: interest on early payments, excepted income, the
 * part-year threshold and a family trust amount. For the interest, EarlyPaymentRows cuts list 509
 * into rows, EarlyPaymentInterest adds up their interest, and StoreEarlyPaymentInterest writes the
 * total to field 226. Dates are handled as day numbers, with 0 for one that is missing or
 * unreadable.
 */
#include "store/IncomeYear.h"
#include "store/OtherItemCalculations.h"

#include <algorithm>
#include <array>

#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Utilities.h"

namespace ovix {

namespace otheritemcalculations_cpp {

// The rate periods of the credit for interest on early payments, the quarters of the income
// year and what follows it: each from its first day to the day before the next one starts;
// the last has no end.
struct RatePeriod {
  std::string (*start)();  // the first day, as a date text
  Extended rate;           // per cent a year
};
// Must stay in date order, since a period's end is taken from the next entry's start.
constexpr RatePeriod kRatePeriods[] = {
    {IncomeYearQ1StartText, 5.87L}, {IncomeYearQ2StartText, 6.19L},   {IncomeYearQ3StartText, 6.37L},
    {IncomeYearQ4StartText, 6.37L}, {NextIncomeYearStartText, 6.37L},
};
constexpr std::size_t kPeriods = std::size(kRatePeriods);

// The first day of each rate period, as a date.
const std::array<int, kPeriods>& RatePeriodStarts() {
  static const std::array<int, kPeriods> starts = [] {
    std::array<int, kPeriods> s{};
    for (std::size_t i = 0; i < kPeriods; ++i) s[i] = dates::StrToDateDef(kRatePeriods[i].start(), 0);
    return s;
  }();
  return starts;
}

// The 0 for a bad date makes the row earn nothing: as paid date it lies before the income year, as
// due date it fails the 14-day test.
int DateOfCell(const std::string& cell) { return dates::TryStrToDate(Trim(cell)).value_or(0); }

}  // namespace otheritemcalculations_cpp

Extended EarlyPaymentRowInterest(int paid, int due, Extended amount) {
  using namespace otheritemcalculations_cpp;
  const int yearStart = StartTaxYearDate(), nextYear = NextYearStartDate();
  // More than 14 days must lie between payment and due date: paid on day 100, a due day of 115
  // counts and 114 does not.
  if (due > EarlyPaymentLastDate() || due - 14 <= paid) return 0;
  if (paid < yearStart || paid >= nextYear) return 0;
  Extended interest = 0;
  const std::array<int, kPeriods>& starts = RatePeriodStarts();
  for (std::size_t i = 0; i < kPeriods; ++i) {
    const int start = starts[i];
    const int last = i + 1 < kPeriods ? starts[i + 1] - 1 : due;
    // Both end days count, so day 100 to day 115 is 16 days; a period outside that span gives zero
    // or less.
    const int days = std::min(due, last) - std::max(paid, start) + 1;
    // At 5.87 per cent, 73 days on 1000 give 73 * 1000 * 5.87 / 36500 = 11.74.
    if (days > 0) interest += static_cast<Extended>(days) * amount * kRatePeriods[i].rate / (365 * 100);
  }
  return interest;
}

Extended EarlyPaymentInterest(const std::vector<std::vector<std::string>>& rows) {
  using namespace otheritemcalculations_cpp;
  Extended total = 0;
  for (const auto& row : rows) {
    if (row.size() < 3 || Trim(row[0]).empty()) continue;
    total += EarlyPaymentRowInterest(DateOfCell(row[0]), DateOfCell(row[1]), StrToFloatDef(Trim(row[2]), 0));
  }
  // The sum is rounded before the half-dollar test, so 0.496 becomes 0.50 and is kept, while 0.494
  // gives 0.
  total = StrToFloatDef(FormatFloat("0.00", total), 0);
  return total < 0.5L ? 0 : total;
}

void StoreEarlyPaymentInterest(const std::vector<std::vector<std::string>>& rows) {
  if (GetFieldType(226) != dtCurrencyCnt) {
    ClearField(226);
    SetFieldType(226, dtCurrencyCnt);
  }
  SetFieldVal(226, EarlyPaymentInterest(rows));
}

std::vector<std::vector<std::string>> EarlyPaymentRows() {
  std::vector<std::vector<std::string>> rows;
  if (const StringList* list = GetFieldLst(509)) {
    // An incomplete group of cells at the end of the list is left out.
    for (std::size_t at = 0; at + 3 <= list->size(); at += 3) rows.push_back({(*list)[at], (*list)[at + 1], (*list)[at + 2]});
  }
  return rows;
}

int WholeAgeAtEndOfYear() { return static_cast<int>(Trunc(AgeAtDate(EndTaxYearDate()))); }

void StoreExceptedIncome(Extended exceptedIncome, Extended deductions) {
  Extended x = exceptedIncome - deductions;
  if (x < 0) x = 0;
  // Cleared before the age test, so a taxpayer of 18 or more keeps no earlier amount.
  ClearField(121);
  ClearField(122);
  if (WholeAgeAtEndOfYear() < 18) SetFieldVal(121, x == 0 ? ZeroMarker : x);
}

int IncomeYearMonthIndex(int date) {
  const int month = dates::DecodeDate(date).month;
  // July gives 1, December 6, January 7 and June 12.
  return month >= 7 ? month - 6 : month + 6;
}

PartYearThreshold StorePartYearThreshold() {
  ClearField(124);
  const bool pension = FieldChecked(458);
  const auto indexOf = [pension](int field) {
    // With 458 checked both dates count as absent, which leads to the full-year threshold below.
    if (pension || InvalidDateText(GetFieldStr(field))) return 0;
    const int date = GetFieldDate(field, 0);
    return date == 0 ? 0 : IncomeYearMonthIndex(date);
  };
  const int became = indexOf(513), stopped = indexOf(515);
  int months = 0;
  if (became > 0 && stopped == 0) {
    months = 13 - became;
    SetFieldStr(124, GetFieldStr(513));
  } else if (became == 0 && stopped > 0) {
    months = stopped;
    SetFieldStr(124, GetFieldStr(515));
  } else if (became > 0 && stopped > 0) {
    SetFieldStr(124, GetFieldStr(513));
    // Became 3 and stopped 7 gives 5 months. When the stop comes first, both ends of the year
    // count: stopped 3 and became 7 gives 13 - 7 + 3 = 9.
    months = stopped - became + 1 >= 0 ? stopped - became + 1 : 13 - became + stopped;
  }
  if (months > 0) SetFieldInt(123, months);
  else ClearField(123);
  SetFieldVal(125, 0);
  ClearField(975);
  PartYearThreshold result;
  result.months = months;
  // Ten months give 5000; 0 months is treated as the full year, 6000.
  result.threshold = std::min((months > 0 ? months : 12) * 500, 6000);
  return result;
}

Extended FamilyTrustDistributionAmount(Extended distributions, Extended expenses) {
  // Cents are dropped from each side before subtracting: 100.90 less 50.95 gives 50, not 49.
  const Extended amount = static_cast<Extended>(Trunc(distributions)) - static_cast<Extended>(Trunc(expenses));
  return amount > 0 ? amount : 0;
}

}  // namespace ovix
