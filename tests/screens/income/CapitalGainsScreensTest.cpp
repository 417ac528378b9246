// Items 16 and 17: the farm management deposits and their net amount, and the capital
// gains questions, the labels typed directly and the hand-over to the capital gains module
// (the missing-module screen when none is installed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ModuleLibraries.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/CapitalGainsTotals.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace capitalgainsscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::InterviewDriver;

class CapitalGainsScreensTest : public testing::IncomeScreensTest {
 protected:
  void TearDown() override {
    ResetModuleState();
    IncomeScreensTest::TearDown();
  }
  // A managed fund statement with a capital gain: the funds' 17A and 17H (1557, 1558) are
  // worked out from the statements.
  static void FundGain(Extended net, Extended total) {
    LoadWorksheetRow(799, 1);
    SetFieldStr(739, "Growth Fund");
    SetFieldVal(717, net);
    SetFieldVal(718, total);
    SaveWorksheetRow(799, 1);
    ResetWorkingFields();
  }
  TTaxEdit* Box(const char* name) const { return ChildOfType<TTaxEdit>(d.Screen(), name); }
};

TEST_F(CapitalGainsScreensTest, FarmManagementDepositsNetAmount) {
  SetFieldVal(146, 20000);  // primary production income from a partnership
  struct Case {
    std::vector<std::vector<std::string>> rows;
    Extended net;
  };
  const Case cases[] = {
      {{{"Deposit", "10000", ""}, {"Withdrawal", "", "4000"}}, -6000},
      {{{"Withdrawal", "", "4000"}}, 4000},
      {{{"Deposit", "2500", ""}, {"Withdrawal", "", "2500"}}, ZeroMarker},
      {{}, ZeroMarker},
  };
  for (const Case& c : cases) {
    d.Show(1901);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 1902);
    Grid()->ClearRows();
    FillGrid(Grid(), c.rows);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 2001);
    EXPECT_EQ(GetFieldVal(167), c.net) << static_cast<double>(c.net);
  }
  EXPECT_EQ(GetFieldVal(2276), 0) << "no deposits in the last table";
}

TEST_F(CapitalGainsScreensTest, FarmManagementDepositsNeedPrimaryProduction) {
  SetFieldVal(167, 500);
  SetFieldVal(2054, 500);
  // Yes without primary production income or loss anywhere: cleared without a question.
  d.Show(1901);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 1903);
  EXPECT_TRUE(d.Messages().empty());
  EXPECT_TRUE(IsNull(167));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2001);
  // No asks before deleting, and moves on whatever the answer.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SetFieldVal(167, 500);
    d.Show(1901);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 2001);
    EXPECT_EQ(IsNull(167), answer == MsgResult::Yes);
  }
}

TEST_F(CapitalGainsScreensTest, TheQuestionAndWhereItsAnswersLead) {
  // Yes records the answer and asks whether the gains are worked out.
  d.Show(2001);
  EXPECT_TRUE(d.Visible(d.frame->BtnDecide));
  EXPECT_TRUE(ChildOfType<TTextLbl>(d.Screen(), "ManagedFundsLbl")->isHidden());
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 2122);
  EXPECT_TRUE(FieldChecked(1585));
  EXPECT_TRUE(FieldChecked(170));
  // No with nothing entered asks nothing and shows label G as No.
  ClearAllFields();
  d.Show(2001);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2121);
  EXPECT_TRUE(d.Messages().empty());
  EXPECT_TRUE(FieldChecked(171));
  EXPECT_FALSE(FieldChecked(170));
  d.Show(2001);
  d.Decide();
  EXPECT_EQ(d.ScreenId(), 2002);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2003);

  // A fund statement with a capital gain: the question says so, and label G stays Yes.
  FundGain(300, 600);
  d.Show(2001);
  auto* funds = ChildOfType<TTextLbl>(d.Screen(), "ManagedFundsLbl");
  EXPECT_FALSE(funds->isHidden());
  EXPECT_EQ(funds->Kind(), tlkAttention);
  EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "InstructionsLbl")->CurrentSection(), 2);
  d.No();
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_EQ(GetFieldVal(174), 300);
}

TEST_F(CapitalGainsScreensTest, TheWorksheetsGoToTheModuleOrTheMissingModuleScreen) {
  // 2002 Yes, 2003 Yes and 2122 No all start the module at its first screen.
  const std::pair<int, bool> starts[] = {{2002, true}, {2003, true}, {2122, false}};
  for (const auto& [screen, yes] : starts) {
    d.Show(screen);
    if (yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), 2000) << screen;
    EXPECT_EQ(d.ScreenClass(), "TQFTBNoDLL") << screen;
    EXPECT_EQ(GetFieldInt(ModuleReasonField), 3) << screen;
  }
  EXPECT_TRUE(FieldChecked(1585)) << "an event of the list is a Yes to the item";
}

TEST_F(CapitalGainsScreensTest, NoOnTheEventListDeletesTheScheduleOnlyWhenConfirmed) {
  const std::string warning =
      "CGT schedule information has already been entered. The selection you have made will cause all this "
      "information to be deleted.\r\n\r\nAre you sure you wish to continue?\r\n\r\nTo keep your CGT schedule data and "
      "skip over the CGT section select \"No\" and click the \"Prev\" button until you get back to the CGT options "
      "screen.";
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SetFieldVal(1215, 2);
    d.Show(2003);
    d.Answer(answer);
    if (answer == MsgResult::Yes) d.Answer(MsgResult::Yes);  // the deletion's own question
    d.No();
    EXPECT_EQ(d.ScreenId(), 2121);
    EXPECT_EQ(d.dialogs.shown.at(d.dialogs.shown.size() - (answer == MsgResult::Yes ? 2 : 1)).text, warning);
    EXPECT_EQ(IsNull(1215), answer == MsgResult::Yes);
  }
  ClearAllFields();
  const std::size_t before = d.Messages().size();
  d.Show(2003);
  d.No();
  EXPECT_EQ(d.Messages().size(), before) << "nothing entered, nothing asked";
}

TEST_F(CapitalGainsScreensTest, UnappliedLossesAndTheCalculatedGainQuestion) {
  SetFieldVal(175, 900);
  d.Show(2121);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 2124);
  d.Show(2121);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_TRUE(IsNull(175));

  // Yes asks before deleting a schedule and goes on to the typed labels either way.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SetFieldVal(1220, 1);
    d.Show(2122);
    d.Answer(answer);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), 2123);
    EXPECT_EQ(IsNull(1220), answer == MsgResult::Yes);
  }
}

TEST_F(CapitalGainsScreensTest, TypedLabelsAreCheckedAndStored) {
  const std::string both =
      "You must fill in both \"Net capital gain \" and \"Total current year capital gains\" if you fill in either of "
      "these fields.";
  const std::string greater = "\"Net capital gain \" can not be greater than \"Total current year capital gains\".";
  const std::string collectables =
      "You have shown a carry forward capital loss and a net capital gain, are you sure this is correct?\r\n\r\nUnless "
      "the carry forward capital loss is entirely due to capital losses from collectables and none of the net capital "
      "gain includes a collectable gain, you will need to review your calculations.\r\n\r\nClick \"No\" to review "
      "this calculation or \"Yes\" if the calculation is correct.";
  struct Case {
    const char *net, *total, *losses;
    MsgResult answer;  // to a question, if one comes
    std::string message;
    bool leaves;
    const char* focus;  // the box a refusal leaves the keys in: the one its message asks about
  };
  const Case cases[] = {
      {"0", "", "", MsgResult::OK, both, false, "Label17HTaxEdit"},
      {"", "700", "", MsgResult::OK, both, false, "Label17ATaxEdit"},
      {"500", "400", "", MsgResult::OK, greater, false, "Label17ATaxEdit"},
      {"400", "500", "100", MsgResult::No, collectables, false, "Label17VTaxEdit"},
      {"400", "500", "100", MsgResult::Yes, collectables, true, ""},
      {"400", "500", "", MsgResult::OK, "", true, ""},
      {"", "", "100", MsgResult::OK, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.net) + "/" + c.total + "/" + c.losses);
    d.Show(2123);
    Box("Label17ATaxEdit")->SetValueText(c.net);
    Box("Label17HTaxEdit")->SetValueText(c.total);
    Box("Label17VTaxEdit")->SetValueText(c.losses);
    d.Answer(c.answer);
    const std::size_t before = d.Messages().size();
    d.frame->BtnNext->setFocus();  // as a click or Alt+N leaves it
    d.Next();
    EXPECT_EQ(d.Messages().size() > before ? LastMessage() : "", c.message);
    EXPECT_EQ(d.ScreenId(), c.leaves ? 2201 : 2123);
    if (*c.focus) {
      EXPECT_EQ(QApplication::focusWidget(), Box(c.focus))
          << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
  }
  EXPECT_TRUE(IsNull(1578));
  EXPECT_EQ(GetFieldVal(175), 100);

  // Stored, with a typed zero as the marker, and label A follows.
  FundGain(250, 400);
  d.Show(2123);
  Box("Label17ATaxEdit")->SetValueText("0");
  Box("Label17HTaxEdit")->SetValueText("0");
  Box("Label17VTaxEdit")->SetValueText("");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_EQ(GetFieldVal(1578), ZeroMarker);
  EXPECT_EQ(GetFieldVal(174), 250);
  d.Show(2123);
  EXPECT_EQ(Box("Label17ATaxEdit")->ValueText(), "0") << "the box shows what was typed";
  EXPECT_FALSE(Box("Label17ATaxEdit")->isHidden());
}

TEST_F(CapitalGainsScreensTest, LossesCarriedForwardClearTheTypedGains) {
  FundGain(250, 400);
  SetFieldChecked(1585);
  SetFieldVal(1578, 1000);
  SetFieldVal(1579, 1200);
  UpdateCGTSummary();
  d.Show(2124);
  d.Type(175, "300");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_EQ(GetFieldVal(175), 300);
  EXPECT_TRUE(IsNull(1578));
  EXPECT_FALSE(FieldChecked(1585));
  EXPECT_EQ(GetFieldVal(174), 250) << "label A falls back to the managed funds' amount";
}

TEST_F(CapitalGainsScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({1901, 1902, 1903, 2001, 2002, 2003, 2121, 2122, 2123, 2124});
}

}  // namespace capitalgainsscreenstest_cpp
}  // namespace ovix::shell
