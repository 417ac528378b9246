#pragma once
// What the tests of the income and getting-started screens share: a return and review
// list made empty around each test, tables filled as the user types them, a table tried
// with Next, the texts of the screen's labels and the layout check of a run of screens.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::testing {

// Fills the grid's data rows from the first one on (row 0 is the titles); cells as typed.
// What a payment table says when a row's tax withheld is not below its income.
inline constexpr const char* kCannotExceed =
    "The amount you entered at 'Tax Withheld' cannot exceed the amount of income shown.\r\nPlease check your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";

inline void FillGrid(shell::TXGrid* grid, const std::vector<std::vector<std::string>>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) grid->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
  }
}

// The plain text of a label's shown section.
inline std::string ShownText(shell::TTextLbl* label) {
  label->Relayout();
  return label->GetplainText();
}

inline shell::TXGrid* ScreenGrid(const shell::TChildForm* screen) { return shell::ChildOfType<shell::TXGrid>(screen, "XGrid1"); }

// An empty return and review list around each test, and the interview on a driver.
class IncomeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearAllFields();
    TReviewManager::FreeLists();
    RegisterReviewItems();
  }
  void TearDown() override {
    ClearAllFields();
    TReviewManager::FreeLists();
  }
  std::string LastMessage() const { return d.Messages().empty() ? "" : d.Messages().back(); }
  shell::TXGrid* Grid() const { return ScreenGrid(d.Screen()); }
  // Shows the table screen with these rows and presses Next: the message shown (the
  // screen stays), "" when it went on without one, else "moved on after" the message.
  std::string TryTable(int screen, const std::vector<std::vector<std::string>>& rows) {
    d.Show(screen);
    Grid()->ClearRows();
    FillGrid(Grid(), rows);
    const std::size_t before = d.Messages().size();
    d.Next();
    if (d.ScreenId() == screen) return LastMessage();
    return d.Messages().size() == before ? "" : "moved on after " + LastMessage();
  }
  // Each screen shown as Prev shows it (no leave check of the screen before), its layout sound.
  void ExpectLaidOut(std::initializer_list<int> screens) {
    for (int id : screens) {
      d.frame->NavigatingBack = true;
      d.Show(id);
      ASSERT_EQ(d.ScreenId(), id);
      EXPECT_EQ(BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "screen " << id;
    }
  }
  InterviewDriver d;
};

}  // namespace ovix::testing
