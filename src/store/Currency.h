#pragma once
// Four-decimal fixed-point money (value x 10,000 in a signed 64-bit integer) and the strict
// text conversions that downloaded data goes through. Conversions that fail raise
// EConvertError with a message naming the text.
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/Rounding.h"

namespace ovix {

// A text that is not a number, date or amount of the expected form.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest amount a calculation reads from a field, far beyond anything an amount box
// takes: a damaged or hostile return file can hold any number, and calculations that add
// amounts in ten-thousandths must not overflow. Not-a-number reads as 0.
inline constexpr Extended MaxCalculatedAmount = 1e13L;
Extended BoundedAmount(Extended v);

struct Currency {
  std::int64_t ticks = 0;  // the value times 10,000

  static constexpr std::int64_t Scale = 10000;
  static constexpr Currency FromTicks(std::int64_t t) { return Currency{t}; }
  static constexpr Currency FromWhole(std::int64_t v) { return Currency{v * Scale}; }
  // The nearest ten-thousandth, halves to even; NaN gives 0 and values beyond the range
  // saturate.
  static Currency FromExtended(Extended v);
  Extended ToExtended() const { return static_cast<Extended>(ticks) / Scale; }
  // The whole units, the fraction dropped toward zero.
  std::int64_t WholeUnits() const { return ticks / Scale; }

  // The arithmetic saturates at the ends of the range: amounts of outside data (a
  // download, a damaged file) may be as large as the range, and their sums must not wrap.
  static constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  friend constexpr Currency operator+(Currency a, Currency b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a.ticks, b.ticks, &r)) r = b.ticks > 0 ? Max : Min;
    return Currency{r};
  }
  friend constexpr Currency operator-(Currency a, Currency b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a.ticks, b.ticks, &r)) r = b.ticks < 0 ? Max : Min;
    return Currency{r};
  }
  friend constexpr Currency operator-(Currency a) { return Currency{a.ticks == Min ? Max : -a.ticks}; }
  friend constexpr Currency operator*(Currency a, std::int64_t n) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a.ticks, n, &r)) r = (a.ticks < 0) == (n < 0) ? Max : Min;
    return Currency{r};
  }
  friend constexpr auto operator<=>(Currency, Currency) = default;
};

// Reads an amount: blanks around it allowed, an optional sign, digits with an optional "."
// and up to four decimals. No thousands separator, no exponent. False for anything else
// and for values beyond the range of Currency.
bool TryStrToCurr(std::string_view text, Currency& out);
// The same, raising EConvertError.
Currency StrToCurr(std::string_view text);
// A whole number in the 32-bit range (blanks around it allowed), raising EConvertError.
std::int32_t StrToInt32(std::string_view text);
// "1234.5600" style text with four decimals, for messages and tests.
std::string CurrToStr(Currency c);

}  // namespace ovix
