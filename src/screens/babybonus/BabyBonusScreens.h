#pragma once
// What the screens of the baby bonus claim (section 79) share. One set of screen classes
// serves two ranges of sub-screens: the claimant range (10 to 24) asks about the user,
// the transfer range (26 to 38) the same about a spouse who transfers eligibility to the
// user. The child of the claim is row 1 of worksheet 18, which most screens open when
// they are made, so that the working fields hold it while they are shown.
#include <functional>
#include <string>
#include <vector>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"

class QCheckBox;

namespace ovix::shell {

class TTaxEdit;

namespace babybonus {

constexpr const char* kCaption = "Baby bonus";
constexpr int kSection = 79;
constexpr int kChildWorksheet = 18;
// The screen after the claim: item T8.
constexpr int kNextItemScreen = 6101;

// Fields of the claim.
constexpr int kTransfer = 731;            // the spouse transfers eligibility to the user
constexpr int kNotEligibleCode = 1214;    // which not-eligible screen follows
constexpr int kRole = 1494;               // "Claimant" or "Transfer"
constexpr int kKeptEntries = 1493;        // the downloaded values kept after a pre-fill
constexpr int kPrefilled = 2279;          // the claim was pre-filled
constexpr int kClaimOpen = 1298;          // unchecked when the claim is dropped

// The fields deleted with the claim, with the transfer first chosen, and with a transfer
// of the user's eligibility to the spouse.
constexpr int kClaimSet[] = {769, 1433, 1434, 1470, 2004, 2005, 2003, 2021};
constexpr int kChildSet[] = {710, 712, 713, 714, 715, 716, 717, 718};
constexpr int kTransferAwaySet[] = {769, 2003, 2004, 2005, 2021, 1470};
// What a download brought into the claim: the kept values, the pre-filled mark, the
// downloaded text (2225, its lines 2226), its time (2227) and its usage code (2243).
constexpr int kDownloadSet[] = {kKeptEntries, kPrefilled, 2225, 2226, 2227, 2243};

// The sub-screen of the screen being made or shown.
int Sub();
// Sub-screens below 25 ask about the user, from 26 on about the spouse.
bool InClaimantRange();
// The text section most screens show: 1 below sub-screen 24, 2 from 24 on.
int TextSection();
// The help context of the classes that switch above sub-screen 22.
int HelpBySub(int claimant, int transfer);

// A field holds a valid date.
bool HoldsDate(int field);
// The saved child (row 1 of worksheet 18) has a date of birth or a family name of its own.
bool ChildSaved();
// A value of the saved row 1 as a text (empty when it has none).
std::string SavedChildText(int field);
bool SavedChildChecked(int field);

// A "not eligible" answer: the reason code goes to field 1214 and the interview moves to
// sub-screen 23 (claimant) or 39 (transfer), which the interview window turns into the
// screen of the code.
void NotEligible(int claimantCode);
// The code read back from field 1214.
int NotEligibleCode();

// Drops the claim: the review entry of `reviewKey` goes, the worksheets are closed, the
// claim's fields deleted (with the download, when the claim was filled from one), and the
// interview continues at the next item (6101) with field 1298 unchecked; with
// `trimHistory` the screen history after the last 7910 goes too. True.
bool ClearBabyBonusClaim(const std::string& reviewKey, bool trimHistory);

// The step after "birth mother" (Step 6) or "eligible person" (Step 7) answered Yes:
// the claim's role, then the base-year screen of the range, through the downloaded data
// when there is any. Posts the move.
void NextStepAfterEligibility(bool stepSix);

// The deletion warnings of the flow; true when the user goes on.
bool ConfirmDeletion(const char* message);
extern const char* const kWarningClaimNo;       // 7911 No
extern const char* const kWarningNotEligible;   // 7912, 7913 No
extern const char* const kWarningOtherChild;    // 7914 Yes
extern const char* const kWarningZeroClaim;     // 7992 No
extern const char* const kWarningKeptEntries;   // 7951 and 7991 No with downloaded entries kept
extern const char* const kPrefilledNotice;      // "The pre-filled fields cannot be edited."

// A screen of the claim. With TChildRow::Open the screen opens row 1 of worksheet 18 when
// it is made. The interview window keeps an open row when the screen is left only while
// some amount box of the screen holds an entry; a question screen has none, so such a
// screen keeps a hidden box of its own (bound to no field) that holds an entry while the
// row is worth keeping: when a row was saved before, or once the screen was answered. A
// row kept without the child's family name is named "Worksheet No.1".
enum class TChildRow { None, Open };

class TBabyBonusScreen : public TOffsetScreen {
 public:
  TBabyBonusScreen(QWidget* owner, const TOffsetScreenDesc& desc, TChildRow row = TChildRow::Open);
  void FormShow() override;

 protected:
  // Installs the description's answers (see Answer).
  void InstallClaimAnswers();
  // Installs the screen's answer handler; an answer keeps the row.
  void Answer(TAnswerHandler handler);
  void KeepRow();
  // A box of a person's name: letters, digits, "-", blank and "'", words capitalised.
  TTaxEdit* NameBox(TScreenBuilder& b, int field, const char* caption, int length);
  // A pair of check boxes of two fields of which at most one is ticked.
  std::pair<QCheckBox*, QCheckBox*> CheckPair(TScreenBuilder& b, int yesField, int noField, const char* yesCaption,
                                              const char* noCaption);
  // Refuses Prev into the claim (when `refuse` holds) with the message, putting `screenId`
  // back on the history. Installed as the leave check.
  void RefusePrevWhen(std::function<bool()> refuse, const char* message, int screenId);
  TTaxEdit* RowKeeper = nullptr;
};

// Registers a class of the claim made from a description.
void RegisterClaimScreen(const char* className, TOffsetScreenDesc desc, TChildRow row = TChildRow::Open);

}  // namespace babybonus

}  // namespace ovix::shell
