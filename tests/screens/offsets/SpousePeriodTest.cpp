// The spouse details for part of the year: the period's checks as every copy makes them,
// the copy of the dependant and zone offsets (5503, 6222) and the spouse summary (7701 to
// 7703).
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include "screens/offsets/SpousePeriod.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/FrameWnd.h"
#include "store/InterviewState.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// These texts are compared whole, down to each \r and run of blanks, so a change of spacing in a
// message fails the tests. The item and the summary wordings differ in small things such as "Date
// From" against "date From", which is why each has its own constants.
constexpr const char* kItemFromNeedsTo =
    "If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of the year enter "
    "30/06/2007";
constexpr const char* kItemFromOutside =
    "If Date From is entered then Date From must\r                 be within the current year";
constexpr const char* kItemToNeedsFrom =
    "If Date To is entered then Date From must also be entered.\r\r      If Date From is the start of the year enter "
    "01/07/2006";
constexpr const char* kItemToOutside =
    "If Date To is entered then Date To must\r             be within the current year     ";
constexpr const char* kSummaryFromNeedsTo =
    "If date From is entered, then date To must also be entered.\r\r      If date To is the end of the year, enter "
    "30/06/2007.";
constexpr const char* kSummaryFromOutside =
    "If date From is entered, then date From must\r                 be within the current year.";
constexpr const char* kSummaryToNeedsFrom =
    "If date To is entered, then date From must also be entered.\r\r      If date From is the start of the year, "
    "enter 01/07/2006.";

// The table fixes which check answers first when several fail. 30/06/2006 with no To is both alone
// and before the year, and the missing To is what gets reported; only with To filled in does the
// same date bring the message about the year. Order is tested last, on two dates that both lie
// within the year.
TEST(SpousePeriodChecksTest, EveryCopyChecksThePeriodInOneOrder) {
  struct Case {
    const char* name;
    bool fullYear;
    const char* from;
    const char* to;
    bool summary;         // the summary's wording, where typed text counts as entered
    const char* message;  // nullptr: passes
    // Read only for rows that expect a message; on passing rows it is a filler.
    TPeriodBox focus;
  };
  const Case cases[] = {
      {"whole year", true, "", "", false, nullptr, TPeriodBox::FullYear},
      {"no period", false, "", "  /  /    ", false, NoPeriodMessage, TPeriodBox::FullYear},
      {"only dates that are no dates", false, "31/02/2007", "x", true, NoPeriodMessage, TPeriodBox::FullYear},
      {"part of the year", false, "01/10/2006", "31/03/2007", false, nullptr, TPeriodBox::FullYear},
      {"the whole year as a part", false, "01/07/2006", "30/06/2007", true, nullptr, TPeriodBox::FullYear},
      {"one day", false, "15/03/2007", "15/03/2007", false, nullptr, TPeriodBox::FullYear},
      {"From alone", false, "01/10/2006", "", false, kItemFromNeedsTo, TPeriodBox::To},
      {"From alone, summary", false, "01/10/2006", "", true, kSummaryFromNeedsTo, TPeriodBox::To},
      {"From alone and outside the year", false, "30/06/2006", "", false, kItemFromNeedsTo, TPeriodBox::To},
      {"From before the year", false, "30/06/2006", "31/03/2007", false, kItemFromOutside, TPeriodBox::From},
      {"From before the year, summary", false, "30/06/2006", "31/03/2007", true, kSummaryFromOutside,
       TPeriodBox::From},
      {"To alone", false, "", "31/03/2007", false, kItemToNeedsFrom, TPeriodBox::From},
      {"To alone, summary", false, "  /  /    ", "31/03/2007", true, kSummaryToNeedsFrom, TPeriodBox::From},
      {"To after the year", false, "01/10/2006", "01/07/2007", false, kItemToOutside, TPeriodBox::To},
      {"From that is no date, with To", false, "31/02/2007", "31/03/2007", false, kItemToNeedsFrom, TPeriodBox::From},
      {"From that is no date, summary", false, "31/02/2007", "31/03/2007", true, kSummaryFromOutside,
       TPeriodBox::From},
      {"reversed", false, "30/06/2007", "01/07/2006", false, ReversedPeriodMessage, TPeriodBox::To},
      {"reversed, summary", false, "01/03/2007", "28/02/2007", true, ReversedPeriodMessage, TPeriodBox::To},
  };
  for (const Case& c : cases) {
    // The last argument is true for the item wording and makes text that is no date count as
    // blank. So 31/02/2007 with a good To asks for From under the item wording, but under the
    // summary wording it is an entered From outside the year. An empty mask of slashes is blank
    // under both.
    const auto problem = CheckSpousePeriod(c.fullYear, c.from, c.to, c.summary ? SummaryPeriodWording : ItemPeriodWording,
                                           !c.summary);
    if (!c.message) {
      // The message is read only when the expectation fails, which is when there is a problem to
      // read it from.
      EXPECT_FALSE(problem) << c.name << ": " << problem->message;
      continue;
    }
    // The lines below dereference the problem, so a missing one has to end the test here.
    ASSERT_TRUE(problem) << c.name;
    EXPECT_EQ(problem->message, c.message) << c.name;
    EXPECT_EQ(problem->focus, c.focus) << c.name;
  }
}

// A copy that shows every failing check in turn asks each check alone.
TEST(SpousePeriodChecksTest, EachCheckAnswersForItselfAlone) {
  // Both dates miss the year by one day, 30/06/2006 before it and 01/07/2007 after it. Asked
  // alone, the From and To checks each report, where the combined call would stop at From. The
  // other two stay silent, as dates are present and in order.
  const auto ask = [](TPeriodCheck check) {
    const auto p = CheckSpousePeriod(check, false, "30/06/2006", "01/07/2007", ItemPeriodWording, true);
    return p ? p->message : std::string();
  };
  EXPECT_EQ(ask(TPeriodCheck::NoPeriod), "");
  EXPECT_EQ(ask(TPeriodCheck::FromDate), kItemFromOutside);
  EXPECT_EQ(ask(TPeriodCheck::ToDate), kItemToOutside);
  EXPECT_EQ(ask(TPeriodCheck::Order), "");
  EXPECT_EQ(CheckSpousePeriod(TPeriodCheck::Order, false, "02/07/2006", "01/07/2006", ItemPeriodWording, true)->message,
            ReversedPeriodMessage);
}

// The joining blank depends on the second name alone: a blank second name adds none, while an
// empty first name still leaves one before "Ann". Outer blanks are trimmed and the double blank
// inside "Mary  Ann" is kept.
TEST(SpousePeriodChecksTest, GivenNamesJoinWithoutStrayBlanks) {
  EXPECT_EQ(JoinGivenNames(" Jane ", "  "), "Jane");
  EXPECT_EQ(JoinGivenNames("Jane", " Mary  Ann "), "Jane Mary  Ann");
  EXPECT_EQ(JoinGivenNames("", "Ann"), " Ann");
}

class SpousePartYearTest : public OffsetScreensTest {
 protected:
  void Show5503() {
    SetFieldInt(819, 1);
    d.Show(5503);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(d.ScreenClass(), "TQR1_02");
  }
  // Both given names are always filled, while the period and incomes come from the caller, so a
  // test can leave out just the entry it is about by passing "".
  void TypeSpouse(const char* from, const char* to, const char* income, const char* sni) {
    d.Type(262, "Citizen");
    d.Type(580, "Jane");
    d.Type(581, "Mary");
    d.Type(268, from);
    d.Type(269, to);
    d.Type(270, income);
    d.Type(464, sni);
  }
  // Looked up at each call on the screen now shown, so no pointer is kept across a change of
  // screen.
  QCheckBox* FullYear() const { return d.Screen()->findChild<QCheckBox*>("CheckBox1"); }
};

TEST_F(SpousePartYearTest, FullYearEmptiesThePeriodAndTheSniDecidesTheStatus) {
  struct Case {
    const char* sni;
    int status;
    int next;
  };
  // The two amounts sit on either side of the limit: 6901 gives status 1 and leads to 5504, 6902
  // gives status 2 and leads to 5508.
  for (const Case& c : {Case{"6901", 1, 5504}, Case{"6902", 2, 5508}}) {
    // The click below toggles the box, and the first pass leaves 266 ticked, so each pass has to
    // start from an unticked one.
    SetFieldUnchecked(266);
    SetFieldStr(268, "01/10/2006");
    Show5503();
    EXPECT_EQ(d.Title(), "T1 - Tax Offsets  - Spouse");
    ExpectSoundLayout();
    TypeSpouse("", "", "30000", c.sni);
    FullYear()->click();
    // The period is locked by the click itself, before Next stores anything.
    EXPECT_FALSE(d.Control(268)->isEnabled());
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.sni;
    EXPECT_EQ(GetFieldInt(819), c.status);
    EXPECT_EQ(GetFieldStr(268), "");
    EXPECT_EQ(GetFieldStr(269), "");
    EXPECT_TRUE(FieldChecked(266));
    EXPECT_FALSE(FieldChecked(267));
    EXPECT_EQ(GetFieldStr(263), "Jane Mary");
    EXPECT_EQ(GetFieldVal(464), std::stod(c.sni));
    // The answer keeps the SNI beside the status; the recompute keeps it only with an offset.
    EXPECT_EQ(IsNotNull(273), c.status == 1);
  }
}

TEST_F(SpousePartYearTest, PeriodChecksRefuseAndFocusTheBoxToCorrect) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
    // A 0 skips the focus check: with no period at all the focus belongs to the full-year box,
    // which this test does not look up.
    int focus;
  };
  const Case cases[] = {
      {"", "31/03/2007", kItemToNeedsFrom, 268},
      {"01/10/2006", "", kItemFromNeedsTo, 269},
      {"30/06/2007", "01/07/2006", ReversedPeriodMessage, 269},
      {"", "", NoPeriodMessage, 0},
  };
  for (const Case& c : cases) {
    Show5503();
    // Names and incomes are complete and the separate net income is not zero, so only the period
    // can stop Next.
    TypeSpouse(c.from, c.to, "30000", "100");
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5503) << c.from << "-" << c.to;
    EXPECT_EQ(LastMessage(), c.message);
    if (c.focus) {
      EXPECT_TRUE(FocusOn(c.focus)) << c.from << "-" << c.to;
    }
  }
  // A part of the year with its incomes passes and marks the period as having an end.
  Show5503();
  TypeSpouse("01/10/2006", "31/03/2007", "30000", "100");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5504);
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_EQ(GetFieldStr(269), "31/03/2007");
}

TEST_F(SpousePartYearTest, NamesAndIncomesAreRequired) {
  Show5503();
  d.Next();
  EXPECT_EQ(LastMessage(), NoFamilyNameMessage);
  EXPECT_TRUE(FocusOn(262));
  // A valid period and names leave just the incomes missing. Taxable income is asked for first,
  // and a typed 0 satisfies it, so the next message moves on to the separate net income.
  TypeSpouse("01/10/2006", "31/03/2007", "", "");
  d.Next();
  EXPECT_EQ(LastMessage(), "Please Enter Spouses Taxable Income. If zero then enter 0");
  d.Type(270, "0");
  d.Next();
  EXPECT_EQ(LastMessage(), "Please Enter Spouses Separate Net Income. If zero then enter 0");
  EXPECT_EQ(d.ScreenId(), 5503);
}

TEST_F(SpousePartYearTest, AZeroSniIsQuestionedOnceAVisit) {
  Show5503();
  TypeSpouse("01/10/2006", "31/03/2007", "0", "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5503);
  // Searching backwards from position 0 can match only at the start, so this tests how the message
  // begins and leaves its remainder open.
  EXPECT_EQ(LastMessage().rfind("You have entered 0 as your spouse's Separate Net Income.", 0), 0u);
  // The second Next must move on without adding a message, so the count is taken between the two.
  const std::size_t shown = d.Messages().size();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5504);
  EXPECT_EQ(d.Messages().size(), shown);
  // A zero entered earlier is not questioned again.
  Show5503();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5504);
}

TEST_F(SpousePartYearTest, TheZoneOffsetsCopyLeavesTheStatusAndMayAlwaysGoBack) {
  // 6 is neither status that 5503 stores, so a write by this copy would show. The 9000 typed below
  // would have given 2 there.
  SetFieldInt(819, 6);
  for (int id : {6220, 6221, 6222}) d.Show(id);  // so that Prev has somewhere to go
  ASSERT_EQ(d.ScreenClass(), "TQR1_02");
  EXPECT_EQ(d.Title(), "T9 - Tax Offsets - Zone or Overseas Forces");
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 6221) << "nothing typed, and still back";
  d.Show(6222);
  TypeSpouse("01/10/2006", "31/03/2007", "30000", "9000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6223);
  EXPECT_EQ(GetFieldInt(819), 6);
  // On 5503 Prev is refused until the screen passes its checks.
  SetFieldStr(262, "");
  // These visits give Prev somewhere to go, so that staying on 5503 means it was refused.
  d.Show(5501);
  d.Show(5502);
  Show5503();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 5503);
  EXPECT_EQ(LastMessage(), NoFamilyNameMessage);
}

class SpouseSummaryTest : public OffsetScreensTest {};

TEST_F(SpouseSummaryTest, WithoutASpouseTheSummarySaysSoAndGoesOn) {
  // No family name is set here, and 7701 passes straight to 7703; the other summary tests fill
  // field 262 first.
  d.Show(7701);
  EXPECT_EQ(d.ScreenId(), 7703);
  EXPECT_EQ(d.ScreenClass(), "TSpouseScr1_NOSPOUSE");
  EXPECT_EQ(d.Title(), "Spouse Details");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7801);
}

TEST_F(SpouseSummaryTest, ThePeriodIsCheckedAndTheIncomesFollow) {
  SetFieldStr(262, "Citizen");
  SetFieldChecked(251);
  struct Case {
    const char* from;
    const char* to;
    const char* message;  // nullptr: accepted
  };
  // The accepted period has to stay last, because the lines after the loop continue from 7702.
  const Case cases[] = {
      {"30/06/2006", "31/03/2007", kSummaryFromOutside},
      {"", "31/03/2007", kSummaryToNeedsFrom},
      {"01/03/2007", "28/02/2007", ReversedPeriodMessage},
      {"01/07/2006", "30/06/2007", nullptr},
  };
  for (const Case& c : cases) {
    d.Show(7701);
    ASSERT_EQ(d.ScreenClass(), "TSpouseScr1");
    ExpectSoundLayout();
    EXPECT_TRUE(d.Checked(251));
    EXPECT_FALSE(d.Control(251)->isEnabled());
    d.Type(580, "Jane");
    d.Type(581, " ");
    d.Type(268, c.from);
    d.Type(269, c.to);
    d.Next();
    if (c.message) {
      EXPECT_EQ(d.ScreenId(), 7701) << c.from;
      EXPECT_EQ(LastMessage(), c.message);
    } else {
      EXPECT_EQ(d.ScreenId(), 7702);
    }
  }
  EXPECT_EQ(GetFieldStr(263), "Jane");
  // The dates cover the whole year, yet typed as a period they still mark it as having an end.
  EXPECT_TRUE(FieldChecked(267));
  ExpectSoundLayout();
  d.Type(270, "41000");
  // Unlike 5503, this screen accepts a zero at the first Next.
  d.Type(464, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7801);
  EXPECT_EQ(GetFieldVal(270), 41000);
}

TEST_F(SpouseSummaryTest, AWholeYearNeedsTheDateOfBirthAndClearsThePeriod) {
  SetFieldStr(262, "Citizen");
  SetFieldStr(268, "01/10/2006");
  SetFieldStr(269, "31/03/2007");
  d.Show(7701);
  d.Toggle(266);
  // Ticking the full year empties the date at once, before Next.
  EXPECT_EQ(d.Control(268)->property("text").toString(), "");
  d.Next();
  // The part-year test reaches 7702 without a date of birth, so the demand comes with the whole
  // year.
  EXPECT_EQ(LastMessage(), "Please enter your spouse's date of birth.");
  d.Type(265, "12/05/1971");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7702);
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(268), "");
  EXPECT_EQ(GetFieldStr(269), "");
  EXPECT_FALSE(FieldChecked(267));
}

TEST_F(SpouseSummaryTest, ClickingTheSexSaysWhereItIsChanged) {
  SetFieldStr(262, "Citizen");
  d.Show(7701);
  QWidget* male = d.Control(250);
  // geometry() is in the parent's coordinates, which suits an event sent to the screen as long as
  // the control is its direct child.
  const QPoint at = male->geometry().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, d.Screen()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The press goes to the screen and not to the control, so the screen has to tell from the
  // position what was clicked.
  QCoreApplication::sendEvent(d.Screen(), &press);
  EXPECT_EQ(LastMessage().rfind("You cannot change this answer at this screen.", 0), 0u);
}

}  // namespace
}  // namespace ovix::shell
