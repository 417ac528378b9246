#pragma once
// What the interview window runs around the review section (section 82): the error
// pass on its first sub-screen, the warning pass on its second, each skipping its screen
// when it finds nothing; and the same passes when the user goes back into the section.
#include <functional>

namespace ovix {

// The routines the review section runs. The interview window passes its own (tests
// replace single ones there); DefaultReviewSteps gives the program's.
struct ReviewSectionSteps {
  // Recomputes every total and derived field of the return (empty: nothing to run; the
  // program's is the recompute-all).
  std::function<void()> recalculateDerivedFields;
  // Runs the tax estimate (the interview window also refreshes its estimate frame).
  std::function<void()> runTaxEstimate;
  // Rebuilds the derived Family Tax Benefit worksheet data.
  std::function<void()> prepareFTBWorksheets;
  // The error pass (True: no error; the flag stops it after the first section with
  // errors) and the warning pass (True: nothing found).
  std::function<bool(bool stopAtFirstSection)> runErrorEdits;
  std::function<bool()> runWarningEdits;
};
ReviewSectionSteps DefaultReviewSteps();

// The derived fields and the estimate settled together: the recompute, the estimate, then
// the recompute again after it until a run changes nothing (at most MaxSettleRuns runs),
// the estimate run again after each run that changed something. A few recompute steps read
// what a later step or the estimate writes, so one run may leave the estimate a screen
// behind. The review section and the summary passes run it before their passes.
void SettleDerivedFieldsWithEstimate(const ReviewSectionSteps& steps);

// Ticks field 870 (test return) when field 1 holds a test tax file number, else unticks it.
void MarkTestReturn();

// Called by the interview window when it is about to show a screen of section 82:
// recomputes, runs the estimate, marks a test return, rebuilds the Family Tax Benefit
// data, empties the check message list and runs the passes. Gives the sub-screen to
// show: 1 (errors) only when the error pass found something, 2 (warnings) only when the
// warning pass did, else 3; other sub-screens stay as they are.
// With the program's own steps, an entry asking for the same sub-screen as the last one,
// while everything the steps read is as that entry left it, gives that entry's sub-screen
// and message list without running the steps again.
int EnterReviewSection(int subScreen, const ReviewSectionSteps& steps);
// How many entries into the review section ran their steps.
long long ReviewSectionEntryRuns();

// Called when the Prev button goes back to a screen beyond 8200, after the current
// screen was saved into the store. Gives the screen to show: 8201 when the error pass
// (stopping after its first section with errors) finds something, 8202 when the warning
// pass does, else `targetScreenId`.
int ReviewScreenForPrev(int targetScreenId, const ReviewSectionSteps& steps);

// The interview window's summary state: recompute, estimate, both passes, results unused.
// With the program's own steps, a run is left out while everything the steps read (every
// field, the form type, the asset flag, the pending reviews and today's date) is as the
// last run left it: running them again would write what is already there, and the check
// message list is set to what that run gave.
void RunReviewPassesForSummary(const ReviewSectionSteps& steps);
// The reuse of RunReviewPassesForSummary alone: true (and the last run's message list given
// back) when the passes need not run.
bool ReuseReviewPassesForSummary(const ReviewSectionSteps& steps);
// The run of RunReviewPassesForSummary alone, for a caller that has just found that the
// last run cannot be reused.
void RunSummaryPasses(const ReviewSectionSteps& steps);
// How many times the summary passes have run rather than been left out.
long long SummaryPassRuns();

// The screen of line `index` of the check message list as section and sub-screen;
// false when there is no such line.
bool ValidationMessageScreen(int index, int& section, int& subScreen);

}  // namespace ovix
