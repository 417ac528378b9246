#include "checking/ReviewSection.h"

#include "calc/FamilyProfiles.h"
#include "calc/RecomputeAll.h"
#include "calc/TaxServices.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "checking/WarningPass.h"
#include "platform/Clock.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"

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
  SettleDerivedFieldsWithEstimate(s);
  MarkTestReturn();
  Run(s.prepareFTBWorksheets);
}

// Everything the program's summary steps read, as their last run left it, and the check
// messages they gave (which they work out afresh: the error pass starts from an empty list).
struct SummaryState {
  bool valid = false;
  FieldStoreCopy fields;
  StringList messages;
  std::array<std::int32_t, MaxValidationMessages> screenIds{};
  std::array<std::int32_t, MaxValidationMessages> helpContexts{};
  std::array<TCheckedRow, MaxValidationMessages> rows{};
  std::uint8_t formType = 0;
  bool depreciatingAssets = false;
  int today = 0;
  StringList firstReview;  // the pending review the error pass reports
};

SummaryState gLastSummary;
long long gSummaryRuns = 0;

// The last entry into the review section: the sub-screen asked for and the one given.
SummaryState gLastEntry;
int gLastEntryAsked = 0;
int gLastEntryGiven = 0;
long long gEntryRuns = 0;

void RecordState(SummaryState& s) {
  s.fields = CopyFieldStore();
  s.messages = ValidationMessages;
  s.screenIds = ValidationScreenIds;
  s.helpContexts = ValidationHelpContexts;
  s.rows = ValidationRows;
  s.formType = FormType;
  s.depreciatingAssets = DepreciatingAssetsPresent;
  s.today = platform::Today();
  GetFirstReviewError(&s.firstReview);
  s.valid = true;
}

bool StateUnchanged(const SummaryState& s) {
  if (!s.valid || s.formType != FormType || s.depreciatingAssets != DepreciatingAssetsPresent ||
      s.today != platform::Today() || !FieldStoreEquals(s.fields)) {
    return false;
  }
  StringList firstReview;
  GetFirstReviewError(&firstReview);
  return firstReview == s.firstReview;
}

template <typename Fn>
bool SameTarget(const std::function<Fn>& a, const std::function<Fn>& b) {
  return a && b && a.target_type() == b.target_type();
}

// True when every step is the program's own routine (a replaced step may read anything).
bool ProgramSteps(const ReviewSectionSteps& s) {
  static const ReviewSectionSteps program = DefaultReviewSteps();
  return SameTarget(s.recalculateDerivedFields, program.recalculateDerivedFields) &&
         SameTarget(s.runTaxEstimate, program.runTaxEstimate) &&
         SameTarget(s.prepareFTBWorksheets, program.prepareFTBWorksheets) &&
         SameTarget(s.runErrorEdits, program.runErrorEdits) && SameTarget(s.runWarningEdits, program.runWarningEdits);
}

}  // namespace reviewsection_cpp

// A few steps of the recompute read what a later step writes (the surcharge days read the
// taxable income), and the recompute reads what the estimate wrote: the recompute runs
// again until it changes nothing; the estimate then stands on what it reads.
void SettleDerivedFieldsWithEstimate(const ReviewSectionSteps& s) {
  using reviewsection_cpp::Run;
  Run(s.recalculateDerivedFields);
  Run(s.runTaxEstimate);
  for (int run = 1; run < MaxSettleRuns && s.recalculateDerivedFields; ++run) {
    const FieldStoreCopy before = CopyFieldStore();
    s.recalculateDerivedFields();
    if (FieldStoreEquals(before)) return;
    Run(s.runTaxEstimate);
  }
}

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
  const bool programSteps = ProgramSteps(steps);
  if (programSteps && gLastEntry.valid && gLastEntryAsked == subScreen && StateUnchanged(gLastEntry)) {
    // Running the steps again would write what is already there and give the same list.
    ValidationMessages = gLastEntry.messages;
    ValidationScreenIds = gLastEntry.screenIds;
    ValidationHelpContexts = gLastEntry.helpContexts;
    ValidationRows = gLastEntry.rows;
    return gLastEntryGiven;
  }
  gLastEntry.valid = false;
  ++gEntryRuns;
  const int asked = subScreen;
  Prepare(steps);
  ClearValidationMessages();
  if (subScreen == 1 && NoErrors(steps, false)) subScreen = 2;
  if (subScreen == 2 && NoWarnings(steps)) subScreen = 3;
  if (programSteps) {
    RecordState(gLastEntry);
    gLastEntryAsked = asked;
    gLastEntryGiven = subScreen;
  }
  return subScreen;
}

long long ReviewSectionEntryRuns() { return reviewsection_cpp::gEntryRuns; }

int ReviewScreenForPrev(int targetScreenId, const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  if (!NoErrors(steps, true)) return 8201;
  if (!NoWarnings(steps)) return 8202;
  return targetScreenId;
}

bool ReuseReviewPassesForSummary(const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  if (!ProgramSteps(steps) || !StateUnchanged(gLastSummary)) return false;
  // The fields are as the run left them; the message list may have been emptied since
  // (entering the review section does): it is given back as the run made it.
  ValidationMessages = gLastSummary.messages;
  ValidationScreenIds = gLastSummary.screenIds;
  ValidationHelpContexts = gLastSummary.helpContexts;
  ValidationRows = gLastSummary.rows;
  return true;
}

void RunReviewPassesForSummary(const ReviewSectionSteps& steps) {
  if (!ReuseReviewPassesForSummary(steps)) RunSummaryPasses(steps);
}

void RunSummaryPasses(const ReviewSectionSteps& steps) {
  using namespace reviewsection_cpp;
  const bool programSteps = ProgramSteps(steps);
  gLastSummary.valid = false;
  ++gSummaryRuns;
  Prepare(steps);
  ClearValidationMessages();
  NoErrors(steps, false);
  NoWarnings(steps);
  if (programSteps) RecordState(gLastSummary);
}

long long SummaryPassRuns() { return reviewsection_cpp::gSummaryRuns; }

bool ValidationMessageScreen(int index, int& section, int& subScreen) {
  if (index < 0 || index >= static_cast<int>(ValidationMessages.size())) return false;
  int code = ValidationScreenIds[static_cast<std::size_t>(index)];
  section = code / 100;
  subScreen = code % 100;
  return true;
}

}  // namespace ovix
