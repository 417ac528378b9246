// An electrician's depreciating assets typed through the screens: a rental property with
// a hot water system written down on the property's worksheet, a laptop and a drill at
// item D5 and a low-value pool at D6; and what the rest of the program makes of them: the
// worksheet totals, the recompute of the derived fields, the estimate, the error pass, the
// lodgment file and the printed depreciation worksheets. The walk up to the rent item is
// not typed here: the test starts on it with the earlier answers in the return.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {
namespace depreciationwalktest_cpp {

void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// What the personal details and the income items before rent leave: a resident
// electrician born in 1972 with one employer, living at his postal address.
void ElectricianBeforeRent() {
  SetFieldStr(997, "11110047");
  SetFieldStr(1, "123 456 782");
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(6, "MR");
  SetFieldStr(7, "CITIZEN");
  SetFieldStr(576, "JOHN");
  for (int home : {0, 10}) {
    SetFieldStr(11 + home, "12 MAIN ST");
    SetFieldStr(13 + home, "SYDNEY");
    SetFieldStr(14 + home, "NSW");
    SetFieldStr(15 + home, "2000");
  }
  SetFieldStr(27, "20/03/1972");
  SetFieldStr(28, "02");
  SetFieldStr(29, "9999 0000");
  SetFieldChecked(1079);  // not in the simplified tax system
  // Item M2, later on: no private hospital cover, no day free of the surcharge.
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, ZeroMarker);
  ResetFieldAs(38, dtNumeric);
  SetFieldVal(38, 4411);
  SetFieldStr(39, "ELECTRICIAN");
  SetList(404, {"51 824 753 556", "ACME PTY LTD", "60000", "", "", "", "13000", ""});
}

void Expect(const InterviewDriver& d, int screen) { ASSERT_EQ(d.ScreenId(), screen); }

// One asset on the decline in value worksheet: method 745 (prime cost) or 1115
// (diminishing value).
void TypeAsset(InterviewDriver& d, const char* name, const char* acquired, const char* cost, int method,
               const char* life);

template <class T>
T* Named(const InterviewDriver& d, const char* name) {
  return d.Screen()->findChild<T*>(name);
}

void AssetType(const InterviewDriver& d, const char* type) {
  auto* combo = Named<QComboBox>(d, "AssetTypeComboBox");
  const int index = combo->findText(type);
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

void TypeAsset(InterviewDriver& d, const char* name, const char* acquired, const char* cost, int method,
               const char* life) {
  d.Type(710, name);
  d.Type(711, acquired);
  AssetType(d, "Other than motor vehicles");
  d.Type(746, cost);
  d.Toggle(method);
  d.Type(1120, life);
}

// Every text drawn on the pages of a report.
std::vector<std::string> ReportTexts(TXReport& report) {
  std::vector<std::string> all;
  for (int page = 1; page <= report.PageCount(); ++page) {
    RecordingCanvas canvas(false, 96);
    report.DrawPage(page, &canvas, true, 1.0);
    all.insert(all.end(), canvas.texts.begin(), canvas.texts.end());
  }
  return all;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  for (const auto& t : texts) {
    if (t.find(text) != std::string::npos) return true;
  }
  return false;
}

class DepreciationWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    ResetFileState();
    FormType = 1;
  }
  void TearDown() override { ResetFileState(); }
  InterviewDriver d;
};

TEST_F(DepreciationWalkTest, AnElectriciansRentalPropertyToolsAndLowValuePool) {
  d.UseRealChecks();
  ElectricianBeforeRent();

  // Item 20: a house let all year, its hot water system on the property's worksheet.
  d.Show(2401);
  d.Yes();
  Expect(d, 2402);
  d.Next();
  Expect(d, 2403);
  d.Type(710, "3 Ocean St");
  d.Type(712, "Hall");
  d.Type(713, "ACT");
  d.Type(714, "2618");
  d.Type(715, "01/07/2004");
  d.Type(716, "52");
  d.Type(717, "15600");
  d.Type(724, "1200");  // council rates
  d.Type(728, "9000");  // interest
  d.Type(733, "400");   // repairs
  Named<QPushButton>(d, "btnDepreciation")->click();
  d.Settle();
  Expect(d, 2404);
  EXPECT_EQ(d.Title(), "Depreciation - Rental Property");
  // Diminishing value over 12 years; the effective life is not self-assessed.
  TypeAsset(d, "Hot water system", "01/01/2007", "1200", 1115, "12");
  d.Toggle(1128);
  d.Next();
  Expect(d, 2406);
  EXPECT_EQ(GetFieldVal(929), 99);  // 16.67 % of 1,200 for 181 days
  d.No();
  Expect(d, 2403);
  EXPECT_EQ(GetFieldVal(725), 99) << "(I) from the worksheet";
  d.Next();
  Expect(d, 2407);
  d.No();
  Expect(d, 2501);

  // Item D5: union fees, and a laptop and a drill on decline in value worksheets.
  d.Show(4001);
  d.Yes();
  Expect(d, 4002);
  FillGrid(Named<shell::TXGrid>(d, "XGrid1"), {{"Union fees", "300"}});
  Named<QPushButton>(d, "DepnButton")->click();
  d.Settle();
  Expect(d, 4003);
  TypeAsset(d, "Laptop", "01/03/2007", "3650", 745, "5");  // prime cost
  d.Toggle(1128);
  d.Next();
  Expect(d, 4005);
  d.Yes();
  Expect(d, 4003);
  // Held from last year: the effective life was not recalculated.
  TypeAsset(d, "Cordless drill", "01/10/2005", "800", 1115, "4");
  d.Type(715, "640");
  d.Type(716, "640");
  d.Toggle(1126);
  d.Next();
  Expect(d, 4005);
  EXPECT_EQ(GetFieldVal(929), 484);  // 244 for the laptop, 240 for the drill
  d.No();
  Expect(d, 4002);
  EXPECT_EQ(GetFieldVal(951), 484);
  d.Next();
  Expect(d, 4006);
  d.Next();

  // Item D6: last year's pool and a printer that cost $450.
  Expect(d, 4101);
  d.Yes();
  Expect(d, 4102);
  d.Type(712, "1000");
  FillGrid(Named<shell::TXGrid>(d, "XGrid1"), {{"Printer", "", "450", "", "100"}});
  d.Next();
  Expect(d, 4103);
  d.Next();
  Expect(d, 4201);

  // The items as the screens leave them.
  EXPECT_EQ(GetFieldVal(88), 784);
  EXPECT_EQ(GetFieldVal(1334), 459);  // 37.5 % of 1,000 and 18.75 % of 450
  EXPECT_TRUE(WorkDepreciationAssetsPresent);
  ASSERT_EQ(WorksheetMaxRowKey(10), 2);
  ASSERT_EQ(WorksheetMaxRowKey(180), 1);

  // The derived fields: salary of $60,000 and net rent of $4,901, less $1,243 of deductions.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(199), 4901);
  EXPECT_EQ(GetFieldVal(96), 63658);
  RunTaxEstimate();
  EXPECT_NEAR(static_cast<double>(GetFieldVal(661)), 14447.40, 0.005);
  EXPECT_NEAR(static_cast<double>(GetFieldVal(662)), 954.87, 0.005);
  EXPECT_EQ(GetFieldVal(671), 13000);
  // The error pass finds nothing to fix, and the lodgment file is as it should be.
  EXPECT_TRUE(RunErrorEdits(false));
  EXPECT_EQ(std::vector<std::string>(ValidationMessages.begin(), ValidationMessages.end()),
            std::vector<std::string>{});
  const std::string lodgment = lodgment::BuildLodgmentText();

  // The printed depreciation worksheets: the property's and item D5's tables, and the pool.
  PrintSelection items;
  items.set(piDepreciation);
  items.set(piWorksheets);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  const std::vector<std::string> texts = ReportTexts(*CurrentReport);
  EXPECT_TRUE(Holds(texts, "Depreciation - Rental Property - 3 Ocean St"));
  EXPECT_TRUE(Holds(texts, "Hot water system"));
  EXPECT_TRUE(Holds(texts, "Depreciation - Other Work Related Deductions"));
  EXPECT_TRUE(Holds(texts, "Cordless drill"));
  EXPECT_TRUE(Holds(texts, "Low-value pool worksheet 2007"));
  EXPECT_TRUE(Holds(texts, "Printer"));
  EXPECT_TRUE(Holds(texts, "Page:  1 of 1"));

  lodgment::vrxtest::ExpectGoldenFile(lodgment, "depreciation");
}

}  // namespace depreciationwalktest_cpp
}  // namespace ovix::testing
