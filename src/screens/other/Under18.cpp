// Item A1, under 18: the exceptions under which all income is taxed at normal rates
// (7001), the excepted income worked out from two amounts (7002), and the screen of a
// taxpayer who was 18 or older (7003, shown for 7001). All go on to item A2 (7101).
#include <QLineEdit>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/OtherItemCalculations.h"

namespace ovix::shell {

namespace under18_cpp {

constexpr const char* kCaption = "A1 - Other Items - Under 18";
constexpr int kHelp = 685;
// 511 and 512 are the amounts the user types, and 121 is worked out from them. 969 is the flag
// that a Yes on 7001 sets and a No takes away.
constexpr int kExceptedIncome = 121, kActionCode = 122, kTotal = 511, kDeductions = 512, kAllAtNormalRates = 969;
constexpr int kNextItem = 7101;

constexpr const char* kBothEmpty = "You must complete both data fields on this screen.";
// Each \r starts a new line in the message box.
constexpr const char* kZeroExceptedIncome =
    "You have entered \"0\" as your excepted income. All of your income will be taxed\rat the special rates "
    "applicable to minors. If this is correct, click on \"OK\".\rClick \"Cancel\" to enter the correct details of your "
    "excepted income.";

// Keeps field 121 in step with the two boxes while the screen is up: each change of text stores
// the result again and redraws the line that shows it. The leave check can therefore read the
// field instead of working the amount out once more.
class TQ46_02 : public TOffsetScreen {
 public:
  TQ46_02(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    Text(b, {"<T1>Step 1<.>", "Add up all your excepted income and enter the total here"});
    Total = DollarBox(b, kTotal, "Total excepted income");
    b.gap(8);
    Text(b, {"<T1>Step 2<.>",
             "Add up all the deductions that relate to your excepted income and enter the total here. (Do not include "
             "any amounts of Tax Withheld)."});
    Deductions = DollarBox(b, kDeductions, "Deductions");
    b.gap(8);
    Result = Text(b, {"Ovix has worked out your excepted income to be <T1><V121><.>"});
    // Connected only after both boxes and the result line exist, as WorkOut uses all three without
    // a null check. With this as the context object, Qt drops the connections when the screen is
    // destroyed.
    for (TTaxEdit* box : {Total, Deductions}) {
      QObject::connect(box, &QLineEdit::textChanged, this, [this] { WorkOut(); });
    }
  }

  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    // Must follow InstallAnswers, so that it reads the boxes as that call leaves them. It cannot
    // be left to textChanged, which Qt emits only when a text really changes: two boxes that stay
    // blank would never start it.
    WorkOut();
  }

  TTaxEdit* Total = nullptr;
  TTaxEdit* Deductions = nullptr;
  TTextLbl* Result = nullptr;

 private:
  // The store is updated before the Relayout, because the result line takes its amount from field
  // 121 through the screen's tag.
  void WorkOut() {
    StoreExceptedIncome(Total->GetNumValue(), Deductions->GetNumValue());
    Result->Relayout();
    Result->update();
  }

  // Going back is never held up.
  void LeaveCheck() {
    if (WalkingBack()) return;
    // Tests the text, not the number, so a typed 0 counts as an entry and can go on to the zero
    // warning below. Spaces alone count as empty.
    if (Trim(Total->ValueText()).empty() && Trim(Deductions->ValueText()).empty()) {
      ShowMessageBox(kBothEmpty, mtError, cbOK);
      ScreenValid = false;
      Total->setFocus();
    } else if (GetFieldVal(kExceptedIncome) == ZeroMarker &&
               ShowMessageBox(kZeroExceptedIncome, mtWarning, cbOK | cbCancel) == mrCancel) {
      // Reached only when field 121 holds ZeroMarker and the user cancels the warning. OK leaves
      // ScreenValid alone, so an excepted income of zero can stand once confirmed.
      ScreenValid = false;
      Total->setFocus();
    }
  }
};

TOffsetScreenDesc Screen(TAsk ask, std::vector<std::string> text) {
  return Describe(kCaption, kHelp, ask, std::move(text));
}

}  // namespace under18_cpp

void RegisterUnder18Screens() {
  using namespace under18_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo,
        {"Ovix has determined that you were under 18 years of age on <@EndTaxYear_Long>.", "",
         "<T1>Did any of the following apply to you on <@EndTaxYear_Long>?<.>", "",
         "<X20>- you were working full-time, or had been for at least three months of the year, and intended to "
         "keep working full-time",
         "<X20>- you were paid a disability support pension or a rehabilitation allowance, or someone was paid a "
         "carer allowance to care for you",
         "<X20>- you were permanently blind",
         "<X20>- you were permanently disabled",
         "<X20>- you were paid a double orphan pension, or were an orphan with little support from relatives",
         "<X20>- a permanent disability kept you from working full-time, and you had little support from relatives.",
         "",
         "If you answer Yes, all of your income is taxed at the normal rates."});
    // The typed amounts must be gone before the flag is set, since a Yes makes them pointless. If
    // the user keeps them, the flag is not touched.
    s.yes = [] {
      // Keeping the amounts of the excepted income asks the question again.
      if (!DeleteItemFields({kTotal, kDeductions}, true)) {
        GotoScreenId(7001);
        return;
      }
      SetFieldChecked(kAllAtNormalRates);
      GotoScreenId(kNextItem);
    };
    // Undoes an earlier Yes and clears the old result before 7002 works out a new one. Fields 511
    // and 512 are not cleared here, so amounts typed before are still in the store.
    s.no = [] {
      ClearField(kActionCode);
      ClearField(kExceptedIncome);
      SetFieldUnchecked(kAllAtNormalRates);
      GotoScreenId(7002);
    };
    RegisterOffsetScreen("TQ46_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"Ovix needs to work out your excepted income: the part of your income taxed at the normal rates.", "",
         "Excepted income is employment income, taxable pensions and government payments, compensation and "
         "superannuation payments, income from a deceased person's estate, income from property transferred to you "
         "because of a death or a family breakdown, and income from your own business or partnership."});
    // Called when <V121> is laid out, so it gives the amount WorkOut has just stored.
    s.tags = {{kExceptedIncome, [] { return DollarsOf(kExceptedIncome); }}};
    s.next = [] { SetNextScreen(kNextItem); };
    // Registered with its own class, which adds the boxes and the leave check; the other two
    // screens need only their description.
    RegisterOffsetScreen<TQ46_02>("TQ46_02", s);
  }
  {
    TOffsetScreenDesc s =
        Screen(TAsk::Next, {"As you were aged 18 years or older at the end of the year this item does not apply to you."});
    // Only moves on: this screen neither stores nor clears a field.
    s.next = [] { SetNextScreen(kNextItem); };
    RegisterOffsetScreen("TQ46_03", s);
  }
}

}  // namespace ovix::shell
