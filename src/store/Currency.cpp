/*
 * Reads amounts and 32-bit whole numbers from text, bounds calculated values and writes amounts
 * back as text. Both readers trim the text and let ReadScaled gather its digits, without the
 * point, in a 128-bit magnitude; the caller then checks that against its own range and applies the
 * sign last. TryStrToCurr reports a failure by its result, StrToCurr and StrToInt32 by an
 * EConvertError that quotes the text.
 */
#include "store/Currency.h"

#include <cmath>

#include <limits>

namespace ovix {

namespace currency_cpp {

// The cast keeps bytes from 0x80 up, negative where char is signed, from passing as blanks; tabs
// and other control characters do count.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads sign and digits into a magnitude; false on anything else or on overflow.
bool ReadScaled(std::string_view s, int maxDecimals, bool& negative, unsigned __int128& magnitude,
                int& decimals) {
  negative = false;
  magnitude = 0;
  decimals = 0;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool anyDigit = false;
  bool inFraction = false;
  for (char c : s) {
    if (c == '.' && !inFraction && maxDecimals > 0) {
      inFraction = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    // Places are counted whatever the digit: with four allowed, "1.50000" is refused.
    if (inFraction && ++decimals > maxDecimals) return false;
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so a long text cannot wrap the 128 bits. The bound lies above both
    // callers' ranges and leaves room for four more factors of ten.
    if (magnitude > (static_cast<unsigned __int128>(1) << 64)) return false;
    anyDigit = true;
  }
  return anyDigit;
}

std::string Quoted(std::string_view text) {
  // Messages show at most a screenful of the offending text.
  constexpr std::size_t Limit = 200;
  std::string shown(text.substr(0, Limit));
  if (text.size() > Limit) shown += "...";
  return "'" + shown + "'";
}

}  // namespace currency_cpp

bool TryStrToCurr(std::string_view text, Currency& out) {
  bool negative = false;
  unsigned __int128 magnitude = 0;
  int decimals = 0;
  if (!currency_cpp::ReadScaled(currency_cpp::TrimBlanks(text), 4, negative, magnitude, decimals)) return false;
  // "1.5" arrives as 15 with one decimal, and three more factors of ten make it 15000 ticks.
  for (int d = decimals; d < 4; ++d) magnitude *= 10;
  const unsigned __int128 limit =
      static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return false;
  const auto m = static_cast<__int128>(magnitude);
  out.ticks = static_cast<std::int64_t>(negative ? -m : m);
  return true;
}

Currency StrToCurr(std::string_view text) {
  Currency c;
  if (!TryStrToCurr(text, c)) throw EConvertError(currency_cpp::Quoted(text) + " is not a valid amount");
  return c;
}

std::int32_t StrToInt32(std::string_view text) {
  bool negative = false;
  unsigned __int128 magnitude = 0;
  int decimals = 0;
  const bool ok = currency_cpp::ReadScaled(currency_cpp::TrimBlanks(text), 0, negative, magnitude, decimals);
  const unsigned __int128 limit =
      static_cast<unsigned __int128>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  if (!ok || magnitude > limit) throw EConvertError(currency_cpp::Quoted(text) + " is not a valid integer value");
  const auto m = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -m : m);
}

Currency Currency::FromExtended(Extended v) { return Currency{Round(v * Scale)}; }

Extended BoundedAmount(Extended v) {
  if (std::isnan(v)) return 0;
  if (v > MaxCalculatedAmount) return MaxCalculatedAmount;
  if (v < -MaxCalculatedAmount) return -MaxCalculatedAmount;
  return v;
}

std::string CurrToStr(Currency c) {
  const bool negative = c.ticks < 0;
  // Negating in unsigned arithmetic also covers the lowest ticks, whose magnitude no signed 64-bit
  // value holds.
  const unsigned long long m =
      negative ? 0ull - static_cast<unsigned long long>(c.ticks) : static_cast<unsigned long long>(c.ticks);
  std::string frac = std::to_string(m % 10000);
  // Without the padding, 5 ticks would read 0.5 instead of 0.0005.
  frac.insert(0, 4 - frac.size(), '0');
  return (negative ? "-" : "") + std::to_string(m / 10000) + "." + frac;
}

}  // namespace ovix
