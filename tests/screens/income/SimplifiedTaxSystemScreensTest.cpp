/*
 * Walks the Simplified Tax System questions by pressing Yes, No and Next through the driver, then
 * checks the fields the answers leave behind and the screen that follows. The questions can be
 * entered from the business item at 1701, where ReturnToScreenId holds the way back, or directly,
 * in which case the runs here end at 230. Fields, review marks and the interview position live
 * outside the fixture, so a test seeds what it needs before showing a screen.
 */
#include <QPushButton>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"

#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace simplifiedtaxsystemscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

class SimplifiedTaxSystemScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    UpdateStsFlags();  // no election yet: the business question sends the user to make it first
  }
  // Section 2 and sub-screen 30 give 230, the numbering ScreenId uses, but read from the interview
  // state.
  int Position() const { return InterviewSection * 100 + InterviewSubScreen; }
  // Answers the questions in turn, each on the screen expected.
  void Answer(std::initializer_list<std::pair<int, bool>> answers) {
    // A failed ASSERT returns from this helper only, so the calling test still runs the lines
    // after it.
    for (const auto& [screen, yes] : answers) {
      ASSERT_EQ(d.ScreenId(), screen);
      EXPECT_EQ(d.Title(), "Simplified Tax System");
      EXPECT_TRUE(d.frame->FileCommandsLocked()) << screen;
      if (yes) d.Yes();
      else d.No();
    }
  }
};

TEST_F(SimplifiedTaxSystemScreensTest, DetourFromTheBusinessItemComesBackAfterIt) {
  d.Show(1701);
  d.Yes();
  ASSERT_EQ(d.frame->ReturnToScreenId, 1701);
  // No at 220 brings up the election at 222 after 221; Yes at 220 would bring up 223 instead, as
  // the continuing test shows.
  Answer({{219, true}, {220, false}, {221, true}, {222, true}, {224, false}});
  EXPECT_EQ(d.ScreenId(), 1702);
  for (int f : {1072, 1078, 1083, 1086, 1449}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {1073, 1079, 1084, 1085}) EXPECT_FALSE(FieldChecked(f)) << f;
  EXPECT_EQ(GetFieldStr(1080), "Y");
  EXPECT_EQ(GetFieldStr(1082), "Y");
  // The detour's screens stay out of the history, but for the one question that always joins it.
  EXPECT_EQ(d.History(), (std::vector<int>{220, 1702}));
}

TEST_F(SimplifiedTaxSystemScreensTest, StaleDetourDoesNotTakeTheGettingStartedChainAway) {
  d.Show(1701);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 219);
  // The user leaves the detour for the getting-started chain instead.
  d.Show(218);
  GotoScreen(2, 19);
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 219);
  // The screen is 219 either way, so the dropped target is what tells the chain from the detour; a
  // leftover 1701 could end the questions at 1702.
  EXPECT_EQ(d.frame->ReturnToScreenId, 0);
  Answer({{219, true}, {220, false}, {221, false}});
  EXPECT_EQ(Position(), 230);
  const std::vector<int> history = d.History();
  // Guards the end() - 3 below, which is undefined on a shorter vector.
  ASSERT_GE(history.size(), 3u);
  EXPECT_EQ(std::vector<int>(history.end() - 3, history.end()), (std::vector<int>{220, 221, 230}))
      << "outside a detour the screens join the history";
}

TEST_F(SimplifiedTaxSystemScreensTest, ContinuingInTheSystemGoesThroughItsNotice) {
  d.Show(219);
  Answer({{219, true}, {220, true}, {221, true}});
  ASSERT_EQ(d.ScreenId(), 223);
  // After Yes at 220, Yes at 221 ticks 1445 and No ticks 1444.
  EXPECT_TRUE(FieldChecked(1445));
  EXPECT_FALSE(FieldChecked(1444));
  d.No();
  ASSERT_EQ(d.ScreenId(), 232);
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 224);
  d.Yes();
  EXPECT_EQ(Position(), 230);
  for (int f : {1438, 1442, 1085, 1448}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {1439, 1441, 1086}) EXPECT_FALSE(FieldChecked(f)) << f;
  EXPECT_EQ(GetFieldStr(1440), "Y");
  EXPECT_EQ(GetFieldStr(1080), "Y");
  EXPECT_TRUE(IsNull(1443));
}

TEST_F(SimplifiedTaxSystemScreensTest, LeavingTheSystemClearsTheContinuation) {
  // Seeds what staying in the system and electing would have left, so the nulls checked afterwards
  // prove a clearing.
  for (int f : {1438, 1085, 1083}) SetFieldChecked(f);
  SetFieldStr(1440, "Y");
  d.Show(223);
  d.Yes();
  EXPECT_EQ(Position(), 230);
  EXPECT_TRUE(FieldChecked(1441));
  EXPECT_EQ(GetFieldStr(1443), "Y");
  for (int f : {1438, 1440, 1085, 1083, 1080}) EXPECT_TRUE(IsNull(f)) << f;
}

TEST_F(SimplifiedTaxSystemScreensTest, NoLongerEligibleIsRecordedForALastYearMember) {
  d.Show(219);
  Answer({{219, true}, {220, true}, {221, false}});
  EXPECT_EQ(Position(), 230);
  EXPECT_TRUE(FieldChecked(1079));
  EXPECT_TRUE(FieldChecked(1444));
  EXPECT_EQ(GetFieldStr(1446), "Y");
}

TEST_F(SimplifiedTaxSystemScreensTest, NoBusinessAsksBeforeClearingAndLeavesEitherWay) {
  SetFieldChecked(1448);
  SetFieldChecked(1078);
  MarkForReview("TQSTS_01a");
  d.Show(219);
  // The reply to the message box is set before the button is pressed, because the box comes up
  // while No() runs.
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(Position(), 230);
  EXPECT_TRUE(FieldChecked(1448)) << "kept";
  EXPECT_FALSE(FieldChecked(1073));
  EXPECT_TRUE(ScreenNeedsReview("TQSTS_01a"));

  d.Show(219);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(Position(), 230);
  EXPECT_TRUE(IsNull(1448));
  EXPECT_TRUE(FieldChecked(1073));
  EXPECT_FALSE(FieldChecked(1072));
  EXPECT_TRUE(FieldChecked(1079));
  EXPECT_FALSE(ScreenNeedsReview("TQSTS_01a"));
}

TEST_F(SimplifiedTaxSystemScreensTest, ElectionScreenRetypesFlagsHeldAsCheckBoxes) {
  SetFieldChecked(1080);
  SetFieldStr(1082, "Y");
  // Showing the screen is enough to retype: the ticked 1080 becomes an empty string, while 1082,
  // already a string, keeps its "Y".
  d.Show(222);
  EXPECT_EQ(GetFieldType(1080), dtSmallStr);
  EXPECT_EQ(GetFieldStr(1080), "");
  EXPECT_EQ(GetFieldStr(1082), "Y");
  d.No();
  EXPECT_EQ(Position(), 230);
  EXPECT_TRUE(FieldChecked(1084));
  EXPECT_TRUE(IsNull(1082));
}

TEST_F(SimplifiedTaxSystemScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({219, 220, 221, 222, 223, 224, 232});
}

}  // namespace simplifiedtaxsystemscreenstest_cpp
}  // namespace ovix::shell
