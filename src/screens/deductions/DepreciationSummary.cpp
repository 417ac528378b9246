// The depreciation summary of business item 14 (screen 1745), which reconciles the
// accounting and the tax depreciation of primary (PP) and non-primary production (NPP)
// assets, with its worksheets: the simplified tax system's immediate write-off (1746)
// and its general (1747) and long life (1748) pools, which keep worksheet 17, row 1. The
// low-value pool and the asset worksheets it also leads to have screens of their own.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

#include "platform/qt/QtText.h"
#include "screens/business/BusinessScreens.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/DepreciationPools.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace depreciationsummary_cpp {

using platform::qt::ToQt;

constexpr const char* kStsRowName = "Business - Simplified Tax System";
constexpr const char* kApportion = "Total apportioned (PP % + NPP %) must equal 100 %.";

// ---- the summary ----

struct TSummaryRow {
  const char* caption;
  // Both are field numbers, not amounts; AddRow makes one box for each.
  int pp;
  int npp;
  int button;  // 0 none, else the worksheet button (1 to 5) beside the row
};
constexpr TSummaryRow kAccounting[] = {
    {"Depreciation charged", 336, 337, 0},
    {"Profit on disposal of depreciating assets", 1359, 1360, 0},
    {"Loss on disposal of depreciating assets", 1361, 1362, 0},
};
// Each button number from 1 to 5 must stand in exactly one row. AddRow creates a button where it
// meets its number, and the constructor then uses all five without testing for null.
constexpr TSummaryRow kTax[] = {
    {"STS immediate write-off: deductible decline in value", 1379, 1380, 1},
    {"STS immediate write-off: assessable amount", 1454, 1455, 0},
    {"General STS pool: deductible decline in value", 1381, 1382, 2},
    {"General STS pool: assessable amount", 1456, 1457, 0},
    {"Long life STS pool: deductible decline in value", 1383, 1384, 3},
    {"Long life STS pool: assessable amount", 1458, 1459, 0},
    {"Low-value pool: deductible decline in value", 1377, 1378, 4},
    {"Low-value pool: assessable amount", 1388, 1389, 0},
    {"General depreciation: deductible decline in value", 1363, 1364, 5},
    {"General depreciation: profit on disposal", 952, 953, 0},
    {"General depreciation: loss on disposal", 1365, 1366, 0},
};
// The columns of the two amounts, the worksheet buttons beside them; the rows' pitch leaves
// the last row well above the screen's foot.
constexpr int kPpLeft = 336, kNppLeft = 430;
// The 14 rows of the two tables take 14 times 24, or 336 pixels, besides the headings, so an added
// row pushes everything below it down by 24.
constexpr int kRowPitch = 24;
struct TButton {
  const char* name;
  const char* screenReaderName;
  const char* screenReaderCaption;
  // The screens of its worksheet, as sub-screens after the summary's: the first, which the
  // button opens, and the last.
  int firstScreen;
  // A worksheet may span several screens. The low-value pool covers offsets 4 and 5, so coming
  // back from either one leads to the same row.
  int lastScreen;
};
// The position in this table is the button number of kTax less one. ButtonClick, ButtonRows and
// the Buttons array rely on the same order.
constexpr TButton kButtons[] = {
    {"STSIButton", "Button1",
     "Click here to use the STS immediate write-off method worksheet or press tab to enter values directly", 1, 1},
    {"STSGButton", "Button2", "Click here to use the general STS pool worksheet or press tab to enter values directly",
     2, 2},
    {"STSLButton", "Button3",
     "Click here to use the long life STS pool worksheet or press tab to enter values directly", 3, 3},
    {"LVPButton", "Button4", "Click here to use the low-value pool worksheet or press tab to enter values directly", 4,
     5},
    {"DepnButton", "Button5",
     "Click here to use the depreciation worksheet or press tab to enter values directly", 6, 8},
};
constexpr const char* kWorksheetExists =
    "A worksheet exists for this field\r\rYou cannot edit this field directly. To enable direct editing of this "
    "field click the \"Use Worksheet\" button and delete all associated worksheets";
constexpr const char* kManualFigures =
    "Manual figures have been entered, unable to process Depreciation worksheet\rPlease delete manual input.";

// The tax amounts come either from worksheets or from typing, not from both. When worksheets are
// in use the constructor locks the tax boxes; otherwise text found in a tax box sets
// ManualFigures, and ButtonClick then refuses to open a worksheet. The accounting boxes stay
// outside this choice and are governed by ApplySts alone.
class TQDpr_Sum03 : public TChildForm {
 public:
  explicit TQDpr_Sum03(QWidget* owner) : TChildForm(owner) {
    Caption = BusinessItemCaption;
    HelpContext = 1023;
    ShowNextButton = true;
    SetAutoTabOrder(false);
    // Settled before the boxes are built, because both the recalculation just below and the
    // locking further down depend on it.
    InUse = WorksheetsInUse();
    if (InUse) {
      // These are the fields of the three general depreciation rows. They are cleared first so
      // that the worksheet total starts from zero and not from amounts left by an earlier visit.
      for (int f : {952, 953, 1363, 1364, 1365, 1366}) SetFieldVal(f, 0);
      TotalWorksheet(12);
    }
    TScreenBuilder b(this);
    b.text({"This summary reconciles your accounting and tax depreciation for assets used in deriving business "
            "income."});
    int y = b.y() + 6;
    for (const auto& [title, x] : {std::pair{"PP", kPpLeft}, std::pair{"NPP", kNppLeft}}) {
      auto* l = new QLabel(title, this);
      l->setGeometry(x, y, 90, 16);
    }
    y += 18;
    // Captures y by reference and moves it down 20 pixels, so that the rows added next start below
    // the heading.
    auto heading = [this, &y](const char* text) {
      auto* l = new QLabel(ToQt(text), this);
      QFont bold = l->font();
      bold.setBold(true);
      l->setFont(bold);
      l->setGeometry(10, y, 300, 18);
      y += 20;
    };
    heading("Accounting");
    for (const TSummaryRow& r : kAccounting) AddRow(r, y, false);
    heading("Tax");
    for (const TSummaryRow& r : kTax) AddRow(r, y, true);
    // Has to follow the loop over kTax, in which AddRow creates the buttons. The lambda copies i
    // and passes i + 1, since ButtonClick counts from 1.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      Buttons[i]->setObjectName(ScreenReaderMode() ? kButtons[i].screenReaderName : kButtons[i].name);
      if (ScreenReaderMode()) Buttons[i]->setToolTip(ToQt(kButtons[i].screenReaderCaption));
      QObject::connect(Buttons[i], &QPushButton::clicked, this, [this, i] { ButtonClick(static_cast<int>(i) + 1); });
    }
    if (InUse) {
      for (TTaxEdit* box : TaxBoxes) LockBox(box, kWorksheetExists, nullptr);
    }
    for (TTaxEdit* box : TaxBoxes) QObject::connect(box, &QLineEdit::textChanged, this, [this] { Refresh(); });
    ApplySts();
  }

  void FormShow() override {
    ApplySts();
    // Set on every showing, because button 5 changes it on the way to the asset worksheets.
    DepreciationWorksheet = 12;
    if (FrameWnd) {
      FrameWnd->BtnCancel->hide();
      FrameWnd->BtnPrev->hide();
      FrameWnd->AddToHistory = false;
    }
    AnswerHandler = [this](QObject*) { Answer(); };
    Refresh();
    FocusRowBackFromWorksheet();
  }

  // Back from the worksheet of a row's button: the box of that row the worksheet filled (the
  // first holding an amount), else its PP box, takes the focus in place of the first box.
  void FocusRowBackFromWorksheet() {
    // Sub-screen numbers compare only within one section, so arriving from another section leaves
    // the focus where it is.
    if (!FrameWnd || FrameWnd->LastSection != InterviewSection) return;
    // The distance from the summary to the screen just left. Coming from 1750 to 1745 gives 5,
    // which lies in the range 4 to 5 of the low-value pool, so the row of button 4 takes the
    // focus. A distance of zero or less matches no button.
    const int from = FrameWnd->LastSubScreen - InterviewSubScreen;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      if (from < kButtons[i].firstScreen || from > kButtons[i].lastScreen) continue;
      const auto [pp, npp] = ButtonRows[i];
      (pp->GetNumValue() == 0 && npp->GetNumValue() != 0 ? npp : pp)->setFocus();
      return;
    }
  }

  // Lays out one row at y and then advances y for the caller. Besides creating the controls it
  // files them in the lists that the constructor, ApplySts, Refresh and FocusRowBackFromWorksheet
  // work from.
  void AddRow(const TSummaryRow& r, int& y, bool tax) {
    auto* caption = new QLabel(ToQt(r.caption), this);
    caption->setGeometry(10, y + 3, kPpLeft - 14, 18);
    std::pair<TTaxEdit*, TTaxEdit*> boxes;
    for (const auto& [field, x] : {std::pair{r.pp, kPpLeft}, std::pair{r.npp, kNppLeft}}) {
      TTaxEdit* box = DollarBox(this, field, x, y, 90);
      (field == r.pp ? boxes.first : boxes.second) = box;
      if (tax) TaxBoxes.push_back(box);
      // The two depreciation charged boxes are recognised by field number, so these numbers must
      // agree with the first row of kAccounting.
      if (field == 336 || field == 337) ChargedBoxes.push_back(box);
    }
    if (r.button) {
      auto* button = new QPushButton("Use Worksheet", this);
      button->setGeometry(kNppLeft + 94, y - 1, 98, 24);
      Buttons[static_cast<std::size_t>(r.button - 1)] = button;
      ButtonRows[static_cast<std::size_t>(r.button - 1)] = boxes;
    }
    y += kRowPitch;
  }

  // In the simplified tax system the depreciation charged is the pools' deductions.
  void ApplySts() {
    if (!StsTaxpayer) return;
    for (TTaxEdit* box : ChargedBoxes) {
      // Without its binding the box is passed over by code that walks Bindings, such as
      // ReloadControls, and so it no longer stands for field 336 or 337. A second call finds
      // nothing left to erase, which lets both the constructor and FormShow call this method.
      std::erase_if(Bindings, [box](const TBinding& b) { return b.control == box; });
      box->SetTag(0);
      box->setEnabled(false);
      ShowAsComputed(box);
    }
  }

  // The low-value pool holds a business pool, the STS worksheet a table, or the business
  // has depreciating asset worksheets.
  static bool WorksheetsInUse() {
    bool inUse = false;
    // The row is loaded only if the worksheet has rows. Loading puts it into the current fields,
    // where field 726 can be read, and the row is then saved again under the same number.
    if (WorksheetHasRows(LowValuePoolWorksheet)) {
      LoadWorksheetRow(LowValuePoolWorksheet, 1);
      inUse = FieldChecked(726);
      SaveWorksheetRow(LowValuePoolWorksheet, 1);
    }
    LoadWorksheetRow(StsPoolsWorksheet, 1);
    // The name goes in between loading and saving, so the STS row is named from here on even if
    // none of its worksheets has been opened.
    SetFieldStr(710, kStsRowName);
    // One table with data is enough. Field 744 is the list behind the immediate write-off grid.
    for (int f : {744, 745, 746}) inUse = inUse || IsNotNull(f);
    SaveWorksheetRow(StsPoolsWorksheet, 1);
    return inUse || WorksheetHasRows(BusinessNPPDepreciationWorksheet);
  }

  void Refresh() {
    for (QPushButton* b : Buttons) b->setEnabled(true);
    // With worksheets in use, the text in the tax boxes is theirs and must not count as typed
    // figures.
    if (InUse) return;
    for (TTaxEdit* box : TaxBoxes) {
      // Text decides here, not the amount: a box reading 0 counts as a manual figure, while one
      // holding only blanks does not.
      if (!Trim(box->ValueText()).empty()) ManualFigures = true;
    }
  }

  void ButtonClick(int button) {
    if (ManualFigures) {
      ShowInfo(kManualFigures);
      return;
    }
    // Buttons 4 and 5 lead to screens that serve more than this summary, so the context those
    // screens need is set before the move.
    if (button == 4) LowValuePoolScreenValue = InterviewScreenId;
    if (button == 5) DepreciationWorksheet = BusinessNPPDepreciationWorksheet;
    // The target is relative to the summary's own number: from 1745, button 2 adds 2 and leads to
    // 1747. The number must be changed before the message asks the frame to show the screen.
    InterviewSubScreen += kButtons[static_cast<std::size_t>(button - 1)].firstScreen;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }

  void Answer() {
    // The screen is saved before the closing balances are worked out, so that they start from the
    // amounts now in the boxes.
    if (FrameWnd) FrameWnd->SaveScreen();
    CalcPoolClosingBalances();
    // Returns to the screen that led here if one was noted, else to 1708.
    SetNextScreen(DepreciationCallerScreenId > 0 ? DepreciationCallerScreenId : 1708);
  }

  bool InUse = false;
  // Set by Refresh and read by ButtonClick. It stays false while worksheets are in use, as Refresh
  // returns before looking at the boxes.
  bool ManualFigures = false;
  std::vector<TTaxEdit*> TaxBoxes;
  std::vector<TTaxEdit*> ChargedBoxes;
  // Null until AddRow meets the row that carries the button's number.
  QPushButton* Buttons[5] = {};
  // The PP and NPP boxes of each button's row.
  std::pair<TTaxEdit*, TTaxEdit*> ButtonRows[5] = {};
};

// ---- the STS worksheets ----

// A result line of a pool: "$" and the field's text; an empty text reads "0" once either
// deduction of the pool holds data.
std::string ResultText(int field, int ppDeduction, int nppDeduction) {
  std::string t = FieldAsText(field);
  // With both deductions null the line shows a bare "$", which marks a pool not yet worked out;
  // once either holds data, an empty field reads "$0".
  if (t.empty() && (IsNotNull(ppDeduction) || IsNotNull(nppDeduction))) t = "0";
  return "$" + t;
}

// What the STS worksheets share: the row they keep, the PP and NPP percentages and the
// check that they add up to 100.
class TStsScreen : public TChildForm {
 public:
  TStsScreen(QWidget* owner, int ppField, int nppField) : TChildForm(owner), PPField(ppField), NPPField(nppField) {
    ShowNextButton = true;
    ShowCloseButton = true;
    Caption = BusinessItemCaption;
    // The row's name, in a box the user does not see: the row is kept when the screen is
    // left with amounts in its table alone.
    auto* name = new TTaxEdit(this);
    name->setObjectName("NameBox");
    name->SetTag(710);
    name->hide();
    // Bound by hand, since this box is created directly and not through the screen builder that
    // the other inputs use.
    Bindings.push_back({name, 710, bkAmount});
    if (FrameWnd) FrameWnd->OpenWorksheet(StsPoolsWorksheet, 1);
  }
  // The derived constructors call this after placing their grid, so the two boxes land below it.
  // PP and NPP are null until then, and CheckApportioned needs both.
  void Percentages(TScreenBuilder& b) {
    b.gap(4);
    const int y = b.y();
    auto* pp = new QLabel("PP %", this);
    pp->setGeometry(10, y + 3, 50, 18);
    PP = b.at(60, y).amount(PPField, "", ntNumeric, 80);
    auto* npp = new QLabel("NPP %", this);
    npp->setGeometry(170, y + 3, 50, 18);
    NPP = b.at(220, y).amount(NPPField, "", ntNumeric, 80);
    for (TTaxEdit* e : {PP, NPP}) {
      e->SetDecimals(3);
      // Seven characters are just enough for the largest entry, 100.000 with its three decimals.
      e->SetMaxLength(7);
      e->SetMinMax(0, 100);
    }
  }
  // The table holds deductions or assessable amounts: the percentages must add up to 100.
  void CheckApportioned(Extended amounts) {
    // Going back is allowed with unfinished percentages; the check applies to the other ways of
    // leaving.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    // Percentages matter only once there is something to divide. A table without deductions or
    // assessable amounts passes even if both boxes are empty, while one with a deduction of 500
    // and shares of 60 and 30 is refused.
    if (amounts <= ZeroMarker) return;
    if (depreciation::ApportionedInFull(PP->GetNumValue(), NPP->GetNumValue())) return;
    ShowMessageBox(kApportion, mtError, cbOK);
    PP->setFocus();
    ScreenValid = false;
  }
  void Enter() {
    if (FrameWnd) FrameWnd->AddToHistory = false;
  }
  int PPField, NPPField;
  TTaxEdit* PP = nullptr;
  TTaxEdit* NPP = nullptr;
};

// The order of these entries fixes the column numbers used by the code below: 2 is the cost, 3 the
// deductible amount and 5 the assessable amount.
constexpr const char* kWriteOffDisplay[] = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1580|F|F|0|||||-1|0|F|F|",
    "Business use %|2|1|6||F|F|2|F|0|100||-1|0|T|F|",
    "Adjustable\rvalue or 2nd\relement cost|2|1|3||F|F||F||||-1|0|T|F|",
    "Deductible amount|2|1|3||T|F||F|0|999||-1|0|F|F|",
    "Termination value|2|1|8|0|F|F||F||||-1|0|T|F|",
    "Assessable amount|2|1|8|0|T|F||F||||-1|0|F|F|",
};

// The grid's cells are copied into a list, CalcStsWriteOffRows fills the worked-out columns in
// that list, and the list is put back. A cost of 800 at 75 % business use gives a deductible
// amount of 600. Percentages are checked on leaving, and Answer stores the results.
class TQSTS_imm : public TStsScreen {
 public:
  explicit TQSTS_imm(QWidget* owner) : TStsScreen(owner, 729, 730) {
    HelpContext = 307;
    TScreenBuilder b(this);
    b.text({"<S12;T1>STS immediate write-off<.>",
            "List the assets of the year that cost less than $1,000 each and were written off at once: their "
            "deductible amount is the business use share of their cost."});
    XGrid1 = b.grid(744, 6, {std::begin(kWriteOffDisplay), std::end(kWriteOffDisplay)}, 605, 200, true);
    XGrid1->setObjectName("XGrid1");
    XGrid1->TitleLines = 3;
    XGrid1->setRowCount(8);
    XGrid1->SetColumnOrigins({"", "",
                              "only a business in the simplified tax system writes off an asset's cost here.",
                              "Ovix works it out as the adjustable value or 2nd element cost times the business use %.",
                              "",
                              "Ovix works it out as the termination value times the business use %."});
    KeepUnnamedRowsEmpty(XGrid1);
    XGrid1->OnExitCell = [this](int col, int, int&, int&, bool&) {
      // The calculation rewrites the grid's cells, so it waits until the event loop is reached
      // again and the grid has finished leaving the cell. Passing this as the context drops the
      // call if the screen is destroyed first.
      if (col >= 2) QTimer::singleShot(0, this, [this] { CalculateRows(); });
    };
    Percentages(b);
  }
  void FormShow() override {
    Enter();
    // Outside the simplified tax system no cost may be written off here, so the cost column is
    // closed and amounts from earlier entries are removed. FormShow does this before
    // CalculateRows, so the deductible amounts are worked out without them.
    if (!StsTaxpayer) {
      XGrid1->SetColumnReadOnly(2);
      for (int row = 1; row <= XGrid1->rowCount(); ++row) {
        if (!XGrid1->IsCellEmpty(2, row)) XGrid1->SetCell(2, row, "");
      }
    }
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) {
      CheckApportioned(XGrid1->ColumnTotal(3) + XGrid1->ColumnTotal(5));
    };
    CalculateRows();
  }
  void CalculateRows() {
    StringList cells = GridCells(XGrid1);
    const bool tooLarge = CalcStsWriteOffRows(cells);
    PutGridCells(XGrid1, cells);
    // Shown after the cells are back in the grid, so the user sees the amount that the message is
    // about.
    if (tooLarge) ShowMessageBox("The deductible amount must be less then $1000.", mtError, cbOK);
  }
  void Answer() {
    if (FrameWnd) FrameWnd->SaveScreen();
    // Worked out afresh, because a calculation put off by OnExitCell may not have run yet and
    // changes to the description or business use columns do not start one.
    StringList cells = GridCells(XGrid1);
    CalcStsWriteOffRows(cells);
    StoreStsWriteOff(cells);
    // The summary lies one sub-screen back: from 1746 this gives 1745.
    SetNextScreen(InterviewSection * 100 + InterviewSubScreen - 1);
  }
  TXGrid* XGrid1 = nullptr;
};

std::vector<std::string> PoolDisplay(StsPool pool) {
  // The long life pool offers categories 1 to 4 and 7 under the same numbers as the general pool,
  // leaving out 5 and 6. Since the codes and columns agree, ClickRow and ExitCell can serve both
  // pools.
  const char* category =
      pool == StsPool::General
          ? "Category|2|0|1|0|F|T|0|1..7|||7|1|7|1 - New asset|2 - Existing asset added to pool|3 - 2nd element "
            "expense (eg. improvement) to asset in opening pool|4 - 2nd element expense (eg. improvement) to "
            "existing asset added to pool this year|5 - 2nd element expense (eg. improvement) of $1,000 or more to a "
            "STS asset that has had an immediate write-off|6 - Second 2nd element expense (eg. improvement) less "
            "than $1,000 |7 - Asset in opening pool that has been disposed of|F|F|"
          : "Category|2|0|1|0|F|T|0|1..7|||7|1|5|1 - New asset|2 - Existing asset added to pool|3 - 2nd element "
            "expense (eg. improvement) to asset in opening pool|4 - 2nd element expense (eg. improvement) to "
            "existing asset added to pool this year|7 - Asset in opening pool that has been disposed of|F|F|";
  return {"Description\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
          category,
          "Business Use %|2|1|6||F|F|2|F|0|100||-1|0|T|F|",
          "Amount|2|1|8|0|F|F||F||||-1|0|F|F|",
          "Taxable purpose amount|2|1|8|0|T|F||F||||-1|0|F|F|",
          "Deduction|2|1|8|0|T|F||F||||-1|0|F|F|",
          "Termination value|2|1|8|0|F|F||F||||-1|0|T|F|",
          "Reduced Termination value|2|1|8|0|T|F||F||||-1|0|F|F|"};
}

struct TPoolText {
  const char* title;
  // Field numbers from which Calculate reads the result lines; the two deductions also decide
  // whether an empty result reads as zero.
  int closing, ppDeduction, nppDeduction, ppAssessable, nppAssessable;
  const char* closingCaption;
};

// Row 1 of the grid is the pool's opening balance and the rows after it are the year's changes.
// ClickRow opens and closes columns to suit the row, ExitCell checks its category and amount, and
// Calculate passes the whole table to CalcStsPool and shows the resulting fields. The pool given
// to the constructor selects the fields, the categories and the distance back to the summary.
class TStsPoolScreen : public TStsScreen {
 public:
  TStsPoolScreen(QWidget* owner, StsPool pool)
      : TStsScreen(owner, pool == StsPool::General ? 731 : 733, pool == StsPool::General ? 732 : 734), Pool(pool) {
    HelpContext = 309;
    const bool general = pool == StsPool::General;
    Fields = general ? TPoolText{"General STS pool", 747, 712, 718, 725, 726,
                                 "Your closing General STS Pool balance is:"}
                     : TPoolText{"Long Life STS pool", 748, 713, 719, 727, 728,
                                 "Your closing Long Life STS Pool balance is:"};
    TScreenBuilder b(this);
    b.text({std::string("<S12;T1>") + Fields.title + "<.>"});
    XGrid1 = b.grid(StsPoolListField(pool), 8, PoolDisplay(pool), 605, 190, true);
    XGrid1->setObjectName("XGrid1");
    XGrid1->TitleLines = 3;
    SetColumnWidths(XGrid1, {325, 70, 75, 90, 90, 90, 90, 90});  // the opening balance's row whole
    XGrid1->setRowCount(8);
    XGrid1->SetColumnOrigins({"", "", "", "",
                              "Ovix works it out as the amount times the business use %.",
                              "Ovix works it out as the taxable purpose amount at the pool's rate for the row's "
                              "category.",
                              "",
                              "Ovix works it out as the termination value times the business use %."});
    XGrid1->KeepCellOnEnter = general;
    Percentages(b);
    Results = b.text({""});
    Results->setObjectName("ResultsLbl");
    // Qt counts rows from 0, while the grid's own cell methods and ClickRow count from 1, hence
    // row + 1 here and row - 1 in ExitCell.
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this](int row, int) {
      ClickRow(row + 1);
      Calculate();
    });
    XGrid1->OnExitCell = [this](int col, int row, int&, int&, bool& enterExit) { ExitCell(col, row, enterExit); };
    XGrid1->OnKeyDown = [this](int col, int row, QKeyEvent* key, const std::string&) {
      // A row after the opening row takes amounts only once it is described and given a category.
      if (row <= 1 || col <= 1 || !KeyChangesText(key) || (!XGrid1->IsCellEmpty(0, row) && !XGrid1->IsCellEmpty(1, row)))
        return false;
      // The key is refused with a note naming both columns to fill first, and returning true
      // reports it as dealt with.
      XGrid1->RefuseKey(keynote::FillFirstToType({XGrid1->Column(0).title, XGrid1->Column(1).title}));
      return true;
    };
    // The deductions are split by these percentages, so the result lines follow each change as it
    // is typed.
    for (TTaxEdit* e : {PP, NPP}) QObject::connect(e, &QLineEdit::textChanged, this, [this] { Calculate(); });
  }
  void FormShow() override {
    Enter();
    // The opening row: its text and the balance brought forward, nothing else.
    const std::string opening = XGrid1->Cell(3, 1);
    for (int col = 0; col < 8; ++col) XGrid1->SetCell(col, 1, col == 0 ? StsPoolOpeningText(Pool) : col == 3 ? opening : "");
    ClickRow(1);
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // The absolute value keeps a negative total of the reduced termination values from
      // cancelling the deductions: 500 and -500 count as 1000, so the percentages are still
      // checked.
      CheckApportioned(XGrid1->ColumnTotal(5) + std::fabs(XGrid1->ColumnTotal(7)));
    };
    Calculate();
  }
  // Which columns of a row take input, and why the others take none.
  void ClickRow(int row) {
    // Locks belong to whole columns, not to single cells, so they must be set anew for the row
    // being clicked. Column 3 is opened here because a category 7 row may have closed it before.
    if (row == 1) {
      XGrid1->SetColumnLocked(3, false);
      for (int col : {1, 2, 6}) {
        XGrid1->SetColumnLocked(col, true);
        XGrid1->SetColumnOrigin(col, "the first row holds only the pool's opening balance.");
      }
      return;
    }
    // Everything is opened first, and then the category closes what does not apply, so no lock
    // from the previous row is left over.
    for (int col : {1, 2, 3, 6}) XGrid1->SetColumnLocked(col, false);
    const std::string category = Trim(XGrid1->Cell(1, row));
    if (category == "7") {
      XGrid1->SetColumnLocked(3, true);
      XGrid1->SetColumnOrigin(3, "an asset of the opening pool that was disposed of (category 7) has no amount; type "
                                 "its termination value.");
      // An amount typed before the category was changed to 7 would otherwise remain in a column
      // the user can no longer reach.
      XGrid1->SetCell(3, row, "");
    }
    if (category == "4" || category == "5" || category == "6") {
      XGrid1->SetColumnLocked(6, true);
      XGrid1->SetColumnOrigin(6, "a 2nd element expense (categories 4 to 6) has no termination value.");
      XGrid1->SetCell(6, row, "");
    }
  }
  // Checks the row being left. A row without a description loses all its other cells, and one
  // without a category loses the cells after it, so no amounts remain in a row that is not
  // identified.
  void ExitCell(int col, int row, bool& enterExit) {
    if (row < 2) return;
    if (XGrid1->IsCellEmpty(0, row)) {
      for (int c = 1; c < 8; ++c) XGrid1->SetCell(c, row, "");
      return;
    }
    const std::string category = Trim(XGrid1->Cell(1, row));
    if (category.empty()) {
      for (int c = 2; c < 8; ++c) XGrid1->SetCell(c, row, "");
      return;
    }
    // Empty or unreadable text counts as 0.
    const Extended amount = StrToFloatDef(Trim(XGrid1->Cell(3, row)), 0);
    // Shows the message, moves back to the column at fault and clears enterExit so that the grid
    // knows the exit was turned down.
    auto refuse = [&](const char* message, int backTo) {
      ShowMessageBox(message, mtError, cbOK);
      XGrid1->setCurrentCell(row - 1, backTo);
      enterExit = false;
    };
    const bool firstFour = category == "1" || category == "2" || category == "3" || category == "4";
    // Categories 5 and 6 are not offered for this pool, so their amount limits are skipped.
    if (Pool == StsPool::LongLife) {
      if (firstFour && !StsTaxpayer) {
        refuse("If you are not an STS taxpayer this year, you may only select \r\ncategory 7. Please correct before "
               "continuing.",
               1);
      }
      return;
    }
    // The tests form one chain, so at most one message appears for each exit. For category 5 an
    // amount of 999 is refused and 1000 accepted, while an empty amount passes so that the row can
    // still be filled in. For category 6 the limit is reversed: 1000 is refused, and smaller
    // amounts go on to the taxpayer test.
    if (firstFour && !StsTaxpayer) {
      refuse("If you are not an STS taxpayer this year, you may only select \r\nfrom categories 5,6 and 7. Please "
             "correct before continuing.",
             1);
    } else if (category == "5" && amount > 0 && amount < 1000) {
      refuse("Category 5 amounts must be $1,000 or more. Please select the correct category before continuing.", 3);
    } else if (category == "6" && amount >= 1000) {
      refuse("Category 6 amounts must be less than $1000. Please select the correct category before continuing.", 3);
    } else if (category == "6" && StsTaxpayer) {
      refuse("If you are an STS taxpayer this year, you cannot select category 6. Please correct before continuing.",
             1);
    }
    (void)col;
  }
  void Calculate() {
    // Saving first puts the PP and NPP percentages into their fields before the pool is worked
    // out. The test for the current screen keeps changes of text made while another screen is
    // showing from causing a save.
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
    StringList cells = GridCells(XGrid1);
    CalcStsPool(Pool, cells);
    PutGridCells(XGrid1, cells);
    // CalcStsPool leaves its totals in the fields, so these lines must be built after it has run.
    Results->SetText({"<X0>Your PP deduction is:<X350>" + ResultText(Fields.ppDeduction, Fields.ppDeduction, Fields.nppDeduction),
                      "<X0>Your NPP deduction is:<X350>" + ResultText(Fields.nppDeduction, Fields.ppDeduction, Fields.nppDeduction),
                      "<X0>Your PP assessable amount is:<X350>" +
                          ResultText(Fields.ppAssessable, Fields.ppDeduction, Fields.nppDeduction),
                      "<X0>Your NPP assessable amount is:<X350>" +
                          ResultText(Fields.nppAssessable, Fields.ppDeduction, Fields.nppDeduction),
                      "<X0>" + std::string(Fields.closingCaption) + "<X350>" +
                          ResultText(Fields.closing, Fields.ppDeduction, Fields.nppDeduction)});
  }
  void Answer() {
    Calculate();
    // FormShow writes the opening text even for a pool that is not used. It is taken out again
    // when nothing was worked out and the first row after it has no description.
    if (XGrid1->ColumnTotal(4) == 0 && XGrid1->ColumnTotal(5) == 0 && XGrid1->ColumnTotal(7) == 0 &&
        XGrid1->IsCellEmpty(0, 2)) {
      XGrid1->SetCell(0, 1, "");
    }
    // The general pool lies two screens after the summary and the long life pool three, so 1747
    // and 1748 both return to 1745.
    SetNextScreen(InterviewSection * 100 + InterviewSubScreen - (Pool == StsPool::General ? 2 : 3));
  }
  StsPool Pool;
  TPoolText Fields;
  TXGrid* XGrid1 = nullptr;
  TTextLbl* Results = nullptr;
};

// The two pool screens differ only in the pool they pass on; the subclasses give each a
// constructor that takes just the owner, as the other registered screens have.
class TQSTS_gen : public TStsPoolScreen {
 public:
  explicit TQSTS_gen(QWidget* owner) : TStsPoolScreen(owner, StsPool::General) {}
};
class TQSTS_lng : public TStsPoolScreen {
 public:
  explicit TQSTS_lng(QWidget* owner) : TStsPoolScreen(owner, StsPool::LongLife) {}
};

}  // namespace depreciationsummary_cpp

// The text is the key under which a screen class is registered, so it has to match the name by
// which the screen is requested.
void RegisterDepreciationSummaryScreens() {
  using namespace depreciationsummary_cpp;
  RegisterScreen<TQDpr_Sum03>("TQDpr_Sum03");
  RegisterScreen<TQSTS_imm>("TQSTS_imm");
  RegisterScreen<TQSTS_gen>("TQSTS_gen");
  RegisterScreen<TQSTS_lng>("TQSTS_lng");
}

}  // namespace ovix::shell
