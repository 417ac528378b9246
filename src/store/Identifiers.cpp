/*
 * Tests identifier numbers by weighted digit sums, lays them out in groups for display and
 * supplies small text and number helpers. A test lets empty text pass, brings the input down to
 * the characters that count, checks the length and only then weighs the digits, since the sums
 * index fixed positions. The ABN and document number tests drop every non-digit, while the others
 * remove blanks only. The display functions strip blanks, zero-fill where a fixed length applies
 * and cut the text into groups; they never call the tests, so an invalid number is laid out all
 * the same. Nothing is remembered between calls.
 */
#include "store/Identifiers.h"

#include <algorithm>
#include <cmath>

#include "store/Format.h"

namespace ovix {

namespace identifiers_cpp {

// The digit's value; any other character counts as 0.
int Digit(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

// The strict TryStrToInt fails on empty text and on letters, so those are not taken for zeros.
bool AllZeros(const std::string& s) {
  long long v = -1;
  return TryStrToInt(s, v) && v == 0;
}

// The sum that ABNs and document numbers share: (d1 - 1) x 10 + d2 x 1 + d3 x 3 ... d11 x 19.
int AbnSum(std::string_view d) {
  // Exactly the first 11 characters are read, so callers must make sure that `d` has that many.
  // For 11 100 000 131 the sum is 0 + 1 + 3 + 15 + 51 + 19 = 89, which passes the callers' test
  // for a multiple of 89.
  static const int weights[11] = {10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
  int sum = (Digit(d[0]) - 1) * weights[0];
  for (int i = 1; i < 11; ++i) sum += Digit(d[static_cast<std::size_t>(i)]) * weights[i];
  return sum;
}

// Only lengthens: text already at or over `width` comes back whole.
std::string ZeroFill(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// The first characters of `s` in groups of the given sizes, separated by blanks.
std::string Groups(std::string_view s, std::initializer_list<std::size_t> sizes) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t n : sizes) {
    if (!out.empty()) out += ' ';
    // The test keeps substr from throwing when the text ends before this group. Characters beyond
    // the sum of the sizes are left out.
    if (at < s.size()) out.append(s.substr(at, n));
    at += n;
  }
  return out;
}

}  // namespace identifiers_cpp

std::string Trim(std::string_view text) {
  // The comparison uses unsigned char so that bytes from 128 up, as in UTF-8 text, are not taken
  // for control characters where char is signed.
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Changes the caller's string in place and returns that same string. Only the blank itself goes;
// tabs and line breaks stay.
std::string& RemoveBlanks(std::string& text) {
  std::erase(text, ' ');
  return text;
}

std::string StripSpaces(std::string_view text) {
  std::string s(text);
  return RemoveBlanks(s);
}

bool IsValidTFN(std::string_view text) {
  using namespace identifiers_cpp;
  const std::string t = Trim(text);
  if (t.empty()) return true;
  if (t == "0") return false;
  const std::string s = StripSpaces(t);
  // Zeros need their own refusal, because their sum of 0 would pass the test for a multiple of 11.
  if (AllZeros(s)) return false;
  static const int w7[] = {10, 7, 8, 4, 6, 3, 1};
  static const int w8[] = {10, 7, 8, 4, 6, 3, 5, 1};
  static const int w9[] = {10, 7, 8, 4, 6, 3, 5, 2, 1};
  // The length picks the weights, and any length but 7, 8 or 9 fails. For 123 456 782 the sum is
  // 10 + 14 + 24 + 16 + 30 + 18 + 35 + 16 + 2 = 165 = 15 x 11, so it is valid.
  const int* w = s.size() == 7 ? w7 : s.size() == 8 ? w8 : s.size() == 9 ? w9 : nullptr;
  if (!w) return false;
  int sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) sum += Digit(s[i]) * w[i];
  return sum % 11 == 0;
}

bool IsValidABN(std::string_view text, bool strict) {
  using namespace identifiers_cpp;
  if (Trim(text).empty()) return true;
  std::string d = DigitsOnly(text);
  if (strict) {
    // Strict mode drops leading zeros but leaves at least two characters, so 011100000131 is
    // tested as 11100000131. Without strict the zero stays and the next test lets the text pass
    // unchecked.
    std::size_t lead = 0;
    while (lead < d.size() && d[lead] == '0' && d.size() - lead > 2) ++lead;
    d.erase(0, lead);
  }
  if (d.size() < 11 || d[0] == '0') return !strict;
  return AbnSum(d) % 89 == 0;
}

bool IsValidDIN(std::string_view text) {
  using namespace identifiers_cpp;
  if (Trim(text).empty()) return true;
  std::string d = DigitsOnly(text);
  if (d.size() < 9 || d.size() > 11) return false;
  d = ZeroFill(d, 11);
  // The last two digits move to the front, which gives the order AbnSum expects. 10000013111
  // becomes 11100000131, whose sum is 89. Filling to 11 digits first keeps both substr calls
  // within the text.
  d = d.substr(9, 2) + d.substr(0, 9);
  if (d[0] == '0') return false;
  return AbnSum(d) % 89 == 0;
}

bool IsValidACN(std::string_view text) {
  using namespace identifiers_cpp;
  const std::string t = Trim(text);
  if (t.empty()) return true;
  if (t == "0") return false;
  const std::string s = StripSpaces(t);
  if (s.size() != 9) return false;
  int sum = 0;
  // The weights run from 8 down to 1, and the ninth digit must bring the sum up to a multiple of
  // 10. 123 456 78 gives 120, so the check digit is 0.
  for (int i = 0; i < 8; ++i) sum += Digit(s[static_cast<std::size_t>(i)]) * (8 - i);
  const int d9 = Digit(s[8]);
  // Small sums must reach exactly 10 with the check digit: 000 000 019 gives 1 + 9. This also
  // refuses nine zeros, which the general rule below would accept.
  if (sum <= 10) return sum + d9 == 10;
  const int r = sum % 10;
  return (r == 0 && d9 == 0) || r + d9 == 10;
}

bool IsValidSFN(std::string_view text) {
  using namespace identifiers_cpp;
  const std::string t = Trim(text);
  if (t.empty()) return true;
  if (t == "0") return false;
  const std::string s = StripSpaces(t);
  if (s.size() != 9) return false;
  static const int w[8] = {32, 16, 8, 4, 2, 1, 128, 64};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += Digit(s[static_cast<std::size_t>(i)]) * w[i];
  const int r = sum % 11;
  const int d9 = Digit(s[8]);
  // A remainder of 10 does not fit in one digit and is written as 0. 123 456 78 gives 1528, which
  // leaves 10 after division by 11, so 123 456 780 is valid.
  return (r == 10 && d9 == 0) || (r < 10 && r == d9);
}

bool IsValidEGN(std::string_view text) {
  using namespace identifiers_cpp;
  const std::string t = Trim(text);
  if (t.empty()) return true;
  if (t == "0" || t == "00000000") return false;
  const std::string s = StripSpaces(t);
  if (s.size() != 8) return false;
  // The same weights as for an eight-digit number in IsValidTFN. 12345677 gives 154 = 14 x 11 and
  // passes.
  static const int w[8] = {10, 7, 8, 4, 6, 3, 5, 1};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += Digit(s[static_cast<std::size_t>(i)]) * w[i];
  return sum % 11 == 0;
}

bool IsValidMedicareNumber(std::string_view text) {
  const std::string s = StripSpaces(text);
  if (s.empty()) return true;
  if (s.size() != 10) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  if (s[0] < '2' || s[0] > '6') return false;
  static const int w[8] = {1, 3, 7, 9, 1, 3, 7, 9};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += (s[static_cast<std::size_t>(i)] - '0') * w[i];
  // The ninth digit is the check digit; the tenth only has to be a digit. 2123 45670 1 gives 170,
  // whose last digit 0 matches the ninth.
  return sum % 10 == s[8] - '0';
}

std::string FormatTFN(std::string_view text) {
  const std::string s = StripSpaces(text);
  switch (s.size()) {
    case 7: return identifiers_cpp::Groups(s, {1, 3, 3});
    case 8: return identifiers_cpp::Groups(s, {2, 3, 3});
    case 9: return identifiers_cpp::Groups(s, {3, 3, 3});
    default: return s;
  }
}

std::string FormatABN(std::string_view text) {
  const std::string s = StripSpaces(text);
  if (s.empty()) return s;
  return identifiers_cpp::Groups(identifiers_cpp::ZeroFill(s, 11), {2, 3, 3, 3});
}

std::string FormatDIN(std::string_view text) { return FormatABN(text); }

std::string FormatACN(std::string_view text) {
  const std::string s = StripSpaces(text);
  if (s.empty()) return s;
  return identifiers_cpp::Groups(identifiers_cpp::ZeroFill(s, 9), {3, 3, 3});
}

std::string FormatSFN(std::string_view text) {
  const std::string s = StripSpaces(text);
  if (s.empty()) return s;
  return identifiers_cpp::Groups(identifiers_cpp::ZeroFill(s, 9), {4, 3, 2});
}

std::string FormatEGN(std::string_view text) {
  const std::string s = StripSpaces(text);
  if (s.empty()) return s;
  return identifiers_cpp::Groups(identifiers_cpp::ZeroFill(s, 8), {3, 3, 2});
}

std::string FormatMedicareNumber(std::string_view text) {
  std::string s = StripSpaces(text);
  // Padding to 10 keeps the substr positions below inside the text. Trim then removes what is left
  // over, so "21234" gives "2123 4".
  if (s.size() < 10) s.append(10 - s.size(), ' ');
  return Trim(s.substr(0, 4) + " " + s.substr(4, 5) + " " + s.substr(9, 1));
}

std::string GroupThousands(std::string_view text, std::string_view separator) {
  const std::size_t n = text.size();
  if (n < 4 || n > 9) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += text[i];
    // Counting the characters still to come places the separators from the right: in "1234567"
    // they follow the 1 (6 left) and the 4 (3 left).
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.append(separator);
  }
  return out;
}

std::string KeepCharsInSet(std::string_view text, std::string_view set) {
  std::string out;
  for (char c : text) {
    if (set.find(c) != std::string_view::npos) out += c;
  }
  return out;
}

std::string PadLeft(std::string_view text, int width, std::string_view fill) {
  // Must come before the casts below, which would turn a negative width into a huge size.
  if (width <= 0) return {};
  std::string s(text);
  const char f = fill.empty() ? ' ' : fill[0];
  if (s.size() < static_cast<std::size_t>(width)) s.insert(0, static_cast<std::size_t>(width) - s.size(), f);
  s.resize(static_cast<std::size_t>(width));
  return s;
}

void SplitString(std::string_view text, char separator, std::vector<std::string>& list) {
  // Clearing destroys the old pieces, so `text` must not view a string held in `list`. Empty text
  // gives one empty piece, and "a,b," split at commas ends with one.
  list.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      list.emplace_back(text.substr(start));
      return;
    }
    list.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string FloatToFixedStr(int width, int decimals, Extended value) {
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  // The "*" takes its precision from the first argument, so `decimals` must stand before the value
  // and be a long long to fit FormatArg.
  std::string s = Format("%.*f", {static_cast<long long>(decimals), value});
  if (width > 0 && s.size() < static_cast<std::size_t>(width) && width < 100000) {
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  }
  return s;
}

Extended PowerOf(long long base, long long exponent) {
  // Going through logarithms makes the result approximate, even for whole powers. Zero and
  // negative bases have no real logarithm and go to std::pow.
  if (base > 0) return std::exp(static_cast<Extended>(exponent) * std::log(static_cast<Extended>(base)));
  return std::pow(static_cast<Extended>(base), static_cast<Extended>(exponent));
}

Extended TextToFloatDef(std::string_view text, Extended fallback) { return StrToFloatDef(text, fallback); }

Extended PercentTextToFloatDef(std::string_view text, Extended fallback) {
  // Without a "%" find returns npos, and substr then takes the whole text.
  return StrToFloatDef(text.substr(0, text.find('%')), fallback);
}

std::string EscapeSpecialChars(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' ||
                       c == ')' || c == '-' || c == '.' || c == '/';
    if (plain) {
      out += c;
    } else {
      out += '[';
      // The cast gives bytes above 127 codes from 128 to 255 instead of negative ones. "A&B"
      // becomes "A[38]B", and a "[" in the text becomes "[91]", so it cannot be mistaken for an
      // escape.
      out += std::to_string(static_cast<unsigned char>(c));
      out += ']';
    }
  }
  return out;
}

std::string NumberRangeText(long long first, long long last, std::string_view word) {
  std::vector<std::string> numbers;
  // The upper bound is never below `first`, so a reversed range still lists `first`.
  for (long long i = first; i <= std::max(first, last); ++i) numbers.push_back(std::to_string(i));
  return ListInWords(numbers, word);
}

std::string ListInWords(const std::vector<std::string>& parts, std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      // Commas go between all parts but the last two, which `word` joins.
      if (i + 1 < parts.size()) {
        out += ", ";
      } else {
        out += ' ';
        out.append(word);
        out += ' ';
      }
    }
    out += parts[i];
  }
  return out;
}

}  // namespace ovix
