// An investor's return typed through the screens of items 10 to 17: two bank accounts,
// franked and unfranked dividends, a managed fund statement, a family trust's distribution,
// and a share sale with the trust's capital gain worked out in the capital gains module
// (the stand-in module leaves the worked-out return file behind). Then what follows the
// interview: the recompute, the estimate, the error pass, the lodgment file and the printed
// capital gains schedule.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/walk/ModuleStandIn.h"
#include "screens/walk/WalkStretches.h"
#include "shell/InterviewServices.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace investorreturntest_cpp {

using testing::InterviewDriver;

class InvestorReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.UseRealChecks();
    checkfixtures::FillPersonalDetails();
    SetFieldChecked(1073);  // no business: the simplified tax system question answered
    DataFileName = dir.path().toStdString() + "/INVESTOR.TAX";
    ASSERT_TRUE(module.Installed());

    d.Show(1301);
    testing::WalkInvestmentIncome(d);
    testing::WalkNoBusiness(d);

    // The file the module leaves: the return as it is now, with the module's work in it.
    module.Prime(testing::WorkOutShareSale);
    testing::WalkFarmDepositsAndCapitalGains(d);
    SettleDerivedFields();
  }
  void TearDown() override { DataFileName.clear(); }
  QTemporaryDir dir;
  testing::ModuleStandIn module{dir.path().toStdString(), testing::ModuleStandIn::kCapitalGains};
  InterviewDriver d;
  testing::FixedClock clock{checkfixtures::CheckDay()};
  testing::FakeSettings settings;  // a settings file that keeps the module's start noted
};

TEST_F(InvestorReturnTest, TheDerivedFieldsAndTheEstimate) {
  ASSERT_EQ(d.ScreenId(), 2201);
  // Interest and dividends as the tables total them; the fund's statement and the trust at
  // item 12; the fund's gain and the module's at item 17.
  const std::pair<int, Extended> amounts[] = {
      {73, 1234},   {75, 120},  {76, 3500}, {77, 1500}, {1551, 850},  {1553, 95.4L}, {1557, 300}, {1558, 600},
      {1568, 2000}, {152, 2850}, {174, 2800}, {169, 5600}, {96, 12004}};
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field, true), amount) << field;
  EXPECT_TRUE(IsNull(74));
  EXPECT_TRUE(FieldChecked(170)) << "label G: a CGT event";
  EXPECT_TRUE(WorksheetHasRows(469)) << "the schedule the module wrote";

  RunTaxEstimate();
  EXPECT_EQ(Round(GetFieldVal(661) * 100), 90060) << "15% of the $6,004 over the tax-free threshold";
  EXPECT_EQ(GetFieldVal(662), 0) << "no Medicare levy below the low-income threshold";
}

TEST_F(InvestorReturnTest, TheErrorPassFindsNoError) {
  // Item M2 comes later in the interview: no private hospital cover, no day free of the
  // surcharge.
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, ZeroMarker);
  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);
}

TEST_F(InvestorReturnTest, TheLodgmentFileMatchesTheGoldenFile) {
  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "investor");
}

TEST_F(InvestorReturnTest, ThePrintedCapitalGainsSchedule) {
  PrintSelection items;
  items.set(piCapitalGainsSchedule);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  ASSERT_EQ(CurrentReport->PageCount(), 4);
  const auto page = [](int n) {
    testing::RecordingCanvas canvas(false, 96);
    CurrentReport->DrawPage(n, &canvas, true, 1.0);
    return canvas.texts;
  };
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  const auto first = page(1);
  for (const char* text : {"Smith", "4000", "1000"}) EXPECT_TRUE(has(first, text)) << "page 1: " << text;
  const auto second = page(2);
  for (const char* text : {"5000", "2500"}) EXPECT_TRUE(has(second, text)) << "page 2: " << text;
  const auto third = page(3);
  EXPECT_TRUE(has(third, "2500")) << "page 3: the net capital gain";
}

}  // namespace investorreturntest_cpp
}  // namespace ovix::shell
