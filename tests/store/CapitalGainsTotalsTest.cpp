// Item 17's answers and labels as the capital gains questions change them, and the saved
// managed fund statements as the managed funds section reads them.
#include "store/CapitalGainsTotals.h"

#include <gtest/gtest.h>

#include "store/FieldStore.h"
#include "store/ManagedFundRows.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace capitalgainstotalstest_cpp {

using platform::MsgResult;

class CapitalGainsTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  // A test here marks lookups in the review lists, which are reached through static calls and not
  // owned by the fixture, so they are freed lest marks reach the next test.
  void TearDown() override {
    TReviewManager::FreeLists();
    FreeFieldStore();
  }
  // Saves one statement as row `key` of the managed funds worksheet. The working fields are
  // emptied first so that the row holds nothing of an earlier one, and again afterwards so that
  // none of its values stay behind in the fields.
  static void Fund(int key, const std::function<void()>& fill) {
    ResetWorkingFields();
    fill();
    SaveWorksheetRow(ManagedFundWorksheet, key);
    ResetWorkingFields();
  }
  testing::FakeDialogs dialogs;
};

TEST_F(CapitalGainsTotalsTest, DeletingTheItemAsksForEachPartAndLeavesTheAnswerNo) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    std::vector<MsgResult> answers;
    std::size_t questions;
    bool typedKept, scheduleKept;
    bool labelGYes, labelsCleared;
  };
  const Case cases[] = {
      {"nothing entered: nothing asked", [] {}, {}, 0, false, false, false, true},
      {"typed gains and a schedule, both deleted",
       [] {
         SetFieldChecked(1585);
         SetFieldVal(1578, 500);
         SetFieldVal(1579, 800);
         SetFieldVal(1215, 3);
       },
       {MsgResult::Yes, MsgResult::Yes}, 2, false, false, false, true},
      {"typed gains kept: the labels follow them, the answer is No all the same",
       [] {
         SetFieldVal(1578, 500);
         SetFieldVal(1579, 800);
         SetFieldVal(1215, 3);
       },
       {MsgResult::No, MsgResult::Yes}, 2, true, false, false, false},
      {"the managed funds show a gain: label G stays Yes",
       [] {
         SetFieldChecked(1584);
         SetFieldVal(1557, 300);
         SetFieldVal(1558, 600);
       },
       {}, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    c.fill();
    // The labels are worked out before the deletion, so that in the cases with gains an empty 174
    // and 169 show what the deletion did.
    UpdateCGTSummary();
    // The answers are queued before the call that asks. The fake dialogs live through all the
    // cases, hence the questions are counted as a difference.
    for (MsgResult a : c.answers) dialogs.Answer(a);
    const std::size_t before = dialogs.shown.size();
    DeleteCapitalGainsData();
    EXPECT_EQ(dialogs.shown.size() - before, c.questions) << c.what;
    EXPECT_EQ(IsNotNull(1578), c.typedKept) << c.what;
    EXPECT_EQ(IsNotNull(1215), c.scheduleKept) << c.what;
    EXPECT_FALSE(FieldChecked(1585)) << c.what;
    EXPECT_EQ(FieldChecked(170), c.labelGYes) << c.what;
    EXPECT_EQ(FieldChecked(171), !c.labelGYes) << c.what;
    EXPECT_EQ(IsNull(174) && IsNull(169), c.labelsCleared) << c.what;
  }
}

TEST_F(CapitalGainsTotalsTest, TypedGainsClearedFallBackToTheFunds) {
  SetFieldVal(1557, 250);
  SetFieldVal(1558, 400);
  SetFieldChecked(1585);
  SetFieldVal(1578, 1000);
  SetFieldVal(1579, 1500);
  // The typed gains are added to the funds' own: 174 becomes 250 + 1000 = 1250 and 169 becomes 400
  // + 1500 = 1900. Clearing them leaves 250 and 400.
  UpdateCGTSummary();
  EXPECT_EQ(GetFieldVal(174), 1250);
  EXPECT_EQ(GetFieldVal(169), 1900);
  EXPECT_TRUE(CGTEventAnsweredYes());
  ClearCalculatedCapitalGains();
  EXPECT_EQ(GetFieldVal(174), 250);
  EXPECT_EQ(GetFieldVal(169), 400);
  EXPECT_FALSE(CGTEventAnsweredYes()) << "neither the user's Yes nor a fund gain (1584) is left";
  // A zero typed at a fund's 17A is an answer of 0 at label A.
  SetFieldVal(1557, ZeroMarker);
  TotalNetCapitalGain();
  // The marker has to come through as itself: an empty field would lose the fact that a zero was
  // entered.
  EXPECT_EQ(GetFieldVal(174), ZeroMarker);
}

TEST_F(CapitalGainsTotalsTest, DownloadedStatementsAreReviewedByTheirLinkNumberAsStored) {
  // Link numbers as the download leaves them: one with leading zeros, one a number.
  Fund(1, [] { SetFieldStr(725, "0042"); });
  Fund(2, [] { SetFieldVal(711, 100); });  // the user's own statement
  // The field is made numeric first so that 17 is stored as a number; its link text must still
  // read "17".
  Fund(3, [] {
    ResetFieldAs(725, dtNumeric);
    SetFieldVal(725, 17);
  });
  EXPECT_EQ(ManagedFundLinkText(1), "0042");
  EXPECT_EQ(ManagedFundLinkText(2), "");
  EXPECT_EQ(ManagedFundLinkText(3), "17");
  for (const char* link : {"0042", "17"}) {
    TReviewManager::RegisterLookup(ManagedFundReviewKey(link), std::string("TQManagedFunds01|") + link);
    MarkLookupForReview(ManagedFundReviewKey(link));
  }
  EXPECT_FALSE(DownloadedFundsReviewed());
  // Reviewing a statement unmarks the key made from the text of its field 725.
  LoadWorksheetRow(ManagedFundWorksheet, 1);
  // The key here comes from FieldAsText, while the lookup was marked under the link number as
  // text. Were the zeros of 0042 dropped on one side, the mark would stay and the statement would
  // not count as reviewed.
  UnmarkLookupForReview(ManagedFundReviewKey(FieldAsText(725)));
  EXPECT_FALSE(DownloadedFundsReviewed());
  LoadWorksheetRow(ManagedFundWorksheet, 3);
  UnmarkLookupForReview(ManagedFundReviewKey(FieldAsText(725)));
  EXPECT_TRUE(DownloadedFundsReviewed());
  ClearField(WorksheetFieldBase + ManagedFundWorksheet);
  EXPECT_TRUE(DownloadedFundsReviewed()) << "an empty worksheet passes";
}

TEST_F(CapitalGainsTotalsTest, TheScanSeesEveryStatement) {
  struct Case {
    const char* what;
    std::vector<std::pair<Extended, Extended>> funds;  // 12U, 12S; 0 leaves a label empty
    bool income;
    // The key of the first row with credits, counted from 1; 0 when there is none. In the first
    // case it is 1 though the income stands in row 2, so the scan must go on past the first
    // credit.
    int firstCredit;
  };
  const Case cases[] = {
      {"income in a statement after the first with credits", {{0, 10}, {500, 0}}, true, 1},
      {"credits in the second statement", {{300, 0}, {0, 25.5L}, {0, 40}}, true, 2},
      {"a typed zero is no income, an entered zero no credit", {{ZeroMarker, ZeroMarker}}, false, 0},
      {"a loss is income", {{-250, 0}}, true, 0},
      {"no statements", {}, false, 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    int key = 1;
    for (const auto& fund : c.funds) {
      const Extended income = fund.first, credits = fund.second;
      Fund(key++, [&] {
        SetFieldStr(739, "Fund");
        // An amount of 0 leaves the field unset, while ZeroMarker is not 0 and so is stored.
        if (income != 0) SetFieldVal(711, income);
        if (credits != 0) SetFieldVal(715, credits);
      });
    }
    const TManagedFundScan scan = ScanManagedFunds();
    EXPECT_EQ(scan.nonPrimaryIncome, c.income) << c.what;
    EXPECT_EQ(scan.firstCreditRow, c.firstCredit) << c.what;
  }
}

}  // namespace capitalgainstotalstest_cpp
}  // namespace ovix
