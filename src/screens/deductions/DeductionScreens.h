#pragma once
// What the work-expense screens share beyond the base form's item question and tables:
// their buttons, the grid's rows as the calculations take them and the claim as whole
// dollars.
#include <string>

#include "shell/ChildForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"

namespace ovix::shell {

class TXGrid;

// The titles of the deductions for the UPP of a pension or annuity, whose column of the pension
// tables the income items and the offsets show again.
inline constexpr const char* D9Caption = "D9 - Deductible amount of UPP of Australian Pension or Annuity";
inline constexpr const char* D12Caption = "D12 - Deductible Amount of UPP of a Foreign Pension or Annuity";

// The grid's non-blank rows as the list field holds them, and back into the grid.
StringList GridCells(const TXGrid* grid);
void PutGridCells(TXGrid* grid, const StringList& cells);
// An amount as currency without cents ("$2,900").
std::string WholeDollars(Extended amount);

}  // namespace ovix::shell
