#pragma once
// Items M1 and M2 as their screens and the recompute work them out: the day totals of the
// exemption screens, where the days of each exemption category lead, the full exemption's
// days and code, and the days that a table of hospital cover policies covers without a gap.
#include <array>
#include <string>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// More than the zero-entered marker: at least some days (a typed 0 is no day).
bool HasDays(Extended days);

// The total of a screen's day boxes as they show: each value kept within 0..999 (a box
// holds three digits, so a value read from an older file can neither wrap the total nor
// lower it), the sum cut to whole days.
long long DayTotal(const std::vector<Extended>& days);

// The screens of item M1 and the first screen of item M2.
enum TMedicareScreen : int {
  msCategories = 7405,
  msFullSpouseYear = 7406,
  msFullSpousePart = 7407,
  msFullNoSpouse = 7408,
  msHalfSpouseYear = 7409,
  msHalfSpouseYearAgreed = 7410,
  msHalfSpousePart = 7411,
  msHalfSpousePartAgreed = 7412,
  msHalfNoSpouse = 7413,
  msFamilyAgreement = 7414,
  msWholeYearAbroad = 7415,
  msOneOtherPair = 7416,
  msBothOtherPairs = 7417,
  msSurcharge = 7501,
};

// Where an answer of item M1 leads and what it clears on the way.
struct TExemptionStep {
  int screen = 0;
  std::vector<int> cleared;
  bool noDependantDays = false;  // field 871 starts at 0 (the spouse for the whole year)
  bool operator==(const TExemptionStep&) const = default;
};

// 7405: where the days of the six categories lead (fields 517 to 522 as typed). A typed 0
// in category 1 or 2 counts and leads to their condition screens (which then take no day);
// in categories 3 to 6 only days count. Reads fields 262 and 266.
TExemptionStep CategoryDaysStep(const std::array<Extended, 6>& days);
// The condition screen of categories 3 to 6 by fields 519 to 522: 7416 for days of one
// pair (3 or 4, 5 or 6), 7417 for both, 0 for none.
int OtherCategoriesScreen();
// The answer of the full-exemption screens 7406 to 7408, from the screen's total and its
// box 875 (0 on 7408, which has none). Reads 262, 266 and 517 to 522.
TExemptionStep FullExemptionStep(int screen, long long total, Extended box875);
// The answer of the half-exemption screens 7409 to 7413, from box 878 (0 where the screen
// has none). Reads 875 and 519 to 522.
TExemptionStep HalfExemptionStep(int screen, Extended box878);
// The answer of the family agreement (7414).
TExemptionStep FamilyAgreementStep();
// Clears the fields of a step.
void ClearStepFields(const TExemptionStep& step);

// The one rule of the exemption code: "C" when there are days on which a condition of
// categories 3 to 6 was met (879 + 880) and days in category 6 (522), else empty. A
// whole year in category 3 or 4 (screen 7415) asks for no condition days, so it gives
// no code.
std::string ExemptionCode();
// 114 := 531 + 532 as they stand now, and 115 by the rule above. The screens that work out
// 531 or 532 and the recompute all write them through this.
void WriteFullExemptionDays();

// The days of the income year that a table of hospital cover policies covers without a
// gap (rows of cells: start date, end date, ...). Nothing when the first row has no start
// date; otherwise the first dated row is the base, clipped to the year, and the others join
// it while they start by the day after it ends or end by the day before it starts.
long long CoveredDays(const std::vector<std::vector<std::string>>& rows);

}  // namespace ovix
