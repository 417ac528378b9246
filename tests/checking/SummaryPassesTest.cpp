// The summary passes the interview window runs on every screen: left out while nothing
// they read has changed since their last run, run again after any change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/ReviewSection.h"
#include "calc/TaxEstimate.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace summarypassestest_cpp {

namespace fs = std::filesystem;

class SummaryPassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    ResetValidationMessages();
    FormType = 0;
    DepreciatingAssetsPresent = false;
    checkfixtures::FillPersonalDetails();
    SetFieldVal(65, 52000);  // an income the recompute adds up as it is
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    ResetValidationMessages();
    FreeFieldStore();
    DepreciatingAssetsPresent = false;
  }
  // The number of times the passes ran during `run`.
  static long long RunsDuring(const std::function<void()>& run) {
    const long long before = SummaryPassRuns();
    run();
    return SummaryPassRuns() - before;
  }
  static void Summary() { RunReviewPassesForSummary(DefaultReviewSteps()); }

  testing::FakeDialogs dialogs;
  testing::FixedClock clock{checkfixtures::CheckDay()};
  testing::SeededRandom random{2007};
};

TEST_F(SummaryPassesTest, AnUnchangedReturnKeepsTheLastRunsResults) {
  SetFieldStr(7, "");  // an error the pass reports
  EXPECT_EQ(RunsDuring(Summary), 1);
  const FieldStoreCopy fields = CopyFieldStore();
  const StringList messages = ValidationMessages;
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(GetFieldVal(675), 0);

  EXPECT_EQ(RunsDuring(Summary), 0);
  EXPECT_TRUE(FieldStoreEquals(fields));
  EXPECT_EQ(ValidationMessages, messages);
  // A screen that saves what it loaded writes the same values: still nothing to run.
  SetFieldVal(65, 52000);
  SetFieldStr(7, "");
  EXPECT_EQ(RunsDuring(Summary), 0);
}

TEST_F(SummaryPassesTest, EveryKindOfChangeRunsThePassesAgain) {
  const std::string file = (fs::temp_directory_path() / ("summarypasses" + std::to_string(::getpid()) + ".tax")).string();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a field written", [] { SetFieldVal(65, 60000); }},
      {"a field written through its slot", [] { FieldSlot(7)->text = "Smyth"; }},
      {"a list line", [] { ListFieldStrings(399).push_back("line"); }},
      {"a worksheet row saved",
       [] {
         SetFieldStr(710, "Flat");
         SaveWorksheetRow(4, 1);
       }},
      {"a worksheet entry changed in place", [] { WorksheetEntries(4)->Edit().front().value.text = "House"; }},
      {"a screen marked for review", [] { MarkForReview("TWelcome06d"); }},
      {"the form type", [] { FormType = 3; }},
      {"the depreciating assets flag", [] { DepreciatingAssetsPresent = !DepreciatingAssetsPresent; }},
      {"the next day", [this] { clock.now += 1; }},
      {"the return saved, changed and loaded again",
       [&file] {
         SaveReturnFile(file);
         SetFieldVal(65, 1000);
         Summary();
         EnteredTFN = "123456782";
         ASSERT_EQ(LoadReturnFile(file), rfOk);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Summary();
    ASSERT_EQ(RunsDuring(Summary), 0);
    c.apply();
    EXPECT_EQ(RunsDuring(Summary), 1);
  }
  fs::remove(file);
}

// Entering the review section empties the list and runs only some passes: a summary of an
// unchanged return gives the whole list back as its last run made it.
TEST_F(SummaryPassesTest, AnUnchangedReturnGetsItsWholeMessageListBack) {
  SetFieldStr(7, "");
  SetFieldStr(29, "");  // a second finding
  Summary();
  const StringList messages = ValidationMessages;
  const auto screens = ValidationScreenIds;
  const auto helps = ValidationHelpContexts;
  ASSERT_GE(messages.size(), 2u);
  for (const std::function<void()>& spoil : std::vector<std::function<void()>>{
           [] { ClearValidationMessages(); },
           [] { ResetValidationMessages(); },
           [] {
             ClearValidationMessages();
             AddValidationMessage("another line", 201, 1);
           }}) {
    spoil();
    EXPECT_EQ(RunsDuring(Summary), 0);
    EXPECT_EQ(ValidationMessages, messages);
    EXPECT_EQ(ValidationScreenIds, screens);
    EXPECT_EQ(ValidationHelpContexts, helps);
  }
}

TEST_F(SummaryPassesTest, TheEstimateFollowsAChangedIncome) {
  Summary();
  const Extended before = GetFieldVal(675);
  SetFieldVal(65, 80000);
  Summary();
  EXPECT_NE(GetFieldVal(675), before);
  SetFieldVal(65, 52000);
  Summary();
  EXPECT_EQ(GetFieldVal(675), before);
}

// Entering the review section again with nothing changed gives the last entry's sub-screen
// and list without running the passes; a change, another sub-screen asked for or replaced
// steps run them.
TEST_F(SummaryPassesTest, ReEnteringTheReviewSectionUnchangedKeepsTheLastEntry) {
  SetFieldStr(7, "");  // an error
  auto enter = [](int asked, int& given) {
    const long long before = ReviewSectionEntryRuns();
    given = EnterReviewSection(asked, DefaultReviewSteps());
    return ReviewSectionEntryRuns() - before;
  };
  int given = 0;
  for (int asked : {1, 2, 3}) {
    SCOPED_TRACE(asked);
    ASSERT_EQ(enter(asked, given), 1);
    const int first = given;
    const StringList messages = ValidationMessages;
    const auto screens = ValidationScreenIds;
    ClearValidationMessages();  // as a screen of the section may leave it
    EXPECT_EQ(enter(asked, given), 0);
    EXPECT_EQ(given, first);
    EXPECT_EQ(ValidationMessages, messages);
    EXPECT_EQ(ValidationScreenIds, screens);
  }
  EXPECT_EQ(enter(1, given), 1) << "another sub-screen asked for";
  EXPECT_EQ(given, 1);
  const StringList withError = ValidationMessages;
  SetFieldStr(7, "CITIZEN");  // the error mended
  EXPECT_EQ(enter(1, given), 1);
  EXPECT_NE(ValidationMessages, withError);
  EXPECT_EQ(enter(1, given), 0);
  int errorRuns = 0;
  ReviewSectionSteps steps = DefaultReviewSteps();
  steps.runErrorEdits = [&](bool stop) {
    ++errorRuns;
    return RunErrorEdits(stop);
  };
  EnterReviewSection(1, steps);
  EnterReviewSection(1, steps);
  EXPECT_EQ(errorRuns, 2);
  EXPECT_EQ(enter(1, given), 1) << "replaced steps leave nothing to reuse";
}

TEST_F(SummaryPassesTest, ReplacedStepsRunEveryTime) {
  int estimates = 0;
  ReviewSectionSteps steps = DefaultReviewSteps();
  steps.runTaxEstimate = [&] {
    ++estimates;
    RunTaxEstimate();
  };
  RunReviewPassesForSummary(steps);
  RunReviewPassesForSummary(steps);
  EXPECT_EQ(estimates, 2);
  // And a run with replaced steps leaves nothing for the program's own to reuse.
  Summary();
  RunReviewPassesForSummary(steps);
  EXPECT_EQ(RunsDuring(Summary), 1);
}

}  // namespace summarypassestest_cpp
}  // namespace ovix
