/*
 * Fills the tables on screens 1002, 1102 and 1202 with rows and checks how the program answers
 * when the user tries to leave them. TryTable hands back the message text: empty when the rows
 * were accepted, and prefixed with "moved on after " when a question was agreed to. Accepted
 * tables pass their totals to numbered fields, which the tests read back from the shared field
 * store. The last tests cover the Yes/No screens in front of the tables and the layout of all six
 * screens.
 */
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace otherpensionsscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::kCannotExceed;
using testing::InterviewDriver;

constexpr const char* kAllColumns = "All columns of the table must be completed if a description is entered";

class OtherPensionsScreensTest : public testing::IncomeScreensTest {};

TEST_F(OtherPensionsScreensTest, PensionTableChecks) {
  struct Case {
    // Cells in column order: description, amount received, tax withheld.
    std::vector<std::string> row;
    std::string message;
  };
  // Tax must stay strictly below the amount: 999 of 1000 passes, 1000 of 1000 does not, and 0 of 0
  // fails by the same rule. A blank tax cell gets its own message, while a description with both
  // amounts blank gets the general one.
  const Case cases[] = {
      {{"Fund pension", "1000", "999"}, ""},
      {{"Fund pension", "1000", "1000"}, kCannotExceed},
      {{"Fund pension", "1000", ""},
       "You have entered an amount in the \"Amount Received\" column without showing an amount of Tax Withheld.\r\n"
       "Please enter the amount of Tax Withheld as shown on your payment summary. If no tax was withheld,\r\nenter "
       "'0' in the Tax Withheld column."},
      {{"Fund pension", "", ""}, kAllColumns},
      {{"Fund pension", "0", "0"}, kCannotExceed},
  };
  for (const Case& c : cases) EXPECT_EQ(TryTable(1002, {c.row}), c.message) << c.row[1] << "/" << c.row[2];
}

TEST_F(OtherPensionsScreensTest, PensionDescriptionLabelAndTotals) {
  // Marked first so that the check further down proves that an accepted table takes the mark off
  // again.
  MarkForReview("TQ06_02");
  EXPECT_EQ(TryTable(1002, {{"Fund pension", "12000", "1800"}}), "");
  EXPECT_EQ(GetFieldStr(69), "Fund pension");
  EXPECT_EQ(GetFieldVal(71), 12000);
  EXPECT_EQ(GetFieldVal(70), 1800);
  EXPECT_FALSE(ScreenNeedsReview("TQ06_02"));
  EXPECT_EQ(TryTable(1002, {{"Fund pension", "12000", "1800"}, {"Annuity", "3000", "0"}}), "");
  // One row passes on its own description; with two rows the field holds a fixed text instead, and
  // the amounts are added: 12000 + 3000 = 15000.
  EXPECT_EQ(GetFieldStr(69), "See Attachments");
  EXPECT_EQ(GetFieldVal(71), 15000);

  // An amount typed before the description does not stay.
  d.Show(1002);
  // The rows accepted above are cleared first, so row 1 has no description when its amount is set.
  // SetCell takes the column from 0, then the row from 1.
  Grid()->ClearRows();
  Grid()->SetCell(1, 1, "500");
  EXPECT_EQ(Grid()->Cell(1, 1), "");
}

TEST_F(OtherPensionsScreensTest, AttributedIncomeTableChecks) {
  const std::string allColumns = "All columns (other than ABN) must be completed";
  const std::string aboveHalf =
      "The amount you entered at 'Tax Withheld' cannot exceed 50% of the amount of income shown.\r\nPlease check your "
      "payment summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";
  struct Case {
    std::vector<std::string> row;  // ABN, name, PSI, tax
    std::string message;
  };
  // An ABN alone asks for nothing more, but a name or an amount makes the other columns required.
  // Half is still allowed: 500 of 1000 passes, 501 does not.
  const Case cases[] = {
      {{"51824753556", "", "", ""}, ""},
      {{"51824753556", "Consulting Pty Ltd", "", ""}, allColumns},
      {{"", "Consulting Pty Ltd", "1000", "500"}, ""},
      {{"", "Consulting Pty Ltd", "1000", "501"}, aboveHalf},
      {{"", "", "1000", "100"}, allColumns},
  };
  for (const Case& c : cases) EXPECT_EQ(TryTable(1102, {c.row}), c.message) << c.row[1] << " " << c.row[3];
  EXPECT_EQ(TryTable(1102, {{"", "Consulting Pty Ltd", "1000", "500"}, {"", "Design Pty Ltd", "2000", "0"}}), "");
  EXPECT_EQ(GetFieldType(385), dtCurrency);
  // Tax adds up to 500 + 0 and income to 1000 + 2000.
  EXPECT_EQ(GetFieldVal(385), 500);
  EXPECT_EQ(GetFieldVal(386), 3000);

  // Without the income the tax withheld goes.
  d.Show(1102);
  Grid()->ClearRows();
  FillGrid(Grid(), {{"", "Consulting Pty Ltd", "1000", "500"}});
  // Emptying the income in column 2 must also empty the tax in column 3 of that row.
  Grid()->SetCell(2, 1, "");
  EXPECT_EQ(Grid()->Cell(3, 1), "");
}

TEST_F(OtherPensionsScreensTest, SmallFringeBenefitTotalsAreQuestioned) {
  const std::string question =
      "Please check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits less "
      "than $1869 from a particular employer are not required to be reported. If the amounts entered are correct "
      "press Yes to continue or else press No to make a correction";
  // The reply has to be set before the table is left, because the question comes up while TryTable
  // is running.
  d.Answer(MsgResult::No);
  // 1000 + 868 = 1868, one below the 1869 limit, so the question appears; 1869 itself, further
  // down, passes without it.
  EXPECT_EQ(TryTable(1202, {{"Employer", "1000"}, {"Other employer", "868"}}), question);
  d.Answer(MsgResult::Yes);
  EXPECT_EQ(TryTable(1202, {{"Employer", "1868"}}), "moved on after " + question);
  EXPECT_EQ(GetFieldVal(126), 1868);
  EXPECT_EQ(TryTable(1202, {{"Employer", "1869"}}), "");
  EXPECT_EQ(TryTable(1202, {{"Employer", "0"}}), "") << "typed zeros make no amount to question";
  EXPECT_EQ(d.ScreenId(), 1301);
}

TEST_F(OtherPensionsScreensTest, QuestionsDeleteTheirItemOnlyWhenTheUserAgrees) {
  struct Item {
    int question;
    int table;
    int next;
    int field;
    const char* reviewKey;
  };
  // Answering No on one question leads to the question of the following item: 1001 to 1101, then
  // 1101 to 1201.
  const Item items[] = {{1001, 1002, 1101, 71, "TQ06_01"}, {1101, 1102, 1201, 386, "TQ08_11"},
                        {1201, 1202, 1301, 126, "TQ08_01"}};
  for (const Item& item : items) {
    d.Show(item.question);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), item.table);
    // Stored directly, so that answering No has an amount to delete.
    SetFieldVal(item.field, 100);
    MarkForReview(item.reviewKey);
    // No has to come first: it keeps the amount and the review mark, which the Yes round then
    // needs to show that both go.
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      d.Show(item.question);
      // This is the reply to the deletion prompt, set ahead of d.No(), which answers the screen's
      // own question.
      d.Answer(answer);
      d.No();
      EXPECT_EQ(d.ScreenId(), item.next) << item.question;
      EXPECT_EQ(IsNull(item.field), answer == MsgResult::Yes) << item.question;
      EXPECT_EQ(ScreenNeedsReview(item.reviewKey), answer == MsgResult::No) << item.question;
    }
  }
}

TEST_F(OtherPensionsScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({1001, 1002, 1101, 1102, 1201, 1202});
}

}  // namespace otherpensionsscreenstest_cpp
}  // namespace ovix::shell
