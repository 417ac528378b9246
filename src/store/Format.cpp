#include "store/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ovix {

namespace format_cpp {

std::string GroupThousands(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    const int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// Formats |value| with `decimals` decimals, halves away from zero.
std::string FixedAbs(Extended value, int decimals, bool thousands) {
  Extended r = RoundToDecimals(std::fabs(value), decimals);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*Lf", decimals, r);
  std::string s = buf;
  std::string intPart = s, fracPart;
  auto dot = s.find('.');
  if (dot != std::string::npos) {
    intPart = s.substr(0, dot);
    fracPart = s.substr(dot);
  }
  if (thousands) intPart = GroupThousands(intPart);
  return intPart + fracPart;
}

}  // namespace format_cpp

std::string FormatFloat(std::string_view pattern, Extended value) {
  // Sections: positive;negative;zero.
  std::string_view sections[3];
  int count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= pattern.size() && count < 3; ++i) {
    if (i == pattern.size() || pattern[i] == ';') {
      sections[count++] = pattern.substr(start, i - start);
      start = i + 1;
    }
  }
  std::string_view sec = sections[0];
  bool useNeg = false;
  if (value < 0 && count >= 2 && !sections[1].empty()) {
    sec = sections[1];
    useNeg = true;
  }
  int decimals = 0;
  auto dot = sec.find('.');
  if (dot != std::string_view::npos) {
    for (size_t i = dot + 1; i < sec.size() && (sec[i] == '0' || sec[i] == '#'); ++i) ++decimals;
  }
  const bool thousands = sec.find(',') != std::string_view::npos;
  if (count >= 3 && RoundToDecimals(value, decimals) == 0 && !sections[2].empty()) {
    return std::string(sections[2]);
  }
  std::string body = format_cpp::FixedAbs(value, decimals, thousands);
  const bool isZero = RoundToDecimals(value, decimals) == 0;
  if (value < 0 && !useNeg && !isZero) return "-" + body;
  return body;
}

std::string FormatMoney(Extended value, int decimals) {
  std::string body = format_cpp::FixedAbs(value, decimals, true);
  const bool isZero = RoundToDecimals(value, decimals) == 0;
  return (value < 0 && !isZero) ? "-$" + body : "$" + body;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FloatToStr(Extended value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", value);
  return buf;
}

bool TryStrToFloat(std::string_view text, Extended& out) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e) return false;
  std::string s(text.substr(b, e - b));
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  }
  char* end = nullptr;
  Extended v = std::strtold(s.c_str(), &end);
  if (end == nullptr || *end != '\0') return false;
  out = v;
  return true;
}

bool TryStrToInt(std::string_view text, long long& out) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e) return false;
  std::string s(text.substr(b, e - b));
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || errno != 0) return false;
  out = v;
  return true;
}

std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  // Minimal version; see the full rules in the header.
  std::string out;
  auto it = args.begin();
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    int precision = -1;
    std::string spec = "%";
    while (j < fmt.size() && (fmt[j] == '-' || fmt[j] == '.' || (fmt[j] >= '0' && fmt[j] <= '9'))) {
      spec += fmt[j];
      ++j;
    }
    if (j >= fmt.size()) {
      out += fmt.substr(i);
      break;
    }
    auto p = spec.find('.');
    if (p != std::string::npos) precision = std::atoi(spec.c_str() + p + 1);
    char conv = fmt[j];
    if (it == args.end()) {
      out += fmt.substr(i, j - i + 1);
      i = j;
      continue;
    }
    const FormatArg& a = *it++;
    char buf[256];
    switch (conv) {
      case 'd':
        if (auto* v = std::get_if<long long>(&a)) {
          std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), *v);
          out += buf;
        }
        break;
      case 's':
        if (auto* v = std::get_if<std::string>(&a)) {
          std::snprintf(buf, sizeof buf, (spec + "s").c_str(), v->c_str());
          out += buf;
        }
        break;
      case 'm':
        if (auto* v = std::get_if<Extended>(&a)) out += FormatMoney(*v, precision < 0 ? 2 : precision);
        break;
      case 'f':
        if (auto* v = std::get_if<Extended>(&a)) {
          std::snprintf(buf, sizeof buf, (spec + "Lf").c_str(), *v);
          out += buf;
        }
        break;
      default:
        out += fmt.substr(i, j - i + 1);
    }
    i = j;
  }
  return out;
}

}  // namespace ovix
