#include "store/Dates.h"

#include <cstdio>

namespace ovix::dates {

namespace dates_cpp {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days from 1/1/0001 to the given date (proleptic Gregorian), 1-based.
long DaysFromCivilStart(int y, int m, int d) {
  static const int cum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  long yy = y - 1;
  long days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cum[m - 1] + d;
  if (m > 2 && IsLeapYear(y)) ++days;
  return days;
}

// 30/12/1899 as a day count from 1/1/0001.
constexpr long kSerialBase = 693594;

bool ParseNumber(std::string_view s, int& out) {
  if (s.empty() || s.size() > 4) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace dates_cpp

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int EncodeDate(int year, int month, int day) {
  return static_cast<int>(dates_cpp::DaysFromCivilStart(year, month, day) - dates_cpp::kSerialBase);
}

std::optional<int> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return EncodeDate(year, month, day);
}

Ymd DecodeDate(int serial) {
  long n = serial + dates_cpp::kSerialBase;  // days from 1/1/0001, 1-based
  if (n <= 0) return {};
  --n;
  int y400 = static_cast<int>(n / 146097);
  n %= 146097;
  int y100 = static_cast<int>(n / 36524);
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524L;
  int y4 = static_cast<int>(n / 1461);
  n %= 1461;
  int y1 = static_cast<int>(n / 365);
  if (y1 == 4) y1 = 3;
  n -= y1 * 365L;
  Ymd r;
  r.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  int m = 1;
  while (n >= DaysInMonth(r.year, m)) {
    n -= DaysInMonth(r.year, m);
    ++m;
  }
  r.month = m;
  r.day = static_cast<int>(n) + 1;
  return r;
}

int DayOfWeek(int serial) {
  // 30/12/1899 was a Saturday.
  int w = (serial + 6) % 7;
  if (w < 0) w += 7;
  return w + 1;
}

int IncMonth(int serial, int months) {
  Ymd d = DecodeDate(serial);
  int total = d.year * 12 + (d.month - 1) + months;
  int y = total / 12;
  int m = total % 12 + 1;
  int day = d.day;
  if (day > DaysInMonth(y, m)) day = DaysInMonth(y, m);
  return EncodeDate(y, m, day);
}

std::optional<int> TryStrToDate(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string_view s = text.substr(b, e - b);
  auto p1 = s.find('/');
  if (p1 == std::string_view::npos) return std::nullopt;
  auto p2 = s.find('/', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  std::string_view ds = s.substr(0, p1), ms = s.substr(p1 + 1, p2 - p1 - 1), ys = s.substr(p2 + 1);
  if (ds.size() > 2 || ms.size() > 2 || !(ys.size() == 2 || ys.size() == 4)) return std::nullopt;
  int d = 0, m = 0, y = 0;
  if (!dates_cpp::ParseNumber(ds, d) || !dates_cpp::ParseNumber(ms, m) || !dates_cpp::ParseNumber(ys, y)) {
    return std::nullopt;
  }
  if (ys.size() == 2) y += (y < 50) ? 2000 : 1900;
  return TryEncodeDate(y, m, d);
}

std::string FormatDate(std::string_view pattern, int serial) {
  const Ymd d = DecodeDate(serial);
  std::string out;
  char buf[16];
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    char lc = static_cast<char>(c | 0x20);
    if (c == '"' || c == '\'') {
      size_t j = pattern.find(c, i + 1);
      if (j == std::string_view::npos) j = pattern.size();
      out.append(pattern.substr(i + 1, j - i - 1));
      i = j + 1;
      continue;
    }
    if (lc == 'd' || lc == 'm' || lc == 'y') {
      size_t j = i;
      while (j < pattern.size() && (pattern[j] | 0x20) == lc) ++j;
      const size_t n = j - i;
      if (lc == 'd') {
        if (n == 1) out += std::to_string(d.day);
        else if (n == 2) { std::snprintf(buf, sizeof buf, "%02d", d.day); out += buf; }
        else if (n == 3) out += std::string(dates_cpp::kDayNames[DayOfWeek(serial) - 1]).substr(0, 3);
        else out += dates_cpp::kDayNames[DayOfWeek(serial) - 1];
      } else if (lc == 'm') {
        if (n == 1) out += std::to_string(d.month);
        else if (n == 2) { std::snprintf(buf, sizeof buf, "%02d", d.month); out += buf; }
        else if (n == 3) out += std::string(dates_cpp::kMonthNames[d.month - 1]).substr(0, 3);
        else out += dates_cpp::kMonthNames[d.month - 1];
      } else {
        if (n <= 2) { std::snprintf(buf, sizeof buf, "%02d", d.year % 100); out += buf; }
        else { std::snprintf(buf, sizeof buf, "%04d", d.year); out += buf; }
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string DateToStr(int serial) { return FormatDate("dd/mm/yyyy", serial); }

}  // namespace ovix::dates
