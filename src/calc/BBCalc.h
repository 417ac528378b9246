#pragma once
// The baby bonus amount of the child held in the working fields of worksheet 18 (the
// baby bonus child, always row 1).
#include <string>

#include "store/Rounding.h"

namespace ovix {

inline constexpr int BaseYear_FieldId = 719;
inline constexpr int SpouseBaseYear_FieldId = 2004;
inline constexpr int BB_SpouseTransferredEligibilityInOtherYear = 2021;
inline constexpr int BabyBonusWorksheet = 18;

// Whole dollars; writes field 1470 and the fields of the claim.
Extended CalcBB();
// The amount before the final rounding; 0 without a base income.
Extended SimpleBBCalc(int eligibleDays, Extended baseIncome, Extended baseTax, Extended currentIncome);
// Eligible days in the claim year (-1 without a birth or child event date); writes 718.
int GetEligibleDays();
// Days of the event year given back in the year of the fifth birthday (0 when the rule
// does not apply).
int CheckAge5EventYearDays();
bool IsChildFiveYearsOld();
bool IsChildDeceasedBeforeFive();
bool IsBaseYearDefined(int& baseYear);
bool IsDateOfChildEventDefined(int& date);
bool SpouseTransferredEligibilityInTheirBaseYear();
int ChildEventIncomeYear();
int IncomeYearOfDate(int date);
int FifthBirthdayPeriodEnd(int birthDate);
int BabyBonusPeriodStart(int date);
int BabyBonusPeriodEnd(int date);
std::string YouOrSpouseText(int step, int limit, bool swap);

}  // namespace ovix
