/*
 * Gathers the real routines behind the screen cycle into one table of callbacks and holds the
 * single installed copy. Callers reach it through a mutable reference, so an entry replaced there
 * stays in force for everyone until the table is reset.
 */
#include "shell/InterviewServices.h"

#include <QDir>

#include "calc/RecomputeAll.h"
#include "checking/ReviewSection.h"
#include "platform/Shell.h"
#include "shell/ReturnFolder.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace interviewservices_cpp {

InterviewServices Real() {
  InterviewServices s;
  const ReviewSectionSteps review = DefaultReviewSteps();
  s.runErrorEdits = review.runErrorEdits;
  s.runWarningEdits = review.runWarningEdits;
  s.recalculateDerivedFields = review.recalculateDerivedFields;
  // The folder, like the other lambdas' work, is looked up at each call, not when the table is
  // built.
  s.settleDerivedFields = [] { SettleDerivedFields(); };
  s.runTaxEstimate = review.runTaxEstimate;
  s.prepareFTBWorksheets = review.prepareFTBWorksheets;
  s.returnFilesInReturnFolder = [] { return ReturnFilesInFolder(ReturnFolder()); };
  s.navigateToPrefill = [] { NavigateToPrefill(); };
  s.navigateToChildCareRebate = [] { NavigateToChildCareRebate(); };
  // Only sets the position; showing the screen is left to the caller.
  s.goToPartnerships = [] {
    InterviewSection = 15;
    InterviewSubScreen = 2;
  };
  s.centrelinkDataDownloaded = [] { return CentrelinkDataDownloaded(); };
  s.showHelp = [](int context, int screenId) { platform::shell().ShowScreenHelp(context, screenId); };
  return s;
}

// Built during static initialisation, so DefaultReviewSteps() must not need another source file's
// globals.
InterviewServices gServices = Real();

}  // namespace interviewservices_cpp

InterviewServices& Services() { return interviewservices_cpp::gServices; }
// Assigns into the same object: references from Services() stay valid.
void ResetServices() { interviewservices_cpp::gServices = interviewservices_cpp::Real(); }
InterviewServices RealServices() { return interviewservices_cpp::Real(); }

}  // namespace ovix::shell
