/*
 * Calculates the car, clothing and self-education deductions from flat list tables and stores the
 * results in numbered fields. CalculateCarMethod runs one method on its stored table and writes
 * only that method's claim, so UpdateCarExpensesTotal has to follow for the item total to be
 * current. Self-education works alike: UpdateSelfEducationTotal combines the five category totals
 * already stored. The selection flags D1SelectionFlags and D4SelectionFlags are shared with other
 * code and decide which methods keep their data and whether category A counts.
 */
#include "store/WorkExpenses.h"

#include <algorithm>

#include "store/Format.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"

namespace ovix {

namespace workexpenses_cpp {

// A missing cell or text that is not a number counts as 0, so half-filled rows can be calculated
// without an error.
Extended CellNum(const StringList& cells, std::size_t index) {
  Extended v = 0;
  if (index >= cells.size()) return 0;
  return TryStrToFloat(cells[index], v) ? v : 0;
}

long long CellInt(const StringList& cells, std::size_t index) {
  long long v = 0;
  if (index >= cells.size()) return 0;
  return TryStrToInt(cells[index], v) ? v : 0;
}

bool HasText(const StringList& cells, std::size_t index) { return index < cells.size() && !cells[index].empty(); }

// Integer division drops an incomplete last row, which is why the row loops can index cells
// directly.
std::size_t RowCount(const StringList& cells, int width) { return cells.size() / static_cast<std::size_t>(width); }

StringList EmptyList;

// Returns the live list of the field, so changes to its cells reach the stored table. A field
// without a list gets the shared scratch list, emptied on each such call because an earlier caller
// could have written to it.
StringList& TableOf(int field) {
  if (!FieldHoldsList(field)) {
    EmptyList.clear();
    return EmptyList;
  }
  return ListFieldStrings(field);
}

// The tables, claims and review keys of the four car methods.
struct CarMethod {
  int table;
  int claim;
  const char* reviewKey;
};
constexpr CarMethod CarMethods[4] = {
    {554, 555, "TQ21_03"}, {556, 557, "TQ21_05"}, {558, 559, "TQ21_07"}, {560, 561, "TQ21_09"}};

constexpr const char* SelfEducationKeys[5] = {"TQ24_05", "TQ24_06", "TQ24_07", "TQ24_08", "TQ24_09"};

}  // namespace workexpenses_cpp

const int CarExpenseFields[16] = {81, 82, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 831, 832, 833, 834};
const int TravelExpenseFields[2] = {83, 449};
const int ClothingExpenseFields[3] = {84, 85, 450};
const int SelfEducationFields[12] = {86, 87, 564, 565, 566, 567, 568, 569, 570, 571, 572, 573};

Extended CentsPerKmRate(const std::string& engineType, Extended capacity) {
  // Only the first letter is tested, and only in upper case.
  if (engineType.empty() || (engineType[0] != 'R' && engineType[0] != 'O')) return 0;
  if (capacity == 1) return 0.58L;
  if (capacity == 2) return 0.69L;
  if (capacity == 3) return 0.70L;
  return 0;
}

Extended CentsPerKmClaim(StringList& cells) {
  using namespace workexpenses_cpp;
  Extended total = 0;
  for (std::size_t r = 0; r < RowCount(cells, CentsPerKmColumns); ++r) {
    const std::size_t at = r * CentsPerKmColumns;
    Extended km = CellNum(cells, at + 1);
    if (km > CarBusinessKmLimit) {
      km = CarBusinessKmLimit;
      cells[at + 1] = "5000";
    }
    const Extended rate = CentsPerKmRate(cells[at + 2], CellNum(cells, at + 3));
    // Rounding inside the loop affects the result: two cars with 1 km each at 0.70 give 1, then
    // 1.70 rounded to 2, where rounding once at the end would turn 1.40 into 1.
    total = static_cast<Extended>(Round(total + km * rate));
  }
  return total;
}

// The list is changed in place, so costCapped is true only on the call that lowers a cost; a
// repeat call on the same list finds the limit already there and reports false.
TwelvePercentResult TwelvePercentClaim(StringList& cells) {
  using namespace workexpenses_cpp;
  TwelvePercentResult result;
  Extended total = 0;
  for (std::size_t r = 0; r < RowCount(cells, TwelvePercentColumns); ++r) {
    const std::size_t at = r * TwelvePercentColumns;
    Extended km = CellNum(cells, at + 3);
    Extended days = CellNum(cells, at + 2);
    Extended cost = CellNum(cells, at + 1);
    if (cost > CarCostPriceLimit) {
      result.costCapped = true;
      cells[at + 1] = IntToStr(CarCostPriceLimit);
      cost = CarCostPriceLimit;
    }
    if (HasText(cells, at + 2)) {
      if (days > 365 || days < 1) {
        days = 365;
        cells[at + 2] = "365";
      } else {
        // Kilometres are scaled to a full year for the limit test only: 3000 km in 180 days count
        // as about 6083 and pass. The claim itself is reduced by days, so a cost of 20000 gives
        // 2400 * 180 / 365, rounded to 1184.
        km = km * 365 / days;
      }
    }
    if (km > CarBusinessKmLimit) total += cost * 0.12L * days / 365;
  }
  result.claim = static_cast<Extended>(Round(total));
  return result;
}

OneThirdResult OneThirdClaim(const StringList& cells) {
  using namespace workexpenses_cpp;
  OneThirdResult result;
  Extended total = 0;
  for (std::size_t r = 0; r < RowCount(cells, OneThirdColumns); ++r) {
    const std::size_t at = r * OneThirdColumns;
    Extended km = CellNum(cells, at + 1);
    const Extended expense = CellNum(cells, at + 2);
    const Extended start = CellNum(cells, at + 3);
    const Extended end = CellNum(cells, at + 4);
    const Extended days = CellNum(cells, at + 5);
    // An empty start cell reads as 0 and passes, but an empty end cell excludes the row.
    if (!(start >= 0 && end != 0)) continue;
    // Days outside 1 to 365 leave the kilometres unscaled, and the cell is not rewritten as in
    // method 2. For example, 2500 km in 146 days become 6250, so a third of the expenses is
    // claimed.
    if (days >= 1 && days <= 365) km = km * 365 / days;
    if (km > CarBusinessKmLimit) {
      total += expense / 3;
    } else if (HasText(cells, at + 5)) {
      result.belowLimitWithDays = true;
    }
  }
  result.claim = static_cast<Extended>(Round(total));
  return result;
}

int OdometerShortRow(const StringList& cells) {
  using namespace workexpenses_cpp;
  for (std::size_t r = 0; r < RowCount(cells, OneThirdColumns); ++r) {
    const std::size_t at = r * OneThirdColumns;
    const long long km = CellInt(cells, at + 1);
    const long long start = CellInt(cells, at + 3);
    const long long end = CellInt(cells, at + 4);
    // From 10000 to 14000 with 4500 business kilometres is reported, since only 4000 were driven.
    // Rows whose end is not above the start are passed over.
    if (end > start && end - start < km) return static_cast<int>(r);
  }
  return -1;
}

Extended LogbookClaim(const StringList& cells) {
  using namespace workexpenses_cpp;
  Extended total = 0;
  for (std::size_t r = 0; r < RowCount(cells, LogbookColumns); ++r) {
    const std::size_t at = r * LogbookColumns;
    total += CellNum(cells, at + 1) * CellNum(cells, at + 2) / 100;
  }
  return static_cast<Extended>(Round(total));
}

std::string CarClaimCode(Extended centsPerKm, Extended twelvePercent, Extended oneThird, Extended logbook) {
  Extended largest = 0;
  std::string code;
  const std::pair<Extended, const char*> claims[] = {
      {centsPerKm, "S"}, {twelvePercent, "T"}, {oneThird, "O"}, {logbook, "B"}};
  for (const auto& [claim, letter] : claims) {
    // The strict comparison lets the earlier method win a tie and keeps zero or negative claims
    // from setting a code.
    if (claim > largest) {
      largest = claim;
      code = letter;
    }
  }
  return code;
}

void CalculateCarMethod(int method) {
  using namespace workexpenses_cpp;
  if (method < 1 || method > 4) return;
  const CarMethod& m = CarMethods[method - 1];
  // Methods 1 and 2 get the stored table itself, so their capped cells are saved along with the
  // claim.
  StringList& cells = TableOf(m.table);
  Extended claim = 0;
  switch (method) {
    case 1: claim = CentsPerKmClaim(cells); break;
    case 2: claim = TwelvePercentClaim(cells).claim; break;
    case 3: claim = OneThirdClaim(cells).claim; break;
    default: claim = LogbookClaim(cells); break;
  }
  ClearField(m.claim);
  SetFieldVal(m.claim, claim);
}

void UpdateCarExpensesTotal() {
  TotalCarExpenses();
  TotalOtherIncome();
}

void ClearUnselectedCarMethods() {
  using namespace workexpenses_cpp;
  for (int m = 0; m < 4; ++m) {
    // Flags are only raised here, so a method flagged earlier keeps its data even when its box is
    // now unchecked.
    if (FieldChecked(831 + m)) D1SelectionFlags[static_cast<std::size_t>(m)] = true;
  }
  // Both results are cleared, not recalculated; UpdateCarExpensesTotal fills them again from the
  // claims that remain.
  ClearField(81);
  ClearField(82);
  for (int m = 0; m < 4; ++m) {
    if (D1SelectionFlags[static_cast<std::size_t>(m)]) continue;
    ClearField(CarMethods[m].table);
    ClearField(CarMethods[m].claim);
    UnmarkForReview(CarMethods[m].reviewKey);
  }
  if (!D1SelectionFlags[2] && !D1SelectionFlags[3]) {
    ClearField(562);
    ClearField(563);
  }
}

Extended TwoColumnTableTotal(const StringList* cells) {
  using namespace workexpenses_cpp;
  if (cells == nullptr) return 0;
  Extended total = 0;
  for (std::size_t r = 0; r < RowCount(*cells, 2); ++r) total += CellNum(*cells, r * 2 + 1);
  return static_cast<Extended>(Round(total));
}

std::string ClothingClaimCode(bool occupationSpecific, bool protective, bool compulsory, bool nonCompulsory) {
  // The order of the tests decides when several kinds apply, and it differs from the parameter
  // order: occupation specific comes first as a parameter but is tested last.
  if (protective) return "P";
  if (compulsory) return "C";
  if (nonCompulsory) return "N";
  if (occupationSpecific) return "S";
  return "";
}

Extended SelfEducationReduction(Extended a, Extended c, Extended d, Extended e) {
  const Extended s = c + d + e;
  // With a = 400, c = 100, d = 0 and e = 50 the sum is 150 and the reduction 100; with a = 60 it
  // stops at 60. The inner max keeps the upper bound from falling below 0, which std::clamp
  // requires.
  return s < 250 ? std::clamp<Extended>(250 - s, 0, std::max<Extended>(a, 0)) : 0;
}

// E helps to use up the $250 but is not itself added to the deduction. With a = 400, b = 30, c =
// 100, d = 0 and e = 50, A shrinks to 300 and the result is 430; without category A it is 130.
Extended SelfEducationDeduction(bool categoryA, Extended a, Extended b, Extended c, Extended d, Extended e) {
  if (!categoryA) return b + c + d;
  return std::max<Extended>(0, a - SelfEducationReduction(a, c, d, e)) + b + c + d;
}

int SelfEducationTableField(int category) { return 562 + 2 * category; }
int SelfEducationTotalField(int category) { return 563 + 2 * category; }

void UpdateSelfEducationTotal() {
  // Category A counts when it was chosen in this session or holds a table from before
  // (a reopened return has no session choices), as the category screen ticks it then.
  const bool categoryA = D4SelectionFlags[0] || IsNotNull(SelfEducationTableField(1));
  SetFieldVal(86, SelfEducationDeduction(categoryA, GetFieldVal(565), GetFieldVal(567), GetFieldVal(569),
                                         GetFieldVal(571), GetFieldVal(573)));
}

// Removes one category's table, total and review mark; other numbers are ignored. Field 86 keeps
// its old value until UpdateSelfEducationTotal runs, and the session's selection flag is left as
// it was.
void ClearSelfEducationCategory(int category) {
  if (category < 1 || category > 5) return;
  ClearField(SelfEducationTableField(category));
  ClearField(SelfEducationTotalField(category));
  UnmarkForReview(workexpenses_cpp::SelfEducationKeys[category - 1]);
}

}  // namespace ovix
