// Item M2, the spouse's details (7505): the spouse period screen with the four incomes of
// the spouse that count for the surcharge's family income test, asked when the spouse was
// a spouse for the whole year. The answer works out the days liable for the surcharge.
#include <QCheckBox>
#include <QPushButton>

#include "screens/medicare/MedicareScreens.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix::shell {

namespace surchargespouse_cpp {

constexpr int kTaxableIncome = 270, kTrustIncome = 809, kTrustDistributions = 810, kFringeBenefits = 808;

// A date box's text that is a date within the income year.
bool DateInYear(const std::string& text) {
  if (InvalidDateText(text)) return false;
  const int d = dates::TryStrToDate(Trim(text)).value_or(0);
  return d >= StartTaxYearDate() && d <= EndTaxYearDate();
}

class TQM2_04 : public TSpousePeriodScreen {
 public:
  TQM2_04(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.wording = &SummaryPeriodWording,
                             .invalidIsEmpty = false,
                             .fullYearBound = true,
                             .storeDatesOnExit = false,
                             .emptyWrongDate = true,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    int y = BuildSpouseDetails(TextBottom, {});
    // A date is kept in its field as soon as the box is left, once it is a date of the year.
    for (TTaxEdit* box : {DateFrom, DateTo}) {
      box->OnExit = [box] {
        if (DateInYear(box->ValueText())) SetFieldStr(box->Tag(), Trim(box->ValueText()));
      };
    }
    TScreenBuilder b(this);
    struct Income {
      int field;
      std::vector<std::string> caption;
      TTaxEdit** box;
    };
    const std::string trustIncome =
        ScreenReaderMode()
            ? "Enter your spouses share of any trust income on which the trustee is assessed under section 98 which "
              "has not been included in your spouses taxable income."
            : "Your spouse's share of trust income on which the trustee is assessed under <C12;T5;J1082>section "
              "98<.>, not included in your spouse's taxable income";
    const Income incomes[] = {
        {kTaxableIncome, {"Enter your spouse's " + IncomeYearText(" - ") + " taxable income"}, &TaxableIncome},
        {kTrustIncome, {trustIncome}, &TrustIncome},
        {kTrustDistributions,
         {"Distributions to your spouse on which family trust distribution tax was paid, that your spouse would "
          "otherwise have shown as assessable income"},
         &TrustDistributions},
        {kFringeBenefits, {"Your spouse's total reportable fringe benefits amounts"}, &FringeBenefits},
    };
    for (const Income& income : incomes) {
      TTextLbl* caption = Text(b.at(10, y), income.caption, 440);
      *income.box = DollarBox(b.at(470, y), income.field, "");
      NameByMarkedCaption(*income.box, caption);
      Captions.push_back(caption);
      y += std::max(caption->height(), 24) + 4;
    }
    b.at(10, y + 2).note(tlkAttention,
                         {"A spouse who died during the year counts as your spouse to the end of the year, unless you "
                          "had another spouse before then. If the surcharge comes only from a lump sum in arrears paid "
                          "to your spouse, it may be offset: explain it with the Additional Information button."});
  }

  void FormShow() override {
    if (MainForm) MainForm->Infobtn->setVisible(true);
    ShowWithLeaveCheck([this] { LeaveCheck(); });
  }

  // The incomes are asked only for a spouse of the whole year.
  void FullYearRule() override {
    TSpousePeriodScreen::FullYearRule();
    const bool whole = FullYear->isChecked();
    for (TTaxEdit* box : Incomes()) box->setVisible(whole);
    for (TTextLbl* caption : Captions) caption->setVisible(whole);
  }

  void LeaveCheck() {
    if (RefuseBadPeriod() || !FullYear->isChecked()) return;
    if (RefuseEmpty(TaxableIncome, "Enter spouse's taxable income. If zero, then enter 0.")) return;
    for (TTaxEdit* box : {TrustIncome, TrustDistributions, FringeBenefits}) {
      if (RefuseEmpty(box, "All spouse income fields need to be completed. If zero, then enter 0.")) return;
    }
  }

  // The answer runs before the leave check: a screen the check refuses writes nothing, so
  // no date that is not yet valid reaches the return.
  void Answer() {
    const bool special = FieldChecked(585);
    SetNextScreen(special ? 7506 : 7507);
    if (WouldRefuse([this] { LeaveCheck(); })) return;
    SetFieldStr(268, DateFrom->ValueText());
    SetFieldStr(269, DateTo->ValueText());
    for (TTaxEdit* box : Incomes()) SetFieldVal(box->Tag(), box->GetNumValue());
    WriteSpouseAnswer();
    Recalculate();
    if (!special) {
      if (GetFieldVal(814) > 0) {
        SetFieldChecked(924);
        SetFieldUnchecked(925);
      } else {
        SetFieldVal(117, 365);
        SetFieldChecked(925);
        SetFieldUnchecked(924);
      }
    }
    if (!NoDateTyped(DateFrom->ValueText()) || !NoDateTyped(DateTo->ValueText())) {
      SetFieldUnchecked(266);
      SetFieldChecked(267);
    }
  }

  std::vector<TTaxEdit*> Incomes() const { return {TaxableIncome, TrustIncome, TrustDistributions, FringeBenefits}; }

  TTaxEdit* TaxableIncome = nullptr;
  TTaxEdit* TrustIncome = nullptr;
  TTaxEdit* TrustDistributions = nullptr;
  TTaxEdit* FringeBenefits = nullptr;
  std::vector<TTextLbl*> Captions;
};

}  // namespace surchargespouse_cpp

void RegisterSurchargeSpouseScreen() {
  using namespace surchargespouse_cpp;
  TOffsetScreenDesc s = Describe(M2Caption, 1082, TAsk::Next,
                                 {"Confirm or enter your spouse's details, and the part of <V99998>-<V99999> you had a "
                                  "spouse."});
  s.next = AnswerOfShownScreen<TQM2_04>();
  RegisterOffsetScreen<TQM2_04>("TQM2_04", s);
}

}  // namespace ovix::shell
