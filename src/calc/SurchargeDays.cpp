/*
 * Splits the year into days tested at the family threshold and days tested at the single one,
 * takes hospital cover off, and lists the health policies for the return. The liable-days step
 * leaves its split in 811 and 812, and the exempt-days step reads it back from the store, so the
 * first must have run before the second. The policy step stands apart and rebuilds its lists and
 * fields from the tables.
 */
#include "calc/SurchargeDays.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "calc/TaxServices.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace surchargedays_cpp {

Extended Amt(int field) { return GetFieldVal(field, true); }

bool Applies() { return FieldNotChecked(585) && FieldChecked(860); }


// Only the first ten characters are parsed. The callers decide what a missing date means: a limit
// of the year for the spouse period, a skipped row for cover.
std::optional<int> DateOfText(const std::string& text) {
  if (InvalidDateText(text)) return std::nullopt;
  return dates::TryStrToDate(text.substr(0, 10));
}

// The senior test comes first, so a senior who also has a government pension gets 24,867.
Extended LowIncomeThreshold() {
  const bool senior = CheckSeniorAge(1311) || CheckSeniorAge(2312);
  const bool pensioner = !CheckSeniorAge(2312) && CheckGovernmentPension();
  if (senior) return 24867;
  if (pensioner) return 21637;
  return 16740;
}

// An index past the end reads as empty, which lets the row loops accept a last row that is cut
// short.
std::string Cell(const StringList& list, std::size_t index) { return index < list.size() ? list[index] : std::string(); }

std::string Cut(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string UpperTrimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::string t = s.substr(b, s.find_last_not_of(' ') - b + 1);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

}  // namespace surchargedays_cpp

void CalcSurchargeLiableDays() {
  using namespace surchargedays_cpp;
  if (!Applies()) return;
  const Extended lowIncome = LowIncomeThreshold();
  // The estimate rewrites 661 to 698, and 696 is used just below, so it has to run before the
  // income is added up.
  RunTaxEstimate();
  Extended own = Amt(107) + Amt(96) + Amt(191) - Amt(696);
  // Below the limit the amount is left out altogether: 1,868 adds nothing, 1,869 adds 1,869.
  if (Amt(126) >= 1869) own += Amt(126);
  Extended spouse = Amt(270) + Amt(809) + Amt(810);
  if (Amt(808) >= 1869) spouse += Amt(808);
  const long long k = GetFieldInt(118);
  // With k = 3 the threshold is 103,000; 0 and 1 both give 100,000.
  const Extended familyThreshold = k > 1 ? 100000 + 1500 * static_cast<Extended>(k - 1) : 100000;
  const Extended ownRounded = static_cast<Extended>(Round(own));
  long long familyDays = 0, singleDays = 0;
  if (FieldChecked(266)) {
    if (static_cast<Extended>(Round(own + spouse)) > familyThreshold) familyDays = 365;
  } else if (InvalidDateText(GetFieldStr(268))) {
    if (k < 1 && ownRounded > 50000) singleDays = 365;
    if (k >= 1 && ownRounded > familyThreshold) singleDays = 365;
  } else {
    // Both dates count, so a start and end on the same day make one spouse day and 364 others.
    const int start = DateOfText(GetFieldStr(268)).value_or(StartTaxYearDate());
    const int end = DateOfText(GetFieldStr(269)).value_or(EndTaxYearDate());
    // A period kept from before the screens refused reversed dates counts no day.
    const long long spouseDays = std::max<long long>(0, end - start + 1);
    const long long otherDays = 365 - spouseDays;
    if (ownRounded > familyThreshold) familyDays = spouseDays;
    if (k < 1) {
      if (ownRounded > 50000) singleDays = otherDays;
      if (GetFieldVal(114) == 365) singleDays = 0;
    } else if (ownRounded > familyThreshold) {
      singleDays = otherDays;
    }
  }
  // Like the surcharge thresholds, the low-income threshold is compared with the whole dollars.
  if (!(ownRounded > lowIncome)) {
    // Income equal to the threshold still clears the days: at 16,740 none are left, at 16,741 they
    // stand.
    familyDays = 0;
    singleDays = 0;
  }
  SetFieldInt(814, familyDays + singleDays);
  SetFieldInt(811, familyDays);
  SetFieldInt(812, singleDays);
}

void CalcSurchargeExemptDays() {
  using namespace surchargedays_cpp;
  if (!Applies()) return;
  RunTaxEstimate();
  const Extended family = GetFieldVal(811);
  // Cover is taken off this figure even when the days are family days, so it can go below zero.
  // Only the sum is used: 365 family days, 0 single and 100 covered give 265 liable and 100 not
  // liable.
  Extended single = GetFieldVal(812);
  if (const StringList* cover = GetFieldLst(972)) {
    for (std::size_t row = 0; row * 6 < cover->size(); ++row) {
      const std::string from = Cell(*cover, row * 6), to = Cell(*cover, row * 6 + 1);
      if (UpperTrimmed(from).empty() || UpperTrimmed(to).empty()) continue;
      const std::optional<int> start = DateOfText(from), end = DateOfText(to);
      if (!start || !end) continue;  // a period that is not made of dates counts no day
      const int s = std::max(*start, StartTaxYearDate());
      const int e = std::min(*end, EndTaxYearDate());
      single -= e - s + 1;
    }
  }
  const long long d = Round(family + single);
  Extended notLiable = static_cast<Extended>(std::min<long long>(365, 365 - d));
  if (notLiable <= 0) notLiable = ZeroMarker;
  // At 365 days with a part-year spouse neither branch applies, and 924 and 925 stay as they were.
  if (notLiable != 365) {
    SetFieldUnchecked(925);
    SetFieldChecked(924);
  } else if (FieldChecked(266) || InvalidDateText(GetFieldStr(268))) {
    SetFieldChecked(925);
    SetFieldUnchecked(924);
  }
  SetFieldWholeNumber(118, true);
  SetFieldVal(117, notLiable < 1 ? ZeroMarker : notLiable);
  SetFieldUnchecked(120);
  SetFieldChecked(119);
}

void BuildHealthInsurancePolicyDetails() {
  using namespace surchargedays_cpp;
  // Emptied first because a shorter list than last time would not reach the later slots.
  for (int f = 910; f <= 918; ++f) ClearField(f);
  for (int f = 523; f <= 528; ++f) ClearField(f);
  StringList& joined = FreshFieldList(973);
  StringList& other = FreshFieldList(974);
  if (const StringList* t5 = GetFieldLst(813); t5 && Amt(106) > 0) {
    for (std::size_t row = 0; row * 13 < t5->size(); ++row) {
      const std::size_t b = row * 13;
      // Cells are reordered to fund, membership, cover and details, then the source mark. Both
      // tables must yield these five, since the loop below steps through the list in fives.
      for (std::size_t cell : {b + 3, b + 4, b + 2, b + 12}) joined.push_back(Cut(Cell(*t5, cell), 30));
      joined.push_back("T5");
    }
  }
  if (const StringList* m2 = GetFieldLst(972)) {
    for (std::size_t row = 0; row * 6 < m2->size(); ++row) {
      const std::size_t b = row * 6;
      for (std::size_t cell : {b + 3, b + 4, b + 2, b + 5}) joined.push_back(Cut(Cell(*m2, cell), 30));
      joined.push_back("M2");
    }
  }
  const std::size_t policies = joined.size() / 5;
  for (std::size_t p = 0; p < policies; ++p) {
    const std::string fund = Cut(UpperTrimmed(joined[p * 5]), 3);
    const std::string membership = Cut(UpperTrimmed(joined[p * 5 + 1]), 15);
    const std::string cover = Cut(UpperTrimmed(joined[p * 5 + 2]), 1);
    const std::string details = UpperTrimmed(joined[p * 5 + 3]);
    // The fund was cut to three capitals, so "Other" matches as well.
    if (fund == "OTH") {
      other.push_back(fund);
      other.push_back(details);
    }
    const int i = static_cast<int>(p);
    // Three fields per policy: the second goes to 913-915, the fourth to 523-525, the fifth to
    // 526-528.
    if (p <= 2) {
      SetFieldStr(910 + 3 * i, fund);
      SetFieldStr(911 + 3 * i, membership);
      SetFieldStr(912 + 3 * i, cover);
    } else if (p <= 4) {
      SetFieldStr(523 + 3 * (i - 3), fund);
      SetFieldStr(524 + 3 * (i - 3), membership);
      SetFieldStr(525 + 3 * (i - 3), cover);
    } else {
      // From the sixth policy on, the note replaces the fifth in 526-528; list 973 still holds
      // them all.
      ClearField(526);
      SetFieldStr(527, "See Attachments");
      ClearField(528);
    }
  }
}

}  // namespace ovix
