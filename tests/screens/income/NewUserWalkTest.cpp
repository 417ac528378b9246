// A new user's first session, through the main window as the program runs it: from the
// update offer to a new return file, through the roll-over and import questions and the
// welcome screens to the personal details; the return is saved with the program's own
// file dialog, the program closed, and the file opened again in a new run, which goes on
// through the lodging requirement, the spouse and the refund to the income items; then
// the derived fields, the estimate, the error pass and the lodgment file of the return.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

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
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "shell/TaxEdit.h"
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
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    settings.values["Files/ReturnFolder"] = folder.path().toStdString();
    settings.values["Rollover/SearchFolders"] = folder.path().toStdString() + "/none";
    settings.values["Import/DefaultImportFolder"] = folder.path().toStdString() + "/none";
  }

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

  // What the screens from the home address to item 9 leave, and what the rest of the
  // program makes of it.
  void ExpectIncomeReturn();

  testing::FakeSettings settings;
  QTemporaryDir folder;
  std::string typedName = "citizen";
  std::string typedTfn = "123 456 782";
};

TEST_F(NewUserWalkTest, NewReturnIsSavedOpenedAgainAndTakenOnToTheIncomeItems) {
  auto d = Run();
  d->Show(51);  // where the interview starts
  d->Next();
  ASSERT_EQ(d->ScreenId(), 1) << "no return files yet: straight to a new one";
  d->Type(930, "citizen");
  d->Type(1, "123 456 782");
  d->Next();
  const std::string file = folder.path().toStdString() + "/CITIZEN.TAX";
  ASSERT_EQ(DataFileName, file);
  ASSERT_EQ(d->ScreenId(), 11);  // last year's return?
  d->No();
  ASSERT_EQ(d->ScreenId(), 21);  // a record keeping tool?
  d->No();
  std::vector<int> seen;
  for (int i = 0; i < 8 && d->ScreenId() != 201; ++i) {
    seen.push_back(d->ScreenId());
    d->Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 101}));
  ASSERT_EQ(d->ScreenId(), 201);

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
                                               {24, "ACT"}, {25, "2618"}, {930, "CITIZEN"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  for (int f : {2, 5, 9, 17}) EXPECT_TRUE(FieldChecked(f)) << f;

  // On from the home address, the return worked out as the program does.
  d->UseRealChecks();
  d->Next();
  testing::WalkLodgingRequirement(*d);
  testing::WalkSimplifiedTaxSystem(*d);
  testing::WalkSpouseAndBank(*d);
  testing::WalkIncomeOverview(*d);
  testing::WalkSalaryToTerminationPayments(*d);
  testing::WalkGovernmentPaymentsToFringeBenefits(*d);
  testing::WalkInvestmentIncome(*d);
  ASSERT_EQ(d->ScreenId(), 1701);  // business income, the next item
  ExpectIncomeReturn();
}

void NewUserWalkTest::ExpectIncomeReturn() {
  // The answers as the screens stored them.
  for (int f : {30, 1073, 1079, 34}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {32, 1072, 33}) EXPECT_FALSE(FieldChecked(f)) << f;
  EXPECT_TRUE(IsNull(262)) << "no spouse";
  const std::pair<int, const char*> texts[] = {{35, "062000"}, {36, "12345678"}, {37, "J M Citizen"},
                                               {39, "Secondary school teacher"}, {587, "Secondary school teacher"},
                                               {40, "51824753556"}};
  for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << field;
  EXPECT_EQ(GetFieldInt(38), OccupationCode("Secondary school teacher"));
  const std::pair<int, Extended> amounts[] = {{41, 11000}, {42, 52000}, {44, 0}, {45, 4000}, {56, 800},
                                              {55, 100},   {61, 20050}, {63, 4200}, {71, 6000}, {70, 900}};
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field, true), amount) << field;
  EXPECT_EQ(WorksheetMaxRowKey(2), 1);
  EXPECT_EQ(GetFieldInt(2213), 4) << "the pre-fill offer was to come back to the income items";

  // The derived fields: $82,850 of salary, allowance, termination payment and pension,
  // $9,504 of interest, dividends, franking credits and trust and fund distributions, and
  // the fund's $300 net capital gain: all of it taxable; $16,200 withheld.
  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 92354);
  EXPECT_EQ(GetFieldVal(72), 16200);
  // The estimate: tax of $2,850 on the first $19,000 over the threshold, 30% of the next
  // $50,000 and 40% of the rest; the termination payment's taxed element of $20,000 (its
  // assessable amount less 5% of the concessional component), taxed at up to 20% instead
  // of the 30% and 40% it stacks into, gives back $3,735.40; with the $16,200 withheld and
  // the franking credits of the dividends ($1,500) and of the fund ($95.40).
  RunTaxEstimate();
  EXPECT_EQ(Round(GetFieldVal(661) * 100), 2479160);
  EXPECT_EQ(Round(GetFieldVal(688) * 100), Round((2646 * 0.10L + 17354 * 0.20L) * 100));
  EXPECT_EQ(Round(GetFieldVal(671) * 100), Round((16200 + 3735.40L + 1500 + 95.40L) * 100));
  // Item M2 comes later in the interview: no private hospital cover, no day free of the
  // surcharge.
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, ZeroMarker);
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
