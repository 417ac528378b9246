// The simplified tax system questions: carrying on a business, in the system last year,
// eligible this year, electing to enter, choosing to leave or continuing, and grouping.
// Reached in the getting-started chain, or as a detour from the personal services income
// and business items, to which every way out of the chain then returns.
#include <QPushButton>

#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace simplifiedtaxsystem_cpp {

constexpr const char* kCaption = "Simplified Tax System";

// Cleared by No on the business question (asked first).
constexpr int kStsFields[] = {1078, 1080, 1082, 1083, 1084, 1085, 1086, 1438, 1439,
                              1440, 1441, 1442, 1443, 1444, 1445, 1446, 1448, 1449};
// Cleared by No on the eligibility question.
constexpr int kEligibilityFields[] = {1080, 1082, 1083, 1084, 1085, 1086, 1438, 1439, 1440, 1441, 1442, 1443};
// Cleared by choosing to leave.
constexpr int kLeavingFields[] = {1079, 1080, 1083, 1084, 1082, 1438, 1439, 1440, 1085, 1086, 1447, 1444, 1445, 1446};

// Ids are section times 100 plus sub-screen, the form the TStsScreen constructor builds, so 219 to
// 224 are sub-screens 19 to 24 of section 2. 232 stands apart from that run because TQSTS_03a
// jumps to sub-screen 32.
bool InChain(int screenId) { return (screenId >= 219 && screenId <= 224) || screenId == 232; }

void Clear(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}
// Serves the named arrays above, which do not convert to an initializer_list. Lists written in
// braces at the call go to the other overload.
template <std::size_t N>
void Clear(const int (&fields)[N]) {
  for (int f : fields) ClearField(f);
}

// One field of a Yes/No pair checked, the other unchecked.
void Pair(int yesField, int noField, bool yes) {
  SetFieldCheckState(yesField, yes);
  SetFieldCheckState(noField, !yes);
}

// Leaves the chain: back to the screen after the item that sent the user here, or on to
// `subScreen` of the getting-started chain.
void ReturnOrContinue(int subScreen) {
  // ReturnToScreenId holds the sender as section times 100 plus sub-screen, with 0 for no detour.
  // A value of 1405 splits into section 14 and sub-screen 5, so the user lands on sub-screen 6.
  // With 0, or without a frame window, the chain goes on in section 2.
  const int back = FrameWnd ? FrameWnd->ReturnToScreenId : 0;
  if (back > 0) GotoScreen(back / 100, back % 100 + 1);
  else GotoScreen(2, subScreen);
}

// The step counts sub-screens within the current section, so the offsets in the Answer methods
// depend on the order in which the chain's screens are numbered.
void MoveBy(int offset) { GotoScreen(InterviewSection, InterviewSubScreen + offset); }

// Base of the chain's questions. The constructor settles whether a detour still applies and builds
// the text; FormShow then routes the Yes and No buttons to Answer, where each question stores its
// fields and picks the next screen. A screen without Yes and No has to replace the handler, as
// TQSTS_03b does.
class TStsScreen : public TIncomeScreen {
 public:
  // `detourHistory`: the screen stays out of the Prev history during a detour.
  TStsScreen(QWidget* owner, int help, bool detourHistory, const std::vector<std::string>& text,
             TAnswerKind answers = TAnswerKind::YesNo)
      : TIncomeScreen(owner, kCaption, help, answers) {
    VertScrollIncrement = 99;
    if (FrameWnd) {
      // Coming into the chain from anywhere but the item that sent the user here, a
      // detour left over from an earlier visit no longer applies.
      const int from = FrameWnd->LastSection * 100 + FrameWnd->LastSubScreen;
      // With ReturnToScreenId at 1405, arriving from 1405 or from 219 keeps the detour, while
      // arriving from 218 resets it to 0 and the chain then ends in section 2.
      if (!InChain(from) && from != FrameWnd->ReturnToScreenId) FrameWnd->ReturnToScreenId = 0;
      // Has to follow the reset above, or a leftover detour would still keep the screen out of the
      // history.
      if (detourHistory && FrameWnd->ReturnToScreenId > 0) FrameWnd->AddToHistory = false;
    }
    TScreenBuilder b(this);
    Label = Text(b, text);
    Label->setObjectName("TextLbl1");
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) Answer(true);
      else if (sender == FrameWnd->BtnNo) Answer(false);
    };
  }
  virtual void Answer(bool yes) = 0;
  TTextLbl* Label = nullptr;
};

class TQSTS_01 : public TStsScreen {
 public:
  explicit TQSTS_01(QWidget* owner)
      : TStsScreen(owner, 276, true,
                   {"<S12;T1>Were you carrying on a business in <V99999>?<.>", "",
                    "Answer Yes if you carried on a business as a sole trader, or if you are asked this question "
                    "because of your personal services income or business income. Ovix then asks about the "
                    "Simplified Tax System (STS)."}) {}
  void Answer(bool yes) override {
    if (yes) {
      Pair(1072, 1073, true);
      FlagEntrepreneursOffsetData();
      MoveBy(1);
      return;
    }
    // The No answer is recorded only when the deletion reports true. Otherwise the pair 1072 and
    // 1073 stays as it was, and the user still moves on.
    if (DeleteItemData(kStsFields, static_cast<int>(std::size(kStsFields)), true)) {
      Pair(1073, 1072, true);
      // 1079 is the No side of the eligibility pair that TQSTS_02 sets. kStsFields clears only the
      // Yes side, 1078, so the No side is set here.
      SetFieldChecked(1079);
      // This way out skips the question about last year, whose own Answer would otherwise take off
      // its mark.
      UnmarkForReview("TQSTS_01a");
      FlagEntrepreneursOffsetData();
    }
    ReturnOrContinue(30);
  }
};

class TQSTS_01a : public TStsScreen {
 public:
  explicit TQSTS_01a(QWidget* owner)
      : TStsScreen(owner, 276, false,
                   {"<S12;T1>Were you in the <T5;C12;J276>Simplified Tax System<J;T1;c> (STS) in <V99998>?<.>", "",
                    "Answer Yes if you were an STS taxpayer in the <V99998> income year."}) {}
  void Answer(bool yes) override {
    Pair(1448, 1449, yes);
    // Each answer drops what belongs to the other route. Someone already in the system makes no
    // election, so 1082 to 1084 go; someone who was not in cannot leave or continue, so 1438 to
    // 1446 go. TQSTS_02 reads 1448 to choose between the same two routes.
    if (yes) Clear({1082, 1083, 1084});
    else Clear({1438, 1439, 1440, 1441, 1442, 1443, 1444, 1445, 1446});
    UnmarkForReview(GetReviewKey());
    MoveBy(1);
  }
};

class TQSTS_02 : public TStsScreen {
 public:
  explicit TQSTS_02(QWidget* owner)
      : TStsScreen(owner, 686, true,
                   {"<S12;T1>Are you eligible for STS this year?<.>", "",
                    "You are eligible when all three of these hold:",
                    "- you carried on a business in <V99998>-<V99999>;",
                    "- your STS average turnover was less than $1 million; and",
                    "- the depreciating assets of your business and of businesses grouped with it were worth less "
                    "than $3 million at the end of the year."}) {}
  void Answer(bool yes) override {
    const bool wasIn = FieldChecked(1448);
    if (yes) {
      Pair(1078, 1079, true);
      ClearField(1446);
      if (wasIn) {
        Pair(1445, 1444, true);
        // Passes over the next screen, since a taxpayer who was in the system last year has no
        // election to make. One who was not takes a single step instead.
        MoveBy(2);
      } else {
        Clear({1444, 1445});
        MoveBy(1);
      }
      return;
    }
    // The list leaves out 1444 to 1446, so both branches below have to settle those three
    // themselves.
    Clear(kEligibilityFields);
    Pair(1079, 1078, true);
    if (wasIn) {
      Pair(1444, 1445, true);
      SetFieldStr(1446, "Y");
    } else {
      Clear({1444, 1445, 1446});
    }
    ReturnOrContinue(30);
  }
};

class TQSTS_03 : public TStsScreen {
 public:
  explicit TQSTS_03(QWidget* owner)
      : TStsScreen(owner, 686, true,
                   {"<S12;T1>Do you elect to enter the STS ?<.>", "",
                    "In the STS you work out your income by the cash method, pool your depreciating assets and "
                    "deduct most prepaid expenses at once. The <Hhttps://www.ovix.example/sts-decision>STS decision "
                    "tool<.> on our web site helps you decide."}) {
    // The two flags are short texts; a return that holds them as anything else starts
    // them afresh.
    for (int f : {1080, 1082}) {
      const TDataType t = GetFieldType(f);
      if (t != dtString && t != dtSmallStr) {
        ClearField(f);
        SetFieldType(f, dtSmallStr);
      }
    }
  }
  void Answer(bool yes) override {
    Pair(1083, 1084, yes);
    if (yes) {
      SetFieldStr(1080, "Y");
      SetFieldStr(1082, "Y");
      // Skips the screen about leaving, which concerns only those who were in the system last
      // year.
      MoveBy(2);
      return;
    }
    // 1085 and 1086 are the grouping answers. This way out never reaches that question, so an
    // earlier answer to it must not stay behind.
    Clear({1085, 1086, 1080, 1082});
    ReturnOrContinue(30);
  }
};

class TQSTS_03a : public TStsScreen {
 public:
  explicit TQSTS_03a(QWidget* owner)
      : TStsScreen(owner, 686, true,
                   {"<s1><S12;T1>Are you choosing to leave STS this year?<.>", "<s1>",
                    "<s1>You were in the STS last year and are still eligible. You stay in the STS unless you choose "
                    "to leave it; once you leave, you cannot enter it again for five years."}) {}
  void FormShow() override {
    // All the text lines are tagged s1, so that section is selected before the base class installs
    // the button handler.
    Label->SetCurrentSection(1);
    TStsScreen::FormShow();
  }
  void Answer(bool yes) override {
    if (yes) {
      Pair(1441, 1442, true);
      SetFieldStr(1443, "Y");
      // Clearing last does no harm to the three fields just written, because kLeavingFields holds
      // none of 1441, 1442 and 1443. Adding one of them to the list would erase the answer.
      Clear(kLeavingFields);
      ReturnOrContinue(30);
      return;
    }
    // Staying in is stored as the mirror image of leaving: 1438 and 1442 are checked, 1439 and
    // 1441 unchecked, 1080 and 1440 hold "Y", and 1443 is emptied.
    SetFieldStr(1080, "Y");
    Pair(1438, 1439, true);
    SetFieldStr(1440, "Y");
    Pair(1442, 1441, true);
    ClearField(1443);
    GotoScreen(InterviewSection, 32);
  }
};

class TQSTS_03b : public TStsScreen {
 public:
  explicit TQSTS_03b(QWidget* owner)
      : TStsScreen(owner, 686, true,
                   {"<S12;T1>You have elected to continue in the STS this year.<.>", "",
                    "Click Next to go on."},
                   TAnswerKind::Next) {}
  void FormShow() override {
    // Replaces the Yes/No routing of the base class, since this screen only has Next. Answer is
    // pure virtual there, which is why an empty override follows.
    AnswerHandler = [](QObject*) {
      // Going back must neither write the flags again nor redirect the user to sub-screen 24.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      SetFieldStr(1080, "Y");
      SetFieldStr(1440, "Y");
      // Leads from sub-screen 32 back into the run from 19 to 24, which InChain also covers, so a
      // detour survives the jump.
      InterviewSubScreen = 24;
    };
  }
  void Answer(bool) override {}
};

class TQSTS_04 : public TStsScreen {
 public:
  explicit TQSTS_04(QWidget* owner)
      : TStsScreen(owner, 28, true,
                   {"<S12;T1>Is your business grouped with another business for the purposes of calculating "
                    "the <T5;C12;J28>STS average turnover<J;T1;c>?<.>", "",
                    "A business is grouped with another when one controls the other or both are controlled by "
                    "the same people, or when they are connected through family or other relationships."}) {}
  void Answer(bool yes) override {
    // Last question of the chain: the answer changes only the stored pair, and both answers leave
    // by the same way.
    Pair(1085, 1086, yes);
    ReturnOrContinue(30);
  }
};

}  // namespace simplifiedtaxsystem_cpp

void RegisterSimplifiedTaxSystemScreens() {
  using namespace simplifiedtaxsystem_cpp;
  RegisterIncomeScreen<TQSTS_01>("TQSTS_01");
  RegisterIncomeScreen<TQSTS_01a>("TQSTS_01a");
  RegisterIncomeScreen<TQSTS_02>("TQSTS_02");
  RegisterIncomeScreen<TQSTS_03>("TQSTS_03");
  RegisterIncomeScreen<TQSTS_03a>("TQSTS_03a");
  RegisterIncomeScreen<TQSTS_03b>("TQSTS_03b");
  RegisterIncomeScreen<TQSTS_04>("TQSTS_04");
}

}  // namespace ovix::shell
