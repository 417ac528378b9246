// Item T10, the net medical expenses tax offset: the table of medical expenses, typed or
// downloaded from the Medicare financial tax statement, with the offset worked out as the
// user types (6302), and the screen that tells a non-resident the offset cannot be
// claimed (6303, shown in place of the item's question).
#include <QTableWidget>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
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
    // The net and the offset follow each key typed in the description and the amounts.
    Grid->OnKeyUp = [this](int col, int, QKeyEvent*) {
      if (col >= 0 && col <= 2) WorkOut();
    };
  }

  void FormShow() override {
    const long long status = GetFieldInt(kDownloadStatus);
    TextLbl1->SetCurrentSection(status == 0 ? 1 : status == 3 ? 3 : 2);
    Statement->setVisible(status == 0);
    WorkOut();
    InstallAnswers();
  }

  // The net of every described row, and the offset on their total.
  void WorkOut() {
    OffsetRows rows = Grid->Rows();
    const Extended total = WorkOutMedicalExpenseRows(rows);
    for (std::size_t r = 0; r < rows.size(); ++r) SetCell(kNet, static_cast<int>(r) + 1, rows[r][kNet]);
    SetFieldVal(kOffset, MedicalExpensesOffset(total));
    OffsetLbl->Relayout();
    OffsetLbl->update();
  }

  TXGrid* Grid = nullptr;
  TTextLbl* OffsetLbl = nullptr;
  TTextLbl* Statement = nullptr;

 private:
  void SetCell(int col, int row, const std::string& text) { SetGridCell(Grid, Busy, col, row, text); }
  // The description comes first: without it the cell typed and the net stay empty.
  void CellEdited(int col, int row) {
    if (!Grid->IsCellEmpty(kDescription, row)) return;
    SetCell(col, row, "");
    SetCell(kNet, row, "");
  }
  bool Busy = false;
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
      if (auto* screen = dynamic_cast<TQ40_01*>(CurrentScreen)) screen->WorkOut();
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
