#include "shell/DownloadedRowGrid.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace downloadedrowgridtest_cpp {

// An interest-like table: description, two share amounts, the marker (M = 3), a sort
// key, and a total column that a downloaded row may still edit.
constexpr int M = 3, D = 0;

class DownloadedRowGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InterviewScreenId = 901;
    grid = new TXGrid(&window, 6);
    grid->SetDisplay({"Description|0|0|30|0|F|F|", "Gross|1|1|8|0|F|F|2|F|||", "TFN|1|1|8|0|F|F|2|F|||",
                      "Marker|0|0|1|0|F|F|", "Key|0|0|4|0|F|F|", "Total|1|1|8|0|F|F|2|F|||"});
    grid->SetColumnReadOnly(3);
    grid->SetColumnReadOnly(4);
    grid->setRowCount(0);  // rows come as the test fills them
  }
  void TearDown() override { InterviewScreenId = 0; }
  void Row(int row, std::vector<std::string> cells) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) grid->SetCell(c, row, cells[static_cast<std::size_t>(c)]);
  }
  void At(int col, int row) { grid->setCurrentCell(row - 1, col); }
  int Col() const { return grid->currentColumn(); }
  int CurRow() const { return grid->currentRow() + 1; }

  testing::FakeDialogs dialogs;
  QWidget window;
  TXGrid* grid = nullptr;
};

TEST_F(DownloadedRowGridTest, TabAndShiftTabMoveBetweenOwnAndDownloadedRows) {
  Row(1, {"Bank", "10", "", "Y", "1", "20"});
  Row(2, {"Mine", "5", "", "N", "2", ""});
  // Tab out of the last own row's last editable column starts a new row at its description.
  At(2, 2);
  EXPECT_TRUE(DownloadGridKeyDown(*grid, M, D, Qt::NoModifier, Qt::Key_Tab));
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(CurRow(), 3);
  EXPECT_EQ(Col(), 0);

  struct Case {
    const char* what;
    const char* upMarker;
    int expectedCol;
  };
  for (const Case& c : {Case{"up into a downloaded row: its rightmost editable column", "Y", 5},
                        Case{"up into an own row: the column before the marker", "N", 2}}) {
    Row(2, {"Mine", "5", "", c.upMarker, "2", ""});
    At(0, 3);
    EXPECT_TRUE(DownloadGridKeyDown(*grid, M, D, Qt::ShiftModifier, Qt::Key_Backtab)) << c.what;
    EXPECT_EQ(CurRow(), 2) << c.what;
    EXPECT_EQ(Col(), c.expectedCol) << c.what;
  }
  // Shift+Tab in the first row or away from column 0 is the grid's own.
  At(0, 1);
  EXPECT_FALSE(DownloadGridKeyDown(*grid, M, D, Qt::ShiftModifier, Qt::Key_Backtab));
  At(1, 3);
  EXPECT_FALSE(DownloadGridKeyDown(*grid, M, D, Qt::ShiftModifier, Qt::Key_Backtab));
  // Ctrl+Insert goes to the description column.
  At(2, 2);
  EXPECT_FALSE(DownloadGridKeyDown(*grid, M, D, Qt::ControlModifier, Qt::Key_Insert));
  EXPECT_EQ(Col(), D);
  EXPECT_TRUE(dialogs.Texts().empty());
}

TEST_F(DownloadedRowGridTest, DownloadedInformationCannotBeEdited) {
  Row(1, {"Bank", "10", "", "Y", "1", "20"});
  Row(2, {"Mine", "5", "", "N", "2", ""});
  Row(3, {"", "", "", "", "", ""});
  At(5, 1);
  EXPECT_TRUE(DownloadGridKeyDown(*grid, M, D, Qt::NoModifier, Qt::Key_Delete));
  EXPECT_TRUE(DownloadGridKeyPress(*grid, M, D, nullptr, '7'));
  EXPECT_FALSE(DownloadGridKeyPress(*grid, M, D, nullptr, '\t')) << "moving on is allowed";
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>(2, InfoOnlyCellMessage())));
  // An own row starts with its description: other keys are refused, and the note beside the
  // cell says to fill the description in first.
  window.show();
  At(1, 3);
  HideKeyNote();
  EXPECT_TRUE(DownloadGridKeyPress(*grid, M, D, nullptr, '5'));
  EXPECT_EQ(ShownKeyNote(), "Fill in \"Description\" first: until then this row takes nothing more.");
  HideKeyNote();
  EXPECT_FALSE(DownloadGridKeyPress(*grid, M, D, nullptr, '\b'));
  At(1, 2);
  EXPECT_FALSE(DownloadGridKeyPress(*grid, M, D, nullptr, '5'));
  EXPECT_EQ(dialogs.Texts().size(), 2u);
  EXPECT_EQ(ShownKeyNote(), "");
  // Entering the information columns of an own row: the message, and the move is refused
  // unless the row is the last one.
  EXPECT_TRUE(DownloadGridEnterCell(*grid, M, D, 2, 4));
  EXPECT_EQ(dialogs.Texts().back(), DownloadedCellMessage());
  Row(3, {"Other", "", "", "N", "", ""});
  EXPECT_FALSE(DownloadGridEnterCell(*grid, M, D, 3, 4));
  EXPECT_EQ(dialogs.Texts().size(), 4u);
  EXPECT_FALSE(DownloadGridEnterCell(*grid, M, D, 1, 4)) << "a downloaded row's columns say nothing here";
  EXPECT_EQ(dialogs.Texts().size(), 4u);
}

TEST_F(DownloadedRowGridTest, TheNewEntryCallbackFollowsTheDescription) {
  std::vector<int> calls;
  const TNewEntryCallback onNew = [&calls](int row) { calls.push_back(row); };
  Row(1, {"", "", "", "", "", ""});
  At(0, 1);
  EXPECT_FALSE(DownloadGridKeyPress(*grid, M, D, onNew, '\r'));  // nothing typed yet
  EXPECT_FALSE(DownloadGridKeyPress(*grid, M, D, onNew, 'S'));
  Row(1, {"Savings", "", "", "N", "", ""});
  DownloadGridSetEditText(*grid, M, D, onNew, "Savings", 1, 0);
  DownloadGridSetEditText(*grid, M, D, onNew, "", 1, 0);        // no text: nothing
  DownloadGridSetEditText(*grid, M, D, onNew, "5", 1, 1);       // not the description
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST_F(DownloadedRowGridTest, RowsAndTheirDeletion) {
  Row(1, {"Mine", "5", "", "N", "1", ""});
  EXPECT_FALSE(GridHasDownloadedRows(*grid, M));
  Row(2, {"", "", "", "Y", "2", ""});  // only its information columns left
  Row(3, {"Bank", "", "", "Y", "3", ""});
  EXPECT_TRUE(GridHasDownloadedRows(*grid, M));
  DeleteIncompleteGridRows(*grid, 0, 2);
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->Cell(0, 2), "Bank");
  // Ctrl+Delete in an own row's information column keeps the cell and goes to the description.
  At(4, 1);
  DownloadGridKeyUp(*grid, M, D, Qt::ControlModifier, Qt::Key_Delete);
  EXPECT_EQ(grid->Cell(4, 1), "1");
  EXPECT_EQ(Col(), D);
}

TEST_F(DownloadedRowGridTest, MessagesOfTheScreensWithoutShareColumns) {
  EXPECT_NE(InfoOnlyCellMessage().find("Your Share"), std::string::npos);
  EXPECT_NE(DownloadedCellMessage(), InfoOnlyCellMessage());
  for (int screen : {802, 902}) {
    InterviewScreenId = screen;
    EXPECT_EQ(InfoOnlyCellMessage(),
              "You cannot edit this field as it is for information purposes only.\r\n"
              "You can also delete an entire row by holding down Ctrl and pressing the Delete key.");
    EXPECT_EQ(DownloadedCellMessage(), InfoOnlyCellMessage());
  }
  InterviewScreenId = 2609;
  EXPECT_EQ(InfoOnlyCellMessage().find("Your Share"), std::string::npos);
  EXPECT_NE(DownloadedCellMessage(), InfoOnlyCellMessage());
}

}  // namespace downloadedrowgridtest_cpp
}  // namespace ovix::shell
