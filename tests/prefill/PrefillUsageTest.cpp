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
  ListFieldStrings(409)[1] = "150.00";              // the interest changed
  ListFieldStrings(402).clear();                       // the pension row deleted
  ListFieldStrings(847)[1] = "S";                    // the other income moved to another category
  ListFieldStrings(508)[3] = "1.00";                 // a franking credit changed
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
  ListFieldStrings(2144)[0] = "BankInterest|broken|";
  const std::string without = PrefillUsageRecords();
  EXPECT_EQ(without.find("BI|"), std::string::npos);
  EXPECT_NE(without.find("SD|SD0001|"), std::string::npos);
}

// The other income table's comparison: each payment finds the first row of its key (cut to
// 36 characters), wherever it stands, and is changed when its category or whole dollars differ.
TEST(OtherIncomeRowComparerTest, EachPaymentFindsTheFirstRowOfItsKey) {
  const TCentrelinkDownloadParser payments(
      "7|DISABILITY SUPPORT PENSION PAYMENT|2006/07/01|2007/06/30|5230.50|412.99|0.00|0.00|DSP|\r\n"
      "8|SICKNESS|2006/07/01|2006/12/31|3100.99|0|0|0|SA|");
  const std::string cut = "DISABILITY SUPPORT PENSION PAYMENT f";  // 36 characters of its key
  const std::string key2 = "SICKNESS from 01/07/2006 to 31/12/2006";
  struct Case {
    const char* name;
    StringList rows;
    int changed, missing;
  };
  const Case cases[] = {
      {"both as downloaded", {cut, "O", "5230", "0", "0", key2.substr(0, 36), "O", "3100", "0", "0"}, 0, 0},
      {"in another order, among others",
       {"x", "O", "1", "0", "0", key2.substr(0, 36), " O ", " 3100 ", "0", "0", cut, "O", "5230", "0", "0"},
       0, 0},
      {"a key twice: its first row counts",
       {cut, "S", "5230", "0", "0", cut, "O", "5230", "0", "0", key2.substr(0, 36), "O", "3100", "0", "0"},
       1, 0},
      {"the whole key is not the table's", {cut + "rom 01/07/2006", "O", "5230", "0", "0"}, 0, 2},
      {"a later row cut short", {cut, "O", "5231", "0", "0", key2.substr(0, 36), "O"}, 1, 0},
      {"no rows", {}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int changed = -1, missing = -1;
    payments.CountDifferences(&c.rows, changed, OtherIncomeRowComparer(), missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, c.missing);
  }
  int changed = -1, missing = -1;
  payments.CountDifferences(nullptr, changed, OtherIncomeRowComparer(), missing);
  EXPECT_EQ(missing, 2);
}

}  // namespace prefillusagetest_cpp
}  // namespace ovix
