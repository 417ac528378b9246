// Item 12, partnerships and trusts (section 15): the taxpayer's share of the income or
// loss of partnerships (list 894) and trusts (list 895), the deductions against it, the
// credits that came with it, the net income from working from partnerships, and the
// additional information on trusts (and, as screen 303, managed funds) that passed on
// other tax credits. Each table screen shows and unlocks its own columns of the shared list.
#include <QTableWidget>
#include <algorithm>

#include "screens/business/BusinessScreens.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace partnershipstrusts_cpp {

constexpr const char* kPartnershipsCaption = PartnershipsCaption;
constexpr const char* kTrustsCaption = TrustsCaption;
constexpr const char* kBothCaption = "12 - Income - Partnerships and Trusts";
constexpr int kPartnerships = 894, kTrusts = 895;

// What a No to the partnership question deletes: the shared list 894 itself, the work income total
// 2275 and the item's other fields. The array's length is deduced by InstallAnswers, so a field
// can be added here without changing a count.
constexpr int kPartnershipFields[] = {146, 151, 419, 420, 820, 821, 894, 896, 898,
                                      899, 900, 1226, 1227, 1228, 1229, 2275, 2037, 1567};
// The counterpart for trusts. Besides list 895 it holds 1574 to 1577, the list and the three
// totals that the additional information screen writes for trusts.
constexpr int kTrustFields[] = {147, 421, 822, 823, 903, 907, 1568, 1569, 895, 1570, 1571, 1573, 1574, 1575, 1576, 1577};

// Amount columns: whole dollars of income or loss, deductions, and credits with cents.
#define INCOME "|2|1|11|0|F|F||T||||-1|0|F|F|"
#define DEDUCTION "|2|1|8|0|F|F||F||||-1|0|F|F|"
#define CREDIT "|2|1|11|0|F|F|2|F||||-1|0|F|F|"

// Columns are addressed by number throughout: the views choose them, StoreShares totals them and
// TQ10_11 uses column 14. "Not used" at 10 keeps 11 to 14 in their places, so it cannot simply be
// dropped. The 15 entries also match the row width of 15 that the work income check passes on.
const std::vector<std::string> kPartnershipColumns = {
    "Partnership name\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Primary production\rincome or loss" INCOME,
    "Non-primary production\rincome or loss" INCOME,
    "PP landcare and water\rfacility expenses" DEDUCTION,
    "PP non-commercial loss\rfrom a prior year" DEDUCTION,
    "PP other\rdeductions" DEDUCTION,
    "NPP landcare and water\rfacility expenses" DEDUCTION,
    "NPP non-commercial loss\rfrom a prior year" DEDUCTION,
    "NPP other\rdeductions" DEDUCTION,
    "Share of credit for tax\rwithheld - ABN/TFN not quoted" CREDIT,
    "Not used" CREDIT,
    "Share of franking\rcredits" CREDIT,
    "Share of TFN amounts\rwithheld" CREDIT,
    "Share of credit for foreign\rresident withholding" CREDIT,
    "Net income from working\rfrom the partnership" INCOME,
};
// The layout differs from the partnerships' list: there are no prior-year loss columns, so "PP
// other deductions" is 4 here and 5 there. Sources() in TQ10_08 walks this list in steps of 13
// cells and reads the trustee credit at offset 11, so a change of columns has to be carried over
// to it.
const std::vector<std::string> kTrustColumns = {
    "Trust name\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Primary production\rincome or loss" INCOME,
    "Non-primary production\rincome or loss" INCOME,
    "PP landcare and water\rfacility expenses" DEDUCTION,
    "PP other\rdeductions" DEDUCTION,
    "NPP landcare and water\rfacility expenses" DEDUCTION,
    "NPP other\rdeductions" DEDUCTION,
    "Share of credit for tax\rwithheld - ABN not quoted" CREDIT,
    "Not used" CREDIT,
    "Share of franking\rcredits" CREDIT,
    "Share of TFN amounts\rwithheld" CREDIT,
    "Share of credit for tax\rpaid by trustee" CREDIT,
    "Share of credit for foreign\rresident withholding" CREDIT,
};
#undef INCOME
#undef DEDUCTION
#undef CREDIT

const std::vector<std::string> kEntrepreneursNote = {
    "If you are in the simplified tax system, a distribution from a partnership or trust that carries on a business "
    "in it may entitle you to the entrepreneurs tax offset: Ovix asks about it with the tax offsets."};

// Where the name of each partnership or trust of the list is typed: on the first of its
// tables, with the share of its income or loss.
std::string NameOrigin(int field) {
  const bool partnership = field == kPartnerships;
  return std::string("each ") + (partnership ? "partnership" : "trust") +
         "'s name is typed with your share of its income or loss, in the first table of \"" +
         (partnership ? kPartnershipsCaption : kTrustsCaption) + "\".";
}

// The list field read as a flat list of cells (empty when it holds none).
StringList CellsOf(const TXGrid* grid) {
  // The cells are copied into a list of the caller's own, which can then be passed on by address.
  const auto cells = GetGridRows(grid->Rows(), grid->ColCount());
  return StringList(cells.begin(), cells.end());
}

// ---- the two questions ----

class TShareQuestion : public TIncomeScreen {
 public:
  TShareQuestion(QWidget* owner, const char* caption, int help) : TIncomeScreen(owner, caption, help, TAnswerKind::YesNo) {}
  // Derived constructors call this last, so that the note comes below the question's own text.
  void AddEntrepreneursNote(TScreenBuilder& b) {
    b.gap(6);
    b.note(tlkAttention, kEntrepreneursNote)->setObjectName("EntrepreneursLbl");
  }
  // Yes goes on to the item's table; No deletes the item's fields (asking first), runs
  // `deleted` when they went (the totals they fed), and moves on by `noMove` whatever the
  // answer.
  template <std::size_t N>
  void InstallAnswers(const int (&fields)[N], std::function<void()> deleted, std::function<void()> noMove) {
    // The callbacks are captured by value because the handler outlives this call. The field array
    // is captured by reference, which holds only for arrays with static storage, such as the two
    // at the top of the file; a local array would dangle.
    AnswerHandler = [this, &fields, deleted, noMove](QObject* sender) {
      if (IsYes(sender)) {
        ++InterviewSubScreen;
        FlagEntrepreneursOffsetData();
      } else if (IsNo(sender)) {
        // When the deletion does not go ahead, the totals and the review mark are left alone,
        // since the data they describe is still there. When it does, deleted() runs after the
        // fields have gone, so it works from what remains.
        if (DeleteItemData(fields, static_cast<int>(N), true)) {
          deleted();
          UnmarkForReview(GetReviewKey());
          FlagEntrepreneursOffsetData();
        }
        noMove();
      } else {
        // A sender that is neither Yes nor No leaves the interview where it is; the jump below is
        // skipped.
        return;
      }
      // The branches above only move the section and sub-screen. The jump itself is made once,
      // here, from their final values.
      GotoScreen(InterviewSection, InterviewSubScreen);
    };
  }
};

class TQ10_02 : public TShareQuestion {
 public:
  explicit TQ10_02(QWidget* owner) : TShareQuestion(owner, kPartnershipsCaption, 680) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Were you a partner in a partnership that derived income, made a loss, or received a share of "
             "credits?<.>",
             "", "Answer Yes also when the partnership's distribution to you was nil."});
    AddEntrepreneursNote(b);
  }
  void FormShow() override {
    // A No adds 4 to the sub-screen, from 2 to 6, passing over the partnership tables to the trust
    // question. That is also where the tables lead when they are finished. Changing the number of
    // screens between the two means changing this step.
    InstallAnswers(
        kPartnershipFields,
        [this] {
          TotalPartnershipTrustCredits();
          OfferToDeleteDeferredLosses(this);
        },
        [] { InterviewSubScreen += 4; });
  }
};

class TQ10_06 : public TShareQuestion {
 public:
  explicit TQ10_06(QWidget* owner) : TShareQuestion(owner, kTrustsCaption, 626) {
    TScreenBuilder b(this);
    Question = Text(b, {"<s1><S12;T1>Did you receive a distribution of income, a share of credits or a primary "
                        "production loss from a trust?<.>",
                        "<s2><S12;T1>Other than the distribution already included in the Managed Funds section, did "
                        "you receive a distribution of income, a share of credits or a primary production loss from "
                        "a trust?<.>"});
    Question->setObjectName("QuestionLbl");
    Detail = b.note(tlkNone, {"<s1>Include distributions of family, unit and deceased estate trusts.",
                              "<s2>The distributions of the managed funds you entered in the Managed Funds section "
                              "are already included at this item: do not enter them again."});
    Detail->setObjectName("DetailLbl");
    // With managed fund distributions already entered, both labels switch to section 2, which
    // tells the user not to enter them again. Question and detail must be switched together or
    // they would contradict each other. The choice is made while the screen is being built.
    if (HasDistributionIncome()) {
      SetLabelSections(2, {Question, Detail});
      Detail->SetKind(tlkAttention);
    } else {
      SetLabelSections(1, {Question, Detail});
      Detail->SetKind(tlkNone);
    }
    AddEntrepreneursNote(b);
  }
  void FormShow() override {
    // Trusts are the last question of this section, so No moves to the first screen of the next
    // one instead of skipping a number of sub-screens.
    InstallAnswers(kTrustFields, [] { UpdatePartnershipTrustTotals(); },
                   [] {
                     ++InterviewSection;
                     InterviewSubScreen = 1;
                   });
  }
  TTextLbl* Question = nullptr;
  TTextLbl* Detail = nullptr;
};

// ---- the table screens ----

// What one table screen shows of its list.
struct TShareView {
  const char* caption;
  int help;
  int field;
  std::vector<int> columns;  // visible and editable, column 0 first
  // True for the tables after the first of each list: a name is typed once, with the income, and
  // later tables show it beside their own columns.
  bool nameReadOnly;
  int enterColumn;           // the column made current when the table is entered (-1: none)
  // The section of the notes shown until a column is entered. It has to be one of the <sN> numbers
  // used in notes.
  int initialSection;
  // Turns a grid column into the number of its section in notes. The numbering is each view's own:
  // column 3 is section 1 for the partnership deductions, while column 9 is section 9 for their
  // credits.
  std::function<int(int column)> sectionOf;
  std::vector<std::string> text;
  std::vector<std::string> notes;  // the attention label, one section per column
};

class TShareTable : public TIncomeScreen {
 public:
  // One constructor serves all the table screens, and the view supplies whatever differs. The grid
  // is always built with the full set of columns of its list; narrowing it to the view is done
  // afterwards by hiding columns, so the column numbers stay the same on each screen.
  TShareTable(QWidget* owner, const TShareView& view) : TIncomeScreen(owner, view.caption, view.help, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, view.text);
    const auto& display = view.field == kPartnerships ? kPartnershipColumns : kTrustColumns;
    Grid = b.table(view.field, display, 170);
    Grid->setObjectName("XGrid1");
    // The amounts share the room beside the name; where they are too many for it the table
    // scrolls, each column wide enough for the longest word of its title ("non-commercial").
    const int share = 400 / static_cast<int>(view.columns.size() - 1);
    for (int c = 0; c < Grid->ColCount(); ++c) {
      const bool shown = std::find(view.columns.begin(), view.columns.end(), c) != view.columns.end();
      if (!shown) {
        // A hidden column is locked as well, yet its cells stay in the grid. That is what lets a
        // screen total columns it does not show.
        Grid->setColumnHidden(c, true);
        Grid->SetColumnReadOnly(c);
      } else {
        // The 400 is divided among the columns other than the name: two give 200 each and four
        // give 100. Six would give 66, below the limit of 90, so they take 115 each and the table
        // scrolls. The division needs a view with at least one column besides the name.
        Grid->setColumnWidth(c, c == 0 ? 190 : share >= 90 ? share : 115);
      }
    }
    if (view.nameReadOnly) {
      Grid->SetColumnReadOnly(0);
      // Tells the user where the locked name can be changed, which is the first table of the same
      // list.
      Grid->SetColumnOrigin(0, NameOrigin(view.field));
    }
    Help = b.note(tlkAttention, view.notes);
    Help->setObjectName("AttentionLbl");
    Help->SetCurrentSection(view.initialSection);
    // Done after both the grid and the label exist, since it ties the two together.
    LinkColumnHelp(Grid, Help, view.sectionOf);
    Grid->EnterColumn = view.enterColumn;
  }
  Extended Total(int column) const { return Grid->ColumnTotal(column); }
  TXGrid* Grid = nullptr;
  TTextLbl* Help = nullptr;
};

class TPartnershipTable : public TShareTable {
 public:
  using TShareTable::TShareTable;
  // Each of the three tables stores the complete set of totals, not just those of the columns it
  // shows, so a change on one screen never leaves the shares half updated. Column 10 is not used,
  // and column 14 is stored separately by TQ10_11.
  void StoreShares() {
    PartnershipShares p;
    p.ppAmount = Total(1);
    p.nppAmount = Total(2);
    p.ppLandcare = Total(3);
    p.ppDeferredLoss = Total(4);
    p.ppOtherDeductions = Total(5);
    p.nppLandcare = Total(6);
    p.nppDeferredLoss = Total(7);
    p.nppOtherDeductions = Total(8);
    p.abnCredit = Total(9);
    p.frankingCredit = Total(11);
    p.tfnAmount = Total(12);
    p.foreignResidentCredit = Total(13);
    SetPartnershipShareFields(p);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // The review mark is taken off by the first table only; the two that follow belong to the
      // same item.
      if (InterviewScreenId == 1503) UnmarkForReview(GetReviewKey());
      StoreShares();
      // 1503 and 1504 step to the next table. After 1505, the last, a resident older than 54 goes
      // to 11 for the net income from working and anyone else to 6, the trust question: at 55 the
      // screen is shown, at 54 it is skipped.
      if (InterviewScreenId != 1505) ++InterviewSubScreen;
      else InterviewSubScreen = IsResident() && AgeAtEndOfYear() > 54 ? 11 : 6;
    };
  }
};

class TQ10_11 : public TShareTable {
 public:
  using TShareTable::TShareTable;
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      SetFieldVal(2275, Total(14));
      // Rejoins the path of those who were not asked for this income, at the trust question.
      InterviewSubScreen = 6;
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Cleared of an earlier refusal first, so that a table since corrected, or a move back, is
      // not held by the old result.
      ScreenValid = true;
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      const StringList cells = CellsOf(Grid);
      // The check receives the whole list as flat cells, so it needs the row width. The 15 is the
      // number of entries in kPartnershipColumns and must change with it.
      if (PartnershipWorkIncomeComplete(&cells, 15)) return;
      ScreenValid = false;
      ShowMessageBox("Please enter the amount of your income from working from partnership. If none of your "
                     "partnership distribution\rrelates to income from working type '0'",
                     mtError, cbOK);
      Grid->setFocus();
    };
  }
};

class TTrustTable : public TShareTable {
 public:
  TTrustTable(QWidget* owner, const TShareView& view) : TShareTable(owner, view) {
    // Recognises the deductions view by its shape: three columns, of which the second is 4. The
    // income view has three as well, but its second is 1. Changing the columns of kTrustDeductions
    // would therefore switch this handler off without any error.
    if (view.columns.size() == 3 && view.columns[1] == 4) {
      // The landcare cells of a row are emptied by every edit of this screen.
      QObject::connect(Grid, &QTableWidget::itemChanged, Grid, [this](QTableWidgetItem* item) {
        // Changes to columns 3 and 5 are ignored because the loop below makes them itself; without
        // this test each SetCell would start the handler again. A null item has no row to work on.
        if (!item || item->column() == 3 || item->column() == 5) return;
        for (int c : {3, 5}) {
          if (!Grid->Cell(c, item->row() + 1).empty()) Grid->SetCell(c, item->row() + 1, "");
        }
      });
    }
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      if (InterviewScreenId == 1507) UnmarkForReview(GetReviewKey());
      // As with the partnerships, each table stores all the totals, including those of hidden
      // columns. The numbers follow kTrustColumns, where 8 is not used, so the franking credit is
      // 9 here and not 11.
      TrustShares t;
      t.ppAmount = Total(1);
      t.nppAmount = Total(2);
      t.ppLandcare = Total(3);
      t.ppOtherDeductions = Total(4);
      t.nppLandcare = Total(5);
      t.nppOtherDeductions = Total(6);
      t.abnCredit = Total(7);
      t.frankingCredit = Total(9);
      t.tfnAmount = Total(10);
      t.otherTaxCredits = Total(11);
      t.foreignResidentCredit = Total(12);
      SetTrustShareFields(t);
      if (InterviewScreenId != 1509) {
        // Read after the shares have been stored. Trunc drops the cents, so 0.99 counts as nothing
        // and ends the section, while 1.00 goes on to the additional information.
        ++InterviewSubScreen;
      } else if (Trunc(GetFieldVal(907)) <= 0) {
        // These are the list and the three totals of the additional information screen. As that
        // screen is being passed over, what an earlier visit left in them is removed.
        for (int f : {1574, 1575, 1576, 1577}) ClearField(f);
        ++InterviewSection;
        InterviewSubScreen = 1;
      } else {
        ++InterviewSubScreen;
      }
    };
  }
};

// ---- 1510 and 303, the additional information ----

constexpr const char* kSituations[] = {"Non-resident trust", "Legal disability", "Non-resident beneficiary"};

// One class asks the same details for trusts and, in section 3, for managed funds. On showing,
// Sources collects names and credits from what was entered earlier and Reconcile fits the rows to
// them. The user adds situation and share, CheckRows tests the rows on leaving, and Answer sums
// the credits by situation and passes the rows to the beneficiary list.
class TQ10_08 : public TIncomeScreen {
 public:
  // The section is tested directly for the caption and help because the base class is initialised
  // before managedFunds_; the member has no value yet at that point.
  explicit TQ10_08(QWidget* owner)
      : TIncomeScreen(owner, InterviewSection == 3 ? ManagedFundsCaption : kBothCaption,
                      InterviewSection == 3 ? 583 : 149, TAnswerKind::Next),
        managedFunds_(InterviewSection == 3) {
    const int field = managedFunds_ ? 1563 : 1574;
    const std::string word = managedFunds_ ? "Managed Fund" : "Trust";
    // The field must hold a list before the grid is built on it. One that already does is kept,
    // and with it the situations and shares entered earlier.
    if (!FieldHoldsList(field)) ResetFieldAs(field, dtList);
    TScreenBuilder b(this);
    b.text({"<T1>Additional information for each " + word + " that passed on other tax credits<.>",
            "For each " + word + ", choose the situation that applies and enter your share of the income to which "
            "the credits relate. The name and the credits come from what you entered."});
    // The choices offered for the situation must read exactly as in kSituations, because Answer
    // compares the text of the cell with those strings. A change of wording in one place only
    // would leave the credits out of the totals.
    Grid = b.grid(field, 4,
                  {"Name of " + word + "\r\n(Sent to the Fiscora)|2|0|30|0|T|F|0|||||-1|0|F|F|",
                   "Situation|2|0|24|0|F|T|0||||3|1|3|Non-resident trust|Legal disability|Non-resident "
                   "beneficiary|F|F|",
                   "Share of income|2|1|8|0|F|F||F||||-1|0|F|F|",
                   "Other tax credits|2|1|11|0|T|F|2|F||||-1|0|F|F|"},
                  605, 170, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    SetColumnWidths(Grid, {200, 170, 100, 110});
    if (managedFunds_) {
      const std::string statement =
          std::string("each fund's name and its credits for tax paid by the trustee (12S) are typed with its "
                      "statement, on the screen \"") +
          ManagedFundsCaption + "\".";
      // Origins are given for columns 0 and 3, which Reconcile fills from earlier entries. The
      // situation and the share are typed here, so theirs are blank.
      Grid->SetColumnOrigins({statement, "", "", statement});
    } else {
      Grid->SetColumnOrigins({NameOrigin(kTrusts),
                              "",
                              "",
                              std::string("your share of each trust's credit for tax paid by the trustee is typed in "
                                          "the table of its credits, on the screen \"") +
                                  kTrustsCaption + "\"."});
    }
    Help = b.note(tlkAttention,
                  {"<s1>The name is the one you entered for the " + word + "; it is sent to Fiscora.",
                   "<s2>Choose the situation: a non-resident trust, a beneficiary under a legal disability, or a "
                   "non-resident beneficiary.",
                   "<s3>Your share of the income to which the other tax credits relate.",
                   "<s4>The credits for tax paid by the trustee, as you entered them.",
                   "<s5>For a managed fund, the situation is the one shown on the fund's statement."});
    Help->setObjectName("AttentionLbl");
    const bool mf = managedFunds_;
    LinkColumnHelp(Grid, Help, [mf](int column) { return mf && column == 2 ? 5 : column + 1; });
  }
  void FormShow() override {
    Help->SetCurrentSection(1);
    LeaveCheckHandler = [this](QObject*, bool&) { CheckRows(); };
    AnswerHandler = [this](QObject*) { Answer(); };
    // Runs at each showing, so names and credits changed on earlier screens since the last visit
    // reach this table before the user sees it.
    Reconcile(Sources());
  }

  // One trust or fund as entered elsewhere. The name is what Reconcile matches rows by, and the
  // amount is its credit for tax paid by the trustee.
  struct Source {
    std::string name;
    Extended amount;
  };
  std::vector<Source> Sources() const {
    std::vector<Source> out;
    if (managedFunds_) {
      const WorksheetEntryList* list = WorksheetEntries(799);
      const int rows = WorksheetMaxRowKey(799);
      for (int k = 1; k <= rows; ++k) {
        // The row has to be loaded before its name and credits are read from fields 739 and 715;
        // the two reads take whatever row was loaded last.
        LoadWorksheetListRow(list, k);
        out.push_back({GetFieldStr(739), GetFieldVal(715, true)});
      }
    } else if (const StringList* trusts = GetFieldLst(kTrusts)) {
      // The list is flat, 13 cells to a trust. With 26 cells the rows start at 0 and 13 and their
      // credits are at 11 and 24. The bound requires a whole row, so the read at offset 11 stays
      // inside the list and an incomplete tail is ignored.
      for (std::size_t r = 0; r + 13 <= trusts->size(); r += 13) {
        // A blank or unreadable credit becomes 0, and Reconcile gives no row to a source whose
        // amount is 0.
        out.push_back({Trim((*trusts)[r]), StrToFloatDef(Trim((*trusts)[r + 11]), 0)});
      }
    }
    return out;
  }
  // The rows follow the sources: stale rows go, each source with credits keeps or gets one.
  void Reconcile(const std::vector<Source>& sources) {
    if (sources.empty()) {
      Grid->ClearRows();
      return;
    }
    // Goes from the last row up, because deleting a row moves those below it; counting upwards
    // would step over the row that takes its place.
    for (int r = Grid->rowCount(); r >= 1; --r) {
      if (Grid->IsRowEmpty(r)) continue;
      const std::string name = Grid->Cell(0, r);
      // A row stays only while some source has both its name and a credit other than zero.
      // Renaming a trust therefore drops its old row, along with the situation and share typed in
      // it.
      const bool current = std::any_of(sources.begin(), sources.end(),
                                       [&](const Source& s) { return s.amount != 0 && s.name == name; });
      if (!current) Grid->DeleteRow(r);
    }
    // Marks the rows already given to a source, indexed from 1 like the grid, hence the extra
    // element. It keeps two sources of the same name apart: with "Family Trust" entered twice, the
    // first takes one row and the second has to find another.
    std::vector<bool> used(static_cast<std::size_t>(Grid->rowCount()) + 1, false);
    for (const Source& s : sources) {
      if (s.amount == 0) continue;
      int row = 0;
      for (int r = 1; r <= Grid->rowCount() && row == 0; ++r) {
        if (!used[static_cast<std::size_t>(r)] && Grid->Cell(0, r) == s.name) row = r;
      }
      // With no row of that name free, the first unclaimed row without a name is taken before the
      // table is made longer.
      for (int r = 1; r <= Grid->rowCount() && row == 0; ++r) {
        if (!used[static_cast<std::size_t>(r)] && Trim(Grid->Cell(0, r)).empty()) row = r;
      }
      if (row == 0) {
        row = Grid->rowCount() + 1;
        // Makes room for the appended row; without it the assignment at the end of the loop would
        // write past the vector.
        used.resize(static_cast<std::size_t>(row) + 1, false);
      }
      Grid->SetCell(0, row, s.name);
      // Only the name and the credits are written, so a kept row retains its situation and share.
      // The amount is refreshed even when the name matched, since the credit may have changed.
      Grid->SetCell(3, row, FormatFloat("0.00", s.amount));
      used[static_cast<std::size_t>(row)] = true;
    }
  }
  void CheckRows() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      // A row without a name belongs to no source and is not tested. In a named row all the other
      // cells must be filled, and the first one that falls short ends the check with a single
      // message.
      if (Trim(Grid->Cell(0, r)).empty()) continue;
      if (Trim(Grid->Cell(1, r)).empty() || Trim(Grid->Cell(2, r)).empty() || Trim(Grid->Cell(3, r)).empty()) {
        ScreenValid = false;
        ShowMessageBox("All columns must be completed ", mtError, cbOK);
        Grid->setFocus();
        return;
      }
    }
  }
  void Answer() {
    double total = 0, legalDisability = 0, nonResident = 0;
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      if (Grid->Cell(3, r).empty()) continue;
      const double credits = static_cast<double>(StrToFloatDef(Trim(Grid->Cell(3, r)), 0));
      const std::string situation = Grid->Cell(1, r);
      // Credits count toward the total only under the second and third situations. With 100 for
      // legal disability, 40 for a non-resident beneficiary and 25 for a non-resident trust, the
      // fields receive 140, 100 and 40.
      if (situation == kSituations[1]) {
        legalDisability += credits;
        total += credits;
      } else if (situation == kSituations[2]) {
        nonResident += credits;
        total += credits;
      }
    }
    // The order is total, legal disability, non-resident beneficiary, and the three writes below
    // depend on it. Funds and trusts have separate fields, so the two uses of the screen do not
    // overwrite each other.
    const int fields[3] = {managedFunds_ ? 1555 : 1575, managedFunds_ ? 2072 : 1576, managedFunds_ ? 1566 : 1577};
    SetFieldVal(fields[0], total);
    SetFieldVal(fields[1], legalDisability);
    SetFieldVal(fields[2], nonResident);
    const StringList rows = CellsOf(Grid), none;
    if (managedFunds_) {
      // The list is built from two sets of rows, trusts first and managed funds second. This
      // screen holds one of them and passes an empty list for the other.
      BuildBeneficiaryList(&none, &rows);
      ++InterviewSubScreen;
    } else {
      BuildBeneficiaryList(&rows, &none);
      ++InterviewSection;
      InterviewSubScreen = 1;
    }
  }
  TXGrid* Grid = nullptr;
  TTextLbl* Help = nullptr;

 private:
  // Fixed when the screen is built. Answer itself moves InterviewSection on, so the later steps
  // rely on this member and not on the current section.
  bool managedFunds_;
};

// ---- the views ----

const TShareView kPartnershipIncome = {
    kPartnershipsCaption, 681, kPartnerships, {0, 1, 2}, false, -1, 1, [](int c) { return c + 1; },
    {"<T1>Your share of the income or loss of each partnership<.>",
     "Enter each partnership's name and your share of its primary production (PP) and non-primary production (NPP) "
     "income or loss. Show a loss with a minus sign."},
    {"<s1>The partnership's name: it is not sent to Fiscora.",
     "<s2>Your share of the partnership's primary production income or loss.",
     "<s3>Your share of the partnership's non-primary production income or loss."}};
// Columns 3 to 8 map to sections 1 to 6 by taking away 2. The name column gives -2, which is no
// section of these notes.
const TShareView kPartnershipDeductions = {
    kPartnershipsCaption, 50, kPartnerships, {0, 3, 4, 5, 6, 7, 8}, true, 3, 1, [](int c) { return c - 2; },
    {"<T1>Deductions against your partnership income<.>",
     "Enter the deductions that relate to your share of each partnership's income."},
    {"<s1>Landcare and water facility expenses you paid against primary production income.",
     "<s2>A non-commercial loss of an earlier year from the partnership's primary production activity.",
     "<s3>Other deductions against the primary production income.",
     "<s4>Landcare and water facility expenses you paid against non-primary production income.",
     "<s5>A non-commercial loss of an earlier year from the non-primary production activity.",
     "<s6>Other deductions against the non-primary production income."}};
// Here the sections carry the column numbers themselves, so the mapping returns the column
// unchanged. Number 10 is missing because that column is not used.
const TShareView kPartnershipCredits = {
    kPartnershipsCaption, 149, kPartnerships, {0, 9, 11, 12, 13}, true, 9, 9, [](int c) { return c; },
    {"<T1>Your share of the partnerships' credits<.>",
     "Enter your share of the credits shown on each partnership's distribution statement."},
    {"<s9>Your share of the tax withheld because the partnership did not quote its ABN or TFN.",
     "<s11>Your share of the franking credits of franked dividends the partnership received.",
     "<s12>Your share of the TFN amounts withheld from the partnership's interest or dividends.",
     "<s13>Your share of the credits for foreign resident withholding."}};
// Column 14 is the only one with a note. The name gives 0, which matches no section.
const TShareView kWorkIncome = {
    kPartnershipsCaption, 683, kPartnerships, {0, 14}, true, -1, 1, [](int c) { return c == 14 ? 1 : 0; },
    {"<T1>Net income from working<.>",
     "For the mature age worker tax offset: enter the part of each partnership distribution that is income from "
     "your own work in the partnership's business. Type 0 when none of it is."},
    {"<s1>Your net income from working: the share of the partnership's income that comes from your own work, less "
     "the deductions against it."}};
const TShareView kTrustIncome = {
    kTrustsCaption, 626, kTrusts, {0, 1, 2}, false, -1, 1, [](int c) { return c + 1; },
    {"<T1>Your share of the income or loss of each trust<.>",
     "Enter each trust's name and your share of its primary production (PP) and non-primary production (NPP) income "
     "or loss. Show a loss with a minus sign."},
    {"<s1>The trust's name: it is not sent to Fiscora.",
     "<s2>Your share of the trust's primary production income or loss.",
     "<s3>Your share of the trust's non-primary production income or loss."}};
// Columns 4 and 6 lead to sections 2 and 4. Section 5 is the general hint shown at the start, and
// neither amount column leads to it. TTrustTable recognises this view by its list of columns.
const TShareView kTrustDeductions = {
    kTrustsCaption, 81, kTrusts, {0, 4, 6}, true, 3, 5, [](int c) { return c - 2; },
    {"<T1>Deductions against your trust income<.>",
     "Enter the deductions that relate to your share of each trust's income."},
    {"<s2>Deductions against your share of the trust's primary production income.",
     "<s4>Deductions against your share of the trust's non-primary production income.",
     "<s5>Enter the deductions that relate to each distribution; leave a cell blank when there is none."}};
// Taking away 6 turns columns 7 and 9 to 12 into sections 1 and 3 to 6; section 2 would belong to
// the unused column 8.
const TShareView kTrustCredits = {
    kTrustsCaption, 149, kTrusts, {0, 7, 9, 10, 11, 12}, true, 7, 1, [](int c) { return c - 6; },
    {"<T1>Your share of the trusts' credits<.>",
     "Enter your share of the credits shown on each trust's distribution statement."},
    {"<s1>Your share of the tax withheld because the trust did not quote its ABN.",
     "<s3>Your share of the franking credits of franked dividends the trust received.",
     "<s4>Your share of the TFN amounts withheld from the trust's interest or dividends.",
     "<s5>Your share of the credit for tax paid by the trustee.",
     "<s6>Your share of the credits for foreign resident withholding."}};

// Registers one table class under several names, each with its own view. The factory keeps the
// name pointer and a reference to the view and uses them whenever a screen is created, so both
// must last as long as the registration: string literals and the constants above do, a temporary
// view would not.
template <class T>
void RegisterView(const char* name, const TShareView& view) {
  RegisterScreenClass(name, [name, &view](QWidget* owner) {
    auto* s = new T(owner, view);
    // The class name is set before AfterCreate runs, so it is already there for whatever that step
    // does.
    s->ClassName = name;
    s->AfterCreate();
    return static_cast<TChildForm*>(s);
  });
}

}  // namespace partnershipstrusts_cpp

// The three partnership tables share one class and so do the three trust tables; the view and the
// current screen number tell them apart. TQ10_11 has its own class for its check and its single
// total, and TQ10_08 needs no view because it chooses its texts and fields itself.
void RegisterPartnershipTrustScreens() {
  using namespace partnershipstrusts_cpp;
  RegisterIncomeScreen<TQ10_02>("TQ10_02");
  RegisterIncomeScreen<TQ10_06>("TQ10_06");
  RegisterView<TPartnershipTable>("TQ10_03", kPartnershipIncome);
  RegisterView<TPartnershipTable>("TQ10_05", kPartnershipDeductions);
  RegisterView<TPartnershipTable>("TQ10_14a", kPartnershipCredits);
  RegisterView<TQ10_11>("TQ10_11", kWorkIncome);
  RegisterView<TTrustTable>("TQ10_10", kTrustIncome);
  RegisterView<TTrustTable>("TQ10_12", kTrustDeductions);
  RegisterView<TTrustTable>("TQ10_14", kTrustCredits);
  RegisterIncomeScreen<TQ10_08>("TQ10_08");
}

}  // namespace ovix::shell
