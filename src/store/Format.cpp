/*
 * Turns numbers into text and text into numbers, with separators and currency signs taken from the
 * shared FormatSettings at each call. Most number output passes through ToDecimal, which does the
 * rounding once and hands over plain digits and an exponent; the fixed, general, scientific, money
 * and pattern forms only lay those digits out. FormatFixed has a shorter route for values that are
 * clearly not near a half. The parsers check the grammar of the text themselves and set their
 * result only on success. Format copies a specifier it cannot serve into the output and does not
 * fail.
 */
#include "store/Format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <string>
#include <vector>

namespace ovix {

TFormatSettings AustralianFormatSettings() { return TFormatSettings{}; }

// The conversions read this object afresh, so a change to it shows from the next call on.
TFormatSettings FormatSettings = AustralianFormatSettings();

namespace format_cpp {

// The C library's number conversions follow the process locale (which the window
// platform sets from the machine); these run them in the "C" locale.
locale_t CLocale() {
  // Created at the first call and kept for the life of the process, so nobody frees it.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Switches the locale of the calling thread only and puts the former one back at the end of the
// scope, also when an exception leaves it. A copy would restore twice, so copying is ruled out.
class InCLocale {
 public:
  InCLocale() : old_(uselocale(CLocale())) {}
  ~InCLocale() { uselocale(old_); }
  InCLocale(const InCLocale&) = delete;
  InCLocale& operator=(const InCLocale&) = delete;

 private:
  locale_t old_;
};

// A finite value as decimal digits: |value| = 0.d1d2d3... x 10^exponent. `digits` has no
// trailing zeros; empty means zero.
struct Decimal {
  // 1234.5 is held as digits "12345" with exponent 4, and 0.05 as "5" with exponent -1. A value
  // that rounds to zero comes back as a fresh record, so it carries no minus.
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool special = false;  // NaN or infinity: `text` holds its form
  std::string text;
};

// The value's decimal digits, 18 significant digits at most, then rounded half away from
// zero to `precision` significant digits and to at most `decimals` digits after the point.
Decimal ToDecimal(Extended value, int precision, int decimals) {
  // A negative `decimals` means no limit on the places after the point; only `precision` then
  // decides.
  Decimal d;
  if (std::isnan(value)) {
    d.special = true;
    d.text = "NAN";
    return d;
  }
  if (std::isinf(value)) {
    d.special = true;
    d.text = value < 0 ? "-INF" : "INF";
    return d;
  }
  // Negative zero also leaves here, without a sign.
  if (value == 0) return d;
  d.negative = value < 0;
  char buf[64];
  {
    InCLocale c;
    // One digit before the point and 17 after it make the 18 significant digits. The sign is
    // already stored, so the absolute value is printed.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
  }
  // "d.ddddddddddddddddde+XX"
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
  // The printed form has one digit before the point, the record none, hence the extra 1: 1234.5
  // prints with e+03 and gets exponent 4.
  d.exponent = exp10 + 1;
  if (precision > 18) precision = 18;
  if (precision < 1) precision = 1;
  long keep = precision;
  // The number of digits to keep. For 1234.567 with 2 decimals it is 4 + 2 = 6; the seventh digit,
  // 7, rounds "123456" up to "123457".
  if (decimals >= 0 && static_cast<long>(d.exponent) + decimals < keep) keep = static_cast<long>(d.exponent) + decimals;
  // The value lies below a tenth of the last place wanted, so it cannot round up to it: 0.004 with
  // 1 decimal has exponent -2 and gives -1 here.
  if (keep < 0) return Decimal{};
  if (keep < static_cast<long>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      // The carry runs left through the nines. For 9.99 with 1 decimal "99" becomes "00", a 1 goes
      // in front and the exponent grows to 2, which reads as 10.
      long i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++d.exponent;
        // Brings the text back to the kept length. When no digit was kept this removes the new 1
        // itself, so the next line restores it: 0.05 with 1 decimal becomes 0.1.
        digits.pop_back();
        if (digits.empty()) digits = "1";
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return Decimal{};
  d.digits = digits;
  return d;
}

// The whole part of a decimal as digits ("0" when below one is not added here: empty).
std::string WholeDigits(const Decimal& d) {
  // An exponent of 0 or less means that the first digit stands after the point.
  if (d.exponent <= 0) return {};
  std::string w = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.exponent)));
  // Trailing zeros are not stored, so they are put back here: "12" with exponent 4 gives "1200".
  w.append(static_cast<std::size_t>(d.exponent) - w.size(), '0');
  return w;
}

// `count` digits after the point.
std::string FractionDigits(const Decimal& d, int count) {
  std::string f;
  for (int i = 0; i < count; ++i) {
    // An index below 0 is a zero between the point and the first digit; one past the end is a
    // trailing zero. For 0.05 the indexes -1 and 0 give "05".
    const long idx = static_cast<long>(d.exponent) + i;
    f += (idx >= 0 && idx < static_cast<long>(d.digits.size())) ? d.digits[static_cast<std::size_t>(idx)] : '0';
  }
  return f;
}

std::string Group(const std::string& digits, char sep) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    // Counts the digits still to come, so the groups line up from the right: "1234567" becomes
    // "1,234,567" with a comma as separator.
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += sep;
  }
  return out;
}

// Fixed form of |value| with `decimals` decimals; `negative` tells whether the rounded
// value is below zero.
std::string Fixed(Extended value, int decimals, bool thousands, bool& negative) {
  // The value must be finite: the text of NaN or infinity is not looked at here, so the callers
  // sort those out first.
  const Decimal d = ToDecimal(value, 18, decimals);
  // Judged after rounding, so -0.004 with 2 decimals is not reported as negative.
  negative = d.negative && !d.digits.empty();
  std::string whole = WholeDigits(d);
  if (whole.empty()) whole = "0";
  if (thousands) whole = Group(whole, FormatSettings.ThousandSeparator);
  if (decimals <= 0) return whole;
  return whole + FormatSettings.DecimalSeparator + FractionDigits(d, decimals);
}

std::string Exponent(int e, int minDigits, bool plusSign) {
  std::string digits = std::to_string(e < 0 ? -e : e);
  // Zeros go between sign and digits: 5 with three digits and a plus sign gives "E+005".
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return std::string("E") + (e < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

// Shortest general form: fixed while the whole part has at most `precision` digits and
// the value is at least 0.0001, else scientific.
std::string General(Extended value, int precision, int minExpDigits) {
  // A precision outside 1 to 18 falls back to 15 and is not clamped to the nearer end.
  if (precision < 1 || precision > 18) precision = 15;
  const Decimal d = ToDecimal(value, precision, -1);
  if (d.special) return d.text;
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  // The exponent counts the whole digits. At precision 15, 1e14 still shows in full, while 1e15
  // has 16 whole digits and gives "1E15" when called from FloatToStr. An exponent of -3 is 0.0001,
  // the smallest fixed form.
  if (d.exponent <= precision && d.exponent >= -3) {
    std::string whole = WholeDigits(d);
    out += whole.empty() ? "0" : whole;
    // The stored digits beyond the whole part: 1234.5 has 5 - 4 = 1, and 1200 has 2 - 4 = -2 and
    // so shows no point.
    const int fracCount = static_cast<int>(d.digits.size()) - d.exponent;
    if (fracCount > 0) out += FormatSettings.DecimalSeparator + FractionDigits(d, fracCount);
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += FormatSettings.DecimalSeparator + d.digits.substr(1);
  return out + Exponent(d.exponent - 1, minExpDigits, false);
}

std::string Scientific(Extended value, int precision) {
  if (precision < 1 || precision > 18) precision = 15;
  const Decimal d = ToDecimal(value, precision, -1);
  if (d.special) return d.text;
  std::string digits = d.digits.empty() ? "0" : d.digits;
  // Unlike General, this form keeps trailing zeros up to `precision` digits. With precision 4,
  // 1234.5 rounds to "1235" and gives "1.235E+003".
  digits.append(static_cast<std::size_t>(precision) - std::min<std::size_t>(digits.size(), precision), '0');
  std::string out = d.negative ? "-" : "";
  out += digits[0];
  if (precision > 1) out += FormatSettings.DecimalSeparator + digits.substr(1);
  // Zero has exponent 0 in the record, which would show as -1, so it is handled apart.
  return out + Exponent(d.digits.empty() ? 0 : d.exponent - 1, 3, true);
}

std::string Money(Extended value, int decimals) {
  // Has to come before Fixed, which would show these values as zero.
  if (std::isnan(value) || std::isinf(value)) return ToDecimal(value, 18, 0).text;
  bool negative = false;
  const std::string body = Fixed(value, decimals, true, negative);
  const std::string& sym = FormatSettings.CurrencyString;
  std::string pos;
  switch (FormatSettings.CurrencyFormat) {
    case 1: pos = body + sym; break;
    case 2: pos = sym + " " + body; break;
    case 3: pos = body + " " + sym; break;
    default: pos = sym + body; break;
  }
  // The sign is that of the rounded amount, so an amount that rounds to zero takes the positive
  // form.
  if (!negative) return pos;
  // The negative forms place the symbol on their own and do not follow CurrencyFormat; a number
  // without a case puts the minus before the symbol.
  switch (FormatSettings.NegCurrFormat) {
    case 0: return "(" + sym + body + ")";
    case 2: return sym + "-" + body;
    case 3: return sym + body + "-";
    case 5: return "-" + body + sym;
    case 8: return "-" + body + " " + sym;
    case 9: return "-" + sym + " " + body;
    default: return "-" + sym + body;
  }
}

// One piece of a display pattern's section.
struct PatternItem {
  // Zero is a place that shows a digit even when the number has none there; Hash shows one only
  // when it is there.
  enum Kind { Zero, Hash, Literal } kind;
  std::string text;  // for literals
};

// ParseSection fills this and ApplySection reads it. Literals between digit places stay in the two
// lists so that they keep their position among the digits.
struct Section {
  std::vector<PatternItem> whole;     // from the first digit place to the point
  std::vector<PatternItem> fraction;  // after the point
  std::string prefix, suffix;         // literals before the first and after the last digit place
  bool thousands = false;
  bool hasPoint = false;
};

// Reads the section into a flat list, then deals the items out by their position relative to the
// point and to the first and last digit place. The pattern $#,##0.00 followed by a quoted " CR"
// gives the prefix "$", four whole places, two decimal places and the suffix " CR".
Section ParseSection(std::string_view sec) {
  // First pass: the items in order, with quoted text as literals.
  std::vector<PatternItem> items;
  int pointAt = -1;
  bool thousands = false;
  for (std::size_t i = 0; i < sec.size(); ++i) {
    const char c = sec[i];
    if (c == '"' || c == '\'') {
      std::size_t j = sec.find(c, i + 1);
      // A quote that is not closed runs to the end of the section.
      if (j == std::string_view::npos) j = sec.size();
      items.push_back({PatternItem::Literal, std::string(sec.substr(i + 1, j - i - 1))});
      i = j;
    } else if (c == '0') {
      items.push_back({PatternItem::Zero, {}});
    } else if (c == '#') {
      items.push_back({PatternItem::Hash, {}});
    } else if (c == '.' && pointAt < 0) {
      // Only the first point counts; a later one falls through to the literals and is printed as
      // text.
      pointAt = static_cast<int>(items.size());
      items.push_back({PatternItem::Literal, "\x01"});  // marks the point
    } else if (c == ',') {
      // A comma anywhere in the section turns grouping on and leaves no text of its own.
      thousands = true;
    } else {
      items.push_back({PatternItem::Literal, std::string(1, c)});
    }
  }
  Section s;
  s.thousands = thousands;
  s.hasPoint = pointAt >= 0;
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[static_cast<std::size_t>(i)].kind != PatternItem::Literal) {
      if (first < 0) first = i;
      last = i;
    }
  }
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const auto& it = items[static_cast<std::size_t>(i)];
    if (i == pointAt) continue;
    const bool beforePoint = pointAt < 0 || i < pointAt;
    // Without digit places the literals all go to the prefix. A literal between the point and the
    // first digit place stays in the fraction.
    if (first < 0 || i < first) {
      if (beforePoint || first < 0) s.prefix += it.text;
      else s.fraction.push_back(it);
    } else if (i > last) {
      if (beforePoint) s.whole.push_back(it);
      else s.suffix += it.text;
    } else if (beforePoint) {
      s.whole.push_back(it);
    } else {
      s.fraction.push_back(it);
    }
  }
  // A whole part that ends in literals after the last digit place: those are suffix text.
  if (pointAt < 0) {
    while (!s.whole.empty() && s.whole.back().kind == PatternItem::Literal) {
      // The items are taken from the back, so each goes in front of those already moved: in "0 km"
      // the suffix ends up as " km" in the right order.
      s.suffix.insert(0, s.whole.back().text);
      s.whole.pop_back();
    }
  }
  return s;
}

int CountPlaces(const std::vector<PatternItem>& items) {
  int n = 0;
  for (const auto& it : items) n += it.kind != PatternItem::Literal;
  return n;
}

// Expects a value already rounded to the decimal places of this section, as the digits beyond them
// are simply cut off here.
std::string ApplySection(const Section& s, const Decimal& d) {
  // Least whole digits: the places from the first "0" on.
  int wholeMin = 0;
  {
    bool seenZero = false;
    for (const auto& it : s.whole) {
      if (it.kind == PatternItem::Zero) seenZero = true;
      // In "#,##0" only the last place counts, which gives 1; in "0##" all three do.
      if (seenZero && it.kind != PatternItem::Literal) ++wholeMin;
    }
  }
  int fracMin = 0, fracMax = 0;
  for (const auto& it : s.fraction) {
    if (it.kind == PatternItem::Literal) continue;
    ++fracMax;
    // The last "0" sets the least number of decimals. With "0.0#" the value 2 shows as "2.0" and
    // 1.25 as "1.25".
    if (it.kind == PatternItem::Zero) fracMin = fracMax;
  }
  std::string whole = WholeDigits(d);
  if (static_cast<int>(whole.size()) < wholeMin) whole.insert(0, static_cast<std::size_t>(wholeMin) - whole.size(), '0');
  std::string frac = FractionDigits(d, fracMax);
  while (static_cast<int>(frac.size()) > fracMin && frac.back() == '0') frac.pop_back();

  // Whole part: fill the places from the right; digits left over go before the first place.
  std::string wholeOut;
  {
    const char sep = FormatSettings.ThousandSeparator;
    int digitIndex = static_cast<int>(whole.size());  // digits still to place, from the left
    auto putDigit = [&](std::string& out) {
      --digitIndex;
      // The number of digits already placed to the right of this one. The separator goes in before
      // the digit, so it lands between the groups and not in front of the number.
      const int fromRight = static_cast<int>(whole.size()) - 1 - digitIndex;
      if (s.thousands && fromRight > 0 && fromRight % 3 == 0) out.insert(0, 1, sep);
      out.insert(0, 1, whole[static_cast<std::size_t>(digitIndex)]);
    };
    // Working from the right puts the units in the last place whatever the length of the number:
    // 1234 under "00-00" gives "12-34".
    for (auto it = s.whole.rbegin(); it != s.whole.rend(); ++it) {
      if (it->kind == PatternItem::Literal) {
        wholeOut.insert(0, it->text);
      } else if (digitIndex > 0) {
        putDigit(wholeOut);
      }
    }
    while (digitIndex > 0) putDigit(wholeOut);
  }
  std::string fracOut;
  {
    std::size_t next = 0;
    for (const auto& it : s.fraction) {
      if (it.kind == PatternItem::Literal) {
        fracOut += it.text;
      } else if (next < frac.size()) {
        // Places whose trailing zeros were cut stay empty, but literals among them still print.
        fracOut += frac[next++];
      }
    }
  }
  std::string out = s.prefix + wholeOut;
  // The point shows only when a decimal is left, so 5 under "#.##" gives "5".
  if (!frac.empty()) out += FormatSettings.DecimalSeparator;
  out += fracOut + s.suffix;
  return out;
}

// Pads to `width` on the left, or on the right when `left`.
std::string Pad(std::string s, int width, bool left) {
  // A text longer than the width is not cut, and a width of 0 or less adds nothing.
  if (width > 0 && static_cast<int>(s.size()) < width) {
    const std::size_t n = static_cast<std::size_t>(width) - s.size();
    if (left) s.append(n, ' ');
    else s.insert(0, n, ' ');
  }
  return s;
}

std::string Hex(long long v, int minDigits) {
  // A negative value that fits in 32 bits shows in its 32-bit form: -1 gives eight F digits, not
  // sixteen. Lower values keep all 64 bits.
  unsigned long long u = (v < 0 && v >= -2147483648LL) ? static_cast<unsigned long long>(v) & 0xFFFFFFFFULL
                                                       : static_cast<unsigned long long>(v);
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  // The body runs at least once so that zero gives "0".
  do {
    out.insert(0, 1, hex[u & 15]);
    u >>= 4;
  } while (u != 0);
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

// Removes spaces and tabs only; a line end stays and makes the number parsers refuse the text.
std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace format_cpp

std::string FormatFloat(std::string_view pattern, Extended value) {
  using namespace format_cpp;
  if (pattern.empty()) return FloatToStr(value);
  if (std::isnan(value) || std::isinf(value)) return ToDecimal(value, 18, 0).text;
  // Sections: positive;negative;zero (separators inside quotes do not count).
  std::vector<std::string_view> sections;
  {
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i <= pattern.size(); ++i) {
      if (i < pattern.size() && quote) {
        if (pattern[i] == quote) quote = 0;
        continue;
      }
      if (i < pattern.size() && (pattern[i] == '"' || pattern[i] == '\'')) {
        quote = pattern[i];
        continue;
      }
      // The end of the pattern closes the last section even inside an open quote, so there is at
      // least one section for the code below.
      if (i == pattern.size() || pattern[i] == ';') {
        sections.push_back(pattern.substr(start, i - start));
        start = i + 1;
      }
    }
  }
  Section pos = ParseSection(sections[0]);
  Section chosen = pos;
  bool ownSign = false;  // the negative section shows the amount without the minus
  // An empty negative section is passed over, and the positive one then serves with a minus in
  // front. Under "0.00;(0.00)" the value -5 shows as "(5.00)".
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    chosen = ParseSection(sections[1]);
    ownSign = true;
  }
  // Rounding comes before the test for zero, so 0.004 takes the zero section of a pattern with two
  // decimals.
  Decimal d = ToDecimal(value, 18, CountPlaces(chosen.fraction));
  if (d.digits.empty() && sections.size() >= 3 && !sections[2].empty()) {
    const Section zero = ParseSection(sections[2]);
    return ApplySection(zero, ToDecimal(0, 18, 0));
  }
  if (d.digits.empty() && ownSign) {
    // A negative value that rounds to zero shows in the positive form.
    chosen = pos;
    ownSign = false;
    // Rounded again because the positive section may have more decimals. Under "0.0;(0)" the value
    // -0.3 is zero in the negative form but shows as "-0.3" here.
    d = ToDecimal(value, 18, CountPlaces(chosen.fraction));
  }
  std::string body = ApplySection(chosen, d);
  // The minus goes before the prefix too: -5 under "$0" gives "-$5".
  if (d.negative && !d.digits.empty() && !ownSign) body.insert(0, 1, '-');
  return body;
}

std::string FormatFixed(Extended value, int decimals) {
  static constexpr std::string_view kPatterns[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
  // Only 0 to 4 decimals have a pattern; other counts show the rounded whole number.
  if (decimals < 0 || decimals > 4) return FormatFloat("0", value);
  // The value in units of the last place, when it lies clearly nearer one whole unit than
  // the half between two. Then the 18-digit decimal form the patterns round (good to about
  // 0.05 of a unit below 1e16 units) rounds to the same whole unit, and the text is its
  // digits. Near a half, and for the very large, the pattern route decides.
  static constexpr Extended kScale[] = {1, 10, 100, 1000, 10000};
  const Extended units = std::fabs(value) * kScale[decimals];
  // Written as a negated comparison so that NaN takes this way out as well.
  if (!(units < 1e16L)) return FormatFloat(kPatterns[decimals], value);
  const auto whole = static_cast<unsigned long long>(units + 0.5L);
  // 12.345 with 2 decimals gives 1234.5 units, a distance of 0.5, and so goes to the pattern.
  // 12.34 gives 1234 units and continues here.
  if (std::fabs(units - static_cast<Extended>(whole)) > 0.4L) return FormatFloat(kPatterns[decimals], value);
  std::string digits = std::to_string(whole);
  // Zeros are added until one digit stands before the point: 0.05 with 2 decimals is "5", becomes
  // "005" and ends as "0.05".
  if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + 2);
  // A negative value that rounds to zero gets no minus.
  if (value < 0 && whole != 0) out += '-';
  const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  out.append(digits, 0, point);
  if (decimals > 0) {
    out += FormatSettings.DecimalSeparator;
    out.append(digits, point);
  }
  return out;
}

std::string FormatMoney(Extended value, int decimals) { return format_cpp::Money(value, decimals); }

std::string IntToStr(long long value) { return std::to_string(value); }

// Fifteen significant digits hide the noise of binary fractions, so 0.1 + 0.2 shows as "0.3".
std::string FloatToStr(Extended value) { return format_cpp::General(value, 15, 0); }

bool TryStrToFloat(std::string_view text, Extended& out) {
  // The text is checked against a plain decimal grammar before conversion, because strtold would
  // also take words such as "inf" and "nan" and hexadecimal numbers. Thousand separators are
  // refused.
  const std::string s = format_cpp::Trim(text);
  if (s.empty() || s.size() > 400) return false;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == FormatSettings.DecimalSeparator) {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, a point alone does not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  std::string c = s;
  // The conversion runs in the "C" locale, which knows only "." as the decimal point.
  if (FormatSettings.DecimalSeparator != '.') {
    for (char& ch : c) {
      if (ch == FormatSettings.DecimalSeparator) ch = '.';
    }
  }
  Extended v;
  {
    format_cpp::InCLocale cl;
    char* end = nullptr;
    v = strtold_l(c.c_str(), &end, format_cpp::CLocale());
    if (end == nullptr || *end != '\0') return false;
  }
  // A number too large for the type comes back as infinity and is refused; `out` keeps its former
  // value.
  if (std::isinf(v) || std::isnan(v)) return false;
  out = v;
  return true;
}

bool TryStrToInt(std::string_view text, long long& out) {
  const std::string s = format_cpp::Trim(text);
  if (s.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    ++i;
  }
  if (i == s.size()) return false;
  unsigned long long v = 0;
  // The negative range reaches one further than the positive, so the smallest 64-bit value can be
  // read.
  const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return false;
    const unsigned d = static_cast<unsigned>(c - '0');
    // Tests before multiplying, so v cannot overflow. At the positive limit a last digit of 7
    // passes and 8 is refused.
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  // The negation is done unsigned, because the smallest value has no positive counterpart in long
  // long.
  out = negative ? static_cast<long long>(0 - v) : static_cast<long long>(v);
  return true;
}

Extended StrToFloatDef(std::string_view text, Extended fallback) {
  Extended v;
  return TryStrToFloat(text, v) ? v : fallback;
}

long long StrToIntDef(std::string_view text, long long fallback) {
  long long v;
  return TryStrToInt(text, v) ? v : fallback;
}

// Reads specifiers of the form %index:-width.precision and a letter, where all but the letter may
// be absent. `next` is the argument to use; each `*` and each conversion moves it on.
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  using namespace format_cpp;
  std::string out;
  const FormatArg* argv = args.begin();
  const std::size_t argc = args.size();
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < fmt.size()) {
    const char c = fmt[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const std::size_t start = i;
    std::size_t j = i + 1;
    bool bad = false;
    // Reads digits or "*" (an argument); -1 when neither.
    auto readNumber = [&](long long& value) -> bool {
      // A `*` needs an integer argument; another type, or none left, marks the specifier as bad.
      if (j < fmt.size() && fmt[j] == '*') {
        ++j;
        if (next >= argc) {
          bad = true;
          return true;
        }
        const auto* v = std::get_if<long long>(&argv[next++]);
        if (!v) bad = true;
        value = v ? *v : 0;
        return true;
      }
      if (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') {
        value = 0;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') {
          // Stops adding digits once the number is large, so a long run of digits cannot overflow;
          // the rest is still read past.
          if (value < 100000) value = value * 10 + (fmt[j] - '0');
          ++j;
        }
        return true;
      }
      return false;
    };
    long long number = -1;
    const bool hadNumber = readNumber(number);
    // Only the character after the digits tells what they were: a colon makes them an argument
    // index, otherwise they are the width. After "%1:s" a plain "%s" takes argument 2, counted
    // from 0.
    if (hadNumber && j < fmt.size() && fmt[j] == ':') {
      ++j;
      if (number >= 0) next = static_cast<std::size_t>(number);
      number = -1;
    }
    bool left = false;
    if (j < fmt.size() && fmt[j] == '-') {
      left = true;
      ++j;
    }
    long long width = -1;
    if (hadNumber && number >= 0 && !left) {
      width = number;  // the digits read first were the width
    } else {
      readNumber(width);
    }
    long long precision = -1;
    if (j < fmt.size() && fmt[j] == '.') {
      ++j;
      // A point without digits means precision 0, not the default.
      if (!readNumber(precision)) precision = 0;
    }
    if (j >= fmt.size() || bad) {
      // The text read so far is copied, and the loop goes on from where reading stopped.
      out.append(fmt.substr(start, (j >= fmt.size() ? fmt.size() : j) - start));
      i = j;
      continue;
    }
    // Setting this bit turns capitals into small letters, so %D works as %d.
    const char conv = static_cast<char>(fmt[j] | 0x20);
    const std::string_view conversion = fmt.substr(start, j - start + 1);
    i = j + 1;
    if (std::string_view("duxpefgnms").find(conv) == std::string_view::npos) {
      out.append(conversion);
      continue;
    }
    if (next >= argc) {
      out.append(conversion);
      continue;
    }
    // The argument is used up even when its type does not fit, so later specifiers keep their own
    // arguments.
    const FormatArg& a = argv[next++];
    const auto* iv = std::get_if<long long>(&a);
    const auto* fv = std::get_if<Extended>(&a);
    const auto* sv = std::get_if<std::string>(&a);
    const int prec = precision < 0 ? -1 : static_cast<int>(std::min<long long>(precision, 1000));
    std::string piece;
    bool fits = true;
    switch (conv) {
      case 'd':
      case 'u':
        if (!iv) {
          fits = false;
          break;
        }
        {
          long long v = *iv;
          bool neg = false;
          std::string digits;
          // A negative value in 32-bit range shows as its 32-bit unsigned form: -1 gives
          // 4294967295.
          if (conv == 'u' && v < 0 && v >= -2147483648LL) v += 4294967296LL;
          if (v < 0 && conv == 'd') {
            neg = true;
            // Cutting the minus off the text avoids negating the smallest value, which would
            // overflow.
            digits = std::to_string(v).substr(1);
          } else if (v < 0) {
            digits = std::to_string(static_cast<unsigned long long>(v));
          } else {
            digits = std::to_string(v);
          }
          // For integers the precision is the least number of digits, without the sign: -7 with
          // "%.3d" gives "-007".
          if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
          piece = (neg ? "-" : "") + digits;
        }
        break;
      case 'x':
        if (!iv) fits = false;
        else piece = Hex(*iv, prec);
        break;
      case 'p':
        if (!iv) fits = false;
        else piece = Hex(*iv, 8);
        break;
      case 's':
        if (!sv) {
          fits = false;
          break;
        }
        // For texts the precision is a maximum length, counted in bytes.
        piece = (prec >= 0 && static_cast<std::size_t>(prec) < sv->size()) ? sv->substr(0, static_cast<std::size_t>(prec)) : *sv;
        break;
      default: {
        if (!iv && !fv) {
          fits = false;
          break;
        }
        // An integer argument is accepted for the floating conversions and widened.
        const Extended v = fv ? *fv : static_cast<Extended>(*iv);
        const int decimals = std::min(prec < 0 ? 2 : prec, 18);
        if (conv == 'e') {
          piece = Scientific(v, prec < 0 ? 15 : prec);
        } else if (conv == 'g') {
          piece = General(v, prec < 0 ? 15 : prec, 3);
        } else if (conv == 'm') {
          piece = Money(v, prec < 0 ? FormatSettings.CurrencyDecimals : std::min(prec, 18));
        } else if (std::isnan(v) || std::isinf(v)) {
          piece = ToDecimal(v, 18, 0).text;
        } else {
          bool negative = false;
          piece = Fixed(v, decimals, conv == 'n', negative);
          // Fixed returns the digits without a sign, so the minus is added here, in front of any
          // grouping.
          if (negative) piece.insert(0, 1, '-');
        }
      }
    }
    if (!fits) {
      out.append(conversion);
      continue;
    }
    // The cap keeps a huge width from building a huge text; a width that was not given is -1 and
    // pads nothing.
    out += Pad(piece, static_cast<int>(std::min<long long>(width, 100000)), left);
  }
  return out;
}

}  // namespace ovix
