// A new return pre-filled through the interview: the taxpayer walks from the spouse and
// refund questions to the pre-fill offer, proves their identity to the stand-in Fiscora,
// receives a password and downloads their government payments, bank interest and share
// dividends. The rows appear in the tables marked as downloaded, the estimate takes them
// in, and the printed download pages show them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "prefill/PrefillUsage.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "shell/ChildForm.h"
#include "store/Dates.h"
#include "store/Rounding.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PeerConnection.h"

namespace ovix::shell {
namespace prefilledreturntest_cpp {

namespace fs = std::filesystem;
using testing::InterviewDriver;

class PrefilledReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first-time lodger; of the pre-fill sources only Centrelink, the bank and the
    // share registry hold data for the year.
    setenv("FISCORA_PEER_SCENARIO", "firsttime=1;only=CL,BI,SD;dated=20/07/2007", 1);
    testing::ConnectInterviewToPeer(settings, prompt);
    folder = fs::temp_directory_path() / ("ovix-prefilledreturn-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    d.UseRealChecks();
    // The personal details typed on the screens before the spouse question.
    testing::RegisteringTaxpayer();
    SetFieldChecked(2);  // an Australian resident
    // Item M2, later in the interview: no day liable to the Medicare levy surcharge.
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, 365);
    DataFileName = (folder / "CITIZEN.TAX").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    testing::DisconnectInterviewFromPeer();
    DataFileName.clear();
    fs::remove_all(folder);
  }
  void ExpectScreen(int id) {
    ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
  }
  // From the spouse question through the wizard's download to the first income item.
  void WalkToTheDownload() {
    d.Show(230);
    d.No();  // no spouse
    ExpectScreen(226);
    d.Yes();
    ExpectScreen(227);
    d.Type(35, "062000");
    d.Type(36, "12345678");
    d.Type(37, "J M Citizen");
    d.Next();
    ExpectScreen(310);
    d.Yes();  // pre-fill the return
    ExpectScreen(311);
    d.Next();
    ExpectScreen(313);  // first-time lodger
    d.Next();
    ExpectScreen(317);  // the new password
    d.Next();
    ExpectScreen(319);
    auto* download = d.Screen()->findChild<QPushButton*>("btnLodge");
    ASSERT_NE(download, nullptr);
    download->click();
    d.Settle();
    ExpectScreen(324);
    d.Next();
    ExpectScreen(401);  // on with the income items
  }
  static Extended Estimated(int field) {
    SettleDerivedFields();
    RunTaxEstimate();
    return GetFieldVal(field, true);
  }
  // The fields (and worksheets) whose text holds `secret`.
  static std::vector<int> StoreHolding(const std::string& secret) {
    std::vector<int> out;
    for (int f = 1; f <= MaxFieldNumber; ++f) {
      const std::string text =
          GetFieldType(f) == dtWorksheet ? WorksheetDumpText(f - WorksheetFieldBase) : FieldAsText(f);
      if (text.find(secret) != std::string::npos) out.push_back(f);
    }
    return out;
  }
  // The texts drawn on the printed pages of the chosen items.
  static std::vector<std::string> PrintedTexts(std::initializer_list<PrintItem> chosen) {
    PrintSelection items;
    for (PrintItem item : chosen) items.set(item);
    BuildPrintReport(items, {});
    std::vector<std::string> texts;
    if (!CurrentReport) return texts;
    for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
      testing::RecordingCanvas canvas(false, 96);
      CurrentReport->DrawPage(p, &canvas, true, 1.0);
      texts.insert(texts.end(), canvas.texts.begin(), canvas.texts.end());
    }
    return texts;
  }

  fs::path folder;
  InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  testing::PeerProbe probe;
  testing::FixedClock clock{static_cast<double>(dates::EncodeDate(2007, 7, 21))};
};

TEST_F(PrefilledReturnTest, DownloadedPaymentsInterestAndDividendsReachTheEstimateAndThePrintedPages) {
  EXPECT_EQ(Estimated(695), 0);
  EXPECT_EQ(Estimated(91), 0) << "nothing to pay, nothing refunded";
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());

  // The rows, each with "Y" in its Downloaded cell; the other sources brought nothing.
  const std::pair<int, StringList> tables[] = {
      {401, {"NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007", "5230", "412", "Y", "0"}},
      {402, {"AGE PENSION from 01/07/2006 to 31/12/2006", "3100", "0", "Y", "0"}},
  };
  for (const auto& [field, rows] : tables) {
    ASSERT_NE(GetFieldLst(field), nullptr) << field;
    EXPECT_EQ(*GetFieldLst(field), rows) << field;
  }
  const StringList* interest = GetFieldLst(409);
  ASSERT_NE(interest, nullptr);
  ASSERT_EQ(interest->size(), 8u);
  EXPECT_EQ((*interest)[0].rfind("Harbour Bank", 0), 0u) << (*interest)[0];
  EXPECT_EQ((*interest)[3], "Y");
  const StringList* dividends = GetFieldLst(508);
  ASSERT_NE(dividends, nullptr);
  ASSERT_EQ(dividends->size(), 12u);
  EXPECT_EQ((*dividends)[0], "Coastal Mining Ltd X0012345678");
  EXPECT_EQ((*dividends)[5], "Y");
  EXPECT_TRUE(CentrelinkDataDownloaded());
  EXPECT_TRUE(BankInterestDataDownloaded());
  EXPECT_TRUE(SharesDataDownloaded());
  EXPECT_FALSE(ManagedFundsDataDownloaded());
  EXPECT_FALSE(WorksheetHasRows(799)) << "no managed fund statement came";
  EXPECT_EQ(GetFieldStr(2205), "No data available");

  // Item 5 and 6 totals, the interest and the dividends, and the estimate with them.
  EXPECT_EQ(GetFieldVal(65, true), 5230);
  EXPECT_EQ(GetFieldVal(73, true), 122.80L);
  EXPECT_EQ(GetFieldVal(76, true), 420);
  EXPECT_EQ(GetFieldVal(77, true), 180);
  EXPECT_EQ(Estimated(695), 9052.80L) << "5,230 + 3,100 + 122.80 + 420 + 180";
  EXPECT_EQ(Round(Estimated(661) * 100), 45792) << "15% of the $3,052.80 over the tax-free threshold";
  // The low income offset takes the tax; the tax withheld and the franking credit come back.
  EXPECT_EQ(Estimated(91), -592);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");

  // The usage records of the lodgment count every downloaded record as kept.
  EXPECT_NE(PrefillUsageRecords(), "");

  // The password was used for its request and is in neither the return nor its file.
  const std::string password = probe.Password(testing::TestTfn);
  ASSERT_EQ(password.size(), 16u);
  EXPECT_EQ(StoreHolding(password), std::vector<int>{});
  SetFieldStr(1, "");
  EnteredTFN = testing::TestTfn;
  ASSERT_EQ(LoadReturnFile(DataFileName), rfOk) << "the status screen saved the download";
  EnteredTFN.clear();
  ASSERT_NE(GetFieldLst(409), nullptr);
  EXPECT_EQ(StoreHolding(password), std::vector<int>{});

  // The download pages print the downloaded rows.
  const auto texts = PrintedTexts({piCentrelink, piBankInterest, piShares});
  const auto printed = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  for (const char* part : {"NEWSTART ALLOWANCE", "AGE PENSION", "Harbour Bank", "Coastal Mining Ltd"})
    EXPECT_TRUE(printed(part)) << part;
}

}  // namespace prefilledreturntest_cpp
}  // namespace ovix::shell
