/*
 * Holds the state and flow helpers behind the baby bonus screens: it turns the current sub-screen
 * number into a person, text and help, reads the saved child, moves the interview on and drops the
 * whole claim. InterviewSubScreen is the shared state: the range tests and
 * NextStepAfterEligibility read it, so they must run before anything moves it. The base class ties
 * a screen to row 1 of worksheet 18 through a hidden box. Installing an answer handler wraps it,
 * so that the row is marked worth keeping after the handler has run.
 */
#include "screens/babybonus/BabyBonusScreens.h"

#include <QCheckBox>
#include <algorithm>
#include <iterator>

#include "calc/BBCalc.h"

#include "screens/deductions/DepreciationScreens.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell::babybonus {

const char* const kWarningClaimNo =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\n"
    "cause information to be deleted.\r\n\r\n"
    "Answering \"No\" to this question means your baby bonus application will not be lodged\r\n"
    "and baby bonus information already entered will be deleted.\r\n\r\n"
    "Are you sure you wish to continue with this deletion?";
const char* const kWarningNotEligible =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\n"
    "cause information to be deleted.\r\n\r\n"
    "Answering \"No\" to this question means you will not be eligible for baby bonus\r\n"
    "and baby bonus information already entered will be deleted.\r\n\r\n"
    "Are you sure you wish to continue with this deletion?";
const char* const kWarningOtherChild =
    "You have answered \"No\" to this question previously. Answering \"Yes\" will\r\n"
    "cause information to be deleted.\r\n\r\n"
    "Answering \"Yes\" to this question means you will not be eligible for baby bonus\r\n"
    "and baby bonus information already entered will be deleted.\r\n\r\n"
    "Are you sure you wish to continue with this deletion?";
const char* const kWarningZeroClaim =
    "Answering \"No\" to this question means your baby bonus application will not be lodged\r\n"
    "and baby bonus information already entered will be deleted.\r\n\r\n"
    "Are you sure you wish to continue with this deletion?";
const char* const kWarningKeptEntries =
    "You have previously used auto-completion to complete your baby bonus details.\r\r"
    "Based on your answers this data is no longer correct.\r\r"
    "Do you wish to delete this data and complete your baby bonus claim manually?'";
const char* const kPrefilledNotice = "The pre-filled fields cannot be edited.";

int Sub() { return InterviewSubScreen; }
bool InClaimantRange() { return Sub() < 25; }
// Switches one sub-screen earlier than InClaimantRange: sub-screen 24 still asks about the user
// but shows text section 2.
int TextSection() { return Sub() < 24 ? 1 : 2; }
// Sub-screens 23 and 24 already take the second help context, although InClaimantRange still
// counts them as the claimant's.
int HelpBySub(int claimant, int transfer) { return Sub() > 22 ? transfer : claimant; }

bool HoldsDate(int field) { return !InvalidDateText(GetFieldStr(field)); }

// Reads the stored row, not the working fields, so edits on an open screen do not show until the
// row is saved. The row index here is 0 for the row that loading and saving call 1. A value of
// another type gives an empty text.
std::string SavedChildText(int field) {
  const WorksheetValue v = GetWorksheetValue(kChildWorksheet, 0, field);
  if (const auto* text = std::get_if<std::string>(&v)) return *text;
  return {};
}

bool SavedChildChecked(int field) {
  const WorksheetValue v = GetWorksheetValue(kChildWorksheet, 0, field);
  const auto* checked = std::get_if<bool>(&v);
  return checked && *checked;
}

// A row kept without a family name carries the default "Worksheet No.1", so that prefix in field
// 710 does not count as a name. A date of birth in 714 is enough by itself.
bool ChildSaved() {
  const std::string name = Trim(SavedChildText(710));
  const bool ownName = !name.empty() && name.rfind("Worksheet No", 0) != 0;
  return ownName || !Trim(SavedChildText(714)).empty();
}

// Transfer codes are the claimant codes plus 100: code 6 is stored as 6 with screen 23 in the
// claimant range, and as 106 with screen 39 in the transfer range.
void NotEligible(int claimantCode) {
  const bool claimant = InClaimantRange();
  SetFieldInt(kNotEligibleCode, claimant ? claimantCode : claimantCode + 100);
  GotoScreen(kSection, claimant ? 23 : 39);
}

int NotEligibleCode() { return static_cast<int>(GetFieldInt(kNotEligibleCode)); }

bool ClearBabyBonusClaim(const std::string& reviewKey, bool trimHistory) {
  UnmarkForReview(reviewKey);
  // The row open on the screen is stored by closing the group, and goes with the claim.
  if (FrameWnd && CurrentWorksheetKind != 0) FrameWnd->CloseWorksheets();
  // A claim filled from a download takes the download with it: kept, it would fill a
  // claim begun again with the same child, locked against another.
  if (FieldChecked(kPrefilled) || IsNotNull(kKeptEntries)) {
    for (int f : kDownloadSet) ClearField(f);
    for (const char* key : {"TQBB_08", "TQBB_03", "TQBB_18"}) UnmarkForReview(key);
  }
  DeleteItemData(kClaimSet, static_cast<int>(std::size(kClaimSet)), false);
  // The screen number splits into section and sub-screen: 6101 gives 61 and 1.
  InterviewSection = kNextItemScreen / 100;
  InterviewSubScreen = kNextItemScreen % 100;
  SetFieldUnchecked(kClaimOpen);
  if (trimHistory) {
    // The search runs from the end, and base() of the reverse iterator points just past the 7910
    // it found, so that entry stays. A history of 7901, 7910, 7911, 7912 becomes 7901, 7910.
    // Without a 7910 nothing is erased.
    const auto last = std::find(ScreenHistory.rbegin(), ScreenHistory.rend(), 7910);
    if (last != ScreenHistory.rend()) ScreenHistory.erase(last.base(), ScreenHistory.end());
  }
  return true;
}

namespace babybonusscreens_cpp {

bool DefaultRowName(const std::string& name) { return name.rfind("Worksheet No", 0) == 0; }

// The kept downloaded values back into the child: the child, the other person, the base
// year and its income and tax.
void RefillChild() {
  const StringList* entries = GetFieldLst(kKeptEntries);
  // A missing list or a short one yields empty texts, so the refill blanks such fields instead of
  // reading past the end.
  auto entry = [entries](std::size_t i) -> std::string {
    return entries && i < entries->size() ? Trim((*entries)[i]) : std::string();
  };
  // The position in this array is the position in the kept list: entry 0 goes to 712, entry 10 to
  // 719. Reordering it would put values into the wrong fields.
  constexpr int kTextFields[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719};
  for (std::size_t i = 0; i < std::size(kTextFields); ++i) SetFieldStr(kTextFields[i], entry(i));
  // Entries 11 and 12 are the amounts for 721 and 722; a text that is no number counts as 0.
  for (std::size_t i : {11u, 12u}) {
    Extended v = 0;
    if (!TryStrToFloat(entry(i), v)) v = 0;
    SetBaseYearAmount(i == 11 ? 721 : 722, v);
  }
}

// The interview's step through the downloaded data. A download writes into the saved
// row, so the row on the screen is saved first and read back afterwards.
void DownloadedNextStep() {
  // Without a timed download, or with no child row open, there is nothing on the screen to protect
  // and the plain step is enough.
  if (!BabyBonusDownloadTimed() || !FrameWnd || CurrentWorksheetKind != kChildWorksheet) {
    BabyBonusNextStep();
    return;
  }
  FrameWnd->SaveScreen();
  SaveWorksheetRow(kChildWorksheet, 1);
  BabyBonusNextStep();
  SelectWorksheetEntries(kChildWorksheet, 1);
  FrameWnd->LoadScreen();
}

}  // namespace babybonusscreens_cpp

// Three outcomes: with no kept values, or at step 6 with a row that has just its default name, the
// interview step decides the next sub-screen. Otherwise the child is refilled if its family name
// is empty, and the move is fixed. Step 6 skips two sub-screens and step 7 one, so neighbouring
// steps n and n + 1 both land on n + 2.
void NextStepAfterEligibility(bool stepSix) {
  using namespace babybonusscreens_cpp;
  SetFieldStr(kRole, Sub() < 26 ? "Claimant" : "Transfer");
  const int sub = Sub();
  if (IsNull(kKeptEntries) || (stepSix && DefaultRowName(Trim(GetFieldStr(710))))) {
    // Set before the interview step, which leaves the sub-screen to go to in InterviewSubScreen.
    InterviewSection = kSection;
    DownloadedNextStep();
    GotoScreen(kSection, InterviewSubScreen);
    return;
  }
  // A child whose family name the user entered is never overwritten.
  if (!stepSix && DefaultRowName(Trim(GetFieldStr(710)))) ClearField(710);
  if (Trim(GetFieldStr(710)).empty()) RefillChild();
  GotoScreen(kSection, sub + (stepSix ? 2 : 1));
}

bool ConfirmDeletion(const char* message) { return AskYesNoWarning(message, "Warning"); }

// The row is opened here, before a derived constructor builds its boxes. With TChildRow::None no
// row is opened and RowKeeper stays null, which KeepRow allows for.
TBabyBonusScreen::TBabyBonusScreen(QWidget* owner, const TOffsetScreenDesc& desc, TChildRow row)
    : TOffsetScreen(owner, desc) {
  if (row == TChildRow::None) return;
  if (FrameWnd) FrameWnd->OpenWorksheet(kChildWorksheet, 1);
  RowKeeper = new TTaxEdit(this);
  RowKeeper->setObjectName("RowKeeper");
  RowKeeper->setGeometry(0, 0, 10, 10);
  RowKeeper->hide();
  Bindings.push_back({RowKeeper, 0, bkAmount});
}

void TBabyBonusScreen::FormShow() {
  if (WorksheetHasRows(kChildWorksheet)) KeepRow();
  InstallClaimAnswers();
}

// Must run after the description's answers are installed, since it wraps whatever handler it
// finds. The handler is passed by value, so the wrapper calls the earlier handler and not itself.
void TBabyBonusScreen::InstallClaimAnswers() {
  InstallAnswers();
  if (AnswerHandler) Answer(AnswerHandler);
}

void TBabyBonusScreen::Answer(TAnswerHandler handler) {
  AnswerHandler = [this, handler](QObject* sender) {
    // The row is kept even when the handler returns early, for example after a refused deletion.
    handler(sender);
    KeepRow();
  };
}

void TBabyBonusScreen::KeepRow() {
  if (RowKeeper) RowKeeper->SetValueText("1");
}

TTaxEdit* TBabyBonusScreen::NameBox(TScreenBuilder& b, int field, const char* caption, int length) {
  TTaxEdit* e = b.amount(field, caption, ntNone, 250);
  e->SetMaxLength(length);
  e->SetValidChars("A..Z,a..z,0..9,-, ,'");
  e->SetCapitaliseWords(true);
  return e;
}

std::pair<QCheckBox*, QCheckBox*> TBabyBonusScreen::CheckPair(TScreenBuilder& b, int yesField, int noField,
                                                              const char* yesCaption, const char* noCaption) {
  // The line is read once, before the first box moves the builder, so both boxes share it; the
  // builder then continues 26 below.
  const int y = b.y();
  QCheckBox* yes = b.at(40, y).check(yesField, yesCaption, 80);
  QCheckBox* no = b.at(140, y).check(noField, noCaption, 80);
  b.at(10, y + 26);
  PairChecks(yes, no);
  return {yes, no};
}

// Takes the place of a leave check installed earlier. The condition is asked just on the way back,
// so going forward is not held up. Clearing NavigatingBack ends the refused Prev, so the next
// leave is not taken for a step back.
void TBabyBonusScreen::RefusePrevWhen(std::function<bool()> refuse, const char* message, int screenId) {
  LeaveCheckHandler = [this, refuse, message, screenId](QObject*, bool&) {
    if (!FrameWnd || !FrameWnd->NavigatingBack || !refuse()) return;
    ShowInfo(message);
    ScreenHistory.push_back(screenId);
    ScreenValid = false;
    FrameWnd->NavigatingBack = false;
  };
}

void RegisterClaimScreen(const char* className, TOffsetScreenDesc desc, TChildRow row) {
  RegisterOffsetScreen<TBabyBonusScreen>(className, std::move(desc), row);
}

}  // namespace ovix::shell::babybonus
