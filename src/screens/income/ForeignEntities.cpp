// Item 18, foreign entities: the opening question, then for each kind of foreign entity
// (controlled foreign companies, transferor trusts, foreign investment funds and foreign
// life assurance policies) a question and a table of the attributed foreign income. The
// item's labels are worked out by the foreign income calculation.
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ForeignIncome.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace foreignentities_cpp {

constexpr const char* kCaption = "18 - Income - Foreign Entities";
// The union of the itemFields of the three entity questions below: 3 + 4 + 5 = 12 fields. A field
// added to one of those lists belongs here too, or No on the opening question would leave it
// filled.
constexpr int kItemFields[] = {180, 183, 186, 839, 840, 841, 1330, 1462, 1463, 1464, 1602, 1603};

const std::vector<std::string> kCfcColumns = {
    "Name of\rcontrolled foreign company\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Attributed foreign\rincome\ramount|2|1|8||F|F||F||||-1|0|F|",
};
// The amount is column 2 here, after two name columns, whereas the other two tables have it in
// column 1. That is why TEntityTable carries an amountColumn.
const std::vector<std::string> kTrustColumns = {
    "Name of\rnon-resident trust|2|0|30||F|F|0|||||-1|0|F|F|",
    "Name of\rtrustee or trustees|2|0|30||F|F|0||",
    "Attributed\rForeign Income|2|1|8|1812|F|F||F||||-1|0|F|",
};
// The foreign tax credits must directly follow the attributed income, since the table screen reads
// the credits from amountColumn + 1.
const std::vector<std::string> kFundColumns = {
    "FIF or FLP\rname |2|0|40|1815|F|F|0|||||-1|0|F|F|",
    "Attributed\rForeign Income|2|1|8|1816|F|F||F||||-1|0|F|F|",
    "Foreign tax\rcredits|2|1|11|1817|F|F|2|F||99999999||-1|0|F|F|",
};

constexpr const char* kMissingCredit =
    "You have entered an amount of 'Attributed Foreign Income' without showing an amount of Foreign Tax Credits";

// ---- 2201 the item question ----

class TQ14_01 : public TIncomeScreen {
 public:
  explicit TQ14_01(QWidget* owner) : TIncomeScreen(owner, kCaption, 1047, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Did you during <V99998>-<V99999>:<.>",
             "",
             "  - have an interest in a controlled foreign company (CFC),",
             "  - cause a transfer of property or services to a non-resident trust, or",
             "  - have an interest in a foreign investment fund (FIF) or a foreign life assurance policy (FLP)?",
             "",
             "Income attributed to you from these entities is taxed in Australia even when you did not receive it. "
             "Your accountant or the entity's records give you the attributed amounts."});
  }
  void FormShow() override {
    // The label draws its year tags once the screen is up.
    QTimer::singleShot(100, this, [this] { update(); });
    AnswerHandler = [](QObject* sender) {
      // The answer is recognised by comparing the sender with the frame's buttons, so without a
      // frame there is nothing to compare and the handler returns.
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
        return;
      }
      if (sender != FrameWnd->BtnNo) return;
      // One No here stands for No to all three entity questions. The review mark, the check boxes
      // and the calculation are touched only when the deletion returns true.
      if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) {
        UnmarkForReview("TQ14_01");
        // 178, 181 and 184 are the No boxes of the three entity questions, and 179, 182 and 185
        // their Yes boxes. Each pair is set both ways so that the two never show the same answer.
        for (int f : {178, 181, 184}) SetFieldChecked(f);
        for (int f : {179, 182, 185}) SetFieldUnchecked(f);
        CalculateForeignIncome();
      }
      // Reached whether or not the deletion went through, so a refusal keeps the entries and still
      // leaves the item.
      GotoScreen(InterviewSection + 1, 1);
    };
  }
};

// ---- 2202, 2204, 2206: the question of one kind of entity ----

struct TEntityQuestion {
  int help;
  std::vector<std::string> text;
  int yesField, noField;      // the answer's check-box pair
  std::vector<int> itemFields;  // what No deletes
  const char* tableKey;       // the review key of the table screen
  // Full screen ids handed to GotoScreenId, such as 2203 for the CFC table, not steps from the
  // current sub-screen.
  int yesScreen, noScreen;
  bool calcAfterNo;           // the labels are worked out again after No, kept or not
};

// One screen class for the three entity questions, driven by a TEntityQuestion. It records the
// answer in a pair of check boxes and goes either to the entity's table or past it.
class TEntityQuestionScreen : public TIncomeScreen {
 public:
  // Only the pointer is kept, and the handlers read through it later, so the descriptor has to
  // outlive the screen. The constants below do.
  TEntityQuestionScreen(QWidget* owner, const TEntityQuestion* q)
      : TIncomeScreen(owner, kCaption, q->help, TAnswerKind::YesNo), q_(q) {
    TScreenBuilder b(this);
    Text(b, q->text);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        SetFieldChecked(q_->yesField);
        SetFieldUnchecked(q_->noField);
        GotoScreenId(q_->yesScreen);
      } else if (sender == FrameWnd->BtnNo) {
        // The boxes turn to No only once the data is gone. If the deletion returns false, the
        // earlier answer and its table stay together, and the screen still moves on.
        if (DeleteItemData(q_->itemFields.data(), static_cast<int>(q_->itemFields.size()), true)) {
          UnmarkForReview(GetReviewKey());
          // Clearing the table settles its review mark as well, because No means that screen will
          // not be visited.
          UnmarkForReview(q_->tableKey);
          SetFieldUnchecked(q_->yesField);
          SetFieldChecked(q_->noField);
        }
        if (q_->calcAfterNo) CalculateForeignIncome();
        GotoScreenId(q_->noScreen);
      }
    };
  }

 private:
  const TEntityQuestion* q_;
};

// Yes opens the table at 2203 and No goes to the next question at 2204. The initialisers go by
// position, and the two check-box fields are given Yes first: 179, then 178.
const TEntityQuestion kCfcQuestion{
    752,
    {"<S12;T1>Were you a resident who had a direct or indirect interest in a controlled foreign company (CFC),<.>",
     "<S12;T1>with control of 10 per cent or more of it, or effective control of it?<.>",
     "",
     "A CFC is a foreign company controlled by a small group of Australian residents. Part of its income "
     "can be attributed to you even when it was not paid to you."},
    179, 178, {180, 839, 1462}, "TQ14_04", 2203, 2204, false};
const TEntityQuestion kTrustQuestion{
    753,
    {"<S12;T1>Were you a resident who caused a transfer of property or services to a non-resident trust?<.>",
     "",
     "The income of a non-resident trust to which you transferred property or services can be attributed to "
     "you as the transferor."},
    182, 181, {183, 840, 1463, 1603}, "TQ14_03a", 2205, 2206, false};
// The last of the three questions, so No leaves for 2301, the opening question of item 19. With
// calcAfterNo set, the calculation runs before that screen opens.
const TEntityQuestion kFundQuestion{
    755,
    {"<S12;T1>Were you a resident with an interest in a foreign investment fund (FIF) or a foreign life<.>",
     "<S12;T1>assurance policy (FLP)?<.>",
     "",
     "Income from an interest in a FIF or an FLP can be attributed to you each year, whether or not you "
     "received a distribution."},
    185, 184, {186, 841, 1330, 1464, 1602}, "TQ14_08", 2207, 2301, true};

// ---- 2203, 2205, 2207: the tables ----

struct TEntityTable {
  int help;
  std::vector<std::string> text;
  // The field that holds the rows of the table; the totals go to amountFields and creditField.
  int listField;
  const std::vector<std::string>* columns;
  std::vector<int> widths;
  int amountColumn;               // its total goes into each of amountFields
  std::vector<int> amountFields;
  int creditField;                // the total of the next column (0: none)
  const char* questionKey;
  bool saveAndCalc;               // the table is saved and the labels worked out on Next
};

// One screen class for the three entity tables. It refuses an amount typed before its names, and
// on Next it spreads the column totals over the fields named in the TEntityTable.
class TEntityTableScreen : public TIncomeScreen {
 public:
  TEntityTableScreen(QWidget* owner, const TEntityTable* t)
      : TIncomeScreen(owner, kCaption, t->help, TAnswerKind::Next), t_(t) {
    TScreenBuilder b(this);
    Text(b, t->text);
    Grid = b.grid(t->listField, static_cast<int>(t->columns->size()), *t->columns, 605, 200, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 3;
    int col = 0;
    for (int w : t->widths) Grid->setColumnWidth(col++, w);
    // An amount cannot stand without the names before it.
    QObject::connect(Grid, &QTableWidget::itemChanged, Grid, [this](QTableWidgetItem* item) {
      // Clearing a cell is allowed at any time, so an emptied cell is not tested.
      if (!item || item->text().isEmpty()) return;
      // Qt counts rows from 0 while the grid's own cell calls count from 1, so the row is shifted.
      // Columns count from 0 in both.
      const int row = item->row() + 1, column = item->column();
      if (!NamesComplete(column, row)) {
        // Emptying the cell would raise itemChanged again from within its own handler, so the
        // grid's signals are held back until the end of this block.
        const QSignalBlocker quiet(Grid);
        Grid->SetCell(column, row, "");
      }
    });
  }
  // The cells of the row that an edit of `column` needs filled.
  virtual bool NamesComplete(int column, int row) const { return column == 0 || CellFilled(Grid, 0, row); }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      // A finished table answers its question too, so both review marks come off.
      UnmarkForReview(t_->questionKey);
      const Extended amount = Grid->ColumnTotal(t_->amountColumn);
      // Each listed field receives the same total. For trusts, the total of column 2 goes into
      // 183, 1603 and 1463.
      for (int f : t_->amountFields) SetFieldVal(f, amount);
      // For funds amountColumn is 1, so the total of column 2 goes into 1330. The other two tables
      // give 0 here and skip this step.
      if (t_->creditField) SetFieldVal(t_->creditField, Grid->ColumnTotal(t_->amountColumn + 1));
      if (t_->saveAndCalc) {
        // The rows are saved before the calculation runs, so that it works from what has just been
        // typed.
        if (FrameWnd) FrameWnd->SaveScreen();
        CalculateForeignIncome();
      }
      ++InterviewSubScreen;
    };
  }
  TXGrid* Grid = nullptr;

 protected:
  const TEntityTable* t_;
};

// Unlike the trust and fund tables, this one does not save and calculate on Next, and it has no
// credit column.
const TEntityTable kCfcTable{
    754,
    {"<T1>Enter each controlled foreign company and the foreign income attributed to you from it:<.>",
     "The names are not sent to Fiscora; only the total is shown at label K."},
    839, &kCfcColumns, {380, 180}, 1, {180, 1462}, 0, "TQ14_02", false};
const TEntityTable kTrustTable{
    756,
    {"<T1>Enter each non-resident trust, its trustees and the foreign income attributed to you:<.>",
     "This table goes with your return as a schedule of additional information; the total is shown at label B."},
    840, &kTrustColumns, {210, 210, 140}, 2, {183, 1603, 1463}, 0, "TQ14_05", true};
const TEntityTable kFundTable{
    757,
    {"<T1>Enter each foreign investment fund or foreign life assurance policy:<.>",
     "This table goes with your return as a schedule of additional information; the attributed income is "
     "shown at label C. Enter the foreign tax credits of each, or 0 when there are none."},
    841, &kFundColumns, {290, 140, 130}, 1, {186, 1602, 1464}, 1330, "TQ14_07", true};

// The trust's amount needs both the trust's and the trustees' names.
class TQ14_03a : public TEntityTableScreen {
 public:
  explicit TQ14_03a(QWidget* owner) : TEntityTableScreen(owner, &kTrustTable) {}
  bool NamesComplete(int column, int row) const override {
    // Replaces the base rule, which asks for the trust's name before any other cell. Here the two
    // names can be typed in either order, and only the amount in column 2 has to wait for both.
    return column != 2 || (CellFilled(Grid, 0, row) && CellFilled(Grid, 1, row));
  }
};

// A fund's attributed income needs its foreign tax credits (0 when there are none).
class TQ14_08 : public TEntityTableScreen {
 public:
  explicit TQ14_08(QWidget* owner) : TEntityTableScreen(owner, &kFundTable) {}
  void FormShow() override {
    // The base version installs the Next handler, so it has to run as well; the leave check is
    // then added to it.
    TEntityTableScreen::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) {
      for (int r : UsedRows(Grid)) {
        // Rows without attributed income, and rows whose credits are filled, pass. The first row
        // with income but no credits gets the focus and stops the check, so further ones come up
        // on a later try.
        if (!CellFilled(Grid, 1, r) || CellFilled(Grid, 2, r)) continue;
        FocusCell(Grid, 2, r);
        ShowMessageBox(kMissingCredit, mtInformation, cbOK);
        ScreenValid = false;
        return;
      }
    };
  }
};

}  // namespace foreignentities_cpp

// The names given here are the strings that tableKey and questionKey repeat, so a renamed screen
// must be renamed there as well. The CFC table uses the common class directly, while the other two
// need classes of their own for their extra rules.
void RegisterForeignEntitiesScreens() {
  using namespace foreignentities_cpp;
  RegisterIncomeScreen<TQ14_01>("TQ14_01");
  RegisterScreen<TEntityQuestionScreen>("TQ14_02", &kCfcQuestion);
  RegisterScreen<TEntityTableScreen>("TQ14_04", &kCfcTable);
  RegisterScreen<TEntityQuestionScreen>("TQ14_05", &kTrustQuestion);
  RegisterIncomeScreen<TQ14_03a>("TQ14_03a");
  RegisterScreen<TEntityQuestionScreen>("TQ14_07", &kFundQuestion);
  RegisterIncomeScreen<TQ14_08>("TQ14_08");
}

}  // namespace ovix::shell
