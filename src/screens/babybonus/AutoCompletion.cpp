// Completing the baby bonus claim from Fiscora's records of an earlier claim: the
// question whether to try (7951), which leads to the verification and registration
// screens of section 79 or back to the manual interview, and the confirmation after the
// details were completed (7965), which the pre-fill's managed fund download shows as 305.
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "screens/babybonus/BabyBonusScreens.h"
#include "shell/FrameWnd.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace autocompletion_cpp {

using namespace babybonus;

// The role is compared as text, so an empty or unknown role counts as not a transferee and 7951
// shows the eligible person's wording. The No answer below tests for "Claimant" instead, so the
// same empty role leads to sub-screen 33, not 19.
bool AsTransferee() { return GetFieldStr(kRole) == "Transfer"; }

// 7951: whether to complete the claim from Fiscora's records.
class TAutoScrA : public TBabyBonusScreen {
 public:
  TAutoScrA(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    // Both wordings sit in one label, marked s1 and s2; FormShow picks the section once the role
    // can be read.
    EligibilityLbl = Text(b, {"<s1>Ovix can complete your claim with the details of the claim you lodged as the "
                              "eligible person for the child.",
                              "<s2>Ovix can complete your claim with the details of the claim you lodged as a "
                              "transferee of your spouse's eligibility."});
    EligibilityLbl->setObjectName("EligibilityLbl");
    b.gap(6);
    // Built with blank lines, because the text depends on the role and the years; FormShow writes
    // it.
    BoxedLbl = b.note(tlkDirection, {"", "", ""});
    BoxedLbl->setObjectName("BoxedLbl");
  }

  void FormShow() override {
    const bool transferee = AsTransferee();
    const std::string word = transferee ? "a transferee" : "an eligible person";
    // The question and the text under it switch together, so both must keep the same meaning for
    // sections 1 and 2.
    SetLabelSections(transferee ? 2 : 1, {TextLbl1, EligibilityLbl});
    const std::string years = NumberRangeText(BabyBonusFirstClaimYear, PreviousTaxYear, "or");
    // The lines are wrapped to 32 less than the label's width, so a width of 600 wraps at 568. A
    // change to the label's width needs the text to be set again.
    BoxedLbl->SetText(WrapMarkupLines({"<X10>Your baby bonus information will only be available if you lodged a "
                                       "valid baby bonus claim in " + years + " as " + word +
                                       ".  If you did not lodge a valid baby bonus claim in any of these years or "
                                       "you did not claim as " + word + ", click on <T1>No<.>."},
                                      BoxedLbl->width() - 8 - 24));
    Answer([](QObject* sender) { AnswerCompletion(sender); });
  }

  // Both answers start by marking the screen valid and resetting the server session, even when the
  // user then refuses the deletion. After that the answer and the role pick the sub-screen, and
  // the message at the end asks the frame to show it.
  static void AnswerCompletion(QObject* sender) {
    ScreenValid = true;
    ResetServerSession();
    if (!IsYes(sender)) {
      // No drops the entries held in kKeptEntries, so the user is asked first. Refusing returns
      // before the sub-screen changes and before the message is posted: the field keeps its value
      // and 7951 stays.
      if (IsNotNull(kKeptEntries)) {
        if (!ConfirmDeletion(kWarningKeptEntries)) {
          return;
        }
        ClearField(kKeptEntries);
      }
      InterviewSubScreen = GetFieldStr(kRole) == "Claimant" ? 19 : 33;
      ClearField(kKeptEntries);
    } else if (AsTransferee()) {
      InterviewSubScreen = 91;
      // This route sets the full screen number as well as the sub-screen, and the two must agree:
      // in section 79 it gives 79 * 100 + 91 = 7991.
      InterviewScreenId = InterviewSection * 100 + 91;
    } else {
      // Both fields are needed to count as registered. Field 2169 is trimmed first, so one holding
      // just spaces leads to 52 like an empty one.
      const bool registered = IsNotNull(1481) && !Trim(GetFieldStr(2169)).empty();
      InterviewSubScreen = registered ? 59 : 52;
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }

  TTextLbl* EligibilityLbl = nullptr;
  TTextLbl* BoxedLbl = nullptr;
};

// 7965 and 305: the details were completed, or the managed fund information downloaded.
class TAutoScrO : public TLodgmentScreen {
 public:
  explicit TAutoScrO(QWidget* owner) : TLodgmentScreen(owner, "Auto-completion confirmation", false, false, true, true) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<s1><T1>Your baby bonus details have been completed.<.>", "",
                       "Ovix has completed your baby bonus details from Fiscora's records. Check them on the "
                       "screens that follow.",
                       "", "Click <T1>Next<.> to continue.",
                       "<s2><T1>Your managed fund information has been downloaded.<.>", "",
                       "Ovix has downloaded the distributions of your managed funds. Check them on the screens that "
                       "follow.",
                       "", "Click <T1>Next<.> to continue."});
    TextLbl1->setObjectName("TextLbl1");
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    if (FrameWnd) FrameWnd->BtnCancel->setEnabled(true);
    TextLbl1->SetCurrentSection(1);
    if (InterviewScreenId == 305) {
      TextLbl1->SetCurrentSection(2);
      Caption = "Download confirmation";
    }
    // The screen number is read again at the click. On 305 the handler steps to the following
    // sub-screen; on 7965 it goes to 19 for the role "Claimant" and to 33 for other roles, the
    // same split as a No on 7951.
    AnswerHandler = [](QObject*) {
      ResetServerSession();
      if (InterviewScreenId == 305) ++InterviewSubScreen;
      else InterviewSubScreen = GetFieldStr(kRole) != "Claimant" ? 33 : 19;
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

}  // namespace autocompletion_cpp

void RegisterAutoCompletionScreens() {
  using namespace autocompletion_cpp;
  TOffsetScreenDesc s = Describe("Do you want to auto-complete", 3003, TAsk::YesNo,
                                 {"<s1><T1>Do you want Ovix to complete your baby bonus details?<.>",
                                  "<s2><T1>Do you want Ovix to complete your baby bonus details as a transferee?<.>"});
  RegisterOffsetScreen<TAutoScrA>("TAutoScrA", s);
  // This class takes just the owner, so it is registered with a factory instead of a screen
  // description.
  RegisterScreenClass("TAutoScrO", [](QWidget* owner) { return CreateScreen<TAutoScrO>(owner, "TAutoScrO"); });
}

}  // namespace ovix::shell
