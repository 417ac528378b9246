/*
 * Drives the government payment screens as a user would: it fills tables and boxes, presses the
 * buttons, and checks the message, the next screen and the stored fields. Most table tests go
 * through TryTable, which tries the rows with Next and gives back the message. Fields are shared
 * by the steps of a test, so later expectations may rest on what an earlier step stored. Other
 * tests look at what is drawn, shown as a tip or read to a screen reader, which needs an active
 * window and settled events.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "platform/qt/QtText.h"
#include "screens/income/IncomeScreenSupport.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace governmentpaymentsscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::kCannotExceed;
using testing::InterviewDriver;



class GovernmentPaymentsScreensTest : public testing::IncomeScreensTest {
 protected:
  // Puts the interview's own place into the form of a screen number: section 53 and sub-screen 4
  // give 5304. The pensioner screens are checked by this and not only by the screen on show.
  int Position() const { return InterviewSection * 100 + InterviewSubScreen; }
  // Gives null when the screen has no box of that name; the tests use the result unchecked.
  QCheckBox* Box(const char* name) const { return d.Screen()->findChild<QCheckBox*>(name); }
};

TEST_F(GovernmentPaymentsScreensTest, AllowancesTableChecks) {
  struct Case {
    std::vector<std::string> row;
    std::string message;
  };
  // The tax must stay below the gross amount: 499 of 500 passes and 500 of 500 does not. An empty
  // tax cell is refused, but a typed 0 is accepted. That accepted row must stay last, because the
  // checks after the loop read the fields it stored.
  const Case cases[] = {
      {{"Newstart", "500", "499"}, ""},
      {{"Newstart", "500", "500"}, kCannotExceed},
      {{"Newstart", "500", ""},
       "You have entered an amount in the \"Gross Amount\" column without showing an amount of Tax Withheld.\r\n"
       "Please enter the amount of Tax Withheld as shown on your payment summary. If no tax was withheld,\r\nenter "
       "'0' in the Tax Withheld column."},
      {{"Newstart", "", ""}, "All columns of the table must be completed if a description is entered"},
      {{"Newstart", "500", "0"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TryTable(802, {c.row}), c.message) << c.row[1] << "/" << c.row[2];
  EXPECT_EQ(d.ScreenId(), 803);
  EXPECT_EQ(GetFieldVal(65), 500);
  EXPECT_EQ(GetFieldVal(64, true), 0);
}

TEST_F(GovernmentPaymentsScreensTest, IncompleteRowsGoAndTheTotalsFollowTheTable) {
  MarkForReview("TQ01_03");
  // The middle row has only its later cells filled and is dropped without a message. Two rows of
  // five cells remain, hence 10 strings, with totals of 4000 + 2000 = 6000 and 300 + 0 = 300.
  EXPECT_EQ(TryTable(802, {{"Newstart", "4000", "300", "N", ""}, {"", "", "", "Y", "2"}, {"Youth allowance", "2000", "0"}}),
            "");
  EXPECT_FALSE(ScreenNeedsReview("TQ01_03"));
  const StringList* rows = GetFieldLst(401);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->size(), 10u) << "the row of later cells only is gone";
  EXPECT_EQ(GetFieldVal(65), 6000);
  EXPECT_EQ(GetFieldVal(64), 300);
}

TEST_F(GovernmentPaymentsScreensTest, DownloadedRowsAreSortedAndMarked) {
  // Each row has five cells; the fourth, Y, marks it as downloaded and the fifth is the sort key.
  // The rows are stored with key 2 before key 1, so the order expected below can only come from
  // sorting.
  SetFieldLst(401, std::make_unique<StringList>(StringList{"Youth allowance", "2000", "0", "Y", "2",  //
                                                           "Newstart", "4000", "300", "Y", "1"}));
  SetFieldStr(2212, "14/07/2007 10:30:00");
  d.Show(802);
  EXPECT_EQ(Grid()->Cell(0, 1), "Newstart") << "sorted by the sort key";
  // The cell calls count rows from 1, so the row count is also the number of the last row.
  EXPECT_TRUE(Grid()->IsRowEmpty(Grid()->rowCount())) << "an empty row after the downloaded ones";
  EXPECT_EQ(Grid()->Cell(3, 2), "Y");
  auto* attention = ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl");
  ASSERT_NE(attention, nullptr);
  EXPECT_TRUE(attention->isVisibleTo(d.Screen()));
  EXPECT_NE(testing::ShownText(attention).find("downloaded on 14/7/2007"), std::string::npos)
      << testing::ShownText(attention);

  // A row the user begins is marked as the user's.
  Grid()->setFocus();
  // Row 2 of setCurrentCell, which counts from 0, is row 3 of SetCell, which counts from 1. That
  // is the empty row after the two downloaded ones.
  Grid()->setCurrentCell(2, 0);
  Grid()->SetCell(0, 3, "Sickness allowance");
  EXPECT_EQ(Grid()->Cell(3, 3), "N");
  EXPECT_EQ(Grid()->Cell(3, 1), "Y");
}

// A downloaded description wider than its column, as a person meets it: the editor the screen
// opens on it as it shows starts with its first letter in view; at rest, where it is drawn cut
// short, the pointer resting on it shows it whole as its tip; a cell drawn whole shows none. A
// reader gets the cell's text whole either way (a reader exploring by the pointer reads the
// cell, not the tip).
TEST_F(GovernmentPaymentsScreensTest, ADownloadedDescriptionWiderThanItsColumnShowsFromItsStartAndWholeAsATip) {
  const QString kLong = QStringLiteral("NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007");
  SetFieldLst(401, std::make_unique<StringList>(StringList{platform::qt::FromQt(kLong), "5230", "412", "Y", "1",  //
                                                           "SICKNESS ALLOWANCE", "820", "0", "Y", "2"}));
  // A widget gets the keyboard focus only in the active window, and the check that the editor has
  // the focus depends on it.
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;  // a reader listens: the cells answer as they answer one
  d.Show(802);
  d.Settle();
  TXGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Cell(0, 1), platform::qt::FromQt(kLong));
  // indexWidget gives the editor open on a cell, and null when there is none. The same call
  // further down shows that the editor has left the row.
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 0)));
  ASSERT_NE(editor, nullptr) << "the screen opens no editor on the description";
  ASSERT_EQ(editor->text().toStdString(), kLong.toStdString());
  QTRY_VERIFY(editor->hasFocus());
  d.Settle();
  // The text as the editor draws it: from its start, the first letter inside the editor.
  const std::vector<testing::WidgetText> drawn = testing::TextsDrawnBy(editor);
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn.front().text.startsWith(QStringLiteral("NEWSTART"))) << drawn.front().text.toStdString();
  // A line edit scrolled to the end of a long text starts drawing left of its own edge, at a
  // negative x.
  EXPECT_GE(drawn.front().at.x(), 0) << "the editor shows \"" << kLong.toStdString() << "\" scrolled past its start";

  // At rest, the editor gone to the next row.
  QTest::keyClick(editor, Qt::Key_Down);
  d.Settle();
  ASSERT_EQ(grid->currentRow(), 1);
  ASSERT_EQ(grid->indexWidget(grid->model()->index(0, 0)), nullptr);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(table, nullptr);
  // One cell expected to be too narrow for its text and one with room to spare. The amount was
  // stored as 5230 and is shown as 5230.00.
  for (const auto& [column, whole] : {std::pair{0, kLong}, std::pair{1, QStringLiteral("5230.00")}}) {
    SCOPED_TRACE(whole.toStdString());
    const QRect cell = grid->visualRect(grid->model()->index(0, column));
    QString shown;
    // Collects what was really painted inside this cell. If it differs from the model's text, the
    // cell was cut short; the column width is not measured.
    for (const testing::WidgetText& t : testing::TextsDrawnBy(grid->viewport())) {
      if (cell.contains(t.at.toPoint() - QPoint(0, 2))) shown += t.text;
    }
    const bool cut = shown != grid->model()->index(0, column).data().toString();
    // A tip still open from the cell before would satisfy the check below, so it is hidden and
    // waited for first.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // What the pointer resting on the cell sets off.
    const QPoint at = cell.center();
    // The tip event is sent straight to the viewport, so the test does not depend on the real
    // pointer or on the delay before a tip appears.
    QHelpEvent rest(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &rest);
    if (cut) {
      QTRY_VERIFY(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text().toStdString(), whole.toStdString());
    } else {
      // Fails if the description happens to fit. Without this, a wider column would let the test
      // pass with no tip ever checked.
      EXPECT_NE(column, 0) << "the description is drawn whole: widen the text";
      QCoreApplication::processEvents();
      EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }
    QAccessibleInterface* read = table->child(GridAccessibleChild(grid, 0, column));
    ASSERT_NE(read, nullptr);
    // The accessible name must be the whole text of the model, also for the cell that is drawn cut
    // short.
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), grid->model()->index(0, column).data().toString().toStdString());
  }
  QToolTip::hideText();
}

TEST_F(GovernmentPaymentsScreensTest, PensionsTableWarnsOfAHighTotalOnce) {
  const std::string high =
      "The amounts in the \"Gross Amount\" column add up to more than the maximum of any Australian Government "
      "pension or allowance of this item.\r\nOnly Australian Government pensions and allowances go here: leave out "
      "exempt income, and show superannuation and annuity pensions at item 7.";
  EXPECT_EQ(TryTable(902, {{"Age pension", "15000", "0"}}), "");
  // A total of 15000 passes without a word, while 10000 + 5000.50 = 15000.50 brings the warning.
  // It is only a warning: the rows stay as they are and a second Next stores them.
  EXPECT_EQ(TryTable(902, {{"Age pension", "10000", "0"}, {"Carer payment", "5000.50", "0"}}), high);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1001) << "the second Next goes on";
  EXPECT_EQ(GetFieldVal(67), 15000.5L);
  EXPECT_EQ(TryTable(902, {{"Age pension", "", ""}}),
            "All columns of the table must be completed if a description is entered");
  EXPECT_EQ(TryTable(902, {{"Age pension", "9000", ""}}),
            "Please enter the amount of tax withheld.\r\nIf no tax was withheld from your pension or allowance, "
            "enter '0'.");
  EXPECT_EQ(TryTable(902, {{"Age pension", "9000", "9000"}}), kCannotExceed);
}

TEST_F(GovernmentPaymentsScreensTest, AnEmptyPensionsTableClearsThePensionerCode) {
  SetFieldInt(411, 1100);
  SetFieldStr(68, "Q");
  SetFieldInt(2312, 1);
  // Leaving the table empty stores totals of 0 but clears the pensioner fields altogether, so the
  // letter and number of an earlier choice do not outlive the pension.
  EXPECT_EQ(TryTable(902, {}), "");
  EXPECT_EQ(GetFieldVal(66), 0);
  EXPECT_EQ(GetFieldVal(67), 0);
  for (int f : {411, 2048, 68, 2312}) EXPECT_TRUE(IsNull(f)) << f;
}

TEST_F(GovernmentPaymentsScreensTest, BeneficiaryOffsetEstimate) {
  // The results fit 15 percent of the gross above 6000, rounded up: 10000 gives 600, and 10003
  // gives 600.45 and so 601. For 30000 that rate alone would give 3600, so the 4350 also covers a
  // higher step.
  const std::pair<Extended, Extended> cases[] = {{6000, 0}, {10000, 600}, {30000, 4350}, {10003, 601}, {0, 0}};
  for (const auto& [gross, offset] : cases) {
    SetFieldVal(65, gross);
    // Showing the screen is what works out the estimate; nothing is typed or pressed before the
    // field is read.
    d.Show(803);
    EXPECT_EQ(GetFieldVal(423), offset) << gross;
  }
  d.Next();
  EXPECT_EQ(d.ScreenId(), 901);
}

TEST_F(GovernmentPaymentsScreensTest, PensionerCodeLetters) {
  struct Case {
    bool s, p, i;
    const char* letter;
    int number;
    int next;
  };
  const Case cases[] = {
      {true, true, false, "Q", 1100, 5304}, {true, false, false, "S", 1000, 5305}, {false, true, false, "P", 100, 5304},
      {false, false, true, "I", 10, 5304},  {true, false, true, "J", 1010, 5304},  {false, true, true, "I", 110, 5304},
      {true, true, true, "J", 1110, 5304},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    d.frame->NavigatingBack = true;  // leaving the spouse screen of the case before
    d.Show(5303);
    Box("BoxS")->setChecked(c.s);
    Box("BoxP")->setChecked(c.p);
    Box("BoxI")->setChecked(c.i);
    d.Next();
    EXPECT_EQ(GetFieldStr(68), c.letter);
    EXPECT_EQ(GetFieldInt(411), c.number);
    EXPECT_EQ(Position(), c.next) << c.letter;
  }
  // Shown again, the boxes come from the number.
  SetFieldInt(411, 1010);
  d.frame->NavigatingBack = true;
  d.Show(5303);
  EXPECT_TRUE(Box("BoxS")->isChecked());
  EXPECT_FALSE(Box("BoxP")->isChecked());
  EXPECT_TRUE(Box("BoxI")->isChecked());
  // No box: no letter, and the screen stays.
  Box("BoxS")->setChecked(false);
  Box("BoxI")->setChecked(false);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5303);
  EXPECT_EQ(LastMessage(), "You must select the offset code that applies to you from the list");
}

TEST_F(GovernmentPaymentsScreensTest, PensionerSpouseDetails) {
  d.Show(5304);
  struct Step {
    std::function<void()> enter;
    const char* message;
  };
  // The steps build on each other: each adds what the message before asked for, and the next
  // message shows which check follows. Their order is therefore the order of the screen's own
  // checks.
  const Step steps[] = {
      {[] {}, "No period has been entered."},
      {[this] { d.Type(268, "01/10/2006"); },
       "If date from is entered then date to must also be entered.\r\r      If date to is the end of the year enter "
       "30/06/2007"},
      {[this] { d.Type(269, "30/06/2007"); }, "Please enter spouse's taxable income. If zero then enter 0"},
      {[this] { d.Type(270, "12000"); }, "Please enter spouse's exempt pension income. If zero then enter 0"},
      {[this] { d.Type(272, "0"); },
       "Please enter amount of Australian government pensions received by your spouse. If zero then enter 0"},
      {[this] { d.Type(271, "0"); }, "Please enter spouse's share of trust income. If zero then enter 0"},
      {[this] { d.Type(809, "0"); }, "Please enter your spouse's date of birth"},
      {[this] {
         d.Type(265, "01/01/1940");
         d.Type(262, "Citizen");
         d.Type(580, "Jane");
       },
       nullptr},
  };
  for (const Step& s : steps) {
    s.enter();
    d.Next();
    // The last step has no message, because its Next is expected to leave the screen.
    if (!s.message) break;
    // Stops the test if the screen was left too early; the steps after it would otherwise type
    // into the boxes of another screen.
    ASSERT_EQ(d.ScreenId(), 5304) << s.message;
    EXPECT_EQ(LastMessage(), s.message);
  }
  EXPECT_EQ(Position(), 5305);
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));
  // The name was typed into field 580 and must also arrive in 263.
  EXPECT_EQ(GetFieldStr(263), "Jane");
  EXPECT_EQ(GetFieldVal(270), 12000);
}

TEST_F(GovernmentPaymentsScreensTest, QuestionsAndTheirItems) {
  d.Show(801);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 802);
  // Gives the No something to delete, so that the question comes up and the Yes lined up for it is
  // used.
  SetFieldVal(65, 100);
  d.Show(801);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 901);
  EXPECT_TRUE(IsNull(65));
  // Goes on from 901, where the No has just led, without showing that screen again.
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 902);
  d.Show(901);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1001);
}

// The questions remind the user of the pre-fill unless the downloaded table is yet to be
// reviewed; the reminder's button takes the user to the pre-fill offer and back here.
TEST_F(GovernmentPaymentsScreensTest, PrefillReminderOnTheQuestions) {
  for (auto [question, table] : {std::pair{801, "TQ01_03"}, std::pair{901, "TQ02_02"}}) {
    d.Show(question);
    auto* nag = ChildOfType<TNagFrame>(d.Screen(), "NagFrame");
    ASSERT_NE(nag, nullptr);
    EXPECT_TRUE(nag->isVisibleTo(d.Screen())) << question;
    // The bottom of a QRect is its last row inside, so this leaves ten free rows between the frame
    // and the lower edge of the form.
    EXPECT_EQ(nag->geometry().bottom(), TChildForm::DesignHeight - 11);
    MarkForReview(table);
    d.Show(question);
    EXPECT_FALSE(ChildOfType<TNagFrame>(d.Screen(), "NagFrame")->isVisibleTo(d.Screen())) << question;
    // Takes the mark away again, because the click further down needs the reminder to be visible
    // on 801.
    UnmarkForReview(table);
  }
  d.Show(801);
  ChildOfType<TNagFrame>(d.Screen(), "NagFrame")->PrePopButton->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 310);
  // 8 and 1 together are 801, the question the user came from and the screen that No on the offer
  // returns to.
  EXPECT_EQ(GetFieldInt(2213), 8);
  EXPECT_EQ(GetFieldInt(2224), 1);
  d.No();
  EXPECT_EQ(d.ScreenId(), 801);
}

TEST_F(GovernmentPaymentsScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({801, 802, 803, 901, 902, 5303, 5304, 5307});
}

}  // namespace governmentpaymentsscreenstest_cpp
}  // namespace ovix::shell
