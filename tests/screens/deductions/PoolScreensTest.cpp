// The pools through the interview: the low-value pool of item D6 and of the business,
// the business depreciation summary with the simplified tax system's worksheets, and the
// project pools of item D14.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAccessible>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Worksheets.h"
#include "support/ui/FocusFoundByReader.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ReturnRoundTrip.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace poolscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::GridOf;
using testing::InterviewDriver;
using testing::LabelOf;
using testing::ShownText;

class PoolScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    DepreciationWorksheet = 0;
    DepreciationCallerScreenId = 0;
    LowValuePoolScreenValue = 0;
  }
  void TearDown() override {
    DepreciationWorksheet = 0;
    DepreciationCallerScreenId = 0;
    LowValuePoolScreenValue = 0;
  }
  QCheckBox* Box(const char* name) const { return d.Screen()->findChild<QCheckBox*>(name); }
  QPushButton* Button(const char* name) const { return d.Screen()->findChild<QPushButton*>(name); }
  void Click(QPushButton* b) {
    b->click();
    d.Settle();
  }
  // A pool of worksheet 5 as an earlier visit left it.
  static void SavedPool(bool businessOnly) {
    ResetWorkingFields();
    SetFieldStr(710, "Low-value Pool Worksheet");
    SetFieldVal(712, 1000);
    SetFieldVal(723, 375);
    SetFieldChecked(businessOnly ? 726 : 725);
    SaveWorksheetRow(5, 1);
    SetFieldVal(businessOnly ? 1376 : 1334, 375);
  }
  InterviewDriver d;
};

TEST_F(PoolScreensTest, ALowValuePoolClaimedAtD6) {
  d.Show(4101);
  EXPECT_EQ(d.Title(), "D6 - Deductions - Low value pool deduction");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 4102);
  EXPECT_EQ(d.ScreenClass(), "TQLPD_02");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_TRUE(Box("CheckBox725")->isChecked()) << "outside the business item the pool is not business-only";
  EXPECT_FALSE(Box("CheckBox726")->isEnabled());
  d.Type(712, "1000");
  FillGrid(GridOf(d), {{"Desk", "600", "", "", "50"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4103);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  const std::string summary = ShownText(LabelOf(d, "SummaryLbl"));
  EXPECT_NE(summary.find("(C): 1300"), std::string::npos) << summary;
  EXPECT_NE(summary.find("(D): 488"), std::string::npos) << summary;
  EXPECT_NE(summary.find("(P): 812"), std::string::npos) << summary;
  EXPECT_FALSE(d.Control(728)->isVisible());
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4201);
  EXPECT_EQ(GetFieldVal(1334), 488);
  ASSERT_TRUE(WorksheetHasRows(5));
  LoadWorksheetRow(5, 1);
  EXPECT_EQ(GetFieldStr(710), "Low-value Pool Worksheet");
  EXPECT_EQ(GetFieldVal(724), 812);
  SaveWorksheetRow(5, 1);
}

// The pool's list of worksheets, as a screen reader asks it: the list does not show beside the
// pool's one worksheet, and nothing of it reports the focus, there nor once the worksheet is
// left. A reader that looks for the focus (Orca as it starts, and its where-am-I) finds the
// control of the screen shown, not the list's "Low-value Pool Worksheet".
TEST_F(PoolScreensTest, TheHiddenWorksheetListOfThePoolNeverReportsTheFocus) {
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  SavedPool(false);
  d.Show(4101);
  d.Yes();
  QListWidget* list = d.frame->lstPickList;
  for (const int shown : {4102, 4103, 4201}) {
    SCOPED_TRACE(shown);
    if (shown != 4102) d.Next();
    ASSERT_EQ(d.ScreenId(), shown);
    EXPECT_FALSE(list->isVisible());
    ASSERT_GT(QAccessible::queryAccessibleInterface(list)->childCount(), 0);
    EXPECT_EQ(testing::EntriesReportingTheFocus(list), std::vector<std::string>{});
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && d.Screen()->isAncestorOf(focus));
    QAccessibleInterface* found = testing::FocusFoundByReader(QAccessible::queryAccessibleInterface(d.main));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object(), focus) << "found \"" << found->text(QAccessible::Name).toStdString() << "\"";
  }
  VisionImpairedMode = false;
}

TEST_F(PoolScreensTest, AnEmptyPoolIsNoPool) {
  SavedPool(false);
  d.Show(4101);
  d.Yes();
  d.Type(712, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4201);
  EXPECT_FALSE(WorksheetHasRows(5));
  EXPECT_TRUE(IsNull(1334));
}

TEST_F(PoolScreensTest, NoAtD6AndAPoolOnFile) {
  // A pool claimed at D6: the user is asked, and keeps it by answering No.
  SavedPool(false);
  d.Show(4101);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4201);
  EXPECT_NE(d.Messages().back().find("A Low-value pool worksheet exists."), std::string::npos);
  EXPECT_TRUE(WorksheetHasRows(5));
  EXPECT_EQ(GetFieldVal(1334), 375);
  d.Show(4101);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_FALSE(WorksheetHasRows(5));
  EXPECT_TRUE(IsNull(1334));

  // A business pool stays without a question, and D6 cannot open it.
  SavedPool(true);
  const std::size_t asked = d.Messages().size();
  d.Show(4101);
  d.No();
  EXPECT_EQ(d.Messages().size(), asked);
  EXPECT_TRUE(WorksheetHasRows(5));
  d.Show(4101);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 4101);
  EXPECT_NE(d.Messages().back().find("can only be accessed from within Item 14"), std::string::npos);
}

TEST_F(PoolScreensTest, ABusinessPoolFromTheDepreciationSummary) {
  DepreciationCallerScreenId = 1708;
  d.Show(1745);
  EXPECT_EQ(d.ScreenClass(), "TQDpr_Sum03");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  Click(Button("LVPButton"));
  ASSERT_EQ(d.ScreenId(), 1749);
  EXPECT_EQ(LowValuePoolScreenValue, 1745);
  EXPECT_TRUE(Box("CheckBox726")->isEnabled());
  d.Type(712, "1000");
  Box("CheckBox726")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1750);
  EXPECT_TRUE(d.Control(728)->isVisible());
  d.Type(728, "70");
  d.Type(729, "20");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1750);
  EXPECT_EQ(d.Messages().back(), "Total apportioned (PP % + NPP %) must equal 100 %.");
  d.Type(728, "100");
  d.Type(729, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(GetFieldVal(1376), 375);
  EXPECT_EQ(GetFieldVal(1377), 375);
  EXPECT_TRUE(IsNull(1378));
  EXPECT_TRUE(IsNull(1334));
  // The pool's worksheet is in use: the summary's tax amounts are its own.
  EXPECT_TRUE(dynamic_cast<TTaxEdit*>(d.Control(1377))->isReadOnly());
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1708);
}

// A pool of business assets only is claimed in more rows than another: its percentages stand
// under that claim (they stood over its last row), each heard by its own caption as the keys
// come to it (the non-primary production box was named "production (NPP):", the claim's last
// row beside it).
TEST_F(PoolScreensTest, TheBusinessPoolsPercentagesAreHeardByTheirCaptions) {
  DepreciationCallerScreenId = 1708;
  d.Show(1745);
  Click(Button("LVPButton"));
  ASSERT_EQ(d.ScreenId(), 1749);
  VisionImpairedMode = true;
  testing::ScreenReaderWatch reader;
  d.Type(712, "1000");
  Box("CheckBox726")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1750);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  QApplication::setActiveWindow(d.main);
  for (const auto& [field, caption] : {std::pair{728, "PP %"}, std::pair{729, "NPP %"}}) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(testing::TabTo(d.Control(field)));
    EXPECT_EQ(reader.LastFocus().toStdString(), caption);
    EXPECT_EQ(testing::HeardAs(d.Control(field)).toStdString(), caption);
  }
  VisionImpairedMode = false;
}

TEST_F(PoolScreensTest, TypedFiguresKeepTheWorksheetsShut) {
  d.Show(1745);
  d.Type(1381, "500");
  Click(Button("STSGButton"));
  EXPECT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(d.Messages().back(),
            "Manual figures have been entered, unable to process Depreciation worksheet\rPlease delete manual input.");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1708) << "without a caller the summary goes back to the business expenses";
}

TEST_F(PoolScreensTest, TheStsWorksheets) {
  SetFieldChecked(1083);  // in the simplified tax system
  d.Show(1745);
  Click(Button("STSIButton"));
  ASSERT_EQ(d.ScreenId(), 1746);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  FillGrid(GridOf(d), {{"Drill", "50", "300"}, {"Stool", "100", "80", "", "0"}});
  d.Type(729, "100");
  d.Type(730, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(GetFieldVal(1379), 230);
  EXPECT_TRUE(dynamic_cast<TTaxEdit*>(d.Control(1379))->isReadOnly());

  Click(Button("STSGButton"));
  ASSERT_EQ(d.ScreenId(), 1747);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  auto* grid = GridOf(d);
  EXPECT_EQ(grid->Cell(0, 1), "Opening general STS pool balance for current year");
  grid->SetCell(3, 1, "600");
  FillGrid(grid, {{"Opening general STS pool balance for current year", "", "", "600"}, {"Drill", "1", "100", "200"}});
  d.Type(731, "100");
  d.Type(732, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(GetFieldVal(1381), 800) << "a pool under $1,000 is written off";
  LoadWorksheetRow(17, 1);
  EXPECT_EQ(GetFieldVal(747), 0);
  EXPECT_EQ(GetFieldStr(710), "Business - Simplified Tax System");
  SaveWorksheetRow(17, 1);
}

// In the simplified tax system, a 0 typed as a profit or a loss on disposal is an answer: the
// pools' closing balances are worked out as the summary is left and as the return is saved,
// and the 0 is still there when the return is opened again, in the box and in the field's
// text (written back as a plain 0, the boxes would show nothing where the user typed 0, and
// the field would read as not answered).
TEST_F(PoolScreensTest, AZeroTypedAsAProfitOrLossOnDisposalStaysAnAnswer) {
  testing::ReturnRoundTrip file(d);
  SetFieldChecked(1083);  // in the simplified tax system
  DepreciationCallerScreenId = 1708;
  d.Show(1745);
  ASSERT_TRUE(StsTaxpayer);
  const int fields[] = {1359, 1360, 1361, 1362};
  for (int field : fields) d.Type(field, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1708);
  ASSERT_TRUE(file.SaveAndReopen());
  d.Show(1745);
  ASSERT_TRUE(StsTaxpayer);
  for (int field : fields) {
    SCOPED_TRACE(field);
    EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(field))->ValueText(), "0");
    EXPECT_TRUE(FieldIsZeroMarker(field));
    EXPECT_EQ(FieldAsText(field), "0");
  }
}

TEST_F(PoolScreensTest, AGeneralPoolRefusesCategoriesThatDoNotApply) {
  struct Case {
    bool sts;
    const char* category;
    const char* amount;
    const char* starts;
  };
  const Case cases[] = {
      {false, "1", "500", "If you are not an STS taxpayer this year, you may only select \r\nfrom categories 5,6 and 7."},
      {true, "5", "500", "Category 5 amounts must be $1,000 or more."},
      {true, "6", "1500", "Category 6 amounts must be less than $1000."},
      {true, "6", "500", "If you are an STS taxpayer this year, you cannot select category 6."},
  };
  for (const Case& c : cases) {
    SetFieldCheckState(1083, c.sts);
    d.Show(1747);
    auto* grid = GridOf(d);
    grid->SetCell(0, 2, "Saw");
    grid->SetCell(1, 2, c.category);
    grid->SetCell(3, 2, c.amount);
    grid->setCurrentCell(1, 3);
    d.Settle();
    ASSERT_FALSE(grid->AcceptCurrentCell()) << c.category;
    EXPECT_EQ(d.Messages().back().substr(0, std::string(c.starts).size()), c.starts);
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(5201);
    ClearField(751 + 17);
  }
}

TEST_F(PoolScreensTest, AProjectPoolOfItemD14) {
  d.Show(4901);
  EXPECT_EQ(d.Title(), "D14 - Deductions - Deduction for project pool");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 4902);
  EXPECT_EQ(DepreciationWorksheet, 16);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  d.Type(710, "Wetland study");
  d.Type(716, "01/07/2006");
  d.Type(717, "30/06/2011");
  EXPECT_FALSE(d.Control(730)->isEnabled()) << "begun in the year: nothing brought forward";
  FillGrid(GridOf(d, "CostElementsXGrid"), {{"Environmental assessments", "01/08/2006", "10000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4903);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  d.Next();
  EXPECT_EQ(d.Messages().back(), "You must enter the proportion of this project that was used for taxable purposes.");
  d.Type(714, "75");
  d.Toggle(733);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4904);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5001) << "one project: no summary";
  EXPECT_EQ(GetFieldVal(1304), 3000);
  LoadWorksheetRow(16, 1);
  EXPECT_EQ(GetFieldVal(713), 5);
  EXPECT_EQ(GetFieldVal(724), 10000);
  EXPECT_EQ(GetFieldVal(721), 4000);
  EXPECT_EQ(GetFieldVal(720), 6000);
  SaveWorksheetRow(16, 1);

  // A second project brings the summary of both; coming back to the item starts a new
  // project rather than reopening the last.
  d.Show(4901);
  d.Yes();
  d.Type(710, "Access road");
  d.Type(716, "01/07/2006");
  d.Type(717, "30/06/2016");
  FillGrid(GridOf(d, "CostElementsXGrid"), {{"Site preparation costs", "01/09/2006", "5000"}});
  d.Next();
  d.Type(714, "100");
  d.Toggle(733);
  d.Next();
  d.No();
  ASSERT_EQ(d.ScreenId(), 4905);
  auto* summary = GridOf(d);
  EXPECT_EQ(summary->Cell(0, 1), "Wetland study");
  EXPECT_EQ(summary->Cell(1, 1), "3000");
  EXPECT_EQ(summary->Cell(0, 2), "Access road");
  EXPECT_EQ(summary->Cell(1, 2), "1000");
  EXPECT_EQ(GetFieldVal(1304), 4000);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5001);
}

TEST_F(PoolScreensTest, AProjectCannotBeLeftIncomplete) {
  struct Case {
    const char* what;
    std::function<void(InterviewDriver&)> fill;
    const char* message;
  };
  const Case cases[] = {
      {"dates without a name", [](InterviewDriver& d) { d.Type(716, "01/07/2006"); }, "Project name required."},
      {"no start", [](InterviewDriver& d) { d.Type(710, "Road"); }, "Beginning date of the project required."},
      {"no cease date",
       [](InterviewDriver& d) {
         d.Type(710, "Road");
         d.Type(716, "01/07/2006");
       },
       "Estimated project cease date required."},
      {"an expense of last year",
       [](InterviewDriver& d) {
         d.Type(710, "Road");
         d.Type(716, "01/07/2006");
         d.Type(717, "30/06/2010");
         FillGrid(GridOf(d, "CostElementsXGrid"), {{"Site preparation costs", "30/06/2006", "500"}});
       },
       "The date on which the expense incurred must be within the current financial year"},
      {"begun last year without the pool brought forward",
       [](InterviewDriver& d) {
         d.Type(710, "Road");
         d.Type(716, "01/07/2005");
         d.Type(717, "30/06/2010");
       },
       "Please enter the closing balance of the pool brought forward from last year. If zero enter '0'."},
      {"ending before it begins",
       [](InterviewDriver& d) {
         d.Type(710, "Road");
         d.Type(716, "01/08/2006");
         d.Type(717, "30/06/2006");
       },
       "The beginning date of the project must precede the ending date."},
      {"begun after 9 May 2006 with a pool and no answer on earlier expenditure",
       [](InterviewDriver& d) {
         d.Type(710, "Road");
         d.Type(716, "10/05/2006");
         d.Type(717, "30/06/2010");
         d.Type(730, "8000");
         d.Type(710, "Road");
       },
       "Was any expenditure on this project incurred prior to 10 May 2006?  Please select Yes or No."},
  };
  for (const Case& c : cases) {
    DepreciationWorksheet = 16;
    d.frame->ResumeWorksheet = false;
    d.Show(4902);
    c.fill(d);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 4902) << c.what;
    EXPECT_EQ(d.Messages().back(), c.message) << c.what;
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(5201);
    ClearField(751 + 16);
  }
}

}  // namespace poolscreenstest_cpp
}  // namespace ovix::shell
