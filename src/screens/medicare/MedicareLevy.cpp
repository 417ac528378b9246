// Item M1, its questions: whether the taxpayer claims a reduction of or an exemption from
// the Medicare levy (7401), the dependent children of the family-income reduction (7402),
// the spouse's details for the family income (7403), whether the taxpayer was in an
// exemption category (7404) and the days in each of the six categories (7405), which
// lead to the conditions of each category or on to item M2.
#include <QCheckBox>
#include <QPushButton>

#include "calc/MedicareItems.h"
#include "platform/qt/QtText.h"
#include "screens/medicare/MedicareScreens.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace medicarelevy_cpp {

// What No at 7401 and at 7404 takes off the return.
constexpr int kWholeItem[] = {113, 406, 407, 517, 518, 519, 520, 521, 522, 531, 532,
                              871, 872, 873, 874, 875, 876, 877, 878, 879, 880};
// The same list as kWholeItem less 113, so a No at 7404 takes away the days, the conditions and
// the agreement names but keeps the number of children entered at 7402.
constexpr int kExemptionDays[] = {406, 407, 517, 518, 519, 520, 521, 522, 531, 532,
                                  871, 872, 873, 874, 875, 876, 877, 878, 879, 880};
constexpr int kNoClaim = 2002;

// Takes the array length from its type, so a field added to a list is counted without a second
// edit. The callers unmark the item for review only when the result is true.
template <std::size_t N>
bool Delete(const int (&fields)[N]) {
  return DeleteItemData(fields, static_cast<int>(N), true);
}

// Here ask comes before help, while Describe takes them the other way round.
TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(M1Caption, help, ask, std::move(text));
}

// Compares the sender with the frame window's buttons by address. A missing frame window or sender
// counts as no button, and TQ48_01::Answer then stays on the question unless the answer was No.
bool IsFrameButton(QObject* sender) {
  if (!FrameWnd || !sender) return false;
  for (QPushButton* b : {FrameWnd->BtnYes, FrameWnd->BtnNo, FrameWnd->BtnDecide, FrameWnd->BtnNext, FrameWnd->BtnPrev,
                         FrameWnd->BtnCancel}) {
    if (sender == b) return true;
  }
  return false;
}

// 7401: the opening question. Every answer works the return out again. A No records the
// No (field 2002), so that no reduction or exemption is claimed, whether or not the user
// lets the item's data go with it. Every other answer takes an earlier No back.
class TQ48_01 : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  // Puts its own handler in place and does not call InstallAnswers, which is why this screen is
  // registered without yes or no functions. The sender is passed on, because Answer has to tell
  // the buttons from other controls.
  void FormShow() override {
    AnswerHandler = [](QObject* sender) { Answer(sender); };
  }
  // The No branch must return before the ClearField below it, or the No just recorded in 2002
  // would be wiped at once. For other senders 2002 is cleared before the sender is tested, so
  // using a control that is not a frame button changes the stored answer but leaves the user on
  // the question.
  static void Answer(QObject* sender) {
    Recalculate();
    if (IsNo(sender)) {
      if (Delete(kWholeItem)) UnmarkForReview("TQ48_01");
      SetFieldType(kNoClaim, dtCheckBox);
      SetFieldChecked(kNoClaim);
      GoToSection(75);
      return;
    }
    ClearField(kNoClaim);
    if (!IsFrameButton(sender)) return;
    if (IsYes(sender)) GotoScreenId(7402);
    else GoToSection(75);
  }
};

// 7403: the spouse's details for the family income, a copy of the spouse period screen
// with the spouse's taxable income. Every failing check shows its message in turn.
class TQ48_02a : public TSpousePeriodScreen {
 public:
  TQ48_02a(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.invalidIsEmpty = false,
                             .fullYearBound = true,
                             .storeDatesOnExit = false,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/07/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    int y = BuildSpouseDetails(TextBottom, {"If you did not have a spouse for the whole of <V99998>-<V99999>, enter "
                                            "the part of the year you had a spouse."});
    TScreenBuilder b(this);
    Text(b.at(10, y + 4), {"Enter your spouse's <V99998>-<V99999> taxable income"}, 320);
    TaxableIncome = DollarBox(b.at(340, y), 270, "");
    TaxableIncome->setObjectName("edtSpouseIncome");
    SpouseDied = b.at(10, y + 36).check(1312, "Your spouse died during the year", 300);
    SpouseDied->setObjectName("chkSpouseDied");
    SpouseDied->hide();
  }

  // The tooltip is expanded at each showing rather than in the constructor, so its years come from
  // the values current at that time.
  void FormShow() override {
    TaxableIncome->setToolTip(platform::qt::ToQt(
        ExpandTextVariables("Only enter your spouse's taxable income if you had a spouse\non <@StartTaxYear_Long>, or "
                            "your spouse died during <@LastYear>-<@TaxYear> and\nyou did not have another spouse before "
                            "the end of the year")));
    if (MainForm) MainForm->Infobtn->setVisible(true);
    ShowWithLeaveCheck([this] { LeaveCheck(); });
  }

  // Runs before the leave check: what it writes stays written when the check refuses.
  void Answer() {
    WriteSpouseAnswer();
    SetNextScreen(7404);
  }

  // Only a missing period ends the checks early, since the date checks would then have nothing to
  // test. After that each check runs whatever the one before it found, so a bad from date and a
  // missing family name give two messages. The income is required only once a period is entered,
  // and a spouse without income needs a typed 0.
  void LeaveCheck() {
    if (RefusePeriod(TPeriodCheck::NoPeriod)) return;
    RefusePeriod(TPeriodCheck::FromDate);
    RefusePeriod(TPeriodCheck::ToDate);
    RefusePeriod(TPeriodCheck::Order);
    if (PeriodEntered()) RefuseEmpty(TaxableIncome, "Please Enter Spouses Taxable Income. If zero then enter 0");
    RefuseNoFamilyName();
  }

  TTaxEdit* TaxableIncome = nullptr;
  QCheckBox* SpouseDied = nullptr;
};

// 7405: the days in each exemption category.
class TQ48_03 : public TDaysScreen {
 public:
  // The limit is 365 days over all six boxes together: 200 in category 1 and 166 in category 5
  // make 366, which brings up the message and sets every box to 0. The closing false is onShow, so
  // stored days are not tested as the screen opens, only when a key is released in a box.
  TQ48_03(QWidget* owner, const TOffsetScreenDesc& desc)
      : TDaysScreen(owner, desc,
                    {{517, {"<T1>Category 1<.>: you were a blind pensioner, or you received a sickness allowance from "
                            "Centrelink"}},
                     {518, {"<T1>Category 2<.>: you were entitled to full free medical treatment under Defence Force or "
                            "Veterans' Affairs arrangements"}},
                     {519, {"<T1>Category 3<.>: you were not an Australian resident for tax purposes"}},
                     {520, {"<T1>Category 4<.>: you were a resident of Norfolk Island"}},
                     {521, {"<T1>Category 5<.>: you were a member of a diplomatic mission or consular post in "
                            "Australia, or of such a person's family"}},
                     {522, {"<T1>Category 6<.>: you hold a certificate from the Medicare Levy Exemption Certification "
                            "Unit"}}},
                    {[] { return Extended(365); }, "Total Days are greater than 365. Please correct before continuing",
                     false}) {
    ReaderTabStops(this);
  }
  // CategoryDaysStep receives the six counts by position, category 1 first, so their order has to
  // be kept.
  void Answer() {
    const TExemptionStep step =
        CategoryDaysStep({Days(517), Days(518), Days(519), Days(520), Days(521), Days(522)});
    // When the step asks for it, 871 is given the value 0 rather than being cleared here.
    if (step.noDependantDays) SetFieldVal(871, 0);
    ClearStepFields(step);
    SetNextScreen(step.screen);
  }
};

}  // namespace medicarelevy_cpp

void RegisterMedicareLevyScreens() {
  using namespace medicarelevy_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 42,
        {"<T1>Were you in one of the Medicare levy reduction or Medicare levy exemption categories in "
         "<V99998>-<V99999>?<.>",
         "",
         "You may pay a reduced Medicare levy because of your family income, or be exempt from all or half of the "
         "levy for the days you were in an exemption category.",
         "",
         "<T1>Low income earners<.>: if your taxable income was at or below the Medicare levy threshold, or below the "
         "phase-in limit and you are in no family-income reduction or exemption category, answer <T1>No<.>. Ovix works "
         "out any reduction for a low income itself."});
    RegisterOffsetScreen<TQ48_01>("TQ48_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 851,
        {"<T1>You may be entitled to a reduction of the Medicare levy based on your family income if:<.>",
         "<X20>- you had a spouse on 30 June <V99999>,",
         "<X20>- your spouse died during <V99998>-<V99999> and you did not have another spouse before the end of the "
         "year,",
         "<X20>- you were a sole parent at any time during <V99998>-<V99999>, or",
         "<X20>- you are entitled to a child-housekeeper or housekeeper tax offset.",
         "",
         "Enter the number of your dependent children and students. If you have none, enter 0."});
    // HasSpouse is asked when the user answers and not at registration, so the spouse's details
    // are passed over for a taxpayer who has no spouse at that time.
    s.next = [] { SetNextScreen(TFrameWnd::HasSpouse() ? 7403 : 7404); };
    RegisterOffsetScreen<TChildrenScreen>("TQ48_02", s, 113, "Number of dependent children and students");
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 1081,
                                 {"<T1>Your spouse's details<.>",
                                  "Any spouse details you have entered before are shown."});
    // Answer belongs to a screen that does not exist yet at registration, so the screen is looked
    // up when the answer is given.
    s.next = AnswerOfShownScreen<TQ48_02a>();
    RegisterOffsetScreen<TQ48_02a>("TQ48_02a", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 853,
        {"<T1>Were you in a Medicare levy exemption category at any time during the period 1 July <V99998> to 30 June "
         "<V99999>?<.>",
         "",
         "The exemption categories are:",
         "<X20>1. blind pensioners and people who received a sickness allowance from Centrelink,",
         "<X20>2. people entitled to full free medical treatment under Defence Force or Veterans' Affairs "
         "arrangements,",
         "<X20>3. people who were not Australian residents for tax purposes,",
         "<X20>4. residents of Norfolk Island,",
         "<X20>5. members of a diplomatic mission or consular post in Australia, and their families,",
         "<X20>6. people who hold a certificate from the Medicare Levy Exemption Certification Unit."});
    s.yes = [] { GotoScreenId(7405); };
    // Unlike the No at 7401, this one leaves 113 and 2002 alone, so a family-income claim can
    // stand without an exemption. The user goes on to section 75 whether or not the days were
    // deleted, but the review mark is removed only with them.
    s.no = [] {
      if (Delete(kExemptionDays)) UnmarkForReview("TQ48_03a");
      GoToSection(75);
    };
    RegisterOffsetScreen("TQ48_03a", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 612,
        {"Enter the number of days in <V99998>-<V99999> you were in each category. For a whole year enter <V9874>. The "
         "total of all the days cannot be greater than <V789>."});
    // V9874 and V789 are given fixed texts, not field values. Both have to stay equal to the limit
    // in TQ48_03's check, or the screen would announce one maximum and enforce another.
    s.tags = {{9874, [] { return std::string("365"); }}, {789, [] { return std::string("365"); }}};
    s.next = AnswerOfShownScreen<TQ48_03>();
    RegisterOffsetScreen<TQ48_03>("TQ48_03", s);
  }
}

}  // namespace ovix::shell
