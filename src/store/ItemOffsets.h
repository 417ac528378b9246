#pragma once
// Tax offsets that their item's screens work out from the item's table or box: the
// private health insurance rebate of each policy, the net medical expenses offset, the
// offset for contributions to a spouse's superannuation, the parent, spouse's parent or
// invalid relative offset and the infrastructure interest offset. The screens show and
// store what these give, so what the return holds is what they compute.
#include <string>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

using OffsetRows = std::vector<std::vector<std::string>>;

// One row of the private health insurance table (13 cells: start and end date, cover,
// fund, membership, amount at G, gross premium, Medicare rebate, premium reduction, old
// incentive scheme amount, share %, offset, other fund's name). Rewrites cell 11 (the
// offset, 8 characters with 2 decimals, empty when none) and cell 9 when the old scheme's
// amount is above its limit for the days covered. `otherFund` is set when the row names
// the fund "OTH". Gives the row's offset.
Extended WorkOutHealthInsuranceRow(std::vector<std::string>& row, bool& otherFund);
// The rebate of the table: the offsets of cell 11 added, to the nearest dollar (a half to
// the even dollar).
Extended HealthInsuranceTotal(const OffsetRows& rows);

// The net medical expense of a row that has a description: cell 3 becomes gross less
// refundable (cells 1 and 2) in whole dollars, 8 characters wide; a row without a
// description gets no net. Gives the net as shown (0 for none).
Extended WorkOutMedicalExpenseRow(std::vector<std::string>& row);
// Every row's net medical expense (WorkOutMedicalExpenseRow). Gives the sum of the nets as
// shown.
Extended WorkOutMedicalExpenseRows(OffsetRows& rows);
// 20 % of net medical expenses above the year's threshold, in whole dollars (a half to
// the even dollar); never below 0.
Extended MedicalExpensesOffset(Extended netExpenses);
constexpr int MedicalExpensesThreshold = 1500;

// The offset for contributions to a spouse's superannuation: 18 % of the contributions
// (to whole dollars), at most $540, less $1 for each dollar of the spouse's assessable
// income and fringe benefits above $10,800; nothing above $13,800.
Extended SpouseContributionsOffset(Extended spouseIncome, Extended contributions);

// The parent, spouse's parent or invalid relative offset of the dependants table (4 cells
// a row: name, type "P" or "I", separate net income, days) and, when another person
// helped to maintain them, the shares table (3 cells: name, yours, others). A dependant
// without a row in the shares table counts whole.
Extended DependentRelativesOffset(const std::vector<std::string>& dependants, const std::vector<std::string>& shares,
                                  bool shared);

// 30 % of the rebatable infrastructure interest, to the nearest dollar (a half to the even
// dollar).
Extended InfrastructureInterestOffset(Extended interest);

}  // namespace ovix
