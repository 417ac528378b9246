/*
 * Gathers what the catalogue's screens let a person fill, and makes up entries for table cells.
 * WhatScreensFill walks the screens once and keeps the result for the whole run; CellEntry works
 * from the columns it collected. PrintCatalogueTest clears up after each case.
 */
#include "support/ui/ScreensFill.h"

#include "printing/XReport.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Worksheets.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

// The map is ordered by worksheet group first, so the kind from the lowest group number wins. The
// pointer lasts as long as this object.
const shell::TBindKind* ScreensFill::AnyKind(int field) const {
  for (const auto& [at, kind] : fields)
    if (at.second == field) return &kind;
  return nullptr;
}

const ScreensFill& WhatScreensFill(InterviewDriver& d) {
  // Built on the first call only; a later call returns the same result and leaves its own driver
  // untouched.
  static const ScreensFill filled = [&d] {
    ScreensFill f;
    ShowEachScreenClass(d, [&](int, const std::string&) {
      shell::TChildForm* screen = d.Screen();
      screen->MakeAllBoundControls();
      for (const shell::TBinding& b : screen->Bindings) {
        if (!ValidFieldNumber(b.field) || b.kind == shell::bkLabel) continue;
        if (auto* grid = dynamic_cast<shell::TXGrid*>(b.control)) {
          // Columns come from the first table met for a list, while typedCells gathers cells from
          // every visible one.
          std::vector<TXGridColumn>& columns = f.tables[b.field];
          if (columns.empty())
            for (int c = 0; c < grid->ColCount(); ++c) columns.push_back(grid->Column(c));
          // A table the screen keeps hidden takes nothing a person types: the screen fills it.
          for (int c = 0; c < grid->ColCount() && !grid->isHidden(); ++c)
            if (TakesInput(grid, c)) f.typedCells[{CurrentWorksheetKind, b.field}].insert(c);
        } else {
          f.fields.emplace(std::pair{CurrentWorksheetKind, b.field}, b.kind);
        }
      }
    });
    EndVisits(d);
    return f;
  }();
  return filled;
}

std::string CellEntry(int list, const std::vector<TXGridColumn>& columns, int row, int cell) {
  // List 120, row 2, cell 1 gives the text "C12021" and the number 312021. Numbers stay distinct
  // while row and cell are below ten and no two lists share their last three digits.
  const std::string tag = std::to_string(list) + std::to_string(row) + std::to_string(cell);
  if (cell >= static_cast<int>(columns.size())) return "C" + tag;
  const TXGridColumn& c = columns[static_cast<std::size_t>(cell)];
  if (c.hasPickList)
    for (const std::string& entry : c.pickList)
      if (!Trim(entry).empty()) return entry.substr(0, static_cast<std::size_t>(c.maxLength));
  switch (c.kind) {
    case GridColumnKind::ABN: return "53004085616";
    case GridColumnKind::TFN: return "123456782";
    case GridColumnKind::Date: return std::to_string(10 + row) + "/07/2006";
    case GridColumnKind::Number: return std::to_string(300000 + (list % 1000) * 100 + row * 10 + cell);
    case GridColumnKind::Text: break;
  }
  return "C" + tag;
}

void PrintCatalogueTest::TearDown() {
  // The report is not a member of the test, so it would otherwise last into the next case.
  CurrentReport.reset();
  EndVisits(d);
}

}  // namespace ovix::testing
