/*
 * Decides which screen follows each answer in items M1 and M2, and works out the days and the code
 * that go with them. The step functions only read: they return a screen and a list of fields, and
 * nothing is cleared until ClearStepFields is given that step. They combine arguments with fields
 * already in the store, so those fields must be up to date before a step is asked for. The count
 * of hospital cover days stands apart and needs just its rows and the income year's dates.
 */
#include "calc/MedicareItems.h"

#include <algorithm>
#include <optional>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace medicareitems_cpp {

// A stored value as typed: a typed 0 is the marker.
Extended F(int field) { return GetFieldVal(field); }

bool SpouseNamed() { return !Trim(GetFieldStr(262)).empty(); }

// Days in category 3 or 4, and in category 5 or 6.
bool PairThreeFour() { return HasDays(F(519)) || HasDays(F(520)); }
bool PairFiveSix() { return HasDays(F(521)) || HasDays(F(522)); }

// Where a screen goes on when categories 3 to 6 are done with or not: their screen, or M2
// with what is left of them cleared.
TExemptionStep OnToOtherCategories(std::vector<int> cleared, std::vector<int> clearedWhenNone) {
  const int screen = OtherCategoriesScreen();
  if (screen == 0) {
    cleared.insert(cleared.end(), clearedWhenNone.begin(), clearedWhenNone.end());
    return {msSurcharge, std::move(cleared)};
  }
  return {screen, std::move(cleared)};
}

std::optional<int> DateOfCell(const std::vector<std::string>& row, std::size_t cell) {
  if (cell >= row.size() || Trim(row[cell]).empty()) return std::nullopt;
  return dates::TryStrToDate(Trim(row[cell]));
}

}  // namespace medicareitems_cpp

bool HasDays(Extended days) { return days > ZeroMarker; }

long long DayTotal(const std::vector<Extended>& days) {
  Extended sum = 0;
  // Clamping comes before adding: 200.6, 1200 and -5 give 200.6 + 999 + 0, cut to 1199.
  for (Extended d : days) sum += std::clamp<Extended>(d, 0, 999);
  return Trunc(sum);
}

TExemptionStep CategoryDaysStep(const std::array<Extended, 6>& c) {
  using namespace medicareitems_cpp;
  // Days in category 1 or 2, a typed 0 counted: their condition screens come first.
  if (c[0] + c[1] > 0) {
    if (!SpouseNamed()) return {msFullNoSpouse, {873, 874, 875}};
    if (FieldChecked(266)) return {msFullSpouseYear, {}, true};
    return {msFullSpousePart, {}};
  }
  const bool a = HasDays(c[2]) || HasDays(c[3]);
  const bool b = HasDays(c[4]) || HasDays(c[5]);
  std::vector<int> cleared = {871, 872, 873, 874, 875, 531, 876, 877, 878, 406, 407};
  if (a && b) return {msBothOtherPairs, cleared};
  // 200 and 165 days make 365 and lead to msWholeYearAbroad; 200 and 100 lead to msOneOtherPair.
  // OtherCategoriesScreen makes no such distinction.
  if (a) return {Round(c[2] + c[3]) == 365 ? msWholeYearAbroad : msOneOtherPair, cleared};
  if (b) return {msOneOtherPair, cleared};
  cleared.insert(cleared.end(), {879, 880, 532});
  return {msSurcharge, cleared};
}

int OtherCategoriesScreen() {
  using namespace medicareitems_cpp;
  const bool a = PairThreeFour(), b = PairFiveSix();
  if (a && b) return msBothOtherPairs;
  return a || b ? msOneOtherPair : 0;
}

TExemptionStep FullExemptionStep(int screen, long long total, Extended box875) {
  using namespace medicareitems_cpp;
  const bool spousePays = screen != msFullNoSpouse && HasDays(box875);
  // With 200 and 100 days in 517 and 518, a total of 300 leaves nothing for the half exemption,
  // while 250 goes on to its screens.
  if (static_cast<Extended>(total) >= F(517) + F(518)) {
    if (spousePays) return {msFamilyAgreement, {876, 877, 878}};
    return OnToOtherCategories({876, 877, 878, 406, 407}, {879, 880, 532});
  }
  if (!SpouseNamed()) return {msHalfNoSpouse, {877, 878}};
  if (FieldChecked(266)) {
    // The agreed screens clear 878 because HalfExemptionStep takes the agreement from 875 there
    // and ignores box 878.
    if (spousePays) return {msHalfSpouseYearAgreed, {876, 878}};
    return {msHalfSpouseYear, {876}};
  }
  if (spousePays) return {msHalfSpousePartAgreed, {878}};
  return {msHalfSpousePart, {}};
}

TExemptionStep HalfExemptionStep(int screen, Extended box878) {
  using namespace medicareitems_cpp;
  const bool asksAgreement = screen == msHalfSpouseYear || screen == msHalfSpousePart;
  if (HasDays(F(875)) || (asksAgreement && HasDays(box878))) return {msFamilyAgreement, {}};
  return OnToOtherCategories({406, 407}, {879, 880, 532});
}

// Unlike the ways that bypass the agreement screen, this one leaves 406 and 407 uncleared.
TExemptionStep FamilyAgreementStep() { return medicareitems_cpp::OnToOtherCategories({}, {879, 880, 532}); }

void ClearStepFields(const TExemptionStep& step) {
  for (int f : step.cleared) ClearField(f);
}

std::string ExemptionCode() {
  // Typed zeros (the marker) count as no days.
  const Extended conditionDays = GetFieldVal(879, true) + GetFieldVal(880, true);
  return conditionDays > 0 && GetFieldVal(522, true) > 0 ? "C" : "";
}

void WriteFullExemptionDays() {
  using namespace medicareitems_cpp;
  SetFieldVal(114, F(531) + F(532), true);
  SetFieldStr(115, ExemptionCode());
}

long long CoveredDays(const std::vector<std::vector<std::string>>& rows) {
  using namespace medicareitems_cpp;
  if (rows.empty() || rows[0].empty() || Trim(rows[0][0]).empty()) return 0;
  struct Period {
    int start, end;
    bool merged = false;
  };
  std::vector<Period> periods;
  for (const auto& row : rows) {
    const std::optional<int> start = DateOfCell(row, 0), end = DateOfCell(row, 1);
    // A row lacking either date is dropped, so the base can be a later row than the first.
    if (start && end) periods.push_back({*start, *end});
  }
  if (periods.empty()) return 0;
  const int first = StartTaxYearDate(), last = EndTaxYearDate();
  int baseStart = std::max(periods[0].start, first);
  int baseEnd = std::min(periods[0].end, last);
  // Passes repeat because a join can bring an earlier row within reach. With days 1-100, 201-300
  // and 101-200, the first pass joins the third row, the second pass joins the second row, and the
  // result is 300.
  for (bool merging = true; merging;) {
    merging = false;
    for (std::size_t i = 1; i < periods.size(); ++i) {
      Period& p = periods[i];
      if (p.merged) continue;
      if (p.start < baseStart && p.end >= baseStart - 1) {
        baseStart = std::max(p.start, first);
        // The mark also ends the loop: a period starting before the year would otherwise pass the
        // test above on every pass, as baseStart is held at first.
        p.merged = merging = true;
      }
      if (p.end > baseEnd && p.start <= baseEnd + 1) {
        baseEnd = std::min(p.end, last);
        p.merged = merging = true;
      }
    }
  }
  // Both end days count, hence the 1. A base wholly outside the year can end before it starts,
  // which gives 0.
  return std::max<long long>(0, static_cast<long long>(baseEnd) - baseStart + 1);
}

}  // namespace ovix
