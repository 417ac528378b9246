// The deduction items that are a question and a table: D7 interest and dividend
// deductions, D8 gifts, D10 cost of managing tax affairs, D11 film industry incentives
// and D15 other deductions. One question screen kind and one table screen kind serve all
// five, each given its item's data; D7's zero-income question, D11's screen for a
// non-resident and D15's expense types are their own.
#include <QPushButton>
#include <span>

#include "platform/qt/QtText.h"
#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace simpledeductionitems_cpp {

// One item: its question screen, its table screen and where each leads.
struct TTableItem {
  const char* caption;
  // The question screen.
  const char* questionClass;
  int questionHelp;
  std::span<const char* const> question;
  std::span<const int> itemFields;  // deleted by No, in this order
  int tableScreen;                  // where Yes leads (D7 decides by its income test)
  int nextScreen;                   // sub-screen 1 of the next section
  // The table screen.
  const char* tableClass;
  int tableHelp;
  std::span<const char* const> heading;
  int listField;
  std::span<const char* const> display;
  int amountField;
  bool rounded = false;  // the item amount is the total rounded to whole dollars
  bool refresh = false;  // the amount's edit box (in the form view) shows the new value
  bool recalc = false;   // the return's derived fields are worked out again
  int rowsOnShow = 7;    // data rows of the table when it shows (0: the grid's own)
  int following = 0;     // the screen after the table
};

// ---- D7 interest and dividend deductions ----

constexpr const char* kD7Caption = "D7 - Deductions - Interest and Dividends";
constexpr const char* kD7Question[] = {
    "<S12;T1>Did you have any expenses you can claim against your assessable interest or",
    "dividend income, or a listed investment company capital gain amount ?<.>",
    "",
    "For example account keeping fees of an account that earns interest, management fees of an",
    "investment, or the interest on money you borrowed to buy shares.",
    "",
    "Do not include expenses of earning rent, or expenses you can claim at item D1 to D6."};
constexpr const char* kD7Heading[] = {
    "<T1>Enter the expenses you are claiming against your interest and dividend income:<.>"};
constexpr int kD7Fields[] = {89, 830};
constexpr const char* kD7Display[] = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1806|F|F|0|||||-1|0|F|F|",
    "Amount\rClaimed|2|1|8|1807|F|F||F||||-1|0|"};

// ---- D8 gifts or donations ----

constexpr const char* kD8Caption = "D8 - Deductions - Gifts or Donations";
constexpr const char* kD8Question[] = {
    "<S12;T1>Did you make any of the following:<.>",
    "",
    "  - gifts of money of $2 or more to organisations that can receive tax deductible gifts",
    "  - contributions of more than $250 for fund-raising events of such organisations",
    "  - contributions or gifts to registered political parties and independent candidates",
    "  - gifts of property under the cultural bequests program",
    "  - donations of land under a conservation covenant"};
constexpr const char* kD8Heading[] = {
    "<T1>Enter your gifts and donations:<.>",
    "A gift or donation can only reduce your assessable income to zero: it cannot make a loss."};
constexpr int kD8Fields[] = {459, 90};
constexpr const char* kD8Display[] = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1650|F|F|0|||||-1|0|F|F|",
    "Amount\rClaimed|2|1|8|1651|F|F||F||||-1|0|"};

// ---- D10 cost of managing tax affairs ----

constexpr const char* kD10Caption = "D10 - Deductions - Cost of Managing Tax Affairs";
constexpr const char* kD10Question[] = {
    "<S12;T1>Did you have expenses:<.>",
    "",
    "  - of managing your own tax affairs, such as a registered tax agent's fee",
    "  - of advice about your Family Tax Benefit from a registered tax agent",
    "  - of interest charged by Fiscora",
    "  - of penalties for underestimating a varied GST or PAYG instalment",
    "  - of complying with your obligations relating to another person's tax affairs"};
constexpr const char* kD10Heading[] = {"<T1>Enter the costs of managing your tax affairs:<.>"};
constexpr int kD10Fields[] = {93, 461};
constexpr const char* kD10Display[] = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1770|F|F|0|||||-1|0|F|F|",
    "Amount of\rDeduction|2|1|8|1771|F|F||F||||-1|0|"};

// ---- D11 Australian film industry incentives ----

constexpr const char* kD11Caption = "D11 - Deductions - Australian Film Industry Incentives";
constexpr const char* kD11Question[] = {
    "<S12;T1>Are you entitled to a deduction for investing in the Australian film",
    "industry ?<.>",
    "",
    "You may be, if you invested in a qualifying Australian film under the film industry incentives."};
constexpr const char* kD11Heading[] = {"<T1>Enter your deductions for investing in Australian films:<.>"};
constexpr int kD11Fields[] = {210, 510};
constexpr const char* kD11Display[] = {"Description\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
                                       "Amount\rclaimed|2|1|8|0|F|F||F||||-1|0|"};

// ---- D15 other deductions ----

constexpr const char* kD15Caption = "D15 - Deductions - Other Deductions";
constexpr const char* kD15Question[] = {
    "<S12;T1>Did you have any other expenses, other than losses of earlier income years,",
    "that you could not claim at items D1 to D14 or elsewhere on your return ?<.>",
    "",
    "For example income protection insurance premiums, section 40-880 deductions (business",
    "related costs), or deductions for your STS pools after you stopped carrying on a business."};
constexpr const char* kD15Heading[] = {"<T1>Enter the details of your other deductions:<.>"};
constexpr int kD15Fields[] = {462, 215, 216, 217, 2061, 2062, 2063, 2064, 2053};
constexpr const char* kD15Display[] = {
    "Description of claim\r(sent to the Fiscora)|2|0|36|1760|F|F|0|||||-1|0|F|F|",
    "Expense Type|2|0|1|0|F|T|1||||6|1|6||I - Income protection, sickness and accident insurance premiums|S - "
    "Section 40-880 deductions|P - Net personal services loss of a PSI that relates to your personal services "
    "income|D - Debt deductions incurred in earning your assessable income.|O - Other deductions|F|F|",
    "Amount|2|1|8|1761|F|F||F||||-1|0|F|"};
// The leave check's words for the first empty column of a partly filled row.
constexpr const char* kD15Missing[] = {"Description of claim for", "Expense Type for", "Amount of"};

const TTableItem kD7{.caption = kD7Caption, .questionClass = "TQ29_01", .questionHelp = 61,
                     .question = kD7Question, .itemFields = kD7Fields, .tableScreen = 4203, .nextScreen = 4301,
                     .tableClass = "TQ29_02", .tableHelp = 172, .heading = kD7Heading, .listField = 830,
                     .display = kD7Display, .amountField = 89, .rounded = true, .following = 4301};
const TTableItem kD8{.caption = kD8Caption, .questionClass = "TQ30_01", .questionHelp = 62,
                     .question = kD8Question, .itemFields = kD8Fields, .tableScreen = 4302, .nextScreen = 4401,
                     .tableClass = "TQ30_02", .tableHelp = 185, .heading = kD8Heading, .listField = 459,
                     .display = kD8Display, .amountField = 90, .rounded = true, .following = 4401};
const TTableItem kD10{.caption = kD10Caption, .questionClass = "TQ32_01", .questionHelp = 65,
                      .question = kD10Question, .itemFields = kD10Fields, .tableScreen = 4502, .nextScreen = 4601,
                      .tableClass = "TQ32_02", .tableHelp = 791, .heading = kD10Heading, .listField = 461,
                      .display = kD10Display, .amountField = 93, .rounded = true, .refresh = true, .recalc = true,
                      .following = 4601};
const TTableItem kD11{.caption = kD11Caption, .questionClass = "TQ27_01", .questionHelp = 264,
                      .question = kD11Question, .itemFields = kD11Fields, .tableScreen = 4602, .nextScreen = 4701,
                      .tableClass = "TQ27_02", .tableHelp = 264, .heading = kD11Heading, .listField = 510,
                      .display = kD11Display, .amountField = 210, .rowsOnShow = 0, .following = 4701};
const TTableItem kD15{.caption = kD15Caption, .questionClass = "TQ33_01", .questionHelp = 66,
                      .question = kD15Question, .itemFields = kD15Fields, .tableScreen = 5002, .nextScreen = 5101,
                      .tableClass = "TQ33_02", .tableHelp = 794, .heading = kD15Heading, .listField = 462,
                      .display = kD15Display, .amountField = 217, .refresh = true, .recalc = true,
                      .following = 5101};

// D7: without interest or dividend income (entered zeros count as none) the user is asked
// first whether to show zeros at those items.
bool NoInterestOrDividends(Extended below) { return GetFieldVal(73) + GetFieldVal(75) + GetFieldVal(76) < below; }

std::vector<std::string> Lines(std::span<const char* const> lines) { return {lines.begin(), lines.end()}; }

// The question of an item: Yes to its table, No deletes its data (asking first) and goes
// on to the next item whether or not the user keeps the data.
class TTableItemQuestion : public TItemScreen {
 public:
  TTableItemQuestion(QWidget* owner, const TTableItem* item)
      : TItemScreen(owner, item->caption, item->questionHelp, true), Item(item) {
    TScreenBuilder b(this);
    b.text(Lines(item->question));
  }
  void FormShow() override {
    int yes = Item->tableScreen;
    if (Item == &kD7 && NoInterestOrDividends(0.012L)) yes = 4202;
    InstallMovingYesNoItem({Item->itemFields.begin(), Item->itemFields.end()}, yes, Item->nextScreen);
  }
  const TTableItem* Item;
};

// The table of an item: the item amount is the total of its amount column.
class TTableItemScreen : public TItemScreen {
 public:
  TTableItemScreen(QWidget* owner, const TTableItem* item)
      : TItemScreen(owner, item->caption, item->tableHelp, false), Item(item) {
    TScreenBuilder b(this);
    b.text(Lines(item->heading));
    const std::vector<std::string> display = Lines(item->display);
    if (display.size() == 2) {
      Grid = b.table(item->listField, display, 170);
    } else {
      Grid = b.grid(item->listField, static_cast<int>(display.size()), display, 605, 170, true);
      Grid->TitleLines = 2;
    }
    Grid->setObjectName("XGrid1");
    if (item->rowsOnShow > 0) Grid->setRowCount(item->rowsOnShow);
    AmountColumn = static_cast<int>(display.size()) - 1;
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      StoreAmount();
      if (Item->recalc) Services().recalculateDerivedFields();
      SetNextScreen(Item->following);
    };
  }
  virtual void StoreAmount() {
    const Extended total = Grid->ColumnTotal(AmountColumn);
    ClearField(Item->amountField);
    SetFieldVal(Item->amountField, Item->rounded ? static_cast<Extended>(Round(total)) : total, Item->refresh);
  }
  const TTableItem* Item;
  TXGrid* Grid = nullptr;
  int AmountColumn = 1;
};

// D7 without interest or dividends: show zeros there, or give the item up.
class TQ29_02a : public TItemScreen {
 public:
  explicit TQ29_02a(QWidget* owner) : TItemScreen(owner, kD7Caption, 613, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>You have not shown any interest or dividend income.<.>", "",
            "You can only claim deductions at this item against interest or dividend income that you",
            "show on your return. If you received none in <V99998>-<V99999>, Ovix can show a zero at item",
            "10 (gross interest) and item 11 (dividends) for you.", "",
            "<T1>Do you want a value of zero inserted at items 10 and 11 ?<.>"});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        if (NoInterestOrDividends(0.01L)) {
          SetFieldVal(75, ZeroMarker);
          SetFieldVal(73, ZeroMarker);
        }
        GotoScreenId(4203);
      } else if (sender == FrameWnd->BtnNo) {
        ClearField(830);
        ClearField(89);
        GotoScreenId(4301);
      }
    };
  }
};

// D11 for a taxpayer who is not a resident: nothing can be claimed.
class TQ27_NON : public TItemScreen {
 public:
  explicit TQ27_NON(QWidget* owner) : TItemScreen(owner, kD11Caption, 264, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Australian film industry incentives<.>", "",
            "You have told Ovix that you are not an Australian resident for tax purposes. A taxpayer who is",
            "not a resident cannot claim a deduction for investing in the Australian film industry.", "",
            "Ovix will now take you to the next section."});
  }
  void FormShow() override {
    ClearField(210);
    AnswerHandler = [](QObject*) { SetNextScreen(4701); };
  }
};

// D15: a table with the kind of each expense, and the election expenses.
class TQ33_02 : public TTableItemScreen {
 public:
  explicit TQ33_02(QWidget* owner) : TTableItemScreen(owner, &kD15) {
    Grid->setObjectName("ExpensesXGrid");
    TScreenBuilder b(this);
    b.at(10, Grid->y() + Grid->height() + 30);
    AttentionTextLbl = b.helpNote(
        {"<s1>Describe each deduction. The description is sent to Fiscora with your return, so keep it short",
         "and clear, for example \"Income protection insurance\".",
         "<s2>Choose the kind of each deduction from the list: I income protection, sickness and accident",
         "insurance premiums; S section 40-880 deductions; P a net personal services loss; D debt deductions;",
         "O any other deduction.",
         "<s3>Enter the amount of each deduction in dollars and cents."});
    AttentionTextLbl->setObjectName("AttentionTextLbl");
    LinkColumnHelp(Grid, AttentionTextLbl, std::vector<int>{1, 2, 3});
    TaxEdit1 = b.amount(216, "If you have any election expenses, enter them here:", ntCurrency);
    TaxEdit1->setObjectName("TaxEdit1");
    TaxEdit1->SetDecimals(0);
    TaxEdit1->SetMaxLength(8);
    b.text({"Election expenses of a local government election cannot exceed $1000 for each election."});
    // A description taken away takes its row's kind and amount with it.
    Grid->OnExitCell = [this](int col, int row, int&, int&, bool&) {
      if (col != 0 || !Grid->IsCellEmpty(0, row)) return;
      Grid->SetCell(1, row, "");
      Grid->SetCell(2, row, "");
    };
  }
  void FormShow() override {
    TaxEdit1->setToolTip(platform::qt::ToQt(
        "Enter the total of your allowable election expenses. Any reimbursement or refund in " + IncomeYearText() +
        " of any election expenses must be shown at income item 22 - other income."));
    TTableItemScreen::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      for (int row = 1; row <= Grid->rowCount(); ++row) {
        int firstEmpty = -1, firstFilled = -1;
        if (!Grid->IsRowPartlyFilled(row, firstEmpty, firstFilled) || firstEmpty < 0 || firstEmpty > 2) continue;
        ScreenValid = false;
        Grid->setFocus();
        Grid->setCurrentCell(row - 1, firstEmpty);
        ShowInfo(std::string(kD15Missing[firstEmpty]) + " other deductions required.");
        return;
      }
    };
  }
  void StoreAmount() override {
    TTableItemScreen::StoreAmount();
    ClearField(215);
    SetFieldStr(215, Grid->IsCellEmpty(0, 2) ? Grid->Cell(0, 1) : "See Attachments", true);
  }
  TTextLbl* AttentionTextLbl = nullptr;
  TTaxEdit* TaxEdit1 = nullptr;
};

}  // namespace simpledeductionitems_cpp

void RegisterSimpleDeductionItemScreens() {
  using namespace simpledeductionitems_cpp;
  for (const TTableItem* item : {&kD7, &kD8, &kD10, &kD11, &kD15}) {
    RegisterScreen<TTableItemQuestion>(item->questionClass, item);
    if (item != &kD15) RegisterScreen<TTableItemScreen>(item->tableClass, item);
  }
  RegisterScreen<TQ33_02>("TQ33_02");
  RegisterScreen<TQ29_02a>("TQ29_02a");
  RegisterScreen<TQ27_NON>("TQ27_NON");
}

}  // namespace ovix::shell
