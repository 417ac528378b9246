/*
 * Works out the dates, texts and amounts that depend on the income year, which runs from 1 July of
 * the year before TaxYear to 30 June of TaxYear. Dates are whole day numbers, so they can be
 * subtracted and moved by days. The start date is the base for the quarter texts and the early
 * payment date, while other dates are fixed or counted back from a year the caller gives. A price
 * index table answers lookups by date.
 */
#include "store/IncomeYear.h"

#include <algorithm>

#include "store/Dates.h"

namespace ovix {

namespace incomeyear_cpp {

// CPI index numbers by year from 1985 and quarter (March quarter first). The bracketed
// quarters of 1985 and the December quarter 1999 hold the values they yield.
constexpr Extended kCpi[15][4] = {
    {71.3L, 71.3L, 71.3L, 72.7L},      // 1985
    {74.4L, 75.6L, 77.6L, 79.8L},      // 1986
    {81.4L, 82.6L, 84.0L, 85.5L},      // 1987
    {87.0L, 88.5L, 90.2L, 92.0L},      // 1988
    {92.9L, 95.2L, 97.4L, 99.2L},      // 1989
    {100.9L, 102.5L, 103.3L, 106.0L},  // 1990
    {105.8L, 106.0L, 106.6L, 107.6L},  // 1991
    {107.6L, 107.3L, 107.4L, 107.9L},  // 1992
    {108.9L, 109.3L, 109.8L, 110.0L},  // 1993
    {110.4L, 111.2L, 111.9L, 112.8L},  // 1994
    {114.7L, 116.2L, 117.6L, 118.5L},  // 1995
    {119.0L, 119.8L, 120.1L, 120.3L},  // 1996
    {120.5L, 120.2L, 119.7L, 120.0L},  // 1997
    {120.3L, 121.0L, 121.3L, 121.9L},  // 1998
    {121.8L, 122.3L, 123.4L, 123.4L},  // 1999
};

}  // namespace incomeyear_cpp

int StartTaxYearDate() {
  // Worked out at the first call and kept, so later calls only return the stored number.
  static const int date = dates::EncodeDate(TaxYear - 1, 7, 1);
  return date;
}
int EndTaxYearDate() {
  static const int date = dates::EncodeDate(TaxYear, 6, 30);
  return date;
}
int LastYearStartDate() { return dates::EncodeDate(TaxYear - 2, 7, 1); }
// The 1 counts both end days: 365, or 366 when TaxYear is a leap year, as its 29 February falls
// inside the period.
int DaysInTaxYear() { return EndTaxYearDate() - StartTaxYearDate() + 1; }

int BabyBonusEligibilityStartDate() { return dates::EncodeDate(2001, 7, 1); }
int BabyBonusEligibilityEndDate() { return dates::EncodeDate(2004, 6, 30); }
int DiminishingValueChangeDate() { return dates::EncodeDate(2006, 5, 9); }
int CGTResidencyThresholdDate() { return dates::EncodeDate(2006, 12, 12); }
int CGTShortTermResidentThresholdDate() { return dates::EncodeDate(2006, 4, 6); }
int FTBChildResidencyStartDate() { return dates::EncodeDate(2003, 7, 1); }
int EarliestOverseasPeriodDate() { return dates::EncodeDate(2003, 7, 1); }
// Someone born on this day turns 35 on the last day of the income year: 30 June 1975 for 2010.
int SuperAge35BirthDate(int year) { return dates::EncodeDate(year - 35, 6, 30); }
int SuperAge50BirthDate(int year) { return dates::EncodeDate(year - 50, 6, 30); }
// For 2010 this is 31 May 1939; a person born then turned 70 on 31 May 2009, before that income
// year began.
int SuperAge70CutoffBirthDate(int year) { return dates::EncodeDate(year - 71, 5, 31); }
int Age55BirthDate(int year) { return dates::EncodeDate(year - 55, 6, 30); }
int FTBClaimLastDate(int year) { return dates::EncodeDate(year + 2, 6, 30); }
int NextYearStartDate() { return dates::EncodeDate(TaxYear, 7, 1); }
int LastYearEndDate() { return dates::EncodeDate(TaxYear - 1, 6, 30); }
// Fifteen months after 1 July is 1 October of TaxYear, and one day less gives 30 September.
int EarlyPaymentLastDate() { return dates::IncMonth(StartTaxYearDate(), 15) - 1; }
int Under18CutoffDate(int year) { return dates::EncodeDate(year - 18, 6, 30); }
int BabyBonusFirstYearEndDate() { return dates::EncodeDate(2002, 6, 30); }
// Seven is subtracted because the income year starts in the calendar year before `year`. For 2010
// the result is 1 July 2003, and a child born then turns 6 on 1 July 2009, its first day.
int Over6BirthDate(int year) { return dates::EncodeDate(year - 7, 7, 1); }
int FTBOverseasCountFromDate() { return dates::EncodeDate(1997, 7, 1); }
// Counts both 30 June 1983 and 30 June of `year`, so 1983 gives 1 and 1984 gives 367.
int DaysPost1983ToYearEnd(int year) { return dates::EncodeDate(year, 7, 1) - dates::EncodeDate(1983, 6, 30); }
int OldDepreciationRulesLastDate() { return dates::EncodeDate(1999, 9, 20); }

std::string DateToText(int date) { return dates::FormatDate("dd/mm/yyyy", date); }
std::string LongDateText(int date) { return dates::FormatDate("d mmmm yyyy", date); }
std::string YearText(int year) { return std::to_string(year); }
// Expects a four-digit year: 2010 gives "10".
std::string ShortYearText(int year) { return YearText(year).substr(2, 2); }
std::string ReturnFolderName(int year) { return "Ovix " + YearText(year); }
std::string IncomeYearText(std::string_view between) {
  return YearText(PreviousTaxYear) + std::string(between) + YearText(TaxYear);
}

std::string IncomeYearQ1StartText() { return DateToText(StartTaxYearDate()); }
// Steps of 3, 6 and 9 months from 1 July give 1 October, 1 January and 1 April.
std::string IncomeYearQ2StartText() { return DateToText(dates::IncMonth(StartTaxYearDate(), 3)); }
std::string IncomeYearQ3StartText() { return DateToText(dates::IncMonth(StartTaxYearDate(), 6)); }
std::string IncomeYearQ4StartText() { return DateToText(dates::IncMonth(StartTaxYearDate(), 9)); }
std::string NextIncomeYearStartText() { return DateToText(dates::IncMonth(StartTaxYearDate(), 12)); }
std::string EarlyPaymentLastDateText() { return DateToText(EarlyPaymentLastDate()); }
std::string Under18CutoffDateText() { return DateToText(Under18CutoffDate()); }

int MaxDependantOffsetAmount() { return std::max(1655, 1984); }

Extended IndexNumberForDate(int date) {
  const dates::Ymd d = dates::DecodeDate(date);
  // These two limits also keep the row index inside the table. Earlier years get the first value
  // and later ones the last, so adding a row means changing the limit and the closing value too.
  if (d.year < 1985) return 71.3L;
  if (d.year > 1999) return 123.4L;
  // Whole-number division maps January to March to 1 and October to December to 4. A date in
  // November 1990 gives 13 / 3 = 4, row 5, and so 106.0.
  int quarter = (d.month + 2) / 3;
  if (d.year == 1999) quarter = std::min(quarter, 3);
  return incomeyear_cpp::kCpi[d.year - 1985][quarter - 1];
}

}  // namespace ovix
