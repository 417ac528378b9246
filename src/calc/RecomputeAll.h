#pragma once
// The recompute-all: every derived field of the return brought up to date from the fields
// the user entered, in one fixed order of steps (the label totals of each item, the
// business schedule, the codes beside some labels, the front page's answers, the offsets
// and levy fields the program works out, and the grand totals down to taxable income).
// It shows and asks nothing, and marks the return as changed only when it changed a
// field. Must not run while a worksheet row is being edited.
#include <functional>

namespace ovix {

void RecalculateDerivedFields();

// A few steps read a field that a later step writes, so one run sees the previous run's
// value there. Runs the recompute-all until a run changes nothing (at most
// MaxSettleRuns runs); before the return is saved, printed or lodged. Gives the number
// of runs made (1 for a return already settled).
inline constexpr int MaxSettleRuns = 4;
int SettleDerivedFields();

// Code fields whose amount is below 0.01, and code fields holding a single blank, are
// cleared.
void ClearOrphanCodes();
// Field 2009, the code beside the P8 depreciation expenses.
void SetDepreciationExpenseCode();

// Redraws the page of the return form that the main window shows (nothing when the form
// is not shown); the main window installs it. Empty: there is no form view.
void SetFormViewRedrawHook(std::function<void()> hook);

}  // namespace ovix
