// Item 10, gross interest from Australian sources (section 13): the question, the table of
// accounts (which may hold rows the pre-fill service downloaded), and for a taxpayer who
// was a non-resident for part of the year the interest received without withholding tax,
// which goes to Fiscora as an additional information schedule.
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/DownloadedRowGrid.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ReturnTotals.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace interest_cpp {

constexpr const char* kCaption = "10 - Income - Gross Interest";
// Fields 409 and 842 hold the two tables, 73 and 74 the totals read by the half check. No on the
// question clears these four; the count 4 passed in afterNo has to follow a change here.
constexpr int kItemFields[] = {73, 74, 409, 842};
// Zero-based positions in kInterestColumns. Inserting a column before either one means adjusting
// these, the column widths and the column numbers summed in StoreTotals.
constexpr int kMarkerCol = 3, kSortCol = 7;

// The order matters: column 0 is the description, 1 and 2 are summed, 3 holds the marker, 4 to 6
// get "N/A" in the user's own rows and 7 is the sort key.
const std::vector<std::string> kInterestColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1541|F|F|0|||||-1|0|F|F|",
    "Your Share of Gross Interest|2|1|11|1542|F|F|2|F||||-1|0|F|F|",
    "Your Share TFN Amounts\rWithheld (less any refunded)|2|1|11|1542|F|F|2|F||||-1|0|F|F|",
    "Down- loaded|2|0|1|0|F|F|0|||||-1|0|F|F|",
    "No. of account holders|2|1|2|0|F|F||F||||-1|0|T|F|",
    "Total Gross Interest|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Total TFN Amounts Withheld (less any refunded)|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Sorting|0|1|2|0|T|F||F||||-1|0|T|T|",
};
// The first title is checked against the lodgment character set together with the cells below it,
// so new wording must keep to that set.
const std::vector<std::string> kNonResidentColumns = {
    "Description|2|0|30|1541|F|F|0|||||-1|0|F|F|",
    "Gross Interest\rReceived or Credited|2|1|8|1543|F|F||F||||-1|0|F|F|",
};

constexpr const char* kTfnHalf =
    "The amount you entered at TFN Amounts cannot be equal to or greater than 50% of the amount of income shown.\r\n"
    "Please check that you have entered the correct amounts.";

// The accounts table. Both Next and the leave check store the column totals, and the leave check
// then judges the stored figures, not the cells.
class TQ09_02 : public TIncomeScreen {
 public:
  explicit TQ09_02(QWidget* owner) : TIncomeScreen(owner, kCaption, 76, TAnswerKind::Next) {
    TScreenBuilder b(this);
    // Two alternative texts in one label: the s1 lines for a table with downloaded rows, the s2
    // lines for one without. FormShow picks the section.
    Label = Text(b, {"<s1><T1>Your interest accounts<.>",
                     "<s1>Rows marked Y in the Downloaded column came from your financial institutions. Check "
                     "them, and add any other account in the empty row below them.",
                     "<s2><T1>Enter each account that earned interest in the table below.<.>",
                     "<s2>Enter your share of the interest and of any TFN amounts withheld from it."});
    Label->setObjectName("TextLbl2");
    Grid = b.grid(409, 8, kInterestColumns, 605, 190, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    // One width for each of the eight columns; the two account totals and the sort key get 0 and
    // so take no room.
    SetColumnWidths(Grid, {190, 100, 120, 50, 70, 0, 0, 0});
    Attention = b.note(tlkAttention,
                       {"Questions about the pre-filled interest go to the financial institution that paid it. TFN "
                        "amounts refunded to you after 30 June <V99999> are not taken off here."});
    Attention->setObjectName("AttentionLbl");
    AnswerYearTags(Attention);
    // Lets the grid turn a row into one of the user's own; StartOwnRow does nothing when the row
    // already has a marker.
    AttachDownloadedRowGrid(*Grid, kMarkerCol, 0, [this](int row) { StartOwnRow(Grid, row, kMarkerCol, kSortCol); });
  }
  void FormShow() override {
    // Comes first, because its result decides which text section is current and whether the note
    // shows.
    const bool downloaded = PrepareDownloadedTable(Grid, kMarkerCol, kSortCol);
    Label->SetCurrentSection(downloaded ? 1 : 2);
    Attention->setVisible(downloaded);
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      StoreTotals();
      SetNextScreen(1303);
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Incomplete rows go before the totals are taken, so that they do not count in them.
      DeleteIncompleteGridRows(*Grid, 0, 2);
      StoreTotals();
      const Extended gross = GetFieldVal(73, true), tfn = GetFieldVal(74, true);
      // Refuses withheld amounts from half the interest upwards: with gross 1000, 499 passes and
      // 500 does not. With gross 0 a positive amount is refused; a zero amount passes whatever the
      // gross.
      if (tfn > 0 && !(gross / 2 > tfn)) {
        ScreenValid = false;
        ShowMessageBox(kTfnHalf, mtWarning, cbOK);
      }
    };
  }
  // Takes the user's own share from columns 1 and 2; the full account totals in columns 5 and 6
  // are not used.
  void StoreTotals() { SetInterestTotals(Grid->ColumnTotal(1), Grid->ColumnTotal(2)); }
  TTextLbl* Label = nullptr;
  TTextLbl* Attention = nullptr;
  TXGrid* Grid = nullptr;
};

class TQ09_02a : public TIncomeScreen {
 public:
  explicit TQ09_02a(QWidget* owner) : TIncomeScreen(owner, kCaption, 942, TAnswerKind::YesNo) {
    ShowPrevButton = false;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Were you a non-resident for part of the year and received interest from which no "
             "withholding tax was deducted?<.>",
             "", "Answer Yes when you received interest in Australia while you were a non-resident and the payer did "
                 "not withhold non-resident withholding tax from it."});
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->LockFileCommands(true);
    AnswerHandler = [](QObject* sender) {
      if (IsYes(sender)) {
        // Yes only steps one sub-screen ahead, so the screen it is meant to reach must directly
        // follow this question in the catalogue.
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
      } else if (IsNo(sender)) {
        // When DeleteItemFields returns false the user stays on the question. Otherwise the
        // interview goes to the first sub-screen of the next section, past the table.
        if (DeleteItemFields({842}, true)) GotoScreen(InterviewSection + 1, 1);
      }
    };
  }
};

class TQ09_03 : public TIncomeScreen {
 public:
  explicit TQ09_03(QWidget* owner) : TIncomeScreen(owner, kCaption, 237, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Interest received while you were a non-resident<.>",
             "Enter each amount of interest from which no withholding tax was deducted. The descriptions go to "
             "Fiscora in an additional information schedule, which works out the withholding tax owed."});
    Grid = b.table(842, kNonResidentColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {380, 180});
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) { SetNextScreen(1401); };
    // Installed at each showing, since the leave check is shared and another screen's may be in
    // place.
    InstallLodgmentCharactersCheck(this, Grid);
  }
  TXGrid* Grid = nullptr;
};

}  // namespace interest_cpp

void RegisterInterestScreens() {
  using namespace interest_cpp;
  // Static because the screen factories keep pointers into it. afterNo clears field 2146 only when
  // the item's fields came out empty, so a user who declines the deletion keeps it with the data.
  static const std::vector<TTextScreenDesc> questions = {
      {.className = "TQ09_01",
       .caption = kCaption,
       .help = 123,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you receive or were you credited with interest from any source within Australia?<.>", "",
                "Include interest from bank, building society and credit union accounts, term deposits, debentures "
                "and bonds, and interest the Fiscora paid or credited to you in <V99998>-<V99999>.",
                "",
                "Do not include interest from overseas (item 19) or interest of a partnership or trust (item 12)."},
       .itemFields = {std::begin(kItemFields), std::end(kItemFields)},
       .yes = 1302,
       .no = 1401,
       // The download's text goes with the item's data.
       .afterNo = [] { if (!AnyFieldHasData(kItemFields, 4)) ClearField(2146); },
       .prefillTable = "TQ09_02"},
  };
  RegisterTextScreens(questions);
  // The question above gives this same name as its prefillTable; keep the two alike.
  RegisterIncomeScreen<TQ09_02>("TQ09_02");
  RegisterIncomeScreen<TQ09_02a>("TQ09_02a");
  RegisterIncomeScreen<TQ09_03>("TQ09_03");
}

}  // namespace ovix::shell
