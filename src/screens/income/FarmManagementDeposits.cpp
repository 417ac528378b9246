// Item 16, net farm management deposits or withdrawals (section 19): for primary
// producers, the deposits into and withdrawals from the scheme in the year and their net
// amount.
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace farmmanagementdeposits_cpp {

constexpr const char* kCaption = "16 - Income - Net Farm Management Deposits or Withdrawals";
// Field 167 holds the net amount, 433 the table, 2054 the total withdrawn and 2276 the total
// deposited. The two deletions below pass the count 4 as a literal, so a fifth field means
// changing both.
constexpr int kItemFields[] = {167, 433, 2054, 2276};

// The answer handler of TQ12_02 totals columns 1 and 2 by number, so deposits must stay before
// withdrawals.
const std::vector<std::string> kColumns = {
    "Description\r(Not sent to the Fiscora)|2|0|30|1571|F|F|0|||||-1|0|F|F|",
    "Amount\rDeposited|2|1|10|1573|F|F||F||||-1|0|F|F|",
    "Amount\rWithdrawn|2|1|10|1574|F|F||F||||-1|0|F|F|",
};

// Moves the interview position only. The No answer has to follow it with GotoScreen to show the
// new screen, and the Next handlers do not.
void NextSection() {
  ++InterviewSection;
  InterviewSubScreen = 1;
}

// The question, with the limits of the scheme that were raised this year.
class TQ12_01 : public TOffsetScreen {
 public:
  TQ12_01(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Note(b, tlkAttention,
         {"<T1>New limits from 1 July 2006<.>",
          "The total of deposits you may hold in the scheme rose from $300,000 to $400,000, and the taxable income "
          "from other than primary production above which you cannot make a deductible deposit rose from $50,000 to "
          "$65,000."})
        ->setObjectName("LimitsLbl");
  }
};

// The table of deposits and withdrawals. Next turns its two column totals into the net amount of
// the item.
class TQ12_02 : public TIncomeScreen {
 public:
  explicit TQ12_02(QWidget* owner) : TIncomeScreen(owner, kCaption, 740, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Your farm management deposits and withdrawals<.>", "",
             "Enter each deposit you made into, and each amount you withdrew from, your farm management deposits "
             "account between 1 July <V99998> and 30 June <V99999>. Ovix works out the net amount of the item."});
    Grid = b.table(433, kColumns, 200);
    Grid->setObjectName("XGrid1");
    SetColumnWidths(Grid, {330, 120, 120});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // Both totals are stored before the net amount is worked out, because the next step reads
      // them back from the fields.
      SetFieldVal(2276, Grid->ColumnTotal(1), true);
      SetFieldVal(2054, Grid->ColumnTotal(2), true);
      // The net amount is withdrawals less deposits: 10,000 deposited and 4,000 withdrawn give
      // -6,000. Equal totals, say 5,000 each, store ZeroMarker instead of the result of the
      // subtraction.
      if (GetFieldVal(2276) != GetFieldVal(2054)) SetFieldVal(167, GetFieldVal(2054, true) - GetFieldVal(2276, true));
      else SetFieldVal(167, ZeroMarker);
      NextSection();
    };
  }
  TXGrid* Grid = nullptr;
};

}  // namespace farmmanagementdeposits_cpp

void RegisterFarmManagementDepositsScreens() {
  using namespace farmmanagementdeposits_cpp;
  TOffsetScreenDesc question = Describe(
      kCaption, 247, TAsk::YesNo,
      {"<S12;T1>Did you make a deposit into or withdraw funds from your Farm Management Deposits Scheme account "
       "during <@LastYear>-<@TaxYear>?<.>",
       "", "This question is for primary producers only."});
  question.no = [] {
    // Clears the table and the three amounts together, so that no total outlives the rows it came
    // from.
    DeleteItemData(kItemFields, 4, true);
    NextSection();
    GotoScreen(InterviewSection, InterviewSubScreen);
  };
  question.yes = [] {
    // With none of these three fields filled, the table is passed over for the notice that the
    // item cannot be completed: from sub-screen 1 the step leads to 3 instead of 2. Earlier
    // entries of the item are deleted on that path.
    if (AllFieldsNull({163, 146, 147})) {
      DeleteItemData(kItemFields, 4, false);
      InterviewSubScreen += 2;
    } else {
      InterviewSubScreen += 1;
    }
    GotoScreen(InterviewSection, InterviewSubScreen);
  };
  RegisterOffsetScreen<TQ12_01>("TQ12_01", question);
  RegisterIncomeScreen<TQ12_02>("TQ12_02");
  TOffsetScreenDesc notice = Describe(
      kCaption, 740, TAsk::Next,
      {"<S12;T1>You have not shown any Primary Production Income or Loss in the Income section. You are not able "
       "to complete this item.<.>",
       "",
       "Farm management deposits are for primary producers. If you had primary production income or a loss, enter "
       "it first at item 12 (partnerships and trusts) or item 14 (business income), then come back to this item."});
  // The notice has no table behind it, so Next goes straight to the following section.
  notice.next = [] { NextSection(); };
  RegisterOffsetScreen("TQ12_02a", notice);
}

}  // namespace ovix::shell
