// Item D13, personal superannuation contributions: the opening question, the two
// eligibility questions, the contributions table that works the deduction out, and the
// screen for a taxpayer who cannot claim.
#include <QPushButton>
#include <QTableWidget>

#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/MarkupWrap.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/ReviewList.h"
#include "store/SuperContributions.h"

namespace ovix::shell {

namespace personalsuper_cpp {

// Leads a claim for personal contributions from three Yes/No questions to a table that works the
// deduction out. The questions share one base class: Yes goes on to the next screen, while No
// offers to delete the item's fields. The table screen treats its rows as the source, and each
// calculation writes the deduction column, the total and the fund details on the return again from
// them. Dates are held to the income year and to a cutoff tied to the taxpayer's 70th birthday.
// Before the table is left, every row must pass the date check and then the completeness check.
constexpr const char* kCaption = "D13 - Deductions - Personal Superannuation Contributions";
// What a No deletes: the contributions table (574), the Yes mark (575), the deduction (214) and
// the fund details that Calculate fills in. A field newly written by these screens belongs here
// too, or it would outlive a No.
constexpr int kItemFields[] = {212, 213, 214, 574, 575, 1437, 1467};
// A string's position is its column number, and the code reaches the cells through the sc
// constants, so the two orders must change together. Each \r starts a new title line; the longest
// titles have three, hence TitleLines = 3 on the grid.
constexpr const char* kDisplay[] = {
    "Date of last\rcontribution|2|2|10|1890|F|F||-1|0|F|F|",
    "Name of fund\ror RSA\r(Sent to Fiscora)|2|0|76|1891|F|F|0|||||-1|0|F|F|",
    "Account No.\r(Sent to Fiscora)|2|0|22|1892|F|F|0|||||-1|0|F|F|",
    "Fund ABN\r(Sent to Fiscora)|2|3|11|0|F|F|0|||||-1|0|F|F|",
    "Fund TFN\r(Sent to Fiscora)|2|4|9|0|F|F|0|||||-1|0|F|F|",
    "Amount\rpaid|2|1|8|1893|F|F||F||||-1|0|F|F|",
    "Deduction\rclaimed|2|1|8|0|F|F||F||||-1|0|F|F|"};
constexpr const char* kOutsideYear = "Date of Last Contribution must be within current year.";
constexpr const char* kAfterSeventy =
    "Deduction is limited to contributions made on or before the 28th day of the month\rfollowing the taxpayer's 70th "
    "birthday";
constexpr const char* kNoBirthDate =
    "Ovix needs your date of birth to work out this deduction: no contribution can be deducted until you enter it "
    "in your personal details.";

// The three questions: Yes records the answer and goes on; No deletes the item's data
// (asking first). On the opening question the interview moves on whatever the user
// decides; on the other two a user who keeps the data stays on the question.
class TSuperQuestion : public TItemScreen {
 public:
  TSuperQuestion(QWidget* owner, int help, int yesScreen, int noScreen, bool movesOnWhenKept,
                 const std::vector<std::string>& text)
      : TItemScreen(owner, kCaption, help, true), YesScreen(yesScreen), NoScreen(noScreen),
        MovesOnWhenKept(movesOnWhenKept) {
    TScreenBuilder b(this);
    b.text(text);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Set by a Yes on whichever of the three questions is showing. It is one of kItemFields,
        // so a later No that deletes the data removes it again.
        SetFieldChecked(575);
        GotoScreenId(YesScreen);
      } else if (sender == FrameWnd->BtnNo) {
        // True here means the data is gone. The review mark cleared next is that of TQ28_01 even
        // when another question is showing, because the whole item has been emptied.
        if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) {
          UnmarkForReview("TQ28_01");
          GotoScreenId(NoScreen);
        } else if (MovesOnWhenKept) {
          GotoScreenId(NoScreen);
        }
      }
    };
  }
  int YesScreen, NoScreen;
  bool MovesOnWhenKept;
};

// A No here leaves the item for 4901 directly, whereas a No on the other two questions goes to
// 4805 first. It is also the one question that passes true for movesOnWhenKept.
class TQ28_01 : public TSuperQuestion {
 public:
  explicit TQ28_01(QWidget* owner)
      : TSuperQuestion(owner, 59, 4802, 4901, true,
                       {"<S12;T1>Did you make personal superannuation contributions to a complying",
                        "superannuation fund or a retirement savings account (RSA) ?<.>", "",
                        "You cannot claim a deduction for them when:",
                        "  - you are entitled to a super co-contribution for them",
                        "  - you were 70 or over and paid them after the 28th day of the month after you turned 70",
                        "  - your fund or RSA provider has not acknowledged in writing the amount you will claim",
                        "  - you were under 18 and had no income from eligible employment or a business"}) {}
};

class TQ28_04 : public TSuperQuestion {
 public:
  explicit TQ28_04(QWidget* owner)
      : TSuperQuestion(owner, 191, 4803, 4805, false,
                       {"<S12;T1>Did your fund or RSA provider give you a written acknowledgment of the",
                        "amount you will claim as a deduction ?<.>", "",
                        "You cannot claim a deduction unless you have that acknowledgment."}) {}
};

class TQ28_02 : public TSuperQuestion {
 public:
  explicit TQ28_02(QWidget* owner)
      : TSuperQuestion(owner, 195, 4804, 4805, false,
                       {"<S12;T1>Do any of the following situations apply to you:<.>", "",
                        "  - you were fully self-employed",
                        "  - you were partly self-employed and received no superannuation support",
                        "  - you were partly self-employed and your income with superannuation support was less than",
                        "    10 per cent of your assessable income plus reportable fringe benefits",
                        "  - you were employed without superannuation support: private or domestic work of no more",
                        "    than 30 hours a week; under 18 and working part-time; or less than $450 a month from",
                        "    each employer in every month of <V99998>-<V99999>",
                        "  - you were not in eligible employment",
                        "  - you were a religious practitioner not treated as an employee"}) {}
};

// Holds the contributions in field 574 and everything derived from them. Calculate is the one
// place where the derived fields are written, so code that alters a row has to be followed by it
// before the figures agree again.
class TQ28_05 : public TItemScreen {
 public:
  explicit TQ28_05(QWidget* owner) : TItemScreen(owner, kCaption, 1183, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Enter details of all your contributions to complying superannuation funds or RSAs:<.>"});
    XGrid1 = b.table(574, {std::begin(kDisplay), std::end(kDisplay)}, 170);
    XGrid1->setObjectName("XGrid1");
    XGrid1->TitleLines = 3;
    SetColumnWidths(XGrid1, {95, 150, 100, 115, 90, 80, 80});  // a whole formatted ABN and TFN
    lblAllowableDeductionDateMessage = b.note(tlkAttention, {"", ""});  // room for a notice of two rows
    lblAllowableDeductionDateMessage->setObjectName("lblAllowableDeductionDateMessage");
    DeductionLbl = b.text({"<T1>Deduction Allowed<.>"});
    DeductionLbl->setObjectName("DeductionLbl");
    // Qt numbers rows from 0 and Cell from 1, hence row + 1. When DateCheck alters the row it
    // returns false, and this click does no calculation.
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this](int row, int) {
      if (DateCheck(row + 1)) Calculate();
    });
    // A fund's ABN is checked in full as the cell is left.
    XGrid1->OnExitCell = [this](int col, int row, int&, int&, bool& enterExit) {
      if (col != scFundABN || IsValidABN(XGrid1->Cell(col, row), true)) return;
      ShowInfo("Invalid Australian Business Number (ABN)");
      enterExit = false;
    };
  }

  void FormShow() override {
    // The bool parameter is ignored: a refusal is signalled by Refuse setting ScreenValid to
    // false.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      SetNextScreen(4901);
    };
    Calculate();
    // Three outcomes: no cutoff means there is no birth date, so the user is asked for one; a
    // cutoff inside the income year gives the limiting date; a cutoff outside it leaves the notice
    // empty.
    const std::optional<int> cutoff = SuperContributionCutoff();
    std::string notice;
    if (!cutoff) {
      notice = kNoBirthDate;
    } else if (*cutoff >= StartTaxYearDate() && *cutoff <= EndTaxYearDate()) {
      // Dates are day numbers, so + 1 is the following day. A cutoff of 28 April reads "prior to"
      // 29 April, which keeps 28 April itself allowable.
      notice = "Only contributions with contribution dates prior to " + dates::DateToStr(*cutoff + 1) +
               " are allowable deductions.";
    }
    // The notice is wrapped to the label's present width before it is set, and the label is then
    // hidden if there is nothing to say.
    lblAllowableDeductionDateMessage->SetText(
        WrapMarkupLines({notice}, MarkupTextRoom(lblAllowableDeductionDateMessage->width(), tlkAttention)));
    lblAllowableDeductionDateMessage->setVisible(!notice.empty());
  }

  // Takes the rows as they stand, has CalcSuperDeduction work out a total and one figure per row,
  // then writes the total, the changed cells and the fund details. It relies on rowDeductions
  // having an entry for each row passed in.
  void Calculate() {
    const GridRows rows = XGrid1->Rows();
    const SuperDeduction d = CalcSuperDeduction(rows);
    ClearField(214);
    SetFieldVal(214, d.deductible);
    DeductionLbl->SetText({"<T1>Deduction Allowed " + WholeDollars(d.deductible) + "<.>"});
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int row = static_cast<int>(r) + 1;
      // Cells that already hold the right figure are not written, so a calculation that changes
      // nothing leaves the table untouched.
      if (XGrid1->Cell(scDeduction, row) != d.rowDeductions[r]) XGrid1->SetCell(scDeduction, row, d.rowDeductions[r]);
    }
    // Emptied first so that nothing stale survives a change of case. Going from one fund to two,
    // for example, must not leave the first fund's ABN and TFN behind.
    for (int f : {212, 213, 1437, 1467}) ClearField(f);
    // The small tolerance treats a total of practically nothing as no claim: field 214 then ends
    // up empty instead of holding 0, and no fund is named.
    if (d.deductible <= 0.001L) {
      ClearField(214);
    } else if (!XGrid1->IsCellEmpty(scFundName, 2)) {
      // A fund name in the second row is what counts as several funds. The return then refers to
      // the attachments and the ABN and TFN fields stay empty; otherwise row 1 supplies all four
      // fields.
      SetFieldStr(212, "See Attachments");
      SetFieldStr(213, "See Attachments");
    } else {
      SetFieldStr(212, XGrid1->Cell(scFundName, 1));
      SetFieldStr(213, XGrid1->Cell(scAccount, 1));
      SetFieldStr(1437, XGrid1->Cell(scFundABN, 1));
      SetFieldStr(1467, XGrid1->Cell(scFundTFN, 1));
    }
  }

  // Puts a date outside the income year back to the year's nearest day, and empties a
  // row paid after the last day on which contributions count. False when it changed
  // something.
  bool DateCheck(int row) {
    const std::string date = XGrid1->Cell(scDate, row);
    switch (CheckSuperContributionDate(date)) {
      case SuperDateProblem::None: return true;
      case SuperDateProblem::OutsideYearBefore:
        ShowInfo(kOutsideYear);
        XGrid1->SetCell(scDate, row, StartTaxYearText);
        return false;
      case SuperDateProblem::OutsideYearAfter:
        ShowInfo(kOutsideYear);
        XGrid1->SetCell(scDate, row, EndTaxYearText);
        return false;
      case SuperDateProblem::AfterCutoff:
        ShowInfo(kAfterSeventy);
        // The whole row goes, amount included, so nothing of it can reach the deduction. The
        // cursor returns to the date, with row - 1 because setCurrentCell counts from 0.
        for (int c = 0; c < SuperColumns; ++c) XGrid1->SetCell(c, row, "");
        XGrid1->setCurrentCell(row - 1, scDate);
        return false;
    }
    // Each case above returns, so this is reached just for a value the switch does not list.
    return true;
  }

  // Checks every row's date before any row's completeness, and stops at the first failure so that
  // the user sees one message at a time.
  void LeaveCheck() {
    Calculate();
    // The ABN handler is taken off while the checks run, because they move the cursor themselves
    // and leaving a cell would otherwise bring up its message in the middle of them.
    auto exitCell = std::move(XGrid1->OnExitCell);
    // Puts the handler back on every way out, early returns included. It refers to exitCell, which
    // is declared before it and therefore still exists when this destructor runs.
    struct Reattach {
      TXGrid* g;
      decltype(XGrid1->OnExitCell)& saved;
      ~Reattach() { g->OnExitCell = std::move(saved); }
    } reattach{XGrid1, exitCell};
    // A moved-from handler has no guaranteed state, so it is emptied explicitly.
    XGrid1->OnExitCell = nullptr;
    const int rowCount = XGrid1->rowCount();
    for (int row = 1; row <= rowCount; ++row) {
      if (DateCheck(row)) continue;
      Refuse(row, scDate);
      return;
    }
    for (int row = 1; row <= rowCount; ++row) {
      if (const char* msg = RowProblem(row)) {
        ShowMessageBox(msg, mtError, cbOK);
        Refuse(row, -1);  // the grid takes the focus; the cursor stays where it is
        return;
      }
    }
  }

  // The first thing a row lacks, or nullptr.
  const char* RowProblem(int row) const {
    // Every rule below needs some other cell to be filled, so a wholly empty row passes. The
    // deduction column is in none of the lists, as the program fills it. A row with just a fund
    // name is told about the date first, then the ABN or TFN, then the account number, then the
    // amount.
    auto filled = [&](int c) { return !XGrid1->IsCellEmpty(c, row); };
    auto any = [&](std::initializer_list<int> cols) {
      for (int c : cols) {
        if (filled(c)) return true;
      }
      return false;
    };
    if (!filled(scDate) && any({scFundName, scAccount, scFundABN, scFundTFN, scAmount}))
      return "Date of last contribution must be completed";
    if (any({scDate, scFundName, scAmount}) && !filled(scFundABN) && !filled(scFundTFN))
      return "Fund ABN or TFN must be completed";
    if (!filled(scFundName) && any({scDate, scAccount, scFundABN, scFundTFN, scAmount}))
      return "Name of fund or RSA must be completed";
    if (!filled(scAccount) && any({scDate, scFundName, scFundABN, scFundTFN, scAmount}))
      return "Account number must be completed";
    if (!filled(scAmount) && any({scDate, scFundName, scAccount, scFundABN, scFundTFN}))
      return "Amount paid must be completed";
    return nullptr;
  }

  // Keeps the user on the screen. The row matters just when col is 0 or more; with -1 the cursor
  // is not moved.
  void Refuse(int row, int col) {
    ScreenValid = false;
    XGrid1->setFocus();
    if (col >= 0) XGrid1->setCurrentCell(row - 1, col);
  }

  TXGrid* XGrid1 = nullptr;
  TTextLbl* lblAllowableDeductionDateMessage = nullptr;
  TTextLbl* DeductionLbl = nullptr;
};

// The end of the path for a taxpayer who fails a condition: it stores nothing, and any answer goes
// on to 4901.
class TQ28_06 : public TItemScreen {
 public:
  explicit TQ28_06(QWidget* owner) : TItemScreen(owner, kCaption, 222, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>You are not entitled to claim a deduction for this year.<.>"});
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) { SetNextScreen(4901); };
  }
};

}  // namespace personalsuper_cpp

// The text "TQ28_01" is also the key that the questions pass to UnmarkForReview.
void RegisterPersonalSuperScreens() {
  using namespace personalsuper_cpp;
  RegisterScreen<TQ28_01>("TQ28_01");
  RegisterScreen<TQ28_04>("TQ28_04");
  RegisterScreen<TQ28_02>("TQ28_02");
  RegisterScreen<TQ28_05>("TQ28_05");
  RegisterScreen<TQ28_06>("TQ28_06");
}

}  // namespace ovix::shell
