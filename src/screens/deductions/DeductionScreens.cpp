#include "screens/deductions/DeductionScreens.h"

#include <QTableWidget>

#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace deductionscreens_cpp {

std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace deductionscreens_cpp

TXGrid* AddWorkTable(TScreenBuilder& b, TChildForm* form, int field, const std::vector<std::string>& display,
                     int height) {
  auto* grid = new TXGrid(form, static_cast<int>(display.size()));
  grid->TitleLines = 2;
  grid->SetDisplay(display);
  grid->resize(605, height);
  b.control(grid, field, bkGrid, height);
  auto* totals = new TXGridTotals(form);
  grid->SetTotals(totals);
  QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid](QTableWidgetItem* item) {
    if (item == nullptr || item->column() == 0) return;
    const int row = item->row() + 1;  // the grid's rows count the title row
    if (!grid->Cell(0, row).empty() || item->text().isEmpty()) return;
    grid->SetCell(item->column(), row, "");
  });
  return grid;
}

StringList GridCells(const TXGrid* grid) { return GetGridRows(grid->Rows(), grid->ColCount()); }

void PutGridCells(TXGrid* grid, const StringList& cells) {
  const int cols = grid->ColCount();
  const GridRows rows = grid->Rows();
  // The calculations see only the non-blank rows; write their cells back in that order.
  std::size_t at = 0;
  for (int r = 0; r < static_cast<int>(rows.size()) && at < cells.size(); ++r) {
    bool blank = true;
    for (const auto& c : rows[static_cast<std::size_t>(r)]) blank = blank && deductionscreens_cpp::TrimBlanks(c).empty();
    if (blank) continue;
    for (int c = 0; c < cols && at < cells.size(); ++c, ++at) {
      if (grid->Cell(c, r + 1) != cells[at]) grid->SetCell(c, r + 1, cells[at]);
    }
  }
}

void SetNextScreen(int screenId) {
  InterviewSection = screenId / 100;
  InterviewSubScreen = screenId % 100;
}

bool TableRowsComplete(const TXGrid* grid, bool untrimmed) {
  const GridRows rows = grid->Rows();
  for (const auto& row : rows) {
    bool any = false, empty = false;
    for (const auto& cell : row) {
      const std::string t = deductionscreens_cpp::TrimBlanks(cell);
      if (!t.empty()) any = true;
      if (untrimmed ? cell.empty() : t.empty()) empty = true;
    }
    if (any && empty) return false;
  }
  return true;
}

void InstallTableLeaveCheck(TChildForm* form, TXGrid* grid, bool untrimmed) {
  LeaveCheckHandler = [form, grid, untrimmed](QObject*, bool&) {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    if (TableRowsComplete(grid, untrimmed)) return;
    ScreenValid = false;
    grid->setFocus();
    form->ShowMessageBox("Table must be completed before going to the Next screen", mtError, cbOK);
  };
}

void InstallMovingYesNoItem(TChildForm* form, std::vector<int> itemFields, int yesScreen, int noScreen,
                            std::function<void()> onNo) {
  AnswerHandler = [form, itemFields = std::move(itemFields), yesScreen, noScreen, onNo](QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) {
      GotoScreenId(yesScreen);
    } else if (sender == FrameWnd->BtnNo) {
      if (onNo) onNo();
      if (DeleteItemData(itemFields.data(), static_cast<int>(itemFields.size()), true)) {
        UnmarkForReview(form->GetReviewKey());
      }
      GotoScreenId(noScreen);
    }
  };
}

std::string WholeDollars(Extended amount) { return FormatMoney(amount, 0); }

}  // namespace ovix::shell
