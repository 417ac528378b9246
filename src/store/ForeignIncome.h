#pragma once
// The derived amounts of return items 18 (foreign entities) and 19 (foreign source
// income): the labels, the net income and foreign tax of each foreign income class that
// the foreign tax credit limit uses, and the losses of earlier years applied to them.
namespace ovix {

// Recomputes everything from its input fields; calling it twice leaves the same store.
void CalculateForeignIncome();
// Some foreign income class, credit or item 19 amount holds data.
bool HasForeignSourceIncome();

}  // namespace ovix
