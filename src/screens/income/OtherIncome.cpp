// Items 21 and 22: bonuses from life insurance companies and friendly societies (a question
// and a table), special professional income (a question and its four amounts), and other
// income: the question, the choice of categories kept as bits in one field, and the tables
// of the chosen categories only. The labels of item 22 and their descriptions are made by
// the other income totals, which every screen of item 22 that changes them runs.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <array>

#include "screens/income/IncomeScreens.h"
#include "shell/DownloadedRowGrid.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace otherincome_cpp {

// Leads through two items, each table or form writing its totals to fields before the next screen
// is chosen. Field 552 holds the chosen categories as bits: the choice screen writes it, clears
// the data of categories left out and jumps to the first chosen table, and the category 1 tables
// read it to find the next. The handlers set ScreenValid to refuse leaving and the shared
// sub-screen number to move, so the order of the screens and the order of the bits have to agree.
constexpr const char* kBonusCaption = "21 - Income - Bonuses from Life Insurance Companies and Friendly Societies";
constexpr const char* kProfessionalCaption = "22 - Income - Special Professional Income";
constexpr const char* kOtherCaption = "22 - Income - Other Income";

// A row holds a life insurance bonus (Amount) or a friendly society's, each typed in its column.
const std::vector<std::string> kBonusColumns = {
    "Description|2|0|30|1600|F|F|0|||||-1|0|F|F|",
    "Amount|2|1|8|1601|F|F|0|F||||-1|0|F|F|",
    "Bonuses from Friendly Societies|2|1|8|1602|F|F||F||||-1|0|F|F|",
};
// The screen uses columns by position: 1 is the payment and 2 the tax withheld. The last column
// gets width 0 and holds nothing the screen reads.
const std::vector<std::string> kArrearsColumns = {
    "Description\r(Sent to the Fiscora)|2|0|36|1611|F|F|0|||||-1|0|F|F|",
    "Payment Amount|2|1|8|1613|F|F||F||||-1|0|F|",
    "Tax\rWithheld|2|1|11|1612|F|F||F|0|99999999||-1|0|F|F|",
    "Title4|0|0|30|0|T|F|0|||||-1|0|",
};
// The amount at position 1 is what the screen totals; the third column is given width 0.
const std::vector<std::string> kCategory1Columns = {
    "Description\r(Sent to the Fiscora)|2|0|36|1620|F|F|0|||||-1|0|F|F|",
    "Amount|2|1|8|1621|F|F||F||||-1|0|F|",
    "Title3|0|0|30|0|T|F|0|||||-1|0|",
};
// The income type column is a single string spread over several source lines, with no comma
// between its parts. A comma there would make an extra column and shift those after it, while the
// grid is built for five.
const std::vector<std::string> kCategory2Columns = {
    "Description\r(Sent to the Fiscora)|2|0|36|1620|F|F|0|||||-1|0|F|F|",
    "Income Type|2|0|1|0|F|T|1||||4|1|4|D - Discounts on shares or rights received under an employee share "
    "scheme|S - Income protection, sickness and accident policy payments|A - Allowances or payments received as a "
    "member of a local government council|O - Other income|F|F|",
    "Amount|2|1|8|1621|F|F||F||||-1|0|F|F|",
    "Down\rloaded|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Sorting|0|0|30|0|T|F|0|||||-1|0|F|T|",
};
// Positions of the downloaded mark and the sorting column in kCategory2Columns. They have to
// follow that list if a column is added or moved.
constexpr int kMarkerCol = 3, kSortCol = 4;

// What No on the other income question deletes (the reminder's No leaves out 2052).
const std::vector<int> kOtherIncomeFields = {206, 447, 448, 542, 552, 846, 847, 848, 849, 850, 851, 852, 2058, 2059,
                                             2060, 2052};

// ---- 2501, 2502 bonuses ----

class TQ18_02 : public TIncomeScreen {
 public:
  // The columns stay in step with the handlers by position: 0 is the description, 1 the life
  // insurance bonus and 2 the friendly society bonus.
  explicit TQ18_02(QWidget* owner) : TIncomeScreen(owner, kBonusCaption, 147, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Enter each bonus you received:<.>",
             "A row holds a bonus from a life insurance company or one from a friendly society, not both."});
    Grid = b.table(429, kBonusColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {300, 120, 150});
    // A row is either a life insurance bonus or a friendly society bonus.
    QObject::connect(Grid, &QTableWidget::itemChanged, Grid, [this](QTableWidgetItem* item) {
      if (!item) return;
      // Qt counts rows from 0, while the grid's own cell methods count them from 1 below the
      // titles and take the column first.
      const int row = item->row() + 1;
      // SetCell would raise itemChanged again and call this handler from within itself; the
      // blocker holds the signal back until the handler ends.
      const QSignalBlocker quiet(Grid);
      // Without a description, whatever was just typed in the row is removed, so an amount cannot
      // stand before its description.
      if (!CellFilled(Grid, 0, row)) Grid->SetCell(item->column(), row, "");
      // The life insurance amount wins when both are present: with 500 in column 1, a 300 typed in
      // column 2 is cleared again. To change the kind of bonus, empty column 1 first.
      if (!Grid->Cell(1, row).empty()) Grid->SetCell(2, row, "");
      if (!Grid->Cell(2, row).empty()) Grid->SetCell(1, row, "");
    });
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      const Extended life = Grid->ColumnTotal(1), society = Grid->ColumnTotal(2);
      SetFieldVal(428, life);
      SetFieldVal(431, society);
      // The item's total is the sum of the two column totals, read back from the fields just
      // written.
      SetFieldVal(200, GetFieldVal(428) + GetFieldVal(431));
      const bool l = GetFieldVal(428) > 0, s = GetFieldVal(431) > 0;
      // The letter tells which kinds are present. With 500 and 0 it is A, with 0 and 300 it is F,
      // and with 500 and 300 it is C beside a total of 800. It is empty when neither total is
      // above zero.
      SetFieldStr(201, l && s ? "C" : l ? "A" : s ? "F" : "");
      if (l || s) {
        ++InterviewSubScreen;
      } else {
        // With no bonus there is nothing for the next sub-screen to ask, so field 540 is emptied
        // and the interview goes straight to the special professional question.
        ClearField(540);
        SetNextScreen(2601);
      }
    };
  }
  TXGrid* Grid = nullptr;
};

// ---- 2601, 2602 special professional income ----

class TQ19_05 : public TIncomeScreen {
 public:
  explicit TQ19_05(QWidget* owner) : TIncomeScreen(owner, kProfessionalCaption, 774, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Did you receive income from activities as a special professional - author of a literary,<.>",
             "<S12;T1>dramatic, musical or artistic work, inventor, performing artist, production associate or<.>",
             "<S12;T1>active sportsperson?<.>",
             "",
             "Income of a special professional can be averaged over the years, so that a good year is not taxed "
             "at a higher rate."});
  }
  void FormShow() override {
    // Yes moves from 2601 to the amounts on 2602, and No skips them for 2603. The sender is
    // compared with the frame's two buttons, so another sender does nothing.
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
      } else if (sender == FrameWnd->BtnNo) {
        // Field 543 is calculated from the other four and has to go with them. The totals are then
        // made again, or item 22 would keep the deleted income.
        DeleteItemFields({412, 413, 414, 415, 543}, true);
        TotalOtherIncome();
        GotoScreen(InterviewSection, InterviewSubScreen + 2);
      }
    };
  }
};

class TQ19_06 : public TIncomeScreen {
 public:
  explicit TQ19_06(QWidget* owner) : TIncomeScreen(owner, kProfessionalCaption, 774, TAnswerKind::Next) {
    SetAutoTabOrder(false);
    // Has to come before the boxes are built, so that the first one is made over a field that
    // already has the currency type.
    if (GetFieldType(412) != dtCurrency) ResetFieldAs(412, dtCurrency);
    TScreenBuilder b(this);
    Text(b, {"<T1>Your special professional income<.>",
             "",
             "Enter your assessable professional income and the deductions that relate to it, in whole dollars."});
    const std::pair<int, const char*> boxes[] = {
        {412, "Professional income not included elsewhere:"},
        {413, "Deductions against that income:"},
        {414, "Professional income included elsewhere on the return:"},
        {415, "Deductions against that income:"}};
    int i = 0;
    for (auto [field, caption] : boxes) {
      TTaxEdit* e = b.amount(field, caption, ntCurrency);
      e->setObjectName(QString("TaxEdit%1").arg(++i));
      e->SetDecimals(0);
      e->SetMaxLength(8);
      // The counter was raised for the object name, so TaxEdit1 is Boxes[0]. Results relies on
      // this order: income, deductions, income included elsewhere, and its deductions.
      Boxes[static_cast<std::size_t>(i - 1)] = e;
      // The textEdited signal comes from typing and not from text set by the program, which is why
      // FormShow runs Results itself for amounts already stored.
      QObject::connect(e, &QLineEdit::textEdited, this, [this] { Results(); });
      b.gap(6);
    }
    b.gap(10);
    ResultLabel = Text(b, {"Amount of professional taxable income: <T1><V70377><.>",
                           "Taxable professional income for income averaging: <T1><V80377><.>"});
    ResultLabel->setObjectName("ResultLbl");
    // The tags in the label's text carry these two numbers. The amounts are looked up when the
    // label is laid out, so the label holds no copy of P or Q.
    ResultLabel->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) {
      if (id == 70377) tag = FormatMoney(P, 0);
      else if (id == 80377) tag = FormatMoney(Q, 0);
    };
  }
  void FormShow() override { Results(); }
  // P and Q of the typed amounts; field 543 holds P.
  void Results() {
    // Q starts from the net before it is limited to zero, so a loss still lowers it. With 5000,
    // 1000, 3000 and 500, P is 4000 and Q is 6500. With 1000, 4000, 5000 and 0 the net is -3000,
    // so P is 0 and Q is 2000.
    const auto v = [this](int i) { return Boxes[static_cast<std::size_t>(i)]->GetNumValue(); };
    const Extended net = v(0) - v(1);
    P = std::max<Extended>(net, 0);
    Q = std::max<Extended>(net + v(2) - v(3), 0);
    SetFieldVal(543, P);
    // Runs after field 543 is written, as the item's totals are to include the new P.
    TotalOtherIncome();
    // A repaint alone would show the old amounts, because the tags are filled in during layout.
    ResultLabel->Relayout();
    ResultLabel->update();
  }
  std::array<TTaxEdit*, 4> Boxes{};
  TTextLbl* ResultLabel = nullptr;
  Extended P = 0, Q = 0;
};

// ---- 2603 to 2605 other income: the question and the categories ----

// One category of other income: its bit in field 552, its box's name and its data.
struct TCategory {
  // The bits are 1, 2, 4 and 8 in table order, so entry k has bit 1 << k. Answer and
  // MoveOnFromCategoryTable turn that position into a sub-screen number, so entries cannot be
  // reordered or left out.
  int bit;
  const char* name;                 // in the deletion question; none for the bit no box offers
  // May be shorter than the list below: category 2 tests two fields but clears five.
  std::vector<int> dataTest;        // holds data when any of these does
  std::vector<int> fields;          // cleared with the category
  const char* reviewKey;            // taken off the review list with it
};
const TCategory kCategories[] = {
    {1, "Category 1 payments", {447, 848, 849}, {447, 848, 849}, nullptr},
    {2, "Other category 1 income", {448, 852}, {448, 852}, "TQ19_08"},
    {4, nullptr, {}, {846, 850, 851}, nullptr},
    {8, "Other category 2 income", {847, 542}, {847, 542, 2058, 2059, 2060}, "TQ19_10"},
};

// Takes the table's review mark off along with its data, so that no reminder is left for a table
// the user did not choose.
void ClearCategory(const TCategory& c) {
  if (c.reviewKey) UnmarkForReview(c.reviewKey);
  for (int f : c.fields) ClearField(f);
}

class TQ19_02 : public TIncomeScreen {
 public:
  explicit TQ19_02(QWidget* owner) : TIncomeScreen(owner, kOtherCaption, 372, TAnswerKind::Next) {
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    Text(b, {"<T1>Choose the categories that your other income was from.<.>"});
    const char* captions[] = {
        "<T1>Category 1 - lump sum payments in arrears<.>, such as a back payment of salary or a pension that "
        "relates to earlier years",
        "<T1>Other category 1 income<.>, such as a balancing adjustment, a prize or a bounty, or a payment from a "
        "business you no longer carry on",
        "<T1>Category 2 income<.>: income protection, sickness and accident policy payments, allowances of a "
        "local government councillor and discounts on employee shares or rights"};
    int y = b.y() + 10;
    for (int i = 0; i < 3; ++i) {
      // The third box takes entry 3 and not entry 2, since bit 4 has no box. The boxes are
      // therefore named CheckBox1, CheckBox2 and CheckBox8.
      const TCategory& c = kCategories[i == 2 ? 3 : i];
      auto* box = new QCheckBox(this);
      box->setObjectName(QString("CheckBox%1").arg(c.bit));
      box->setGeometry(20, y + 2, 20, 20);
      TTextLbl* caption = b.at(45, y).text({captions[i]}, 560);
      caption->setFocusPolicy(Qt::NoFocus);
      caption->Relayout();
      // The box itself says what it is to a screen reader.
      NameByMarkedCaption(box, caption);
      // The clicked signal comes from the user and not from setChecked, so neither filling the
      // boxes in FormShow nor ticking one again in Unchecked asks the question. The captured
      // category is an entry of kCategories and outlives the constructor.
      QObject::connect(box, &QCheckBox::clicked, this, [this, box, &c](bool checked) {
        if (!checked) Unchecked(box, c);
      });
      Boxes[static_cast<std::size_t>(i)] = {box, &c};
      // The next box starts below the caption or 24 pixels below this one, whichever is lower, so
      // long captions that wrap do not overlap.
      y = std::max(caption->y() + caption->height(), y + 24) + 14;
    }
  }
  void FormShow() override {
    // A table still on the review list ticks its box even if its bit was not saved. Otherwise
    // Answer would take the category as not chosen and clear its data.
    long long bits = GetFieldInt(552);
    if (ScreenNeedsReview("TQ19_08")) bits |= 2;
    if (ScreenNeedsReview("TQ19_10")) bits |= 8;
    for (auto [box, c] : Boxes) box->setChecked((bits & c->bit) != 0);
    AnswerHandler = [this](QObject*) { Answer(); };
  }
  // Unchecking a box whose category holds data asks before the data goes.
  void Unchecked(QCheckBox* box, const TCategory& c) {
    const bool centrelink = c.bit == 8 && HasCentrelinkCategory2Data();
    if (ScreenNeedsReview("TQ19_05") && !centrelink) return;
    // An empty category is unticked without a question.
    if (!AnyFieldHasData(c.dataTest.data(), static_cast<int>(c.dataTest.size()))) return;
    // The name may be null only for the entry without a box; adding a null pointer to the text
    // here would be undefined.
    const std::string question = std::string("Data has been entered and/or pre-populated for \"") + c.name +
                                 "\".\rAre you sure you want to delete this data?";
    // Data is cleared at once on Yes, before the screen is left. Any other reply puts the tick
    // back.
    if (ShowMessageBox(question, mtWarning, cbYes | cbNo) == mrYes) ClearCategory(c);
    else box->setChecked(true);
  }
  void Answer() {
    // Built from the boxes alone, so bit 4 is never set here and the fields of its entry are
    // cleared with each answer.
    long long bits = 0;
    for (auto [box, c] : Boxes) {
      if (box->isChecked()) bits |= c->bit;
    }
    SetFieldInt(552, bits);
    if (HasCentrelinkCategory2Data() && !(bits & 8)) UnmarkForReview("TQ19_02");
    int step = 0;
    for (int k = 0; k < 4; ++k) {
      const TCategory& c = kCategories[k];
      // The loop goes through all four entries, clearing those not chosen, while step keeps the
      // first chosen one.
      if (!(bits & c.bit)) ClearCategory(c);
      else if (step == 0) step = k + 2;
    }
    TotalOtherIncome();
    // From 2604, entry k leads to sub-screen 4 + k + 2: entry 0 to 2606, entry 1 to 2607 and entry
    // 3 to 2609. With nothing chosen, one step leads to 2605, which asks again.
    InterviewSubScreen += step == 0 ? 1 : step;
  }
  struct TBox {
    QCheckBox* box;
    const TCategory* category;
  };
  std::array<TBox, 3> Boxes{};
};

// ---- 2606, 2607 category 1 tables ----

// After a category table: the next chosen category's table, or the next section.
void MoveOnFromCategoryTable() {
  // Shifts out the bits up to and including the current table's: by 1 on 2606 and by 2 on 2607.
  // What remains are the categories still to come, with the next screen's bit lowest.
  const long long bits = GetFieldInt(552) >> (InterviewSubScreen - 5);
  if (bits == 0) {
    // Screen numbers are the section times 100 plus the sub-screen, so section 26 goes on to 2701.
    SetNextScreen((InterviewSection + 1) * 100 + 1);
    return;
  }
  // Finds the lowest bit left; the test for zero above is what guarantees that the loop ends. With
  // bits 1 and 8 chosen, 9 on 2606 becomes 4, the position is 3, and 6 + 3 gives 2609.
  int position = 1;
  while (!(bits & (1LL << (position - 1)))) ++position;
  InterviewSubScreen += position;
  // Sub-screen 8 belongs to bit 4, which has no table here, so the interview goes to the next
  // section instead.
  if (InterviewSubScreen == 8) SetNextScreen((InterviewSection + 1) * 100 + 1);
}

class TQ19_04 : public TIncomeScreen {
 public:
  explicit TQ19_04(QWidget* owner) : TIncomeScreen(owner, kOtherCaption, 372, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Category 1 - lump sum payments in arrears<.>",
             "Enter each payment as your payment summary shows it. Then click the Additional Information button "
             "above and enter the years the payments relate to and the amount that accrued in each."});
    Grid = b.table(447, kArrearsColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {330, 120, 120, 0});
    // Tax withheld stands only beside a payment.
    QObject::connect(Grid, &QTableWidget::itemChanged, Grid, [this](QTableWidgetItem* item) {
      if (!item) return;
      const int row = item->row() + 1;
      if (!CellFilled(Grid, 1, row) && !Grid->Cell(2, row).empty()) {
        // Clearing the tax cell is a change as well, and the blocker keeps it from calling this
        // handler again.
        const QSignalBlocker quiet(Grid);
        Grid->SetCell(2, row, "");
      }
    });
  }
  void FormShow() override {
    // The leave check asks for the Additional Information schedule, so the button that opens it
    // has to be visible here.
    if (MainForm && MainForm->Infobtn) MainForm->Infobtn->setVisible(true);
    taxWarned_ = false;
    AnswerHandler = [this](QObject*) {
      // The columns and fields cross over: 848 takes the tax in column 2 and 849 the payments in
      // column 1.
      SetFieldVal(848, Grid->ColumnTotal(2));
      SetFieldVal(849, Grid->ColumnTotal(1));
      TotalOtherIncome();
      MoveOnFromCategoryTable();
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // The user may go back with the table half filled; the checks apply only on the way forward.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      LeaveCheck();
    };
  }
  void Refuse(const char* message) {
    ShowMessageBox(message, mtError, cbOK);
    ScreenValid = false;
  }
  void LeaveCheck() {
    for (int r : UsedRows(Grid)) {
      // Tests whether the tax cell is empty and not how much it holds, since 0 is the proper entry
      // when no tax was withheld.
      if (CellFilled(Grid, 1, r) && !CellFilled(Grid, 2, r)) {
        return Refuse("You have entered an amount in the 'Amount Received' without showing an amount of Tax "
                      "Withheld.\r\nPlease enter the amount of Tax Withheld as shown on your payment summary.\r\nIf "
                      "no tax was withheld, please enter '0' in the Tax Withheld column.");
      }
      // Tax above the payment is refused once for each showing of the screen and then let through,
      // as the summary may really say so. A row with 500 paid and 600 withheld stops the first
      // attempt; on the second the flag is set and the check goes on.
      if (!taxWarned_ && CellAmount(Grid, 2, r) > CellAmount(Grid, 1, r)) {
        taxWarned_ = true;
        return Refuse("The amount you entered at 'Tax Withheld' exceeds the amount of income shown.\r\nPlease check "
                      "your payment summary to ensure that you have entered the correct amounts, or\r\ncheck the "
                      "amounts with the payer.");
      }
    }
    // The schedule is a separate list in field 926, and a missing list and an empty one count the
    // same. It is asked for only when the payments come to at least 1.
    const StringList* info = GetFieldLst(926);
    if (Grid->ColumnTotal(1) >= 1 && (!info || info->empty())) {
      Refuse("Additional Information schedule must be completed. Click on the Additional Information button above "
             "and enter the years involved and for each year, the amount that accrued.");
    }
  }
  TXGrid* Grid = nullptr;

 private:
  bool taxWarned_ = false;
};

class TQ19_08 : public TIncomeScreen {
 public:
  explicit TQ19_08(QWidget* owner) : TIncomeScreen(owner, kOtherCaption, 372, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Other category 1 income<.>",
             "Enter each amount with a description; the description is sent to Fiscora."});
    Grid = b.table(448, kCategory1Columns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {400, 150, 0});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // An answer counts as the review of this table, so its mark is removed before the interview
      // moves on.
      UnmarkForReview(GetReviewKey());
      SetFieldVal(852, Grid->ColumnTotal(1));
      TotalOtherIncome();
      MoveOnFromCategoryTable();
    };
  }
  TXGrid* Grid = nullptr;
};

// ---- 2609 category 2 income ----

class TQ19_10 : public TIncomeScreen {
 public:
  explicit TQ19_10(QWidget* owner) : TIncomeScreen(owner, kOtherCaption, 372, TAnswerKind::Next) {
    TScreenBuilder b(this);
    // The first section is for a pre-filled table and the second for one typed by hand; FormShow
    // chooses between them.
    Instructions = Text(b, {"<s1><T1>Category 2 income<.>",
                            "<s1>Your category 2 income has been pre-filled. Check it and add anything that was "
                            "not downloaded.",
                            "<s2><T1>Category 2 income<.>",
                            "<s2>Enter each amount with its description and its income type."});
    Instructions->setObjectName("InstructionsLbl");
    Grid = b.grid(847, 5, kCategory2Columns, 605, 170, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    SetColumnWidths(Grid, {280, 100, 110, 60, 0});
    b.gap(6);
    Note = b.note(tlkDirection, {"Your Centrelink details were downloaded on <V2212>; rows marked Y in the "
                                 "Downloaded column came from the download."});
    Note->setObjectName("PrefillNoteLbl");
    AnswerFieldTags(Note);
    b.gap(6);
    Help = b.helpNote({"<s1>A description of the income. It is sent to Fiscora.",
                       "<s2>The type of the income: D discounts on employee shares or rights, S income protection, "
                       "sickness and accident policy payments, A allowances or payments as a member of a local "
                       "government council, O other income.",
                       "<s3>The amount you received, in whole dollars."});
    Help->setObjectName("AttentionLbl");
    Help->SetKind(tlkAttention);
    Help->hide();
    // The help sections follow the first three columns, so column 0 shows section 1 and column 2
    // shows section 3. The downloaded column has no help and hides the note.
    Grid->OnEnterCell = [this](int col, int) {
      if (col <= 2) {
        Help->SetCurrentSection(col + 1);
        Help->show();
      } else {
        Help->hide();
      }
    };
    // A row the user adds has no mark yet and gets N, which sets it apart from the rows marked Y
    // by the download.
    AttachDownloadedRowGrid(*Grid, kMarkerCol, 0, [this](int row) {
      if (Grid->Cell(kMarkerCol, row).empty()) Grid->SetCell(kMarkerCol, row, "N");
    });
  }
  void FormShow() override {
    // The result says whether downloaded rows are present, and both the instructions and the note
    // about the download date depend on it.
    const bool downloaded = PrepareDownloadedTable(Grid, kMarkerCol, kSortCol);
    Instructions->SetCurrentSection(downloaded ? 1 : 2);
    Note->setVisible(downloaded);
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      // The mark on the category choice covers both tables, so it stays while the other category 1
      // table still waits for review.
      if (!ScreenNeedsReview("TQ19_08")) UnmarkForReview("TQ19_02");
      SetFieldVal(542, Grid->ColumnTotal(2));
      TotalOtherIncome();
      // This is the last of the category tables, so no bits are left to look at and the next
      // section follows directly.
      SetNextScreen((InterviewSection + 1) * 100 + 1);
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Has to run before the loop, so that rows removed here are not reported as unfinished.
      DeleteIncompleteGridRows(*Grid, 0, 2);
      static constexpr const char* kNames[] = {"Description", "Income Type", "Amount"};
      for (int r = 1; r <= Grid->rowCount(); ++r) {
        int firstEmpty = -1, firstFilled = -1;
        // Only the first three columns are required. A row whose first gap is the downloaded mark
        // or the sorting column passes, and this also keeps firstEmpty within kNames.
        if (!Grid->IsRowPartlyFilled(r, firstEmpty, firstFilled) || firstEmpty >= 3) continue;
        // The first unfinished row gets the focus at its empty cell, and the check stops there, so
        // each attempt shows one message.
        FocusCell(Grid, firstEmpty, r);
        ShowInfo(std::string(kNames[firstEmpty]) + " is required when entering Category 2 income.");
        ScreenValid = false;
        return;
      }
    };
  }
  TTextLbl* Instructions = nullptr;
  TTextLbl* Note = nullptr;
  TTextLbl* Help = nullptr;
  TXGrid* Grid = nullptr;
};

}  // namespace otherincome_cpp

void RegisterOtherIncomeScreens() {
  using namespace otherincome_cpp;
  // The list is static and stays alive after this function returns. The reminder question drops
  // the last entry of kOtherIncomeFields by position, so 2052 has to remain at the end of that
  // list. Both questions about other income run the totals after a No, because the deleted fields
  // feed them.
  static const std::vector<TTextScreenDesc> questions = {
      {.className = "TQ18_01",
       .caption = kBonusCaption,
       .help = 147,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive a bonus because your life insurance policy or friendly society "
                "insurance<.>",
                "<S12;T1>bond matured, was partly or fully surrendered, terminated or forfeited?<.>",
                "",
                "Bonuses are taxed only when they were received within ten years of the start of the policy or "
                "bond; the company or society tells you the bonus amount."},
       .itemFields = {428, 429, 431, 540, 200, 201},
       .yes = 2502,
       .no = 2601},
      {.className = "TQ19_01",
       .caption = kOtherCaption,
       .help = 927,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any other income?<.>",
                "",
                "Other income includes:",
                "  - lump sum payments in arrears,",
                "  - income protection, sickness and accident policy payments,",
                "  - allowances or payments received as a member of a local government council,",
                "  - discounts on shares or rights received under an employee share scheme,",
                "  - a balancing adjustment on a car or other work asset, and",
                "  - any other income that does not belong at another item."},
       .itemFields = kOtherIncomeFields,
       .yes = 2604,
       .no = 2701,
       .afterNo = TotalOtherIncome},
      // No category was chosen.
      {.className = "TQ19_03",
       .caption = kOtherCaption,
       .help = 927,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive any other income?<.>",
                "",
                "You did not choose a category of other income. Answer Yes to choose one, or No if you have no "
                "other income."},
       .itemFields = std::vector<int>(kOtherIncomeFields.begin(), kOtherIncomeFields.end() - 1),
       .yes = 2604,
       .no = 2701,
       .afterNo = TotalOtherIncome},
  };
  RegisterTextScreens(questions);
  // The names given here are the same texts that serve as review keys elsewhere, such as TQ19_08
  // and TQ19_10, so a renamed screen needs its key changed in kCategories and in the handlers too.
  RegisterIncomeScreen<TQ18_02>("TQ18_02");
  RegisterIncomeScreen<TQ19_05>("TQ19_05");
  RegisterIncomeScreen<TQ19_06>("TQ19_06");
  RegisterIncomeScreen<TQ19_02>("TQ19_02");
  RegisterIncomeScreen<TQ19_04>("TQ19_04");
  RegisterIncomeScreen<TQ19_08>("TQ19_08");
  RegisterIncomeScreen<TQ19_10>("TQ19_10");
}

}  // namespace ovix::shell
