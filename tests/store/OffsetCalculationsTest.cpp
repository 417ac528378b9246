/*
 * Checks the offset calculations for the income year 1 July 2006 to 30 June 2007 by writing
 * numbered fields into the field store, running a calculation and reading back the fields it
 * fills. Loops over cases that use fields clear them first, so no input reaches the next case;
 * several other tests build on values set earlier on purpose. Child and pension rows are instead
 * worked out in place as vectors of text cells, and whole tables lie in one field as a flat list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/OffsetCalculations.h"

namespace ovix {
namespace {

// The field calls take no handle and work on one shared store, so it has to exist before a test
// sets anything, and freeing it keeps values from reaching the next test.
class OffsetCalculationsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(OffsetCalculationsTest, SpouseOffsetByDaysAndSeparateNetIncome) {
  struct Case {
    const char* from;
    Extended sni;
    Extended ftbDays;
    Extended amount;
  };
  // SNI of 1,000 takes off Trunc((1,000 - 282) / 4) = 179, while 285 gives Trunc(3 / 4) = 0. At
  // 8,000 the reduction of 1,929 exceeds 1,655 and the result stops at 0. From 23 March to 30 June
  // both ends count: 9 + 30 + 31 + 30 = 100 days.
  const Case cases[] = {
      {"", 0, 0, 1655},              // all year
      {"", 1000, 0, 1476},           // 1,655 - Trunc(718 / 4)
      {"", 285, 0, 1655},            // below 286: no reduction
      {"23/03/2007", 0, 0, 453},     // 100 days x 4.53
      {"23/03/2007", 0, 100, 0},     // every day with Family Tax Benefit Part B
      {"", 8000, 0, 0},              // reduced below nothing
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldInt(819, 1);
    SetFieldStr(268, c.from);
    if (c.sni != 0) SetFieldVal(464, c.sni);
    if (c.ftbDays != 0) SetFieldVal(465, c.ftbDays);
    CalcDependantOffsets();
    EXPECT_EQ(GetFieldVal(469), c.amount) << c.from << " " << static_cast<double>(c.sni);
    // Field 273 is filled when there is both an income and an offset: 1,000 fills it, 8,000 leaves
    // it null because nothing remains.
    EXPECT_EQ(IsNotNull(273), c.amount > 0 && c.sni != 0);
    EXPECT_EQ(GetFieldVal(99), c.amount);
  }
}

// The result is the overlap of the spouse period (fields 268 and 269) with the dependency period
// (467 and 468), first and last day included; periods that miss each other give 0, not a negative
// count.
TEST_F(OffsetCalculationsTest, DaysWithDependentSpouseWithinBothPeriods) {
  SetFieldStr(268, "01/09/2006");
  SetFieldStr(469 - 2, "01/10/2006");  // 467: became a dependant
  SetFieldStr(468, "31/10/2006");
  EXPECT_EQ(DaysWithDependentSpouse(), 31);
  SetFieldStr(269, "15/09/2006");  // the spouse period ends before the dependency starts
  EXPECT_EQ(DaysWithDependentSpouse(), 0);
  ClearAllFields();
  // An unreadable spouse date counts as the start of the year, unlike an unreadable dependency
  // date in the next test.
  SetFieldStr(268, "not a date");
  EXPECT_EQ(DaysWithDependentSpouse(), 365);
}

// The dependency dates: empty or the empty mask stand for the year's ends; anything else
// that is no date gives no day, so no offset can follow from it.
TEST_F(OffsetCalculationsTest, DependencyDatesThatAreNoDateGiveNoDays) {
  struct Case {
    const char* became;
    const char* ceased;
    int days;
  };
  // 1 January to 30 June 2007 is 31 + 28 + 31 + 30 + 31 + 30 = 181 days. 31/02/2007 is shaped like
  // a date but names no day, so it gives 0 just as abc does.
  const Case cases[] = {
      {"", "", 365},
      {"  /  /    ", "  /  /    ", 365},
      {"01/01/2007", "", 181},
      {"31/02/2007", "", 0},
      {"", "1/13/2007", 0},
      {"abc", "30/06/2007", 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldStr(467, c.became);
    SetFieldStr(468, c.ceased);
    EXPECT_EQ(DaysWithDependentSpouse(), c.days) << c.became << " " << c.ceased;
  }
  // Follows the rule through to the amount: with the bad date read as empty, this claim would get
  // the full 1,655.
  ClearAllFields();
  SetFieldInt(819, 1);
  SetFieldStr(467, "31/02/2007");
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(469), 0);
}

TEST_F(OffsetCalculationsTest, NotionalChildOffsetsCountOneChildAtTheFullRate) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    Rows rows;
    std::vector<std::string> offsets;  // cell 5 of each row afterwards
  };
  // Cells are name, age, SNI, student mark and days. One child who is no student gets 376 for a
  // full year, the others 282. Amy's 100 days would be worth 103 at the full rate against Ben's
  // 376, so Ben takes it and she gets 282 x 100 / 365 = 77. Students have 376 without using up
  // that place, so Cat and Eve both get it.
  const Case cases[] = {
      {"two children: the first with the largest full rate gets it",
       {{"Amy", "10", "", "N", "365"}, {"Ben", "15", "", "N", "365"}},
       {"     376", "     282"}},
      {"a larger full rate further down wins",
       {{"Amy", "10", "", "N", "100"}, {"Ben", "15", "", "N", "365"}},
       {"      77", "     376"}},
      {"students are never the full-rate child",
       {{"Cat", "25", "", "Y", "365"}, {"Dan", "26", "", "y", "365"}, {"Eve", "20", "", "N", "365"}},
       {"     376", "       0", "     376"}},
      {"too old without being a student", {{"Fay", "22", "", "N", "365"}}, {"       0"}},
      {"SNI of 286 is not reduced, 290 by 2",
       {{"Gus", "10", "286", "Y", "365"}, {"Hal", "10", "290", "Y", "365"}},
       {"     376", "     374"}},
      {"a reduction below nothing gives 0", {{"Ivy", "10", "5000", "Y", "365"}}, {"       0"}},
      {"a row without a name is emptied", {{"", "10", "", "N", "365"}, {"Jo", "10", "", "N", "365"}}, {"", "     376"}},
  };
  for (const Case& c : cases) {
    Rows rows = c.rows;
    WorkOutNotionalChildOffsets(rows);
    // An emptied row stays in its place, so rows can be compared by index; a wrong count must stop
    // the test before it reads past the end.
    ASSERT_EQ(rows.size(), c.offsets.size()) << c.name;
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r][5], c.offsets[r]) << c.name << " row " << r;
  }
  // The base amount adds up what the table shows.
  Rows rows = cases[0].rows;
  WorkOutNotionalChildOffsets(rows);
  auto list = std::make_unique<StringList>();
  // The calculation reads the table as one flat list, so 376 + 282 = 658 comes out only if the
  // worked-out rows have the length it steps by.
  for (const auto& row : rows) list->insert(list->end(), row.begin(), row.end());
  SetFieldLst(492, std::move(list));
  CalcZoneBaseAmount();
  EXPECT_EQ(GetFieldVal(855), 658);
}

TEST_F(OffsetCalculationsTest, PensionOffsetRowByAgeAndDates) {
  struct Case {
    const char* name;
    const char* birth;
    std::vector<std::string> row;
    std::string offset;
  };
  // Cell 1 is the amount received, 3 the eligible amount, 4 the UPP, 6 the proportion, 7 the start
  // date and 9 the offset. The full offset is (10,000 - 1,000) x 15% = 1,350. For a pension
  // started before the 55th birthday cell 8 is the basis: 122.93 agrees with (1,000 - 365 x 180 /
  // 364) x 15%, counting 180 days from 1 January to 30 June, and 131.80 with 121 days from 1
  // March.
  const Case cases[] = {
      {"aged 60", "01/01/1947", {"Fund", "12000", "", "10000", "1000", "N", "1", "", "", ""}, " 1350.00"},
      {"aged 40", "01/01/1967", {"Fund", "12000", "", "10000", "1000", "N", "1", "", "", ""}, "    0.00"},
      {"aged 40, disability", "01/01/1967", {"Fund", "12000", "", "10000", "1000", "Y", "0.5", "", "", ""},
       "  675.00"},
      {"no date of birth", "", {"Fund", "12000", "", "10000", "1000", "n", "1", "", "", ""}, "    0.00"},
      {"turned 55, started before", "01/01/1952",
       {"Fund", "12000", "", "10000", "365", "N", "1", "01/07/2006", "1000", ""}, "  122.93"},
      {"turned 55, started after", "01/01/1952",
       {"Fund", "12000", "", "10000", "1000", "N", "1", "02/01/2007", "", ""}, " 1350.00"},
      {"turned 55 on 1 March for 29 February", "29/02/1952",
       {"Fund", "12000", "", "10000", "365", "N", "1", "01/07/2006", "1000", ""}, "  131.80"},
      {"29 February: 55 from 1 March, not before", "29/02/1952",
       {"Fund", "12000", "", "10000", "1000", "N", "1", "01/03/2007", "", ""}, " 1350.00"},
      {"turned 55 without a start date: the offset stands", "01/01/1952",
       {"Fund", "12000", "", "10000", "365", "N", "1", "", "1000", "  99.00"}, "  99.00"},
      {"turned 55 with a start that is no date: the offset stands", "01/01/1952",
       {"Fund", "12000", "", "10000", "365", "N", "1", "31/02/2007", "1000", "  99.00"}, "  99.00"},
      {"turned 55 without a start date nor a proportion", "01/01/1952",
       {"Fund", "12000", "", "10000", "365", "N", "", "", "1000", "  99.00"}, ""},
      {"UPP above the eligible amount", "01/01/1947", {"Fund", "12000", "", "500", "1000", "N", "1", "", "", ""},
       "    0.00"},
      {"proportion above 1", "01/01/1947", {"Fund", "12000", "", "10000", "1000", "N", "1.5", "", "", ""}, ""},
      {"an entered 0 as the table keeps it", "01/01/1947",
       {"Fund", "12000", "", "10000", "1000", "N", "0.00110", "", "", ""}, "    0.00"},
      {"no description", "01/01/1947", {"", "12000", "", "10000", "1000", "N", "1", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldStr(27, c.birth);
    std::vector<std::string> row = c.row;
    const PensionRowOutcome outcome = WorkOutPensionOffsetRow(row);
    EXPECT_FALSE(outcome.eligibleAboveReceived) << c.name;
    // A missing or excessive proportion empties cell 9, and does so even when the start date is
    // missing too; a missing start date alone leaves the 99.00 that was there.
    EXPECT_EQ(row[9], c.offset) << c.name;
  }
  // An eligible amount above the amount received is emptied and nothing else changes.
  SetFieldStr(27, "01/01/1947");
  std::vector<std::string> row = {"Fund", "1000", "", "2000", "0", "N", "1", "", "", "  10.00"};
  EXPECT_TRUE(WorkOutPensionOffsetRow(row).eligibleAboveReceived);
  EXPECT_EQ(row[3], "");
  EXPECT_EQ(row[9], "  10.00");
}

TEST_F(OffsetCalculationsTest, PensionAgeGroupsAndTheFiftyFifthBirthday) {
  struct Case {
    const char* birth;
    PensionAge age;
    const char* birthday;  // in the income year, for those who turned 55 in it
  };
  // The cases sit on the edges of the year: 30/06/1951 reaches 55 one day before it starts,
  // 01/07/1952 one day after it ends. Without a date of birth the youngest group applies, so age
  // alone brings no offset.
  const Case cases[] = {
      {"30/06/1951", PensionAge::From55LastYear, ""},
      {"01/07/1951", PensionAge::Turned55, "01/07/2006"},
      {"30/06/1952", PensionAge::Turned55, "30/06/2007"},
      {"01/07/1952", PensionAge::Under55, ""},
      {"29/02/1952", PensionAge::Turned55, "01/03/2007"},
      {"", PensionAge::Under55, ""},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldStr(27, c.birth);
    EXPECT_EQ(PensionOffsetAge(), c.age) << c.birth;
    if (*c.birthday) {
      EXPECT_EQ(dates::DateToStr(FiftyFifthBirthdayInYear()), c.birthday) << c.birth;
    }
  }
}

TEST_F(OffsetCalculationsTest, HousekeeperAndChildHousekeeper) {
  SetFieldInt(817, 1);
  SetFieldVal(476, 200);
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(477), 906);  // Round(906 + 0.49)
  SetFieldChecked(475);
  SetFieldVal(476, 400);  // limited to the year: the maximum with a child
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(477), 1984);

  // The housekeeper fields stay set so that both offsets meet in field 99. Here the reduction is
  // the spouse's: 1,655 - Trunc(718 / 4) = 1,476.
  SetFieldInt(818, 1);
  SetFieldVal(472, 365);
  SetFieldVal(470, 1000);
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(473), 1476);
  EXPECT_EQ(GetFieldVal(97), 1000);
  EXPECT_EQ(GetFieldVal(99), 1476 + 1984);
}

TEST_F(OffsetCalculationsTest, ZoneOffsets) {
  struct Case {
    const char* name;
    Extended special, zoneA, zoneB, allowance, forces;
    Extended z, t9;
  };
  // 200 days are enough for a full zone amount. An allowance of 400 exceeds the 338 and leaves 0,
  // not -62. Forces service alone reaches field 220 but not 857, and beside zone A it adds no
  // second 338.
  const Case cases[] = {
      {"zone A all year", 0, 200, 0, 0, 0, 338, 338},
      {"zone A with a remote area allowance", 0, 200, 0, 400, 0, 0, 0},
      {"mixed special area and zone A", 100, 100, 0, 0, 0, 795, 795},
      {"zone B all year", 0, 0, 200, 0, 0, 57, 57},
      {"overseas forces only", 0, 0, 0, 0, 183, 0, 338},
      {"overseas forces and zone A", 0, 200, 0, 0, 183, 338, 338},
      {"nothing", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    if (c.special != 0) SetFieldVal(490, c.special);
    if (c.zoneA != 0) SetFieldVal(488, c.zoneA);
    if (c.zoneB != 0) SetFieldVal(489, c.zoneB);
    if (c.allowance != 0) SetFieldVal(491, c.allowance);
    if (c.forces != 0) SetFieldVal(424, c.forces);
    CalcZoneOffset();
    EXPECT_EQ(GetFieldVal(857), c.z) << c.name;
    EXPECT_EQ(GetFieldVal(220), c.t9) << c.name;
  }
}

TEST_F(OffsetCalculationsTest, ZoneBaseAmountFromChildrenAndSoleParent) {
  // Seven cells make a row, with the offset in cell 5. Amy's 376.50 rounds up to 377, and the 999
  // must stay out because its row has no name.
  auto table = std::make_unique<StringList>(
      StringList{"Amy", "5", "0", "N", "365", "376.50", "", "", "9", "0", "N", "365", "999", "", "Ben", "7", "0",
                 "N", "365", "x", ""});
  SetFieldLst(492, std::move(table));
  SetFieldVal(478, 1000);
  SetFieldVal(479, 52);  // threshold 1,785.84: the full 1,554
  SetFieldVal(483, 100);
  const Extended base = CalcZoneBaseAmount();
  EXPECT_EQ(GetFieldVal(855), 377);  // unnamed row and a cell that is no number skipped
  EXPECT_EQ(GetFieldVal(101), 1554);
  EXPECT_EQ(base, 377 + 1554 + 100);
  SetFieldVal(478, 2000);
  CalcZoneBaseAmount();
  EXPECT_EQ(GetFieldVal(101), 0);
}

TEST_F(OffsetCalculationsTest, MatureAgeWorkerOffsetByNetIncomeFromWorking) {
  struct Case {
    Extended salary;
    Extended offset;
  };
  // 5% of 8,000 is 400, and the offset is held at 500. Above 53,000 it falls again by 5%: 500 -
  // 2,000 x 5% = 400 at 55,000, and 0 at 63,000.
  const Case cases[] = {{8000, 400}, {20000, 500}, {55000, 400}, {63000, 0}, {62999.99L, 0.0005L}};
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldChecked(2);
    SetFieldStr(27, "30/06/1952");  // 55 at the end of the year
    SetFieldVal(394, c.salary);
    const Currency offset = CalcMatureAgeWorkerOffset();
    // For 62,999.99 the table holds the plain product, 0.01 x 5% = 0.0005, which only serves as a
    // mark here: the amount expected from the calculation is 0.05.
    EXPECT_NEAR(offset.ToExtended(), c.offset == 0.0005L ? 0.05L : c.offset, 1e-9L)
        << static_cast<double>(c.salary);
    EXPECT_EQ(GetFieldType(2055), dtCurrencyCnt);
  }
}

TEST_F(OffsetCalculationsTest, MatureAgeWorkerNeedsAgeResidencyAndADateOfBirth) {
  SetFieldChecked(2);
  SetFieldVal(394, 20000);
  SetFieldStr(27, "01/07/1952");  // 54
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ticks, 0);
  EXPECT_EQ(GetFieldVal(2051), 0);
  SetFieldStr(27, "");  // no date of birth: not taken as a very old taxpayer
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ticks, 0);
  SetFieldStr(27, "01/01/1950");
  EXPECT_EQ(CalcMatureAgeWorkerOffset().ToExtended(), 500);
  EXPECT_EQ(GetFieldVal(2051), 20000);
  EXPECT_FALSE(FieldChecked(2069));
  // A business with no net amount shows an entered zero.
  ClearField(394);
  // 0.0011 stands for a zero that was entered, as opposed to an empty field, and the results must
  // carry that difference on.
  SetFieldVal(387, 0.0011L);
  CalcMatureAgeWorkerOffset();
  EXPECT_TRUE(FieldChecked(2069));
  EXPECT_EQ(GetFieldVal(2037), ZeroMarker);
  EXPECT_EQ(GetFieldVal(2055), ZeroMarker);
}

TEST_F(OffsetCalculationsTest, RoundUpToCentLooksAtTheThirdDecimalOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"10.001", "10.0100"}, Case{"10.0009", "10.0000"}, Case{"10.00", "10.0000"},
                        Case{"0.999", "1.0000"}}) {
    EXPECT_EQ(CurrToStr(RoundUpToCent(StrToCurr(c.in))), c.out) << c.in;
  }
}

TEST_F(OffsetCalculationsTest, EntrepreneursOffset) {
  SetFieldVal(96, 40000);
  SetFieldVal(661, 4000);
  // Income comes first, turnover second. The amounts agree with 25% of the 4,000 in field 661,
  // times income over the 40,000 in field 96, fading out from 50,000 to 75,000 of turnover: 1,000
  // x 15,000 / 25,000 = 600 and 1,000 x 10,000 / 40,000 = 250.
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("40000"), StrToCurr("60000"))), "600.0000");
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("40000"), StrToCurr("75000"))), "0.0000");
  EXPECT_EQ(CurrToStr(EntrepreneursOffsetForRow(StrToCurr("10000"), StrToCurr("20000"))), "250.0000");
  // Five cells make a row, with turnover in cell 2 before income in cell 3, the reverse of the
  // argument order above; cell 4 receives the offset.
  auto rows = std::make_unique<StringList>(
      StringList{"A", "x", "60000", "40000", "", "B", "x", "20000", "10000", "", "C", "x", "oops", "10000", ""});
  SetFieldLst(2114, std::move(rows));
  TotalEntrepreneursOffset();
  EXPECT_EQ(GetFieldLst(2114)->at(4), "600.00");
  EXPECT_EQ(GetFieldLst(2114)->at(9), "250.00");
  EXPECT_EQ(GetFieldLst(2114)->at(14), "250.00");  // a turnover that is no amount counts 0
  EXPECT_EQ(GetFieldVal(2115), 1100);
  EXPECT_EQ(GetFieldType(2115), dtCurrencyCnt);
}

TEST_F(OffsetCalculationsTest, ContributionsOffset) {
  // At most 1,000 of the 3,000 counts, at 10%. Income above 28,500 lowers that cap one for one, so
  // 29,000 leaves 500 and 32,000 leaves nothing.
  SetFieldVal(460, 3000);
  SetFieldVal(56, 20000);
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 100);
  SetFieldVal(56, 29000);  // cap (1,000 - 500) x 10%
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 50);
  SetFieldVal(126, 3000);  // fringe benefits count: 32,000
  CalcContributionsOffset();
  EXPECT_EQ(GetFieldVal(484), 0);
}

}  // namespace
}  // namespace ovix
