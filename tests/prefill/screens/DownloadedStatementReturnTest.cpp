// A taxpayer's return with the downloads of this program, walked through the interview
// against the stand-in Fiscora: from item T10's "Medicare FTS" through the verification,
// the Medicare branch's registration form and the password to the card screen, the
// statement downloaded into the medical expenses table and printed with its guide; then
// the pre-fill download, whose child care details reach the 30% child care tax rebate and
// the estimate.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "calc/TaxEstimate.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/TextVariables.h"
#include "prefill/screens/MedicareBranchFixture.h"

namespace ovix::shell {
namespace downloadedstatementreturntest_cpp {

class DownloadedStatementReturnTest : public medicarebranchtest::MedicareBranchTest {
 protected:
  void SetUp() override {
    MedicareBranchTest::SetUp();
    TVariableManager::ResetVariables();
    // A resident on $30,000 with hospital cover all year, who has not lodged before.
    SetFieldChecked(2);
    SetFieldLst(404, std::make_unique<StringList>(StringList{"", "First Co", "30000", "", "", "", "0", ""}));
    SetFieldChecked(120);
    // The return was saved once: the pre-fill download saves it again.
    folder = std::filesystem::temp_directory_path() / ("ovix-downloadedstatement-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "returns");
    platform::SetWorkFolder((folder / "work").string());
    SetFieldInt(2213, 28);
    SetFieldInt(2224, 1);
    DataFileName = (folder / "returns" / "citizen.tax").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    CurrentReport.reset();
    DataFileName.clear();
    platform::SetWorkFolder("");
    std::filesystem::remove_all(folder);
    MedicareBranchTest::TearDown();
  }
  static std::string PageText(int page) {
    std::string all;
    for (const std::string& t : testing::DrawnTexts(*CurrentReport, page)) all += t + "\n";
    return all;
  }

  std::filesystem::path folder;
};

TEST_F(DownloadedStatementReturnTest, StatementAndChildCareDetailsReachTheReturn) {
  // Item T10: the statement downloaded through the Medicare branch of the wizard.
  d.Show(6301);
  testing::WalkMedicareStatementDownload(d);
  ASSERT_EQ(d.ScreenId(), 6401) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(8), "2");
  EXPECT_TRUE(MedicareDownloadPassword.empty());
  EXPECT_EQ(List(500).size(), 20u) << "four services and the taxpayer's bill";
  // Net expenses of $269 downloaded and $2,200 typed: 20% of what is over $1,500, in
  // whole dollars.
  EXPECT_EQ(GetFieldVal(221), 194);

  // The statement prints with its guide.
  PrintSelection statement;
  statement.set(static_cast<std::size_t>(piMedicareStatement));
  BuildPrintReport(statement, {});
  ASSERT_EQ(CurrentReport->PageCount(), 3);
  EXPECT_NE(PageText(1).find("Medicare financial tax statement - Jo Citizen (4021)"), std::string::npos);
  EXPECT_NE(PageText(1).find("Specialist"), std::string::npos);
  EXPECT_NE(PageText(2).find("Guide to your Medicare financial tax statement"), std::string::npos);
  EXPECT_NE(PageText(3).find("The net medical expenses tax offset"), std::string::npos);

  // The pre-fill download, verified already: the password again, then Download.
  Scenario("childcare=1;only=CCR;dated=20/07/2007");
  d.Show(310);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 318) << LastMessage();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 319) << LastMessage();
  Named<QLineEdit>("edtPIC")->setText(platform::qt::ToQt(probe.Password(testing::TestTfn)));
  Named<QPushButton>("btnLodge")->click();
  d.Settle();
  unsetenv("FISCORA_PEER_SCENARIO");
  ASSERT_EQ(d.ScreenId(), 324) << LastMessage();
  EXPECT_EQ(GetFieldInt(2082), 1);

  // Item T6 opens on the downloaded table; the child's fees were higher than the office
  // knew.
  d.Show(2801);
  ASSERT_EQ(d.ScreenId(), 2806);
  ASSERT_EQ(d.ScreenClass(), "TfmEditCCB");
  auto* ccb = ChildOfType<TXGrid>(d.Screen(), "grdCCB");
  ASSERT_NE(ccb, nullptr);
  EXPECT_EQ(ccb->Cell(0, 1), "Sam Lee Citizen");
  EXPECT_EQ(ccb->Cell(3, 1), "1209");
  ccb->setCurrentCell(0, 1);
  ccb->SetCell(1, 1, "6000");
  ccb->AcceptCurrentCell();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2807);
  EXPECT_EQ(List(2076), (StringList{"Sam Lee Citizen", "6000", "1201", "1440"}));
  EXPECT_EQ(GetFieldVal(2073), 1440);
  EXPECT_TRUE(FieldChecked(2106)) << "the next download rebuilds the table";
  RunTaxEstimate();
  // The low income offset of $400, the medical expenses offset and the rebate, all within
  // the tax of $4,350.
  EXPECT_NEAR(GetFieldVal(692), 400 + 194 + 1440, 1e-9);
  EXPECT_NEAR(GetFieldVal(2097), 1440, 1e-9);
}

}  // namespace downloadedstatementreturntest_cpp
}  // namespace ovix::shell
