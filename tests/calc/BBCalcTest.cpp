/*
 * Checks the baby bonus from its bare formula up to its effect on the tax estimate. A value table
 * drives SimpleBBCalc on its own. The fixture tests then store a child as worksheet row 1, leave
 * that row loaded, and call the day counters and CalcBB, which take the claim from the working
 * fields and write results back to fields such as 1470. The last tests clear the working fields
 * first and run the estimate, so the bonus has to come from the stored row. The field store is
 * shared global state, so it is created before each fixture test and freed after it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/BBCalc.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxServices.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

// One call of SimpleBBCalc and the whole-dollar amount it must give. A current income of
// ZeroMarker stands for an entered zero, which a loss is turned into; a plain 0 is tested
// separately.
struct SimpleCase {
  const char* name;
  int days;
  Extended baseIncome;
  Extended baseTax;
  Extended currentIncome;
  Extended amount;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SimpleCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const SimpleCase& c, std::ostream* os) { *os << c.name; }

class SimpleBBCalcTable : public ::testing::TestWithParam<SimpleCase> {};

// The comparison is exact, so the rounding to whole dollars has to happen inside SimpleBBCalc:
// 3,000 / 5 x 183 / 365 is 300.8 and must come back as 301.
TEST_P(SimpleBBCalcTable, GivesTheAmount) {
  const SimpleCase& c = GetParam();
  EXPECT_EQ(SimpleBBCalc(c.days, c.baseIncome, c.baseTax, c.currentIncome), c.amount) << c.name;
}

// With a base income above 25,000, a fifth of the base tax, at most 2,500, is scaled by the fall
// in income: 2,500 x (60,000 - 20,000) / 60,000 gives 1,667. With a base of 20,000 the fifth is
// not scaled: a tax of 6,000 gives 1,200 x 10,000 / 20,000 = 600 only through the same fall, and
// 20,000 of tax with no income gives 4,000 for a full year but stops at 2,500 for 364 days. The
// 500 minimum follows the days, 500 x 183 / 365 = 251, and does not lift the 400 at a current
// income of 30,000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleBBCalcTable,
    ::testing::Values(
        SimpleCase{"loss in the claim year", 365, 40000, 8000, ZeroMarker, 1600},
        SimpleCase{"current income equal to a base above 25000", 365, 40000, 8000, 40000, 0},
        SimpleCase{"half the base income", 365, 40000, 8000, 20000, 800},
        SimpleCase{"current income above 25000 below the base", 365, 40000, 8000, 30000, 400},
        SimpleCase{"small base and current income above 25000", 365, 20000, 3000, 30000, 0},
        SimpleCase{"small base and current income exactly 0", 365, 20000, 3000, 0, 600},
        SimpleCase{"small base, income 0, 183 days", 183, 20000, 3000, 0, 301},
        SimpleCase{"base tax 12500 uses a fifth of the tax", 365, 60000, 12500, 20000, 1667},
        SimpleCase{"base tax above 12500 uses 2500", 365, 60000, 20000, 30000, 1250},
        SimpleCase{"base tax 10000", 365, 60000, 10000, 30000, 1000},
        SimpleCase{"base tax exactly 2500: the minimum only", 365, 20000, 2500, 10000, 500},
        SimpleCase{"base tax above 2500", 365, 20000, 6000, 10000, 600},
        SimpleCase{"183 days: minimum 251", 183, 20000, 2500, 10000, 251},
        SimpleCase{"under a year is capped at 2500", 364, 20000, 20000, 0, 2500},
        SimpleCase{"a full year is not capped", 365, 20000, 20000, 0, 4000},
        SimpleCase{"more than a year", 400, 40000, 20000, ZeroMarker, 2740},
        SimpleCase{"negative days", -1, 40000, 8000, ZeroMarker, 0},
        SimpleCase{"no base income", 365, 0, 8000, 1000, 0},
        SimpleCase{"no base income, no current income", 365, 0, 0, 0, 0}));

class BBCalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store has to exist before the worksheet state is reset and before a test sets its first
    // field.
    CreateFieldStore();
    ResetWorksheetState();
  }
  void TearDown() override { FreeFieldStore(); }

  // Row 1 of the baby bonus worksheet, left loaded in the working fields.
  static void Child(const char* birth, const char* baseYear, Extended baseIncome = 40000, Extended baseTax = 8000) {
    // Clears what an earlier call left in the row's fields, so a test can call Child repeatedly in
    // a loop. Fields outside the row, such as the income in 96, keep their values and may be set
    // before or after.
    ResetWorkingFields();
    SetFieldStr(710, "Citizen");
    SetFieldStr(712, "Jane");
    SetFieldStr(714, birth);
    SetFieldStr(719, baseYear);
    // Zero leaves the field empty instead of storing a 0, which is how a test gets a row without a
    // base income. The defaults give 8,000 / 5 = 1,600 for a full year without income.
    if (baseIncome != 0) SetFieldVal(721, baseIncome);
    if (baseTax != 0) SetFieldVal(722, baseTax);
    SaveWorksheetRow(BabyBonusWorksheet, 1);
    LoadWorksheetRow(BabyBonusWorksheet, 1);
  }
};

// The days run from 1 July 2006 to 9 March 2007, the day before the birthday: 243 days to the end
// of February and 9 in March make 252. The amount is then 1,600 x 252 / 365 = 1,104.66, rounded to
// 1,105. The base year 2001 is not the income year of the birth, so no event-year days are added.
TEST_F(BBCalcTest, FifthBirthdayDuringTheYearEndsThePeriod) {
  SetFieldVal(96, -100);  // a loss counts as the zero-entered marker
  Child("10/03/2002", "2001");
  EXPECT_EQ(GetEligibleDays(), 252);
  EXPECT_EQ(CheckAge5EventYearDays(), 0);
  // A = 1,600 for the year; 252 days of it.
  EXPECT_EQ(CalcBB(), 1105);
  EXPECT_EQ(GetFieldVal(1470), 1105);
  EXPECT_EQ(GetFieldVal(723), ZeroMarker);
}

// The birth on 10 March 2002 falls in income year 2002, which is also the base year. The days from
// the birth to 30 June 2002, 22 + 30 + 31 + 30 = 113, are added to the 252 of the claim year and
// fill it up to 365.
TEST_F(BBCalcTest, BaseYearOfTheEventGivesBackTheEventYearsDays) {
  SetFieldVal(96, -100);
  Child("10/03/2002", "2002");
  EXPECT_TRUE(IsChildFiveYearsOld());
  EXPECT_EQ(CheckAge5EventYearDays(), 113);
  EXPECT_EQ(CalcBB(), 1600);  // 365 days in all
}

// The fifth birthday is 1 July 2006, so nothing of the claim year is left and the whole claim
// comes from the event year. Zero eligible days must therefore not end the calculation early,
// unlike the -1 of a missing birth date.
TEST_F(BBCalcTest, BornOnTheFirstDayOfTheYear) {
  SetFieldVal(96, -100);
  Child("01/07/2001", "2002");
  EXPECT_EQ(GetEligibleDays(), 0);
  EXPECT_TRUE(IsChildFiveYearsOld());
  EXPECT_EQ(CheckAge5EventYearDays(), 365);
  EXPECT_EQ(CalcBB(), 1600);
}

// The period ends the day before the fifth birthday, but a birthday on 30 June still keeps the
// full year. A birthday after the year's end leaves 30 June as the end. For 29 June the last day
// is 28 June, two days short of 365, hence 363.
TEST_F(BBCalcTest, PeriodEndAroundTheFifthBirthday) {
  struct Case {
    const char* birth;
    int end;
  };
  const Case cases[] = {{"30/06/2002", dates::EncodeDate(2007, 6, 30)},
                        {"29/06/2002", dates::EncodeDate(2007, 6, 28)},
                        {"01/01/2004", dates::EncodeDate(2007, 6, 30)}};
  for (const Case& c : cases) {
    EXPECT_EQ(FifthBirthdayPeriodEnd(*dates::TryStrToDate(c.birth)), c.end) << c.birth;
  }
  Child("29/06/2002", "2004");
  EXPECT_EQ(GetEligibleDays(), 363);
}

// The death on 1 January 2007 would cut the year in half if it ended the period. CalcBB has to run
// first, because the test reads the code it leaves in 720 and expects 718 to be empty afterwards.
TEST_F(BBCalcTest, ChildWhoDiedBeforeFive) {
  Child("01/01/2004", "2004");
  SetFieldStr(716, "01/01/2007");
  SetFieldVal(717, 100);
  SetFieldVal(96, 20000);
  CalcBB();
  EXPECT_EQ(GetFieldStr(720), "B");
  EXPECT_EQ(GetEligibleDays(), 365);  // to the end of the year, whatever 717 says
  EXPECT_TRUE(IsNull(718));
}

// Field 717 shortens the claim only when it is below the days worked out, and 718 holds that
// number for printing. The three steps share one loaded row, so the last also proves that the 200
// left in 718 by the step before is cleared.
TEST_F(BBCalcTest, EnteredDaysLimitTheClaimAndAreKeptForPrinting) {
  Child("01/01/2004", "2004");
  EXPECT_EQ(GetEligibleDays(), 365);
  EXPECT_EQ(GetFieldVal(718), 0);  // 717 empty
  SetFieldVal(717, 200);
  EXPECT_EQ(GetEligibleDays(), 200);
  EXPECT_EQ(GetFieldVal(718), 200);
  SetFieldVal(717, 365);  // equal to the period: nothing to print
  EXPECT_EQ(GetEligibleDays(), 365);
  EXPECT_TRUE(IsNull(718));
}

TEST_F(BBCalcTest, NoClaimWithoutABaseYearInRange) {
  for (const char* year : {"", "2000", "2007", "abcd"}) {
    Child("01/01/2004", year);
    // A leftover amount is planted so that the 0 below can only come from CalcBB writing the
    // field, also when it finds no claim.
    SetFieldVal(1470, 99);
    EXPECT_EQ(CalcBB(), 0) << year;
    EXPECT_EQ(GetFieldVal(1470), 0);
  }
}

// The text 31/02/2005 has the form of a date but names no day, so it gets past a check of the form
// alone. Child rebuilds the row on each pass, so one bad field is tested at a time. With no birth
// date the day count is -1, which the formula turns into 0.
TEST_F(BBCalcTest, DatesThatAreNotDatesMeanNoClaimInsteadOfAnError) {
  for (int field : {714, 715, 716}) {
    Child("01/01/2004", "2004");
    SetFieldStr(field, "31/02/2005");
    EXPECT_NO_THROW(EXPECT_EQ(CalcBB(), 0)) << field;
  }
  Child("", "2004");
  EXPECT_EQ(GetEligibleDays(), -1);
  EXPECT_EQ(CalcBB(), 0);
}

// The base tax of 3,000 is above the 2,500 limit of the minimum cases, yet without a base income
// neither the fifth nor the 500 minimum may be paid.
TEST_F(BBCalcTest, EmptyBaseIncomePaysNothing) {
  Child("01/01/2004", "2004", 0, 3000);
  SetFieldVal(96, 1000);
  EXPECT_EQ(CalcBB(), 0);
}

// While 731 is checked, CalcBB joins the name parts into the printed texts; 713 and 737 are middle
// names that go into some of them and not into others. Once it is unchecked, the next CalcBB must
// clear both the typed spouse name in 725 and the texts made from it, or a later print would still
// show them.
TEST_F(BBCalcTest, TransferTextsOrSpouseFieldsCleared) {
  Child("01/01/2004", "2004");
  SetFieldStr(7, "Citizen");
  SetFieldStr(8, "John");
  SetFieldStr(725, "Smith");
  SetFieldStr(726, "Mary");
  SetFieldStr(737, "Ann");
  SetFieldStr(713, "Lee");
  SetFieldChecked(731);
  CalcBB();
  EXPECT_EQ(GetFieldStr(738), "01/01/2004");
  EXPECT_EQ(GetFieldStr(734), "John Citizen");
  EXPECT_EQ(GetFieldStr(732), "Mary Smith");
  EXPECT_EQ(GetFieldStr(733), "Jane Lee Citizen");
  EXPECT_EQ(GetFieldStr(1109), "Jane Lee");
  EXPECT_EQ(GetFieldStr(1110), "Mary Ann");
  EXPECT_EQ(GetFieldStr(2180), "Mary Ann Smith");
  SetFieldUnchecked(731);
  CalcBB();
  EXPECT_TRUE(IsNull(725));
  EXPECT_TRUE(IsNull(732));
  EXPECT_TRUE(IsNull(1110));
}

// With the transfer field checked, the base year of the row no longer counts and the spouse's own
// field takes its place, so the answer is false until that is filled. The event-year days follow
// the same choice: the spouse's 2002 is the income year of the birth and gives 113 days, where the
// row's 2001 gave none. Checking 2005 takes those days away again.
TEST_F(BBCalcTest, SpouseBaseYearWhenEligibilityWasTransferredInAnotherYear) {
  Child("10/03/2002", "2001");
  int year = 0;
  EXPECT_TRUE(IsBaseYearDefined(year));
  EXPECT_EQ(year, 2001);
  SetFieldChecked(BB_SpouseTransferredEligibilityInOtherYear_FieldId);
  EXPECT_FALSE(IsBaseYearDefined(year));
  SetFieldVal(SpouseBaseYear_FieldId, 2002);
  EXPECT_TRUE(IsBaseYearDefined(year));
  EXPECT_EQ(year, 2002);
  EXPECT_EQ(CheckAge5EventYearDays(), 113);
  SetFieldChecked(2005);
  EXPECT_EQ(CheckAge5EventYearDays(), 0);
}

// An income year is named by the calendar year it ends in, so 1 July 2002 already belongs to 2003.
// The period end is the earliest limit that applies: the entered 31 March 2007 for a child born in
// 2004, but 31 December 2006 for one who turns five on 1 January 2007. The unreadable text in 1106
// must not count as a limit.
TEST_F(BBCalcTest, PeriodHelpersAndTexts) {
  EXPECT_EQ(IncomeYearOfDate(dates::EncodeDate(2002, 6, 30)), 2002);
  EXPECT_EQ(IncomeYearOfDate(dates::EncodeDate(2002, 7, 1)), 2003);
  ResetWorkingFields();
  SetFieldStr(1103, "01/09/2006");
  SetFieldStr(1104, "31/03/2007");
  SetFieldStr(1106, "bad");
  EXPECT_EQ(BabyBonusPeriodStart(dates::EncodeDate(2005, 1, 1)), dates::EncodeDate(2006, 9, 1));
  EXPECT_EQ(BabyBonusPeriodEnd(dates::EncodeDate(2004, 1, 1)), dates::EncodeDate(2007, 3, 31));
  EXPECT_EQ(BabyBonusPeriodEnd(dates::EncodeDate(2002, 1, 1)), dates::EncodeDate(2006, 12, 31));
  EXPECT_EQ(YouOrSpouseText(3, 5, false), "You");
  EXPECT_EQ(YouOrSpouseText(5, 5, false), "Your spouse");
  EXPECT_EQ(YouOrSpouseText(3, 5, true), "Your spouse");
}

// Adds a fixed clock to the fixture, so the estimate gives the same result on whatever day the
// tests run.
class BabyBonusInTheEstimateTest : public BBCalcTest {
 protected:
  testing::FixedClock clock_{static_cast<double>(dates::EncodeDate(2007, 8, 15))};
};

// The worksheets share the working fields, so reading the stored bonus row during the estimate
// would overwrite a row being edited. The edited values, the current worksheet and the row number
// must all come back, and 714 must be empty again because it was filled only by the bonus row. A
// refund shows as a negative amount in 91.
TEST_F(BabyBonusInTheEstimateTest, TheBonusIsARefundableOffsetAndTheEditedRowIsLeftAlone) {
  SetFieldVal(96, -100);
  Child("10/03/2002", "2002");
  ResetWorkingFields();
  ResetWorksheetState();
  // The user is editing row 1 of the termination payments worksheet.
  CurrentWorksheet = 2;
  CurrentWorksheetRow = 1;
  SetFieldStr(710, "Being edited");
  SetFieldVal(728, 555);
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(693), 1600);
  EXPECT_EQ(GetFieldVal(670), 1600);
  EXPECT_NEAR(GetFieldVal(91), -1600, 1e-9);
  EXPECT_EQ(GetFieldStr(710), "Being edited");
  EXPECT_EQ(GetFieldVal(728), 555);
  EXPECT_TRUE(IsNull(714));
  EXPECT_EQ(CurrentWorksheet, 2);
  EXPECT_EQ(CurrentWorksheetRow, 1);
}

// The 5,000 in 72 would change the result in 91 if it entered this estimate; the balance must be
// the bonus alone.
TEST_F(BabyBonusInTheEstimateTest, ClaimFormOfTheBonusAloneShowsOnlyTheBonus) {
  SetFieldVal(96, -100);
  Child("10/03/2002", "2002");
  ResetWorkingFields();
  SetFieldStr(1300, "FX");
  SetFieldChecked(2);
  SetFieldVal(72, 5000);
  RunTaxEstimate();
  EXPECT_NEAR(GetFieldVal(91), -1600, 1e-9);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");
}

// The bonus drops to 0 while the rest of the estimate goes on: the tax on 30,000 is 2,850 + 30% of
// 5,000 = 4,350.
TEST_F(BabyBonusInTheEstimateTest, AnInvalidDateDoesNotStopTheEstimate) {
  SetFieldChecked(2);
  SetFieldVal(96, 30000);
  Child("31/02/2003", "2002");
  ResetWorkingFields();
  EXPECT_NO_THROW(RunTaxEstimate());
  EXPECT_EQ(GetFieldVal(693), 0);
  EXPECT_NEAR(GetFieldVal(661), 4350, 1e-9);
}

}  // namespace
}  // namespace ovix
