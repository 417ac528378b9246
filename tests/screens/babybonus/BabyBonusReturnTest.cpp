// Two baby bonus claims typed through the screens: a mother's claim for her first child
// with the base year before the birth, and a father's claim on the eligibility his wife
// transfers to him. Then what the program makes of them: the recompute, the estimate's
// baby bonus, the error pass, the lodgment file and the printed claim.
#include <gtest/gtest.h>

#include "calc/BBCalc.h"
#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxScales.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"

namespace ovix::shell {
namespace babybonusreturntest_cpp {

using namespace lodgment::vrxtest;

// Every text drawn on the pages of a report, page by page.
std::vector<std::vector<std::string>> PageTexts(TXReport& report) {
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= report.PageCount(); ++page) {
    testing::RecordingCanvas canvas(false, 96);
    report.DrawPage(page, &canvas, true, 1.0);
    pages.push_back(canvas.texts);
  }
  return pages;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  for (const auto& t : texts) {
    if (t.find(text) != std::string::npos) return true;
  }
  return false;
}

// A value of the claim's child.
std::string ChildText(int field) {
  LoadWorksheetRow(18, 1);
  const std::string text = GetFieldStr(field);
  SaveWorksheetRow(18, 1);
  return text;
}
Extended ChildValue(int field) {
  LoadWorksheetRow(18, 1);
  const Extended v = GetFieldVal(field);
  SaveWorksheetRow(18, 1);
  return v;
}

class BabyBonusReturnTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    ResetWriterState();
    RegisterReviewItems();
    d.UseRealChecks();  // the screens work the return out as the program does
    offsettest::OffsetReturnPersonalDetails("14/02/1968");
    SetFieldChecked(1298);  // the claim is open
    SetFieldChecked(119);   // item M2, later on: not liable to the surcharge on any day
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, 365);
  }
  void TearDown() override { ResetWriterState(); }

  // Wages of the claim year from one payer, with the occupation.
  static void Wages(const char* gross, const char* withheld) {
    ResetFieldAs(38, dtNumeric);
    SetFieldVal(38, 6121);
    SetFieldStr(39, "SHOP ASSISTANT");
    SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", gross, "", "", "", withheld, ""});
  }
  // The wife of the return, from its personal details.
  static void Wife() {
    SetFieldStr(262, "CITIZEN");
    SetFieldStr(580, "JANE");
    SetFieldStr(265, "15/03/1970");
    SetFieldChecked(251);
    SetFieldChecked(266);
    SetAmount(270, 12000);  // her taxable income
  }
};

TEST_F(BabyBonusReturnTest, AMothersClaimForHerFirstChild) {
  // Ms Jane Citizen, part-time this year.
  SetFieldUnchecked(4);
  SetFieldChecked(5);
  SetFieldStr(6, "MS");
  SetFieldStr(576, "JANE");
  ClearField(577);
  SetFieldStr(27, "15/03/1970");
  SetFieldStr(262, "CITIZEN");  // her husband
  SetFieldStr(580, "JOHN");
  SetFieldStr(265, "14/02/1968");
  SetFieldUnchecked(251);
  SetFieldChecked(250);
  SetFieldChecked(266);
  SetAmount(270, 70000);  // his taxable income
  Wages("20000", "1500");

  d.Show(7910);
  testing::WalkBabyBonusFirstChild(d);
  if (HasFailure()) return;

  // What the screens leave: the child, the base year and its gross tax on 2002's scales
  // (17% of $14,000 and 30% of $28,000).
  EXPECT_EQ(WorksheetMaxRowKey(18), 1);
  EXPECT_EQ(ChildText(710), "Citizen");
  EXPECT_EQ(ChildText(712), "Anna");
  EXPECT_EQ(ChildText(713), "Rose");
  EXPECT_EQ(ChildText(714), "10/05/2003");
  EXPECT_EQ(ChildText(719), "2002");
  EXPECT_EQ(ChildValue(721), 48000);
  EXPECT_EQ(ChildValue(722), 2380 + 8400);
  EXPECT_EQ(GetFieldStr(1494), "Claimant");

  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 20000);
  RunTaxEstimate();
  // Her income fell by 7/12: a fifth of the base year's tax times 7/12, a whole year.
  EXPECT_EQ(GetFieldVal(693), 1258);
  EXPECT_EQ(ChildValue(723), 20000) << "the claim year income, from the return";

  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "babybonus");

  PrintSelection items;
  items.set(piBabyBonus);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  const auto pages = PageTexts(*CurrentReport);
  ASSERT_EQ(pages.size(), 2u) << "the claim's two pages; no transfer agreement";
  // The claim as printed: the mother, the child, the base year and its amounts, the bonus.
  for (const char* text : {"2007 baby bonus claim", "JANE", "Citizen", "Anna", "Rose", "10/05/2003", "2002", "48000",
                           "10780", "20000", "1258"}) {
    EXPECT_TRUE(Holds(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
  }
  EXPECT_TRUE(Holds(pages[1], "Declaration"));
}

TEST_F(BabyBonusReturnTest, AFathersClaimOnHisWifesTransfer) {
  SetFieldStr(8, "JOHN");  // his given names, as the personal details screen joins them
  Wife();
  Wages("30000", "4000");

  d.Show(7910);
  testing::WalkBabyBonusTransfer(d);
  if (HasFailure()) return;

  EXPECT_TRUE(FieldChecked(731) || [] {
    LoadWorksheetRow(18, 1);
    const bool transfer = FieldChecked(731);
    SaveWorksheetRow(18, 1);
    return transfer;
  }());
  EXPECT_EQ(ChildText(710), "Citizen");
  EXPECT_EQ(ChildText(712), "Tom");
  EXPECT_EQ(ChildText(719), "2006");
  EXPECT_EQ(ChildText(725), "CITIZEN") << "the spouse's details, from the return";
  EXPECT_EQ(ChildText(726), "JANE");
  EXPECT_EQ(GetFieldStr(1494), "Transfer");
  EXPECT_EQ(GetFieldInt(2004), 2003);

  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 30000);
  RunTaxEstimate();
  // Half of the base year's $60,000: half of $2,500, as the base year's tax is above $12,500.
  EXPECT_EQ(GetFieldVal(693), 1250);

  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "babybonustransfer");

  PrintSelection items;
  items.set(piBabyBonus);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  const auto pages = PageTexts(*CurrentReport);
  ASSERT_EQ(pages.size(), 4u) << "the claim's two pages and the election and transfer agreement";
  // The transfer on the claim, and the wife's election and the agreement to sign.
  for (const char* text : {"CITIZEN", "15/03/1970", "2003"}) {
    EXPECT_TRUE(Holds(pages[1], text)) << text << "\n" << ::testing::PrintToString(pages[1]);
  }
  for (int page : {2, 3}) {
    for (const char* text : {"JANE", "Tom", "12/02/2004"}) {
      EXPECT_TRUE(Holds(pages[page], text)) << page << " " << text << "\n" << ::testing::PrintToString(pages[page]);
    }
  }
  EXPECT_TRUE(Holds(pages[2], "base year election"));
  EXPECT_TRUE(Holds(pages[2], "2003")) << "her election";
  EXPECT_TRUE(Holds(pages[3], "transfer agreement"));
  EXPECT_TRUE(Holds(pages[3], "JOHN CITIZEN")) << "the claimant, who receives the eligibility";
}

TEST_F(BabyBonusReturnTest, AClaimWithADateThatIsNoDateIsStillWorkedOutAndPrinted) {
  // A child's date of birth from a damaged or hand-edited file: the estimate, the error
  // pass and the printed claim go on without it.
  ResetWorkingFields();
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(714, "31/02/2003");
  SetFieldStr(719, "2002");
  ResetFieldAs(721, dtCurrency);
  SetFieldVal(721, 48000);
  ResetFieldAs(722, dtCurrency);
  SetFieldVal(722, 10780);
  SaveWorksheetRow(18, 1);
  Wages("20000", "1500");
  SettleDerivedFields();
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(693), 0) << "no date of birth, no bonus";
  RunErrorEdits(false);
  bool reported = false;
  for (const auto& m : ValidationMessages) reported = reported || m.rfind("V1703B", 0) == 0;
  EXPECT_TRUE(reported) << ::testing::PrintToString(ValidationMessages);

  PrintSelection items;
  items.set(piBabyBonus);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  const auto pages = PageTexts(*CurrentReport);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Holds(pages[0], "31/02/2003")) << "printed as it stands";
}

}  // namespace babybonusreturntest_cpp
}  // namespace ovix::shell
