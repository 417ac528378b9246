// A second new user's first session, from the program's start to the declaration: a
// plumber, a sole trader outside the simplified tax system, with his wife for the whole
// year. He has no income beside the business and no deductions beside its expenses; he
// claims the child care rebate and transfers its unused part to his wife; her transfer of
// her baby bonus eligibility comes to nothing against his income; net medical expenses
// over the threshold; private hospital cover from 1 January 2007 with a family income
// over the surcharge's threshold; no Family Tax Benefit claimed in the return. Then the
// derived fields, the estimate and the error pass of the return, with figures worked out
// by hand, and its lodgment file.
#include <gtest/gtest.h>


#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ChildForm.h"
#include "store/FieldStore.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {
namespace familybusinesswalktest_cpp {

// The personal details (201 to 205): John Citizen, born 14 February 1968, living at his
// business's address in Hall.
void WalkJohnsDetails(InterviewDriver& d) {
  WalkPersonalDetails(
      d, {"MR", "Citizen", "John", false, "14/02/1968", "5 Pipe Street", "Hall", "ACT", "2618", "02", "62345678"});
}

using FamilyBusinessWalkTest = FirstRunWalkTest;

TEST_F(FamilyBusinessWalkTest, APlumberAndHisFamilyFromTheStartToTheDeclaration) {
  ASSERT_NO_FATAL_FAILURE(Walk(
      d, {WalkNewReturnFile, WalkJohnsDetails, WalkLodgingRequirement, WalkSimplifiedTaxSystemNotElected,
          WalkWifeAndBank, WalkIncomeOverview, WalkNoIncomeBeforeBusiness, WalkBusiness, WalkNoOtherIncome,
          WalkIncomeSummary, WalkDeductionOverview, WalkNoDeductions, WalkDeductionSummary, WalkTaxOffsetOverview,
          WalkNoDependants, WalkBelowSeniorAge, WalkWithoutSuperPension, WalkNoPrivateHealthInsurance,
          WalkChildCareRebateWithTransfer, WalkNilBabyBonusTransferWithdrawn, WalkSpouseSuperContributions,
          WalkNoZoneOffset, WalkMedicalExpenses, WalkRelativesOffset, WalkLandcareAndMatureAge,
          WalkNoEntrepreneursOffset, WalkOtherOffsets, WalkTaxOffsetSummary, WalkOtherItemsOverview,
          WalkNoOtherItems, WalkOtherItemsSummary, WalkMedicareOverview, WalkNoMedicareLevyReduction,
          WalkHospitalCoverForHalfTheYear, WalkMedicareSummary, WalkSpouseSummary, WalkNoFamilyTaxBenefit,
          WalkNoStudyDebts, WalkReviewAndLodge}));

  // The answers as the screens stored them.
  EXPECT_EQ(GetFieldStr(262), "Citizen");
  EXPECT_EQ(GetFieldStr(263), "Mary");
  EXPECT_TRUE(FieldChecked(266)) << "a spouse for the whole year";
  EXPECT_TRUE(FieldChecked(1072)) << "a business";
  EXPECT_FALSE(WorksheetHasRows(18)) << "the nil baby bonus claim was withdrawn";
  EXPECT_EQ(GetFieldVal(270), 30000) << "her taxable income";
  EXPECT_EQ(GetFieldVal(221), 200) << "a fifth of the $1,000 of net medical expenses over $1,500";

  // The derived fields: business income of $80,000 and a payment summary's $5,000 less
  // $15,000 of expenses, and the carpentry activity's loss of $2,500 deferred: a taxable
  // income of $72,500.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 72500);
  // Hospital cover from 1 January 2007: the 181 days to 30 June are free of the surcharge.
  EXPECT_EQ(GetFieldVal(117), 181);

  // The estimate. Tax: $2,850 on the first $19,000 over the threshold and 30% of the
  // $47,500 over $25,000. The Medicare levy, 1.5%; the family income of $102,500 is above
  // the family threshold of $100,000, so the surcharge is 1% of the taxable income for the
  // 184 days without cover, to the cent.
  RunTaxEstimate();
  const auto cents = [](int field) { return Round(GetFieldVal(field) * 100); };
  EXPECT_EQ(cents(661), 2850'00 + 47500 * 30);
  EXPECT_EQ(cents(662), 72500 * 150 / 100);
  EXPECT_EQ(cents(666), Round(72500 * 184 / 365.0L));
  EXPECT_EQ(cents(666), 365'48);
  // The credits: the $1,000 withheld under the voluntary agreement and the medical
  // expenses offset of $200; the balance payable.
  EXPECT_EQ(cents(668), 1000'00);
  EXPECT_EQ(cents(680), 200'00);
  EXPECT_EQ(cents(675), cents(661) + cents(662) + cents(666) - 1000'00 - 200'00);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
  EXPECT_TRUE(IsNull(693) || GetFieldVal(693) == 0) << "no baby bonus";
  // The error pass finds nothing to fix.
  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);

  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "familybusiness");
}

}  // namespace familybusinesswalktest_cpp
}  // namespace ovix::testing
