// The baby bonus claim through its screens: the eligibility steps of both ranges and
// where their answers lead, the not-eligible screens, the deletion warnings and the
// refused Prev, the base year with its tax calculator, the child's details and the
// variation of the claim period, the transfers, the downloaded data and the
// auto-completion screens.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calc/BBCalc.h"
#include "calc/MissingTaxScale.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/InterviewRules.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/DownloadMarkers.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// A child born 10 May 2003, base year 2002.
void Anna() {
  // The values go to the working fields only, so the child exists once the row is saved. Call this
  // inside the function given to SaveChild, which clears the fields first and saves them
  // afterwards; a case can then overwrite or clear single fields of the child.
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(714, "10/05/2003");
  SetFieldStr(719, "2002");
  // The field is given its currency type before its value, here and for 722. The test of an income
  // kept in cents depends on this: it sets the type of 721 again after this function has run.
  ResetFieldAs(721, dtCurrency);
  SetFieldVal(721, 48000);
  ResetFieldAs(722, dtCurrency);
  // The tax that 2002's scales give on 48000: nothing on the first 6000, 17% of the next 14000
  // (2380) and 30% of the remaining 28000 (8400). The two amounts belong together, so a test that
  // changes one has to think of the other.
  SetFieldVal(722, 10780);
}

// Fixture of the claim's screens. It opens the claim through field 1298 and offers two ways to
// move: Jump, which skips the leave check and suits setting up, and the driver's Show, which is
// used where the walk itself matters. Entries in the working fields reach the claim through row 1
// of worksheet 18, so checks read the child with Child and ChildChecked rather than from the
// fields.
class BabyBonusScreensTest : public OffsetScreensTest {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    SetFieldChecked(1298);
  }
  // Goes to a screen without the shown screen's leave check.
  void Jump(int screenId) {
    // Set again before each jump, as it holds for one change of screen. Without it an incomplete
    // screen left over from the case before could refuse to be left, and the next case would start
    // on the wrong screen.
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(screenId);
  }
  // The child of the claim as the screens save it (row 1 of worksheet 18), written while
  // no screen holds the row open.
  void SaveChild(const std::function<void()>& fill) {
    // The order matters. Going to 7910 first closes a row that another screen may hold open. The
    // reset then empties what the last child left, so a field that the function does not write
    // stays blank, and an empty function saves a child with no details at all.
    Jump(7910);
    ResetWorkingFields();
    fill();
    SaveWorksheetRow(18, 1);
  }
  // A value of the saved child.
  static std::string Child(int field) {
    // The saved row is addressed here by index 0, while saving uses row key 1. Text comes back as
    // stored and a number as whole digits, so 48000 reads "48000". Anything else, such as a tick
    // or no value, gives an empty string; ticks need ChildChecked.
    const WorksheetValue v = GetWorksheetValue(18, 0, field);
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* number = std::get_if<Extended>(&v)) return FormatFloat("0", *number);
    return {};
  }
  static bool ChildChecked(int field) {
    const WorksheetValue v = GetWorksheetValue(18, 0, field);
    // A value that is missing or of another type counts as not ticked. An EXPECT_FALSE on this
    // therefore cannot tell a box that was unticked from one that was never answered.
    const auto* checked = std::get_if<bool>(&v);
    return checked && *checked;
  }
  template <class W>
  W* Named(const char* name) const {
    // Gives null when no screen is shown or the screen has no widget of that name and type. Tests
    // that go on to use the widget should assert on it first; one test uses the null to show that
    // a note was not built.
    return d.Screen() ? d.Screen()->findChild<W*>(name) : nullptr;
  }
  // Null when the field's control is of another kind, such as a check box, so this is for fields
  // that are typed into.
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
  // This test runs without the fixture, so it registers the screens itself before it asks the
  // catalogue for them.
  RegisterAllScreens();
  // These three ids have to be found: they go straight to the assertion below. The ids of the
  // range are different, as one without a class in the catalogue is passed over in silence.
  std::vector<int> ids = {305, 7951, 7965};
  for (int id = 7910; id <= 7993; ++id) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    if (!choice.found || choice.className.rfind("TLodgeScr", 0) == 0) continue;
    ids.push_back(id);
  }
  // Because the loop passes over ids it does not find, a shrunken catalogue would otherwise go
  // unnoticed. This lower bound is what makes the test fail when screens disappear; raise it when
  // screens are added.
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
  // Both kinds of claim are walked, since several screens show other controls once field 731 marks
  // the child as a transfer, such as the spouse's base year election on 7933.
  for (bool transfer : {false, true}) {
    SaveChild([transfer] {
      Anna();
      SetFieldChecked(746);  // a varied period
      if (transfer) SetFieldChecked(731);
    });
    for (int id = 7910; id <= 7993; ++id) {
      const CatalogueChoice choice = ChooseScreenClass(id);
      // The prefix test on the class name leaves out the TLodgeScr screens. 7923 is left out
      // because it hands over at once to the screen for the code in field 1214, so the check of
      // the screen id below would fail on it.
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

TEST_F(BabyBonusScreensTest, TheBaseYearScreenInScreenReaderMode) {
  // The mode is a global. Resetting it in a destructor also covers the early return of a failed
  // ASSERT, after which later tests would otherwise run in screen reader mode.
  struct Restore {
    ~Restore() { VisionImpairedMode = false; }
  } restore;
  VisionImpairedMode = true;
  for (int screen : {7919, 7933}) {
    SaveChild([screen] {
      // 7933 is the base year screen of a transfer and 7919 that of the user's own claim, so the
      // child has to carry the transfer mark for the first and not for the second.
      if (screen == 7933) SetFieldChecked(731);
    });
    Jump(screen);
    auto* calculator = Named<QPushButton>("btnTaxCalculator");
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->text().toStdString(), "Click here to start the Tax Calculator");
    ExpectSoundLayout();
  }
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
  // The codes and the not-eligible screens run in step. A user's code c leads to 7970 + c, so code
  // 3 ends on 7973. The spouse's code is the same plus 100 and leads to 7980 + c, so 103 ends on
  // 7983. A new reason needs a row for each range.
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
    // Each case has to start without a child and without a code. 7910 closes the row, and clearing
    // 769 leaves the claim with no child. A child left from the case before would bring up the
    // deletion warning and break the check for no messages; an old code would hide that a step set
    // none.
    Jump(7910);
    ClearField(1214);
    ClearField(769);
    Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen) << c.what;
    // A tick of 0 means that the step has no box to tick. 7913 and 7918 refuse Yes without one.
    if (c.tick) d.Toggle(c.tick);
    if (std::string(c.answer) == "Yes") d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.what;
    // A cleared field reads as 0 here, which is why 0 in the table stands for a code that was not
    // set.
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
  // Only the beginning is compared, because the default name goes on with a number.
  EXPECT_EQ(Child(710).rfind("Worksheet No", 0), 0u) << "a row kept before the child's name is known";

  // The answer No here means that another person cared for the child for only part of the period,
  // so 748 is ticked and 747 is not. The row saved by step 2 is added to and not replaced, which
  // the check on 746 below shows.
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
  // The step is left before the rows are counted, so that a row saved on leaving would be seen as
  // well as one saved on showing.
  Jump(7910);
  EXPECT_FALSE(WorksheetHasRows(18));
}

TEST_F(BabyBonusScreensTest, AStepWithBoxesNeedsOneOfThem) {
  // These are the steps with boxes above the Yes and No buttons. With no box ticked, Yes is
  // refused and the screen stays.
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
  // In the spouse's range the note is not built at all, so the test is for null and not for a
  // hidden widget.
  EXPECT_EQ(Named<QWidget>("TransferNote"), nullptr);
}

// ---- warnings and the refused Prev ----

TEST_F(BabyBonusScreensTest, AnswersThatDeleteAChildAskFirst) {
  struct Case {
    int screen;
    bool yes;
    const char* opening;
  };
  // 7914 is the one row where Yes is the answer that costs the child, because having been the
  // eligible person for another child ends the claim (code 7). On the other three screens it is
  // No.
  const Case cases[] = {
      {7911, false, "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause"},
      {7912, false, "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause"},
      {7913, false, "You have answered \"Yes\" to this question previously."},
      {7914, true, "You have answered \"No\" to this question previously. Answering \"Yes\" will"},
  };
  for (const Case& c : cases) {
    // The child is saved again for each case, since the warning depends on there being one to
    // lose.
    SaveChild(Anna);
    Jump(c.screen);
    // Cleared after the jump, so that the count of one below covers the answer alone.
    d.dialogs.shown.clear();
    // The reply to the warning is set before the button is pressed, because the warning opens
    // while the press is being handled. The same order holds wherever Answer is used in these
    // tests.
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
  // An amount is put in the field first; otherwise the check that the claim's No empties it would
  // pass on a field that was empty all along.
  SetFieldVal(1470, 1258);
  Jump(7911);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
  EXPECT_TRUE(IsNull(1470));
  EXPECT_FALSE(FieldChecked(1298));
}

// A claim filled from a download and dropped with No on the claim question takes the
// download with it: begun again, the claim does not come back filled and locked, and the
// user can enter another child (one born 15/03/2007 among them).
TEST_F(BabyBonusScreensTest, NoOnTheClaimQuestionDropsWhatADownloadFilledIn) {
  // As the download leaves a pre-filled claim.
  SetFieldStr(2225, "BabyBonus|Anna||Citizen|Jane||Citizen||10/May/2003|||2002|48000.00|10780.00|");
  // What a download leaves is spread over several fields, and all of it has to go with the claim.
  // With 2279 left the base year and the child would stay locked, with 1493 left the child could
  // be filled in again, and with 2227 left the eligibility questions would lead through the
  // screens for downloaded data.
  SetFieldStr(2227, "01/07/2007 10:00:00");
  lodgment::vrxtest::SetList(1493, {"Anna", "", "Citizen", "Jane", "", "Citizen", "", "10/05/2003", "", "", "2002",
                                    "48000.00", "10780.00"});
  SetFieldChecked(2279);
  MarkForReview("TQBB_03");
  SaveChild(Anna);
  Jump(7911);
  d.Answer(MsgResult::Yes);  // yes, delete
  d.No();
  ASSERT_EQ(d.Section(), 61);
  for (int f : {1493, 2225, 2227}) EXPECT_TRUE(IsNull(f)) << f;
  EXPECT_FALSE(FieldChecked(2279));
  EXPECT_FALSE(ScreenNeedsReview("TQBB_03"));

  // Begun again: the birth mother goes on to the base year by hand, and the child's
  // details are open.
  Jump(7911);
  d.Yes();
  Jump(7917);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7919);
  EXPECT_TRUE(d.Control(719)->isEnabled()) << "the base year is the user's to enter";
  EXPECT_EQ(Box(721)->ValueText(), "") << "nothing came back";
  Jump(7920);
  TTaxEdit* born = Box(714);
  ASSERT_TRUE(born->isEnabled());
  // An empty date box may still show the blanks and slashes of its pattern, so the check is that
  // it holds nothing except these.
  EXPECT_EQ(born->ValueText().find_first_not_of(" /"), std::string::npos) << born->ValueText();
  // The date is typed key by key into the focused box, as a user would, to show that the box takes
  // input and not just that it is enabled.
  born->setFocus();
  QTest::keyClicks(born, "15/03/2007");
  EXPECT_EQ(born->ValueText(), "15/03/2007");
  EXPECT_FALSE(Named<QWidget>("PrefilledNotice")->isVisible());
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
    // Code 10 is not among these: it belongs to the user's transfer to the spouse, which leads to
    // 7980 and ends the claim instead of going on to 7925.
    SetFieldInt(1214, code);
    Jump(7923);
    // 7923 does not stay shown. It passes on to the screen that belongs to the code, which
    // BabyBonusSubScreen gives as a number below 100: for code 1 that is 71, hence 7971.
    ASSERT_EQ(d.ScreenId(), *BabyBonusSubScreen(code) + 7900) << code;
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7925) << code;
  }
}

TEST_F(BabyBonusScreensTest, ASpousesNotEligibleAnswerDropsTheClaimAndItsHistory) {
  SaveChild(Anna);
  // Show is used here, not Jump, to build a history with a screen from outside the claim, then
  // 7910, then the claim's steps. At the end only 7910 may stand before the screen of the next
  // item.
  d.Show(6001);
  d.Show(7910);
  d.Next();
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7912);
  // Ticked so that the check after the claim is dropped shows it being cleared.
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
  // Guards the index in the next check: with fewer than two entries, size minus 2 would wrap round
  // and read outside the vector.
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history[history.size() - 2], 7910) << "nothing of the dropped claim to walk back into";
}

TEST_F(BabyBonusScreensTest, PrevIsRefusedFromANotEligibleScreenWithoutAChild) {
  const char* refusal =
      "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
      "question.\r\nIf you wish to make changes to your baby bonus application you will need to re-enter the \r\n "
      "information from the start of the question.";
  // The steps are walked with Show so that there is a screen for Prev to go back to. The refusal
  // then comes from the rule and not from an empty history.
  d.Show(7911);
  d.Show(7912);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7971);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7971);
  EXPECT_EQ(LastMessage(), refusal);
  // A refused Prev must leave the walk as it was: the screen shown is still the last in the
  // history and the frame is no longer marked as going back. The Next that follows shows that the
  // interview carries on from there.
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
  // The user comes to the question from a not-eligible screen of their own range, here the one for
  // code 4.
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
  // The first Prev, from 7926, was an ordinary step back to the question. This second one is the
  // refused one, so the two must not be merged.
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7925);
  EXPECT_EQ(LastMessage(), "For data integrity reasons this button has been disabled.\r\nYou must work forward to "
                           "the next question.");
  EXPECT_EQ(d.History().back(), 7925) << "the screen shown is the last one walked";
  // So the way back from the spouse's questions leads to this question, not past it to the
  // user's own transfer question (7924), which the user may never have seen.
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7926);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7925);
  // Yes again keeps what was entered since.
  SaveChild([] {
    // The transfer mark is already on the child, which makes the next Yes a repeated answer. The
    // first Yes emptied the child's name and date of birth; this one has to leave "Tom" in place.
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
  // The code that Yes on 7924 sets. Setting it by hand and going through 7923 reaches the
  // confirmation without walking the transfer calculator.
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

  // Yes and No both end on item T8, so the section alone does not tell them apart. The difference
  // is the child's row, which stays after Yes and is gone after No.
  SaveChild(Anna);
  Jump(7992);
  d.Yes();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_TRUE(WorksheetHasRows(18));
}


// ---- the base year ----

TEST_F(BabyBonusScreensTest, TheBaseYearOpensTheAmountsOnlyForAYearOffered) {
  struct Case {
    const char* what;
    int screen;
    const char* year;
    bool open;
    const char* message;  // on leaving the base-year box
  };
  // A claimant may choose 2001 to 2004, while a transfer runs on to 2006, the year before the
  // claim year 2007. So 2005 is refused on 7919 and 2006 is accepted on 7933. The wording differs
  // as well: only the claimant's message says that the bonus cannot be claimed otherwise.
  const char* claimantYears =
      "You must enter a base year of 2001, 2002, 2003 or 2004 before these fields can be accessed. You cannot claim "
      "the baby bonus unless you nominate 2001, 2002, 2003 or 2004 as your base year.";
  const Case cases[] = {
      {"the first year offered", 7919, "2001", true, ""},
      {"the last year offered to a claimant", 7919, "2004", true, ""},
      {"a year after the claimant's last", 7919, "2005", false, claimantYears},
      {"a year before the tax scales", 7919, "2000", false, claimantYears},
      {"the claim year", 7919, "2007", false, claimantYears},
      {"the last year offered in a transfer", 7933, "2006", true, ""},
      {"the claim year in a transfer", 7933, "2007", false,
       "You must enter a base year of 2001, 2002, 2003, 2004, 2005 or 2006 before these fields can be accessed."},
  };
  for (const Case& c : cases) {
    // A child without dates, so that the offered range is all that decides. With a date of birth,
    // the years that fit the child would come into play too.
    SaveChild([] {});
    Jump(c.screen);
    // A valid year has to come first because it opens the amounts; only then can the income be
    // typed. The year under test follows, which shows whether the income typed is kept or emptied.
    d.Type(719, "2003");
    d.Type(721, "30000");
    d.dialogs.shown.clear();
    d.Type(719, c.year);
    // The check runs when the year's box loses the focus, so the focus is moved without pressing
    // Next, which would start the screen's own leave check.
    d.frame->BtnNext->setFocus();  // leaves the base-year box
    EXPECT_EQ(d.Control(721)->isEnabled(), c.open) << c.what;
    EXPECT_EQ(d.Control(722)->isEnabled(), c.open) << c.what;
    EXPECT_EQ(Named<QPushButton>("btnTaxCalculator")->isEnabled(), c.open) << c.what;
    EXPECT_EQ(Box(721)->ValueText(), c.open ? "30000" : "") << c.what << ": closed boxes are emptied";
    EXPECT_EQ(LastMessage(), c.message) << c.what;
    EXPECT_EQ(GetFieldStr(719), c.year) << c.what << ": the year is kept as typed";
  }
}

TEST_F(BabyBonusScreensTest, TheTaxCalculatorWorksOutTheGrossTaxOnTheBaseYearsScales) {
  struct Case {
    const char* year;
    const char* income;
    Extended tax;
  };
  // On the 2002 scales the first 6000 of 48000 bears no tax, 14000 bears 17% and 28000 bears 30%,
  // in all 10780. The second row stops at 6000 and so owes nothing. Its result is ZeroMarker and
  // not a plain 0, which keeps a worked-out zero apart from an empty box.
  const Case cases[] = {
      {"2002", "48000", 2380 + 8400},  // 17% of $14,000 and 30% of $28,000
      {"2004", "6000", ZeroMarker},    // no tax: kept as a typed zero
  };
  for (const Case& c : cases) {
    SaveChild([] {});
    Jump(7919);
    d.Type(719, c.year);
    d.Type(721, c.income);
    Named<QPushButton>("btnTaxCalculator")->click();
    EXPECT_EQ(Box(722)->GetNumValue(), c.tax) << c.year;
  }
  // From here the test goes on with the screen the last row left open, 2004 with an income of
  // 6000. The marker shows as "0" there. A row added to the end of the table would change what
  // this line sees.
  EXPECT_EQ(Box(722)->ValueText(), "0");
  // A gross tax typed is not replaced.
  d.Type(722, "500");
  d.dialogs.shown.clear();
  Named<QPushButton>("btnTaxCalculator")->click();
  EXPECT_EQ(LastMessage(),
            "Value has been entered manually.\rPlease delete base year gross tax value before using the Tax Calculator");
  EXPECT_EQ(Box(722)->GetNumValue(), 500);
  // The focus moves to the gross tax, the box that the message asks the user to empty.
  EXPECT_TRUE(FocusOn(722));
  // Without a taxable income there is nothing to work out.
  d.Type(721, "");
  EXPECT_FALSE(Named<QPushButton>("btnTaxCalculator")->isEnabled());
  // A year offered that has no scale (as when the income year moves on past the scales):
  // an error box says so, and the gross tax stays empty.
  const testing::MissingTaxScale missing(2004);
  // The typed 500 has to go first. With it still in the box the calculator would give the message
  // about a manual entry and not get as far as looking for the scale.
  d.Type(722, "");
  d.Type(719, "2004");
  d.Type(721, "30000");
  d.dialogs.shown.clear();
  Named<QPushButton>("btnTaxCalculator")->click();
  ASSERT_EQ(d.dialogs.shown.size(), 1u);
  EXPECT_EQ(LastMessage(), "Invalid tax year for tax calculation: 2004");
  EXPECT_EQ(d.dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(Box(722)->ValueText(), "");
}

// In the screen reader's mode, what a calculator's button works out is told wherever the
// focus stays (on the button), as the estimate's new figure is: the base year's gross tax it
// puts in its box, with the box's name, and the amounts the transfer calculator shows.
TEST_F(BabyBonusScreensTest, WhatACalculatorWorksOutIsToldToAScreenReader) {
  struct Case {
    const char* what;
    int screen;
    std::function<void(testing::InterviewDriver&)> fill;
    const char* button;
    std::string heard;
  };
  // This figure can be worked out ahead, as all its inputs are passed in: 365 days, the spouse's
  // income, tax and base year amount as typed below. The user's own figure comes from CalcBB,
  // which takes no arguments and depends on the child in place, so it waits until the screen is
  // filled.
  const std::string spouse = FormatFloat("#,##0", Round(SimpleBBCalc(365, 20000, 3000, 10000)));
  const Case cases[] = {
      {"the base year's tax calculator", 7919,
       [](testing::InterviewDriver& d) {
         d.Type(719, "2002");
         d.Type(721, "48000");
       },
       "btnTaxCalculator", "Base year gross tax: 10780"},
      {"the transfer calculator", 7924,
       [](testing::InterviewDriver& d) {
         d.Toggle(739);
         d.Type(741, "20000");
         d.Type(742, "3000");
         d.Type(743, "10000");
       },
       "btnCalculate", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Anna, without her base year's amounts where the screen asks for them.
    SaveChild([&c] {
      Anna();
      // The year and both amounts are emptied for 7919 because the calculator refuses to replace a
      // gross tax that is already there, and Anna brings one.
      if (c.screen == 7919) for (int f : {719, 721, 722}) ClearField(f);
    });
    // Switched on after the child is saved and before the screen is shown, so that the screen is
    // built in this mode.
    VisionImpairedMode = true;
    Jump(c.screen);
    // Qt gives the keyboard focus only within the active window, and the checks below depend on
    // the focus being on the button.
    QApplication::setActiveWindow(d.main);
    c.fill(d);
    const std::string heard =
        !c.heard.empty() ? c.heard
                         : "Your baby bonus: $" + FormatFloat("#,##0", Round(CalcBB())) +
                               " Your spouse's baby bonus after a transfer: $" + spouse;
    // Created after the boxes are filled, so that what is told while typing is not among what it
    // records.
    testing::ScreenReaderWatch reader;
    auto* button = Named<QPushButton>(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->setFocus(Qt::TabFocusReason);
    d.dialogs.shown.clear();
    // The button is pressed from the keyboard, as a screen reader user does it. A click from the
    // code would not show that the focus stays on the button afterwards.
    QTest::keyClick(button, Qt::Key_Space);
    std::vector<std::string> alerts;
    // Other events, such as a change of focus, are passed over: the result has to arrive as an
    // alert, and exactly once. Line breaks in the text are reduced to single spaces before it is
    // compared.
    for (const auto& told : reader.told) {
      if (told.type == QAccessible::Alert) alerts.push_back(told.name.simplified().toStdString());
    }
    EXPECT_EQ(alerts, std::vector<std::string>{heard});
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{});
  }
  VisionImpairedMode = false;
}

TEST_F(BabyBonusScreensTest, TheBaseYearScreenIsLeftOnlyWhenComplete) {
  // Without dates only the offered years can refuse a base year. With Anna, who was born in the
  // income year 2003 (July 2002 to June 2003), the year must be 2002 or 2003, so her 2001 is
  // refused for the child's sake although it is on offer.
  const std::function<void()> noDates = [] {};
  const std::function<void()> anna = [] {
    Anna();  // born 10 May 2003: base year 2002 or 2003
    for (int f : {719, 721, 722}) ClearField(f);
  };
  struct Case {
    const char* what;
    int screen;
    std::function<void()> child;
    const char* year;
    const char* income;
    const char* tax;
    const char* election;  // nullptr: not typed
    const char* message;
    int focus;
  };
  // A row has to pass the checks that come before the one it is about. That is why the rows on the
  // spouse's election carry a valid year, an income of 1000 and a tax of 0: otherwise the user's
  // own year or amounts would be refused first.
  const Case cases[] = {
      {"no base year", 7919, anna, "", "", "", nullptr, "You must make a base year selection.", 719},
      {"a base year long before the child", 7919, anna, "2001", "1000", "0", nullptr,
       "Your base year must be the year before legal responsibility for your child started,\r\nunless you choose "
       "the year that legal responsibility started.",
       719},
      {"a base year after 2004", 7919, noDates, "2005", "", "", nullptr,
       "You must enter a base year of 2001, 2002, 2003 or 2004 before these fields can be accessed.\r\nYou cannot "
       "claim the baby bonus unless you nominate 2001, 2002, 2003 or 2004 as your base year.",
       719},
      {"a base year before 2001", 7919, noDates, "2000", "", "", nullptr,
       "You must enter a base year of 2001, 2002, 2003 or 2004 before these fields can be accessed.\r\nYou cannot "
       "claim the baby bonus unless you nominate 2001, 2002, 2003 or 2004 as your base year.",
       719},
      {"a gross tax above the income", 7919, anna, "2003", "1000", "2000", nullptr,
       "Base year gross tax cannot be greater than base year taxable income.", 721},
      {"no gross tax", 7919, anna, "2003", "1000", "", nullptr, "Please ensure all fields are complete before moving on.",
       722},
      {"a transferee's base year after 2006", 7933, anna, "2007", "", "", nullptr,
       "Your base year is the income year before eligibility was first transferred for the child.", 719},
      {"no election of the spouse", 7933, anna, "2006", "1000", "0", "",
       "You must make a base year selection for your spouse.", 2004},
      {"the spouse's election long before the child", 7933, anna, "2006", "1000", "0", "2001",
       "Your spouse's base year election must be 2003 or 2002.", 2004},
      {"the spouse's election after 2004", 7933, noDates, "2006", "1000", "0", "2005",
       "Your spouse's base year election can only be 2001, 2002, 2003 or 2004.", 2004},
  };
  for (const Case& c : cases) {
    SaveChild([&c] {
      c.child();
      if (c.screen == 7933) SetFieldChecked(731);
    });
    Jump(c.screen);
    d.Type(719, c.year);
    // The amounts are typed only where the row has them, since their boxes are closed when the
    // year is not one on offer.
    if (*c.income) d.Type(721, c.income);
    if (*c.tax) d.Type(722, c.tax);
    // The election box shows on the transfer screen only. There a null pointer means that it is
    // left alone, while an empty string is typed and leaves it empty, which is the case being
    // refused.
    if (c.election) d.Type(2004, c.election);
    // Cleared after the typing, because leaving the year's box can bring up a message of its own.
    // What remains is the answer to Next.
    d.dialogs.shown.clear();
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.screen) << c.what;
    EXPECT_EQ(LastMessage(), c.message) << c.what;
    EXPECT_TRUE(FocusOn(c.focus)) << c.what;
  }
  // Complete: on to the child, and the screen's review entry goes.
  SaveChild(Anna);
  // Marked first, so that the check at the end shows the entry being removed.
  MarkForReview("TQBB_08");
  Jump(7919);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7920);
  EXPECT_FALSE(ScreenNeedsReview("TQBB_08"));
}

TEST_F(BabyBonusScreensTest, ADisabledAmountSaysWhichYearsOpenIt) {
  for (int screen : {7919, 7933}) {
    SaveChild([screen] {
      if (screen == 7933) SetFieldChecked(731);
    });
    Jump(screen);
    d.dialogs.shown.clear();
    // The amount is closed because the child saved here has no base year. Clicking the closed box
    // explains how to open it, with the years that belong to this kind of claim.
    QTest::mouseClick(d.Control(721), Qt::LeftButton);
    ASSERT_EQ(d.Messages().size(), 1u) << screen;
    const bool claimant = screen == 7919;
    EXPECT_EQ(LastMessage().find("You cannot claim the baby bonus unless") != std::string::npos, claimant);
    EXPECT_NE(LastMessage().find(claimant ? "2003 or 2004 before" : "2005 or 2006 before"), std::string::npos)
        << LastMessage();
  }
  // The spouse's election is asked in a transfer only, the help on choosing a base year
  // in the user's own claim only.
  EXPECT_TRUE(d.Control(2004)->isVisible());
  EXPECT_FALSE(Named<QWidget>("BaseYearHelp")->isVisible());
  SaveChild([] {});
  Jump(7919);
  EXPECT_FALSE(d.Control(2004)->isVisible());
  EXPECT_TRUE(Named<QWidget>("BaseYearHelp")->isVisible());
}

TEST_F(BabyBonusScreensTest, PrefilledDetailsAreLockedAndSaySo) {
  // The pre-filled mark belongs to the return and not to the child's row, so it survives the reset
  // in SaveChild and holds for all the cases until it is unticked below.
  SetFieldChecked(2279);
  SaveChild(Anna);
  struct Case {
    int screen;
    std::vector<int> locked;
    std::vector<int> open;
  };
  // What came from the records, the base year and the child's names and dates, is locked. The
  // amounts, the bereavement dates and the spouse's details stay open, because the user may have
  // to complete them.
  const Case cases[] = {
      {7919, {719}, {721, 722}},
      {7920, {710, 712, 713, 714, 715}, {716, 2003}},
      {7936, {}, {725, 726, 727}},
  };
  for (const Case& c : cases) {
    Jump(c.screen);
    for (int f : c.locked) EXPECT_FALSE(d.Control(f)->isEnabled()) << c.screen << " " << f;
    for (int f : c.open) EXPECT_TRUE(d.Control(f)->isEnabled()) << c.screen << " " << f;
    EXPECT_TRUE(Named<QWidget>("PrefilledNotice")->isVisible()) << c.screen;
  }
  // Without a base year the closed amounts say nothing of the years: the year is not the
  // user's to choose.
  SaveChild([] {});
  Jump(7919);
  d.dialogs.shown.clear();
  QTest::mouseClick(d.Control(721), Qt::LeftButton);
  EXPECT_TRUE(d.Messages().empty());
  // Not pre-filled: everything is open and no notice shows.
  SetFieldUnchecked(2279);
  Jump(7920);
  EXPECT_TRUE(d.Control(714)->isEnabled());
  EXPECT_FALSE(Named<QWidget>("PrefilledNotice")->isVisible());
}

// A base-year income that a download kept in cents reads "42000.00", which the lodgment
// check V23 ("Invalid $ value") refuses, while its box shows 42000 in whole dollars: the
// screen must be able to clear the error. Typing the amount again (or only opening the
// screen) leaves it in whole dollars.
TEST_F(BabyBonusScreensTest, ADownloadedBaseYearIncomeInCentsIsMendedOnItsScreen) {
  const auto baseYearErrors = [this] {
    Jump(7910);  // the row closed, as the error pass wants it
    // The messages are collected in a global list, so it is emptied before each run. The filter
    // then keeps just the base year's, as this bare child can give rise to others.
    ResetValidationMessages();
    CheckBabyBonusWorksheets();
    std::vector<std::string> found;
    for (const std::string& m : ValidationMessages) {
      if (m.find("Base Year") != std::string::npos) found.push_back(m);
    }
    return found;
  };
  SetFieldChecked(2279);
  SaveChild([] {
    Anna();
    // The same amount under the type that keeps cents. The value is 42000 either way; only the
    // form in which it is stored and lodged differs.
    ResetFieldAs(721, dtCurrencyCnt);
    SetFieldVal(721, 42000);
  });
  ASSERT_EQ(baseYearErrors().size(), 1u);
  EXPECT_NE(baseYearErrors().front().find("V23"), std::string::npos) << baseYearErrors().front();

  Jump(7919);
  TTaxEdit* income = Box(721);
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(income->ValueText(), "42000");
  income->setFocus();
  // The whole text is selected so that the keys replace it. What is typed equals what was shown,
  // and the screen must store it again all the same.
  income->selectAll();
  QTest::keyClicks(income, "42000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7920);
  EXPECT_EQ(baseYearErrors(), std::vector<std::string>{});
  EXPECT_EQ(Child(721), "42000");
  // The list is shared between tests, so it is left empty.
  ResetValidationMessages();
}

// ---- the child ----

TEST_F(BabyBonusScreensTest, TheChildsDetailsAreCheckedInTurn) {
  struct Case {
    const char* what;
    std::function<void()> change;  // of Anna's details
    const char* message;           // how it begins
    int focus;
  };
  // Each row spoils one detail and keeps the rest fitting, so that its own check is the first to
  // object. The child born 01/07/2004, for instance, falls in the income year 2005 and is given
  // the base year 2004; with Anna's 2002 the row would also clash with the base year rule.
  const Case cases[] = {
      {"no family name", [] { ClearField(710); }, "You must complete field \"Family name\" before moving on.", 710},
      {"no given name", [] { ClearField(712); }, "You must complete field \"Given name\" before moving on.", 712},
      {"a date of birth that is no date", [] { SetFieldStr(714, "31/02/2003"); },
       "You must complete field \"Date of birth\" before moving on.", 714},
      {"five at the start of the year",
       [] {
         SetFieldStr(714, "30/06/2001");
         SetFieldStr(715, "01/07/2001");
       },
       "This child was older than 5 at the start of the tax year.\r\nAs baby bonus only applies to children under "
       "the age of 5\r\nyou must enter the details of a younger child or go back\r\nand answer \"No\" to the previous "
       "eligibility question",
       714},
      {"born after the scheme's last day",
       [] {
         SetFieldStr(714, "01/07/2004");
         SetFieldStr(719, "2004");
       },
       "To be eligible for the baby bonus the child must have been born before ", 714},
      {"died before the year", [] { SetFieldStr(716, "30/06/2006"); },
       "The bereavement date must be during the current tax year (1/7/2006 to 30/6/2007) otherwise leave this field "
       "blank.",
       716},
      {"died before the child event",
       [] {
         SetFieldStr(715, "01/09/2006");
         SetFieldStr(716, "01/08/2006");
       },
       "The bereavement date must be on or after the date of the child event.", 716},
      {"a child event after the scheme", [] { SetFieldStr(715, "01/07/2004"); },
       "The date you gained legal responsibility for the child\rmust be during the period ", 715},
      {"a child event before the birth", [] { SetFieldStr(715, "01/05/2003"); },
       "The date you gained legal responsibility for the child cannot be earlier than the child's date of birth.",
       715},
      {"another child who died this year", [] { SetFieldStr(2003, "01/07/2006"); },
       "The Previous Child's Bereavement Date must be within the range of ", 2003},
      {"a base year two years before the birth", [] { SetFieldStr(719, "2001"); },
       "Based on eligible child details entered, your base year selection must be 2003 or 2002.\rEither check child's "
       "date of birth or legal responsibility date entered on this\rscreen, or click on the 'Change Base Year' button "
       "to correct your base year,\rtaxable income and tax details.",
       714},
  };
  for (const Case& c : cases) {
    SaveChild([&c] {
      Anna();
      ClearField(2003);  // the return's field, kept from the case before
      c.change();
    });
    Jump(7919);
    Jump(7920);
    d.dialogs.shown.clear();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7920) << c.what;
    // Only the beginning is compared, since some of the messages go on with dates that the table
    // leaves out.
    EXPECT_EQ(LastMessage().rfind(c.message, 0), 0u) << c.what << ": " << LastMessage();
    EXPECT_TRUE(FocusOn(c.focus)) << c.what;
  }
  // The base year that does not fit the child is changed on the screen before.
  auto* change = Named<QPushButton>("btnChangeBaseYear");
  // The screen is still that of the table's last row, the child whose base year does not fit, so
  // that row has to stay last.
  ASSERT_TRUE(change && change->isVisible());
  change->click();
  // The button is clicked directly and not through the driver, so the change of screen is allowed
  // to finish before the id is read.
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 7919);
}

TEST_F(BabyBonusScreensTest, DatesAroundTheStartOfTheScheme) {
  struct Case {
    const char* birth;
    const char* event;
    const char* baseYear;
    const char* message;  // "" when the screen is left
  };
  // The limits, day by day: a child born 01/07/2001 turns five on 01/07/2006, the first day of the
  // tax year, and is accepted, while one born a day earlier is refused. At the other end
  // 30/06/2004 is the last day accepted. The base years fit the births: 2001 is the year before
  // income year 2002, and 2004 is the year of the birth itself.
  const Case cases[] = {
      {"01/07/2001", "", "2001", ""},
      {"30/06/2004", "", "2004", ""},
      // Born a day earlier the child is five at the start of the year, which is checked
      // first: a missing date of legal responsibility is never the reason.
      {"30/06/2001", "", "2001",
       "This child was older than 5 at the start of the tax year.\r\nAs baby bonus only applies to children under "
       "the age of 5\r\nyou must enter the details of a younger child or go back\r\nand answer \"No\" to the previous "
       "eligibility question"},
  };
  for (const Case& c : cases) {
    SaveChild([&c] {
      Anna();
      SetFieldStr(714, c.birth);
      SetFieldStr(715, c.event);
      SetFieldStr(719, c.baseYear);
    });
    Jump(7919);
    Jump(7920);
    d.dialogs.shown.clear();
    d.Next();
    EXPECT_EQ(LastMessage(), c.message) << c.birth;
    EXPECT_EQ(d.ScreenId(), *c.message ? 7920 : 7922) << c.birth;
  }
}

TEST_F(BabyBonusScreensTest, TheChildLeadsToTheVariationOnlyWhenAPeriodWasVaried) {
  // Names and dates of the return, which come back at the end of the test: 8 and 7 make up the
  // claimant's printed name, and 262, 580 and 265 fill the other parent's details on the child.
  SetFieldStr(8, "JANE");
  SetFieldStr(7, "CITIZEN");
  SetFieldStr(262, "CITIZEN");
  SetFieldStr(580, "JOHN");
  SetFieldStr(265, "14/02/1968");
  struct Case {
    const char* what;
    std::function<void()> change;
    int after;
  };
  // Any one of the ticks 746, 748 and 1102 is enough to lead to the variation. The last row has
  // such a tick too, yet the child's death takes the user past that screen.
  const Case cases[] = {
      {"nothing varied", [] {}, 7922},
      {"not cared for all the claim period", [] { SetFieldChecked(746); }, 7921},
      {"another carer for part of it", [] { SetFieldChecked(748); }, 7921},
      {"the eligible person for part of it", [] { SetFieldChecked(1102); }, 7921},
      {"a child who died", [] { SetFieldChecked(746); SetFieldStr(716, "01/10/2006"); }, 7922},
  };
  for (const Case& c : cases) {
    SaveChild([&c] {
      Anna();
      SetFieldStr(713, "Rose");
      SetFieldStr(1103, "01/08/2006");
      c.change();
    });
    Jump(7919);
    Jump(7920);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.after) << c.what;
  }
  // Passed by: the whole eligible part of the year, no period kept.
  SaveChild([] {
    Anna();
    SetFieldStr(713, "Rose");
    SetFieldStr(1103, "01/08/2006");
  });
  Jump(7919);
  Jump(7920);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7922);
  // The count is made although the variation screen was not shown: from 1 July 2006 to 30 June
  // 2007, 365 days. The date in 1103 is a leftover of a period that is not varied, and it has to
  // be emptied.
  EXPECT_EQ(Child(717), "365");
  EXPECT_EQ(Child(1103), "");
  // The other parent's details come from the return once, and the names to print are made.
  EXPECT_EQ(Child(725), "CITIZEN");
  EXPECT_EQ(Child(726), "JOHN");
  EXPECT_EQ(Child(727), "14/02/1968");
  EXPECT_EQ(Child(733), "Anna Rose Citizen");
  EXPECT_EQ(Child(1109), "Anna Rose");
  EXPECT_EQ(Child(734), "JANE CITIZEN");
  EXPECT_EQ(Child(732), "JOHN CITIZEN");
}

// ---- the variation of the claim period ----

TEST_F(BabyBonusScreensTest, OnlyTheVariedPeriodsAreOpen) {
  SaveChild([] {
    Anna();
    SetFieldChecked(748);
    SetFieldStr(1103, "01/08/2006");
    SetFieldStr(1104, "01/09/2006");
  });
  Jump(7921);
  // 748 opens the second period, 1105 and 1106, and nothing else. The dates saved in 1103 and 1104
  // are there to show that a closed period loses what it held.
  for (int f : {1103, 1104, 1107, 1108}) EXPECT_FALSE(d.Control(f)->isEnabled()) << f;
  for (int f : {1105, 1106}) EXPECT_TRUE(d.Control(f)->isEnabled()) << f;
  EXPECT_EQ(Box(1103)->ValueText(), "") << "a period not varied is emptied";
  EXPECT_TRUE(FocusOn(1105));
  EXPECT_TRUE(Says("Your claim period for this child runs from 01/07/2006 to 30/06/2007, 365 days.")) << ScreenText();
  // An open period needs its dates.
  d.dialogs.shown.clear();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7921);
  EXPECT_EQ(LastMessage(), "Date From and Date To fields need to be completed");
  EXPECT_TRUE(FocusOn(1105));
  d.Type(1105, "01/08/2006");
  d.Type(1106, "31/12/2006");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7922);
  EXPECT_EQ(Child(1105), "01/08/2006");
  EXPECT_EQ(Child(1106), "31/12/2006");
  // Both end days count: August 31, September 30, October 31, November 30 and December 31 make
  // 153.
  EXPECT_EQ(Child(718), "153") << "the days of the period entered, for the printed claim";
}

TEST_F(BabyBonusScreensTest, AVariationDateMustLieInTheClaimPeriod) {
  // Tom, born 10 September 2001, turns five during the year: his entry range ends on the
  // birthday itself.
  struct Case {
    const char* date;
    bool kept;
  };
  const Case cases[] = {
      {"01/07/2006", true}, {"10/09/2006", true}, {"11/09/2006", false}, {"30/06/2006", false}};
  for (const Case& c : cases) {
    SaveChild([] {
      Anna();
      SetFieldStr(714, "10/09/2001");
      SetFieldStr(715, "");
      SetFieldStr(719, "2001");
      // This tick opens the first period; without it box 1104 would be closed and could not be
      // typed into.
      SetFieldChecked(746);
    });
    Jump(7921);
    d.dialogs.shown.clear();
    d.Type(1104, c.date);
    // The date is checked when its box loses the focus. One outside the range is removed from the
    // box and from the field alike, so no refused date can reach the claim.
    d.frame->BtnNext->setFocus();
    EXPECT_EQ(Box(1104)->ValueText(), c.kept ? c.date : "") << c.date;
    EXPECT_EQ(GetFieldStr(1104), c.kept ? c.date : "") << c.date;
    if (c.kept) {
      EXPECT_TRUE(d.Messages().empty()) << c.date;
    } else {
      EXPECT_EQ(LastMessage(), "The date from must be within the claim period range of 01/07/2006 to 10/09/2006. "
                               "Please correct before continuing.")
          << c.date;
    }
  }
}

// ---- the transfers ----

TEST_F(BabyBonusScreensTest, TheTransferCalculatorComparesTheSpousesAmount) {
  SaveChild(Anna);
  Jump(7924);
  EXPECT_TRUE(Says("Did you have a spouse for the whole 365 days of the claim period?")) << ScreenText();
  EXPECT_FALSE(d.Control(741)->isEnabled()) << "closed until the spouse was one all the claim period";
  d.Toggle(739);
  ASSERT_TRUE(d.Control(741)->isEnabled());
  auto* calculate = Named<QPushButton>("btnCalculate");
  d.Type(741, "20000");
  // Only one of the three amounts has been typed. The calculator then asks for the others and
  // shows N/A for the spouse, so that no figure rests on missing amounts.
  calculate->click();
  EXPECT_EQ(LastMessage(), "You must enter all income fields and tax fields before calculating.");
  EXPECT_TRUE(Says("after a transfer: N/A")) << ScreenText();
  d.Type(742, "3000");
  d.Type(743, "10000");
  calculate->click();
  const std::string spouse = FormatFloat("#,##0", Round(SimpleBBCalc(365, 20000, 3000, 10000)));
  EXPECT_TRUE(Says("after a transfer: $" + spouse)) << ScreenText();
  EXPECT_TRUE(Says("Your baby bonus: $" + FormatFloat("#,##0", Round(CalcBB())))) << ScreenText();

  // A gross tax above the income refuses both answers.
  d.Type(742, "25000");
  // The amounts are checked whichever way the question is answered, so No is not a way round them.
  for (bool yes : {true, false}) {
    d.dialogs.shown.clear();
    if (yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), 7924);
    EXPECT_EQ(LastMessage(), "Base year gross tax cannot be greater than base year taxable income.");
    EXPECT_TRUE(FocusOn(741));
  }
  // Not a spouse all the period: the boxes close and only No is accepted.
  d.Toggle(740);
  // The two boxes answer one question: ticking 740 unticks 739, and with that the amounts close
  // and are emptied.
  EXPECT_FALSE(d.Checked(739));
  EXPECT_EQ(Box(742)->ValueText(), "");
  EXPECT_TRUE(Says("You are not eligible to transfer your eligibility for the baby bonus to your spouse unless your"));
  d.dialogs.shown.clear();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7924);
  EXPECT_EQ(LastMessage(),
            "If your spouse was not your spouse for the whole claim period you must answer \"No\" to this question.");
  d.No();
  EXPECT_EQ(d.Section(), 61);

  // Yes transfers: on to the confirmation of the transfer.
  SaveChild(Anna);
  Jump(7924);
  d.Yes();
  EXPECT_EQ(GetFieldInt(1214), 10);
  EXPECT_EQ(d.ScreenId(), 7980);
}

TEST_F(BabyBonusScreensTest, TheTransferCalculatorNeedsAClaimPeriod) {
  // A child whose varied periods leave no eligible day.
  SaveChild([] {
    Anna();
    ResetFieldAs(717, dtNumeric);
    // The marker stands for a count of zero that was worked out. An empty field would not do: the
    // test before this one saves Anna without a count, and the calculator works there on 365 days.
    SetFieldVal(717, ZeroMarker);
  });
  Jump(7924);
  EXPECT_TRUE(Says("There is not enough information entered to calculate you or your spouse's baby bonus entitlement"))
      << ScreenText();
  EXPECT_FALSE(d.Control(739)->isEnabled());
  EXPECT_FALSE(Named<QPushButton>("btnCalculate")->isEnabled());
}

TEST_F(BabyBonusScreensTest, TheSpousesDetailsAreCheckedInTurn) {
  struct Case {
    const char* what;
    std::function<void()> change;  // of Jane's details
    const char* message;
    int focus;
  };
  const Case cases[] = {
      {"no date of birth", [] { ClearField(727); }, "Please enter your spouses date of birth.", 727},
      {"no family name", [] { ClearField(725); }, "Please enter your spouse's family name.", 725},
      {"no given name", [] { ClearField(726); }, "Please enter your spouse's given name.", 726},
      {"the name change not answered", [] { SetFieldUnchecked(730); },
       "Please indicate whether your spouse's name has changed since their last tax return", 728},
      {"a changed name without the previous one",
       [] {
         SetFieldUnchecked(730);
         SetFieldChecked(728);
       },
       "Please enter your spouse's previous surname. This is required even if your spouse's surname has not changed.",
       729},
  };
  // A transfer with complete spouse's details. Each row takes away one of them, so the message
  // names the one that is gone. Of the name-change boxes 728 is Yes and 730 is No.
  const auto jane = [] {
    Anna();
    SetFieldChecked(731);
    SetFieldStr(725, "Citizen");
    SetFieldStr(726, "Jane");
    SetFieldStr(727, "15/03/1970");
    SetFieldChecked(730);
  };
  for (const Case& c : cases) {
    SaveChild([&] {
      // The complete details come first and the change second; the other way round the change
      // would be overwritten.
      jane();
      c.change();
    });
    Jump(7936);
    d.dialogs.shown.clear();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7936) << c.what;
    EXPECT_EQ(LastMessage(), c.message) << c.what;
    EXPECT_TRUE(FocusOn(c.focus)) << c.what;
  }
  // The previous surname is open only after Yes; the name-change question only with a
  // family name.
  SaveChild(jane);
  Jump(7936);
  EXPECT_FALSE(d.Control(729)->isEnabled());
  d.Toggle(728);
  EXPECT_TRUE(d.Control(729)->isEnabled());
  d.Type(729, "Smith");
  d.Toggle(730);
  EXPECT_FALSE(d.Control(729)->isEnabled());
  EXPECT_EQ(Box(729)->ValueText(), "");
  d.Type(725, "");
  d.frame->BtnNext->setFocus();
  EXPECT_FALSE(d.Control(730)->isEnabled());
  EXPECT_FALSE(d.Checked(730));

  // Complete: her given and other names joined; on to whether she was his spouse, or,
  // when the child died, to the amount.
  for (bool died : {false, true}) {
    SaveChild([&] {
      jane();
      SetFieldStr(737, "Mary");
      if (died) SetFieldStr(716, "01/10/2006");
    });
    Jump(7936);
    d.Next();
    EXPECT_EQ(d.ScreenId(), died ? 7938 : 7937);
    // The given name in 726 and the other names in 737, joined with a space. The field is made
    // when the screen is left.
    EXPECT_EQ(Child(1110), "Jane Mary");
  }
}

TEST_F(BabyBonusScreensTest, WhetherTheTransferorWasTheSpouseAllThePeriod) {
  struct Case {
    const char* birth;
    bool yes;
    int after;
    int code;
  };
  // Tick and code are those of the spouse's range: 106 leads to 7986. With Yes the child's fifth
  // birthday decides. The one born 10/09/2001 turns five on 10/09/2006, within the claim year, and
  // goes to 7990; the one born in 2003 goes to 7938.
  const Case cases[] = {
      {"10/05/2003", true, 7938, 0},
      {"10/09/2001", true, 7990, 0},  // five on the last day of the year
      {"10/05/2003", false, 7986, 106},
  };
  for (const Case& c : cases) {
    // The code belongs to the return and outlives the child, so a code from the case before would
    // be taken for this one's.
    ClearField(1214);
    SaveChild([&c] {
      Anna();
      SetFieldStr(714, c.birth);
      SetFieldChecked(731);
      SetFieldStr(725, "Citizen");
      SetFieldStr(726, "Jane");
    });
    Jump(7937);
    EXPECT_TRUE(Says("Was Jane Citizen your spouse for the whole")) << ScreenText();
    if (c.yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.birth;
    EXPECT_EQ(GetFieldInt(1214), c.code) << c.birth;
  }
}

TEST_F(BabyBonusScreensTest, ASpouseForPartOfThePeriodCannotTransferAndIsToldSo) {
  SaveChild([] {
    Anna();
    SetFieldChecked(731);
    SetFieldStr(725, "Citizen");
    SetFieldStr(726, "Jane");
  });
  Jump(7937);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7986);
  EXPECT_TRUE(Says("Eligibility for the baby bonus cannot be transferred to you this year.")) << ScreenText();
  EXPECT_TRUE(Says("Your spouse was not your spouse for the whole of the claim period.")) << ScreenText();
  EXPECT_TRUE(Says("The baby bonus details you have entered will be deleted.")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.Section(), 61);
  EXPECT_FALSE(WorksheetHasRows(18));
}

// ---- downloaded data ----

TEST_F(BabyBonusScreensTest, TheSameChildAsLastYearsTransfer) {
  const auto keep = [] { lodgment::vrxtest::SetList(1493, {"Anna", "", "Citizen", "Jane", "", "Citizen", "", "10/05/2003", "", "15/03/1970", "2002", "48000.00", "10780.00"}); };
  struct Case {
    const char* what;
    bool kept;
    bool yes;
    MsgResult confirm;  // to the deletion of the kept entries
    int after;
    bool entriesLeft;
  };
  const Case cases[] = {
      {"yes", true, true, MsgResult::No, 7933, true},
      {"no, nothing kept", false, false, MsgResult::No, 7993, false},
      {"no, the kept entries kept", true, false, MsgResult::No, 7991, true},
      {"no, the kept entries deleted", true, false, MsgResult::Yes, 7993, false},
  };
  // The deletion question depends on there being kept entries in 1493 as well as on the answer No.
  // Declining it leads back to the same screen with the entries in place. The role in 1494 is
  // cleared by No in each case, even when the entries stay.
  for (const Case& c : cases) {
    ClearField(1493);
    if (c.kept) keep();
    SetFieldStr(1494, "Transfer");
    SaveChild(Anna);
    Jump(7991);
    d.dialogs.shown.clear();
    // A reply is set only where a question is expected.
    if (c.kept && !c.yes) d.Answer(c.confirm);
    if (c.yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.what;
    EXPECT_EQ(IsNotNull(1493), c.entriesLeft) << c.what;
    EXPECT_EQ(d.Messages().size(), c.kept && !c.yes ? 1u : 0u) << c.what;
    if (!c.yes) { EXPECT_EQ(GetFieldStr(1494), "") << c.what; }
  }
}

TEST_F(BabyBonusScreensTest, DetailsThatCouldNotBePrefilledAreEnteredByHand) {
  for (const char* role : {"Claimant", "Transfer"}) {
    SetFieldChecked(2279);
    SetFieldStr(1494, role);
    MarkForReview("TQBB_01");
    SaveChild([] {
      Anna();
      SetFieldChecked(745);
      SetFieldStr(725, "Citizen");
    });
    Jump(7993);
    // Either form will do: the button may be hidden or shown disabled.
    EXPECT_FALSE(d.frame->BtnPrev->isVisible() && d.frame->BtnPrev->isEnabled());
    d.Next();
    EXPECT_EQ(d.ScreenId(), std::string(role) == "Claimant" ? 7919 : 7933) << role;
    EXPECT_FALSE(FieldChecked(2279));
    EXPECT_FALSE(ScreenNeedsReview("TQBB_01"));
    // What a pre-fill could have supplied is emptied, from the child to the base year amounts and
    // the spouse's name, so the user does not build on half of it. The answers to the eligibility
    // steps are the user's own and are kept.
    for (int f : {712, 714, 719, 721, 722, 725}) EXPECT_EQ(Child(f), "") << role << " " << f;
    EXPECT_EQ(Child(710).rfind("Worksheet No", 0), 0u) << "a row kept without the child's name";
    EXPECT_TRUE(ChildChecked(745)) << "the answers to the steps stay";
  }
}


// ---- auto-completion ----

TEST_F(BabyBonusScreensTest, TheOfferToCompleteTheClaimFromFiscorasRecords) {
  const auto keep = [] { lodgment::vrxtest::SetList(1493, {"Anna", "", "Citizen"}); };
  struct Case {
    const char* what;
    const char* role;
    bool registered;
    bool kept;
    bool yes;
    MsgResult confirm;  // to the deletion of the kept entries, when asked
    int after;
    bool entriesLeft;
  };
  const Case cases[] = {
      {"a transferee, whatever is registered", "Transfer", true, false, true, MsgResult::No, 7991, false},
      {"registered", "Claimant", true, false, true, MsgResult::No, 7959, false},
      {"not registered", "Claimant", false, false, true, MsgResult::No, 7952, false},
      {"by hand", "Claimant", false, false, false, MsgResult::No, 7919, false},
      {"a transferee by hand", "Transfer", false, false, false, MsgResult::No, 7933, false},
      {"by hand, the completed details deleted", "Claimant", false, true, false, MsgResult::Yes, 7919, false},
      {"by hand, the completed details kept", "Claimant", false, true, false, MsgResult::No, 7951, true},
  };
  // The return's fields carry over from one case to the next, so the kept entries and both fields
  // of the registration are cleared before they are set.
  for (const Case& c : cases) {
    ClearField(1493);
    ClearField(1481);
    ClearField(2169);
    if (c.kept) keep();
    if (c.registered) {
      SetFieldStr(1481, "1");
      SetFieldStr(2169, "ABC123");
    }
    SetFieldStr(1494, c.role);
    Jump(7951);
    d.dialogs.shown.clear();
    if (c.kept && !c.yes) d.Answer(c.confirm);
    if (c.yes) d.Yes();
    else d.No();
    // The verification's screens of this section are not in this copy's catalogue: the
    // interview says so in plain words and stays on the question.
    if (CanShowScreen(c.after)) {
      EXPECT_EQ(d.ScreenId(), c.after) << c.what;
    } else {
      // Both outcomes are tested, so the table holds whether or not the catalogue has the screen a
      // row leads to.
      EXPECT_EQ(d.ScreenId(), 7951) << c.what;
      EXPECT_EQ(LastMessage().rfind("Screen " + std::to_string(c.after) + " cannot be shown: it is missing", 0), 0u)
          << c.what << ": " << LastMessage();
    }
    EXPECT_EQ(IsNotNull(1493), c.entriesLeft) << c.what;
    if (!c.yes) {
      EXPECT_EQ(d.Messages().size(), c.kept ? 1u : 0u) << c.what;
    }
    else EXPECT_EQ(LastMessage().find("auto-completion"), std::string::npos) << c.what;
  }
  SetFieldStr(1494, "Transfer");
  Jump(7951);
  EXPECT_TRUE(Says("lodged a valid baby bonus claim in 2002, 2003, 2004, 2005 or 2006 as a transferee.")) << ScreenText();
}

TEST_F(BabyBonusScreensTest, TheConfirmationLeadsToTheBaseYearOfTheRole) {
  // Field 1494 alone decides between the two base year screens here; no child is saved for this
  // test.
  for (const char* role : {"Claimant", "Transfer"}) {
    SetFieldStr(1494, role);
    Jump(7965);
    EXPECT_TRUE(Says("Your baby bonus details have been completed.")) << ScreenText();
    d.Next();
    EXPECT_EQ(d.ScreenId(), std::string(role) == "Claimant" ? 7919 : 7933) << role;
  }
}


// ---- the step after the eligibility questions ----

TEST_F(BabyBonusScreensTest, TheStepAfterTheEligibilityQuestionsFollowsTheDownloadedData) {
  const auto keep = [] {
    // The blanks around the first name and the cents in the amounts are deliberate. The child has
    // to come out as "Anna" with 48000 and 10780.
    lodgment::vrxtest::SetList(1493, {" Anna ", "Rose", "Citizen", "Jane", "", "Citizen", "", "10/05/2003", "",
                                      "15/03/1970", "2002", "48000.00", "10780.00"});
  };
  struct Case {
    const char* what;
    int screen;
    int tick;            // a box of Step 7, when it is answered
    bool downloaded;     // field 2227
    bool prefilled;      // field 2279
    bool kept;           // field 1493
    const char* family;  // the child's family name before the answer
    int after;
    const char* role;
    const char* familyAfter;
  };
  // Two rules meet here. A download with nothing pre-filled goes to 7993, and a pre-filled
  // transfer goes to 7991 first. Kept entries fill the child only when its family name is the
  // row's default one: "Worksheet No 1" gives way to "Citizen", while "Smith" stays.
  const Case cases[] = {
      {"the birth mother, nothing downloaded", 7917, 0, false, false, false, "", 7919, "Claimant", ""},
      {"the spouse the birth mother, nothing downloaded", 7931, 0, false, false, false, "", 7933, "Transfer", ""},
      {"downloaded and pre-filled", 7917, 0, true, true, false, "", 7919, "Claimant", ""},
      {"downloaded and pre-filled, a transfer", 7931, 0, true, true, false, "", 7991, "Transfer", ""},
      {"downloaded but not pre-filled", 7917, 0, true, false, false, "", 7993, "Claimant", ""},
      {"the eligible person, refilled over the row's own name", 7918, 1101, false, true, true, "Worksheet No 1", 7919,
       "Claimant", "Citizen"},
      {"the name the user entered is kept", 7917, 0, false, true, true, "Smith", 7919, "Claimant", "Smith"},
  };
  for (const Case& c : cases) {
    ClearField(1493);
    ClearField(2227);
    SetFieldUnchecked(2279);
    if (c.kept) keep();
    if (c.downloaded) SetFieldStr(2227, "01/07/2007 10:00:00");
    if (c.prefilled) SetFieldChecked(2279);
    SaveChild([&c] { SetFieldStr(710, c.family); });
    Jump(c.screen);
    if (c.tick) d.Toggle(c.tick);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), c.after) << c.what;
    EXPECT_EQ(GetFieldStr(1494), c.role) << c.what;
    // The row is closed before it is read, so that the values are the saved ones.
    Jump(7910);
    if (*c.familyAfter) { EXPECT_EQ(Child(710), c.familyAfter) << c.what; }
    if (std::string(c.familyAfter) == "Citizen") {
      EXPECT_EQ(Child(712), "Anna") << c.what << ": the kept texts are trimmed";
      EXPECT_EQ(Child(719), "2002") << c.what;
      EXPECT_EQ(Child(721), "48000") << c.what;
      EXPECT_EQ(Child(722), "10780") << c.what;
    }
  }

  // A pre-filled claim turned into a transfer: the child's details go with the answer
  // (the row keeps only its default name), the kept entries stay. The spouse's Step 7
  // clears the default name and brings the child back; Step 6 takes a default name for a
  // claim not yet begun and goes on as the first time, through the download.
  struct Turned {
    int step;
    const char* family;
    const char* given;
  };
  for (const Turned& t : {Turned{7932, "Citizen", "Anna"}, Turned{7931, "Worksheet No.1", ""}}) {
    keep();
    // Without the download mark both answers go straight on to the transfer's base year screen.
    ClearField(2227);
    SetFieldChecked(2279);
    SaveChild(Anna);
    d.Show(7974);
    d.Show(7925);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 7926);
    Jump(t.step);
    // Step 7 refuses Yes without a ticked box; step 6 has none to tick.
    if (t.step == 7932) d.Toggle(1101);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), 7933) << t.step;
    EXPECT_EQ(GetFieldStr(1494), "Transfer");
    Jump(7910);
    EXPECT_EQ(Child(710), t.family) << t.step;
    EXPECT_EQ(Child(712), t.given) << t.step;
    EXPECT_TRUE(ChildChecked(731)) << t.step << ": still a transfer";
    EXPECT_TRUE(IsNotNull(1493)) << t.step;
  }
}

TEST_F(BabyBonusScreensTest, ThePrefillReminderGivesWayToTheReviewOfDownloadedData) {
  struct Case {
    int screen;
    const char* marked;  // "" when no entry needs review
    bool shown;
  };
  // Each screen heeds the entry of its own data: TQBB_00 silences the reminder on 7910 and TQBB_01
  // on 7911. The last row shows that the entry of 7910 does not silence the one on 7911.
  const Case cases[] = {
      {7910, "", true}, {7910, "TQBB_00", false}, {7911, "", true}, {7911, "TQBB_01", false}, {7911, "TQBB_00", true},
  };
  for (const Case& c : cases) {
    UnmarkForReview("TQBB_00");
    UnmarkForReview("TQBB_01");
    if (*c.marked) MarkForReview(c.marked);
    // Neighbouring cases use the same screen. Going to another one in between makes sure the
    // screen is shown afresh with the marks of this case.
    Jump(7912);
    Jump(c.screen);
    auto* nag = Named<TNagFrame>("PrefillReminder");
    ASSERT_NE(nag, nullptr) << c.screen;
    // Asked relative to the screen, so the answer is the frame's own state and does not depend on
    // whether the window is visible.
    EXPECT_EQ(nag->isVisibleTo(d.Screen()), c.shown) << c.screen << " " << c.marked;
  }
}

}  // namespace
}  // namespace ovix::shell
