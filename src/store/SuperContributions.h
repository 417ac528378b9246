#pragma once
// The deduction for personal superannuation contributions (item D13): the first $5,000
// of the contributions and 75 per cent of the rest, within a limit that depends on the
// taxpayer's age at the latest contribution, counting only contributions made on or
// before the 28th day of the month after the taxpayer's 70th birthday.
//
// Without a valid date of birth (field 27) neither the age nor that last day can be known,
// so no contribution is deductible until the date of birth is entered.
#include <optional>
#include <string>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// Cells of a row of the contributions table (list field 574).
enum SuperColumn : int {
  scDate = 0, scFundName, scAccount, scFundABN, scFundTFN, scAmount, scDeduction, SuperColumns
};

// The limit for a whole age in years: under 35, 35 to 49, 50 and over.
Extended SuperAgeLimit(int age);

// The last day on which a contribution counts (serial day number); empty without a valid
// date of birth.
std::optional<int> SuperContributionCutoff();

struct SuperDeduction {
  bool eligible = false;           // a valid date of birth is known
  Extended deductible = 0;         // whole dollars, halves raised
  std::vector<std::string> rowDeductions;  // the "Deduction claimed" cell of each row
};

// Works the deduction out over the table's rows (all of them, blank ones included, each
// of SuperColumns cells) and allots it to the rows in order.
SuperDeduction CalcSuperDeduction(const std::vector<std::vector<std::string>>& rows);

// What is wrong with a row's date: nothing, before or after the income year, or later
// than the last day on which contributions count. A text that is no date passes.
enum class SuperDateProblem { None, OutsideYearBefore, OutsideYearAfter, AfterCutoff };
SuperDateProblem CheckSuperContributionDate(const std::string& cell);

}  // namespace ovix
