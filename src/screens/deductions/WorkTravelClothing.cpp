// Items D2 and D3, work-related travel and clothing expenses: the item questions, the
// laundry questions, and the two tables with the clothing kind.
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/OccupationLbl.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/WorkExpenses.h"

namespace ovix::shell {

namespace worktravelclothing_cpp {

constexpr const char* kTravelCaption = "D2 - Deductions - Work Related Travel Expenses";
constexpr const char* kClothingCaption = "D3 - Deductions - Work related clothing, laundry and dry cleaning expenses";

// The item amount: the amount column's total, rounded to whole dollars.
void StoreTableTotal(const TXGrid* grid, int field) {
  // ColumnTotal(1) is the second column, since columns count from 0 and the description is column
  // 0; both tables keep the amount there. Rounding is done once, on the sum: rows of 10.40 and
  // 10.40 give 20.80 and store 21, where rounding row by row would give 20.
  ClearField(field);
  SetFieldVal(field, static_cast<Extended>(Round(grid->ColumnTotal(1))), true);
}

// The D2 question. Its travel fields go to InstallMovingYesNoItem with two screen ids; 3801 is
// also where TQ22_03 moves after its table, so a renumbering has to change both places.
class TQ22_01 : public TItemScreen {
 public:
  explicit TQ22_01(QWidget* owner) : TItemScreen(owner, kTravelCaption, 174, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any travel expenses relating to your work as an",
            "employee ?<.>", "",
            "Include the expenses of vehicles other than cars (motorcycles, utilities carrying one tonne or",
            "more, vans carrying nine or more passengers), of cars you borrowed and of cars your",
            "employer provided, but not the car expenses you claim at item D1."});
    b.gap(10);
    OccupationLbl = AddOccupationLbl(b);
  }
  void FormShow() override {
    ShowOccupationSection(OccupationLbl);
    InstallMovingYesNoItem({std::begin(TravelExpenseFields), std::end(TravelExpenseFields)}, 3702, 3801);
  }
  TTextLbl* OccupationLbl = nullptr;
};

// The D2 table. Field 83 is not typed by the user: the answer handler derives it from the grid, so
// it follows the rows whenever the handler runs.
class TQ22_03 : public TItemScreen {
 public:
  explicit TQ22_03(QWidget* owner) : TItemScreen(owner, kTravelCaption, 158, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Enter details of your allowable work related travel expenses in the table below:<.>"});
    // The order of these two column descriptions matters twice: StoreTableTotal adds up column 1,
    // and the help sections below are listed in column order. A column put before the amount would
    // need both changed.
    Grid = b.table(449,
                   {"Description\r(Not sent to the Fiscora)|2|0|30|1630|F|F|0|||||-1|0|F|F|",
                    "Amount\rClaimed|2|1|8|1631|F|F||F||||-1|0|"},
                   190);
    Grid->setObjectName("XGrid1");
    YellowBoxLbl = b.helpNote(
        {"<s1>You can claim the decline in value of a depreciating asset used for work travel (other than a",
         "car) at item D5. Keep written evidence of your travel expenses: receipts, and a travel diary for",
         "trips of six nights or more in a row.",
         "<s2>Enter each amount in whole dollars; Ovix adds the amounts up and rounds the total to the",
         "nearest dollar."});
    // Help sections for the columns from left to right: the description gets section 1, on
    // evidence, and the amount gets section 2, on whole dollars.
    LinkColumnHelp(Grid, YellowBoxLbl, std::vector<int>{1, 2});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      StoreTableTotal(Grid, 83);
      SetNextScreen(3801);
    };
  }
  TXGrid* Grid = nullptr;
  TTextLbl* YellowBoxLbl = nullptr;
};

class TQ23_01 : public TItemScreen {
 public:
  explicit TQ23_01(QWidget* owner) : TItemScreen(owner, kClothingCaption, 53, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any uniform, occupation specific clothing,",
            "protective clothing, laundry or dry cleaning <J53>expenses<J> relating",
            "to your work as an employee ?<.>", "",
            "Do not include the expenses of plain clothes, even when your employer requires them, or",
            "expenses for which you received an allowance that is not shown on your payment summary."});
    b.gap(10);
    OccupationLbl = AddOccupationLbl(b);
  }
  void FormShow() override {
    ShowOccupationSection(OccupationLbl);
    InstallMovingYesNoItem({std::begin(ClothingExpenseFields), std::end(ClothingExpenseFields)}, 3802, 3901);
  }
  TTextLbl* OccupationLbl = nullptr;
};

// Stores nothing: its handler just chooses the way on. Yes goes to 3803, and No skips that screen
// for 3804.
class TQ23_02 : public TItemScreen {
 public:
  explicit TQ23_02(QWidget* owner) : TItemScreen(owner, kClothingCaption, 53, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any <J952>laundry expenses<J> relating to this clothing ?<.>"});
  }
  void FormShow() override {
    // The sender is compared with the frame's own buttons, so without a frame there is nothing to
    // compare and the handler stops. A sender that is neither button moves nowhere.
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) GotoScreenId(3803);
      if (sender == FrameWnd->BtnNo) GotoScreenId(3804);
    };
  }
};

class TQ23_02a : public TItemScreen {
 public:
  explicit TQ23_02a(QWidget* owner) : TItemScreen(owner, kClothingCaption, 53, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Laundry expenses<.>",
            "You need written evidence when your laundry claim is over $150 and your work expenses other",
            "than car, meal allowance, award transport payments allowance and travel allowance expenses",
            "exceed $300. Without it, a reasonable basis is $1 a load of work clothes only, and 50 cents a",
            "load when other items are included."});
    b.gap(10);
    b.note(tlkAttention, {"The decline in value of a washing machine or dryer is claimed at item D5."});
  }
};

// The D3 table with the clothing kind. Two fields come out of it: 84, the rounded total, and 85, a
// letter for the chosen radio button, which FormShow turns back into a checked button.
class TQ23_03 : public TItemScreen {
 public:
  explicit TQ23_03(QWidget* owner) : TItemScreen(owner, kClothingCaption, 159, false) {
    TScreenBuilder b(this);
    Grid = b.table(450,
                   {"Description\r(Not sent to the Fiscora)|2|0|30|1641|F|F|0|||||-1|0|F|F|",
                    "Amount\rClaimed|2|1|8|1642|F|F||F||||-1|0|"},
                   190);
    Grid->setObjectName("XGrid1");
    b.gap(30);
    b.text({"<T1>Select the item that best describes the majority of the clothing for which",
            "you are claiming:<.>"});
    // The order here is tied to two other places: the letters in FormShow and the argument order
    // of ClothingClaimCode. Moving a caption alone would store or restore the wrong kind.
    const char* captions[4] = {" Occupation specific clothing", " Protective clothing", " Compulsory work uniform",
                               " Non-compulsory work uniform"};
    for (std::size_t i = 0; i < 4; ++i) {
      Radios[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
      Radios[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
      Radios[i]->resize(400, 22);
      b.control(Radios[i], 0, bkRadio, 22);
    }
  }
  void FormShow() override {
    // A letter's position is the radio button's index: a stored C is found at 2 and checks the
    // compulsory uniform. A code of 0 or an unknown letter gives npos, which equals no index, so
    // no button gets checked.
    const char code = FieldFirstChar(85);
    const std::string letters = "SPCN";
    const std::size_t at = code == 0 ? std::string::npos : letters.find(code);
    for (std::size_t i = 0; i < 4; ++i) Radios[i]->setChecked(i == at);
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      SetFieldStr(85, ClothingClaimCode(Radios[0]->isChecked(), Radios[1]->isChecked(), Radios[2]->isChecked(),
                                        Radios[3]->isChecked()));
      StoreTableTotal(Grid, 84);
      SetNextScreen(3805);  // past the section's last sub-screen: the interview goes on at item D4
    };
    // Going back is allowed without a choice. Otherwise one checked button is enough; with none,
    // ScreenValid carries the refusal, the bool argument stays untouched, and the focus lands on
    // the first button after the message.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      for (QRadioButton* r : Radios) {
        if (r->isChecked()) return;
      }
      ScreenValid = false;
      ShowInfo("Please select item that best describes the majority of the clothing for which you are claiming.");
      Radios[0]->setFocus();
    };
  }
  TXGrid* Grid = nullptr;
  std::array<QRadioButton*, 4> Radios{};
};

template <class T>
void Register(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so the name has to outlive the
  // registration; the string literals passed below do.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace worktravelclothing_cpp

void RegisterWorkTravelClothingScreens() {
  using namespace worktravelclothing_cpp;
  Register<TQ22_01>("TQ22_01");
  Register<TQ22_03>("TQ22_03");
  Register<TQ23_01>("TQ23_01");
  Register<TQ23_02>("TQ23_02");
  Register<TQ23_02a>("TQ23_02a");
  Register<TQ23_03>("TQ23_03");
}

}  // namespace ovix::shell
