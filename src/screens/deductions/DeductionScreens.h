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


// The grid's non-blank rows as the list field holds them, and back into the grid.
StringList GridCells(const TXGrid* grid);
void PutGridCells(TXGrid* grid, const StringList& cells);
// An amount as currency without cents ("$2,900").
std::string WholeDollars(Extended amount);

}  // namespace ovix::shell
