#pragma once
// The dates, date texts and small tables of the income year 1 July 2006 to 30 June 2007
// and of the law changes the return refers to, kept together so that the year can be
// moved in one place. Dates are serial day numbers (day 0 is 30/12/1899); date texts are
// "dd/mm/yyyy".
#include <string>
#include <string_view>

#include "store/Rounding.h"

namespace ovix {

inline constexpr int TaxYear = 2007;
// Income years are named by the year in which they end: last year is 2006.
inline constexpr int PreviousTaxYear = TaxYear - 1;
// The income years a baby bonus claim takes as its base year begin with 2001 (the year
// before the first births that count, from 1 July 2001); the claimant elects one up to
// 2004 (the year of the last births that count, to 30 June 2004).
inline constexpr int BabyBonusFirstBaseYear = 2001;
inline constexpr int BabyBonusLastElectedBaseYear = 2004;
// The first income year whose births count for the baby bonus (1 July 2001 to 30 June 2002):
// the first in which a claim could be lodged.
inline constexpr int BabyBonusFirstClaimYear = BabyBonusFirstBaseYear + 1;
// The years a ruling on a business activity's losses is chosen from: 1998 to this one.
inline constexpr int FirstRulingYear = TaxYear - 9;
// The years in which the notice of assessment that proves a prior lodger's identity can have
// been issued: 2001 to this one.
inline constexpr int FirstNoticeYear = TaxYear - 6;
// A day as "dd/mm/yyyy", written when the program is built.
struct TDayText {
  char text[11];
};
constexpr TDayText DayText(int day, int month, int year) {
  TDayText d{};
  const int digits[] = {day / 10,    day % 10,        month / 10,     month % 10,
                        year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
  int at = 0;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 || i == 4) d.text[at++] = '/';
    d.text[at++] = static_cast<char>('0' + digits[i]);
  }
  return d;
}
// The first and last day of the income year that ends in `year`.
constexpr TDayText IncomeYearFirstDayText(int year) { return DayText(1, 7, year - 1); }
constexpr TDayText IncomeYearLastDayText(int year) { return DayText(30, 6, year); }
inline constexpr TDayText kStartTaxYearDay = IncomeYearFirstDayText(TaxYear);
inline constexpr TDayText kEndTaxYearDay = IncomeYearLastDayText(TaxYear);
// First and last day of the income year: "01/07/2006", "30/06/2007".
inline constexpr const char* StartTaxYearText = kStartTaxYearDay.text;
inline constexpr const char* EndTaxYearText = kEndTaxYearDay.text;
// The same two days as dates.
int StartTaxYearDate();                   // 1 July 2006
int EndTaxYearDate();                     // 30 June 2007
int LastYearStartDate();                  // 1 July 2005
// The days of the income year, its first and last included.
int DaysInTaxYear();                      // 365

int BabyBonusEligibilityStartDate();      // 1 July 2001
int BabyBonusEligibilityEndDate();        // 30 June 2004
// Assets held from, or project pools begun, on or before it use the older
// diminishing-value rate.
int DiminishingValueChangeDate();         // 9 May 2006
int CGTResidencyThresholdDate();          // 12 December 2006
int CGTShortTermResidentThresholdDate();  // 6 April 2006
int FTBChildResidencyStartDate();         // 1 July 2003
int EarliestOverseasPeriodDate();         // 1 July 2003
// The dates that follow from the income year: each of the income year that ends in `year`,
// this one unless another is given.
// The latest birth dates of the personal superannuation deduction's age limits: 35 or
// older, and 50 or older, at the end of the year.
int SuperAge35BirthDate(int year = TaxYear);        // 30 June 1972
int SuperAge50BirthDate(int year = TaxYear);        // 30 June 1957
// Born on or before it (the end of May, 71 years before the end of the year), no
// personal superannuation deduction.
int SuperAge70CutoffBirthDate(int year = TaxYear);  // 31 May 1936
int Age55BirthDate(int year = TaxYear);             // 30 June 1952: 55 or older at the end of the year
// A family tax benefit claim for the year made after it (two years after the end of the
// year) is an error.
int FTBClaimLastDate(int year = TaxYear);           // 30 June 2009
int NextYearStartDate();                  // 1 July 2007
int LastYearEndDate();                    // 30 June 2006
// The dates of EarlyPaymentLastDateText and Under18CutoffDateText.
int EarlyPaymentLastDate();               // 30 September 2007
int Under18CutoffDate(int year = TaxYear);          // 30 June 1989
// The last day of the baby bonus's first year (a child's birth from 1 July 2001 to it).
int BabyBonusFirstYearEndDate();          // 30 June 2002
// Born before it, older than 6 at the end of the income year (the multiple-birth code).
int Over6BirthDate(int year = TaxYear);             // 1 July 2000
// The whole days from 30 June 1983 to the day after the end of the year: the most days of
// service after 30 June 1983 a termination payment can count.
int DaysPost1983ToYearEnd(int year = TaxYear);      // 8767
// A family member's departure overseas before it counts from it.
int FTBOverseasCountFromDate();           // 1 July 1997
// The last day on which an asset took the effective life of the old rules.
int OldDepreciationRulesLastDate();       // 20 September 1999

// The date as "dd/mm/yyyy", and as "d mmmm yyyy" ("30 June 2007").
std::string DateToText(int date);
std::string LongDateText(int date);
// A year as the texts write it: its four digits ("2007"), or its last two ("07").
std::string YearText(int year);
std::string ShortYearText(int year);
// The folder in which the program keeps the return files of the income year that ends in
// `year`, by default in the user's documents folder: "Ovix 2007" this year, "Ovix 2006" last.
std::string ReturnFolderName(int year);
// The income year as the texts name it: "2006-2007", or "2006 - 2007" with " - " between.
std::string IncomeYearText(std::string_view between = "-");
std::string IncomeYearQ1StartText();     // 01/07/2006
std::string IncomeYearQ2StartText();     // 01/10/2006
std::string IncomeYearQ3StartText();     // 01/01/2007
std::string IncomeYearQ4StartText();     // 01/04/2007
std::string NextIncomeYearStartText();   // 01/07/2007
// The last payment date counted for the credit for interest on early payments: the day
// before the date 15 months after the start of the income year (30/09/2007).
std::string EarlyPaymentLastDateText();
// The end of the income year moved back 18 years (30/06/1989): born after it, under 18.
std::string Under18CutoffDateText();

// The largest amount allowed for the dependant offset (the larger of 1655 and 1984).
int MaxDependantOffsetAmount();
// The CPI index number of the date's quarter, for indexing the cost of assets. The index
// starts with the September quarter 1985 (earlier dates give 71.3) and is frozen at the
// September quarter 1999 (later dates give 123.4).
Extended IndexNumberForDate(int date);

}  // namespace ovix
