#pragma once
// What the interview window runs around the review section (section 82): the error
// pass on its first sub-screen, the warning pass on its second, each skipping its screen
// when it finds nothing; and the same passes when the user goes back into the section.
#include <functional>

namespace ovix {

// Steps of other parts of the program that the review section runs before the passes.
// Start-up (or the part that owns a step) fills them in; an empty step is skipped.
struct ReviewSectionSteps {
  // Recomputes every total and derived field of the return.
  std::function<void()> recalculateDerivedFields;
  // Runs the tax estimate and refreshes the window's estimate frame (default: the tax
  // estimate alone).
  std::function<void()> refreshEstimate;
  // Rebuilds the derived Family Tax Benefit worksheet data (default: the calculation's).
  std::function<void()> prepareFTBWorksheets;
  // The warning pass; True when it found nothing. Empty: there are no warnings.
  std::function<bool()> runWarningEdits;
};
ReviewSectionSteps& ReviewSteps();

// Ticks field 870 (test return) when field 1 holds a test tax file number, else unticks it.
void MarkTestReturn();

// Called by the interview window when it is about to show a screen of section 82: runs
// the steps above, empties the check message list and runs the passes. Gives the
// sub-screen to show: 1 (errors) only when the error pass found something, 2 (warnings)
// only when the warning pass did, else 3.
int EnterReviewSection(int subScreen);

// Called when the Prev button goes back to a screen beyond 8200, after the current
// screen was saved into the store. Gives the screen to show: 8201 when the error pass
// finds something, 8202 when the warning pass does, else `targetScreenId`.
int ReviewScreenForPrev(int targetScreenId);

// The interview window's summary state: recompute, estimate, both passes, results unused.
void RunReviewPassesForSummary();

// The screen of line `index` of the check message list as section and sub-screen;
// false when there is no such line.
bool ValidationMessageScreen(int index, int& section, int& subScreen);

}  // namespace ovix
