// Items 1 to 4: salary or wages (one table row a payer, with the lump sums of item 3),
// the main occupation, allowances and other work income, and eligible termination
// payments (one worksheet a payment summary).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "platform/qt/QtText.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/OccupationLbl.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace salarywages_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

// The doubled ampersand is how Qt text shows a plain & where a single one would mark a shortcut
// key.
constexpr const char* kSalaryCaption = "1 && 3 - Income - Salary or Wages";
constexpr const char* kAllowancesCaption = "2 - Income - Allowances, Earnings, Tips, Director's Fees, etc.";
constexpr const char* kEtpCaption = "4 - Income - Eligible Termination Payments";

// The payer table: ABN, name, gross salary, lump sum A, its type, lump sum B, tax
// withheld and a spare cell.
const std::vector<std::string> kPayerColumns = {
    "Payer's ABN\r(Sent to the Fiscora)|2|3|11|1520|F|F|-1|||||-1|0|F|F|",
    "Name|0|0|30|0|T|F|0|||||-1|0|F|F|",
    "Gross\rSalary|2|1|8|1521|F|F||F||||-1|0|F|F|",
    "Lump\rSum A|2|1|8|1522|F|F||F||||-1|0|F|F|",
    "\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|",
    "Lump\rSum B|2|1|8|1523|F|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|11|1524|F|F|0|F|0|99999999||-1|0|F|F|",
    "NOT USED FOR OVIX|2|1|30|0|T|F||F||||-1|0|F|F|",
};
// Positions of the columns in kPayerColumns, counted from 0. The list of widths in TQ03_07 follows
// the same order, so a column that is added or moved must change in all three places.
enum { kAbn = 0, kName = 1, kGross = 2, kLumpA = 3, kType = 4, kLumpB = 5, kTax = 6, kSpare = 7 };
// Where the payer's name comes from (the column is not typed in).
constexpr const char* kNameOrigin =
    "the payer's name comes from last year's return or an import from a record keeping tool; type the payer's ABN "
    "and the amounts in the other columns.";

// TQ03_11 reaches these columns by bare number: 0 is the description, 1 the gross amount and 2 the
// tax withheld.
const std::vector<std::string> kAllowanceColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1590|F|F|0|||||-1|0|F|F|",
    "Gross\rReceived|2|1|8|1591|F|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|10|1592|F|F||F||||-1|0|F|F|",
};

// Deleted by No on the salary question.
const std::vector<int> kSalaryFields = {38, 39, 587, 2299, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                                        50, 51, 52, 53, 54, 57, 58, 59, 60, 404};

// The %s stands for the column's name and is filled in by MissingTax. It must stay in the text,
// because the replacement there throws when the mark isn't found.
constexpr const char* kMissingTax =
    "You have entered an amount of %s without showing an amount\rof Tax Withheld.  Please enter the amount of Tax "
    "Withheld as shown on\ryour payment Summary. If no tax was withheld, please enter '0' in\rthe Tax Withheld Column.";
constexpr const char* kTaxAboveIncome =
    "The amount you entered at \"Tax Withheld\" exceeds the amount of income shown. Please check your payment summary "
    "to ensure that you have entered the correct amounts, or check the amounts with the payer.";

// Why the payer table emptied a cell.
constexpr const char* kTaxEmptied =
    "Tax Withheld emptied: it is kept only beside an amount of Gross Salary, Lump Sum A or Lump Sum B.";
constexpr const char* kTypeEmptied = "Type emptied: a type is kept only beside an amount of Lump Sum A.";

// Puts the column's name in place of the two characters %s, so that one text serves Gross Salary,
// Lump Sum A and Lump Sum B.
std::string MissingTax(const char* column) {
  std::string m = kMissingTax;
  m.replace(m.find("%s"), 2, column);
  return m;
}

// Does nothing when there is no frame window, so a screen can be driven without one.
void SaveShownScreen() {
  if (FrameWnd) FrameWnd->SaveScreen();
}

// ---- 501 to 504, salary or wages ----

// The broad occupations in order of first appearance, each with its particular ones.
struct TOccupations {
  // Kept beside the map because the map sorts its keys, while the drop down must keep the order in
  // which the broad names first appear.
  std::vector<std::string> broad;
  // Holds an entry only for a broad occupation that has particular ones. Look names up with find,
  // as BroadChange does, and treat a missing entry as an empty second list.
  std::map<std::string, std::vector<std::string>> particular;
};

// The list is built at the first call and shared from then on. The returned reference stays valid
// for the rest of the run.
const TOccupations& Occupations() {
  static const TOccupations list = [] {
    TOccupations o;
    std::vector<std::string> descriptions;
    FillOccupationList(descriptions);
    for (const std::string& d : descriptions) {
      // Each description is cut at its first bar: "Clerk|Payroll" would give the broad name
      // "Clerk" and the particular name "Payroll". A description without a bar is a broad
      // occupation by itself and adds nothing to the map.
      const std::size_t bar = d.find('|');
      const std::string broad = bar == std::string::npos ? d : d.substr(0, bar);
      // Several descriptions can share a broad name, so it is added only the first time it turns
      // up.
      if (std::find(o.broad.begin(), o.broad.end(), broad) == o.broad.end()) o.broad.push_back(broad);
      if (bar != std::string::npos) o.particular[broad].push_back(d.substr(bar + 1));
    }
    return o;
  }();
  return list;
}

// Two linked drop downs for the main occupation. The broad choice fills the second list, both
// together give the occupation code, and the code's category picks the section of the label below.
// Fields 587 and 2299 hold the two names from which FormShow restores the choice; fields 38 and 39
// are derived from them in StoreOccupation.
class TQ03_03a : public TIncomeScreen {
 public:
  explicit TQ03_03a(QWidget* owner) : TIncomeScreen(owner, kSalaryCaption, 637, TAnswerKind::Next) {
    if (GetFieldType(38) != dtNumeric) SetFieldType(38, dtNumeric);  // the code is a number
    TScreenBuilder b(this);
    const TTextLbl* heading =
        Text(b, {"<S12;T1>What was your main salary or wage occupation?<.>", "",
                 "Choose the occupation that best describes the job from which you earned most of your salary "
                 "or wages. Where a second list offers more particular occupations, choose one of them too."});
    const int y = heading->y() + heading->height() + 8;
    auto* broadCaption = new QLabel("Occupation:", this);
    broadCaption->setGeometry(10, y + 3, 150, 18);
    cmbBroad = new QComboBox(this);
    cmbBroad->setObjectName("cmbBroad");
    cmbBroad->setGeometry(170, y, 300, 24);
    auto* particularCaption = new QLabel("Particular occupation:", this);
    particularCaption->setGeometry(10, y + 35, 150, 18);
    cmbParticular = new QComboBox(this);
    cmbParticular->setObjectName("cmbParticular");
    cmbParticular->setGeometry(170, y + 32, 300, 24);
    for (const auto& o : Occupations().broad) cmbBroad->addItem(ToQt(o));
    // Qt makes the first item added to an empty combo box the current one, so the choice is taken
    // away again. The signals are connected further down, which keeps this filling from running
    // BroadChange before the label exists.
    cmbBroad->setCurrentIndex(-1);
    cmbBroad->setMaxVisibleItems(20);
    b.at(10, y + 72);
    OccupationLbl = AddOccupationLbl(b);
    OccupationLbl->OnScreenClick = [this](TTextLbl*, int screenId) { OccupationLblScreenClick(screenId); };
    OccupationLbl->hide();
    // From here on a change of either list updates the label. Both handlers use OccupationLbl, so
    // the connections must come after the label is created.
    QObject::connect(cmbBroad, &QComboBox::currentIndexChanged, this, [this](int) { BroadChange(); });
    QObject::connect(cmbParticular, &QComboBox::currentIndexChanged, this, [this](int) { UpdateOccupationLbl(); });
    // Typed names find their occupation, blanks and all; Backspace, or a blank typed first,
    // takes the choice away.
    AttachComboTypeAhead(cmbBroad, &BroadTyped, [this] { BroadChange(); });
    // The typed text is kept in a member handed over by address, and a separate one for each list
    // keeps the two searches apart.
    AttachComboTypeAhead(cmbParticular, &ParticularTyped, [this] { UpdateOccupationLbl(); });
    // With nothing chosen yet, this leaves the second list empty and disabled and the label
    // hidden.
    BroadChange();
  }
  // The order matters: the broad occupation must be set and its particular names loaded before the
  // particular one can be found. A stored name that is no longer in the list gives index -1, which
  // shows as no choice.
  void FormShow() override {
    cmbBroad->setCurrentIndex(cmbBroad->findText(ToQt(FieldAsText(587))));
    // Called outright because Qt sends no change signal when the index stays the same, for
    // instance when the screen is shown again with the same occupation.
    BroadChange();
    cmbParticular->setCurrentIndex(cmbParticular->findText(ToQt(FieldAsText(2299))));
    UpdateOccupationLbl();
    AnswerHandler = [this](QObject*) {
      UnmarkForReview("TQ03_03a");
      StoreOccupation();
      SetNextScreen(504);
    };
    // Holds the user on the screen only when the second list has names and none is chosen. Going
    // back is let through, and so is a screen with no broad occupation or with one that has no
    // particular names, since the second list is empty then.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      if (cmbParticular->count() == 0 || cmbParticular->currentIndex() >= 0) return;
      ScreenValid = false;
      ShowInfo("As you have selected a broad occupation category you must also choose a more particular occupation "
               "in the second drop down menu.");
      cmbParticular->setFocus();
    };
  }
  std::string Broad() const { return FromQt(cmbBroad->currentText()); }
  // Gives an empty string when nothing is chosen; the callers take that to mean that the broad
  // name stands alone.
  std::string Particular() const { return cmbParticular->currentIndex() < 0 ? "" : FromQt(cmbParticular->currentText()); }
  void BroadChange() {
    // Clearing and filling the list would otherwise signal index changes and update the label from
    // a half-filled list. With the signals held back, the label is updated once, at the end.
    const QSignalBlocker quiet(cmbParticular);
    cmbParticular->clear();
    const auto& p = Occupations().particular;
    // With no broad choice the lookup is skipped and the end iterator used, so the second list
    // stays empty just as for a broad name without particular ones.
    const auto it = cmbBroad->currentIndex() < 0 ? p.end() : p.find(Broad());
    if (it != p.end()) {
      for (const auto& name : it->second) cmbParticular->addItem(ToQt(name));
    }
    // Adding the first name has made it current, so it must be unset; otherwise the leave check
    // would take it for the user's own choice.
    cmbParticular->setCurrentIndex(-1);
    cmbParticular->setEnabled(cmbParticular->count() > 0);
    UpdateOccupationLbl();
  }
  // Joins the names with the same bar that Occupations cuts at, because the code is looked up by
  // the whole description. Without a broad choice the result is -1, and StoreOccupation stores no
  // negative code.
  int Code() const {
    if (cmbBroad->currentIndex() < 0) return -1;
    const std::string particular = Particular();
    return OccupationCode(particular.empty() ? Broad() : Broad() + "|" + particular);
  }
  void UpdateOccupationLbl() {
    const std::string particular = Particular();
    const int category = OccupationCategory(Code(), particular.empty() ? Broad() : Broad() + "|" + particular);
    // Sections are numbered from 1 to OccupationGroupCount. A category outside that range has no
    // section to show, so the label is hidden rather than left on the section of an earlier
    // choice.
    if (category >= 1 && category <= OccupationGroupCount) {
      OccupationLbl->SetCurrentSection(category);
      OccupationLbl->Relayout();
      OccupationLbl->show();
    } else {
      OccupationLbl->hide();
    }
  }
  // Writes both names, the joined text and the code together, so that the four fields describe the
  // same choice. Used on Next and before following the label's link.
  void StoreOccupation() {
    for (int f : {587, 2299, 39}) ClearField(f);
    const std::string broad = cmbBroad->currentIndex() < 0 ? "" : Broad();
    const std::string particular = Particular();
    SetFieldStr(587, broad);
    SetFieldStr(2299, particular);
    // Field 39 takes the names joined by a blank, not a bar, and cut to 44 bytes: "Clerk" and
    // "Payroll" would become "Clerk Payroll". The full names remain in 587 and 2299, which is why
    // FormShow reads those and not this one.
    SetFieldStr(39, (particular.empty() ? broad : broad + " " + particular).substr(0, 44));
    const int code = Code();
    // A code of 0 is stored like any other; only a negative result clears the field, so that the
    // code of an earlier choice can't linger.
    if (code >= 0) SetFieldInt(38, code);
    else ClearField(38);
  }
  // The link of the occupation label: the summary of the occupation, and back here.
  void OccupationLblScreenClick(int screenId) {
    if (!FrameWnd) return;
    // Must come before the jump: on return FormShow sets both lists from the stored fields, and an
    // unsaved choice would be lost.
    StoreOccupation();
    FrameWnd->SummaryReturnScreenId = InterviewScreenId;
    GotoScreenId(screenId);
  }
  QComboBox* cmbBroad = nullptr;
  QComboBox* cmbParticular = nullptr;
  std::string BroadTyped, ParticularTyped;
  TTextLbl* OccupationLbl = nullptr;
};

// The payer table behind field 404. RowEdited tidies a row as it is typed, PayerTableCheck
// examines the used rows when the user leaves, and Answer saves and totals the table before going
// on to item 2.
class TQ03_07 : public TIncomeScreen {
 public:
  explicit TQ03_07(QWidget* owner) : TIncomeScreen(owner, kSalaryCaption, 16, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter the details of each payment summary in the table below:<.>",
             "one row a payer, with the amounts exactly as the payment summary shows them."});
    Grid = b.grid(404, 8, kPayerColumns, 605, 200);
    Grid->setObjectName("XGrid1");
    // The headings in kPayerColumns break over two lines at their \r.
    Grid->TitleLines = 2;
    // The ABN column holds a whole formatted number ("53 824 410 250"); the spare cell is not shown.
    SetColumnWidths(Grid, {115, 120, 80, 70, 45, 70, 80, 0});
    Grid->SetColumnOrigin(kName, kNameOrigin);
    TypeHint = b.note(tlkAttention,
                      {"<s1>Select <T1>R<.> in the Type column when you left the job because of a bona fide "
                       "redundancy, invalidity or an approved early retirement scheme, and <T1>T<.> for any other "
                       "lump sum A."});
    TypeHint->hide();
    // The hint on R and T shows only after a click in the Type column; a click in another column
    // hides it again.
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int, int col) { TypeHint->setVisible(col == kType); });
    // Qt counts item rows from 0, while the grid's own cell calls count from 1, hence the added 1.
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item) RowEdited(item->row() + 1);
    });
  }
  void FormShow() override {
    // Each visit starts afresh, so the warning about tax above income can appear again.
    warned_ = false;
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) { PayerTableCheck(); };
  }
  // Save first, then total, then move on: the total takes no grid as an argument, so the rows just
  // typed have to be stored before it runs.
  void Answer() {
    UnmarkForReview(GetReviewKey());
    SaveShownScreen();
    TotalSalaryWagesTable();
    SetNextScreen(601);
  }
  // A row without income keeps no tax withheld, and one without lump sum A no type; the user
  // is told beside the row what was emptied and why.
  void RowEdited(int row) {
    // SetCell changes an item and would call RowEdited again from within itself; the blocker stops
    // that until the method returns.
    const QSignalBlocker quiet(Grid);
    std::string why;
    int noteAt = -1;
    // Any one of the three amounts is enough to keep the tax. If a row has gross salary and lump
    // sum A and only the lump sum is deleted, the tax stays and just the type is emptied.
    if (!CellFilled(Grid, kGross, row) && !CellFilled(Grid, kLumpA, row) && !CellFilled(Grid, kLumpB, row) &&
        !Grid->Cell(kTax, row).empty()) {
      Grid->SetCell(kTax, row, "");
      why = kTaxEmptied;
      noteAt = kTax;
    }
    if (!CellFilled(Grid, kLumpA, row) && !Grid->Cell(kType, row).empty()) {
      Grid->SetCell(kType, row, "");
      // Both cells can be emptied by one edit. In a row with only lump sum A, type R and tax,
      // deleting the lump sum removes the tax and the type; the two reasons are joined by a blank
      // and the note is placed at the Type cell, which was set last.
      why += (why.empty() ? "" : " ") + std::string(kTypeEmptied);
      noteAt = kType;
    }
    if (noteAt >= 0) Grid->NoteChangedCell(noteAt, row, why);
  }
  // Keeps the user on the screen and puts the cursor in the cell to be corrected before the
  // message appears. It also sets warned_, which the last part of PayerTableCheck reads.
  void Refuse(const std::string& message, TMsgDlgType type, int col, int row) {
    ScreenValid = false;
    warned_ = true;
    AnswerHandler = [this](QObject*) { Answer(); };
    FocusCell(Grid, col, row);
    ShowMessageBox(message, type, cbOK);
  }
  // Stops at the first problem, so the user sees one message at a time. The first loop looks for
  // missing entries and runs at each attempt to leave; the second compares tax with income and can
  // be passed by trying again.
  void PayerTableCheck() {
    const std::vector<int> rows = UsedRows(Grid);
    for (int r : rows) {
      const bool gross = CellFilled(Grid, kGross, r), lumpA = CellFilled(Grid, kLumpA, r);
      const bool lumpB = CellFilled(Grid, kLumpB, r), tax = CellFilled(Grid, kTax, r);
      // A row without any income, such as one with only an ABN, isn't checked for tax or type.
      if (!gross && !lumpA && !lumpB) continue;
      if (gross && !tax) return Refuse(MissingTax("Gross Salary"), mtInformation, kTax, r);
      if (lumpA && !tax) return Refuse(MissingTax("Lump Sum A"), mtInformation, kTax, r);
      if (lumpB && !tax) return Refuse(MissingTax("Lump Sum B"), mtInformation, kTax, r);
      // Only an amount above zero needs a type; a lump sum A entered as 0 passes without one.
      if (lumpA && CellAmount(Grid, kLumpA, r) > 0 && !CellFilled(Grid, kType, r)) {
        return Refuse("Type code must be present when Lump Sum A is present.", mtInformation, kType, r);
      }
    }
    // Tax above income is a warning and not a bar: once a refusal has been shown on this visit,
    // the comparison is left out and the user can go on with the amounts as they are.
    if (warned_) return;
    for (int r : rows) {
      const Extended income = CellAmount(Grid, kGross, r) + CellAmount(Grid, kLumpA, r) + CellAmount(Grid, kLumpB, r);
      // Both sides are compared in ten-thousandths. With an income of 1,000 and tax of 1,200 it is
      // 10,000,000 against 12,000,000 and the row is refused; tax equal to the income passes.
      if (TenThousandths(income) < CellAmount(Grid, kTax, r) * 10000) {
        return Refuse(kTaxAboveIncome, mtWarning, kTax, r);
      }
    }
  }
  TXGrid* Grid = nullptr;
  TTextLbl* TypeHint = nullptr;

 private:
  bool warned_ = false;  // a refusal was shown on this visit
};

// ---- 601 and 602, allowances ----

class TQ03_11 : public TIncomeScreen {
 public:
  explicit TQ03_11(QWidget* owner) : TIncomeScreen(owner, kAllowancesCaption, 658, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter each allowance or payment in the table below:<.>"});
    Grid = b.table(405, kAllowanceColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {340, 110, 110});
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (!item) return;
      const int row = item->row() + 1;
      // Tax is kept only beside a gross amount, as in the payer table, but here the cell is
      // emptied without a note. The blocker keeps the emptying from calling this handler again.
      if (!CellFilled(Grid, 1, row) && !Grid->Cell(2, row).empty()) {
        const QSignalBlocker quiet(Grid);
        Grid->SetCell(2, row, "");
      }
    });
  }
  void FormShow() override {
    // The totals come straight from the grid's columns: gross goes to field 56 and tax withheld to
    // field 55. Each field is cleared before its new total is written.
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      ClearField(56);
      SetFieldVal(56, Grid->ColumnTotal(1), true);
      ClearField(55);
      SetFieldVal(55, Grid->ColumnTotal(2), true);
      SetNextScreen(701);
    };
    LeaveCheckHandler = [this](QObject*, bool&) { AllowanceTableCheck(); };
  }
  // Keeps no record that a message was shown, so in this table a refused row must be corrected
  // before the user can go on.
  void Refuse(const std::string& message, TMsgDlgType type, int col, int row) {
    ScreenValid = false;
    FocusCell(Grid, col, row);
    ShowMessageBox(message, type, cbOK);
  }
  // Goes through the used rows and stops at the first problem. The order counts: by the time the
  // amounts are compared, a row with a gross amount is known to have its tax filled in too.
  void AllowanceTableCheck() {
    for (int r : UsedRows(Grid)) {
      const bool gross = CellFilled(Grid, 1, r), tax = CellFilled(Grid, 2, r);
      if (gross && !tax) {
        return Refuse("You have entered an amount in the \"Gross Received\" column without showing an amount of Tax "
                      "Withheld. Please enter the amount of Tax Withheld as shown on your payment summary. If no tax "
                      "was withheld, please enter '0' in the Tax Withheld column.",
                      mtInformation, 2, r);
      }
      if (CellFilled(Grid, 0, r) && !gross) {
        return Refuse("All columns of the table must be completed if a description is entered", mtInformation, 1, r);
      }
      // Tax has to be below the gross amount, not equal to it: with 500 received, tax of 499
      // passes and 500 is refused. The payer table is looser and lets equal amounts through.
      if (!(TenThousandths(CellAmount(Grid, 1, r)) > CellAmount(Grid, 2, r) * 10000)) {
        return Refuse(kTaxCannotExceedIncome, mtWarning, 2, r);
      }
    }
  }
  TXGrid* Grid = nullptr;
};

// ---- 701 to 703, eligible termination payments ----

constexpr int kEtpWorksheet = 2;

// The gate to the worksheets of item 4: Yes leads to the first payment summary, No removes what
// was entered and goes on to 801.
class TQ03_08 : public TIncomeScreen {
 public:
  explicit TQ03_08(QWidget* owner) : TIncomeScreen(owner, kEtpCaption, 1169, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Did you receive an eligible termination payment (ETP)?<.>", "",
             "An ETP is a lump sum paid when you left a job (such as a golden handshake, a payment for unused "
             "sick leave or a redundancy payment above the tax-free amount), a lump sum from a superannuation "
             "fund, or a death benefit paid to you after someone died.", "",
             "You need the ETP payment summary of each payment: Ovix asks for one at a time."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreenId(702);
      } else if (sender == FrameWnd->BtnNo) {
        DeleteItemFields({61, 62, 63, 550, 753}, true);  // kept or not, the interview goes on
        // Runs after the deletion so that the totals are worked out from what is left.
        TotalWorksheet(kEtpWorksheet);
        GotoScreenId(801);
      }
    };
  }
};

// The order is tied to the fields: entry i is bound to field 715 + i and placed at typeAt[i], so
// the entries can't be rearranged by themselves.
constexpr const char* kEtpTypes[] = {"Employer payments excluding death benefit payments", "Death benefit",
                                     "Superannuation fund - no untaxed element",
                                     "Superannuation fund - with untaxed element"};
// Bound in this order to fields 730 and 731.
constexpr const char* kPaymentTypes[] = {"Payer ETP payment summary", "Superannuation ETP payment summary"};

// The components in the order of the payment summary: field and caption.
struct TComponent {
  int field;
  const char* caption;
};
// The position in this list sets both the place on the screen and the index in Components. The
// excessive component must remain the ninth entry, since the constructor takes Components[8] for
// it.
constexpr TComponent kComponents[] = {
    {729, "CGT exempt component"},        {722, "Non-qualifying component"},
    {723, "Undeducted contributions"},    {725, "Concessional component"},
    {726, "Pre-July 83 component"},       {727, "Post-June 83 component - untaxed"},
    {728, "Post-June 83 component - taxed"}, {724, "Post-June 1994 invalidity component"},
    {721, "Excessive component"},
};

// One ETP payment summary, with its boxes bound to worksheet fields. Check boxes with the same
// "group" property exclude each other, the dependant question follows the death benefit box, and
// WorksheetCheck decides on leaving whether the worksheet is blank, complete or to be refused.
class TQ03_08a : public TIncomeScreen {
 public:
  explicit TQ03_08a(QWidget* owner) : TIncomeScreen(owner, kEtpCaption, 661, TAnswerKind::Next) {
    VertScrollIncrement = 99;
    AutoTabOrder = false;
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter the details of one ETP payment summary:<.>"});
    int y = 34;
    Payer = Box(b, 10, y, "Payer:", 710, ntNone, 300);
    Payer->SetMaxLength(40);
    Payer->SetFiscoraDataType(fdText);
    y += 28;
    Death = b.at(10, y).check(711, "Are the payments to be shown on this worksheet death benefits?", 600);
    y += 22;
    Dependant = b.at(30, y).check(712, "Were you a dependant of the deceased at the time of death or of payment?", 580);
    y += 26;
    DatePaid = Box(b, 10, y, "Date paid:", 713, ntDate, 100, 180);
    TaxWithheld = Box(b, 320, y, "Tax withheld:", 714, ntCurrency, 110, 120);
    TaxWithheld->SetMaxLength(9);
    y += 28;
    Box(b, 10, y, "Date employment started:", 732, ntDate, 100, 180);
    y += 28;
    Heading(10, y, "Type of ETP:");
    y += 18;
    // The employer's payments and death benefits share a row; the two fund kinds have one each.
    const QPoint typeAt[4] = {{10, y}, {375, y}, {10, y + 22}, {10, y + 44}};
    for (int i = 0; i < 4; ++i) {
      Types[i] = b.at(typeAt[i].x(), typeAt[i].y()).check(715 + i, kEtpTypes[i], i == 1 ? 245 : 360);
      // CheckBoxGroupOf compares this property to find the boxes that exclude each other. The
      // death benefit and dependant boxes get none, so they stay independent.
      Types[i]->setProperty("group", "type");
    }
    y += 68;
    auto* paymentCaption = new QLabel("Payment type:", this);
    paymentCaption->setGeometry(10, y + 2, 110, 18);
    for (int i = 0; i < 2; ++i) {
      PaymentTypes[i] = b.at(i == 0 ? 125 : 350, y).check(730 + i, kPaymentTypes[i], i == 0 ? 220 : 270);
      PaymentTypes[i]->setProperty("group", "payment");
    }
    y += 28;
    DaysBefore = Box(b, 10, y, "Service days before 1/7/83:", 719, ntNumeric, 80, 200);
    DaysBefore->SetMaxLength(5);
    DaysAfter = Box(b, 320, y, "Service days after 30/6/83:", 720, ntNumeric, 80, 200);
    DaysAfter->SetMaxLength(4);
    y += 28;
    Heading(10, y, "Components of ETP:");
    y += 18;
    // Fills two columns from left to right. Entry 5, for example, falls in column 1 and row 2, so
    // its caption starts at x = 10 + 308 = 318 and 52 below the first row; the ninth entry stands
    // alone in the fifth row.
    for (std::size_t i = 0; i < std::size(kComponents); ++i) {
      const int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
      TTaxEdit* e = Box(b, 10 + col * 308, y + row * 26, kComponents[i].caption, kComponents[i].field, ntCurrency, 80, 222);
      e->SetMaxLength(8);
      Components[i] = e;
    }
    Excessive = Components[8];
    // Uses clicked and not toggled: clicked comes from the user's action only, so values set by
    // code don't disturb the group, and the unchecking in CheckBoxGroupOf doesn't set off further
    // calls.
    for (QCheckBox* box : Types) {
      QObject::connect(box, &QCheckBox::clicked, this, [box](bool) { CheckBoxGroupOf(box); });
    }
    for (QCheckBox* box : PaymentTypes) {
      QObject::connect(box, &QCheckBox::clicked, this, [box](bool) { CheckBoxGroupOf(box); });
    }
    // Here toggled is wanted, as it also fires when code changes the box, and the dependant
    // question must follow in that case too.
    QObject::connect(Death, &QCheckBox::toggled, this, [this](bool) { DeathClick(); });
    Excessive->OnExit = [this] { ExcessiveExit(); };
    if (FrameWnd) FrameWnd->OpenWorksheets(kEtpWorksheet);
    DaysAfter->SetMinMax(0, DaysPost1983ToYearEnd(), false);
  }
  void FormShow() override {
    DaysAfter->SetMinMax(0, DaysPost1983ToYearEnd(), false);
    // Needed although toggled is connected: that signal comes only on a change, and a box that was
    // already unchecked would leave the dependant question enabled.
    DeathClick();
    if (FrameWnd) {
      FrameWnd->ShowWorksheetPanel("ETP worksheets");
    }
    AnswerHandler = [](QObject*) { SetNextScreen(703); };
    LeaveCheckHandler = [this](QObject*, bool&) { WorksheetCheck(); };
  }
  // The boxes of one group: checking one unchecks the others.
  static void CheckBoxGroupOf(QCheckBox* box) {
    // Unchecking a box leaves the others alone, so a group can end up with no choice at all.
    // WorksheetCheck catches that.
    if (!box->isChecked()) return;
    // Searches only the direct children of the same parent, so the boxes of a group must be
    // siblings. A box without the property has an invalid value there, which doesn't equal a
    // group's name.
    for (QCheckBox* other : box->parentWidget()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
      if (other != box && other->property("group") == box->property("group")) other->setChecked(false);
    }
  }
  void DeathClick() {
    // The answer is taken away before the box is disabled; otherwise a checked answer would remain
    // that the user could no longer change.
    if (!Death->isChecked()) Dependant->setChecked(false);
    Dependant->setEnabled(Death->isChecked());
  }
  void ExcessiveExit() {
    // The notice is advice only: it appears on leaving the box with an amount of 1 or more and
    // doesn't hold the user back.
    if (Excessive->GetNumValue() < 1) return;
    ShowInfo("An excessive component is shown only when Fiscora has determined that the ETP exceeds your reasonable "
             "benefit limit. Such amounts are not shown on the ETP payment summary.\r\n\r\nThe \"Assessable "
             "Amount\" of the ETP payment summary is not an excessive component.");
  }
  // Tells whether the user has entered anything, by going through the bound controls: one checked
  // box or one filled edit is enough. Bound controls of other kinds are passed over.
  bool Blank() const {
    for (const TBinding& bd : Bindings) {
      // The date employment started doesn't count, so a worksheet holding nothing but that date is
      // still blank and can be left without the checks.
      if (bd.field == 732) continue;
      if (auto* c = dynamic_cast<QCheckBox*>(bd.control); c && c->isChecked()) return false;
      if (auto* e = dynamic_cast<TTaxEdit*>(bd.control); e && !NoText(e)) return false;
    }
    return true;
  }
  static bool NoText(const TTaxEdit* e) {
    const std::string t = Trim(e->ValueText());
    // An empty date box may still hold its separators; after trimming, those are all that remains,
    // and they count as no entry.
    return t.empty() || t == "/  /";
  }
  // Shows the message first and then moves the focus, so that the cursor is in the box to be
  // corrected when the message closes.
  void Refuse(const std::string& message, QWidget* focus) {
    ScreenValid = false;
    ShowInfo(message);
    if (focus) focus->setFocus();
  }
  // A blank worksheet may be left as it is. Otherwise the required entries are checked one after
  // another and the first that fails ends the check; the comparison of tax with the components
  // comes last, when the entries it relies on are present.
  void WorksheetCheck() {
    AnswerHandler = [](QObject*) { SetNextScreen(703); };
    if (Blank()) return;
    if (Trim(Payer->ValueText()).empty()) return Refuse("You must enter the Payer name.", Payer);
    if (NoText(DatePaid)) return Refuse("You must enter the date paid.", DatePaid);
    const auto paid = dates::TryStrToDate(Trim(DatePaid->ValueText()));
    // A date that can't be read is refused with the same message as one outside the year. The
    // first and last day of the tax year are both accepted.
    if (!paid || *paid < StartTaxYearDate() || *paid > EndTaxYearDate()) {
      return Refuse("The Date Paid must fall within the current financial year. Please check the date you have "
                    "entered and correct it. If the date shown on your ETP summary is not within this financial "
                    "year, you should check with the payer to determine the correct date and/or year.",
                    DatePaid);
    }
    if (!PaymentTypes[0]->isChecked() && !PaymentTypes[1]->isChecked()) {
      return Refuse("You must advise the Payer type. \rClick either \"Payer ETP payment summary\" or \r"
                    "\"Superannuation ETP payment summary\".",
                    Payer);
    }
    if (std::none_of(std::begin(Types), std::end(Types), [](QCheckBox* c) { return c->isChecked(); })) {
      return Refuse("You must advise the Type of ETP.\rClick either \"Employer payments excluding death benefits "
                    "payments\" or\r\"Death Benefit\" or \"Superannuation fund - no untaxed element\" or \r"
                    "\"Superannuation fund - with untaxed element\".",
                    Types[0]);
    }
    if (NoText(DaysBefore)) {
      return Refuse("You must advise the number of days of eligible service period before 01/07/1983.\rIf no "
                    "eligible service days before 01/07/1983 then enter \"0\".",
                    DaysBefore);
    }
    const Extended after = DaysAfter->GetNumValue();
    // The limits are tested here as well as set on the box, and both use DaysPost1983ToYearEnd, so
    // the limit and the one quoted in the message agree.
    if (NoText(DaysAfter) || after < 0 || after > DaysPost1983ToYearEnd()) {
      return Refuse("You must advise the number of days of eligible service period after 30 June 1983.\rValid "
                    "values are between 0 and " +
                        std::to_string(DaysPost1983ToYearEnd()) + ".",
                    DaysAfter);
    }
    if (std::all_of(std::begin(Components), std::end(Components), [](TTaxEdit* e) { return NoText(e); })) {
      return Refuse("You have not entered any details of the amount(s) you received in the section \"Components of "
                    "ETP\".\rPlease enter the details as shown on your ETP payment summary.",
                    Components[0]);
    }
    // FormShow doesn't reset this flag, so after one warning the comparison is skipped for as long
    // as this screen object lives.
    if (taxWarned_) return;
    // Highest tax accepted without a warning: 5 percent of the concessional and pre-July 83
    // components plus the whole of both post-June 83 ones. With 2,000, 10,000, 0 and 30,000 that
    // is 100 + 500 + 0 + 30,000 = 30,600, so tax of 30,000 passes and 31,000 brings the warning.
    // The other components add nothing.
    const Extended limit = 0.05L * Component(725) + 0.05L * Component(726) + Component(727) + Component(728);
    if (TaxWithheld->GetNumValue() > limit) {
      taxWarned_ = true;
      ScreenValid = false;
      ShowMessageBox("The amount you entered at 'Tax Withheld' exceeds the amount of income shown.\rPlease check "
                     "your payment summary to ensure that you have entered the correct amounts, or\rcheck the "
                     "amounts with the payer.",
                     mtWarning, cbOK);
    }
  }
  Extended Component(int field) const {
    for (const TComponent& c : kComponents) {
      // The entry's distance from the start of kComponents is the index of its edit box. The loop
      // must therefore go by reference; a copy would have an unrelated address. A field that isn't
      // in the list counts as 0.
      if (c.field == field) return Components[static_cast<std::size_t>(&c - kComponents)]->GetNumValue();
    }
    return 0;
  }

  TTaxEdit* Payer = nullptr;
  QCheckBox* Death = nullptr;
  QCheckBox* Dependant = nullptr;
  TTaxEdit* DatePaid = nullptr;
  TTaxEdit* TaxWithheld = nullptr;
  QCheckBox* Types[4] = {};
  QCheckBox* PaymentTypes[2] = {};
  TTaxEdit* DaysBefore = nullptr;
  TTaxEdit* DaysAfter = nullptr;
  TTaxEdit* Components[std::size(kComponents)] = {};
  // The same edit box as Components[8], under a name of its own for ExcessiveExit.
  TTaxEdit* Excessive = nullptr;

 private:
  // A box with its caption on its left, in a column of the screen.
  TTaxEdit* Box(TScreenBuilder& b, int x, int y, const char* caption, int field, TNumericType kind, int width,
                int captionWidth = 150) {
    auto* l = new QLabel(caption, this);
    l->setGeometry(x, y + 3, captionWidth, 18);
    // The edit box starts 5 to the right of the caption: x = 10 with a caption of 180 puts it at
    // 195. It gets an empty caption because the label has been made here.
    return b.at(x + captionWidth + 5, y).amount(field, "", kind, width);
  }
  void Heading(int x, int y, const char* text) {
    auto* l = new QLabel(text, this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(x, y, 600, 18);
  }
  bool taxWarned_ = false;  // the tax withheld warning, once while the screen lives
};

// Closes the round of item 4: Yes goes back to 702 for the next payment summary, No leaves for
// 801.
class TQ03_09 : public TIncomeScreen {
 public:
  explicit TQ03_09(QWidget* owner) : TIncomeScreen(owner, kEtpCaption, 661, TAnswerKind::YesNo) {
    ShowPrevButton = false;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Do you have another eligible termination payment ?<.>", "",
             "Answer Yes to enter the next ETP payment summary."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) GotoScreenId(702);
      else if (sender == FrameWnd->BtnNo) GotoScreenId(801);
    };
  }
};

}  // namespace salarywages_cpp

void RegisterSalaryWagesScreens() {
  using namespace salarywages_cpp;
  // Screens that need only text and fixed answers are described as data. On No, itemFields names
  // what is deleted: for allowances that is table 405 with the totals 55 and 56 that TQ03_11
  // writes. For salary the totals are worked out anew through afterNo.
  static const std::vector<TTextScreenDesc> texts = {
      {.className = "TQ03_03",
       .caption = kSalaryCaption,
       .help = 655,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any salary or wages, or any lump sum A or B payments,",
                "from which tax was withheld?<.>", "",
                "Include every payment shown on a PAYG payment summary - individual non-business, including "
                "salary and wages, commissions, bonuses, the lump sums paid for unused annual or long service "
                "leave, and payments you received as a contractor under a voluntary agreement.",
                "", "Allowances not shown with your salary go at item 2; eligible termination payments at item 4."},
       .itemFields = kSalaryFields,
       .yes = 502,
       .no = 601,
       .afterNo = TotalSalaryWagesTable,
       .shown =
           [] {
             if (!FrameWnd) return;
             FrameWnd->BtnYes->show();
             FrameWnd->BtnNo->show();
           }},
      {.className = "TQ03_01",
       .caption = kSalaryCaption,
       .help = 965,
       .answers = TAnswerKind::Next,
       .text = {"<S12;T1>Your payment summaries<.>", "",
                "Have every PAYG payment summary of the year at hand: you enter the payer's ABN, the gross "
                "payments, the lump sums and the tax withheld exactly as each one shows them.",
                "",
                "If a payer did not give you a payment summary, or you lost it, ask the payer for a copy. If you "
                "cannot get one, complete a statutory declaration with the details of your income and the tax "
                "withheld, and keep it with your records.",
                "", "<T1>Do not lodge your return before you have all your payment summaries.<.>"}},
      {.className = "TQ03_10",
       .caption = kAllowancesCaption,
       .help = 119,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any allowances, earnings, tips, director's fees, consultation fees",
                "or other payments for your work?<.>", "",
                "Include allowances shown on your payment summaries that are not included with your salary, such "
                "as car, travel, tool or uniform allowances, and tips, gratuities, director's fees, consultation "
                "fees and payments for voluntary services.",
                "", "Do not include allowances already shown in the gross salary of a payment summary."},
       .itemFields = {405, 55, 56},
       .yes = 602,
       .no = 701},
  };
  RegisterTextScreens(texts);
  // The name given here is also the key that TQ03_03a passes to UnmarkForReview, so the two must
  // be changed together.
  RegisterIncomeScreen<TQ03_03a>("TQ03_03a");
  RegisterIncomeScreen<TQ03_07>("TQ03_07");
  RegisterIncomeScreen<TQ03_11>("TQ03_11");
  RegisterIncomeScreen<TQ03_08>("TQ03_08");
  RegisterIncomeScreen<TQ03_08a>("TQ03_08a");
  RegisterIncomeScreen<TQ03_09>("TQ03_09");
}

}  // namespace ovix::shell
