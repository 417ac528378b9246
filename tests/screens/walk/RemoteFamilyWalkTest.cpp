// A third new user's first session, from the program's start to the declaration: a
// mother of two in zone A, a part-time receptionist with a sickness allowance, her husband
// for the whole year on a small income. She claims the baby bonus for her first child,
// the zone offset with her son in its base amount, the Medicare levy reduction of a
// family with the sickness days half exempt, and the Family Tax Benefit in the family
// module (the stand-in module leaves her claim behind); no private hospital cover. Then
// the derived fields, the estimate and the error pass, with figures worked out by hand,
// and the lodgment file.
#include <gtest/gtest.h>


#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyProfiles.h"
#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "screens/walk/ModuleStandIn.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ChildForm.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {
namespace remotefamilywalktest_cpp {

// The personal details (201 to 205): Kate Citizen, born 5 June 1975, living in Alice
// Springs.
void WalkKatesDetails(InterviewDriver& d) {
  WalkPersonalDetails(d, {"MRS", "Citizen", "Kate", true, "05/06/1975", "7 Todd Street", "Alice Springs", "NT",
                          "0870", "08", "89521234"});
}

// What the family module leaves of Kate's Family Tax Benefit claim: her income questions
// answered, Peter her spouse all year with his $6,000, and Tom and Anna living with them
// all year.
void WorkOutKatesClaim() {
  using namespace familytest;
  for (int f : {1246, 1247, 1248}) {
    ResetFieldAs(f, dtCurrency);
    SetFieldVal(f, ZeroMarker);
  }
  AddSpouse("Peter", {{712, std::string("Citizen")},
                      {713, std::string("Peter")},
                      {715, std::string("02/11/1972")},
                      {717, Number{6000}},
                      {723, std::string("876543210")},
                      {725, Check{}},
                      {1100, std::string("7 TODD ST")},
                      {1102, std::string("ALICE SPRINGS")},
                      {1103, std::string("NT")},
                      {1104, std::string("0870")}});
  familytest::SetList(1250, {"Peter", "01/07/2006", "30/06/2007", ""});
  for (const auto& [name, birth] : {std::pair{"Tom", "02/03/1997"}, std::pair{"Anna", "10/05/2003"}}) {
    AddDependant(name, birth, {{741, std::string("Citizen")}, {711, std::string(name)}, {736, Check{}}});
  }
  ResetWorkingFields();
}

// The Family Tax Benefit claimed (7801 to 7901): the claim made in the family module,
// which hands the interview back at HELP.
void WalkFamilyClaimInTheModule(InterviewDriver& d) {
  ASSERT_NO_FATAL_FAILURE(WalkFamilyTaxBenefitQuestion(d));
  for (int i = 0; i < 10 && d.ScreenId() != 7901; ++i) d.Settle();  // the module's run and its finished message
  ASSERT_EQ(d.ScreenId(), 7901) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

class RemoteFamilyWalkTest : public FirstRunWalkTest {
 protected:
  void SetUp() override {
    FirstRunWalkTest::SetUp();
    ASSERT_TRUE(module.Installed());
    DataFileName = firstRun.Folder() + "/CITIZEN.TAX";
  }
  ModuleStandIn module{firstRun.Folder(), ModuleStandIn::kFamily};
};

TEST_F(RemoteFamilyWalkTest, AMotherOfTwoInAZoneFromTheStartToTheDeclaration) {
  ASSERT_NO_FATAL_FAILURE(Walk(
      d, {WalkNewReturnFile, WalkKatesDetails, WalkLodgingRequirement, WalkSimplifiedTaxSystem, WalkHusbandAndBank,
          WalkIncomeOverview, WalkWagesAndSicknessAllowance, WalkNoPensionsOrInvestments, WalkNoBusiness,
          WalkNoOtherIncome, WalkIncomeSummary, WalkDeductionOverview, WalkNoDeductions, WalkDeductionSummary,
          WalkTaxOffsetOverview, WalkNoDependants, WalkBelowSeniorAge, WalkWithoutSuperPension,
          WalkNoPrivateHealthInsurance, WalkNoChildCareRebate, WalkBabyBonusFirstChild, WalkSpouseSuperContributions,
          WalkZoneOffset, WalkNetMedicalExpenses, WalkRelativesOffset, WalkLandcareAndMatureAge,
          WalkNoEntrepreneursOffset, WalkOtherOffsets, WalkTaxOffsetSummary, WalkOtherItemsOverview,
          WalkNoOtherItems, WalkOtherItemsSummary, WalkMedicareOverview, WalkMedicareLevyReduction,
          WalkNoHospitalCoverWithAFamily, WalkMedicareSummary, WalkSpouseSummary}));
  // The family module works the Family Tax Benefit claim out with her.
  module.Prime(WorkOutKatesClaim, 7901);
  ASSERT_NO_FATAL_FAILURE(Walk(d, {WalkFamilyClaimInTheModule, WalkNoStudyDebts, WalkReviewAndLodge}));

  // The answers as the screens stored them.
  EXPECT_EQ(GetFieldStr(263), "Peter");
  EXPECT_TRUE(FieldChecked(266)) << "a spouse for the whole year";
  EXPECT_EQ(GetFieldVal(270), 6000) << "his taxable income";
  EXPECT_EQ(GetFieldVal(113), 2) << "two dependent children";
  EXPECT_EQ(GetFieldStr(1494), "Claimant");
  EXPECT_EQ(WorksheetMaxRowKey(18), 1) << "Anna's baby bonus claim";
  EXPECT_EQ(WorksheetMaxRowKey(FtbDependantKind), 2) << "the module's claim read back";

  // The derived fields: $18,000 of wages and the $2,000 sickness allowance, $1,700 withheld.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 20000);
  EXPECT_EQ(GetFieldVal(72), 1700);
  EXPECT_EQ(GetFieldVal(117), 365) << "below the surcharge's family threshold: no day liable";

  // The estimate. Tax: 15% of the $14,000 over the threshold.
  RunTaxEstimate();
  const auto cents = [](int field) { return Round(GetFieldVal(field) * 100); };
  EXPECT_EQ(cents(661), 14000 * 15);
  // The family income of $26,000 is below the family threshold of $28,247 and $2,594 for
  // each of the two children: no Medicare levy, and no half levy for the sickness days.
  EXPECT_EQ(cents(662), 0);
  // The offsets: the low income offset in full below $25,000; zone A's $338 and half the
  // base amount, the child's $376 (the spouse, not claimed at T1, adds nothing); the baby
  // bonus, a fifth of the base year's tax of $10,780 times the fall of her income from
  // $48,000 to $20,000, 7/12.
  EXPECT_EQ(cents(679), 600'00);
  EXPECT_EQ(cents(689), (338 + 376 / 2) * 100);
  EXPECT_EQ(GetFieldVal(693), Round(10780 / 5.0L * 28000 / 48000));
  EXPECT_EQ(GetFieldVal(693), 1258);
  // The credits: the tax withheld and the offsets, the baby bonus refundable in full;
  // the refund.
  EXPECT_EQ(cents(671), 1700'00 + 600'00 + 526'00 + 1258'00);
  EXPECT_EQ(cents(675), cents(671) - cents(661));
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");
  // The error pass finds nothing to fix, the claim's worksheets prepared as the review
  // section prepares them.
  ASSERT_TRUE(PrepareFTBWorksheets());
  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);

  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "remotefamily");
}

}  // namespace remotefamilywalktest_cpp
}  // namespace ovix::testing
