// Items D9 and D12, the deductible amount of the undeducted purchase price (UPP) of an
// Australian or a foreign pension or annuity. Neither item has a table of its own: the
// deductible amounts go into a column of the pension tables of income items 7 and 19,
// and the item amount is that column's total.
#include <QPushButton>
#include <QTableWidget>
#include <span>

#include "screens/deductions/DeductionScreens.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace undeductedpurchaseprice_cpp {

constexpr const char* kD9Caption = D9Caption;
constexpr const char* kD12Caption = D12Caption;

// The Australian pensions and annuities of income item 7 (list 408, ten cells a row).
constexpr int kAustralianPensions = 408;
// The list is flat: cell c of zero-based row r stands at r * 10 + c, so the deductible amount of
// the third row is string 2 * 10 + 4 = 24.
constexpr int kD9Cells = 10;
// Both count from 0 and serve as cell positions in list 408 as well as column numbers of the grid,
// so they have to follow the order of the entries in kD9Display.
constexpr int kD9Received = 1, kD9Deductible = 4;
constexpr const char* kD9Display[] = {
    "Description|2|0|30|1531|T|F|0|||||-1|0|F|F|", "Amount\rReceived|2|1|8||T|F||F||||-1|0|F|F|",
    "\r|2|1|10|1532|T|F||F||||-1|0|F|F|",          "\r|2|1|10|1535|T|F||F||||-1|0|F|F|",
    "Deductible Amount |2|1|8|1534|F|F||F||||-1|0|F|F|", "\r|2|0|1|1537|T|F|0|||||-1|0|F|F|",
    "\r|2|1|10|1536|T|F||F|1|||-1|0|",              "\r|2|2|30|1538|T|F||-1|0|",
    "\r|2|0|30|1539|T|F|0|||||-1|0|",               "\r|2|1|10|1540|T|F||F||||-1|0|F|F|"};

// The foreign pensions and annuities of income item 19 (list 442, six cells a row).
constexpr int kForeignPensions = 442;
// Must agree with the number of entries in kD12Display, one for each cell, since PensionTable
// hands both to the grid and also divides the list's length by it.
constexpr int kD12Cells = 6;
// The limit on a foreign pension needs three columns: what was received, less the deductions
// already claimed, bounds the undeducted purchase price.
constexpr int kD12Received = 2, kD12Deductions = 3, kD12Upp = 5;
constexpr const char* kD12Display[] = {
    "Description of foreign\rpension or annuity\r(Not sent to the Fiscora)|2|0|30|0|T|F|0|||||-1|0|F|F|",
    "Annuity\ror\rPension|2|0|1|0|T|T|1|A,P||||1|2|A|P|F|F|",
    "Amount\rreceived\rbefore tax|2|1|8|0|T|F||F||||-1|0|F|F|",
    "Deductions\rclaimed|2|1|8|0|T|F||F||||-1|0|F|F|",
    "Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F|0|99999999||-1|0|T|F|",
    "Undeducted purchase price|2|1|8|0|F|F||F||||-1|0|F|F|"};

// A cell as a whole number; a cell that is not one counts 0.
long long WholeNumber(const std::string& cell) {
  std::string t = cell;
  std::erase(t, ' ');
  std::erase(t, ',');
  // At most 15 digits reach stoll, which keeps the value well inside a long long. "1,250" gives
  // 1250, while "12.50", "-5" and an empty cell give 0, so the result is not negative.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 15) return 0;
  return std::stoll(t);
}

// A table of pension rows shown from an income item, with one column the user fills in.
// The grid has a row for each row of the list (at least `minimumRows`), and no more.
TXGrid* PensionTable(TScreenBuilder& b, int listField, int cells, std::span<const char* const> display, int titleLines,
                     int extraHeight, int maxHeight, int minimumRows) {
  const StringList* list = GetFieldLst(listField);
  // Integer division drops an incomplete last row: 25 strings at ten cells a row count as 2 rows.
  // A list that is absent counts as none.
  const int listRows = list ? static_cast<int>(list->size()) / cells : 0;
  // Two or more rows in the list set the grid's row count exactly; with one row or none the grid
  // gets minimumRows instead.
  const int rows = listRows > 1 ? listRows : minimumRows;
  // One line of 22 is allowed for the titles on top of the rows, plus extraHeight, up to the cap.
  // For D12 one row takes 22 * 2 + 43 = 87, while three rows would take 131 and are held at 130.
  const int height = std::min(22 * (rows + 1) + extraHeight, maxHeight);
  TXGrid* g = b.grid(listField, cells, {display.begin(), display.end()}, 605, height, true);
  g->setObjectName("XGrid1");
  g->TitleLines = titleLines;
  g->RowAutoInc = false;
  g->setRowCount(rows);
  return g;
}

class TD9Screen : public TItemScreen {
 public:
  TD9Screen(QWidget* owner, int help, bool yesNo) : TItemScreen(owner, kD9Caption, help, yesNo) {}
};

// Opening question of D9. The Yes button only chooses the next screen, while No also removes what
// was claimed, including the cells that this item keeps inside item 7's table.
class TQ31_00 : public TD9Screen {
 public:
  explicit TQ31_00(QWidget* owner) : TD9Screen(owner, 63, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you receive an Australian pension or annuity that has a deductible",
            "amount of undeducted purchase price (UPP) ?<.>", "",
            "A pension or annuity can have a UPP when you bought it with money on which you paid tax, or",
            "with personal contributions to a superannuation fund for which you did not claim a deduction.",
            "The fund or company paying it usually tells you the deductible amount."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Less than one cent in field 71 sends the user to 4404, with fields 92 and 541 cleared so
        // that no earlier amount stays behind; otherwise the table of pensions is next and both
        // fields are left alone.
        if (GetFieldVal(71) < 0.01L) {
          ClearField(92);
          ClearField(541);
          GotoScreenId(4404);
        } else {
          GotoScreenId(4402);
        }
      } else if (sender == FrameWnd->BtnNo) {
        // The worksheet row and the list's cells go only when DeleteItemFields returns true. The
        // move to 4501 below happens either way.
        if (DeleteItemFields({92, 541, 2300}, true)) {
          DeleteWorksheetRow(1486, 0);
          // The pensions stay at item 7; only their deductible amounts go.
          if (const StringList* list = GetFieldLst(kAustralianPensions); FieldHoldsList(kAustralianPensions)) {
            // The stored list is reached through a pointer to const, so the change is made on a
            // copy, whose ownership then passes to the store through SetFieldLst.
            auto cells = std::make_unique<StringList>(*list);
            // The condition admits complete rows only, which keeps the access to cell 4 inside the
            // list: with 25 strings the rows at 0 and 10 are handled and the last five strings are
            // left as they are.
            for (std::size_t at = 0; at + kD9Cells <= cells->size(); at += kD9Cells) {
              // A row with an empty first cell is passed over. In the others cell 4 alone is
              // emptied, and the other nine keep what item 7 put there.
              if (!(*cells)[at].empty()) (*cells)[at + kD9Deductible].clear();
            }
            SetFieldLst(kAustralianPensions, std::move(cells));
          }
        }
        GotoScreenId(4501);
      }
    };
  }
};

// Shows item 7's own list for editing. RowLimit holds each deductible amount to the amount
// received as it is typed, and the column total becomes field 92 when the user moves on.
class TQ31_01 : public TD9Screen {
 public:
  explicit TQ31_01(QWidget* owner) : TD9Screen(owner, 48, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Enter the deductible amount of the UPP of each pension or annuity:<.>",
            "These are the pensions and annuities you entered at item 7. If you do not know the deductible",
            "amount, Fiscora can work it out for you from a schedule of additional information."});
    XGrid1 = PensionTable(b, kAustralianPensions, kD9Cells, kD9Display, 2, 18, 105, 7);
    // The cells of item 7 shown without a title are heard by what they hold.
    XGrid1->SetSpokenTitles(SuperPensionOffsetColumns());
    XGrid1->SetColumnOrigins(SuperPensionOffsetOrigins());
    b.gap(30);
    Button1 = new QPushButton("Additional information schedule", this);
    Button1->setObjectName("Button1");
    b.control(Button1, 0, bkLabel, 26)->resize(240, 26);
    // The schedule is reached as the next subscreen of the current section, so the button depends
    // on the order of the screens within the interview.
    QObject::connect(Button1, &QPushButton::clicked, this, [] { GotoScreen(InterviewSection, InterviewSubScreen + 1); });
    // As the user types into the current cell (not while the screen loads the table).
    QObject::connect(XGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      // The table counts rows from 0 but RowLimit and Cell are given rows from 1, hence the + 1.
      // The test on the current row keeps the check to the row being edited.
      if (item && item->column() == kD9Deductible && item->row() == XGrid1->currentRow()) RowLimit(item->row() + 1);
    });
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      ClearField(92);
      // The item amount is taken afresh from the column here, so edits made in the table reach
      // field 92 only through this handler.
      SetFieldVal(92, XGrid1->ColumnTotal(kD9Deductible));
      SetNextScreen(4501);
    };
  }
  // Equal amounts pass: with 5,000 received, 5,000 is kept and 5,001 is emptied after a message.
  // Both sides go through WholeNumber, so a cell that is not a whole number is compared as 0.
  void RowLimit(int row) {
    if (WholeNumber(XGrid1->Cell(kD9Deductible, row)) <= WholeNumber(XGrid1->Cell(kD9Received, row))) return;
    ShowInfo("Deductible amount cannot be greater than the amount received");
    // If emptying the cell raises itemChanged again, the nested call reads 0, which cannot exceed
    // the amount received, and returns without a second message.
    XGrid1->SetCell(kD9Deductible, row, "");
    // The totals are a separate widget that may not exist, and it is repainted here because a cell
    // of the column has just been emptied.
    if (XGrid1->Totals()) XGrid1->Totals()->update();
  }
  TXGrid* XGrid1 = nullptr;
  QPushButton* Button1 = nullptr;
};

class TQ31_01a : public TD9Screen {
 public:
  explicit TQ31_01a(QWidget* owner) : TD9Screen(owner, 40, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>You cannot claim a deduction at this item.<.>", "",
            "You have not shown any income from an Australian pension or annuity at item 7, so there is no",
            "deductible amount of undeducted purchase price to claim.", "",
            "If you did receive such a pension or annuity, enter it at item 7 first."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) { SetNextScreen(4501); };
  }
};

class TD12Screen : public TItemScreen {
 public:
  TD12Screen(QWidget* owner, int help, bool yesNo) : TItemScreen(owner, kD12Caption, help, yesNo) {}
};

class TQ31_03 : public TD12Screen {
 public:
  explicit TQ31_03(QWidget* owner) : TD12Screen(owner, 758, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you receive a foreign pension or annuity that has a deductible amount",
            "of undeducted purchase price (UPP) ?<.>", "",
            "The deductible amount is the UPP (the part of the purchase price you paid for which you have",
            "not had a deduction) divided by the number of years the pension or annuity is expected to be",
            "paid. The fund or company paying it, or Fiscora, can tell you the amount."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // The same one-cent test as in D9, here on field 189: below it field 211 is cleared and
        // 4703 follows, otherwise the table at 4702.
        if (GetFieldVal(189) < 0.01L) {
          ClearField(211);
          GotoScreenId(4703);
        } else {
          GotoScreenId(4702);
        }
      } else if (sender == FrameWnd->BtnNo) {
        DeleteItemFields({211}, true);
        GotoScreenId(4801);
      }
    };
  }
};

// The foreign counterpart of TQ31_01, working on list 442 and field 211, with a limit that also
// takes off the deductions claimed.
class TQ31_04 : public TD12Screen {
 public:
  explicit TQ31_04(QWidget* owner) : TD12Screen(owner, 79, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Enter the deductible amount of the UPP of each foreign pension or annuity:<.>",
            "These are the foreign pensions and annuities you entered at item 19."});
    XGrid1 = PensionTable(b, kForeignPensions, kD12Cells, kD12Display, 3, 43, 130, 1);
    XGrid1->SetColumnOrigins(ForeignPensionOrigins());
    QObject::connect(XGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item && item->column() == kD12Upp && item->row() == XGrid1->currentRow()) RowLimit(item->row() + 1);
    });
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      ClearField(211);
      SetFieldVal(211, XGrid1->ColumnTotal(kD12Upp));
      SetNextScreen(4801);
    };
  }
  // With 1,000 received and 300 of deductions, 700 is left: an entry of 700 stays, and 701 brings
  // the message and is emptied.
  void RowLimit(int row) {
    const long long left =
        WholeNumber(XGrid1->Cell(kD12Received, row)) - WholeNumber(XGrid1->Cell(kD12Deductions, row));
    if (left >= WholeNumber(XGrid1->Cell(kD12Upp, row))) return;
    ShowInfo("Deductible amount cannot be greater than the amount received less deductions");
    XGrid1->SetCell(kD12Upp, row, "");
    if (XGrid1->Totals()) XGrid1->Totals()->update();
  }
  TXGrid* XGrid1 = nullptr;
};

class TQ31_05 : public TD12Screen {
 public:
  explicit TQ31_05(QWidget* owner) : TD12Screen(owner, 70, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>You cannot claim a deduction at this item.<.>", "",
            "You have not shown any foreign pension or annuity income at item 19, so there is no deductible",
            "amount of undeducted purchase price to claim."});
  }
};

}  // namespace undeductedpurchaseprice_cpp

// The screen classes sit in a nested namespace, so this function is how the rest of the program
// gets at them, by the strings given here.
void RegisterUndeductedPurchasePriceScreens() {
  using namespace undeductedpurchaseprice_cpp;
  RegisterScreen<TQ31_00>("TQ31_00");
  RegisterScreen<TQ31_01>("TQ31_01");
  RegisterScreen<TQ31_01a>("TQ31_01a");
  RegisterScreen<TQ31_03>("TQ31_03");
  RegisterScreen<TQ31_04>("TQ31_04");
  RegisterScreen<TQ31_05>("TQ31_05");
}

}  // namespace ovix::shell
