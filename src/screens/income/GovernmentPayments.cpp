// Items 5 and 6: Australian Government allowances and payments, and pensions and
// allowances, each a question and a table that may hold rows the pre-fill service
// downloaded; the beneficiary tax offset estimate; and the pensioner tax offset's code
// letter and the spouse details it needs.
#include <QCheckBox>
#include <algorithm>

#include "screens/income/IncomeScreens.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/DownloadedRowGrid.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace governmentpayments_cpp {

constexpr const char* kAllowancesCaption = "5 - Income - Australian Government Allowances and Payments";
constexpr const char* kPensionsCaption = "6 - Income - Australian Government Pensions and Allowances";
constexpr const char* kPensionerCaption = "T3 - Tax Offsets - Pensioners";
// Column numbers shared by both tables. Gross amount and tax withheld have no names here: the
// checks and totals use the literals 1 and 2 for them.
constexpr int kMarkerCol = 3, kDescriptionCol = 0, kSortCol = 4;

// A column's place in this list is the number the code uses for it: description 0, gross 1, tax 2,
// download marker 3, sort key 4. Reordering the entries means changing the constants above, the
// width list and every literal 1 and 2 in the checks.
const std::vector<std::string> kAllowanceColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1501|F|F|0|||||-1|0|F|F|",
    "Gross\rAmount|2|1|8|1503|F|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|",
    "Down- loaded|0|0|1|0|F|F|0|||||-1|0|F|F|",
    "Sorting|0|1|2|0|T|F||F||||-1|0|T|T|",
};
// Must keep the same column order as the allowances, because the shared table class addresses both
// grids with the same column numbers.
const std::vector<std::string> kPensionColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1511|F|F|0|||||-1|0|F|F|",
    "Gross\rAmount|2|1|8|1513|F|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|10|1512|F|F||F|0|99999999||-1|0|F|F|",
    "Down- loaded|0|0|30|0|F|F|0|||||-1|0|F|F|",
    "Sorting|0|1|2|0|T|F||F||||-1|0|T|T|",
};

constexpr const char* kAllColumns = "All columns of the table must be completed if a description is entered";

// ---- the two tables ----

// A table of payments: rows the pre-fill service downloaded ("Y" in the marker column)
// and the user's own ("N").
class TPaymentsTable : public TIncomeScreen {
 public:
  // The derived class passes its own wording, which needs an s1 and an s2 section, since
  // ShowSections picks one of the two depending on whether rows were downloaded.
  TPaymentsTable(QWidget* owner, const char* caption, int help, int field, const std::vector<std::string>& columns,
                 const std::vector<std::string>& text)
      : TIncomeScreen(owner, caption, help, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Label2 = Text(b, text);
    Label2->setObjectName("TextLbl2");
    Grid = b.grid(field, 5, columns, 605, 170, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    SetColumnWidths(Grid, {330, 100, 100, 60, 0});  // the sort key is not shown
    Attention = b.note(tlkAttention,
                       {"<s1>Your <T1>Centrelink payment details<.> were downloaded on <V2212>. Check them against "
                        "your payment summary; rows marked Y in the Downloaded column came from the download.",
                        "<s2>Rows marked Y in the Downloaded column came from a download. Add any other payment "
                        "below them."});
    Attention->setObjectName("AttentionLbl");
    AnswerFieldTags(Attention);
    // Only an empty marker becomes N. A marker that is already set is left alone, so a downloaded
    // row keeps its Y when it is edited.
    AttachDownloadedRowGrid(*Grid, kMarkerCol, kDescriptionCol, [this](int row) {
      if (Grid->Cell(kMarkerCol, row).empty()) Grid->SetCell(kMarkerCol, row, "N");
    });
  }
  // Prepares the grid first, because its result decides which wording ShowSections displays. The
  // leave check runs with messages on, while the answer repeats the same check silently and then
  // stores the totals.
  void FormShow() override {
    Downloaded = PrepareDownloadedTable(Grid, kMarkerCol, kSortCol);
    ShowSections(Downloaded);
    Messages = true;
    AnswerHandler = [this](QObject*) { Answer(); };
    // When the table is refused the user stays on this screen, so the answer handler is set again
    // for the next attempt.
    LeaveCheckHandler = [this](QObject*, bool&) {
      Messages = true;
      if (!TableCheck()) AnswerHandler = [this](QObject*) { Answer(); };
    };
  }
  virtual void ShowSections(bool downloaded) = 0;
  // Returns true when the table may be left. An implementation reports a failure through Refuse,
  // or clears ScreenValid itself, and must respect Messages, since SilentCheck calls it as well.
  // It may delete incomplete rows, so it is not a pure query.
  virtual bool TableCheck() = 0;
  virtual void Answer() = 0;
  // A refusal: the message (when messages are on) and the grid's focus.
  bool Refuse(const std::string& message, TMsgDlgType type, int col = -1, int row = 0) {
    // ScreenValid is cleared even when messages are off; SilentCheck sets it back. The result is
    // always false, so a check can return the call directly. With col left at -1 the grid as a
    // whole gets the focus instead of one cell.
    ScreenValid = false;
    if (!Messages) return false;
    if (col >= 0) FocusCell(Grid, col, row);
    else Grid->setFocus();
    ShowMessageBox(message, type, cbOK);
    return false;
  }
  // The answer's check: the same as the leave check, without its messages.
  bool SilentCheck() {
    // Messages is off only while this check runs. ScreenValid is then forced to true whatever the
    // outcome, so a failed silent check does not block the answer: it only tells the caller to
    // leave the review mark in place.
    Messages = false;
    const bool passed = TableCheck();
    Messages = true;
    ScreenValid = true;
    return passed;
  }
  // Takes the tax field first and the gross field second, the reverse of the column order. Call it
  // after the check, which removes incomplete rows, so that the totals cover only the rows that
  // remain.
  void StoreTotals(int taxField, int grossField) {
    ClearField(taxField);
    SetFieldVal(taxField, Grid->ColumnTotal(2), true);
    ClearField(grossField);
    SetFieldVal(grossField, Grid->ColumnTotal(1), true);
  }
  TTextLbl* Label2 = nullptr;
  TTextLbl* Attention = nullptr;
  TXGrid* Grid = nullptr;
  // Result of the last PrepareDownloadedTable call, renewed each time the screen is shown.
  bool Downloaded = false;
  bool Messages = true;
};

// The allowances table: rows in field 401, tax total in 64, gross total in 65. The beneficiary
// offset screen reads 65, so the totals have to be stored before that screen is shown.
class TQ01_03 : public TPaymentsTable {
 public:
  explicit TQ01_03(QWidget* owner)
      : TPaymentsTable(owner, kAllowancesCaption, 2, 401, kAllowanceColumns,
                       {"<s1><T1>Enter each allowance or payment in the table below.<.>",
                        "<s1>Enter the amounts from your PAYG payment summary - individual non-business.",
                        "<s2><T1>Your allowances and payments<.>",
                        "<s2>Check the pre-filled payments and add any that were not downloaded."}) {}
  void ShowSections(bool downloaded) override {
    // Section 2 is the wording for downloaded rows here, whereas the pensions table uses section 1
    // for them. The attention note is hidden without a download, so its section can stay fixed at
    // 1.
    Label2->SetCurrentSection(downloaded ? 2 : 1);
    Attention->SetCurrentSection(1);
    Attention->setVisible(downloaded);
  }
  // Stops at the first row that fails, so the user sees one message at a time. A missing tax
  // amount puts the focus in that row's tax cell; the other refusals focus the grid.
  bool TableCheck() override {
    DeleteIncompleteGridRows(*Grid, 0, 2);
    for (int r : UsedRows(Grid)) {
      const bool gross = CellFilled(Grid, 1, r);
      if (gross && !CellFilled(Grid, 2, r)) {
        return Refuse(TaxWithheldMissing("Gross Amount"), mtWarning, 2, r);
      }
      if (!gross) return Refuse(kAllColumns, mtWarning);
      // Both sides are compared in ten-thousandths. The test is strict: gross 500 with tax 499
      // passes, while gross 500 with tax 500, or 0 with 0, is refused.
      if (!(TenThousandths(CellAmount(Grid, 1, r)) > CellAmount(Grid, 2, r) * 10000)) {
        return Refuse(kTaxCannotExceedIncome, mtWarning);
      }
    }
    return true;
  }
  void Answer() override {
    // The totals are stored and the interview moves on whether or not the check passes; only the
    // removal of the review mark depends on it.
    if (SilentCheck()) UnmarkForReview(GetReviewKey());
    StoreTotals(64, 65);
    SetNextScreen(803);
  }
};

// The pensions table: rows in field 402, tax total in 66, gross total in 67. Unlike the allowances
// check, this one also requires a description and questions a high total.
class TQ02_02 : public TPaymentsTable {
 public:
  explicit TQ02_02(QWidget* owner)
      : TPaymentsTable(owner, kPensionsCaption, 14, 402, kPensionColumns,
                       {"<s1><T1>Your pensions and allowances<.>",
                        "<s1>Check the pre-filled payments and add any that were not downloaded.",
                        "<s2><T1>Enter each pension or allowance in the table below.<.>",
                        "<s2>Enter the amounts from your PAYG payment summary - individual non-business."}) {}
  void FormShow() override {
    // Reset before the base class shows the screen, so each visit can give the high-total warning
    // once.
    limitWarned_ = false;
    TPaymentsTable::FormShow();
  }
  void ShowSections(bool downloaded) override {
    Label2->SetCurrentSection(downloaded ? 1 : 2);
    Attention->SetCurrentSection(downloaded ? 1 : 2);
    Attention->setVisible(downloaded);
  }
  bool TableCheck() override {
    DeleteIncompleteGridRows(*Grid, 0, 2);
    for (int r : UsedRows(Grid)) {
      // These refusals name no cell, so the focus goes to the grid as a whole.
      if (!CellFilled(Grid, 0, r) || !CellFilled(Grid, 1, r)) return Refuse(kAllColumns, mtInformation);
      if (!CellFilled(Grid, 2, r)) {
        return Refuse("Please enter the amount of tax withheld.\r\nIf no tax was withheld from your pension or "
                      "allowance, enter '0'.",
                      mtWarning);
      }
      if (!(CellAmount(Grid, 1, r) > CellAmount(Grid, 2, r))) return Refuse(kTaxCannotExceedIncome, mtWarning);
    }
    // A total of exactly 15000 passes. With rows of 9000 and 7000 the total is 16000: the first
    // leave check warns and refuses, the second finds limitWarned_ set and lets the user go on
    // with the amounts unchanged.
    if (Grid->ColumnTotal(1) > 15000 && !limitWarned_) {
      // A silent run fails here without setting limitWarned_. Otherwise it would use up the
      // warning before the user had seen it.
      if (!Messages) {
        ScreenValid = false;
        return false;
      }
      limitWarned_ = true;
      return Refuse("The amounts in the \"Gross Amount\" column add up to more than the maximum of any Australian "
                    "Government pension or allowance of this item.\r\nOnly Australian Government pensions and "
                    "allowances go here: leave out exempt income, and show superannuation and annuity pensions "
                    "at item 7.",
                    mtWarning);
    }
    return true;
  }
  void Answer() override {
    if (SilentCheck()) UnmarkForReview(GetReviewKey());
    StoreTotals(66, 67);
    // Reads the totals just written, so it must follow StoreTotals. An item with neither gross nor
    // tax has its tax offset fields cleared.
    if (GetFieldVal(66) == 0 && GetFieldVal(67) == 0) TFrameWnd::ClearTaxOffsetFields();
    SetNextScreen(1001);
  }

 private:
  bool limitWarned_ = false;  // the high-total warning, once a visit
};

// ---- 803, the beneficiary tax offset ----

// The estimate of the offset from the item's gross (whole dollars, 0 when none).
Extended BeneficiaryOffsetEstimate(Extended gross) {
  // 15% of the gross above 6000, plus a further 15% of the part above 25000. A gross of 10000
  // gives 600; a gross of 30000 gives 3600 + 750 = 4350.
  Extended offset = (gross - 6000) * 0.15L;
  if (gross > 25000) offset += (gross - 25000) * 0.15L;
  // A gross of 6000 or less ends here; a gross of 0 would otherwise give -900.
  if (offset <= 0) return 0;
  // Adding 0.49 before rounding lifts a part dollar to the next whole one: a gross of 10001 gives
  // 600.15, then 600.64, stored as 601. A whole 600 becomes 600.49 and stays 600.
  return static_cast<Extended>(Round(offset + 0.49L));
}

// ---- 5303, 5304 and 5307, the pensioner tax offset ----

// The code letter of the three boxes: single (S), partner (P), illness or nursing home (I).
std::string PensionerCode(bool single, bool partner, bool ill) {
  // Single combined with another box has its own letters: with partner only it is Q, with illness
  // it is J whether or not partner is ticked. Without single, illness outranks partner, so both
  // together give I. The result is empty only when no box is ticked.
  if (single) return partner && !ill ? "Q" : ill ? "J" : "S";
  if (ill) return "I";
  return partner ? "P" : "";
}

// Keeps the three ticks in field 411 as one decimal number, 1000 for single, 100 for partner and
// 10 for illness, and the letter derived from them in field 68. The number is what restores the
// boxes, since a letter such as J does not tell whether partner was ticked.
class TQ02_03 : public TIncomeScreen {
 public:
  explicit TQ02_03(QWidget* owner) : TIncomeScreen(owner, kPensionerCaption, 386, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Which of these applied to you while you received your pension?<.>", "",
             "Tick every box that applied at some time in <V99998>-<V99999>."});
    b.gap(6);
    Single = b.check(0, "S - you were single, widowed or separated", 600);
    Partner = b.check(0, "P - you lived together with your spouse", 600);
    Ill = b.check(0, "I - you and your spouse lived apart due to illness, or either of you was in a nursing home",
                  600);
    // Bound to no field: the answer writes the code's fields from them.
    Single->setObjectName("BoxS");
    Partner->setObjectName("BoxP");
    Ill->setObjectName("BoxI");
  }
  void FormShow() override {
    // Takes the number apart from the highest digit down, removing each part before testing the
    // next. 1010 ticks single, leaves 10, skips partner and ticks illness; 0 ticks nothing. The
    // thresholds must match the weights written in Answer.
    long long code = GetFieldInt(411);
    Single->setChecked(code > 999);
    if (code > 999) code -= 1000;
    Partner->setChecked(code > 99);
    if (code > 99) code -= 100;
    Ill->setChecked(code > 9);
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) {
      AnswerHandler = [this](QObject*) { Answer(); };
      // Going back is allowed with no box ticked; going forward needs at least one.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      if (!Letter().empty()) return;
      ScreenValid = false;
      ShowInfo("You must select the offset code that applies to you from the list");
    };
  }
  std::string Letter() const { return PensionerCode(Single->isChecked(), Partner->isChecked(), Ill->isChecked()); }
  void Answer() {
    const std::string letter = Letter();
    SetFieldInt(411, 1000 * Single->isChecked() + 100 * Partner->isChecked() + 10 * Ill->isChecked());
    SetFieldInt(2048, 0);
    SetFieldStr(68, letter);
    // A relative step, unlike the fixed screen numbers used elsewhere, so it depends on the order
    // of the sub-screens. S, or no letter, moves on by two and passes over one sub-screen; every
    // other letter moves on by one.
    InterviewSubScreen += letter.empty() || letter == "S" ? 2 : 1;
  }
  QCheckBox* Single = nullptr;
  QCheckBox* Partner = nullptr;
  QCheckBox* Ill = nullptr;
};

// Adds the spouse's birth date and four amounts below the period controls built by the base class,
// which also supplies the period check and the writing of the answer.
class TQ02_04A : public TSpousePeriodScreen {
 public:
  TQ02_04A(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.wording = &SpouseDetailsWording,
                             .invalidIsEmpty = false,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    // BuildSpouseDetails returns the height at which the first box goes; each later box moves y
    // down by 30, so the order of these statements is the order on screen.
    int y = BuildSpouseDetails(TextBottom, {});
    TScreenBuilder b(this);
    Dob = DateBox(b.at(10, y), 265, "Spouse's date of birth", true);
    TaxableIncome = DollarBox(b.at(10, y += 30), 270, "Spouse's taxable income");
    ExemptPension = DollarBox(b.at(10, y += 30), 272, "Spouse's exempt pension income");
    Pensions = DollarBox(b.at(10, y += 30), 271, "Spouse's Australian government pensions");
    TrustIncome = DollarBox(b.at(10, y += 30), 809, "Spouse's trust income taxed to the trustee");
  }
  void FormShow() override {
    ShowPeriod();
    // The birth date is loaded here as text from field 265, the same field its box is created
    // with.
    Dob->SetValueText(GetFieldStr(265));
    AnswerHandler = [this](QObject*) {
      WriteSpouseAnswer();
      SetNextScreen(5305);
    };
    // Each refusal ends the check, so only the first empty box is reported. Walking back skips
    // everything, and a refused period comes before the amounts. An amount of zero has to be typed
    // as 0, because an empty box is refused.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack() || RefuseBadPeriod()) return;
      if (!FullYear->isChecked() && InvalidDateText(DateTo->ValueText())) return;
      if (RefuseEmpty(TaxableIncome, "Please enter spouse's taxable income. If zero then enter 0")) return;
      if (RefuseEmpty(ExemptPension, "Please enter spouse's exempt pension income. If zero then enter 0")) return;
      if (RefuseEmpty(Pensions,
                      "Please enter amount of Australian government pensions received by your spouse. If zero then "
                      "enter 0")) {
        return;
      }
      if (RefuseEmpty(TrustIncome, "Please enter spouse's share of trust income. If zero then enter 0")) return;
      // Last in the chain, so nothing depends on its result; the birth date is asked for only once
      // all four amounts are filled.
      RefuseEmpty(Dob, "Please enter your spouse's date of birth");
    };
  }
  TTaxEdit* Dob = nullptr;
  TTaxEdit* TaxableIncome = nullptr;
  TTaxEdit* ExemptPension = nullptr;
  TTaxEdit* Pensions = nullptr;
  TTaxEdit* TrustIncome = nullptr;
};

}  // namespace governmentpayments_cpp

// Registers the screens of both items under their class names. Plain question and information
// screens are described as data; screens with a table, boxes or their own checks are classes.
void RegisterGovernmentPaymentsScreens() {
  using namespace governmentpayments_cpp;
  // Static, so the descriptions last for the whole run. The estimate in field 423 is worked out
  // again from the gross in field 65 each time TQ01_04 is shown, so it follows later changes to
  // the table.
  static const std::vector<TTextScreenDesc> texts = {
      {.className = "TQ01_02",
       .caption = kAllowancesCaption,
       .help = 2,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any of these Australian Government allowances or payments?<.>", "",
                "Newstart allowance, youth allowance, austudy payment, sickness allowance, mature age allowance, "
                "partner allowance, widow allowance, parenting payment (partnered), special benefit, farm help "
                "income support, an education entry payment, or a payment of the Community Development "
                "Employment Projects scheme."},
       .itemFields = {401, 64, 65, 423},
       .yes = 802,
       .no = 901,
       .prefillTable = "TQ01_03"},
      {.className = "TQ01_04",
       .caption = kAllowancesCaption,
       .help = 152,
       .answers = TAnswerKind::Next,
       .text = {"<S12;T1>Beneficiary tax offset<.>", "",
                "You may be entitled to the beneficiary tax offset for the allowances and payments of this item. "
                "Ovix works it out for you: you do not need to enter anything."},
       .next = GoToGovernmentPensions,
       .shown = [] { SetFieldVal(423, BeneficiaryOffsetEstimate(GetFieldVal(65))); }},
      {.className = "TQ02_01",
       .caption = kPensionsCaption,
       .help = 14,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any of these Australian Government pensions or allowances?<.>", "",
                "The age pension, carer payment, disability support pension (if you were of age pension age), "
                "wife pension, widow B pension, bereavement allowance, parenting payment (single), a service "
                "pension or an income support supplement of the veterans' affairs."},
       .itemFields = {66, 67, 68, 402, 411, 1311},
       .yes = 902,
       .no = 1001,
       .prefillTable = "TQ02_02"},
      {.className = "TQ02_05",
       .caption = kPensionerCaption,
       .help = 89,
       .answers = TAnswerKind::Next,
       .text = {"<S12;T1>Your pensioner tax offset<.>", "",
                "Ovix works out your pensioner tax offset when it works out your tax estimate, from your pension, "
                "your code letter and your spouse's income."},
       // Item T3's last screen: the interview window resolves 5701 by the pension of item 7.
       .next = [] { SetNextScreen(5701); }},
  };
  RegisterTextScreens(texts);
  // The names of the two table screens must match the prefillTable entries above exactly.
  RegisterIncomeScreen<TQ01_03>("TQ01_03");
  RegisterIncomeScreen<TQ02_02>("TQ02_02");
  RegisterIncomeScreen<TQ02_03>("TQ02_03");
  // Complete the description before the registration call below, which passes it on for the
  // screen's constructor.
  TOffsetScreenDesc spouse;
  spouse.caption = [] { return std::string(kPensionerCaption); };
  spouse.help = 44;
  spouse.text = {"<S12;T1>Your spouse's details<.>", "",
                 "Enter your spouse's details for the pensioner tax offset. If your spouse had no income of a "
                 "kind, enter 0."};
  RegisterOffsetScreen<TQ02_04A>("TQ02_04A", spouse);
}

}  // namespace ovix::shell
