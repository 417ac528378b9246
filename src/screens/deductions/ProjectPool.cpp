// Project pools: capital expenditure on a project written off over the project's life,
// one project a worksheet row. The same screens serve item D14 (worksheet 16, screens
// 4901 to 4905) and the business's primary and non-primary production projects
// (worksheets 602 and 605, screens 1734 to 1743), told apart by DepreciationWorksheet.
// The calculations are those of store/DepreciationPools.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/qt/QtText.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/DepreciationPools.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/TextVariables.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace projectpool_cpp {

using platform::qt::ToQt;

// Takes one project at a time through a question, its details, the calculation and an offer of
// another, then lists the projects in a summary. DepreciationWorksheet carries the kind of project
// from screen to screen, and each form copies it into Kind when it is built. A project's data sits
// in shared fields that are loaded from and saved to its worksheet row, so edits must be saved
// before a calculation reads them. ResumeWorksheet and its index tell the next form whether to
// reopen the row last worked on or start another. DepreciationCallerScreenId decides where the
// user goes at the end.
constexpr const char* kD14Caption = "D14 - Deductions - Deduction for project pool";

bool Business(int kind) { return kind == BusinessPPProjectPoolWorksheet || kind == BusinessNPPProjectPoolWorksheet; }
int HelpOf(int kind) { return Business(kind) ? 151 : 18; }

// The question whether a project's expenditure began before the day after the change of the
// diminishing-value rate.
std::string PriorExpenditureQuestion() {
  // The question names the day after the change so that the change date itself counts as prior: a
  // change on the 9th asks about expenditure before the 10th.
  return "Was any expenditure on this project incurred prior to " + LongDateText(DiminishingValueChangeDate() + 1) +
         "?";
}

// Back to the business screen that opened the pools, else on to the next item.
void LeaveProjects() {
  // A screen number is the section times 100 plus the sub-screen, so a caller of 1727 splits into
  // section 17 and sub-screen 27. With no caller, section 49 becomes 50 and starts at sub-screen
  // 1.
  if (DepreciationCallerScreenId > 0) {
    InterviewSection = DepreciationCallerScreenId / 100;
    InterviewSubScreen = DepreciationCallerScreenId % 100;
  } else {
    ++InterviewSection;
    InterviewSubScreen = 1;
  }
}

// The review key of a project.
std::string ProjectReviewKey(int kind, const std::string& name) {
  // The name is part of the key, so a renamed project has a different key. A project called Dam
  // gives "D14.ProjectPoolDam" for item D14.
  if (kind == ProjectPoolWorksheet) return "D14.ProjectPool" + name;
  return std::string("Q14|1727|Items|Pool|") + (kind == BusinessPPProjectPoolWorksheet ? "PP|" : "NPP|") + name;
}

// ---- 4901 the question of item D14 ----

class TQPPD_01 : public TItemScreen {
 public:
  explicit TQPPD_01(QWidget* owner) : TItemScreen(owner, kD14Caption, 18, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Did you have a capital expenditure directly connected with a project that you could not",
            "claim as a business expense at item 14?<.>",
            "",
            "The project's capital expenditure is allocated to a project pool and written off over the life of the "
            "project. It may be spent on community infrastructure, site preparation, feasibility studies, "
            "environmental assessments, obtaining information, rights to intellectual property, or ornamental "
            "trees or shrubs.",
            "",
            "Do not show here expenditure that is deductible elsewhere, that forms part of the cost of a "
            "depreciating asset, or that relates to a project you carry on as a business."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Clears a caller left by an earlier visit to the business pools, so that LeaveProjects
        // goes on to the next item and not back to the business screen.
        DepreciationCallerScreenId = 0;
        DepreciationWorksheet = ProjectPoolWorksheet;
        // The item starts on a new project, not on the one last worked on.
        FrameWnd->ResumeWorksheet = false;
        InterviewSubScreen = 2;
      } else if (sender == FrameWnd->BtnNo) {
        // Adding 751 to the worksheet number gives the field of that worksheet, 767 for worksheet
        // 16. The interview moves on even if the user keeps the data; just the review mark depends
        // on the deletion.
        if (DeleteItemFields({751 + ProjectPoolWorksheet, 1304, 1375, 1218}, true)) UnmarkForReview("TQPPD_01");
        ++InterviewSection;
        InterviewSubScreen = 1;
      } else {
        return;
      }
      // Both answers set the section and sub-screen first, and this message then has the frame
      // show the screen they name. Other senders return before it.
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
};

// ---- 1734, 1739 the question of the business's projects ----

class TQUCA_01 : public TChildForm {
 public:
  explicit TQUCA_01(QWidget* owner) : TChildForm(owner) {
    Caption = "14 - Income - Net income or Loss from Business";
    HelpContext = 151;
    ShowYesButton = ShowNoButton = ShowPrevButton = ShowCloseButton = true;
    // The primary production projects are asked at 1734, the others at 1739.
    Kind = InterviewSubScreen == 34 ? BusinessPPProjectPoolWorksheet : BusinessNPPProjectPoolWorksheet;
    DepreciationWorksheet = Kind;
    TScreenBuilder b(this);
    Question = b.text({"<s1><S12;T1>Did you have capital expenditure directly connected with a primary production "
                       "business project?<.>",
                       "<s2><S12;T1>Did you have capital expenditure directly connected with a non-primary "
                       "production business project?<.>"});
    // Both wordings are in the one label, and the section chosen here decides which of them is
    // shown.
    Question->SetCurrentSection(Kind == BusinessPPProjectPoolWorksheet ? 1 : 2);
    b.text({"Capital expenditure on a project of the business that is not deductible in another way is allocated to "
            "a project pool under the uniform capital allowance rules, and the pool is written off over the life of "
            "the project."});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        FrameWnd->ResumeWorksheet = false;
        // Goes on to the project form: 1734 leads to 1735, and 1739 to 1740.
        InterviewSubScreen += 1;
      } else if (sender == FrameWnd->BtnNo) {
        const bool primary = Kind == BusinessPPProjectPoolWorksheet;
        UnmarkForReview(primary ? "TQUCA_01.PP" : "TQUCA_01.NPP");
        // The deletion asks first, and its result is not used: the total is worked out again and
        // the screen is left whether or not the rows are still there.
        DeleteItemFields({751 + Kind}, true);
        TotalWorksheet(Kind);
        LeaveProjects();
      } else {
        return;
      }
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  int Kind;
  TTextLbl* Question = nullptr;
};

// ---- 4902, 1735, 1740 the project ----

constexpr TKindCaptions kProjectCaptions = {kD14Caption, BusinessItemCaption,
                                            "14 - Income - Business NPP Deduction for project pool", kD14Caption,
                                            kD14Caption};
// Differs from kProjectCaptions in the second entry alone: the project form uses the general
// business caption there, the later screens the one for PP project pools.
constexpr TKindCaptions kCalculationCaptions = {kD14Caption, "14 - Income - Business PP Deduction for project pool",
                                                "14 - Income - Business NPP Deduction for project pool", kD14Caption,
                                                kD14Caption};
// The captions by kind use the business kinds 602 and 605.
std::string CaptionOf(int kind, const TKindCaptions& captions) {
  // The two business kinds are passed as 11 and 12, and everything else as 0, because
  // DepreciationCaption is not called with 602 or 605 here.
  return DepreciationCaption(kind == BusinessPPProjectPoolWorksheet    ? 11
                             : kind == BusinessNPPProjectPoolWorksheet ? 12
                                                                        : 0,
                             captions);
}

// The first column offers seven cost elements to choose from. The fourth carries the text
// RolledOver on rows brought forward; the click handler and LeaveCheck both look for exactly that
// text in column 3.
constexpr const char* kCostDisplay[] = {
    "Cost element|2|0|41||F|T|-1||||7|1|7|Community infrastructure|Site preparation costs|Feasibility studies|"
    "Environmental assessments|Obtaining information|Obtaining rights to intellectual property|Ornamental trees or "
    "shrubs|F|F|",
    "Date expense\rincurred|2|2|10||F|F||-1|0|F|F|",
    "Amount|2|1|8||F|F||F||||-1|0|F|F|",
    "RolledOver|2|0|30|0|T|F|0|||||-1|0|F|F|",
};

// A number field of an earlier build may hold a text.
void ConvertToCurrency(int field) {
  const TDataType t = GetFieldType(field);
  if (t != dtString && t != dtSmallStr) return;
  // Read before the field is reset to another type. A text of "1200" comes back as the amount
  // 1200, while an empty or unreadable text counts as 0 and is not written back.
  const Extended v = StrToFloatDef(Trim(GetFieldStr(field)), 0);
  ResetFieldAs(field, dtCurrency);
  if (v != 0) SetFieldVal(field, v);
}

// Edits the details of one project in the worksheet named by Kind. The dates drive the rest: they
// give the pool's life, decide whether a balance can be brought forward, and bear on whether the
// question about earlier expenditure is asked.
class TQPPD_02 : public TChildForm {
 public:
  explicit TQPPD_02(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowNextButton = true;
    ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"<T1>Enter the details relating to the project pool<.>"});
    Name = b.amount(710, "Enter a project name", ntNone, 250);
    Name->setObjectName("edtProjectName");
    Name->SetMaxLength(30);
    Start = b.amount(716, "When did the project start to operate?", ntDate, 100);
    Start->setObjectName("edtProjectBeginDate");
    Cease = b.amount(717, "When will the project cease to operate?", ntDate, 100);
    Cease->setObjectName("edtProjectEndDate");
    Life = b.text({"Project pool life is <C5;T1><V99990><.;S10>  years"});
    Life->setObjectName("LifeLbl");
    // The tag is filled in each time the label is laid out, so Sums shows a new life by calling
    // Relayout and needs no new text.
    Life->OnScreenTag = [](TTextLbl*, int, std::string& tag) { tag = FormatFloat("0.##", ProjectPoolLife()); };
    Opening = b.amount(730, ExpandTextVariables("Closing value of pool from <@LastYear2> - <@LastYear> brought forward"),
                       ntCurrency, 110);
    Opening->setObjectName("edtOpenBal");
    Opening->SetDecimals(0);
    Opening->SetMaxLength(8);
    CostElementsXGrid = b.grid(711, 4, {std::begin(kCostDisplay), std::end(kCostDisplay)}, 605, 130, true);
    CostElementsXGrid->setObjectName("CostElementsXGrid");
    CostElementsXGrid->TitleLines = 2;
    SetColumnWidths(CostElementsXGrid, {270, 100, 100, 100});  // the longest cost element whole
    CostElementsXGrid->DoNotDelete = true;
    CostElementsXGrid->setRowCount(6);
    {
      const std::string kept = "a cost element brought forward from last year's return keeps what it had there.";
      CostElementsXGrid->SetColumnOrigins(
          {kept, kept, kept, "a cost element brought forward from last year's return is marked RolledOver here."});
    }
    const int y = b.y();
    PriorQuestion = new QLabel(ToQt(PriorExpenditureQuestion()), this);
    PriorQuestion->setGeometry(10, y + 3, 420, 18);
    Yes = new QRadioButton("Yes", this);
    Yes->setObjectName("Yes");
    Yes->setGeometry(450, y, 55, 24);
    No = new QRadioButton("No", this);
    No->setObjectName("No");
    No->setGeometry(510, y, 55, 24);
    // One answer at a time; neither once the question does not apply.
    for (const auto& pair : {std::pair{Yes, No}, std::pair{No, Yes}}) {
      QRadioButton* box = pair.first;
      QRadioButton* other = pair.second;
      // Auto-exclusive radio buttons cannot both be cleared once one is chosen, but
      // RefreshPriorQuestion has to clear both. Exclusivity is therefore switched off, and each
      // button's click clears the other.
      box->setAutoExclusive(false);
      QObject::connect(box, &QRadioButton::clicked, box, [box, other] {
        if (box->isChecked()) other->setChecked(false);
      });
    }
    Bindings.push_back({Yes, 740, bkRadio});
    Bindings.push_back({No, 741, bkRadio});
    for (TTaxEdit* date : {Start, Cease}) date->OnExit = [this] { DatesChanged(); };
    Opening->OnExit = [this] { RefreshPriorQuestion(); };
    // Locks apply to columns, so they are set for the row just clicked: a rolled-over row is
    // locked in its first three columns, and clicking an ordinary row unlocks them again.
    QObject::connect(CostElementsXGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
      const bool rolled = Trim(CostElementsXGrid->Cell(3, row + 1)) == "RolledOver";
      for (int col = 0; col <= 2; ++col) CostElementsXGrid->SetColumnLocked(col, rolled);
    });
    if (FrameWnd) {
      // With ResumeWorksheet set, as Answer leaves it, the row last worked on is reopened. The
      // question screens clear it on a Yes, which leads to OpenWorksheets instead.
      if (FrameWnd->ResumeWorksheet) FrameWnd->OpenWorksheet(Kind, FrameWnd->ResumeWorksheetIndex);
      else FrameWnd->OpenWorksheets(Kind);
    }
    // Done once a row has been opened, since it works on that row's fields. The amount boxes of
    // the calculation screen use both of these fields.
    ConvertToCurrency(718);
    ConvertToCurrency(719);
  }

  void FormShow() override {
    SetReviewNoticeVisible(false);
    const std::string key = ProjectReviewKey(Kind, GetFieldStr(710));
    // The mark is looked up before it is removed, so the notice appears on this visit and not on
    // the next unless the project is marked again.
    if (LookupScreenNeedsReview(key)) SetReviewNoticeVisible(true);
    UnmarkLookupForReview(key);
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) { Answer(); };
    if (FrameWnd) {
      FrameWnd->ShowWorksheetPanel("Project pools");
      FrameWnd->AddToHistory = false;
    }
    Sums();
    Caption = CaptionOf(Kind, kProjectCaptions);
    HelpContext = HelpOf(Kind);
    RefreshOpening();
    // The cursor is put in the name box on the first showing alone; later showings do not move it.
    if (FirstShow) {
      Name->setFocus();
      FirstShow = false;
    }
    RefreshPriorQuestion();
  }

  void SaveScreen() {
    // The frame saves whichever screen is current, so nothing is done while this form is still
    // being built or another one is up.
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
  }

  // The life and the amounts of the year by kind.
  void Sums() {
    // The boxes are saved first because the life and the sums are worked out from stored fields.
    // Without this a date just typed would be missed.
    SaveScreen();
    SetFieldVal(713, ProjectPoolLife());
    // Field 711 must exist as a list at this point, since the pointer is used without a test.
    SumProjectPoolAmounts(*GetFieldLst(711));
    Life->Relayout();
    Life->update();
  }

  void DatesChanged() {
    Sums();
    RefreshOpening();
    RefreshPriorQuestion();
  }

  // A pool is brought forward only for a project begun before the year.
  void RefreshOpening() {
    const std::optional<int> start = depreciation::DateOf(716);
    // With a year that starts on 1 July, a project begun on 30 June may bring a balance forward
    // and one begun on 1 July may not. A missing or unreadable date counts as not before.
    const bool before = start && *start < StartTaxYearDate();
    Opening->setEnabled(before);
    if (before) {
      ShowAsEditable(Opening);
    } else {
      // The old balance is emptied as well as disabled, so it cannot stay in the pool after the
      // start date is moved into the year.
      Opening->SetValueText("");
      ShowAsComputed(Opening);
    }
  }

  void RefreshPriorQuestion() {
    SaveScreen();
    // Whether to ask depends on stored fields, hence the save just before. When the question falls
    // away both answers are cleared, so that an old answer does not linger.
    const bool asked = ProjectPoolAsksPriorExpenditure();
    for (QRadioButton* r : {Yes, No}) {
      r->setEnabled(asked);
      if (!asked) r->setChecked(false);
    }
  }

  void Refuse(const std::string& message, QWidget* focus) {
    ShowInfo(message);
    if (focus) focus->setFocus();
    ScreenValid = false;
  }

  // Going back skips all the checks. Otherwise the boxes are saved first, as several checks read
  // the stored fields, and the first failure ends the checking.
  void LeaveCheck() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    SaveScreen();
    const bool named = !Trim(Name->ValueText()).empty();
    const bool started = !Trim(GetFieldStr(716)).empty(), ceased = !Trim(GetFieldStr(717)).empty();
    // A form with nothing entered is allowed through, and Answer then passes over the calculation.
    // A date, a first cost element or an opening balance without a name is refused.
    if (!named && (started || ceased || !CostElementsXGrid->IsCellEmpty(0, 1) || IsNotNull(730))) {
      return Refuse("Project name required.", Name);
    }
    if (named && !started) return Refuse("Beginning date of the project required.", Start);
    if (named && !ceased) return Refuse("Estimated project cease date required.", Cease);
    for (int row = 1; row <= CostElementsXGrid->rowCount(); ++row) {
      const std::optional<int> date = dates::TryStrToDate(CostElementsXGrid->Cell(1, row));
      // Rows with no readable date are passed over, and so are rolled-over rows, whose expense
      // belongs to an earlier year.
      if (!date || Trim(CostElementsXGrid->Cell(3, row)) == "RolledOver") continue;
      if (*date < StartTaxYearDate() || *date > EndTaxYearDate()) {
        return Refuse("The date on which the expense incurred must be within the current financial year",
                      CostElementsXGrid);
      }
    }
    const std::optional<int> start = depreciation::DateOf(716), cease = depreciation::DateOf(717);
    // An empty balance and a typed 0 are different things here: a project begun before the year
    // needs a figure, even if that figure is 0.
    if (start && *start < StartTaxYearDate() && IsNull(730)) {
      return Refuse("Please enter the closing balance of the pool brought forward from last year. If zero enter "
                    "'0'.",
                    Start);
    }
    if (start && cease && *cease < *start) {
      return Refuse("The beginning date of the project must precede the ending date.", Start);
    }
    // The enabled state stands for the question being asked; RefreshPriorQuestion keeps it up to
    // date as the dates and the balance are left.
    if (Yes->isEnabled() && !Yes->isChecked() && !No->isChecked()) {
      return Refuse(PriorExpenditureQuestion() + "  Please select Yes or No.", Yes);
    }
  }

  void Answer() {
    if (FrameWnd) {
      // The calculation screen opens the row with this index, so it has to be recorded before
      // moving on.
      FrameWnd->ResumeWorksheetIndex = FrameWnd->GetWorksheetIndex();
      FrameWnd->ResumeWorksheet = true;
    }
    Sums();
    // Stores the total of the cost table's Amount column.
    SetFieldVal(722, CostElementsXGrid->ColumnTotal(2));
    const bool named = !Trim(Name->ValueText()).empty();
    // A named project goes to its calculation, 4902 to 4903. Without a name there is nothing to
    // calculate, so 4904 comes next.
    SetNextScreen(InterviewSection * 100 + InterviewSubScreen + (named ? 1 : 2));
  }

  int Kind;
  bool FirstShow = true;
  TTaxEdit *Name = nullptr, *Start = nullptr, *Cease = nullptr, *Opening = nullptr;
  TTextLbl* Life = nullptr;
  TXGrid* CostElementsXGrid = nullptr;
  QLabel* PriorQuestion = nullptr;
  QRadioButton *Yes = nullptr, *No = nullptr;
};

// ---- 4903, 1736, 1741 the calculation ----

class TQPPD_03 : public TChildForm {
 public:
  explicit TQPPD_03(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowNextButton = true;
    ShowCloseButton = true;
    TScreenBuilder b(this);
    TTextLbl* proportion = b.text({"<T1>Enter the proportion of this project that was used for a taxable purpose "
                                   "during <V99998>-<V99999><.>"});
    InstallYearTags(proportion);
    tedtaxablePurpose = b.amount(714, "Taxable purpose proportion", ntPercentage, 80);
    tedtaxablePurpose->setObjectName("tedtaxablePurpose");
    tedtaxablePurpose->SetDecimals(2);
    tedtaxablePurpose->SetMinMax(0, 100);
    // Taken before the question is added, so that the two check boxes stand level with its text.
    const int y = b.y();
    TTextLbl* disposed = b.text({"Was the project abandoned, sold or otherwise disposed of during <V99998>-<V99999>?"},
                                420);
    InstallYearTags(disposed);
    chbCheckYes = new QCheckBox("Yes", this);
    chbCheckYes->setObjectName("chbCheckYes");
    chbCheckYes->setGeometry(450, y, 55, 21);
    chbCheckNo = new QCheckBox("No", this);
    chbCheckNo->setObjectName("chbCheckNo");
    chbCheckNo->setGeometry(510, y, 55, 21);
    Bindings.push_back({chbCheckYes, 732, bkCheck});
    Bindings.push_back({chbCheckNo, 733, bkCheck});
    TaxEdit3 = b.amount(719, "Proceeds of the abandonment, sale or disposal", ntCurrency, 110);
    TaxEdit3->setObjectName("TaxEdit3");
    TaxEdit1 = b.amount(718, "Amount recouped, or capital amount derived, in the year", ntCurrency, 110);
    TaxEdit1->setObjectName("TaxEdit1");
    for (TTaxEdit* e : {TaxEdit3, TaxEdit1}) {
      e->SetDecimals(0);
      e->SetMaxLength(8);
    }
    Note = b.text({"<s1>These two amounts are assessable: they are included at item 22 - Other Income.",
                   "<s2>These two amounts are assessable: they are included in Other business income."});
    Note->setObjectName("AssessableLbl");
    // Section 17 is the business part of the interview, where the amounts count as business
    // income. Any other section gets the wording for item 22.
    Note->SetCurrentSection(InterviewSection == 17 ? 2 : 1);
    Results = b.text({""});
    Results->setObjectName("ResultsLbl");
    // Each change of answer runs DisposalChanged, which opens or empties the proceeds box and
    // calculates again.
    PairChecks(chbCheckYes, chbCheckNo, [this] { DisposalChanged(); });
    // Qt sends textChanged for each keystroke and also when the program sets the text, so
    // Calculate can run while the form is still being filled.
    QObject::connect(tedtaxablePurpose, &QLineEdit::textChanged, this, [this] { Calculate(); });
    TaxEdit3->OnExit = [this] { ProceedsColour(); };
    // Comes last, when the boxes and their field bindings are in place to receive the row.
    if (FrameWnd) FrameWnd->OpenWorksheet(Kind, FrameWnd->ResumeWorksheetIndex);
  }

  void FormShow() override {
    if (FrameWnd) {
      if (FrameWnd->ActionPanel) FrameWnd->ActionPanel->hide();
      FrameWnd->AddToHistory = false;
    }
    Calculate();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) {
      Calculate();
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 1);
    };
    Caption = CaptionOf(Kind, kCalculationCaptions);
    HelpContext = HelpOf(Kind);
    // Brings the proceeds box into line with the stored answer on each showing, as DisposalChanged
    // does after a click.
    if (!chbCheckYes->isChecked()) {
      TaxEdit3->SetValueText("");
      ShowAsComputed(TaxEdit3);
    }
  }

  void DisposalChanged() {
    if (chbCheckYes->isChecked()) {
      ShowAsEditable(TaxEdit3);
    } else {
      // Without a Yes there are no proceeds, so the figure is emptied before the calculation
      // instead of merely being greyed out.
      TaxEdit3->SetValueText("");
      ShowAsComputed(TaxEdit3);
    }
    Calculate();
  }

  void ProceedsColour() {
    if (TaxEdit3->isReadOnly()) ShowAsComputed(TaxEdit3);
    else ShowAsEditable(TaxEdit3);
  }

  void Calculate() {
    // Typed values must be in the fields before CalcProjectPool reads them. The test on
    // CurrentScreen keeps a form that is not yet showing from having another screen saved in its
    // place.
    if (FrameWnd && CurrentScreen == this) FrameWnd->SaveScreen();
    CalcProjectPool();
    // Reads the result fields after the calculation; an empty one is shown as $0.
    auto money = [](int field) { return "$" + (FieldTextEmpty(field) ? std::string("0") : FieldAsText(field)); };
    Results->SetText({"Your deduction for project as " + money(721), "Your closing pool value is " + money(720),
                      "<T1>Your deduction for tax purposes is " + money(715) + "<.>"});
  }

  void LeaveCheck() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    auto refuse = [this](const char* message, QWidget* focus) {
      ShowInfo(message);
      focus->setFocus();
      ScreenValid = false;
    };
    if (Trim(tedtaxablePurpose->ValueText()).empty()) {
      return refuse("You must enter the proportion of this project that was used for taxable purposes.",
                    tedtaxablePurpose);
    }
    if (!chbCheckYes->isChecked() && !chbCheckNo->isChecked()) return refuse("You must answer Yes or No.", chbCheckNo);
    // Proceeds are required just when the project was disposed of. A typed 0 is an answer, an
    // empty box is not.
    if (chbCheckYes->isChecked() && Trim(TaxEdit3->ValueText()).empty()) {
      return refuse("You must enter the proceeds received. If zero then enter '0'.", TaxEdit3);
    }
  }

  int Kind;
  TTaxEdit *tedtaxablePurpose = nullptr, *TaxEdit1 = nullptr, *TaxEdit3 = nullptr;
  QCheckBox *chbCheckYes = nullptr, *chbCheckNo = nullptr;
  TTextLbl* Note = nullptr;
  TTextLbl* Results = nullptr;
};

// ---- 4904, 1737, 1742 another project ----

class TQPPD_03a : public TChildForm {
 public:
  explicit TQPPD_03a(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowYesButton = ShowNoButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    Question = b.text({"<s1><S12;T1>Did you have capital expenditure directly connected with another project that you "
                       "could not claim as a business expense at item 14?<.>",
                       "<s2><S12;T1>Did you have capital expenditure directly connected with another primary "
                       "production business activity project?<.>",
                       "<s3><S12;T1>Did you have capital expenditure directly connected with another non-primary "
                       "production business activity project?<.>"});
    Question->SetCurrentSection(Kind == BusinessPPProjectPoolWorksheet    ? 2
                                : Kind == BusinessNPPProjectPoolWorksheet ? 3
                                                                          : 1);
  }
  void FormShow() override {
    Caption = CaptionOf(Kind, kCalculationCaptions);
    HelpContext = HelpOf(Kind);
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      // The worksheet is totalled before the answer is looked at, so the project just finished is
      // counted whether or not another follows.
      TotalWorksheet(Kind);
      if (sender == FrameWnd->BtnYes) {
        // Returns to the project form, 4904 to 4902. Clearing ResumeWorksheet keeps that form from
        // reopening the project just completed.
        InterviewSubScreen -= 2;
        FrameWnd->ResumeWorksheet = false;
      } else if (sender == FrameWnd->BtnNo) {
        // The summary is shown from two rows upwards. With fewer, its stored table is cleared so
        // that lines from an earlier, longer list do not remain.
        if (WorksheetMaxRowKey(Kind) >= 2) {
          InterviewSubScreen += 1;
        } else {
          ClearField(1218);
          LeaveProjects();
        }
      } else {
        return;
      }
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  int Kind;
  TTextLbl* Question = nullptr;
};

// ---- 4905, 1738, 1743 the summary ----

constexpr const char* kSummaryDisplay[] = {
    "Project Name|2|0|10||F|F|-1|||||-1|0|F|T|",
    "Deduction Allowed|2|1|10||F|F||F||||-1|0|F|T|",
    "Closing Balance|2|1|10||F|F||F||||-1|0|F|T|",
};

// Builds its table afresh on every showing by reading each worksheet row in turn. The table itself
// is kept in field 1218, which the question of item D14 and the previous screen can clear.
class TQPPD_04 : public TChildForm {
 public:
  explicit TQPPD_04(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"<S12;T1>Summary of Deductions and Closing Balances<.>"});
    Table = b.grid(1218, 3, {std::begin(kSummaryDisplay), std::end(kSummaryDisplay)}, 605, 200, true);
    Table->setObjectName("XGrid1");
    Table->SetColumnOrigins({"each project's name is typed on its worksheet, on the screens before this summary.",
                             "Ovix works it out from the project's worksheet.",
                             "Ovix works it out from the project's worksheet."});
  }
  void FormShow() override {
    if (FrameWnd) {
      if (FrameWnd->ActionPanel) FrameWnd->ActionPanel->hide();
      FrameWnd->AddToHistory = false;
    }
    Caption = CaptionOf(Kind, kCalculationCaptions);
    HelpContext = HelpOf(Kind);
    TotalWorksheet(Kind);
    StringList rows;
    const int last = WorksheetMaxRowKey(Kind);
    for (int key = 1; key <= last; ++key) {
      // Loading puts a row into the shared fields, where 710, 715 and 720 are read; the row is
      // saved again before the next one replaces it.
      if (FrameWnd) FrameWnd->LoadWorksheet(Kind, key);
      else LoadWorksheetRow(Kind, key);
      rows.push_back(GetFieldStr(710));
      // Written as whole dollars, with no decimals.
      rows.push_back(FormatFloat("0", GetFieldVal(715, true)));
      rows.push_back(FormatFloat("0", GetFieldVal(720, true)));
      if (FrameWnd) FrameWnd->SaveWorksheet(Kind, key);
      else SaveWorksheetRow(Kind, key);
    }
    Table->ClearRows();
    // One empty row is kept when there are no projects.
    Table->setRowCount(std::max(last, 1));
    for (int r = 0; r < last; ++r) {
      // The list is flat with three entries a project, so the closing balance of the second
      // project (r = 1, c = 2) is entry 5.
      for (int c = 0; c < 3; ++c) Table->SetCell(c, r + 1, rows[static_cast<std::size_t>(r * 3 + c)]);
    }
    AnswerHandler = [](QObject*) { LeaveProjects(); };
  }
  int Kind;
  TXGrid* Table = nullptr;
};

}  // namespace projectpool_cpp

// One registration of each class is enough for all three kinds, because the forms read their kind
// when they are built.
void RegisterProjectPoolScreens() {
  using namespace projectpool_cpp;
  RegisterScreen<TQPPD_01>("TQPPD_01");
  RegisterScreen<TQUCA_01>("TQUCA_01");
  RegisterScreen<TQPPD_02>("TQPPD_02");
  RegisterScreen<TQPPD_03>("TQPPD_03");
  RegisterScreen<TQPPD_03a>("TQPPD_03a");
  RegisterScreen<TQPPD_04>("TQPPD_04");
}

}  // namespace ovix::shell
