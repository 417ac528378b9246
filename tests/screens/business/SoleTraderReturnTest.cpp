// A sole trader's business return typed through the screens of items 14 and 15, then
// taken through what follows the interview: the recompute of the derived fields, the tax
// estimate, the error pass, the lodgment file and the printed business schedule.
#include <gtest/gtest.h>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/FieldDrawing.h"
#include "printing/XReport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/InterviewServices.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace {

using testing::InterviewDriver;

// The texts drawn on one page of the printed business schedule.
std::vector<std::string> PageTexts(TXReport& report, int page) {
  testing::RecordingCanvas canvas(false, 96);
  // Pages are numbered from 1.
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.texts;
}

// Matches a whole drawn text, so "20" is not found in "2007". It does not tell where on the page
// the text stands.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every test starts from the finished interview: SetUp fills the personal details, walks the
// business screens and settles the derived fields, so a changed answer in the walk can alter the
// figures expected in all the tests.
class SoleTraderReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the first screen is shown, so that the service is in place throughout the
    // walk.
    Services().recalculateDerivedFields = [] { RecalculateDerivedFields(); };
    checkfixtures::FillPersonalDetails();
    SetFieldChecked(1072);  // carrying on a business, not in the STS
    d.Show(1701);
    testing::WalkBusiness(d);
    SettleDerivedFields();
  }
  InterviewDriver d;
  // As a member it is constructed before SetUp runs and lasts until the test is over.
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

TEST_F(SoleTraderReturnTest, TheDerivedFieldsAndTheEstimate) {
  ASSERT_EQ(d.ScreenId(), 1901);
  // The figures depend on one another: 5000 + 80000 gives 85000 in 300; 10000 + 2000 + 3000 gives
  // 15000 in 350; the difference is the 70000 in 164. Adding back the deferred loss of 2500 gives
  // 72500 in 79 and 96.
  const std::pair<int, Extended> amounts[] = {
      {289, 5000},  {166, 1000}, {498, 80000}, {297, 80000}, {300, 85000}, {316, 10000},
      {340, 2000},  {1466, 3000}, {350, 15000}, {1237, 70000}, {164, 70000}, {2217, 2500},
      {391, 2500},  {392, 2500}, {79, 72500},  {96, 72500},  {365, 1500},  {377, 20}};
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field, true), amount) << field;
  EXPECT_EQ(GetFieldStr(2128), "04221");
  // 233 - 6 is field 227, the description of the first activity in item 15.
  EXPECT_EQ(GetFieldStr(233 - 6), "Carpentry services");
  EXPECT_EQ(GetFieldVal(231), 4242);
  EXPECT_EQ(GetFieldStr(228), "S");
  EXPECT_EQ(GetFieldStr(229), "8");
  EXPECT_EQ(GetFieldVal(1339), 2500);

  RunTaxEstimate();
  // 15% of the 19000 between 6000 and 25000 is 2850, and 30% of the remaining 47500 is 14250.
  EXPECT_EQ(GetFieldVal(661), 17100) << "tax on a taxable income of $72,500";
  // 1.5% of 72500.
  EXPECT_EQ(GetFieldVal(662), 1087.5L) << "Medicare levy";
  EXPECT_EQ(GetFieldVal(668), 1000) << "credit for the tax withheld under the voluntary agreement";
}

TEST_F(SoleTraderReturnTest, TheErrorPassFindsNothingInTheBusinessItems) {
  ResetFieldAs(2008, dtCheckBox);  // item 13 answered: no personal services income
  SetFieldChecked(2008);
  RunErrorEdits(false);
  std::vector<std::string> business;
  // The two lists run in parallel: the screen id at an index belongs to the message at the same
  // index.
  for (std::size_t i = 0; i < ValidationMessages.size(); ++i) {
    const int screen = ValidationScreenIds[i];
    // Messages of other screens are passed over, because the fixture fills in only the personal
    // details and the business items.
    if (screen == 219 || (screen >= 1601 && screen < 1900)) business.push_back(ValidationMessages[i]);
  }
  EXPECT_EQ(business, std::vector<std::string>{});
  const StringList* schedule = GetFieldLst(600);
  ASSERT_NE(schedule, nullptr);
  // One payer takes six consecutive strings; the 1000 and 5000 are the amounts also found in
  // fields 166 and 289.
  EXPECT_EQ(*schedule, (StringList{"B", "12004044937", "1000", "5000", "V", "BUILDCO PTY LTD"}));
}

TEST_F(SoleTraderReturnTest, TheLodgmentFileMatchesTheGoldenFile) {
  // The whole text is compared, so a changed answer in the walk or in the personal details shows
  // up here too.
  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "soletrader");
}

TEST_F(SoleTraderReturnTest, ThePrintedBusinessSchedule) {
  // Set before the script pages are added and drawn, so that it is there for markup that refers to
  // it.
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  TXReport report;
  report.ShowEdits = false;
  report.OnDrawField = ReportDrawField;
  report.UnitFactor = 0.1;
  report.SetPaperSize(9, 0, 0);
  report.AddScriptPages("BUSINESS", 1, false, 4);
  // Stops the test here if a page is missing, as pages 1 to 4 are drawn below.
  ASSERT_EQ(report.PageCount(), 4);
  const auto first = PageTexts(report, 1);
  for (const char* text : {"Plumbing services", "4221", "2", "CITIZEN PLUMBING", "5 Pipe Street", "Hall", "ACT", "2618"})
    EXPECT_TRUE(Has(first, text)) << "page 1: " << text;
  const auto second = PageTexts(report, 2);
  for (const char* text : {"5000", "80000", "10000"}) EXPECT_TRUE(Has(second, text)) << "page 2: " << text;
  const auto third = PageTexts(report, 3);
  for (const char* text : {"B", "2000", "3000", "15000", "70000", "1500", "800", "20"})
    EXPECT_TRUE(Has(third, text)) << "page 3: " << text;
  const auto fourth = PageTexts(report, 4);
  // Item 15 is on the last page, with the same description, code, type and loss that the first
  // test reads from the fields.
  for (const char* text : {"Carpentry services", "4242", "S", "8", "2500"}) EXPECT_TRUE(Has(fourth, text)) << "page 4: " << text;
}

}  // namespace
}  // namespace ovix::shell
