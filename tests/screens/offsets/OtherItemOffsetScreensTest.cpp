// Items T8, T11, T12, T13 and the infrastructure interest of T15: the spouse's details and
// the contributions offset, the dependent relatives with their shares and offset, the
// landcare amount brought forward and the mature age worker screen.
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/GridWindow.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace otheritemoffsetscreenstest_cpp {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// Drives the tax offset screens for a spouse's superannuation contributions, dependent relatives,
// infrastructure interest, landcare and mature age workers. The tests put values straight into
// numbered fields, open a screen by its number, then type, click or press Yes, No or Next, and
// check the screen reached, the fields written and the last message. Everything runs on the shared
// fixture's field store and frame, so values left by one step or loop pass are still there for the
// next. Table data travels as flat string lists, which the relatives' tests load before showing
// the grid that reads them.
void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

class SpouseContributionsTest : public OffsetScreensTest {
 protected:
  QCheckBox* FullYear() const { return d.Screen()->findChild<QCheckBox*>("CheckBox1"); }
  // Field 262 must hold something before the spouse screens are opened, since without it item T8
  // leads to the no-spouse screen 6107. A failed ASSERT here ends this helper alone, and the
  // calling test goes on to its own checks.
  void ShowSpouse() {
    SetFieldStr(262, "Citizen");
    d.Show(6103);
    ASSERT_EQ(d.ScreenClass(), "TQR6_02a");
  }
  // The way on depends on assessable income plus fringe benefits. The taxable income stays at
  // 20000 in the callers while the outcome changes with the other two.
  void TypeIncomes(const char* taxable, const char* assessable, const char* fringe) {
    d.Type(270, taxable);
    d.Type(856, assessable);
    d.Type(808, fringe);
  }
};

TEST_F(SpouseContributionsTest, TheQuestionsByTheSpouseAndTheConditions) {
  d.Show(6101);
  EXPECT_EQ(d.ScreenId(), 6107) << "no spouse";
  EXPECT_EQ(d.Title(), "T8 - Superannuation contributions on behalf of your spouse");
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6201);

  SetFieldStr(262, "Citizen");
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    // Both amounts are set again in each pass, because the Yes pass deletes them. The reply to the
    // deletion question is given before No is pressed, since the question comes up during that
    // press.
    SetFieldVal(218, 1000);
    SetFieldVal(219, 180);
    d.Show(6101);
    EXPECT_EQ(d.ScreenClass(), "TQr6_01");
    EXPECT_EQ(d.Title(), "T8 - Tax Offsets - Superannuation Contributions for Spouse");
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 6201) << "the answer does not change the way";
    EXPECT_EQ(IsNotNull(218), answer == MsgResult::No);
  }
  d.Show(6101);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6102);
  ExpectSoundLayout();
  SetFieldVal(218, 1000);
  // On 6102 the contributions are dropped without a question, unlike on 6101. Comparing the
  // message count before and after shows this, where the last message alone could be one left from
  // an earlier step.
  const std::size_t asked = d.Messages().size();
  d.No();
  EXPECT_EQ(d.ScreenId(), 6201);
  EXPECT_TRUE(IsNull(218)) << "cleared without asking";
  EXPECT_EQ(d.Messages().size(), asked);
}

TEST_F(SpouseContributionsTest, TheSpousesIncomeDecidesTheContributionsOrTheEnd) {
  struct Case {
    const char* assessable;
    const char* fringe;
    int next;
  };
  // The limit is on the sum: 13000 + 800 = 13800 still goes on to the contributions, 13000 + 801 =
  // 13801 goes to the end screen. Entered zeros count as an answer and pass, while an empty box is
  // refused.
  for (const Case& c : {Case{"13000", "800", 6104}, Case{"13000", "801", 6106}, Case{"0", "0", 6104}}) {
    SetFieldVal(218, 2000);
    SetFieldVal(219, 360);
    ShowSpouse();
    ExpectSoundLayout();
    EXPECT_EQ(FullYear()->text().toStdString(), "Click here if you had a spouse for the full year 1 July 2006 to 30 June 2007");
    // A click toggles the box, and the full-year mark stored by one pass is still there in the
    // next, so it is clicked just when it is not ticked.
    if (!FullYear()->isChecked()) FullYear()->click();
    d.Type(580, "Jane");
    TypeIncomes("20000", c.assessable, c.fringe);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.assessable << "+" << c.fringe;
    EXPECT_TRUE(FieldChecked(266));
    EXPECT_EQ(GetFieldStr(263), "Jane");
    EXPECT_EQ(IsNull(218), c.next == 6106) << "contributions go with too high an income";
    EXPECT_EQ(GetFieldVal(856, true), std::stod(c.assessable));
    Jump(6102);
  }
}

// A refused screen changes nothing: the answer writes only when the leave check passes.
TEST_F(SpouseContributionsTest, ARefusedSpouseScreenWritesNothing) {
  SetFieldVal(218, 2000);
  SetFieldStr(263, "Jo");
  SetFieldChecked(267);
  ShowSpouse();
  if (FullYear()->isChecked()) FullYear()->click();
  d.Type(580, "Jane");
  TypeIncomes("20000", "20000", "0");  // enough to lose the offset, were it written
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6103);
  EXPECT_EQ(LastMessage(), NoPeriodMessage);
  EXPECT_EQ(GetFieldVal(218), 2000);
  EXPECT_EQ(GetFieldStr(263), "Jo");

  // The mistakes are cleared one at a time, in the order the screen checks them: with the period
  // given, the empty fringe benefits come up, and once those are filled in, the empty assessable
  // income.
  FullYear()->click();
  d.Type(808, "");
  d.Next();
  EXPECT_EQ(LastMessage(), "Please Enter your Spouses total reportable fringe benefits amounts. If zero then enter 0");
  EXPECT_EQ(GetFieldVal(218), 2000);
  d.Type(808, "0");
  d.Type(856, "");
  d.Next();
  EXPECT_EQ(LastMessage(), "Please Enter Spouses Assessable Income. If zero then enter 0");
  d.Type(269, "");
  // The period's own checks, the reversed period among them.
  FullYear()->click();
  // The click above took the full-year tick away again. With the income filled in, the dates typed
  // next are the one thing left to refuse.
  d.Type(856, "100");
  d.Type(268, "31/03/2007");
  d.Type(269, "01/10/2006");
  d.Next();
  EXPECT_EQ(LastMessage(), ReversedPeriodMessage);
  EXPECT_EQ(GetFieldStr(263), "Jo");
}

TEST_F(SpouseContributionsTest, TheOffsetOfTheContributions) {
  struct Case {
    Extended assessable, fringe;
    const char* contributions;
    Extended offset;
    const char* shown;
  };
  // The offset is 18% of the smaller of the contributions and 3,000 less the income above 10,800.
  // Income 10800 with 2999 gives 539.82, rounded to 540; income 12000 leaves a ceiling of 1,800,
  // so 324; 1000 contributed under that ceiling gives 180; at 13800 the ceiling is 0, although the
  // contributions screen can still be reached.
  const Case cases[] = {
      {10000, 800, "5000", 540, "$540"}, {10000, 800, "2999", 540, "$540"}, {12000, 0, "5000", 324, "$324"},
      {11000, 1000, "1000", 180, "$180"}, {13800, 0, "5000", 0, "$0"},
  };
  for (const Case& c : cases) {
    SetFieldVal(856, c.assessable);
    SetFieldVal(808, c.fringe);
    Jump(6104);
    ExpectSoundLayout();
    d.Type(218, c.contributions);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6105);
    EXPECT_EQ(GetFieldVal(219), c.offset) << c.contributions;
    EXPECT_TRUE(Says(std::string("a tax offset of: ") + c.shown)) << ScreenText();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 6201);
  }
  // More than the box takes is refused when it is left.
  Jump(6104);
  d.Type(218, "1000000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6104);
}

class RelativesOffsetTest : public OffsetScreensTest {
 protected:
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  // SetCell and Cell take the column first and count the dependants' rows from 1. The grid's own
  // currentRow and setCurrentCell count from 0, so row 2 here is currentRow 1.
  void TypeRow(int row, std::vector<const char*> cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) Grid()->SetCell(static_cast<int>(c), row, cells[c]);
  }
};

TEST_F(RelativesOffsetTest, TheQuestionByResidencyAndItsDeletion) {
  SetFieldChecked(3);
  SetFieldVal(222, 1489);
  d.Show(6401);
  EXPECT_EQ(d.ScreenId(), 6406);
  EXPECT_EQ(d.ScreenClass(), "TQ42_NON");
  // The amount goes as soon as the screen for non-residents is shown, before Next is pressed.
  EXPECT_TRUE(IsNull(222));
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6501);

  SetFieldUnchecked(3);
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SetFieldVal(222, 1489);
    SetList(480, {"MUM", "P", "0", "365"});
    SetList(481, {"MUM", "50", "50"});
    d.Show(6401);
    EXPECT_EQ(d.ScreenClass(), "TQ42_01");
    EXPECT_EQ(d.Title(), "T11 - Tax Offsets - Parent, Spouse's Parent or Invalid Relative");
    ExpectSoundLayout();
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 6501);
    const bool kept = answer == MsgResult::No;
    // Both replies lead to 6501, so the fields alone tell them apart. This has to be an ASSERT,
    // because the lines below dereference the list, which would be null had the deletion gone
    // ahead.
    ASSERT_EQ(IsNotNull(480), kept);
    if (kept) {
      EXPECT_EQ((*GetFieldLst(480))[0], "MUM") << "declining the deletion keeps the dependants' names";
      EXPECT_EQ((*GetFieldLst(481))[1], "50");
      EXPECT_EQ(GetFieldVal(222), 1489);
    }
  }
  d.Show(6401);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6402);
}

TEST_F(RelativesOffsetTest, EveryDependantNeedsItsTypeIncomeAndDays) {
  d.Show(6402);
  ExpectSoundLayout();
  Grid()->SetCell(1, 1, "P");
  EXPECT_EQ(Grid()->Cell(1, 1), "") << "the name comes first";
  struct Case {
    std::vector<const char*> row;
    const char* message;
    int col;
  };
  // Each row leaves out one cell, and the refusal must name that column and put the current cell
  // on it.
  const Case cases[] = {
      {{"MUM", "", "0", "365"}, "Type column must be completed.", 1},
      {{"MUM", "P", "", "365"}, "SNI column must be completed", 2},
      {{"MUM", "P", "0", ""}, "Number of days column must be completed", 3},
  };
  for (const Case& c : cases) {
    TypeRow(2, c.row);
    Jump(6401);  // also walking back
    EXPECT_EQ(d.ScreenId(), 6402) << c.message;
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(Grid()->currentColumn(), c.col);
  }
  TypeRow(2, {"MUM", "P", "0", "365"});
  // The review mark is set by hand to show that leaving the completed screen removes it. Row 1 was
  // left blank, yet MUM comes first in the stored list, so a blank row is not kept.
  MarkForReview("TQ42_02");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6403);
  EXPECT_FALSE(ScreenNeedsReview("TQ42_02"));
  EXPECT_EQ((*GetFieldLst(480))[0], "MUM");
}

TEST_F(RelativesOffsetTest, SharesFollowTheDependantsAndOthersTakeTheRest) {
  // Field 480 holds four cells for each dependant: name, type, income and days. Field 481 holds
  // three for each share row: name, yours and others. The stored share rows deliberately have
  // other names and one row too many.
  SetList(480, {"MUM", "P", "0", "365", "UNCLE", "I", "0", "365"});
  SetList(481, {"OLD NAME", "30", "70", "X", "1", "99", "Y", "1", "99"});
  SetFieldChecked(482);
  d.Show(6403);
  ExpectSoundLayout();
  d.No();
  EXPECT_EQ(d.ScreenId(), 6405);
  EXPECT_FALSE(FieldChecked(482));
  EXPECT_TRUE(IsNull(481));
  EXPECT_EQ(GetFieldVal(222), 1489 + 745) << "no shares: both whole";

  // No has just cleared the shares, so they are put back before trying Yes.
  SetList(481, {"OLD NAME", "30", "70", "X", "1", "99", "Y", "1", "99"});
  d.Show(6403);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6404);
  ExpectSoundLayout();
  EXPECT_TRUE(FieldChecked(482));
  // The names are rewritten from the dependants by position, and OLD NAME's 30 becomes MUM's. This
  // matters because the offset later looks a share up by name.
  EXPECT_EQ(Grid()->Cell(0, 1), "MUM");
  EXPECT_EQ(Grid()->Cell(0, 2), "UNCLE");
  EXPECT_EQ(Grid()->Cell(1, 1), "30") << "a share typed before stays with its row";
  EXPECT_EQ(Grid()->Cell(0, 3), "");
  EXPECT_EQ(Grid()->Cell(1, 3), "") << "rows past the dependants are emptied";
  struct Key {
    int row;
    const char* yours;
    const char* shownYours;
    const char* others;
  };
  // A share of 150 is cut to 100 and leaves the others 0. Text that is not a number stays as typed
  // and counts as nothing, so the others get 100.
  for (const Key& k : {Key{1, "150", "100", "0"}, Key{1, "50", "50", "50"}, Key{2, "x", "x", "100"}}) {
    Grid()->setCurrentCell(k.row - 1, 1);
    Grid()->SetCell(1, k.row, k.yours);
    // SetCell puts the text in without any keystroke, so a key release is sent to make the screen
    // cap the share and work out the others'.
    QTest::keyRelease(Grid(), Qt::Key_0);
    EXPECT_EQ(Grid()->Cell(1, k.row), k.shownYours) << k.yours;
    EXPECT_EQ(Grid()->Cell(2, k.row), k.others) << k.yours;
  }
  Grid()->SetCell(1, 2, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6404);
  EXPECT_EQ(LastMessage(), "Yours column must be completed.");
  Grid()->SetCell(1, 2, "25");
  QTest::keyRelease(Grid(), Qt::Key_5);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6405);
  // Half of 1,489 and a quarter of 745, added before rounding: 744.5 + 186.25.
  EXPECT_EQ(GetFieldVal(222), 931);
  EXPECT_EQ(GetFieldVal(483), 931);
  EXPECT_TRUE(Says("to be: $931")) << ScreenText();
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6501);
}

// Typed into Yours key by key, the others' share follows each key in the cell's editor; a
// share above 100 becomes 100 in the editor itself, which says why and takes the next key.
TEST_F(RelativesOffsetTest, OthersFollowEachKeyTypedIntoYours) {
  SetList(480, {"MUM", "P", "0", "365"});
  d.Show(6404);
  ASSERT_EQ(d.ScreenId(), 6404);
  testing::ClickCell(Grid(), 1, 1);
  struct Step {
    Qt::Key key;
    const char *yours, *others, *note;
  };
  const char* capped = "\"Yours\" became 100: your share is at most 100 per cent.";
  // Emptying Yours gives the others 100. Typing 0 after 15 makes 150, which becomes 100; Backspace
  // then leaves 10, and 5 makes 105, capped once more.
  const Step steps[] = {
      {Qt::Key_6, "6", "94", ""},         {Qt::Key_0, "60", "40", ""},  {Qt::Key_Backspace, "6", "94", ""},
      {Qt::Key_Backspace, "", "100", ""}, {Qt::Key_1, "1", "99", ""},   {Qt::Key_5, "15", "85", ""},
      {Qt::Key_0, "100", "0", capped},    {Qt::Key_Backspace, "10", "90", ""},
      {Qt::Key_5, "100", "0", capped},
  };
  for (const Step& s : steps) {
    // The note is taken away before each key, so that one from an earlier step cannot fail a step
    // that expects none, or pass for a new one.
    HideKeyNote();
    testing::XKeyClick(nullptr, s.key);
    const std::string what = "after " + QKeySequence(s.key).toString().toStdString() + " Yours is " + s.yours;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << what;
    EXPECT_EQ(editor->text().toStdString(), s.yours) << what;
    EXPECT_EQ(editor->cursorPosition(), editor->text().size()) << what << ": the caret stays at the end";
    EXPECT_EQ(Grid()->Cell(1, 1), s.yours) << what;
    EXPECT_EQ(Grid()->Cell(2, 1), s.others) << what;
    EXPECT_EQ(ShownKeyNote(), s.note) << what;
  }
}

// However the shares table is entered (going back onto the screen, Tab or Shift+Tab from the
// buttons, a click from outside, a click beside an amount in its open cell), the keys go on
// at the end of the Yours cell's text: 5 typed after 10 gives 105, kept at 100 with the note.
TEST_F(RelativesOffsetTest, EnteringTheSharesPutsTheCaretAfterYours) {
  const char* capped = "\"Yours\" became 100: your share is at most 100 per cent.";
  struct Way {
    const char* name;
    int row;  // where the keys go
    std::function<void()> enter;
  };
  // The walk starts at the Next button and stops when the focus is on the grid or inside it; both
  // are tested because a widget is not its own ancestor. The limit of 20 keeps a table that cannot
  // be reached from looping forever.
  const auto tabsIn = [this](Qt::KeyboardModifiers mods) {
    d.frame->BtnNext->setFocus();
    for (int i = 0; i < 20 && !Grid()->isAncestorOf(QApplication::focusWidget()) &&
                    QApplication::focusWidget() != Grid();
         ++i) {
      testing::XKeyClick(nullptr, Qt::Key_Tab, mods);
    }
  };
  const Way ways[] = {
      {"back from the offset", 1,
       [this] {
         d.Next();
         ASSERT_EQ(d.ScreenId(), 6405);
         d.Prev();
       }},
      {"Tab from the buttons", 1, [&] { tabsIn(Qt::NoModifier); }},
      {"Shift+Tab from the buttons", 1, [&] { tabsIn(Qt::ShiftModifier); }},
      {"a click from the buttons", 2,
       [this] {
         d.frame->BtnNext->setFocus();
         testing::ClickIntoCell(Grid(), 1, 2, 4);
       }},
      {"a click beside the amount in its open cell", 2,
       [this] {
         testing::ClickCell(Grid(), 1, 2);
         testing::ClickIntoCell(Grid(), 1, 2, 4);
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    d.Show(6501);  // a screen that holds neither table
    // The lists are loaded anew for each way in, as the pass before turned a 10 into 100. This
    // happens once 6501 is up, so that leaving the shares table cannot write over them.
    SetList(480, {"MUM", "P", "0", "365", "DAD", "P", "0", "365"});
    SetList(481, {"MUM", "10", "90", "DAD", "10", "90"});
    d.Show(6403);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 6404);
    w.enter();
    // An ASSERT that fails inside a way's function just returns from that function, so the screen
    // is checked again here before the grid is touched.
    ASSERT_EQ(d.ScreenId(), 6404);
    EXPECT_EQ(Grid()->currentRow(), w.row - 1);
    EXPECT_EQ(Grid()->currentColumn(), 1);
    // The cell's editor is open, the caret after the text.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      EXPECT_EQ(editor->text().toStdString(), "10");
      EXPECT_EQ(editor->selectedText().toStdString(), "");
      EXPECT_EQ(editor->cursorPosition(), 2);
    } else {
      ADD_FAILURE() << "no cell editor has the keys";
    }
    HideKeyNote();
    testing::XKeyClick(nullptr, Qt::Key_5);
    EXPECT_EQ(Grid()->Cell(1, w.row), "100");
    EXPECT_EQ(Grid()->Cell(2, w.row), "0");
    EXPECT_EQ(ShownKeyNote(), capped);
  }
  // A full cell clicked: the caret after 100, so Backspace takes its last digit.
  d.frame->BtnNext->setFocus();
  // This relies on the last way above having left 100 in row 2.
  testing::ClickIntoCell(Grid(), 1, 2, 4);
  testing::XKeyClick(nullptr, Qt::Key_Backspace);
  EXPECT_EQ(Grid()->Cell(1, 2), "10");
  EXPECT_EQ(Grid()->Cell(2, 2), "90");
}

// A dependant renamed after the shares were given has no share row: the offset counts the
// dependant whole, not as the last row of the list or nothing.
TEST_F(RelativesOffsetTest, ADependantWithoutAShareRowCountsWhole) {
  SetList(480, {"MUM", "P", "0", "365", "AUNT", "I", "0", "73"});
  SetList(481, {"MUM", "50", "50", "UNCLE", "0", "100"});
  SetFieldChecked(482);
  d.Show(6405);
  // MUM's half is 744.5 and AUNT's 73 of 365 days give 745 x 73 / 365 = 149, together 893.5,
  // rounded to 894. Taking UNCLE's row for AUNT would have added 0.
  EXPECT_EQ(GetFieldVal(222), 745 + 149);
}

TEST_F(RelativesOffsetTest, TheInfrastructureInterestOffset) {
  d.Show(6604);
  EXPECT_EQ(d.Title(), "T15 - Tax Offsets - Other Tax Offsets");
  ExpectSoundLayout();
  // The offset is 30% rounded to whole dollars: 1001 gives 300.3, so 300, and 5 gives 1.5, so 2.
  // It must appear after a key release, before the screen is left.
  for (const auto& [typed, offset] : {std::pair{"1001", 300}, std::pair{"1010", 303}, std::pair{"5", 2}}) {
    d.Type(505, typed);
    QTest::keyRelease(d.Control(505), Qt::Key_0);
    EXPECT_EQ(GetFieldVal(506), offset) << typed;
    EXPECT_TRUE(Says("tax offset to be: $" + std::to_string(offset))) << ScreenText();
  }
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6605);
  EXPECT_EQ(GetFieldVal(505), 5);
}

class LandcareAndMatureAgeTest : public OffsetScreensTest {};

TEST_F(LandcareAndMatureAgeTest, TheLandcareOffsetBroughtForward) {
  d.Show(6501);
  EXPECT_EQ(d.Title(), "T12 - Tax Offsets - Landcare and Water Facility");
  EXPECT_TRUE(Says("your 2005-") && Says("2006 notice of assessment")) << ScreenText();
  ExpectSoundLayout();
  const std::size_t asked = d.Messages().size();
  d.No();
  EXPECT_EQ(d.ScreenId(), 6510);
  EXPECT_EQ(d.Messages().size(), asked) << "nothing to delete, nothing asked";

  d.Show(6501);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6502);
  ExpectSoundLayout();
  d.Type(955, "13101");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6502) << "above the limit";
  d.Type(955, "13100");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6510);
  EXPECT_EQ(GetFieldVal(955), 13100);

  d.Show(6501);
  // Declining here stays on 6501, whereas at T8 and T11 either reply goes on to the next item.
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6501) << "declined: the amount and the question stay";
  EXPECT_EQ(GetFieldVal(955), 13100);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6510);
  EXPECT_TRUE(IsNull(955));
}

TEST_F(LandcareAndMatureAgeTest, TheMatureAgeWorkerScreenByResidencyAgeAndIncome) {
  struct Case {
    bool resident;
    const char* birth;
    Extended income;
    int section;
    int help;
  };
  // Residency is decided first: the non-resident born in 1947 gets section 1 despite his age. Then
  // comes age, where an impossible date such as 31/02/1950 counts like a missing one. Last is
  // income: 62999 gets section 4, while 63000 and 0.5 both get section 3. The help number follows
  // the age of 55 for residents, not the income.
  const Case cases[] = {
      {true, "01/06/1952", 62999, 4, 543},  // 55 by the year and month of birth
      {true, "01/06/1952", 63000, 3, 543},
      {true, "01/06/1952", 0.5L, 3, 543},
      {true, "01/07/1952", 30000, 2, 291},  // 54
      {false, "01/01/1947", 30000, 1, 291},
      {true, "", 30000, 2, 291},            // no date of birth: not shown as 55 or older
      {true, "31/02/1950", 30000, 2, 291},
  };
  for (const Case& c : cases) {
    SetFieldCheckState(2, c.resident);
    SetFieldStr(27, c.birth);
    SetFieldVal(2051, c.income);
    d.Show(6510);
    EXPECT_EQ(d.Title(), "T13 - Tax Offsets - Net Income from Working");
    EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "TextLbl1")->CurrentSection(), c.section) << c.birth;
    EXPECT_EQ(d.Screen()->HelpContext, c.help) << c.birth;
    ExpectSoundLayout();
  }
  SetFieldStr(27, "01/06/1952");
  // Even above the income limit the screen states the amount it worked from.
  SetFieldVal(2051, 70000);
  d.Show(6510);
  EXPECT_TRUE(Says("net income from working to be $70,000")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6551);
}

}  // namespace otheritemoffsetscreenstest_cpp
}  // namespace ovix::shell
