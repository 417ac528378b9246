// The base form's table patterns: the table whose cells wait for a description, its leave
// check, and the help label that follows the clicked column.
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace {

// Column 0 holds the description and column 1 the amount; the cell, total and clicked-column
// indexes in the tests below follow this order.
const std::vector<std::string> kTwoColumns = {"Description|2|0|30||F|F|0|||||-1|0|F|F|",
                                              "Amount|2|1|8||F|F||F||||-1|0|"};

// The builder lives only inside the constructor, while the grid and label it makes on the form
// stay in use through these pointers.
struct TableScreen {
  TableScreen() {
    TScreenBuilder b(&form);
    grid = b.table(449, kTwoColumns, 150);
    help = b.helpNote({"<s1>About the description.", "<s2>About the amount.", "<s3>Third."});
  }
  TChildForm form;
  TXGrid* grid = nullptr;
  TTextLbl* help = nullptr;
};

TEST(TableScreenPatternsTest, CellsTakeInputOnlyOnceTheRowIsDescribed) {
  TableScreen s;
  // Building the table also binds it to the form, under the same number 449 that was passed to the
  // builder.
  ASSERT_EQ(s.form.Bindings.size(), 1u);
  EXPECT_EQ(s.form.Bindings[0].field, 449);
  EXPECT_EQ(s.form.Bindings[0].kind, bkGrid);
  EXPECT_EQ(s.grid->TitleLines, 2);
  ASSERT_NE(s.grid->Totals(), nullptr);
  // The same write is tried twice: before row 1 has a description the amount is dropped, and after
  // "Taxi" is set it stays and reaches the total.
  s.grid->SetCell(1, 1, "12");
  EXPECT_EQ(s.grid->Cell(1, 1), "");
  s.grid->SetCell(0, 1, "Taxi");
  s.grid->SetCell(1, 1, "12");
  EXPECT_EQ(s.grid->Cell(1, 1), "12");
  EXPECT_EQ(s.grid->Totals()->Figures().at(1), "12");
}

TEST(TableScreenPatternsTest, LeaveCheckRefusesAPartlyFilledRow) {
  struct Case {
    std::vector<std::string> row;
    bool untrimmed;
    bool complete;
  };
  // A lone space as the amount is where the flag decides: {"Taxi", " "} is refused with untrimmed
  // false and passes with it true.
  const Case cases[] = {
      {{"", ""}, false, true},           {{"Taxi", "12"}, false, true},  {{"Taxi", ""}, false, false},
      {{"", "12"}, false, true},         // the amount never stays without a description
      {{"Taxi", " "}, false, false},     {{"Taxi", " "}, true, true},    {{" ", ""}, true, true},
  };
  for (const Case& c : cases) {
    TableScreen s;
    ovix::testing::FakeDialogs dialogs;
    // Cells are filled left to right because an amount needs its description first; in the other
    // order {"Taxi", "12"} would lose the 12 and count as partly filled.
    for (std::size_t col = 0; col < c.row.size(); ++col) s.grid->SetCell(static_cast<int>(col), 1, c.row[col]);
    s.form.InstallTableLeaveCheck(s.grid, c.untrimmed);
    // The verdict is read from this shared flag, not from result, so it starts true for each case
    // and an earlier refusal cannot carry over.
    ScreenValid = true;
    bool result = true;
    ASSERT_TRUE(LeaveCheckHandler);
    LeaveCheckHandler(nullptr, result);
    EXPECT_EQ(ScreenValid, c.complete) << c.row[0] << "|" << c.row[1] << " untrimmed " << c.untrimmed;
    if (!c.complete) {
      ASSERT_EQ(dialogs.Texts().size(), 1u);
      EXPECT_EQ(dialogs.Texts()[0], "Table must be completed before going to the Next screen");
    } else {
      EXPECT_TRUE(dialogs.Texts().empty());
    }
  }
  // The handler and the flag outlive the forms made in the loop, so both are reset for the tests
  // that run next.
  LeaveCheckHandler = nullptr;
  ScreenValid = true;
}

TEST(TableScreenPatternsTest, ClickedColumnChoosesTheHelpSection) {
  TableScreen s;
  EXPECT_EQ(s.help->CurrentSection(), 1);
  // The list is indexed by column and holds section numbers counted from 1, so a click in column 1
  // picks section 3.
  TChildForm::LinkColumnHelp(s.grid, s.help, std::vector<int>{1, 3});
  emit s.grid->cellClicked(0, 1);
  EXPECT_EQ(s.help->CurrentSection(), 3);
  s.help->Relayout();
  EXPECT_NE(s.help->GetplainText().find("Third."), std::string::npos);
  // Both other sections start with "About", so its absence shows that neither is left in the text.
  EXPECT_EQ(s.help->GetplainText().find("About"), std::string::npos);
  emit s.grid->cellClicked(0, 0);
  EXPECT_EQ(s.help->CurrentSection(), 1);
  // A column without a section, or a rule that gives none, leaves the label as it is.
  TableScreen t;
  TChildForm::LinkColumnHelp(t.grid, t.help, std::vector<int>{2});
  // Column 0 picks section 2; column 1 lies past the end of the one-entry list, so the label stays
  // at 2.
  emit t.grid->cellClicked(0, 0);
  emit t.grid->cellClicked(0, 1);
  EXPECT_EQ(t.help->CurrentSection(), 2);
  TChildForm::LinkColumnHelp(t.grid, t.help, [](int) { return 0; });
  emit t.grid->cellClicked(0, 0);
  EXPECT_EQ(t.help->CurrentSection(), 2);
}

}  // namespace
}  // namespace ovix::shell
