// The report sent with the lodgment of how the taxpayer treated the downloaded data: one
// record per kind of data, counting the downloaded records the return holds unchanged,
// changed or no longer.
#include <gtest/gtest.h>

#include <string>

#include "lodgment/ServerBridgeFixture.h"
#include "prefill/PrefillDownload.h"
#include "prefill/PrefillUsage.h"
#include "store/FieldStore.h"
#include "store/ManagedFundRows.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix {
namespace prefillusagetest_cpp {

class SilentDownloadScreen final : public PrefillDownloadScreen {
 public:
  void SetNavigationEnabled(bool) override {}
  void ShowProgress(bool) override {}
  void SetProgress(int) override {}
};

class PrefillUsageTest : public testing::ServerBridgeTest {
 protected:
  void SetUp() override {
    ServerBridgeTest::SetUp();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    Scenario("cl22=1;childcare=1");
    SilentDownloadScreen screen;
    ASSERT_EQ(DownloadAll(screen, probe.Password(testing::TestTfn)).outcome, PrefillOutcome::Downloaded);
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    ServerBridgeTest::TearDown();
  }
  testing::PeerProbe probe;
};

TEST_F(PrefillUsageTest, NothingDownloadedReportsNothing) {
  CreateFieldStore();
  EXPECT_EQ(PrefillUsageRecords(), "");
}

TEST_F(PrefillUsageTest, AnUntouchedDownloadIsReportedInFull) {
  EXPECT_EQ(PrefillUsageRecords(),
            "CL5|CL0001|0|0|0|0|1|1|^"
            "CL6|CL0001|0|0|0|0|1|1|^"
            "CL22|CL0001|0|0|0|0|1|1|^"
            "CCTR|CCR0001|0|0|0|0|1|1|^"
            "BI|BI0001|0|0|0|1|1|1|^"    // one account, held jointly
            "MFD|MFD0001|0|0|1|0|1|1|^"  // one fund, held alone
            "SD|SD0001|0|0|1|0|1|1|^"
            // The claim is written when the baby bonus screens reach it: not yet.
            "BB|BB0001|0|1|0|0|0|0|^");
}

TEST_F(PrefillUsageTest, ChangedAndRemovedRowsAreCounted) {
  (*GetFieldLst(409))[1] = "150.00";              // the interest changed
  GetFieldLst(402)->clear();                       // the pension row deleted
  (*GetFieldLst(847))[1] = "S";                    // the other income moved to another category
  (*GetFieldLst(508))[3] = "1.00";                 // a franking credit changed
  LoadWorksheetRow(ManagedFundWorksheet, 1);
  SetFieldVal(711, 999);                           // the fund's income changed
  SaveWorksheetRow(ManagedFundWorksheet, 1);
  const std::string records = PrefillUsageRecords();
  for (const char* expected : {"CL5|CL0001|0|0|0|0|1|1|^", "CL6|CL0001|0|1|0|0|0|0|^", "CL22|CL0001|1|0|0|0|0|1|^",
                               "BI|BI0001|1|0|0|1|0|1|^", "MFD|MFD0001|1|0|1|0|0|1|^", "SD|SD0001|1|0|1|0|0|1|^"})
    EXPECT_NE(records.find(expected), std::string::npos) << expected << " in " << records;

  // Statements of the return without their link number are no longer the download's.
  DeleteWorksheetRow(ManagedFundWorksheet, 1);
  EXPECT_NE(PrefillUsageRecords().find("MFD|MFD0001|0|1|1|0|0|0|^"), std::string::npos);
}

TEST_F(PrefillUsageTest, AMedicareStatementIsReportedFirstAndAKeptDownloadThatNoLongerReadsIsLeftOut) {
  SetFieldStr(2035, "HIC123");
  ResetFieldAs(2013, dtList);
  SetFieldLst(2013, std::make_unique<StringList>(StringList{"1|77|Stmt|", "2||Jo|Cit||01.07.2006|30.06.2007|||",
                                                            "3|Medical|120.00|85.55|34.45|0|"}));
  const std::string records = PrefillUsageRecords();
  EXPECT_EQ(records.rfind("HIC|HIC123|0|", 0), 0u) << records;

  // Interest data that no longer reads is left out; the rest is still reported.
  (*GetFieldLst(2144))[0] = "BankInterest|broken|";
  const std::string without = PrefillUsageRecords();
  EXPECT_EQ(without.find("BI|"), std::string::npos);
  EXPECT_NE(without.find("SD|SD0001|"), std::string::npos);
}

}  // namespace prefillusagetest_cpp
}  // namespace ovix
