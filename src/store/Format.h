#pragma once
// The one place that turns numbers into texts and back, with the program's fixed
// Australian settings ("$", ",", ".", "/"), whatever the machine's locale.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "store/Rounding.h"

namespace ovix {

// The program-wide number, money and date formats. They start as the Australian
// settings and only SetAustralianFormats (start-up) and the main window (the short date
// format "dd/mm/yyyy") change them; AustralianFormatSettings() gives the start values.
struct TFormatSettings {
  std::string CurrencyString = "$";
  int CurrencyFormat = 0;  // symbol before the amount, no blank: "$1"
  int NegCurrFormat = 1;   // minus, symbol, amount: "-$1"
  int CurrencyDecimals = 2;
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  char DateSeparator = '/';
  std::string ShortDateFormat = "d/MM/yyyy";
  std::string LongDateFormat = "dddd, d MMMM yyyy";
  char TimeSeparator = ':';
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string ShortTimeFormat = "h:mm tt";
  std::string LongTimeFormat = "h:mm:ss tt";
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  int LocaleId = 3081;  // English (Australia)
  int TwoDigitYearCenturyWindow = 50;
  char ListSeparator = ',';
};

TFormatSettings AustralianFormatSettings();
// The formats in force. Reset: SetAustralianFormats.
extern TFormatSettings FormatSettings;

// Display patterns of numbers: "0" and "#" digit places, "." the decimal point, a ","
// in the whole part groups thousands, text in quotes and other characters literal.
// Sections split by ';': positive;negative;zero (the negative section shows the amount
// without its sign; the zero section is used when the value rounds to zero). Halves
// round away from zero on the value's 18-digit decimal form. An empty pattern gives
// FloatToStr.
std::string FormatFloat(std::string_view pattern, Extended value);
// FormatFloat("0", value) for decimals 0 and FormatFloat("0.00", value) for 2 (any
// decimals from 0 to 4: "0." and that many "0"s), without reading a pattern: the form of
// every amount field's text, made many times in each pass over the return.
std::string FormatFixed(Extended value, int decimals);

// Money: "$1,234.56"; negative "-$1,234.56"; decimals 0 gives "$1,235" (as "%m" and "%.0m").
std::string FormatMoney(Extended value, int decimals = 2);

// An argument of Format.
using FormatArg = std::variant<long long, Extended, std::string>;

// printf-like formatting with the program's rules. A conversion is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// with index, width and precision as digits or "*" (taken from the arguments); "%%" is "%".
//   d  whole number; precision = least digits (zero-filled)       "%.4d" 7 -> "0007"
//   u  as d, negative numbers as 32-bit unsigned
//   x  upper-case hexadecimal; precision = least digits
//   p  as x with 8 digits
//   e  scientific, precision = significant digits (15)           "1.23450000000000E+003"
//   f  fixed, precision = decimals (2)                            "%.0f" 2.5 -> "3"
//   g  shortest general form, precision = significant digits (15)
//   n  as f with thousands separators                             "1,234.50"
//   m  money with CurrencyDecimals (2) or the precision           "%.0m" -> "$1,235"
//   s  text; precision = most characters
// Width pads with blanks on the left, or on the right after "-". Numeric conversions other
// than d, u, x and p also take a whole number. A conversion that is malformed, has no
// argument left or does not fit its argument is copied unchanged (and uses no argument
// when malformed or missing).
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args);

std::string IntToStr(long long value);
// The shortest general form with up to 15 significant digits ("0.1", "1234.5", "1E20").
std::string FloatToStr(Extended value);

// Strict conversions: the whole text (blanks around it allowed) must be a number in
// the program's format: an optional sign, digits with one optional "." (at least one
// digit), an optional exponent "E" or "e" with optional sign and digits. No thousands
// separators, no "$". Texts of any length are safe; out-of-range numbers fail.
bool TryStrToFloat(std::string_view text, Extended& out);
// Decimal digits with an optional sign, in the 64-bit range.
bool TryStrToInt(std::string_view text, long long& out);
Extended StrToFloatDef(std::string_view text, Extended fallback);
long long StrToIntDef(std::string_view text, long long fallback);

}  // namespace ovix
