// Item M1, its questions: the opening question and what its No keeps, the dependent
// children, the spouse's details for the family income, the exemption question and the
// days in each category with where they lead.
#include <QCheckBox>

#include "screens/medicare/MedicareScreensFixture.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace medicarelevyscreenstest_cpp {

using medicaretest::MedicareScreensTest;
using platform::MsgResult;

class MedicareLevyScreensTest : public MedicareScreensTest {
 protected:
  // Days in some categories and a dependant condition, as an earlier visit left them.
  static void ItemData() {
    SetFieldVal(113, 2);
    SetFieldVal(517, 100);
    SetFieldVal(872, 100);
    SetFieldVal(531, 100);
  }
};

TEST_F(MedicareLevyScreensTest, TheOpeningQuestionAndWhatItsNoKeeps) {
  d.Show(7401);
  EXPECT_EQ(d.Title(), "M1 - Medicare Items - Medicare Levy Reduction or Exemption");
  ExpectSoundLayout();
  SetFieldChecked(2002);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7402);
  EXPECT_FALSE(FieldChecked(2002)) << "a Yes takes an earlier No back";

  struct Case {
    const char* name;
    bool data;
    bool noBefore;            // 2002 as an earlier answer left it
    MsgResult answer;         // to the data-exists question
    bool asked, kept, noAfter;
  };
  const Case cases[] = {
      {"nothing to delete: no question", false, false, MsgResult::None, false, false, true},
      {"the data deleted", true, false, MsgResult::Yes, true, false, true},
      // The data stays, and the No is on record all the same: no reduction is claimed.
      {"the deletion declined", true, false, MsgResult::No, true, true, true},
      {"the deletion declined after an earlier No", true, true, MsgResult::No, true, true, true},
  };
  for (const Case& c : cases) {
    Jump(7401);
    ClearField(2002);
    if (c.noBefore) SetFieldChecked(2002);
    for (int f : {113, 517, 872, 531}) ClearField(f);
    if (c.data) ItemData();
    const std::size_t asked = d.Messages().size();
    if (c.asked) d.Answer(c.answer);
    d.No();
    EXPECT_EQ(d.Messages().size() > asked, c.asked) << c.name;
    EXPECT_EQ(d.ScreenId(), 7501) << c.name;
    EXPECT_EQ(IsNotNull(113) && IsNotNull(517) && IsNotNull(872), c.kept) << c.name;
    EXPECT_EQ(FieldChecked(2002), c.noAfter) << c.name;
  }
}

TEST_F(MedicareLevyScreensTest, DependentChildrenMustHaveAValueAndTheSpouseDecidesWhatFollows) {
  Jump(7402);
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7402);
  EXPECT_EQ(LastMessage(), "Dependent children must have a value.\r\rIf you have no dependent children enter a 0");
  EXPECT_TRUE(FocusOn(113));
  d.Type(113, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7404) << "no spouse";
  EXPECT_TRUE(FieldIsZeroMarker(113)) << "a typed 0 is a value";

  SetFieldStr(262, "CITIZEN");
  Jump(7402);
  d.Type(113, "2");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7403);
  EXPECT_EQ(GetFieldVal(113), 2);
}

TEST_F(MedicareLevyScreensTest, TheSpouseDetailsShowEveryFailingCheckInTurn) {
  struct Case {
    const char* name;
    bool fullYear;
    const char* from;
    const char* to;
    const char* income;
    const char* familyName;
    std::vector<std::string> messages;
  };
  const std::string toNeeded =
      "If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of the year enter "
      "30/06/2007";
  const std::string noIncome = "Please Enter Spouses Taxable Income. If zero then enter 0";
  const std::string noName = "Please enter your spouse's family name.";
  const Case cases[] = {
      {"no period: only that", false, "", "", "", "", {"No period has been entered."}},
      // The To date is not valid, so the income is not asked for.
      {"From without To", false, "01/07/2006", "", "", "CITIZEN", {toNeeded}},
      {"From without To, and no name", false, "01/07/2006", "", "", "", {toNeeded, noName}},
      {"the whole year without income or name", true, "", "", "", "", {noIncome, noName}},
      {"a period ending before it starts", false, "01/03/2007", "01/02/2007", "20000", "CITIZEN",
       {"The date To must be after the date From."}},
      {"complete", false, "01/10/2006", "30/06/2007", "20000", "CITIZEN", {}},
  };
  for (const Case& c : cases) {
    Jump(7404);  // the spouse's fields as the screen before leaves them
    for (int f : {262, 268, 269, 270}) ClearField(f);
    SetFieldCheckState(266, c.fullYear);
    Jump(7403);
    if (c.name == cases[0].name) {
      ExpectSoundLayout();
      EXPECT_EQ(d.Screen()->findChild<QCheckBox*>("CheckBox1")->text().toStdString(),
                "Click here if you had a spouse for the full year - 1/07/2006 to 30/06/2007");
    }
    d.Type(262, c.familyName);
    d.Type(580, "JANE");
    d.Type(581, "MARY ");
    if (!c.fullYear) {
      d.Type(268, c.from);
      d.Type(269, c.to);
    }
    d.Type(270, c.income);
    const std::size_t mark = d.Messages().size();
    d.frame->NavigatingBack = false;
    d.Next();
    EXPECT_EQ(MessagesSince(mark), c.messages) << c.name;
    EXPECT_EQ(d.ScreenId(), c.messages.empty() ? 7404 : 7403) << c.name;
  }
  EXPECT_EQ(GetFieldStr(263), "JANE MARY");
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(268), "01/10/2006");
  EXPECT_EQ(GetFieldVal(270), 20000);
}

TEST_F(MedicareLevyScreensTest, TheExemptionQuestionsNoDeletesTheDaysAndMovesOn) {
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    ItemData();
    Jump(7404);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 7501);
    EXPECT_EQ(IsNotNull(517), answer == MsgResult::No);
    EXPECT_EQ(GetFieldVal(113), 2) << "the children stay with the reduction";
  }
  Jump(7404);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7405);
}

TEST_F(MedicareLevyScreensTest, TheCategoryDaysLeadToTheirConditions) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> days;
    bool spouse;
    int next;
  };
  const Case cases[] = {
      {"365 days in category 3", {{519, "365"}}, false, 7415},
      {"200 in category 3 and 165 in category 4", {{519, "200"}, {520, "165"}}, false, 7415},
      {"364 in category 3", {{519, "364"}}, false, 7416},
      {"categories 1 and 5 go to categories 1 and 2 first", {{517, "100"}, {521, "30"}}, true, 7406},
      {"category 2 without a spouse", {{518, "100"}}, false, 7408},
      // A typed 0 counts in categories 1 and 2 (their condition screens then take no day);
      // in categories 3 to 6 it is no day.
      {"0 in category 1 only", {{517, "0"}}, true, 7406},
      {"0 in category 2 only, no spouse", {{518, "0"}}, false, 7408},
      {"0 in categories 3 to 6", {{519, "0"}, {520, "0"}, {521, "0"}, {522, "0"}}, false, 7501},
  };
  for (const Case& c : cases) {
    Jump(7404);
    for (int f = 517; f <= 522; ++f) ClearField(f);
    if (c.spouse) {
      SetFieldStr(262, "CITIZEN");
      SetFieldChecked(266);
    } else {
      ClearField(262);
      ClearField(266);
    }
    Jump(7405);
    for (const auto& [field, days] : c.days) d.Type(field, days);
    d.frame->NavigatingBack = false;
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.name;
  }
  EXPECT_TRUE(IsNull(532)) << "leaving the item without days clears the full exemption's days";
}

// A typed 0 in category 1 leads to its condition screens, which hold no day against it:
// Next on each (nothing typed, or a 0) walks on to item M2 without a day of exemption.
TEST_F(MedicareLevyScreensTest, ATypedZeroInCategoryOneWalksThroughItsConditionsToM2) {
  SetFieldStr(262, "CITIZEN");
  SetFieldChecked(266);
  Jump(7405);
  d.Type(517, "0");
  d.frame->NavigatingBack = false;
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7406);
  d.Type(872, "0");
  std::vector<int> walked;
  for (int i = 0; i < 4 && d.ScreenId() != 7501; ++i) {
    walked.push_back(d.ScreenId());
    d.Next();
  }
  EXPECT_EQ(d.ScreenId(), 7501) << "walked through " << ::testing::PrintToString(walked);
  EXPECT_EQ(GetFieldVal(114), 0) << "no day of full exemption";
  EXPECT_EQ(GetFieldVal(116), 0) << "no day of half exemption";
}

TEST_F(MedicareLevyScreensTest, TheTotalOfTheCategoriesIsHeldAfterEveryKey) {
  Jump(7405);
  ExpectSoundLayout();
  EXPECT_TRUE(Says("For a whole year enter 365. The total of all the days cannot be greater than 365.")) << ScreenText();
  Keys(517, "1234");
  EXPECT_EQ(BoxText(517), "123") << "three digits at most";
  Keys(519, "200");
  Keys(520, "42");
  EXPECT_TRUE(d.Messages().empty()) << "365 days between the boxes is allowed";
  Keys(521, "1");
  EXPECT_EQ(LastMessage(), "Total Days are greater than 365. Please correct before continuing");
  for (int f = 517; f <= 522; ++f) EXPECT_EQ(BoxText(f), "") << f;
  Keys(522, "366");
  EXPECT_EQ(d.Messages().size(), 2u) << "366 in one box alone is too many";
  EXPECT_EQ(BoxText(522), "");
}

// Every screen of items M1 and M2, the summary and HELP, with a spouse of the whole year so
// that the spouse screens show every box.
TEST_F(MedicareLevyScreensTest, EveryScreenIsLaidOutSoundly) {
  SetFieldStr(262, "CITIZEN");
  SetFieldChecked(266);
  std::vector<int> ids = {7601};
  for (int id = 7401; id <= 7417; ++id) ids.push_back(id);
  for (int id = 7501; id <= 7510; ++id) ids.push_back(id);
  for (int id = 7901; id <= 7905; ++id) ids.push_back(id);
  for (int id : ids) {
    Jump(id);
    ASSERT_EQ(d.ScreenId(), id);
    ExpectSoundLayout();
  }
}

}  // namespace medicarelevyscreenstest_cpp
}  // namespace ovix::shell
