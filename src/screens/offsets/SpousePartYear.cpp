// The spouse details for part of the year of the dependant offset (5503) and of the zone
// offset's base amount (6222): the shared spouse details with the spouse's taxable income
// and separate net income; in item T1 the income decides the spouse's status.
#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"

#include <QPushButton>

namespace ovix::shell {

namespace spousepartyear_cpp {

constexpr const char* kZeroSniWarning =
    "You have entered 0 as your spouse's Separate Net Income. Check to ensure this is correct.\rClick on the "
    "Separate Net Income hyperlink to find out what amounts should be included here.";

class TQR1_02 : public TSpousePeriodScreen {
 public:
  TQR1_02(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(
            owner, desc,
            {.fullYearCaption = std::string("Click here if you had a spouse for the full year - ") + StartTaxYearText +
                                " to " + EndTaxYearText}) {
    int y = BuildSpouseDetails(TextBottom, {"If you did not have a spouse for the full",
                                            "year, enter the dates you had a spouse",
                                            "between 1 July <V99998> and 30 June <V99999>"});
    TScreenBuilder b(this);
    Text(b.at(10, y), {"Enter your spouse's <V99998>-<V99999>", "taxable income"}, 300);
    TaxableIncome = DollarBox(b.at(320, y + 4), 270, "");
    TaxableIncome->setToolTip("Enter your Spouse's taxable income. Do not show cents.");
    y += 44;
    Text(b.at(10, y), {"Enter your spouse's <C12;T5;J200>separate net income<.>", "(SNI)"}, 300);
    Sni = DollarBox(b.at(320, y + 4), 464, "");
    y += 44;
    Text(b.at(10, y), {"Separate net income is the income your spouse earned while you maintained them, less certain "
                       "expenses such as those incurred in earning it."});
  }

  void FormShow() override {
    ZeroSniWarned = Trim(Sni->ValueText()) == "0";
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    ShowPeriod();
    InstallAnswers();
    if (MainForm) MainForm->Infobtn->setVisible(true);
  }

  // Runs before the leave check, which may still refuse: what it writes stays written.
  void Answer() {
    WriteSpouseAnswer();
    SetFieldVal(273, Sni->GetNumValue());
    if (InterviewSection == 55 && Trunc(Sni->GetNumValue()) > 6901) {
      SetFieldInt(819, 2);
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 5);
    } else {
      if (InterviewSection == 55) SetFieldInt(819, 1);
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 1);
    }
  }

  // On 5503 it also runs when Prev is pressed (the interview window asks before walking
  // back); on 6222 walking back is always allowed.
  void LeaveCheck() {
    if (WalkingBack()) return;
    if (RefuseNoFamilyName() || RefuseBadPeriod()) return;
    if (PeriodEntered()) {
      if (RefuseEmpty(TaxableIncome, "Please Enter Spouses Taxable Income. If zero then enter 0")) return;
      if (RefuseEmpty(Sni, "Please Enter Spouses Separate Net Income. If zero then enter 0")) return;
    }
    if (!ZeroSniWarned && !Trim(Sni->ValueText()).empty() && Sni->GetNumValue() < 0.005L) {
      // Once a visit: a second Next with the same 0 passes.
      ZeroSniWarned = true;
      RefuseLeaving(this, kZeroSniWarning, Sni);
    }
  }

  TTaxEdit* TaxableIncome = nullptr;
  TTaxEdit* Sni = nullptr;
  bool ZeroSniWarned = false;
};

}  // namespace spousepartyear_cpp

void RegisterSpousePartYearScreen() {
  using namespace spousepartyear_cpp;
  TOffsetScreenDesc s = Describe(
      [] { return std::string(InterviewSection == 55 ? "T1 - Tax Offsets  - Spouse" : ZoneOffsetCaption); }, 1076,
      TAsk::Next,
      {"<L10;T1>You must complete the details below for your spouse<.>.",
       "Any spouse details you have entered previously have been displayed."});
  s.next = AnswerOfShownScreen<TQR1_02>();
  RegisterOffsetScreen<TQR1_02>("TQR1_02", s);
}

}  // namespace ovix::shell
