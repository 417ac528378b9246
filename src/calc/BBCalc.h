#pragma once
// The baby bonus amount of the child held in the working fields of worksheet 18 (the
// baby bonus child, always row 1).
#include <string>

#include "store/Rounding.h"

namespace ovix {

inline constexpr int BaseYear_FieldId = 719;
inline constexpr int SpouseBaseYear_FieldId = 2004;
inline constexpr int BB_SpouseTransferredEligibilityInOtherYear_FieldId = 2021;
inline constexpr int BabyBonusWorksheet = 18;

// The base-year taxable income and gross tax of the child row (721, 722) are whole
// dollars, as their boxes show them and the claim is lodged: `value` is stored so, typed
// as whole dollars (an entered zero stays the zero marker).
void SetBaseYearAmount(int field, Extended value);
// The base-year amounts held in cents (a download of an earlier build wrote them so, and
// their display text then fails the lodgment's digits-only check) made whole dollars.
void KeepBaseYearAmountsInWholeDollars();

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
