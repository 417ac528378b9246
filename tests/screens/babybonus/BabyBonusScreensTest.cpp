// The baby bonus claim through its screens: the eligibility steps of both ranges and
// where their answers lead, the not-eligible screens, the deletion warnings and the
// refused Prev, the base year with its tax calculator, the child's details and the
// variation of the claim period, the transfers, the downloaded data and the
// auto-completion screens.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calc/BBCalc.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/KeyboardHelpers.h"
#include "shell/InterviewRules.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/DownloadMarkers.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// A child born 10 May 2003, base year 2002.
void Anna() {
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(714, "10/05/2003");
  SetFieldStr(719, "2002");
  ResetFieldAs(721, dtCurrency);
  SetFieldVal(721, 48000);
  ResetFieldAs(722, dtCurrency);
  SetFieldVal(722, 10780);
}

class BabyBonusScreensTest : public OffsetScreensTest {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    SetFieldChecked(1298);
  }
  // Goes to a screen without the shown screen's leave check.
  void Jump(int screenId) {
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(screenId);
  }
  // The child of the claim as the screens save it (row 1 of worksheet 18), written while
  // no screen holds the row open.
  void SaveChild(const std::function<void()>& fill) {
    Jump(7910);
    ResetWorkingFields();
    fill();
    SaveWorksheetRow(18, 1);
  }
  // A value of the saved child.
  static std::string Child(int field) {
    const WorksheetValue v = GetWorksheetValue(18, 0, field);
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* number = std::get_if<Extended>(&v)) return FormatFloat("0", *number);
    return {};
  }
  static bool ChildChecked(int field) {
    const WorksheetValue v = GetWorksheetValue(18, 0, field);
    const auto* checked = std::get_if<bool>(&v);
    return checked && *checked;
  }
  template <class W>
  W* Named(const char* name) const {
    return d.Screen() ? d.Screen()->findChild<W*>(name) : nullptr;
  }
  TTaxEdit* Box(int field) const { return dynamic_cast<TTaxEdit*>(d.Control(field)); }
  // Shows a screen of the claim as the flow reaches it: the screen before it answered.
  void ShowFrom(int before, int screen) {
    d.Show(before);
    d.Show(screen);
  }
  void Press(const char* button) { d.Answer(std::string(button) == "Yes" ? MsgResult::Yes : MsgResult::No); }
};

// ---- the catalogue and the layout of every screen ----

TEST(BabyBonusCatalogueTest, EveryScreenOfTheClaimIsBuilt) {
  RegisterAllScreens();
  std::vector<int> ids = {305, 7951, 7965};
  for (int id = 7910; id <= 7993; ++id) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    if (!choice.found || choice.className.rfind("TLodgeScr", 0) == 0) continue;
    ids.push_back(id);
  }
  EXPECT_GE(ids.size(), 52u);
  for (int id : ids) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    ASSERT_TRUE(choice.found) << id;
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << id << " " << choice.className;
  }
}

TEST_F(BabyBonusScreensTest, EveryScreenIsLaidOutSoundly) {
  SetFieldStr(262, "CITIZEN");
  SetFieldStr(1494, "Claimant");
  for (bool transfer : {false, true}) {
    SaveChild([transfer] {
      Anna();
      SetFieldChecked(746);  // a varied period
      if (transfer) SetFieldChecked(731);
    });
    for (int id = 7910; id <= 7993; ++id) {
      const CatalogueChoice choice = ChooseScreenClass(id);
      if (!choice.found || choice.className.rfind("TLodgeScr", 0) == 0 || id == 7923 || id == 7939) continue;
      Jump(id);
      ASSERT_EQ(d.ScreenId(), id);
      const char* title = id == 7991 || id == 7951 ? "Do you want to auto-complete"
                          : id == 7965                ? "Auto-completion confirmation"
                                                      : "Baby bonus";
      EXPECT_EQ(d.Title(), title) << id;
      ExpectSoundLayout();
    }
  }
  Jump(7965);
  ExpectSoundLayout();
}

// ---- the eligibility steps ----

TEST_F(BabyBonusScreensTest, EachStepLeadsWhereItsAnswerSays) {
  struct Case {
    const char* what;
    int screen;
    const char* answer;  // "Yes", "No", or a field to tick and then "Yes"
    int tick;
    int after;
    int code;  // field 1214 afterwards (0: not set)
  };
  const Case cases[] = {
      {"step 1 met", 7912, "Yes", 0, 7913, 0},
      {"step 1 not met", 7912, "No", 0, 7971, 1},
      {"the spouse's step 1 not met", 7926, "No", 0, 7981, 101},
      {"step 2 with the child cared for", 7913, "Yes", 745, 7914, 0},
      {"step 2 not met", 7913, "No", 0, 7972, 2},
      {"the spouse's step 2 not met", 7927, "No", 0, 7982, 102},
      {"step 3: another child", 7914, "Yes", 0, 7977, 7},
      {"the spouse's step 3: another child", 7928, "Yes", 0, 7987, 107},
      {"step 3: no other child", 7914, "No", 0, 7915, 0},
      {"step 4: another carer", 7915, "Yes", 0, 7916, 0},
      {"step 4: nobody else", 7915, "No", 0, 7917, 0},
      {"the spouse's step 4: nobody else", 7929, "No", 0, 7931, 0},
      {"step 5: the other person was eligible for another child", 7916, "Yes", 0, 7988, 0},
      {"the spouse's step 5 likewise", 7930, "Yes", 0, 7989, 0},
      {"step 5: never", 7916, "No", 0, 7917, 0},
      {"the spouse's step 5: never", 7930, "No", 0, 7931, 0},
      {"the other person cared all the claim period", 7988, "Yes", 0, 7973, 3},
      {"for the spouse's child likewise", 7989, "Yes", 0, 7983, 103},
      {"the other person did not", 7988, "No", 0, 7917, 0},
      {"step 6: the birth mother", 7917, "Yes", 0, 7919, 0},
      {"the spouse is the birth mother", 7931, "Yes", 0, 7933, 0},
      {"step 6: not the birth mother", 7917, "No", 0, 7918, 0},
      {"step 7: the eligible person", 7918, "Yes", 1101, 7919, 0},
      {"step 7: not the eligible person", 7918, "No", 0, 7974, 4},
      {"the spouse was not the eligible person", 7932, "No", 0, 7984, 104},
  };
  for (const Case& c : cases) {
    Jump(7910);
    ClearField(1214);
    ClearField(769);
    Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen) << c.what;
    if (c.tick) d.Toggle(c.tick);
    if (std::string(c.answer) == "Yes") d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.what;
    EXPECT_EQ(GetFieldInt(1214), c.code) << c.what;
    EXPECT_TRUE(d.Messages().empty()) << c.what << ": " << LastMessage();
  }
}

TEST_F(BabyBonusScreensTest, AnswersOfTheStepsAreKeptWithTheChild) {
  Jump(7913);
  d.Toggle(746);  // not cared for all the claim period: a period to vary
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7914);
  EXPECT_TRUE(ChildChecked(746));
  EXPECT_FALSE(ChildChecked(745));
  EXPECT_EQ(Child(710).rfind("Worksheet No", 0), 0u) << "a row kept before the child's name is known";

  d.Show(7988);
  d.No();
  EXPECT_TRUE(ChildChecked(748));
  EXPECT_FALSE(ChildChecked(747));
  EXPECT_TRUE(ChildChecked(746)) << "earlier answers stay";

  // Step 4 answered No closes variation period 2 again.
  d.Show(7915);
  d.No();
  EXPECT_FALSE(ChildChecked(748));

  // Showing a step without answering it adds no child to a claim that has none.
  Jump(7910);
  ClearField(769);
  Jump(7912);
  Jump(7910);
  EXPECT_FALSE(WorksheetHasRows(18));
}

TEST_F(BabyBonusScreensTest, AStepWithBoxesNeedsOneOfThem) {
  for (int screen : {7913, 7918}) {
    Jump(screen);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), screen);
    EXPECT_EQ(LastMessage(), "Please select either Yes or No");
  }
  // The boxes answer one question: ticking No unticks Yes.
  Jump(7913);
  d.Toggle(745);
  d.Toggle(746);
  EXPECT_FALSE(d.Checked(745));
  EXPECT_TRUE(d.Checked(746));
}

TEST_F(BabyBonusScreensTest, WordingAndHelpFollowTheRange) {
  struct Case {
    int screen;
    const char* words;
    int help;
  };
  const Case cases[] = {
      {7912, "Step 1: Do you satisfy all of the following points?", 3026},
      {7926, "Step 1: Does your spouse satisfy all of the following points?", 3049},
      {7914, "Step 3: Have you ever been the eligible person for any other child?", 3033},
      {7928, "Step 3: Has your spouse been the eligible person for another child?", 3056},
      {7917, "Step 6: Are you the birth mother?", 3048},
      {7931, "Step 6: Is your spouse the birth mother?", 3059},
      {7988, "responsibility for and care of the eligible child", 3058},
      {7989, "care of your spouse's eligible child", 3058},
      {7971, "You are not eligible to receive the baby bonus.", 3026},
      {7981, "Eligibility for the baby bonus cannot be transferred to you this year.", 3049},
      {7987, "Your spouse has been the eligible person for another child.", 3001},
  };
  for (const Case& c : cases) {
    Jump(c.screen);
    EXPECT_TRUE(Says(c.words)) << c.screen << "\n" << ScreenText();
    EXPECT_EQ(d.Screen()->HelpContext, c.help) << c.screen;
  }
  Jump(7912);
  EXPECT_TRUE(Says("not legally responsible for the child before 1 July 2001")) << ScreenText();
  // The note on a transfer shows in the user's own range only.
  Jump(7918);
  EXPECT_TRUE(Named<QWidget>("TransferNote") && Named<QWidget>("TransferNote")->isVisible());
  Jump(7932);
  EXPECT_EQ(Named<QWidget>("TransferNote"), nullptr);
}

// ---- warnings and the refused Prev ----

TEST_F(BabyBonusScreensTest, AnswersThatDeleteAChildAskFirst) {
  struct Case {
    int screen;
    bool yes;
    const char* opening;
  };
  const Case cases[] = {
      {7911, false, "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause"},
      {7912, false, "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause"},
      {7913, false, "You have answered \"Yes\" to this question previously."},
      {7914, true, "You have answered \"No\" to this question previously. Answering \"Yes\" will"},
  };
  for (const Case& c : cases) {
    SaveChild(Anna);
    Jump(c.screen);
    d.dialogs.shown.clear();
    d.Answer(MsgResult::No);  // keep the child
    if (c.yes) d.Yes();
    else d.No();
    ASSERT_EQ(d.Messages().size(), 1u) << c.screen;
    EXPECT_EQ(LastMessage().rfind(c.opening, 0), 0u) << c.screen << ": " << LastMessage();
    EXPECT_EQ(d.ScreenId(), c.screen) << "declined: the screen stays";
    EXPECT_EQ(Child(712), "Anna");
  }
  // 7911 No accepted: the claim goes, and the interview goes on to item T8.
  SaveChild(Anna);
  SetFieldVal(1470, 1258);
  Jump(7911);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
  EXPECT_TRUE(IsNull(1470));
  EXPECT_FALSE(FieldChecked(1298));
}

TEST_F(BabyBonusScreensTest, NoOnTheClaimQuestionWithNothingEnteredAsksNothing) {
  Jump(7911);
  d.No();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_TRUE(d.Messages().empty());
  EXPECT_FALSE(FieldChecked(1298));
}

TEST_F(BabyBonusScreensTest, TheUsersNotEligibleScreensLeadToTheTransferQuestion) {
  for (int code : {1, 2, 3, 4, 7}) {
    SetFieldInt(1214, code);
    Jump(7923);
    ASSERT_EQ(d.ScreenId(), *BabyBonusSubScreen(code) + 7900) << code;
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7925) << code;
  }
}

TEST_F(BabyBonusScreensTest, ASpousesNotEligibleAnswerDropsTheClaimAndItsHistory) {
  SaveChild(Anna);
  d.Show(6001);
  d.Show(7910);
  d.Next();
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7912);
  SetFieldChecked(2005);
  d.Show(7925);
  d.Show(7926);
  d.Answer(MsgResult::Yes);  // the child entered goes
  d.No();
  ASSERT_EQ(d.ScreenId(), 7981);
  d.Next();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
  EXPECT_FALSE(FieldChecked(2005));
  EXPECT_FALSE(FieldChecked(1298));
  const std::vector<int> history = d.History();
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history[history.size() - 2], 7910) << "nothing of the dropped claim to walk back into";
}

TEST_F(BabyBonusScreensTest, PrevIsRefusedFromANotEligibleScreenWithoutAChild) {
  const char* refusal =
      "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
      "question.\r\nIf you wish to make changes to your baby bonus application you will need to re-enter the \r\n "
      "information from the start of the question.";
  d.Show(7911);
  d.Show(7912);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7971);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7971);
  EXPECT_EQ(LastMessage(), refusal);
  EXPECT_EQ(d.History().back(), 7971);
  EXPECT_FALSE(d.frame->NavigatingBack);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7925) << "forward still works";

  // With a child saved Prev walks back.
  SaveChild(Anna);
  d.dialogs.shown.clear();
  d.Show(7912);
  d.Answer(MsgResult::Yes);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7971);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7912);
}

TEST_F(BabyBonusScreensTest, TheTransferQuestion) {
  // Yes, first time: the user's child goes, the transfer is noted.
  SaveChild(Anna);
  d.Show(7974);
  d.Show(7925);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7926);
  EXPECT_TRUE(ChildChecked(731));
  EXPECT_EQ(Child(712), "");
  EXPECT_EQ(Child(714), "");
  EXPECT_EQ(Child(719), "2002") << "the base year is not the child's";
  // Back on the question, Prev is refused.
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 7925);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7925);
  EXPECT_EQ(LastMessage(), "For data integrity reasons this button has been disabled.\r\nYou must work forward to "
                           "the next question.");
  EXPECT_EQ(d.History().back(), 7925) << "the screen shown is the last one walked";
  // Yes again keeps what was entered since.
  SaveChild([] {
    SetFieldChecked(731);
    SetFieldStr(712, "Tom");
  });
  d.Show(7925);
  d.Yes();
  EXPECT_EQ(Child(712), "Tom");
  // No: the claim's child goes, on to item T8.
  d.Show(7925);
  d.No();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
}

TEST_F(BabyBonusScreensTest, TransferringTheUsersEligibilityToTheSpouseDropsTheUsersClaim) {
  SaveChild(Anna);
  SetFieldInt(1214, 10);
  Jump(7923);
  ASSERT_EQ(d.ScreenId(), 7980);
  d.Answer(MsgResult::No);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7980) << "kept";
  EXPECT_EQ(LastMessage(), "You are about to delete your baby bonus claim.\r\nAre you sure you want to do this?");
  d.Answer(MsgResult::Yes);
  d.Next();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
}

TEST_F(BabyBonusScreensTest, AClaimOfNothingIsConfirmedOrDropped) {
  SaveChild(Anna);
  Jump(7992);
  EXPECT_TRUE(Says("your baby bonus entitlement is $0."));
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7992);
  EXPECT_EQ(LastMessage().rfind("Answering \"No\" to this question means your baby bonus application will not", 0),
            0u);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
  EXPECT_FALSE(FieldChecked(1298));

  SaveChild(Anna);
  Jump(7992);
  d.Yes();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_TRUE(WorksheetHasRows(18));
}

}  // namespace
}  // namespace ovix::shell
