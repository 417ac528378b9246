#pragma once
// Tax offsets that the program works out itself from the answers of their screens: the
// dependant offsets (spouse, child-housekeeper, housekeeper), the zone and overseas
// forces offset with its base amount, the offset on contributions (field 460), the
// mature age worker offset and the entrepreneurs' tax offset.
#include <string>
#include <vector>

#include "store/Currency.h"
#include "store/Rounding.h"

namespace ovix {

// Days of the year with a dependent spouse: the overlap of the spouse period (268, 269)
// and the dependency period (467, 468), both limited to the income year; an empty date
// stands for the year's first or last day. A dependency date that is filled in but is
// not a valid date gives no day at all.
int DaysWithDependentSpouse();
// Writes 469, 473, 477 and their sum 99, and the separate net incomes 273 and 97.
void CalcDependantOffsets();
// The notional dependant offsets of the zone offset; writes 855, 854, 891, 892, 101.
Extended CalcZoneBaseAmount();
// Writes 857, 858, 859 and the offset 220 (and the base amount's fields).
void CalcZoneOffset();
// The children table of the zone offset's base amount (list 492, 7 cells a row: name,
// age, separate net income, student, days, notional offset, full rate): works out the
// notional offset of every row (cell 5) and the full rate of one child (cell 6), so that
// the non-student child with the largest full-rate amount counts at the full rate.
void WorkOutNotionalChildOffsets(std::vector<std::vector<std::string>>& rows);

// Where the taxpayer stands to the age-55 rule of the superannuation annuity and pension
// offset (ages from the date of birth, field 27; none gives age 0).
enum class PensionAge { From55LastYear, Under55, Turned55 };
PensionAge PensionOffsetAge();
// The taxpayer's 55th birthday within the income year (only for Turned55): the day and
// month of the date of birth in 2007 for January to June, in 2006 for July to December.
// Born on 29 February: 1 March 2007, the day the age rule counts the taxpayer 55 from.
int FiftyFifthBirthdayInYear();
struct PensionRowOutcome {
  bool eligibleAboveReceived = false;  // the eligible amount was emptied; nothing else changed
  bool proportionDropped = false;      // a proportion above 1 was emptied
};
// Works out the offset of one row of the Australian pensions table (list 408, 10 cells:
// description, received, tax, eligible amount, UPP, death or disability, proportion,
// date started, amount after 55, offset) into cell 9, as 8 characters with 2 decimals. For a
// taxpayer who turned 55 during the year a row without a valid date started keeps its cell 9;
// a row without an eligible amount or a proportion has it emptied.
PensionRowOutcome WorkOutPensionOffsetRow(std::vector<std::string>& row);
Extended ContributionsTestIncome();
// Writes 484.
void CalcContributionsOffset();
// Net income from working in whole dollars; sets (never clears) the two flags and gives
// the business part back when asked.
Currency NetIncomeFromWorking(bool& businessFlag, bool& anyIncomeFlag, Currency* businessPart = nullptr);
// Writes 2069, 2037, 2051 and 2055; gives the offset.
Currency CalcMatureAgeWorkerOffset();
// Whole cents, up by one cent when the third decimal is not 0 (the fourth is ignored).
Currency RoundUpToCent(Currency amount);
Currency EntrepreneursOffsetForRow(Currency businessIncome, Currency turnover);
// Cell 4 of every row of list 2114 and the total in 2115.
void TotalEntrepreneursOffset();

}  // namespace ovix
