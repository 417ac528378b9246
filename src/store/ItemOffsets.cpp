/*
 * Works out tax offsets from the text cells of an item's table or from amounts passed in. A number
 * cell that is empty or unreadable counts as 0, and a row that is too short is filled up or read
 * as if its missing cells were empty. The row functions write their result back into the row;
 * HealthInsuranceTotal adds those written cells, so WorkOutHealthInsuranceRow must have run on the
 * rows first. No results are kept between calls.
 */
#include "store/ItemOffsets.h"

#include <algorithm>

#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {

namespace itemoffsets_cpp {

Extended Number(const std::string& cell) { return StrToFloatDef(Trim(cell), 0); }
long long Whole(const std::string& cell) { return StrToIntDef(Trim(cell), 0); }
int DateOrZero(const std::string& cell) { return dates::StrToDateDef(Trim(cell), 0); }

std::string& CellOf(std::vector<std::string>& row, std::size_t i) {
  if (row.size() <= i) row.resize(i + 1);
  return row[i];
}

// The old incentive scheme's yearly limit for a kind of cover.
Extended SchemeLimit(char cover) {
  switch (cover) {
    case 'A': return 100;
    case 'H': return 350;
    case 'C': return 450;
    default: return 0;
  }
}

const std::string& ListCell(const std::vector<std::string>& list, std::size_t i) {
  static const std::string empty;
  return i < list.size() ? list[i] : empty;
}

}  // namespace itemoffsets_cpp

Extended WorkOutHealthInsuranceRow(std::vector<std::string>& row, bool& otherFund) {
  using namespace itemoffsets_cpp;
  enum { kStart = 0, kEnd = 1, kCover = 2, kFund = 3, kG = 5, kGross = 6, kMedicare = 7, kReduction = 8,
         kScheme = 9, kShare = 10, kOffset = 11 };
  // Taking the last cell used first grows the row to 12 cells, so the later CellOf calls cannot
  // resize it and leave this reference dangling.
  std::string& offsetCell = CellOf(row, kOffset);
  if (Trim(CellOf(row, kStart)).empty() || Trim(CellOf(row, kEnd)).empty()) {
    offsetCell.clear();
    return 0;
  }
  const std::string coverText = UpperCase(CellOf(row, kCover));
  const char cover = coverText.empty() ? ' ' : coverText[0];
  // The flag is only ever set, so the caller must clear it before the first row.
  if (Trim(CellOf(row, kFund)).substr(0, 3) == "OTH") otherFund = true;
  const Extended g = Number(CellOf(row, kG)), gross = Number(CellOf(row, kGross));
  const Extended medicare = Number(CellOf(row, kMedicare)), reduction = Number(CellOf(row, kReduction));
  const Extended share = Number(CellOf(row, kShare));
  Extended offset = 0;
  // An amount at G wins over the gross premium, of which 30 % is taken. Gross 1000, Medicare
  // rebate 100, no reduction and a share of 50 give (300 - 100) x 50 / 100 = 100.
  if (g > 0) offset = (g - reduction - medicare) * share / 100;
  else if (gross > 0) offset = (gross * 30 / 100 - reduction - medicare) * share / 100;
  offset = std::max<Extended>(0, offset);

  Extended scheme = Number(CellOf(row, kScheme));
  if (scheme > 0) {
    const int days = DateOrZero(CellOf(row, kEnd)) - DateOrZero(CellOf(row, kStart)) + 1;
    // Both end days count. Cover H for 73 days allows 73 x 350 / 365 = 70, so an amount of 100 is
    // cut to 70; an unknown cover allows 0.
    const Extended limit = static_cast<Extended>(days) * SchemeLimit(cover) / 365;
    if (limit < scheme) {
      scheme = limit;
      CellOf(row, kScheme) = Format("%5.0f", {limit});
    }
    scheme = (scheme - medicare) * share / 100;
    offset = std::max(offset, scheme);
  }
  offsetCell = offset > 0 ? Format("%8.2f", {offset}) : std::string();
  return offset;
}

Extended HealthInsuranceTotal(const OffsetRows& rows) {
  Extended total = 0;
  for (const auto& row : rows) total += itemoffsets_cpp::Number(itemoffsets_cpp::ListCell(row, 11));
  return static_cast<Extended>(Round(total));
}

Extended WorkOutMedicalExpenseRow(std::vector<std::string>& row) {
  using namespace itemoffsets_cpp;
  std::string& net = CellOf(row, 3);
  if (Trim(CellOf(row, 0)).empty()) {
    net.clear();
    return 0;
  }
  // Rounding each row, not the sum, keeps the total equal to the nets shown.
  const Extended shown = static_cast<Extended>(Round(Number(CellOf(row, 1)) - Number(CellOf(row, 2))));
  net = Format("%8.0f", {shown});
  return shown;
}

Extended WorkOutMedicalExpenseRows(OffsetRows& rows) {
  Extended total = 0;
  for (auto& row : rows) total += WorkOutMedicalExpenseRow(row);
  return total;
}

Extended MedicalExpensesOffset(Extended netExpenses) {
  return std::max<Extended>(0, static_cast<Extended>(Round((netExpenses - MedicalExpensesThreshold) * 0.2L)));
}

Extended SpouseContributionsOffset(Extended spouseIncome, Extended contributions) {
  const Extended c = static_cast<Extended>(Round(contributions));
  Extended offset = 0;
  if (spouseIncome > 13800) {
    offset = 0;
  } else if (spouseIncome > 10800) {
    // The income lowers the contributions that count, not the offset itself: income 12000 leaves
    // 1800, so contributions of 2500 give 324.
    const Extended limit = 3000 - (spouseIncome - 10800);
    offset = (limit > c ? c : limit) * 18 / 100;
  } else {
    offset = c >= 3000 ? 540 : c * 18 / 100;
  }
  return static_cast<Extended>(Trunc(offset + 0.5L));
}

Extended DependentRelativesOffset(const std::vector<std::string>& dependants, const std::vector<std::string>& shares,
                                  bool shared) {
  using namespace itemoffsets_cpp;
  Extended total = 0;
  for (std::size_t r = 0; r * 4 < dependants.size(); ++r) {
    const std::string& name = ListCell(dependants, r * 4);
    if (Trim(name).empty()) continue;
    const long long days = std::min<long long>(365, Whole(ListCell(dependants, r * 4 + 3)));
    const Extended rate = UpperCase(ListCell(dependants, r * 4 + 1)).find('P') != std::string::npos ? 1489 : 745;
    Extended amount = static_cast<Extended>(days) * rate / 365;
    const long long sni = Whole(ListCell(dependants, r * 4 + 2));
    // The reduction follows the split by days and is not itself split: type P, 365 days and income
    // 1000 give 1489 - 718 / 4 = 1309.50.
    if (sni >= 286) amount -= static_cast<Extended>(sni - 282) / 4;
    amount = std::clamp<Extended>(amount, 0, rate);
    if (shared && !shares.empty()) {
      // The dependant's row of the shares table; without one the amount stays whole.
      for (std::size_t s = 0; s < shares.size(); s += 3) {
        if (UpperCase(ListCell(shares, s)) != UpperCase(name)) continue;
        const long long yours = Whole(ListCell(shares, s + 1)), others = Whole(ListCell(shares, s + 2));
        // Shares of 1 and 3 leave a quarter; two zero shares leave the amount whole.
        if (yours + others != 0) amount = amount * static_cast<Extended>(yours) / static_cast<Extended>(yours + others);
        break;
      }
    }
    total += amount;
  }
  return static_cast<Extended>(Trunc(total + 0.5L));
}

Extended InfrastructureInterestOffset(Extended interest) {
  return static_cast<Extended>(Round(interest * 0.3L));
}

}  // namespace ovix
