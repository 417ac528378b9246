#pragma once
// What the tests of the income and getting-started screens share: tables filled as the
// user types them and the texts of the screen's labels.
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"

namespace ovix::testing {

// Fills the grid's data rows from the first one on (row 0 is the titles); cells as typed.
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

inline shell::TXGrid* ScreenGrid(const shell::TChildForm* screen) { return screen->findChild<shell::TXGrid*>("XGrid1"); }

}  // namespace ovix::testing
