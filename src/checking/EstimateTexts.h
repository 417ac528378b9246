#pragma once
// The texts the tax estimate screens show for the fields of the estimate.
#include <string>

namespace ovix {

// The field's amount without its sign: whole dollars "#,##0" for taxable income (field
// 695), "#,##0.00" for every other field; " /L" follows a negative amount.
std::string FormatEstimateAmount(int field);

// What the estimate screen shows for a field tag: the heading text of field 699, else
// the amount; an amount of "0.00" shows as nothing except for the subtotals (664, 671)
// and the result (675).
std::string EstimateTagText(int field);

// What the tax offsets screen shows: the amount "0.00" with its sign, nothing when it is
// 0.00; the transferable child care rebate (field 2098) shows "0" when it is exactly 0.
std::string OffsetTagText(int field);

}  // namespace ovix
