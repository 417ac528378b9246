// Item D1, work-related car expenses: the item question, the choice of methods, the four
// method tables with their claims, and the disposal and balancing adjustment questions.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/OccupationLbl.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/WorkExpenses.h"

namespace ovix::shell {

namespace workcar_cpp {

// TCarScreen passes this one caption to the base class, so all the screens of the item carry the
// same heading.
constexpr const char* kCaption = "D1 - Deductions - Work Related Car Expenses";
// The text ends where the amount belongs. The constructor of TCarMethodTable shows it bare, and
// Recalculate appends the whole-dollar claim straight to it, so anything added at the end would
// stand before the figure.
constexpr const char* kClaimText = "Ovix has worked out your claim to be:         <C5;T1>";
// The entry screen of each method, indexed from 0 like D1SelectionFlags, kMethodNames and
// kMethodTables. The four arrays must stay in the same order, because one index reads them all.
constexpr int kMethodScreens[4] = {3603, 3604, 3606, 3608};
constexpr const char* kMethodNames[4] = {"Cents per kilometre method", "12 per cent of original value method",
                                         "One third of actual expenses method", "Logbook method"};
// The field that holds each method's table. The claim goes into the field just after it, so method
// 3 keeps its table in 558 and its claim in 559.
constexpr int kMethodTables[4] = {554, 556, 558, 560};

// The notice of screen 3602; a taxpayer in the Simplified Tax System reads one more sentence.
constexpr const char* kDeclineNotice[2] = {
    "Under methods 3 and 4 the decline in value of the car is worked out separately;",
    "Ovix asks for it with the car's expenses."};
// Shown as part of section 2 of the notice in TQ21_02, after the two lines of kDeclineNotice,
// which that section repeats in full.
constexpr const char* kStsNotice[2] = {
    "As you are in the Simplified Tax System, claim the decline in value of the car",
    "through your STS pools, not here."};

// One string for each column, in grid order. The screens address columns by literal position
// counted from 0, for example 1 for the kilometres and 3 for the engine capacity, and the column
// help follows the same order. Moving a column here means changing those numbers and the help
// sections too.
const std::vector<std::string> kCentsPerKmDisplay = {
    "Description\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Business\rKMs|2|1|4||F|F||F|0|5000|",
    "Engine\rType|2|0|1||F|F|1|O,R|",
    "Engine Capacity|2|1|1||F|F||F|1|3|",
};
const std::vector<std::string> kTwelvePercentDisplay = {
    "Description\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Cost\rPrice|2|1|6||F|F|0|F|0|57009||-1|0|F|F|",
    "No.\rDays|2|1|3||F|F|0|F|0|366||-1|0|F|F|",
    "Business\rKMs|2|1|6||F|F|0|F||||-1|0|F|F|",
};
// Position 5, the days, is tested by number in TQ21_07::Compute, and position 1, the kilometres,
// is the cell that OdometerCheck resets.
const std::vector<std::string> kOneThirdDisplay = {
    "Description\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Business\rKMs|2|1|6||F|F|0|F||||-1|0|F|F|",
    "Total\rExpense|2|1|6||F|F|0|F||||-1|0|F|F|",
    "Start\rOdom|2|1|6||F|F|0|F||||-1|0|F|F|",
    "End\rOdom|2|1|6||F|F|0|F||||-1|0|F|F|",
    "No.\rDays|2|1|3||F|F||F|0|365||-1|0|F|F|",
};
const std::vector<std::string> kLogbookDisplay = {
    "Description\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Total\rExpenses|2|1|6||F|F||F|||",
    "Business\rUse %|2|1|6||F|F|2|F|0|100||-1|0|F|F|",
};

// The screen of the first chosen method after `method` (0 for the first of all), else `otherwise`.
int NextMethodScreen(int method, int otherwise) {
  // The index starts at 0 while methods are numbered from 1, so passing the number of the method
  // just finished starts the search at the one after it. With methods 1 and 4 chosen,
  // NextMethodScreen(1, 3701) skips indexes 1 and 2 and returns 3608; with method 1 alone it
  // returns 3701.
  for (int m = method; m < 4; ++m) {
    if (D1SelectionFlags[static_cast<std::size_t>(m)]) return kMethodScreens[m];
  }
  return otherwise;
}

// Common base of the item's screens. It fixes the caption and passes on whether the screen is a
// Yes/No question, which is true here for the opening question and the two adjustment questions.
class TCarScreen : public TItemScreen {
 public:
  TCarScreen(QWidget* owner, int help, bool yesNo) : TItemScreen(owner, kCaption, help, yesNo) {}
};

class TQ21_01 : public TCarScreen {
 public:
  explicit TQ21_01(QWidget* owner) : TCarScreen(owner, 51, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any car expenses relating to your work as an",
            "employee ?<.>", "",
            "Do not claim expenses for which you were reimbursed by your employer.",
            "Expenses for vehicles that are not cars (motorcycles, or vehicles carrying one tonne or more",
            "or nine or more passengers) are claimed at item D2, as are other travel expenses."});
    b.gap(10);
    OccupationLbl = AddOccupationLbl(b);
  }
  void FormShow() override {
    // The occupation comes from the whole return, worked out afresh.
    Services().recalculateDerivedFields();
    ShowOccupationSection(OccupationLbl);
    // Besides the item's fields, the call hands over a hook that resets the method flags. These
    // live outside the return's fields, so clearing the fields alone would leave methods marked as
    // chosen. Screen 3602 is the choice of methods, and 3701 is where the other paths through the
    // item end as well.
    InstallMovingYesNoItem({std::begin(CarExpenseFields), std::end(CarExpenseFields)}, 3602, 3701,
                           [] { D1SelectionFlags.fill(false); }, UpdateCarExpensesTotal);
  }
  TTextLbl* OccupationLbl = nullptr;
};

// Keeps three things in step for each method: the check box, its field (831 to 834) and its entry
// in D1SelectionFlags. The later screens look only at the flags to find out where to go next.
class TQ21_02 : public TCarScreen {
 public:
  explicit TQ21_02(QWidget* owner) : TCarScreen(owner, 15, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Which of the following methods do you want to use:<.>"});
    const char* captions[4] = {"METHOD 1 - Cents per kilometre method", "METHOD 2 - 12 per cent of original value method",
                               "METHOD 3 - One third of actual expenses method", "METHOD 4 - Logbook method"};
    for (int m = 0; m < 4; ++m) {
      Boxes[static_cast<std::size_t>(m)] = b.check(831 + m, captions[m]);
      Boxes[static_cast<std::size_t>(m)]->setObjectName(QString("CheckBox%1").arg(m + 1));
      // Listens to clicked and not toggled, because Qt sends clicked only for the user's own
      // action. When BoxClick ticks a box again with setChecked, it is therefore not called a
      // second time. The index m is captured by value, since the loop variable is gone when the
      // click comes.
      QObject::connect(Boxes[static_cast<std::size_t>(m)], &QCheckBox::clicked, this,
                       [this, m](bool) { BoxClick(m); });
    }
    b.gap(10);
    DeclineLbl = b.note(tlkAttention, {std::string("<s1>") + kDeclineNotice[0], kDeclineNotice[1],
                                       std::string("<s2>") + kDeclineNotice[0], kDeclineNotice[1], kStsNotice[0],
                                       kStsNotice[1]});
    DeclineLbl->setObjectName("DeclineLbl");
  }
  void FormShow() override {
    // Chosen each time the screen shows, so the notice follows the current value of StsTaxpayer.
    // The sections differ in length, hence the new layout afterwards.
    DeclineLbl->SetCurrentSection(StsTaxpayer ? 2 : 1);
    DeclineLbl->Relayout();
    for (int m = 0; m < 4; ++m) {
      // Raises the flag of each method ticked in the stored return, for example after it has been
      // loaded again. This loop does not lower a flag; BoxClick does that when a box is unticked.
      if (FieldChecked(831 + m)) D1SelectionFlags[static_cast<std::size_t>(m)] = true;
    }
    AnswerHandler = [](QObject*) {
      UnmarkForReview("TQ21_02");
      // The order matters: the data of methods no longer chosen goes first, then the total is
      // worked out from what remains, and only then is the next screen picked from the flags.
      ClearUnselectedCarMethods();
      UpdateCarExpensesTotal();
      SetNextScreen(NextMethodScreen(0, 3701));
    };
    // Going back is allowed with no method chosen; any other way out needs at least one ticked
    // box. Clearing ScreenValid is what reports the refusal, and the focus moves to the first box
    // so that the user can choose at once.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      for (QCheckBox* box : Boxes) {
        if (box->isChecked()) return;
      }
      ScreenValid = false;
      Boxes[0]->setFocus();
      ShowMessageBox("Please select the method you wish to use.", mtError, cbOK);
    };
  }
  // Qt has already changed the box when this runs, so an unchecked box means the user has just
  // taken the method away. If its table holds data, the user is asked first. Unticking method 3 (m
  // = 2) looks at table 558: Yes unchecks field 833, while No ticks the box again and keeps the
  // data.
  void BoxClick(int m) {
    QCheckBox* box = Boxes[static_cast<std::size_t>(m)];
    if (!box->isChecked() && IsNotNull(kMethodTables[m])) {
      const std::string msg = std::string("You have already entered information for the \"") + kMethodNames[m] +
                              "\".\rAre you sure you wish to delete this information?";
      if (ShowMessageBox(msg, mtWarning, cbYes | cbNo) == mrYes) {
        SetFieldUnchecked(831 + m);
      } else {
        box->setChecked(true);
      }
    } else if (!box->isChecked()) {
      SetFieldUnchecked(831 + m);
    }
    // Read from the box after the question, so a refused deletion leaves the flag set. It must be
    // stored before ClearUnselectedCarMethods, which takes no argument and would otherwise work
    // with the old choice.
    D1SelectionFlags[static_cast<std::size_t>(m)] = box->isChecked();
    ClearUnselectedCarMethods();
  }
  std::array<QCheckBox*, 4> Boxes{};
  TTextLbl* DeclineLbl = nullptr;
};

// An explanation screen: no handler, Next goes on to the table.
class TCarExplanation : public TCarScreen {
 public:
  TCarExplanation(QWidget* owner, int help, const std::vector<std::string>& text) : TCarScreen(owner, help, false) {
    TScreenBuilder b(this);
    b.text(text);
  }
};

// A method's table screen: the table, the computed claim, the leave check.
class TCarMethodTable : public TCarScreen {
 public:
  // The method is numbered 1 to 4 here, so the arrays are read at method - 1. The display strings
  // define the columns, and columnHelp needs one numbered section for each of them.
  TCarMethodTable(QWidget* owner, int help, int method, const std::vector<std::string>& heading,
                  const std::vector<std::string>& display, const std::vector<std::string>& columnHelp)
      : TCarScreen(owner, help, false), Method(method) {
    TScreenBuilder b(this);
    b.text(heading);
    Grid = b.table(kMethodTables[method - 1], display, 150);
    Grid->setObjectName("XGrid1");
    b.gap(10);
    ClaimLbl = b.text({kClaimText});
    ClaimLbl->setObjectName("ClaimLbl");
    // A click in column n shows section n of the help beside the table.
    YellowBoxLbl = b.helpNote(columnHelp);
    std::vector<int> sections;
    // Help sections count from 1 and grid columns from 0, so the list 1, 2, 3 and so on gives
    // column 0 section 1.
    for (int c = 1; c <= Grid->ColCount(); ++c) sections.push_back(c);
    LinkColumnHelp(Grid, YellowBoxLbl, sections);
    // The frame fills the table cell by cell before the screen shows, and FormShow works the
    // whole table out: a cell is worked out as it changes only after that, so that viewing a
    // stored table never writes the claim of a half-filled one (nor marks the return modified).
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      // Column 0 is the description, which has no part in the claim, so changes there are passed
      // over. The second argument marks the change as typed, which makes a capped cell explain
      // itself.
      if (shown_ && item != nullptr && item->column() > 0) Recalculate(false, true);
    });
  }
  void FormShow() override {
    // Set before the first calculation; from here on, changes to cells are worked out as they
    // happen.
    shown_ = true;
    Recalculate(false);
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      // Passing true tells Compute that the user is leaving the screen, which keeps the
      // explanation of method 3 from popping up then. The claim has to be stored before
      // UpdateCarExpensesTotal, which is given no figure of its own.
      Recalculate(true);
      UpdateCarExpensesTotal();
      SetNextScreen(Following());
    };
    InstallTableLeaveCheck(Grid, Method == 4);
  }
  // Works the claim out from the table, rewrites capped cells, stores the claim field. A cell
  // capped as the user types (`typed`) says why beside it.
  void Recalculate(bool fromHandler, bool typed = false) {
    // Stops nested runs. Compute may open a message box and PutGridCells writes to the grid; a
    // cell change reported meanwhile would come back here through itemChanged.
    if (busy_) return;
    busy_ = true;
    StringList cells = GridCells(Grid);
    // Taken before PutGridCells writes the capped values, since NoteRewrittenCells needs the old
    // rows to tell which cells were changed.
    const GridRows before = typed ? Grid->Rows() : GridRows();
    Extended claim = Compute(cells, fromHandler);
    PutGridCells(Grid, cells);
    if (typed) Grid->NoteRewrittenCells(before, [this](int col) { return WhyCapped(col); });
    const int claimField = kMethodTables[Method - 1] + 1;
    // A claim field that holds a number is only overwritten, so that the return is marked
    // modified only when the claim changes; any other content is emptied first.
    const TDataType type = GetFieldType(claimField);
    if (type != dtNumeric && type != dtCurrency && type != dtCurrencyCnt) ClearField(claimField);
    SetFieldVal(claimField, claim);
    ClaimLbl->SetText({kClaimText + WholeDollars(claim)});
    busy_ = false;
  }
  // Returns the claim for the whole table. The cells come as one flat list and may be changed in
  // place; Recalculate writes them back to the grid, which is how a capped figure reaches the
  // screen.
  virtual Extended Compute(StringList& cells, bool fromHandler) = 0;
  // The screen to go to when the user leaves the table. It is asked only after the claim and the
  // total have been stored.
  virtual int Following() const = 0;
  // Why the method keeps a figure typed in a column within its limit ("" where it keeps none,
  // or says so in a message box of its own).
  virtual std::string WhyCapped(int) const { return {}; }
  int Method;
  TXGrid* Grid = nullptr;
  TTextLbl* ClaimLbl = nullptr;
  TTextLbl* YellowBoxLbl = nullptr;

 private:
  bool busy_ = false;
  bool shown_ = false;
};

class TQ21_03 : public TCarMethodTable {
 public:
  explicit TQ21_03(QWidget* owner)
      : TCarMethodTable(owner, 265, 1,
                        {"<T1>METHOD 1 - Cents per kilometre method<.>",
                         "Enter each car, its business kilometres (at most 5,000), its engine type (O ordinary,",
                         "R rotary) and its engine capacity (1: up to 1600cc, 2: 1601cc to 2600cc, 3: over 2600cc)."},
                        kCentsPerKmDisplay,
                        {"<s1>Describe the car, for example by its make and model. The description is not sent to",
                         "Fiscora.",
                         "<s2>Enter the kilometres you travelled in the car for work in <V99998>-<V99999>. You can",
                         "claim at most 5,000 kilometres for each car.",
                         "<s3>Enter O for an ordinary (piston) engine or R for a rotary engine.",
                         "<s4>Enter 1 for an engine up to 1600cc (rotary up to 800cc), 2 for 1601cc to 2600cc",
                         "(rotary 801cc to 1300cc), 3 for over 2600cc (rotary over 1300cc)."}) {
    // The capacity column takes only the three categories.
    Grid->OnKeyDown = [this](int col, int, QKeyEvent* key, const std::string&) {
      // Returning true means the key has been dealt with and must not reach the cell; false lets
      // it through. Only column 3 is restricted, so a 4 typed there is refused with a note, while
      // the same key in the kilometres column passes.
      if (col != 3) return false;
      const QString typed = key->text();
      if (typed.size() != 1 || typed[0] < QChar(' ')) return false;  // backspace and the moving keys
      if (typed[0] == QChar('1') || typed[0] == QChar('2') || typed[0] == QChar('3')) return false;
      Grid->RefuseKey("Type one digit 1 to 3 " + keynote::Where(Grid->Column(3).title) + " (the capacity category).");
      return true;
    };
  }
  Extended Compute(StringList& cells, bool) override { return CentsPerKmClaim(cells); }
  // Methods 1 and 2 fall back to 3701, past the questions about a balancing adjustment, which
  // concern cars claimed under method 3 or 4.
  int Following() const override { return NextMethodScreen(1, 3701); }
  std::string WhyCapped(int col) const override {
    return col == 1 ? "a car's claim counts at most 5,000 business kilometres." : "";
  }
};

class TQ21_05 : public TCarMethodTable {
 public:
  explicit TQ21_05(QWidget* owner)
      : TCarMethodTable(owner, 133, 2,
                        {"<T1>METHOD 2 - 12 per cent of original value method<.>",
                         "Enter each car, its cost price, the days you owned or leased it in <V99998>-<V99999> and",
                         "its business kilometres."},
                        kTwelvePercentDisplay,
                        {"<s1>Describe the car, for example by its make and model. The description is not sent to",
                         "Fiscora.",
                         "<s2>Enter the car's cost price in whole dollars. The cost is limited to $57,009, the car",
                         "limit for the year.",
                         "<s3>Enter the number of days in <V99998>-<V99999> on which you owned or leased the car.",
                         "<s4>Enter the kilometres you travelled in the car for work in <V99998>-<V99999>."}) {
    // Leaving the cost cell with Enter or Tab holds a cost above the limit back.
    Grid->OnKeyDown = [this](int col, int row, QKeyEvent* key, const std::string& text) {
      // Shift+Tab is left out, so moving backwards out of the cell is not held up here.
      const bool leaving = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      if (col != 1 || !leaving) return false;
      Extended cost = 0;
      // Text that is not a number passes, as does a cost equal to the limit; only a higher one is
      // held back.
      if (!TryStrToFloat(text, cost) || cost <= CarCostPriceLimit) return false;
      ShowInfo("Cost price cannot be more than $" + IntToStr(CarCostPriceLimit));
      // SetCell takes the column first and counts rows from 1, while Qt's setCurrentCell takes the
      // row first and counts from 0. For row 3 the calls are SetCell(1, 3, ...) and
      // setCurrentCell(2, 1), both meaning the same cell.
      Grid->SetCell(1, row, IntToStr(CarCostPriceLimit));
      Grid->setCurrentCell(row - 1, 1);
      return true;
    };
  }
  Extended Compute(StringList& cells, bool) override {
    const TwelvePercentResult r = TwelvePercentClaim(cells);
    // Covers costs that did not pass through the key check above, such as one already stored or
    // left by a mouse click.
    if (r.costCapped) ShowInfo("Cost price cannot be more than $" + IntToStr(CarCostPriceLimit));
    return r.claim;
  }
  int Following() const override { return NextMethodScreen(2, 3701); }
  std::string WhyCapped(int col) const override {
    return col == 2 ? "a number of days outside 1 to 365 counts as the whole year." : "";
  }
};

class TQ21_07 : public TCarMethodTable {
 public:
  explicit TQ21_07(QWidget* owner)
      : TCarMethodTable(owner, 137, 3,
                        {"<T1>METHOD 3 - One third of actual expenses method<.>",
                         "Enter each car, its business kilometres, its total expenses, the odometer readings at the",
                         "start and end of <V99998>-<V99999> and the days you owned or leased it."},
                        kOneThirdDisplay,
                        {"<s1>Describe the car, for example by its make and model. The description is not sent to",
                         "Fiscora.",
                         "<s2>Enter the kilometres you travelled in the car for work in <V99998>-<V99999>.",
                         "<s3>Enter the car's expenses of the year in whole dollars: fuel, oil, repairs, registration,",
                         "insurance, interest and its decline in value. You claim one third of them.",
                         "<s4>Enter the odometer reading at the start of <V99998>-<V99999>, or when you got the car.",
                         "<s5>Enter the odometer reading at the end of <V99998>-<V99999>, or when you sold the car.",
                         "<s6>Enter the number of days in the year on which you owned or leased the car."}) {
    // The odometer check runs on a click in a cell and not on each change, so readings that are
    // still half typed are not compared with the kilometres.
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int, int) { OdometerCheck(); });
  }
  Extended Compute(StringList& cells, bool fromHandler) override {
    if (fromHandler) explained_ = false;
    const OneThirdResult r = OneThirdClaim(cells);
    // The message appears only while the cursor is in the days column, the last one, when the rest
    // of the row can be expected to be filled in. The explained_ flag keeps it from returning with
    // each further digit; leaving the screen or clicking a cell allows it again.
    if (r.belowLimitWithDays && !fromHandler && !explained_ && Grid->currentColumn() == 5) {
      explained_ = true;
      ShowInfo(
          "The amount is $0 because the data entered shows you\rhave or would have travelled less than 5000 business\r"
          "kilometres in a full year and you cannot use this method\rto claim a deduction for this car");
    }
    return r.claim;
  }
  // Finds a row whose business kilometres exceed the distance between its odometer readings and
  // resets the kilometres to zero. With readings of 10000 and 14000, for example, 4500 business
  // kilometres cannot be right. One row is handled for each click.
  void OdometerCheck() {
    if (checking_) return;
    explained_ = false;
    // Every row of the grid, blank ones too, so that the row found is the grid's own row.
    StringList cells;
    for (const auto& r : Grid->Rows()) cells.insert(cells.end(), r.begin(), r.end());
    const int row = OdometerShortRow(cells);
    if (row < 0) return;
    checking_ = true;
    ShowInfo(
        "Business KMs are greater than odometer difference\r      Business KMs are being reset to zero.      \r"
        "  Please check and enter the correct kilometres. ");
    // The row found counts from 0. SetCell wants it counted from 1 and setCurrentCell from 0,
    // hence row + 1 in one call and row in the other.
    Grid->SetCell(1, row + 1, "0");
    Grid->setCurrentCell(row, 1);
    checking_ = false;
  }
  // After method 3 only the logbook method can follow. Otherwise the path goes on to 3610 and the
  // adjustment questions, not straight to 3701 as after methods 1 and 2.
  int Following() const override { return D1SelectionFlags[3] ? 3608 : 3610; }

 private:
  // True once the message about too few kilometres has been shown, until a click or leaving the
  // screen resets it.
  bool explained_ = false;
  // True while the odometer message is open and the cell is being reset, so that the check cannot
  // start again inside itself.
  bool checking_ = false;
};

class TQ21_09 : public TCarMethodTable {
 public:
  explicit TQ21_09(QWidget* owner)
      : TCarMethodTable(owner, 145, 4,
                        {"<T1>METHOD 4 - Logbook method<.>",
                         "Enter each car, its total expenses and its business use percentage from your logbook."},
                        kLogbookDisplay,
                        {"<s1>Describe the car, for example by its make and model. The description is not sent to",
                         "Fiscora.",
                         "<s2>Enter the car's expenses of the year in whole dollars, including its decline in value.",
                         "<s3>Enter the business use percentage that your logbook shows, for example 62.50."}) {}
  Extended Compute(StringList& cells, bool) override { return LogbookClaim(cells); }
  int Following() const override { return 3610; }
};

// The disposal and balancing adjustment questions: No clears the adjustment.
class TCarAdjustmentQuestion : public TCarScreen {
 public:
  // Yes only moves on and leaves a stored adjustment alone. The screen given here is the next
  // question or the entry of the amounts.
  TCarAdjustmentQuestion(QWidget* owner, int help, const std::vector<std::string>& text, int yesScreen)
      : TCarScreen(owner, help, true), YesScreen(yesScreen) {
    TScreenBuilder b(this);
    b.text(text);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      // Both buttons arrive at the same handler, so the sender tells them apart; any other sender
      // changes nothing.
      if (sender == FrameWnd->BtnYes) {
        GotoScreenId(YesScreen);
      } else if (sender == FrameWnd->BtnNo) {
        // Both amounts are emptied before the total is worked out, so that an adjustment entered
        // earlier no longer counts once the answer is No.
        ClearField(562);
        ClearField(563);
        UpdateCarExpensesTotal();
        GotoScreenId(3701);
      }
    };
  }
  int YesScreen;
};

class TQ21_12 : public TCarScreen {
 public:
  explicit TQ21_12(QWidget* owner) : TCarScreen(owner, 154, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Enter your balancing adjustment:<.>"});
    b.label("Deduction:");
    Deduction = AmountBox(b, 562);
    b.label("Income:");
    Income = AmountBox(b, 563);
  }
  // Builds one amount box bound to the given field. It accepts digits only, so neither a minus
  // sign nor cents can be typed, and eight digits allow at most 99999999. An adjustment's
  // direction is shown by which of the two boxes it is in.
  static TTaxEdit* AmountBox(TScreenBuilder& b, int field) {
    auto* e = new TTaxEdit();
    e->setObjectName(QString("TaxEdit%1").arg(field));
    e->resize(120, 24);
    e->SetNumericType(ntCurrency);
    e->SetDecimals(0);
    e->SetMaxLength(8);
    e->SetValidChars("0..9");
    b.control(e, field, bkAmount, 24);
    return e;
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // Each field is emptied before its new amount is stored, and both are written before the
      // total is updated. The figures come from the boxes, so the fields can be cleared without
      // losing them.
      ClearField(562);
      SetFieldVal(562, Deduction->GetNumValue());
      ClearField(563);
      SetFieldVal(563, Income->GetNumValue());
      UpdateCarExpensesTotal();
      SetNextScreen(3701);
    };
  }
  TTaxEdit* Deduction = nullptr;
  TTaxEdit* Income = nullptr;
};

template <class T>
void Register(const char* name) {
  // The name is captured as a bare pointer and used later, whenever a screen is created, so it
  // must live as long as the program. The string literals passed below do.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

// Help is the help number and Which selects the text: 4 and 6 have their own, and any other value
// gives the logbook text.
template <int Help, int Which>
class TCarText : public TCarExplanation {
 public:
  explicit TCarText(QWidget* owner) : TCarExplanation(owner, Help, Text()) {}
  // Static because it runs while the base class is being constructed, before the object itself can
  // be used.
  static std::vector<std::string> Text() {
    if (Which == 4) {
      return {"<T1>METHOD 2 - 12 per cent of original value method<.>",
              "You can use this method when you travelled more than 5,000 business kilometres in",
              "<V99998>-<V99999> (or would have, had you used the car for the whole year).",
              "The claim is 12 per cent of the car's cost, at most $57,009, for the days you owned or leased it."};
    }
    if (Which == 6) {
      return {"<T1>METHOD 3 - One third of actual expenses method<.>",
              "You can use this method when you travelled more than 5,000 business kilometres in",
              "<V99998>-<V99999>. You claim one third of each expense of the car, and you need written",
              "evidence of the fuel and oil costs or your odometer readings."};
    }
    return {"<T1>METHOD 4 - Logbook method<.>",
            "You claim the business use percentage of each car expense. You need a logbook kept for at least",
            "12 continuous weeks, the odometer readings of the year and written evidence of the expenses."};
  }
};

class TQ21_06 : public TCarText<267, 6> {
 public:
  explicit TQ21_06(QWidget* owner) : TCarText(owner) {
    TScreenBuilder b(this);
    // The base constructor has already laid out the text with a builder of its own, so the note is
    // given an explicit position.
    b.at(10, 200);
    STSYellowLbl = b.note(tlkAttention, {"Under method 3 only amounts actually paid during the year can be claimed."});
    // Read once while the screen is built, so StsTaxpayer must be set by then. TQ21_02, by
    // contrast, reads it each time it shows.
    STSYellowLbl->setVisible(StsTaxpayer);
  }
  TTextLbl* STSYellowLbl = nullptr;
};

class TQ21_08 : public TCarText<268, 8> {
 public:
  explicit TQ21_08(QWidget* owner) : TCarText(owner) {
    TScreenBuilder b(this);
    b.at(10, 200);
    STSYellowLbl = b.note(tlkAttention, {"Under method 4 only amounts actually paid during the year can be claimed."});
    STSYellowLbl->setVisible(StsTaxpayer);
  }
  TTextLbl* STSYellowLbl = nullptr;
};

// First of the two questions. No ends the item's adjustment part at once; Yes leads to 3611, which
// asks whether there is an adjustment at all.
class TQ21_10 : public TCarAdjustmentQuestion {
 public:
  explicit TQ21_10(QWidget* owner)
      : TCarAdjustmentQuestion(owner, 273, {"<S12;T1>Was your car disposed of, lost or destroyed ?<.>"}, 3611) {}
};

// Yes leads to 3612 for the amounts. Those entered earlier survive a Yes and are cleared by a No.
class TQ21_11 : public TCarAdjustmentQuestion {
 public:
  explicit TQ21_11(QWidget* owner)
      : TCarAdjustmentQuestion(owner, 153,
                               {"<S12;T1>Do you have a balancing adjustment?<.>", "",
                                "You have one when the car you claimed under method 3 or 4 was sold, lost or",
                                "destroyed for an amount other than its adjustable value."},
                               3612) {}
};

}  // namespace workcar_cpp

// Ties each class to the name by which it is created. TQ21_02 also removes its own review mark by
// its literal name, so renaming it here means changing it there.
void RegisterWorkCarScreens() {
  using namespace workcar_cpp;
  Register<TQ21_01>("TQ21_01");
  Register<TQ21_02>("TQ21_02");
  Register<TQ21_03>("TQ21_03");
  // This explanation needs no extra note, so the template is registered directly, without a class
  // derived from it.
  Register<TCarText<266, 4>>("TQ21_04");
  Register<TQ21_05>("TQ21_05");
  Register<TQ21_06>("TQ21_06");
  Register<TQ21_07>("TQ21_07");
  Register<TQ21_08>("TQ21_08");
  Register<TQ21_09>("TQ21_09");
  Register<TQ21_10>("TQ21_10");
  Register<TQ21_11>("TQ21_11");
  Register<TQ21_12>("TQ21_12");
}

}  // namespace ovix::shell
