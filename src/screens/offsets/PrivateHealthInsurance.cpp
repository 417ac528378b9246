// Item T5, the private health insurance tax offset: whether premiums were paid for an
// appropriate policy and whether the whole rebate came through the fund or Medicare;
// otherwise the table of policies, whose rows work out their own offset and the item's
// total, and the name of a fund that is not in the register ("OTH"). Every way out of
// the item leads to the child care rebate questions (2801).
#include <QEvent>
#include <QTableWidget>

#include "calc/SurchargeDays.h"
#include "checking/TextChecks.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/ItemOffsets.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace privatehealthinsurance_cpp {

// Two yes/no questions decide whether any rebate is still to be claimed; if so, a table of
// policies kept in field 813 is filled in. Leaving a cell of a row with both dates works that row
// out again through WorkOutHealthInsuranceRow, and the sum of the rows goes to field 106. Field
// 962 records that some row names the fund OTH, and so decides whether the screen for fund names
// comes next. Both table screens bind the same field, so their columns must stay in the same
// order. PolicyTableProblem serves both the leave check and the Next answer, which keeps the two
// in agreement.
constexpr const char* kCaption = "T5 - Tax Offsets - Private Health Insurance Rebate";
constexpr int kTable = 813, kColumns = 13, kRebate = 106, kOtherFund = 962;
// These values index the cells of a row as well as the entries of both display lists and of
// PolicyOrigins, so a column can only be moved by changing all of them together, along with
// kColumns.
enum Column { kStart = 0, kEnd = 1, kCover = 2, kFund = 3, kMembership = 4, kG = 5, kGross = 6, kMedicare = 7,
              kReduction = 8, kScheme = 9, kShare = 10, kOffset = 11, kFundName = 12 };
constexpr int kNextScreen = 2801;

// One entry for each column, in the order of the Column enum; the position is what ties a heading
// to its cells.
const std::vector<std::string> kPolicyDisplay = {
    "Start\rDate|2|2|10||F|F||-1|0|F|F|",
    "End\rDate|2|2|10||F|F||-1|0|F|F|",
    "Type of\rCover|2|0|1||F|F|1|A,H,C||||-1|0|F|F|",
    "Fund\rID|2|0|3||F|F|1|||||-1|0|",
    "M'Ship\rNo.|2|0|15||F|F|1|A..Z,a..z,0..9,!,@,$,%,&,(,),-,=,[,],;,:,',\",.,?,/,*, ,,||||-1|0|F|F|",
    "G|2|1|5||F|F||F||||-1|0|F|",
    "Gross Prem|2|1|5||F|F||F||||-1|0|F|",
    "M'care\rRebate|2|1|5||F|F||F||||-1|0|F|",
    "Red'n\rAmt|2|1|5||F|F||F||||-1|0|F|F|",
    "PHIIS Amt|2|1|5|0|F|F|0|F||||-1|0|F|F|",
    "Share %|2|1|3|0|F|F||F|0|100||-1|0|F|F|",
    "Tax Offset\rAmount|2|1|9||F|F|2|F||||-1|0|F|T|",
    "Other Fund\rDetails|2|0|30||T|F|0|||||-1|0|F|F|",
};

// The same list on the screen of other funds: only the fund's name can be typed.
const std::vector<std::string> kOtherFundDisplay = {
    "Start\rDate|2|2|10||T|F||-1|0|F|F|",
    "End\rDate|2|2|10||T|F||-1|0|F|F|",
    "C|2|0|1||T|F|1|A,H,C||||-1|0|F|F|",
    "Fund\rID|2|0|3||T|F|1|||||-1|0|",
    "M'ship\rNo.|2|0|15||T|F|1|||||-1|0|F|F|",
    "Amount shown\rat G|2|1|5||T|F||F||||-1|0|F|",
    "Total Premium\rPaid|2|1|5||T|F||F||||-1|0|F|",
    "M'care\rRebate|2|1|5||T|F||F||||-1|0|F|",
    "Premium reduction\rAmount|2|1|5||T|F||F||||-1|0|F|F|",
    "Phiis|2|1|5|0|T|F|0|F||||-1|0|F|F|",
    "Share|2|1|3|0|T|F||F|0|100||-1|0|F|F|",
    "Rebate\rAmount|2|1|9||T|F|2|F||||-1|0|F|T|",
    "Other Fund\rDetails|2|0|30||F|F|0|||||-1|0|F|F|",
};

// Where the columns of the policy table that a screen does not let be typed come from: the
// policies of the screen before on the screen of other funds' names, those names on the next
// screen, and each row's rebate worked out.
const std::vector<std::string>& PolicyOrigins() {
  // The list is built once, on the first call, and both table screens then share it. Being static,
  // it outlives the screens that are given it.
  static const std::vector<std::string> origins = [] {
    // Each column starts with the general text; the two columns with another origin are
    // overwritten below.
    std::vector<std::string> o(kColumns, PoliciesTypedEarlier("on the screen before", kCaption));
    o[kOffset] = "Ovix works out each policy's rebate from its amounts, its share and, for an amount of the old "
                 "scheme, its dates and cover.";
    o[kFundName] =
        std::string("the name of a fund outside the register (Fund ID OTH) is typed on the next screen (\"") +
        kCaption + "\"), which Next shows.";
    return o;
  }();
  return origins;
}

// Why an old incentive scheme amount typed above its limit becomes the limit.
constexpr const char* kSchemeLimit =
    "the old scheme pays at most $100 a year for ancillary cover, $350 for hospital and $450 for combined cover, for "
    "the days the policy ran.";
constexpr const char* kStartOutsideYear = "Start Date must be within current financial year";
constexpr const char* kEndBeforeStart = "End Date entered is before Start Date, please correct before proceeding";

// No value stands for a date that cannot be used, so callers treat text that is not a valid date
// like a date that was not entered.
std::optional<int> DateOf(const std::string& cell) {
  if (InvalidDateText(cell)) return std::nullopt;
  return dates::TryStrToDate(Trim(cell));
}
// Both ends count: 1 July and 30 June themselves are inside the year.
bool InYear(int date) { return date >= StartTaxYearDate() && date <= EndTaxYearDate(); }

// What the leave check of the policy table refuses, first failure first; nothing while
// walking back but an unregistered fund.
std::optional<std::string> PolicyTableProblem(const GridRows& rows, bool walkingBack) {
  // A row may hold fewer cells than there are columns; a cell beyond its end reads as empty
  // instead of being indexed out of range.
  const auto cell = [&rows](std::size_t r, int c) -> std::string {
    return static_cast<std::size_t>(c) < rows[r].size() ? rows[r][static_cast<std::size_t>(c)] : std::string();
  };
  const auto blank = [&](std::size_t r, int c) { return Trim(cell(r, c)).empty(); };
  // Fund codes are checked before anything else because this is the one rule that also holds while
  // walking back. The code is compared in capitals, so one typed in small letters passes, while
  // the message shows it as typed.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Stopping here leaves later rows unchecked for now. Going on, the next loop then reports the
    // missing share; walking back, the table is let through.
    if (!blank(r, kFund) && blank(r, kShare)) break;  // the share's message comes first
    if (!blank(r, kFund) && !IsHealthFundId(UpperCase(cell(r, kFund)))) {
      return cell(r, kFund) + " is an incorrect Health Fund Identification code.\rPlease check details of the Health "
                              "Fund Id and enter the correct code";
    }
  }
  // An unfinished table may be left backwards, so the rules for complete rows apply only when
  // going on.
  if (walkingBack) return std::nullopt;
  // The share is checked over the whole table first: a share missing in the third row is reported
  // before a start date missing in the first.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!blank(r, kFund) && blank(r, kShare)) return "You must enter your share %. Valid values are between 0 and 100";
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Spare rows at the end of the grid, or between policies, are no error.
    if (IsRowEmpty(rows[r])) continue;
    const std::optional<int> start = DateOf(cell(r, kStart)), end = DateOf(cell(r, kEnd));
    if (!start) return "Start Date must be entered.";
    if (blank(r, kG) && blank(r, kGross)) return "Either G or Gross Premium amount must be entered.";
    // Without a worked-out offset a row needs only its start date and an amount. The details below
    // are demanded once the row yields an offset.
    if (blank(r, kOffset)) continue;
    if (!end) return "End Date must be entered.";
    // The start must lie in the income year, while the end is only compared with the start. A
    // policy that starts and ends on the same day passes.
    if (!InYear(*start)) return kStartOutsideYear;
    if (*end < *start) return "Start Date cannot be greater than End Date.";
    if (blank(r, kCover)) return "Cover Type must be entered.";
    if (blank(r, kFund)) return "Fund ID must be entered.";
    if (blank(r, kMembership)) return "Membership Number must be entered.";
  }
  return std::nullopt;
}

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

// Taking the item off the return: the rebate, the table and the other-fund flag.
bool DeleteItem() { return DeleteItemFields({kRebate, kTable, kOtherFund}, true); }

// 5803: the policies and their rebate.
class TQr6_13 : public TOffsetScreen {
 public:
  TQr6_13(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(2);
    Grid = b.grid(kTable, kColumns, kPolicyDisplay, 605, 170);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->setRowCount(6);
    Grid->SetColumnOrigins(PolicyOrigins());
    TotalLbl = Text(b, {"<T1>Total rebate<.>    <T1><C5><V1><.>"});
    TotalLbl->setObjectName("TotalLbl");
    // The total is not part of the label's text: tag 1 is replaced by TotalText, so Total can
    // change the amount without building the label again.
    TotalLbl->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) {
      if (id == 1) tag = TotalText;
    };
    // The sections follow the columns, numbered one higher because columns count from 0: the fund
    // column, 3, shows s4.
    Help = b.note(
        tlkAttention,
        {"<s1>Start date: if your policy was ongoing enter 1 July <V99998>. Enter one line for each policy, in date "
         "order.",
         "<s2>End date: if your membership continues enter 30/06/<V99999>.",
         "<s3>Type of cover: H for hospital, A for ancillary, C for combined hospital and ancillary. A change of cover "
         "during the year is a new line.",
         "<s4>Fund ID: the fund's identification code, from the statement your fund sent you.",
         "<s5>Membership number: at most 15 characters.",
         "<s6>G: the amount shown at label G of your fund's statement.",
         "<s7>Gross premium: the premium before any reduction or rebate.",
         "<s8>Medicare rebate: a rebate Medicare paid you in cash or by cheque.",
         "<s9>Reduction amount: the premium reduction your fund gave you.",
         "<s10>PHIIS amount: an amount of the old private health insurance incentive scheme, in whole dollars.",
         "<s11>Share: your share of the policy; enter 100 for the full amount.",
         "<s12>Your calculated tax offset is displayed."});
    Help->setObjectName("HelpLbl");
    b.text({"The amount at G already reflects the rebate percentage set by the age of the oldest person covered by "
            "the policy. If you work the rebate out from your premiums instead, do so by hand and enter it at G."});
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int, int col) { ShowColumnHelp(col); });
    // Qt also sends this signal for changes made by the program; Busy keeps those from being
    // handled as typing. Qt counts rows from 0 and the grid's own cell methods from 1, hence the
    // added one.
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item && !Busy) CellEdited(item->column(), item->row() + 1);
    });
    // The target cell and the permission to move are passed by reference, so CellLeft can send the
    // cursor elsewhere or hold it back.
    Grid->OnExitCell = [this](int col, int row, int& toCol, int& toRow, bool& enter) {
      CellLeft(col, row, toCol, toRow, enter);
    };
    Grid->installEventFilter(this);
  }

  void FormShow() override {
    // WorkOutRow only ever checks this field. Without clearing it first, it would stay checked
    // after the last OTH row had been changed to another fund.
    SetFieldUnchecked(kOtherFund);
    WorkOutAll();
    InstallAnswers();
    // The rows are read and the direction is asked at the moment of leaving, not when the screen
    // is shown.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (const std::optional<std::string> problem = PolicyTableProblem(Grid->Rows(), WalkingBack())) {
        RefuseLeaving(this, *problem, Grid);
      }
    };
  }

  // The offset of every row and the total; field 962 checked when a row names "OTH".
  void WorkOutAll() {
    for (int r = 1; r <= Grid->rowCount(); ++r) WorkOutRow(r);
    Total();
  }

  // Next: the table is stored and the policies go to the return's health fund details;
  // a table the leave check then refuses stores nothing.
  void Answer() {
    // The flag and the rows are worked out afresh, because the last edit may not have gone through
    // CellLeft. The table is stored before the policy details are built, since that call is handed
    // no rows.
    UnmarkForReview(ClassName);
    SetFieldUnchecked(kOtherFund);
    WorkOutAll();
    // Asked with walkingBack false because this is the answer to Next, so the full set of rules
    // applies.
    if (!PolicyTableProblem(Grid->Rows(), false)) {
      StoreBoundControl(this, Grid);
      BuildHealthInsurancePolicyDetails();
    }
    // The next screen is set even when the table has a problem; the leave check then refuses the
    // move.
    SetNextScreen(FieldChecked(kOtherFund) ? 5804 : kNextScreen);
  }

  TXGrid* Grid = nullptr;
  TTextLbl* TotalLbl = nullptr;
  TTextLbl* Help = nullptr;

 protected:
  // The event is only observed and still goes to the base class. Without a current cell the column
  // is -1, which ShowColumnHelp ignores.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == Grid && e->type() == QEvent::FocusOut) ShowColumnHelp(Grid->currentColumn());
    return TOffsetScreen::eventFilter(watched, e);
  }

 private:
  void ShowColumnHelp(int col) {
    if (col >= 0) Help->SetCurrentSection(col + 1);
  }
  // Writes by the program go through here with Busy, so that the itemChanged handler does not take
  // them for typing and run CellEdited again.
  void SetCell(int col, int row, const std::string& text) { SetGridCell(Grid, Busy, col, row, text); }
  bool Blank(int col, int row) const { return Grid->IsCellEmpty(col, row); }

  // The row is copied out, changed in place by the calculation and written back whole, since typed
  // cells can change too: a scheme amount above its limit comes back as the limit.
  void WorkOutRow(int row) {
    std::vector<std::string> cells(kColumns);
    for (int c = 0; c < kColumns; ++c) cells[static_cast<std::size_t>(c)] = Grid->Cell(c, row);
    bool other = false;
    WorkOutHealthInsuranceRow(cells, other);
    // The flag belongs to the whole table, so a row without OTH must not uncheck it; the callers
    // that work out every row clear it beforehand.
    if (other) SetFieldChecked(kOtherFund);
    for (int c = 0; c < kColumns; ++c) SetCell(c, row, cells[static_cast<std::size_t>(c)]);
  }

  void Total() {
    const Extended total = HealthInsuranceTotal(Grid->Rows());
    // A total of zero leaves the field empty rather than holding 0.
    if (total > 0) SetFieldVal(kRebate, total);
    else ClearField(kRebate);
    TotalText = FormatMoney(total, 0);
    // The new TotalText reaches the label through its tag only when the text is laid out again.
    TotalLbl->Relayout();
    TotalLbl->update();
  }

  // The dates come first; an amount at G wins over a gross premium.
  void CellEdited(int col, int row) {
    // Until a row has at least one of its dates, whatever is typed into its other cells is wiped
    // at once.
    if (Blank(kStart, row) && Blank(kEnd, row)) {
      SetCell(col, row, "");
      return;
    }
    // With 300 at G, typing 1000 as gross premium wipes the 1000 and keeps the 300. To use the
    // gross premium, G has to be emptied first. This step must come before the next one, which
    // would otherwise empty G instead.
    if (!Blank(kG, row)) {
      SetCell(kGross, row, "");
      SetCell(kReduction, row, "");
    }
    if (!Blank(kGross, row)) SetCell(kG, row, "");
  }

  void CellLeft(int col, int row, int& toCol, int& toRow, bool& enter) {
    (void)col;
    // The dates are checked on leaving any cell of the row, not just a date cell, so a wrong date
    // cannot be passed over by moving on from another column.
    const std::optional<int> start = DateOf(Grid->Cell(kStart, row)), end = DateOf(Grid->Cell(kEnd, row));
    if (start && !InYear(*start)) {
      Refuse(kStartOutsideYear, kStart, row, enter);
      return;
    }
    if (start && end && *end < *start) {
      Refuse(kEndBeforeStart, kEnd, row, enter);
      return;
    }
    // A row is worked out only when both dates can be read; until then its offset and the total
    // stay as they were.
    if (!start || !end) return;
    // A copy from before the calculation lets the grid find the cells it rewrote. Only the scheme
    // column has a reason to show for it.
    const GridRows before = Grid->Rows();
    WorkOutRow(row);
    Grid->NoteRewrittenCells(before, [](int c) { return c == kScheme ? std::string(kSchemeLimit) : std::string(); });
    Total();
    // Skipping cells makes sense only when moving along a row that has an amount at G.
    if (toRow != row || Blank(kG, row)) return;
    // The cursor goes one column past the cell that is not needed: from gross premium to the
    // Medicare rebate, and below from the reduction to the scheme amount.
    if (toCol == kGross) {
      ShowInfo("As you have entered an amount shown at G, gross premium is not required.");
      SetCell(kGross, row, "");
      toCol = kMedicare;
    } else if (toCol == kReduction) {
      ShowInfo("As you have entered an amount shown at G, premium reduction amount is not required.");
      SetCell(kReduction, row, "");
      toCol = kScheme;
    }
  }

  // A wrong date: the error box, the date emptied, the cursor kept in the cell left.
  void Refuse(const char* message, int dateCol, int row, bool& enter) {
    // The emptied date need not be in the cell being left: leaving the cover column can empty the
    // start date.
    ShowMessageBox(message, mtError, cbOK);
    SetCell(dateCol, row, "");
    enter = false;
  }

  std::string TotalText;
  bool Busy = false;
};

// 5804: the name of each fund that is not in the register.
class TQR6_15 : public TOffsetScreen {
 public:
  TQR6_15(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(4);
    // Bound to the same field as the policy table, so the names typed here become part of the
    // stored policies.
    Grid = b.grid(kTable, kColumns, kOtherFundDisplay, 605, 170);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    Grid->SetColumnOrigins(PolicyOrigins());
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { RowClicked(row + 1); });
  }
  void FormShow() override {
    // The stored table is one flat list, 13 entries to a policy. Five policies give 65 / 13 + 1 =
    // 6 rows, one of them spare; two give 3, raised to the minimum of 4.
    if (const StringList* list = GetFieldLst(kTable); list && !list->empty()) {
      Grid->setRowCount(std::max<int>(4, static_cast<int>(list->size()) / kColumns + 1));
    }
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Walking back is allowed with names still missing. Going on, the first OTH row without a
      // name refuses it; 0 means there is none, as the grid counts rows from 1.
      if (WalkingBack()) return;
      if (UnnamedOtherFundRow(Grid->Rows(), kFund, kFundName) != 0) RefuseLeaving(this, NoOtherFundNameMessage, Grid);
    };
  }
  // Only a fund outside the register keeps a name.
  void RowClicked(int row) {
    Grid->SetColumnEditable(kFundName);
    if (Trim(Grid->Cell(kFund, row)) != "OTH") Grid->SetCell(kFundName, row, "");
  }
  TXGrid* Grid = nullptr;
};

}  // namespace privatehealthinsurance_cpp

// Ties each screen's text to what its buttons do and registers it by name. The handlers run later,
// when the taxpayer answers.
void RegisterPrivateHealthInsuranceScreens() {
  using namespace privatehealthinsurance_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 214,
        {"<T1>Did you, or your employer on your behalf, pay the premium for an appropriate <C12;T5;J214>private health "
         "insurance<.;T1> policy in <V99998>-<V99999>?<.>",
         "",
         "If two people paid the premiums of one policy, each of them can claim their proportion of the tax offset."});
    s.yes = [] { GotoScreenId(5802); };
    s.no = [] {
      // The deletion can be declined. The review mark is removed only when the item really went,
      // but the interview goes on either way.
      if (DeleteItem()) UnmarkForReview("TQR6_10");
      GotoScreenId(kNextScreen);
    };
    RegisterOffsetScreen("TQR6_10", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 1019,
        {"<T1>Did you receive your full entitlement to the private health insurance rebate from all your health funds "
         "or Medicare?<.>",
         "",
         "If the amount at label G of every statement from your funds is 0 or blank, you received your full "
         "entitlement: answer Yes."});
    // A rebate already received in full leaves nothing to claim here, so policies entered earlier
    // are offered for deletion.
    s.yes = [] {
      DeleteItem();
      GotoScreenId(kNextScreen);
    };
    s.no = [] { GotoScreenId(5803); };
    RegisterOffsetScreen("TQR6_11", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 1022,
                                 {"Complete the table below in respect of each health fund for which you, or your "
                                  "employer on your ",
                                  "behalf, paid a premium."});
    // Next runs Answer of the screen on display, which chooses between the fund names and the end
    // of the item.
    s.next = AnswerOfShownScreen<TQr6_13>();
    RegisterOffsetScreen<TQr6_13>("TQr6_13", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 451, OtherFundNamesText);
    s.next = [] { SetNextScreen(kNextScreen); };
    RegisterOffsetScreen<TQR6_15>("TQR6_15", s);
  }
}

}  // namespace ovix::shell
