// The baby bonus claim, item T7: what the bonus is, whether the user claims it, and the
// eligibility steps, each asked about the user (7912 to 7918) and, when the spouse
// transfers eligibility to the user (7925), about the spouse (7926 to 7932); the screens
// that say why the user is not eligible, the confirmation of a claim of $0 and the base
// year of a spouse's transfer. Every way out leads to item T8 (6101).
#include <QCheckBox>

#include "screens/babybonus/BabyBonusScreens.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/KeyboardHelpers.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace babybonusclaim_cpp {

using namespace babybonus;

// The sub-screen after the shown one (Yes on most steps).
void NextStep() { GotoScreen(kSection, Sub() + 1); }

// A screen of the claim: caption, help, buttons and text.
TOffsetScreenDesc Screen(TAsk ask, std::function<int()> help, std::vector<std::string> text) {
  // The help number is given as 0 because helpBy supplies it when help is wanted, which lets one
  // description serve the user's and the spouse's screens.
  TOffsetScreenDesc s = Describe(kCaption, 0, ask, std::move(text));
  s.section = TextSection;
  s.helpBy = std::move(help);
  return s;
}
// Returns a function rather than a number: the choice between the two help pages has to wait until
// the current sub-screen is known, long after registration. The numbers are captured by value, so
// the function can outlive this call.
std::function<int()> Help(int claimant, int transfer) {
  return [claimant, transfer] { return HelpBySub(claimant, transfer); };
}
std::function<int()> Help(int both) {
  return [both] { return both; };
}

// The years of the eligibility steps' texts: the first of the births that count, last year
// and this one.
std::map<int, std::function<std::string()>> StepYears() {
  // The keys are the numbers in the texts' V tags, so V9997 takes the year of the start date. The
  // values are functions, so the years are worked out when a text is filled in and not when the
  // screens are registered.
  return {{9997, [] { return YearText(dates::DecodeDate(BabyBonusEligibilityStartDate()).year); }},
          {9998, [] { return YearText(PreviousTaxYear); }},
          {9999, [] { return YearText(TaxYear); }}};
}

// 7910 and 7911 remind the user of the pre-fill, unless the claim's data is to be reviewed.
class TPrefillReminderScreen : public TBabyBonusScreen {
 public:
  TPrefillReminderScreen(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBabyBonusScreen(owner, desc, TChildRow::None) {
    NagFrame = new TNagFrame(this);
    NagFrame->setObjectName("PrefillReminder");
  }
  void FormShow() override {
    // ClassName tells the frame which screen it is on, since this class is registered directly as
    // TQBB_00 and is also the base of TQBB_01. The frame is placed before the base class shows the
    // screen.
    NagFrame->PlaceOnScreen(this, ClassName);
    TBabyBonusScreen::FormShow();
  }
  TNagFrame* NagFrame = nullptr;
};

// 7911: whether the user claims the baby bonus.
class TQBB_01 : public TPrefillReminderScreen {
 public:
  TQBB_01(QWidget* owner, const TOffsetScreenDesc& desc) : TPrefillReminderScreen(owner, desc) {
    VertScrollIncrement = 99;  // New, Open and Save wait while the claim is being decided
  }
};

// The Yes and No boxes of a step that must have one of them ticked on Yes.
class TStepWithBoxes : public TBabyBonusScreen {
 public:
  // The question is optional: a null pointer leaves it out and the boxes move up. The two fields
  // belong to the boxes, not to the Yes and No buttons of the screen, whose handlers the derived
  // classes set in FormShow.
  TStepWithBoxes(QWidget* owner, const TOffsetScreenDesc& desc, int yesField, int noField, const char* question)
      : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    if (question) {
      Text(b, {question});
      b.gap(4);
    }
    std::tie(YesBox, NoBox) = CheckPair(b, yesField, noField, "Yes", "No");
    // Kept so that a derived class can add controls under the boxes, as TQBB_05 does with its
    // note.
    BoxesBottom = b.y();
  }
  // Yes needs an answer in the boxes; false (with the message) when neither is ticked.
  bool BoxAnswered() {
    if (YesBox->isChecked() || NoBox->isChecked()) return true;
    ShowInfo("Please select either Yes or No");
    YesBox->setFocus();
    return false;
  }
  // Called when a step is answered No, so that no tick from an earlier Yes stays behind on a step
  // that has made the person not eligible.
  void ClearBoxes() {
    YesBox->setChecked(false);
    NoBox->setChecked(false);
  }
  QCheckBox* YesBox = nullptr;
  QCheckBox* NoBox = nullptr;
  int BoxesBottom = 0;
};

// 7913 / 7927: an eligible child during the income year, cared for all the claim period.
class TQBB_13 : public TStepWithBoxes {
 public:
  // InClaimantRange is asked once, while the screen is being built, so the sub-screen must already
  // be set by then. The wording then stays as it is for the life of this screen object.
  TQBB_13(QWidget* owner, const TOffsetScreenDesc& desc)
      : TStepWithBoxes(owner, desc, 745, 746,
                       InClaimantRange()
                           ? "Were you an Australian resident with legal responsibility for and care of the child for "
                             "the whole of the claim period?"
                           : "Was your spouse an Australian resident with legal responsibility for and care of the "
                             "child for the whole of the claim period?") {}
  void FormShow() override {
    Answer([this](QObject* sender) {
      // While the interview walks back, the answer does nothing: no message about the boxes, no
      // question about deleting and no jump.
      if (WalkingBack()) return;
      if (IsYes(sender)) {
        if (BoxAnswered()) NextStep();
      } else if (IsNo(sender)) {
        // The user is asked to confirm when field 714 holds a date. Refusing returns before the
        // boxes are cleared and before the code is set, so the step stays as it was.
        if (HoldsDate(714) && !ConfirmDeletion(kWarningNotEligible)) return;
        ClearBoxes();
        NotEligible(2);
      }
    });
  }
};

// 7918 / 7932: whether the user (or the spouse) was the eligible person for this child.
class TQBB_05 : public TStepWithBoxes {
 public:
  TQBB_05(QWidget* owner, const TOffsetScreenDesc& desc)
      : TStepWithBoxes(owner, desc, 1101, 1102,
                       InClaimantRange() ? "Were you the eligible person for the whole of the claim period?"
                                         : "Was your spouse the eligible person for the whole of the claim period?") {
    // Just the user's screen gets the note, as it is about a transfer from the spouse to the user:
    // 7918 is sub-screen 18 and passes the test, 7932 is 32 and does not.
    if (Sub() < 26) {
      TScreenBuilder b(this);
      // The base class used its own builder, so this new one has to be moved below the boxes by
      // hand; otherwise the note would not start beneath them.
      b.at(10, BoxesBottom + 6);
      TransferNote = Note(b, tlkAttention,
                          {"If you were not the eligible person for this child, your spouse may be able to transfer "
                           "their eligibility to you. Answer <T1>No<.> and Ovix will ask you about a transfer."});
      TransferNote->setObjectName("TransferNote");
    }
  }
  // Yes needs a ticked box before the claim moves on, and passes false to
  // NextStepAfterEligibility, where the birth mother's Yes in step 6 passes true. No clears the
  // boxes and ends this person's steps with reason 4.
  void FormShow() override {
    Answer([this](QObject* sender) {
      if (IsYes(sender)) {
        if (BoxAnswered()) NextStepAfterEligibility(false);
      } else if (IsNo(sender)) {
        ClearBoxes();
        NotEligible(4);
      }
    });
  }
  // Stays null on the spouse's screen, so test it before use.
  TTextLbl* TransferNote = nullptr;
};

// 7988 / 7989: the other person cared for the child all the claim period; the answer
// ticks one of the two hidden boxes.
class TQBB_06A : public TBabyBonusScreen {
 public:
  TQBB_06A(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    // The boxes carry fields 747 and 748 but are hidden, because the screen's own Yes and No
    // buttons give the answer. They are the fields that a No in step 4 clears.
    std::tie(YesBox, NoBox) = CheckPair(b, 747, 748, "Yes", "No");
    YesBox->hide();
    NoBox->hide();
  }
  void FormShow() override {
    Answer([this](QObject* sender) {
      if (WalkingBack()) return;
      const bool claimant = Sub() == 88;
      if (IsYes(sender)) {
        // Both boxes are set on either answer, so a changed answer cannot leave the two ticked
        // together.
        YesBox->setChecked(true);
        NoBox->setChecked(false);
        // The code is written here and must fit the screen that follows. For the user, 3 goes with
        // 7973, sub-screen 73, which shows section 1 and leads to the transfer question. For the
        // spouse, 103 goes with 7983, sub-screen 83, which shows section 2 and drops the claim.
        SetFieldInt(kNotEligibleCode, claimant ? 3 : 103, true);
        GotoScreenId(claimant ? 7973 : 7983);
      } else if (IsNo(sender)) {
        YesBox->setChecked(false);
        NoBox->setChecked(true);
        // The other person did not have the child for all of the period, so the steps resume at
        // step 6, the birth mother question, just as after a No in step 5.
        GotoScreenId(claimant ? 7917 : 7931);
      }
    });
  }
  QCheckBox* YesBox = nullptr;
  QCheckBox* NoBox = nullptr;
};

// 7925: whether the spouse transfers their eligibility to the user. Prev is refused once
// the transfer was chosen.
class TQBB_09 : public TBabyBonusScreen {
 public:
  using TBabyBonusScreen::TBabyBonusScreen;
  void FormShow() override {
    TBabyBonusScreen::FormShow();
    // The test reads the field that Yes on this screen ticks. The first Yes also deletes the data
    // of kChildSet, so going back past this screen would return to steps whose data may be gone.
    RefusePrevWhen([] { return FieldChecked(kTransfer); },
                   "For data integrity reasons this button has been disabled.\r\n"
                   "You must work forward to the next question.",
                   7925);
  }
};

// The screens that say why the user (or the spouse) is not eligible. They act on the code
// in field 1214: the user's codes lead on to the transfer question, the spouse's drop the
// claim. Prev is refused while no child is saved.
class TNotEligibleScreen : public TBabyBonusScreen {
 public:
  using TBabyBonusScreen::TBabyBonusScreen;
  void FormShow() override {
    TBabyBonusScreen::FormShow();
    // The test is a function, so it can follow the saved state of the child. The current screen
    // number is passed because this class serves many screens, while 7925 can name its own.
    RefusePrevWhen([] { return !ChildSaved(); },
                   "For data integrity reasons this button has been disabled.\r\n\r\n"
                   "You must work forward to the next question.\r\n"
                   "If you wish to make changes to your baby bonus application you will need to re-enter the \r\n"
                   " information from the start of the question.",
                   InterviewScreenId);
  }
};

// Both ends belong to the range: 7983 is sub-screen 83 and speaks of the spouse, 7973 is 73 and
// speaks of the user.
bool TransferSection() { return Sub() >= 81 && Sub() <= 90; }

// The single Next handler of the not-eligible screens; the code decides, not the screen. Codes
// from 100 are the spouse's: with no one left to transfer from, the whole claim is cleared. Code
// 10 drops the user's claim in favour of the spouse, code 5 goes to 7924, and the others, such as
// 1, 2, 3, 4 and 7, go to 7925. The test for 100 comes first, so that 103 is never taken for a
// user's code.
void NotEligibleNext() {
  const int code = NotEligibleCode();
  if (code >= 100) {
    ClearBabyBonusClaim("TQBB_01", true);
  } else if (code == 10) {
    // The user transfers to the spouse: the user's own claim goes.
    if (ChildSaved() && !ConfirmDeletion("You are about to delete your baby bonus claim.\r\n"
                                         "Are you sure you want to do this?")) {
      // Refusing leaves the user on this screen with the claim, its worksheets and the code
      // untouched.
      return;
    }
    // Open worksheets are closed before the deletion, so that none is left standing over data that
    // is being removed. The same order is kept on the confirmation of a $0 claim.
    if (FrameWnd && CurrentWorksheetKind != 0) FrameWnd->CloseWorksheets();
    DeleteItemData(kTransferAwaySet, static_cast<int>(std::size(kTransferAwaySet)), false);
    SetNextScreen(kNextItemScreen);
  } else if (code == 5) {
    // The reason behind code 5 does not rule out a transfer in the other direction, so this path
    // skips the question about the spouse's eligibility at 7925.
    SetNextScreen(7924);
  } else {
    SetNextScreen(7925);
  }
}

// A not-eligible screen of two sections: the user's reason, and the spouse's (sub-screens
// 81 to 90), each with its own help.
void RegisterNotEligible(const char* className, int help1, int help2, std::vector<std::string> text) {
  TOffsetScreenDesc s = Describe(kCaption, 0, TAsk::Next, std::move(text));
  // Section and help use the same test and are worked out when needed, so the text and its help
  // page cannot disagree about whose screen it is.
  s.section = [] { return TransferSection() ? 2 : 1; };
  s.helpBy = [help1, help2] { return TransferSection() ? help2 : help1; };
  s.next = NotEligibleNext;
  RegisterOffsetScreen<TNotEligibleScreen>(className, s, TChildRow::Open);
}

// Ends the user's sections. It promises what NotEligibleNext does for codes below 100 other than 5
// and 10, so change the two together.
constexpr const char* kTransferLine =
    "Click <T1>Next<.> to see whether your spouse can transfer their eligibility for the baby bonus to you.";
// Ends the spouse's sections and warns of the deletion that NotEligibleNext carries out for codes
// from 100, where no further confirmation is asked in that function.
constexpr const char* kDropLine =
    "Click <T1>Next<.> to go on to the next item. The baby bonus details you have entered will be deleted.";

void RegisterNotEligibleScreens() {
  RegisterNotEligible("TQBB_12a", 3026, 3049,
                      {"<s1><T1>You are not eligible to receive the baby bonus.<.>", "",
                       "You do not satisfy all of the points of Step 1.", "", kTransferLine,
                       "<s2><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Your spouse does not satisfy all of the points of Step 1.", "", kDropLine});
  // This text gives two reasons in the user's section, because step 2 can fail on the child or on
  // the residency and care question beside its boxes.
  RegisterNotEligible("TQBB_12b", 3021, 3055,
                      {"<s1><T1>You are not eligible to receive the baby bonus.<.>", "",
                       "You did not have an eligible child during the <@LastYear>-<@TaxYear> income year, or you "
                       "did not have legal responsibility for and care of the child as an Australian resident.",
                       "", kTransferLine,
                       "<s2><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Your spouse did not have an eligible child during the <@LastYear>-<@TaxYear> income year.",
                       "", kDropLine});
  RegisterNotEligible("TQBB_12c", 3047, 3058,
                      {"<s1><T1>You are not eligible to receive the baby bonus.<.>", "",
                       "Another person who had legal responsibility for and care of the child for all of the claim "
                       "period has been the eligible person for another child.",
                       "", kTransferLine,
                       "<s2><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Another person who had legal responsibility for and care of your spouse's child for all of "
                       "the claim period has been the eligible person for another child.",
                       "", kDropLine});
  RegisterNotEligible("TQBB_12d", 3050, 3060,
                      {"<s1><T1>You are not eligible to receive the baby bonus.<.>", "",
                       "You were not the eligible person for this child.", "", kTransferLine,
                       "<s2><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Your spouse was not the eligible person for this child.", "", kDropLine});
  // There is one text and one help page for both ranges. The last line offers a transfer from the
  // user to the spouse, the opposite direction to kTransferLine, which fits the jump to 7924 for
  // code 5.
  RegisterNotEligible("TQBB_12e", 3029, 3029,
                      {"<T1>You are not eligible to receive the baby bonus.<.>", "",
                       "You nominated this income year as your base year. You can lodge a claim for this child after "
                       "30 June <@NextYear>.",
                       "", "Click <T1>Next<.> to see whether you can transfer your eligibility to your spouse."});
  RegisterNotEligible("TQBB_12f", 3001, 3001,
                      {"<s999><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Your spouse was not your spouse for the whole of the claim period.", "", kDropLine});
  RegisterNotEligible("TQBB_12g", 3033, 3001,
                      {"<s1><T1>You are not eligible to receive the baby bonus.<.>", "",
                       "You have been the eligible person for another child.", "", kTransferLine,
                       "<s2><T1>Eligibility for the baby bonus cannot be transferred to you this year.<.>", "",
                       "Your spouse has been the eligible person for another child.", "", kDropLine});
  // The last line announces the deletion that code 10 brings; NotEligibleNext still asks for
  // confirmation when a child is saved.
  RegisterNotEligible("TQBB_12j", 3031, 3031,
                      {"<T1>You should not lodge a baby bonus claim.<.>", "",
                       "Because you are transferring your eligibility for the baby bonus to your spouse, your spouse "
                       "must lodge the claim, with the transfer agreement you both sign.",
                       "", "Click <T1>Next<.> to delete your baby bonus claim and go on to the next item."});
}

}  // namespace babybonusclaim_cpp

// Registers the screens by class name, with their texts and button handlers. The handlers run
// later, when a button is pressed, so they read the sub-screen and the fields at that moment. The
// eligibility steps are registered once and used twice: they find out from the sub-screen whether
// they ask about the user or the spouse, and move on by relative steps where both ranges run
// alike.
void RegisterBabyBonusClaimScreens() {
  using namespace babybonusclaim_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, Help(78),
        {"<T1>What is the baby bonus?<.>", "",
         "The baby bonus is a tax offset for the parent of a first child whose income falls after the child "
         "arrives. It can be claimed for each income year up to the child's fifth birthday.",
         "",
         "You receive at least <T1>$500<.> for a full year when your taxable income for the year is $25,000 or less. "
         "You can receive more when your income this year is less than your income in your base year, usually the "
         "income year before the child arrived.",
         "",
         "Adoptive parents, and others who gained legal responsibility for a child, can also claim the baby bonus."});
    s.next = [] { SetNextScreen(7911); };
    RegisterOffsetScreen<TPrefillReminderScreen>("TQBB_00", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, Help(3030),
                                 {"<T1>Do you want to claim the baby bonus?<.>", "",
                                  "Answer <T1>Yes<.> if you, or your spouse, may be eligible for the baby bonus for a "
                                  "child. Ovix will take you through the eligibility steps."});
    s.prev = false;
    s.yes = [] {
      if (WalkingBack()) return;
      // When the saved child already has the transfer ticked, the user's own steps and the
      // transfer question are skipped and the claim resumes with the spouse's step 1.
      GotoScreenId(SavedChildChecked(kTransfer) ? 7926 : 7912);
    };
    s.no = [] {
      if (WalkingBack()) return;
      // The confirmation is for a claim with something to lose: the worksheet must have rows and a
      // child must be saved. Otherwise No clears the claim without asking.
      if (WorksheetHasRows(kChildWorksheet) && ChildSaved() && !ConfirmDeletion(kWarningClaimNo)) return;
      ClearBabyBonusClaim("TQBB_01", false);
      // Posted after the clearing, so that the screen is shown from the cleared claim. A refused
      // confirmation returns earlier and posts nothing.
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
    RegisterOffsetScreen<TQBB_01>("TQBB_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, Help(3026, 3049),
        {"<s1><T1>Step 1: Do you satisfy all of the following points?<.>", "",
         "<X20>- you had a baby, or gained legal responsibility for a child other than by birth, on or after "
         "<@BabyBonusEligibilityStartDate> and before <@DayAfterBabyBonusEligibilityEndDate_Long>",
         "<X20>- you were an Australian resident at that time",
         "<X20>- you were not legally responsible for the child before 1 July <V9997>",
         "<X20>- you were not the partner of a person who adopted the child",
         "<s2><T1>Step 1: Does your spouse satisfy all of the following points?<.>", "",
         "<X20>- your spouse had a baby, or gained legal responsibility for a child other than by birth, on or "
         "after <@BabyBonusEligibilityStartDate> and before <@DayAfterBabyBonusEligibilityEndDate_Long>",
         "<X20>- your spouse was an Australian resident at that time",
         "<X20>- your spouse was not legally responsible for the child before 1 July <V9997>",
         "<X20>- your spouse was not the partner of a person who adopted the child"});
    // Supplies the year for V9997; the dates in the same text come from the named tags.
    s.tags = StepYears();
    s.yes = [] {
      if (!WalkingBack()) NextStep();
    };
    s.no = [] {
      if (WalkingBack()) return;
      // Checked before the reason is recorded, so a user who refuses the deletion stays on step 1
      // with the date and the claim intact.
      if (HoldsDate(714) && !ConfirmDeletion(kWarningNotEligible)) return;
      NotEligible(1);
    };
    RegisterClaimScreen("TQBB_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, Help(3021, 3055),
        {"<s1><T1>Step 2: Did you have an eligible child during the <@LastYear>-<@TaxYear> income year?<.>", "",
         "A child is an eligible child for the income year when you were the eligible person for the child and the "
         "child was under five for some or all of the year.",
         "<s2><T1>Step 2: Did your spouse have an eligible child during the <@LastYear>-<@TaxYear> income year?<.>",
         "",
         "A child is an eligible child for the income year when your spouse was the eligible person for the child "
         "and the child was under five for some or all of the year."});
    // The description has no Yes or No handlers, because TQBB_13 sets its own in FormShow, where
    // it can reach its boxes.
    RegisterOffsetScreen<TQBB_13>("TQBB_13", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, Help(3033, 3056),
        {"<s1><T1>Step 3: Have you ever been the eligible person for any other child?<.>", "",
         "You cannot claim the baby bonus for this child when you were the eligible person for another child who "
         "was born, or came into your care, on or after 1 July <V9997>.",
         "<s2><T1>Step 3: Has your spouse been the eligible person for another child?<.>", "",
         "Your spouse cannot transfer eligibility for this child when they were the eligible person for another "
         "child who was born, or came into their care, on or after 1 July <V9997>."});
    s.tags = StepYears();
    // Here the answers are turned round: Yes rules the person out with reason 7, and No goes on to
    // the next step.
    s.yes = [] {
      if (WalkingBack()) return;
      if (HoldsDate(714) && !ConfirmDeletion(kWarningOtherChild)) return;
      NotEligible(7);
    };
    s.no = [] {
      if (!WalkingBack()) NextStep();
    };
    RegisterClaimScreen("TQBB_21", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, Help(3046, 3057),
        {"<s1><T1>Step 4: Was there another person, including your spouse, who had legal responsibility for and "
         "care of the child during the <V9998>-<@TaxYear> income year?<.>",
         "<s2><T1>Step 4: Was there another person, other than your spouse, who had legal responsibility for and "
         "care of the child during the <V9998>-<@TaxYear> income year?<.>"});
    s.tags = {{9998, [] { return YearText(PreviousTaxYear); }}};
    s.otherTags = [](int tag) { return FieldTextOf(tag); };
    s.yes = [] {
      if (!WalkingBack()) NextStep();
    };
    s.no = [] {
      if (WalkingBack()) return;
      // Nobody else: the questions on the other person are skipped, and so is the
      // variation of the claim period for them.
      ClearField(747);
      ClearField(748);
      // Step 5 is about the other person, so it is passed over: 7915 goes to 7917 for the user and
      // 7929 to 7931 for the spouse, which is step 6 in both ranges. Inserting a screen between
      // these steps would break the jump.
      GotoScreen(kSection, Sub() + 2);
    };
    RegisterClaimScreen("TQBB_14", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, Help(3047, 3058),
                                 {"<s999><T1>Step 5: Has that other person ever been the eligible person for another "
                                  "child?<.>"});
    // Yes alone does not rule the person out; it matters whether the other person had the child
    // for all of the claim period. That is asked on 7988 or 7989, which lie outside the run of
    // steps and so are reached by number.
    s.yes = [] {
      if (!WalkingBack()) GotoScreenId(InClaimantRange() ? 7988 : 7989);
    };
    s.no = [] {
      if (!WalkingBack()) GotoScreenId(InClaimantRange() ? 7917 : 7931);
    };
    RegisterClaimScreen("TQBB_06", s);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3058, TAsk::YesNo,
                                   {"<s1><T1>Did that other person have legal responsibility for and care of the "
                                    "eligible child for all of the claim period?<.>",
                                    "<s2><T1>Did that other person have legal responsibility for and care of your "
                                    "spouse's eligible child for all of the claim period?<.>"});
    // The test is on sub-screen 88 itself, as in TQBB_06A, so 7988 shows the user's wording and
    // 7989 the spouse's.
    s.section = [] { return Sub() == 88 ? 1 : 2; };
    RegisterOffsetScreen<TQBB_06A>("TQBB_06A", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, Help(3048, 3059),
        {"<s1><T1>Step 6: Are you the birth mother?<.>", "",
         "The birth mother of a child is the eligible person for the child while she has legal responsibility for "
         "and care of the child.",
         "<s2><T1>Step 6: Is your spouse the birth mother?<.>", "",
         "The birth mother of a child is the eligible person for the child while she has legal responsibility for "
         "and care of the child."});
    s.yes = [] {
      // A birth mother is the eligible person, so step 7 has no question left to answer. Its two
      // fields are emptied first, as they may hold an answer from an earlier pass through the
      // steps.
      ClearField(1101);
      ClearField(1102);
      NextStepAfterEligibility(true);
    };
    s.no = [] { NextStep(); };
    RegisterClaimScreen("TQBB_04", s);
  }
  {
    // The order of priority is the same for both persons, so it is written once and copied into
    // each section.
    const std::vector<std::string> order = {
        "The eligible person is the first of the following who had legal responsibility for and care of the "
        "child:",
        "<X20>1  the birth mother", "<X20>2  the adoptive mother", "<X20>3  any other woman",
        "<X20>4  the natural father", "<X20>5  the adoptive father", "<X20>6  any other man"};
    std::vector<std::string> text = {"<s1><T1>Step 7: Were you the eligible person for this child?<.>", ""};
    // Each section must be complete in itself, as just one is shown: a heading and a blank line,
    // then the seven lines of the order. That makes nine lines a section and 18 in all.
    text.insert(text.end(), order.begin(), order.end());
    text.insert(text.end(), {"<s2><T1>Step 7: Was your spouse the eligible person for this child?<.>", ""});
    text.insert(text.end(), order.begin(), order.end());
    RegisterOffsetScreen<TQBB_05>("TQBB_05", Screen(TAsk::YesNo, Help(3050, 3060), text));
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3032, TAsk::YesNo,
                                   {"<T1>Baby bonus transfer<.>", "",
                                    "<T1>Does your spouse want to transfer their eligibility for the baby bonus to "
                                    "you?<.>",
                                    "",
                                    "When your spouse is the eligible person for the child, they can transfer their "
                                    "eligibility to you. You then claim the baby bonus on your base year income, and "
                                    "you both sign a transfer agreement."});
    s.yes = [] {
      // The child data is deleted the first time the transfer is chosen, since the steps begin
      // again for the spouse. The test must come before the tick below: on a later Yes the field
      // is already ticked, and what has been entered for the spouse's steps is kept.
      if (!FieldChecked(kTransfer)) DeleteItemData(kChildSet, static_cast<int>(std::size(kChildSet)), false);
      SetFieldChecked(kTransfer);
      GotoScreenId(7926);
    };
    s.no = [] {
      // Without a transfer there is no claim to pursue, so the claim question is taken off the
      // review list, any open worksheet is closed and the interview leaves for the next item.
      UnmarkForReview("TQBB_01");
      if (FrameWnd && CurrentWorksheetKind != 0) FrameWnd->CloseWorksheets();
      ClearField(769);
      GotoScreenId(kNextItemScreen);
    };
    RegisterOffsetScreen<TQBB_09>("TQBB_09", s, TChildRow::Open);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3061, TAsk::YesNo,
                                   {"<T1>Did your spouse transfer their eligibility in their base year?<.>", "",
                                    "Answer <T1>Yes<.> when your spouse's transfer of eligibility for this child was "
                                    "first made for their base year."});
    s.yes = [] {
      // Fields 2005 and 2021 are a pair of opposites. Each answer writes both, so a changed answer
      // cannot leave the two ticked; both answers go on to 7938.
      SetFieldChecked(2005);
      SetFieldUnchecked(2021);
      GotoScreenId(7938);
    };
    s.no = [] {
      SetFieldUnchecked(2005);
      SetFieldChecked(2021);
      GotoScreenId(7938);
    };
    RegisterClaimScreen("TQBB_17a", s, TChildRow::None);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 3030, TAsk::YesNo,
        {"<T1>Based on the information you have provided, your baby bonus entitlement is $0.<.>", "",
         "This can happen when your taxable income this year is not less than your base year taxable income, or "
         "when it is more than $25,000 and your base year income was not more.",
         "", "<T1>Are you sure you wish to continue and lodge this claim?<.>"});
    // Yes keeps the claim of $0 as entered and leaves for the next item.
    s.yes = [] {
      if (!WalkingBack()) GotoScreenId(kNextItemScreen);
    };
    s.no = [] {
      if (WalkingBack()) return;
      // With a saved child the user must confirm. Refusing returns before anything is closed or
      // deleted, so the question stays open with the claim unchanged.
      if (ChildSaved() && !ConfirmDeletion(kWarningZeroClaim)) return;
      if (FrameWnd && CurrentWorksheetKind != 0) FrameWnd->CloseWorksheets();
      DeleteItemData(kClaimSet, static_cast<int>(std::size(kClaimSet)), false);
      GotoScreenId(kNextItemScreen);
      // Unticked on No alone; after a Yes the field keeps its value.
      SetFieldUnchecked(kClaimOpen);
    };
    RegisterClaimScreen("TQBBConfirm", s);
  }
  RegisterNotEligibleScreens();
}

}  // namespace ovix::shell
