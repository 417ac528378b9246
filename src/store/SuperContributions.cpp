/*
 * Works out the deductible part of the contributions and spreads it over the table's rows.
 * CalcSuperDeduction makes two passes: the first finds the total and the latest date, which fix
 * the deduction; the second allots it row by row. The date of birth in field 27 decides through
 * SuperContributionCutoff whether anything is deductible, and the same cutoff serves the check of
 * a single date.
 */
#include "store/SuperContributions.h"

#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace supercontributions_cpp {

constexpr Extended kThreshold = 5000;
constexpr Extended kExcessRate = 0.75L;

std::optional<int> CellDate(const std::string& cell) { return dates::TryStrToDate(cell); }

bool HasText(const std::string& cell) { return cell.find_first_not_of(' ') != std::string::npos; }

}  // namespace supercontributions_cpp

Extended SuperAgeLimit(int age) {
  if (age < 35) return 15260;
  if (age < 50) return 42385;
  return 105113;
}

std::optional<int> SuperContributionCutoff() {
  const std::string dob = GetFieldStr(27);
  if (InvalidDateText(dob)) return std::nullopt;
  const std::optional<int> birth = dates::TryStrToDate(dob.substr(0, 10));
  if (!birth) return std::nullopt;
  // The 70th birthday, one month on, on the 28th.
  const dates::Ymd m = dates::DecodeDate(dates::IncMonth(*birth, 70 * 12 + 1));
  // Born 15 March 1937: 841 months on is 15 April 2007, so the cutoff is 28 April 2007.
  return dates::EncodeDate(m.year, m.month, 28);
}

SuperDeduction CalcSuperDeduction(const std::vector<std::vector<std::string>>& rows) {
  using namespace supercontributions_cpp;
  SuperDeduction out;
  out.rowDeductions.assign(rows.size(), std::string());
  out.eligible = SuperContributionCutoff().has_value();
  if (!out.eligible) return out;

  auto cell = [&](std::size_t r, int c) -> const std::string& {
    static const std::string empty;
    return static_cast<std::size_t>(c) < rows[r].size() ? rows[r][static_cast<std::size_t>(c)] : empty;
  };
  // Starting from the first day of the income year means that earlier or unreadable dates never
  // lower the age used for the limit.
  int latest = StartTaxYearDate();
  Extended totalPaid = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (const auto d = CellDate(cell(r, scDate)); d && *d > latest) latest = *d;
    Extended amount = 0;
    if (TryStrToFloat(cell(r, scAmount), amount)) totalPaid += amount;
  }
  const int age = static_cast<int>(Trunc(AgeAtDate(latest)));
  // A total of 10,000 gives 5,000 + 5,000 * 0.75 = 8,750.
  Extended deductible = totalPaid <= kThreshold ? totalPaid : kThreshold + (totalPaid - kThreshold) * kExcessRate;
  deductible = std::min(deductible, SuperAgeLimit(age));
  deductible = static_cast<Extended>(RoundHalfUp(deductible));
  out.deductible = deductible;

  // Rows of 4,000 and 3,000: the first is allotted whole and leaves 1,000; the second gets 2,000 *
  // 0.75 + 1,000 = 2,500. Together that is the 6,500 of the formula above.
  Extended remaining = kThreshold, allocated = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Extended amount = 0;
    if (!HasText(cell(r, scDate)) || !TryStrToFloat(cell(r, scAmount), amount)) continue;
    Extended row;
    if (remaining <= 0) row = static_cast<Extended>(RoundHalfUp(amount * kExcessRate));
    else if (amount <= remaining) row = amount;
    else row = static_cast<Extended>(RoundHalfUp((amount - remaining) * kExcessRate + remaining));
    remaining -= row;
    // The age limit or the rounding of single rows could take the sum past the deduction; the row
    // that would do so gets only what is left.
    if (allocated + row > deductible) {
      row = deductible - allocated;
      allocated = deductible;
    } else {
      allocated += row;
    }
    out.rowDeductions[r] = FloatToStr(row);
  }
  return out;
}

SuperDateProblem CheckSuperContributionDate(const std::string& cell) {
  const std::optional<int> d = supercontributions_cpp::CellDate(cell);
  if (!d) return SuperDateProblem::None;
  if (*d < StartTaxYearDate()) return SuperDateProblem::OutsideYearBefore;
  if (*d > EndTaxYearDate()) return SuperDateProblem::OutsideYearAfter;
  const std::optional<int> cutoff = SuperContributionCutoff();
  if (cutoff && *d > *cutoff) return SuperDateProblem::AfterCutoff;
  return SuperDateProblem::None;
}

}  // namespace ovix
