#pragma once
// Values for the returns that tests and benchmarks build: a field that a box of the screens
// shows holds a value of the kind that box keeps (store/CheckedValues.h), as a return the
// program saved holds it, so that the return file's reader opens it without a question.
#include <optional>

#include "store/FieldStore.h"

namespace ovix::testing {

// A value of the kind the boxes showing `field` keep (in the rows of worksheet `worksheet`;
// 0 outside the worksheets), `n` making it differ from field to field: a tick for a check
// box, an amount for a box of a number, a text for a box of a text or a memo box, and for a
// table one whole row, each cell as its column keeps it (a list of a line where no table is
// known). Outside the worksheets a field no box shows holds what the program keeps it as
// (FieldKind; an empty worksheet for a worksheet). Nothing for a field of no known kind.
std::optional<FieldValue> ValueItsBoxKeeps(int worksheet, int field, int n);

}  // namespace ovix::testing
