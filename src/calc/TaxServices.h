#pragma once
// What start-up, the return store and the interview call of the tax and benefit
// calculations.
#include "store/MessageBoxes.h"  // ShowInfoMessage

namespace ovix {

// Builds the tax scales of the income years 2001 to 2007; run once at start-up.
void BuildTaxScales();

// Clears and rewrites the computed fields of the tax estimate (661 to 699, 1401 to 1420,
// 91, 192, 396, 397, 883, 2295 and the rest) from the return as it stands. Shows and
// asks nothing.
void RunTaxEstimate();

// The whole number held in text field 1281, or -1 when the field holds none.
int GetNoReturnStep();

}  // namespace ovix
