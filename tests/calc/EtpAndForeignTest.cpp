/*
 * Checks two parts of the estimate that depend on tax already worked out: the offset on
 * termination payments and the credit for foreign tax. The first group stores payments as
 * worksheet rows, has CollectEtpWorksheets sort them by age into totals, and compares EtpOffset
 * with the difference between ordinary tax and the lower rates. The second fills income, tax paid
 * and deductions per class and checks the limit set by the average rate. Both rest on the globals
 * EstimateState and EstimateRun, which must be reset and filled before the calculation is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/EtpOffset.h"
#include "calc/ForeignTaxCredits.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxScales.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace {

// The tests work with amounts from the scales, so these are built in SetUp after the estimate
// state is reset. The helpers set a taxpayer first and then add payments; the taxable income given
// must already include them.
class EtpOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWorksheetState();
    ResetEstimateState();
    BuildTaxScales();
  }
  void TearDown() override { FreeFieldStore(); }

  // A resident whose taxable income includes the payment, with the estimate's tax on it.
  static void Taxpayer(const char* birth, Extended taxableIncome) {
    SetFieldChecked(2);
    SetFieldStr(27, birth);
    EstimateState.Resident = true;
    EstimateState.TaxFreeThreshold = 6000;
    EstimateRun.TaxableIncome = taxableIncome;
    EstimateState.WorkIncome = taxableIncome;
    // Has to come last, because it works out the tax from the values assigned above, and the
    // offset is measured against that tax.
    TaxOnTaxableIncome();
  }
  // One termination payment. The date stays a text so that an empty or unreadable one can be
  // stored as well.
  struct Row {
    const char* paid;
    Extended untaxed;
    Extended taxed;
    bool death = false;
    bool dependant = false;
    Extended concessional = 0;
  };
  // Clears the working fields first so that the ticks and amounts of the row added before do not
  // carry over. An amount of 0 leaves its field empty.
  static void AddRow(int key, const Row& r) {
    ResetWorkingFields();
    SetFieldStr(713, r.paid);
    if (r.untaxed != 0) SetFieldVal(727, r.untaxed);
    if (r.taxed != 0) SetFieldVal(728, r.taxed);
    if (r.concessional != 0) SetFieldVal(725, r.concessional);
    if (r.death) SetFieldChecked(711);
    if (r.dependant) SetFieldChecked(712);
    SaveWorksheetRow(2, key);
  }
};

// The 77 is a marker: with no payment the function must return before it writes its result fields.
TEST_F(EtpOffsetTest, NoPaymentsNoOffsetAndNothingWritten) {
  Taxpayer("01/01/1951", 50000);
  SetFieldVal(1099, 77);
  EXPECT_EQ(EtpOffset(), 0);
  EXPECT_EQ(GetFieldVal(1099), 77);
  EXPECT_TRUE(IsNull(696));
}

// The copy of the state taken before the call shows that the trial tax without the payment, worked
// out on the way, does not stay in WorkTax or WorkIncome for the rest of the estimate.
TEST_F(EtpOffsetTest, TaxedComponentAtFiftySixFallsWithinTheLowRateThreshold) {
  Taxpayer("01/01/1951", 150000);
  SetFieldVal(61, 100000);
  AddRow(1, {"01/03/2007", 0, 100000});
  const TEstimateState before = EstimateState;
  // Tax on 150,000 less tax on 50,000: all of it comes back.
  EXPECT_NEAR(EtpOffset(), 47850 - 10350, 1e-9);
  EXPECT_EQ(GetFieldVal(696), 100000);
  EXPECT_EQ(GetFieldVal(1099), 100000);
  EXPECT_EQ(EstimateRun.NilRateEtp, 100000);
  EXPECT_EQ(EstimateState.WorkTax, before.WorkTax);
  EXPECT_EQ(EstimateState.WorkIncome, before.WorkIncome);
}

// The 100,000 already used leaves 35,590 of the threshold. The remaining 64,410 is taxed at 15%,
// which is 9,661.50, so the offset is 37,500 - 9,661.50 = 27,838.50. Fields 696 and 1099 record
// just the part used now.
TEST_F(EtpOffsetTest, LowRateThresholdUsedInEarlierYearsIsTakenOff) {
  Taxpayer("01/01/1951", 150000);
  SetFieldVal(61, 100000);
  SetFieldVal(1098, 100000);
  AddRow(1, {"01/03/2007", 0, 100000});
  // 35,590 at nil, the other 64,410 at 15% on top of 50,000.
  EXPECT_NEAR(EtpOffset(), 37500 - 64410 * 0.15L, 1e-6);
  EXPECT_EQ(GetFieldVal(696), 35590);
  EXPECT_EQ(GetFieldVal(1099), 35590);
}

// Born in 1957, the taxpayer is 50 when paid and has no nil-rate amount, hence the zeros in 696
// and 1099. The payment bears 20% of 100,000, and the offset gives back the rest of the 37,500.
TEST_F(EtpOffsetTest, TaxedComponentUnderFiftyFiveIsCappedAtTwentyPercent) {
  Taxpayer("01/01/1957", 150000);
  SetFieldVal(61, 100000);
  AddRow(1, {"01/03/2007", 0, 100000});
  EXPECT_NEAR(EtpOffset(), 37500 - 20000, 1e-9);
  EXPECT_EQ(GetFieldVal(696), 0);
  EXPECT_EQ(GetFieldVal(1099), 0);
}

// The cap limits a rate and never raises it: a slice whose ordinary rate is 0% or 15% keeps that
// rate. The payment bears 2,850 + 1,000 = 3,850 in place of 4,350, so the offset is 500.
TEST_F(EtpOffsetTest, StackedOnALowIncomeEachBandIsTaxedAtTheSmallerRate) {
  Taxpayer("01/01/1957", 30000);
  SetFieldVal(61, 26000);
  AddRow(1, {"01/03/2007", 0, 26000});
  // Without the payment the income is 4,000: the first 2,000 is within the threshold,
  // 19,000 at 15% and the last 5,000 at 20% (the cap) rather than 30%.
  const Extended marginal = 4350 - 0;
  EXPECT_NEAR(EtpOffset(), marginal - (19000 * 0.15L + 5000 * 0.20L), 1e-9);
}

// The age is still worked out from the row although its amounts are skipped. Since no total holds
// the payment, no lower tax is set against it and the whole 47,850 - 10,350 comes back.
TEST_F(EtpOffsetTest, DeathBenefitToADependantEntersNoTotal) {
  Taxpayer("01/01/1951", 150000);
  SetFieldVal(61, 100000);
  AddRow(1, {"01/03/2007", 5000, 100000, true, true});
  TEtpTotals totals;
  int age = 0;
  CollectEtpWorksheets(totals, age);
  EXPECT_EQ(age, 56);
  EXPECT_EQ(totals.TaxedPart[1], 0);
  EXPECT_EQ(totals.DeathTaxedPart, 0);
  EXPECT_EQ(totals.DeathUntaxedPart, 0);
  EXPECT_NEAR(EtpOffset(), 37500, 1e-9);  // not taxed at all
}

// Index 0 of the totals holds payments made before the 55th birthday, here 15 June 2006, and index
// 1 those from 55 on. A row without a date takes that of the row before, so the order of the rows
// matters: 300 + 400 = 700 go to index 0. Death benefits go to totals of their own whatever the
// age, and the age returned is that of the last date.
TEST_F(EtpOffsetTest, CollectSplitsRowsByAgeAtTheDatePaid) {
  Taxpayer("15/06/1951", 150000);
  SetFieldVal(61, 1);
  AddRow(1, {"01/06/2006", 300, 1000, false, false, 2100});  // 54
  AddRow(2, {"", 400, 2000});                                 // no date: the previous one
  AddRow(3, {"20/06/2006", 500, 4000});                       // 55
  AddRow(4, {"21/06/2006", 600, 8000, true});                 // death benefit, 55
  TEtpTotals totals;
  int age = 0;
  CollectEtpWorksheets(totals, age);
  EXPECT_EQ(age, 55);
  EXPECT_EQ(totals.ConcessionalPart[0], 105);  // a twentieth of 2,100
  EXPECT_EQ(totals.UntaxedPart[0], 700);
  EXPECT_EQ(totals.TaxedPart[0], 3000);
  EXPECT_EQ(totals.UntaxedPart[1], 500);
  EXPECT_EQ(totals.TaxedPart[1], 4000);
  EXPECT_EQ(totals.DeathTaxedPart, 8000);
  EXPECT_EQ(totals.DeathUntaxedPart, 600);
}

// An unreadable date is treated like an empty one. Rows 1 and 2 come before the first valid date
// and use the age of 56 at 30 June 2007, giving 700 and 3,000 at index 1. Row 4 inherits the date
// of row 3 and joins it at index 0, giving 1,100 and 12,000.
TEST_F(EtpOffsetTest, RowsBeforeTheFirstDatePaidAreGroupedByTheAgeAtTheEndOfTheYear) {
  Taxpayer("15/06/1951", 150000);  // 56 on 30 June 2007
  SetFieldVal(61, 1);
  AddRow(1, {"", 300, 1000});              // no date yet: the end of the year, 56
  AddRow(2, {"bad", 400, 2000});           // still none
  AddRow(3, {"01/06/2006", 500, 4000});    // 54
  AddRow(4, {"", 600, 8000});              // the previous row's date, 54
  TEtpTotals totals;
  int age = 0;
  CollectEtpWorksheets(totals, age);
  EXPECT_EQ(totals.UntaxedPart[1], 700);
  EXPECT_EQ(totals.TaxedPart[1], 3000);
  EXPECT_EQ(totals.UntaxedPart[0], 1100);
  EXPECT_EQ(totals.TaxedPart[0], 12000);
  EXPECT_EQ(age, 54);

  // No valid date at all: every row, and the age handed back, go by the end of the year.
  ResetWorksheetState();
  // Takes the earlier rows out of the count, so the new one stands alone. The same totals object
  // is passed in again, and getting 5,000 instead of 8,000 shows that the collection starts its
  // totals from zero.
  ClearField(753);
  AddRow(1, {"", 0, 5000});
  CollectEtpWorksheets(totals, age);
  EXPECT_EQ(totals.TaxedPart[1], 5000);
  EXPECT_EQ(totals.TaxedPart[0], 0);
  EXPECT_EQ(age, 56);
}

// All three arguments are changed in place: the amount is cut to what fits, the cap drops by that
// part, and the rest goes to the excess. Calling it again with the same cap therefore uses up what
// is left: 80 against 50 gives 50 and an excess of 30. The starting -1 shows that an excess of 0
// is really written.
TEST(EtpSplitAtCap, SplitsAnAmountAgainstWhatIsLeft) {
  Extended amount = 100, cap = 150, excess = -1;
  SplitAtCap(amount, cap, excess);
  EXPECT_EQ(amount, 100);
  EXPECT_EQ(cap, 50);
  EXPECT_EQ(excess, 0);
  amount = 80;
  SplitAtCap(amount, cap, excess);
  EXPECT_EQ(amount, 50);
  EXPECT_EQ(cap, 0);
  EXPECT_EQ(excess, 30);
}

// Sets the tax directly instead of running the scales: 8,250 + 750 on an income of 50,000 is an
// average rate of 0.18.
class ForeignTaxCreditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetEstimateState();
    EstimateRun.TaxableIncome = 50000;
    EstimateState.WorkTax = 8250;
    SetFieldVal(662, 750);  // tax and Medicare 9,000
  }
  void TearDown() override { FreeFieldStore(); }
};

// The limit on 10,000 of foreign income is 10,000 x 0.18 = 1,800; a smaller tax paid is credited
// in full. The store is kept between the cases, so each call must overwrite the credit in 1422
// left by the last.
TEST_F(ForeignTaxCreditTest, CreditIsTheTaxPaidUpToTheAverageRateLimit) {
  struct Case {
    Extended paid;
    Extended allowed;
  };
  for (const Case& c : {Case{1000, 1000}, Case{3000, 1800}, Case{0, 0}}) {
    SetFieldVal(1318, 10000);
    SetFieldVal(1421, c.paid);
    EXPECT_NEAR(ForeignTaxRate(10000), 0.18L, 1e-12L);
    EXPECT_NEAR(ForeignTaxCreditLimit(), c.allowed, 1e-9L) << static_cast<double>(c.paid);
    EXPECT_NEAR(GetFieldVal(1422), c.allowed, 1e-9L);
  }
}

// The rate falls to (9,000 - 900) / 50,000 = 0.162. Gifts of 10,000 are added back to the income
// each class is measured against, except where they were already entered against the class. Class
// 1 therefore divides by 50,000 and gives 1,296, and class 3 by 60,000 and gives 675. Both stay
// below the 5,000 paid, so the limit decides.
TEST_F(ForeignTaxCreditTest, DeductionsAndOffsetsLowerTheLimit) {
  SetFieldVal(1318, 10000);
  SetFieldVal(1325, 2000);  // deductions against class 1
  SetFieldVal(1421, 5000);
  SetFieldVal(1320, 5000);  // class 3
  SetFieldVal(1425, 5000);
  SetFieldVal(90, 10000);   // gifts: all of them entered on the foreign income screen for class 1
  SetFieldVal(1399, 10000);
  SetFieldVal(679, 900);    // tax less offsets 8,100: rate 0.162
  EXPECT_NEAR(ForeignTaxRate(1), 0.162L, 1e-12L);
  // Class 1: 8,000 x 50,000 / 50,000 x 0.162; class 3: 5,000 x 50,000 / 60,000 x 0.162.
  EXPECT_NEAR(ForeignTaxCreditLimit(), 1296 + 675, 1e-6L);
  EXPECT_NEAR(GetFieldVal(1426), 675, 1e-6L);
}

// Tax paid without income in its class earns nothing, and the credit field of each class is
// written as 0.
TEST_F(ForeignTaxCreditTest, NoForeignIncomeNoCredit) {
  SetFieldVal(1421, 1000);
  EXPECT_EQ(ForeignTaxRate(0), 0);
  EXPECT_EQ(ForeignTaxCreditLimit(), 0);
  for (int f : {1422, 1424, 1426, 1428}) EXPECT_EQ(GetFieldVal(f), 0) << f;
}

// With no taxable income there is no average rate to divide for, so the function returns before it
// touches the credit fields and the planted 12 stays.
TEST_F(ForeignTaxCreditTest, NoTaxableIncomeLeavesTheCreditFieldsAlone) {
  EstimateRun.TaxableIncome = 0;
  SetFieldVal(1318, 10000);
  SetFieldVal(1421, 1000);
  SetFieldVal(1422, 12);
  EXPECT_EQ(ForeignTaxCreditLimit(), 0);
  EXPECT_EQ(GetFieldVal(1422), 12);
}

}  // namespace
}  // namespace ovix
