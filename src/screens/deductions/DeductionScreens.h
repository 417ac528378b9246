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


// Registers a screen class whose constructor takes the owner and then `args` (a screen
// kind used for several items registers once per item, with that item's data).
template <class T, class... Args>
void RegisterScreen(const char* className, Args... args) {
  RegisterScreenClass(className, [className, args...](QWidget* owner) -> TChildForm* {
    auto* s = new T(owner, args...);
    s->ClassName = className;
    s->AfterCreate();
    return s;
  });
}

// The grid's non-blank rows as the list field holds them, and back into the grid.
StringList GridCells(const TXGrid* grid);
void PutGridCells(TXGrid* grid, const StringList& cells);
// An amount as currency without cents ("$2,900").
std::string WholeDollars(Extended amount);

}  // namespace ovix::shell
