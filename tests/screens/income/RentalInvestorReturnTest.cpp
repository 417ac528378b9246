// A return with foreign income, two rental properties and a life insurance bonus typed
// through the screens of items 18 to 22, then taken through what follows the interview:
// the recompute of the derived fields, the tax estimate with its foreign tax credit, the
// error pass, the lodgment file and the printed rental property schedules.
#include <gtest/gtest.h>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/FieldDrawing.h"
#include "printing/PrintHelpers.h"
#include "printing/XReport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/InterviewServices.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace rentalinvestorreturntest_cpp {

using testing::InterviewDriver;

std::vector<std::string> PageTexts(TXReport& report, int page) {
  testing::RecordingCanvas canvas(true, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.Texts();
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class RentalInvestorReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services().recalculateDerivedFields = [] { RecalculateDerivedFields(); };
    checkfixtures::FillPersonalDetails();
    d.Show(2201);
    testing::WalkForeignRentAndOtherIncome(d);
    SettleDerivedFields();
  }
  void TearDown() override { CurrentReport.reset(); }
  InterviewDriver d;
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

TEST_F(RentalInvestorReturnTest, TheDerivedFieldsAndTheEstimate) {
  ASSERT_EQ(d.ScreenId(), 2701);
  const std::pair<int, Extended> amounts[] = {
      // Item 18: label K, the CFC's attributed income.
      {180, 3000}, {1462, 3000}, {416, 3000},
      // Item 19: labels E, L and O; the pension is "other" foreign income with its tax.
      {970, 12000}, {187, 12000}, {434, 12000}, {435, 1800}, {1321, 12000}, {1427, 1800},
      {1322, 3000},  // the CFC income carries no foreign tax credit
      // Item 20: the two properties.
      {195, 28100}, {196, 9000}, {197, 1500}, {198, 3100}, {199, 14500},
      // Item 21 and taxable income.
      {200, 2500}, {96, 32000}};
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field, true), amount) << field;
  EXPECT_EQ(GetFieldStr(188), "P");
  EXPECT_EQ(GetFieldStr(201), "A");
  EXPECT_TRUE(FieldChecked(179)) << "the CFC answer follows the amount";
  EXPECT_TRUE(FieldChecked(193)) << "no foreign assets";

  // The house: its plant from the dishwasher's worksheet (group 180).
  ASSERT_EQ(WorksheetMaxRowKey(4), 2);
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldStr(710), "12 Harbour Street");
  EXPECT_EQ(GetFieldVal(725), 200) << "$1,000 over five years, the whole year";
  EXPECT_TRUE(FieldChecked(741));
  EXPECT_EQ(GetFieldVal(744), 180);
  EXPECT_EQ(GetFieldVal(740), 7500);
  SaveWorksheetRow(4, 1);
  LoadWorksheetRow(4, 2);
  EXPECT_EQ(GetFieldVal(740), 7000);
  EXPECT_FALSE(FieldChecked(741));
  SaveWorksheetRow(4, 2);
  ResetWorkingFields();

  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(661), 4950) << "tax on a taxable income of $32,000";
  EXPECT_EQ(GetFieldVal(662), 480) << "Medicare levy";
  EXPECT_EQ(GetFieldVal(679), 320) << "low income tax offset";
  EXPECT_EQ(GetFieldVal(691), 1800) << "the foreign tax on the pension is below its limit";
}

TEST_F(RentalInvestorReturnTest, TheErrorPassFindsNothingInItems18To22) {
  RunErrorEdits(false);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < ValidationMessages.size(); ++i) {
    const int screen = ValidationScreenIds[i];
    if (screen >= 2201 && screen <= 2701) found.push_back(ValidationMessages[i]);
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

TEST_F(RentalInvestorReturnTest, TheLodgmentFileMatchesTheGoldenFile) {
  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "rentalinvestor");
}

TEST_F(RentalInvestorReturnTest, ThePrintedRentalPropertySchedules) {
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  CurrentReport = std::make_shared<TXReport>();
  CurrentReport->OnDrawField = ReportDrawField;
  CurrentReport->ShowEdits = false;
  CurrentReport->UnitFactor = 0.1;
  PrintWorksheetRows(4, "RENT");
  ASSERT_EQ(CurrentReport->PageCount(), 2) << "a page for each property";
  const auto house = PageTexts(*CurrentReport, 1);
  for (const char* text : {"Rental property schedule 2007", "12 Harbour Street", "Hall", "ACT", "2618", "01/07/2004",
                           "52", "18200", "300", "18500", "1200", "200", "600", "9000", "11000", "7500"})
    EXPECT_TRUE(Has(house, text)) << "the house: " << text;
  const auto flat = PageTexts(*CurrentReport, 2);
  for (const char* text : {"5 Hill Road", "Braddon", "2612", "15/01/2007", "24", "9600", "700", "400", "1500", "2600",
                           "7000"})
    EXPECT_TRUE(Has(flat, text)) << "the flat: " << text;
  EXPECT_FALSE(Has(flat, "12 Harbour Street"));
}

}  // namespace rentalinvestorreturntest_cpp
}  // namespace ovix::shell
