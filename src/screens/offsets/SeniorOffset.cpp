// Item T2, the senior Australians tax offset (section 56): the four conditions, the
// spouse's details and incomes, the veteran question and code, and the tax offset code
// letter that goes on the return; the estimate works the amount out from the letter. The
// veteran question and the veteran code list also serve item T3 (5305, 5306). Every way
// out of the item leads to the pensioner offset (5301).
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

#include "calc/SeniorOffsets.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/AgeRules.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace senioroffset_cpp {

// Checks the conditions one screen at a time and ends either with a code letter for the return
// (5610) or with the refusal screen (5611). Field 815 carries the state of eligibility, 1 while
// the taxpayer is still in the running and 2 after a No. Field 1311 holds the veteran code, field
// 103 the offset letter and field 853 the ticked letters as bits. The veteran screens also run in
// section 53, where they write field 2312 and lead to 5307 instead, so changes to them have to be
// checked against both sections.
constexpr const char* kCaption = "T2 - Tax Offsets - Senior Australians";
constexpr const char* kPensionerCaption = "T3 - Tax Offsets - Pensioners";
constexpr const char* kVeteransSite = "https://www.dva.gov.au/";
constexpr const char* kNoCodeMessage = "You must select the offset code that applies to you from the list";

// The income limits of condition 3: single, a couple, a couple living apart.
constexpr int kSingleLimit = 42707, kCoupleLimit = 66992, kApartLimit = 79840;

// The first character of each entry is the code that gets stored, so the wording after it may
// change but the letter may not.
const std::vector<std::string> kVeteranCodes = {"V - You are a veteran, war widow or war widower",
                                                "W - Your spouse is a veteran, war widow or war widower",
                                                "X - Both V and W apply to you"};

// Male and Female read separate fields and can both be false. The age tests below then fail at any
// age.
bool Male() { return FieldChecked(4); }
bool Female() { return FieldChecked(5); }
// Pension age is 65 for a man and 63 for a woman, the birthday itself included. It settles
// condition 1 and decides what a No to the veteran question means.
bool AtPensionAge() {
  const Extended t = TaxpayerAge();
  return (Male() && t >= 65) || (Female() && t >= 63);
}
// The lower veteran ages, 60 and 58, open the item: below them neither way of meeting the age
// condition is possible.
bool AtVeteranAge() {
  const Extended t = TaxpayerAge();
  return (Male() && t >= 60) || (Female() && t >= 58);
}

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

// The answer of the pensioner offset questions' fields for a single senior: code "A".
void FixSingleCode() {
  TFrameWnd::ClearTaxOffsetFields();
  // Field 853 keeps the ticked letters as bits, and 1 is the bit of A. It must agree with field
  // 103, because the letter screen restores its boxes from it.
  SetFieldInt(853, 1);
  SetFieldStr(103, "A");
}

// No to one of the four conditions: the code goes (asking first); declining keeps it and
// leaves the item.
void NoRule() {
  // Only an accepted deletion records the refusal. When it is declined, the fields stay as they
  // are and the interview moves on to the next section, from 56 to 57.
  if (DeleteItemFields({853, 103}, true)) {
    ClearField(1311);
    SetFieldInt(815, 2);
    GotoScreenId(5611);
  } else {
    GoToSection(InterviewSection + 1);
  }
}

// One of the four conditions: Yes goes on (the first two also mark the taxpayer as still
// eligible), No takes the code by the rule above.
TOffsetScreenDesc Condition(std::vector<std::string> text, std::function<void()> yes) {
  // The conditions differ only in their text and in what Yes does, so No behaves alike for all of
  // them.
  TOffsetScreenDesc s = Screen(TAsk::YesNo, 23, std::move(text));
  s.yes = std::move(yes);
  s.no = NoRule;
  return s;
}
std::function<void()> StillEligibleThen(int next) {
  // The screen number is captured by value, because the function runs long after this call has
  // returned.
  return [next] {
    SetFieldInt(815, 1);
    GotoScreenId(next);
  };
}

// The attention section and the Yes button of the veteran question, by the ages.
struct VeteranRule {
  // The section is the number of the s1 to s5 text in the attention note of TQ41_07; yes tells
  // whether the Yes button can be used.
  int section;
  bool yes;
};
// Compares both ages with the veteran and pension ages; the first rule that fits wins. A man of 59
// with a wife of 57 gets section 2 without Yes, as 59 < 60 and 57 < 58. A man of 66 with a wife of
// 64 gets section 4, as both have reached pension age. A man of 62 without a spouse is in the
// veteran range and may answer Yes.
VeteranRule VeteranQuestionRule(bool pensionerSection) {
  const Extended t = TaxpayerAge(), s = SpouseAge();
  const Extended va = Male() ? 60 : 58, pa = Male() ? 65 : 63;
  // The spouse's limits are those of the other sex: for a male taxpayer 58 and 63, for a female
  // one 60 and 65.
  const Extended sva = Male() ? 58 : 60, spa = Male() ? 63 : 65;
  const bool sexKnown = Male() || Female();
  if (sexKnown) {
    // An age of -1 means no spouse. These cases have to return first, since -1 is below every age
    // limit and would pass for a young spouse in the rules after them.
    const bool noSpouse = s == -1;
    if (noSpouse && t < va) return {1, false};
    if (noSpouse && t < pa) return {5, true};
    if (noSpouse) return {3, false};
    if (t < va && s < sva) return {2, false};
    if (t >= pa && s >= spa) return {4, false};
    if (t < va && s >= spa) return {5, !pensionerSection};
    if (t >= pa && s < sva) return {5, false};
  }
  // Reached when the sex is not known or when no rule fits, such as a man of 61 with a wife of 57.
  // The question is then left open.
  return {5, true};
}

// 5606: the spouse's details and incomes for the income test.
class TQ41_02B : public TSpousePeriodScreen {
 public:
  TQ41_02B(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.invalidIsEmpty = false,
                             .fullYearBound = true,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    // The shared spouse details come first and return the height at which this screen's own
    // controls start.
    const int y = BuildSpouseDetails(TextBottom, {});
    TScreenBuilder b(this);
    DateOfBirth = DateBox(b.at(10, y), 265, "Date of birth", false);
    LiveApart = b.at(10, y + 34).check(463, "Live apart due to illness, or either of you was in a nursing home", 600);
    LiveApart->setObjectName("chkLiveApart");
    // The boxes are created by the base class and handed back through the addresses of the
    // members. This works in the constructor body because the members have by then received their
    // initial nullptr.
    BuildIncomeBoxes(y + 64,
                     {{270, "Spouse's taxable income", &TaxableIncome},
                      {272, "Spouse's exempt pension income", &ExemptPension},
                      {271, "Australian Government pensions received by your spouse", &Pensions},
                      {809, "Spouse's share of trust income assessed to the trustee (section 98)", &TrustIncome}},
                     28);
    // Reacts to the taxpayer's click only; ticking the box from the program does not send this
    // signal.
    QObject::connect(LiveApart, &QCheckBox::clicked, this, [this](bool) { FullYearRule(); });
  }

  void FormShow() override {
    ShowWithLeaveCheck([this] { LeaveCheck(); });
  }

  // Each refusal ends the check, so the taxpayer sees one message at a time and the order of the
  // lines is the order of the messages.
  void LeaveCheck() {
    if (RefusePeriod(TPeriodCheck::NoPeriod)) return;
    // A family name means that there was a spouse, so the incomes and the date of birth may no
    // longer be blank. A zero has to be typed, which tells no income apart from a forgotten box.
    if (!Trim(FamilyName->ValueText()).empty()) {
      if (RefuseEmpty(TaxableIncome, "Please enter spouse's Taxable Income. If zero then enter 0")) return;
      if (RefuseEmpty(DateOfBirth, "Please enter your spouse's date of birth")) return;
      if (RefuseEmpty(TrustIncome, "Please enter your spouse's share of trust income. If zero then enter 0")) return;
    }
    // The pension amounts are asked for only when a period with a spouse was entered.
    if (PeriodEntered()) {
      if (RefuseEmpty(ExemptPension, "Please enter spouse's exempt pension income. If zero then enter 0")) return;
      if (RefuseEmpty(Pensions,
                      "Please enter amount of Australian government pensions received by your spouse. If zero then "
                      "enter 0")) {
        return;
      }
    }
    // The order of the two dates is looked at last, after each has passed its own check.
    if (RefusePeriod(TPeriodCheck::FromDate) || RefusePeriod(TPeriodCheck::ToDate)) return;
    RefusePeriod(TPeriodCheck::Order);
  }

  // A screen that the leave check refuses writes nothing: the answer asks it first.
  void Answer() {
    // Runs the leave check as a trial. The next screen is still set, and the real check on leaving
    // then keeps the taxpayer here with the message.
    if (WouldRefuse([this] { LeaveCheck(); })) {
      SetNextScreen(5607);
      return;
    }
    // Everything is stored before VeteranSeniorEligible is asked: it takes no arguments, so it can
    // judge only what the return holds by then.
    WriteSpouseAnswer();
    SetFieldCheckState(463, LiveApart->isChecked());
    SetFieldStr(262, FamilyName->ValueText());
    for (TTaxEdit* box : {TaxableIncome, ExemptPension, Pensions, TrustIncome}) StoreBoundControl(this, box);
    if (VeteranSeniorEligible()) {
      SetFieldInt(815, 1);
      SetNextScreen(5607);
    } else {
      // With these incomes the offset is ruled out, so a code from an earlier pass must not stay
      // on the return.
      ClearSeniorOffset();
      SetNextScreen(5611);
    }
  }

  TTaxEdit* DateOfBirth = nullptr;
  QCheckBox* LiveApart = nullptr;
  TTaxEdit* TaxableIncome = nullptr;
  TTaxEdit* ExemptPension = nullptr;
  TTaxEdit* Pensions = nullptr;
  TTaxEdit* TrustIncome = nullptr;
};

// 5607, 5305: whether the taxpayer or the spouse is a veteran in the veteran age range.
class TQ41_07 : public TOffsetScreen {
 public:
  TQ41_07(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // The same class serves both items, and only the current section tells which. In section 53
    // the help is that of the pensioner offset.
    HelpContext = InterviewSection == 53 ? 328 : 282;
    TScreenBuilder b = Below(10);
    const char* start = "Based on the information you have already entered, Ovix has determined that";
    const char* end = "You must answer <T1>No<.> to this question.";
    // Only one section is shown at a time. Sections 1 to 4 explain why the answer has to be No;
    // their numbers must match those given by VeteranQuestionRule.
    Attention = b.note(
        tlkAttention,
        {std::string("<s1>") + start + " you were not in the veteran age range on <@EndTaxYear_Long> and you did "
                                       "not have a spouse. " + end,
         std::string("<s2>") + start + " neither you nor your spouse was in the veteran age range on "
                                       "<@EndTaxYear_Long>. " + end,
         std::string("<s3>") + start + " you had reached pension age by <@EndTaxYear_Long> and you did not have a "
                                       "spouse. " + end,
         std::string("<s4>") + start + " both you and your spouse had reached pension age by <@EndTaxYear_Long>. " + end,
         "<s5>You need to answer the above question."});
    Attention->setObjectName("AttentionLbl");
  }
  void FormShow() override {
    // Worked out at each showing, so that ages corrected on an earlier screen count. An answer
    // that the ages exclude is blocked at the button instead of being refused afterwards.
    const VeteranRule rule = VeteranQuestionRule(InterviewSection == 53);
    Attention->SetCurrentSection(rule.section);
    FrameWnd->BtnYes->setEnabled(rule.yes);
    InstallAnswers();
  }
  TTextLbl* Attention = nullptr;
};

// The two items keep separate codes, so answering the question for one does not overwrite the
// other's.
int VeteranCodeField() { return InterviewSection == 53 ? 2312 : 1311; }

// Yes with a spouse and just one of the two in the veteran range: that one's code.
void VeteranCodeOf(const char* code) {
  // For the pensioner offset the code is simply recorded; the eligibility step below belongs to
  // the senior offset.
  if (InterviewSection == 53) {
    SetFieldStr(2312, code);
    GotoScreenId(5307);
    return;
  }
  // The step returns a screen within section 56. 11 is the refusal, 5611, and then no code may be
  // stored.
  const int sub = SeniorEligibilityStep(code);
  if (sub != 11) SetFieldStr(1311, code);
  GotoScreen(56, sub);
}

void VeteranYes() {
  const bool pensioner = InterviewSection == 53;
  // Without a spouse the veteran can only be the taxpayer, so the code is V and the list need not
  // be shown. For the senior offset the letter is settled too: a single person gets A.
  if (!TFrameWnd::HasSpouse()) {
    SetFieldStr(VeteranCodeField(), "V");
    if (pensioner) {
      GotoScreenId(5307);
    } else {
      FixSingleCode();
      GotoScreenId(5610);
    }
  } else if (InVeteranAgeRange() && !SpouseInVeteranAgeRange()) {
    VeteranCodeOf("V");
  } else if (SpouseInVeteranAgeRange() && !InVeteranAgeRange()) {
    VeteranCodeOf("W");
  } else {
    // Both or neither are in the veteran range, so the ages do not tell which code applies. The
    // list that follows asks for it: 5608 after 5607, or 5306 after 5305.
    GotoScreen(InterviewSection, InterviewSubScreen + 1);
  }
}

void VeteranNo() {
  // No withdraws a veteran code from an earlier Yes, whichever way the interview goes on.
  ClearField(VeteranCodeField());
  if (InterviewSection == 53) {
    // Below pension age only veteran status could have met the age condition, so No ends the
    // claim. From pension age on, the claim stands without it.
    GotoScreenId(5307);
  } else if (!AtPensionAge()) {
    ClearSeniorOffset();
    GotoScreenId(5611);
  } else if (TFrameWnd::HasSpouse()) {
    // With a spouse the letter depends on how the couple lived, so it has to be asked. A single
    // senior gets A directly.
    GotoScreenId(5609);
  } else {
    FixSingleCode();
    GotoScreenId(5610);
  }
}

// 5608, 5306: the veteran code, a drop-down list keeping the letter.
class TVeteranCodeScreen : public TOffsetScreen {
 public:
  // The field to bind is passed in: 1311 for the senior offset, 2312 for the pensioner offset.
  TVeteranCodeScreen(QWidget* owner, const TOffsetScreenDesc& desc, int field) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Codes = b.combo(field, "", kVeteranCodes, 1, 420);
    Codes->setObjectName("cboVeteranCode");
    Codes->setCurrentIndex(-1);
    AttachComboTypeAhead(Codes);
  }
  // Gives the letter chosen on the screen, which need not be stored yet: "W - Your spouse is..."
  // gives W, and no choice gives an empty string.
  std::string Code() const {
    const std::string item = Codes->currentIndex() < 0 ? std::string() : kVeteranCodes[Codes->currentIndex()];
    return item.substr(0, item.empty() ? 0 : 1);
  }
  // The list no longer writes its field when the screen is left.
  void Unbind() {
    for (TBinding& binding : Bindings) {
      if (binding.control == Codes) binding.field = 0;
    }
  }
  QComboBox* Codes = nullptr;
};

// 5609: the tax offset code letters.
class TQSen_03 : public TOffsetScreen {
 public:
  TQSen_03(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    struct Letter {
      const char* name;
      const char* text;
    };
    // The order matters beyond the layout: the position of a letter is its index in Boxes and its
    // bit in field 853.
    const Letter letters[] = {
        {"A", "If at any time during <V99998>-<V99999>, you were single, separated or widowed"},
        {"B", "You and your spouse had to live apart due to illness or either of you was in a nursing home, and you "
              "were both eligible for the senior Australians tax offset"},
        {"C", "You and your spouse had to live apart due to illness or either of you was in a nursing home, and your "
              "spouse was not eligible for the senior Australians tax offset"},
        {"D", "You lived with your spouse and you were both eligible for the senior Australians tax offset"},
        {"E", "You lived with your spouse and your spouse was not eligible for the senior Australians tax offset"},
    };
    TScreenBuilder b(this);
    int y = TextBottom + 4;
    for (std::size_t i = 0; i < std::size(letters); ++i) {
      auto* box = new QCheckBox(QString::fromLatin1(letters[i].name), this);
      box->setObjectName(QString("chk%1").arg(letters[i].name));
      box->setGeometry(10, y, 50, 21);
      TTextLbl* text = Text(b.at(70, y), {letters[i].text}, 545);
      Boxes[i] = box;
      // Each row takes the height of its text, at least 24, plus a gap of 12, so a text 40 high
      // puts the next letter 52 lower.
      y += std::max(text->height(), 24) + 12;
    }
  }

  void FormShow() override {
    // B and D need a spouse of senior age; a spouse in the veteran range only as a veteran.
    const Extended s = SpouseAge();
    bool couple = true;
    // Below the veteran age the spouse cannot have been eligible. This also covers a taxpayer
    // without a spouse, whose spouse age of -1 is below both limits.
    if ((Male() && s < 58) || (Female() && s < 60)) {
      couple = false;
    } else if ((Male() && s >= 58 && s < 63) || (Female() && s >= 60 && s < 65)) {
      // Here the spouse is old enough only as a veteran. For a man with a wife of 60, code W or X
      // allows B and D; V speaks only for the taxpayer and does not.
      const std::string code = GetFieldStr(1311);
      couple = !code.empty() && code != "V";
    }
    Boxes[1]->setEnabled(couple);
    Boxes[3]->setEnabled(couple);
    // The boxes are enabled or disabled before the ticks are restored, so that a letter which no
    // longer applies loses its tick. A stored 9 is 1 + 8 and ticks A and D, but only A when D is
    // disabled.
    const long long bits = GetFieldInt(853);
    for (int i = 0; i < 5; ++i) {
      const bool ticked = (bits & (1LL << i)) != 0;
      Boxes[i]->setChecked(ticked && Boxes[i]->isEnabled());
    }
    // Saving is done by the leave check, so it happens in both directions and not just on Next.
    LeaveCheckHandler = [this](QObject*, bool&) { SaveCode(); };
    InstallAnswers();
  }

  // The letter of the ticked boxes. Walking back stores whatever is ticked; going on needs
  // a letter, and a screen that is refused keeps the code it had.
  void SaveCode() {
    // A is bit 0 and E bit 4: ticking A and D gives 1 + 8 = 9.
    int bits = 0;
    for (int i = 0; i < 5; ++i) {
      if (Boxes[i]->isChecked()) bits |= 1 << i;
    }
    std::string code;
    SeniorOffsetCode(bits, code);
    // SeniorOffsetCode reduces the ticks to one code and may give none. Returning here comes
    // before any write, so a refusal leaves fields 853 and 103 untouched.
    if (code.empty() && !WalkingBack()) {
      RefuseLeaving(this, kNoCodeMessage, Boxes[0]);
      return;
    }
    // The ticks and the code are stored together, so that the boxes shown next time match the
    // letter on the return.
    SetFieldInt(853, bits);
    SetFieldStr(103, code);
    TFrameWnd::ClearTaxOffsetFields();
  }
  // Index 0 to 4 stands for A to E.
  QCheckBox* Boxes[5] = {};
};

}  // namespace senioroffset_cpp

// Registers the screens of section 56 and the veteran code list of section 53. Yes, No and Next
// carry the interview forward by setting the screen number, so the order of registration is not
// the order of the questions.
void RegisterSeniorOffsetScreens() {
  using namespace senioroffset_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 219,
        {"<T1>Senior Australians tax offset<.>", "",
         "You may be able to claim the <C12;T5;J219>senior Australians tax offset<.> if you satisfy four conditions:",
         "<X20>1. your age,", "<X20>2. your eligibility for an Australian Government pension or a similar payment,",
         "<X20>3. your taxable income, with your spouse's if you had one,",
         "<X20>4. you were not in jail for the whole income year.", "",
         "Ovix takes you through the conditions one by one."});
    // Marks the taxpayer as eligible for a start, then drops those too young even as veterans: a
    // woman of 57 goes straight to 5611, one of 58 on to the conditions.
    s.next = [] {
      SetFieldInt(815, 1);
      if (AtVeteranAge()) {
        SetNextScreen(5602);
      } else {
        ClearSeniorOffset();
        SetNextScreen(5611);
      }
    };
    RegisterOffsetScreen("TQ41_01", s);
  }
  {
    TOffsetScreenDesc s = Condition(
        {"<T1>Do you satisfy condition 1 - Age?<.>", "",
         "You satisfy the age condition if on <@EndTaxYear_Long> you were:",
         "<X20>- a man aged <@SeniorAustSSAgeMale> years or older, or a woman aged <@SeniorAustSSAgeFemale> years or "
         "older, or",
         "<X20>- a male veteran or war widower aged <@SeniorAustVetAgeMale> years or older, or a female veteran or war "
         "widow aged <@SeniorAustVetAgeFemale> years or older, who meets the veteran pension age test.",
         "",
         "You meet the veteran pension age test if you have eligible war service, or you are a Commonwealth or allied "
         "veteran or mariner with qualifying service, or the widow or widower of such a veteran receiving a pension. "
         "The <H" + std::string(kVeteransSite) + ">Department of Veterans' Affairs<.> can tell you whether you meet it."},
        StillEligibleThen(5603));
    s.show = [] {
      // Of pension age the age condition holds whatever the answer.
      if (AtPensionAge()) FrameWnd->BtnNo->setEnabled(false);
    };
    RegisterOffsetScreen("TQ41_03", s);
  }
  {
    TOffsetScreenDesc s = Condition(
        {"<T1>Do you satisfy condition 2 - Eligibility for Australian Government pensions and similar payments?<.>", "",
         "You satisfy this condition if at any time during <V99998>-<V99999> you:",
         "<X20>- received an Australian Government age pension or a pension, allowance or benefit from Centrelink or "
         "the Department of Veterans' Affairs,",
         "<X20>- were eligible for an age pension or a service pension but did not receive it only because of the "
         "income or assets test, or because you did not claim it,",
         "<X20>- were eligible for a pension from the Department of Veterans' Affairs through the veteran pension age "
         "test, or",
         "<X20>- received a carer allowance, or an invalidity or war widow's pension."},
        StillEligibleThen(5604));
    RegisterOffsetScreen("TQ41_02", s);
  }
  {
    TOffsetScreenDesc s = Condition(
        {"<s999><T1>Do you satisfy condition 3 - The taxable income threshold?<.>", "",
         "<s1>You had a spouse. You satisfy this condition if the taxable incomes of you and your spouse added "
         "together were not more than $<V99992>, or not more than $<V99993> if you had to live apart due to illness "
         "or either of you was in a nursing home.",
         "<s2>You satisfy this condition if your taxable income was not more than $<V99991>."},
        [] { GotoScreenId(5605); });
    // Makes a function for each tag that gives the limit as text with grouped thousands, so 42707
    // reads 42,707.
    const auto limit = [](int amount) { return [amount] { return GroupThousands(IntToStr(amount), ","); }; };
    s.tags = {{99991, limit(kSingleLimit)}, {99992, limit(kCoupleLimit)}, {99993, limit(kApartLimit)}};
    // Only the paragraph that fits is shown: the couple's limits with a spouse, the single limit
    // without one.
    s.section = [] { return TFrameWnd::HasSpouse() ? 1 : 2; };
    RegisterOffsetScreen("TQ41_04", s);
  }
  {
    TOffsetScreenDesc s = Condition(
        {"<T1>Do you satisfy condition 4 - You were not in jail for the whole income year?<.>", "",
         "You satisfy this condition unless you were in jail for the whole of <V99998>-<V99999>."},
        [] { GotoScreenId(TFrameWnd::HasSpouse() ? 5606 : 5607); });
    RegisterOffsetScreen("TQSen_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 1078,
                                 {"<L10;T1>Complete your spouse's details below<.>. Any details you have entered "
                                  "before are shown."});
    // Next runs Answer of the screen on display, which stores the spouse's incomes and tests the
    // eligibility.
    s.next = AnswerOfShownScreen<TQ41_02B>();
    RegisterOffsetScreen<TQ41_02B>("TQ41_02B", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        [] { return std::string(InterviewSection == 53 ? kPensionerCaption : kCaption); }, 282, TAsk::YesNo,
        {"<T1>On <@EndTaxYear_Long> were you or your spouse:<.>",
         "<X20>- a male veteran or war widower aged between <@SeniorAustVetAgeMale> and <@SeniorAustSSAgeMale>, or",
         "<X20>- a female veteran or war widow aged between <@SeniorAustVetAgeFemale> and <@SeniorAustSSAgeFemale>,",
         "<T1>who meets the veteran pension age test?<.>", "",
         "You meet the test if you have eligible war service, or you are a Commonwealth or allied veteran or mariner "
         "with qualifying service. The <H" + std::string(kVeteransSite) +
             ">Department of Veterans' Affairs<.> can tell you whether you meet it."});
    s.yes = VeteranYes;
    s.no = VeteranNo;
    RegisterOffsetScreen<TQ41_07>("TQ41_07", s);
  }
  const std::vector<std::string> codeText = {
      "<T1>From the following list select the veteran code that applies to your circumstances<.>"};
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 282, codeText);
    s.next = [] {
      auto* screen = dynamic_cast<TVeteranCodeScreen*>(CurrentScreen);
      // If the screen on display is of another class, the step gets an empty code instead of
      // following a null pointer.
      const int sub = SeniorEligibilityStep(screen ? screen->Code() : std::string());
      // The step took the code away: leaving the screen must not write it back.
      if (sub == 11 && screen) screen->Unbind();
      // The step counts within the section: 9 becomes 5609, 11 the refusal screen 5611.
      SetNextScreen(5600 + sub);
    };
    RegisterOffsetScreen<TVeteranCodeScreen>("TQSen_02", s, 1311);
  }
  {
    TOffsetScreenDesc s = Describe(kPensionerCaption, 328, TAsk::Next, codeText);
    // No eligibility step here: the list's own binding writes the code to 2312 when the screen is
    // left.
    s.next = [] { SetNextScreen(5307); };
    RegisterOffsetScreen<TVeteranCodeScreen>("TQSen_02b", s, 2312);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 223,
                                 {"<T1>TAX OFFSET CODE LETTERS<.>", "",
                                  "Click on the code letter(s) below that apply to your circumstances."});
    // Only names the next screen; the letter itself is stored by SaveCode through the leave check.
    s.next = [] { SetNextScreen(5610); };
    RegisterOffsetScreen<TQSen_03>("TQSen_03", s);
  }
  const std::string spouseNote =
      "If your spouse's taxable income was less than $6,000 and the unused part of your spouse's tax offset is "
      "transferred to you, your spouse's taxable income is taken to be $6,000.";
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 89,
                                 {"<T1>Your tax offset amount will be worked out for you at the Tax estimate "
                                  "section.<.>",
                                  "", spouseNote});
    s.next = [] { SetNextScreen(5301); };
    RegisterOffsetScreen("TQ41_05", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 219,
                                 {"<T1>Based on your answers you are not entitled to the senior Australians tax "
                                  "offset.<.>",
                                  "", "Ovix will now ask about the pensioner tax offset.", "", spouseNote});
    // Being refused leads to the same place as getting the offset: the pensioner offset screens
    // sort out who may still claim there.
    s.next = [] { SetNextScreen(5301); };
    RegisterOffsetScreen("TQ41_06", s);
  }
}

}  // namespace ovix::shell
