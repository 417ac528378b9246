#pragma once
// The 30% child care tax rebate table (list field 2076): four cells a row (the child,
// the fees paid, the Child Care Benefit entitlement, the rebate) and its total in 2073.
#include "store/FieldStore.h"

namespace ovix {

// The most rebate one row can give, in dollars.
constexpr int ChildCareRebateCap = 4096;
constexpr int ChildCareRebateColumns = 4;

// Recomputes the rebate cell of every row that holds an amount and the total in field
// 2073 (the zero marker for a zero total; cleared when no row holds an amount). Rows
// whose cells are all blank are dropped from the list. Nothing for an absent or empty list.
void RecalcChildCareRebateGrid(StringList* table);

}  // namespace ovix
