// Items 7 to 9: other Australian pensions and annuities, personal services income
// attributed to the taxpayer, and reportable fringe benefits amounts; each a question and
// a table.
#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace otherpensions_cpp {

constexpr const char* kPensionsCaption = OtherPensionsCaption;
constexpr const char* kPsiCaption = "8 - Income - Attributed Personal Services Income";
constexpr const char* kFringeCaption = "9 - Income - Total Reportable Fringe Benefits Amount";

// The handlers of this table work by column number: 0 is the description, 1 the amount received
// and 2 the tax withheld. The ten entries pair one for one with the ten widths given in the
// constructor, so an entry added or moved here has to be matched there and in the column numbers
// used by TableCheck and the answer.
const std::vector<std::string> kPensionColumns = {
    "Description\r(Sent to the Fiscora)|2|0|36|1531|F|F|0|||||-1|0|F|F|",
    "Amount\rReceived|2|1|8|1533|F|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|11|1532|F|F||F|0|||-1|0|F|F|",
    "\r|2|1|10|1535|T|F||F||||-1|0|F|F|",
    "\r|2|1|10|1534|T|F||F||||-1|0|F|F|",
    "\r|2|0|1|1537|T|F|0|||||-1|0|F|F|",
    "\r|2|1|10|1536|T|F||F|1|||-1|0|F|F|",
    "\r|2|2|30|1538|T|F||-1|0|",
    "\r|2|1|10|1539|T|F||F||||-1|0|F|",
    "\r|2|1|10|1540|T|F||F||||-1|0|",
};
// Column 0 is the ABN, 1 the entity's name, 2 the attributed income and 3 the tax; the checks and
// totals rely on that order. The name's entry is written as two adjacent literals that the
// compiler joins, so a comma between them would create a fifth column.
const std::vector<std::string> kPsiColumns = {
    "Personal\rservices entity\rABN / WPN|2|3|11|0|F|F|-1|||||-1|0|F|F|",
    "Personal services\rentity name\r(Sent to the Fiscora)|2|0|44|0|F|F|0|"
    "A..Z,a..z,0..9,!, ,@,$,%,&,(,),-,=,[,],;,:,',\",,,.,?,/,\\,`,#,_,{,},||||-1|0|F|F|",
    "Attributed\rPSI|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Tax withheld|2|1|8|0|F|F||F||||-1|0|F|F|",
};
const std::vector<std::string> kFringeColumns = {
    "Name of Employer\r(Not sent to the Fiscora)|2|0|44|0|F|F|0|||||-1|0|",
    "Reportable Fringe\rBenefits Amount|2|1|8|0|F|F||F||||-1|0|F|",
};

// A table screen: the check runs as the leave check and, refused, keeps the answer
// handler for the next Next.
class TTableScreen : public TIncomeScreen {
 public:
  using TIncomeScreen::TIncomeScreen;
  // Derived screens call this from FormShow with what Next has to do. With skipWhenBack true,
  // going back leaves the table without TableCheck, so a half-filled row does not hold the user;
  // with false the check runs in both directions.
  void Install(std::function<void()> answer, bool skipWhenBack) {
    // The callback is kept in a member because both handlers run long after Install has returned;
    // they capture the screen and read answer_ from it.
    answer_ = std::move(answer);
    AnswerHandler = [this](QObject*) { answer_(); };
    LeaveCheckHandler = [this, skipWhenBack](QObject*, bool&) {
      // The answer handler is put back before the check starts, so it is in place whichever way
      // TableCheck ends.
      AnswerHandler = [this](QObject*) { answer_(); };
      if (skipWhenBack && FrameWnd && FrameWnd->NavigatingBack) return;
      TableCheck();
    };
  }
  // An override reports a refusal by setting ScreenValid to false, directly or through Refuse.
  // Returning without doing so leaves ScreenValid as it was.
  virtual void TableCheck() = 0;
  // Returns nothing, so that a check can write "return Refuse(...)" and stop at the first bad row:
  // one attempt to leave shows one message, not one for each fault.
  void Refuse(const std::string& message, TMsgDlgType type) {
    ScreenValid = false;
    Grid->setFocus();
    ShowMessageBox(message, type, cbOK);
  }
  // Set by the constructor of each derived screen. Refuse and the checks use it without testing
  // for null, so it must be assigned before the screen can be shown.
  TXGrid* Grid = nullptr;

 private:
  std::function<void()> answer_;
};

// ---- 1001 and 1002, other pensions and annuities ----

class TQ06_02 : public TTableScreen {
 public:
  explicit TQ06_02(QWidget* owner) : TTableScreen(owner, kPensionsCaption, 669, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter each pension or annuity in the table below:<.>",
             "the description is sent to Fiscora, so name the fund or payer."});
    Grid = b.table(408, kPensionColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {330, 110, 110, 0, 0, 0, 0, 0, 0, 0});  // the later items' cells are not shown
  }
  void FormShow() override {
    Install(
        [this] {
          UnmarkForReview(GetReviewKey());
          int described = 0;
          std::string first;
          // Counts the described rows and remembers the first description. One row "Fund A" stores
          // "Fund A" in field 69; "Fund A" and "Fund B" store "See Attachments", since the field
          // holds one text for the whole table.
          for (int r : UsedRows(Grid)) {
            if (!CellFilled(Grid, 0, r)) continue;
            if (++described == 1) first = Grid->Cell(0, r);
          }
          ClearField(69);
          SetFieldStr(69, described > 1 ? "See Attachments" : first, true);
          ClearField(70);
          // The fields run opposite to the columns: 70 takes the tax of column 2 and 71 the amount
          // of column 1. Both are totals of the whole column, including rows the description loop
          // passed over.
          SetFieldVal(70, Grid->ColumnTotal(2), true);
          ClearField(71);
          SetFieldVal(71, Grid->ColumnTotal(1), true);
          // The same screen that a No to the pension question leads to, so both paths meet at the
          // next item.
          SetNextScreen(1101);
        },
        false);
  }
  void TableCheck() override {
    for (int r : UsedRows(Grid)) {
      const bool amount = CellFilled(Grid, 1, r), tax = CellFilled(Grid, 2, r);
      // Tested first so that a row lacking just its tax gets the message naming the column. Once
      // this has passed, the next test can fail only on a missing amount: a description with
      // neither figure, or with tax alone.
      if (amount && !tax) return Refuse(TaxWithheldMissing("Amount Received"), mtWarning);
      if (CellFilled(Grid, 0, r) && (!amount || !tax)) {
        return Refuse("All columns of the table must be completed if a description is entered", mtInformation);
      }
      if (CellAmount(Grid, 2, r) >= CellAmount(Grid, 1, r)) return Refuse(kTaxCannotExceedIncome, mtWarning);
    }
  }
};

// ---- 1101 and 1102, attributed personal services income ----

class TQ08_12 : public TTableScreen {
 public:
  explicit TQ08_12(QWidget* owner) : TTableScreen(owner, kPsiCaption, 398, TAnswerKind::Next) {
    // The grid below is built on field 102, so the field has to be a list by then. The test leaves
    // a field that is already a list alone.
    if (GetFieldType(102) != dtList) RetypeField(102, dtList);
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter the details of each personal services entity in the table below:<.>"});
    Grid = b.grid(102, 4, kPsiColumns, 605, 200, true);
    Grid->setObjectName("XGrid1");
    // The longest titles above have three lines, separated by \r.
    Grid->TitleLines = 3;
    SetColumnWidths(Grid, {110, 250, 100, 100});
    // Tax cannot stand without income in the same row. With 900 of income and 200 of tax, erasing
    // the 900 erases the 200 too, and tax typed beside an empty income cell is removed at once.
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (!item) return;
      // Qt counts table rows from 0, while Cell, SetCell and CellFilled are used here with rows
      // counted from 1.
      const int row = item->row() + 1;
      if (!CellFilled(Grid, 2, row) && !Grid->Cell(3, row).empty()) {
        // Without the blocker, SetCell would raise itemChanged again and re-enter this handler
        // while it is still running. Signals resume when the object goes out of scope.
        const QSignalBlocker quiet(Grid);
        Grid->SetCell(3, row, "");
      }
    });
  }
  void FormShow() override {
    Install(
        [this] {
          UnmarkForReview(GetReviewKey());
          ClearField(385);
          SetFieldType(385, dtCurrency);
          // Field 385 takes the tax of column 3 and 386 the income of column 2, the reverse of the
          // order in the table.
          SetFieldVal(385, Grid->ColumnTotal(3));
          ClearField(386);
          SetFieldVal(386, Grid->ColumnTotal(2));
          SetNextScreen(1201);
        },
        true);
  }
  void TableCheck() override {
    for (int r : UsedRows(Grid)) {
      const bool name = CellFilled(Grid, 1, r), psi = CellFilled(Grid, 2, r), tax = CellFilled(Grid, 3, r);
      if (psi && !tax) return Refuse(TaxWithheldMissing("Attributed PSI"), mtWarning);
      // Name, income and tax go together: all three or none. The ABN is left out of the test, so
      // its presence or absence does not cause a refusal here.
      if ((name || psi || tax) && !(name && psi && tax)) {
        return Refuse("All columns (other than ABN) must be completed", mtError);
      }
      // Exactly half is accepted: against an income of 1000, tax of 500 passes and 501 is refused.
      if (CellAmount(Grid, 3, r) > CellAmount(Grid, 2, r) / 2) {
        return Refuse("The amount you entered at 'Tax Withheld' cannot exceed 50% of the amount of income shown.\r\n"
                      "Please check your payment summary to ensure that you have entered the correct amounts,\r\nor "
                      "check the amounts with the payer.",
                      mtWarning);
      }
    }
  }
};

// ---- 1201 and 1202, reportable fringe benefits ----

class TQ08_02 : public TTableScreen {
 public:
  explicit TQ08_02(QWidget* owner)
      : TTableScreen(owner, "9 - Income - Total reportable fringe benefits amounts", 73, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter the reportable fringe benefits amount of each employer in the table below:<.>"});
    Grid = b.grid(403, 2, kFringeColumns, 605, 200, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    SetColumnWidths(Grid, {380, 170});
  }
  void FormShow() override {
    UnmarkForReview(GetReviewKey());
    Install(
        [this] {
          ClearField(126);
          SetFieldVal(126, Grid->ColumnTotal(1));
          SetNextScreen(1301);
        },
        true);
  }
  void TableCheck() override {
    const Extended total = Grid->ColumnTotal(1);
    // The test is made on the total of the column. A total of 0, as from an empty table, and one
    // of 1869 or more pass silently; a total of 1500 brings up the question.
    if (!(total > 0.0011L && total < 1869)) return;
    const int answer = ShowMessageBox(
        "Please check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits less "
        "than $1869 from a particular employer are not required to be reported. If the amounts entered are correct "
        "press Yes to continue or else press No to make a correction",
        mtInformation, cbYes | cbNo);
    // Unlike Refuse, this is a question the user may overrule. Yes lets the screen go with its
    // figures unchanged, and any other result of the box keeps the user on the table.
    if (answer == mrYes) return;
    ScreenValid = false;
    Grid->setFocus();
  }
};

}  // namespace otherpensions_cpp

// The three questions form a chain: Yes opens the item's table, No goes to the next item's
// question, and each table ends at that same place. For the first item this is 1002 for Yes and
// 1101 for No, with TQ06_02 also ending at 1101.
void RegisterOtherPensionsScreens() {
  using namespace otherpensions_cpp;
  // Being static, the descriptions stay alive after this function returns. Each itemFields holds
  // both the list behind the item's table and the totals its answer writes, for example 403 and
  // 126 for fringe benefits. The named initialisers must keep the order in which the structure
  // declares its members.
  static const std::vector<TTextScreenDesc> questions = {
      {.className = "TQ06_01",
       .caption = kPensionsCaption,
       .help = 667,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any other Australian pension or annuity, such as a superannuation",
                "pension?<.>", "",
                "Include pensions and annuities from a superannuation fund, a retirement savings account or a "
                "life insurance company, and pensions from a former employer.",
                "", "Australian Government pensions go at item 6; lump sums from superannuation funds at item 4."},
       .itemFields = {69, 70, 71, 92, 408, 499, 541},
       .yes = 1002,
       .no = 1101},
      {.className = "TQ08_11",
       .caption = kPsiCaption,
       .help = 398,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did a company, partnership or trust attribute personal services income to you?<.>", "",
                "When a company, partnership or trust (a personal services entity) received income for your "
                "personal services and did not pay it to you as salary, the income is attributed to you. The "
                "entity gives you a PAYG payment summary - business and personal services income."},
       .itemFields = {102, 385, 386},
       .yes = 1102,
       .no = 1201},
      {.className = "TQ08_01",
       .caption = kFringeCaption,
       .help = 73,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did any of your payment summaries show a reportable fringe benefits amount?<.>", "",
                "An employer shows the grossed-up taxable value of the fringe benefits you received, such as a car "
                "or a paid loan, when it is more than $1,000. It is not taxed, but it counts for the Medicare levy "
                "surcharge, some offsets and the child support and family payments."},
       .itemFields = {126, 403},
       .yes = 1202,
       .no = 1301},
  };
  RegisterTextScreens(questions);
  RegisterIncomeScreen<TQ06_02>("TQ06_02");
  RegisterIncomeScreen<TQ08_12>("TQ08_12");
  RegisterIncomeScreen<TQ08_02>("TQ08_02");
}

}  // namespace ovix::shell
