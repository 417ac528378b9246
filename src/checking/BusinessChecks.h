#pragma once
// The business section of the error pass: the simplified tax system answers, personal
// services income, the business items P1 to P18 with the business loss activities, the
// names of the Family Tax Benefit consent and the agent's details; and the schedule of
// interest and dividend deductions (schedule BJ).
#include <cstdint>

#include "checking/CheckTable.h"

namespace ovix {

// The rows of CheckBusinessItems, in the order they run.
const CheckTable& BusinessItemChecks();
// The checks made on one row of schedule BJ (in the working fields), in order.
const CheckTable& ScheduleBJRowChecks();

// The net business income worked out from the business schedule's income, stock and
// expense labels, in ten-thousandths of a dollar.
std::int64_t NetBusinessIncomeAmount();
// The payment summary schedule (field 600) holds at least one cell.
bool PaymentSummaryScheduleHasRows();
// Runs a rule of the rule engine and reports it on the business loss screen when it fails.
void CheckBusinessRule(const char* rule);
// The ruling details of a business loss activity (1 to 3).
void CheckRulingTypeCode(int field, int activity);
void CheckRulingYear(int field, int activity);

}  // namespace ovix
