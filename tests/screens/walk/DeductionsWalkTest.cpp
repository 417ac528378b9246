// An employee's deductions typed through the screens, from the car question to the
// deductions summary, and what the rest of the program makes of them: the recompute of
// the derived fields, the estimate, the error pass, the lodgment file and the printed
// request for a ruling on the pension's undeducted purchase price. The walk up to the car
// question is not there yet, so this test starts on it with the earlier answers in the
// return.
#include <gtest/gtest.h>


#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/FieldDrawing.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/InterviewServices.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/ReviewList.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {
namespace deductionswalktest_cpp {

void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// What the personal details and income items leave: a resident office manager born in
// 1966 with one employer and a superannuation pension bought in 2005.
void EmployeeBeforeDeductions() {
  SetFieldStr(997, "11110047");
  SetFieldStr(1, "123 456 782");
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(6, "MR");
  SetFieldStr(7, "CITIZEN");
  SetFieldStr(576, "JOHN");
  SetFieldStr(11, "12 MAIN ST");
  SetFieldStr(13, "SYDNEY");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2000");
  SetFieldStr(21, "12 MAIN ST");
  SetFieldStr(23, "SYDNEY");
  SetFieldStr(24, "NSW");
  SetFieldStr(25, "2000");
  SetFieldStr(27, "14/02/1966");
  SetFieldStr(28, "02");
  SetFieldStr(29, "9999 0000");
  SetFieldChecked(1079);  // not in the simplified tax system
  // Item M2, later on: no private hospital cover, no day free of the surcharge.
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, ZeroMarker);
  ResetFieldAs(38, dtNumeric);
  SetFieldVal(38, 1231);
  SetFieldStr(39, "OFFICE MANAGER");
  SetList(404, {"51 824 753 556", "ACME PTY LTD", "52000", "", "", "", "11000", ""});
  SetList(408, {"Alpha Life pension", "8000", "900", "", "", "", "", "", "", ""});
  SetFieldVal(71, 8000);
  SetFieldVal(70, 900);
}

// Every text drawn on one page of a report.
std::vector<std::string> PageTexts(TXReport& report, int page) {
  RecordingCanvas canvas(false, 96);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  for (const auto& t : texts) {
    if (t.find(text) != std::string::npos) return true;
  }
  return false;
}

class DeductionsWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    FormType = 1;
  }
  InterviewDriver d;
};

TEST_F(DeductionsWalkTest, AnEmployeesDeductionsFromTheCarQuestionToTheSummary) {
  d.UseRealChecks();  // the screens work the return out as the program does
  EmployeeBeforeDeductions();
  d.Show(3601);
  WalkWorkExpenses(d);
  WalkOtherDeductions(d);

  // The items as the screens leave them.
  EXPECT_EQ(GetFieldStr(82), "S");
  EXPECT_EQ(GetFieldVal(83), 120);
  EXPECT_EQ(GetFieldVal(84), 150);
  EXPECT_EQ(GetFieldStr(85), "C");
  EXPECT_EQ(GetFieldVal(86), 600);
  EXPECT_EQ(GetFieldVal(88), 166);
  EXPECT_EQ(GetFieldVal(90), 100);
  EXPECT_TRUE(IsNull(92)) << "the deductible amount is what the ruling is asked for";
  EXPECT_EQ(GetFieldVal(93), 250);
  EXPECT_EQ(GetFieldVal(214), 3000);
  EXPECT_EQ(GetFieldStr(212), "Alpha Super Fund");
  EXPECT_EQ(GetFieldStr(1437), "12 004 044 937");
  EXPECT_TRUE(FieldChecked(2300));
  ASSERT_TRUE(FieldHoldsList(541));
  EXPECT_EQ(GetFieldLst(541)->at(0), "ADDITIONAL INFORMATION FOR D9 NAT 16544 - ");

  // The derived fields: income of $60,000 less $6,456 of deductions, less the $1,500 loss.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(81), 2070);  // 3,000 km at 69 cents
  EXPECT_EQ(GetFieldVal(127), 53544);
  EXPECT_EQ(GetFieldVal(96), 52044);
  EXPECT_TRUE(IsNull(208));
  EXPECT_EQ(GetFieldVal(209), 1500);
  EXPECT_EQ(GetFieldVal(2042), 1500);
  // The estimate: tax of $2,850 on the first $25,000 over the threshold and 30% of the
  // rest, the Medicare levy of 1.5%, the surcharge of 1% (no private hospital cover is
  // on the return), and the $11,900 withheld.
  RunTaxEstimate();
  EXPECT_NEAR(static_cast<double>(GetFieldVal(661)), 10963.20, 0.005);
  EXPECT_NEAR(static_cast<double>(GetFieldVal(662)), 780.66, 0.005);
  EXPECT_NEAR(static_cast<double>(GetFieldVal(664)), 12264.30, 0.005);
  EXPECT_EQ(GetFieldVal(671), 11900);
  EXPECT_NEAR(static_cast<double>(GetFieldVal(675)), 364.30, 0.005);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
  // The error pass finds nothing to fix, and the lodgment file is as it should be.
  EXPECT_TRUE(RunErrorEdits(false));
  EXPECT_EQ(std::vector<std::string>(ValidationMessages.begin(), ValidationMessages.end()),
            std::vector<std::string>{});
  const std::string lodgment = lodgment::BuildLodgmentText();

  // The printed request for a ruling: three pages ahead of the schedules of additional
  // information, the answers in their boxes.
  PrintSelection items;
  items.set(piAdditionalInformation);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  ASSERT_GE(CurrentReport->PageCount(), 3);
  const std::vector<std::string> first = PageTexts(*CurrentReport, 1);
  EXPECT_TRUE(Holds(first, "Schedule of additional information - item D9"));
  EXPECT_TRUE(Holds(first, "123 456 782"));
  EXPECT_TRUE(Holds(first, "Alpha Life Ltd"));
  EXPECT_TRUE(Holds(first, "01/07/2005"));
  EXPECT_TRUE(Holds(first, "40000.00"));
  const std::vector<std::string> third = PageTexts(*CurrentReport, 3);
  EXPECT_TRUE(Holds(third, "2006-07 and later years"));
  EXPECT_TRUE(Holds(third, "I declare that I am applying for my own private ruling"));
  EXPECT_TRUE(IsNull(711)) << "the schedule's row leaves the working fields after printing";

  lodgment::vrxtest::ExpectGoldenFile(lodgment, "deductions");
}

}  // namespace deductionswalktest_cpp
}  // namespace ovix::testing
