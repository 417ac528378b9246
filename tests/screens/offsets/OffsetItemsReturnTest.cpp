// A return with tax offsets typed through their screens: a spouse from 1 October 2006,
// an Australian superannuation pension, a zone offset with a dependent child in its base
// amount; then the estimate, the error pass and the lodgment file of the return.
#include <gtest/gtest.h>

#include "calc/TaxServices.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/Utilities.h"

namespace ovix::shell {
namespace {

using namespace lodgment::vrxtest;

class OffsetItemsReturnTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    lodgment::vrxtest::ResetWriterState();
    d.UseRealChecks();  // the screens work the return out as the program does
    offsettest::OffsetReturnPersonalDetails("14/02/1950");  // 56 on 30 June 2006
    SetFieldStr(262, "Citizen");
    SetFieldChecked(119);  // item M2, later on: not liable to the surcharge on any day
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, 365);
    // The pension of item 7 (description, received, tax withheld) and its UPP from D9.
    SetList(408, {"STATE SUPER PENSION", "20000", "2400", "", "1000", "", "", "", "", ""});
    TotalPensionsAnnuitiesTable();
  }
  void TearDown() override { lodgment::vrxtest::ResetWriterState(); }
};

TEST_F(OffsetItemsReturnTest, TypedThroughTheScreensTheOffsetsReachTheEstimateAndTheLodgmentFile) {
  using namespace testing;
  d.Show(5501);
  ASSERT_NO_FATAL_FAILURE(Walk(d, {WalkDependantOffsets, WalkBelowSeniorAge, WalkSuperPensionOffset,
                                   WalkNoPrivateHealthInsurance, WalkNoChildCareRebate, WalkNoBabyBonus,
                                   WalkSpouseSuperContributions, WalkZoneOffset, WalkNetMedicalExpenses,
                                   WalkRelativesOffset, WalkLandcareAndMatureAge, WalkNoEntrepreneursOffset,
                                   WalkOtherOffsets, WalkTaxOffsetSummary}));
  d.Show(7701);
  testing::WalkSpouseSummary(d);
  if (HasFailure()) return;

  // Spouse: 273 days from 1 October at $4.53, less (2,000 - 282) / 4 whole dollars.
  EXPECT_EQ(GetFieldVal(469), Round(273 * 4.53L - 429));
  EXPECT_EQ(GetFieldVal(469), 808);
  // T4: 15% of the eligible amount less the UPP.
  EXPECT_EQ(GetFieldVal(499), 2550);
  // Zone A: $338 and half the base amount (the child at the full rate and the spouse offset).
  EXPECT_EQ(GetFieldVal(855), 376);
  EXPECT_EQ(GetFieldVal(854), 808);
  EXPECT_EQ(GetFieldVal(220), 338 + (376 + 808) / 2);
  EXPECT_EQ(GetFieldStr(263), "Jane Mary");
  EXPECT_TRUE(FieldChecked(267));

  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(676), 808);   // dependant offsets
  EXPECT_EQ(GetFieldVal(681), 2550);  // superannuation pension offset
  EXPECT_EQ(GetFieldVal(689), 930);   // zone offset
  EXPECT_EQ(GetFieldVal(112), 808 + 2550 + 930);

  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);

  ExpectGoldenFile(lodgment::BuildLodgmentText(), "offsets");
}

TEST(OffsetItemsCatalogueTest, EveryScreenOfTheseItemsIsBuilt) {
  RegisterAllScreens();
  std::vector<int> ids = {5532, 5706, 5707, 5708, 6301, 6601, 6605, 7701, 7702, 7703};
  for (int id = 5501; id <= 5531; ++id) ids.push_back(id);
  for (int id = 6201; id <= 6241; ++id) ids.push_back(id);
  for (int id : ids) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    ASSERT_TRUE(choice.found) << id;
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << id << " " << choice.className;
  }
  for (const char* name : {"TQ36_00", "TQ36_NON", "TQT8_01", "TSpouseScr1", "TSpouseScr1_NOSPOUSE"}) {
    EXPECT_TRUE(IsScreenClassRegistered(name)) << name;
  }
}

}  // namespace
}  // namespace ovix::shell
