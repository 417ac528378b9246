// Item 15, deferred non-commercial business losses: the item question, one worksheet per
// business activity that made a loss, the questions that decide the activity's type of
// loss (passive investment income, an exception, one of the four tests, the
// Commissioner's discretion, or deferral) and the summary that turns the activities into
// the item's fields.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "platform/qt/QtText.h"
#include "screens/business/BusinessScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace deferredlosses_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

constexpr int kActivities = 6;  // the worksheet group of the activities
// The activity's description is added to this key, so a review mark belongs to one activity and
// not to the whole screen.
constexpr const char* kLookupKey = "Q15.DeferredWorksheets";

// The fields a No to the item question clears, in this order.
const std::vector<int>& ItemFields() {
  // Built once, on first use: 227 to 244 and the 22 numbers listed, 40 fields in all. The vector
  // stays alive for the program's run, so handing its data pointer to DeleteItemData is sound.
  static const std::vector<int> fields = [] {
    std::vector<int> f;
    for (int n = 227; n <= 244; ++n) f.push_back(n);
    for (int n : {383, 391, 392, 582, 757, 1339, 1340, 1341, 2085, 2088, 2091, 2086, 2089, 2092, 2087, 2090, 2093,
                  2216, 2217, 2129, 2135, 2141})
      f.push_back(n);
    return f;
  }();
  return fields;
}

// One entry for each column, in the order in which SummaryRow fills its cells 0 to 13. A \r breaks
// a title into lines, three at most, which the grid's TitleLines has to allow for.
const std::vector<std::string> kSummaryDisplay = {
    "\rDescription of activity|2|0|38|0|F|F|0|||||-1|0|F|T|",
    "Partnership / Sole trader|2|0|30|0|F|F|0|||||-1|0|F|T|",
    "\rType of loss|2|0|30|0|F|F|0|||||-1|0|F|T|",
    "Deferred\rfrom\rprior year|2|1|8|0|F|F||F||||-1|0|F|T|",
    "Loss\ramount|2|1|8|0|F|F||F||||-1|0|F|T|",
    "Def. used\rat item 12|2|1|8|0|T|F||F||||-1|0|F|T|",
    "Def. used\rat item 14|2|1|8|0|T|F||F||||-1|0|F|T|",
    "Net def.\rloss|2|1|8|0|T|F||F||||-1|0|F|T|",
    "RulingCode|0|0|2|0|F|F|0|||||-1|0|F|F|",
    "RulingYear|0|0|4|0|F|F|0|||||-1|0|F|F|",
    "RulingNumber|0|0|6|0|F|F|0|||||-1|0|F|F|",
    "RulingDetails|0|0|13|0|F|F|0|||||-1|0|F|F|",
    "PP loss amount|2|1|8|0|F|F||F||||-1|0|F|T|",
    "NPP loss amount|2|1|8|0|F|F||F||||-1|0|F|T|",
};
// Must equal the number of entries in kSummaryDisplay. SummaryRow makes its rows one cell longer,
// and index 14, just past the columns, holds the whole description.
constexpr int kSummaryColumns = 14;

// The type of loss of an activity: the first of its answers that applies.
struct LossType {
  int field;
  const char* text;
};
// The order decides when several answers are ticked: with 723 and 716 both set the activity counts
// as passive investment income. The first character matters too, as FillItemSlots stores it as the
// type of loss, so each text has to start with its digit.
constexpr LossType kLossTypes[] = {
    {723, "0 - Passive investment income"}, {714, "6 - Arts business"},
    {715, "7 - Primary production business"}, {716, "1 - Turnover test"},
    {717, "2 - Profits test"},               {718, "3 - Real property test"},
    {719, "4 - Other assets test"},          {720, "5 - Commissioner discretion"},
    {721, "8 - Deferred loss"},
};
// SummaryRow compares the chosen text with this one to decide whether a loss goes into the
// deferred totals. It must stay the same, letter for letter, as the text of field 721 above.
constexpr const char* kDeferredLoss = "8 - Deferred loss";

std::string Cut35(const std::string& s) { return s.substr(0, 35); }
std::string NumberText(Extended v) { return Cut35(FloatToStr(v)); }
// Turns a table cell back into a number for the item's fields. An empty or unreadable cell counts
// as 0.
Extended CellNumber(const std::string& cell) {
  Extended v = 0;
  return TryStrToFloat(Trim(cell), v) ? v : 0;
}
void SetText(int field, const std::string& text) {
  ResetFieldAs(field, dtString);
  SetFieldStr(field, text);
}

// The activity the decision screens work on, reopened in the working fields.
void ReopenActivity() {
  if (!FrameWnd) return;
  FrameWnd->OpenWorksheet(kActivities, FrameWnd->ResumeWorksheet ? FrameWnd->ResumeWorksheetIndex : 1);
}

// How a screen's texts show this year at tag 99999: "2007" (as every label does) or "07".
enum class TYearForm { Full, TwoDigits };

// Tags of the labels of the activity screens: the activity's description and the years (99997
// this year's last two digits).
void InstallTags(TChildForm* form, TYearForm year) {
  for (TTextLbl* l : form->TextLabels()) {
    // Tags other than these are left untouched. In the Full form that includes 99999, while the
    // TwoDigits form replaces it with the short year, so that a range can read 2006-07.
    l->OnScreenTag = [year](TTextLbl*, int id, std::string& tag) {
      if (id == 60377) tag = FieldAsText(710);
      else if (id == 99997 || (id == 99999 && year == TYearForm::TwoDigits)) tag = ShortYearText(TaxYear);
    };
  }
}

TTextLbl* Heading(TScreenBuilder& b, const std::vector<std::string>& markup) {
  TTextLbl* l = b.text(markup);
  l->setObjectName("TextLbl1");
  return l;
}

// A screen of one activity: it reopens the activity when it is made and keeps the main
// window's file commands locked while a worksheet is open.
class TActivityScreen : public TBusinessScreen {
 public:
  // The activity is opened in the base constructor, so its values are already in the working
  // fields when a derived screen builds its own boxes on them.
  TActivityScreen(QWidget* owner, int help, bool yesNo) : TBusinessScreen(owner, DeferredLossCaption, help, yesNo) {
    ReopenActivity();
    // The activity's name travels with the screen, so that leaving it stores the activity
    // back into its worksheet rather than dropping it as an empty one.
    auto* name = new TTaxEdit(this);
    name->setObjectName("ActivityName");
    name->SetTag(710);
    name->hide();
    Bindings.push_back({name, 710, bkAmount});
  }
};

// ---- 1801 the item question ----

class TQDNCBL_02 : public TBusinessScreen {
 public:
  explicit TQDNCBL_02(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 142, true) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Did you conduct a business activity:<.>",
                "- as a partner in a partnership, or",
                "- as a sole trader",
                "that resulted in a loss in <V99998>-<V99999>?",
                "",
                "A loss from a business activity that is not carried on commercially may have to be deferred to a "
                "later year instead of being offset against your other income this year."});
    InstallTags(this, TYearForm::Full);
  }
  // Yes and No are handled here and not by InstallDecision, because both routes depend on data.
  // The handler calls GotoScreen itself once the section and subscreen are set.
  void FormShow() override {
    if (FrameWnd) {
      FrameWnd->BtnYes->show();
      FrameWnd->BtnNo->show();
    }
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnNo) {
        const auto& fields = ItemFields();
        // The review mark goes only when DeleteItemData reports success. The interview moves on to
        // the first screen of the next section in either case.
        if (DeleteItemData(fields.data(), static_cast<int>(fields.size()), true)) UnmarkForReview("TQDNCBL_02");
        ++InterviewSection;
        InterviewSubScreen = 1;
      } else if (sender == FrameWnd->BtnYes) {
        // Starting from 1801, no amounts in any of the five fields leads to 1802, which ends the
        // item. Amounts in 387, 163 or 164 alone lead to 1803, for sole traders. An amount in 146
        // or 151 leads to 1804, about partnerships. The narrower test must come second, since it
        // also holds whenever the first one does.
        if (AllFieldsNull({146, 151, 387, 163, 164})) InterviewSubScreen += 1;
        else if (AllFieldsNull({146, 151})) InterviewSubScreen += 2;
        else InterviewSubScreen += 3;
      }
      GotoScreen(InterviewSection, InterviewSubScreen);
    };
  }
};

// ---- 1802, 1803, 1804 ----

class TQDNCBL_03 : public TBusinessScreen {
 public:
  explicit TQDNCBL_03(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 30, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>You have not shown any income or loss at:<.>",
                "- item 12, partnerships and trusts,",
                "- item 13, net personal services income, or",
                "- item 14, net income or loss from business.",
                "",
                "A deferred non-commercial loss arises only from a business activity whose income or loss is shown "
                "at one of these items. Click Next to go on to the next item, or Prev to go back."});
  }
  void FormShow() override {
    // Next leaves the item from here, as there is no activity to enter; the screens from 1803 on
    // are passed over.
    AnswerHandler = [](QObject*) {
      ++InterviewSection;
      InterviewSubScreen = 1;
    };
  }
};

class TQDNCBL_05 : public TBusinessScreen {
 public:
  explicit TQDNCBL_05(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 30, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>As you have not shown any income or loss at:<.>",
                "- item 12, label N - distribution from partnerships less foreign income, or",
                "- item 12, label L - share of net income from trusts less capital gains and foreign income,",
                "",
                "only business activities you carried on as a sole trader can have a deferred loss. "
                "Click Next to enter them."});
  }
  void FormShow() override {
    // From 1803 this goes to 1805 and skips 1804, whose text is about partnerships and does not
    // apply to a sole trader.
    AnswerHandler = [](QObject*) { InterviewSubScreen += 2; };
  }
};

// Reached when partnership or trust amounts exist. It sets no handler of its own and leaves Next
// to the base class.
class TQDNCBL_04 : public TBusinessScreen {
 public:
  explicit TQDNCBL_04(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 30, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Losses from partnerships<.>",
                "If your share of a partnership's loss came from a business activity that is not carried on "
                "commercially, read the help topic on partnership losses before you go on: the partnership tells "
                "you which of its activities made a loss and your share of each.",
                "",
                "Click Next to enter your activities."});
  }
};

// ---- 1805 the activity ----

class TQDNCBL_06 : public TBusinessScreen {
 public:
  // Builds the boxes from top to bottom with a running y, then opens the activity. The caption
  // helper takes y by reference, so a caption lands on the row being built at the time of the
  // call.
  explicit TQDNCBL_06(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 297, false) {
    SetAutoTabOrder(false);
    VertScrollIncrement = 99;
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Business activity that resulted in a loss in <V99998>-<V99997><.>",
                "Enter one activity at a time. Use the list beside this screen to go back to an activity or to "
                "start another one."});
    int y = 80;
    constexpr int kBoxLeft = 312;  // the boxes, right of captions that take one row
    auto caption = [&](const char* text) {
      auto* l = new QLabel(text, this);
      l->setGeometry(10, y + 3, kBoxLeft - 12, 18);
      return l;
    };
    caption("Business activity:");
    Description = b.at(kBoxLeft, y).combo(710, "", {}, 44, 615 - kBoxLeft);
    Description->setObjectName("cmbDescription");
    FillIndustryList(Description);
    // Qt selects the first entry added to an empty list. Without this reset a new activity could
    // start out with the first industry as its description.
    Description->setCurrentIndex(-1);
    Description->setMaxVisibleItems(15);
    // Both lists share the one Typed buffer for type-ahead, and FormShow empties it so that
    // letters from an earlier visit do not count.
    AttachComboTypeAhead(Description, &Typed);
    y += 34;
    caption("Type of loss:");
    LossType = new QComboBox(this);
    LossType->setObjectName("cmbLossType");
    LossType->addItems({"Partnership", "Sole Trader"});
    LossType->setCurrentIndex(-1);
    LossType->setGeometry(kBoxLeft, y, 150, 24);
    AttachComboTypeAhead(LossType, &Typed, [this] { LossTypeChange(); });
    // The activated signal comes from a user's choice and not from setCurrentIndex. FormShow can
    // therefore set the list from the fields without writing them back. The type-ahead gets the
    // same callback for choices made by typing.
    QObject::connect(LossType, &QComboBox::activated, this, [this](int) { LossTypeChange(); });
    y += 44;
    caption("Total amount of loss - primary production:");
    PPLoss = DollarBox(this, 728, kBoxLeft, y, 100);
    y += 30;
    caption("Total amount of loss - non-primary production:");
    NPPLoss = DollarBox(this, 729, kBoxLeft, y, 100);
    y += 44;
    auto* deferred = caption("Amount of deferred loss from a prior year");
    deferred->setGeometry(10, y - 6, kBoxLeft - 12, 34);
    deferred->setWordWrap(true);
    deferred->setText("Amount of the deferred loss from a prior year included above:");
    Deferred = DollarBox(this, 725, kBoxLeft, y, 100);
    InstallTags(this, TYearForm::Full);
    // The activity is opened with the screen: a new one, or the one to go on with.
    if (FrameWnd) {
      if (FrameWnd->ResumeWorksheet) FrameWnd->OpenWorksheet(kActivities, FrameWnd->ResumeWorksheetIndex);
      else FrameWnd->OpenWorksheets(kActivities);
    }
  }
  void FormShow() override {
    Typed.clear();
    SetReviewNoticeVisible(false);
    const std::string name = GetFieldStr(710);
    if (!Trim(name).empty()) {
      // The notice is shown before the mark is removed, so the user sees it on this visit and the
      // activity then counts as looked at. An activity without a name has no key and is skipped.
      if (LookupScreenNeedsReview(kLookupKey + name)) SetReviewNoticeVisible(true);
      UnmarkLookupForReview(kLookupKey + name);
    }
    if (FrameWnd) {
      FrameWnd->ShowWorksheetPanel("Business activities");
      // The constructor has used the flag by now. Answer sets it again for the decision screens.
      FrameWnd->ResumeWorksheet = false;
    }
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) { Answer(); };
    // The list is not bound to a field: 711 stands for Partnership and 712 for Sole Trader, and
    // with neither ticked it shows no choice.
    LossType->setCurrentIndex(FieldChecked(711) ? 0 : FieldChecked(712) ? 1 : -1);
  }
  // Keeps 711 and 712 exclusive, which SummaryRow relies on when it picks the total to add to.
  // With no choice in the list neither field is touched.
  void LossTypeChange() {
    const int i = LossType->currentIndex();
    if (i == 0) {
      SetFieldChecked(711);
      SetFieldUnchecked(712);
    } else if (i == 1) {
      SetFieldChecked(712);
      SetFieldUnchecked(711);
    }
  }
  std::string DescriptionText() const { return FromQt(Description->currentText()); }
  // Refuses the answer and puts the focus on what the message asks for.
  void Refuse(const char* message, QWidget* asked, TMsgDlgType type = mtError) {
    ScreenValid = false;
    ShowMessageBox(message, type, cbOK);
    asked->setFocus();
  }
  void LeaveCheck() {
    // Going back is allowed with unfinished details. The clearing below runs in both directions.
    if (!(FrameWnd && FrameWnd->NavigatingBack)) CheckDetails();
    // Only partnerships are asked about passive investment income. If an activity is changed to
    // sole trader, an old tick in 723 would otherwise still win, being first in kLossTypes.
    if (LossType->currentIndex() == 1) ClearField(723);
  }
  void CheckDetails() {
    // Taken before the list may be reset below, so that a type chosen with nothing else entered is
    // still refused once. On the next try the list is empty, typeAtStart is false and the empty
    // screen passes.
    const bool typeAtStart = LossType->currentIndex() >= 0;
    const std::string description = DescriptionText();
    const bool described = !description.empty();
    const Extended pp = PPLoss->GetNumValue(), npp = NPPLoss->GetNumValue();
    const bool lossesZero = pp == 0 && npp == 0;  // an entered zero is the marker, not zero
    const bool lossAbove = pp > 0 || npp > 0;
    if (!described && PPLoss->ValueText().empty() && NPPLoss->ValueText().empty() && Deferred->ValueText().empty() &&
        LossType->currentIndex() >= 0) {
      LossType->setCurrentIndex(-1);
    }
    const bool typed = LossType->currentIndex() >= 0;
    // With a description, missing both type and loss gives the combined message, and missing one
    // of them gives its own. A description of blanks counts as described here and is caught by the
    // Trim test further down. Description, type and an entered zero pass, because the marker makes
    // lossesZero false.
    if (described && lossesZero && !typed) {
      Refuse("Details entered are incomplete. Either complete the loss amount\rand select the type of loss or clear "
             "the business activity description entered",
             PPLoss);
    } else if (described && !typed) {
      Refuse("Details entered are incomplete. Please select the type of loss", LossType);
    } else if (!described || !lossesZero) {
      // Without a description, a type and a loss above zero ask for the description alone. A loss
      // with no type falls to the message below, which also offers choosing an existing worksheet.
      if (!described && typed && lossAbove) {
        Refuse("Business activity description must be present", Description);
      } else if (Trim(description).empty() && (lossAbove || typeAtStart)) {
        Refuse("You must select a current worksheet or enter a description for business activity.", Description,
               mtInformation);
      }
    } else {
      Refuse("Details entered are incomplete.  Please complete the loss amount", PPLoss);
    }
  }
  // From 1805 an empty description goes to 1815, the question about another activity. A
  // partnership goes to 1806, where passive income is asked about, and other activities go
  // straight to 1808.
  void Answer() {
    if (Trim(DescriptionText()).empty()) InterviewSubScreen += 10;
    else if (LossType->currentIndex() == 0) InterviewSubScreen += 1;
    else InterviewSubScreen += 3;
    if (FrameWnd) {
      // Notes which activity is open, so that the screens that follow reopen this one through
      // ReopenActivity and not the first in the list.
      FrameWnd->ResumeWorksheet = true;
      FrameWnd->ResumeWorksheetIndex = FrameWnd->GetWorksheetIndex();
    }
  }
  QComboBox* Description = nullptr;
  QComboBox* LossType = nullptr;
  TTaxEdit* PPLoss = nullptr;
  TTaxEdit* NPPLoss = nullptr;
  TTaxEdit* Deferred = nullptr;
  std::string Typed;
};

// ---- 1806 to 1815 the decisions about one activity ----

// A Yes/No question about the activity.
class TActivityQuestion : public TActivityScreen {
 public:
  TActivityQuestion(QWidget* owner, int help, const std::vector<std::string>& text, TYearForm thisYear,
                    std::function<void()> onYes, std::function<void()> onNo)
      : TActivityScreen(owner, help, true), onYes_(std::move(onYes)), onNo_(std::move(onNo)) {
    TScreenBuilder b(this);
    Heading(b, text);
    InstallTags(this, thisYear);
  }
  // The callbacks are copied into the handler, not moved, so that the screen can be shown again
  // with both still in place.
  void FormShow() override { InstallDecision(onYes_, onNo_); }

 private:
  std::function<void()> onYes_, onNo_;
};

void ClearFields(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}
// Just the last two digits are used, so 1807 becomes subscreen 7 of the section already open. The
// jump itself is left to the handler that InstallDecision set.
void GoTo(int screenId) { InterviewSubScreen = screenId % 100; }

class TQDNCBL_17 : public TActivityQuestion {
 public:
  explicit TQDNCBL_17(QWidget* owner)
      : TActivityQuestion(
            owner, 238,
            {"<S12;T1>Was this partnership loss derived from passive investment income?<.>", "",
             "Activity: <V60377>", "",
             "Passive investment income is income such as interest, dividends, rent, royalties and gains on "
             "investments that the partnership earned in <V99998>-<V99999> without carrying on a business."},
            TYearForm::Full,
            [] {
              // Fields 724, 727 and 726 hold a ruling's type, year and number, which have no
              // meaning once the loss is passive. Ticks left in later types do no harm, because
              // 723 comes first in kLossTypes.
              ClearFields({724, 727, 726});
              SetFieldChecked(723);
              GoTo(1807);
            },
            [] {
              ClearField(723);
              GoTo(1808);
            }) {}
};

// Yes leaves the choice of exception to 1809. No removes an exception ticked on an earlier pass;
// it would otherwise come before any test or ruling answered afterwards when the type of loss is
// picked.
class TQDNCBL_07 : public TActivityQuestion {
 public:
  explicit TQDNCBL_07(QWidget* owner)
      : TActivityQuestion(
            owner, 197,
            {"<S12;T1>Does this loss from this business activity come within one of the exceptions ",
             "described below?<.>", "", "Activity: <V60377>", "",
             "- a professional arts business, when your other assessable income in <V99998>-<V99999> was less "
             "than $40,000",
             "- a primary production business, under the same condition"},
            TYearForm::TwoDigits,
            [] {
              ClearFields({724, 727, 726});
              GoTo(1809);
            },
            [] {
              ClearFields({714, 715});
              GoTo(1810);
            }) {}
};

// Yes goes on to 1811 to name the test. No clears the four test fields, since any of them still
// ticked would outrank the Commissioner's discretion and the deferral in the summary.
class TQDNCBL_09 : public TActivityQuestion {
 public:
  explicit TQDNCBL_09(QWidget* owner)
      : TActivityQuestion(
            owner, 369,
            {"<S12;T1>Does this loss from this business activity pass one of the four tests described below?<.>",
             "", "Activity: <V60377>", "",
             "- assessable income test: the activity's assessable income was at least $20,000",
             "- profits test: the activity made a profit in three of the last five years, including <V99998>-<V99999>",
             "- real property test: the real property used in the activity was worth at least $500,000",
             "- other assets test: the other assets used in the activity were worth at least $100,000"},
            TYearForm::TwoDigits,
            [] {
              ClearFields({724, 727, 726});
              GoTo(1811);
            },
            [] {
              ClearFields({716, 717, 718, 719});
              GoTo(1812);
            }) {}
  void FormShow() override {
    if (FrameWnd) {
      FrameWnd->BtnYes->show();
      FrameWnd->BtnNo->show();
    }
    TActivityQuestion::FormShow();
  }
};

// Yes ticks nothing yet: 720 is set when the ruling's details on 1813 have been answered. No
// clears 720 together with the details, so that an old ruling does not outrank the deferral that
// 1814 is about to record.
class TQDNCBL_11 : public TActivityQuestion {
 public:
  explicit TQDNCBL_11(QWidget* owner)
      : TActivityQuestion(
            owner, 391,
            {"<S12;T1>Has the Fiscora advised you in writing that the Commissioner will exercise his ",
             "discretion for this activity?<.>", "", "Activity: <V60377>", "",
             "If you have applied for the Commissioner's discretion and have not yet had an answer, phone "
             "Fiscora before you lodge your return."},
            TYearForm::Full, [] { GoTo(1813); },
            [] {
              ClearFields({720, 724, 727, 726});
              GoTo(1814);
            }) {}
};

// A Next screen about the activity with a group of boxes of which one may be ticked.
class TActivityChoice : public TActivityScreen {
 public:
  TActivityChoice(QWidget* owner, int help, const std::vector<std::string>& text,
                  const std::vector<std::pair<int, const char*>>& boxes, const char* missing)
      : TActivityScreen(owner, help, false), missing_(missing) {
    VertScrollIncrement = 99;
    TScreenBuilder b(this);
    Heading(b, text);
    InstallTags(this, TYearForm::TwoDigits);
    b.gap(10);
    for (const auto& [field, caption] : boxes) {
      QCheckBox* box = b.check(field, caption, 400);
      Boxes.push_back(box);
      // The clicked signal is sent for the user's click and not for setChecked, so unticking the
      // others does not set off their handlers. Unticking the chosen box is allowed and leaves
      // none ticked, which the leave check then refuses.
      QObject::connect(box, &QCheckBox::clicked, this, [this, box](bool) {
        if (!box->isChecked()) return;
        for (QCheckBox* other : Boxes)
          if (other != box) other->setChecked(false);
      });
    }
  }
  bool AnyTicked() const {
    for (QCheckBox* box : Boxes)
      if (box->isChecked()) return true;
    return false;
  }
  void InstallLeaveCheck() {
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      // Without an activity description there is nothing to classify, so an empty choice passes,
      // as it does when going back.
      if (IsNull(710) || AnyTicked()) return;
      ScreenValid = false;
      ShowMessageBox(missing_, mtError, cbOK);
    };
  }
  std::vector<QCheckBox*> Boxes;

 private:
  // The pointer is kept, not a copy of the text, so callers must pass a string that outlives the
  // screen, such as a literal.
  const char* missing_;
};

class TQDNCBL_08 : public TActivityChoice {
 public:
  explicit TQDNCBL_08(QWidget* owner)
      : TActivityChoice(owner, 197,
                        {"<S12;T1>Which exception applies to this activity?<.>", "Activity: <V60377>"},
                        {{714, "Professional arts business"}, {715, "Primary production business"}},
                        "Type of exemption business activity must be present") {}
  void FormShow() override {
    InstallLeaveCheck();
    // From 1809 to 1815: an exception settles the type of loss, so the tests, the ruling and the
    // deferral are passed over.
    AnswerHandler = [](QObject*) { InterviewSubScreen += 6; };
  }
};

class TQDNCBL_10 : public TActivityChoice {
 public:
  explicit TQDNCBL_10(QWidget* owner)
      : TActivityChoice(owner, 369, {"<S12;T1>Which test does this activity pass?<.>", "Activity: <V60377>"},
                        {{716, "Assessable income test"},
                         {717, "Profits test"},
                         {718, "Real property test"},
                         {719, "Other assets test"}},
                        "Type of business activity test must be present") {}
  void FormShow() override {
    InstallLeaveCheck();
    // With a test ticked this goes from 1811 to 1815. With none, which the leave check lets
    // through going forward when there is no activity, it goes to the summary on 1816.
    AnswerHandler = [this](QObject*) { InterviewSubScreen += AnyTicked() ? 4 : 5; };
  }
};

// ---- 1813 the ruling ----

constexpr const char* kRulingHints[3] = {
    "Enter the type of ruling you have. \"PR\" refers to Product Ruling and \"AN\" refers to Private Ruling.",
    "Enter the year of your ruling. Example format of ruling PR20003/4, you would enter 2003 as the\r\nyear. Do not "
    "show any / characters.",
    "Enter the number of your ruling. Example format of ruling PR2003/40B, you would enter 40B as the\r\nnumber. Do "
    "not show any / characters.",
};

// What leaving the ruling screen says about its three answers; empty when they pass.
std::string RulingProblem(const std::string& type, const std::string& year, const std::string& number) {
  long long n = 0;
  if (type.empty() && number.empty() && year.empty())
    return "Please enter type, year and number of product or private ruling.";
  if (number.empty() && year.empty()) return "Please enter year and number of product or private ruling.";
  if (type == "PR" && !year.empty() && number.empty()) return "Please enter number of product ruling.";
  if (type.empty()) return "Entry must match one of the pick list entries.";
  if (type == "PR" && year.empty()) return "Entry must match one of the pick list entries.";
  if (type == "AN" && !year.empty()) return "Year is not required for a Private Ruling.";
  if (type == "AN" && (number.empty() || !TryStrToInt(number, n) || n <= 0 || n > 200000))
    return "Private Ruling number is invalid. Please check that you have entered the correct ruling number.";
  // In practice this checks product rulings, whose number may hold letters but has to start with a
  // digit: 40B passes and B40 does not.
  if (!number.empty() && (number[0] < '0' || number[0] > '9'))
    return "Product Ruling or Private Ruling number is invalid.\r\nPlease check that you have entered the correct "
           "ruling number.";
  return {};
}

class TQDNCBL_12 : public TActivityScreen {
 public:
  explicit TQDNCBL_12(QWidget* owner) : TActivityScreen(owner, 391, false) {
    VertScrollIncrement = 99;
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Details of the Commissioner's ruling<.>", "Activity: <V60377>",
                "Enter the ruling as Fiscora's letter shows it, for example PR2003/40B."});
    InstallTags(this, TYearForm::Full);
    int y = 90;
    RulingType = b.at(10, y).combo(724, "Type of ruling:", {"AN", "PR"}, 2, 60);
    RulingType->setObjectName("cmbRulingType");
    y += 32;
    RulingYear = b.at(10, y).combo(727, "Year of ruling:", FillYearCombo(), 4, 80);
    RulingYear->setObjectName("cmbRulingYear");
    y += 32;
    RulingNumber = b.at(10, y).amount(726, "Number of ruling:", ntNone, 80);
    RulingNumber->SetMaxLength(6);
    RulingNumber->SetValidChars("A..Z,a..z,0..9,-, ,'");
    y += 40;
    b.at(10, y);
    HintLbl = b.note(tlkAttention, {kRulingHints[1]});
    HintLbl->setObjectName("HintLbl");
    // This signal also comes when the program changes the list, so a stored type sets the year box
    // just as a typed one does.
    QObject::connect(RulingType, &QComboBox::currentIndexChanged, this, [this](int) { ApplyTypeRule(); });
    const std::array<QWidget*, 3> controls{RulingType, RulingYear, RulingNumber};
    for (int i = 0; i < 3; ++i) controls[static_cast<std::size_t>(i)]->installEventFilter(this);
  }
  void FormShow() override {
    // Guards against being called again while the activity is being reopened; the inner call
    // returns at once and the outer one finishes the work.
    if (showing_) return;
    showing_ = true;
    ReopenActivity();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [](QObject*) {
      // The discretion is recorded on Next, not on showing. The step from 1813 to 1815 passes over
      // 1814, which would record the loss as deferred.
      SetFieldChecked(720);
      InterviewSubScreen += 2;
    };
    for (int f : {724, 727}) {
      const TDataType t = GetFieldType(f);
      // The type and year are kept as text. A field that already holds a string type is left
      // alone, so that a stored answer is not reset on each showing.
      if (t != dtString && t != dtSmallStr) ResetFieldAs(f, dtString);
    }
    // Called here as well as from the signal, because reopening an activity with the same type
    // does not change the index and so sends none.
    ApplyTypeRule();
    ShowHint(0);
    showing_ = false;
  }
  // A private ruling has no year, so the year is emptied as well as disabled; RulingProblem would
  // refuse one left behind in a box the user cannot reach. With neither type chosen the box keeps
  // its state.
  void ApplyTypeRule() {
    const std::string type = FromQt(RulingType->currentText());
    if (type == "AN") {
      RulingYear->setCurrentIndex(-1);
      RulingYear->setEnabled(false);
    } else if (type == "PR") {
      RulingYear->setEnabled(true);
    }
  }
  void ShowHint(int hint) {
    current_ = hint;
    if (hint == 0) {
      HintLbl->hide();
      return;
    }
    // The label shows the hint's lines broken to its width.
    std::vector<std::string> lines;
    std::string text = kRulingHints[hint - 1];
    // Each pass takes the text up to a line break and removes it along with the break. For
    // "a\r\nb" the loop adds "a", and the line after it adds the remaining "b".
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2)) lines.push_back(text.substr(0, at));
    lines.push_back(text);
    HintLbl->SetText(WrapMarkupLines(lines, MarkupTextRoom(HintLbl->width(), tlkAttention)));
    HintLbl->show();
  }
  // Focus events are watched but passed on, so the boxes still work as usual. Moving from one box
  // to the next hides the old hint and then shows the new one, as Qt sends the focus-out first. F8
  // is swallowed only while a hint is current.
  bool eventFilter(QObject* watched, QEvent* e) override {
    const int hint = watched == RulingType ? 1 : watched == RulingYear ? 2 : watched == RulingNumber ? 3 : 0;
    if (hint == 0) return false;
    if (e->type() == QEvent::FocusIn) ShowHint(hint);
    if (e->type() == QEvent::FocusOut) ShowHint(0);
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8 && current_ > 0) {
      ShowMessageBox(kRulingHints[current_ - 1], mtCustom, cbOK);
      return true;
    }
    return false;
  }
  void LeaveCheck() {
    if ((FrameWnd && FrameWnd->NavigatingBack) || IsNull(710)) return;
    const std::string problem = RulingProblem(FromQt(RulingType->currentText()), Trim(FromQt(RulingYear->currentText())),
                                              RulingNumber->ValueText());
    if (problem.empty()) return;
    ScreenValid = false;
    ShowMessageBox(problem, mtError, cbOK);
  }
  QComboBox* RulingType = nullptr;
  QComboBox* RulingYear = nullptr;
  TTaxEdit* RulingNumber = nullptr;
  TTextLbl* HintLbl = nullptr;

 private:
  bool showing_ = false;
  int current_ = 0;
};

// ---- 1807, 1814 the outcome of the activity ----

class TActivityOutcome : public TActivityScreen {
 public:
  TActivityOutcome(QWidget* owner, int help, const std::vector<std::string>& text, int checkField, int step,
                   TYearForm thisYear)
      : TActivityScreen(owner, help, false), checkField_(checkField), step_(step) {
    TScreenBuilder b(this);
    Heading(b, text);
    InstallTags(this, thisYear);
  }
  void FormShow() override {
    // A checkField_ of 0 means there is nothing left to tick. The step counts from the screen's
    // own number: 1807 with 8 and 1814 with 1 both reach 1815.
    AnswerHandler = [this](QObject*) {
      if (checkField_) SetFieldChecked(checkField_);
      InterviewSubScreen += step_;
    };
  }

 private:
  int checkField_;
  int step_;
};

class TQDNCBL_18 : public TActivityOutcome {
 public:
  // Passes 0 as the field because the Yes on 1806 has already ticked 723.
  explicit TQDNCBL_18(QWidget* owner)
      : TActivityOutcome(owner, 238,
                         {"<S12;T1>Passive investment income<.>", "Activity: <V60377>", "",
                          "Your share of a partnership loss from passive investment income is not a loss from a "
                          "business activity, so the deferral rules do not apply to it for <V99998>-<V99999>.",
                          "No further information is required, click Next to continue."},
                         0, 8, TYearForm::Full) {
    VertScrollIncrement = 99;
  }
};

class TQDNCBL_13 : public TActivityOutcome {
 public:
  // Field 721 is ticked when Next is answered. It is last in kLossTypes, so it counts only when
  // none of the other types is ticked.
  explicit TQDNCBL_13(QWidget* owner)
      : TActivityOutcome(owner, 391,
                         {"<S12;T1>The loss is deferred<.>", "Activity: <V60377>", "",
                          "As none of the exceptions, tests or rulings applies, the loss of this activity cannot be "
                          "offset against your other income this year. It is carried forward to the next year in "
                          "which the activity makes a profit or passes one of the tests.",
                          "Click Next to continue."},
                         721, 1, TYearForm::Full) {}
};

// ---- 1815 another activity ----

class TQDNCBL_14 : public TBusinessScreen {
 public:
  explicit TQDNCBL_14(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 392, true) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Do you have another business activity net loss?<.>"});
  }
  void FormShow() override {
    InstallDecision(
        [] {
          // With the flag off, the activity screen 10 steps back at 1805 opens the worksheets
          // afresh instead of resuming the activity just finished. No clears it as well, then goes
          // to the summary.
          if (FrameWnd) FrameWnd->ResumeWorksheet = false;
          InterviewSubScreen -= 10;
        },
        [] {
          if (FrameWnd) FrameWnd->ResumeWorksheet = false;
          InterviewSubScreen += 1;
        });
  }
};

// ---- 1816 the summary ----

// What the summary shows and the item carries for an activity's description: the form the
// industry list keeps for it (a description longer than the item takes has a shorter one
// there), or the first 35 characters of a description that is not in the list.
std::string ItemDescription(const std::string& description) {
  LoadANZSICList();
  for (const TIndustryCode& entry : IndustryCodeList) {
    // The match has to be exact and on the whole description; the form the list keeps is returned
    // as it stands, without the cut to 35.
    if (entry.Description == description) return entry.LodgedDescription;
  }
  return Cut35(description);
}

// The row of the summary table of the activity in the working fields, and after it the
// activity's whole description, which finds its industry code; also adds a deferred
// activity's losses to the item's totals.
std::vector<std::string> SummaryRow() {
  std::vector<std::string> row(kSummaryColumns + 1);
  const Extended pp = GetFieldVal(728, true), npp = GetFieldVal(729, true);
  ResetFieldAs(713, dtCurrency);
  SetFieldVal(713, pp + npp);
  const Extended loss = GetFieldVal(713);
  row[0] = ItemDescription(Trim(GetFieldStr(710)));
  row[1] = FieldChecked(711) ? "Partnership" : FieldChecked(712) ? "Sole trader" : " ";
  // Stays in the row when no type is ticked, so an activity whose questions were not finished
  // shows up as such in the table.
  row[2] = "Error";
  for (const LossType& t : kLossTypes) {
    if (FieldChecked(t.field)) {
      row[2] = t.text;
      break;
    }
  }
  // Two deferred activities, a sole trader with 1000 PP and 500 NPP and then a partnership with
  // 2000 NPP, leave 1000 in 2216, 2500 in 2217, 3500 in 392, 1500 in 391 and 2000 in 383. Other
  // types of loss appear in the table but add nothing here.
  if (row[2] == kDeferredLoss) {
    SetFieldVal(2216, GetFieldVal(2216) + pp);
    SetFieldVal(2217, GetFieldVal(2217) + npp);
    SetFieldVal(392, GetFieldVal(2216) + GetFieldVal(2217));
    const int total = FieldChecked(711) ? 383 : FieldChecked(712) ? 391 : 0;
    if (total) SetFieldVal(total, GetFieldVal(total) + (loss == 0 ? ZeroMarker : loss));
  }
  row[3] = NumberText(Round(GetFieldVal(725)));
  row[4] = NumberText(loss);
  row[8] = Cut35(GetFieldStr(724));
  row[9] = Cut35(GetFieldStr(727));
  row[10] = Cut35(GetFieldStr(726));
  // PR, 2003 and 40B give PR2003/40B; AN and 12345 give AN/12345. With no ruling just the slash is
  // left, and the cell is kept empty.
  const std::string details = Trim(GetFieldStr(724)) + Trim(GetFieldStr(727)) + "/" + Trim(GetFieldStr(726));
  row[11] = details == "/" ? std::string() : Cut35(details);
  row[12] = NumberText(GetFieldVal(728));
  row[13] = NumberText(GetFieldVal(729));
  row[kSummaryColumns] = Trim(GetFieldStr(710));
  return row;
}

// The item's slots for the three largest losses, from the sorted rows. The industry code
// is looked up by the activity's whole description, so that a description the table shows
// in a shorter form still finds its code.
void FillItemSlots(const GridRows& rows) {
  for (int f = 2085; f <= 2096; ++f) ClearField(f);
  LoadANZSICList();
  for (int k = 0; k < 3 && k < static_cast<int>(rows.size()); ++k) {
    const auto& row = rows[static_cast<std::size_t>(k)];
    // A row without a description leaves its slot unfilled; the next row does not move up into it.
    if (row[0].empty()) continue;
    const std::string description = Trim(row[0]);
    for (const TIndustryCode& entry : IndustryCodeList) {
      if (entry.Description != row[kSummaryColumns]) continue;
      ResetFieldAs(231 + 6 * k, dtNumeric);
      SetFieldVal(231 + 6 * k, entry.Code);
      // The code is also kept as text padded to five digits, so 123 is stored as 00123.
      SetText(2129 + 6 * k, Format("%5.5d", {static_cast<long long>(entry.Code)}));
      break;
    }
    SetFieldStr(227 + 6 * k, description);
    // Single characters are stored here: P or S for the kind of activity and the leading digit for
    // the type of loss.
    SetFieldStr(228 + 6 * k, row[1].substr(0, 1));
    SetFieldStr(229 + 6 * k, row[2].substr(0, 1));
    SetFieldVal(230 + 6 * k, CellNumber(row[3]));
    SetFieldVal(1339 + k, CellNumber(row[4]));
    SetText(2085 + k, row[8]);
    SetText(2088 + k, row[9]);
    SetText(2091 + k, row[10]);
    SetText(2094 + k, row[8] + row[9] + "/" + row[10]);
  }
}

class TQDNCBL_15 : public TBusinessScreen {
 public:
  explicit TQDNCBL_15(QWidget* owner) : TBusinessScreen(owner, DeferredLossCaption, 392, false) {
    // Both totals must be currency fields before amounts are added to them. A field of another
    // type is emptied and reset; one that is already currency keeps its value until Summarise
    // clears it.
    for (int f : {383, 391}) {
      if (GetFieldType(f) != dtCurrency) {
        ClearField(f);
        ResetFieldAs(f, dtCurrency);
      }
    }
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Based on your answers the following loss information has been calculated.<.>"});
    Grid = b.grid(582, kSummaryColumns, kSummaryDisplay, 605, 200, false);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 3;
    Grid->SetColumnOrigins(std::vector<std::string>(
        kSummaryColumns, "Ovix fills in this table from your answers about each activity on the screens before."));
    // The amounts hold whole numbers of dollars; the working columns are not shown.
    SetColumnWidths(Grid, {135, 85, 165, 70, 0, 0, 0, 0, 0, 0, 0, 0, 70, 70});
    // Moves the cursor across the hidden columns: going right from 3 lands on 12 rather than 4,
    // and going left from 12 lands on 3 rather than 11.
    Grid->OnExitCell = [](int col, int, int& toCol, int&, bool&) {
      if (col == 3 && toCol == 4) toCol = 12;
      else if (col == 12 && toCol == 11) toCol = 3;
    };
    int y = 260;
    const std::pair<const char*, const char*> boxes[] = {
        {"Your share of net deferred losses from partnership activities:", "PartnershipTotal"},
        {"Net deferred losses from sole trader activities:", "SoleTraderTotal"}};
    for (const auto& [caption, name] : boxes) {
      auto* l = new QLabel(caption, this);
      l->setGeometry(10, y + 2, 380, 18);
      auto* box = new TTaxEdit(this);
      box->setObjectName(name);
      box->SetNumericType(ntCurrency);
      box->SetDecimals(0);
      ShowWorkedOut(box);
      box->setGeometry(400, y, 100, 21);
      // Summarise finds the boxes by position, partnership first and sole trader second, so the
      // order of the list above matters.
      Totals.push_back(box);
      y += 30;
    }
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) { ++InterviewSubScreen; };
    // The table is worked out afresh on each showing, so changes made to an activity after going
    // back are taken in.
    Summarise();
    if (ScreenReaderMode()) Grid->setFocusPolicy(Qt::StrongFocus);
  }
  void Summarise() {
    Grid->ClearRows();
    for (int f = 227; f <= 244; ++f) ClearField(f);
    // SummaryRow adds to the totals, so they have to be empty first, or a second showing would
    // double them. The item's slots are cleared too, because fewer activities than last time would
    // leave old ones in place.
    for (int f : {1339, 1340, 1341, 383, 391, 582, 2216, 2217}) ClearField(f);
    const WorksheetEntryList* list = WorksheetEntries(kActivities);
    // The key of the last entry is used as the number of activities; a missing or empty list gives
    // 0 and an empty table.
    const int n = list && !list->empty() ? list->back().rowKey : 0;
    GridRows rows;
    for (int j = 1; j <= n; ++j) {
      // Emptied before each load so that an answer missing from one activity is not filled by the
      // one before it. The call after the loop leaves no activity behind in the working fields.
      ResetWorkingFields();
      LoadWorksheetListRow(WorksheetEntries(kActivities), j);
      rows.push_back(SummaryRow());
    }
    ResetWorkingFields();
    // Raises the count in 381 to at least n; a higher value already there stays.
    if (GetFieldVal(381) < n) SetFieldVal(381, n);
    Totals[0]->setText(ToQt(FormatFloat("0", GetFieldVal(383))));
    Totals[1]->setText(ToQt(FormatFloat("0", GetFieldVal(391))));
    // Sorted on column 4, the loss amount, before the table and the slots are filled, as
    // FillItemSlots takes the first three rows for the largest losses.
    SortGridRowsByValue(rows, 4, n);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      // Activities go into the grid from row 1. The loop stops at kSummaryColumns, so the extra
      // cell with the whole description stays out of the table and serves FillItemSlots alone.
      for (int c = 0; c < kSummaryColumns; ++c) Grid->SetCell(c, r + 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    FillItemSlots(rows);
  }
  TXGrid* Grid = nullptr;
  std::vector<TTaxEdit*> Totals;
};

}  // namespace deferredlosses_cpp

// Listed in the order of the screen numbers, 1801 to 1816, which is not the order of the names:
// TQDNCBL_05 comes before TQDNCBL_04, and TQDNCBL_17 and TQDNCBL_18 before TQDNCBL_07. The first
// name is also the item's review entry, which is unmarked when the item's data is deleted, so
// renaming it means changing those calls too.
void RegisterDeferredLossScreens() {
  using namespace deferredlosses_cpp;
  RegisterBusinessScreen<TQDNCBL_02>("TQDNCBL_02");
  RegisterBusinessScreen<TQDNCBL_03>("TQDNCBL_03");
  RegisterBusinessScreen<TQDNCBL_05>("TQDNCBL_05");
  RegisterBusinessScreen<TQDNCBL_04>("TQDNCBL_04");
  RegisterBusinessScreen<TQDNCBL_06>("TQDNCBL_06");
  RegisterBusinessScreen<TQDNCBL_17>("TQDNCBL_17");
  RegisterBusinessScreen<TQDNCBL_18>("TQDNCBL_18");
  RegisterBusinessScreen<TQDNCBL_07>("TQDNCBL_07");
  RegisterBusinessScreen<TQDNCBL_08>("TQDNCBL_08");
  RegisterBusinessScreen<TQDNCBL_09>("TQDNCBL_09");
  RegisterBusinessScreen<TQDNCBL_10>("TQDNCBL_10");
  RegisterBusinessScreen<TQDNCBL_11>("TQDNCBL_11");
  RegisterBusinessScreen<TQDNCBL_12>("TQDNCBL_12");
  RegisterBusinessScreen<TQDNCBL_13>("TQDNCBL_13");
  RegisterBusinessScreen<TQDNCBL_14>("TQDNCBL_14");
  RegisterBusinessScreen<TQDNCBL_15>("TQDNCBL_15");
}

}  // namespace ovix::shell
