#pragma once
// What the work-expense screens share beyond the base form's item question and tables:
// their buttons, the grid's rows as the calculations take them and the claim as whole
// dollars.
#include <string>

#include "shell/ChildForm.h"
#include "store/FieldStore.h"

namespace ovix::shell {

class TXGrid;

// A work-expense screen: its item's caption and help, Yes and No on the item question,
// Next on the others, and always Prev and Close.
class TItemScreen : public TChildForm {
 public:
  TItemScreen(QWidget* owner, const char* caption, int help, bool yesNo) : TChildForm(owner) {
    Caption = caption;
    HelpContext = help;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    ShowPrevButton = true;
    ShowCloseButton = true;
  }
};

// The grid's non-blank rows as the list field holds them, and back into the grid.
StringList GridCells(const TXGrid* grid);
void PutGridCells(TXGrid* grid, const StringList& cells);
// An amount as currency without cents ("$2,900").
std::string WholeDollars(Extended amount);

}  // namespace ovix::shell
