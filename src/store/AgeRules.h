#pragma once
// Ages at the end of the income year and the eligibility tests built on them: senior age,
// veteran age, a spouse of senior age, a government pension. Ages are taken on
// 30 June 2007. The taxpayer's date of birth is field 27, the sex the checks 4 (male)
// and 5 (female); the spouse's date of birth is field 265.
#include <string>

#include "store/Rounding.h"

namespace ovix {

// The taxpayer's age at a date: whole years plus whole months as twelfths (a birthday
// later in the month is not corrected for the day). 0 when field 27 holds no date of
// birth or one that is not a valid date.
Extended AgeAtDate(int date);

// The taxpayer's and the spouse's (field 265) ages on 30 June 2007 in years and twelfths,
// -1 without a valid date of birth.
Extended TaxpayerAge();
Extended SpouseAge();

// Senior age (man 65, woman 63) or veteran age (man 60, woman 58) with a veteran code
// "V" or "X" in the given field. Writes field 922: 1 when true, 2 when not.
bool CheckSeniorAge(int codeField);
// The same test for the spouse, taken to be of the other sex; veteran codes "W" or "X".
// False without a valid spouse date of birth.
bool SpouseSeniorAge(int codeField);
// Field 67 at least 1 and field 68 holds data. Writes field 923: 1 when true, 2 when not.
bool CheckGovernmentPension();
// Man from 60 to under 65, woman from 58 to under 63.
bool InVeteranAgeRange();
// The spouse from 58 to under 63 (spouse of a man) or 60 to under 65 (spouse of a woman).
bool SpouseInVeteranAgeRange();
// The sub-screen step of the senior offset questions: 9, or 11 after clearing the claim.
int SeniorEligibilityStep(const std::string& code);
// Takes the senior offset claim away: fields 853, 103 and 1311 cleared, 815 := 2.
void ClearSeniorOffset();
// Veteran age and the income limits of the senior offset for a single person or a couple.
bool VeteranSeniorEligible();

}  // namespace ovix
