#pragma once
// The payment summary schedule of the return (list field 600): one six-line row per
// payer from the tables of attributed personal services income, personal services income
// and business payments.

namespace ovix {

// Rebuilds field 600 from lists 102, 466 and 592. Each row: "P" (personal services) or
// "B" (business), the payer's ABN, the tax withheld, the gross payment, the payment type
// ("A" for attributed income) and the payer's name.
void BuildPaymentSummarySchedule();

}  // namespace ovix
