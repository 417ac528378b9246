// A senior couple's tax offsets typed through their screens: the taxpayer of 67 works part
// time beside his age pension, his wife of 65 draws hers; the senior Australians offset
// with code D, private hospital cover from 1 January 2007 and net medical expenses over the
// threshold. Then what the program makes of them: the recompute, the estimate's offsets,
// the error pass and the lodgment file. The test starts on item T2 with the income items
// as their screens leave them, and walks on to the tax offset summary.
#include <gtest/gtest.h>

#include "calc/RecomputeAll.h"
#include "calc/SeniorOffsets.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace seniorcouplereturntest_cpp {

using namespace lodgment::vrxtest;

class SeniorCoupleReturnTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    ResetWriterState();
    RegisterReviewItems();
    d.UseRealChecks();  // the screens work the return out as the program does
    offsettest::OffsetReturnPersonalDetails("01/01/1940");  // 67 on 30 June 2007
    // Part-time wages with their occupation (item 1), and the age pension (item 6).
    ResetFieldAs(38, dtNumeric);
    SetFieldVal(38, 6121);
    SetFieldStr(39, "SHOP ASSISTANT");
    SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", "10000", "", "", "", "500", ""});
    SetList(402, {"AGE PENSION", "13000", "", "", ""});
    TotalGovernmentPaymentsTables();
    // Item M2, later in the interview, had its part-year cover screens shown: the recompute
    // works out the days not liable to the surcharge.
    SetFieldChecked(860);
  }
  void TearDown() override { ResetWriterState(); }
};

TEST_F(SeniorCoupleReturnTest, TheirOffsetsReachTheEstimateTheChecksAndTheLodgmentFile) {
  using namespace testing;
  d.Show(5601);
  ASSERT_NO_FATAL_FAILURE(Walk(d, {WalkSeniorOffsets, WalkWithoutSuperPension, WalkPrivateHealthInsurance,
                                   WalkNoChildCareRebate, WalkNoBabyBonus, WalkSpouseSuperContributions,
                                   WalkNoZoneOffset, WalkMedicalExpenses, WalkRelativesOffset,
                                   WalkLandcareAndMatureAge, WalkNoEntrepreneursOffset, WalkOtherOffsets}));
  if (HasFailure()) return;

  // What the screens leave.
  EXPECT_EQ(GetFieldStr(103), "D");
  EXPECT_EQ(GetFieldInt(853), 8);
  EXPECT_EQ(GetFieldInt(815), 1);
  EXPECT_TRUE(IsNull(1311));
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(265), "01/03/1942");
  EXPECT_EQ(GetFieldVal(270), 9000);
  EXPECT_EQ(GetFieldVal(271), 9000);
  EXPECT_EQ(GetFieldVal(106), 300);
  EXPECT_EQ(GetFieldStr(910), "MBP");
  EXPECT_EQ(GetFieldVal(221), 200);  // (2,500 - 1,500) x 20%

  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 23000);
  EXPECT_EQ(GetFieldVal(2051), 10000) << "net income from working: the wages";
  EXPECT_EQ(GetFieldVal(112), 300 + 200) << "the rebate and the medical expenses; the estimate works the senior "
                                           "offset out";
  EXPECT_EQ(GetFieldVal(117), 365) << "below the surcharge's thresholds: no day liable";

  RunTaxEstimate();
  // Code D, both of senior age: $1,602 and the unused part of the wife's, $1,602 less 15%
  // of her income over $6,000; no shading out below $28,360.
  EXPECT_EQ(GetFieldVal(684), 1602 + (1602 - 450));
  EXPECT_EQ(GetFieldVal(684), SeniorAustraliansOffset());
  EXPECT_EQ(GetFieldVal(674), 300);   // private health insurance
  EXPECT_EQ(GetFieldVal(680), 200);   // medical expenses
  EXPECT_EQ(GetFieldVal(2055), 500);  // mature age worker: 5% of the net income from working, at most $500
  EXPECT_TRUE(IsNull(683)) << "no pensioner offset beside the senior offset";

  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);

  ExpectGoldenFile(lodgment::BuildLodgmentText(), "seniors");
}

TEST(SeniorAndOtherOffsetsCatalogueTest, EveryScreenOfTheseItemsIsBuilt) {
  RegisterAllScreens();
  std::vector<int> ids = {5301, 5302, 5305, 5306, 5308, 5309, 6501, 6502, 6510, 6604};
  for (int first : {5601, 5801, 6101, 6301, 6401}) {
    for (int id = first; id <= first + 10; ++id) {
      if (ChooseScreenClass(id).found) ids.push_back(id);
    }
  }
  for (int id : ids) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    if (choice.className.rfind("THIC", 0) == 0) continue;  // the Medicare statement's download
    ASSERT_TRUE(choice.found) << id;
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << id << " " << choice.className;
  }
  for (const char* name : {"TQT3_01", "TQT3_02", "TQT3_09", "TQr6_01", "TQR6_01_NOSPOUSE", "TQ40_02", "TQ42_01",
                           "TQ42_NON"}) {
    EXPECT_TRUE(IsScreenClassRegistered(name)) << name;
  }
}

}  // namespace seniorcouplereturntest_cpp
}  // namespace ovix::shell
