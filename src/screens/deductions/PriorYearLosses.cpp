// Item L1, tax losses of earlier income years: the question, and the losses table with
// the loss worksheet that applies them against foreign and Australian income.
#include <QPushButton>
#include <QTableWidget>

#include "store/ForeignIncome.h"
#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/LossWorksheet.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace prioryearlosses_cpp {

// Asks about undeducted losses of earlier years, then applies them line by line in a worksheet.
// The upper table lists the losses; its PP and NPP totals feed the worksheet's limits, and typed
// amounts are checked against those limits. Each change follows one path: the grid is copied into
// LossCells, the store functions work on the copy, and the differences are written back. Two flags
// keep the program's own writes from being taken for the user's edits. The worksheet is stored
// when the user answers, and foreign income is then worked out again.
constexpr const char* kCaption = "L1 - Losses - Tax Losses of Earlier Income Years";
// Both tables are among these fields, 516 for the losses and 1313 for the worksheet, so a No
// removes them together with the rest of the item.
constexpr int kItemFields[] = {208,  209,  516,  1313, 1323, 1324, 1325, 1326,
                               1327, 1328, 1329, 2040, 2041, 2042, 1393};
constexpr const char* kLossesDisplay[] = {"Description (Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
                                          "PP Amount|2|1|8|0|F|F||F||||-1|0|F|F|",
                                          "NPP Amount|2|1|8|0|F|F||F||||-1|0|F|F|"};
constexpr const char* kWorksheetDisplay[] = {"\r|2|0|30|0|F|F|0|||||-1|0|F|F|",
                                             "(Maximum to\rbe applied)|2|1|10|0|T|F||F||||-1|0|F|F|",
                                             "PP\rAmount|2|1|8|0|F|F||F||||-1|0|F|F|",
                                             "NPP\rAmount|2|1|8|0|F|F||F||||-1|0|F|F|"};

class TQ26_01 : public TItemScreen {
 public:
  explicit TQ26_01(QWidget* owner) : TItemScreen(owner, kCaption, 56, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Do you have any undeducted tax losses of earlier income years ?<.>", "",
            "Do not include here deferred non-commercial business losses, capital losses or foreign source",
            "losses: Ovix asks for them at their own items.", "",
            "You cannot claim a loss of an earlier year when your taxable income last year was above zero",
            "and the loss was available to you then."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        GotoScreenId(5102);
      } else if (sender == FrameWnd->BtnNo) {
        // Foreign income is worked out again just when data was really deleted. The interview goes
        // on to 5201 either way.
        if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) {
          CalculateForeignIncome();
          UnmarkForReview("TQ26_01");
        }
        GotoScreenId(5201);
      }
    };
  }
};

class TQL1_01 : public TItemScreen {
 public:
  explicit TQL1_01(QWidget* owner) : TItemScreen(owner, kCaption, 236, false) {
    TScreenBuilder b(this);
    lblVIWarn = b.visionImpairedWarning("lblVIWarn");
    b.text({"<T1>Enter the losses of earlier income years you have not yet deducted:<.>"});
    XGrid1 = b.grid(516, 3, {std::begin(kLossesDisplay), std::end(kLossesDisplay)}, 605, 100, true);
    XGrid1->setObjectName("XGrid1");
    b.gap(20);
    XGrid2 = b.grid(1313, LossColumnCount, {std::begin(kWorksheetDisplay), std::end(kWorksheetDisplay)}, 605, 250);
    XGrid2->setObjectName("XGrid2");
    XGrid2->TitleLines = 2;
    SetColumnWidths(XGrid2, {315, 95, 90, 90});  // the rows' captions whole
    XGrid2->RowAutoInc = false;
    // Worksheet lines are numbered from 1 to LossRowCount - 1, and index 0 is unused. The number
    // of lines is fixed, so the grid must not add rows by itself.
    XGrid2->setRowCount(LossRowCount - 1);
    XGrid2->SetColumnReadOnly(lcLabel);
    XGrid2->SetSpokenTitle(lcLabel, "Line");  // the rows' captions, under no title
    XGrid2->SetColumnOrigin(lcLabel, "each row is a line of the loss worksheet; type its amounts in the PP and NPP "
                                     "columns.");
    XGrid2->SetColumnOrigin(lcMaximum, "Ovix works out the most of the losses each line can take, from the losses "
                                       "above and your income.");
    // The amounts of the lines it works out (the columns are locked on those lines).
    for (int col : {lcPP, lcNPP})
      XGrid2->SetColumnOrigin(col, "Ovix works out this line from the losses above and the lines before it.");
    // A losses row takes its amounts only with a description.
    QObject::connect(XGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (!ready_ || busy_ || !item) return;
      const int row = item->row() + 1;
      // An amount typed beside an empty description is blanked again. The change this causes has
      // an empty text, so it cannot lead to another round.
      if (item->column() > 0 && XGrid1->IsCellEmpty(0, row) && !item->text().isEmpty()) XGrid1->SetCell(item->column(), row, "");
      Recalculate();
    });
    QObject::connect(XGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      // Changes in the caption and maximum columns are ignored, since the program writes those
      // itself.
      if (!ready_ || busy_ || !item || item->column() < lcPP) return;
      WorksheetEdited(item->row() + 1, item->column());
    });
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this] { Recalculate(); });
    QObject::connect(XGrid2, &QTableWidget::cellClicked, this, [this](int row, int) {
      const int r = row + 1;
      // A lock covers a whole column, so it is set afresh for the row just clicked. These five
      // lines are worked out and take no typing.
      const bool locked = r == lrAvailable || r == lrAppliedAgainst || r == lrAustralian || r == lrCarriedForward ||
                          r == lrBroughtForward;
      XGrid2->SetColumnLocked(lcPP, locked);
      XGrid2->SetColumnLocked(lcNPP, locked);
      // Lines after lrNetExempt leave the limits alone and repeat just the second part.
      Recalculate(r <= lrNetExempt);
    });
  }

  void FormShow() override {
    for (int row = 1; row < LossRowCount; ++row) XGrid2->SetCell(lcLabel, row, LossRowLabel(row));
    Services().recalculateDerivedFields();
    if (MainForm && MainForm->Infobtn) MainForm->Infobtn->setVisible(true);
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    CalculateForeignIncome();
    Recalculate();
    // Set after the first filling, so that loading the tables does not run the edit handlers.
    ready_ = true;
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      // Keep this order: the worksheet is stored first, foreign income is worked out again next,
      // and the note is written last.
      StoreLossWorksheet(Cells());
      CalculateForeignIncome();
      WriteForeignTaxCreditNote();
      SetNextScreen(5201);
    };
  }

  // Gives a copy that the store functions can change freely; nothing reaches the grid until Show
  // is called.
  LossCells Cells() const {
    LossCells cells;
    for (int row = 1; row < LossRowCount; ++row) {
      for (int col = 0; col < LossColumnCount; ++col) cells[row][col] = XGrid2->Cell(col, row);
    }
    return cells;
  }

  // Skips the captions and writes just the cells that differ. While busy_ is set, the itemChanged
  // handlers return at once, which stops each write from starting another calculation.
  void Show(const LossCells& cells) {
    busy_ = true;
    for (int row = 1; row < LossRowCount; ++row) {
      for (int col = lcMaximum; col < LossColumnCount; ++col) {
        if (XGrid2->Cell(col, row) != cells[row][col]) XGrid2->SetCell(col, row, cells[row][col]);
      }
    }
    busy_ = false;
  }

  // Part 1 (the losses available and the limits) when `limits` is set, then part 2.
  void Recalculate(bool limits = true) {
    LossCells cells = Cells();
    if (limits) LossWorksheetLimits(cells, XGrid1->ColumnTotal(1), XGrid1->ColumnTotal(2));
    LossWorksheetApply(cells);
    Show(cells);
  }

  // A typed amount against foreign or Australian income is checked against its row's
  // limit and what is left of its column; one that fails is taken out again.
  void WorksheetEdited(int row, int col) {
    // Calculated before the checks so that they see current limits, and again at the end so that a
    // rejected amount leaves no trace in the other lines. If 500 is typed where 300 is allowed,
    // the cell becomes empty, not 300.
    Recalculate();
    const LossCells cells = Cells();
    std::string msg = LossRowCheck(cells, row);
    if (msg.empty()) msg = LossColumnCheck(cells, row, col);
    if (!msg.empty()) {
      ShowInfo(msg);
      busy_ = true;
      XGrid2->SetCell(col, row, "");
      busy_ = false;
    }
    Recalculate();
  }

  void LeaveCheck() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    const LossCells cells = Cells();
    std::string msg;
    // Row limits are checked before column limits, over all lines from lrPassive to lrAustralian.
    // The msg.empty() conditions keep the first message found. Going back skips the checks
    // altogether.
    for (int row = lrPassive; row <= lrAustralian && msg.empty(); ++row) msg = LossRowCheck(cells, row);
    for (int col : {lcPP, lcNPP}) {
      for (int row = lrPassive; row <= lrAustralian && msg.empty(); ++row) msg = LossColumnCheck(cells, row, col);
    }
    if (msg.empty()) return;
    ShowInfo(msg);
    ScreenValid = false;
    XGrid2->setFocus();
  }

  TTextLbl* lblVIWarn = nullptr;
  TXGrid* XGrid1 = nullptr;
  TXGrid* XGrid2 = nullptr;

 private:
  // True while the program writes worksheet cells itself; the change handlers of both tables then
  // do nothing.
  bool busy_ = false;
  bool ready_ = false;  // shown: edits are the user's, not the loading of the tables
};

}  // namespace prioryearlosses_cpp

void RegisterPriorYearLossesScreens() {
  using namespace prioryearlosses_cpp;
  RegisterScreen<TQ26_01>("TQ26_01");
  RegisterScreen<TQL1_01>("TQL1_01");
}

}  // namespace ovix::shell
