// Item 19, foreign source income and foreign assets: the opening question, then a
// question and a table for each kind of foreign income, the net foreign capital gain on
// which foreign tax was paid, the excess foreign tax credits carried forward, gifts to
// certain Australian bodies and the foreign assets question. The tables keep their column
// totals; the item's labels and the foreign tax classes are worked out by the foreign
// income calculation, which nearly every answer runs.
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <utility>
#include <vector>

#include "screens/deductions/DeductionScreens.h"
#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ForeignIncome.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace foreignsourceincome_cpp {

constexpr const char* kCaption = ForeignIncomeCaption;

// What No on the item question deletes (label M is worked out again by the calculation).
constexpr int kItemFields[] = {187,  188,  189,  191,  211,  417,  434,  435,  436,  437,  439,  441,  442,
                               443,  444,  493,  494,  495,  807,  835,  836,  837,  843,  844,  845,  861,
                               862,  863,  864,  865,  866,  867,  868,  964,  965,  966,  967,  968,  1394,
                               1398, 1395, 1396, 1397, 1314, 1315, 1316, 1317, 1399, 1324, 1325, 1326, 1327,
                               1328, 1329, 1421, 1422, 1423, 1425, 1426, 2006, 2022};

// ---- the tables' columns ----

constexpr int kForeignPensions = 442, kExemptForeignTax = 3;

// The first five columns match those of kUppPensionColumns, so both pension tables can share one
// row rule and one help text.
const std::vector<std::string> kPensionColumns = {
    "Description of foreign\rpension or annuity\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Annuity or\rpension|2|0|1|0|F|T|1|A,P|||2|1|2|A|P|F|F|",
    "Amount\rreceived\rbefore tax|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Deductions\rclaimed|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Foreign\rtax\rwithheld|2|1|11|0|F|F|2|F||99999999||-1|0|F|F|",
};
// Adds the UPP as column 5. Its figure is typed on another screen, as ForeignPensionOrigins tells
// the user.
const std::vector<std::string> kUppPensionColumns = {
    "Description of foreign\rpension or annuity\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Annuity or\rPension|2|0|1|0|F|T|1|A,P|||2|1|2|A|P|F|F|",
    "Amount\rreceived\rbefore tax|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Deductions\rclaimed|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Foreign\rtax\rwithheld|2|1|11|0|F|F|2|F||99999999||-1|0|F|F|",
    "UPP|2|1|11|0|T|F||F||||-1|0|F|F|",
};
// The same four columns as kEmploymentColumns, except for one flag of the foreign tax column,
// which is T here. TQ15_14 explains on the grid why no foreign tax is entered.
const std::vector<std::string> kExemptEmploymentColumns = {
    "Name of foreign employer (Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Foreign employment income|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Deductible expenses|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F||99999999||-1|0|F|F|",
};
const std::vector<std::string> kEmploymentColumns = {
    "Name of foreign employer (Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Foreign employment income|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Deductible expenses|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Foreign\rtax\rwithheld|2|1|11|0|F|F|2|F||99999999||-1|0|F|F|",
};
const std::vector<std::string> kExemptLumpSumColumns = {
    "Description of payment\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Amount\rreceived|2|1|8|0|F|F||F||||-1|0|F|",
};
// There is no deductions column, so foreign tax sits in column 2, where the row rules look for
// deductions. The table that uses this list therefore has the rule None.
const std::vector<std::string> kLumpSumColumns = {
    "Description\r(not sent to the Fiscora)|2|0|30|1580|F|F|0|||||-1|0|F|F|",
    "Gross Amount\rReceived|2|1|8||F|F||F||||-1|0|F|",
    "Foreign\rTax Paid|2|1|10||F|F|2|F||||-1|0|F|F|",
};
// Shared by the three tables of TQ15_23. Income, deductions and foreign tax must stay in columns 1
// to 3 for the totals, the row rule and the help of those tables.
const std::vector<std::string> kOtherIncomeColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1580|F|F|0|||||-1|0|F|F|",
    "Gross Amount\rReceived|2|1|8||F|F||F||||-1|0|F|",
    "Allowable Deductions|2|1|8||F|F||F||||-1|0|F|",
    "Foreign\rTax Paid|2|1|10||F|F|2|F||99999999||-1|0|F|F|",
};
// The first four columns follow the order of kOtherIncomeColumns. Column 4, the New Zealand
// franking credits, is totalled separately in TQ15_23A.
const std::vector<std::string> kPassiveColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1580|F|F|0|||||-1|0|F|F|",
    "Amount\rReceived|2|1|8||F|F||F||||-1|0|F|F|",
    "Allowable Deductions|2|1|8||F|F||F||||-1|0|F|F|",
    "Foreign\rTax Paid|2|1|10||F|F|2|F||99999999||-1|0|F|F|",
    "Franking credits from a NZ Company|2|1|8||F|F||F||||-1|0|F|F|",
};
// Columns of the grid that TQ15_26 keeps hidden and fills itself with at most one row: the
// wording, the gain and the tax.
const std::vector<std::string> kCapitalGainColumns = {
    "Add info schedule (hidden) - text\rTHIS GRID IS LODGED AS ADDITIONAL INFO AND HIDDEN FROM VIEW|2|0|256||F|F|0|||||"
    "-1|0|F|F|",
    "Net Foreign capital gain amount|2|1|10||F|F||F||||-1|0|F|F|",
    "Foreign Tax paid on Net Foreign capital gain amount|2|1|11||F|F|2|F||||-1|0|F|F|",
};

constexpr const char* kNoType = "You must advise whether income received was a Annuity or Pension.";
constexpr const char* kDeductionsTooLarge = "Deductions claimed cannot be greater than income received.";
constexpr const char* kCapitalGainRow =
    "Amount of net foreign capital gain on which foreign tax has been paid. The allowable FTC attaching to the net "
    "capital gain is included in the amount shown at item 19 label O";

// ---- the question screens ----

struct TForeignQuestion {
  int help;
  std::vector<std::string> text;
  std::vector<int> itemFields;          // what No deletes
  std::vector<const char*> tableKeys;   // review keys taken off with the screen's own
  // Counted so that No lands just beyond the tables belonging to the question: 2 passes over one
  // table and 3 over two.
  int noStep;                           // sub-screens forward after No (Yes: one)
  bool calcOnYes = false;
  bool nzFranking = false;              // No works out label F (NZ franking credits) again
};

// One screen class for the five kinds of foreign income. Yes steps into the first table of the
// kind, and No clears the kind's fields and steps over its tables.
class TForeignQuestionScreen : public TIncomeScreen {
 public:
  TForeignQuestionScreen(QWidget* owner, const TForeignQuestion* q)
      : TIncomeScreen(owner, kCaption, q->help, TAnswerKind::YesNo), q_(q) {
    TScreenBuilder b(this);
    Text(b, q->text);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Set for the exempt lump sum question alone; elsewhere the calculation waits for the
        // table's own answer.
        if (q_->calcOnYes) CalculateForeignIncome();
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
      } else if (sender == FrameWnd->BtnNo) {
        // The review marks come off only when the deletion returns true. The calculation and the
        // move below happen in either case.
        if (DeleteItemData(q_->itemFields.data(), static_cast<int>(q_->itemFields.size()), true)) {
          UnmarkForReview(GetReviewKey());
          for (const char* key : q_->tableKeys) UnmarkForReview(key);
        }
        // The franking credits are worked out before the foreign income calculation, the same
        // order as in the answer of TQ15_23A.
        if (q_->nzFranking) UpdateNZFrankingCredits();
        CalculateForeignIncome();
        GotoScreen(InterviewSection, InterviewSubScreen + q_->noStep);
      }
    };
  }

 private:
  // Not owned. The handler reads through it after construction, so it must point to a descriptor
  // that lasts as long as the screen.
  const TForeignQuestion* q_;
};

// No clears the table in 441 together with its three totals, 434 to 436, then steps over the one
// table screen.
const TForeignQuestion kPensionQuestion{
    746,
    {"<S12;T1>Did you receive a foreign pension or annuity that is taxable in Australia and that never had an<.>",
     "<S12;T1>undeducted purchase price (UPP)?<.>",
     "",
     "A UPP is the part of the purchase price of a pension or annuity that you paid yourself and did not claim "
     "as a deduction. Pensions and annuities with a UPP are entered on a later screen."},
    {434, 435, 436, 441},
    {"TQ15_12"},
    2};
const TForeignQuestion kUppPensionQuestion{
    102,
    {"<S12;T1>Did you receive a foreign pension or annuity for which you can claim a deductible amount of<.>",
     "<S12;T1>an undeducted purchase price (UPP)?<.>"},
    {189, 835, 836, 837, 442},
    {"TQ15_12a"},
    2};
// Two tables follow, the exempt income in 1394 and the taxable income in 444. No clears both with
// their totals and steps 3 forward.
const TForeignQuestion kEmploymentQuestion{
    747,
    {"<S12;T1>Did you receive foreign employment income, or income from work in the Joint Petroleum<.>",
     "<S12;T1>Development Area?<.>",
     "",
     "Foreign employment income includes salary, wages, allowances and other payments for work you did "
     "overseas. Income of a continuous period of 91 days or more of foreign service may be exempt."},
    {444, 1394, 1395, 437, 439, 964},
    {"TQ15_16", "TQ15_14"},
    3};
const TForeignQuestion kExemptLumpSumQuestion{
    765,
    {"<S12;T1>Did you receive a lump sum payment on the termination of foreign employment, or from a<.>",
     "<S12;T1>non-resident superannuation fund, that is exempt from tax?<.>"},
    {417, 807},
    {"TQ15_20"},
    2,
    true};
// Five table screens follow, sub-screens 12 to 16. No therefore steps 6 forward, from 11 to the
// capital gain screen at 17, and works out the New Zealand franking credits again.
const TForeignQuestion kOtherIncomeQuestion{
    748,
    {"<S12;T1>Did you receive any other income from overseas, or are you entitled to a foreign tax credit<.>",
     "<S12;T1>for such income?<.>",
     "",
     "Other foreign income includes:",
     "  - taxable lump sums and transfers from foreign superannuation funds not shown at item 4,",
     "  - interest, royalties, dividends and rent from overseas,",
     "  - offshore banking income,",
     "  - income from a foreign trust, and any other foreign income."},
    {443, 843, 844, 845, 861, 862, 863, 864, 865, 866, 867, 868, 494, 495, 493, 965, 966, 967, 968, 2022, 2071},
    {},
    6,
    false,
    true};

// ---- 2301 the item question ----

class TQ15_09 : public TIncomeScreen {
 public:
  // Builds the question and the note in two wordings each, then picks one according to whether
  // managed fund distributions already brought in foreign income.
  explicit TQ15_09(QWidget* owner) : TIncomeScreen(owner, kCaption, 271, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    // The question first, its side note about managed funds below it: what is read first,
    // and where the focus lands for a screen reader, is the question.
    Question = Text(b, {"<s1><S12;T1>Did you receive:<.>",
                        "<s2><S12;T1>Other than the foreign income entered in the Managed Funds section, did you "
                        "receive:<.>",
                        "<s999>",
                        "  - a foreign pension or annuity,",
                        "  - foreign employment income, or income from work in the Joint Petroleum Development "
                        "Area,",
                        "  - a lump sum on termination of foreign employment,",
                        "  - foreign income from a trust,",
                        "  - a lump sum from, or a transfer out of, a non-resident superannuation fund, or",
                        "  - other foreign source income?"});
    Question->setObjectName("InstructionsLbl");
    b.gap(8);
    ManagedFunds = b.note(tlkNone, {"<s1>Foreign income that you received through a managed fund or trust "
                                    "distribution goes in the Managed Funds section of item 12.",
                                    "<s2>The foreign income of your managed fund distributions is already "
                                    "included at item 19. Complete this item only for other foreign income."});
    ManagedFunds->setObjectName("ManagedFundsLbl");
    // Tested once, when the screen is made. FormShow does not look again, so the wording stays as
    // chosen here for the life of the screen.
    const bool funds = HasDistributionForeignIncome();
    ManagedFunds->SetKind(funds ? tlkAttention : tlkNone);
    // Both labels take the same section number, which keeps the note and the wording of the
    // question in agreement.
    SetLabelSections(funds ? 2 : 1, {ManagedFunds, Question});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
      } else if (sender == FrameWnd->BtnNo) {
        // The review mark comes off only after a completed deletion. The calculation below runs
        // either way, so the labels match whatever fields remain.
        if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) UnmarkForReview(GetReviewKey());
        CalculateForeignIncome();
        // No jumps to sub-screen 20, the foreign assets question, which has to be answered even
        // without foreign income.
        GotoScreen(InterviewSection, 20);
      }
    };
  }
  TTextLbl* ManagedFunds = nullptr;
  TTextLbl* Question = nullptr;
};

// ---- the table screens ----

// What a table's leave check asks of each row.
enum class TRowRule {
  None,
  PensionType,             // a described pension needs its type; amount not below deductions
  DeductionsAboveIncome,   // deductions (column 2) not above income (column 1)
  AmountBelowDeductions,   // amount (column 1) not below deductions (column 2)
};

// Describes one table: where its rows are kept, which column totals go to which fields, what the
// leave check asks and which help a clicked column shows. TForeignTableScreen turns it into a
// screen.
struct TForeignTable {
  int help;
  std::vector<std::string> text;
  int listField;
  const std::vector<std::string>* columns;
  std::vector<int> widths;                       // 0 hides a column
  std::vector<std::pair<int, int>> totals;       // column, field
  std::vector<const char*> unmarkKeys;           // beside the screen's own key
  TRowRule rule;
  std::function<int(int column)> helpSection;    // below 1 hides the help
  std::vector<std::string> helpText;             // the help label's sections
};

// The common table screen. Leaving it first checks the rows with RowProblem, and Next then stores
// the totals and runs the calculation. Screens with other needs override Answer or choose their
// table late through Build.
class TForeignTableScreen : public TIncomeScreen {
 public:
  TForeignTableScreen(QWidget* owner, const TForeignTable* t)
      : TIncomeScreen(owner, kCaption, t->help, TAnswerKind::Next), t_(t) {
    Build(t);
  }
  void FormShow() override {
    // Help is null for a table without help text, hence the test. The label starts hidden and
    // appears when a column is clicked.
    if (Help) Help->hide();
    // Answer is virtual, so a derived screen changes what Next does without installing a handler
    // of its own.
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back is allowed with a faulty row; only going forward is held up.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      // Rows count from 1 here. The check ends at the first faulty row, puts the focus on the cell
      // at fault and marks the screen as not valid.
      for (int r = 1; r <= Grid->rowCount(); ++r) {
        int col = 0;
        if (const char* message = RowProblem(r, col)) {
          ShowMessageBox(message, mtInformation, cbOK);
          FocusCell(Grid, col, r);
          ScreenValid = false;
          return;
        }
      }
    };
  }
  // The totals must be in their fields before the calculation reads them, and the sub-screen moves
  // on last. An override has to keep the order of storing and calculating.
  virtual void Answer() {
    UnmarkForReview(GetReviewKey());
    for (const char* key : t_->unmarkKeys) UnmarkForReview(key);
    StoreTotals();
    CalculateForeignIncome();
    ++InterviewSubScreen;
  }
  void StoreTotals() {
    // Each pair is a grid column and the field for its total: {2, 434} puts the total of column 2
    // into field 434.
    for (auto [column, field] : t_->totals) SetFieldVal(field, Grid->ColumnTotal(column));
  }
  // What is wrong with row r, and in `col` the column the message names.
  const char* RowProblem(int r, int& col) const {
    const auto amount = [this, r](int c) { return CellAmount(Grid, c, r); };
    switch (t_->rule) {
      case TRowRule::None: return nullptr;
      case TRowRule::PensionType:
        // The type is demanded only once both the description and the amount are filled, so a
        // half-typed row is not reported for it. This test comes before the one on deductions.
        if (CellFilled(Grid, 0, r) && CellFilled(Grid, 2, r) && !CellFilled(Grid, 1, r)) {
          col = 1;
          return kNoType;
        }
        col = 3;
        // Income of 1,000 with deductions of 1,200 is reported at column 3. Equal amounts pass,
        // and so does a row with neither.
        return amount(2) < amount(3) ? kDeductionsTooLarge : nullptr;
      case TRowRule::DeductionsAboveIncome:
      // The two rules are worded from opposite sides but make the same test, so they share it:
      // income of 500 allows deductions of 500, and 501 is reported at column 2.
      case TRowRule::AmountBelowDeductions:
        col = 2;
        return amount(2) > amount(1) ? kDeductionsTooLarge : nullptr;
    }
    return nullptr;
  }
  TXGrid* Grid = nullptr;
  TTextLbl* Help = nullptr;

 protected:
  // For a screen kind that chooses its table when it is made.
  TForeignTableScreen(QWidget* owner, int help) : TIncomeScreen(owner, kCaption, help, TAnswerKind::Next) {}
  // Makes the grid and the optional help label from a table description. The constructor that
  // takes only a help number leaves Grid and t_ null, so a class using it must call this before
  // anything touches them.
  void Build(const TForeignTable* t) {
    t_ = t;
    TScreenBuilder b(this);
    Text(b, t->text);
    Grid = b.table(t->listField, *t->columns, 190);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 3;
    // Only the table with UPP amounts has a column filled from another screen, so it alone gets
    // the notes on where its figures are typed.
    if (t->listField == kForeignPensions) Grid->SetColumnOrigins(ForeignPensionOrigins());
    int col = 0;
    for (int w : t->widths) {
      if (w == 0) Grid->setColumnHidden(col, true);
      else Grid->setColumnWidth(col, w);
      ++col;
    }
    // A table without help text gets no label, and Help stays null.
    if (!t->helpText.empty()) {
      b.gap(6);
      Help = b.helpNote(t->helpText);
      Help->setObjectName("AttentionLbl");
      Help->SetKind(tlkAttention);
      Help->hide();
      // The label is the context object of the connection, so Qt drops the connection when the
      // label is destroyed and a click cannot reach a dead label.
      QObject::connect(Grid, &QTableWidget::cellClicked, Help, [this](int, int column) {
        // A table may have help text but no helpSection; the result is then 0 and the label stays
        // hidden, as it does for a column without help.
        const int section = t_->helpSection ? t_->helpSection(column) : 0;
        if (section < 1) {
          Help->hide();
          return;
        }
        Help->SetCurrentSection(section);
        Help->show();
      });
    }
  }
  const TForeignTable* t_ = nullptr;
};

// Shared by both pension tables, where column + 1 gives the section. Section 6 is reached only
// from column 5, which the table without UPP does not have.
const std::vector<std::string> kPensionHelp = {
    "<s1>Describe the pension or annuity, for example the name of the paying fund. The description is not sent "
    "to Fiscora.",
    "<s2>Type A for an annuity or P for a pension.",
    "<s3>The amount you received before any foreign tax was taken out, in Australian dollars.",
    "<s4>Deductions you can claim against this pension or annuity, other than its UPP.",
    "<s5>The foreign tax withheld from it, in Australian dollars. Enter 0 when none was withheld.",
    "<s6>The deductible amount of the undeducted purchase price for this year."};
// The employment table maps its income column 1 to section 2 and so on up to column 3. For the
// name in column 0 it returns 0, which hides the label.
const std::vector<std::string> kEmploymentHelp = {
    "",
    "<s2>Your foreign employment income, in Australian dollars.",
    "<s3>Expenses you incurred in earning this income.",
    "<s4>The foreign tax withheld from this income, in Australian dollars. Enter 0 when none was withheld."};
// Here the section equals the column: the amount in column 1 shows section 1 and the franking
// credits in column 4 show section 4. Column 0 gives 0 and hides the label.
const std::vector<std::string> kPassiveHelp = {
    "<s1>The royalties, dividends, rent and other modified passive income you received, in Australian dollars.",
    "<s2>Expenses you incurred in earning this income.",
    "<s3>The foreign tax paid on this income, in Australian dollars. Enter 0 when none was paid.",
    "<s4>Australian franking credits attached to a dividend from a New Zealand company."};
// One label for the interest and the other foreign income tables.
const std::vector<std::string> kOtherIncomeHelp = {
    "<s1>The foreign interest you received before foreign tax, in Australian dollars.",
    "<s2>Expenses you incurred in earning this interest.",
    "<s3>The foreign tax paid on this interest, in Australian dollars. Enter 0 when none was paid.",
    "",
    "",
    "",
    "<s7>The other foreign income you received before foreign tax, in Australian dollars.",
    "<s8>Expenses you incurred in earning this income.",
    "<s9>The foreign tax paid on this income, in Australian dollars. Enter 0 when none was paid."};

// The fields do not follow the order of the columns: deductions, column 3, go to 436 and foreign
// tax, column 4, to 435. Next also takes the review mark off the question TQ15_10.
const TForeignTable kPensionTable{
    759,
    {"<T1>Enter each foreign pension or annuity that never had a UPP:<.>",
     "Click a cell of a column to see what goes in it."},
    441, &kPensionColumns, {190, 70, 100, 100, 100}, {{2, 434}, {3, 436}, {4, 435}}, {"TQ15_10"},
    TRowRule::PensionType, [](int column) { return column + 1; }, kPensionHelp};
// The same layout as kPensionTable with one more pair, {5, 211}, for the UPP column.
const TForeignTable kUppPensionTable{
    106,
    {"<T1>Enter each foreign pension or annuity with a deductible amount of UPP:<.>"},
    442, &kUppPensionColumns, {160, 65, 90, 90, 90, 80}, {{2, 835}, {3, 837}, {4, 836}, {5, 211}}, {"TQ15_10a"},
    TRowRule::PensionType, [](int column) { return column + 1; }, kPensionHelp};
const TForeignTable kEmploymentTable{
    761,
    {"<T1>Enter your foreign employment income that is not exempt from tax in Australia:<.>"},
    444, &kEmploymentColumns, {230, 120, 120, 110}, {{1, 437}, {2, 964}, {3, 439}}, {"TQ15_13"},
    TRowRule::DeductionsAboveIncome, [](int column) { return column == 0 ? 0 : column + 1; }, kEmploymentHelp};
// One amount column without deductions or foreign tax, so there is no row rule, and the single
// total goes to 417.
const TForeignTable kExemptLumpSumTable{
    765,
    {"<T1>Enter each exempt lump sum you received:<.>",
     "There is no foreign tax credit on these payments."},
    807, &kExemptLumpSumColumns, {380, 170}, {{1, 417}}, {"TQ15_19"}, TRowRule::None, nullptr, {}};
const TForeignTable kLumpSumTable{
    240,
    {"<T1>Enter each taxable foreign lump sum not included at item 4:<.>"},
    844, &kLumpSumColumns, {300, 130, 130}, {{1, 865}, {2, 866}}, {}, TRowRule::None, nullptr, {}};

// 2307: exempt foreign employment income of 91 days or more of continuous foreign service.
class TQ15_14 : public TForeignTableScreen {
 public:
  // Table is static, so it can be called here while the object itself is not yet constructed.
  explicit TQ15_14(QWidget* owner) : TForeignTableScreen(owner, &Table()) {
    Grid->SetColumnOrigin(kExemptForeignTax, "income exempt from tax in Australia gets no foreign tax credit, so no "
                                             "foreign tax is entered for it.");
  }
  // The description is built on the first call and lives until the program ends, as the pointer
  // kept by the base class requires. Its totals list is empty because Answer works out the single
  // figure itself.
  static const TForeignTable& Table() {
    static const TForeignTable t{
        760,
        {"<T1>Enter your exempt foreign employment income from a continuous period of foreign service of 91 days "
         "or more:<.>",
         "If any of it was paid in arrears for earlier years, enter the years and amounts through the Additional "
         "Information button above."},
        1394, &kExemptEmploymentColumns, {230, 120, 120, 110}, {}, {"TQ15_13"}, TRowRule::DeductionsAboveIncome,
        nullptr, {}};
    return t;
  }
  void FormShow() override {
    // The base version must run too, since it installs the Next handler and the leave check.
    TForeignTableScreen::FormShow();
    // The instructions send the user to the Additional Information button for arrears, so it has
    // to be visible on this screen.
    if (MainForm && MainForm->Infobtn) MainForm->Infobtn->setVisible(true);
  }
  // Replaces the base answer because this table stores one net figure in 1395, not a total for
  // each column.
  void Answer() override {
    UnmarkForReview(GetReviewKey());
    UnmarkForReview("TQ15_13");
    const auto total = [this](int col) {
      const Extended t = Grid->ColumnTotal(col);
      // A total can be ZeroMarker, which stands for an entered zero. It is turned into a plain 0
      // so that the marker's own value does not enter the subtraction.
      return t == ZeroMarker ? 0 : t;
    };
    // Income less deductions, but not below zero: 20,000 less 3,000 stores 17,000, while 2,000
    // less 2,500 would store 0.
    SetFieldVal(1395, std::max<Extended>(0, total(1) - total(2)));
    ++InterviewSubScreen;
    CalculateForeignIncome();
  }
};

// 2314: modified passive income, with the New Zealand franking credits.
class TQ15_23A : public TForeignTableScreen {
 public:
  explicit TQ15_23A(QWidget* owner) : TForeignTableScreen(owner, &Table()) {
    // A typed 0 in the franking credits column means none.
    QObject::connect(Grid, &QTableWidget::currentCellChanged, Grid, [this](int, int, int previousRow, int previousColumn) {
      // Acts when the cursor leaves a cell of column 4. A previous row below 0 means that there
      // was no current cell before.
      if (previousColumn != 4 || previousRow < 0) return;
      // Only the exact text 0 is cleared. The signal counts rows from 0 and the grid's cell calls
      // from 1, hence the + 1.
      if (Grid->Cell(4, previousRow + 1) != "0") return;
      Grid->SetCell(4, previousRow + 1, "");
      // The user sees the typed 0 disappear, so a note with the reason is attached to the cell.
      Grid->NoteChangedCell(4, previousRow + 1, keynote::ChangedBecause(Grid->Column(4).title, "", "a 0 here means none."));
    });
  }
  static const TForeignTable& Table() {
    static const TForeignTable t{
        107,
        {"<T1>Enter the royalties, dividends, rent and other modified passive income you received from "
         "overseas:<.>"},
        843, &kPassiveColumns, {175, 95, 95, 90, 100}, {{1, 863}, {2, 966}, {3, 864}}, {},
        TRowRule::AmountBelowDeductions, [](int column) { return column; }, kPassiveHelp};
    return t;
  }
  // StoreTotals covers columns 1 to 3. The franking credits are left out of that list because
  // their total goes into two fields, 2022 and 2071.
  void Answer() override {
    UnmarkForReview(GetReviewKey());
    StoreTotals();
    const Extended franking = Grid->ColumnTotal(4);
    SetFieldType(2022, dtCurrencyCnt);
    SetFieldVal(2022, franking);
    SetFieldVal(2071, franking);
    // Runs after both franking fields are stored and before the foreign income calculation, so
    // that each step finds the figures of the one before it.
    UpdateNZFrankingCredits();
    CalculateForeignIncome();
    ++InterviewSubScreen;
  }
};

// 2313, 2315 and 2316: one screen kind that takes its table from the sub-screen it shows.
class TQ15_23 : public TForeignTableScreen {
 public:
  explicit TQ15_23(QWidget* owner) : TForeignTableScreen(owner, 107) {
    // The table depends on the sub-screen, so the base is made without one and Build follows. The
    // number is copied because Answer advances InterviewSubScreen, and the review key must still
    // belong to the table on show.
    sub_ = InterviewSubScreen;
    Build(&TableOf(sub_));
  }
  // The descriptions are static because the screen keeps a pointer to the one it gets. They share
  // the columns and the row rule and differ in their fields and help.
  static const TForeignTable& TableOf(int sub) {
    static const TForeignTable interest{
        107,
        {"<T1>Enter the interest you received from overseas:<.>"},
        443, &kOtherIncomeColumns, {240, 110, 110, 100}, {{1, 861}, {2, 965}, {3, 862}}, {},
        TRowRule::AmountBelowDeductions, [](int column) { return column; }, kOtherIncomeHelp};
    static const TForeignTable offshore{
        107,
        {"<T1>Enter your offshore banking income:<.>"},
        493, &kOtherIncomeColumns, {240, 110, 110, 100}, {{1, 494}, {2, 967}, {3, 495}}, {},
        TRowRule::AmountBelowDeductions, nullptr, {}};
    static const TForeignTable other{
        107,
        {"<T1>Enter any other foreign income you received, such as income from a foreign trust:<.>"},
        845, &kOtherIncomeColumns, {240, 110, 110, 100}, {{1, 867}, {2, 968}, {3, 868}}, {},
        TRowRule::AmountBelowDeductions, [](int column) { return column == 0 ? 0 : column + 6; }, kOtherIncomeHelp};
    // Sub-screen 15 is offshore banking and 16 other income. Any other number, 13 included, gives
    // the interest table.
    return sub == 15 ? offshore : sub == 16 ? other : interest;
  }
  // The three tables are reviewed under fixed keys of their own.
  std::string GetReviewKey() const override {
    return sub_ == 15 ? "Q19.ForeignOffshoreBanking" : sub_ == 16 ? "Q19.OtherForeignIncomeReceived"
                                                                  : "Q19.ForeignInterestReceived";
  }

 private:
  int sub_ = 13;
};

// ---- 2317 the net foreign capital gain ----

class TQ15_26 : public TIncomeScreen {
 public:
  // Two amount boxes and a hidden grid. Next writes the pair to the text list in field 2179 and to
  // the grid, and decides whether the screen of carried-forward credits is needed.
  explicit TQ15_26(QWidget* owner) : TIncomeScreen(owner, kCaption, 317, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Net foreign capital gain on which foreign tax was paid<.>",
             "",
             "If your net capital gain at item 17 includes a foreign capital gain on which you paid foreign tax, "
             "enter that part of the net capital gain and the foreign tax paid on it. Leave both empty when no "
             "foreign tax was paid."});
    Gain = b.amount(1396, "Net foreign capital gain amount:", ntCurrency);
    // The gain is entered in whole dollars, while the tax below keeps its cents.
    Gain->SetDecimals(0);
    Gain->SetMaxLength(8);
    b.gap(6);
    Tax = b.amount(1397, "Foreign tax paid on the net foreign capital gain:", ntCurrencyCnt);
    Tax->SetDecimals(2);
    Tax->SetMaxLength(11);
    b.gap(6);
    Hidden = b.grid(1398, 3, kCapitalGainColumns, 605, 60);
    Hidden->setObjectName("HiddenGrid");
    // The grid is there to hold the row that Answer writes for the schedule; the user does not
    // work in it.
    Hidden->hide();
  }
  // A box's amount; an entered zero counts as 0.
  static Extended Amount(TTaxEdit* box) {
    const Extended v = box->GetNumValue();
    // A positive value below half a cent is taken as the marker of an entered zero. The smallest
    // tax that can be typed, 0.01, lies above the limit and is kept.
    return v > 0 && v < 0.005L ? 0 : v;
  }
  void FormShow() override {
    Hidden->hide();
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back is not held up by the check on the two amounts.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      const Extended gain = Amount(Gain), tax = Amount(Tax);
      const char* message = nullptr;
      TTaxEdit* named = Gain;  // the box the message asks to check
      // Tax of 120 on a gain of 100 is reported here, and so is tax entered with no gain at all.
      // Two empty boxes pass both tests.
      if (tax > gain) {
        message = "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount "
                  "cannot be greater than the\r\nnet foreign capital gain amount.";
      } else if (gain > 0 && tax == 0) {
        message = "Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount is not "
                  "required if\r\nthere is no foreign tax paid on that amount.";
        // With a gain but no tax, the missing figure is the tax, so the focus goes to that box and
        // not to the gain.
        named = Tax;
      }
      if (!message) return;
      ShowMessageBox(message, mtError, cbOK);
      named->setFocus();
      ScreenValid = false;
    };
    AnswerHandler = [this](QObject*) { Answer(); };
  }
  void Answer() {
    // The boxes are saved first because the lines below read fields 1396 and 1397, not the boxes.
    if (FrameWnd) FrameWnd->SaveScreen();
    auto schedule = std::make_unique<StringList>();
    // If either field is null the list stays empty. It is stored all the same, so a schedule from
    // an earlier answer is replaced.
    if (IsNotNull(1396) && IsNotNull(1397)) {
      *schedule = {"Net foreign capital gain amount:", FloatToStr(RoundToDecimals(GetFieldVal(1396, true), 4)),
                   "Foreign tax paid on net foreign capital gain amount:", FormatFloat("0.00", GetFieldVal(1397, true))};
    }
    SetFieldLst(2179, std::move(schedule));
    CalculateForeignIncome();
    // Cleared before the test, so that amounts removed since the last visit do not leave their old
    // row behind.
    Hidden->ClearRows();
    const Extended gain = Gain->GetNumValue(), tax = Tax->GetNumValue();
    if (gain > 0 && tax > 0) {
      Hidden->SetCell(0, 1, kCapitalGainRow);
      // These values come straight from the boxes and not through Amount, so an entered zero can
      // still be ZeroMarker and has to be written out as 0.
      Hidden->SetCell(1, 1, gain == ZeroMarker ? "0" : FloatToStr(gain));
      Hidden->SetCell(2, 1, tax == ZeroMarker ? "0.00" : FloatToStr(tax));
    }
    // The credits screen follows when there is attributed fund income from item 18 (186), a gain
    // entered here (1396), data in 970 or a carried-forward credit entered before. Otherwise the
    // step goes from 17 to 19.
    if (AnyFieldHasData({186, 970, 1396, 1314}) || AnyFieldHasData({1315, 1316, 1317})) {
      ++InterviewSubScreen;
    } else {
      UnmarkForReview("TQ15_27");
      // Fields 1314 to 1317 are the four boxes of the screen being passed over. They are cleared
      // and its review mark is taken off.
      for (int f = 1314; f <= 1317; ++f) ClearField(f);
      InterviewSubScreen += 2;
    }
  }
  TTaxEdit* Gain = nullptr;
  TTaxEdit* Tax = nullptr;
  TXGrid* Hidden = nullptr;
};

// ---- 2318 excess foreign tax credits, 2319 gifts ----

class TQ15_27 : public TIncomeScreen {
 public:
  // One box for each of the four classes of foreign income, in the fields that TQ15_26 tests and
  // clears when it passes over this screen.
  explicit TQ15_27(QWidget* owner) : TIncomeScreen(owner, kCaption, 321, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter details of any excess foreign tax credit carried forward that can be claimed this year<.>",
             "",
             "Excess foreign tax credits of the last five years can be claimed against foreign income of the same "
             "class."});
    const std::pair<int, const char*> classes[] = {{1314, "Passive foreign income:"},
                                                   {1315, "Offshore banking income:"},
                                                   {1316, "Lump sums from foreign superannuation funds:"},
                                                   {1317, "Other foreign income:"}};
    for (auto [field, caption] : classes) {
      TTaxEdit* e = b.amount(field, caption, ntCurrencyCnt);
      e->SetDecimals(2);
      e->SetMaxLength(8);
      b.gap(6);
    }
    if (MainForm && MainForm->Infobtn) MainForm->Infobtn->setVisible(true);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // No calculation runs here. The gifts screen that comes next runs it, and by then these
      // credits have been entered.
      UnmarkForReview(GetReviewKey());
      ++InterviewSubScreen;
    };
  }
};

class TQ15_28 : public TIncomeScreen {
 public:
  explicit TQ15_28(QWidget* owner) : TIncomeScreen(owner, kCaption, 323, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Gifts of $2 or more<.>",
             "",
             "Enter the total of your gifts of $2 or more to the Australiana Fund, a public library, museum or art "
             "gallery in Australia, Artbank, a branch of the National Trust of Australia or a registered political "
             "party.",
             "",
             "They are collected here only to work out your foreign tax credit: enter them at item D8 as well."});
    // The amount goes into 1399 for the foreign tax credit alone, which is why the text asks the
    // user to enter the gifts at item D8 too.
    TTaxEdit* e = b.amount(1399, "Gifts to these bodies:", ntCurrencyCnt);
    e->SetDecimals(2);
    e->SetMaxLength(8);
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) {
      // Takes in the gifts and also the credits of the screen before, which did not calculate.
      CalculateForeignIncome();
      ++InterviewSubScreen;
    };
  }
};

// ---- 2320 foreign assets ----

class TQ15_25 : public TIncomeScreen {
 public:
  // The last question of the item. It has no table, and both answers lead on to the next section.
  explicit TQ15_25(QWidget* owner) : TIncomeScreen(owner, kCaption, 751, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>At any time during <V99998>-<V99999>, did you own or have an interest in assets located<.>",
             "<S12;T1>outside Australia with a total value of A$50,000 or more?<.>",
             "",
             "Do not include interests in a controlled foreign company, property transferred to a non-resident "
             "trust, or interests in a foreign investment fund or a foreign life assurance policy."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      // Anything other than the two answer buttons is ignored, because the lines below would
      // otherwise untick both boxes and leave the item.
      if (!FrameWnd || (sender != FrameWnd->BtnYes && sender != FrameWnd->BtnNo)) return;
      CalculateForeignIncome();
      // 194 is the Yes box and 193 the No box. Both are written on either answer, so exactly one
      // of them ends up ticked.
      SetFieldCheckState(194, sender == FrameWnd->BtnYes);
      SetFieldCheckState(193, sender == FrameWnd->BtnNo);
      GotoScreen(InterviewSection + 1, 1);
    };
  }
};

}  // namespace foreignsourceincome_cpp

// Tells for each column of the UPP pension table on which screen its figures are typed. There are
// six entries in column order, so a column added to kUppPensionColumns needs one here.
const std::vector<std::string>& ForeignPensionOrigins() {
  // Built once, on the first call, and kept, so the returned reference stays valid for the caller.
  static const std::vector<std::string> origins = [] {
    const std::string pension =
        std::string("each foreign pension or annuity and its amounts are typed on the screen \"") +
        ForeignIncomeCaption + "\".";
    // The first five columns name the foreign income screen. The sixth, the UPP, names the D12
    // screen instead.
    return std::vector<std::string>{pension, pension, pension, pension, pension,
                                    std::string("the deductible amount of each one's UPP is typed on the screen \"") +
                                        D12Caption + "\"."};
  }();
  return origins;
}

// The names match the review keys in tableKeys and unmarkKeys, so a renamed screen has to be
// renamed there too. TQ15_23 is registered once although it serves sub-screens 13, 15 and 16,
// since it picks its table when it is made.
void RegisterForeignSourceIncomeScreens() {
  using namespace foreignsourceincome_cpp;
  RegisterIncomeScreen<TQ15_09>("TQ15_09");
  RegisterScreen<TForeignQuestionScreen>("TQ15_10", &kPensionQuestion);
  RegisterScreen<TForeignTableScreen>("TQ15_12", &kPensionTable);
  RegisterScreen<TForeignQuestionScreen>("TQ15_10a", &kUppPensionQuestion);
  RegisterScreen<TForeignTableScreen>("TQ15_12a", &kUppPensionTable);
  RegisterScreen<TForeignQuestionScreen>("TQ15_13", &kEmploymentQuestion);
  RegisterIncomeScreen<TQ15_14>("TQ15_14");
  RegisterScreen<TForeignTableScreen>("TQ15_16", &kEmploymentTable);
  RegisterScreen<TForeignQuestionScreen>("TQ15_19", &kExemptLumpSumQuestion);
  RegisterScreen<TForeignTableScreen>("TQ15_20", &kExemptLumpSumTable);
  RegisterScreen<TForeignQuestionScreen>("TQ15_21", &kOtherIncomeQuestion);
  RegisterScreen<TForeignTableScreen>("TQ15_24", &kLumpSumTable);
  RegisterIncomeScreen<TQ15_23>("TQ15_23");
  RegisterIncomeScreen<TQ15_23A>("TQ15_23A");
  RegisterIncomeScreen<TQ15_26>("TQ15_26");
  RegisterIncomeScreen<TQ15_27>("TQ15_27");
  RegisterIncomeScreen<TQ15_28>("TQ15_28");
  RegisterIncomeScreen<TQ15_25>("TQ15_25");
}

}  // namespace ovix::shell
