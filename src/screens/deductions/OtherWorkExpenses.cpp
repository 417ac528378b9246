// Item D5, other work-related expenses: the item question, the table of expenses with the
// decline in value of work-related assets (typed, or worked out by the decline in value
// worksheets), and the total claimed.
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"

namespace ovix::shell {

namespace otherworkexpenses_cpp {

// Takes the user from the item's question through the expense table to the amount claimed. The
// table screen adds its amounts to the decline in value, which is either typed or supplied by
// worksheets, and stores the sum in field 591. Field 88 then receives 590 plus 591, rounded, and
// the last screen reads it back. DepreciationWorksheet tells the worksheet screens which set to
// open, so it is set just before going there and reset when the table screen is built.
constexpr const char* kCaption = "D5 - Deductions - Other Work Related Expenses";
constexpr int kHelp = 55;
constexpr int kItemFields[] = {453, 549, 591, 951};
// Serves both as the worksheet number and as the offset from WorksheetFieldBase of the field that
// is cleared with the item.
constexpr int kDeclineWorksheets = 10;
// The order fixes the column numbers: the totals below add up column 1, the amounts.
constexpr const char* kDisplay[] = {"Description\r(Not sent to the Fiscora)|2|0|30|1800|F|F|0|||||-1|0|F|F|",
                                    "Amount\rClaimed|2|1|8|1801|F|F|2|F||||-1|0|"};
constexpr const char* kManualFigures =
    "Manual figures have beeen entered, unable to process Depreciation worksheet\rPlease delete manual input.";

// The D5 amount: up to the next whole dollar once it is more than a cent above one.
Extended D5Rounded(Extended amount) { return static_cast<Extended>(Round(amount + 0.49L)); }

// Calls `onPress` when the right mouse button is pressed on the watched control.
class TRightPress : public QObject {
 public:
  // The parent owns the filter, so it is deleted with the control it watches and needs no other
  // clean-up.
  TRightPress(QObject* parent, std::function<void()> onPress) : QObject(parent), onPress_(std::move(onPress)) {}
  // Returning true consumes the right press, so the control never sees it; other events pass
  // through.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      onPress_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> onPress_;
};

// Yes opens the table. No clears the item's data, then goes on to 4101.
class TQ25_03 : public TItemScreen {
 public:
  explicit TQ25_03(QWidget* owner) : TItemScreen(owner, kCaption, kHelp, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any other expenses relating to your work as an employee ?<.>", "",
            "For example union fees, overtime meal expenses (when you received an overtime meal allowance),",
            "seminars and conferences, books and journals, tools and equipment, computers, telephone and",
            "home office expenses, sun protection and other protective items, and the decline in value of",
            "work-related assets.", "",
            "Do not include expenses of cars, travel, clothing or self-education (items D1 to D4), or private",
            "expenses such as child care, fines or the cost of travelling between home and work."});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreenId(4002);
      } else if (sender == FrameWnd->BtnNo) {
        // The review mark and the worksheet field are cleared only when the deletion reports
        // success; the worksheets are totalled again either way.
        if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) {
          UnmarkForReview(ClassName);
          ClearField(WorksheetFieldBase + kDeclineWorksheets);
        }
        TotalWorksheet(kDeclineWorksheets);
        GotoScreenId(4101);
      }
    };
  }
};

class TQ25_04 : public TItemScreen {
 public:
  // Resets the worksheet choice and totals the worksheets before the controls are built. The
  // signals are connected last, once the total label they update exists.
  explicit TQ25_04(QWidget* owner) : TItemScreen(owner, kCaption, kHelp, false) {
    DepreciationWorksheet = 0;
    TotalWorksheet(kDeclineWorksheets);
    TScreenBuilder b(this);
    b.text({"<T1>Enter your other work-related expenses:<.>"});
    XGrid1 = b.table(453, {std::begin(kDisplay), std::end(kDisplay)}, 170);
    XGrid1->setObjectName("XGrid1");
    XGrid1->setRowCount(7);
    b.gap(30);
    edDepreciation = b.amount(951, "Enter any decline in value here:", ntCurrency);
    edDepreciation->setObjectName("edDepreciation");
    edDepreciation->SetDecimals(0);
    edDepreciation->SetMaxLength(8);
    // Digits only, which rules out a minus sign and a decimal point.
    edDepreciation->SetValidChars("0..9");
    // Worked out by the decline in value worksheets, the amount is theirs alone.
    edDepreciation->setReadOnly(WorkDepreciationAssetsPresent);
    DepnButton = new QPushButton("Decline in Value");
    DepnButton->setObjectName("DepnButton");
    DepnButton->resize(140, 26);
    b.control(DepnButton, 0, bkLabel, 26);
    b.gap(10);
    TotalLbl = b.text({"<T1>Total amount claimed:<.>"});
    TotalLbl->setObjectName("TotalLbl");
    // A right click on the amount does the same as the button, also when the box is read-only.
    edDepreciation->installEventFilter(new TRightPress(edDepreciation, [this] { DepnButtonClick(); }));
    QObject::connect(DepnButton, &QPushButton::clicked, this, [this] { DepnButtonClick(); });
    QObject::connect(edDepreciation, &QLineEdit::textChanged, this, [this] { ShowRunningTotal(); });
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this] { ShowRunningTotal(); });
  }
  void FormShow() override {
    TotalLbl->SetText({"<T1>Total amount claimed:  $0<.>"});
    ShowRunningTotal();
    AnswerHandler = [this](QObject*) {
      // The mark stays while the decline in value itself still needs review.
      if (!ScreenNeedsReview("D5.Depn")) UnmarkForReview(ClassName);
      ClearField(591);
      SetFieldVal(591, XGrid1->ColumnTotal(1) + edDepreciation->GetNumValue());
      ClearField(88);
      // Rounded once, after adding. With 50.20 in field 590 and 120.30 in 591 the sum is 170.50,
      // adding 0.49 gives 170.99, and the claim is 171; rounding each part first would give 51 +
      // 121 = 172.
      SetFieldVal(88, D5Rounded(GetFieldVal(590) + GetFieldVal(591)));
      SetNextScreen(4006);
    };
  }
  // Covers this screen's amounts only, without field 590, so it can be lower than the final claim.
  void ShowRunningTotal() {
    if (!TotalLbl) return;
    const Extended total = D5Rounded(XGrid1->ColumnTotal(1) + edDepreciation->GetNumValue());
    TotalLbl->SetText({"<T1>Total amount claimed:  " + WholeDollars(total) + "<.>"});
  }
  // A typed amount above zero has to be removed before the worksheets can be opened, so that the
  // two sources never mix. A read-only amount came from the worksheets and does not block them.
  void DepnButtonClick() {
    if (edDepreciation->GetNumValue() > 0 && !edDepreciation->isReadOnly()) {
      ShowInfo(kManualFigures);
      return;
    }
    // Set before the move, so the next screen finds its worksheet number.
    DepreciationWorksheet = kDeclineWorksheets;
    GotoScreen(InterviewSection, InterviewSubScreen + 1);
  }
  TXGrid* XGrid1 = nullptr;
  TTaxEdit* edDepreciation = nullptr;
  QPushButton* DepnButton = nullptr;
  TTextLbl* TotalLbl = nullptr;
};

// Reads field 88 on showing and not on building, so the sentence carries the amount last stored,
// then leads on to 4101.
class TQ25_05 : public TItemScreen {
 public:
  explicit TQ25_05(QWidget* owner) : TItemScreen(owner, kCaption, kHelp, false) {
    TScreenBuilder b(this);
    AmountLbl = b.text({""});
    AmountLbl->setObjectName("AmountLbl");
  }
  void FormShow() override {
    AmountLbl->SetText({"<T1>The total other work related deduction amount you are claiming is " +
                        WholeDollars(GetFieldVal(88)) + ".<.>"});
    AnswerHandler = [](QObject*) { SetNextScreen(4101); };
  }
  TTextLbl* AmountLbl = nullptr;
};

}  // namespace otherworkexpenses_cpp

void RegisterOtherWorkExpensesScreens() {
  using namespace otherworkexpenses_cpp;
  RegisterScreen<TQ25_03>("TQ25_03");
  RegisterScreen<TQ25_04>("TQ25_04");
  RegisterScreen<TQ25_05>("TQ25_05");
}

}  // namespace ovix::shell
