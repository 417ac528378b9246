// The low-value pool (worksheet 5, row 1), reached from item D6 (the question 4101, the
// worksheet 4102 and its summary 4103) or from the business depreciation summary (1749,
// 1750). A pool of business assets only is claimed at item 14, split between primary and
// non-primary production; any other pool at D6. The calculations are those of
// store/DepreciationPools.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/DepreciationPools.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace lowvaluepool_cpp {

// Walks the user through the low-value pool in three screens. The first asks whether there is a
// pool, and can drop one that exists; the second takes the assets and the opening balance; the
// third shows the resulting figures and, for a business pool, takes the split. The screens share
// the pool's worksheet row and the field store, so each saves its controls before the store's
// calculations run and shows the results afterwards. Navigation is a section and a sub-screen
// number, and section 17 marks entry from the business item. LowValuePoolScreenValue remembers the
// screen to go back to, with 0 for none.
constexpr const char* kQuestionCaption = "D6 - Deductions - Low value pool deduction";
constexpr const char* kPoolCaption = "D6 - Deductions - Low Value Pool Deduction";
constexpr const char* kDeleteWarning =
    "A Low-value pool worksheet exists.\r\n\r\nDeleting this worksheet may impact on Item 14 - Business Income.\r\n\r\n"
    "Are you sure you want to delete it? \r\n\r\nIf you select 'Yes' all low value pool data will be lost.";
constexpr const char* kBusinessOnlyHere =
    "You have previously advised that your low-value pool contains only assets used\rin business and not for any "
    "other income producing purpose.\r\n\r\nThe low value pool worksheet can only be accessed from within Item 14 - "
    "Business income.\r\n\r\nYou must answer 'No' to this screen in order to proceed with the Ovix interview\ror to "
    "activate the Ovix Navigator.";
// The fields of the pool that go with it when the user drops it at D6.
constexpr int kPoolFields[] = {1387, 1376, 1377, 1378, 1334, 751 + LowValuePoolWorksheet, 1388, 1389};
// The fields a pool left empty clears.
constexpr int kClaimFields[] = {1376, 1377, 1378, 1334, 1388, 1389};

// One string per table column, in the order the code below counts on: 0 is the description, 1 to 3
// the amounts of which a row keeps one, 4 the taxable use, and 5, 6 and 8 the worked-out shares.
// The column help and the column origins are lists in the same order, so a column added or moved
// here has to be added or moved there and in the column loops too. The \r breaks give a heading up
// to three lines, which is what TitleLines allows for.
constexpr const char* kDisplay[] = {
    "Description of asset|2|0|26|0|F|F|0|||||-1|0|F|F|",
    "Opening\radjustable\rvalue|2|1|5|0|F|F||F|0|999||-1|0|F|F|",
    "Cost of\rLow-cost\rasset|2|1|5|0|F|F||F|0|999||-1|0|F|F|",
    "Second\relement\rcost|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Taxable\ruse\r(%)|2|1|8|0|F|F|2|F|0|100||-1|0|T|F|",
    "Reduced\rOAV of\rLVA|2|1|8|0|F|F||F||||-1|0|F|T|",
    "Reduced\rcost of\rLCA|2|1|8|0|F|F||F||||-1|0|F|T|",
    "Termination\rvalue|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Reduced\rtermination\rvalue|2|1|8|0|F|F||F||||-1|0|F|T|",
};
// What each column of the table holds.
const std::vector<std::string> kColumnHelp = {
    "<s1>Describe each asset you allocate to the pool this year, and each pooled asset you disposed of.",
    "<s2>The opening adjustable value of a low-value asset: one that was depreciated under the diminishing value "
    "method in an earlier year and is now worth less than $1,000.",
    "<s3>The cost of a low-cost asset: one that cost less than $1,000 and was acquired this year.",
    "<s4>A second element of cost: an amount spent this year on an asset already in the pool.",
    "<s5>The percentage of the asset's use that is for a taxable purpose.",
    "<s6>The taxable use share of the opening adjustable value, worked out for you.",
    "<s7>The taxable use share of the cost or the second element of cost, worked out for you.",
    "<s8>What you received for a pooled asset you disposed of this year.",
    "<s9>The taxable use share of the termination value, worked out for you.",
};

// The review key of the pool's worksheet screen, by the section it is reached from.
std::string PoolReviewKey() { return InterviewSection == 17 ? "TQLPD_01.Q14" : "TQLPD_01.D6"; }
// Tests the same section number as the review key, so caption and key agree on where the pool was
// opened from.
std::string PoolCaption() { return InterviewSection == 17 ? BusinessItemCaption : kPoolCaption; }

// Back to the screen that opened the pool, else on to the next item.
void LeavePool() {
  // The value packs section and sub-screen into one number: 1748 would give section 17 and
  // sub-screen 48. Zero means no screen asked for the pool, so leaving from section 41 goes to
  // 4201.
  if (LowValuePoolScreenValue > 0) {
    InterviewSection = LowValuePoolScreenValue / 100;
    InterviewSubScreen = LowValuePoolScreenValue % 100;
  } else {
    ++InterviewSection;
    InterviewSubScreen = 1;
  }
}

// ---- 4101 the question of item D6 ----

class TQLPD_01 : public TItemScreen {
 public:
  // Builds the question, then finds out whether an existing pool is for business assets only,
  // since that decides what both answers may do.
  explicit TQLPD_01(QWidget* owner) : TItemScreen(owner, kQuestionCaption, 281, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Have you allocated assets used for a taxable purpose to a low value pool in "
            "<@LastYear>-<@TaxYear> or in a previous year?<.>",
            "",
            "A low-value pool holds depreciating assets that cost less than $1,000 (low-cost assets) or that are "
            "worth less than $1,000 after being written down by the diminishing value method (low-value assets).",
            "",
            "These assets cannot be allocated to a pool:",
            "<X20>- assets you depreciate by the prime cost method,",
            "<X20>- assets costing $300 or less that you write off at once,",
            "<X20>- assets of a simplified tax system taxpayer, and",
            "<X20>- horticultural plants."});
    // Field 726 belongs to the worksheet, so row 1 is loaded before the field is read. With no
    // rows BusinessOnly stays false, and neither the refusal of Yes nor the offer to delete can
    // arise.
    if (WorksheetHasRows(LowValuePoolWorksheet)) {
      LoadWorksheetRow(LowValuePoolWorksheet, 1);
      BusinessOnly = FieldChecked(726);
      SaveWorksheetRow(LowValuePoolWorksheet, 1);
    }
  }
  // Forgets an answer from an earlier showing, so that a stale Yes cannot block the way out.
  void FormShow() override {
    AnsweredYes = false;
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
    // Holds the user here only when Yes was answered for a business-only pool. The flag is cleared
    // after the message; otherwise a following No would be refused as well.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (!(BusinessOnly && AnsweredYes)) return;
      ShowMessageBox(kBusinessOnlyHere, mtError, cbOK);
      if (FrameWnd) FrameWnd->BtnNo->setFocus();
      AnsweredYes = false;
      ScreenValid = false;
    };
  }
  // Changes only the section and sub-screen numbers and then asks the frame to show the screen
  // they name. Any sender other than the two buttons leaves the numbers alone.
  void Answer(QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) {
      AnsweredYes = true;
      // A pool opened from D6 has no calling screen. Clearing the value stops LeavePool from
      // returning to a business screen remembered from an earlier visit.
      LowValuePoolScreenValue = 0;
      InterviewSubScreen += 1;
    } else if (sender == FrameWnd->BtnNo) {
      // The offer to delete is made only for a pool that exists and is not business-only; a
      // business-only pool survives a No without a question. Declining the deletion keeps the
      // data, and the interview still moves on to the next section.
      if (WorksheetHasRows(LowValuePoolWorksheet) && !BusinessOnly &&
          ShowMessageBox(kDeleteWarning, mtWarning, cbYes | cbNo) == mrYes) {
        UnmarkForReview(ClassName);
        for (int f : kPoolFields) ClearField(f);
      }
      ++InterviewSection;
      InterviewSubScreen = 1;
    } else {
      return;
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  // Read once, when the screen is built, from the worksheet's Yes box (726).
  bool BusinessOnly = false;
  // Set by Yes and tested by the leave check, which has no other way to tell which button was
  // pressed.
  bool AnsweredYes = false;
};

// ---- 4102, 1749 the worksheet ----

class TQLPD_02 : public TChildForm {
 public:
  // Lays out the opening balance, the asset table with its column help, and the business question.
  // The worksheet is opened last, when every control it feeds is in place and bound.
  explicit TQLPD_02(QWidget* owner) : TChildForm(owner) {
    ShowNextButton = true;
    ShowCloseButton = true;
    Caption = PoolCaption();
    TScreenBuilder b(this);
    b.text({"<S12;T1>Low-value pool worksheet<.>"});
    TaxEdit2 = b.amount(712, "Closing pool balance from previous income year :", ntCurrency, 110);
    TaxEdit2->setObjectName("TaxEdit2");
    TaxEdit2->SetDecimals(0);
    TaxEdit2->SetMaxLength(8);
    XGrid1 = b.grid(711, 9, {std::begin(kDisplay), std::end(kDisplay)}, 605, 170, true);
    XGrid1->setObjectName("XGrid1");
    XGrid1->TitleLines = 3;
    XGrid1->setRowCount(8);
    {
      // The same explanation serves columns 1, 2 and 3 because Calculate locks two of them as soon
      // as the third holds an amount.
      const std::string one = "a row takes one of the opening adjustable value, the cost of a low-cost asset and a "
                              "second element cost; empty the one it holds to type another.";
      XGrid1->SetColumnOrigins({"", one, one, one, "",
                                "Ovix works it out as the taxable use share of the opening adjustable value.",
                                "Ovix works it out as the taxable use share of the cost or the second element cost.",
                                "",
                                "Ovix works it out as the taxable use share of the termination value."});
    }
    Explanation = b.helpNote(kColumnHelp);
    Explanation->setObjectName("ExplanationLbl");
    const int y = b.y();
    auto* question = new QLabel(
        "Does your low-value pool contain only assets used in business and\nnot for any other income producing "
        "purpose?",
        this);
    question->setGeometry(10, y, 420, 34);
    BusinessYes = new QCheckBox("Yes", this);
    BusinessYes->setObjectName("CheckBox726");
    BusinessYes->setGeometry(450, y + 6, 55, 21);
    BusinessNo = new QCheckBox("No", this);
    BusinessNo->setObjectName("CheckBox725");
    BusinessNo->setGeometry(510, y + 6, 55, 21);
    // Yes and No are stored in two separate fields, so nothing in the binding keeps them from both
    // being ticked; BusinessClick does that.
    Bindings.push_back({BusinessNo, 725, bkCheck});
    Bindings.push_back({BusinessYes, 726, bkCheck});
    TellKeptChoice(question, {BusinessYes, BusinessNo});
    // Qt emits clicked for the user's clicks and not for setChecked, so BusinessClick can change
    // the boxes without calling itself again.
    QObject::connect(BusinessYes, &QCheckBox::clicked, this, [this] { BusinessClick(true); });
    QObject::connect(BusinessNo, &QCheckBox::clicked, this, [this] { BusinessClick(false); });
    // Qt counts table rows from 0 and the grid's own cell calls count from 1, hence row + 1.
    // Columns are counted from 0 in both.
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this](int row, int col) { CellClick(row + 1, col); });
    TaxEdit2->OnExit = [this] { Calculate(); };
    if (FrameWnd) FrameWnd->OpenWorksheet(LowValuePoolWorksheet, 1);
  }

  // Prepares the boxes for the section the pool was opened from, installs the handlers and
  // calculates last, so that the figures and column locks are right before the user touches
  // anything.
  void FormShow() override {
    ToldOnce = false;
    SetReviewNoticeVisible(ScreenNeedsReview(PoolReviewKey()));
    HelpContext = InterviewSection == 17 ? 573 : 738;
    if (FrameWnd) FrameWnd->AddToHistory = false;
    // Only the business item may declare the pool business-only. Reached any other way, the answer
    // is locked, and it becomes No if none was given.
    if (InterviewSection != 17) {
      if (!BusinessYes->isChecked() && !BusinessNo->isChecked()) BusinessNo->setChecked(true);
      BusinessYes->setEnabled(false);
      BusinessNo->setEnabled(false);
    }
    Explanation->SetCurrentSection(1);
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) { Answer(); };
    Calculate();
  }

  // In section 17, ticking one box unticks the other. Unticking a box leaves both empty, which
  // LeaveCheck catches. Elsewhere a Yes is taken back, and the reason is given once per showing of
  // the screen.
  void BusinessClick(bool yes) {
    QCheckBox* box = yes ? BusinessYes : BusinessNo;
    if (InterviewSection == 17) {
      if (box->isChecked()) (yes ? BusinessNo : BusinessYes)->setChecked(false);
      Calculate();
      return;
    }
    if (yes) {
      BusinessYes->setChecked(false);
      if (!ToldOnce) {
        ShowInfo("You can only change the status of the low value pool to business if the worksheet is accessed "
                 "from Item 14 - Business Income.");
        ToldOnce = true;
      }
      return;
    }
    Calculate();
  }

  // Shows the help for the clicked column; its sections count from 1, so column 0 has section 1.
  void CellClick(int row, int col) {
    Explanation->SetCurrentSection(col + 1);
    // A row without a description is no asset: clicking any of its other columns empties columns 1
    // to 8, so amounts cannot be kept before the asset is named.
    if (col > 0 && XGrid1->IsCellEmpty(0, row)) {
      for (int c = 1; c < 9; ++c) XGrid1->SetCell(c, row, "");
    }
    Calculate();
  }

  // The rows, the pool, and the columns the selected row may fill.
  void Calculate() {
    // The order matters. The controls are saved, the rows are worked out on a copy of the cells
    // and put back, and the second save stores those results before the pool deduction, which
    // takes no arguments, is worked out from what is stored. Saving is limited to the time this is
    // the current screen, because SaveScreen is a call on the frame and not on this form.
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
    StringList cells = GridCells(XGrid1);
    CalcLowValuePoolRows(cells);
    PutGridCells(XGrid1, cells);
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
    CalcLowValuePoolDeduction();
    // With no row selected Qt gives -1, so row is 0, no amount is looked for and all three columns
    // end up unlocked.
    const int row = XGrid1->currentRow() + 1;
    int amountColumn = 0;
    // The leftmost amount wins. If the selected row holds 400 in column 1 and 250 in column 3,
    // amountColumn is 1, columns 2 and 3 are locked and the 250 is emptied. A row with no amount
    // leaves all three open.
    for (int col : {1, 2, 3}) {
      if (row >= 1 && !XGrid1->IsCellEmpty(col, row)) {
        amountColumn = col;
        break;
      }
    }
    for (int col : {1, 2, 3}) {
      const bool locked = amountColumn != 0 && col != amountColumn;
      XGrid1->SetColumnLocked(col, locked);
      if (locked && !XGrid1->IsCellEmpty(col, row)) XGrid1->SetCell(col, row, "");
    }
  }

  // Names the pool on every way out, but asks for missing answers only when going forward with a
  // deduction above zero.
  void LeaveCheck() {
    NameLowValuePool();
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    if (GetFieldVal(723) <= 0) return;
    // Tests the text and not the number, so a typed 0 counts as an answer and an empty box does
    // not.
    if (Trim(TaxEdit2->ValueText()).empty()) {
      ShowInfo("You must enter the closing pool balance from the previous income year. Enter 0 if there was no "
               "closing balance.");
      TaxEdit2->setFocus();
      ScreenValid = false;
    } else if (!BusinessYes->isChecked() && !BusinessNo->isChecked()) {
      ShowInfo("Please answer yes or no");
      BusinessYes->setFocus();
      ScreenValid = false;
    }
  }

  // Goes on to the summary if there is a pool, and otherwise removes what is left of it and skips
  // the summary.
  void Answer() {
    UnmarkForReview(PoolReviewKey());
    Calculate();
    // A description in the first row or any typed balance, even 0, makes a pool. The next screen
    // is one further in the same section: 4102 leads to 4103, and 1749 to 1750.
    if (!XGrid1->IsCellEmpty(0, 1) || !Trim(TaxEdit2->ValueText()).empty()) {
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 1);
      return;
    }
    // An empty pool is no pool.
    for (int f : kClaimFields) ClearField(f);
    // Run after the claim fields are cleared, so the closing balances are worked out without the
    // dropped claim.
    CalcPoolClosingBalances();
    if (FrameWnd) {
      FrameWnd->NewWorksheet();
      FrameWnd->SaveScreen();
      FrameWnd->DeleteWorksheet(1);
    }
    LeavePool();
  }

  // Reset at each showing, so the explanation can appear again on a later visit.
  bool ToldOnce = false;
  TTaxEdit* TaxEdit2 = nullptr;
  TXGrid* XGrid1 = nullptr;
  TTextLbl* Explanation = nullptr;
  QCheckBox* BusinessYes = nullptr;
  QCheckBox* BusinessNo = nullptr;
};

// ---- 4103, 1750 the summary ----

class TQLPD_03 : public TChildForm {
 public:
  // Builds both wordings of the figures and of the claim, and FormShow picks the section that
  // applies. The percentages are created for any pool and hidden later if they are not wanted.
  explicit TQLPD_03(QWidget* owner) : TChildForm(owner) {
    ShowNextButton = true;
    ShowCloseButton = true;
    Caption = PoolCaption();
    HelpContext = 1164;
    TScreenBuilder b(this);
    b.text({"<S12;T1>Low-value pool worksheet summary<.>"});
    // Section 1 is the lettered table and section 2 the same figures as sentences for a screen
    // reader, so a change to one needs the same change in the other. By the formulas shown, L 1000
    // and A 600 give C 1600 and D 600; E 800 gives F 150; G is then 750, and with H 200 the
    // closing balance P is 1600 + 800 - 750 - 200 = 1450.
    Lines = b.text({"<s1><X0>Closing pool balance from previous income year  (L):<AR;X600><V712><AL>",
                    "<s1><X0>Reduced opening adjustable value (OAV) of low-value assets (LVA)  (A):<AR;X600><V714><AL>",
                    "<s1><X0>Total reduced cost of LVA (L+A)  (C):<AR;X600><V720><AL>",
                    "<s1><X0>Decline in value of LVA (Cx37.5%)  (D):<AR;X600><V721><AL>",
                    "<s1><X0>Reduced cost of low-cost assets (LCA)  (E):<AR;X600><V717><AL>",
                    "<s1><X0>Decline in value of LCA (Ex18.75%)  (F):<AR;X600><V722><AL>",
                    "<s1><X0>Total decline in value deduction (F+D)  (G):<AR;X600><V723><AL>",
                    "<s1><X0>Sum of reduced termination values  (H):<AR;X600><V719><AL>",
                    "<s1><X0>Closing balance of low value pool (C+E-G-H)  (P):<AR;X600><V724><AL>",
                    "<s1><X0>Assessable amount on disposal of pooled assets:<AR;X600><V727><AL>",
                    "<s2>Closing pool balance from previous income year, L: <V712>.",
                    "<s2>Reduced opening adjustable value of low-value assets, A: <V714>.",
                    "<s2>Total reduced cost of low-value assets, C, L plus A: <V720>.",
                    "<s2>Decline in value of low-value assets, D, 37.5 percent of C: <V721>.",
                    "<s2>Reduced cost of low-cost assets, E: <V717>.",
                    "<s2>Decline in value of low-cost assets, F, 18.75 percent of E: <V722>.",
                    "<s2>Total decline in value deduction, G, F plus D: <V723>.",
                    "<s2>Sum of reduced termination values, H: <V719>.",
                    "<s2>Closing balance of the low value pool, P, C plus E less G less H: <V724>.",
                    "<s2>Assessable amount on disposal of pooled assets: <V727>."});
    Lines->setObjectName("SummaryLbl");
    Claim = b.text({"<s1>Your low-value pool deduction of $<V723> is included in <T1>Item D6 - Low value pool "
                    "deduction<.>.",
                    "<s2>Your low-value pool holds business assets only: the deduction of $<V1376> is claimed at "
                    "<T1>Item 14 - Net income or loss from business<.>. Apportion it between primary production "
                    "(PP) and non-primary production (NPP):"});
    Claim->setObjectName("ClaimLbl");
    // Routes the field tags through Whole, so a field with no value reads 0 and not as a gap in
    // the sentence.
    for (TTextLbl* l : {Lines, Claim}) l->OnScreenTag = [](TTextLbl*, int id, std::string& tag) { tag = Whole(id); };
    const int y = b.y();
    // Measured from the layout as built, so PlaceUnderClaim can restore the same distance when the
    // claim changes height.
    RowGap = y - (Claim->y() + Claim->height());
    PPCaption = new QLabel("PP %", this);
    PPCaption->setGeometry(10, y + 3, 50, 18);
    PP = b.at(60, y).amount(728, "", ntNumeric, 80);
    NPPCaption = new QLabel("NPP %", this);
    NPPCaption->setGeometry(170, y + 3, 50, 18);
    NPP = b.at(220, y).amount(729, "", ntNumeric, 80);
    // Seven characters are just enough for 100.000, the longest value that three decimals and the
    // 0 to 100 range allow. Leaving either box recalculates the split.
    for (TTaxEdit* e : {PP, NPP}) {
      e->SetDecimals(3);
      e->SetMaxLength(7);
      e->SetMinMax(0, 100);
      e->OnExit = [this] { Apportion(); };
    }
    ReturnButton = new QPushButton("Return to worksheet");
    ReturnButton->setObjectName("ReturnButton");
    ReturnButton->resize(160, 26);
    b.control(ReturnButton, 0, bkLabel, 26);
    // The pool's name, balance and termination values in boxes the user does not see: the
    // pool is kept when the summary is left with its percentages empty.
    for (int field : {710, 712, 719}) {
      auto* kept = new TTaxEdit(this);
      kept->setObjectName(QString("Kept%1").arg(field));
      kept->SetTag(field);
      // Field 710 is the name and must stay text; the other two are amounts.
      kept->SetNumericType(field == 710 ? ntNone : ntCurrency);
      kept->hide();
      Bindings.push_back({kept, field, bkAmount});
    }
    QObject::connect(ReturnButton, &QPushButton::clicked, this, [] {
      // The worksheet is the sub-screen just before this one in both sections: 4103 goes back to
      // 4102, and 1750 to 1749.
      InterviewSubScreen -= 1;
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    });
    if (FrameWnd) FrameWnd->OpenWorksheet(LowValuePoolWorksheet, 1);
  }

  // Static, so that the tag handlers can call it without capturing the form.
  static std::string Whole(int field) { return FieldTextEmpty(field) ? "0" : FieldAsText(field); }

  // Chooses the wording, then places and shows or hides the percentages, and finally apportions so
  // that the text is drawn from current fields.
  void FormShow() override {
    if (FrameWnd) {
      FrameWnd->AddToHistory = false;
      if (FrameWnd->ActionPanel) FrameWnd->ActionPanel->hide();
    }
    Lines->SetCurrentSection(ScreenReaderMode() ? 2 : 1);
    const bool business = FieldChecked(726);
    Claim->SetCurrentSection(business ? 2 : 1);
    PlaceUnderClaim();
    for (QWidget* w : {static_cast<QWidget*>(PP), static_cast<QWidget*>(NPP), static_cast<QWidget*>(PPCaption),
                       static_cast<QWidget*>(NPPCaption)}) {
      w->setVisible(business);
    }
    // A pool that is not business-only has no split, so percentages left from an earlier answer
    // are set to zero before the Apportion call below saves the screen.
    if (!business) {
      PP->SetNumValue(0);
      NPP->SetNumValue(0);
    }
    // The business answer is captured as it stood when the screen was shown. Going back is allowed
    // with an incomplete split; going forward is not.
    LeaveCheckHandler = [this, business](QObject*, bool&) {
      if (!business || (FrameWnd && FrameWnd->NavigatingBack)) return;
      if (depreciation::ApportionedInFull(PP->GetNumValue(), NPP->GetNumValue())) return;
      ShowMessageBox("Total apportioned (PP % + NPP %) must equal 100 %.", mtError, cbOK);
      PP->setFocus();
      ScreenValid = false;
    };
    // The split is saved and worked out first, then the closing balances, and only then does
    // LeavePool change the section that the screen still depends on.
    AnswerHandler = [this](QObject*) {
      Apportion();
      CalcPoolClosingBalances();
      LeavePool();
    };
    Apportion();
  }

  // The percentages and the button below them stand under the claim as it shows: a pool of
  // business assets only is claimed in more rows than another.
  void PlaceUnderClaim() {
    // The claim is laid out again first because its height depends on the section chosen. With the
    // claim at 300, a height of 60 and a gap of 20, the row belongs at 380; if it stands at 350,
    // all five controls move down 30. A second call finds a shift of 0, so repeating it is
    // harmless.
    Claim->Relayout();
    const int y = Claim->y() + Claim->height() + RowGap;
    const int shift = y - PP->y();
    for (QWidget* w : {static_cast<QWidget*>(PPCaption), static_cast<QWidget*>(PP), static_cast<QWidget*>(NPPCaption),
                       static_cast<QWidget*>(NPP), static_cast<QWidget*>(ReturnButton)}) {
      w->move(w->x(), w->y() + shift);
    }
  }

  // Saves the typed percentages before the calculation, which takes no arguments, and then
  // repaints both labels, whose figures are fetched from the fields as they are drawn.
  void Apportion() {
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
    ApportionLowValuePool();
    Lines->update();
    Claim->update();
  }

  TTextLbl* Lines = nullptr;
  TTextLbl* Claim = nullptr;
  QLabel* PPCaption = nullptr;
  QLabel* NPPCaption = nullptr;
  TTaxEdit* PP = nullptr;
  TTaxEdit* NPP = nullptr;
  QPushButton* ReturnButton = nullptr;
  int RowGap = 0;  // between the claim and the percentages
};

}  // namespace lowvaluepool_cpp

// The names given here are the screens' class names; the review keys of the worksheet are built on
// the first of them.
void RegisterLowValuePoolScreens() {
  using namespace lowvaluepool_cpp;
  RegisterScreen<TQLPD_01>("TQLPD_01");
  RegisterScreen<TQLPD_02>("TQLPD_02");
  RegisterScreen<TQLPD_03>("TQLPD_03");
}

}  // namespace ovix::shell
