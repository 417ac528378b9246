// Items 18 and 19: the foreign entities and the foreign source income screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace foreignincomescreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;

// Messages are compared whole, so this text must match the screens' wording character for
// character; a change on either side fails the cases that use it.
constexpr const char* kDeductionsTooLarge = "Deductions claimed cannot be greater than income received.";
constexpr const char* kNoType = "You must advise whether income received was a Annuity or Pension.";

class ForeignIncomeScreensTest : public testing::IncomeScreensTest {
 protected:
  // Replaces the field's content with a new list that the field store then owns. The cells of a
  // table stand one after another in a single flat list, so two rows of two columns are four
  // strings.
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  template <class T>
  T* Find(const char* name) const {
    // Gives null when the screen shown has no child of that type and name. The tests here use the
    // result unchecked, so a renamed label stops the run instead of failing one expectation.
    return d.Screen()->findChild<T*>(name);
  }
  // A table tried with Next; a refused one is emptied, so that the next case can leave it.
  std::string TryRows(int screen, const std::vector<std::vector<std::string>>& rows) {
    // The message is taken before the rows go. Whether the table was refused is read from the
    // screen number, not from the message: still on the same screen means Next did not leave it.
    const std::string message = TryTable(screen, rows);
    if (d.ScreenId() == screen) Grid()->ClearRows();
    return message;
  }
};

// ---- item 18 ----

TEST_F(ForeignIncomeScreensTest, NoToTheEntitiesQuestionAsksOnceAndMovesOnEitherWay) {
  // Both answers start from the same data, because the fields are cleared and filled again at the
  // top of each round.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    ClearAllFields();
    List(839, {"Alpha Ltd", "300"});
    List(841, {"Fund", "400", "20"});
    SetFieldVal(1462, 300);
    SetFieldVal(1464, 400);
    SetFieldVal(1602, 400);
    SetFieldChecked(179);
    SetFieldChecked(185);
    MarkForReview("TQ14_01");
    d.Show(2201);
    // Messages pile up in the driver across the rounds, so the test counts from here instead of
    // expecting a total of one.
    const std::size_t before = d.Messages().size();
    // The reply is handed over before the click, since the question comes up while No is being
    // handled.
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.Messages().size(), before + 1) << "one question for the three tables";
    EXPECT_EQ(d.ScreenId(), 2301);
    const bool deleted = answer == MsgResult::Yes;
    EXPECT_EQ(IsNull(839), deleted);
    EXPECT_EQ(IsNull(841), deleted);
    EXPECT_EQ(IsNull(1464), deleted);
    // The table's review mark shares the fate of its data: gone after a confirmed deletion, still
    // there after a refused one.
    EXPECT_EQ(ScreenNeedsReview("TQ14_01"), !deleted);
    // The three "no" labels are ticked only when the tables were really deleted. A refused
    // deletion keeps the amounts, and the labels go on saying yes to match them.
    for (int no : {178, 181, 184}) EXPECT_EQ(FieldChecked(no), deleted) << no;
    EXPECT_EQ(FieldChecked(179), !deleted);
  }
}

TEST_F(ForeignIncomeScreensTest, EntityQuestionsDeleteTheirTableOnlyWhenAllowed) {
  struct Case {
    int question, table, next;
    int amountField;
    int yesField, noField;
  };
  // Taking the first row: Yes on 2202 opens table 2203 and ticks 179, while No goes past the table
  // to 2204. The third question is the last of the item, so its No leads on to 2301.
  const Case cases[] = {{2202, 2203, 2204, 1462, 179, 178}, {2204, 2205, 2206, 1463, 182, 181},
                        {2206, 2207, 2301, 1464, 185, 184}};
  for (const Case& c : cases) {
    d.Show(c.question);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), c.table);
    EXPECT_TRUE(FieldChecked(c.yesField));
    EXPECT_FALSE(FieldChecked(c.noField));
    // The refused round comes first, while the Yes above still has the "no" label unticked. The
    // confirmed round then has to clear the amount and tick the label; in the other order a tick
    // left over could hide a wrong result.
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      SetFieldVal(c.amountField, 250);
      d.Show(c.question);
      d.Answer(answer);
      d.No();
      EXPECT_EQ(d.ScreenId(), c.next) << c.question;
      EXPECT_EQ(IsNull(c.amountField), answer == MsgResult::Yes) << c.question;
      EXPECT_EQ(FieldChecked(c.noField), answer == MsgResult::Yes) << c.question;
    }
  }
  // The CFC question leaves the labels as they were; the FIF question works them out.
  SetFieldVal(1462, 500);
  // A value the calculation would not give: with 500 in 1462 it would be replaced. Finding 123
  // afterwards shows that this question ran no calculation.
  SetFieldVal(180, 123);
  d.Show(2202);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(GetFieldVal(180), 123);
  SetFieldVal(1464, 700);
  // Again a deliberately wrong value, but here it must give way to the 700 held in 1464, although
  // the deletion was refused.
  SetFieldVal(186, 1);
  d.Show(2206);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(GetFieldVal(186), 700);
}

TEST_F(ForeignIncomeScreensTest, EntityTablesStoreTheirTotals) {
  // The two rows add up to 300 + 200 = 500, which goes both to the table's own total, 1462, and to
  // the label, 180.
  EXPECT_EQ(TryRows(2203, {{"Alpha Ltd", "300"}, {"Beta Ltd", "200"}}), "");
  EXPECT_EQ(d.ScreenId(), 2204);
  EXPECT_EQ(GetFieldVal(180), 500);
  EXPECT_EQ(GetFieldVal(1462), 500);

  // The 500 in label 180 comes from the table before. Leaving the next table runs the calculation,
  // which takes the loss off it: 500 - 100 = 400. The 900 of the new table stays whole.
  SetFieldVal(1329, 100);  // losses without foreign tax credit reach label B through the calculation
  EXPECT_EQ(TryRows(2205, {{"Island Trust", "Island Trustees Ltd", "900"}}), "");
  EXPECT_EQ(d.ScreenId(), 2206);
  EXPECT_EQ(GetFieldVal(1463), 900);
  EXPECT_EQ(GetFieldVal(1603), 900);
  EXPECT_EQ(GetFieldVal(180), 400) << "the calculation applied the loss to label K first";
  EXPECT_EQ(GetFieldVal(183), 900);
  ASSERT_TRUE(FieldHoldsList(840)) << "the table was saved before the calculation";
}

TEST_F(ForeignIncomeScreensTest, AFundWithAttributedIncomeNeedsItsCredit) {
  const std::string missing =
      "You have entered an amount of 'Attributed Foreign Income' without showing an amount of Foreign Tax Credits";
  // An empty credit is refused and the grid goes to the credit column, number 2. A typed 0 is an
  // answer and passes, so empty and zero must stay distinct.
  EXPECT_EQ(TryRows(2207, {{"Global Fund", "1000", ""}}), missing);
  EXPECT_EQ(Grid()->currentColumn(), 2);
  EXPECT_EQ(TryRows(2207, {{"Global Fund", "1000", "0"}}), "");
  EXPECT_EQ(d.ScreenId(), 2301);
  EXPECT_EQ(GetFieldVal(186), 1000);
  EXPECT_EQ(GetFieldVal(1602), 1000);
  // The typed 0 is stored as the marker, which keeps it apart from a field that was never filled.
  EXPECT_EQ(GetFieldVal(1330), ZeroMarker);
  EXPECT_EQ(GetFieldVal(1318), 0) << "income without foreign tax enters no class";
  EXPECT_EQ(GetFieldVal(1322), 1000);
  // The same fund with a credit of 50 instead of 0: the income now enters the class in 1318, which
  // stayed at 0 before.
  EXPECT_EQ(TryRows(2207, {{"Global Fund", "1000", "50"}}), "");
  EXPECT_EQ(GetFieldVal(1318), 1000);
  EXPECT_EQ(GetFieldVal(1421), 50);
}

TEST_F(ForeignIncomeScreensTest, AmountsWaitForTheNamesBeforeThem) {
  d.Show(2203);
  // SetCell and Cell take the column first, counted from 0, and then the row, counted from 1. The
  // grid's currentRow and setCurrentCell take the row first and count it from 0.
  Grid()->SetCell(1, 1, "300");
  EXPECT_EQ(Grid()->Cell(1, 1), "");
  d.Show(2205);
  // A trust needs two names before its amount. With only the first filled in, the 900 is thrown
  // out; the same call succeeds once the second name is there.
  Grid()->SetCell(0, 1, "Island Trust");
  Grid()->SetCell(2, 1, "900");
  EXPECT_EQ(Grid()->Cell(2, 1), "") << "the trustees' names are missing";
  Grid()->SetCell(1, 1, "Trustees Ltd");
  Grid()->SetCell(2, 1, "900");
  EXPECT_EQ(Grid()->Cell(2, 1), "900");
  d.Show(2207);
  Grid()->SetCell(2, 1, "20");
  EXPECT_EQ(Grid()->Cell(2, 1), "");
}

// ---- item 19 ----

TEST_F(ForeignIncomeScreensTest, NoToForeignIncomeGoesToTheAssetsQuestionEitherWay) {
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    ClearAllFields();
    SetFieldVal(434, 1000);  // a pension total the labels have not seen yet
    SetFieldVal(1325, 40);
    MarkForReview("TQ15_09");
    d.Show(2301);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 2320);
    const bool deleted = answer == MsgResult::Yes;
    // 434 holds 1000 and 1325 holds losses of 40, so keeping the data gives 1000 - 40 = 960. After
    // the deletion both are gone and the label is 0.
    EXPECT_EQ(GetFieldVal(187), deleted ? 0 : 960) << "label L is worked out again either way";
    EXPECT_EQ(IsNull(1325), deleted) << "the losses applied against foreign income go with the item";
    EXPECT_EQ(ScreenNeedsReview("TQ15_09"), !deleted);
  }
}

TEST_F(ForeignIncomeScreensTest, TheOpeningQuestionPointsToManagedFundIncome) {
  d.Show(2301);
  auto* funds = Find<TTextLbl>("ManagedFundsLbl");
  EXPECT_EQ(funds->Kind(), tlkNone);
  EXPECT_EQ(funds->CurrentSection(), 1);
  // A managed fund distribution with assessable foreign income (19E).
  ResetWorkingFields();
  // The amount is put into the working fields, saved as row 1 of the worksheet, and the working
  // fields are then emptied. The screen therefore has to find it in the saved row.
  SetFieldStr(739, "Global Equities Fund");
  SetFieldVal(719, 120);
  SaveWorksheetRow(799, 1);
  ResetWorkingFields();
  d.Show(2301);
  // The label is looked up again after Show, so the test does not lean on a pointer into the
  // screen as it was before.
  funds = Find<TTextLbl>("ManagedFundsLbl");
  EXPECT_EQ(funds->Kind(), tlkAttention);
  EXPECT_EQ(funds->CurrentSection(), 2);
  EXPECT_EQ(Find<TTextLbl>("InstructionsLbl")->CurrentSection(), 2);
}

TEST_F(ForeignIncomeScreensTest, TableLeaveChecks) {
  // A refused row puts the focus on the cell the message names.
  struct Case {
    int screen;
    std::vector<std::string> row;
    std::string message;
    int named;  // the column of the cell that has the focus after the message
  };
  // The limit is "greater than": deductions of 150 against income of 150 pass, and 1001 against
  // 1000 is refused. For the accepted rows the last number is not looked at, because the loop goes
  // on before the focus checks.
  const Case cases[] = {
      {2303, {"Swiss pension", "", "1000", "", "100"}, kNoType, 1},
      {2303, {"Swiss pension", "P", "100", "150", "10"}, kDeductionsTooLarge, 3},
      {2303, {"Swiss pension", "P", "150", "150", "10"}, "", 0},
      {2305, {"Annuity", "", "1000", "", "100"}, kNoType, 1},
      {2305, {"Annuity", "A", "100", "150", "10"}, kDeductionsTooLarge, 3},
      {2307, {"Mining Co", "1000", "1001"}, kDeductionsTooLarge, 2},
      {2307, {"Mining Co", "1000", "1000"}, "", 0},
      {2308, {"Mining Co", "1000", "1001", "0"}, kDeductionsTooLarge, 2},
      {2313, {"Bank", "100", "150", "5"}, kDeductionsTooLarge, 2},
      {2314, {"Royalties", "100", "150", "5"}, kDeductionsTooLarge, 2},
      {2315, {"Offshore", "100", "150", "5"}, kDeductionsTooLarge, 2},
      {2316, {"Trust", "100", "150", "5"}, kDeductionsTooLarge, 2},
      {2316, {"Trust", "150", "100", "5"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.row[2]);
    // TryTable is called directly here. TryRows would empty a refused table at once, and the cell
    // to be checked for the focus would be gone.
    EXPECT_EQ(TryTable(c.screen, {c.row}), c.message);
    if (c.message.empty()) continue;
    // Lets pending events run first, so that the focus is read once it has settled.
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    // An open cell editor is a widget inside the grid, so the focus counts as right on the grid
    // itself or on a child of it. Row and column are then checked separately.
    EXPECT_TRUE(focused == Grid() || Grid()->isAncestorOf(focused))
        << (focused ? focused->metaObject()->className() : "nothing") << " has the focus";
    EXPECT_EQ(Grid()->currentRow(), 0);
    EXPECT_EQ(Grid()->currentColumn(), c.named);
    Grid()->ClearRows();
  }
  // Walking back skips the checks.
  d.Show(2302);
  // The table is reached through its question so that there is a screen to go back to. The row is
  // the one without a type that Next refused in the first case.
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 2303);
  FillGrid(Grid(), {{"Swiss pension", "", "1000", "", "100"}});
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 2302);
}

TEST_F(ForeignIncomeScreensTest, TablesStoreTheirColumnTotals) {
  struct Case {
    int screen;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::pair<int, Extended>> fields;
  };
  // In the first case the columns add up to 1000 + 500 = 1500, 200 and 50 + 0 = 50, an empty cell
  // adding nothing. Screen 2307 is different: it stores one net amount, 30000 - 2000 = 28000. On
  // 2315 the typed 0 deduction is stored as the marker.
  const Case cases[] = {
      {2303, {{"Swiss pension", "P", "1000", "200", "50"}, {"UK annuity", "A", "500", "", "0"}},
       {{434, 1500}, {436, 200}, {435, 50}}},
      {2307, {{"Mining Co", "30000", "2000"}}, {{1395, 28000}}},
      {2308, {{"Mining Co", "5000", "500", "700"}}, {{437, 5000}, {964, 500}, {439, 700}}},
      {2310, {{"Exempt lump sum", "8000"}}, {{417, 8000}}},
      {2312, {{"UK fund", "4000", "400"}}, {{865, 4000}, {866, 400}}},
      {2313, {{"NZ bank", "300", "20", "30"}}, {{861, 300}, {965, 20}, {862, 30}}},
      {2315, {{"Offshore unit", "600", "0", "60"}}, {{494, 600}, {967, ZeroMarker}, {495, 60}}},
      {2316, {{"Foreign trust", "900", "100", "90"}}, {{867, 900}, {968, 100}, {868, 90}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryRows(c.screen, c.rows), "") << c.screen;
    EXPECT_EQ(d.ScreenId(), c.screen + 1) << c.screen;
    for (auto [field, value] : c.fields) EXPECT_EQ(GetFieldVal(field), value) << c.screen << " field " << field;
  }
  // The labels come from the stored totals at once; the classes follow once the tables are saved.
  EXPECT_EQ(GetFieldVal(187), 1300 + 4500) << "label L: pensions without UPP and foreign employment";
}

TEST_F(ForeignIncomeScreensTest, TheInterestOffshoreAndOtherIncomeScreensAreOneKind) {
  for (auto [screen, key] : {std::pair{2313, "Q19.ForeignInterestReceived"},
                             std::pair{2315, "Q19.ForeignOffshoreBanking"},
                             std::pair{2316, "Q19.OtherForeignIncomeReceived"}}) {
    // One class serves three screens, but each has a review key of its own. Marking just that key
    // shows that the screen picks the right one for its notice and takes the mark away on leaving.
    MarkForReview(key);
    d.Show(screen);
    EXPECT_EQ(d.ScreenClass(), "TQ15_23");
    EXPECT_TRUE(d.Screen()->GetReviewNoticeVisible()) << screen;
    d.Next();
    EXPECT_FALSE(ScreenNeedsReview(key)) << screen;
  }
  // The column help: interest from section 1, other income from section 7, offshore none.
  for (auto [screen, column, section] : {std::tuple{2313, 1, 1}, std::tuple{2313, 3, 3}, std::tuple{2316, 1, 7},
                                         std::tuple{2316, 0, 0}, std::tuple{2314, 4, 4}, std::tuple{2303, 1, 2},
                                         std::tuple{2308, 0, 0}, std::tuple{2308, 3, 4}}) {
    d.Show(screen);
    auto* help = ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl");
    ASSERT_NE(help, nullptr) << screen;
    EXPECT_TRUE(help->isHidden());
    // The signal is sent directly, so only the screen's reaction to a click is tested. A section
    // of 0 in the list means that the column has no help and the label stays hidden.
    emit Grid()->cellClicked(0, column);
    EXPECT_EQ(!help->isHidden(), section > 0) << screen << " column " << column;
    if (section > 0) { EXPECT_EQ(help->CurrentSection(), section) << screen << " column " << column; }
  }
  d.Show(2315);
  // This screen has no help label at all, not a hidden one, although its class is the same as that
  // of 2313 and 2316.
  EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl"), nullptr);
}

TEST_F(ForeignIncomeScreensTest, ExemptLumpSumQuestionWorksOutTheLabelsEitherWay) {
  for (bool yes : {true, false}) {
    SetFieldVal(1395, 700);
    // Reset in each round; otherwise the 700 worked out after Yes would still be there and the No
    // round would prove nothing.
    SetFieldVal(191, 0);
    d.Show(2309);
    if (yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), yes ? 2310 : 2311);
    EXPECT_EQ(GetFieldVal(191), 700) << (yes ? "Yes" : "No");
  }
}

TEST_F(ForeignIncomeScreensTest, NoOtherForeignIncomeClearsTheGroupAndLabelF) {
  List(443, {"Bank", "300", "", "30"});
  List(843, {"Royalty", "200", "", "20", "15"});
  SetFieldVal(861, 300);
  SetFieldVal(2071, 15);
  SetFieldVal(2070, 25);
  // The label starts at 15 + 25 = 40, the New Zealand credits in 2071 and the managed funds'
  // credits in 2070. Only the first belong to this group, so the deletion must leave 25.
  SetFieldVal(2006, 40);
  d.Show(2311);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2317);
  for (int f : {443, 843, 861, 2071}) EXPECT_TRUE(IsNull(f)) << f;
  EXPECT_EQ(GetFieldVal(2006), 25) << "label F keeps the managed funds' credits";
}

TEST_F(ForeignIncomeScreensTest, NewZealandFrankingCredits) {
  d.Show(2314);
  Grid()->ClearRows();
  FillGrid(Grid(), {{"NZ dividend", "1000", "", "150", "0"}});
  // Moves onto the franking column and away again, as a user passing through the cell does. The 0
  // is expected to be gone after that.
  Grid()->setCurrentCell(0, 4);
  Grid()->setCurrentCell(0, 1);
  EXPECT_EQ(Grid()->Cell(4, 1), "") << "a typed 0 means none";
  Grid()->SetCell(4, 1, "120");
  // Managed funds' credits of 30 and the 120 typed above make the 150 expected in 2006. The 150 in
  // 864 is another amount, the foreign tax column of the row.
  SetFieldVal(2070, 30);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2315);
  EXPECT_EQ(GetFieldType(2022), dtCurrencyCnt);
  EXPECT_EQ(GetFieldVal(2022), 120);
  EXPECT_EQ(GetFieldVal(2071), 120);
  EXPECT_EQ(GetFieldVal(2006), 150);
  EXPECT_EQ(GetFieldVal(863), 1000);
  EXPECT_EQ(GetFieldVal(864), 150);
}

// A 0 typed in the New Zealand franking column goes, and the note beside the cell says why.
TEST_F(ForeignIncomeScreensTest, AZeroTypedForNewZealandFrankingCreditsSaysWhyItGoes) {
  d.Show(2314);
  Grid()->ClearRows();
  FillGrid(Grid(), {{"NZ dividend", "1000", "", "150", ""}});
  testing::ClickCell(Grid(), 4, 1);
  // Removes a note left from before, so that the one read at the end can only come from the 0
  // typed here. The keys go to whatever has the focus, which after the click is the cell's editor.
  HideKeyNote();
  QTest::keyClick(QApplication::focusWidget(), '0');
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Grid()->Cell(4, 1), "");
  EXPECT_EQ(ShownKeyNote(), "\"Franking credits from a NZ Company\" emptied: a 0 here means none.");
}

TEST_F(ForeignIncomeScreensTest, NetForeignCapitalGain) {
  // The fields a case sets go in once the screen before has been left (it saves its boxes).
  const auto tryGain = [this](const char* gain, const char* tax, const std::function<void()>& prepare = {}) {
    // Each try opens the screen afresh and returns the message Next brought, or an empty string
    // when none came. The count is needed because the driver keeps the messages of earlier tries.
    d.Show(2317);
    if (prepare) prepare();
    d.Type(1396, gain);
    d.Type(1397, tax);
    const std::size_t before = d.Messages().size();
    d.Next();
    return d.Messages().size() == before ? std::string() : LastMessage();
  };
  // The focus goes to the box the message asks to check.
  EXPECT_EQ(tryGain("1000", "0"),
            "Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount is not required "
            "if\r\nthere is no foreign tax paid on that amount.");
  EXPECT_EQ(d.ScreenId(), 2317);
  EXPECT_EQ(QApplication::focusWidget(), d.Control(1397));
  EXPECT_EQ(tryGain("1000", "1200"),
            "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount cannot be "
            "greater than the\r\nnet foreign capital gain amount.");
  EXPECT_EQ(d.ScreenId(), 2317);
  EXPECT_EQ(QApplication::focusWidget(), d.Control(1396));

  // Both empty: the excess credits screen only when labels E or C, or a credit, hold data.
  EXPECT_EQ(tryGain("", "", [] { SetFieldVal(1314, 5); }), "");
  EXPECT_EQ(d.ScreenId(), 2318);
  EXPECT_EQ(tryGain("", "", [] {
              ClearField(1314);
              SetFieldVal(1316, 7);
            }),
            "");
  EXPECT_EQ(d.ScreenId(), 2318);
  // With neither field left, 2318 is passed over and the interview goes to 2319. The skipped
  // screen's review mark goes too, since the user will not see it to clear it.
  EXPECT_EQ(tryGain("", "", [] {
              ClearField(1316);
              MarkForReview("TQ15_27");
            }),
            "");
  EXPECT_EQ(d.ScreenId(), 2319);
  EXPECT_FALSE(ScreenNeedsReview("TQ15_27"));
  // Only the table total is set here. The label that calls for 2318 must be worked out from it
  // before the next screen is chosen.
  EXPECT_EQ(tryGain("", "", [] { SetFieldVal(1464, 400); }), "") << "label C once worked out";
  EXPECT_EQ(d.ScreenId(), 2318);

  EXPECT_EQ(tryGain("2500", "312.5", [] { ClearField(1464); }), "");
  EXPECT_EQ(d.ScreenId(), 2318);
  const StringList* schedule = GetFieldLst(2179);
  ASSERT_NE(schedule, nullptr);
  // The schedule keeps texts made for reading, with the tax as 312.50, while the row in 1398 below
  // keeps the plain 312.5.
  EXPECT_EQ(*schedule, (StringList{"Net foreign capital gain amount:", "2500",
                                   "Foreign tax paid on net foreign capital gain amount:", "312.50"}));
  const StringList* row = GetFieldLst(1398);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->size(), 3u);
  EXPECT_EQ((*row)[1], "2500");
  EXPECT_EQ((*row)[2], "312.5");
  EXPECT_EQ(GetFieldVal(1318), 2500) << "the gain is passive foreign income";
  EXPECT_EQ(GetFieldVal(1421), 312.5L);
  EXPECT_EQ(GetFieldVal(190), ZeroMarker) << "label M counts as filled";
}

TEST_F(ForeignIncomeScreensTest, ForeignAssetsAnswer) {
  // The second round answers No over the stored Yes, so it also shows that the earlier tick is
  // taken back and not left beside the new one.
  for (bool yes : {true, false}) {
    d.Show(2320);
    if (yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), 2401);
    EXPECT_EQ(FieldChecked(194), yes);
    EXPECT_EQ(FieldChecked(193), !yes);
  }
}

TEST_F(ForeignIncomeScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({2201, 2202, 2203, 2204, 2205, 2206, 2207});
  ExpectLaidOut({2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 2310,
                 2311, 2312, 2313, 2314, 2315, 2316, 2317, 2318, 2319, 2320});
}

}  // namespace foreignincomescreenstest_cpp
}  // namespace ovix::shell
