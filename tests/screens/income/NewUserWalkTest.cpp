// A new user's first session, through the main window as the program runs it: from the
// update offer to a new return file, through the roll-over and import questions and the
// welcome screens to the personal details; the return is saved with the program's own
// file dialog, the program closed, and the file opened again in a new run, which goes on
// through the lodging requirement, the spouse and the refund, every income item (the
// capital gains module working out a share sale), the deductions and losses, the tax
// offsets, the other items, the Medicare items and HELP, the summaries and the review to
// the declaration; then the derived fields, the estimate, the error pass and the
// lodgment file of the return, with figures worked out by hand.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "screens/walk/ModuleStandIn.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "shell/TaxEdit.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace newuserwalktest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

class NewUserWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(firstRun.folder.isValid()); }

  // A run of the program: the main window with its file dialog and TFN box scripted.
  std::unique_ptr<InterviewDriver> Run() {
    auto d = std::make_unique<InterviewDriver>();
    d->main->ExecSaveBox = [this](TfrmSaveBox& box) {
      box.edtFName->setText(QString::fromStdString(typedName));
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d->main->InputQuery = [this](const std::string&, const std::string&, std::string& value) {
      value = typedTfn;
      return true;
    };
    return d;
  }
  static void Choose(InterviewDriver& d, const char* combo, int index) {
    auto* c = d.Screen()->findChild<QComboBox*>(combo);
    ASSERT_NE(c, nullptr) << combo;
    c->setCurrentIndex(index);
  }

  // What the screens from the home address to the declaration leave, and what the rest of
  // the program makes of it.
  void ExpectWalkedReturn();

  testing::FixedClock clock{static_cast<double>(dates::EncodeDate(2007, 8, 1))};  // lodged in 2007
  testing::FirstRunSettings firstRun;
  testing::ModuleStandIn module{firstRun.Folder(), testing::ModuleStandIn::kCapitalGains};
  std::string typedName = "citizen";
  std::string typedTfn = "123 456 782";
};

TEST_F(NewUserWalkTest, NewReturnIsSavedOpenedAgainAndWalkedOnToTheDeclaration) {
  auto d = Run();
  ASSERT_NO_FATAL_FAILURE(testing::WalkNewReturnFile(*d));
  const std::string file = firstRun.Folder() + "/CITIZEN.TAX";
  ASSERT_EQ(DataFileName, file);

  Choose(*d, "TitleComboBox1", TitleIndexOf("MS"));
  d->Type(7, "Citizen");
  d->Type(576, "Jane");
  Choose(*d, "cmbSex", 1);
  d->Type(27, "15/03/1970");
  Choose(*d, "ComboBox1", 0);
  d->Next();
  ASSERT_EQ(d->ScreenId(), 202);
  d->Next();
  ASSERT_EQ(d->ScreenId(), 203);
  d->Type(11, "12 Example Street");
  d->Type(13, "Canberra");
  static_cast<QComboBox*>(d->Control(14))->setCurrentIndex(0);  // ACT
  d->Type(15, "2600");
  d->Type(28, "02");
  d->Type(29, "61234567");
  d->Next();
  ASSERT_EQ(d->ScreenId(), 204);
  d->Type(21, "3 Home Road");
  d->Type(23, "Hall");
  static_cast<QComboBox*>(d->Control(24))->setCurrentIndex(0);  // ACT
  d->Type(25, "2618");
  EXPECT_TRUE(d->Messages().empty()) << d->Messages().front();

  // Saved through the program's own dialog, over the file the new-file screen made.
  d->Answer(MsgResult::Yes);  // "File exists - Overwrite?"
  d->main->SaveBtn->click();
  ASSERT_EQ(d->Messages().size(), 1u);
  EXPECT_EQ(d->Messages().back(), "File exists - Overwrite?");
  EXPECT_FALSE(DataModified);
  d->main->close();
  EXPECT_EQ(d->Messages().size(), 1u) << "nothing unsaved, nothing asked";
  d.reset();

  // A new run opens it with its TFN and resumes on the home address.
  d = Run();
  d->main->OpenReturn();
  d->Settle();
  EXPECT_EQ(DataFileName, file);
  EXPECT_EQ(d->ScreenId(), 204);
  const std::pair<int, const char*> texts[] = {{1, "123 456 782"}, {6, "MS"}, {7, "Citizen"}, {8, "Jane"},
                                               {27, "15/03/1970"}, {11, "12 Example Street"}, {13, "Canberra"},
                                               {14, "ACT"}, {15, "2600"}, {21, "3 Home Road"}, {23, "Hall"},
                                               {24, "ACT"}, {25, "2618"}, {28, "02"}, {29, "61234567"},
                                               {930, "CITIZEN"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  for (int f : {2, 5, 9, 17}) EXPECT_TRUE(FieldChecked(f)) << f;

  // On from the home address to the declaration, the return worked out as the program
  // does.
  d->UseRealChecks();
  d->Next();
  using namespace testing;
  ASSERT_NO_FATAL_FAILURE(Walk(*d, {WalkLodgingRequirement, WalkSimplifiedTaxSystem, WalkSpouseAndBank,
                                    WalkIncomeOverview, WalkSalaryToTerminationPayments,
                                    WalkGovernmentPaymentsToFringeBenefits, WalkInvestmentIncome, WalkNoBusiness}));
  // The capital gains module works the share sale out.
  ASSERT_TRUE(module.Installed());
  module.Prime(WorkOutShareSale);
  ASSERT_NO_FATAL_FAILURE(Walk(*d, {WalkFarmDepositsAndCapitalGains, WalkForeignRentAndOtherIncome, WalkIncomeSummary,
                                    WalkDeductionOverview, WalkWorkExpenses, WalkOtherDeductions,
                                    WalkDeductionSummary, WalkTaxOffsetOverview, WalkNoDependants, WalkBelowSeniorAge,
                                    WalkNoSuperPensionOffset, WalkPrivateHealthInsurance, WalkNoChildCareRebate,
                                    WalkNoBabyBonus, WalkNoSpouseSuperContributions, WalkNoZoneOffset,
                                    WalkNetMedicalExpenses, WalkRelativesOffset, WalkLandcareAndMatureAge,
                                    WalkNoEntrepreneursOffset, WalkOtherOffsets, WalkTaxOffsetSummary,
                                    WalkOtherItemsOverview, WalkOtherItems, WalkOtherItemsSummary,
                                    WalkMedicareOverview, WalkNoMedicareLevyReduction, WalkHospitalCoverFromJanuary,
                                    WalkMedicareSummary, WalkNoSpouseSummary, WalkNoFamilyTaxBenefit,
                                    WalkHelpDebt}));
  // The review list: a personal superannuation contribution beside an employer's payment
  // summaries, work deductions over $300 to substantiate, the pension of item 7 with
  // neither a T4 offset nor a D9 deduction claimed (the ruling is asked for instead), and
  // the coaching club's payment summary without tax withheld.
  ASSERT_NO_FATAL_FAILURE(WalkReviewWarningsAndLodge(*d, {"W513", "TE5002", "TE5015", "TE5016", "W999"}));
  ExpectWalkedReturn();
}

void NewUserWalkTest::ExpectWalkedReturn() {
  // The answers as the screens stored them.
  for (int f : {30, 1073, 1079, 34}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {32, 1072, 33}) EXPECT_FALSE(FieldChecked(f)) << f;
  EXPECT_TRUE(IsNull(262)) << "no spouse";
  const std::pair<int, const char*> texts[] = {{35, "062000"}, {36, "12345678"}, {37, "J M Citizen"},
                                               {39, "Secondary school teacher"}, {587, "Secondary school teacher"},
                                               {40, "51 824 753 556"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  EXPECT_EQ(GetFieldInt(38), OccupationCode("Secondary school teacher"));
  const std::pair<int, Extended> amounts[] = {
      // Items 1 to 7.
      {41, 11000}, {42, 52000}, {44, 0}, {45, 4000}, {56, 800}, {55, 100}, {61, 20050}, {63, 4200}, {71, 6000},
      {70, 900},
      // Item 17 as the module left it, item 21, the early payment of C1, the HELP debt and
      // the private health insurance offset at T5.
      {174, 2800}, {200, 2500}, {226, 51.17L}, {544, 10000}, {546, 600}, {106, 300}};
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field, true), amount) << field;
  EXPECT_EQ(WorksheetMaxRowKey(2), 1);
  EXPECT_EQ(GetFieldInt(2213), 4) << "the pre-fill offer was to come back to the income items";
  EXPECT_FALSE(WorksheetHasRows(18)) << "no baby bonus claimed";

  // The derived fields. Income: $82,850 of salary, allowance, termination payment (its
  // taxed element and 5% of the concessional component) and pension; $9,204 of interest,
  // dividends, franking credits and trust and fund distributions; a net capital gain of
  // $2,800 (the fund's $300 and the discounted $2,000 and $500 of the share sale and the
  // trust); the CFC's $3,000, the British pension's $12,000, net rent of $14,500 and the
  // $2,500 bonus: $126,854. Less $6,456 of deductions and the $1,500 loss of an earlier
  // year: a taxable income of $118,898; $16,200 withheld.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(80), 82850 + 9204 + 2800 + 3000 + 12000 + 14500 + 2500);
  EXPECT_EQ(GetFieldVal(95), 6456);
  EXPECT_EQ(GetFieldVal(96), 118898);
  EXPECT_EQ(GetFieldVal(72), 16200);
  // Hospital cover from 1 January 2007: the 181 days to 30 June are free of the surcharge.
  EXPECT_EQ(GetFieldVal(117), 181);

  // The estimate. Tax: $2,850 on the first $19,000 over the threshold, $15,000 on the
  // next $50,000 and 40% of the $43,898 over $75,000.
  RunTaxEstimate();
  const auto cents = [](int field) { return Round(GetFieldVal(field) * 100); };
  EXPECT_EQ(cents(661), 2850'00 + 15000'00 + 43898 * 40);
  // The Medicare levy, 1.5% of the taxable income, and the surcharge, 1% of it for the 184
  // days of the year without hospital cover (to the cent).
  EXPECT_EQ(cents(662), 1783'47);
  EXPECT_EQ(cents(666), Round(118898 * 184 / 365.0L));
  // HELP: 8% of a repayment income of $118,898 is more than the debt left, $10,000 less
  // the $600 repaid since the statement: the whole $9,400.
  EXPECT_EQ(GetFieldVal(1402), 9400);
  EXPECT_EQ(cents(664), cents(661) + cents(662) + cents(666) + 9400'00);
  // The offsets: the termination payment's taxed element of $20,000 lies wholly in the 40%
  // band, taxed at 20%: $4,000; 30% of the life insurance bonus, $750; the British tax of
  // $1,800, below the Australian tax on the pension; the $300 of private health insurance.
  EXPECT_EQ(cents(688), 4000'00);
  EXPECT_EQ(GetFieldVal(686), 750);
  EXPECT_EQ(GetFieldVal(691), 1800);
  EXPECT_EQ(GetFieldVal(674), 300);
  EXPECT_EQ(GetFieldVal(670), 4000 + 750 + 1800 + 300);
  // The credits: the tax withheld, the franking credits of the dividends ($1,500) and of
  // the fund ($95.40), the offsets and the early payment's interest; the balance payable.
  EXPECT_EQ(cents(671), 16200'00 + 1595'40 + 6850'00 + 51'17);
  EXPECT_EQ(cents(675), cents(664) - cents(671));
  EXPECT_EQ(cents(675), 22495'48);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
  // The error pass finds nothing to fix.
  EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);

  // The termination payment prints on its worksheet with the page's totals.
  PrintSelection items;
  items.set(piTerminationPayments);
  BuildPrintReport(items, {});
  ASSERT_NE(CurrentReport, nullptr);
  ASSERT_EQ(CurrentReport->PageCount(), 1);
  testing::RecordingCanvas canvas(false, 96);
  CurrentReport->DrawPage(1, &canvas, true, 1.0);
  auto printed = [&canvas](const std::string& text) {
    return std::find(canvas.texts.begin(), canvas.texts.end(), text) != canvas.texts.end();
  };
  for (const char* text : {"Valley College", "15/03/2007", "4200.00", "A", "N", "4425", "1000", "20000", "50",
                           "20050"}) {
    EXPECT_TRUE(printed(text)) << text;
  }
  EXPECT_TRUE(IsNull(710)) << "the worksheet's row leaves the working fields after printing";

  lodgment::vrxtest::ExpectGoldenFile(lodgment::BuildLodgmentText(), "newuser");
}

}  // namespace newuserwalktest_cpp
}  // namespace ovix::shell
