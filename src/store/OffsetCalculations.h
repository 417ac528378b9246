#pragma once
// Tax offsets that the program works out itself from the answers of their screens: the
// dependant offsets (spouse, child-housekeeper, housekeeper), the zone and overseas
// forces offset with its base amount, the offset on contributions (field 460), the
// mature age worker offset and the entrepreneurs' tax offset.
#include "store/Currency.h"
#include "store/Rounding.h"

namespace ovix {

// Days of the year with a dependent spouse: the spouse period within the dependency
// period, both limited to the income year.
int DaysWithDependentSpouse();
// Writes 469, 473, 477 and their sum 99, and the separate net incomes 273 and 97.
void CalcDependantOffsets();
// The notional dependant offsets of the zone offset; writes 855, 854, 891, 892, 101.
Extended CalcZoneBaseAmount();
// Writes 857, 858, 859 and the offset 220 (and the base amount's fields).
void CalcZoneOffset();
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
