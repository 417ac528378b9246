#pragma once
// What the screen cycle asks of the rest of the program: the checks at the review
// screens, the derived fields and the estimate, the return files
// of the return-file folder and the navigation helpers of the return store. The program
// uses the real routines; tests replace single entries.
#include <functional>
#include <string>

namespace ovix::shell {

struct InterviewServices {
  // The routines of the review section (see checking/ReviewSection.h).
  std::function<bool(bool stopAtFirstSection)> runErrorEdits;  // True: no error
  std::function<bool()> runWarningEdits;                       // True: no warning
  std::function<void()> recalculateDerivedFields;
  // Recomputes until nothing changes: before the return is saved or printed.
  std::function<void()> settleDerivedFields;
  std::function<void()> runTaxEstimate;
  std::function<void()> prepareFTBWorksheets;
  // A return file ("*.tax", any case) is in the folder of return files.
  std::function<bool()> returnFilesInReturnFolder;
  // Detours of the return store.
  std::function<void()> navigateToPrefill;
  std::function<void()> navigateToChildCareRebate;
  std::function<void()> goToPartnerships;
  // Centrelink pre-fill data was downloaded (field 2026 filled).
  std::function<bool()> centrelinkDataDownloaded;
  // Shows the help of a context asked for on a screen: the screen the help is about, whose
  // topic opens where the context has none (-1: about no screen).
  std::function<void(int context, int screenId)> showHelp;
};

// The installed services (the real ones until a test replaces entries).
InterviewServices& Services();
// Puts the real routines back.
void ResetServices();
// The real routines.
InterviewServices RealServices();

}  // namespace ovix::shell
