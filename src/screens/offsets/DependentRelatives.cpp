// Item T11, the tax offset for maintaining a parent, a spouse's parent or an invalid
// relative: the question, the dependants with their separate net income and days, the
// shares of the maintenance when somebody else helped, and the offset worked out from
// them; a non-resident gets the screen that says the offset cannot be claimed in place of
// the question. Every way out leads to section 65 (6501). The infrastructure interest
// offset of item T15 (6604) lives here too.
#include <QTableWidget>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/ItemOffsets.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace dependentrelatives_cpp {

constexpr const char* kCaption = "T11 - Tax Offsets - Parent, Spouse's Parent or Invalid Relative";
// kShared is the check that somebody else helped with the maintenance. The result is stored twice,
// in kOffset, which the result screen shows, and in kOffsetCopy; a No on the first question
// removes both.
constexpr int kOffset = 222, kDependants = 480, kShares = 481, kShared = 482, kOffsetCopy = 483;
constexpr int kInterest = 505, kInterestOffset = 506;
constexpr int kNextSection = 65;

// The order and number of these columns are relied on elsewhere: the leave check addresses type,
// income and days as columns 1 to 3, and the shares screen picks out every fourth entry of the
// stored list as a name. A new column means changing both.
const std::vector<std::string> kDependantsDisplay = {
    "Name of Dependant\r(Not sent to the Fiscora)|2|0|30|1780|F|F|0|||||-1|0|F|F|",
    "Type|2|0|1|1781|F|F|1|P,I||||-1|0|F|F|",
    "SNI|2|1|8|1782|F|F||F||||-1|0|F|F|",
    "Number of days|2|1|3|1783|F|F||F|0|365||-1|0|F|F|",
};
// Others is computed from Yours and not typed. The code below addresses the columns as 0, 1 and 2.
const std::vector<std::string> kSharesDisplay = {
    "Name of Dependant\r(Not sent to the Fiscora)|2|0|30||T|F|0|||||-1|0|F|F|",
    "Yours|2|1|3|1791|F|F||F|0|100||-1|0|",
    "Others|2|1|3||T|F||F|0|100||-1|0|",
};

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

// A table whose rows start with the dependant's name: a cell typed into a row without a
// name is emptied again, and the leave check shows its message in an error box with the
// cursor on the cell to complete.
class TNamedRowsScreen : public TOffsetScreen {
 public:
  // The number of columns is taken from the display list, so a table cannot be built with a count
  // that differs from its descriptions.
  TNamedRowsScreen(QWidget* owner, const TOffsetScreenDesc& desc, int field, const std::vector<std::string>& display,
                   int rows)
      : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    Grid = b.grid(field, static_cast<int>(display.size()), display, 605, 190);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->setRowCount(rows);
    // Qt counts rows from 0, while the grid's own cell methods count from 1, hence the + 1. Busy
    // is handed along with the writes made through SetCell, and the handler does nothing while it
    // is set; otherwise emptying a cell would set off the handler again.
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item && !Busy && Grid->IsCellEmpty(0, item->row() + 1)) SetCell(item->column(), item->row() + 1, "");
    });
  }
  TXGrid* Grid = nullptr;

 protected:
  void SetCell(int col, int row, const std::string& text) { SetGridCell(Grid, Busy, col, row, text); }
  bool Named(int row) const { return !Grid->IsCellEmpty(0, row); }
  // The row counts from 1 here and is converted for Qt. Clearing ScreenValid is what keeps the
  // user on the screen; the message alone would not.
  void RefuseAt(int col, int row, const char* message) {
    Grid->setCurrentCell(row - 1, col);
    Grid->setFocus();
    ShowMessageBox(message, mtError, cbOK);
    ScreenValid = false;
  }
  bool Busy = false;
};

// 6402: the dependants.
class TQ42_02 : public TNamedRowsScreen {
 public:
  TQ42_02(QWidget* owner, const TOffsetScreenDesc& desc) : TNamedRowsScreen(owner, desc, kDependants, kDependantsDisplay, 7) {}
  void FormShow() override {
    InstallAnswers();
    // Also when walking back: a dependant needs every column.
    LeaveCheckHandler = [this](QObject*, bool&) {
      struct Required {
        int col;
        const char* message;
      };
      const Required required[] = {{1, "Type column must be completed."},
                                   {2, "SNI column must be completed"},
                                   {3, "Number of days column must be completed"}};
      // Rows without a name are skipped, so unused rows do not block leaving. The first gap found,
      // row by row and from left to right, ends the check. A row with name and type but neither
      // income nor days first gets the SNI message, and the days message only at the next attempt.
      for (int r = 1; r <= Grid->rowCount(); ++r) {
        if (!Named(r)) continue;
        for (const Required& q : required) {
          if (!Grid->IsCellEmpty(q.col, r)) continue;
          RefuseAt(q.col, r, q.message);
          return;
        }
      }
    };
  }
};

// 6404: each dependant's share of the maintenance, the names taken from the dependants.
class TQ42_04 : public TNamedRowsScreen {
 public:
  TQ42_04(QWidget* owner, const TOffsetScreenDesc& desc) : TNamedRowsScreen(owner, desc, kShares, kSharesDisplay, 7) {
    Grid->RowAutoInc = false;
    Grid->EnterColumn = 1;  // Yours
    // One text per column, in column order; Yours has an empty one, as it is typed on this screen.
    Grid->SetColumnOrigins({std::string("each dependant is typed in the table of dependants on the screen before (\"") +
                                kCaption + "\").",
                            "", "Ovix works it out as 100 less your share."});
    Grid->OnKeyUp = [this](int col, int row, QKeyEvent*) { KeyReleased(col, row); };
  }
  void FormShow() override {
    // Showing this screen is what records that somebody helped. The question before it unchecks
    // the field on either answer, so it stays unchecked when this screen is passed over.
    SetFieldChecked(kShared);
    std::vector<std::string> names;
    if (const StringList* dependants = GetFieldLst(kDependants)) {
      // The list holds the table row by row with four cells to a dependant. Two dependants make
      // eight entries, and the names are at 0 and 4.
      for (std::size_t i = 0; i < dependants->size(); i += 4) names.push_back((*dependants)[i]);
    }
    // The table starts with seven rows and grows when there are more dependants, so no name is
    // dropped.
    if (static_cast<int>(names.size()) > Grid->rowCount()) Grid->setRowCount(static_cast<int>(names.size()));
    for (int r = 1; r <= Grid->rowCount(); ++r) {
      if (r <= static_cast<int>(names.size())) {
        SetCell(0, r, names[static_cast<std::size_t>(r - 1)]);
      } else {
        // Rows beyond the last dependant are emptied in all three columns, so the shares of a
        // dependant since removed do not remain there.
        for (int c = 0; c < 3; ++c) SetCell(c, r, "");
      }
    }
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      for (int r = 1; r <= Grid->rowCount(); ++r) {
        // Only Yours is checked. A typed 0 counts as complete, and Others needs no check because
        // it is filled in from Yours.
        if (Named(r) && Grid->IsCellEmpty(1, r)) {
          RefuseAt(1, r, "Yours column must be completed.");
          return;
        }
      }
    };
  }

  // Others is what is left of 100 %, as Yours is typed; a share above 100 is kept at 100.
  void KeyReleased(int col, int row) {
    if (row < 1) return;
    // A share without a dependant has no meaning, so both share columns of an unnamed row are
    // emptied.
    if (!Named(row)) {
      SetCell(1, row, "");
      SetCell(2, row, "");
      return;
    }
    if (col != 1) return;
    long long yours = 0;
    // An empty or unreadable share counts as 0, which makes Others 100 until a number is typed.
    if (!TryStrToInt(Trim(Grid->Cell(1, row)), yours)) yours = 0;
    if (yours > 100) {
      // The rows are copied before the cell is changed, because the note about rewritten cells
      // needs the state to compare with. A typed 150 becomes 100, the note gives the reason for
      // column 1, and Others becomes 0.
      const GridRows before = Grid->Rows();
      SetCell(1, row, "100");
      Grid->NoteRewrittenCells(before, [](int c) { return c == 1 ? "your share is at most 100 per cent." : ""; });
      yours = 100;
    }
    SetCell(2, row, IntToStr(100 - yours));
  }
};

// 6604: the infrastructure interest and its offset.
class TQ42_09 : public TBoxScreen {
 public:
  TQ42_09(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBoxScreen(owner, desc, [](TScreenBuilder& b) {
          TTaxEdit* e = DollarBox(b, kInterest, "Rebatable interest");
          // At the 30% named on the screen, the upper limit of 333330 comes to an offset of 99999.
          e->SetMinMax(0, 333330, true);
          return e;
        }) {
    // The base class has already placed the box, so a second builder puts the label 40 below it.
    TScreenBuilder b(this);
    OffsetLbl = Text(b.at(10, Box->y() + 40), {"<T1>Ovix has worked out your tax offset to be:<.>   <T1><C5><V123><.>"});
    OffsetLbl->setObjectName("OffsetLbl");
    // The offset follows the typing, key by key, instead of waiting for the user to leave the
    // screen.
    OnKeyRelease(Box, [this] { WorkOut(); });
  }
  void FormShow() override {
    // Working it out on showing makes the label and field 506 agree with the box before any key is
    // pressed.
    WorkOut();
    InstallAnswers();
  }
  void WorkOut() {
    // The field must be stored before the label is laid out again, as the label's tag 123 reads
    // the amount from that field.
    SetFieldVal(kInterestOffset, InfrastructureInterestOffset(Box->GetNumValue()));
    OffsetLbl->Relayout();
    OffsetLbl->update();
  }
  TTextLbl* OffsetLbl = nullptr;
};

}  // namespace dependentrelatives_cpp

void RegisterDependentRelativesScreens() {
  using namespace dependentrelatives_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 817,
        {"<T1>Did you maintain a parent, your spouse's parent or an invalid relative in <V99998>-<V99999>?<.>", "",
         "You maintained a dependant if you and the dependant lived together, or if you gave them food, clothing and "
         "lodging or helped them pay their living, medical and education costs.",
         "",
         "You cannot claim the offset for a dependant who was not a resident of Australia, or who was only visiting "
         "Australia."});
    s.yes = [] { GotoScreenId(6402); };
    s.no = [] {
      // Declining the deletion keeps the dependants and their shares as they are.
      if (DeleteItemFields({kOffset, kDependants, kShares, kShared, kOffsetCopy}, true)) UnmarkForReview("TQ42_01");
      GoToSection(kNextSection);
    };
    RegisterOffsetScreen("TQ42_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 64,
        {"<T1>Enter the details for each of your dependants:<.>",
         "Type: <T1>P<.> for a parent or your spouse's parent, <T1>I<.> for an invalid relative. Count only the days "
         "you maintained the dependant while they were a resident of Australia."});
    s.next = [] {
      UnmarkForReview("TQ42_02");
      SetNextScreen(6403);
    };
    RegisterOffsetScreen<TQ42_02>("TQ42_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 94,
        {"<T1>Did another person help you to <C12;T5;J213>maintain<.;T1> your dependant ?<.>", "",
         "If so, you can claim only your part of the tax offset."});
    s.yes = [] {
      SetFieldUnchecked(kShared);
      GotoScreenId(6404);
    };
    // Without a helper the shares have no use, so they are cleared, and the review mark of the
    // shares screen goes too, because that screen is now passed over.
    s.no = [] {
      SetFieldUnchecked(kShared);
      ClearField(kShares);
      UnmarkForReview("TQ42_04");
      GotoScreenId(6405);
    };
    RegisterOffsetScreen("TQ42_03", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 117,
        {"<T1>Enter the percentage proportion of the contribution to the maintenance of the dependant:<.>",
         "For example, if you and another person contributed equally, each of you enters 50 in the Yours column."});
    s.next = [] {
      UnmarkForReview("TQ42_04");
      SetNextScreen(6405);
    };
    RegisterOffsetScreen<TQ42_04>("TQ42_04", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 413,
                                 {"Ovix has worked out your <C12;T5;J196>dependant tax offset<.> to be:   "
                                  "<T1><C5><V1><.>"});
    s.tags = {{1, [] { return DollarsOf(kOffset); }}};
    // The offset is worked out each time the screen is shown, from the two tables and the check
    // that somebody helped. A table that was never filled comes back as a null pointer and is
    // replaced by an empty list. Both result fields are stored before the recompute, so that it
    // takes in the new amount.
    s.show = [] {
      const StringList* dependants = GetFieldLst(kDependants);
      const StringList* shares = GetFieldLst(kShares);
      const Extended total = DependentRelativesOffset(dependants ? *dependants : StringList{},
                                                      shares ? *shares : StringList{}, FieldChecked(kShared));
      SetFieldVal(kOffsetCopy, total);
      SetFieldVal(kOffset, total);
      Recalculate();
    };
    s.next = [] { SetNextScreen(6501); };
    RegisterOffsetScreen("TQ42_05", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 817,
        {"<T1>You cannot claim this tax offset.<.>", "",
         "As you were not an Australian resident for tax purposes, you cannot claim the tax offset for a parent, "
         "spouse's parent or invalid relative.",
         "", "Ovix will now take you to the next section."});
    // The offset is removed as soon as the screen appears, without waiting for the user to move
    // on.
    s.show = [] { ClearField(kOffset); };
    s.next = [] { SetNextScreen(6501); };
    RegisterOffsetScreen("TQ42_NON", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        "T15 - Tax Offsets - Other Tax Offsets", 839, TAsk::Next,
        {"<T1>Enter the amounts of eligible rebatable interest you received from the land transport facilities tax "
         "offset scheme and interest from infrastructure borrowings.<.>",
         "", "The tax offset is 30% of the interest."});
    s.tags = {{123, [] { return DollarsOf(kInterestOffset); }}};
    s.next = [] { SetNextScreen(6605); };
    RegisterOffsetScreen<TQ42_09>("TQ42_09", s);
  }
}

}  // namespace ovix::shell
