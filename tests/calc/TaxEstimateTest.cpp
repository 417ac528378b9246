/*
 * Runs the whole tax estimate on small returns and checks the fields it writes. Each test puts its
 * input into numbered fields, calls RunTaxEstimate and reads the results: tax in 661, levy in 662,
 * gross tax in 664, offsets and credits in 671, and the balance in 91 with its caption in 699.
 * Most single-figure checks are rows of one parameter table, while the separate tests cover
 * balances, repeated runs, damaged amounts and a year without a scale. The clock is fixed because
 * the estimate writes the current date into a field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <functional>
#include <string>

#include "calc/MissingTaxScale.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxServices.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

class TaxEstimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    // Worksheet state is reset besides the store, so that nothing an earlier test left there can
    // enter this estimate.
    ResetWorksheetState();
  }
  void TearDown() override { FreeFieldStore(); }

  static void Resident(Extended taxableIncome) {
    SetFieldChecked(2);
    SetFieldVal(96, taxableIncome);
  }
  static Extended F(int field) { return GetFieldVal(field); }

  // As a member it is constructed before SetUp and lives until the test object is destroyed, so
  // every run in a test sees 15 August 2007, after the income year has ended.
  testing::FixedClock clock_{static_cast<double>(dates::EncodeDate(2007, 8, 15))};
};

TEST_F(TaxEstimateTest, EmptyReturnIsAZeroBalanceShownAsTaxPayable) {
  RunTaxEstimate();
  // A balance of nothing is stored as ZeroMarker and not as plain 0, so the field counts as filled
  // in with a zero.
  EXPECT_EQ(F(91), ZeroMarker);
  EXPECT_EQ(GetFieldType(91), dtCurrencyCnt);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
  EXPECT_EQ(GetFieldStr(1699), "<C10>ESTIMATED TAX PAYABLE");
  EXPECT_EQ(F(883), 0);  // not a resident: no tax-free threshold
  EXPECT_EQ(GetFieldStr(396), "15/08/2007");
}

TEST_F(TaxEstimateTest, ResidentOnThirtyThousandWithWholeYearCover) {
  Resident(30000);
  SetFieldChecked(120);  // hospital cover all year: no surcharge
  SetFieldStr(6, "Mr");
  SetFieldStr(7, "Citizen");
  SetFieldStr(8, "John");
  RunTaxEstimate();
  EXPECT_EQ(F(695), 30000);
  EXPECT_EQ(F(883), 6000);
  // 2,850 on the first 25,000 plus 0.30 x 5,000 = 4,350. The levy is 0.015 x 30,000 = 450.
  EXPECT_NEAR(F(661), 4350, 1e-9);
  EXPECT_NEAR(F(662), 450, 1e-9);
  EXPECT_EQ(F(666), 0);
  EXPECT_NEAR(F(664), 4800, 1e-9);
  // The low income offset is 600 less 0.04 for each dollar over 25,000: 600 - 200 = 400. It is the
  // only offset here, so the available, used and total fields all show 400, and 4,800 - 400 =
  // 4,400 is payable.
  EXPECT_NEAR(F(679), 400, 1e-9);
  EXPECT_NEAR(F(692), 400, 1e-9);
  EXPECT_NEAR(F(670), 400, 1e-9);
  EXPECT_NEAR(F(671), 400, 1e-9);
  EXPECT_NEAR(F(91), 4400, 1e-9);
  EXPECT_NEAR(F(675), 4400, 1e-9);
  EXPECT_EQ(GetFieldStr(397), "John Citizen");
  EXPECT_EQ(GetFieldStr(2295), "Mr John Citizen");
  // The whole block of result fields must have the currency type, including those this return
  // leaves without an amount.
  for (int f = 661; f <= 698; ++f) EXPECT_EQ(GetFieldType(f), dtCurrencyCnt) << f;
}

struct EstimateCase {
  const char* name;
  // Called in the test body, after SetUp has created the store. The table itself is built while
  // tests are being registered, when there is no store to write to, so field writes belong inside
  // this function.
  std::function<void()> setup;
  int field;
  Extended expected;
};

// Lets googletest show a failing row by its name instead of as raw bytes.
void PrintTo(const EstimateCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class EstimateTable : public TaxEstimateTest, public ::testing::WithParamInterface<EstimateCase> {};

TEST_P(EstimateTable, WritesTheComputedField) {
  GetParam().setup();
  RunTaxEstimate();
  EXPECT_NEAR(GetFieldVal(GetParam().field), GetParam().expected, 1e-6L) << GetParam().name;
}

// Ticks hospital cover for the whole year, so that rows about other amounts carry no surcharge
// even at high incomes.
void Cover() { SetFieldChecked(120); }
void Res(Extended ti) {
  SetFieldChecked(2);
  SetFieldVal(96, ti);
  Cover();
}
void Minor(Extended ti, Extended excepted) {
  Res(ti);
  // Born one day after the cut-off, so still 17 when the income year ends on 30 June 2007. Rows
  // that need another age or no code overwrite these fields afterwards.
  SetFieldStr(27, "01/07/1989");
  SetFieldStr(122, "M");
  SetFieldVal(121, excepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateTable,
    ::testing::Values(
        // Non-resident: no threshold, no low income offset, no levy, non-resident rates.
        EstimateCase{"non-resident threshold", [] { SetFieldVal(96, 30000); }, 883, 0},
        EstimateCase{"non-resident tax", [] { SetFieldVal(96, 30000); }, 661, 8750},
        EstimateCase{"non-resident low income offset", [] { SetFieldVal(96, 30000); }, 679, 0},
        EstimateCase{"non-resident levy", [] { SetFieldVal(96, 30000); }, 662, 0},
        EstimateCase{"non-resident beneficiary base 6000",
                     [] {
                       // A non-resident has no threshold for tax, but the beneficiary offset still
                       // starts at 6,000: 0.15 x (10,000 - 6,000) = 600.
                       SetFieldVal(96, 30000);
                       SetFieldVal(65, 10000);
                     },
                     683, 600},
        // Part-year resident: 6 months give a threshold of 3,000.
        EstimateCase{"part-year threshold",
                     [] {
                       // Six of twelve months give half of the 6,000.
                       Res(30000);
                       SetFieldVal(123, 6);
                     },
                     883, 3000},
        EstimateCase{"part-year tax",
                     [] {
                       // The 3,000 of lost threshold is taxed at 15%: 4,350 + 450 = 4,800.
                       Res(30000);
                       SetFieldVal(123, 6);
                     },
                     661, 4800},
        EstimateCase{"part-year beneficiary base",
                     [] {
                       // Here the offset follows the reduced threshold: 0.15 x (10,000 - 3,000) =
                       // 1,050.
                       Res(30000);
                       SetFieldVal(123, 6);
                       SetFieldVal(65, 10000);
                     },
                     683, 1050},
        EstimateCase{"threshold never above 6000",
                     [] {
                       // Thirteen months would give 6,500 without the upper limit.
                       Res(30000);
                       SetFieldVal(123, 13);
                     },
                     883, 6000},
        EstimateCase{"beneficiary above 25000",
                     [] {
                       // 0.15 x 20,000.10 plus a further 0.15 x 1,000.10 above 25,000 is 3,150.03,
                       // and any part of a dollar rounds up to 3,151.
                       Res(30000);
                       SetFieldVal(65, 26000.10L);
                     },
                     683, 3151},
        // Minors with excepted income (code M).
        EstimateCase{"minor eligible income under 416", [] { Minor(20000, 19700); }, 661, 2100},
        EstimateCase{"minor eligible 1000: minor tax is larger", [] { Minor(21000, 20000); }, 661, 2485.44L},
        EstimateCase{"minor eligible 1000 with excessive component: difference is larger",
                     [] {
                       // Tax on the excepted 20,000 is 2,100. The other 1,000 adds the larger of
                       // its minor tax, 385.44, and the extra tax at ordinary rates, which is 150
                       // without an excessive component but 450 with one taxed at 45%. Hence 2,550
                       // here and 2,485.44 in the row before.
                       Minor(21000, 20000);
                       SetFieldVal(62, 1000);
                     },
                     661, 2550},
        EstimateCase{"minor eligible 2000", [] { Minor(22000, 20000); }, 661, 3000},
        // The under-18 item leaves 122 empty: its excepted income still counts, and a
        // minor whose income is all taxed at normal rates pays adult rates.
        EstimateCase{"minor with excepted income from the under-18 item",
                     [] {
                       Minor(21000, 20000);
                       ClearField(122);
                     },
                     661, 2485.44L},
        EstimateCase{"minor with all income at normal rates",
                     [] {
                       // With 121 and 122 both empty only the tick in 969 says that the income is
                       // taxed at normal rates: 0.15 x 15,000 = 2,250. Without it the minor rates
                       // would apply to everything.
                       Minor(21000, 0);
                       ClearField(122);
                       ClearField(121);
                       SetFieldChecked(969);
                     },
                     661, 2250},
        EstimateCase{"minor without excepted income: minor rates on everything",
                     [] {
                       // No threshold helps here: from 45% of the full 2,000 comes 900.
                       Minor(2000, 0);
                       ClearField(122);
                       ClearField(121);
                     },
                     661, 900},
        EstimateCase{"minor with an entered zero of excepted income",
                     [] {
                       // ZeroMarker is an entered zero, so it must be read as no excepted income
                       // and not as an amount.
                       Minor(2000, ZeroMarker);
                       ClearField(122);
                     },
                     661, 900},
        EstimateCase{"born on the cut-off date is an adult",
                     [] {
                       // A day older than in the other rows, and code M with its excepted income
                       // no longer matters: 0.15 x 15,000 = 2,250.
                       Minor(21000, 20000);
                       SetFieldStr(27, "30/06/1989");
                     },
                     661, 2250},
        EstimateCase{"excessive component at 45%",
                     [] {
                       // The component is taken out of the ordinary scale: 29,000 gives 4,050, and
                       // 1,000 x 0.45 = 450 is added.
                       Res(30000);
                       SetFieldVal(62, 1000);
                     },
                     661, 4050 + 450},
        // Low income offset.
        EstimateCase{"low income offset at 40000", [] { Res(40000); }, 679, 0},
        EstimateCase{"low income offset at 25000", [] { Res(25000); }, 679, 600},
        EstimateCase{"low income offset at 32500", [] { Res(32500); }, 679, 300},
        // Offsets larger than the tax.
        EstimateCase{"offsets used are limited to the tax",
                     [] {
                       // Tax on 10,000 is 600, while the low income offset of 600 and the 1,000
                       // entered here come to 1,600. The excess is lost.
                       Res(10000);
                       SetFieldVal(99, 1000);
                     },
                     670, 600},
        EstimateCase{"private health insurance is used in full",
                     [] {
                       // The insurance offset is refundable and so stands outside the limit: 600
                       // used against the tax, plus 300.
                       Res(10000);
                       SetFieldVal(99, 1000);
                       SetFieldVal(106, 300);
                     },
                     670, 900},
        EstimateCase{"total available offsets",
                     [] {
                       // What is available is counted before any limit: 600 + 1,000 + 300 = 1,900.
                       Res(10000);
                       SetFieldVal(99, 1000);
                       SetFieldVal(106, 300);
                     },
                     692, 1900},
        EstimateCase{"child care rebate transferable with a spouse",
                     [] {
                       // The other offsets already use up the tax, so none of the rebate is
                       // applied and all 500 can pass to the spouse named in 262.
                       Res(10000);
                       SetFieldVal(99, 1000);
                       SetFieldVal(2073, 500);
                       SetFieldStr(262, "Citizen");
                     },
                     2098, 500},
        EstimateCase{"child care rebate partly applied",
                     [] {
                       // Tax of 4,350 less the low income offset of 400 leaves 3,950 for the
                       // rebate to absorb; 5,000 - 3,950 = 1,050 is left to transfer. The levy is
                       // not reduced by it, or the figure would be 600.
                       Res(30000);
                       SetFieldVal(2073, 5000);
                       SetFieldStr(262, "Citizen");
                       SetFieldStr(269, "30/06/2007");
                     },
                     2098, 1050},
        EstimateCase{"child care rebate applied part",
                     [] {
                       Res(30000);
                       SetFieldVal(2073, 5000);
                     },
                     2097, 3950},
        // Credits.
        EstimateCase{"tax withheld", [] { Res(30000); SetFieldVal(72, 4000); SetFieldVal(206, 100); }, 665, 4100},
        EstimateCase{"franking credits", [] { Res(30000); SetFieldVal(77, 10); SetFieldVal(158, 5); }, 685, 15},
        EstimateCase{"foreign resident withholding", [] { Res(30000); SetFieldVal(1583, 7); SetFieldVal(2043, 8); },
                     1562, 15},
        EstimateCase{"total offsets and credits",
                     [] {
                       // 4,000 + 50 + 25 in credits, plus the low income offset of 400 that this
                       // income earns by itself.
                       Res(30000);
                       SetFieldVal(72, 4000);
                       SetFieldVal(74, 50);
                       SetFieldVal(2006, 25);
                     },
                     671, 4475},
        // Life insurance bonuses.
        EstimateCase{"life insurance code A", [] { Res(30000); SetFieldVal(200, 1000); SetFieldStr(201, "a"); }, 686,
                     300},
        EstimateCase{"life insurance code C table",
                     [] {
                       Res(30000);
                       SetFieldStr(201, "C");
                       // Three cells to a policy: name, amount, code. Only the first two count,
                       // 0.30 x (100 + 200) = 90, the code being read in either case. Code N, an
                       // amount that is not a number, an empty code and a last row cut short each
                       // add nothing. The amounts double from row to row, so a wrongly counted one
                       // shows in the total.
                       auto list = std::make_unique<StringList>(StringList{
                           "Policy 1", "100", "A", "Policy 2", "200", "f", "Policy 3", "400", "N", "Policy 4", "abc",
                           "A", "Policy 5", "800", "", "Policy 6", "1600"});
                       SetFieldLst(540, std::move(list));
                     },
                     686, 90},
        EstimateCase{"life insurance other code", [] { Res(30000); SetFieldVal(200, 1000); SetFieldStr(201, "B"); },
                     686, 0},
        // Medicare levy by the single thresholds.
        EstimateCase{"levy at the lower threshold", [] { Res(16740); }, 662, 0},
        EstimateCase{"levy shading in", [] { Res(19694); }, 662, 295.40L},
        EstimateCase{"levy above the shading", [] { Res(19695); }, 662, 295.42L},
        EstimateCase{"full exemption all year", [] { Res(30000); SetFieldVal(114, 365); }, 662, 0},
        EstimateCase{"half exemption all year, half rounded up to the cent",
                     [] {
                       // The levy of 450.015 is cut to 450.01. Half of that is 225.005, and the
                       // exemption rounds up to 225.01, which leaves 225.00.
                       Res(30001);
                       SetFieldVal(116, 365);
                     },
                     662, 225.00L},
        // Families.
        EstimateCase{"family of two children under the threshold",
                     [] {
                       // As a single person this taxpayer would owe 450; two children and a spouse
                       // put the family under its own threshold.
                       Res(30000);
                       SetFieldVal(113, 2);
                       SetFieldChecked(266);
                     },
                     662, 0},
        EstimateCase{"family HELP ruled out",
                     [] {
                       Res(30000);
                       SetFieldVal(113, 2);
                       SetFieldChecked(266);
                       SetFieldVal(544, 1000);
                     },
                     1402, 0},
        EstimateCase{"family SFSS ruled out",
                     [] {
                       Res(30000);
                       SetFieldVal(113, 2);
                       SetFieldChecked(266);
                       SetFieldVal(824, 1000);
                     },
                     663, 0},
        EstimateCase{"spouse's unusable share passes to the taxpayer",
                     [] {
                       // The spouse's own levy on 17,000 is 0.10 x (17,000 - 16,740) = 26. The
                       // part of the spouse's share of the family reduction above that 26 goes to
                       // the taxpayer, whose levy of 300 falls to about 127.50.
                       Res(20000);
                       SetFieldVal(113, 2);
                       SetFieldChecked(266);
                       SetFieldVal(270, 17000);
                     },
                     662, 127.5000027027027L},
        EstimateCase{"no family when the taxpayer answered no to M1",
                     [] {
                       // The tick in 2002 outranks the children and the spouse, so the single levy
                       // of 0.015 x 30,000 applies.
                       Res(30000);
                       SetFieldVal(113, 2);
                       SetFieldChecked(266);
                       SetFieldChecked(2002);
                     },
                     662, 450},
        // Surcharge.
        EstimateCase{"surcharge without cover details",
                     [] {
                       // Res is not used here, since it would tick whole-year cover. An empty 117
                       // means no exempt day, so the full 1% of 60,000 is charged.
                       SetFieldChecked(2);
                       SetFieldVal(96, 60000);
                     },
                     666, 600},
        EstimateCase{"surcharge with whole-year cover", [] { Res(60000); }, 666, 0},
        EstimateCase{"surcharge for part of the year",
                     [] {
                       SetFieldChecked(2);
                       SetFieldVal(96, 60000);
                       SetFieldVal(117, 181);
                     },
                     666, 302.47L},
        EstimateCase{"surcharge counts fringe benefits above 1940",
                     [] {
                       // Once over 1,940 the benefits count in full, not just the excess: 1% of
                       // 62,000 = 620.
                       SetFieldChecked(2);
                       SetFieldVal(96, 60000);
                       SetFieldVal(126, 2000);
                     },
                     666, 620},
        // HELP and SFSS.
        EstimateCase{"HELP limited to the debt", [] { Res(40000); SetFieldVal(544, 1000); }, 1402, 1000},
        EstimateCase{"HELP below the first band", [] { Res(38148); SetFieldVal(544, 1000); }, 1402, 0},
        EstimateCase{"HELP four percent", [] { Res(40000); SetFieldVal(544, 5000); }, 1402, 1600},
        EstimateCase{"HELP with a rental loss",
                     [] {
                       // The loss is added back to the income that sets the repayment: 43,000 x
                       // 0.045 = 1,935. The 37,000 alone would be below the first band.
                       Res(37000);
                       SetFieldVal(544, 5000);
                       SetFieldVal(199, -6000);
                     },
                     1402, 1935},
        EstimateCase{"HELP debt of a cent is kept", [] { Res(40000); SetFieldVal(544, 0.01L); }, 1402, 0.01L},
        EstimateCase{"SFSS three percent at 46839", [] { Res(46839); SetFieldVal(824, 5000); }, 663, 1405.17L},
        EstimateCase{"SFSS limited to the debt",
                     [] {
                       // The amount in 976 comes off the debt first: 5,000 - 4,000 = 1,000, less
                       // than the 1,405.17 that the rate gives.
                       Res(46839);
                       SetFieldVal(824, 5000);
                       SetFieldVal(976, 4000);
                     },
                     663, 1000},
        EstimateCase{"gross tax adds HELP and SFSS",
                     [] {
                       Res(40000);
                       SetFieldVal(544, 1000);
                       SetFieldVal(824, 100);
                     },
                     664, 7350 + 600 + 1000 + 100}));

// A damaged return file can hold any number in an amount field: the estimate reads it as
// the largest amount a calculation takes, and every result stays a number of that order.
TEST_F(TaxEstimateTest, AmountsNoReturnCanHoldStayWithinTheCalculatedRange) {
  const Extended huge[] = {1e30L, -1e30L, std::numeric_limits<Extended>::infinity(),
                           std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended v : huge) {
    SCOPED_TRACE(static_cast<double>(v));
    ClearAllFields();
    Resident(50000);
    // 692 is a result field, so this also shows that a bad value left there by a return file does
    // not survive into the new figures.
    for (int f : {65, 96, 72, 77, 692, 2037}) SetFieldVal(f, v);
    RunTaxEstimate();
    for (int f : {91, 661, 664, 671, 683}) {
      EXPECT_TRUE(std::isfinite(F(f))) << f;
      EXPECT_LE(std::fabs(F(f)), 1e15L) << f;
    }
    // Only the positive amounts are read as the largest allowances; a negative one or a NaN has no
    // offset to expect.
    if (v > 0 && !std::isnan(v)) {
      EXPECT_GT(F(683), 0) << "the beneficiary offset of the largest allowances";
    }
  }
}

TEST_F(TaxEstimateTest, TaxWithheldEqualToGrossTaxIsAZeroBalance) {
  Res(30000);
  // Exactly the 4,400 that remains after the low income offset.
  SetFieldVal(72, 4400);
  RunTaxEstimate();
  EXPECT_EQ(F(91), ZeroMarker);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
  EXPECT_EQ(GetFieldStr(1699), "<C10>ESTIMATED TAX PAYABLE");
}

TEST_F(TaxEstimateTest, RefundIsNegativeInTheBalanceAndPositiveInTheAmount) {
  Res(30000);
  // 4,400 - 5,634.50 = -1,234.50. Field 91 keeps the sign, while 675 drops it because the caption
  // already says that it is a refund.
  SetFieldVal(72, 5634.50L);
  RunTaxEstimate();
  EXPECT_NEAR(F(91), -1234.50L, 1e-9L);
  EXPECT_NEAR(F(675), 1234.50L, 1e-9L);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");
  EXPECT_EQ(GetFieldStr(1699), "<C3>ESTIMATED REFUND DUE");
}

TEST_F(TaxEstimateTest, EveryRunStartsFromEmptyComputedFields) {
  Res(30000);
  SetFieldVal(2073, 100);
  SetFieldStr(262, "Citizen");
  RunTaxEstimate();
  SetFieldVal(1420, 99);  // stale value in the cleared range
  ClearField(96);
  ClearField(2);
  // With the income and the residency tick gone, figures of the first run must not linger. Field
  // 1420 is written by no input of this test, so only the clearing at the start of a run can empty
  // it.
  RunTaxEstimate();
  EXPECT_EQ(F(661), 0);
  EXPECT_EQ(F(1420), 0);
  EXPECT_EQ(F(91), ZeroMarker);
  // A further run on unchanged input must give the same threshold, since results of one run may
  // not feed the next.
  const Extended first = F(883);
  RunTaxEstimate();
  EXPECT_EQ(F(883), first);
}

// The income year without a tax scale (as it is when the year moves on past the scales):
// the estimate says why in an error box and shows no figures, where it would have read a
// scale that is not there. A run started while the box is up says nothing more. With the
// scale back, the next run works the tax out again.
TEST_F(TaxEstimateTest, AnIncomeYearWithoutATaxScaleIsReportedAndLeavesNoFigures) {
  testing::FakeDialogs dialogs;
  Resident(30000);
  RunTaxEstimate();
  ASSERT_NEAR(F(661), 4350, 1e-9);
  {
    // The scale is missing only while this object lives; the end of the block puts it back for the
    // last run.
    const testing::MissingTaxScale missing(TaxYear);
    // Starts an estimate from inside the open error box. Without a guard against re-entry it would
    // open a second box, which would start another, and so on.
    dialogs.whileShown = [](const platform::MessageRequest&) { RunTaxEstimate(); };
    EXPECT_NO_THROW(RunTaxEstimate());
    // Removed so that the later run below shows a plain box without a nested run.
    dialogs.whileShown = nullptr;
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Invalid tax year for tax calculation: " + std::to_string(TaxYear));
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    // Null and not zero, so an estimate that failed cannot be taken for a nil balance. The figures
    // of the first, successful run have to go too, along with the caption.
    for (int f : {661, 662, 664, 671, 675, 91, 699}) EXPECT_TRUE(IsNull(f)) << f;
    for (int f = 661; f <= 698; ++f) EXPECT_EQ(GetFieldType(f), dtCurrencyCnt) << f;
    // Every run says it again.
    RunTaxEstimate();
    EXPECT_EQ(dialogs.shown.size(), 2u);
  }
  RunTaxEstimate();
  EXPECT_NEAR(F(661), 4350, 1e-9);
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(TaxEstimateTest, SeniorOffsetChoosesTheSeniorLevyThresholdsAndReplacesTheBeneficiaryOffset) {
  Res(24867);
  SetFieldChecked(4);
  SetFieldStr(27, "01/01/1940");
  SetFieldStr(103, "Y");
  SetFieldInt(853, 1);  // code chosen by the spouse's income: A without a spouse
  SetFieldVal(65, 20000);
  RunTaxEstimate();
  // At 24,867 the senior offset is still at its full 2,230. The ordinary levy would be 0.015 x
  // 24,867 = 373, so the 0 shows that the senior thresholds were used.
  EXPECT_EQ(F(684), 2230);
  EXPECT_EQ(F(662), 0);
  // The 20,000 of allowances would earn a beneficiary offset, but the two exclude each other and
  // 683 is left empty.
  EXPECT_TRUE(IsNull(683));
  EXPECT_EQ(GetFieldInt(922), 1);
}

TEST_F(TaxEstimateTest, ExemptForeignEmploymentIncomeUsesTheAverageRate) {
  Res(30000);
  // The exempt income is not taxed itself; it only raises the rate applied to the 30,000.
  SetFieldVal(191, 20000);
  RunTaxEstimate();
  // Tax on 50,000 is 10,350: an average rate of 0.207 over the taxable income.
  EXPECT_NEAR(F(661), 6210, 1e-9);
  // Levy on 50,000 is 750: 0.015 over 30,000.
  EXPECT_NEAR(F(662), 450, 1e-9);
}

TEST_F(TaxEstimateTest, ForeignTaxCreditsAreCopiedToBothFields) {
  Res(50000);
  SetFieldVal(1318, 10000);
  SetFieldVal(1421, 1000);
  RunTaxEstimate();
  // The full 1,000 is allowed and has to be the same in all three fields.
  EXPECT_NEAR(F(691), 1000, 1e-9);
  EXPECT_NEAR(F(192), 1000, 1e-9);
  EXPECT_NEAR(F(1422), 1000, 1e-9);
}

}  // namespace
}  // namespace ovix
