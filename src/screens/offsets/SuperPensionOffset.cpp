// Item T4, the superannuation annuity and pension offset: the question (5706), the offset
// worked out row by row on the table of Australian pensions and annuities of income item
// 7 (5707), and the screen for a return without such income (5708).
#include <QTableWidget>
#include <memory>

#include "screens/deductions/DeductionScreens.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/OffsetCalculations.h"
#include "store/ReturnTotals.h"

namespace ovix::shell {

namespace superpensionoffset_cpp {

constexpr const char* kCaption = SuperPensionOffsetCaption;
constexpr int kHelp = 220;
// Table 408 is stored as one flat list, row after row, with ten cells to a row: the cell in column
// c of row r, both counted from 0, is at r * 10 + c.
constexpr int kTable = 408, kColumns = 10;
// The numbers are positions in kDisplay, in SuperPensionOffsetOrigins() and in the stored rows.
// Inserting or moving a column means changing all of these together, and tables already stored
// would no longer line up.
enum Column { kDescription = 0, kReceived = 1, kTax = 2, kEligible = 3, kUpp = 4, kDeathOrDisability = 5,
              kProportion = 6, kStarted = 7, kAfter55 = 8, kOffset = 9 };

// One entry for each column, in the order of Column. The \r in a title breaks it over two lines,
// which goes with TitleLines = 2 on the grid.
const std::vector<std::string> kDisplay = {
    "Description|2|0|30|1900|T|F|0|||||-1|0|F|F|",
    "Amount\rReceived|2|1|8|1900|T|F||F||||-1|0|",
    "Tax\rDeducted|2|1|10|1532|T|F||F||||-1|0|",
    "Eligible Amount\rbefore UPP|2|1|10||F|F||F||||-1|0|F|F|",
    "UPP|2|1|10|1900|T|F||F||||-1|0|F|F|",
    "Death or\rDisability|2|0|1||F|F|1|Y,N||||-1|0|F|F|",
    "Proportion of\rTax Offset|2|1|7|1536|F|F|5|F|0|1||-1|0|F|F|",
    "Date\rStarted|2|2|30|1538|F|F||-1|0|",
    "Amt Recd\rafter 55|2|1|10|1539|F|F||F||||-1|0|F|",
    "Tax\rOffset|2|1|10||F|F||F||||-1|0|F|T|",
};

// An entered proportion of 0 is kept as the zero-entered marker and shown as 0.
constexpr const char* kStoredZero = "0.00110";
// ShowProportion() puts this in place of the stored form and ConvertForStorage() turns it back.
// Both compare the whole text, so a change in the number of decimals would make the match fail.
constexpr const char* kShownZero = "0.00000";

constexpr const char* kProportionMessage =
    "You must enter a value between 0 and 1 in the column headed \"Proportion of tax offset\".";
constexpr const char* kEligibleTooHigh =
    "The amount shown in the \"Eligible Amount before UPP\" cannot\r\nexceed the amount shown in the \"Amount "
    "Received\" column.\r\n\r\nPlease check and re-enter the \"Eligible Amount before UPP\"";
constexpr const char* kEligibleFirst =
    "You must enter an amount into the column headed \"Eligible Amount before UPP\".\r\nPlease read the additional "
    "text on this screen.";
constexpr const char* kUnder55 =
    "As you were aged less than 55 and this is not a death or disabilty pension you cannot claim a tax offset.";

TOffsetScreenDesc Screen(TAsk ask, bool prev, std::vector<std::string> text) {
  TOffsetScreenDesc s = Describe(kCaption, kHelp, ask, std::move(text));
  s.prev = prev;
  return s;
}

// The fraction is cut off, not rounded: an age of 54.9 counts as 54, so the tests against 55 turn
// on the birthday itself.
int WholeYearsAt(int date) { return static_cast<int>(Trunc(AgeAtDate(date))); }

// An edit arrives through itemChanged, has its row worked out by WorkOutRow(), and Total() then
// puts the sum into field 499 and the label. Grid->Cell() and the methods here count rows from 1,
// while Qt's signals and setCurrentCell() count from 0, hence the + 1 and - 1 throughout. Columns
// count from 0 in both.
class TQ39_04a : public TOffsetScreen {
 public:
  TQ39_04a(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(4);
    Grid = b.grid(kTable, kColumns, kDisplay, 605, 150);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    // The tax column is hidden but keeps its place, so the column numbers still hold and its cell
    // still goes into the working out of the row.
    Grid->setColumnHidden(kTax, true);
    Grid->SetColumnOrigins(SuperPensionOffsetOrigins());
    // Each row's pension stays named while the table scrolls to the columns on its right.
    Grid->SetFixedColumns(2);
    KeepUnnamedRowsEmpty(Grid);
    // The numbers in <s1> to <s6> are the sections that ShowColumnHelp() selects, so the two have
    // to be kept in step.
    Help = b.helpNote(
        {"<s1>Enter Y in the Death or Disability column for a death or disability pension, else N. Without a death or "
         "disability pension there is no offset before you are 55.",
         "<s2>Enter the part of the amount received that qualifies for the offset, before the undeducted purchase "
         "price (UPP) is taken off. ComSuper recipients find it on their payment summary.",
         "<s3>The proportion is 1 unless a reasonable benefit limit determination says otherwise.",
         "<s4>As you were 55 or younger on 30 June <V99998>, enter the proportion your fund gave you; it is 1 unless a "
         "reasonable benefit limit determination says otherwise.",
         "<s5>Enter the date the pension or annuity started, or 1 July <V99998> if it started earlier.",
         "<s6>Enter only the amount paid to you on or after your 55th birthday."});
    TotalLbl = Text(b, {"Ovix has calculated the tax offset you are entitled to claim is <V1>"});
    // The label asks for <V1> through this callback. TotalText therefore has to be set before the
    // label is laid out again, which is the order Total() follows.
    TotalLbl->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) {
      if (id == 1) tag = TotalText;
    };
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int col) { CellClicked(row + 1, col); });
    // The frame fills the table cell by cell before FormShow works every row out: a row is
    // worked out as its cells change only after that, so that viewing a stored table never
    // writes the total of a half-filled one (nor marks the return modified).
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      // Busy goes along with every cell the class writes itself. Without this test, writing a
      // row's results back would count as an edit and start the working out again.
      if (item && !Busy && Shown) CellChanged(item->row() + 1);
    });
    Grid->OnExitCell = [this](int, int row, int&, int&, bool&) { ShowProportion(row); };
    Grid->EnterColumn = kDeathOrDisability;
  }

  void FormShow() override {
    // Edits count from here on. The writes further down still do not set off CellChanged(),
    // because they go through SetCell() and its Busy flag.
    Shown = true;
    Help->SetCurrentSection(1);
    // The age has to be known first: it decides which columns are kept below and how CellChanged()
    // and CellClicked() treat a row.
    Age = PensionOffsetAge();
    if (Age != PensionAge::Turned55) {
      // Only a taxpayer who turned 55 during the year needs the start date and the amount after 55.
      for (int col : {kStarted, kAfter55}) {
        Grid->SetColumnReadOnly(col);
        // The cells are emptied, not just hidden, and before the rows are worked out below.
        // Otherwise a date or amount stored under another age would still enter the offset without
        // being visible.
        for (int r = 1; r <= Grid->rowCount(); ++r) SetCell(col, r, "");
        Grid->setColumnHidden(col, true);
      }
    }
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      ShowProportion(r);
      WorkOutRow(r);
    }
    // One total after the loop is enough, and it leaves the label to be laid out once instead of
    // for each row.
    Total();
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // Before the table is stored: an entered 0 goes back to its stored form.
  void ConvertForStorage() {
    // The stored form is put in before the row is worked out, so the offset kept with the table
    // comes from the same cells that are stored. A row refused here has its eligible amount
    // emptied and the loop goes on to the next.
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      if (Grid->Cell(kProportion, r) == kShownZero) SetCell(kProportion, r, kStoredZero);
      WorkOutRow(r);
    }
    Total();
  }

  TXGrid* Grid = nullptr;

 private:
  void SetCell(int col, int row, const std::string& text) { SetGridCell(Grid, Busy, col, row, text); }
  bool Blank(int col, int row) const { return Grid->IsCellEmpty(col, row); }

  void ShowProportion(int row) {
    // Rows count from 1, so a lower number given on leaving a cell is passed over. An entered 0
    // arrives as 0.00110 and is shown as 0.00000.
    if (row >= 1 && Grid->Cell(kProportion, row) == kStoredZero) SetCell(kProportion, row, kShownZero);
  }

  // The offset of one row; false when its eligible amount was refused.
  bool WorkOutRow(int row) {
    // The row is worked out on a copy of its ten cells. WorkOutPensionOffsetRow() changes that
    // copy, and the grid gets it back only when the amounts were accepted.
    std::vector<std::string> cells(kColumns);
    for (int c = 0; c < kColumns; ++c) cells[static_cast<std::size_t>(c)] = Grid->Cell(c, row);
    const PensionRowOutcome outcome = WorkOutPensionOffsetRow(cells);
    if (outcome.eligibleAboveReceived) {
      // On a refusal the eligible amount is emptied and the cursor put there. The other cells keep
      // what they had, including an offset from before.
      ShowInfo(kEligibleTooHigh);
      SetCell(kEligible, row, "");
      Grid->setCurrentCell(row - 1, kEligible);
      Grid->setFocus();
      return false;
    }
    for (int c = 0; c < kColumns; ++c) SetCell(c, row, cells[static_cast<std::size_t>(c)]);
    return true;
  }

  // Field 499 is the column's total in whole dollars (halves to even).
  void Total() {
    // The sum is rounded, not the rows: two offsets of 10.40 make 20.80 and give 21, where
    // rounding each first would give 20. A sum of 102.50 gives 102 and one of 103.50 gives 104.
    SetFieldVal(499, static_cast<Extended>(Round(Grid->ColumnTotal(kOffset))));
    const std::string text = FormatMoney(GetFieldVal(499), 0);
    // The label draws nothing else that changes: it is laid out again only for a new total.
    if (TotalShown && text == TotalText) return;
    TotalText = text;
    TotalShown = true;
    TotalLbl->Relayout();
    TotalLbl->update();
  }

  void WorkOutAll() {
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      // The first refused row ends the pass, so that one message is shown at a time. Field 499 and
      // the label then keep their previous total.
      if (!WorkOutRow(r)) return;
    }
    Total();
  }

  void CellChanged(int row) {
    // For someone who turned 55 in the year, the amount after 55 means nothing without a start
    // date. Both it and the offset are emptied before the row is worked out, so that removing the
    // date takes its results away too.
    if (Age == PensionAge::Turned55 && Blank(kStarted, row)) {
      SetCell(kAfter55, row, "");
      SetCell(kOffset, row, "");
    }
    if (WorkOutRow(row)) Total();
  }

  // Takes the row from 1 and the column from 0. The steps build on each other: the eligible amount
  // is demanded first, then come the notices for the clicked column, and the whole table is worked
  // out last.
  void CellClicked(int row, int col) {
    // The cell the table is entered at was not picked: its column's help shows, nothing is
    // asked or emptied.
    if (Grid->EnteredNotPicked()) {
      ShowColumnHelp(col);
      return;
    }
    // For a pension with a name and an amount received, the columns to the right wait for the
    // eligible amount. A click on UPP (4) then shows the message, empties the clicked cell and
    // moves to column 3, while clicks on columns 0 to 3 pass.
    if (!Blank(kDescription, row) && !Blank(kReceived, row) && Blank(kEligible, row) && col > kEligible) {
      ShowInfo(kEligibleFirst);
      SetCell(col, row, "");
      Grid->setCurrentCell(row - 1, kEligible);
      return;
    }
    ShowColumnHelp(col);
    // The notice for someone under 55 does not stop anything; the click is handled further below.
    // In the other branch the date is tested for validity before it is converted, so the default
    // of 0 is not what decides the age. A start at 54.9 years counts as 54 and keeps the amount
    // after 55.
    if (Age == PensionAge::Under55 && col == kProportion && Trim(Grid->Cell(kDeathOrDisability, row)) == "N") {
      ShowInfo(kUnder55);
      Grid->setFocus();
    } else if (Age == PensionAge::Turned55 && col == kAfter55 && !InvalidDateText(Grid->Cell(kStarted, row)) &&
               WholeYearsAt(dates::StrToDateDef(Trim(Grid->Cell(kStarted, row)), 0)) >= 55) {
      SetCell(kAfter55, row, "");  // the whole pension counts from its start
    }
    // This is a reminder and changes no cell. It is LeaveCheck() that holds the user on the screen
    // while the proportion is missing.
    if (col > kProportion && Blank(kProportion, row) && !Blank(kEligible, row)) {
      ShowInfo(kProportionMessage);
      Grid->setFocus();
    }
    WorkOutAll();
  }

  void ShowColumnHelp(int col) {
    switch (col) {
      case kEligible: Help->SetCurrentSection(2); break;
      case kDeathOrDisability: Help->SetCurrentSection(1); break;
      case kProportion:
        // The age on the last day of the previous income year picks the text: 55 gives section 4,
        // which asks for the fund's own proportion, and 56 gives section 3.
        Help->SetCurrentSection(WholeYearsAt(LastYearEndDate()) <= 55 ? 4 : 3);
        break;
      case kStarted: Help->SetCurrentSection(5); break;
      case kAfter55: Help->SetCurrentSection(6); break;
      // Columns without a section of their own leave the last help text standing.
      default: break;
    }
  }

  void LeaveCheck() {
    // Going back is not held up by an unfinished row.
    if (WalkingBack()) return;
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      bool anything = false;
      // Everything from the eligible amount rightwards counts as a sign that the row is in use,
      // the worked-out offset included. A named pension with just a Y for death or disability is
      // thus refused until it has a proportion, while one with nothing in these columns passes.
      for (int c = kEligible; c < kColumns; ++c) anything = anything || !Blank(c, r);
      if (!anything || (Blank(kDescription, r) && Blank(kEligible, r))) continue;
      if (!Blank(kProportion, r)) continue;
      ShowInfo(kProportionMessage);
      // Clearing ScreenValid is what refuses the leaving; the message alone would not. The cursor
      // goes to the start of the first row found, and later rows are not looked at.
      ScreenValid = false;
      Grid->setCurrentCell(r - 1, kDescription);
      Grid->setFocus();
      return;
    }
  }

  TTextLbl* Help = nullptr;
  TTextLbl* TotalLbl = nullptr;
  std::string TotalText;
  bool TotalShown = false;  // the label has been laid out with TotalText
  // Holds the real age group only once FormShow() has run; until then it is just a starting value.
  PensionAge Age = PensionAge::Under55;
  bool Shown = false;
  // Set around the class's own cell writes, by way of SetGridCell().
  bool Busy = false;
};

}  // namespace superpensionoffset_cpp

const std::vector<std::string>& SuperPensionOffsetColumns() { return superpensionoffset_cpp::kDisplay; }

const std::vector<std::string>& SuperPensionOffsetOrigins() {
  // The list is built at the first call and kept, so the reference returned stays valid and the
  // grid can be given it at any time.
  static const std::vector<std::string> origins = [] {
    const std::string pension = std::string("each pension or annuity and its amounts are typed on the screen \"") +
                                OtherPensionsCaption + "\".";
    const std::string offset =
        std::string("it is typed for the tax offset on the screen \"") + SuperPensionOffsetCaption + "\".";
    const std::string upp =
        std::string("the deductible amount of the UPP is typed on the screen \"") + D9Caption + "\".";
    // The texts follow the order of Column: the UPP, at position 4, is typed under D9, and the
    // last text belongs to the offset, which is not typed at all.
    return std::vector<std::string>{
        pension, pension, pension, offset, upp, offset, offset, offset, offset,
        "Ovix works out each row's offset from its amounts, its proportion and your age."};
  }();
  return origins;
}

// The question (5706) leads on Yes to the table (5707) and on No to section 58. The table and the
// screen for a return without such income both continue at 5801.
void RegisterSuperPensionOffsetScreens() {
  using namespace superpensionoffset_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, false,
        {"<T1>Does the income you received from an Australian <C12;T5;J220>superannuation pension or annuity<.;T1> "
         "shown at item 7 qualify for a tax offset?<.>",
         "",
         "The offset may be 15% of all or part of the taxable part of the pension or annuity. If you are not sure, ask "
         "your fund."});
    s.yes = [] { GotoScreenId(5707); };
    s.no = [] {
      // The table's columns are touched only when DeleteItemFields() reports true. The move to
      // section 58 follows in either case.
      if (DeleteItemFields({499}, true)) {
        // The item's columns of the pensions table go with it.
        if (const StringList* rows = GetFieldLst(kTable); FieldHoldsList(kTable)) {
          // The stored list is reached through a const pointer, so a copy is changed and its
          // ownership passed to the store afterwards. The old pointer is not used again after
          // that.
          auto list = std::make_unique<StringList>(*rows);
          for (std::size_t r = 0; r * kColumns < list->size(); ++r) {
            if (Trim((*list)[r * kColumns]).empty()) continue;
            // The description, amount received, tax and UPP stay, since they are typed for item 7
            // and D9 and are not this item's to remove.
            for (int c : {kEligible, kDeathOrDisability, kProportion, kStarted, kAfter55, kOffset}) {
              const std::size_t at = r * kColumns + static_cast<std::size_t>(c);
              // The last row may be shorter than ten cells: the offset of the third row is at 2 *
              // 10 + 9 = 29, which a list of 25 cells does not have.
              if (at < list->size()) (*list)[at].clear();
            }
          }
          SetFieldLst(kTable, std::move(list));
          // The call takes no list, so the changed one has to be in the store before it.
          TotalPensionsAnnuitiesTable();
        }
      }
      GoToSection(58);
    };
    RegisterOffsetScreen("TQ39_03", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, true,
                                 {"Details of pensions and annuities entered at <T1>Income - Item 7<.> are displayed "
                                  "below."});
    s.next = [] {
      auto* screen = dynamic_cast<TQ39_04a*>(CurrentScreen);
      if (screen) {
        // The conversion comes before the storing: it puts the zero marker back and brings the
        // offsets and field 499 up to date, and these are what the store and the recompute should
        // see.
        screen->ConvertForStorage();
        // The recompute reads the table as it now stands.
        StoreBoundControl(screen, screen->Grid);
      }
      SetNextScreen(5801);
      Recalculate();
    };
    RegisterOffsetScreen<TQ39_04a>("TQ39_04a", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, false,
                                 {"<T1>Australian superannuation annuity or pension offset<.>", "",
                                  "You did not show income from an Australian superannuation pension or annuity at "
                                  "<C12;T5;J667>item 7<.>, so you cannot claim this offset."});
    // Field 499 may still hold an offset from when the return did have such income, so it is
    // emptied as soon as the screen shows and before the recompute on Next.
    s.show = [] { ClearField(499); };
    s.next = [] {
      Recalculate();
      SetNextScreen(5801);
    };
    RegisterOffsetScreen("TQ39_04b", s);
  }
}

}  // namespace ovix::shell
