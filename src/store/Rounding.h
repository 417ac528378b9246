#pragma once
// The one place that rounds. Every subsystem uses these words with these meanings:
//   Round        nearest whole number, halves to the even neighbour
//   Trunc        toward zero
//   UpRound      Round(x + 0.49) when x has a fraction, else x
//   RoundHalfUp  Trunc(x + 0.5)
#include <cmath>
#include <cstdint>
#include <limits>

namespace ovix {

using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64, "field values are 80-bit extended reals");

// Nearest integer, halves to even. Values beyond the 64-bit range saturate.
std::int64_t Round(Extended x);
// Toward zero, saturating.
std::int64_t Trunc(Extended x);
// Round(x + 0.49) when x has a fraction, else x.
std::int64_t UpRound(Extended x);
// Trunc(x + 0.5): halves go up for positive values.
std::int64_t RoundHalfUp(Extended x);
// Nearest whole number with halves away from zero (what the "0" display pattern does).
std::int64_t RoundHalfAway(Extended x);
// Rounds to a number of decimals, halves away from zero (the display patterns' rule).
Extended RoundToDecimals(Extended x, int decimals);
// Rounds up to the next cent (a value already in whole cents stays).
Extended RoundUpToCent(Extended x);
// To the nearest ten-thousandth of a dollar, halves to even (the form in which the tax
// estimate keeps its sums).
Extended RoundToTenThousandths(Extended x);
// Whole cents with the fraction of a cent dropped, after rounding to 10 decimals so that
// binary noise just below a cent does not lose it.
Extended CutToCents(Extended x);
// To the nearest cent, halves to even, after rounding to 10 decimals.
Extended RoundToCentsEven(Extended x);
// The smallest whole number not below x (a negative value moves toward zero).
Extended Ceiling(Extended x);
// The fractional part, with the sign of x.
Extended Frac(Extended x);

}  // namespace ovix
