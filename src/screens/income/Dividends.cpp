// Item 11, dividends (section 14): the question, the table of dividends (which may hold
// rows the pre-fill service downloaded), and for a taxpayer who was a non-resident the
// unfranked dividends received without withholding tax, which go to Fiscora as an
// additional information schedule. The managed funds section follows.
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/DownloadedRowGrid.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ReturnTotals.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace dividends_cpp {

constexpr const char* kCaption = "11 - Income - Dividends";
// Both are zero-based positions in kDividendColumns, 5 being the Downloaded marker and 11 the
// Sorting column. Inserting or moving a column there means changing these too.
constexpr int kMarkerCol = 5, kSortCol = 11;

// The code addresses these twelve columns by position: the name is 0, the taxpayer's own shares
// are 1 to 4, and 5 to 11 are closed to typing. A change of order has to be carried into the
// widths, the read-only loop, the column help and the totals of TQ17_02.
const std::vector<std::string> kDividendColumns = {
    "Company or trust\r(Not sent to the Fiscora)|2|0|30||F|F|0|||||-1|0|F|F|",
    "Your Share Unfranked\rAmount|2|1|11||F|F|2|F||||-1|0|F|F|",
    "Your Share Franked\rAmount|2|1|11||F|F|2|F||||-1|0|F|F|",
    "Your Share Franking\rCredits|2|1|11||F|F|2|F||||-1|0|F|F|",
    "Your Share TFN Withheld|2|1|11||F|F|2|F||||-1|0|F|F|",
    "Down- loaded|0|0|1|0|F|F|0|||||-1|0|F|F|",
    "No of account holders|2|1|2|0|F|F||F||||-1|0|T|F|",
    "Total Unfranked Amount|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Total Franked Amount|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Total Franking Credits|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Total TFN Withheld|2|1|11|0|F|F|2|F||||-1|0|T|F|",
    "Sorting|0|1|2|0|T|F||F||||-1|0|T|T|",
};
const std::vector<std::string> kNonResidentColumns = {
    "Company or Trust|2|0|30||F|F|0|||||-1|0|F|F|",
    "Unfranked Amount|2|1|8|1812|F|F||F||||-1|0|F|F|",
};

// Sets the interview position and then shows that screen. The No answer needs both steps, while
// the Next handler of TQ17_02a only calls GoToManagedFunds.
void ToManagedFunds() {
  GoToManagedFunds();
  GotoScreen(InterviewSection, InterviewSubScreen);
}

// The table of dividends, kept in field 508. The constructor builds both wordings of the texts,
// FormShow picks one according to whether there are downloaded rows, and the answer passes the
// column totals on.
class TQ17_02 : public TIncomeScreen {
 public:
  explicit TQ17_02(QWidget* owner) : TIncomeScreen(owner, kCaption, 679, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Instructions = Text(b, {"<s1><T1>Your dividends<.>",
                            "<s1>The information has been pre-filled from your share registries: rows marked Y in "
                            "the Downloaded column. Check them, and add any other dividend in the empty row.",
                            "<s2><T1>Enter each dividend in the table below.<.>",
                            "<s2>Enter your share of each amount from your dividend statements."});
    Instructions->setObjectName("TextLbl2");
    Grid = b.grid(508, 12, kDividendColumns, 605, 180, true);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    // The visible columns take 160 + 4 x 90 + 50 = 570 of the grid's 605. Columns 6 to 11 get a
    // width of 0, so they hold data without being shown.
    SetColumnWidths(Grid, {160, 90, 90, 90, 90, 50, 0, 0, 0, 0, 0, 0});
    // Leaves columns 0 to 4 open for typing and closes the marker, the account totals and the sort
    // column.
    for (int c = 5; c < 12; ++c) Grid->SetColumnReadOnly(c);
    Help = b.helpNote({
        "<s1>The name of the company or trust that paid the dividend: it is not sent to Fiscora.",
        "<s2>The unfranked amount of the dividend: the part that carries no franking credit.",
        "<s3>The franked amount of the dividend: the part that carries a franking credit.",
        "<s4>The franking credit shown on your dividend statement.",
        "<s5>Any TFN amount withheld from the dividend because you did not give the company your tax file number.",
        "<s6>Questions about the pre-filled dividends go to the share registry that paid them. TFN amounts "
        "refunded to you after 30 June <V99999> are not taken off here.",
    });
    AnswerYearTags(Help);
    // Column 0 shows section 1 and column 4 shows section 5. From column 5 on the result is capped
    // at 6, the last section, which tells whom to ask about pre-filled rows.
    LinkColumnHelp(Grid, Help, [](int column) { return std::min(column + 1, 6); });
    AttachDownloadedRowGrid(*Grid, kMarkerCol, 0, [this](int row) { StartOwnRow(Grid, row, kMarkerCol, kSortCol); });
  }
  void FormShow() override {
    const bool downloaded = PrepareDownloadedTable(Grid, kMarkerCol, kSortCol);
    // The two labels number their sections differently: with downloaded rows the help opens at 6
    // and the instructions at 1, otherwise at 1 and 2.
    Help->SetCurrentSection(downloaded ? 6 : 1);
    Instructions->SetCurrentSection(downloaded ? 1 : 2);
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      // The arguments go by position: unfranked, franked, franking credits, TFN withheld. They are
      // four amounts of one type, so a swap would compile and put totals in the wrong place.
      SetDividendTotals(Grid->ColumnTotal(1), Grid->ColumnTotal(2), Grid->ColumnTotal(3), Grid->ColumnTotal(4));
      SetNextScreen(1403);
    };
    // The bounds 0 and 4 are the first and last columns open for typing, so they must follow the
    // read-only loop in the constructor.
    LeaveCheckHandler = [this](QObject*, bool&) { DeleteIncompleteGridRows(*Grid, 0, 4); };
  }
  TTextLbl* Instructions = nullptr;
  TTextLbl* Help = nullptr;
  TXGrid* Grid = nullptr;
};

// Decides whether the schedule of unfranked dividends is needed: Yes steps to the next sub-screen,
// No clears the schedule and leaves the item.
class TDividends_NonResident : public TIncomeScreen {
 public:
  explicit TDividends_NonResident(QWidget* owner) : TIncomeScreen(owner, kCaption, 631, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Were you a non-resident for all or part of the year, and received dividends that were not "
             "fully franked and from which non-resident withholding tax was not withheld, or whose unfranked amount "
             "was not declared to be conduit foreign income?<.>"});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (IsYes(sender)) {
        GotoScreen(InterviewSection, InterviewSubScreen + 1);
      } else if (IsNo(sender)) {
        // The move depends on the deletion: when DeleteItemFields returns false the handler does
        // nothing more and the question stays up with field 2007 as it was.
        if (DeleteItemFields({2007}, true)) ToManagedFunds();
      }
    };
  }
};

class TQ17_02a : public TIncomeScreen {
 public:
  explicit TQ17_02a(QWidget* owner) : TIncomeScreen(owner, kCaption, 631, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<T1>Dividends received while you were a non-resident<.>",
             "Enter the unfranked amount of each such dividend. The names go to Fiscora in an additional information "
             "schedule, and Fiscora works out the withholding tax owed on these dividends."});
    // Field 2007 is the one that No on the preceding question deletes, and it is also among the
    // item fields of TQ17_01. A different field number has to be changed in all three places.
    Grid = b.table(2007, kNonResidentColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {380, 180});
  }
  void FormShow() override {
    AnswerHandler = [](QObject*) { GoToManagedFunds(); };
    // The names in this table are lodged, unlike those in the dividends table, so their characters
    // have to be checked here.
    InstallLodgmentCharactersCheck(this, Grid);
  }
  TXGrid* Grid = nullptr;
};

}  // namespace dividends_cpp

void RegisterDividendScreens() {
  using namespace dividends_cpp;
  // The itemFields list holds both table fields, 508 and 2007, and prefillTable repeats the name
  // under which TQ17_02 is registered below. Keep them in step when a table is added or a screen
  // renamed.
  static const std::vector<TTextScreenDesc> questions = {
      {.className = "TQ17_01",
       .caption = kCaption,
       .help = 29,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did an Australian company (including a listed investment company), corporate unit trust, "
                "public trading trust or corporate limited partnership pay or credit you with any dividends or "
                "distributions?<.>",
                "",
                "Do not include dividends or distributions of partnerships, trusts or managed funds (they go at item "
                "12 or in the managed funds section), nor dividends of foreign companies. Dividends from a New "
                "Zealand company go at item 19."},
       .itemFields = {75, 76, 77, 78, 508, 2007},
       .yes = 1402,
       .no = 301,
       .prefillTable = "TQ17_02"},
  };
  RegisterTextScreens(questions);
  RegisterIncomeScreen<TQ17_02>("TQ17_02");
  RegisterIncomeScreen<TDividends_NonResident>("TDividends_NonResident");
  RegisterIncomeScreen<TQ17_02a>("TQ17_02a");
}

}  // namespace ovix::shell
