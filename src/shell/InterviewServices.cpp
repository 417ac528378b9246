#include "shell/InterviewServices.h"

#include <QDir>

#include "calc/TaxServices.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "platform/Shell.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace interviewservices_cpp {

InterviewServices Real() {
  InterviewServices s;
  s.runErrorEdits = [](bool stop) { return RunErrorEdits(stop); };
  // The warning pass comes with the warning checks; until then it finds nothing.
  s.runWarningEdits = [] { return true; };
  s.clearValidationMessages = [] { ClearValidationMessages(); };
  // The recompute-all of the return store plugs in here once it exists.
  s.recalculateDerivedFields = [] {};
  s.runTaxEstimate = [] { RunTaxEstimate(); };
  s.prepareFTBWorksheets = [] { PrepareFTBWorksheets(); };
  s.isTestTFN = [](const std::string& t) { return IsTestTFN(t); };
  // No module library is present yet.
  s.prepareModule = [](int) { return false; };
  s.startModule = [](int) {};
  s.returnFilesInCurrentFolder = [] {
    return !QDir::current().entryList({"*.[tT][aA][xX]"}, QDir::Files).isEmpty();
  };
  s.navigateToPrefill = [] { NavigateToPrefill(); };
  s.navigateToChildCareRebate = [] { NavigateToChildCareRebate(); };
  s.goToPartnerships = [] {
    InterviewSection = 15;
    InterviewSubScreen = 2;
  };
  s.centrelinkDataDownloaded = [] { return CentrelinkDataDownloaded(); };
  s.showHelp = [](int context) { platform::shell().ShowHelp(context); };
  return s;
}

InterviewServices gServices = Real();

}  // namespace interviewservices_cpp

InterviewServices& Services() { return interviewservices_cpp::gServices; }
void ResetServices() { interviewservices_cpp::gServices = interviewservices_cpp::Real(); }

}  // namespace ovix::shell
