/*
 * Turns dates of birth, the sex ticks and a veteran code from the field store into ages, yes or no
 * answers and a screen step. Date text passes through FieldDate, which gives nothing unless it
 * parses, and then through the age counts. Several tests also write their answer into a field or
 * clear a claim, so calling them changes the return.
 */
#include "store/AgeRules.h"

#include <optional>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace agerules_cpp {

constexpr int kMale = 4, kFemale = 5, kBirthDate = 27, kSpouseBirthDate = 265, kSpouseName = 262;

std::optional<int> FieldDate(int field) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return std::nullopt;
  // The first ten characters, the room of a date such as 15/09/1945, are parsed; text after them
  // is ignored.
  return dates::TryStrToDate(text.substr(0, 10));
}

// Years between two dates plus whole months as twelfths.
Extended YearsAndMonths(int date, int birth) {
  const dates::Ymd d = dates::DecodeDate(date);
  const dates::Ymd b = dates::DecodeDate(birth);
  // Born 15 September 1945 and measured at 30 June 2007: 6 - 9 = -3 months becomes 9, the years
  // drop from 62 to 61, and the result is 61.75. In the birth month before the birthday, the count
  // is 11 months of the year before.
  int months = d.month - b.month;
  int years;
  if (d.month < b.month) {
    months += 12;
    years = d.year - b.year - 1;
  } else if (d.month == b.month && d.day < b.day) {
    months += 11;
    years = d.year - b.year - 1;
  } else {
    years = d.year - b.year;
  }
  return years + static_cast<Extended>(months) / 12;
}

// Whole years between two dates; a birthday counts from its day.
int WholeYears(int date, int birth) {
  const dates::Ymd d = dates::DecodeDate(date);
  const dates::Ymd b = dates::DecodeDate(birth);
  int years = d.year - b.year;
  if (d.month < b.month || (d.month == b.month && d.day < b.day)) --years;
  return years;
}

bool CodeIs(int codeField, char a, char b) {
  const std::string code = GetFieldStr(codeField);
  if (code.empty()) return false;
  // The first character decides, in capitals only.
  return code[0] == a || code[0] == b;
}

// Age on 30 June 2007, or -1 without a valid date of birth.
Extended AgeOrMinusOne() {
  if (!FieldDate(kBirthDate)) return -1;
  return AgeAtDate(EndTaxYearDate());
}

}  // namespace agerules_cpp

Extended AgeAtDate(int date) {
  const std::optional<int> birth = agerules_cpp::FieldDate(agerules_cpp::kBirthDate);
  if (!birth) return 0;
  return agerules_cpp::YearsAndMonths(date, *birth);
}

Extended TaxpayerAge() { return agerules_cpp::AgeOrMinusOne(); }

Extended SpouseAge() {
  using namespace agerules_cpp;
  const std::optional<int> birth = FieldDate(kSpouseBirthDate);
  return birth ? YearsAndMonths(EndTaxYearDate(), *birth) : -1;
}

bool CheckSeniorAge(int codeField) {
  using namespace agerules_cpp;
  // Without a date of birth the age is 0, so the answer is no and field 922 still gets 2.
  const Extended age = AgeAtDate(EndTaxYearDate());
  const bool male = FieldChecked(kMale), female = FieldChecked(kFemale);
  const bool veteran = CodeIs(codeField, 'V', 'X');
  const bool senior = (male && age >= 65) || (female && age >= 63) || (male && age >= 60 && veteran) ||
                      (female && age >= 58 && veteran);
  SetFieldInt(922, senior ? 1 : 2);
  return senior;
}

bool SpouseSeniorAge(int codeField) {
  using namespace agerules_cpp;
  const std::optional<int> birth = FieldDate(kSpouseBirthDate);
  if (!birth) return false;
  // Both counts drop a year before the birthday, so at these whole-year limits they give the same
  // answer.
  const int whole = WholeYears(EndTaxYearDate(), *birth);
  const Extended ym = YearsAndMonths(EndTaxYearDate(), *birth);
  const bool veteran = CodeIs(codeField, 'W', 'X');
  // Field 5 checked: the taxpayer is a woman, so the spouse is taken to be a man.
  return (FieldChecked(kFemale) && whole >= 65) || (FieldChecked(kMale) && ym >= 63) ||
         (FieldChecked(kFemale) && whole >= 60 && veteran) || (FieldChecked(kMale) && ym >= 58 && veteran);
}

bool CheckGovernmentPension() {
  const bool pension = GetFieldVal(67) >= 1 && IsNotNull(68);
  SetFieldInt(923, pension ? 1 : 2);
  return pension;
}

bool InVeteranAgeRange() {
  using namespace agerules_cpp;
  const Extended age = AgeOrMinusOne();
  return (FieldChecked(kMale) && age >= 60 && age < 65) || (FieldChecked(kFemale) && age >= 58 && age < 63);
}

bool SpouseInVeteranAgeRange() {
  using namespace agerules_cpp;
  const Extended ym = SpouseAge();
  return (FieldChecked(kMale) && ym >= 58 && ym < 63) || (FieldChecked(kFemale) && ym >= 60 && ym < 65);
}

void ClearSeniorOffset() {
  ClearField(853);
  ClearField(103);
  SetFieldInt(815, 2);
  ClearField(1311);
}

int SeniorEligibilityStep(const std::string& code) {
  using namespace agerules_cpp;
  const Extended age = AgeOrMinusOne();
  const bool male = FieldChecked(kMale), female = FieldChecked(kFemale);
  if ((male && age >= 65) || (female && age >= 63)) return 9;
  // Here the whole code must be V or X. Every other case, a missing date of birth (age -1)
  // included, clears the claim before 11 is returned.
  if ((male && age >= 60 && age < 65) || (female && age >= 58 && age < 63)) {
    if (code == "V" || code == "X") return 9;
  }
  ClearSeniorOffset();
  return 11;
}

bool VeteranSeniorEligible() {
  using namespace agerules_cpp;
  const Extended age = AgeAtDate(EndTaxYearDate());
  if (!((FieldChecked(kMale) && age >= 60) || (FieldChecked(kFemale) && age >= 58))) return false;
  // An amount typed as 0 is held as the zero-entered marker and counts as nothing here.
  const Extended own = GetFieldVal(96, true);
  // The limits themselves still qualify: 42707 passes and 42708 does not. An empty spouse name
  // picks the single limit, and field 463 not ticked picks the lower of the two couple limits.
  if (IsNull(kSpouseName)) return !(own > 42707);
  const Extended couple = own + GetFieldVal(270, true) + GetFieldVal(809, true);
  if (FieldNotChecked(463)) return !(couple > 66992);
  return !(couple > 79840);
}

}  // namespace ovix
