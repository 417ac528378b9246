// Item M2, the Medicare levy surcharge: cover for the whole year (7501, with its policies on
// 7502), the dependent children (7503), the special circumstances in which the user counts
// the days not liable for the surcharge (7504, 7506), the policies of cover for part of the
// year whose days the recompute counts (7507, shown on 7508), the names of funds outside the
// register (7509) and the notice of an income below the threshold (7510). The spouse's
// details of this item (7505) are in SurchargeSpouse.cpp.
#include <QTableWidget>
#include <optional>

#include "calc/MedicareItems.h"
#include "calc/SurchargeDays.h"
#include "checking/TextChecks.h"
#include "screens/medicare/MedicareScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace surcharge_cpp {

constexpr int kPolicies = 972, kColumns = 6, kOtherFund = 962, kDaysNotLiable = 117, kChildren = 118;
enum Column { kStart = 0, kEnd = 1, kCover = 2, kFund = 3, kMembership = 4, kFundName = 5 };
constexpr int kSummary = 7601;

const std::vector<std::string> kPolicyDisplay = {
    "Start\rDate|2|2|10||F|F||-1|0|F|F|",
    "End\rDate|2|2|10||F|F||-1|0|F|F|",
    "Type of\rCover|2|0|1||F|F|1|C,H||||-1|0|F|F|",
    "Health Fund\rID|2|0|3||F|F|1|||||-1|0|F|F|",
    "Membership\rNumber|2|0|15||F|F|1|A..Z,a..z,0..9,!,@,$,%,&,(,),-,=,[,],;,:,',\",.,?,/,*, ,,||||-1|0|F|F|",
    "Other Fund\rDetails|2|0|30||T|F|0|||||-1|0|F|F|",
};
const std::vector<std::string> kPartYearPolicyDisplay = {
    kPolicyDisplay[0], kPolicyDisplay[1], kPolicyDisplay[2], kPolicyDisplay[3], kPolicyDisplay[4],
    "Other Fund\rDetails|2|0|30||T|F|0||",
};
// The same list where only the names of funds outside the register are typed.
const std::vector<std::string> kOtherFundDisplay = {
    "Start\rDate|2|2|10||T|F||-1|0|F|F|",
    "End\rDate|2|2|10||T|F||-1|0|F|F|",
    "C|2|0|1||T|F|1|A,H,C||||-1|0|",
    "Fund\rID|2|0|3||T|F|1|||||-1|0|F|F|",
    "M'ship\rNo.|2|0|15||T|F|1|||||-1|0|F|F|",
    "Other Fund\rDetails|2|0|30||F|F|0| ,a..z,A..Z,0..9,||||-1|0|F|F|",
};

constexpr const char* kTypeMissing = "Please enter the type of Cover for this policy.";
constexpr const char* kShortCover =
    "Details of Private patient hospital cover entered do not cover the full year.\rPlease check details entered or if "
    "you did not have private patient hospital\rcover for the full year, click on the Prev button and answer No to the "
    "question.";
constexpr const char* kFundIdMissing = "Health Fund ID must be entered.";

std::string Cell(const std::vector<std::string>& row, int col) {
  return static_cast<std::size_t>(col) < row.size() ? row[static_cast<std::size_t>(col)] : std::string();
}
bool Blank(const std::vector<std::string>& row, int col) { return Trim(Cell(row, col)).empty(); }

// "<id> is an incorrect Health Fund Identification code." and what to do, with or
// without the full stops of the part-year screens.
std::string WrongFundMessage(const std::string& id, bool fullStops) {
  return id + " is an incorrect Health Fund Identification code." + "\r" +
         "Please check details of the Health Fund Id and enter the correct code" + (fullStops ? "." : "");
}

// The first data row whose fund identifier is filled but not a registered one.
std::optional<std::string> UnregisteredFund(const GridRows& rows) {
  for (const auto& row : rows) {
    if (!Blank(row, kFund) && !IsHealthFundId(Trim(Cell(row, kFund)))) return Cell(row, kFund);
  }
  return std::nullopt;
}

// What the leave check of the whole-year policies refuses: of the first row with a problem
// and the cover's length, the last that applies in the order type, cover, fund missing,
// fund unregistered.
std::optional<std::string> WholeYearProblem(const GridRows& rows) {
  std::optional<std::string> message;
  bool typeMissing = false, idMissing = false, idInvalid = false;
  std::string id;
  for (const auto& row : rows) {
    if (IsRowEmpty(row)) continue;
    if (!Blank(row, kStart) && !Blank(row, kEnd) && Blank(row, kCover)) typeMissing = true;
    else if (Blank(row, kFund)) idMissing = true;
    else if (!IsHealthFundId(Trim(Cell(row, kFund)))) idInvalid = true;
    if (typeMissing || idMissing || idInvalid) {
      id = Trim(Cell(row, kFund));
      break;
    }
  }
  if (typeMissing) message = kTypeMissing;
  if (CoveredDays(rows) < DaysInTaxYear()) message = kShortCover;
  if (idMissing) message = kFundIdMissing;
  if (idInvalid) message = WrongFundMessage(id, false);
  return message;
}

// Every row's first five cells all blank or all filled: the first row that is neither.
std::optional<int> IncompleteRow(const GridRows& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int filled = 0;
    for (int c = kStart; c <= kMembership; ++c) filled += Blank(rows[r], c) ? 0 : 1;
    if (filled != 0 && filled != kMembership + 1) return static_cast<int>(r) + 1;
  }
  return std::nullopt;
}

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(M2Caption, help, ask, std::move(text));
}

// A screen with the table of hospital cover policies.
class TPolicyScreen : public TOffsetScreen {
 public:
  struct Options {
    bool attention = false;       // the yellow label that explains the column clicked
    bool fullStopMessage = false;  // the end-before-start message of the special circumstances
  };
  TPolicyScreen(QWidget* owner, const TOffsetScreenDesc& desc, const std::vector<std::string>& display, Options options,
                int top = 0)
      : TOffsetScreen(owner, desc), Opts(options) {
    TScreenBuilder b = Below(top);
    Grid = b.grid(kPolicies, kColumns, display, 605, 125);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->setRowCount(4);
    Grid->setColumnHidden(kFundName, true);
    if (Opts.attention) {
      Attention = b.gap(6).note(
          tlkAttention,
          {"<s1><T1>Start date<.>: the date your cover began. If it began before 1 July <V99998>, enter 1 July "
           "<V99998>.",
           "<s2><T1>End date<.>: the date your cover ended. If it continues, enter 30 June <V99999>.",
           "<s3><T1>Type of cover<.>: H for hospital cover, C for combined hospital and ancillary cover.",
           "<s4><T1>Health fund ID<.>: the three letters of your fund, from the statement it sent you. Enter OTH for a "
           "fund that is not registered in the list.",
           "<s5><T1>Membership number<.>: your membership number, at most 15 characters."});
      Attention->setObjectName("AttentionLbl");
    }
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int col) { GridClicked(row + 1, col); });
  }

  // A click in the table corrects the row's dates to the income year and an end date
  // before the start date, and shows the help of the column.
  void GridClicked(int row, int col) {
    const std::string startText = Grid->Cell(kStart, row), endText = Grid->Cell(kEnd, row);
    const int typedStart = dates::TryStrToDate(Trim(startText)).value_or(0);
    if (typedStart != 0 && typedStart < StartTaxYearDate()) Grid->SetCell(kStart, row, StartTaxYearText);
    if (!InvalidDateText(endText)) {
      const int end = dates::TryStrToDate(Trim(endText)).value_or(0);
      if (end > EndTaxYearDate()) {
        Grid->SetCell(kEnd, row, EndTaxYearText);
      } else if (end < typedStart) {
        if (Opts.fullStopMessage) AppShowMessage("End Date entered is before Start Date, please correct before proceeding.");
        else ShowInfo("End date entered is before start date, please correct before proceeding");
        Grid->SetCell(kEnd, row, Grid->Cell(kStart, row));
      }
    }
    if (Attention && col >= kStart && col <= kMembership) Attention->SetCurrentSection(col + 1);
  }

  // The answers' common steps: the screen off the review list, the "OTH" mark, the table
  // into its field and the policy details of the return.
  void StorePolicies() {
    UnmarkForReview(GetReviewKey());
    const GridRows rows = Grid->Rows();
    for (const auto& row : rows) {
      if (Trim(Cell(row, kFund)).rfind("OTH", 0) == 0) SetFieldChecked(kOtherFund);
    }
    SetFieldLst(kPolicies, std::make_unique<StringList>(GetGridRows(rows, kColumns)));
    BuildHealthInsurancePolicyDetails();
  }

  // A fund outside the register: its message, the screen refused.
  bool RefuseUnregisteredFund(bool fullStops, bool asAppMessage) {
    const std::optional<std::string> id = UnregisteredFund(Grid->Rows());
    if (!id) return false;
    if (asAppMessage) {
      AppShowMessage(WrongFundMessage(*id, fullStops));
      ScreenValid = false;
      Grid->setFocus();
    } else {
      RefuseLeaving(this, WrongFundMessage(*id, fullStops), Grid);
    }
    return true;
  }

  TXGrid* Grid = nullptr;
  TTextLbl* Attention = nullptr;

 private:
  Options Opts;
};

TPolicyScreen* ShownPolicyScreen() { return dynamic_cast<TPolicyScreen*>(ShownScreen()); }

// 7502: the policies of cover for the whole year.
class TQM2_02 : public TPolicyScreen {
 public:
  TQM2_02(QWidget* owner, const TOffsetScreenDesc& desc) : TPolicyScreen(owner, desc, kPolicyDisplay, {.attention = true}) {}
  void FormShow() override {
    for (int f = 910; f <= 918; ++f) ClearField(f);
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      if (const std::optional<std::string> problem = WholeYearProblem(Grid->Rows())) {
        RefuseLeaving(this, *problem, Grid);
      }
    };
    Attention->SetCurrentSection(1);
    SetFieldUnchecked(kOtherFund);
  }
  void Answer() {
    StorePolicies();
    SetFieldVal(kDaysNotLiable, DaysInTaxYear());
    SetNextScreen(FieldChecked(kOtherFund) ? 7508 : kSummary);
  }
};

// 7506: the days not liable worked out by the user, and the policies.
class TQM2_11 : public TPolicyScreen {
 public:
  TQM2_11(QWidget* owner, const TOffsetScreenDesc& desc)
      : TPolicyScreen(owner, desc, kPolicyDisplay, {.fullStopMessage = true}, 44) {
    TScreenBuilder b = Below(4);
    Days = b.amount(kDaysNotLiable, "Number of days NOT liable for the surcharge", ntCurrency, 80);
    Days->SetDecimals(0);
    Days->SetMaxLength(8);
    Days->SetValidChars("0..9");
    Days->SetFiscoraDataType(fdInteger);
    Days->SetMinMax(0, DaysInTaxYear(), true);
    ExitChecks[Days] = [this] { return Days->RunExitChecks(); };
  }
  void FormShow() override {
    SetFieldUnchecked(kOtherFund);
    SetFieldChecked(860);
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (!WalkingBack()) RefuseUnregisteredFund(true, true);
    };
    InstallAnswers();
  }
  void Answer() {
    StorePolicies();
    const Extended days = Days->GetNumValue();
    if (days > 0) {
      SetFieldWholeNumber(kChildren, true);
      SetFieldVal(kDaysNotLiable, days);
    }
    if (FieldChecked(kOtherFund)) SetNextScreen(7509);
    else if (Trim(Days->ValueText()).empty() || Trunc(days) <= DaysInTaxYear()) SetNextScreen(kSummary);
  }
  TTaxEdit* Days = nullptr;
};

// 7507: the policies of cover for part of the year.
class TQM2_13 : public TPolicyScreen {
 public:
  TQM2_13(QWidget* owner, const TOffsetScreenDesc& desc) : TPolicyScreen(owner, desc, kPartYearPolicyDisplay, {}) {}
  void FormShow() override {
    SetFieldUnchecked(kOtherFund);
    SetFieldChecked(860);
    // Also asked when the user goes back with Prev.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    InstallAnswers();
  }
  void LeaveCheck() {
    if (RefuseUnregisteredFund(true, false)) return;
    const GridRows rows = Grid->Rows();
    if (!GridDatesInOrder(rows, kStart, kEnd)) {
      ShowMessageBox(GridDateOrderMessage, mtError, cbOK);
      ScreenValid = false;
      return;
    }
    if (const std::optional<int> row = IncompleteRow(rows)) {
      RefuseLeaving(this, "All fields in row " + std::to_string(*row) + " must be completed", Grid);
    }
  }
};

// 7508: the days not liable as the recompute worked them out.
class TQM2_15 : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  void FormShow() override {
    InstallAnswers();
    Recalculate();
    TextLbl1->SetText({"Based on your answers Ovix has worked out the number of days",
                       "that you are <T1>NOT<.> liable for the Medicare levy surcharge to be:                      <T1>" +
                           FormatFloat("#,##0", static_cast<Extended>(Round(GetFieldVal(kDaysNotLiable, true)))) +
                           "<.>"});
  }
};

// 7509: the names of the funds outside the register.
class TQM2_07 : public TOffsetScreen {
 public:
  TQM2_07(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(4);
    Grid = b.grid(kPolicies, kColumns, kOtherFundDisplay, 605, 125);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    for (int col = kStart; col <= kMembership; ++col)
      Grid->SetColumnOrigin(col, PoliciesTypedEarlier("of hospital cover earlier in this item", M2Caption));
    if (const StringList* list = GetFieldLst(kPolicies); list && !list->empty()) {
      const int rows = static_cast<int>(list->size()) / kColumns;
      Grid->setRowCount(rows);
      if (rows + 1 < 5) Grid->setFixedHeight((rows + 1) * 20 + 26);
    }
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (item && !Busy) Edited(item->row() + 1);
    });
  }
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      if (UnnamedOtherFundRow(Grid->Rows(), kFund, kFundName) == 0) return;
      RefuseLeaving(this, NoOtherFundNameMessage, Grid);
      Grid->setCurrentCell(0, kFundName);  // the first row's name, whichever row lacks one
    };
  }
  // Only a fund outside the register keeps a name.
  void Edited(int row) {
    if (Trim(Grid->Cell(kFund, row)) != "OTH") SetGridCell(Grid, Busy, kFundName, row, "");
  }
  TXGrid* Grid = nullptr;

 private:
  bool Busy = false;
};

}  // namespace surcharge_cpp

void RegisterSurchargeScreens() {
  using namespace surcharge_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 860,
        {"<T1>THIS QUESTION IS COMPULSORY FOR ALL TAXPAYERS<.>",
         "",
         "<T1>For the whole of <V99998>-<V99999>, did you and all your dependants (including your spouse, even if "
         "your spouse had an income of their own) have private patient hospital cover with a registered private health "
         "insurance fund?<.>",
         "",
         "The Medicare levy surcharge is an extra 1 per cent of your taxable income for surcharge purposes, on top of "
         "the Medicare levy. It applies to people on higher incomes who do not have private patient hospital cover."});
    s.yes = [] {
      SetFieldUnchecked(119);
      SetFieldChecked(120);
      SetFieldVal(kChildren, 0);
      SetFieldChecked(585);
      SetFieldUnchecked(860);
      SetFieldVal(2068, 1);
      GotoScreenId(7502);
    };
    s.no = [] {
      SetFieldUnchecked(120);
      SetFieldChecked(119);
      SetFieldUnchecked(585);
      SetFieldUnchecked(860);
      SetFieldVal(2068, 1);
      GotoScreenId(7503);
    };
    RegisterOffsetScreen("TQM2_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 920,
                                 {"Enter the details of your private patient hospital cover, one line for each policy. "
                                  "Together the policies must cover every day from 1 July <V99998> to 30 June "
                                  "<V99999>."});
    s.next = AnswerOfShownScreen<TQM2_02>();
    RegisterOffsetScreen<TQM2_02>("TQM2_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 438,
                                 {"Enter the number of dependent children you had at any time during "
                                  "<V99998>-<V99999>. If you had none, enter 0."});
    // What a screen reader says of the box.
    s.show = [] {
      if (auto* screen = dynamic_cast<TBoxScreen*>(ShownScreen())) {
        screen->Box->setAccessibleName(QString::fromStdString(
            "Enter the number of dependent children you had at any time during " + std::to_string(PreviousTaxYear) +
            "-" + std::to_string(TaxYear) + " here"));
      }
    };
    RegisterOffsetScreen<TChildrenScreen>("TQM2_03", s, kChildren, "Number of dependent children");
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 864,
        {"<T1>Does either of these circumstances apply to you?<.>",
         "<X20>- you or any of your dependants were in a Medicare levy exemption category at any time during "
         "<V99998>-<V99999>, or",
         "<X20>- you had dependent children or students who were your dependants for only part of "
         "<V99998>-<V99999>.",
         "",
         "If you answer <T1>Yes<.>, you work out yourself the number of days you were not liable for the surcharge."});
    s.yes = [] {
      SetFieldChecked(585);
      SetFieldChecked(924);
      SetFieldUnchecked(925);
      GotoScreenId(TFrameWnd::HasSpouse() ? 7505 : 7506);
    };
    s.no = [] {
      for (int f : {585, 925, 924}) SetFieldUnchecked(f);
      GotoScreenId(TFrameWnd::HasSpouse() ? 7505 : 7507);
    };
    RegisterOffsetScreen("TQM2_02A", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 442,
        {"Enter the number of days in <V99998>-<V99999> you were <T1>NOT<.> liable for the Medicare levy surcharge, and "
         "the details of any private patient hospital cover you had, one line for each policy."});
    s.next = AnswerOfShownScreen<TQM2_11>();
    RegisterOffsetScreen<TQM2_11>("TQM2_11", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 441,
        {"Enter the details of the private patient hospital cover that covered you and all your dependants who were "
         "not in a Medicare levy exemption category during <V99998>-<V99999>, one line for each policy."});
    s.next = [] {
      if (TPolicyScreen* screen = ShownPolicyScreen()) screen->StorePolicies();
      SetNextScreen(7508);
    };
    RegisterOffsetScreen<TQM2_13>("TQM2_13", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 441, {"", ""});
    s.next = [] { SetNextScreen(FieldChecked(kOtherFund) ? 7509 : kSummary); };
    RegisterOffsetScreen<TQM2_15>("TQM2_15", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 451, OtherFundNamesText);
    s.next = [] { SetNextScreen(kSummary); };
    RegisterOffsetScreen<TQM2_07>("TQM2_07", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 860,
        {"<T1>Your taxable income for surcharge purposes is below the threshold.<.>", "",
         "You do not have to pay the Medicare levy surcharge."});
    s.next = [] {
      Recalculate();
      SetNextScreen(kSummary);
    };
    RegisterOffsetScreen("TQM2_06", s);
  }
}

}  // namespace ovix::shell
