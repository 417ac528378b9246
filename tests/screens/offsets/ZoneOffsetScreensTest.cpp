// The zone or overseas forces offset: the residence tests on days, the days in each zone
// and their total, the overseas service days, what leaving the item keeps of item T1, and
// the base amount's components as the recompute works them out.
#include <QTest>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/Format.h"
#include "store/InterviewState.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

class ZoneOffsetScreensTest : public OffsetScreensTest {
 protected:
  // Types as the keyboard does, so that the screen sees each key released.
  void Keys(int field, const char* text) {
    auto* box = dynamic_cast<TTaxEdit*>(d.Control(field));
    ASSERT_NE(box, nullptr) << field;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(ZoneOffsetScreensTest, ResidenceTestsOnDaysLeadToTheZoneDaysOrNot) {
  struct Case {
    const char* name;
    const char* current;   // 6203
    const char* previous;  // 6204, when asked
    int after;             // the screen the days lead to
  };
  const Case cases[] = {
      {"183 days this year need no earlier year", "183", nullptr, 6212},
      {"no day this year", "0", nullptr, 6209},
      {"182 and 1 reach 183", "182", "1", 6205},
      {"182 and none", "182", "0", 6209},
      {"a whole previous year asks about the continuous period", "10", "365", 6206},
      {"200 last year with fewer than 183 this year", "100", "200", 6209},
  };
  for (const Case& c : cases) {
    Jump(6202);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 6203);
    EXPECT_TRUE(FieldChecked(1461));
    d.Type(486, c.current);
    d.Next();
    if (c.previous) {
      ASSERT_EQ(d.ScreenId(), 6204) << c.name;
      d.Type(487, c.previous);
      d.Next();
    }
    EXPECT_EQ(d.ScreenId(), c.after) << c.name;
    EXPECT_EQ(FieldChecked(1461), c.after != 6209) << c.name;
  }
}

TEST_F(ZoneOffsetScreensTest, TheFirstYearOfAContinuousPeriod) {
  struct Case {
    const char* current;
    const char* firstYear;
    int after;
  };
  for (const Case& c : {Case{"10", "183", 6209}, Case{"0", "182", 6209}, Case{"1", "182", 6208}}) {
    SetFieldVal(486, std::stod(c.current));
    Jump(6206);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 6207);
    d.Type(427, c.firstYear);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.after) << c.current << "+" << c.firstYear;
  }
  d.No();  // no zone offset in the first year
  EXPECT_EQ(d.ScreenId(), 6210);
}

TEST_F(ZoneOffsetScreensTest, ZoneDaysMustAddUpToTheDaysAllowed) {
  SetFieldVal(486, 300);
  SetFieldVal(427, 200);
  Jump(6210);
  ASSERT_EQ(d.ScreenClass(), "TQ38_03");
  ExpectSoundLayout();
  EXPECT_EQ(GetFieldInt(927), 365);
  EXPECT_TRUE(Says("you entered 365 days")) << ScreenText();
  Keys(488, "300");
  Keys(489, "66");
  EXPECT_EQ(LastMessage(), "Total Days are greater than 365. Please correct before continuing");
  for (int f : {488, 489, 490}) EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(f))->GetNumValue(), 0) << f;
  Keys(488, "300");
  Keys(490, "64");
  EXPECT_TRUE(Says("Total number of days entered: 364")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6210);
  EXPECT_EQ(LastMessage(), "Total Days entered should be equal to 365. Please correct before continuing");
  Keys(490, "65");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6213);
  EXPECT_EQ(GetFieldVal(488) + GetFieldVal(490), 365);
  // With only this year's days the allowed total is this year's, right-aligned in the messages.
  SetFieldVal(486, 50);
  Jump(6212);
  d.Next();
  EXPECT_EQ(LastMessage(), "Total Days are greater than  50. Please correct before continuing");
}

TEST_F(ZoneOffsetScreensTest, OverseasServiceDays) {
  Jump(6215);
  ExpectSoundLayout();
  Keys(454, "300");
  Keys(455, "66");
  EXPECT_EQ(LastMessage(), "Check number of days entered. Total days cannot exceed 365. Please correct before continuing");
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(454))->GetNumValue(), 0);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6216) << "no day of service";
  // Not eligible for the overseas offset: the zone days decide whether the base amount follows.
  SetFieldVal(488, 100);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6301);
  SetFieldVal(488, 183);
  Jump(6216);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6217);
  Jump(6215);
  Keys(454, "120");
  Keys(455, "10");
  Keys(457, "30");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6217);
  EXPECT_EQ(GetFieldVal(424), 130);
  EXPECT_EQ(GetFieldVal(430), 30);
}

TEST_F(ZoneOffsetScreensTest, DecliningADeletionKeepsTheDaysAndMovesOn) {
  struct Case {
    int screen;
    int field;
    int next;
    bool zoneOpen;  // field 1461 after the answer
  };
  // No at 6202 closes the zone offset whatever the reply; 6214 with the zone offset still
  // open goes on to the base amount.
  for (const Case& c : {Case{6202, 486, 6214, false}, Case{6214, 454, 6217, true}}) {
    SetFieldChecked(1461);
    SetFieldVal(c.field, 100);
    Jump(c.screen);
    d.Answer(MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.screen;
    EXPECT_EQ(GetFieldVal(c.field), 100) << c.screen;
    EXPECT_EQ(FieldChecked(1461), c.zoneOpen) << c.screen;
  }
  // Agreed: the days go; with the zone offset still open 6214 goes on to the base amount.
  Jump(6214);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6217);
  EXPECT_TRUE(IsNull(454));
  Jump(6202);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6214);
  EXPECT_TRUE(IsNull(486));
  EXPECT_FALSE(FieldChecked(1461));
}

TEST_F(ZoneOffsetScreensTest, LeavingTheItemKeepsTheDependantDataThatT1Uses) {
  for (int status : {1, 6}) {
    SetFieldInt(819, status);
    SetFieldVal(464, 3000);
    SetFieldStr(467, "01/10/2006");
    SetFieldVal(486, 200);
    Jump(6201);
    EXPECT_EQ(d.Title(), "T9 - Tax Offsets - Zone or Overseas Forces");
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), 6301);
    EXPECT_TRUE(IsNull(486));
    EXPECT_EQ(IsNotNull(464), status == 1) << status;
    EXPECT_EQ(IsNotNull(467), status == 1) << status;
  }
}

TEST_F(ZoneOffsetScreensTest, NotionalOffsetsOfTheChildrenTable) {
  SetFieldStr(262, "Citizen");
  Jump(6218);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6219);
  ExpectSoundLayout();
  auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const std::vector<std::vector<std::string>> rows = {{"Amy", "10", "", "N", "365"}, {"Ben", "15", "", "N", "365"}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) grid->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
  }
  emit grid->cellClicked(0, 1);
  EXPECT_EQ(grid->Cell(5, 1), "     376");
  EXPECT_EQ(grid->Cell(5, 2), "     282");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6220);
  EXPECT_EQ(GetFieldVal(855), 658);
  EXPECT_TRUE(Says("$658")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6221) << "with a spouse";
  // No children: past the table, and without a spouse past the spouse component too.
  for (const char* spouse : {"Citizen", ""}) {
    SetFieldStr(262, spouse);
    Jump(6218);
    d.No();
    EXPECT_EQ(d.ScreenId(), *spouse ? 6220 : 6226);
    EXPECT_TRUE(IsNull(492));
  }
}

TEST_F(ZoneOffsetScreensTest, TheDependantScreensOfT1GoOnWithinTheZoneOffset) {
  Jump(6226);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6227);
  EXPECT_EQ(d.ScreenClass(), "TQ36_11");
  EXPECT_EQ(d.Title(), "T9 - Tax Offsets - Zone or Overseas Forces");
  d.Type(470, "9000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6228);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6229) << "no status test outside item T1";
  EXPECT_EQ(GetFieldInt(818), 0);
  d.Type(472, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6235);
  Jump(6232);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6234);
  EXPECT_FALSE(FieldChecked(890));
  Jump(6232);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6233);
  EXPECT_TRUE(FieldChecked(890));
  d.Type(476, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6234) << "no days: on to the component all the same";
}

TEST_F(ZoneOffsetScreensTest, SoleParentComponentAndTheOffset) {
  struct Case {
    const char* sni;
    int after;
  };
  for (const Case& c : {Case{"1785", 6237}, Case{"1786", 6240}}) {
    Jump(6235);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 6236);
    d.Type(478, c.sni);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.after) << c.sni;
  }
  EXPECT_TRUE(Says("$1,786 or more")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6241);
  Jump(6237);
  d.Type(479, "60");
  d.Next();
  EXPECT_EQ(LastMessage(), "You entered a number of weeks greater than 52 The value will be reset to 52.");
  d.Type(479, "");
  d.Next();
  EXPECT_EQ(LastMessage(), "You must enter the number of weeks.\r\nIf zero enter zero or if full year enter 52.");
  SetFieldVal(478, 1000);
  d.Type(479, "52");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6238);
  EXPECT_EQ(GetFieldVal(101), 1554);
  EXPECT_TRUE(Says("$1,554"));
  // The offset: 200 days in zone A with the base amount so far.
  SetFieldVal(488, 200);
  Jump(6241);
  EXPECT_EQ(GetFieldVal(220), GetFieldVal(857));
  EXPECT_TRUE(Says(FormatMoney(GetFieldVal(220), 0))) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6301);
}

TEST_F(ZoneOffsetScreensTest, ScreensOfTheItemKeepTheirControlsApart) {
  SetFieldStr(262, "Citizen");
  for (int id = 6201; id <= 6241; ++id) {
    Jump(id);
    ASSERT_EQ(d.ScreenId(), id);
    ASSERT_NE(d.Screen(), nullptr) << id;
    ExpectSoundLayout();
  }
}

}  // namespace
}  // namespace ovix::shell
