// Items 10 and 11: the interest and dividend tables with their totals and checks, rows the
// pre-fill service downloaded beside the user's own, the non-resident tables that go to
// Fiscora as additional information, and the questions that delete the items.
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace interestdividendsscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::InterviewDriver;

constexpr const char* kTfnHalf =
    "The amount you entered at TFN Amounts cannot be equal to or greater than 50% of the amount of income shown.\r\n"
    "Please check that you have entered the correct amounts.";
// The break in this text is a lone \r, where the TFN text has \r\n. The message is compared whole,
// so a changed break alone fails the test.
constexpr const char* kInvalidCharacters =
    "There are invalid characters. Valid characters for this table are:\rA....Z a....z 0...9 ! @ $ % & * ( ) - = [ ] ; "
    ": ' \" , . ? / or a space character.";

class InterestDividendsScreensTest : public testing::IncomeScreensTest {};

TEST_F(InterestDividendsScreensTest, InterestTotalsAndTheHalfRuleOfTfnAmounts) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    std::string message;
  };
  // The TFN amounts are held against the interest of the whole table, not of each row. In the
  // fifth case the second row has 29.99 of 40, well over half, yet the table passes with 49.99 of
  // 100; one cent more makes 50 of 100 and is refused. A table of zeros passes although 0 is not
  // below half of 0.
  const Case cases[] = {
      {{{"Bank", "100", "50"}}, kTfnHalf},                  // exactly half
      {{{"Bank", "100", "49"}}, ""},
      {{{"Bank", "", "10"}}, kTfnHalf},                     // TFN amounts without interest
      {{{"Bank", "0", "0"}, {"Credit union", "0", ""}}, ""},  // zeros only
      {{{"Bank", "60", "20"}, {"Credit union", "40", "29.99"}}, ""},
      {{{"Bank", "60", "20"}, {"Credit union", "40", "30"}}, kTfnHalf},
  };
  for (const Case& c : cases) EXPECT_EQ(TryTable(1302, c.rows), c.message) << c.rows[0][1] << "/" << c.rows[0][2];

  MarkForReview("TQ09_02");
  EXPECT_EQ(TryTable(1302, {{"Bank", "100.99", "12.34"}, {"Credit union", "0.50", ""}}), "");
  EXPECT_EQ(d.ScreenId(), 1303);
  // The rows add to 101.49 and the cut comes after the adding: cutting each row first would give
  // 100 + 0 = 100. The TFN total keeps its cents.
  EXPECT_EQ(GetFieldVal(73), 101) << "the cents are cut off the total";
  EXPECT_EQ(GetFieldVal(74), 12.34L);
  EXPECT_FALSE(ScreenNeedsReview("TQ09_02"));
}

TEST_F(InterestDividendsScreensTest, DividendTotals) {
  MarkForReview("TQ17_02");
  EXPECT_EQ(TryTable(1402, {{"Big Bank Ltd", "100.60", "1000", "428.57", "10.50"},
                            {"Miner Ltd", "50.60", "200.99", "86.14", ""}}),
            "");
  EXPECT_EQ(d.ScreenId(), 1403);
  EXPECT_EQ(GetFieldVal(75), 151) << "151.20 cut to whole dollars";
  // 1000 + 200.99 is 1200.99 and 428.57 + 86.14 is 514.71, so these two totals would be 1201 and
  // 515 if they were rounded instead of cut.
  EXPECT_EQ(GetFieldVal(76), 1200);
  EXPECT_EQ(GetFieldVal(77), 514);
  EXPECT_EQ(GetFieldVal(78), 10.50L);
  EXPECT_FALSE(ScreenNeedsReview("TQ17_02"));
}

TEST_F(InterestDividendsScreensTest, DownloadedRowsComeFirstAndOwnRowsAreMarked) {
  // One row of the saved list is width cells long; marker is the column that tells a downloaded
  // row (Y) from the user's own (N), and sortKey the column that puts the rows in order, both
  // counted from 0.
  struct Table {
    int screen;
    int list;
    int width;
    int marker;
    int sortKey;
  };
  for (const Table t : {Table{1302, 409, 8, 3, 7}, Table{1402, 508, 12, 5, 11}}) {
    SCOPED_TRACE(t.screen);
    // An own row saved before a downloaded one: the download sorts first.
    StringList cells(static_cast<std::size_t>(t.width) * 2);
    cells[0] = "My account";
    cells[1] = "5";
    cells[static_cast<std::size_t>(t.marker)] = "N";
    cells[static_cast<std::size_t>(t.sortKey)] = "3";
    // The list is flat, so the second row starts at index width. For screen 1302 that puts its
    // marker at 8 + 3 = 11 and its sort key at 8 + 7 = 15.
    cells[static_cast<std::size_t>(t.width)] = "Downloaded bank";
    cells[static_cast<std::size_t>(t.width + 1)] = "7";
    cells[static_cast<std::size_t>(t.width + t.marker)] = "Y";
    cells[static_cast<std::size_t>(t.width + t.sortKey)] = "1";
    SetFieldLst(t.list, std::make_unique<StringList>(cells));
    d.Show(t.screen);
    EXPECT_EQ(Grid()->Cell(0, 1), "Downloaded bank");
    EXPECT_EQ(Grid()->Cell(0, 2), "My account");
    EXPECT_TRUE(Grid()->IsRowEmpty(Grid()->rowCount())) << "an empty row for new entries";
    auto* label = ChildOfType<TTextLbl>(d.Screen(), "TextLbl2");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->CurrentSection(), 1) << "the text for pre-filled data";

    // A row the user begins is theirs: it sorts after the downloaded ones.
    Grid()->setFocus();
    Grid()->setCurrentCell(2, 0);
    Grid()->SetCell(0, 3, "Savings");
    EXPECT_EQ(Grid()->Cell(t.marker, 3), "N");
    // The columns between the marker and the sort key are filled in for the user as well: 4 to 6
    // on screen 1302, 6 to 10 on 1402.
    for (int c = t.marker + 1; c < t.sortKey; ++c) EXPECT_EQ(Grid()->Cell(c, 3), "N/A") << c;
    EXPECT_EQ(Grid()->Cell(t.sortKey, 3), "3");
    d.Next();
  }
  // Without a downloaded row: no empty row is added and the plain instructions show.
  ClearField(409);
  SetFieldLst(409, std::make_unique<StringList>(StringList{"My account", "5", "", "N", "N/A", "N/A", "N/A", "3"}));
  d.Show(1302);
  EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "TextLbl2")->CurrentSection(), 2);
  EXPECT_TRUE(ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl")->isHidden());
}

TEST_F(InterestDividendsScreensTest, NonResidentTablesTakeOnlyTheLodgmentCharacters) {
  struct Case {
    int screen;
    std::vector<std::string> row;
    std::string message;
  };
  const Case cases[] = {
      {1304, {"UK SAVINGS ~ ACCOUNT", "310"}, kInvalidCharacters},
      {1304, {"UK SAVINGS (ACCOUNT) 2", "310"}, ""},
      {1404, {"OVERSEAS #1 LTD", "95"}, kInvalidCharacters},
      {1404, {"OVERSEAS HOLDINGS LTD", "95"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryTable(c.screen, {c.row}), c.message) << c.row[0];
    // Each comparison counts as 0 or 1, so the sum picks one screen: 1401 after table 1304 and 301
    // after 1404. A refused row needs no such check, as TryTable returns the bare message only
    // when the screen stayed.
    if (c.message.empty()) { EXPECT_EQ(d.ScreenId(), 301 * (c.screen == 1404) + 1401 * (c.screen == 1304)); }
  }
  // Walking back is never refused.
  d.Show(1304);
  // The same character that Next refuses above, so a leave check run on Prev would show up as a
  // new message or as a screen that stays.
  FillGrid(Grid(), {{"BAD ~", "1"}});
  const std::size_t before = d.Messages().size();
  d.Prev();
  EXPECT_NE(d.ScreenId(), 1304);
  EXPECT_EQ(d.Messages().size(), before);
}

TEST_F(InterestDividendsScreensTest, QuestionsAndTheirDeletions) {
  // The item questions move on whatever the user answers to the deletion.
  struct Item {
    int question;
    int next;
    int amount;
    const char* reviewKey;
  };
  for (const Item item : {Item{1301, 1401, 73, "TQ09_01"}, Item{1401, 301, 75, "TQ17_01"}}) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      SetFieldVal(item.amount, 120);
      SetFieldStr(2146, "downloaded");
      MarkForReview(item.reviewKey);
      d.Show(item.question);
      // The reply to the deletion message is given before No is pressed, as the message comes up
      // during that press.
      d.Answer(answer);
      d.No();
      EXPECT_EQ(d.ScreenId(), item.next) << item.question;
      EXPECT_EQ(IsNull(item.amount), answer == MsgResult::Yes) << item.question;
      EXPECT_EQ(ScreenNeedsReview(item.reviewKey), answer == MsgResult::No) << item.question;
      if (item.question == 1301) { EXPECT_EQ(GetFieldStr(2146).empty(), answer == MsgResult::Yes); }
    }
    d.Show(item.question);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), item.question + 1);
  }
  // The non-resident questions keep the user on them when the deletion is declined.
  struct NonResident {
    int question;
    int list;
    int next;
  };
  for (const NonResident q : {NonResident{1303, 842, 1401}, NonResident{1403, 2007, 301}}) {
    SetFieldLst(q.list, std::make_unique<StringList>(StringList{"ACCOUNT", "10"}));
    d.Show(q.question);
    d.Answer(MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), q.question);
    ASSERT_TRUE(FieldHoldsList(q.list));
    EXPECT_EQ(GetFieldLst(q.list)->size(), 2u);
    // The screen stayed after the refusal, so No can be pressed again without showing it anew.
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), q.next);
    EXPECT_TRUE(IsNull(q.list));
    d.Show(q.question);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), q.question + 1);
  }
  d.Show(1303);
  EXPECT_TRUE(d.frame->FileCommandsLocked());
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
}

// The questions of the items that the pre-fill service fills carry its reminder, hidden
// while the downloaded rows are yet to be reviewed.
TEST_F(InterestDividendsScreensTest, PrefillReminderOnTheQuestions) {
  for (auto [question, table] : {std::pair{1301, "TQ09_02"}, std::pair{1401, "TQ17_02"}, std::pair{301, "TQManagedFunds02"}}) {
    d.Show(question);
    auto* nag = ChildOfType<TNagFrame>(d.Screen(), "NagFrame");
    ASSERT_NE(nag, nullptr) << question;
    // isVisibleTo asks if the frame would be seen were the screen itself shown, so the check does
    // not depend on a window being on display.
    EXPECT_TRUE(nag->isVisibleTo(d.Screen())) << question;
    // QRect's bottom is the last row inside the rectangle, top + height - 1, so DesignHeight - 11
    // leaves 10 free rows of pixels below the reminder.
    EXPECT_EQ(nag->geometry().bottom(), TChildForm::DesignHeight - 11) << question;
    MarkForReview(table);
    // The question is shown again after the mark is set, and the frame looked up anew, because nag
    // may point into the screen of the first Show.
    d.Show(question);
    EXPECT_FALSE(ChildOfType<TNagFrame>(d.Screen(), "NagFrame")->isVisibleTo(d.Screen())) << question;
    UnmarkForReview(table);
  }
}

TEST_F(InterestDividendsScreensTest, ScreensKeepTheirControlsApart) {
  // The ASSERT inside the helper ends only the helper, so once a screen does not open, the numbers
  // after it go unchecked.
  ExpectLaidOut({1301, 1302, 1303, 1304, 1401, 1402, 1403, 1404});
}

}  // namespace interestdividendsscreenstest_cpp
}  // namespace ovix::shell
