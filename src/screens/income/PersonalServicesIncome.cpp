// Item 13, personal services income of a sole trader (section 16): the questions that
// decide whether the personal services income rules apply (the results test, a
// determination, 80 per cent from one source and the three business tests) and, when they
// do, the payments, the other income, the deductions and the net amount.
#include <QComboBox>
#include <QLabel>

#include "platform/qt/QtText.h"
#include "screens/business/BusinessScreens.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace personalservicesincome_cpp {

// Asks whether a sole trader's personal services income falls under the rules for it and, if so,
// gathers the payments, other income and deductions and shows the net amount. Answers are kept as
// checked and unchecked numbered fields, and each handler chooses the next screen by changing the
// shared interview section and subscreen. The decision screens lead either to an exclusion screen,
// which clears the amounts and moves to the next section, or to the business description and the
// three tables. Each table sums its rows into fields that the totals screen then reads, so the
// tables must be answered before the totals mean anything.
constexpr const char* kCaption = "13 - Income - Personal Services Income";

// Everything a No on the item question deletes: the answers to the decision screens, the three
// table fields (466, 474, 380) and the amounts worked out from them. A new field of this item has
// to be added here, or it would outlive a No.
constexpr int kItemFields[] = {131, 157, 176, 177, 261, 264, 284, 372, 380, 387, 388,
                               389, 390, 466, 474, 826, 827, 828, 1335, 1336, 1337, 1338};
// The decision answers that a Yes to the results test makes pointless. Fields 1335 and 1336 are
// left out because they hold the answer to the results test itself, which that Yes sets right
// after the deletion.
constexpr int kDecisionFields[] = {176, 177, 1337, 1338, 826, 827, 828};
// The business fields whose data keeps the description of the main business.
constexpr std::initializer_list<int> kBusinessFields = {278, 279, 163, 164, 247, 248, 365, 366, 367, 369, 370, 371};

constexpr const char* kStsFirst =
    "You must make your Simplified Tax System (STS) election before completing this item.\r\n"
    "Ovix will take you to the STS screens automatically when you click \"OK\"";
constexpr const char* kDescriptionRequired =
    "Description of main business or professional activity is required. Select the most appropriate \n\r"
    "description of your main business activity from the dropdown picklist.";
constexpr const char* kAllColumnsOtherThanAbn =
    "All columns (other than ABN) must be completed.\r\nIf no tax was withheld from this payment, \r\ndelete this "
    "payment from the table and enter it at the next screen";
constexpr const char* kTaxAboveHalf =
    "The amount you entered at 'Tax Withheld' cannot exceed 50% of the amount of income shown.\r\nPlease check your "
    "payment summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";
constexpr const char* kAllColumns = "All columns must be completed";

// The order of these entries fixes the column numbers used by the code below, counted from 0:
// payer number 0, name 1, type 2, gross 3, tax 4. Inserting a column means changing the checks and
// sums of TQPSI_11 and the numbered help sections as well.
const std::vector<std::string> kPaymentColumns = {
    "Payer's ABN/WPN\r(Sent to the Fiscora)|2|3|11|0|F|F|-1|||||-1|0|F|F|",
    "Payer's name|2|0|38|0|F|F|0|||||-1|0|F|F|",
    "Type of payment|2|0|1|0|F|T|0||||3|1|3|V - Voluntary agreement|S - Labour hire or other specified "
    "payments|N - Withholding where ABN not quoted|F|F|",
    "Gross payment|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Tax withheld|2|1|8|0|F|F||F||||-1|0|F|F|",
};
// Column 1, the amount, is what TQPSI_12 totals into field 264.
const std::vector<std::string> kOtherIncomeColumns = {
    "Payer's name\r(Not sent to the Fiscora)|2|0|38|0|F|F|0|||||-1|0|F|F|",
    "Gross amount|2|1|8|0|F|F||F||||-1|0|F|",
};
// TQPSI_13 reads the category from column 1 and the amount from column 2; its sums depend on the
// letters A and O that begin the choices.
const std::vector<std::string> kDeductionColumns = {
    "Deduction description\r(Not sent to the Fiscora)|2|0|38|0|F|F|0|||||-1|0|F|F|",
    "Deduction\rcategory|2|0|1|0|F|T|1|A,O|||2|1|2|A - Payments to associates|O - Other deductions|F|F|",
    "Amount|2|1|8|0|F|F||F||||-1|0|F|F|",
};

// Writes both outcomes explicitly, so changing an answer from Yes to No also replaces the earlier
// check mark. A question with two fields needs two calls, one for each side.
void Check(int field, bool on) {
  if (on) SetFieldChecked(field);
  else SetFieldUnchecked(field);
}
// Drops the review entries of screens that an answer has made irrelevant; the keys are the names
// under which those screens are registered.
void UnmarkAll(std::initializer_list<const char*> keys) {
  for (const char* k : keys) UnmarkForReview(k);
}
// Steps are relative, so the numbers passed in depend on the order of the screens in the section.
// Adding or removing a screen between a question and its target means changing that step. Unlike
// NextSection(), this also goes to the screen.
void Move(int by) {
  InterviewSubScreen += by;
  GotoScreen(InterviewSection, InterviewSubScreen);
}
// Sets the position without showing a screen; on the item question, the answer handler calls
// GotoScreen afterwards.
void NextSection() {
  ++InterviewSection;
  InterviewSubScreen = 1;
}
// The first letter of a trimmed cell, "Z" for a blank one.
char FirstLetter(const std::string& cell) {
  // 'Z' is none of the letters the tables sort by (V, S, N, A, O), so a blank cell adds to no
  // total. The comparison is by exact case: " V - Voluntary" gives 'V', while "v" would match
  // nothing.
  const std::string t = Trim(cell);
  return t.empty() ? 'Z' : t[0];
}

// ---- 1601, the item question ----

class TQPSI_01 : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  void FormShow() override {
    // Clears the return point that Yes() sets before a detour to the election screens, so a detour
    // already made leaves nothing behind once this question is shown again.
    if (FrameWnd) FrameWnd->ReturnToScreenId = 0;
    AnswerHandler = [this](QObject* sender) {
      // Other controls also reach this handler; without this test they would fall into the No
      // branch below and start deleting the item's data.
      if (!IsYes(sender) && !IsNo(sender)) return;
      // Both fields are made check boxes before either branch writes them. They are a pair: 2020
      // is checked for Yes and 2008 for No.
      ResetFieldAs(2008, dtCheckBox);
      ResetFieldAs(2020, dtCheckBox);
      if (IsYes(sender)) Yes();
      else No();
      GotoScreen(InterviewSection, InterviewSubScreen);
    };
  }
  void Yes() {
    SetFieldUnchecked(2008);
    SetFieldChecked(2020);
    // With the election still to be made, the interview jumps to section 2, subscreen 19 and notes
    // 1601 as the place to come back to. Otherwise it simply moves to the next subscreen of this
    // section.
    if (StsElectionPending) {
      ShowInfo(kStsFirst);
      InterviewSection = 2;
      InterviewSubScreen = 19;
      if (FrameWnd) FrameWnd->ReturnToScreenId = 1601;
    } else {
      ++InterviewSubScreen;
    }
    FlagEntrepreneursOffsetData();
  }
  void No() {
    SetFieldChecked(2008);
    SetFieldUnchecked(2020);
    // A false result ends the method with section and subscreen unchanged, so the handler's
    // GotoScreen shows this question again instead of moving on.
    if (!DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) return;
    UnmarkForReview(GetReviewKey());
    OfferToDeleteDeferredLosses(this);
    // The main business description (274, with its code in 984 and 2128) also serves the business
    // fields, so it is cleared just when none of those fields holds data.
    if (AllFieldsNull(kBusinessFields)) {
      for (int f : {274, 984, 2128}) ClearField(f);
    }
    FlagEntrepreneursOffsetData();
    NextSection();
  }
};

// ---- 1602, the ways out of the rules ----

class TPsiExplanation : public TOffsetScreen {
 public:
  // The hint is always built, under the described text, and FormShow() decides on each visit
  // whether it is seen.
  TPsiExplanation(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Hint = Note(b, tlkAttention,
                {"As a taxpayer in the simplified tax system, you may be entitled to the entrepreneurs tax offset on "
                 "your personal services income: it is worked out from the items of your business."});
    Hint->setObjectName("lblHint");
  }
  void FormShow() override {
    // Either field holding "Y" is enough to show the hint. It is worked out again at each showing
    // because those answers can change after the screen was built.
    Hint->setVisible(GetFieldStr(1082) == "Y" || GetFieldStr(1440) == "Y");
    TOffsetScreen::FormShow();
  }
  TTextLbl* Hint = nullptr;
};

// ---- 1611, the main business activity ----

class TQPSI_10 : public TIncomeScreen {
 public:
  explicit TQPSI_10(QWidget* owner) : TIncomeScreen(owner, kCaption, 144, TAnswerKind::Next) {
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Your main business activity<.>", "",
             "Select the description that best fits the business or professional activity from which you earned "
             "your personal services income in <V99998>-<V99999>."});
    Description = b.combo(274, "", {}, 44, 440);
    Description->setObjectName("cmbDescription");
    FillIndustryList(Description);
    Description->setMaxVisibleItems(15);
    AttachComboTypeAhead(Description, &Typed);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // Covers both no selection and a selected entry without text. The return comes before the
      // code fields are written and the subscreen is advanced, so a refused answer leaves them as
      // they were.
      if (Description->currentIndex() < 0 || Description->currentText().isEmpty()) {
        ShowMessageBox(kDescriptionRequired, mtError, cbOK);
        Description->setFocus();
        StayOnScreen();
        return;
      }
      // The industry code travels as the item data of the list entry, not as its text, and is
      // saved twice: as a number in 984 and as text in 2128.
      const int code = Description->currentData().toInt();
      ResetFieldAs(984, dtNumeric);
      SetFieldVal(984, code);
      ResetFieldAs(2128, dtString);
      // The text form is padded with zeros to five digits, so code 1234 is saved as "01234" while
      // 984 holds 1234.
      SetFieldStr(2128, Format("%5.5d", {static_cast<long long>(code)}));
      // Field 381 gets 1 as a starting value; a value already there is kept.
      if (IsNull(381)) {
        ResetFieldAs(381, dtNumeric);
        SetFieldVal(381, 1);
      }
      ++InterviewSubScreen;
    };
    LeaveCheckHandler = [this](QObject*, bool&) { RefusedByAnswer(); };
  }
  QComboBox* Description = nullptr;
  std::string Typed;
};

// ---- 1612 to 1614, the tables ----

class TPsiTable : public TIncomeScreen {
 public:
  // Common base of the three tables: it builds the text, the grid bound to the given field and the
  // column help. The derived screens add column widths, their row checks and the sums made on
  // Next.
  TPsiTable(QWidget* owner, int help, int field, const std::vector<std::string>& columns,
            const std::vector<std::string>& text, const std::vector<std::string>& notes)
      : TIncomeScreen(owner, kCaption, help, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, text);
    // The payments' first column is the payer's ABN, which may stay empty: only the other
    // tables keep a row without its first cell empty.
    if (field == 466) {
      Grid = b.grid(field, static_cast<int>(columns.size()), columns, 605, 200, true);
      Grid->TitleLines = 2;
    } else {
      Grid = b.table(field, columns, 200);
    }
    Grid->setObjectName("XGrid1");
    // One section of the attention label per column, shown as its column is clicked.
    Help = b.note(tlkAttention, notes);
    Help->setObjectName("AttentionLbl");
    if (ScreenReaderMode()) Help->setFocusPolicy(Qt::NoFocus);
    // Columns count from 0 and help sections from 1, hence the added one: a click on payment
    // column 2, the type, shows section <s3>.
    LinkColumnHelp(Grid, Help, [](int column) { return column + 1; });
  }
  // Marks the screen invalid and puts the focus on the grid before the message, so the user is
  // back in the table once it is closed.
  void Refuse(const std::string& message, TMsgDlgType type) {
    ScreenValid = false;
    Grid->setFocus();
    ShowMessageBox(message, type, cbOK);
  }
  // The leave checks are skipped when going back, so a half-filled row does not trap the user on
  // the table. Without FrameWnd this is false and the checks run.
  static bool WalkingBack() { return FrameWnd && FrameWnd->NavigatingBack; }
  TXGrid* Grid = nullptr;
  TTextLbl* Help = nullptr;
};

// Checks each payment row when the screen is left and, on Next, splits gross and tax by payment
// type into six fields. The gross fields feed the totals screen.
class TQPSI_11 : public TPsiTable {
 public:
  explicit TQPSI_11(QWidget* owner)
      : TPsiTable(owner, 146, 466, kPaymentColumns,
                  {"<T1>Your payment summaries<.>",
                   "Enter each payment summary of personal services income from which tax was withheld: under a "
                   "voluntary agreement (V), as a labour hire or other specified payment (S), or because you did not "
                   "quote your ABN (N)."},
                  {"<s1>The payer's Australian business number, or its withholding payer number, from the payment "
                   "summary.",
                   "<s2>The payer's name as the payment summary shows it.",
                   "<s3>V for a voluntary agreement, S for labour hire or other specified payments, N when tax was "
                   "withheld because you did not quote your ABN.",
                   "<s4>The gross payment shown on the payment summary.",
                   "<s5>The tax withheld shown on the payment summary."}) {
    SetColumnWidths(Grid, {115, 185, 90, 90, 90});  // a whole formatted ABN
    if (ScreenReaderMode()) SetAutoTabOrder(false);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Reset first, even when walking back, so a refusal from an earlier attempt does not keep
      // the screen invalid after the row was corrected.
      ScreenValid = true;
      if (WalkingBack()) return;
      for (int r : UsedRows(Grid)) {
        bool anyFilled = false, anyEmpty = false;
        // The conditional picks which of the two flags to set, so after the loop both are true for
        // a partly filled row. Column 0, the payer number, is left out since it may stay empty: a
        // row with name, type and gross but no tax is refused, one lacking just the number passes.
        for (int c = 1; c <= 4; ++c) (CellFilled(Grid, c, r) ? anyFilled : anyEmpty) = true;
        if (anyFilled && anyEmpty) return Fail(kAllColumnsOtherThanAbn, mtError);
        // Exactly half is accepted: with a gross of 1000, tax of 500 passes (500 < 500 is false)
        // and 501 is refused.
        if (0.5 * static_cast<double>(CellAmount(Grid, 3, r)) < static_cast<double>(CellAmount(Grid, 4, r))) {
          return Fail(kTaxAboveHalf, mtWarning);
        }
      }
    };
  }
  void Fail(const std::string& message, TMsgDlgType type) {
    Refuse(message, type);
    // Installs the answer handler again after a refusal, so the next press of Next still runs
    // Answer().
    AnswerHandler = [this](QObject*) { Answer(); };
  }
  void Answer() {
    UnmarkForReview(GetReviewKey());
    Extended voluntary = 0, labourHire = 0, noAbn = 0, voluntaryTax = 0, labourHireTax = 0, noAbnTax = 0;
    for (int r : UsedRows(Grid)) {
      const Extended gross = CellAmount(Grid, 3, r), tax = CellAmount(Grid, 4, r);
      // Sorts by the letter that begins the chosen type. A row without a known letter adds to none
      // of the six sums.
      switch (FirstLetter(Grid->Cell(2, r))) {
        case 'V': voluntary += gross, voluntaryTax += tax; break;
        case 'S': labourHire += gross, labourHireTax += tax; break;
        case 'N': noAbn += gross, noAbnTax += tax; break;
        default: break;
      }
    }
    // Fields are cleared before the new sums go in, so a type whose rows were deleted ends at 0
    // and not at its former amount. The pairs do not follow the numbers: V is 131 with tax 388, N
    // is 157 with tax 389, S is 261 with tax 390.
    for (int f : {131, 157, 261, 388, 389, 390}) ClearField(f);
    SetFieldVal(131, voluntary);
    SetFieldVal(157, noAbn);
    SetFieldVal(261, labourHire);
    SetFieldVal(388, voluntaryTax);
    SetFieldVal(389, noAbnTax);
    SetFieldVal(390, labourHireTax);
    ++InterviewSubScreen;
  }
};

// The payments without tax withheld need no split by type, so a single column total goes into
// field 264.
class TQPSI_12 : public TPsiTable {
 public:
  explicit TQPSI_12(QWidget* owner)
      : TPsiTable(owner, 513, 474, kOtherIncomeColumns,
                  {"<T1>Other personal services income<.>",
                   "Enter the personal services income from which no tax was withheld, with the name of each "
                   "payer."},
                  {"<s1>The name of the payer; it is not sent to Fiscora.",
                   "<s2>The gross amount from that payer from which no tax was withheld."}) {
    SetColumnWidths(Grid, {380, 150});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      ++InterviewSubScreen;
      SetFieldVal(264, Grid->ColumnTotal(1));
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      for (int r : UsedRows(Grid)) {
        // The check starts from the name: a row that names a payer must also have an amount. The
        // first such row stops the loop, so the user sees one message at a time.
        if (CellFilled(Grid, 0, r) && !CellFilled(Grid, 1, r)) return Refuse(kAllColumns, mtError);
      }
    };
  }
};

// Keeps deductions in two groups by category letter, since payments to associates and other
// deductions are separate fields on the totals screen.
class TQPSI_13 : public TPsiTable {
 public:
  explicit TQPSI_13(QWidget* owner)
      : TPsiTable(owner, 514, 380, kDeductionColumns,
                  {"<S12;T1>Personal services income deductions<.>",
                   "Enter each deduction against your personal services income: payments to associates for "
                   "principal work (A) and other deductions (O)."},
                  {"<s1>What the deduction was for; it is not sent to Fiscora.",
                   "<s2>A for payments to associates for principal work, O for any other deduction.",
                   "<s3>The amount of the deduction."}) {
    // The table's rows need a list field. Content of another type is cleared before the type is
    // changed, while a field that is already a list keeps its rows.
    if (GetFieldType(380) != dtList) {
      ClearField(380);
      ResetFieldAs(380, dtList);
    }
    SetColumnWidths(Grid, {330, 90, 120});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      Extended associates = 0, other = 0;
      for (int r : UsedRows(Grid)) {
        const Extended amount = CellAmount(Grid, 2, r);
        // Rows of 300 with A, 120 with O and 50 with A give 350 for field 284 and 120 for field
        // 372; a row with a blank category is counted in neither.
        const char letter = FirstLetter(Grid->Cell(1, r));
        if (letter == 'A') associates += amount;
        else if (letter == 'O') other += amount;
      }
      ClearField(284);
      ClearField(372);
      SetFieldVal(284, associates);
      SetFieldVal(372, other);
      ++InterviewSubScreen;
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      for (int r : UsedRows(Grid)) {
        // A described deduction needs both its category and its amount; without the category the
        // sums above would pass over it.
        if (CellFilled(Grid, 0, r) && (!CellFilled(Grid, 1, r) || !CellFilled(Grid, 2, r))) {
          return Refuse(kAllColumns, mtError);
        }
      }
    };
  }
};

// ---- 1615, the totals ----

class TQPSI_14 : public TIncomeScreen {
 public:
  explicit TQPSI_14(QWidget* owner) : TIncomeScreen(owner, kCaption, 520, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Your personal services income<.>", "",
             "These are the totals of the amounts you entered. The net personal services income goes to item 13 of "
             "your return."});
    const std::pair<int, const char*> boxes[] = {
        {131, "PSI - voluntary agreement"},
        {157, "PSI - where ABN not quoted"},
        {261, "PSI - labour hire or other specified payments"},
        {264, "Other personal services income"}};
    for (const auto& [field, caption] : boxes) Boxes.push_back(ReadOnly(b.amount(field, caption, ntCurrency, 120)));
    // Made with field 0, unlike the other boxes here: the total is worked out in FormShow() from
    // the four income boxes' fields.
    Total = ReadOnly(b.amount(0, "Total personal services income", ntCurrency, 120));
    Total->setObjectName("TotalTaxEdit");
    Boxes.push_back(ReadOnly(b.amount(284, "Deductions - payments to associates", ntCurrency, 120)));
    Boxes.push_back(ReadOnly(b.amount(372, "Deductions - other", ntCurrency, 120)));
    Net = ReadOnly(b.amount(387, "Net personal services income", ntCurrency, 120));
    Net->setObjectName("NetTaxEdit");
  }
  // A disabled box cannot take the focus, so in screen reader mode the box stays enabled, and
  // reachable by Tab or click, and is merely read-only.
  TTaxEdit* ReadOnly(TTaxEdit* box) {
    box->setReadOnly(true);
    if (ScreenReaderMode()) box->setFocusPolicy(Qt::StrongFocus);
    else box->setEnabled(false);
    return box;
  }
  void FormShow() override {
    // Worked out at each showing, so changes made in the tables show up here. With 1000, 0, 2000
    // and 500 in the four fields the total is 3500.
    const Extended total = GetFieldVal(131, true) + GetFieldVal(157, true) + GetFieldVal(261, true) + GetFieldVal(264, true);
    Total->SetText(Format("%.0f", {total}));
    // Both kinds of deduction come off the total: 3500 less 300 and 200 shows 3000. Nothing stops
    // the result at zero, so deductions above the income give a negative net amount.
    Net->SetText(Format("%.0f", {Extended(total - GetFieldVal(284, true) - GetFieldVal(372, true))}));
    // The item is finished, so the next screen is given as an absolute number in section 17.
    AnswerHandler = [](QObject*) { SetNextScreen(1701); };
  }
  std::vector<TTaxEdit*> Boxes;
  TTaxEdit* Total = nullptr;
  TTaxEdit* Net = nullptr;
};

// ---- the described screens ----

// A decision screen: its own review entry goes first, then the answer.
TOffsetScreenDesc Decision(const char* key, int help, std::vector<std::string> text, std::function<void()> yes,
                           std::function<void()> no) {
  TOffsetScreenDesc s = Describe(kCaption, help, TAsk::YesNo, std::move(text));
  // The handlers run long after this function returns, so they hold copies of the two actions. The
  // key is copied as a bare pointer, so callers must pass text that lives on, such as a string
  // literal.
  s.yes = [key, yes] {
    UnmarkForReview(key);
    yes();
  };
  s.no = [key, no] {
    UnmarkForReview(key);
    no();
  };
  return s;
}

// The decision screens follow one another from 1603, and the exclusion screen at 1610 stands just
// before the business description at 1611. The steps given to Move() rest on that order: results
// test 7, determination 6 and the three business tests 3, 2 and 1 all land on 1610.
void RegisterDescribedScreens() {
  TOffsetScreenDesc question = Describe(
      kCaption, 478, TAsk::YesNo,
      {"<S12;T1>Did you receive personal services income as a SOLE TRADER, that was not subject to foreign resident "
       "withholding?<.>",
       "",
       "Personal services income is income you earned mainly for your own personal efforts or skills, such as the "
       "fees of a consultant, a contractor or a professional who works alone.",
       "",
       "Income of a company, partnership or trust that was attributed to you goes at item 8."});
  RegisterOffsetScreen<TQPSI_01>("TQPSI_01", question);

  TOffsetScreenDesc ways = Describe(
      kCaption, 508, TAsk::Next,
      {"<S12;T1>Are the personal services income rules for you?<.>", "",
       "The rules do not apply to your personal services income in <V99998>-<V99997> when:",
       "- you pass the results test, or",
       "- Fiscora gave you a personal services business determination, or",
       "- less than 80% of your personal services income came from one source and you pass one of the three "
       "personal services business tests.",
       "", "The next questions find out which applies to you for the income year ending 30 June <V99999>."});
  // Supplies year texts for this screen's placeholders: <V99997> in the text above is filled from
  // TaxYear.
  ways.tags = {{99996, [] { return ShortYearText(TaxYear + 1); }}, {99997, [] { return ShortYearText(TaxYear); }}};
  RegisterOffsetScreen<TPsiExplanation>("TQPSI_02", ways);

  RegisterOffsetScreen(
      "TQPSI_15",
      Decision("TQPSI_15", 509,
               {"<S12;T1>Did you, in respect of at least 75 per cent of your income:<.>",
                "- receive it for producing a result,", "- supply the plant, equipment and tools of trade needed, and",
                "- have to rectify any defects in your work at your own cost?"},
               [] {
                 // When the deletion returns false, the answer is not stored and the interview
                 // does not move. The deletion has to come before the checks so that no later
                 // decision answer survives beside a passed results test.
                 if (!DeleteItemData(kDecisionFields, static_cast<int>(std::size(kDecisionFields)), true)) return;
                 Check(1335, true);
                 Check(1336, false);
                 // The later questions will not be asked on this path, so their review entries
                 // would otherwise point to screens the user no longer passes.
                 UnmarkAll({"TQPSI_04", "TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
                 Move(7);
               },
               [] {
                 // No clears none of the later answers: the user is about to walk through those
                 // questions, and each writes its own fields.
                 Check(1335, false);
                 Check(1336, true);
                 Move(1);
               }));
  RegisterOffsetScreen(
      "TQPSI_04",
      Decision("TQPSI_04", 510,
               {"<S12;T1>Have you received a personal services business determination(s) from the Commissioner "
                "that covered all of your personal services income?<.>"},
               [] {
                 // The higher number is the Yes here: 177 for a determination, 176 for none.
                 Check(177, true);
                 Check(176, false);
                 // A determination settles the matter, so the answers to the 80% question and the
                 // three tests are removed in case they were given on an earlier pass.
                 for (int f : {1337, 1338, 826, 827, 828}) ClearField(f);
                 UnmarkAll({"TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
                 Move(6);
               },
               [] {
                 Check(177, false);
                 Check(176, true);
                 Move(1);
               }));
  RegisterOffsetScreen(
      "TQPSI_16", Decision("TQPSI_16", 511, {"<S12;T1>Did you receive 80% of your PSI from one source?<.>", "",
                                             "Count a source and its associates as one source."},
                           [] {
                             // Here Yes leads into the rules: the three tests are dropped and the
                             // step of 6 goes from 1605 to 1611, past the exclusion screen.
                             Check(1337, true);
                             Check(1338, false);
                             for (int f : {826, 827, 828}) ClearField(f);
                             UnmarkAll({"TQPSI_06", "TQPSI_07", "TQPSI_08"});
                             Move(6);
                           },
                           [] {
                             Check(1337, false);
                             Check(1338, true);
                             Move(1);
                           }));
  RegisterOffsetScreen("TQPSI_05",
                       Describe(kCaption, 515, TAsk::Next,
                                {"<S12;T1>Less than 80% of your personal services income came from each source<.>",
                                 "", "The next three questions are the personal services business tests. Passing "
                                     "one of them takes your income out of the personal services income rules."}));
  RegisterOffsetScreen(
      "TQPSI_06", Decision("TQPSI_06", 516,
                           {"<S12;T1>Did you satisfy the unrelated clients test?<.>", "",
                            "You pass it when you earned your income from two or more clients who are not "
                            "associated with each other, as a direct result of offering your services to the public."},
                           [] {
                             // One passed test is enough, so the other two are set to not passed
                             // and their screens are skipped.
                             Check(826, true);
                             Check(827, false);
                             Check(828, false);
                             UnmarkAll({"TQPSI_07", "TQPSI_08"});
                             Move(3);
                           },
                           [] {
                             // The two later tests keep their earlier answers for now, as the
                             // interview goes on to ask them.
                             Check(826, false);
                             Move(1);
                           }));
  RegisterOffsetScreen(
      "TQPSI_07", Decision("TQPSI_07", 517,
                           {"<S12;T1>Did you satisfy the employment test?<.>", "",
                            "You pass it when you engaged others to do at least 20% of the principal work."},
                           [] {
                             Check(827, true);
                             Check(828, false);
                             UnmarkForReview("TQPSI_08");
                             Move(2);
                           },
                           [] {
                             Check(827, false);
                             Move(1);
                           }));
  RegisterOffsetScreen(
      "TQPSI_08", Decision("TQPSI_08", 146,
                           {"<S12;T1>Did you satisfy the business premises test?<.>", "",
                            "You pass it when you had exclusive use of business premises, separate from your home "
                            "and from the premises of your clients, for the whole year."},
                           [] {
                             Check(828, true);
                             Move(1);
                           },
                           [] {
                             Check(828, false);
                             // A test passed earlier still excludes the income, so the step of 1
                             // goes to the exclusion screen. With all three failed the step of 2
                             // goes past it to the business description, because the rules apply.
                             Move(FieldChecked(826) || FieldChecked(827) ? 1 : 2);
                           }));

  TOffsetScreenDesc excluded = Describe(
      kCaption, 520, TAsk::Next,
      {"<S12;T1>Based on your answers to the personal services income (PSI) conditions you are excluded from the "
       "PSI rules.<.>",
       "", "Show your income and expenses at item 14 (business income) instead."});
  excluded.next = [] {
    UnmarkAll({"TQPSI_11", "TQPSI_12", "TQPSI_13"});
    // These are the item's fields without the decision answers, which stay as the grounds for the
    // exclusion. The amounts must go because the income is now to be shown at item 14.
    for (int f : {387, 388, 389, 390, 380, 466, 474, 131, 157, 261, 264, 284, 372}) ClearField(f);
    NextSection();
  };
  RegisterOffsetScreen("TQPSI_09", excluded);
}

}  // namespace personalservicesincome_cpp

void RegisterPersonalServicesIncomeScreens() {
  using namespace personalservicesincome_cpp;
  // The names registered here and below are also used as review keys by the decision handlers,
  // such as "TQPSI_11" on the exclusion screen, so a renamed screen needs its key changed in both
  // places.
  RegisterDescribedScreens();
  RegisterIncomeScreen<TQPSI_10>("TQPSI_10");
  RegisterIncomeScreen<TQPSI_11>("TQPSI_11");
  RegisterIncomeScreen<TQPSI_12>("TQPSI_12");
  RegisterIncomeScreen<TQPSI_13>("TQPSI_13");
  RegisterIncomeScreen<TQPSI_14>("TQPSI_14");
}

}  // namespace ovix::shell
