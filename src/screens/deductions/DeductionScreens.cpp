/*
 * Carries table cells between a grid and the flat, row-by-row list the calculations use, and
 * formats whole-dollar amounts.
 */
#include "screens/deductions/DeductionScreens.h"

#include "shell/XGrid.h"
#include "store/Format.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace deductionscreens_cpp {

std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  // Without this return, substr would throw on empty or all-blank text.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace deductionscreens_cpp

StringList GridCells(const TXGrid* grid) { return GetGridRows(grid->Rows(), grid->ColCount()); }

void PutGridCells(TXGrid* grid, const StringList& cells) {
  const int cols = grid->ColCount();
  // Blankness is judged on this copy, so writes below cannot shift later rows.
  const GridRows rows = grid->Rows();
  // The calculations see only the non-blank rows; write their cells back in that order.
  std::size_t at = 0;
  for (int r = 0; r < static_cast<int>(rows.size()) && at < cells.size(); ++r) {
    bool blank = true;
    for (const auto& c : rows[static_cast<std::size_t>(r)]) blank = blank && deductionscreens_cpp::TrimBlanks(c).empty();
    if (blank) continue;
    // With two columns and row 1 blank, cells[2] lands in grid row 3; cells left over are dropped.
    for (int c = 0; c < cols && at < cells.size(); ++c, ++at) {
      if (grid->Cell(c, r + 1) != cells[at]) grid->SetCell(c, r + 1, cells[at]);
    }
  }
}

std::string WholeDollars(Extended amount) { return FormatMoney(amount, 0); }

}  // namespace ovix::shell
