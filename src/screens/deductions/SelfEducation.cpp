// Item D4, work-related self-education expenses: the item question, the choice of
// categories, the five category tables and the kind of study.
#include <QCheckBox>
#include <QRadioButton>
#include <array>

#include "screens/deductions/DeductionScreens.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/WorkExpenses.h"

namespace ovix::shell {

namespace selfeducation_cpp {

constexpr const char* kCaption = "D4 - Deductions - Work Related Self-Education Expenses";
constexpr const char* kDescription = "Description\r(Not sent to the Fiscora)|2|0|30|1880|F|F|0|||||-1|0|F|F|";
constexpr const char* kClaimed = "Amount\rClaimed|2|1|8|1881|F|F||F||||-1|0|";
constexpr const char* kExpended = "Amount\rExpended|2|1|8|1881|F|F||F||||-1|0|";
// Category screens: A 3903 .. E 3907.
constexpr int kFirstCategoryScreen = 3903;

std::size_t Flag(int category) { return static_cast<std::size_t>(category - 1); }

// The screen of the first chosen category after `category`, else the kind of study.
int NextCategoryScreen(int category) {
  for (int k = category + 1; k <= 5; ++k) {
    if (D4SelectionFlags[Flag(k)]) return kFirstCategoryScreen + k - 1;
  }
  return 3908;
}

class TSelfEducationScreen : public TChildForm {
 public:
  TSelfEducationScreen(QWidget* owner, int help, bool yesNo) : TChildForm(owner) {
    Caption = kCaption;
    HelpContext = help;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    ShowPrevButton = true;
    ShowCloseButton = true;
  }
};

class TQ24_01 : public TSelfEducationScreen {
 public:
  explicit TQ24_01(QWidget* owner) : TSelfEducationScreen(owner, 54, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any self-education expenses relating to your work as an employee ?<.>", "",
            "You cannot claim FEE-HELP, OS-HELP or HECS-HELP amounts, SFSS or HELP repayments, or study",
            "paid for from youth allowance, Austudy, ABSTUDY or similar payments."});
  }
  void FormShow() override {
    InstallMovingYesNoItem(this, {std::begin(SelfEducationFields), std::end(SelfEducationFields)}, 3902, 4001);
    // The flags go with the answer No whether or not the data is kept.
    const TAnswerHandler item = AnswerHandler;
    AnswerHandler = [item](QObject* sender) {
      item(sender);
      if (FrameWnd && sender == FrameWnd->BtnNo) D4SelectionFlags.fill(false);
    };
  }
};

class TQ24_04 : public TSelfEducationScreen {
 public:
  explicit TQ24_04(QWidget* owner) : TSelfEducationScreen(owner, 161, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Which of the following categories do your deductible self-education expenses fall under?<.>"});
    const char* names[4] = {"cbxCategoryAorE_1", "cbxCategoryB_2", "cbxCategoryC_3", "cbxCategoryD_4"};
    const char* captions[4] = {
        "Category A and Category E - General Expenses", "Category B - Decline in value of depreciating assets",
        "Category C - Repairs to items of equipment",
        "Category D - Car expenses using either the cents per kilometre or 12 per cent of orginal value methods"};
    for (int i = 0; i < 4; ++i) {
      auto* box = new QCheckBox(QString::fromLatin1(captions[i]), this);
      box->setObjectName(names[i]);
      box->resize(600, 21);
      b.control(box, 0, bkCheck, 21);
      Boxes[static_cast<std::size_t>(i)] = box;
      QObject::connect(box, &QCheckBox::clicked, this, [this, i](bool) { BoxClick(i + 1); });
    }
  }
  void FormShow() override {
    for (int k = 1; k <= 4; ++k) {
      if (IsNotNull(SelfEducationTableField(k))) D4SelectionFlags[Flag(k)] = true;
    }
    D4SelectionFlags[4] = D4SelectionFlags[0];
    for (int k = 1; k <= 4; ++k) Boxes[Flag(k)]->setChecked(D4SelectionFlags[Flag(k)]);
    UpdateSelfEducationTotal();
    AnswerHandler = [](QObject*) {
      ClearField(86);
      for (int k = 1; k <= 5; ++k) {
        if (!D4SelectionFlags[Flag(k)]) ClearSelfEducationCategory(k);
      }
      UpdateSelfEducationTotal();
      const int next = NextCategoryScreen(0);
      if (next == 3908) {
        ClearField(87);
        SetNextScreen(4001);
      } else {
        SetNextScreen(next);
      }
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      for (QCheckBox* box : Boxes) {
        if (box->isChecked()) return;
      }
      ScreenValid = false;
      ShowMessageBox("Please select the button next to the category or categories you wish to claim", mtError, cbOK);
    };
  }
  void BoxClick(int k) {
    QCheckBox* box = Boxes[Flag(k)];
    const bool hasData = k == 1 ? (IsNotNull(564) || IsNotNull(572)) : IsNotNull(SelfEducationTableField(k));
    if (!box->isChecked() && hasData) {
      const char* names[4] = {"Category A and Category E", "Category B", "Category C", "Category D"};
      const std::string msg = std::string("You have already entered information for \"") + names[k - 1] +
                              "\".\rAre you sure you wish to delete this information?";
      if (ShowMessageBox(msg, mtWarning, cbYes | cbNo) == mrYes) {
        if (k == 1) ClearSelfEducationCategory(5);
        ClearSelfEducationCategory(k);
      } else {
        box->setChecked(true);
      }
    }
    D4SelectionFlags[Flag(k)] = box->isChecked();
    D4SelectionFlags[4] = D4SelectionFlags[0];
  }
  std::array<QCheckBox*, 4> Boxes{};
};

class TCategoryScreen : public TSelfEducationScreen {
 public:
  TCategoryScreen(QWidget* owner, int category, const std::vector<std::string>& heading)
      : TSelfEducationScreen(owner, 162, false), Category(category) {
    TScreenBuilder b(this);
    b.text(heading);
    Grid = AddWorkTable(b, this, SelfEducationTableField(category),
                        {kDescription, category == 5 ? kExpended : kClaimed}, 190);
    Grid->setObjectName("XGrid1");
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      const int total = SelfEducationTotalField(Category);
      ClearField(total);
      SetFieldVal(total, static_cast<Extended>(Round(Grid->ColumnTotal(1))));
      UpdateSelfEducationTotal();
      SetNextScreen(NextCategoryScreen(Category));
    };
    InstallTableLeaveCheck(this, Grid);
  }
  int Category;
  TXGrid* Grid = nullptr;
};

template <int K>
class TCategory : public TCategoryScreen {
 public:
  explicit TCategory(QWidget* owner) : TCategoryScreen(owner, K, Heading()) {}
  static std::vector<std::string> Heading() {
    switch (K) {
      case 1: return {"<T1>Category A - General Expenses allowable as a deduction<.>"};
      case 2: return {"<T1>Category B - Decline in value of depreciating assets<.>"};
      case 3: return {"<T1>Category C - Repairs to equipment<.>"};
      case 4:
        return {"<T1>Category D - Car expenses relating to deductible self education activities<.>",
                "Use the cents per kilometre or 12 per cent of original value methods only."};
      default: return {"<T1>Category E - General Expenses not allowable as a deduction<.>"};
    }
  }
};

class TQ24_03 : public TSelfEducationScreen {
 public:
  explicit TQ24_03(QWidget* owner) : TSelfEducationScreen(owner, 163, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Click on the button that best describes your self-education:<.>"});
    const char* captions[3] = {
        "It maintains or improves a skill or specific knowledge required in your current work",
        "It leads to, or is likely to lead to, increased income from your current work",
        "Other circumstances where there is a direct connection between the study and your current work"};
    for (std::size_t i = 0; i < 3; ++i) {
      Radios[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
      Radios[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
      Radios[i]->resize(600, 22);
      b.control(Radios[i], 0, bkRadio, 22);
    }
  }
  void FormShow() override {
    const std::size_t at = std::string("KIO").find(FieldFirstChar(87));
    if (at != std::string::npos) {
      Radios[at]->setChecked(true);
      Radios[at]->setFocus();
    }
    AnswerHandler = [this](QObject*) {
      const char* codes[3] = {"K", "I", "O"};
      std::string code;
      for (std::size_t i = 0; i < 3 && code.empty(); ++i) {
        if (Radios[i]->isChecked()) code = codes[i];
      }
      SetFieldStr(87, code);
      SetNextScreen(3909);  // past the section's last sub-screen: the interview goes on at item D5
    };
  }
  std::array<QRadioButton*, 3> Radios{};
};

template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace selfeducation_cpp

void RegisterSelfEducationScreens() {
  using namespace selfeducation_cpp;
  Register<TQ24_01>("TQ24_01");
  Register<TQ24_04>("TQ24_04");
  Register<TCategory<1>>("TQ24_05");
  Register<TCategory<2>>("TQ24_06");
  Register<TCategory<3>>("TQ24_07");
  Register<TCategory<4>>("TQ24_08");
  Register<TCategory<5>>("TQ24_09");
  Register<TQ24_03>("TQ24_03");
}

}  // namespace ovix::shell
