// The indexation of the cost base (screens 1752, 2405 and 4004): after an asset acquired
// before 21 September 1999 was sold for more than its cost, the other costs of the asset
// and the indexation of its cost by the CPI reduce the further assessable balancing
// adjustment. The calculation is store/DepreciatingAsset's CalcIndexation.
#include <QTableWidget>

#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"

namespace ovix::shell {

namespace costbaseindexation_cpp {

constexpr TKindCaptions kCaptions = {"Decline in Value", "Depreciation - Business - Primary Production",
                                     "Depreciation - Business - Non-Primary Production", "Depreciation",
                                     "Depreciation - Rental Property"};
constexpr int kHelp = 1163;
constexpr const char* kDisplay[] = {
    "Date incurred|2|2|10|0|F|F||-1|0|",
    "Description of expense|2|0|40|0|F|F|-1|||||-1|0|",
    "Amount|2|1|10|0|F|F|2|F||||-1|0|F|",
    "Excluded amount|2|1|10|0|F|F|2|F||||-1|0|F|",
    "CPI|2|1|10|0|F|F|1|F||||-1|0|T|",
    "Indexation factor       |2|1|10|0|F|F|3|F||||-1|0|T|",
    "Indexed Amount|2|1|10|0|F|F|2|F||||-1|0|F|",
};
// What each column holds, shown when the column is clicked.
const std::vector<std::string> kColumnHelp = {
    "<s1>The date on which the cost was incurred.",
    "<s2>What the cost was for: costs of acquiring the asset or of improving it that were not part of its cost "
    "for working out its decline in value.",
    "<s3>The amount of the cost.",
    "<s4>The part of the cost that may not be indexed (for example, an amount that was deductible).",
    "<s5>The consumer price index of the quarter in which the cost was incurred.",
    "<s6>The index of the quarter of the disposal divided by the index of the cost's quarter (at least 1).",
    "<s7>The cost less its excluded amount, times the indexation factor.",
};

class TQdpr_02d : public TChildForm {
 public:
  explicit TQdpr_02d(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowNextButton = true;
    ShowCloseButton = true;
    HelpContext = kHelp;
    TScreenBuilder b(this);
    Intro = b.text({"<X0>The further assessable balancing adjustment of <V1121> can be reduced by calculating the "
                    "effect of",
                    "indexation on the cost base."});
    Intro->setObjectName("Intro");
    XGrid1 = b.grid(1118, 7, {std::begin(kDisplay), std::end(kDisplay)}, 605, 170, true);
    XGrid1->setObjectName("XGrid1");
    XGrid1->TitleLines = 2;
    SetColumnWidths(XGrid1, {85, 140, 100, 100, 100, 100, 100});  // the purchase row's description whole
    XGrid1->setRowCount(8);
    b.gap(26);
    Result = b.text({"<AL;X0>Indexation has reduced the further assessable adjustment by <AR;X450><V1123>",
                     "<AL;X0>The total further assessable balancing adjustment is <AR;X450><V1124>"});
    Result->setObjectName("Result");
    YBLbl = b.helpNote(kColumnHelp);
    YBLbl->setObjectName("YBLbl");
    // The asset's name, in a box the user does not see: the asset is kept when the screen
    // is left.
    auto* name = b.at(10, b.y()).amount(710, "", ntNone, 10);
    name->setObjectName("NameBox");
    name->hide();
    for (TTextLbl* l : {Intro, Result}) {
      l->OnScreenTag = [](TTextLbl*, int id, std::string& tag) { tag = FormatMoney(GetFieldVal(id, true), 0); };
    }
    QObject::connect(XGrid1, &QTableWidget::cellClicked, this, [this](int, int col) {
      YBLbl->SetCurrentSection(col + 1);
      Calculate();
    });
    // The asset just left is worked on again.
    if (FrameWnd) {
      const int index = FrameWnd->DepreciationWorksheetIndex;
      FrameWnd->OpenWorksheet(Kind, index > 0 ? index : 2);
    }
  }

  void FormShow() override {
    Caption = DepreciationCaption(Kind, kCaptions);
    LeaveCheckHandler = [](QObject*, bool&) {};
    AnswerHandler = [this](QObject*) {
      Calculate();
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 1);
    };
    if (FrameWnd) {
      if (FrameWnd->ActionPanel) FrameWnd->ActionPanel->hide();
      FrameWnd->AddToHistory = false;
    }
    Calculate();
    // The title row and the purchase row stay as they are.
    for (int col = 0; col < XGrid1->columnCount(); ++col) {
      if (QTableWidgetItem* it = XGrid1->item(0, col)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
  }

  // The purchase row, the indexation and the results.
  void Calculate() {
    const TBinding binding{XGrid1, 1118, bkGrid};
    SaveBinding(binding);
    StringList cells = *GetFieldLst(1118);
    // The purchase row is always the first.
    if (cells.size() < static_cast<std::size_t>(IndexationColumns)) cells.resize(IndexationColumns);
    FillIndexationPurchaseRow(cells);
    CalcIndexation(Kind, cells);
    SetFieldLst(1118, std::make_unique<StringList>(std::move(cells)));
    LoadBinding(binding);
    Intro->update();
    Result->Relayout();
    Result->update();
  }

  int Kind;
  TTextLbl* Intro = nullptr;
  TTextLbl* Result = nullptr;
  TTextLbl* YBLbl = nullptr;
  TXGrid* XGrid1 = nullptr;
};

}  // namespace costbaseindexation_cpp

void RegisterCostBaseIndexationScreen() { RegisterScreen<costbaseindexation_cpp::TQdpr_02d>("TQdpr_02d"); }

}  // namespace ovix::shell
