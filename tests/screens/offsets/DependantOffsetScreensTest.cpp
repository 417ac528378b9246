// Item T1: the routes by the answers, the status codes they write, the day counts and
// their checks, the data the No answers keep or take, and the offsets the result screens
// show as the recompute works them out.
#include <QPlainTextEdit>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/FrameWnd.h"
#include "store/Format.h"
#include "store/InterviewState.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// Follows the dependant offsets through screens 5501 to 5532 until they leave for 5601, and checks
// the route, the messages and the fields behind it. Status codes are kept in 819 for the spouse,
// 818 for the child-housekeeper and 817 for the housekeeper; the offsets are in 469, 473 and 477,
// and 99 is their total. Most tests run a table of cases over one shared set of fields, so a case
// must set each field it depends on or inherit it from the case before.
class DependantOffsetScreensTest : public OffsetScreensTest {};

TEST_F(DependantOffsetScreensTest, TheEntryQuestionByResidencyAndSpouse) {
  struct Case {
    bool resident;
    const char* spouse;
    const char* className;
    int shownAs;
    int afterYes;  // or after Next for a non-resident
  };
  const Case cases[] = {
      {true, "Citizen", "TQ36_00", 5501, 5502},
      {true, "", "TQ36_00", 5501, 5511},
      {false, "Citizen", "TQ36_NON", 5532, 5601},
  };
  for (const Case& c : cases) {
    // Field 3 marks a non-resident, hence the negation.
    SetFieldCheckState(3, !c.resident);
    SetFieldStr(262, c.spouse);
    // Filled again for every case, so that the non-resident case has a total to lose.
    SetFieldVal(99, 1000);
    // 5501 is asked for in every case; for a non-resident another class opens in its place and
    // reports itself as 5532, with Next where the others have Yes and No.
    d.Show(5501);
    ASSERT_EQ(d.ScreenClass(), c.className);
    EXPECT_EQ(d.ScreenId(), c.shownAs);
    EXPECT_EQ(d.Title(), "T1 - Tax Offsets - Dependant Tax Offsets");
    ExpectSoundLayout();
    if (c.resident) {
      d.Yes();
    } else {
      EXPECT_TRUE(IsNull(99)) << "the T1 total goes for a non-resident";
      d.Next();
    }
    EXPECT_EQ(d.ScreenId(), c.afterYes) << c.className << " " << c.spouse;
  }
}

TEST_F(DependantOffsetScreensTest, NoToAnyDependantAsksOnceForAllTheirData) {
  SetFieldVal(470, 4000);  // only a child-housekeeper's income on file
  SetFieldInt(818, 1);
  d.Show(5501);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5601);
  // Declining keeps the data but still moves on to 5601. The No on 5502 differs: declined there,
  // the user stays on the question.
  EXPECT_EQ(GetFieldVal(470), 4000) << "declined: kept";
  EXPECT_EQ(GetFieldInt(818), 1);
  d.Show(5501);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5601);
  EXPECT_TRUE(IsNull(470));
  // Agreeing writes a status for all three kinds of dependant, although only the child-housekeeper
  // had data on file.
  EXPECT_EQ(GetFieldInt(819), 6);
  EXPECT_EQ(GetFieldInt(818), 4);
  EXPECT_EQ(GetFieldInt(817), 4);
}

TEST_F(DependantOffsetScreensTest, NoToASpouseKeepsWhatTheZoneOffsetUses) {
  for (bool zoneUsesSpouse : {true, false}) {
    SetFieldCheckState(888, zoneUsesSpouse);
    SetFieldVal(464, 3000);
    SetFieldStr(467, "01/10/2006");
    SetFieldVal(465, 10);
    d.Show(5502);
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), 5511);
    EXPECT_EQ(GetFieldInt(819), 6);
    EXPECT_TRUE(IsNull(465));
    // 464 and 467 are shared with the zone offset and stay while 888 is ticked. 465 belongs to
    // this item alone and goes either way.
    EXPECT_EQ(IsNotNull(464), zoneUsesSpouse);
    EXPECT_EQ(IsNotNull(467), zoneUsesSpouse);
  }
  // Declined: nothing changes and the question stays.
  SetFieldVal(465, 10);
  SetFieldInt(819, 1);
  d.Show(5502);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5502);
  EXPECT_EQ(GetFieldVal(465), 10);
  EXPECT_EQ(GetFieldInt(819), 1);
}

TEST_F(DependantOffsetScreensTest, SpouseDaysCountOnlyTheOverlapOfBothPeriods) {
  struct Case {
    const char* from;
    const char* to;
    const char* became;
    const char* ceased;
    int days;
  };
  // Both end days count. A spouse from 01/10/2006 to 31/03/2007 who became a dependant on
  // 01/01/2007 gives 31 + 28 + 31 = 90 days. A missing date stands for that end of the year, and
  // so does the blank date mask. Periods that miss each other give 0, not a negative count.
  const Case cases[] = {
      {"", "", "", "", 365},
      {"01/10/2006", "", "", "", 273},
      {"01/10/2006", "31/03/2007", "01/01/2007", "", 90},
      {"", "", "  /  /    ", "31/12/2006", 184},
      {"01/10/2006", "31/10/2006", "01/01/2007", "31/03/2007", 0},  // the two periods never meet
  };
  for (const Case& c : cases) {
    SetFieldStr(268, c.from);
    SetFieldStr(269, c.to);
    SetFieldStr(467, c.became);
    SetFieldStr(468, c.ceased);
    d.Show(5507);
    ASSERT_EQ(d.ScreenClass(), "TQ36_06");
    // Showing the screen is enough to write the count to 927; no button is pressed.
    EXPECT_EQ(GetFieldInt(927), c.days) << c.from << " " << c.became;
    EXPECT_TRUE(Says(std::to_string(c.days) + " days")) << ScreenText();
  }
}

TEST_F(DependantOffsetScreensTest, FtbPartBDaysDecideTheSpouseStatus) {
  SetFieldStr(262, "Citizen");
  SetFieldVal(464, 0.0011L);
  struct Case {
    const char* typed;
    int status;
    int next;
    const char* says;
  };
  // With no periods on file the spouse counts for 365 days. 364 days of FTB Part B leave one day
  // and an offset shown as $5, 365 leave none and change the status to 3, and 0 leaves the full
  // $1,655.
  const Case cases[] = {
      {"364", 1, 5510, "$5"},  // one day: 4.53
      {"365", 3, 5509, "entitled to FTB Part B for the whole period"},
      {"0", 1, 5510, "$1,655"},
  };
  for (const Case& c : cases) {
    d.Show(5506);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 5507);
    ExpectSoundLayout();
    d.Type(465, c.typed);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.typed;
    EXPECT_EQ(GetFieldInt(819), c.status);
    EXPECT_TRUE(Says(c.says)) << ScreenText();
    // The total must already include the new spouse offset when the result screen opens.
    EXPECT_EQ(GetFieldVal(99), GetFieldVal(469) + GetFieldVal(473) + GetFieldVal(477));
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5511);
  }
  // No FTB Part B at all: the days are cleared and the offset follows.
  d.Show(5506);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5510);
  // The days become null rather than 0, which sets a No apart from a typed zero.
  EXPECT_TRUE(IsNull(465));
}

// A dependant period that never meets the spouse period leaves no day to claim for: the
// screen that says so gives that reason, not FTB Part B, whatever days are typed; and it
// gives it again when the user comes back to it.
TEST_F(DependantOffsetScreensTest, PeriodsThatNeverMeetGiveTheirOwnReason) {
  SetFieldStr(262, "Citizen");
  SetFieldVal(464, 0.0011L);
  SetFieldStr(268, "01/10/2006");
  SetFieldStr(269, "31/10/2006");
  SetFieldStr(467, "01/01/2007");
  SetFieldStr(468, "31/03/2007");
  const char* reason = "your spouse was not your dependant on any day of the period you had a spouse";
  // With a count of 0 days, both entries reach or pass the whole period. A bare comparison of the
  // two numbers would blame FTB Part B, which is why the overlap has to be looked at first.
  for (const char* typed : {"0", "30"}) {
    d.Show(5506);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 5507);
    EXPECT_TRUE(Says("Your spouse was a dependant for 0 days")) << ScreenText();
    d.Type(465, typed);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5509) << typed;
    EXPECT_TRUE(Says(reason)) << typed << ": " << ScreenText();
    EXPECT_FALSE(Says("FTB Part B")) << typed << ": " << ScreenText();
    EXPECT_EQ(GetFieldVal(469), 0);
  }
  SetFieldVal(927, 120);  // another screen's figure in the field the day count is shown by
  // The screen is opened directly, without 5507 before it to refresh 927, so the reason has to
  // come from the dates themselves.
  Jump(5509);
  EXPECT_TRUE(Says(reason)) << ScreenText();
  // The periods meeting, every day of them under FTB Part B: that is the reason.
  SetFieldStr(467, "15/10/2006");
  d.Show(5507);
  // From 15 to 31 October is 17 days with both ends counted, so 17 covers the period exactly.
  d.Type(465, "17");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5509);
  EXPECT_TRUE(Says("entitled to FTB Part B for the whole period")) << ScreenText();
  EXPECT_FALSE(Says(reason)) << ScreenText();
}

TEST_F(DependantOffsetScreensTest, DependencyDatesMustLieInTheYearAndBeDates) {
  struct Case {
    const char* became;
    const char* ceased;
    const char* message;
    int focus;
  };
  // The year runs from 01/07/2006 to 30/06/2007 with both days allowed; the first four cases lie
  // one day outside it, on either side for each date.
  const Case cases[] = {
      {"30/06/2006", "", "The date your spouse became a dependant cannot be before 01/07/2006.", 467},
      {"01/07/2007", "", "The date your spouse became a dependant cannot be after 30/06/2007.", 467},
      {"", "01/07/2007", "The date your spouse ceased to be a dependant cannot be after 30/06/2007.", 468},
      {"", "30/06/2006", "The date your spouse ceased to be a dependant cannot be before 01/07/2006.", 468},
      // A date on file that is no date (the box itself refuses one typed in).
      {"", "31/11/2006", "The date your spouse ceased to be a dependant is not a valid date (dd/mm/yyyy).", 468},
  };
  for (const Case& c : cases) {
    // Moves off 5505 before the fields are written, so that the screen opens anew on these dates
    // and not on those its boxes still show.
    Jump(5504);
    SetFieldStr(467, c.became);
    SetFieldStr(468, c.ceased);
    d.Show(5505);
    ASSERT_EQ(d.ScreenClass(), "TQ36_08");
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5505) << c.became << c.ceased;
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(FocusOn(c.focus)) << c.message;
  }
  // Reversed dates are no concern of this screen; the day count then finds no day.
  Jump(5505);
  ExpectSoundLayout();
  d.Type(467, "01/03/2007");
  d.Type(468, "01/02/2007");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5506);
  // The reversed dates are stored as typed, neither swapped nor cleared.
  EXPECT_EQ(GetFieldStr(467), "01/03/2007");
}

TEST_F(DependantOffsetScreensTest, ChildHousekeeperIncomeDecidesTheStatus) {
  struct Case {
    const char* sni;
    bool another;
    int status;
    int next;
  };
  // The income limit depends on the next answer. Without another child 6901 still qualifies and
  // 6902 does not; with one the last qualifying amount is 8217. The 7000 case lies between the two
  // limits and passes only because of the Yes. The two refusals have their own status, 2 or 3, and
  // their own screen.
  const Case cases[] = {
      {"6901", false, 1, 5514}, {"6902", false, 2, 5517}, {"8217", true, 1, 5514},
      {"8218", true, 3, 5518},  {"7000", true, 1, 5514},
  };
  for (const Case& c : cases) {
    Jump(5511);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 5512);
    EXPECT_EQ(d.Title(), "T1 - Tax Offsets - Child-Housekeeper");
    d.Type(470, c.sni);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 5513);
    c.another ? d.Yes() : d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.sni;
    EXPECT_EQ(GetFieldInt(818), c.status) << c.sni;
    EXPECT_EQ(FieldChecked(471), c.another);
  }
  // A status that rules the offset out is shown with its reason and goes to the housekeeper.
  Jump(5517);
  EXPECT_TRUE(Says("you had no other dependent child or student"));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5521);
}

TEST_F(DependantOffsetScreensTest, DaysWithAHousekeeperAreRequiredAndAtMostAYear) {
  struct Screen {
    int id;
    int field;
    const char* whom;
    int afterNone;
    int resultField;
  };
  for (const Screen& s : {Screen{5514, 472, "a dependant child-housekeeper", 5520, 473},
                          Screen{5526, 476, "a housekeeper", 5531, 477}}) {
    SetFieldInt(818, 1);
    SetFieldInt(817, 1);
    Jump(s.id);
    ExpectSoundLayout();
    // An empty box and a zero are different answers: the empty one is refused, while the 0 typed
    // further down is accepted and leads to an offset of $0.
    d.Type(s.field, "");
    d.Next();
    EXPECT_EQ(LastMessage(), std::string("You must entered the number of days you had ") + s.whom +
                                 ".\r\nIf zero enter zero or if full year enter 365.");
    d.Type(s.field, "400");
    d.Next();
    // The figure is corrected to 365, but the user is kept on the screen to see it and has to
    // press Next again.
    EXPECT_EQ(d.ScreenId(), s.id);
    EXPECT_EQ(LastMessage(), "You entered a number of days greater than 365\r\nThe value will be reset to 365.");
    EXPECT_EQ(d.Control(s.field)->property("text").toString(), "365");
    d.Type(s.field, "0");
    d.Next();
    EXPECT_EQ(d.ScreenId(), s.afterNone);
    EXPECT_EQ(GetFieldVal(s.resultField), 0);
    EXPECT_TRUE(Says("$0")) << ScreenText();
  }
}

TEST_F(DependantOffsetScreensTest, FtbPartBForTheWholePeriodRulesTheOffsetOut) {
  struct Case {
    int screen;
    int daysField;
    int status;
    const char* typed;
    int expectStatus;
    int next;
  };
  // FTB Part B rules the offset out only when it covers every day with the housekeeper: 200 of 200
  // does, 199 does not. The status for this is 4 in field 818 but 3 in field 817.
  const Case cases[] = {
      {5516, 472, 818, "200", 4, 5519},
      {5516, 472, 818, "199", 1, 5520},
      {5528, 476, 817, "200", 3, 5530},
      {5528, 476, 817, "150", 1, 5531},
  };
  for (const Case& c : cases) {
    SetFieldVal(c.daysField, 200);
    d.Show(c.screen);
    EXPECT_TRUE(Says("200 days")) << ScreenText();
    d.Type(c.screen == 5516 ? 816 : 829, c.typed);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.screen << " " << c.typed;
    EXPECT_EQ(GetFieldInt(c.status), c.expectStatus);
  }
  // Housekeeper with 150 of 200 days of FTB Part B: 50 days at the rate without a child.
  EXPECT_EQ(GetFieldVal(477), Round(50 * 4.53L + 0.49L));
  EXPECT_TRUE(Says(FormatMoney(GetFieldVal(477), 0)));
}

TEST_F(DependantOffsetScreensTest, HousekeeperConditionsAndSpecialCircumstances) {
  SetFieldVal(476, 100);
  SetFieldStr(100, "H");
  d.Show(5522);
  EXPECT_EQ(d.Title(), "T1 - Tax Offsets - Housekeeper");
  d.No();
  EXPECT_EQ(d.ScreenId(), 5601);
  EXPECT_EQ(GetFieldInt(817), 2);
  // A No to the condition takes the days and the "H" in field 100 along with it, so neither can
  // feed an offset later.
  EXPECT_EQ(GetFieldVal(476), 0);
  EXPECT_EQ(GetFieldStr(100), "");
  d.Show(5522);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 5523);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 5524);
  ExpectSoundLayout();
  auto* memo = d.Screen()->findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  memo->setPlainText("My spouse was in hospital\nfor most of the year");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5525);
  ASSERT_TRUE(FieldHoldsList(553));
  // The memo's text is stored as a list with one entry for each line, and coming back joins the
  // entries again with the line break between them.
  EXPECT_EQ(*GetFieldLst(553), (StringList{"My spouse was in hospital", "for most of the year"}));
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 5524);
  EXPECT_EQ(d.Screen()->findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
            "My spouse was in hospital\nfor most of the year");
}

TEST_F(DependantOffsetScreensTest, DecliningAHousekeeperDeletionStillLeavesTheItem) {
  SetFieldVal(476, 100);
  SetFieldInt(817, 1);
  d.Show(5521);
  d.Answer(MsgResult::No);
  d.No();
  // Here the user goes on to 5601 even though the data stays, as with the No on 5501.
  EXPECT_EQ(d.ScreenId(), 5601);
  EXPECT_EQ(GetFieldVal(476), 100);
  EXPECT_EQ(GetFieldInt(817), 1);
}

TEST_F(DependantOffsetScreensTest, ScreensOfTheItemKeepTheirControlsApart) {
  SetFieldStr(262, "Citizen");
  // The screens 5501, 5505, 5507, 5514 and 5526 are not in this list; their layout is checked in
  // the tests above, where they are opened with data.
  for (int id : {5502, 5503, 5504, 5506, 5508, 5509, 5510, 5511, 5512, 5513, 5515, 5516, 5518, 5519, 5520, 5521, 5522,
                 5523, 5524, 5525, 5527, 5528, 5529, 5530, 5531}) {
    d.frame->NavigatingBack = true;
    d.Show(id);
    ASSERT_EQ(d.ScreenId(), id);
    ASSERT_NE(d.Screen(), nullptr) << id;
    ExpectSoundLayout();
  }
}

}  // namespace
}  // namespace ovix::shell
