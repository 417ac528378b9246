// Item T8, the tax offset for superannuation contributions made on behalf of a spouse:
// the question and its conditions, the spouse's details with the assessable income and
// reportable fringe benefits that the offset is reduced by, the contributions and the
// offset. A return without a spouse gets the screen that says so in place of the
// question. Every way out leads to the zone or overseas forces offset (6201).
#include <QCheckBox>

#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/ItemOffsets.h"

namespace ovix::shell {

namespace spousesupercontributions_cpp {

constexpr const char* kCaption = "T8 - Tax Offsets - Superannuation Contributions for Spouse";
// Field 808 is also the fringe benefits box of the spouse's incomes summary, so it does not belong
// to this item alone. That is why the places below that empty the item clear the other three
// fields and leave 808 as it is.
constexpr int kContributions = 218, kOffset = 219, kAssessable = 856, kFringeBenefits = 808;
// The screen texts spell this amount out as $13,800 themselves, so a new limit has to be entered
// there as well.
constexpr int kIncomeLimit = 13800;
constexpr int kNextScreen = 6201;

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

// 6103: the spouse's details and the incomes the offset depends on.
class TQR6_02a : public TSpousePeriodScreen {
 public:
  TQR6_02a(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.invalidIsEmpty = false,
                             .fullYearCaption = "Click here if you had a spouse for the full year <@StartTaxYear_Long> "
                                                "to <@EndTaxYear_Long>"}) {
    // The addresses of the three member pointers are passed so that the boxes built can be put
    // into them. This has to happen in the constructor body: the members' null initialisers run
    // after the base constructor and would wipe pointers set any earlier.
    BuildIncomeBoxes(BuildSpouseDetails(TextBottom, {}),
                     {{270, "Spouse's taxable income", &TaxableIncome},
                      {kAssessable, "Spouse's assessable income", &Assessable},
                      {kFringeBenefits, "Spouse's total reportable fringe benefits amounts", &FringeBenefits}},
                     30);
  }

  void FormShow() override {
    ShowWithLeaveCheck([this] { LeaveCheck(); });
  }

  void LeaveCheck() {
    // Without a period the check ends here and no income is demanded. A period that is refused
    // ends it too, so the income messages do not pile up on top of that one.
    if (RefuseBadPeriod() || !PeriodEntered()) return;
    // A blank box is refused while an entered 0 passes, so that a zero income is a deliberate
    // answer. The boxes are checked in a different order from the one they are shown in: fringe
    // benefits before assessable income.
    if (RefuseEmpty(TaxableIncome, "Please Enter Spouses Taxable Income. If zero then enter 0")) return;
    if (RefuseEmpty(FringeBenefits,
                    "Please Enter your Spouses total reportable fringe benefits amounts. If zero then enter 0")) {
      return;
    }
    // As the last check, its result needs no test: nothing follows that a refusal would have to
    // stop.
    RefuseEmpty(Assessable, "Please Enter Spouses Assessable Income. If zero then enter 0");
  }

  // A screen that the leave check refuses writes nothing: the answer asks it first.
  void Answer() {
    // WouldRefuse() is given the same LeaveCheck() that guards leaving, so the two cannot come to
    // differ. When it says yes, just the next screen is set and neither the spouse's details nor
    // the income fields are touched.
    if (WouldRefuse([this] { LeaveCheck(); })) {
      SetNextScreen(6104);
      return;
    }
    WriteSpouseAnswer();
    const Extended assessable = Assessable->GetNumValue();
    // The limit itself still qualifies: 13,000 assessable plus 800 fringe benefits is 13,800 and
    // goes on to 6104, while 13,000 plus 801 goes to 6106.
    if (assessable + FringeBenefits->GetNumValue() > kIncomeLimit) {
      // Above the limit the contributions and offset from an earlier pass must not stay in the
      // return, so they are emptied before the screen that turns the claim down.
      for (int f : {kContributions, kOffset, kAssessable}) ClearField(f);
      SetNextScreen(6106);
    } else {
      // The assessable income is stored in this branch alone. Storing it ahead of the comparison
      // would not be enough for the other branch, which clears the same field.
      StoreBoundControl(this, Assessable);
      SetNextScreen(6104);
    }
  }

  TTaxEdit* TaxableIncome = nullptr;
  TTaxEdit* Assessable = nullptr;
  TTaxEdit* FringeBenefits = nullptr;
};

// 6104: the contributions.
class TQr6_03 : public TBoxScreen {
 public:
  // The builder function is passed to the base class, which gets the finished box back from it.
  // Amounts from 0 to 999999 are accepted.
  TQr6_03(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBoxScreen(owner, desc, [](TScreenBuilder& b) {
          TTaxEdit* e = DollarBox(b, kContributions, "Contributions");
          e->SetMinMax(0, 999999, true);
          return e;
        }) {}
};

}  // namespace spousesupercontributions_cpp

// The path of a claim is the question, its conditions (6102), the spouse's details (6103), the
// contributions (6104) and the offset (6105). An income above the limit branches off from 6103 to
// 6106. The screens are registered by name, while the handlers move between them by number.
void RegisterSpouseSuperContributionsScreens() {
  using namespace spousesupercontributions_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 824,
        {"<T1>Did you make contributions to a complying superannuation fund or a retirement savings account (RSA) on "
         "behalf of your spouse, who was not working or earned a low income?<.>",
         "",
         "If you had more than one spouse during the year, your tax offset is the lesser of the sum of your "
         "entitlements for each of them and $540."});
    s.yes = [] { GotoScreenId(6102); };
    s.no = [] {
      // Answering No takes back the item's own three fields. The spouse's taxable income (270) and
      // fringe benefits (808) stay, as the spouse's incomes summary uses them too.
      DeleteItemFields({kContributions, kOffset, kAssessable}, true);
      GotoScreenId(kNextScreen);
    };
    RegisterOffsetScreen("TQr6_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 825,
        {"<T1>Did you satisfy <C6>ALL<.;T1> of the following conditions:<.>",
         "<X20>- the contributions were not deductible to you,",
         "<X20>- you and your spouse were both Australian residents when the contributions were made,",
         "<X20>- you and your spouse were not living separately and apart on a permanent basis,",
         "<X20>- your spouse's assessable income plus total reportable fringe benefits amounts was less than $13,800?"});
    s.yes = [] { GotoScreenId(6103); };
    s.no = [] {
      // Failing the conditions empties the same three fields as the No above, here directly with
      // ClearField(), and then leaves the item.
      for (int f : {kContributions, kOffset, kAssessable}) ClearField(f);
      GotoScreenId(kNextScreen);
    };
    RegisterOffsetScreen("TQr6_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 1080,
                                 {"<L10;T1>Complete your spouse's details below<.>. Any details you have entered "
                                  "before are shown."});
    // Which screen comes next is decided in TQR6_02a::Answer(), because it depends on the incomes
    // typed there.
    s.next = AnswerOfShownScreen<TQR6_02a>();
    RegisterOffsetScreen<TQR6_02a>("TQR6_02a", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 826,
                                 {"<T1>Superannuation contributions on behalf of your spouse<.>", "",
                                  "Please enter the total of the contributions you have made:"});
    s.next = [] { SetNextScreen(6105); };
    RegisterOffsetScreen<TQr6_03>("TQr6_03", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 826,
                                 {"<T1>Based on your answers, you are entitled to a tax offset of:<.>   <T1><C5><V1><.>"});
    // Tag 1 fills <V1> in the text. It reads the stored field and does not work the amount out a
    // second time, so what is shown is what the return holds.
    s.tags = {{1, [] { return FormatMoney(GetFieldVal(kOffset), 0); }}};
    // The offset is worked out anew at each showing, so going back to change the contributions or
    // incomes and coming forward again replaces the earlier amount.
    s.show = [] {
      // An entered zero counts as the marker's amount.
      const Extended income = GetFieldVal(kAssessable) + GetFieldVal(kFringeBenefits);
      SetFieldVal(kOffset, SpouseContributionsOffset(income, GetFieldVal(kContributions)));
    };
    s.next = [] { SetNextScreen(kNextScreen); };
    RegisterOffsetScreen("TQr6_04", s);
  }
  {
    // Nothing needs clearing on this screen: Answer() has emptied the item's fields before it
    // leads here.
    TOffsetScreenDesc s = Screen(TAsk::Next, 826,
                                 {"<T1>You are not eligible for this tax offset.<.>", "",
                                  "Your spouse's assessable income and total reportable fringe benefits amounts add up "
                                  "to more than $13,800.",
                                  "", "Ovix will now take you to the next section."});
    s.next = [] { SetNextScreen(kNextScreen); };
    RegisterOffsetScreen("TQr6_05", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        "T8 - Superannuation contributions on behalf of your spouse", 824, TAsk::Next,
        {"<T1>You did not have a spouse at any time during <V99998>-<V99999>.<.>", "",
         "You cannot claim the tax offset for superannuation contributions on behalf of a spouse.", "",
         "Ovix will now take you to the next section."});
    s.next = [] { SetNextScreen(kNextScreen); };
    RegisterOffsetScreen("TQR6_01_NOSPOUSE", s);
  }
}

}  // namespace ovix::shell
