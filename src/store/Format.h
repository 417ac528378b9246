#pragma once
// The one place that turns numbers and dates into texts and back, with the program's
// fixed Australian settings ("$", ",", ".", "/"), whatever the machine's locale.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "store/Rounding.h"

namespace ovix {

// Display pattern of numbers: "0", "0.00", "#,##0", "#,##0.00", sections split by ';'
// (positive;negative;zero). Halves round away from zero.
std::string FormatFloat(std::string_view pattern, Extended value);

// Money: "$1,234.56"; negative "-$1,234.56"; decimals 0 gives "$1,235".
std::string FormatMoney(Extended value, int decimals = 2);

// An argument of Format.
using FormatArg = std::variant<long long, Extended, std::string>;

// printf-like formatting with the program's rules: %d %u %s %f %n %m %e %g %x with
// optional index, width and precision ("%.0m", "%5s", "%-10s", "%.2f").
// A mismatch of argument and conversion gives the conversion text unchanged.
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args);

std::string IntToStr(long long value);
// Shortest text that reads back as the same value, up to 15 significant digits.
std::string FloatToStr(Extended value);

// Strict conversions: the whole text (blanks around it allowed) must be a number.
bool TryStrToFloat(std::string_view text, Extended& out);
bool TryStrToInt(std::string_view text, long long& out);

}  // namespace ovix
