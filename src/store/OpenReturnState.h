#pragma once
// The state of the open return and the shortcuts that answer handlers use to jump to
// another item: the per-return state and its one reset (ResetFileState), the locked
// notice of a lodged return, screen numbers, the industry code list, occupation
// categories and a few small routines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// Per-return state of the depreciation and worksheet screens. Reset: ResetFileState.
extern int DepreciationWorksheet;          // the worksheet group of the depreciation screens; 0 none
extern int DepreciationCallerScreenId;     // the screen to come back to after a detour; 0 none
extern bool DepreciatingAssetsPresent;
extern bool LowValuePoolInUse;
extern bool WorkDepreciationAssetsPresent;
extern bool RentDepreciationAssetsPresent;
extern int LowValuePoolScreenValue;        // the low-value pool screens' own number
extern std::string RentDepreciationLookupKey;
// The rental property row last rolled over from last year's return: its review key
// ("Q20|2403|" + its name; empty when it has no depreciating assets) and whether it
// claims depreciation. The roll-over sets them; the rental screens read them.
extern std::string RentalReviewKey;
extern bool RentalHasDepreciation;
// The simplified tax system: no election answer yet (neither 1072 nor 1073 checked), and
// the taxpayer is in the system (1083 or 1438 checked). Worked out afresh before every
// screen and by the recompute-all (UpdateStsFlags).
extern bool StsElectionPending;
extern bool StsTaxpayer;
void UpdateStsFlags();

// Forgets everything that belongs to the return last opened: run when a return is
// opened, created or closed. A part above the store that keeps state of the open return
// (the online session) adds its reset once; those run after the store's own part, in the
// order added.
void ResetFileState();
void AddFileStateReset(void (*reset)());

// The notice shown when a lodged return is to be changed.
void ShowReturnLockedMessage();
// True when the folder holds no file ending in ".TAX" (letter case ignored).
bool NoReturnFileFound(const std::string& folder = ".");
// Empties the screen history.
void ClearScreenHistory();
// Field 1 without blanks.
std::string GetTFN();
// Field 274, the main business activity.
std::string GetBusinessActivity();

// Screen numbers.
constexpr int MakeScreenId(int section, int subScreen) { return section * 100 + subScreen; }
int PendingScreenId();
// Whether a position names a screen as `isScreen` knows the screens: a section and a
// sub-screen of two digits each (a larger sub-screen would number another section's screen).
bool IsScreenPosition(int section, int subScreen, const std::function<bool(int)>& isScreen);
// The first screen of the interview after the welcome.
constexpr int GettingStartedScreenId = 101;
constexpr int AllowancesSection = 8;

// Interview shortcuts: each sets the interview position; the caller shows the screen.
void GoToRecordImport();
void GoToSalaryWages();
void GoToManagedFunds();
void GoToGovernmentPensions();
void GoToPartnerships();
void GoToEntrepreneurs01();
void GoToEntrepreneurs05();
void GoToEntrepreneurs03();
void GoToEntrepreneurs06();
void GoToEntrepreneurs07();
void GoToEntrepreneurs08(std::uint8_t answerCode);  // field 2116 := the low seven bits
void GoToOtherTaxOffsets();

// The industry code list: descriptions with their codes, sorted by description.
// Empty until LoadANZSICList first runs, then kept for the whole run.
struct TIndustryCode {
  std::string Description;  // as the lists of the screens offer it
  int Code = 0;
  // The form of the description that the return carries for a business loss activity:
  // the description itself, or for one longer than the activity's place takes
  // (IndustryLodgedDescriptionLength) a shorter form of it.
  std::string LodgedDescription;
};
// The longest description a business loss activity carries: item 15's summary shows and
// keeps 35 characters of one, and the lodgment takes 36.
constexpr std::size_t IndustryLodgedDescriptionLength = 35;
extern std::vector<TIndustryCode> IndustryCodeList;
void LoadANZSICList();
bool FindANZSICDescription(int code, std::string& description);
bool IsANZSICCode(int code);

// Occupation categories of the work-related expense questions: 1 to 16, 99 none.
int OccupationCategory(int occupationCode, std::string_view occupationText);
int TaxpayerOccupationCategory();

// The folder where the record-keeping product's export files are looked for.
std::string DefaultImportFolder();
// "5/July/2006" -> "05/07/2006"; empty for anything else.
std::string NormalizeMonthNameDate(std::string_view text);
inline void AddTo(Extended& variable, Extended value) { variable += value; }
inline void SubtractFrom(Extended& variable, Extended value) { variable -= value; }
// Yes/No box with the warning icon and No as the default; true for Yes.
bool AskYesNoWarning(const std::string& message, const std::string& caption);
inline void DoNothing() {}

}  // namespace ovix

namespace ovix {
// The open return as a whole, kept aside: every field, the interview position and
// history, the file name, the typed and derived keys, the loaded and changed flags and the
// review list. Restore puts it back exactly (and can be used more than once).
class TOpenReturnSnapshot {
 public:
  void Take();
  void Restore() const;
  bool Taken() const { return taken_; }

 private:
  std::vector<std::pair<int, FieldValue>> fields_;  // the fields that hold something, in order
  int section_ = 0, subScreen_ = 0;
  std::vector<int> history_;
  std::string dataFileName_, enteredTfn_, fileKeyText_;
  bool returnLoaded_ = false, dataModified_ = false;
  StringList pendingReviews_, lookups_;
  bool taken_ = false;
};

// Load or keep what was open: the one way a return file comes into the store. Runs
// `load` (a read of a file into the store); when it fails (a result other than rfOk, or
// an exception such as EAbort after the read's box), the return that was open before the
// call, or `keep` when given, comes back whole, so that nothing later can save an emptied
// or foreign store under the open file's name. Gives the load result and passes the
// exception on.
int LoadOrKeepCurrent(const std::function<int()>& load, const TOpenReturnSnapshot* keep = nullptr);
// (A return file opened by name goes through OpenReturnKeepingCurrentOnFailure of
// checking/SettledReturn.h, which settles what it opened.)
}  // namespace ovix
