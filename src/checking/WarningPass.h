#pragma once
// The warning pass: warnings (W edits) and advisory notes (TE edits) that do not stop a
// lodgment but ask the user to look at the data again. It adds its lines to the check
// message list after the error pass found nothing; the review and lodge screen shows them.
#include "checking/CheckTable.h"
#include "store/Rounding.h"

namespace ovix {

// The checks of the pass, in order. The checks of the baby bonus child rows run once per
// saved row of worksheet 18 (a step of the table).
const CheckTable& WarningChecks();

// Runs the checks; adds to the list without emptying it.
void CheckWarnings();
// Runs CheckWarnings; True when the check message list is empty afterwards.
bool RunWarningEdits();

// The income totals of the superannuation test (W513).
Extended TotalIncomeForSuperTest();
Extended EmploymentIncomeForSuperTest();

// The Medicare levy reduction test of the advisory note TE5021.
bool MedicareLevyReductionLikely();
Extended FamilyTaxableIncome(bool withSpouse);
bool SpouseCountsForFamily();
bool FamilyIncomeUnderReductionThreshold();

}  // namespace ovix
