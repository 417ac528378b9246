// Item M1, the days of exemption: the conditions of categories 1 and 2 with their full
// and half exemptions and the family agreement, categories 3 to 6, the limits their days
// are held against, and the days and code of the full exemption as the estimate reads them.
#include "calc/TaxEstimate.h"
#include "screens/medicare/MedicareScreensFixture.h"
#include "store/InterviewState.h"

namespace ovix::shell {
namespace exemptiondaysscreenstest_cpp {

using medicaretest::MedicareScreensTest;

class ExemptionDaysScreensTest : public MedicareScreensTest {
 protected:
  // A taxpayer with a spouse for the whole year, in category 1 for `days` days.
  void CategoryOne(Extended days) {
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JOHN PAUL");
    SetFieldStr(262, "CITIZEN");
    SetFieldStr(263, "JANE");
    SetFieldChecked(266);
    SetFieldVal(517, days);
  }
};

TEST_F(ExemptionDaysScreensTest, EveryConditionDayFullyExemptEndsTheItem) {
  CategoryOne(100);
  SetFieldVal(532, 50);  // left from categories 3 to 6 of an earlier visit
  SetFieldVal(879, 50);
  SetFieldVal(877, 10);
  Jump(7405);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7406);
  ExpectSoundLayout();
  EXPECT_TRUE(Says("You told Ovix that you were in category 1 or 2 for 100 days.")) << ScreenText();
  EXPECT_EQ(GetFieldVal(871), 0) << "no day without dependants for a spouse of the whole year";
  d.Type(872, "60");
  d.Type(873, "40");
  // The answer's own figures, before the interview's recompute writes them again.
  Services().recalculateDerivedFields = [] {};
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7501);
  EXPECT_EQ(GetFieldVal(531), 100);
  // The days of full exemption are those of now: the answer cleared 532 on the way.
  EXPECT_EQ(GetFieldVal(114), 100);
  for (int f : {532, 876, 877, 878, 879, 880}) EXPECT_TRUE(IsNull(f)) << f;
  EXPECT_EQ(GetFieldVal(872) + GetFieldVal(873), 100);
}

TEST_F(ExemptionDaysScreensTest, DaysLeftOverAskForTheHalfExemption) {
  CategoryOne(100);
  Jump(7406);
  d.Type(872, "60");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7409);
  ExpectSoundLayout();
  EXPECT_EQ(GetFieldVal(928), 40) << "the days still to be covered";
  EXPECT_TRUE(Says("you did not qualify for a full levy exemption for 40 days of that period")) << ScreenText();
  d.Type(877, "10");
  d.Type(878, "30");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7414) << "the taxpayer pays the half levy by agreement";
  ExpectSoundLayout();
  EXPECT_EQ(GetFieldVal(116), 40);
  EXPECT_EQ(GetFieldStr(397), "JOHN PAUL CITIZEN");
  EXPECT_TRUE(Says("Your name: JOHN PAUL CITIZEN")) << ScreenText();
  EXPECT_EQ(BoxText(406), "JANE CITIZEN");
  EXPECT_EQ(BoxText(407), "JOHN PAUL CITIZEN");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7501);
  EXPECT_EQ(GetFieldStr(406), "JANE CITIZEN");
  EXPECT_EQ(GetFieldStr(407), "JOHN PAUL CITIZEN");

  // The spouse pays the half levy: the spouse claims the half exemption.
  Jump(7406);
  d.Type(872, "60");
  d.Type(875, "40");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7414);
  EXPECT_EQ(BoxText(407), "JANE CITIZEN");
}

TEST_F(ExemptionDaysScreensTest, ConditionDaysAboveTheirLimitAreTypedAgain) {
  struct Case {
    int screen;
    int field;
    const char* withinLimit;
    const char* overLimit;
  };
  CategoryOne(100);
  SetFieldVal(518, 20.4L);  // the limits take the categories' days rounded: 120
  SetFieldVal(531, 70);
  const std::string tooMany =
      "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before continuing";
  for (const Case& c : {Case{7406, 872, "120", "121"}, Case{7407, 871, "120", "121"}, Case{7408, 871, "120", "121"},
                        Case{7409, 877, "50", "51"}, Case{7411, 876, "50", "51"}, Case{7413, 876, "50", "51"}}) {
    Jump(c.screen);
    const std::size_t mark = d.Messages().size();
    Keys(c.field, c.withinLimit);
    EXPECT_EQ(d.Messages().size(), mark) << c.screen;
    Keys(c.field, c.overLimit);
    EXPECT_EQ(LastMessage(), tooMany) << c.screen;
    EXPECT_EQ(BoxText(c.field), "") << c.screen;
  }
  // Days from an older file that a sixteen-bit total would have wrapped round to 4.
  SetFieldVal(872, 65540);
  const std::size_t mark = d.Messages().size();
  Jump(7406);
  EXPECT_EQ(d.Messages().size(), mark + 1) << "checked when shown";
  EXPECT_EQ(BoxText(872), "");
}

TEST_F(ExemptionDaysScreensTest, CategoriesThreeToSix) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Extended>> categories;
    int screen;
    const char* conditions;  // typed into 880
    long long fullDays;      // 532
    const char* code;
  };
  const Case cases[] = {
      {"category 3, 150 of 200 days", {{519, 200}}, 7416, "150", 150, ""},
      {"category 6 with its certificate", {{522, 100}}, 7416, "100", 100, "C"},
      {"categories 3 and 6", {{519, 50}, {522, 50}}, 7417, "80", 80, "C"},
  };
  for (const Case& c : cases) {
    Jump(7404);
    for (int f = 517; f <= 522; ++f) ClearField(f);
    for (const auto& [f, v] : c.categories) SetFieldVal(f, v);
    SetFieldVal(531, 30);
    Jump(7405);
    d.Next();
    ASSERT_EQ(d.ScreenId(), c.screen) << c.name;
    ExpectSoundLayout();
    d.Type(880, c.conditions);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7501) << c.name;
    EXPECT_EQ(GetFieldVal(532), c.fullDays) << c.name;
    EXPECT_EQ(GetFieldVal(114), c.fullDays) << c.name << ": 531 went when the first categories had no days";
    EXPECT_EQ(GetFieldStr(115), c.code) << c.name;
  }

  // Too many condition days: the message, both boxes empty, and the screen stays on Next.
  Jump(7404);
  for (int f = 517; f <= 522; ++f) ClearField(f);
  SetFieldVal(519, 200);
  Jump(7416);
  EXPECT_TRUE(Says("category 3 or 4 for 200 days, or in category 5 or 6 for 0 days")) << ScreenText();
  d.Type(880, "150");
  d.Type(879, "51");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7416);
  EXPECT_EQ(LastMessage(),
            "Days entered are greater than days entered for Category 3 and 4 \rand Category 5 and 6. Please correct days "
            "entered before continuing");
  EXPECT_EQ(BoxText(880), "");
  EXPECT_EQ(BoxText(879), "");
}

// Category 3 for the whole year: a full exemption without condition days, so without the
// code, however many days of category 6 there are; the recompute agrees.
TEST_F(ExemptionDaysScreensTest, AYearAbroadIsAFullExemptionWithoutTheCode) {
  SetFieldVal(519, 365);
  Jump(7405);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7415);
  // With days of category 6 as well (7405 would send them to 7417) and conditions of an
  // earlier visit.
  Jump(7404);
  SetFieldVal(522, 20);
  SetFieldVal(879, 100);
  Jump(7415);
  ExpectSoundLayout();
  EXPECT_TRUE(Says("category 3 or 4 for 365 days")) << ScreenText();
  EXPECT_TRUE(IsNull(879)) << "the conditions do not apply to a whole year";
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7501);
  EXPECT_EQ(GetFieldVal(532), 365);
  EXPECT_EQ(GetFieldVal(114), 365);
  EXPECT_EQ(GetFieldStr(115), "");
  for (int run = 0; run < 2; ++run) {
    Services().recalculateDerivedFields();
    EXPECT_EQ(GetFieldStr(115), "") << "run " << run;
  }
  // A full exemption for the whole year: no levy.
  SetFieldVal(96, 60000);
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(662), 0);
}

}  // namespace exemptiondaysscreenstest_cpp
}  // namespace ovix::shell
