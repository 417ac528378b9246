// A couple with two children claims the Family Tax Benefit and the child care tax rebate:
// the rebate typed through item T6 with its unused part transferred to the wife, the claim
// made in the family module (the stand-in module leaves the claim's answers behind): Amy
// lives with them all year, Ben from 1 January 2007, and Pat pays maintenance to the
// husband for the first half of the year. Then what the program makes of it: the claim's
// worksheets, the error pass, the printed claim and transfer agreement and the lodgment
// file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyProfiles.h"
#include "calc/RecomputeAll.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "platform/LibraryFolder.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ModuleLibraries.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace familyclaimreturntest_cpp {

using namespace familytest;

// What the family module leaves in the return.
void WriteTheClaim() {
  for (int f : {1246, 1247, 1248}) {  // the claimant's income questions answered
    ResetFieldAs(f, dtCurrency);
    SetFieldVal(f, ZeroMarker);
  }
  AddSpouse("Jane", {{712, std::string("Citizen")},
                     {713, std::string("Jane")},
                     {714, std::string("Mary")},
                     {715, std::string("01/03/1972")},
                     {717, Number{20000}},
                     {723, std::string("876543210")},
                     {726, Check{}},
                     {1100, std::string("12 MAIN ST")},
                     {1102, std::string("SYDNEY")},
                     {1103, std::string("NSW")},
                     {1104, std::string("2000")}});
  familytest::SetList(1250, {"Jane", "01/07/2006", "30/06/2007", ""});
  AddDependant("Amy", "01/03/2001", {{741, std::string("Citizen")}, {711, std::string("Amy")}, {736, Check{}}});
  AddDependant("Ben", "20/10/2004",
               {{741, std::string("Citizen")},
                {711, std::string("Ben")},
                {735, Check{}},
                {715, Number{1}},
                {732, StringList{"01/01/2007", std::string(ftbevent::BecameResident), ""}}});
  familytest::SetList(1264, {"Pat"});
  familytest::SetList(1261, {"Pat", "01/07/2006", "31/12/2006", "1840"});
  ResetWorkingFields();
}

class FamilyClaimReturnTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    lodgment::vrxtest::ResetWriterState();
    RegisterReviewItems();
    offsettest::OffsetReturnPersonalDetails("14/02/1970");
    SetFieldStr(8, "JOHN PAUL");
    SetFieldStr(580, "JANE");
    SetFieldStr(263, "JANE");
    SetFieldStr(265, "01/03/1972");
    SetFieldChecked(266);  // the wife all year
    ResetFieldAs(38, dtNumeric);
    SetFieldVal(38, 6121);
    SetFieldStr(39, "SHOP ASSISTANT");
    lodgment::vrxtest::SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", "60000", "", "", "", "12000", ""});
    // The family module, installed in a libraries folder of the test's own.
    QDir(dir.path()).mkdir("lib");
    platform::SetLibraryFolder(dir.path().toStdString() + "/lib");
    ASSERT_TRUE(QFile::copy(OVIX_MODULE_PEER, dir.path() + "/lib/ovixFTB.so"));
    DataFileName = dir.path().toStdString() + "/FAMILY.TAX";
    SettleDerivedFields();

    d.Show(2801);
    testing::WalkChildCareRebateWithTransfer(d);
    ASSERT_EQ(d.ScreenId(), 7910);

    // The file the module leaves: the return as it is now, with the claim in it.
    const std::string worked = dir.path().toStdString() + "/worked.tax";
    TOpenReturnSnapshot before;
    before.Take();
    WriteTheClaim();
    SaveReturnFile(worked);
    before.Restore();
    ASSERT_FALSE(WorksheetHasRows(FtbDependantKind));
    setenv("OVIX_MODULE_SCENARIO", ("copy=" + worked + ";next=7901").c_str(), 1);

    d.Show(7801);
    testing::WalkFamilyTaxBenefitQuestion(d);
    ASSERT_EQ(d.ScreenId(), 7901) << "back from the module at HELP and SFSS";
    SettleDerivedFields();
    // Item M2, earlier in the interview: no hospital cover, no day free of the surcharge,
    // the wife's taxable income of $20,000.
    SetFieldChecked(119);
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, ZeroMarker);
    ResetFieldAs(270, dtCurrency);
    SetFieldVal(270, 20000);
  }
  void TearDown() override {
    unsetenv("OVIX_MODULE_SCENARIO");
    platform::SetLibraryFolder({});
    ResetModuleState();
    DataFileName.clear();
    CurrentReport.reset();
    lodgment::vrxtest::ResetWriterState();
  }
  QTemporaryDir dir;
  testing::FixedClock clock{checkfixtures::CheckDay()};
  testing::FakeSettings settings;  // a settings file that keeps the module's start noted
};

TEST_F(FamilyClaimReturnTest, TheClaimsWorksheetsFollowTheFamilyDayByDay) {
  EXPECT_EQ(WorksheetMaxRowKey(FtbDependantKind), 2) << "the module's claim read back";
  ASSERT_TRUE(PrepareFTBWorksheets());
  // One profile with Jane all year: Amy counts every day, Ben from 1 January.
  ASSERT_EQ(WorksheetMaxRowKey(FtbProfileKind), 1);
  EXPECT_EQ(RowText(FtbProfileKind, 1, 711), "01/07/2006");
  EXPECT_EQ(RowText(FtbProfileKind, 1, 712), "30/06/2007");
  EXPECT_EQ(RowText(FtbProfileKind, 1, 713), "1");
  EXPECT_EQ(RowList(FtbProfileKind, 1, 715), (StringList{"1", "01/07/2006", "30/06/2007", "", "100",  //
                                                         "2", "01/01/2007", "30/06/2007", "", "100"}));
  // Pat's maintenance: $10 a day for the 184 days to 31 December, to the husband.
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 719), (StringList{"1", "1840"}));
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 720), (StringList{"1", "01/07/2006", "31/12/2006"}));
  EXPECT_EQ(RowText(FtbSpouseKind, 1, 1109), "X") << "Jane is the spouse on 30 June";
}

TEST_F(FamilyClaimReturnTest, TheErrorPassFindsNoError) {
  ASSERT_TRUE(PrepareFTBWorksheets());  // as the review section does before its checks
  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);
}

TEST_F(FamilyClaimReturnTest, TheClaimAndTheTransferAgreementPrintWithTheReturnsFigures) {
  PrintSelection items;
  items.set(piFamilyTaxBenefit);
  items.set(piChildCareTransfer);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  std::vector<std::string> pages;
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) pages.push_back(CurrentReport->PageLayout(p));
  EXPECT_EQ(pages, (std::vector<std::string>{"FTB1", "FTB2", "FTB3", "FTB4", "FTB5", "FTB6", "FTB7", "FTB9", "Trelk"}));
  const auto shows = [](int page, const char* text) { return testing::PageShows(*CurrentReport, page, text); };
  EXPECT_TRUE(shows(1, "CITIZEN"));
  EXPECT_TRUE(shows(1, "14/02/1970"));
  EXPECT_TRUE(shows(2, "Jane Mary"));
  EXPECT_TRUE(shows(4, "Amy"));
  EXPECT_TRUE(shows(4, "Ben"));
  EXPECT_TRUE(shows(4, "20/10/2004"));
  EXPECT_TRUE(shows(6, "01/01/2007")) << "Ben's period in the family profile";
  EXPECT_TRUE(shows(9, "JANE")) << "the spouse of the transfer, her given names";
  EXPECT_TRUE(shows(9, "CITIZEN")) << "and her family name";
  EXPECT_TRUE(shows(9, "876 543 210"));
  EXPECT_TRUE(shows(9, "123 456 782"));
}

TEST_F(FamilyClaimReturnTest, TheLodgmentFileMatchesTheGoldenFile) {
  ASSERT_TRUE(PrepareFTBWorksheets());  // the review section before the lodgment
  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "familyclaim");
}

}  // namespace familyclaimreturntest_cpp
}  // namespace ovix::shell
