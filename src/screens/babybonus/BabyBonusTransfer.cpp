// Transfers of eligibility between spouses: the offer to transfer the user's own
// eligibility to the spouse, with a calculator that compares the two amounts (7924), and,
// when the spouse transfers to the user, the spouse's details (7936) and whether the
// spouse was the user's spouse for the whole claim period (7937).
#include <QCheckBox>
#include <QPushButton>

#include "calc/BBCalc.h"
#include "platform/qt/QtText.h"
#include "screens/babybonus/BabyBonusScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace babybonustransfer_cpp {

using namespace babybonus;

// Replaces the first occurrence; a text without the marker comes back unchanged.
std::string Replaced(std::string text, const std::string& marker, const std::string& value) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

// Rounds before formatting, so 1234.6 shows as 1,235.
std::string WholeDollars(Extended amount) { return FormatFloat("#,##0", Round(amount)); }

// The place of the spouse's amount in the calculator's result text.
constexpr const char* kSpouseMarker = "?\?\?\?";

// Blanks alone count as nothing typed.
bool Typed(const TTaxEdit* box) { return !Trim(box->ValueText()).empty(); }

// ---- 7924: transferring the user's eligibility to the spouse ----

class TQBB_16 : public TBabyBonusScreen {
 public:
  // Builds the optional calculator below the question. The whole-period answer opens the three
  // amount boxes, and the button fills the result text from a template. What is typed here serves
  // the comparison and the checks in AnswerTransfer.
  TQBB_16(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(8);
    Text(b, {"<T1>Optional calculator<.>  Compare your baby bonus with your spouse's after a transfer.",
             "Did you have a spouse for the whole <V1234> days of the claim period?"});
    std::tie(WholePeriodYes, WholePeriodNo) = CheckPair(b, 739, 740, "Yes", "No");
    SpouseIncome = DollarBox(b, 741, "Enter your spouse's base year taxable income");
    SpouseTax = DollarBox(b, 742, "Enter your spouse's base year gross tax. Do not show cents");
    SpouseClaimYearIncome = DollarBox(b, 743, "Enter your spouse's taxable income for <@LastYear>-<@TaxYear>");
    b.gap(4);
    CalculateButton = new QPushButton("calculate", this);
    CalculateButton->setObjectName("btnCalculate");
    b.control(CalculateButton, 0, bkLabel, 26);
    CalculateButton->resize(100, 26);
    b.gap(6);
    // Three sections in four lines: the amounts, the notice that too little is known, and a
    // refusal that takes two lines. Calculate rewrites the first line by its index 0, so it has to
    // stay first.
    ResultTemplate = {
        "<s1>Your baby bonus:  <T1>$You?<.>      Your spouse's baby bonus after a transfer:  <T1>$" + std::string(kSpouseMarker) + "<.>",
        "<s2>There is not enough information entered to calculate you or your spouse's baby bonus entitlement",
        "<s3>You are not eligible to transfer your eligibility for the baby bonus to your spouse unless your",
        "spouse was your spouse for the whole of the baby bonus claim period."};
    // The user's own amount is put into the template once, as the screen is made. The spouse's
    // marker is left in place, because Calculate fills it in a fresh copy.
    ResultTemplate[0] = Replaced(ResultTemplate[0], "You?", WholeDollars(CalcBB()));
    Result = Note(b, tlkDirection, ResultTemplate);
    Result->setObjectName("ResultLbl");
    // The clicked signal comes from the user's clicks and not from setChecked, so FormShow has to
    // call FollowWholePeriod itself for answers that are already there.
    QObject::connect(WholePeriodYes, &QCheckBox::clicked, this, [this] { FollowWholePeriod(); });
    QObject::connect(WholePeriodNo, &QCheckBox::clicked, this, [this] { FollowWholePeriod(); });
    QObject::connect(CalculateButton, &QPushButton::clicked, this, [this] { Calculate(true); });
  }

  void FormShow() override {
    // The calculator needs days to work with: either eligible days or days in the year of the
    // fifth birthday test. With both at 0, section 2 explains the lack, and the whole-period
    // boxes, the amounts and the button are closed. The question itself can still be answered.
    if (GetEligibleDays() != 0 || CheckAge5EventYearDays() != 0) {
      for (QWidget* w : {static_cast<QWidget*>(WholePeriodYes), static_cast<QWidget*>(WholePeriodNo)}) w->setEnabled(true);
      FollowWholePeriod();
    } else {
      Result->SetCurrentSection(2);
      for (QWidget* w : {static_cast<QWidget*>(WholePeriodYes), static_cast<QWidget*>(WholePeriodNo),
                         static_cast<QWidget*>(CalculateButton)}) {
        w->setEnabled(false);
      }
      SetAmountsEnabled(false);
    }
    Answer([this](QObject* sender) { AnswerTransfer(sender); });
  }

  // Closing the boxes also empties them, so figures from an earlier Yes cannot reach the tax and
  // income check in AnswerTransfer. Opening them leaves their contents alone.
  void SetAmountsEnabled(bool on) {
    for (TTaxEdit* box : {SpouseIncome, SpouseTax, SpouseClaimYearIncome}) {
      if (!on) box->SetValueText("");
      box->setEnabled(on);
    }
    CalculateButton->setEnabled(on);
  }

  // The calculator is open while the spouse was the user's spouse all the claim period.
  void FollowWholePeriod() {
    const bool whole = WholePeriodYes->isChecked();
    SetAmountsEnabled(whole);
    // No shows the refusal in section 3. Yes and no answer at all both show section 1, but without
    // an answer the amounts stay closed.
    Result->SetCurrentSection(WholePeriodNo->isChecked() ? 3 : 1);
  }

  void Calculate(bool asked) {
    // Starts from the template each time, because the marker is gone from the text shown after the
    // first calculation.
    std::vector<std::string> lines = ResultTemplate;
    // All three amounts must be typed; a typed 0 counts as an entry, an empty box does not.
    const bool worked = Typed(SpouseIncome) && Typed(SpouseTax) && Typed(SpouseClaimYearIncome);
    if (worked) {
      const Extended spouse = SimpleBBCalc(GetEligibleDays(), SpouseIncome->GetNumValue(), SpouseTax->GetNumValue(),
                                           SpouseClaimYearIncome->GetNumValue());
      lines[0] = Replaced(lines[0], kSpouseMarker, WholeDollars(spouse));
    } else {
      if (asked) ShowInfo("You must enter all income fields and tax fields before calculating.");
      // The dollar sign goes together with the marker, so the line reads N/A and not $N/A.
      lines[0] = Replaced(lines[0], "$" + std::string(kSpouseMarker), "N/A");
    }
    // SetText puts back all the sections, then the amounts are chosen again.
    Result->SetText(lines);
    Result->SetCurrentSection(1);
    // The message box said why nothing was worked out.
    if (worked) TellWorkedOut(Result);
  }

  void AnswerTransfer(QObject* sender) {
    // Checked for Yes and No alike: income of 20,000 with tax of 25,000 keeps the user here, with
    // the focus on the income. Equal amounts pass.
    if (SpouseTax->GetNumValue() > SpouseIncome->GetNumValue() && SpouseTax->GetNumValue() > ZeroMarker) {
      ShowInfo("Base year gross tax cannot be greater than base year taxable income.");
      SpouseIncome->setFocus();
      return;
    }
    if (IsYes(sender)) {
      // Only an explicit No to the whole-period question blocks the transfer. The calculator is
      // optional, so leaving that question unanswered does not.
      if (WholePeriodNo->isChecked()) {
        ShowInfo("If your spouse was not your spouse for the whole claim period you must answer \"No\" to this "
                 "question.");
        return;
      }
      // The same as NotEligible(10) from this sub-screen: 24 is in the claimant range, so no 100
      // is added and screen 23 follows.
      SetFieldInt(kNotEligibleCode, 10);
      GotoScreen(kSection, 23);
    } else if (IsNo(sender)) {
      // With a claim worked out at zero, 7992 comes first; otherwise the claim is finished and the
      // next item follows.
      GotoScreenId(CalcBB() == 0 ? 7992 : kNextItemScreen);
    }
  }

  QCheckBox* WholePeriodYes = nullptr;
  QCheckBox* WholePeriodNo = nullptr;
  TTaxEdit* SpouseIncome = nullptr;
  TTaxEdit* SpouseTax = nullptr;
  TTaxEdit* SpouseClaimYearIncome = nullptr;
  QPushButton* CalculateButton = nullptr;
  std::vector<std::string> ResultTemplate;
  TTextLbl* Result = nullptr;
};

// ---- 7936: the spouse's details ----

class TQBB_18 : public TBabyBonusScreen {
 public:
  // Binds the spouse's details to the fields of the open child row. The name change pair depends
  // on the family name, and the previous surname on the pair; the two Follow methods keep that
  // chain in step.
  TQBB_18(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    FamilyName = NameBox(b, 725, "Family name", 30);
    GivenName = NameBox(b, 726, "Given name", 15);
    OtherNames = NameBox(b, 737, "Other given names", 30);
    Birth = DateBox(b, 727, "Date of birth", true);
    b.gap(4);
    Text(b, {"Has any part of your spouse's name changed since they last notified the Fiscora?"});
    std::tie(NameChangedYes, NameChangedNo) = CheckPair(b, 728, 730, "Yes", "No");
    PreviousSurname = NameBox(b, 729, "Previous surname", 30);
    b.gap(6);
    PrefilledNotice = Note(b, tlkAttention, {kPrefilledNotice});
    PrefilledNotice->setObjectName("PrefilledNotice");
    // All three name boxes run the same check on exit, although it looks at the family name alone.
    for (TTaxEdit* name : {FamilyName, GivenName, OtherNames}) name->OnExit = [this] { FollowFamilyName(); };
    for (QCheckBox* box : {NameChangedYes, NameChangedNo}) {
      QObject::connect(box, &QCheckBox::clicked, this, [this] { FollowNameChange(); });
    }
  }

  // The pair starts open whatever the family name holds; it closes when a name box is left while
  // the family name is empty. FollowNameChange then sets the previous surname from the saved
  // answer.
  void FormShow() override {
    NameChangedYes->setEnabled(true);
    NameChangedNo->setEnabled(true);
    FollowNameChange();
    PrefilledNotice->setVisible(FieldChecked(kPrefilled));
    TBabyBonusScreen::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // The name-change question is open once a family name is entered.
  void FollowFamilyName() {
    const bool named = Typed(FamilyName);
    if (!named) {
      // Both ticks are removed before FollowNameChange runs, so that without a family name the
      // previous surname is closed and emptied too.
      NameChangedYes->setChecked(false);
      NameChangedNo->setChecked(false);
    }
    NameChangedYes->setEnabled(named);
    NameChangedNo->setEnabled(named);
    FollowNameChange();
  }
  // The previous surname is asked only after Yes.
  void FollowNameChange() {
    // A tick in a disabled box does not count as Yes.
    const bool open = NameChangedYes->isEnabled() && NameChangedYes->isChecked();
    PreviousSurname->setReadOnly(!open);
    PreviousSurname->setEnabled(open);
    PreviousSurname->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    // Emptied when closed, so a surname typed under Yes does not stay after a change to No.
    if (!open) PreviousSurname->SetValueText("");
  }

  // Going back is exempt, so an incomplete screen can be left by Prev. The checks form one chain:
  // the user sees the first failure, with the focus on its box, and the next one at the next
  // attempt. The date of birth comes before the names.
  void LeaveCheck() {
    if (WalkingBack()) return;
    if (NoDateTyped(Birth->ValueText())) {
      RefuseLeaving(this, "Please enter your spouses date of birth.", Birth);
    } else if (!Typed(FamilyName)) {
      RefuseLeaving(this, "Please enter your spouse's family name.", FamilyName);
    } else if (!Typed(GivenName)) {
      RefuseLeaving(this, "Please enter your spouse's given name.", GivenName);
    } else if (!NameChangedYes->isChecked() && !NameChangedNo->isChecked()) {
      RefuseLeaving(this, "Please indicate whether your spouse's name has changed since their last tax return",
                    NameChangedYes);
    } else if (NameChangedYes->isChecked() && !Typed(PreviousSurname)) {
      RefuseLeaving(this,
                    "Please enter your spouse's previous surname. This is required even if your spouse's surname has "
                    "not changed.",
                    PreviousSurname);
    }
  }

  // Called through the description's Next step. It has the same name as the base method that
  // installs a handler and hides it within this class.
  void Answer() {
    UnmarkForReview("TQBB_18");
    UnmarkForReview("TQBB_01");
    // Cleared first, so that 1110 holds a text only when a family name and other given names are
    // both typed. Given name Ann with other names May gives "Ann May"; without other names the
    // field stays empty.
    ClearField(1110);
    if (Typed(FamilyName) && Typed(OtherNames)) {
      SetFieldStr(1110, GivenName->ValueText() + " " + OtherNames->ValueText());
    }
    // Question 7937 is passed over when the child died before the age of five.
    SetNextScreen(IsChildDeceasedBeforeFive() ? 7938 : 7937);
  }

  TTaxEdit* FamilyName = nullptr;
  TTaxEdit* GivenName = nullptr;
  TTaxEdit* OtherNames = nullptr;
  TTaxEdit* Birth = nullptr;
  QCheckBox* NameChangedYes = nullptr;
  QCheckBox* NameChangedNo = nullptr;
  TTaxEdit* PreviousSurname = nullptr;
  TTextLbl* PrefilledNotice = nullptr;
};

}  // namespace babybonustransfer_cpp

void RegisterBabyBonusTransferScreens() {
  using namespace babybonustransfer_cpp;
  {
    TOffsetScreenDesc s = Describe(kCaption, 3031, TAsk::YesNo,
                                   {"<T1>Do you want to transfer your eligibility for the baby bonus to your "
                                    "spouse?<.>",
                                    "",
                                    "If you transfer your eligibility, your spouse claims the baby bonus instead of "
                                    "you, on their own base year income. You should not then lodge a claim yourself."});
    // Fills the <V1234> of the calculator's question, which the screen class writes itself, with
    // the eligible days.
    s.tags = {{1234, [] { return IntToStr(GetEligibleDays()); }}};
    RegisterOffsetScreen<TQBB_16>("TQBB_16", s);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3061, TAsk::Next,
                                   {"<T1>Enter your spouse's details below<.>", "",
                                    "Your spouse is the person who transfers their eligibility for the "
                                    "<V99998>-<V99999> baby bonus to you."});
    s.next = AnswerOfShownScreen<TQBB_18>();
    RegisterOffsetScreen<TQBB_18>("TQBB_18", s);
  }
  {
    TOffsetScreenDesc s =
        Describe(kCaption, 3061, TAsk::YesNo,
                 {"<s1><T1>Was <V726> <V725> your spouse for the whole <V717> days", "of the claim period ?<.>",
                  "<s2><T1>Was <V726> <V725> your spouse for the whole", "period from <V111> to <V222>?<.>"});
    // Section 1 asks about a number of days; section 2 asks about a period between two dates.
    s.section = [] { return IsChildDeceasedBeforeFive() ? 2 : 1; };
    // These numbers are markers in the text, not fields: <V717> shows the eligible days and not
    // field 717. The first date is field 715 when it has a value, otherwise 714.
    s.tags = {{717, [] { return IntToStr(GetEligibleDays()); }},
              {111, [] { return GetFieldStr(IsNull(715) ? 714 : 715); }},
              {222, [] { return std::string(EndTaxYearText); }}};
    // The remaining markers, 725 and 726, are read as fields and give the spouse's family and
    // given name.
    s.otherTags = [](int tag) { return FieldTextOf(tag); };
    // A child who is five years old takes the extra step 7990 first.
    s.yes = [] { GotoScreenId(IsChildFiveYearsOld() ? 7990 : 7938); };
    s.no = [] {
      // The transfer form of code 6, written out as 106 with its screen 39, as NotEligible(6)
      // would give from this range.
      SetFieldInt(kNotEligibleCode, 106);
      GotoScreen(kSection, 39);
    };
    RegisterClaimScreen("TQBB_17", s);
  }
}

}  // namespace ovix::shell
