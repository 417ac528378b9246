// Item M1, the days of exemption: for the days in categories 1 and 2, on how many the
// conditions of a full exemption (7406 to 7408) or of a half exemption (7409 to 7413)
// were met, and the family agreement of a half levy (7414); for categories 3 to 6, the
// whole year abroad (7415) or the days their conditions were met (7416, 7417). The
// answers work out the days of full exemption (114), its code (115) and the days of half
// exemption (116), and every road ends at item M2.
#include "calc/MedicareItems.h"
#include "screens/medicare/MedicareScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace exemptiondays_cpp {

Extended F(int field) { return GetFieldVal(field); }

constexpr const char* kTooManyForOneAndTwo =
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before continuing";
constexpr const char* kTooManyForThreeToSix =
    "Days entered are greater than days entered for Category 3 and 4 \rand Category 5 and 6. Please correct days "
    "entered before continuing";

// The condition boxes, each with its text.
const TDayBoxDesc kNoDependants{871, {"you had <T1>no dependants<.>"}};
// The two boxes for 872 differ only in mentioning the spouse. A screen lists one or the other,
// because Total adds every box while Days finds just the first one with a given field.
const TDayBoxDesc kAllDependantsExempt{
    872, {"<T1>all your dependants<.> (including your spouse) were also in an exemption category, or had to pay the "
          "Medicare levy"}};
const TDayBoxDesc kAllDependantsExemptNoSpouse{
    872, {"<T1>all your dependants<.> were also in an exemption category, or had to pay the Medicare levy"}};
const TDayBoxDesc kOnlySpouse{
    873, {"your <T1>only dependant was your spouse<.>, who was not in an exemption category and had to pay the levy"}};
const TDayBoxDesc kChildrenSpousePays{
    874, {"you had <T1>dependent children<.> who were not in an exemption category and were also dependants of your "
          "spouse, who had to pay the levy"}};
// The words "as above" point at box 874, so this box has to come straight after
// kChildrenSpousePays in a screen's list. Its days count in the total and are also read on their
// own to choose the next step.
const TDayBoxDesc kChildrenAgreement{
    875, {"as above, but your spouse was <T1>in category 1 or 2<.> and you agreed in a <T1>family agreement<.> that "
          "your spouse pays the half levy for your joint dependants"}};
const TDayBoxDesc kNoSpouseDependants{
    876, {"you had <T1>no spouse<.>, but had dependants who were not in an exemption category and did not have to pay "
          "the levy"}};
const TDayBoxDesc kSpouseNotPaying{
    877, {"you had a <T1>spouse<.> (with or without dependent children) who was not in an exemption category and did "
          "not have to pay the levy"}};
const TDayBoxDesc kFamilyAgreement{
    878, {"your spouse was <T1>in category 1 or 2<.>, you had a child of you both who was not in an exemption "
          "category, and you agreed in a <T1>family agreement<.> that you pay the half levy"}};

const std::vector<std::string> kCategoryOneTwoText = {
    "You told Ovix that you were in category 1 or 2 for <T1><V927><.> days.",
    "Of those days, enter the number of days on which:"};
const std::vector<std::string> kHalfText = {
    "You told Ovix that you were in category 1 or 2 for <T1><V927><.> days, and you did not qualify for a full levy "
    "exemption for <T1><V928><.> days of that period.",
    "Of those <V928> days, enter the number of days on which:"};

long long R(int field) { return GetFieldInt(field); }
// A shown value: a field's text, or "0" where the screen says so for an empty one.
std::string Shown(int field) { return FieldAsText(field); }
std::string ShownOrZero(int field) {
  const std::string t = FieldAsText(field);
  return t.empty() ? "0" : t;
}

// A field with no type yet is made numeric before the value goes in; one that already has a type
// keeps it.
void SetNumber(int field, Extended value) {
  if (GetFieldType(field) == dtNone) SetFieldType(field, dtNumeric);
  SetFieldVal(field, value);
}

// Rebuilds the screen number that the step functions take: section 74 with sub-screen 6 gives 74 *
// 100 + 6 = 7406. One answer function can so serve several screens.
int ShownScreenId() { return InterviewSection * 100 + InterviewSubScreen; }

// The tags hold functions rather than texts, so 927 and 928 are read when a tag is called and not
// at registration. With showZero an empty field reads as "0"; without it the place stays empty.
TOffsetScreenDesc Conditions(int help, std::vector<std::string> text, bool showZero) {
  TOffsetScreenDesc s = Describe(M1Caption, help, TAsk::Next, std::move(text));
  const auto tag = showZero ? ShownOrZero : Shown;
  s.tags = {{927, [tag] { return tag(927); }}, {928, [tag] { return tag(928); }}};
  return s;
}

class TConditionScreen : public TDaysScreen {
 public:
  TConditionScreen(QWidget* owner, const TOffsetScreenDesc& desc, std::vector<TDayBoxDesc> boxes, TDayCheck check)
      : TDaysScreen(owner, desc, std::move(boxes), std::move(check)) {
    // Has to wait for the base constructor, because it goes through the labels that exist at this
    // moment, and the box captions are made there.
    ReaderTabStops(this);
  }
};

// 7406 to 7408: the days of category 1 or 2 on which a full exemption applies.
TDayCheck CategoryOneTwoCheck() { return {[] { return Extended(R(517) + R(518)); }, kTooManyForOneAndTwo}; }
// Stores the total in 531, then lets FullExemptionStep choose which fields to clear and where to
// go. 531 also feeds the half screens: with 517 = 100, 518 = 50 and a total of 120 here, HalfCheck
// allows 100 + 50 - 120 = 30 days. TQ48_04b has no box for 875, so the step receives 0 for it
// there.
void FullExemptionAnswer() {
  TDaysScreen* screen = ShownDaysScreen();
  if (!screen) return;
  const long long total = screen->Total();
  SetNumber(531, static_cast<Extended>(total));
  const TExemptionStep step = FullExemptionStep(ShownScreenId(), total, screen->Days(875));
  ClearStepFields(step);
  WriteFullExemptionDays();  // after the clearing: 532 may have gone with it
  SetNextScreen(step.screen);
}

// 7409 to 7413: the days left over on which a half exemption applies.
TDayCheck HalfCheck() { return {[] { return Extended(R(517) + R(518) - R(531)); }, kTooManyForOneAndTwo}; }
// The total goes straight into 116, and the days of 878 are passed on separately to choose the
// step. On TQ48_06a, TQ48_06c and TQ48_06d, which have no such box, Days gives 0.
void HalfExemptionAnswer() {
  TDaysScreen* screen = ShownDaysScreen();
  if (!screen) return;
  SetNumber(116, static_cast<Extended>(screen->Total()));
  const TExemptionStep step = HalfExemptionStep(ShownScreenId(), screen->Days(878));
  ClearStepFields(step);
  SetNextScreen(step.screen);
}

// 7416 and 7417: categories 3 to 6 and their conditions.
TDayCheck OtherCategoriesCheck() { return {[] { return F(521) + F(522) + F(519) + F(520); }, kTooManyForThreeToSix}; }
// Tests the total again before anything is stored, since the check on key release does not see a
// change made without the keyboard. With 100 days in category 3 and 50 in category 5 the limit is
// 150. 532 is written before WriteFullExemptionDays, as in the full-exemption answer.
void OtherCategoriesAnswer() {
  TDaysScreen* screen = ShownDaysScreen();
  if (!screen || !screen->CheckDays()) return;  // the screen stays for the days to be typed again
  SetNumber(532, static_cast<Extended>(screen->Total()));
  WriteFullExemptionDays();
  SetNextScreen(msSurcharge);
}

// 7414: the family agreement that one spouse pays the half levy for the joint dependants.
class TQ48_07 : public TOffsetScreen {
 public:
  TQ48_07(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b(this);
    int y = TextBottom + 6;
    NameLbl = Text(b.at(10, y), {"Your name:<X230><T1><V345><.>"});
    NameLbl->setObjectName("NameLbl");
    // V345 is only a placeholder in the label: this handler puts the text of field 397 in its
    // place and leaves other tags as they are.
    NameLbl->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
      if (id == 345) tag = GetFieldStr(397);
    };
    SpouseName = b.at(10, y += 34).amount(406, "Your spouse's name:", ntNone, 300);
    Claimant = b.at(10, y += 34).amount(407, "Name of the person claiming the half levy exemption:", ntNone, 300);
    for (TTaxEdit* e : {SpouseName, Claimant}) e->SetMaxLength(40);
    ReaderTabStops(this);
  }
  // Fills the names from the stored ones at each showing, so a spouse's name typed on an earlier
  // visit is replaced. 397 is written before Relayout because the label's tag handler reads it;
  // the other way round the label would be laid out for the previous name.
  void FormShow() override {
    SetFieldStr(397, GetFieldStr(8) + " " + GetFieldStr(7));
    NameLbl->Relayout();
    NameLbl->update();
    const std::string spouse = GetFieldStr(263) + " " + GetFieldStr(262);
    SpouseName->SetValueText(spouse);
    if (HasDays(F(875))) Claimant->SetValueText(spouse);
    else if (!HasDays(F(878))) Claimant->SetValueText("");
    else Claimant->SetValueText(GetFieldStr(397));
    InstallAnswers();
  }
  TTextLbl* NameLbl = nullptr;
  TTaxEdit* SpouseName = nullptr;
  TTaxEdit* Claimant = nullptr;
};

void RegisterConditions(const char* className, TOffsetScreenDesc desc, std::vector<TDayBoxDesc> boxes, TDayCheck check) {
  RegisterOffsetScreen<TConditionScreen>(className, std::move(desc), std::move(boxes), std::move(check));
}

}  // namespace exemptiondays_cpp

// Registers the screens mostly from tables: a variant is a class name with its boxes, while a
// group shares its text, show, answer and limit. The groups put different sums in 927 and 928, so
// each condition screen needs a show that writes the fields its text names; without one it could
// display another screen's figures.
void RegisterExemptionDaysScreens() {
  using namespace exemptiondays_cpp;
  const auto fullYearShow = [] { SetNumber(927, F(517) + F(518)); };
  // With 200 days in 517, none in 518 and 150 in 531, the text speaks of 200 days and of 200 - 150
  // = 50 left over, the same 50 that HalfCheck sets as the limit.
  const auto halfShow = [] {
    SetNumber(927, F(517) + F(518));
    SetNumber(928, F(517) + F(518) - F(531));
  };
  struct Full {
    const char* className;
    std::vector<TDayBoxDesc> boxes;
  };
  // The temporary vector lives until the loop ends, so the boxes can be moved out of its elements;
  // the class names are string literals and outlive it.
  for (Full& f : std::vector<Full>{
           {"TQ48_04", {kAllDependantsExempt, kOnlySpouse, kChildrenSpousePays, kChildrenAgreement}},
           {"TQ48_04a", {kNoDependants, kAllDependantsExempt, kOnlySpouse, kChildrenSpousePays, kChildrenAgreement}},
           {"TQ48_04b", {kNoDependants, kAllDependantsExemptNoSpouse}}}) {
    TOffsetScreenDesc s = Conditions(854, kCategoryOneTwoText, false);
    s.show = fullYearShow;
    s.next = FullExemptionAnswer;
    RegisterConditions(f.className, s, std::move(f.boxes), CategoryOneTwoCheck());
  }
  for (Full& f : std::vector<Full>{{"TQ48_06", {kSpouseNotPaying, kFamilyAgreement}},
                                   {"TQ48_06a", {kSpouseNotPaying}},
                                   {"TQ48_06b", {kNoSpouseDependants, kSpouseNotPaying, kFamilyAgreement}},
                                   {"TQ48_06c", {kNoSpouseDependants, kSpouseNotPaying}},
                                   {"TQ48_06d", {kNoSpouseDependants}}}) {
    TOffsetScreenDesc s = Conditions(855, kHalfText, false);
    s.show = halfShow;
    s.next = HalfExemptionAnswer;
    RegisterConditions(f.className, s, std::move(f.boxes), HalfCheck());
  }
  {
    TOffsetScreenDesc s = Describe(
        M1Caption, 856, TAsk::Next,
        {"<T1>Family agreement<.>",
         "",
         "You and your spouse can agree which of you pays the half Medicare levy for your joint dependants. Check the "
         "names below: the person claiming the half levy exemption is the one who does not pay it.",
         "",
         "Ovix prints the family agreement at the end of the interview, for you and your spouse to sign. Keep it with "
         "your tax records."});
    s.next = [] {
      const TExemptionStep step = FamilyAgreementStep();
      ClearStepFields(step);
      SetNextScreen(step.screen);
    };
    RegisterOffsetScreen<TQ48_07>("TQ48_07", s);
  }
  {
    TOffsetScreenDesc s = Conditions(
        1013,
        {"You told Ovix that you were in category 3 or 4 for <T1><V927><.> days: the whole year.", "",
         "Being in category 3 or 4 for the whole year gives you a full exemption from the Medicare levy, whatever your "
         "dependants."},
        false);
    // This screen has no boxes, so days typed for the conditions at TQ48_05a or TQ48_05b are
    // removed; otherwise 879 and 880 would keep counts for a question that is not asked here.
    s.show = [] {
      SetNumber(927, F(519) + F(520));
      ClearField(879);
      ClearField(880);
    };
    // No condition limits these days, so all of them count as full exemption: 365 in 519 and 0 in
    // 520 give 532 = 365.
    s.next = [] {
      SetNumber(532, F(519) + F(520));
      WriteFullExemptionDays();
      SetNextScreen(msSurcharge);
    };
    RegisterOffsetScreen("TQ48_05", s);
  }
  // 7416 (one pair of categories) and 7417 (both): the days of each pair shown in 927 and
  // 928, and the two conditions.
  const TDayBoxDesc noDependants{880, {"you had <T1>no dependants<.>"}};
  // Which condition a field counts depends on the screen. The first box is 880 and the second 879
  // on both, but days without dependants go in 880 on TQ48_05a and in 879 on TQ48_05b. The total
  // is not affected; code that reads one of the fields alone has to know which screen was
  // answered.
  const TDayBoxDesc allExempt{880, {"<T1>all your dependants<.> were also in an exemption category"}};
  struct OtherPairs {
    const char* className;
    const char* text;
    // Must agree with the placeholders in text: false where category 3 or 4 is written with V928,
    // true where it is written with V927. A mismatch would show the two pairs' days swapped.
    bool threeFourIn927;
    std::vector<TDayBoxDesc> boxes;
  };
  for (const OtherPairs& p : std::vector<OtherPairs>{
           {"TQ48_05a", "category 3 or 4 for <T1><V928><.> days, or in category 5 or 6 for <T1><V927><.> days.", false,
            {noDependants, {879, allExempt.caption}}},
           {"TQ48_05b", "category 3 or 4 for <T1><V927><.> days, and in category 5 or 6 for <T1><V928><.> days.",
            true, {allExempt, {879, noDependants.caption}}}}) {
    TOffsetScreenDesc s = Conditions(
        857, {std::string("You told Ovix that you were in ") + p.text, "Of those days, enter the number of days on which:"},
        true);
    // Copies the flag into the function, since p refers to an element of a vector that is gone by
    // the time the screen is shown.
    s.show = [threeFour = p.threeFourIn927] {
      SetNumber(threeFour ? 927 : 928, F(519) + F(520));
      SetNumber(threeFour ? 928 : 927, F(521) + F(522));
    };
    s.next = OtherCategoriesAnswer;
    RegisterConditions(p.className, s, p.boxes, OtherCategoriesCheck());
  }
}

}  // namespace ovix::shell
