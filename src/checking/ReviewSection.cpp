#include "checking/ReviewSection.h"

#include "calc/TaxServices.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"

namespace ovix {
namespace reviewsection_cpp {

void Run(const std::function<void()>& step) {
  if (step) step();
}

bool RunWarnings() {
  auto& w = ReviewSteps().runWarningEdits;
  return w ? w() : true;
}

void Prepare() {
  ReviewSectionSteps& s = ReviewSteps();
  Run(s.recalculateDerivedFields);
  Run(s.refreshEstimate);
  MarkTestReturn();
  Run(s.prepareFTBWorksheets);
}

}  // namespace reviewsection_cpp

ReviewSectionSteps& ReviewSteps() {
  static ReviewSectionSteps steps{
      {},
      [] { RunTaxEstimate(); },
      [] { PrepareFTBWorksheets(); },
      {},
  };
  return steps;
}

void MarkTestReturn() {
  if (IsTestTFN(GetFieldStr(1)))
    SetFieldChecked(870);
  else
    SetFieldUnchecked(870);
}

int EnterReviewSection(int subScreen) {
  reviewsection_cpp::Prepare();
  ClearValidationMessages();
  if (subScreen == 1 && RunErrorEdits(false)) subScreen = 2;
  if (subScreen == 2 && reviewsection_cpp::RunWarnings()) subScreen = 3;
  return subScreen;
}

int ReviewScreenForPrev(int targetScreenId) {
  if (!RunErrorEdits(true)) return 8201;
  if (!reviewsection_cpp::RunWarnings()) return 8202;
  return targetScreenId;
}

void RunReviewPassesForSummary() {
  reviewsection_cpp::Prepare();
  ClearValidationMessages();
  RunErrorEdits(false);
  reviewsection_cpp::RunWarnings();
}

bool ValidationMessageScreen(int index, int& section, int& subScreen) {
  if (index < 0 || index >= static_cast<int>(ValidationMessages.size())) return false;
  int code = ValidationScreenIds[static_cast<std::size_t>(index)];
  section = code / 100;
  subScreen = code % 100;
  return true;
}

}  // namespace ovix
