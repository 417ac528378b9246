#pragma once
// Copying one bound control of a screen to its field and back, by the kind of control.
#include <string>

#include "shell/ChildForm.h"
#include "shell/TaxEditModel.h"

namespace ovix::shell {

struct TBinding;

// Control -> field (with refresh of the field's registered box).
void SaveBinding(const TBinding& b);
// Field -> control; writes nothing to the store.
void LoadBinding(const TBinding& b);
// Whether an empty amount box with `settings` (its kind and decimals) would still show
// nothing once loaded from `field`: a form that makes a box only when needed keeps it
// unmade while this holds, as an unmade box stands for an empty one.
bool AmountLoadsEmpty(const TaxEditModel& settings, int field);
// What SaveBinding writes for an empty control of `kind` (an amount box of `boxType`) bound
// to `field`: a form that makes a control only when needed writes this for one not made.
// For amount boxes, edit boxes, tick boxes, Yes/No pairs, combo boxes and memos.
void SaveEmptyBinding(TBindKind kind, int field, TNumericType boxType = ntNone);

class TXGrid;
// Why the table `grid`, which keeps field `field`, cannot take another row: the return,
// with the table as the screen would keep it and one more row as wide as its columns let it
// be, would be too large to save. "" when it can.
std::string TableRowRefusal(const TXGrid& grid, int field);

// The dynamic property that carries a combo box's stored length.
inline constexpr const char* ComboMaxLengthProperty = "MaxLength";

}  // namespace ovix::shell
