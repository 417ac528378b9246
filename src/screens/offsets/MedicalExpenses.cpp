// Item T10, the net medical expenses tax offset: the table of medical expenses, typed or
// downloaded from the Medicare financial tax statement, with the offset worked out as the
// user types (6302), and the screen that tells a non-resident the offset cannot be
// claimed (6303, shown in place of the item's question).
#include <QTableWidget>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/GridRowChanges.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ItemOffsets.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace medicalexpenses_cpp {

constexpr const char* kCaption = "T10 - Tax Offsets - Medical Expenses over the threshold amount";
constexpr int kTable = 500, kOffset = 221, kDownloadStatus = 2118;
constexpr int kDescription = 0, kNet = 3;

const std::vector<std::string> kExpensesDisplay = {
    "Description\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Gross\ramount|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Refundable\ramount|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Net Medical\rExpense|2|1|8|0|T|F||F||||-1|0|F|F|",
};

const char* kNotIncluded =
    "Medical expenses do not include cosmetic operations, dental services that are purely cosmetic, medicines you can "
    "buy without a prescription, contributions to a private health fund, or expenses paid for you by someone else.";

class TQ40_01 : public TOffsetScreen {
 public:
  TQ40_01(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // A return of an older layout kept the item as an amount.
    if (GetFieldType(kTable) == dtCurrency) {
      ClearField(kTable);
      SetFieldType(kTable, dtList);
    }
    TScreenBuilder b = Below(4);
    Grid = b.table(kTable, kExpensesDisplay, 170);
    Grid->setObjectName("XGrid1");
    Grid->SetColumnOrigin(kNet, "Ovix works it out as the gross amount less the refundable amount.");
    OffsetLbl = Text(b.gap(26), {"<T1>Ovix has worked out your tax offset to be:<.>   <T1><C5><V1><.>"});
    OffsetLbl->setObjectName("OffsetLbl");
    OffsetLbl->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
      if (id == 1) tag = DollarsOf(kOffset);
    };
    Statement = Note(b, tlkAttention,
                     {"To view or print your Medicare financial tax statement, choose the <T1>FTS Worksheet<.> in "
                      "the Printing section. <H" + std::string(MedicareAustraliaStatementPage) +
                          ">Medicare Australia<.> explains the statement."});
    Statement->setObjectName("StatementLbl");
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item && !Busy) CellEdited(item->column(), item->row() + 1);
    });
    Changes = new TGridRowChanges(Grid->model());
    // The net and the offset follow each key typed in the description and the amounts.
    Grid->OnKeyUp = [this](int col, int, QKeyEvent*) {
      if (col >= 0 && col <= 2) WorkOut();
    };
  }

  void FormShow() override {
    const long long status = GetFieldInt(kDownloadStatus);
    TextLbl1->SetCurrentSection(status == 0 ? 1 : status == 3 ? 3 : 2);
    Statement->setVisible(status == 0);
    WorkOutAll();
    InstallAnswers();
  }

  // As a key is typed: the net of each row changed since the offset was last worked out (the
  // row typed in), the total of the nets moved by its change, and the offset on the total.
  // Rows added, removed or moved, or the table reset, have every row worked out again.
  void WorkOut() {
    std::vector<int> changed;
    bool byRow = Changes->Take(changed) && Counted.size() == static_cast<std::size_t>(Grid->rowCount());
    for (std::size_t i = 0; byRow && i < changed.size(); ++i) byRow = changed[i] < Grid->rowCount();
    if (!byRow) {
      WorkOutAll();
      return;
    }
    for (int r : changed) WorkOutRow(r);
    Changes->Forget();  // the nets just written
    ShowOffset();
  }
  // The net of every described row, and the offset on their total (as the screen shows and
  // is left).
  void WorkOutAll() {
    Counted.assign(static_cast<std::size_t>(Grid->rowCount()), 0);
    Total = 0;
    for (int r = 0; r < Grid->rowCount(); ++r) WorkOutRow(r);
    Changes->Forget();
    ShowOffset();
  }

  TXGrid* Grid = nullptr;
  TTextLbl* OffsetLbl = nullptr;
  TTextLbl* Statement = nullptr;

 private:
  void SetCell(int col, int row, const std::string& text) { SetGridCell(Grid, Busy, col, row, text); }
  // Row `r` (0-based): its net shown, and the total moved by the change of what it counts.
  void WorkOutRow(int r) {
    std::vector<std::string> cells(kExpensesDisplay.size());
    for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = Grid->Cell(static_cast<int>(c), r + 1);
    const Extended net = WorkOutMedicalExpenseRow(cells);
    SetCell(kNet, r + 1, cells[kNet]);
    Extended& counted = Counted[static_cast<std::size_t>(r)];
    Total += net - counted;  // whole dollars: exact
    counted = net;
  }
  void ShowOffset() {
    SetFieldVal(kOffset, MedicalExpensesOffset(Total));
    OffsetLbl->Relayout();
    OffsetLbl->update();
  }
  // The description comes first: without it the cell typed and the net stay empty.
  void CellEdited(int col, int row) {
    if (!Grid->IsCellEmpty(kDescription, row)) return;
    SetCell(col, row, "");
    SetCell(kNet, row, "");
  }
  bool Busy = false;
  // The rows changed since the offset was last worked out; what each row counts in the total
  // of the nets (its net shown, 0 without a description), and that total.
  TGridRowChanges* Changes = nullptr;
  std::vector<Extended> Counted;
  Extended Total = 0;
};

}  // namespace medicalexpenses_cpp

void RegisterMedicalExpensesScreens() {
  using namespace medicalexpenses_cpp;
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 47, TAsk::Next,
        {"<s1>Your Medicare financial tax statement was downloaded from Medicare Australia and is shown in the table "
         "below. Review it, and add your other medical expenses less refunds, such as dental expenses.",
         std::string("<s1>") + kNotIncluded, std::string("<s2>") + kNotIncluded,
         "<s2>Enter the details of your allowable medical expenses in the table below.",
         "<s3>Your Medicare financial tax statement data could not be downloaded from Medicare Australia.",
         "<s3>Enter the details of your allowable medical expenses in the table below."});
    s.next = [] {
      // The offset of the table as it is left, whatever way its cells were filled.
      if (auto* screen = dynamic_cast<TQ40_01*>(CurrentScreen)) screen->WorkOutAll();
      UnmarkForReview("TQ40_01");
      SetNextScreen(6401);
    };
    RegisterOffsetScreen<TQ40_01>("TQ40_01", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 47, TAsk::Next,
        {"<T1>You cannot claim this tax offset.<.>", "",
         "As you were not an Australian resident for tax purposes, you cannot claim a tax offset for net <C12;T5;J47>"
         "medical expenses<.>.",
         "", "Ovix will now take you to the next section."});
    s.show = [] { ClearField(kOffset); };
    s.next = [] { SetNextScreen(6401); };
    RegisterOffsetScreen("TQ40_02", s);
  }
}

}  // namespace ovix::shell
