#pragma once
// What the work-expense screens share: the table grid with its totals strip and the
// description-first rule, moving the position on Next, and the table leave check.
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "store/FieldStore.h"

namespace ovix::shell {

class TXGrid;

// A grid bound to a list field, two title lines, with its totals strip; a cell of a row
// takes input only while the row's description (column 0) is filled.
TXGrid* AddWorkTable(TScreenBuilder& b, TChildForm* form, int field, const std::vector<std::string>& display,
                     int height);
// The grid's non-blank rows as the list field holds them, and back into the grid.
StringList GridCells(const TXGrid* grid);
void PutGridCells(TXGrid* grid, const StringList& cells);
// Sets the position a Next answer moves to (the interview window shows it).
void SetNextScreen(int screenId);
// True when every row holding any text has every cell filled (trimmed unless `untrimmed`).
bool TableRowsComplete(const TXGrid* grid, bool untrimmed = false);
// Installs the leave check "Table must be completed before going to the Next screen".
void InstallTableLeaveCheck(TChildForm* form, TXGrid* grid, bool untrimmed = false);
// The item question whose No moves on even when the user keeps the data: `onNo` runs
// first, then the item's data is deleted (asking), the screen's key leaves the review list
// unless the data was kept, and the interview goes to `noScreen`.
void InstallMovingYesNoItem(TChildForm* form, std::vector<int> itemFields, int yesScreen, int noScreen,
                            std::function<void()> onNo = {});
// An amount as currency without cents ("$2,900").
std::string WholeDollars(Extended amount);

}  // namespace ovix::shell
