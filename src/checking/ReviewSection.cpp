#include "checking/ReviewSection.h"

#include "calc/FamilyProfiles.h"
#include "calc/RecomputeAll.h"
#include "calc/TaxServices.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "checking/WarningPass.h"
#include "store/FieldStore.h"

namespace ovix {
namespace reviewsection_cpp {

void Run(const std::function<void()>& step) {
  if (step) step();
}

bool NoErrors(const ReviewSectionSteps& s, bool stopAtFirstSection) {
  return s.runErrorEdits ? s.runErrorEdits(stopAtFirstSection) : true;
}

bool NoWarnings(const ReviewSectionSteps& s) { return s.runWarningEdits ? s.runWarningEdits() : true; }

void Prepare(const ReviewSectionSteps& s) {
  Run(s.recalculateDerivedFields);
  Run(s.runTaxEstimate);
  MarkTestReturn();
  Run(s.prepareFTBWorksheets);
}

}  // namespace reviewsection_cpp

ReviewSectionSteps DefaultReviewSteps() {
  ReviewSectionSteps s;
  s.recalculateDerivedFields = [] { RecalculateDerivedFields(); };
  s.runTaxEstimate = [] { RunTaxEstimate(); };
  s.prepareFTBWorksheets = [] { PrepareFTBWorksheets(); };
  s.runErrorEdits = [](bool stop) { return RunErrorEdits(stop); };
  s.runWarningEdits = [] { return RunWarningEdits(); };
  return s;
}

void MarkTestReturn() {
  if (IsTestTFN(GetFieldStr(1)))
    SetFieldChecked(870);
  else
    SetFieldUnchecked(870);
}

int EnterReviewSection(int subScreen, const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  Prepare(steps);
  ClearValidationMessages();
  if (subScreen == 1 && NoErrors(steps, false)) subScreen = 2;
  if (subScreen == 2 && NoWarnings(steps)) subScreen = 3;
  return subScreen;
}

int ReviewScreenForPrev(int targetScreenId, const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  if (!NoErrors(steps, true)) return 8201;
  if (!NoWarnings(steps)) return 8202;
  return targetScreenId;
}

void RunReviewPassesForSummary(const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  Prepare(steps);
  ClearValidationMessages();
  NoErrors(steps, false);
  NoWarnings(steps);
}

bool ValidationMessageScreen(int index, int& section, int& subScreen) {
  if (index < 0 || index >= static_cast<int>(ValidationMessages.size())) return false;
  int code = ValidationScreenIds[static_cast<std::size_t>(index)];
  section = code / 100;
  subScreen = code % 100;
  return true;
}

}  // namespace ovix
