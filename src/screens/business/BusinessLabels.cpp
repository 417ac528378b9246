// Item 14 around its income and expense screens: the business payment summaries from
// which tax was withheld, the other business and professional items P11 to P18, the
// trading stock election, the hours taken, and the notices about the capital allowances
// schedule and the STS depreciating assets.
#include <QLabel>
#include <QTableWidget>
#include <array>

#include "checking/CapitalAllowancesSchedule.h"
#include "platform/qt/QtText.h"
#include "screens/business/BusinessScreens.h"
#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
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
#include "store/WorksheetTotals.h"

namespace ovix::shell {

namespace businesslabels_cpp {

using platform::qt::ToQt;

// One string describes each grid column, in column order. The seven entries must stay in step with
// the column count given to b.grid, the seven widths, the seven help sections and the column
// constants below. The letters offered for the type of payment are the codes that Answer looks up
// in kPaymentTypes, so a new letter needs a row there too.
const std::vector<std::string> kPaymentDisplay = {
    "Payer's ABN\r(Sent to the Fiscora)|2|3|11|0|F|F|-1|||||-1|0|F|F|",
    "Payer's name|2|0|38|0|F|F|0|||||-1|0|F|F|",
    "Type of payment|2|0|1|0|F|T|0||||4|1|4|V - Voluntary agreement|S - Labour hire or other specified "
    "payments|N - Withholding where ABN not quoted|F - Foreign Resident Withholding|F|F|",
    "PP Gross payment|2|1|8|0|F|F||F||||-1|0|F|",
    "NPP Gross payment|2|1|8|0|F|F||F||||-1|0|F|",
    "Total amount\rnot displayed|2|1|8|0|T|F||F||||-1|0|F|F|",
    "Tax withheld|2|1|8|0|F|F||F||||-1|0|F|F|",
};
// Zero-based grid columns. Column 0, the payer's ABN, has no constant because it is neither
// checked nor added up here.
constexpr int kName = 1, kType = 2, kGrossPP = 3, kGrossNPP = 4, kTotal = 5, kTaxWithheld = 6;

// The fields each type of payment adds to: PP gross, NPP gross, tax withheld.
struct PaymentType {
  // Compared with the first character of the trimmed type cell.
  char code;
  int pp, npp, tax;
};
// A row's position here is also its index in the sums that Answer builds, so the two loops there
// must run over the same table. The numbers are field numbers in the return, and 2038 and 2039 are
// added together afterwards into 2047.
constexpr PaymentType kPaymentTypes[4] = {
    {'V', 288, 289, 166}, {'N', 285, 286, 165}, {'S', 593, 594, 168}, {'F', 2038, 2039, 2043}};

constexpr const char* kIncomplete =
    "All columns (other than ABN) must be completed.\r\nIf no tax was withheld from this payment,\r\ndelete this "
    "payment from the table and enter it at the next screen";

// Text that is blank or does not parse counts as 0, so callers can add cells without testing them
// first. Where a blank must be told from a typed zero, the cell text itself has to be tested.
double CellNumber(const std::string& cell) {
  Extended v = 0;
  return TryStrToFloat(Trim(cell), v) ? static_cast<double>(v) : 0.0;
}

// Returns the label so that a screen can go on to attach a tag handler or pick a section, as the
// notice screens below do.
TTextLbl* Heading(TScreenBuilder& b, const std::vector<std::string>& markup) {
  TTextLbl* l = b.text(markup);
  l->setObjectName("TextLbl1");
  return l;
}

// ---- 1706 payments from which tax was withheld ----

class TQ11_09 : public TBusinessScreen {
 public:
  explicit TQ11_09(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 530, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Payments from which tax was withheld<.>",
                "Enter each payment summary of your business from which the payer withheld tax: payments under a "
                "voluntary agreement, labour hire or other specified payments, payments where you did not quote "
                "your ABN, and foreign resident withholding."});
    Grid = b.grid(592, 7, kPaymentDisplay, 605, 150, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    // The ABN column holds a whole formatted number; the total is not shown.
    SetColumnWidths(Grid, {115, 155, 70, 80, 80, 0, 80});
    b.gap(4);
    AttentionLbl = b.note(
        tlkAttention,
        {"<s1>Enter the payer's ABN as shown on the payment summary. It is sent to Fiscora with your return.",
         "<s2>Enter the payer's name as shown on the payment summary.",
         "<s3>Choose the type of payment: V voluntary agreement, S labour hire or other specified payments, "
         "N withholding where you did not quote your ABN, F foreign resident withholding.",
         "<s4>Enter the gross payment that relates to your primary production business, in whole dollars.",
         "<s5>Enter the gross payment that relates to your other business activities, in whole dollars.",
         "<s6>Ovix works this total out.",
         "<s7>Enter the tax withheld shown on the payment summary, in whole dollars. It must be less than the "
         "gross payment."});
    AttentionLbl->setObjectName("AttentionLbl");
    // Columns count from 0 and the help sections from 1: the type of payment, column 2, shows
    // section s3.
    LinkColumnHelp(Grid, AttentionLbl, [](int column) { return column + 1; });
  }
  void FormShow() override {
    AttentionLbl->SetCurrentSection(1);
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) { Answer(); };
  }
  std::string Cell(int col, int row) const { return Grid->Cell(col, row); }
  bool Blank(int col, int row) const { return Trim(Cell(col, row)).empty(); }
  // Works down the rows and stops at the first one that fails, so one message is shown at a time.
  // ScreenValid starts as true on each attempt, otherwise an earlier refusal would still hold
  // after the row was corrected.
  void LeaveCheck() {
    ScreenValid = true;
    // Going back is allowed with unfinished rows, so this test has to come before the row checks.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      if (Grid->IsRowEmpty(row)) continue;
      // Counts what was typed outside the ABN column. The total is left out because Answer fills
      // it in, not the user.
      const bool anyText = !Blank(kName, row) || !Blank(kType, row) || !Blank(kGrossPP, row) ||
                           !Blank(kGrossNPP, row) || !Blank(kTaxWithheld, row);
      // One of the two gross amounts is enough. A row with a name, type V, a PP gross of 1000 and
      // no tax is incomplete; with tax of 200 it passes, although the NPP gross is blank.
      const bool incomplete = Blank(kName, row) || Blank(kType, row) || Blank(kTaxWithheld, row) ||
                              (Blank(kGrossPP, row) && Blank(kGrossNPP, row));
      if (incomplete && anyText) {
        Refuse(kIncomplete, mtError);
        return;
      }
      const double gross = CellNumber(Cell(kGrossPP, row)) + CellNumber(Cell(kGrossNPP, row));
      // Equal amounts are refused too. With gross payments of 500 and 300, tax of 800 is turned
      // back and 799 is accepted.
      if (CellNumber(Cell(kTaxWithheld, row)) >= gross) {
        Refuse(kTaxCannotExceedIncome, mtWarning);
        return;
      }
    }
  }
  // ScreenValid is what marks the attempt to leave as failed; the message alone does not. The
  // answer handler is set again so that Answer is in place for the next attempt.
  void Refuse(const char* message, TMsgDlgType type) {
    ScreenValid = false;
    Grid->setFocus();
    AnswerHandler = [this](QObject*) { Answer(); };
    ShowMessageBox(message, type, cbOK);
  }
  // Rebuilds the stored figures from the whole grid each time instead of adjusting them, so a row
  // that was deleted or given another type leaves nothing behind in its old fields.
  void Answer() {
    UnmarkForReview(GetReviewKey());
    // 287, 290 and 595 are cleared here and not written again below. The others get a fresh sum,
    // which is 0 for a type with no rows.
    for (int f : {285, 286, 287, 288, 289, 290, 593, 594, 595, 165, 166, 168, 2043}) ClearField(f);
    // Indexed by type, then by PP gross, NPP gross and tax withheld. The empty braces set every
    // sum to zero before the rows are added.
    std::array<std::array<Extended, 3>, 4> sums{};
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      if (Grid->IsRowEmpty(row)) continue;
      const double pp = CellNumber(Cell(kGrossPP, row)), npp = CellNumber(Cell(kGrossNPP, row));
      // Tests for text, not value: a typed 0 gives a total of 0, while two blank cells leave the
      // total blank. Amounts of 1200 and 300 give 1500.
      const bool gross = !Cell(kGrossPP, row).empty() || !Cell(kGrossNPP, row).empty();
      Grid->SetCell(kTotal, row, gross ? FloatToStr(pp + npp) : std::string());
      const std::string type = Trim(Cell(kType, row));
      // The space stands for a blank type. It matches no code, so such a row gets its total but
      // adds to no field. The test also avoids reading the first character of an empty string.
      const char code = type.empty() ? ' ' : type[0];
      for (std::size_t t = 0; t < 4; ++t) {
        if (kPaymentTypes[t].code != code) continue;
        // Rows of one type add up: two V rows with PP gross of 1000 and 500 and tax of 200 and 100
        // end as 1500 in field 288 and 300 in field 166.
        sums[t][0] += pp;
        sums[t][1] += npp;
        sums[t][2] += CellNumber(Cell(kTaxWithheld, row));
      }
    }
    for (std::size_t t = 0; t < 4; ++t) {
      SetFieldVal(kPaymentTypes[t].pp, sums[t][0]);
      SetFieldVal(kPaymentTypes[t].npp, sums[t][1]);
      SetFieldVal(kPaymentTypes[t].tax, sums[t][2]);
    }
    ClearField(2047);
    // Has to follow the loop above, since it reads back the two F gross fields just stored there.
    SetFieldVal(2047, GetFieldVal(2038) + GetFieldVal(2039));
    // Called once the new tax withheld figures are in the store, not before.
    TotalPartnershipTrustCredits();
    ++InterviewSubScreen;
  }
  TXGrid* Grid = nullptr;
  TTextLbl* AttentionLbl = nullptr;
};

// ---- 1728 other business and professional items ----

struct LabelBox {
  const char* label;
  const char* caption;
  int field;
};
// The order is both the order on the screen and the index into Boxes, which BoxOf relies on. Field
// 368, the code beside P13, is not listed because its box is built separately.
constexpr LabelBox kOtherItems[] = {
    {"P11", "Trade debtors", 365},
    {"P12", "Trade creditors", 366},
    {"P13", "Total salary and wage expenses", 367},
    {"P14", "Payments to associated persons", 369},
    {"P15", "Intangible depreciating assets first deducted", 1345},
    {"P16", "Other depreciating assets first deducted", 370},
    {"P17", "Termination value of intangible depreciating assets", 1346},
    {"P18", "Termination value of other depreciating assets", 371},
};

// Either kind of asset is enough, but being in the STS rules both out: a low value pool outside
// the STS gives true, the same pool inside it gives false.
bool CapitalAllowancesFromWorksheets() { return (DepreciatingAssetsPresent || LowValuePoolInUse) && !StsTaxpayer; }
// P15 to P18 are the capital allowances schedule's figures (from the depreciation
// worksheets) for a business with depreciating assets outside the STS, and for any business
// whose net income the schedule's build sees, in the STS too: the screen shows them as
// they print, read-only.
bool DepreciatingAssetLabelsFromSchedule() {
  return CapitalAllowancesFromWorksheets() || ScheduleWritesDepreciatingAssetLabels();
}

class TQ11_07 : public TBusinessScreen {
 public:
  explicit TQ11_07(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 731, false) {
    SetAutoTabOrder(false);
    // The worksheet totals and then the schedule are brought up to date before the boxes are made.
    // The order matters because the schedule takes its figures from the depreciation worksheets.
    TotalWorksheet(11);
    TotalWorksheet(12);
    if (DepreciatingAssetLabelsFromSchedule()) BuildCapitalAllowancesSchedule();
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Other Business and Professional Items<.>",
                "Enter the amounts of your business at the end of the income year, in whole dollars."});
    // Rows are 32 pixels apart, so P11 sits at 70, P13 at 134 and P18 at 294.
    int y = 70;
    for (const LabelBox& item : kOtherItems) {
      auto* label = new QLabel(item.label, this);
      label->setGeometry(10, y + 2, 40, 18);
      auto* caption = new QLabel(ToQt(item.caption), this);
      caption->setGeometry(55, y + 2, 330, 18);
      TTaxEdit* box = DollarBox(this, item.field, 390, y, 100);
      // One box is added per table row, which keeps Boxes parallel to kOtherItems.
      Boxes.push_back(box);
      if (item.field == 367) {
        auto* code = new QLabel("Code", this);
        code->setGeometry(500, y + 2, 40, 18);
        SalaryCode = new TTaxEdit(this);
        SalaryCode->setObjectName("TaxEdit368");
        SalaryCode->SetTag(368);
        SalaryCode->SetMaxLength(1);
        // Both cases are accepted and the capitalising below turns them into capitals.
        SalaryCode->SetValidChars("C,A,B,O,c,a,b,o");
        SalaryCode->SetCapitaliseWords(true);
        SalaryCode->setGeometry(545, y, 26, 21);
        // The second box of P13's question: heard with the question, not by the caption beside it
        // alone ("Code").
        SalaryCode->setAccessibleName(QString::fromLatin1(item.label) + QLatin1Char(' ') + ToQt(item.caption) +
                                      QStringLiteral(": code"));
        // This box is made by hand instead of through DollarBox, so it is tied to field 368 here.
        Bindings.push_back({SalaryCode, 368, bkAmount});
      }
      y += 32;
    }
  }
  // Finds the box by its position in kOtherItems: field 1345 is the fifth row, so it gives
  // Boxes[4]. A field outside the table gives null, and FormShow uses the result without a test,
  // so it must pass only fields listed there.
  TTaxEdit* BoxOf(int field) const {
    for (std::size_t i = 0; i < std::size(kOtherItems); ++i)
      if (kOtherItems[i].field == field) return Boxes[i];
    return nullptr;
  }
  // Sets a dark text colour for the disabled state, so that a figure shown read-only stays easy to
  // read instead of taking the usual faded colour.
  static void Disable(TTaxEdit* box) {
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x43, 0x4E, 0x54));
    box->setPalette(p);
  }
  // Two rules meet here. Figures from the schedule are locked but keep their values; in the STS,
  // the items not asked for are set to 0 and locked. An STS business with schedule figures thus
  // has P11 and P12 zeroed and P15 to P18 kept, while one without them has all six zeroed.
  void FormShow() override {
    const bool fromSchedule = DepreciatingAssetLabelsFromSchedule();
    if (fromSchedule) {
      for (int f : {1345, 370, 1346, 371}) Disable(BoxOf(f));
    }
    if (StsTaxpayer) {
      // Not asked of a business in the STS.
      for (int f : {365, 366, 1345, 370, 1346, 371}) {
        // Without this skip the loop would overwrite the schedule's P15 to P18 with 0.
        if (fromSchedule && f != 365 && f != 366) continue;
        BoxOf(f)->SetNumValue(0);
        Disable(BoxOf(f));
      }
      // P11 and P12 have just been disabled, so the first box still open to the user is P13.
      BoxOf(367)->setFocus();
    }
  }
  std::vector<TTaxEdit*> Boxes;
  TTaxEdit* SalaryCode = nullptr;
};

// ---- 1729 trading stock election ----

class TQ11_07a : public TBusinessScreen {
 public:
  explicit TQ11_07a(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 739, true) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Did you elect to value some of your trading stock at LESS THAN cost price, ",
                "market selling price, or replacement price?<.>",
                "",
                "You can elect a lower value for stock that is obsolete or otherwise affected by special circumstances."});
  }
  // The first function records the election in field 373 and the second removes it. Both move on
  // by one, so the answer changes the return but not the path.
  void FormShow() override {
    InstallDecision(
        [] {
          SetFieldChecked(373);
          ++InterviewSubScreen;
        },
        [] {
          SetFieldUnchecked(373);
          ++InterviewSubScreen;
        });
  }
};

// ---- 1730 hours taken ----

class TQ11_08 : public TBusinessScreen {
 public:
  explicit TQ11_08(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 68, false) {
    // Done before the box is bound to the field, so that the box meets a numeric field even if 377
    // was held as another type.
    if (GetFieldType(377) != dtNumeric) ResetFieldAs(377, dtNumeric);
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Hours taken to prepare and complete this item<.>",
                "Enter the hours you spent on your business records and on this item, including the time spent by "
                "anyone who helped you. Fiscora uses the figure to measure the cost of keeping records."});
    b.gap(10);
    Hours = b.amount(377, "Hours:", ntNumeric, 50);
    // Three characters limit the entry to 999 whole hours.
    Hours->SetMaxLength(3);
  }
  void FormShow() override {
    // Chooses the next step when the user answers, not when the screen is built. A required
    // schedule takes the first branch whether or not the business is in the STS. Otherwise field
    // 764 is cleared and the step is 2 for an STS business and 3 for any other.
    AnswerHandler = [](QObject*) {
      if (CapitalAllowancesScheduleRequired()) {
        ++InterviewSubScreen;
      } else {
        ClearField(764);
        InterviewSubScreen += StsTaxpayer ? 2 : 3;
      }
    };
  }
  TTaxEdit* Hours = nullptr;
};

// ---- 1732, 1733 capital allowances schedule notice ----

class TQ11_12 : public TBusinessScreen {
 public:
  explicit TQ11_12(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 1171, false) {
    // Runs before the pool fields and the worksheet are looked at below.
    BuildCapitalAllowancesSchedule();
    TScreenBuilder b(this);
    // Holds two alternative texts: s1 for a business outside the STS and s2 for one inside it. The
    // last line of the constructor picks which is shown.
    Notice = Heading(
        b, {"<s1><S12;T1>Capital allowances schedule<.>",
            "<s1>As you do not meet the requirements for having to lodge the capital allowances schedule , you are not "
            "required to complete it for <V99999>.",
            "<s1>",
            "<s1>No further information is required, click Next to continue.",
            "<s2><S12;T1>Capital allowances schedule<.>",
            "<s2>As you are eligible to enter the STS and you have elected to do so, you are not required to complete "
            "the capital allowances schedule for <V99998>.",
            "<s2>",
            "<s2>No further information is required, click Next to continue."});
    // Where the business's depreciating assets are, as the return holds them.
    const bool inPools = IsNotNull(1342) || IsNotNull(1343) || IsNotNull(1344);
    const bool inWorksheet = WorksheetHoldsDepreciation(12);
    // Gives one phrase for each of the four cases. The empty one, for assets in neither place,
    // makes the tag handler leave out the whole clause after the year.
    const std::string where = inPools && inWorksheet ? "your STS pools and your depreciation worksheet"
                              : inPools             ? "your STS pools"
                              : inWorksheet         ? "your depreciation worksheet"
                                                    : "";
    // Captures the phrase by value because the handler is called after this constructor's local
    // variables are gone. Any other tag number is left as it came. For assets in the pools alone,
    // the tag reads as the year followed by ": your depreciating assets are in your STS pools".
    Notice->OnScreenTag = [where](TTextLbl*, int id, std::string& tag) {
      // This year (not last year's), and where the assets are (in one tag: two tags side by
      // side stand apart).
      if (id == 99998) tag = YearText(TaxYear) + (where.empty() ? "" : ": your depreciating assets are in " + where);
    };
    Notice->SetCurrentSection(StsTaxpayer ? 2 : 1);
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) {
      // An STS business stays in this section and jumps to step 44, with field 764 cleared. Any
      // other business goes to the first step of the next section.
      if (StsTaxpayer) {
        InterviewSubScreen = 44;
        ClearField(764);
      } else {
        ++InterviewSection;
        InterviewSubScreen = 1;
      }
    };
  }
  TTextLbl* Notice = nullptr;
};

// ---- 1744 STS depreciating assets ----

class TQBus_01 : public TBusinessScreen {
 public:
  explicit TQBus_01(QWidget* owner)
      : TBusinessScreen(owner, "14 - Income - Net income or Loss from Business", 233, false) {
    TScreenBuilder b(this);
    // P8 holds the decline in value of the assets outside the pools too: the text gives both
    // figures, so that it never calls the whole the pools' deductions.
    Text = Heading(b, {"<S12;T1>STS depreciating assets<.>",
                       "Your depreciation expenses at P8 are <V338>, of which <V99998> are the deductions of your "
                       "STS pools, worked out at the STS pool screens:"});
    // 99998 is not a field but a marker for the sum of the three pool deductions; any other number
    // is read as a field, here 338. Pool deductions of 300, 1200 and 500 make the second figure
    // 2000. The values are fetched when the tag is drawn, not when the screen is built.
    Text->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
      const Extended amount = id == 99998 ? GetFieldVal(1342, true) + GetFieldVal(1343, true) + GetFieldVal(1344, true)
                                          : GetFieldVal(id, true);
      tag = FormatMoney(amount, 0);
    };
    int y = 100;
    const std::pair<int, const char*> pools[] = {{1342, "Deduction for low cost assets (less than $1000)"},
                                                 {1343, "Deduction for general pool assets (less than 25 years)"},
                                                 {1344, "Deduction for long life pool assets (25 years or more)"}};
    for (const auto& [field, caption] : pools) {
      auto* l = new QLabel(ToQt(caption), this);
      l->setGeometry(10, y + 2, 370, 18);
      // Disabled because the deductions are worked out at the pool screens; here they only show
      // how the sum in the text is made up.
      DollarBox(this, field, 390, y, 100, 9)->setEnabled(false);
      y += 32;
    }
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) {
      // The next section has to start at its first step, so the step is reset along with the move.
      ++InterviewSection;
      InterviewSubScreen = 1;
    };
  }
  TTextLbl* Text = nullptr;
};

}  // namespace businesslabels_cpp

// The one function here outside businesslabels_cpp. A new screen class in this namespace needs its
// own line below to be registered under its name.
void RegisterBusinessLabelScreens() {
  using namespace businesslabels_cpp;
  RegisterBusinessScreen<TQ11_09>("TQ11_09");
  RegisterBusinessScreen<TQ11_07>("TQ11_07");
  RegisterBusinessScreen<TQ11_07a>("TQ11_07a");
  RegisterBusinessScreen<TQ11_08>("TQ11_08");
  RegisterBusinessScreen<TQ11_12>("TQ11_12");
  RegisterBusinessScreen<TQBus_01>("TQBus_01");
}

}  // namespace ovix::shell
