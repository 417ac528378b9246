// Three returns typed through the Medicare items and the HELP screens, from the Medicare
// items' overview on: a family with two children claiming the levy reduction, with days of
// a sickness allowance half exempt by a family agreement; a taxpayer with a spouse and
// hospital cover for half the year; and a taxpayer with a HELP debt. Then what the program
// makes of each: the recompute, the estimate, the error pass, the lodgment file and the
// printed family agreement. The items before are not all typed through here: each return's
// income is set as those screens leave it, and the family's return starts at the other
// items (an early payment of tax).
#include <algorithm>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/medicare/MedicareScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ScreenCatalogue.h"
#include "store/ReviewList.h"
#include "support/RecordingCanvas.h"

namespace ovix::shell {
namespace medicarereturnstest_cpp {

using namespace lodgment::vrxtest;

class MedicareReturnsTest : public medicaretest::MedicareScreensTest {
 protected:
  void SetUp() override {
    ResetWriterState();
    RegisterReviewItems();
    PersonalDetails();
    SetFieldStr(8, "JOHN PAUL");  // the given names, as the personal details join them
    SetFieldStr(35, "062000");
    SetFieldStr(21, "12 MAIN ST");  // the home address, as the postal one
    SetFieldStr(23, "SYDNEY");
    SetFieldStr(24, "NSW");
    SetFieldStr(25, "2000");
    SetFieldChecked(34);
    SetFieldChecked(1079);  // not in the simplified tax system
  }
  void TearDown() override { ResetWriterState(); }

  // Wages of one payer with their occupation (item 1), as the income screens leave them.
  static void Wages(const char* gross, const char* withheld) {
    ResetFieldAs(38, dtNumeric);
    SetFieldVal(38, 6121);
    SetFieldStr(39, "SHOP ASSISTANT");
    lodgment::vrxtest::SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", gross, "", "", "", withheld, ""});
  }
  // A wife, named in the personal details.
  static void Wife() {
    SetFieldStr(262, "CITIZEN");
    SetFieldStr(580, "JANE");
    SetFieldChecked(251);
    SetFieldStr(265, "01/03/1972");
  }
  // From the other items (`otherItems`) or from the Medicare items' overview to item M1.
  void ToMedicareItems(bool otherItems = false) {
    SettleDerivedFields();
    if (otherItems) {
      d.Show(6901);
      testing::WalkOtherItems(d);
      testing::WalkOtherItemsSummary(d);
    } else {
      d.Show(7304);
    }
    testing::WalkMedicareOverview(d);
  }
  void ExpectNoErrors() { EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages); }
};

TEST_F(MedicareReturnsTest, AFamilyWithTwoChildrenClaimsTheReductionAndAHalfExemption) {
  Wages("30000", "3000");
  Wife();
  ToMedicareItems(true);
  testing::WalkMedicareLevyReduction(d);
  testing::WalkWholeYearHospitalCover(d);
  testing::WalkMedicareSummary(d);
  testing::WalkSpouseSummary(d);
  if (HasFailure()) return;

  EXPECT_EQ(GetFieldVal(113), 2);
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_EQ(GetFieldVal(270), 6000);
  EXPECT_EQ(GetFieldVal(517), 73);
  EXPECT_EQ(GetFieldVal(878), 73);
  EXPECT_EQ(GetFieldVal(116), 73);
  EXPECT_EQ(GetFieldStr(406), "JANE CITIZEN");
  EXPECT_EQ(GetFieldStr(407), "JOHN PAUL CITIZEN") << "the taxpayer claims the half exemption";
  EXPECT_TRUE(FieldChecked(120));
  EXPECT_EQ(GetFieldVal(117), 365);

  SettleDerivedFields();
  RunTaxEstimate();
  // Basic levy 1.5% of $30,000 = $450. Family threshold $28,247 + 2 x $2,594 = $33,435;
  // family income $36,000: reduction $501.525 - 8.5% of $2,565 = $283.50; levy $166.50.
  // Half of it for 73 days: $16.65, rounded up to the cent.
  EXPECT_EQ(GetFieldVal(662), 166.50L - 16.65L);
  EXPECT_TRUE(IsNull(666) || GetFieldVal(666) == 0) << "covered for the whole year";
  ExpectNoErrors();
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "medicarefamily");

  // The family agreement prints with the names the interview filled.
  PrintSelection items;
  items.set(piFamilyAgreement);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  ASSERT_EQ(CurrentReport->PageCount(), 1);
  testing::RecordingCanvas canvas(false, 96);
  CurrentReport->DrawPage(1, &canvas, true, 1.0);
  for (const char* text : {"Medicare levy family agreement 2007", "JOHN PAUL CITIZEN", "JANE CITIZEN", "123 456 782",
                           "Person claiming the half exemption", "Signature of the spouse"}) {
    EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), text), canvas.texts.end()) << text;
  }
}

TEST_F(MedicareReturnsTest, HospitalCoverForHalfTheYearWithASpouse) {
  Wages("90000", "25000");
  Wife();
  ToMedicareItems();
  d.No();  // no reduction or exemption
  ASSERT_EQ(d.ScreenId(), 7501);
  EXPECT_TRUE(FieldChecked(2002));
  testing::WalkHospitalCoverForHalfTheYear(d);
  testing::WalkMedicareSummary(d);
  testing::WalkSpouseSummary(d);
  if (HasFailure()) return;

  // Family income $120,000 above the family threshold of $100,000: liable on every day
  // without cover, the 184 days to 31 December.
  EXPECT_EQ(GetFieldVal(811), 365);
  EXPECT_EQ(GetFieldVal(117), 181);
  EXPECT_TRUE(FieldChecked(119));
  EXPECT_TRUE(FieldChecked(924));
  EXPECT_FALSE(FieldChecked(925));

  SettleDerivedFields();
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(662), 1350) << "the whole levy: no family reduction claimed";
  // 184 / 365 of 1% of $90,000 = $453.698..., to the cent.
  EXPECT_EQ(GetFieldVal(666), 453.70L);
  ExpectNoErrors();
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "medicaresurcharge");
}

TEST_F(MedicareReturnsTest, AHelpDebtIsRepaidThroughTheEstimate) {
  Wages("50000", "10000");
  ToMedicareItems();
  d.No();
  testing::WalkWholeYearHospitalCover(d);
  testing::WalkMedicareSummary(d);
  ASSERT_EQ(d.ScreenId(), 7703) << "no spouse";
  d.Show(7901);
  testing::WalkHelpDebt(d);
  if (HasFailure()) return;

  EXPECT_EQ(GetFieldVal(544), 10000);
  EXPECT_EQ(GetFieldVal(546), 600);
  SettleDerivedFields();
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(662), 750);
  // Repayment income $50,000: 5.5%, $2,750, below the debt of $9,400.
  EXPECT_EQ(GetFieldVal(1402), 2750);
  ExpectNoErrors();
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "medicarehelp");
}

TEST(MedicareCatalogueTest, EveryScreenOfTheseItemsIsBuilt) {
  RegisterAllScreens();
  std::vector<int> ids = {7601};
  for (int id = 7401; id <= 7417; ++id) ids.push_back(id);
  for (int id = 7501; id <= 7510; ++id) ids.push_back(id);
  for (int id = 7901; id <= 7905; ++id) ids.push_back(id);
  for (int id : ids) {
    const CatalogueChoice choice = ChooseScreenClass(id);
    ASSERT_TRUE(choice.found) << id;
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << id << " " << choice.className;
  }
}

}  // namespace medicarereturnstest_cpp
}  // namespace ovix::shell
