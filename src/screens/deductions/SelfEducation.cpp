// Item D4, work-related self-education expenses: the item question, the choice of
// categories, the five category tables and the kind of study.
#include <QCheckBox>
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

namespace selfeducation_cpp {

// Runs the self-education item as a chain of screens that share `D4SelectionFlags`, one flag per
// category. Yes on the opening question leads to the checkbox screen, which sets the flags and
// clears the data of categories left out. Each table screen then stores its column total,
// refreshes the item total and asks `NextCategoryScreen` for the next flagged category. When none
// is left, the chain ends on the kind of study, kept in field 87.
constexpr const char* kCaption = "D4 - Deductions - Work Related Self-Education Expenses";
constexpr const char* kDescription = "Description\r(Not sent to the Fiscora)|2|0|30|1880|F|F|0|||||-1|0|F|F|";
constexpr const char* kClaimed = "Amount\rClaimed|2|1|8|1881|F|F||F||||-1|0|";
// Category E shows this title because its expenses are not deductible; the rest of the column
// definition matches `kClaimed`.
constexpr const char* kExpended = "Amount\rExpended|2|1|8|1881|F|F||F||||-1|0|";
// Category screens: A 3903 .. E 3907.
constexpr int kFirstCategoryScreen = 3903;

// Categories count from 1 and the flags from 0, so category 5 is flag 4. The argument must be at
// least 1, as 0 would wrap to a huge unsigned index.
std::size_t Flag(int category) { return static_cast<std::size_t>(category - 1); }

// The screen of the first chosen category after `category`, else the kind of study.
int NextCategoryScreen(int category) {
  // Starts after `category`, so passing 0 searches from category A. With B and D chosen, leaving B
  // (2) skips 3 and stops at 4, giving 3903 + 4 - 1 = 3906.
  for (int k = category + 1; k <= 5; ++k) {
    if (D4SelectionFlags[Flag(k)]) return kFirstCategoryScreen + k - 1;
  }
  // This value also means that no further category is flagged; the category choice screen compares
  // against it.
  return 3908;
}

class TSelfEducationScreen : public TItemScreen {
 public:
  TSelfEducationScreen(QWidget* owner, int help, bool yesNo) : TItemScreen(owner, kCaption, help, yesNo) {}
};

class TQ24_01 : public TSelfEducationScreen {
 public:
  explicit TQ24_01(QWidget* owner) : TSelfEducationScreen(owner, 54, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have any self-education expenses relating to your work",
            "as an employee ?<.>", "",
            "You cannot claim FEE-HELP, OS-HELP or HECS-HELP amounts, SFSS or HELP repayments, or study",
            "paid for from youth allowance, Austudy, ABSTUDY or similar payments."});
    b.gap(10);
    OccupationLbl = AddOccupationLbl(b);
  }
  void FormShow() override {
    ShowOccupationSection(OccupationLbl);
    // The categories go with the answer No whether or not the data is kept.
    InstallMovingYesNoItem({std::begin(SelfEducationFields), std::end(SelfEducationFields)}, 3902, 4001,
                           [] { D4SelectionFlags.fill(false); });
  }
  TTextLbl* OccupationLbl = nullptr;
};

// Four boxes stand for five categories: the first covers both A and E, so flag 4 has to copy flag
// 0 wherever the flags change here.
class TQ24_04 : public TSelfEducationScreen {
 public:
  explicit TQ24_04(QWidget* owner) : TSelfEducationScreen(owner, 161, false) {
    TScreenBuilder b(this);
    b.text({"<T1>Which of the following categories do your deductible self-education expenses fall under?<.>"});
    const char* names[4] = {"cbxCategoryAorE_1", "cbxCategoryB_2", "cbxCategoryC_3", "cbxCategoryD_4"};
    const char* captions[4] = {
        "Category A and Category E - General Expenses", "Category B - Decline in value of depreciating assets",
        "Category C - Repairs to items of equipment",
        "Category D - Car expenses: cents per kilometre or 12 per cent of original value method"};
    for (int i = 0; i < 4; ++i) {
      auto* box = new QCheckBox(QString::fromLatin1(captions[i]), this);
      box->setObjectName(names[i]);
      box->resize(600, 21);
      b.control(box, 0, bkCheck, 21);
      Boxes[static_cast<std::size_t>(i)] = box;
      // `clicked` fires for user action only, not for `setChecked`, so filling the boxes in
      // `FormShow` or restoring one in `BoxClick` does not start `BoxClick` again. The loop index
      // counts from 0, the category from 1.
      QObject::connect(box, &QCheckBox::clicked, this, [this, i](bool) { BoxClick(i + 1); });
    }
  }
  void FormShow() override {
    // Stored table data can only switch a flag on. A category ticked earlier but still without
    // entries therefore keeps its tick when the screen is shown again.
    for (int k = 1; k <= 4; ++k) {
      if (IsNotNull(SelfEducationTableField(k))) D4SelectionFlags[Flag(k)] = true;
    }
    D4SelectionFlags[4] = D4SelectionFlags[0];
    for (int k = 1; k <= 4; ++k) Boxes[Flag(k)]->setChecked(D4SelectionFlags[Flag(k)]);
    UpdateSelfEducationTotal();
    AnswerHandler = [](QObject*) {
      ClearField(86);
      // Unflagged categories are cleared before the total is updated, so that their amounts are
      // gone by then.
      for (int k = 1; k <= 5; ++k) {
        if (!D4SelectionFlags[Flag(k)]) ClearSelfEducationCategory(k);
      }
      UpdateSelfEducationTotal();
      const int next = NextCategoryScreen(0);
      // With no category flagged there is no study to describe, so the stored kind of study is
      // cleared and the interview skips to 4001.
      if (next == 3908) {
        ClearField(87);
        SetNextScreen(4001);
      } else {
        SetNextScreen(next);
      }
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back is allowed with no box ticked; the check applies to other ways of leaving.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      for (QCheckBox* box : Boxes) {
        if (box->isChecked()) return;
      }
      ScreenValid = false;
      ShowMessageBox("Please select the button next to the category or categories you wish to claim", mtError, cbOK);
    };
  }
  // Qt has already changed the box when this runs, so an unticked box with data behind it means
  // the user is about to drop that data. Yes deletes it, while any other reply ticks the box
  // again.
  void BoxClick(int k) {
    QCheckBox* box = Boxes[Flag(k)];
    // The first box stands for two categories, so data in either field is enough to ask.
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
    // Read from the box only after the question, so a refused deletion leaves the flag set.
    D4SelectionFlags[Flag(k)] = box->isChecked();
    D4SelectionFlags[4] = D4SelectionFlags[0];
  }
  std::array<QCheckBox*, 4> Boxes{};
};

// The help beside the category tables. Categories A to C have a second opening section
// for a taxpayer in the Simplified Tax System; every category ends on the whole-dollar note.
std::vector<std::string> CategoryHelp(int category) {
  static const char* const kAbout[5][2] = {
      {"Category A: fees, textbooks, stationery, student union fees, and travel between home or",
       "work and the place of study."},
      {"Category B: the decline in value of depreciating assets used for the study, such as a",
       "computer."},
      {"Category C: repairs to equipment used for the study.", ""},
      {"Category D: car expenses of the study, worked out by the cents per kilometre or 12 per cent",
       "of original value methods."},
      {"Category E: expenses of the study that you cannot deduct, such as meals or child care while",
       "you study; they only lessen the $250 reduction."}};
  const std::string about = kAbout[category - 1][0];
  const std::string more = kAbout[category - 1][1];
  std::vector<std::string> lines = {"<s1>" + about};
  if (!more.empty()) lines.push_back(more);
  // Number of the closing whole-dollar section: 2 for D and E, 3 for A to C, where section 2 is
  // the Simplified Tax System text. The `TCategoryScreen` constructor works out the same number,
  // so the two must change together.
  int dollars = 2;
  if (category <= 3) {
    lines.push_back("<s2>" + about);
    if (!more.empty()) lines.push_back(more);
    lines.push_back("As you are in the Simplified Tax System, claim only the expenses you paid during the year,");
    lines.push_back("and claim the decline in value of assets in your STS pools.");
    dollars = 3;
  }
  lines.push_back("<s" + std::to_string(dollars) + ">Enter each amount in whole dollars; Ovix rounds the total to the");
  lines.push_back("nearest dollar.");
  return lines;
}

// One class serves all five tables; the category number selects the field, the amount title, the
// help sections and the screen that follows.
class TCategoryScreen : public TSelfEducationScreen {
 public:
  TCategoryScreen(QWidget* owner, int category, const std::vector<std::string>& heading)
      : TSelfEducationScreen(owner, 162, false), Category(category) {
    TScreenBuilder b(this);
    b.text(heading);
    Grid = b.table(SelfEducationTableField(category), {kDescription, category == 5 ? kExpended : kClaimed}, 190);
    Grid->setObjectName("XGrid1");
    YellowBoxLbl = b.helpNote(CategoryHelp(category));
    // Category E has just two help sections, so a fixed list is enough: section 1 for the
    // description, section 2 for the amount.
    if (category == 5) {
      LinkColumnHelp(Grid, YellowBoxLbl, std::vector<int>{1, 2});
    } else {
      // The amount column shows the whole-dollar note; the description column goes back to
      // the section that was on show before it.
      const int dollars = category <= 3 ? 3 : 2;
      // For a Simplified Tax System taxpayer in category B, section 2 is on show; entering the
      // amount column remembers 2 and shows 3, and returning to the description brings back 2.
      LinkColumnHelp(Grid, YellowBoxLbl, [this, dollars](int column) {
        if (column == 0) return Remembered;
        Remembered = YellowBoxLbl->CurrentSection();
        return dollars;
      });
    }
  }
  void FormShow() override {
    // The limit to A to C matters because in D and E section 2 is the whole-dollar note.
    if (Category <= 3 && StsTaxpayer) YellowBoxLbl->SetCurrentSection(2);
    // Taken after the section is chosen, so the description column starts from the right text.
    Remembered = YellowBoxLbl->CurrentSection();
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(ClassName);
      const int total = SelfEducationTotalField(Category);
      ClearField(total);
      // Rounds the sum of the column, not each row: 10.40 and 10.40 add up to 20.80 and are stored
      // as 21.
      SetFieldVal(total, static_cast<Extended>(Round(Grid->ColumnTotal(1))));
      // Runs once the category's new total is stored, so the item total is not worked out from the
      // old one.
      UpdateSelfEducationTotal();
      SetNextScreen(NextCategoryScreen(Category));
    };
    InstallTableLeaveCheck(Grid);
  }
  int Category;
  TXGrid* Grid = nullptr;
  TTextLbl* YellowBoxLbl = nullptr;
  int Remembered = 1;
};

// Fixing the category in the type gives each table a constructor that takes just the owner, the
// same form as the other screens passed to `Register`.
template <int K>
class TCategory : public TCategoryScreen {
 public:
  explicit TCategory(QWidget* owner) : TCategoryScreen(owner, K, Heading()) {}
  // Static because it is called for the base constructor's argument, before the object exists.
  static std::vector<std::string> Heading() {
    switch (K) {
      case 1:
        return {"<T1>Category A - General Expenses allowable as a deduction<.>",
                "The first $250 of your category A expenses cannot be claimed. Your expenses in categories C, D and "
                "E lessen the $250: Ovix works out the amount you can claim."};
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
        "Other circumstances where the study is directly connected with your current work"};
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
      // Stops at the first checked button; with none checked, `code` stays empty and field 87 is
      // written with an empty string.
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
  // The lambda keeps the pointer, not a copy of the text, so `name` must outlive the registration.
  // String literals do.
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
