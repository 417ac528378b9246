// Item T14, the entrepreneurs' tax offset (6551 to 6557): whether the taxpayer was a sole
// trader in the simplified tax system (STS) or received distributions from partnerships
// or trusts that were STS taxpayers, the sole trader's turnover and net STS income, which
// entities were STS taxpayers and the taxpayer's share of each, the table from which the
// offset is worked out, or why there is none. The group goes on to item T15 (6601).
#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/EntrepreneursOffsetTables.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace entrepreneursoffset_cpp {

// Routes the taxpayer through a branching group of screens, ending either at a worked-out offset
// or at a numbered reason for having none. Screen constructors rebuild the tables they show,
// FormShow installs the answers and, where there is one, the leave check, and the handlers
// registered at the end choose the next screen. The screens share their data through numbered
// store fields, so each branch deletes the fields that its route no longer supports. Turnovers
// typed on the current screen are read from its boxes or grid, those of earlier screens from the
// store.
constexpr const char* kCaption = "T14 - Tax Offsets - Entrepreneurs Tax Offset";
constexpr int kHelp = 455;
constexpr int kReason = 2116, kGroupTurnover = 2120, kAnnualTurnover = 2121, kDeductions = 2122,
              kNetStsIncome = 2123, kDescription = 2119, kEntities = 2110, kAnyStsEntity = 2111, kShares = 2112,
              kCalculation = 2114, kTotal = 2115, kDataFlag = 2124;

// Where the entities of the tables come from: the partnerships and trusts of item 12.
std::string EntityOrigin() {
  return std::string("Ovix lists each partnership and trust with an amount at item 12, where they are typed (\"") +
         PartnershipsCaption + "\", \"" + TrustsCaption + "\").";
}

// Reasons of the last screen (field 2116).
enum Reason : std::uint8_t { kNoIncome = 1, kNotElected = 2, kTurnoverTooLarge = 3, kNoStsEntity = 4 };

// Grid columns count from zero and data rows from one. AnyYes and LeaveCheck of 6554 read the
// answer in column 2, so a column added before it means changing both.
const std::vector<std::string> kEntityDisplay = {
    "Type of entity|2|0|8||T|F|0|||||-1|0|F|T|",
    "Entity name|2|0|8||T|F|0|||||-1|0|F|T|",
    "STS taxpayer (Yes/No)|2|0|3|0|F|T|1|Y,E,S,N,O|||3|1|2|YES|NO|F|F|",
};
// Columns 2 and 3 hold what the taxpayer types. The help sections, the exit check, the leave check
// and AnyTurnoverBelowLimit of 6555 all use these positions.
const std::vector<std::string> kShareDisplay = {
    "Entity Type|2|0|11|0|T|F|0|||||-1|0|F|T|",
    "Entity Name|2|0|30|0|T|F|0|||||-1|0|F|T|",
    "Net STS income (your share)|2|1|14|0|F|F||F||||-1|0|F|F|",
    "STS group turnover|2|1|14|0|F|F||F||||-1|0|F|F|",
};
const std::vector<std::string> kCalculationDisplay = {
    "Entity Name|2|0|100||F|F|1|||||-1|0|F|T|",
    "Type of Entity|2|0|11||F|F|1|||||-1|0|F|T|",
    "STS Group Turnover|2|1|14|0|F|F||F||||-1|0|T|T|",
    "Net STS income (your share)|2|1|14|0|F|F||F||||-1|0|T|T|",
    "Tax Offset|2|1|14|0|F|F|2|F||||-1|0|F|T|",
};

// The sole trader's fields, the entities' tables, and what the lodgment file is given.
const std::initializer_list<int> kSoleTraderFields = {2119, 2120, 2121, 2122, 2123};
// The calculation table 2114 goes with the entity tables, as its rows are partly drawn from them.
const std::initializer_list<int> kEntityFields = {2110, 2111, 2112, 2114};
// Everything the item stores except the reason 2116, which the handlers of 6551 clear on their own
// so that it goes even when the user keeps the rest.
const std::initializer_list<int> kItemFields = {2115, 2105, 2107, 2108, 2109, 2119, 2120, 2121, 2122,
                                                2123, 2110, 2111, 2112, 2114, 2124, 2125};

constexpr const char* kWorkForward =
    "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next question.";
constexpr const char* kGroupTurnoverEmpty = "STS Group Turnover must be completed to proceed.";
constexpr const char* kGroupTurnoverZero =
    "STS Group Turnover must be greater than zero. For sole traders who are not grouped, this equals your STS Annual "
    "Turnover.\r\nSee the hyperlink on this page for further information about STS Group turnover.";
constexpr const char* kAnnualTurnoverEmpty = "STS Annual Turnover must be completed to proceed.";
constexpr const char* kAnnualTurnoverTooSmall =
    "The annual turnover you entered is less than the net business income you declared in your return.\r\nPlease "
    "check that you have entered the correct amount.";
constexpr const char* kAnswerEveryEntity = "You must indicate for all entities in the table if they are STS taxpayers";
constexpr const char* kTurnoverAboveZero =
    "STS Group Turnover must be greater than zero. Click on the More button\r\nfor further information about STS Group "
    "turnover.";
constexpr const char* kCompleteEveryEntity =
    "Net STS income and STS group turnover must be completed for all entities to proceed.";

// Opens whatever position InterviewSection and InterviewSubScreen hold at the time of the call, so
// it has to come after the GoTo function that chooses the destination. Here only the Yes and No
// handlers of 6551 use it; the Next handlers stop at the GoTo call.
void ShowPosition() { GotoScreen(InterviewSection, InterviewSubScreen); }

// On to the calculation, or to the reason screen when the group turnover is $75,000 or more.
void GoToCalculationBelowLimit(Extended groupTurnover) {
  // The limit itself already fails: 74,999 goes on to the calculation, 75,000 to the reason screen
  // with reason 3.
  if (groupTurnover >= EntrepreneursTurnoverLimit) GoToEntrepreneurs08(kTurnoverTooLarge);
  else GoToEntrepreneurs07();
}

bool RowEmpty(const TXGrid* grid, int row) { return grid->IsRowEmpty(row); }
// Blank or non-numeric text counts as 0. A caller that must tell an empty cell from a small amount
// has to test for emptiness first, as AnyTurnoverBelowLimit does.
Extended EntityCellAmount(const TXGrid* grid, int col, int row) { return StrToFloatDef(Trim(grid->Cell(col, row)), 0); }

// 6552: the explanation; walking back past it is refused once the offset has data.
class TQEntrepreneurs02 : public TOffsetScreen {
 public:
  TQEntrepreneurs02(QWidget* owner, const TOffsetScreenDesc& desc)
      : TOffsetScreen(owner, desc), CreatedAs(InterviewScreenId) {}
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going forward is never held up here. Going back is refused when the calculation table, the
      // group turnover or the entity table has data; any one of the three is enough.
      if (!WalkingBack() || !AnyFieldHasData({kCalculation, kGroupTurnover, kEntities})) return;
      ShowInfo(kWorkForward);
      // Undoes the step back: the screen's own number returns to the history, the direction is
      // reset to forward, and ScreenValid is set to false to refuse the leaving. Leaving out one
      // of these would let the navigation state disagree with the screen still shown.
      ScreenHistory.push_back(CreatedAs);
      FrameWnd->NavigatingBack = false;
      ScreenValid = false;
    };
  }
  // The screen number is kept from construction because InterviewScreenId is shared and may have
  // moved on by the time the leave check needs to put this screen back in the history.
  const int CreatedAs;
};

// 6553: the sole trader's turnover, deductions and net STS income.
class TQEntrepreneurs05 : public TOffsetScreen {
 public:
  TQEntrepreneurs05(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // The activity is copied into field 2119 afresh each time the screen is built, before the box
    // on that field is made. The box is read-only, so a change has to come from whatever
    // GetBusinessActivity reads.
    SetFieldStr(kDescription, GetBusinessActivity());
    TScreenBuilder b = Below(6);
    Description = b.edit(kDescription, "Main business activity", 300);
    Description->setReadOnly(true);
    b.gap(6);
    GroupTurnover = DollarBox(b, kGroupTurnover, "STS group turnover");
    b.gap(6);
    AnnualTurnover = DollarBox(b, kAnnualTurnover, "STS annual turnover");
    b.gap(6);
    Deductions = DollarBox(b, kDeductions, "Allowable deductions attributable to the STS annual turnover");
    // Deductions stay closed until an annual turnover is present, since they are only meaningful
    // as a subtraction from it. AmountsChanged opens and closes the box afterwards.
    Deductions->setEnabled(false);
    b.gap(6);
    NetIncome = DollarBox(b, kNetStsIncome, "Net STS income");
    NetIncome->setReadOnly(true);
    b.gap(10);
    Attention = b.helpNote(
        {"<s1>Your STS group turnover is your STS annual turnover together with that of every business grouped "
         "with yours. Without grouped businesses it equals your STS annual turnover.",
         "<s2>Your STS annual turnover is the total ordinary income your business earned in the ordinary course "
         "of carrying on the business, less GST.",
         "<s3>Enter the deductions that relate to earning your STS annual turnover."});
    Attention->hide();
    // The two read-only boxes are watched as well, because entering either of them has to hide the
    // help left over from the box before.
    for (QWidget* box : std::initializer_list<QWidget*>{Description, GroupTurnover, AnnualTurnover, Deductions, NetIncome}) {
      box->installEventFilter(this);
    }
    // Connected only after every box exists, because AmountsChanged touches all three of the
    // annual turnover, deductions and net income boxes. The flag tells it whether the annual
    // turnover changed, which is the only change that may open or close the deductions.
    QObject::connect(AnnualTurnover, &QLineEdit::textChanged, this, [this] { AmountsChanged(true); });
    QObject::connect(Deductions, &QLineEdit::textChanged, this, [this] { AmountsChanged(false); });
  }

  void FormShow() override {
    // The textChanged connection reports only later edits, so the state for a turnover already in
    // the box is set here.
    Deductions->setEnabled(!Trim(AnnualTurnover->ValueText()).empty());
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // The group turnover as typed (the answer comes before the screen is stored).
  Extended GroupTurnoverTyped() { return GroupTurnover->GetNumValue(); }

  QLineEdit* Description = nullptr;
  TTaxEdit* GroupTurnover = nullptr;
  TTaxEdit* AnnualTurnover = nullptr;
  TTaxEdit* Deductions = nullptr;
  TTaxEdit* NetIncome = nullptr;
  TTextLbl* Attention = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      // Sections 1 to 3 match the s1 to s3 texts of the help note. Any other watched box gives 0,
      // which hides the note.
      const int section = watched == GroupTurnover ? 1 : watched == AnnualTurnover ? 2 : watched == Deductions ? 3 : 0;
      if (section > 0) {
        Attention->SetCurrentSection(section);
        Attention->Relayout();
      }
      Attention->setVisible(section > 0);
    }
    // The event is always handed on, so the box still gets its normal focus handling.
    return TOffsetScreen::eventFilter(watched, e);
  }

 private:
  static Extended Amount(TTaxEdit* box) {
    const Extended v = box->GetNumValue();
    // Anything under half a cent, negative values included, counts as zero, so that an empty or
    // zero box adds nothing to the subtraction. For example 0.004 becomes 0, while 0.01 is kept.
    return v < 0.005L ? 0 : v;
  }

  void AmountsChanged(bool annualChanged) {
    // Without an annual turnover there is no net income to show, so the box is emptied instead of
    // showing zero.
    if (!Trim(AnnualTurnover->ValueText()).empty()) {
      const Extended net = Amount(AnnualTurnover) - Amount(Deductions);
      // A loss is shown as zero, stored as ZeroMarker so that it differs from an empty box.
      // Turnover 40,000 less deductions 15,000 gives 25,000; turnover 10,000 less deductions
      // 12,000 gives the marker.
      NetIncome->SetNumValue(net > 0 ? net : ZeroMarker);
      if (annualChanged) Deductions->setEnabled(true);
    } else {
      NetIncome->SetValueText("");
      if (annualChanged) Deductions->setEnabled(false);
    }
  }

  void LeaveCheck() {
    // Going back is allowed with incomplete amounts. Going forward, the tests run in order and
    // stop at the first failure, so the user sees one message and is sent to one box.
    if (WalkingBack()) return;
    if (Trim(GroupTurnover->ValueText()).empty()) {
      RefuseLeaving(this, kGroupTurnoverEmpty, GroupTurnover);
    } else if (GroupTurnover->GetNumValue() == ZeroMarker) {
      RefuseLeaving(this, kGroupTurnoverZero, GroupTurnover);
    } else if (Trim(AnnualTurnover->ValueText()).empty()) {
      RefuseLeaving(this, kAnnualTurnoverEmpty, AnnualTurnover);
    } else if (AnnualTurnover->GetNumValue() < SumFields({387, 163, 164})) {
      RefuseLeaving(this, kAnnualTurnoverTooSmall, AnnualTurnover);
    }
  }
};

// 6554: which partnerships and trusts were STS taxpayers.
class TQEntrepreneurs03 : public TOffsetScreen {
 public:
  TQEntrepreneurs03(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // The entity table is rebuilt before the grid on field 2110 is made, so that the grid opens on
    // the current partnerships and trusts.
    BuildStsEntityList();
    TScreenBuilder b = Below(6);
    Grid = b.grid(kEntities, 3, kEntityDisplay, 560, 220);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    Grid->SetColumnOrigins({EntityOrigin(), EntityOrigin()});
  }
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }
  // Some entity of the table is answered Yes.
  bool AnyYes() const {
    // Reads the grid and not the store, because the Next handler needs the answers before the
    // screen is stored. Empty rows are skipped.
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      if (!RowEmpty(Grid, row) && IsStsYes(Grid->Cell(2, row))) return true;
    }
    return false;
  }
  TXGrid* Grid = nullptr;

 private:
  void LeaveCheck() {
    bool anyAnswer = false;
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      if (RowEmpty(Grid, row)) continue;
      // One answered row is enough to set anyAnswer. Going forward, the first unanswered entity
      // stops the check; going back, gaps are accepted and the loop runs on to learn whether there
      // was any answer at all.
      if (!Grid->IsCellEmpty(2, row)) {
        anyAnswer = true;
      } else if (!WalkingBack()) {
        ShowInfo(kAnswerEveryEntity);
        ScreenValid = false;
        Grid->setFocus();
        return;
      }
    }
    // With no answer given, the table holds only names that were listed automatically. The rows
    // are cleared because 6552 refuses to be walked back past while field 2110 has data.
    if (WalkingBack() && !anyAnswer) Grid->ClearRows();
  }
};

// 6555: the taxpayer's share of each STS entity's net STS income and its group turnover.
class TQEntrepreneurs06 : public TOffsetScreen {
 public:
  TQEntrepreneurs06(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // Has to run before the grid is made, for the entities shown here follow from the Yes answers
    // of 6554.
    BuildStsShareList();
    TScreenBuilder b = Below(6);
    Grid = b.grid(kShares, 4, kShareDisplay, 605, 180);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    const std::string answered = std::string("the entities are those answered Yes on the screen before (\"") +
                                 kCaption + "\").";
    Grid->SetColumnOrigins({answered, answered});
    b.gap(8);
    Attention = b.helpNote(
        {"<s1>Enter your share of the entity's net STS income, as the partnership or trust statement shows it.",
         "<s2>Enter the entity's STS group turnover: its STS annual turnover together with that of every business "
         "grouped with it."});
    Attention->hide();
    // The help of the column entered, or clicked while it is the current one.
    const auto explain = [this](int col) {
      const int section = col == 2 ? 1 : col == 3 ? 2 : 0;
      if (section > 0) {
        Attention->SetCurrentSection(section);
        Attention->Relayout();
      }
      Attention->setVisible(section > 0);
    };
    Grid->OnEnterCell = [explain](int col, int) { explain(col); };
    // Clicking the cell that is already current need not raise OnEnterCell, so clicks are followed
    // too. Qt passes the row first and the column second, the reverse of the grid's own handlers.
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [explain](int, int col) { explain(col); });
    Grid->OnExitCell = [this](int col, int row, int&, int&, bool& enterExit) {
      // An empty turnover may be left for now; the leave check catches it when the user moves
      // forward. Only the turnover column is tested here.
      if (col != 3 || Grid->IsCellEmpty(3, row)) return;
      long long turnover = 0;
      // Accepts whole numbers from 1 upwards. Both 0 and text that is not a whole number bring the
      // message, and setting enterExit to false keeps the user in the cell.
      if (TryStrToInt(Trim(Grid->Cell(3, row)), turnover) && turnover >= 1) return;
      ShowInfo(kTurnoverAboveZero);
      enterExit = false;
    };
  }
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      for (int row = 1; row <= Grid->rowCount(); ++row) {
        // A row passes when it is empty or has both amounts. The first row lacking either one
        // stops the move forward, with a single message.
        if (RowEmpty(Grid, row) || (!Grid->IsCellEmpty(2, row) && !Grid->IsCellEmpty(3, row))) continue;
        ShowInfo(kCompleteEveryEntity);
        ScreenValid = false;
        Grid->setFocus();
        return;
      }
    };
  }
  // Some entity's group turnover is below $75,000.
  bool AnyTurnoverBelowLimit() const {
    // Cells without a turnover are skipped, since EntityCellAmount would read them as 0 and so as
    // below the limit.
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      if (!RowEmpty(Grid, row) && !Grid->IsCellEmpty(3, row) &&
          EntityCellAmount(Grid, 3, row) < EntrepreneursTurnoverLimit)
        return true;
    }
    return false;
  }
  TXGrid* Grid = nullptr;
  TTextLbl* Attention = nullptr;
};

// 6556: the table the offset is worked out from. The offsets rest on the tax of the
// return as it stands: the estimate is worked out before the recompute fills them.
class TQEntrepreneurs07 : public TOffsetScreen {
 public:
  TQEntrepreneurs07(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // The order of these steps matters. The table's rows must exist before the first recompute,
    // which brings the return up to date for the estimate; the second recompute then fills in the
    // offsets from the estimated tax, and the lodgment rows are made last so that they take the
    // final figures.
    BuildOffsetCalculationList();
    Recalculate();
    // The estimate is an optional service; when none is installed the step is skipped and the two
    // recomputes still run.
    if (Services().runTaxEstimate) Services().runTaxEstimate();
    Recalculate();
    BuildOffsetLodgmentRows();
    ClearField(kDataFlag);
    TScreenBuilder b = Below(4);
    Grid = b.grid(kCalculation, 5, kCalculationDisplay, 605, 200);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    Grid->SetColumnOrigins(std::vector<std::string>(
        5, "Ovix works out this table from your business and the entities and amounts on the screens before."));
    b.gap(8);
    Total = Text(b, {"Your total Entrepreneurs Tax Offset is <T1><V2115><.>."});
  }
  TXGrid* Grid = nullptr;
  TTextLbl* Total = nullptr;
};

// 6557: why there is no offset. What the offset left for the lodgment file goes.
class TQEntrepreneurs08 : public TOffsetScreen {
 public:
  TQEntrepreneurs08(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    const long long reason = GetFieldInt(kReason);
    // Reasons 1 to 4 select the text section of the same number, so the enum and the s1 to s4
    // texts must stay in step. Any other stored value, such as 7, falls back to section 0, the
    // general refusal.
    TextLbl1->SetCurrentSection(reason >= 0 && reason <= 4 ? static_cast<int>(reason) : 0);
    TextLbl1->Relayout();
    // Removes the results without asking. The entity table, the shares and the sole trader's
    // amounts are not in this list, so they survive a visit here unless the handler that led here
    // deleted them.
    DeleteItemFields({2105, 2107, 2108, 2109, kAnyStsEntity, kCalculation, kTotal, kDataFlag, 2125}, false);
  }
};

TOffsetScreenDesc Screen(TAsk ask, std::vector<std::string> text) {
  return Describe(kCaption, kHelp, ask, std::move(text));
}

}  // namespace entrepreneursoffset_cpp

// Each block describes one screen, attaches its handlers and registers it under its name. Every
// handler returns at once when the user is walking back, so only forward moves delete data or
// choose a route.
void RegisterEntrepreneursOffsetScreens() {
  using namespace entrepreneursoffset_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo,
        {"<T1>Were you in the simplified tax system (STS) or<.>", "",
         "<T1>Did you receive a distribution from a partnership or a trust that was in the STS?<.>", "",
         "To work out the entrepreneurs tax offset Ovix needs your STS election, made at the simplified tax system "
         "questions, and the income of item 12 (partnerships and trusts), item 13 (personal services income) or "
         "item 14 (business income). Complete them before you answer."});
    s.yes = [] {
      if (WalkingBack()) return;
      ClearField(kReason);
      // Either kind of income is enough to go on. With neither, any amounts left from an earlier
      // pass are deleted without asking before the reason screen is chosen.
      if (HasBusinessOrPSIIncome() || HasPartnershipOrTrustAmounts()) {
        GotoScreenId(6552);
        return;
      }
      DeleteItemFields(kSoleTraderFields, false);
      DeleteItemFields(kEntityFields, false);
      GoToEntrepreneurs08(kNoIncome);
      ShowPosition();
    };
    s.no = [] {
      if (WalkingBack()) return;
      // The reason goes whatever the answer; declining the deletion keeps the item's data
      // (and its review mark), and the interview moves on all the same.
      ClearField(kReason);
      if (DeleteItemFields(kItemFields, true)) UnmarkForReview("TQEntrepreneurs01");
      GoToOtherTaxOffsets();
      ShowPosition();
    };
    RegisterOffsetScreen("TQEntrepreneurs01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"<T1>The entrepreneurs tax offset<.>", "",
         "A small business in the simplified tax system (STS) with an STS group turnover of $50,000 or less gets a "
         "tax offset of 25% of the income tax on its business income. Above $50,000 the offset is phased out, and it "
         "ceases at $75,000.",
         "",
         "The STS group turnover of a business is its STS annual turnover together with that of the businesses grouped "
         "with it: businesses controlled by the same people, or connected with each other. The offset of a partnership "
         "or a trust that was an STS taxpayer is shared by its partners or beneficiaries."});
    s.next = [] {
      if (WalkingBack()) return;
      // The sole trader's screen needs both business or personal services income and one of the
      // two elections.
      if (HasBusinessOrPSIIncome() && (ElectedToEnterSTS() || ElectedToContinueInSTS())) {
        GoToEntrepreneurs05();
        return;
      }
      DeleteItemFields(kSoleTraderFields, false);
      // Without the sole trader route, partnership or trust amounts can still lead to an offset.
      // For example, a trader with no election but with a trust distribution goes to 6554; without
      // the distribution the result is reason 2.
      if (HasBusinessOrPSIIncome() && !HasPartnershipOrTrustAmounts()) {
        DeleteItemFields(kEntityFields, false);
        GoToEntrepreneurs08(kNotElected);
      } else {
        GoToEntrepreneurs03();
      }
    };
    RegisterOffsetScreen<TQEntrepreneurs02>("TQEntrepreneurs02", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"<T1>Your business in the simplified tax system<.>",
         "Enter your <C12;T5;J455>STS group turnover<.>, your STS annual turnover and the deductions that relate to "
         "it; Ovix works out your net STS income."});
    s.next = [] {
      if (WalkingBack()) return;
      if (HasPartnershipOrTrustAmounts()) {
        GoToEntrepreneurs03();
        return;
      }
      // No partnerships or trusts remain, so old entity answers must not reach the calculation.
      // The calculation table needs no deletion here, as 6556 rebuilds it and 6557 removes it.
      DeleteItemFields({kEntities, kAnyStsEntity, kShares}, false);
      auto* screen = dynamic_cast<TQEntrepreneurs05*>(CurrentScreen);
      GoToCalculationBelowLimit(screen ? screen->GroupTurnoverTyped() : 0);
    };
    RegisterOffsetScreen<TQEntrepreneurs05>("TQEntrepreneurs05", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"<T1>The partnerships and trusts that paid you a distribution<.>",
         "Mark each entity in the table as an STS taxpayer or not by choosing Yes or No in the last column."});
    s.next = [] {
      if (WalkingBack()) return;
      auto* screen = dynamic_cast<TQEntrepreneurs03*>(CurrentScreen);
      if (screen && screen->AnyYes()) {
        SetFieldChecked(kAnyStsEntity);
        GoToEntrepreneurs06();
        return;
      }
      // No entity qualifies, so shares typed on an earlier pass are dropped. The sole trader's own
      // offset may still apply, and it is judged by the group turnover stored from 6553; otherwise
      // the reason is 4.
      ClearField(kShares);
      SetFieldUnchecked(kAnyStsEntity);
      if (EntrepreneursOffsetApplies()) {
        GoToCalculationBelowLimit(GetFieldVal(kGroupTurnover));
      } else {
        DeleteItemFields(kSoleTraderFields, false);
        GoToEntrepreneurs08(kNoStsEntity);
      }
    };
    RegisterOffsetScreen<TQEntrepreneurs03>("TQEntrepreneurs03", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"<T1>Your share of the STS partnerships and trusts<.>",
         "For each entity enter your share of its net STS income and the entity's STS group turnover."});
    s.next = [] {
      if (WalkingBack()) return;
      auto* screen = dynamic_cast<TQEntrepreneurs06*>(CurrentScreen);
      const bool entityBelow = screen && screen->AnyTurnoverBelowLimit();
      // One qualifying business is enough. Entities at 80,000 and 60,000 go on to the calculation
      // because of the second; a single entity at 75,000 does so only if the taxpayer's own offset
      // applies with a group turnover under the limit.
      if (entityBelow || (EntrepreneursOffsetApplies() && GetFieldVal(kGroupTurnover) < EntrepreneursTurnoverLimit))
        GoToEntrepreneurs07();
      else
        GoToEntrepreneurs08(kTurnoverTooLarge);
    };
    RegisterOffsetScreen<TQEntrepreneurs06>("TQEntrepreneurs06", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"The table below shows how Ovix has used the data you have entered to calculate your tax offset. "});
    // Supplies the V2115 tag in the total's text with the stored total, formatted to two decimals.
    s.tags = {{kTotal, [] { return FormatMoney(GetFieldVal(kTotal), 2); }}};
    s.next = [] {
      if (WalkingBack()) return;
      GoToOtherTaxOffsets();
    };
    RegisterOffsetScreen<TQEntrepreneurs07>("TQEntrepreneurs07", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next,
        {"<s0>You are not entitled to this tax offset.",
         "<s1>You are not entitled to this tax offset as you have not completed item 12, 13 or 14, or the net income "
         "of those items is zero or a loss.",
         "<s2>You are not entitled to this tax offset as you have not elected to enter or continue in the simplified "
         "tax system (STS).",
         "<s3>You are not entitled to this tax offset as your STS group turnover exceeds $75000.",
         "<s4>You are not entitled to this tax offset as the partnerships and trusts that paid you distributions were "
         "not STS taxpayers."});
    s.next = [] {
      if (WalkingBack()) return;
      GoToOtherTaxOffsets();
    };
    RegisterOffsetScreen<TQEntrepreneurs08>("TQEntrepreneurs08", s);
  }
}

}  // namespace ovix::shell
