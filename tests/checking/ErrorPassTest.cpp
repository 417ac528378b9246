/*
 * Tests the error pass, which runs a list of check sections in order and collects their messages,
 * and the review section, which recomputes fields, runs the passes and picks the screen to show.
 * Recording functions stand in for the sections where only the order and the stop rule matter; the
 * later tests run the real sections on a filled-in return. Fields, messages, review items and the
 * two recording variables are globals, so the fixture resets them before a test and clears the
 * stores after it. The review tests build on the same fixture and replace some of the steps with
 * recorders.
 */
#include "checking/ErrorPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ReviewSection.h"
#include "store/ReviewList.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

// Sections that record that they ran; section `errorIn` (from 1) adds a line.
std::vector<int> gRan;
// Sections are numbered from 1, so 0 makes none of them fail.
int gErrorIn = 0;
// The number is a template argument because a section is called without arguments; each
// instantiation is a function of its own that knows its number.
template <int N>
void RecordingSection() {
  gRan.push_back(N);
  if (N == gErrorIn) AddValidationMessage("error in section " + std::to_string(N), N, N);
}
// Expands the sequence 0 to 18 into RecordingSection<1> to RecordingSection<19>, in that order.
template <int... N>
std::vector<ErrorPassSection> MakeSections(std::integer_sequence<int, N...>) {
  return {ErrorPassSection{"section", RecordingSection<N + 1>}...};
}
std::vector<ErrorPassSection> RecordingSections() { return MakeSections(std::make_integer_sequence<int, 19>{}); }

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The fake dialogs and the fixed clock are members, so they are in place before SetUp creates the
// store and stay until TearDown has freed it.
class ErrorPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TReviewManager::FreeLists();
    ResetValidationMessages();
    gRan.clear();
    gErrorIn = 0;
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    ResetValidationMessages();
    FreeFieldStore();
  }
  testing::FakeDialogs dialogs;
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

TEST_F(ErrorPassTest, SectionsRunInOrderAndTheStopRuleEndsThePassEarly) {
  auto sections = RecordingSections();
  gErrorIn = 3;
  EXPECT_FALSE(RunErrorEditSections(true, sections));
  EXPECT_EQ(gRan, Range(1, 3));
  EXPECT_EQ(ValidationMessages.size(), 1u);

  gRan.clear();
  // Without the stop rule the sections after the failing one run too, but the result is still
  // false.
  EXPECT_FALSE(RunErrorEditSections(false, sections));
  EXPECT_EQ(gRan, Range(1, 19));

  // An error only in the last section is still found with the stop rule.
  gRan.clear();
  gErrorIn = 19;
  EXPECT_FALSE(RunErrorEditSections(true, sections));
  EXPECT_EQ(gRan, Range(1, 19));
}

TEST_F(ErrorPassTest, APassStartsFromAnEmptyList) {
  for (int i = 0; i < 100; ++i) AddValidationMessage("old", 7, 7);
  gErrorIn = 0;
  EXPECT_TRUE(RunErrorEditSections(false, RecordingSections()));
  EXPECT_TRUE(ValidationMessages.empty());
  // The two number arrays are read by the same index as the messages, so their whole length must
  // be cleared: a 7 left in a slot would attach itself to a later message.
  for (int i = 0; i < MaxValidationMessages; ++i) {
    EXPECT_EQ(ValidationScreenIds[i], 0) << i;
    EXPECT_EQ(ValidationHelpContexts[i], 0) << i;
  }
  gErrorIn = 5;
  RunErrorEditSections(false, RecordingSections());
  EXPECT_EQ(ValidationMessages, StringList{"error in section 5"});
}

TEST_F(ErrorPassTest, TheNineteenSections) {
  const auto& sections = ErrorPassSections();
  // The order matters as well as the count. The review error is last, so under the stop rule a
  // pending review is reported only when the sections before it found nothing.
  ASSERT_EQ(sections.size(), 19u);
  EXPECT_STREQ(sections.front().name, "CheckPersonalDetails");
  EXPECT_STREQ(sections[2].name, "CheckDeductionItems");
  EXPECT_STREQ(sections[17].name, "CheckBabyBonusWorksheets");
  EXPECT_STREQ(sections.back().name, "ReportFirstReviewError");
}

// Every field's type and display text, to compare returns.
std::vector<std::string> Snapshot() {
  std::vector<std::string> s;
  // The type is part of the entry because two fields of different types can show the same text.
  for (int f = 1; f <= MaxFieldNumber; ++f) s.push_back(std::to_string(GetFieldType(f)) + ":" + FieldAsText(f));
  return s;
}

TEST_F(ErrorPassTest, ACompleteReturnPassesAndChecksAreRepeatable) {
  checkfixtures::FillPersonalDetails();
  EXPECT_TRUE(RunErrorEdits(false)) << (ValidationMessages.empty() ? "" : ValidationMessages[0]);
  auto once = Snapshot();
  EXPECT_TRUE(RunErrorEdits(false));
  // The comparison is between the first pass and the second, so a check may settle a field once
  // but must not go on changing it.
  EXPECT_EQ(Snapshot(), once);

  SetFieldStr(7, "");
  EXPECT_FALSE(RunErrorEdits(true));
  auto withError = ValidationMessages;
  EXPECT_FALSE(RunErrorEdits(true));
  EXPECT_EQ(ValidationMessages, withError);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ErrorPassTest, TheFirstPendingReviewIsAnError) {
  checkfixtures::FillPersonalDetails();
  RegisterReviewItems();
  EXPECT_TRUE(RunErrorEdits(false));

  // The marks are set in the reverse of the registration order, to show that registration decides
  // which review is reported. Two are pending, yet one message is expected.
  MarkForReview("TWelcome06f");  // home address, screen 204
  MarkForReview("TWelcome06d");  // postal address, screen 203, registered earlier
  EXPECT_FALSE(RunErrorEdits(false));
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationMessages[0], "V9999  - Review imported data. (Postal address)");
  EXPECT_EQ(ValidationScreenIds[0], 203);
  EXPECT_EQ(ValidationHelpContexts[0], ReviewHelpContext);

  UnmarkForReview("TWelcome06d");
  RunErrorEdits(false);
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationMessages[0], "V9999  - Review imported data. (Home address)");
  EXPECT_EQ(ValidationScreenIds[0], 204);
}

TEST_F(ErrorPassTest, AReviewOfAScreenBelow1000KeepsItsCode) {
  TReviewManager::RegisterScreen("TQ08_02", "Interest", "Interest", 802);
  MarkForReview("TQ08_02");
  ReportFirstReviewError();
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationScreenIds[0], 802);
  EXPECT_EQ(ValidationMessages[0], "V9999  - Review imported data. (Interest)");
}

// Replaces four of the default steps with recorders, while the error pass stays the real one and
// works on the personal details filled in here. The recorders capture this, which is sound because
// the steps are a member and end with the fixture.
class ReviewSectionTest : public ErrorPassTest {
 protected:
  void SetUp() override {
    ErrorPassTest::SetUp();
    steps = DefaultReviewSteps();
    steps.recalculateDerivedFields = [this] { ran.push_back("recalculate"); };
    steps.runTaxEstimate = [this] { ran.push_back("estimate"); };
    steps.prepareFTBWorksheets = [this] { ran.push_back("ftb"); };
    // True means that nothing was found, the same sense as the result of RunErrorEdits.
    steps.runWarningEdits = [this] {
      ran.push_back("warnings");
      return !warning;
    };
    checkfixtures::FillPersonalDetails();
  }
  ReviewSectionSteps steps;
  std::vector<std::string> ran;
  bool warning = false;
};

TEST_F(ReviewSectionTest, PassesThatFindNothingSkipTheirScreens) {
  AddValidationMessage("stale", 1, 1);
  // The result is the screen to show: 1 for errors, 2 for warnings, 3 when both passes find
  // nothing.
  EXPECT_EQ(EnterReviewSection(1, steps), 3);
  // The second recompute changes nothing: the estimate stands on settled fields.
  EXPECT_EQ(ran, (std::vector<std::string>{"recalculate", "estimate", "recalculate", "ftb", "warnings"}));
  EXPECT_TRUE(ValidationMessages.empty());

  warning = true;
  EXPECT_EQ(EnterReviewSection(1, steps), 2);

  SetFieldStr(7, "");
  ran.clear();
  EXPECT_EQ(EnterReviewSection(1, steps), 1);
  // Errors decide the screen at once, so the warning step is not reached even though a warning is
  // set.
  EXPECT_EQ(ran, (std::vector<std::string>{"recalculate", "estimate", "recalculate", "ftb"}));
  ASSERT_FALSE(ValidationMessages.empty());
  int section = 0, sub = 0;
  ASSERT_TRUE(ValidationMessageScreen(0, section, sub));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(sub, 1);
  // An index equal to the number of messages is one past the last and must be refused.
  EXPECT_FALSE(ValidationMessageScreen(static_cast<int>(ValidationMessages.size()), section, sub));

  // Showing the warnings screen runs only the warning pass.
  ran.clear();
  // Field 7 is still empty, so a 2 here instead of a 1 shows that the errors were not looked at
  // again.
  EXPECT_EQ(EnterReviewSection(2, steps), 2);
  EXPECT_EQ(ran.back(), "warnings");
}

TEST_F(ReviewSectionTest, GoingBackIntoTheSection) {
  EXPECT_EQ(ReviewScreenForPrev(8203, steps), 8203);
  warning = true;
  // The screens 8201, 8202 and 8203 match the results 1, 2 and 3 above. The warning stays set
  // below, where the error takes precedence over it.
  EXPECT_EQ(ReviewScreenForPrev(8203, steps), 8202);
  SetFieldStr(7, "");
  EXPECT_EQ(ReviewScreenForPrev(8203, steps), 8201);
  EXPECT_EQ(ValidationMessages.size(), 1u);  // the pass stopped after the first section with errors
}

TEST_F(ReviewSectionTest, TestReturnsAreMarked) {
  SetFieldChecked(870);
  EnterReviewSection(3, steps);
  EXPECT_TRUE(FieldNotChecked(870));
  // This is the test number 1000001 entered with blanks, and the blanks must not keep it from
  // being recognised. The step before shows the opposite: a tick on a return without a test number
  // is removed.
  SetFieldStr(1, "100 000 1");
  RunReviewPassesForSummary(steps);
  EXPECT_TRUE(FieldChecked(870));
}

}  // namespace
}  // namespace ovix
