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
// First and last day of the income year.
inline constexpr char StartTaxYearText[] = "01/07/2006";
inline constexpr char EndTaxYearText[] = "30/06/2007";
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
int SuperAge35BirthDate();                // 30 June 1972: latest birth date for the age-35 limit
int SuperAge50BirthDate();                // 30 June 1957: latest birth date for the age-50 limit
int SuperAge70CutoffBirthDate();          // 31 May 1936: born on or before it, no deduction
int Age55BirthDate();                     // 30 June 1952: 55 or older at the end of the year
int FTBClaimLastDate();                   // 30 June 2009
int NextYearStartDate();                  // 1 July 2007
int LastYearEndDate();                    // 30 June 2006
// The dates of EarlyPaymentLastDateText and Under18CutoffDateText.
int EarlyPaymentLastDate();               // 30 September 2007
int Under18CutoffDate();                  // 30 June 1989
// The last day of the baby bonus's first year (a child's birth from 1 July 2001 to it).
int BabyBonusFirstYearEndDate();          // 30 June 2002
// Born before it, older than 6 at the end of the income year (the multiple-birth code).
int Over6BirthDate();                     // 1 July 2000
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
