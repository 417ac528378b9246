// The way into the Family Tax Benefit claim (section 78): what the benefit is (7801) and
// whether the user claims it through the tax return (7802). Yes hands the interview to the
// family module at 7803 (the screen cycle's module path runs it); No deletes the claim's
// data, after asking, and goes on to HELP and SFSS (7901).
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace familytaxbenefit_cpp {

constexpr const char* kCaption = "Family Tax Benefit";
constexpr int kQuestionScreen = 7802;
constexpr int kModuleScreen = 7803;
constexpr int kNextSectionScreen = 7901;

}  // namespace familytaxbenefit_cpp

void RegisterFamilyTaxBenefitScreens() {
  using namespace familytaxbenefit_cpp;
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 502, TAsk::Next,
        {"<S12;T1>What Is Family Tax Benefit (FTB)?<.>",
         "",
         "Family Tax Benefit helps families with the cost of raising children. It has two parts:",
         "",
         "<T1>FTB Part A<.> is paid for each dependent child under 21 years of age, and for dependent children "
         "aged 21 to 24 years who are in full-time study.",
         "",
         "<T1>FTB Part B<.> is paid per family, to families with one main income. It is paid until the youngest "
         "child turns 16, or until 31 December of the year in which the youngest child turns 18 when that child "
         "is a full-time student.",
         "",
         "<T1>Please note:<.> if you have already received fortnightly payments of FTB from the Family Assistance "
         "Office for a period, you cannot claim FTB through the tax system for the same period."});
    s.next = [] {
      if (!WalkingBack()) SetNextScreen(kQuestionScreen);
    };
    RegisterOffsetScreen("TQFTB_50", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 504, TAsk::YesNo,
        {"<S12;T1>Do you want to complete an FTB claim?<.>",
         "",
         "There are <J504>different ways of claiming FTB<J>: as fortnightly payments, as a lump sum from the Family "
         "Assistance Office, or as a lump sum through the tax system.",
         "",
         "Complete your FTB claim only after you have entered all of your income and deductions, and complete it "
         "again after any of them changes: the claim depends on your taxable income."});
    s.yes = [] { GotoScreenId(kModuleScreen); };
    s.no = [] {
      if (!ConfirmDeleteFTBData()) {
        GotoScreenId(kQuestionScreen);  // the data stays, and so does the question
        return;
      }
      if (TChildForm* screen = ShownScreen()) UnmarkForReview(screen->GetReviewKey());
      GotoScreenId(kNextSectionScreen);
    };
    RegisterOffsetScreen("TQFTB_26", s);
  }
}

}  // namespace ovix::shell
