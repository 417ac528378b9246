// The screens of item 14 (business income and expenses, payment summaries, the other
// business items) through the interview, as a user answers them.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "platform/qt/QtPlatform.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "screens/business/BusinessScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ScreenLayout.h"
#include "screens/income/IncomeScreenSupport.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class BusinessScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DepreciationWorksheet = 0;
    DepreciationCallerScreenId = 0;
  }
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  TTaxEdit* Box(int field) const { return dynamic_cast<TTaxEdit*>(d.Control(field)); }
  template <class T>
  T* Named(const char* name) const {
    return d.Screen()->findChild<T*>(name);
  }
  std::string Shown(const char* name) const { return Named<TTaxEdit>(name)->text().toStdString(); }
  void Fill(const std::vector<std::vector<std::string>>& rows) { testing::FillGrid(Grid(), rows); }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  InterviewDriver d;
};

TEST_F(BusinessScreensTest, EveryScreenKeepsItsBoundControlsInsideAndApart) {
  for (int id : {1701, 1702, 1703, 1704, 1705, 1706, 1707, 1708, 1727, 1728, 1729, 1730, 1732, 1733, 1744}) {
    d.frame->NavigatingBack = true;  // leaving as Prev does, without the screens' checks
    d.Show(id);
    ASSERT_EQ(d.ScreenId(), id);
    ASSERT_NE(d.Screen(), nullptr) << id;
    EXPECT_EQ(d.Title(), id == 1744 ? "14 - Income - Net income or Loss from Business"
                                    : "14 - Income - Net Income or Loss from Business");
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "screen " << id;
  }
}

TEST_F(BusinessScreensTest, ItemQuestionGoesToTheStsScreensFirstWhenTheElectionIsPending) {
  d.Show(1701);
  d.Yes();
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_TRUE(StartsWith(d.Messages().front(), "You must make your Simplified Tax System (STS) election"));
  EXPECT_EQ(d.ScreenId(), 219);
  EXPECT_EQ(d.frame->ReturnToScreenId, 1701);
  d.No();  // not carrying on a business in the STS sense: back to the item
  EXPECT_EQ(d.ScreenId(), 1702);
  EXPECT_TRUE(FieldChecked(1073));

  d.Show(1701);
  EXPECT_EQ(d.frame->ReturnToScreenId, 0) << "showing the question forgets the detour";
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 1702);
}

TEST_F(BusinessScreensTest, NoToTheItemClearsItAndAsksAboutItem15) {
  struct Case {
    const char* what;
    bool psiAmount;
    MsgResult item15;
    bool descriptionKept, item15Kept;
  };
  const Case cases[] = {
      {"no PSI, item 15 too", false, MsgResult::Yes, false, false},
      {"PSI amount, item 15 kept", true, MsgResult::No, true, true},
  };
  for (const auto& c : cases) {
    ClearAllFields();
    SetFieldStr(274, "Plumbing services");
    ResetFieldAs(984, dtNumeric);
    SetFieldVal(984, 4221);
    SetFieldVal(288, 5000);
    SetFieldStr(278, "CITIZEN PLUMBING");
    if (c.psiAmount) SetFieldVal(131, 300);
    SetFieldStr(227, "Plumbing services");
    ResetWorkingFields();
    SetFieldStr(710, "Plumbing services");
    SetFieldVal(728, 900);
    SaveWorksheetRow(6, 1);
    d.Show(1701);
    d.Answer(MsgResult::Yes);  // delete the business data
    d.Answer(c.item15);
    d.No();
    EXPECT_EQ(d.ScreenId(), 1801) << c.what;
    EXPECT_TRUE(IsNull(288)) << c.what;
    EXPECT_TRUE(IsNull(278)) << c.what;
    EXPECT_EQ(IsNotNull(274), c.descriptionKept) << c.what;
    EXPECT_EQ(IsNotNull(984), c.descriptionKept) << c.what;
    EXPECT_EQ(WorksheetHasRows(6), c.item15Kept) << c.what;
    EXPECT_EQ(IsNotNull(227), c.item15Kept) << c.what;
  }
  // Keeping the data still moves on, and asks nothing about item 15.
  const std::size_t asked = d.Messages().size();
  d.Show(1701);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1801);
  EXPECT_EQ(d.Messages().size(), asked + 1);
  EXPECT_TRUE(IsNotNull(131));
}

TEST_F(BusinessScreensTest, MainBusinessDetailsAndStatus) {
  d.Show(1703);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1703);
  EXPECT_TRUE(StartsWith(LastMessage(), "Description of main business or professional activity is required."));
  d.Type(278, "CITIZEN PLUMBING");
  auto* state = Box(282);
  state->setFocus();
  QTest::keyClicks(state, "n");
  EXPECT_EQ(state->text(), "NSW");
  QTest::keyClicks(state, "t");
  EXPECT_EQ(state->text(), "NT");
  auto* description = Named<QComboBox>("cmbDescription");
  description->setCurrentIndex(description->findText("Plumbing services"));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1704);
  EXPECT_EQ(GetFieldStr(274), "Plumbing services");
  EXPECT_EQ(GetFieldVal(984), 4221);
  EXPECT_EQ(GetFieldType(984), dtNumeric);
  EXPECT_EQ(GetFieldStr(2128), "04221");
  EXPECT_EQ(GetFieldStr(282), "NT");

  EXPECT_TRUE(Named<QRadioButton>("Option2")->isChecked()) << "none of the above until answered";
  Named<QRadioButton>("Option1")->setChecked(true);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1705);
  EXPECT_TRUE(FieldChecked(277));
  EXPECT_EQ(GetFieldVal(393), 2);
  d.Prev();
  EXPECT_TRUE(Named<QRadioButton>("Option1")->isChecked());
  Named<QRadioButton>("Option2")->setChecked(true);
  d.Next();
  EXPECT_FALSE(FieldChecked(277));
  EXPECT_EQ(GetFieldVal(393), 0);
  d.No();
  EXPECT_TRUE(FieldChecked(530));
  EXPECT_FALSE(FieldChecked(529));
  EXPECT_EQ(d.ScreenId(), 1706);
}

// 1703 by ear: the address's second line is heard as the address's (not as the screen's
// question), and the captions are no stops of their own: each is heard as its input's name.
TEST_F(BusinessScreensTest, TheBusinessDetailsAreHeardByTheirCaptionsAlone) {
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  d.Show(1703);
  EXPECT_EQ(testing::HeardAs(Box(280)).toStdString(), "Business address: line 2");
  auto* description = Named<QComboBox>("cmbDescription");
  EXPECT_EQ(testing::HeardAs(description).toStdString(), "Description of main business or professional activity:");
  int headings = 0;
  for (QWidget* stop : testing::TabCycle()) {
    if (auto* text = dynamic_cast<TTextLbl*>(stop)) {
      ++headings;
      EXPECT_EQ(text->GetplainText().find("Description of main business"), std::string::npos)
          << "a caption is a stop of its own";
    }
  }
  EXPECT_EQ(headings, 1) << "the screen's question, read as the screen opens";
  VisionImpairedMode = false;
}

// Next without a description of the main business is refused with the message that names its
// list: the screen stays as the user left it, and the focus goes to that list, where a reader
// is taken (the screen shown again put the focus on its first text).
TEST_F(BusinessScreensTest, AMissingDescriptionTakesTheFocusToItsList) {
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  d.Show(1703);
  d.Type(278, "CITIZEN PLUMBING");
  TChildForm* screen = d.Screen();
  d.frame->BtnNext->setFocus();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1703);
  EXPECT_TRUE(StartsWith(LastMessage(), "Description of main business or professional activity is required."));
  EXPECT_EQ(d.Screen(), screen) << "the screen was made anew";
  auto* description = Named<QComboBox>("cmbDescription");
  EXPECT_EQ(QApplication::focusWidget(), description);
  reader.Follow();
  EXPECT_EQ(reader.ReaderFocus(), description);
  EXPECT_EQ(Box(278)->text().toStdString(), "CITIZEN PLUMBING");
  VisionImpairedMode = false;
}

TEST_F(BusinessScreensTest, IncomeTotalsAndTheOtherIncomeTable) {
  SetFieldVal(288, 5000);
  SetFieldVal(2039, 700);
  SetFieldVal(291, 150);  // kept from an earlier visit: shown in the industry payment box
  d.Show(1707);
  EXPECT_EQ(Box(2177)->GetNumValue(), 150);
  Fill({{"Sales", "80000", "", "1200"}, {"Grant", "0", "", ""}});
  EXPECT_EQ(Shown("TotalPP"), "85150");
  EXPECT_EQ(Shown("TotalNPP"), "1900");
  d.Type(2178, "50");
  EXPECT_EQ(Shown("TotalNPP"), "1950");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1708);
  EXPECT_EQ(GetFieldVal(291), 150);
  EXPECT_EQ(GetFieldVal(293), 50);
  EXPECT_EQ(GetFieldVal(497), 80000);
  EXPECT_EQ(GetFieldVal(498), 1200);
  // A zero typed as the only amount of a column is an entered zero.
  d.Show(1707);
  Fill({{"Sales", "80000", "", "0"}});
  d.Next();
  EXPECT_EQ(GetFieldVal(498), ZeroMarker);
}

// The boxes of a missing code break their lines where the message does, one break each:
// no blank line inside a sentence.
TEST_F(BusinessScreensTest, TheMissingCodeBoxesReadAsTheirSentences) {
  platform::qt::QtDialogs boxes;
  platform::InstallDialogs(&boxes);
  std::vector<std::string> shown;
  const auto readBox = [&shown] {
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown.push_back(box->text().toStdString());
      box->button(QMessageBox::Ok)->click();
    });
  };
  d.Show(1708);
  d.Type(308, "200");
  d.Type(339, "900");
  readBox();
  d.Next();
  Box(311)->setFocus();
  QTest::keyClicks(Box(311), "c");
  readBox();
  d.Next();
  platform::InstallDialogs(&d.dialogs);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Closing stock code required. Enter the Code that matches the method you\nused to value closing "
                       "stock. If more than one method was used, select the\nletter that applies to the largest "
                       "value.\n- C cost - M market selling value - R replacement price",
                       "Motor Vehicle expense type required. Enter the code for your Car expenses.\nIf more than one "
                       "code,  enter the code that applies to the largest claim.\nS-Cents per kilometre. T-12 per "
                       "cent of original value. O-One-third of\nactual expenses.  B-Logbook. N-Motor Vehicle expenses "
                       "other than car."}));
  EXPECT_EQ(d.ScreenId(), 1708);
}

TEST_F(BusinessScreensTest, ExpensesWorkOutCostOfSalesAndRefuseWhatIsMissing) {
  d.Show(1708);
  d.Type(302, "100");
  d.Type(305, "50");
  d.Type(308, "200");
  EXPECT_EQ(Shown("CostPP"), "-50");
  d.Type(339, "900");
  EXPECT_EQ(Shown("TotalPP"), "850");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1708);
  EXPECT_TRUE(StartsWith(LastMessage(), "Closing stock code required."));
  Box(311)->setFocus();
  QTest::keyClicks(Box(311), "c");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1708);
  EXPECT_TRUE(StartsWith(LastMessage(), "Motor Vehicle expense type required."));
  Box(342)->setFocus();
  QTest::keyClicks(Box(342), "b");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1727);
  EXPECT_EQ(GetFieldStr(311), "C");
  EXPECT_EQ(GetFieldStr(342), "B");
  EXPECT_EQ(GetFieldVal(314), -50);

  // A closing stock typed as 0 needs no code.
  ClearAllFields();
  d.Show(1708);
  d.Type(308, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1727);
}

TEST_F(BusinessScreensTest, ExpenseLinesStayBelowOneHundredMillionUnlessLeftByAButton) {
  struct Case {
    const char* pp;
    const char* npp;
    bool refused;
  };
  const Case cases[] = {{"60000000", "40000000", true}, {"60000000", "39999999", false}};
  for (const auto& c : cases) {
    ClearAllFields();
    d.Show(1708);
    d.Type(321, c.pp);
    d.Type(322, c.npp);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.refused ? 1708 : 1727) << c.npp;
    if (c.refused) {
      EXPECT_EQ(LastMessage(),
                "The sum of Primary Production and Non Primary Production expenses for all line items must be less "
                "than $100 000 000.\r\nThe amounts entered for Bad debts are greater than this amount.");
    }
  }
  // The depreciation buttons leave for the depreciation summary without that check.
  ClearAllFields();
  d.Show(1708);
  d.Type(321, "60000000");
  d.Type(322, "40000000");
  const std::size_t before = d.Messages().size();
  Named<QPushButton>("Btn337")->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(DepreciationWorksheet, 12);
  EXPECT_EQ(DepreciationCallerScreenId, 1708);
  EXPECT_EQ(d.Messages().size(), before);
}

// An amount typed into a row of the other expenses that has no description yet is taken away
// again, key after key, with the note that says why: a reader hears the note last. The totals
// the screen works out again on every key stay as they were and tell nothing (they told their
// text twice a key, and Orca dropped the note among them).
TEST_F(BusinessScreensTest, AnAmountTypedBeforeItsDescriptionIsTakenAwayWithANoteHeardLast) {
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  d.Show(1708);
  TXGrid* grid = Grid();
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentCell(0, 3);
  QApplication::processEvents();
  const std::string note = "\"NPP Amt\" emptied: fill in \"Expenses\" first.";
  for (const char key : {'1', '2', '3'}) {
    SCOPED_TRACE(std::string("key ") + key);
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
    EXPECT_TRUE(grid->IsCellEmpty(3, 1));
    EXPECT_EQ(ShownKeyNote(), note);
    for (const char* total : {"CostPP", "CostNPP", "TotalPP", "TotalNPP"}) {
      EXPECT_EQ(Shown(total), "0");
      EXPECT_EQ(reader.TextChangesOf(Named<TTaxEdit>(total), from), std::vector<std::string>{}) << total;
    }
    std::size_t alert = reader.told.size();
    for (std::size_t i = from; i < reader.told.size(); ++i) {
      if (reader.told[i].type == QAccessible::Alert && reader.told[i].name.toStdString() == note) alert = i;
    }
    ASSERT_LT(alert, reader.told.size()) << "the note was not told";
    for (std::size_t i = alert + 1; i < reader.told.size(); ++i) {
      EXPECT_EQ(reader.told[i].object.data(), KeyNoteWidget()) << "told after the note: event " << reader.told[i].type;
    }
  }
  VisionImpairedMode = false;
}

TEST_F(BusinessScreensTest, ReadOnlyDepreciationBoxesPointToTheirButtons) {
  d.Show(1707);
  auto* box = Box(1360);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_5);
  EXPECT_EQ(LastMessage(),
            "Depreciation amounts can only be entered via the Depreciation Summary.\rClick on the \"NPP\" button to "
            "access summary.");
  EXPECT_TRUE(box->text().isEmpty());
  QTest::mouseClick(Box(1666), Qt::RightButton);
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 1734);
  EXPECT_EQ(DepreciationWorksheet, 602);
  EXPECT_EQ(DepreciationCallerScreenId, 1707);
}

// A keyboard user claims business depreciation: Tab reaches every PP and NPP button of the
// income, expenses and reconciliation screens (Ctrl+Tab leaving the tables on the way), in
// either mode, and the space bar takes them to the depreciation summary or the project pool.
TEST_F(BusinessScreensTest, EveryWorksheetButtonIsReachedByTabAndPressedWithTheSpaceBar) {
  struct Case {
    int screen;
    const char* button;
    int worksheet;  // of a project pool
    int target;
  };
  const Case cases[] = {{1707, "Btn1359", 11, 1745}, {1707, "Btn1360", 12, 1745}, {1707, "Btn1666", 602, 1734},
                        {1707, "Btn1667", 605, 1739}, {1708, "Btn336", 11, 1745},   {1708, "Btn337", 12, 1745},
                        {1708, "Btn1361", 11, 1745},  {1708, "Btn1362", 12, 1745},  {1727, "Btn1367", 11, 1745},
                        {1727, "Btn1234", 605, 1739}, {1727, "Btn1370", 12, 1745}};
  for (bool screenReader : {false, true}) {
    for (const Case& c : cases) {
      VisionImpairedMode = screenReader;
      ClearAllFields();
      d.frame->NavigatingBack = true;
      d.Show(c.screen);
      ASSERT_EQ(d.ScreenId(), c.screen);
      auto* button = Named<QPushButton>(c.button);
      ASSERT_NE(button, nullptr) << c.button;
      EXPECT_FALSE(button->accessibleName().isEmpty()) << c.button;
      ASSERT_TRUE(testing::TabTo(button)) << c.screen << " " << c.button << " screen reader " << screenReader;
      QTest::keyClick(button, Qt::Key_Space);
      d.Settle();
      EXPECT_EQ(d.ScreenId(), c.target) << c.button;
      // The summary (one screen for both) keeps its own group; the project pools take the button's.
      if (c.target != 1745) {
        EXPECT_EQ(DepreciationWorksheet, c.worksheet) << c.button;
      }
      EXPECT_EQ(DepreciationCallerScreenId, c.screen) << c.button;
    }
  }
  VisionImpairedMode = false;
}

// Back from the depreciation summary or a project pool that a PP or NPP button opened, the
// screen opens with the focus on that button's box, the one the worksheet filled in, not on
// its first box; a later showing of the screen opens as usual.
TEST_F(BusinessScreensTest, BackFromAWorksheetTheFocusIsOnTheBoxItFilled) {
  for (const bool reader : {false, true}) {
    VisionImpairedMode = reader;
    for (const auto& [screen, button, box, back] :
         {std::tuple{1707, "Btn1359", 1359, "Next"}, std::tuple{1708, "Btn336", 336, "Next"},
          std::tuple{1708, "Btn1362", 1362, "Prev"}, std::tuple{1727, "Btn1370", 1370, "Next"}}) {
      SCOPED_TRACE(std::to_string(screen) + " " + button + (reader ? " in the screen reader's mode" : ""));
      d.Show(screen);
      QTest::mouseClick(Named<QPushButton>(button), Qt::LeftButton);
      d.Settle();
      ASSERT_EQ(d.ScreenId(), 1745);
      if (std::string(back) == "Next") d.Next();
      else d.Prev();
      ASSERT_EQ(d.ScreenId(), screen);
      EXPECT_EQ(QApplication::focusWidget(), d.Control(box));
      QWidget* usual = nullptr;
      d.Show(screen == 1708 ? 1707 : 1708);
      d.Show(screen);
      usual = QApplication::focusWidget();
      EXPECT_NE(usual, d.Control(box));
    }
  }
  VisionImpairedMode = false;
}

// Back on the depreciation summary from the worksheet one of its "Use Worksheet" buttons
// opened, the focus is on the box of that row the worksheet filled (its PP box when the
// worksheet left both empty), and a screen reader is told that box with its amount.
TEST_F(BusinessScreensTest, BackOnTheDepreciationSummaryTheFocusIsOnTheBoxTheWorksheetFilled) {
  struct Case {
    const char* worksheet;
    int button;  // 1 to 5, from the top
    std::function<void()> setUp;
    std::function<void()> work;  // on the worksheet, until the summary shows again
    int filled;
    const char* amount;
  };
  const Case cases[] = {
      {"a depreciating asset of non-primary production", 5,
       [] {
         ResetWorkingFields();
         SetFieldStr(710, "Truck");
         SetFieldStr(711, "01/07/2006");
         SetFieldStr(1116, "Other than motor vehicles");
         SetFieldVal(746, 30000);
         SetFieldVal(715, 30000);
         SetFieldChecked(745);
         SetFieldStr(1120, "4");
         SetFieldChecked(1126);
         SetFieldChecked(1128);
         SetFieldVal(1141, 0);
         SetFieldVal(1142, 100);
         SaveWorksheetRow(12, 1);
       },
       [this] {
         d.Next();
         ASSERT_EQ(d.ScreenClass(), "TQdpr_03");
         d.No();
       },
       1364, "7500"},
      {"the STS immediate write-off, all of it non-primary production", 1, [] { SetFieldChecked(1083); },
       [this] {
         Fill({{"Drill", "50", "300"}});
         d.Type(729, "0");
         d.Type(730, "100");
         d.Next();
       },
       1380, "150"},
      {"the low-value pool, all of it primary production", 4, [] {},
       [this] {
         d.Type(712, "1000");
         Named<QCheckBox>("CheckBox726")->click();
         d.Next();
         d.Type(728, "100");
         d.Type(729, "0");
         d.Next();
       },
       1377, "375"},
  };
  for (const bool reader : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.worksheet) + (reader ? " in the screen reader's mode" : ""));
      d.Show(1708);  // the summary of the case before saves nothing into this one
      ClearAllFields();
      VisionImpairedMode = reader;
      DepreciationCallerScreenId = 1708;
      c.setUp();
      d.Show(1745);
      const std::string name = (reader ? "Button" : "") + std::to_string(c.button);
      const char* plain[] = {"STSIButton", "STSGButton", "STSLButton", "LVPButton", "DepnButton"};
      auto* button = Named<QPushButton>(reader ? name.c_str() : plain[c.button - 1]);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      d.Settle();
      ASSERT_NE(d.ScreenId(), 1745) << LastMessage();
      testing::ScreenReaderWatch screenReader;
      c.work();
      ASSERT_EQ(d.ScreenId(), 1745);
      EXPECT_EQ(QApplication::focusWidget(), d.Control(c.filled))
          << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
      EXPECT_EQ(Box(c.filled)->text().toStdString(), c.amount);
      EXPECT_EQ(screenReader.LastFocus().toStdString(),
                QAccessible::queryAccessibleInterface(d.Control(c.filled))->text(QAccessible::Name).toStdString());
    }
  }
  VisionImpairedMode = false;
}

TEST_F(BusinessScreensTest, ReconciliationWorksOutTheNetAmountsAndPrevSkipsTheDetours) {
  SetFieldVal(299, 85000);
  SetFieldVal(349, 15000);
  SetFieldVal(300, 1200);
  d.Show(1708);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1727);
  EXPECT_EQ(Shown("TaxEdit163"), "70000");
  d.Type(355, "1000");
  d.Type(1239, "500");
  // Digits, a minus sign and more digits: what came before the minus sign goes.
  Box(1371)->setFocus();
  QTest::keyClicks(Box(1371), "12-300");
  EXPECT_EQ(Box(1371)->text(), "-300");
  EXPECT_EQ(Shown("TaxEdit163"), "68200");
  EXPECT_EQ(Shown("TaxEdit164"), "1200");
  // Prev goes back to the expenses, even after the depreciation summary was visited from
  // them.
  d.Show(1707);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1708);
  Named<QPushButton>("Btn336")->click();
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 1745);
  EXPECT_EQ(DepreciationCallerScreenId, 1708);
  d.Show(1727);  // the summary goes back to the screen that called it
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 1708);
}

TEST_F(BusinessScreensTest, PaymentSummariesAreCheckedAndAddedUpByType) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> rows;
    std::string message;  // empty: accepted
  };
  const std::string incomplete = "All columns (other than ABN) must be completed.";
  const std::string tax = "The amount you entered at 'Tax Withheld' cannot exceed the amount of income shown.";
  const std::vector<Case> cases = {
      {"tax equal to the gross", {{"", "BUILDCO", "V", "1000", "", "", "1000"}}, tax},
      {"tax below the gross", {{"", "BUILDCO", "V", "1000", "", "", "999"}}, ""},
      {"only a payer's ABN", {{"51824753556", "", "", "", "", "", ""}}, tax},
      {"no tax withheld", {{"", "BUILDCO", "V", "1000", "", "", ""}}, incomplete},
      {"no gross at all", {{"", "BUILDCO", "V", "", "", "", "10"}}, incomplete},
  };
  for (const auto& c : cases) {
    ClearAllFields();
    d.Show(1706);
    Fill(c.rows);
    const std::size_t before = d.Messages().size();
    d.Next();
    if (c.message.empty()) {
      EXPECT_EQ(d.ScreenId(), 1707) << c.what;
      EXPECT_EQ(d.Messages().size(), before) << c.what;
    } else {
      EXPECT_EQ(d.ScreenId(), 1706) << c.what;
      EXPECT_TRUE(StartsWith(LastMessage(), c.message)) << c.what << ": " << LastMessage();
    }
  }

  ClearAllFields();
  SetFieldVal(288, 77);  // from an earlier visit
  d.Show(1706);
  Fill({{"", "PAYER ONE", "N - Withholding where ABN not quoted", "500", "", "", "200"},
        {"", "PAYER TWO", "N", "700", "", "", "300"},
        {"", "PAYER THREE", "F", "100", "50", "", "40"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1707);
  EXPECT_EQ(GetFieldVal(285), 1200);
  EXPECT_EQ(GetFieldVal(165), 500);
  EXPECT_TRUE(IsNull(288));
  EXPECT_TRUE(IsNull(593));
  EXPECT_EQ(GetFieldVal(2038), 100);
  EXPECT_EQ(GetFieldVal(2039), 50);
  EXPECT_EQ(GetFieldVal(2043), 40);
  EXPECT_EQ(GetFieldVal(2047), 150);
  // The hidden total column is kept with the rows.
  const StringList* rows = GetFieldLst(592);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 21u);
  EXPECT_EQ((*rows)[19], "150");

  // Going back leaves even an incomplete row in place, without a message.
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 1706);
  Fill({{"", "PAYER ONE", "", "", "", "", ""}});
  const std::size_t before = d.Messages().size();
  d.Prev();
  EXPECT_EQ(d.Messages().size(), before);
}

TEST_F(BusinessScreensTest, OtherItemsHoursAndNoticesFollowTheSimplifiedTaxSystem) {
  // A taxpayer in the STS: no trade debtors or creditors, no depreciating assets of
  // their own, and no capital allowances schedule.
  SetFieldChecked(1083);
  SetFieldVal(365, 4000);
  SetFieldVal(338, 1200);
  d.Show(1728);
  EXPECT_FALSE(Box(365)->isEnabled());
  EXPECT_EQ(Box(365)->GetNumValue(), 0);
  EXPECT_FALSE(Box(371)->isEnabled());
  EXPECT_TRUE(Box(367)->isEnabled());
  d.Next();
  EXPECT_EQ(GetFieldVal(365), 0);
  ASSERT_EQ(d.ScreenId(), 1729);
  d.Yes();
  EXPECT_TRUE(FieldChecked(373));
  ASSERT_EQ(d.ScreenId(), 1730);
  d.Type(377, "12");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1732);
  EXPECT_EQ(Named<TTextLbl>("TextLbl1")->CurrentSection(), 2) << "the STS notice";
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1744);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1801);
  EXPECT_EQ(GetFieldVal(377), 12);

  // Anyone else without a required schedule: straight on to item 15.
  ClearAllFields();
  d.Show(1728);
  EXPECT_TRUE(Box(365)->isEnabled());
  d.Next();
  d.No();
  EXPECT_FALSE(FieldChecked(373));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1733);
  EXPECT_EQ(Named<TTextLbl>("TextLbl1")->CurrentSection(), 1);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1801);
}

// The capital allowances notice of a business in the STS says where its depreciating assets
// are as the return holds them: the STS pools, the depreciation worksheet, both, or neither.
TEST_F(BusinessScreensTest, TheStsCapitalAllowancesNoticeSaysWhereTheAssetsAre) {
  const std::string lead =
      "As you are eligible to enter the STS and you have elected to do so, you are not required to complete the "
      "capital allowances schedule for 2007";
  struct Case {
    bool pools, worksheet;
    std::string ends;
  };
  const Case cases[] = {
      {true, false, ": your depreciating assets are in your STS pools."},
      {false, true, ": your depreciating assets are in your depreciation worksheet."},
      {true, true, ": your depreciating assets are in your STS pools and your depreciation worksheet."},
      {false, false, "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pools ? "pools" : "no pools") + (c.worksheet ? ", worksheet" : ", no worksheet"));
    ClearAllFields();
    SetFieldChecked(1083);  // in the STS
    if (c.pools) SetFieldVal(1343, 500);  // the general pool's deduction
    if (c.worksheet) {
      LoadWorksheetRow(12, 1);
      SetFieldStr(710, "Lathe");
      SetFieldVal(725, 800);  // its decline in value
      SaveWorksheetRow(12, 1);
      ResetWorkingFields();
    }
    d.Show(1730);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 1732);
    TTextLbl* notice = Named<TTextLbl>("TextLbl1");
    notice->Relayout();
    const std::string text = notice->GetplainText();
    const std::size_t at = text.find(lead);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(at + lead.size(), c.ends.size()), c.ends) << text;
  }
}

// A business in the simplified tax system that bought a depreciating asset this year: P15
// to P18 are the capital allowances schedule's figures from its depreciation worksheet, and
// screen 1728 shows, read-only, what the printed business schedule prints there.
TEST_F(BusinessScreensTest, TheOtherItemsScreenShowsTheDepreciatingAssetsAsTheyPrint) {
  d.UseRealChecks();
  SetFieldChecked(1083);  // in the STS
  SetFieldChecked(1072);
  SetFieldVal(289, 100000);
  SetFieldVal(337, 20000);
  LoadWorksheetRow(12, 1);
  SetFieldStr(710, "Lathe");
  SetFieldStr(1116, "Other than motor vehicles");
  SetFieldStr(711, "01/09/2006");
  SetFieldVal(746, 4000);
  SetFieldVal(725, 800);
  SaveWorksheetRow(12, 1);
  ResetWorkingFields();
  // On from the reconciliation screen, the net business income worked out on the way.
  d.Show(1727);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1728);
  const std::map<int, std::string> onScreen = [this] {
    std::map<int, std::string> shown;
    for (int f : {1345, 370, 1346, 371}) {
      EXPECT_FALSE(Box(f)->isEnabled()) << f;
      shown[f] = Box(f)->text().toStdString();
    }
    return shown;
  }();
  EXPECT_EQ(onScreen.at(370), "4000");
  EXPECT_FALSE(Box(365)->isEnabled());
  EXPECT_EQ(Box(365)->GetNumValue(), 0);
  d.Next();
  // Printed: the business schedule's P16 holds the screen's figure.
  d.Show(8103);
  QTest::mouseClick(d.Screen()->findChild<QPushButton*>("btnPreview"), Qt::LeftButton);
  d.Settle();
  ASSERT_NE(CurrentReport, nullptr);
  bool printed = false;
  for (int page = 1; page <= CurrentReport->PageCount(); ++page)
    if (CurrentReport->PageLayout(page) == "BUSINESS") printed = printed || testing::PageShows(*CurrentReport, page, "4000");
  EXPECT_TRUE(printed) << "P16 of the business schedule";
  EXPECT_EQ(GetFieldVal(370), 4000);
  d.Show(1728);
  EXPECT_EQ(Box(370)->text().toStdString(), onScreen.at(370)) << "the screen shown again";
  if (auto* preview = OpenPreview()) preview->close();
  CurrentReport.reset();
}

// The STS depreciation notice gives P8's depreciation expenses and, apart, the part of them
// that the STS pools deduct: the decline in value of an asset outside the pools (the
// general worksheet's) is never called the pools' deductions.
TEST_F(BusinessScreensTest, TheStsNoticeTellsThePoolsDeductionsFromTheWholeOfP8) {
  struct Case {
    Extended pools[3];
    Extended p8;
    const char* says;
  };
  const Case cases[] = {
      {{0, 0, 0}, 190, "Your depreciation expenses at P8 are $190, of which $0 are the deductions of your STS pools"},
      {{100, 50, 0}, 340, "Your depreciation expenses at P8 are $340, of which $150 are the deductions of your STS pools"},
  };
  for (const Case& c : cases) {
    d.Show(1801);  // the notice left, its boxes saved, before the pools change
    for (int i = 0; i < 3; ++i) SetFieldVal(1342 + i, c.pools[i]);
    SetFieldVal(338, c.p8);
    d.Show(1744);
    std::string text;
    for (TTextLbl* l : FindTextLabels(d.Screen())) {
      for (char ch : testing::ShownText(l) + " ")
        if (ch != ' ' || (!text.empty() && text.back() != ' ')) text += ch;
    }
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

// A locked box shows the inactive colours over the rest of its own palette, whatever box
// was locked before it.
TEST(BusinessLockedBoxTest, ALockedBoxKeepsTheRestOfItsOwnPalette) {
  const QColor inactiveText(0x43, 0x4E, 0x54), inactiveBase(0xF0, 0xF0, 0xF0);
  auto expected = [&](QPalette p) {
    p.setColor(QPalette::Text, inactiveText);
    p.setColor(QPalette::Base, inactiveBase);
    return p;
  };
  QWidget form;
  std::vector<TTaxEdit*> boxes;
  std::vector<QPalette> before;
  for (const QColor highlight : {QColor(), QColor(200, 0, 0), QColor(), QColor(0, 0, 200)}) {
    auto* box = new TTaxEdit(&form);
    if (highlight.isValid()) {
      QPalette p = box->palette();
      p.setColor(QPalette::Highlight, highlight);
      box->setPalette(p);
    }
    boxes.push_back(box);
    before.push_back(box->palette());
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) LockBox(boxes[i], "Locked", nullptr);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const QPalette p = boxes[i]->palette();
    EXPECT_EQ(p, expected(before[i])) << i;
    EXPECT_EQ(p.resolveMask(), expected(before[i]).resolveMask()) << i;
    EXPECT_TRUE(boxes[i]->isReadOnly()) << i;
  }
}

}  // namespace
}  // namespace ovix::shell
