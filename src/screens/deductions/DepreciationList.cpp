// The close of the depreciation work: the totals of a group's worksheets with the
// question whether there are more assets (screens 1753, 2406 and 4005), which hands the
// totals to the item that opened the worksheets; and the capital allowances schedule of
// the business items (screen 1731), built from the worksheets and pools or typed in.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "checking/CapitalAllowancesSchedule.h"
#include "platform/qt/QtText.h"
#include "screens/deductions/CaptionsInView.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/WorksheetTotals.h"

namespace ovix::shell {

namespace depreciationlist_cpp {

using platform::qt::ToQt;

// The entries are told apart by position, since DepreciationCaption gets the whole set together
// with the kind of worksheet, so their order has to stay as it is.
constexpr TKindCaptions kCaptions = {"Decline in Value", "Depreciation - Business - Primary Production",
                                     "Depreciation - Business - Non-Primary Production", "Depreciation",
                                     "Depreciation - Rental Property"};

// ---- the list of a group's worksheets ----

// The question of each kind of group, shown alone.
struct TQuestion {
  // Becomes the object name of the question's label.
  const char* name;
  const char* text;
};
// QuestionOf returns positions in this table, so a row moved or inserted here needs the same
// change there. The last row is the fallback for kinds without a question of their own.
constexpr TQuestion kQuestions[] = {
    {"WRDednLbl", "<T1>Do you have any other assets used in earning your income as an employee for which you can "
                  "claim a decline in value deduction?<.>"},
    {"BusPPLbl", "<T1>Do you have any other primary production business assets for which you can claim a "
                 "depreciation deduction?<.>"},
    {"BusNPPLbl", "<T1>Do you have any other non-primary production business assets for which you can claim a "
                  "depreciation deduction?<.>"},
    {"RentalLbl", "<T1>Do you have any other assets of this rental property for which you can claim a decline in "
                  "value deduction?<.>"},
    {"DefaultLbl", "<T1>Do you have any other assets for which you can claim a depreciation or decline in value "
                   "deduction?<.>"},
};
// Gives the row of kQuestions for a kind. Kinds 10, 11 and 12 are matched by number, rental kinds
// by the predicate, and whatever is left, kind 0 included, gets row 4, so the result is a valid
// index for any kind.
int QuestionOf(int kind) {
  if (kind == 10) return 0;
  if (kind == 11) return 1;
  if (kind == 12) return 2;
  if (IsRentalDepreciationWorksheet(kind)) return 3;
  return 4;
}

// Formats a field as a money amount without decimals, at least 8 characters wide, for the totals
// label.
std::string Total(int field) { return Format("%8.0m", {GetFieldVal(field, true)}); }

// Shows the three totals of one group in fields 927 to 929 and asks for another asset. FormShow
// fills those fields, the label reads them through its tags, and No copies them to the fields of
// the item that opened the group, so FormShow has to run before an answer is taken.
class TQdpr_03 : public TChildForm {
 public:
  // Kind is copied once from the global, so the totals, the question and the way out stay with the
  // same group for the life of the form.
  explicit TQdpr_03(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    HelpContext = 1165;
    BuildCapitalAllowancesSchedule();
    TScreenBuilder b(this);
    Totals = b.text({"<T1>Below is a summary of the totals from your completed<.>", "<T1>depreciation worksheet(s)<.>",
                     "", "<X0>Total Assessable Adjustments<X350><V99990>",
                     "<X0>Total Deductible Adjustments<X350><V99991>", "<X0>Total Decline in Value<X350><V99992>"});
    Totals->setObjectName("TotalsLbl");
    Totals->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
      // Tags 99990 to 99992 map in order to fields 927 to 929: id 99991 gives 927 + 1 = 928, the
      // deductible adjustments. Other ids leave the tag as it came.
      if (id >= 99990 && id <= 99992) tag = Total(927 + id - 99990);
    };
    b.gap(10);
    const int questionTop = b.y();
    for (const TQuestion& q : kQuestions) {
      // Each question starts at the same height, one on top of the other, because FormShow makes
      // just one of them visible.
      b.at(10, questionTop);
      TTextLbl* l = b.text({q.text});
      l->setObjectName(q.name);
      Questions.push_back(l);
    }
    b.text({"A separate worksheet is needed for each asset. Answer Yes to add a worksheet for another asset, or to "
            "view or change one you have already completed: pick it from the list of worksheets beside the form."});
  }

  void FormShow() override {
    // Without a kind there are no worksheets to add up, so the totals are set to zero rather than
    // left with the figures of a group shown earlier.
    if (Kind == 0) {
      for (int f : {927, 928, 929}) SetFieldVal(f, 0);
    } else {
      TotalWorksheet(Kind);
    }
    // Has to follow the totalling: the figures enter the text through OnScreenTag, which reads the
    // fields at the time it is called.
    Totals->Relayout();
    Totals->update();
    if (FrameWnd) FrameWnd->AddToHistory = false;
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
    for (std::size_t i = 0; i < Questions.size(); ++i) {
      // Questions was filled in the order of kQuestions, so the row number from QuestionOf also
      // picks the label.
      Questions[i]->setVisible(static_cast<int>(i) == QuestionOf(Kind));
    }
    OpenOnQuestion(Questions[static_cast<std::size_t>(QuestionOf(Kind))]);
    Caption = DepreciationCaption(Kind, kCaptions);
  }

  // Takes the Yes and No buttons of the frame. Any other sender leaves the interview where it is,
  // with the worksheet index and the screen unchanged.
  void Answer(QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) {
      TFrameWnd::AskNewWorksheet(Kind);  // another asset
      // Yes goes back two sub-screens within the same section, for example from 1753 to 1751 or
      // from 4005 to 4003.
      InterviewSubScreen -= 2;
    } else if (sender == FrameWnd->BtnNo) {
      No();
    } else {
      return;
    }
    // Both answers clear the index, so the screen that follows does not start from the worksheet
    // used last. The section and sub-screen are already set when the message is posted.
    FrameWnd->DepreciationWorksheetIndex = 0;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }

  // The totals go to the item that opened the worksheets.
  void No() {
    auto go = [](int screen) {
      // A screen number is the section times 100 plus the sub-screen: 4002 becomes section 40,
      // sub-screen 2.
      InterviewSection = screen / 100;
      InterviewSubScreen = screen % 100;
    };
    if (Kind == 0) {
      go(5201);
    } else if (Kind == 10) {
      // For this kind the deductible adjustments are added to the decline in value: a decline of
      // 1200 and adjustments of 300 store 1500 in field 951. Assessable adjustments go separately
      // to 549, and both are stored before the income is totalled again.
      SetFieldVal(951, GetFieldVal(929) + GetFieldVal(928));
      SetFieldVal(549, GetFieldVal(927));
      TotalOtherIncome();
      go(4002);
    } else if (Kind == 11 || Kind == 12) {
      const bool primary = Kind == 11;
      // The two business kinds keep decline in value, deductible and assessable adjustments in
      // three separate fields, one set for each kind. The derived fields are recalculated once the
      // three are in place.
      SetFieldVal(primary ? 1363 : 1364, GetFieldVal(929));
      SetFieldVal(primary ? 1365 : 1366, GetFieldVal(928));
      SetFieldVal(primary ? 952 : 953, GetFieldVal(927));
      Services().recalculateDerivedFields();
      go(1745);
    } else if (IsRentalDepreciationWorksheet(Kind)) {
      // No totals are copied here. The flag tells the frame to reopen the rent worksheet on the
      // screen gone to.
      go(2403);
      FrameWnd->ReopenRentWorksheet = true;
    } else {
      // Other kinds carry nothing over and simply move on to the next sub-screen.
      InterviewSubScreen += 1;
    }
  }

  int Kind;
  TTextLbl* Totals = nullptr;
  std::vector<TTextLbl*> Questions;
};

// ---- the capital allowances schedule ----

struct TScheduleLine {
  const char* part;    // a part's heading, before its first line
  const char* letter;
  // Also identifies the line when its controls are asked for, as the letters A and B occur in two
  // parts.
  int field;           // an amount, or the Yes box of a question
  // A value other than 0 is what makes the line a question with two boxes instead of an amount.
  int noField;         // the No box of a question, else 0
  const char* text;
};
// The order here is the order on screen and the index of each line in Lines and in the parts of
// Captions. Fields need not rise with it: line L is field 734 while M is 727.
constexpr TScheduleLine kSchedule[] = {
    {"Part A  Depreciating assets first deducted in the income year", "A", 711, 0,
     "Total cost of depreciating assets (excluding motor vehicles): assets each costing less than $1000"},
    {nullptr, "B", 712, 0, "Total cost of depreciating assets (excluding motor vehicles): assets each costing $1000 "
                           "or more"},
    {nullptr, "C", 713, 0, "Total cost of motor vehicles"},
    {nullptr, "D", 715, 714, "Have you self-assessed the 'effective life' of any of these assets?"},
    {nullptr, "E", 716, 0, "Total cost of assets for which effective life self-assessed: depreciating assets "
                           "(excluding motor vehicles)"},
    {nullptr, "F", 717, 0, "Total cost of assets for which effective life self-assessed: motor vehicles"},
    {"Part B  For all depreciating assets", "G", 718, 0, "Total assessable balancing adjustments amounts"},
    {nullptr, "H", 719, 0, "Total deductible balancing adjustments amounts"},
    {nullptr, "I", 720, 0, "Total deduction for decline in value, prime cost method"},
    {nullptr, "J", 721, 0, "Total deduction for decline in value, diminishing value method"},
    {nullptr, "K", 722, 0, "Total adjustable values at end of income year"},
    {nullptr, "L", 734, 0, "Low-value pool: closing pool balance for previous income year"},
    {nullptr, "M", 727, 0, "Total cost of low-cost assets allocated to pool"},
    {nullptr, "N", 728, 0, "Total opening adjustable values of low-value assets allocated to pool"},
    {nullptr, "O", 735, 0, "Total second elements of cost amounts allocated to pool"},
    {nullptr, "P", 729, 0, "Closing pool balance for this income year"},
    {nullptr, "Q", 736, 0, "Total termination values of pooled assets for which balancing adjustment event occurred"},
    {nullptr, "R", 731, 730, "Did you recalculate effective life for any of your assets this income year?"},
    {nullptr, "S", 732, 0, "Total opening adjustable values of assets for which effective life recalculated: "
                           "excluding motor vehicles"},
    {nullptr, "T", 733, 0, "Total opening adjustable values of assets for which effective life recalculated: motor "
                           "vehicles"},
    {"Part C  Project pools", "U", 737, 0, "Number of project pools"},
    {nullptr, "V", 738, 0, "Total closing pool values for previous income year"},
    {nullptr, "W", 739, 0, "Total closing pool values for this income year"},
    {nullptr, "X", 740, 0, "Total amounts incurred for environmental assessments"},
    {nullptr, "Y", 741, 0, "Total mining capital expenditure and/or transport capital expenditure"},
    {nullptr, "Z", 742, 0, "Total of other project amounts"},
    {"Part D  Entities engaged in exploration or prospecting", "A", 743, 0,
     "Total deduction for decline in value of intangible depreciating assets used in exploration or prospecting"},
    {nullptr, "B", 744, 0,
     "Total deduction for decline in value of other depreciating assets used in exploration or prospecting"},
};
// Leaving these boxes in screen-reader mode scrolls the schedule on.
constexpr std::pair<int, int> kScrollAfter[] = {{717, 252}, {722, 462}, {733, 818}};

// The schedule as a scrolling list whose controls are made on demand. The constructor only
// reserves a place for each line; MakeLine creates the controls, and the overrides below let
// loading and saving work for lines that have none yet. With figures from the worksheets the same
// lines are shown as computed.
class TQdpr_BL : public TChildForm {
 public:
  explicit TQdpr_BL(QWidget* owner) : TChildForm(owner) {
    Caption = BusinessItemCaption;
    HelpContext = 1171;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    SetAutoTabOrder(false);
    BuildCapitalAllowancesSchedule();
    // Read after the schedule has been built, so the copy reflects the state the build leaves. It
    // then decides both the heading and whether the figures can be typed.
    FromWorksheets = DepreciatingAssetsPresent;
    TScreenBuilder top(this);
    TextLabelVI = top.visionImpairedWarning("TextLabelVI");
    Heading = top.text({"<s1><S12;T1>Capital allowances schedule <V99999><.>",
                        "<s1>You must complete this schedule: it will be lodged with your return.",
                        "<s2><S12;T1>Capital allowances schedule <V99999><.>",
                        "<s2>You have provided Ovix with all the information it requires to complete the Capital "
                        "allowances schedule",
                        "<s2><V99999>. The information contained in the schedule is summarised here. "});
    Heading->setObjectName("Heading");
    InstallYearTags(Heading, ShortYearText(TaxYear));
    // Section 2 is the text for a schedule filled from the worksheets, section 1 the one for a
    // schedule to be typed in. It is chosen and laid out before the height is read, because the
    // scroll area starts right below the heading.
    Heading->SetCurrentSection(FromWorksheets ? 2 : 1);
    Heading->Relayout();
    const int areaTop = Heading->y() + Heading->height() + 4;
    Area = new QScrollArea(this);
    Area->setObjectName("ScheduleArea");
    PaintScrollBarsFromPictures(Area);
    Area->setGeometry(0, areaTop, DesignWidth, DesignHeight - areaTop);
    auto* content = Content = new QWidget;
    content->setObjectName("ScheduleContent");
    // The letters and texts of the lines are made as they come into view.
    Captions = std::make_unique<TCaptionsInView>(Area, content);
    int y = 6;
    int partCount = 0;
    for (const TScheduleLine& line : kSchedule) {
      if (line.part) {
        // The number is fixed when the heading is added, not when its label is made, so Part2
        // keeps its name even if it comes into view before another part.
        Captions->Add(ToQt(line.part), QRect(10, y + 6, 560, 20), false, [this, number = ++partCount](QLabel* part) {
          part->setObjectName(QString("Part%1").arg(number));
          QFont bold = part->font();
          bold.setBold(true);
          part->setFont(bold);
          Parts.push_back(part);
        });
        y += 30;
      }
      Captions->Add(ToQt(line.letter), QRect(10, y + 3, 20, 18), false);
      Captions->Add(ToQt(line.text), QRect(34, y, 400, 36), true);
      // Lines gets one entry for each part added to Captions, in the same order; MakePart(i)
      // depends on that. The callback keeps an index and not a pointer, since the vector may move
      // its entries while it grows.
      Lines.push_back({.def = &line, .top = y});
      Captions->AddPart(y, y + 40, [this, i = Lines.size() - 1] { MakeLine(i); });
      // A line takes 40 pixels and a part heading 30 more: the first line stands at 6 + 30 = 36,
      // the sixth at 236, and the heading of Part B adds its 30 from 276, putting line G at 306.
      y += 40;
    }
    // Lines made from now on take their places in the tab order.
    Captions->OrderTabsAfter(Heading);
    // The content has no layout, so its own size sets how far the area scrolls. The height comes
    // from the y reached after the last line.
    content->resize(DesignWidth - 24, y + 10);
    Area->setWidget(content);
    // The schedule is row 1 of its worksheet; the interview loads it into the boxes next.
    if (FrameWnd) FrameWnd->OpenWorksheet(13, 1);
    // From here on MakeLine loads the values of a line itself. Lines made earlier are left to the
    // interview's loading.
    constructed_ = true;
  }

  // The controls of a line: its amount box, or the Yes and No boxes of its question.
  void MakeLine(std::size_t index) {
    TLine& l = Lines[index];
    const TScheduleLine& line = *l.def;
    QWidget* content = Content;
    // Marks where this line's bindings begin, so that the loading below touches just the one or
    // two added here and not boxes the user may have changed.
    const std::size_t firstBinding = Bindings.size();
    if (line.noField) {
      auto* yes = new QCheckBox("Yes", content);
      yes->setObjectName(QString("CheckBox%1").arg(line.field));
      yes->setGeometry(450, l.top + 6, 55, 21);
      auto* no = new QCheckBox("No", content);
      no->setObjectName(QString("CheckBox%1").arg(line.noField));
      no->setGeometry(510, l.top + 6, 55, 21);
      // Yes and No are stored in separate fields, so a question not answered, with both boxes
      // unticked, differs from one answered No.
      Bindings.push_back({yes, line.field, bkCheck});
      Bindings.push_back({no, line.noField, bkCheck});
      PairChecks(yes, no);
      Checks.push_back(yes);
      Checks.push_back(no);
      // Covers lines made after FormShow; those that existed by then are disabled there.
      if (ShownComputed) {
        yes->setEnabled(false);
        no->setEnabled(false);
      }
      // A filled stops list is what marks the line as made for the loading and saving methods.
      l.stops = {yes, no};
    } else {
      auto* box = new TTaxEdit(content);
      box->setObjectName(QString("TaxEdit%1").arg(line.field));
      box->SetTag(line.field);
      box->SetNumericType(line.field == 737 ? ntNumeric : ntCurrency);  // whole numbers from the start
      // Field 737 is a count of pools, so it takes a plain number of up to 7 characters, where the
      // amounts take up to 8.
      box->SetMaxLength(line.field == 737 ? 7 : 8);
      box->setGeometry(450, l.top + 4, 110, 24);
      Bindings.push_back({box, line.field, bkAmount});
      Boxes.push_back(box);
      // The positions are pixels in the content and follow from the line heights: leaving 717
      // scrolls to 252, which puts the heading of Part B, drawn at 282, near the top. A change to
      // the lines or their spacing means new positions. Screen-reader mode is tested when the box
      // is left, not when it is made.
      for (const auto& after : kScrollAfter) {
        if (after.first != line.field) continue;
        const int position = after.second;
        box->OnExit = [this, position] {
          if (ScreenReaderMode()) Area->verticalScrollBar()->setValue(position);
        };
      }
      if (ShownComputed) ShowAsComputed(box);
      l.stops = {box};
    }
    if (constructed_) {
      for (std::size_t b = firstBinding; b < Bindings.size(); ++b) LoadBinding(Bindings[b]);
    }
    // Qt leaves a child hidden when it is created after its parent has been shown, so it is shown
    // here explicitly. Before that, the controls appear together with the content.
    if (content->isVisible()) {
      for (QWidget* stop : l.stops) stop->show();
    }
  }

  // A ticked box counts as well as a value that is not null, so the same test serves both sorts of
  // line.
  static bool HoldsSomething(int field) { return IsNotNull(field) || FieldChecked(field); }

  // Either field of a question finds its line, and both boxes are then made together.
  void MakeBoundControl(int field) override {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      if (Lines[i].def->field == field || Lines[i].def->noField == field) Captions->MakePart(i);
    }
  }
  void MakeAllBoundControls() override { Captions->MakeAll(); }
  void MakeUnmadeControlsHoldingValues() override {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      const TScheduleLine& line = *Lines[i].def;
      // Lines with controls are passed over. One box with a value is enough to make the pair, and
      // the test of noField keeps amount lines from asking about field 0.
      if (Lines[i].stops.empty() && (HoldsSomething(line.field) || (line.noField && HoldsSomething(line.noField)))) {
        Captions->MakePart(i);
      }
    }
  }
  // A line not made holds nothing (loading makes each that does): its empty box saves a nil
  // amount, its Yes and No boxes unticked.
  void SaveUnmadeControls() override {
    for (const TLine& l : Lines) {
      // Lines already made are skipped, so an empty value does not replace what their controls
      // hold.
      if (!l.stops.empty()) continue;
      if (l.def->noField) {
        SaveEmptyBinding(bkCheck, l.def->field);
        SaveEmptyBinding(bkCheck, l.def->noField);
      } else {
        // The number type has to match the one MakeLine gives the box, so that field 737 is saved
        // the same way whether or not its box was made.
        SaveEmptyBinding(bkAmount, l.def->field, l.def->field == 737 ? ntNumeric : ntCurrency);
      }
    }
  }

  void FormShow() override {
    Area->verticalScrollBar()->setValue(0);
    // Leaves the flag it is handed untouched, so this form adds no check of its own on leaving.
    LeaveCheckHandler = [](QObject*, bool&) {};
    // Whichever button answers, the interview goes to the first screen of the next section: from
    // section 17 to 1801.
    AnswerHandler = [](QObject*) { SetNextScreen((InterviewSection + 1) * 100 + 1); };
    if (FromWorksheets) {
      // The figures come from the worksheets (lines made later show them so too).
      ShownComputed = true;
      // Handles the controls made before the form was shown; ShownComputed takes care of the rest
      // in MakeLine.
      for (TTaxEdit* box : Boxes) ShowAsComputed(box);
      for (QCheckBox* c : Checks) c->setEnabled(false);
    }
    if (ScreenReaderMode()) {
      if (TextLabelVI) TextLabelVI->setFocusPolicy(Qt::TabFocus);
      // Part headings are kept out of the focus order and the focus starts on the heading, so a
      // screen reader begins with the text that explains the schedule.
      for (QLabel* part : Parts) part->setFocusPolicy(Qt::NoFocus);
      Heading->setFocus();
    }
  }

  // Fixed in the constructor, while ShownComputed stays false until FormShow has applied it to the
  // existing controls.
  bool FromWorksheets = false;
  TTextLbl* TextLabelVI = nullptr;
  TTextLbl* Heading = nullptr;
  QScrollArea* Area = nullptr;
  QWidget* Content = nullptr;
  // Declared as a member, so it is destroyed before the base class deletes the child widgets it
  // works on.
  std::unique_ptr<TCaptionsInView> Captions;
  // The controls made so far, in the order they were made.
  std::vector<TTaxEdit*> Boxes;
  std::vector<QCheckBox*> Checks;
  std::vector<QLabel*> Parts;
  // The schedule's lines: each line's controls are made with the form while it is in view,
  // else as it comes into view, the focus nears it or something asks for them. Part n of
  // Captions is line n.
  struct TLine {
    // Points into the constant kSchedule table, so it stays valid and is not owned.
    const TScheduleLine* def;
    // The line's y in the scrolled content, from which its controls are placed when they are made.
    int top;
    std::vector<QWidget*> stops{};  // its controls once made
  };
  std::vector<TLine> Lines;
  bool ShownComputed = false;
  bool constructed_ = false;
};

}  // namespace depreciationlist_cpp

// Ties each form class to the name it is registered under; the string has to match the name used
// to ask for the screen.
void RegisterDepreciationListScreens() {
  RegisterScreen<depreciationlist_cpp::TQdpr_03>("TQdpr_03");
  RegisterScreen<depreciationlist_cpp::TQdpr_BL>("TQdpr_BL");
}

}  // namespace ovix::shell
