// Item T6, the 30% child care tax rebate (section 28): whether the rebate is claimed (2801),
// that it is allowed on the notice of assessment (2810), whether its unused part goes to
// the spouse (2808 after pre-filled child care data, 2812 otherwise), why it cannot go
// without a spouse (2807), and the pre-fill that found no entitlement or failed (2811).
// The spouse's details of a transfer follow on 2809. Every way out leads to the baby
// bonus (7910).
#include <QCheckBox>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MarkupWrap.h"
#include "shell/NavigatorData.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace childcarerebate_cpp {

constexpr const char* kCaption = "T6 - 30% Child Care Tax Rebate";
constexpr int kHelp = 473;
constexpr int kSection = 28;

// Fields of the rebate.
constexpr int kAnswered = 2214;
constexpr int kClaimed = 2236;
constexpr int kTransfers = 2074;
constexpr int kDoesNotTransfer = 2077;
constexpr int kSpouseTfn = 2075;
constexpr int kPrefilledChildCare = 2083;
constexpr int kPrefillResult = 2208;
constexpr int kPrefillError = 2209;

constexpr const char* kTransferNoWarning =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause information to be "
    "deleted.\r\n\r\nAre you sure you wish to continue with this deletion?";

// The attention notes of the rebate question (section 1) and of the transfer questions
// (sections 8 and 12).
const std::vector<std::string> kNotes = {
    "<s1><T1>Please note:<.> this is the last time the 30% child care tax rebate is claimed in your tax return. "
    "The next rebate will be paid to you by the Family Assistance Office.",
    "<s8><T1>Consequences of transferring<.>",
    "A transfer cannot be cancelled or reversed. The amount transferred depends on your tax liability, and changes "
    "when your tax liability changes.",
    "<s12><T1>Consequences of transferring<.>",
    "A transfer cannot be cancelled or reversed. The amount transferred depends on your tax liability, and changes "
    "when your tax liability changes.",
};

void GoToBabyBonus() {
  NavigateToBabyBonus();
  GotoScreenId(InterviewSection * 100 + InterviewSubScreen);
}

// No to a transfer: the spouse's number goes (after the warning when there is one) and the
// interview leaves the item; a declined warning keeps the user on the question.
void DoNotTransfer(TChildForm* screen) {
  if (!GetFieldStr(kSpouseTfn).empty() &&
      screen->ShowMessageBox(kTransferNoWarning, mtWarning, cbYes | cbNo) != mrYes) {
    ScreenValid = false;
    return;
  }
  SetFieldUnchecked(kTransfers);
  SetFieldChecked(kDoesNotTransfer);
  ClearField(kSpouseTfn);
  GoToBabyBonus();
}

// The rebate question (sub-screen 1) and the two transfer questions (8 after pre-filled
// child care data, 12 otherwise): one class, its text chosen by the sub-screen.
class TfmSimpleYesNo : public TOffsetScreen {
 public:
  TfmSimpleYesNo(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    Notes = Note(b, tlkAttention, kNotes);
    Notes->setObjectName("AttentionLbl");
    Notes->SetCurrentSection(InterviewSubScreen);
    // Hidden until the rebate question shows it.
    Reminder = new TNagFrame(this);
    Reminder->hide();
  }
  void FormShow() override {
    if (InterviewSubScreen == 1 && FieldAsText(kPrefilledChildCare) != "1") Reminder->PlaceOnScreen(this, "TfmEditCCB");
    InstallAnswers();
    AnswerHandler = [this](QObject* sender) {
      if (WalkingBack()) return;
      Answer(IsYes(sender));
    };
  }
  TTextLbl* Notes = nullptr;
  TNagFrame* Reminder = nullptr;

 private:
  void Answer(bool yes) {
    if (InterviewSubScreen == 1) {
      SetFieldChecked(kAnswered);
      if (yes) {
        SetFieldChecked(kClaimed);
        GotoScreen(kSection, 10);
        return;
      }
      SetFieldUnchecked(kClaimed);
      if (!DeleteItemFields({2075, 2073, 2236, 2076, 2081, 2074, 2077, 2081, 2082, 2097, 2098, 2101, 2106}, true)) {
        ScreenValid = false;
        return;
      }
      GoToBabyBonus();
      return;
    }
    if (yes) {
      SetFieldChecked(kTransfers);
      SetFieldUnchecked(kDoesNotTransfer);
      GotoScreen(kSection, 9);
      return;
    }
    DoNotTransfer(this);
  }
};

// 2807: without a spouse on the last day of the year there is no one to transfer to.
class TfmSimpleAdvice : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  void FormShow() override {
    if (!NavigatorSet && FrameWnd) {
      // Reached from the navigator it keeps it; from the transfer question it hides it.
      if (InterviewSubScreen == 1) FrameWnd->ShowNavigatorFrame();
      else FrameWnd->HideNavigatorFrame();
      NavigatorSet = true;
    }
    TOffsetScreen::FormShow();
  }

 private:
  bool NavigatorSet = false;
};

std::string NavigatorCaption() {
  if (const TNavigatorItem* item = TOvixNavigatorData::Instance().FindItemByScreenId(2801))
    return item->GetQuestionNumber() + " - " + item->GetCaption();
  return kCaption;
}

// 2811: the pre-fill found no entitlement for the period, or failed.
bool NoEntitlementReported() {
  const std::string code = FieldAsText(kPrefillResult);
  return code == "APS101_3N" || code == "APS102";
}

class TCCRNoEntitlement : public TOffsetScreen {
 public:
  TCCRNoEntitlement(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    if (!NoEntitlementReported()) {
      // The failed pre-fill's own words.
      TVariableManager::SetVariable("@CCRErrorTxt", FieldAsText(kPrefillError));
      TextLbl1->SetText(WrapMarkupLines(Desc.text, TextLbl1->width() - 8));
      TextLbl1->SetCurrentSection(2);
      TextBottom = TextLbl1->y() + TextLbl1->height() + 8;
    }
    TScreenBuilder b = Below(6);
    TTextLbl* note = Note(b, tlkAttention, kNotes);
    note->setObjectName("AttentionLbl");
    note->SetCurrentSection(1);
  }
};

}  // namespace childcarerebate_cpp

void RegisterChildCareRebateScreens() {
  using namespace childcarerebate_cpp;
  {
    TOffsetScreenDesc s = Describe(
        kCaption, kHelp, TAsk::YesNo,
        {"<s1><S12;T1>Do you want to claim the 30% child care tax rebate for child care fees you paid for approved "
         "care in the period from <@StartLastYear_Long> to <@EndLastYear_Long>?<.>",
         "",
         "You can claim the rebate when the care was approved child care, you were entitled to Child Care Benefit "
         "for it, and you (and your partner) met the work, training or study test of Child Care Benefit.",
         "",
         "The rebate is 30% of the fees you paid less your Child Care Benefit, up to <@CCR_LimitPerChild> for each "
         "child. If you cannot use all of it, you can transfer the unused part to the person who was your spouse on "
         "<@EndTaxYear_Long>.",
         "<s8><S12;T1>Do you want to transfer your unused rebate to your spouse?<.>",
         "",
         "If you are not sure, answer Yes: the rebate is used against your own tax first, and only the part you "
         "cannot use goes to your spouse.",
         "",
         "Your spouse does not need to add anything to his or her tax return: Fiscora allows the transferred rebate "
         "on your spouse's notice of assessment.",
         "<s12><S12;T1>Do you want to transfer your unused rebate to your spouse?<.>",
         "",
         "If you cannot use all of your 30% child care tax rebate, the unused part can go to the person who was your "
         "spouse on <@EndTaxYear_Long>. Fiscora works the amount out when it assesses both returns."});
    s.section = [] { return InterviewSubScreen; };
    RegisterOffsetScreen<TfmSimpleYesNo>("TfmSimpleYesNo", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        NavigatorCaption, kHelp, TAsk::Next,
        {"<S12;T1>As Ovix has recorded no spouse for you on <@EndTaxYear_Long>, you cannot transfer any unused "
         "rebate.<.>",
         "",
         "If you did have a spouse on that day, click Personal details on the Navigator, answer the question about a "
         "spouse again, and then come back to this item."});
    s.helpBy = [] { return InterviewSection == kSection ? kHelp : 528; };
    s.next = [] { NavigateToBabyBonus(); };
    RegisterOffsetScreen<TfmSimpleAdvice>("TfmSimpleAdvice", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, kHelp, TAsk::Next,
        {"<S12;T1>Your 30% child care tax rebate<.>",
         "",
         "If you are entitled to the rebate, Fiscora allows it automatically on your notice of assessment. The "
         "rebate is not included in the tax estimate that Ovix works out for you.",
         "",
         "Click <T1>Next<.> to continue."});
    s.next = [] {
      if (!WalkingBack()) SetNextScreen(HadSpouseAtEndOfYear() ? 2812 : 2807);
    };
    RegisterOffsetScreen("TTrelkinformation", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, kHelp, TAsk::YesNo,
        {"<s1><S12;T1>No child care rebate entitlement<.>",
         "The Family Assistance Office's records show no entitlement to the 30% child care tax rebate for the "
         "period from <@StartLastYear_Long> to <@EndLastYear_Long>.",
         "",
         "If you think you are entitled to the rebate, contact the Family Assistance Office. If they later record an "
         "entitlement for you, your assessment will be amended automatically.",
         "<s2><S12;T1>Your child care information could not be pre-filled<.>",
         "<@CCRErrorTxt>",
         "",
         "You can claim the rebate when the care was approved child care, you were entitled to Child Care Benefit "
         "for it, and you (and your partner) met the work, training or study test of Child Care Benefit.",
         "<s999>",
         "<T1>Do you still want to claim the rebate for the period from <@StartLastYear_Long> to "
         "<@EndLastYear_Long>?<.>"});
    s.prev = false;
    s.section = [] { return NoEntitlementReported() ? 1 : 2; };
    s.yes = [] {
      SetFieldChecked(kClaimed);
      GotoScreen(kSection, 10);
    };
    s.no = [] {
      SetFieldUnchecked(kClaimed);
      DoNotTransfer(ShownScreen());
    };
    RegisterOffsetScreen<TCCRNoEntitlement>("TCCRNoEntitlement", s);
  }
}

}  // namespace ovix::shell
