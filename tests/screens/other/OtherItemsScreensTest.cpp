// The other items: the credit for interest on early payments (C1), under 18 (A1), the
// part-year tax-free threshold (A2) and family trust distribution tax (A3): their routes,
// what they work out, their cell and leave checks, and what No deletes.
#include <QPushButton>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace otheritemsscreenstest_cpp {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// Stores the cells as one flat list, row after row, and hands ownership of it to the field. For
// field 509 three cells make a row: date paid, date due, amount.
void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// Adds table handling to the inherited fixture, whose driver d shows the screens, presses their
// buttons and records the message boxes. A test puts values into the numbered fields, moves with
// Show or Jump, and reads the outcome from the fields, the screen text and the boxes.
class OtherItemsScreensTest : public OffsetScreensTest {
 protected:
  // Looks the table up at each call on the screen shown at that moment, so no pointer is held
  // across a jump to another screen.
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  // Types a cell and leaves it: true when the grid lets the cursor go.
  bool TypeCell(int col, int row, const std::string& text) {
    TXGrid* g = Grid();
    // The two calls count differently: setCurrentCell takes row then column with rows from 0,
    // SetCell takes column then row with rows from 1. The cell must be current before the text
    // goes in, because AcceptCurrentCell checks whichever cell is current.
    g->setCurrentCell(row - 1, col);
    g->SetCell(col, row, text);
    return g->AcceptCurrentCell();
  }
  // The box texts in the order shown, for comparing a whole sequence at once; LastMessage gives
  // only the latest.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& r : d.dialogs.shown) out.push_back(r.text);
    return out;
  }
};

TEST_F(OtherItemsScreensTest, EarlyPaymentsAreTypedRowByRowAndTheInterestFollows) {
  d.Show(6901);
  EXPECT_EQ(d.Title(), "C1 - Other Items - Credit for Interest on Early Payments");
  ExpectSoundLayout();
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 6902);
  EXPECT_EQ(d.Title(), "C1 - Other Items - Credit for Interest on Tax Paid");
  ExpectSoundLayout();
  // The sentence is there before anything is typed, with a zero total.
  EXPECT_TRUE(Says("The amount of interest you are entitled to is: $0.00"));
  TypeCell(0, 1, "15/09/2006");
  TypeCell(1, 1, "15/10/2006");
  TypeCell(2, 1, "10000");
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(d.Messages().empty()) << d.Messages().front();
  EXPECT_EQ(FieldAsText(226), "51.17");
  EXPECT_TRUE(Says("The amount of interest you are entitled to is: $51.17"));
  // A second payment: the total of both.
  TypeCell(0, 2, "01/08/2006");
  TypeCell(1, 2, "31/08/2006");
  TypeCell(2, 2, "10000");
  // Both payments are made 30 days before they are due, yet the second adds 49.85 where the first
  // gave 51.17: the interest depends on the dates themselves and not just on the number of days
  // between them.
  EXPECT_EQ(FieldAsText(226), "101.02");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7001);
  EXPECT_EQ(FieldAsText(226), "101.02");
  // Two rows of three cells; no empty row is stored after them.
  EXPECT_EQ(GetFieldLst(509)->size(), 6u);
}

TEST_F(OtherItemsScreensTest, EarlyPaymentCellsAreCheckedAsTheyAreLeft) {
  struct Case {
    const char* what;
    int col;
    const char* paid;
    const char* due;
    std::string message;  // empty: none
  };
  // The limits are inclusive: 30/06/2007 passes as a payment date and 01/07/2007 does not,
  // 30/09/2007 passes as a due date and 01/10/2007 does not. A missing amount is refused only once
  // both dates are filled in, so a half-typed row can still be left.
  const Case cases[] = {
      {"paid before the year", 0, "30/06/2006", "", "Date of payment (or issue) must have been during the tax year"},
      {"paid after the year", 0, "01/07/2007", "", "Date of payment (or issue) must have been during the tax year"},
      {"paid on the year's last day", 0, "30/06/2007", "", ""},
      {"due after September 2007", 1, "01/06/2007", "01/10/2007", "Due Date cannot be later than 30/09/2007"},
      {"due on 30 September 2007", 1, "01/06/2007", "30/09/2007", ""},
      {"no amount with both dates", 2, "01/06/2007", "30/09/2007", "Please enter a payment amount."},
      {"no amount and no due date", 2, "01/06/2007", "", ""},
  };
  for (const Case& c : cases) {
    // Emptied before the jump, so that the screen does not open with the rows of the previous
    // case.
    ClearField(509);
    Jump(6902);
    Grid()->SetCell(0, 1, c.paid);
    Grid()->SetCell(1, 1, c.due);
    d.dialogs.shown.clear();
    // Types the cell's own text again, which changes nothing but makes the cell current and runs
    // its leave check. The amount is empty in each case, so column 2 is left blank.
    const bool left = TypeCell(c.col, 1, Grid()->Cell(c.col, 1));
    // A refusal and its message go together: the cursor is held exactly when a box is expected.
    EXPECT_EQ(left, c.message.empty()) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(BoxTexts().empty()) << c.what;
    }
    else EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.what;
  }
}

TEST_F(OtherItemsScreensTest, AnIncompleteRowKeepsTheUserOnTheTableEvenWalkingBack) {
  // The first row is complete; the second has no due date.
  List(509, {"01/08/2006", "31/08/2006", "10000", "15/09/2006", "", "500"});
  d.Show(6902);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6902);
  EXPECT_EQ(LastMessage(), "Every row must be completed.");
  // The widget counts rows from 0, so this is the second row, the one SetCell below calls 2.
  EXPECT_EQ(Grid()->currentRow(), 1);
  EXPECT_EQ(Grid()->currentColumn(), 1) << "the row's first empty cell";
  // The screen was shown directly, so the history that Prev walks back through is set by hand.
  ScreenHistory = {6901, 6902};  // reached from the question
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 6902);
  // One box from Next and one from Prev: the check on the rows runs in both directions.
  EXPECT_EQ(d.Messages().size(), 2u) << ::testing::PrintToString(d.Messages());
  Grid()->SetCell(1, 2, "15/10/2006");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7001);
  // The second row has the dates that earned 51.17 on $10,000; on $500 that is a twentieth,
  // 2.5585. The sum 52.4133 is shown as 52.41.
  EXPECT_EQ(FieldAsText(226), "52.41") << "49.8548 + 2.5585";
}

TEST_F(OtherItemsScreensTest, NoToAnItemMovesOnWhetherOrNotItsDataIsKept) {
  struct Case {
    int question;
    std::vector<int> fields;
    int next;
  };
  const Case cases[] = {
      {6901, {226, 509}, 7001},
      {7101, {123, 124, 125, 458, 513, 515, 869, 975}, 7201},
      {7201, {107, 129, 130}, 7303},
  };
  for (const Case& c : cases) {
    // The next screen is the same for both answers; only the fate of the fields differs.
    for (bool keep : {true, false}) {
      ClearAllFields();
      for (int f : c.fields) {
        // Each field is filled according to its kind: a tick, a list, a date as text, or else a
        // number. Each must be non-null beforehand, or finding it null afterwards would prove
        // nothing.
        if (f == 458) SetFieldChecked(f);
        else if (f == 509 || f == 975) List(f, {"x"});
        else if (f == 124 || f == 513 || f == 515) SetFieldStr(f, "01/10/2006");
        else SetFieldVal(f, 5);
      }
      Jump(c.question);
      d.dialogs.shown.clear();
      // The reply is given before No is pressed, because the box comes up while No is being
      // handled. Yes agrees to the deletion.
      d.Answer(keep ? MsgResult::No : MsgResult::Yes);
      d.No();
      EXPECT_EQ(d.ScreenId(), c.next) << c.question;
      ASSERT_EQ(BoxTexts().size(), 1u) << c.question;
      for (int f : c.fields) EXPECT_EQ(IsNull(f), !keep) << c.question << " field " << f;
      // Field 514 is not filled above; after No it reads 0 when the data is kept and -1 when it is
      // deleted.
      if (c.question == 7101) { EXPECT_EQ(GetFieldInt(514), keep ? 0 : -1); }
    }
  }
}

TEST_F(OtherItemsScreensTest, FamilyTrustNoDeletesOnlyItsOwnFields) {
  // Item M1's children, family agreement names and exemption days, beside item A3's amounts.
  SetFieldVal(107, 7500);
  SetFieldVal(129, 10000);
  SetFieldVal(130, 2500);
  SetFieldVal(113, 2);
  SetFieldStr(406, "JANE CITIZEN");
  SetFieldStr(407, "JOHN CITIZEN");
  for (int f = 517; f <= 522; ++f) SetFieldVal(f, 10);
  d.Show(7201);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7303);
  for (int f : {107, 129, 130}) EXPECT_TRUE(IsNull(f)) << f;
  EXPECT_EQ(GetFieldVal(113), 2);
  EXPECT_EQ(GetFieldStr(406), "JANE CITIZEN");
  EXPECT_EQ(GetFieldStr(407), "JOHN CITIZEN");
  for (int f = 517; f <= 522; ++f) EXPECT_EQ(GetFieldVal(f), 10) << f;
}

TEST_F(OtherItemsScreensTest, FamilyTrustAmountFollowsTheBoxes) {
  struct Case {
    const char* distributions;
    const char* expenses;
    Extended amount;
    const char* shown;
  };
  // The amount is distributions less expenses, never below zero: 10,000 - 2,500 gives 7,500, while
  // 2,500 - 10,000 gives 0. Empty boxes count as zero.
  const Case cases[] = {
      {"10000", "2500", 7500, "$7,500"},
      {"2500", "10000", 0, "$0"},
      {"", "", 0, "$0"},
      {"0", "0", 0, "$0"},
  };
  for (const Case& c : cases) {
    // A stale amount that matches none of the cases, so the expected value can only come from
    // working it out again.
    SetFieldVal(107, 99);
    Jump(7201);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 7202);
    d.Type(129, c.distributions);
    d.Type(130, c.expenses);
    EXPECT_EQ(GetFieldVal(107), c.amount) << c.distributions << "-" << c.expenses;
    EXPECT_EQ(GetFieldType(107), dtCurrency) << "stored, not cleared";
    EXPECT_TRUE(Says(std::string("Amount on which family trust distribution tax has been paid: ") + c.shown))
        << ScreenText();
    ExpectSoundLayout();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7303);
  }
}

TEST_F(OtherItemsScreensTest, UnderEighteenIsAskedByAgeAtTheEndOfTheYear) {
  struct Case {
    const char* birth;
    int shown;
  };
  // Age counts on 30 June 2007. Born 01/08/1989 is still 17 and gets the question; born 30/06/1989
  // turns 18 that very day and gets 7003 instead. Without a birth date the question is asked.
  for (const Case& c : {Case{"01/08/1989", 7001}, Case{"30/06/1989", 7003}, Case{"", 7001}, Case{"10/10/1960", 7003}}) {
    SetFieldStr(27, c.birth);
    Jump(7001);
    EXPECT_EQ(d.ScreenId(), c.shown) << c.birth;
    EXPECT_EQ(d.Title(), "A1 - Other Items - Under 18");
    ExpectSoundLayout();
  }
  // The loop ended on the adult's screen, 7003, which leads on to the next item.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7101);
}

TEST_F(OtherItemsScreensTest, AnExceptionTaxesAllIncomeAtNormalRates) {
  SetFieldStr(27, "10/05/1991");
  SetFieldVal(511, 4000);
  d.Show(7001);
  ExpectSoundLayout();
  EXPECT_TRUE(d.Visible(d.frame->BtnYes));
  // No reply has been set up, and the driver's default does not agree to the deletion, so neither
  // the tick nor the income changes.
  d.Yes();  // the excepted income is kept: the question again
  EXPECT_EQ(d.ScreenId(), 7001);
  EXPECT_FALSE(FieldChecked(969));
  EXPECT_EQ(GetFieldVal(511), 4000);
  d.Answer(MsgResult::Yes);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7101);
  EXPECT_TRUE(FieldChecked(969));
  EXPECT_TRUE(IsNull(511));

  SetFieldVal(121, 100);
  SetFieldStr(122, "A");
  Jump(7001);
  // The Yes above left 969 ticked; No has to take the tick off again, and it also clears 122.
  d.No();
  EXPECT_EQ(d.ScreenId(), 7002);
  EXPECT_FALSE(FieldChecked(969));
  EXPECT_TRUE(IsNull(122));
}

TEST_F(OtherItemsScreensTest, TheExceptedIncomeAndItsLeaveChecks) {
  SetFieldStr(27, "10/05/1991");
  d.Show(7002);
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7002);
  EXPECT_EQ(LastMessage(), "You must complete both data fields on this screen.");
  EXPECT_TRUE(FocusOn(511));

  d.Type(511, "5000");
  d.Type(512, "1000");
  EXPECT_EQ(GetFieldVal(121), 4000);
  EXPECT_TRUE(Says("Ovix has worked out your excepted income to be $4,000"));

  // Deductions above the income: a zero, which the user is asked about.
  d.Type(512, "6000");
  // 5,000 - 6,000 is stored as ZeroMarker and not as -1,000. It stays in the field when the user
  // confirms with OK below.
  EXPECT_EQ(GetFieldVal(121), ZeroMarker);
  d.Answer(MsgResult::Cancel);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7002);
  // Tests only that the message starts with this sentence; the rest of its text is left open.
  EXPECT_EQ(LastMessage().rfind("You have entered \"0\" as your excepted income.", 0), 0u);
  EXPECT_TRUE(FocusOn(511));
  d.Answer(MsgResult::OK);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7101);
  EXPECT_EQ(GetFieldVal(121), ZeroMarker);

  // One box alone is enough.
  Jump(7002);
  // Both boxes still hold the earlier figures and are emptied first. The deductions then stay
  // blank and count as nothing: 300 stays 300.
  d.Type(511, "");
  d.Type(512, "");
  d.Type(511, "300");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7101);
  EXPECT_EQ(GetFieldVal(121), 300);
}

TEST_F(OtherItemsScreensTest, PartYearDatesMonthsAndThreshold) {
  struct Case {
    const char* what;
    const char* became;
    const char* stopped;
    bool pension;
    const char* threshold;
  };
  // The threshold is $6,000 times the resident months over 12, with the month of the change
  // counted in. March to June is 4 months, $2,000; July to September 3, $1,500; October to May 8,
  // $4,000. A pension restores the whole $6,000 whatever the dates.
  const Case cases[] = {
      {"became resident in March", "15/03/2007", "", false, "$2,000"},
      {"left in September", "", "20/09/2006", false, "$1,500"},
      {"came in October, left in May", "10/10/2006", "05/05/2007", false, "$4,000"},
      {"a pension", "15/03/2007", "", true, "$6,000"},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    d.Show(7101);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 7102) << c.what;
    ExpectSoundLayout();
    d.Type(513, c.became);
    d.Type(515, c.stopped);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 7103) << c.what;
    ExpectSoundLayout();
    if (c.pension) d.Yes();
    else d.No();
    ASSERT_EQ(d.ScreenId(), 7105) << c.what;
    EXPECT_EQ(FieldChecked(458), c.pension);
    EXPECT_TRUE(Says(std::string("Your tax-free threshold is: ") + c.threshold)) << c.what << ": " << ScreenText();
    ExpectSoundLayout();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7201) << c.what;
  }
  EXPECT_EQ(d.Title(), "A3 - Other Items - Family Trust Distribution Tax");

  // Neither date: no pension question, the whole threshold.
  ClearAllFields();
  d.Show(7102);
  d.Next();
  // The pension question, 7103, is passed over, and the count of months in 123 stays null.
  EXPECT_EQ(d.ScreenId(), 7105);
  EXPECT_TRUE(Says("Your tax-free threshold is: $6,000"));
  EXPECT_TRUE(IsNull(123));
}

TEST_F(OtherItemsScreensTest, ResidencyDatesMustLieInTheYear) {
  d.Show(7102);
  d.Type(513, "15/03/2007");
  d.Type(515, "30/06/2005");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7102);
  EXPECT_EQ(LastMessage(),
            "The date the change in residency status occurred must be betweeen 01/07/2006 and 30/06/2007.");
  // The cursor goes to the date at fault, not to the first box, which holds a valid date. Emptying
  // the faulty one is enough to move on, since one date may stand alone.
  EXPECT_TRUE(FocusOn(515));
  d.Type(515, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7103);
}

TEST(OtherItemsCatalogueTest, EveryScreenOfTheseItemsIsBuilt) {
  // Has to come first: the lookups below find only classes that are already registered.
  RegisterAllScreens();
  for (int id : {6551, 6552, 6553, 6554, 6555, 6556, 6557, 6901, 6902, 7002, 7003, 7101, 7102, 7103, 7105, 7201,
                 7202}) {
    // Two separate steps: the catalogue names a class for the number, and that class must also be
    // registered. A number that is not found stops the test, as its class name would mean nothing.
    const CatalogueChoice choice = ChooseScreenClass(id);
    ASSERT_TRUE(choice.found) << id;
    EXPECT_TRUE(IsScreenClassRegistered(choice.className)) << id << " " << choice.className;
  }
  // These two are looked up by class name directly, without going through a screen number.
  for (const char* name : {"TQ46_01", "TQ46_03"}) EXPECT_TRUE(IsScreenClassRegistered(name)) << name;
}

}  // namespace otheritemsscreenstest_cpp
}  // namespace ovix::shell
