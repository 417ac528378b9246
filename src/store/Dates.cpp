/*
 * Converts between calendar dates, day serials counted from 30/12/1899 and text. Reading goes from
 * text through range checks to a serial, with the time of day as a fraction of a day added to it;
 * writing decodes the serial back into year, month and day and hands them to FormatInto, which
 * walks a pattern. The readers give nullopt for a text they do not take, and the writers an empty
 * text for a day before 1/1/0001. TaxYear and FormatSettings are shared state: they decide the
 * century of two-digit years, and the settings also supply the names, separators and default
 * patterns.
 */
#include "store/Dates.h"

#include <cmath>
#include <cstdio>

#include "store/Format.h"
#include "store/IncomeYear.h"

namespace ovix::dates {

namespace dates_cpp {

// Days from 1/1/0001 to the given date (proleptic Gregorian), 1-based.
long DaysFromCivilStart(int y, int m, int d) {
  // Days before each month in a common year; the leap day is added below, from March on. The month
  // indexes this table, so it must be 1 to 12, which EncodeDate checks first. 1/3/2000 gives
  // 730180, which is serial 36586.
  static const int cum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  long yy = y - 1;
  long days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cum[m - 1] + d;
  if (m > 2 && IsLeapYear(y)) ++days;
  return days;
}

// 30/12/1899 as a day count from 1/1/0001.
constexpr long kSerialBase = 693594;

bool ParseNumber(std::string_view s, int& out) {
  // Four digits at most, so the sum cannot overflow; a sign or a blank is refused as a non-digit.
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

// An invalid date gives 0, which is also the serial of 30/12/1899. A caller that must tell the two
// apart needs TryEncodeDate.
int EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return 0;
  return static_cast<int>(dates_cpp::DaysFromCivilStart(year, month, day) - dates_cpp::kSerialBase);
}

std::optional<int> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return EncodeDate(year, month, day);
}

// The inverse of EncodeDate, peeling off cycles of 400, 100, 4 and 1 years and then whole months.
// A day before 1/1/0001 gives an empty Ymd, which callers recognise by its year 0.
Ymd DecodeDate(int serial) {
  long n = serial + dates_cpp::kSerialBase;  // days from 1/1/0001, 1-based
  if (n <= 0) return {};
  --n;
  int y400 = static_cast<int>(n / 146097);
  n %= 146097;
  int y100 = static_cast<int>(n / 36524);
  // A 400-year cycle has one day more than four centuries of 36524 days, so its last day divides
  // to 4 and belongs to the fourth century. 31/12/2000 is such a day: without this it would fall
  // in 2001.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524L;
  int y4 = static_cast<int>(n / 1461);
  n %= 1461;
  int y1 = static_cast<int>(n / 365);
  // Likewise the 366th day of a leap year divides to 4, but is still in the last year of its group
  // of four.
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

// From 1 for Sunday to 7 for Saturday, which FormatInto turns into an index from 0 for the day
// names.
int DayOfWeek(int serial) {
  // 30/12/1899 was a Saturday.
  int w = (serial + 6) % 7;
  // The remainder is negative for serials below -6: -7 gives -1, made 6, a Saturday again.
  if (w < 0) w += 7;
  return w + 1;
}

// Counts in months since year 0, so months may be negative and carry over years. 31/1/2024 plus 1
// is month 24289, February 2024, and the day is cut to 29. Because of that cut, going back a month
// need not return the first date.
int IncMonth(int serial, int months) {
  Ymd d = DecodeDate(serial);
  if (d.year == 0) return serial;
  const long long total = d.year * 12LL + (d.month - 1) + months;
  // A result outside the years 1 to 9999 leaves the date as it was.
  if (total < 12 || total >= 10000LL * 12) return serial;
  const int y = static_cast<int>(total / 12);
  const int m = static_cast<int>(total % 12) + 1;
  int day = d.day;
  if (day > DaysInMonth(y, m)) day = DaysInMonth(y, m);
  return EncodeDate(y, m, day);
}

// Takes day, month and year in that order, parted by "/", with a year of two or four digits. A
// third "/" ends up in the year part, where ParseNumber refuses it.
std::optional<int> TryStrToDate(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string_view s = text.substr(b, e - b);
  if (s.size() > 10) return std::nullopt;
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
  if (ys.size() == 2) {
    // Two-digit years are read in the window that the income year sets.
    const int threshold = TaxYear - FormatSettings.TwoDigitYearCenturyWindow;
    // The year is put in the threshold's century and moved on by 100 if it falls before the
    // threshold, so the window runs from the threshold for 100 years. With a threshold of 1974,
    // "74" is 1974 and "73" is 2073.
    y += threshold / 100 * 100;
    if (y < threshold) y += 100;
  }
  return TryEncodeDate(y, m, d);
}

int StrToDateDef(std::string_view text, int fallback) { return TryStrToDate(text).value_or(fallback); }

// Gives the serial plus the fraction of the day, or the bare serial when no time follows.
// "1/7/2024 2:30 PM" is 45474 plus 52200 / 86400. The fraction counts forward for negative serials
// too, which is why FormatDateTime splits with floor.
std::optional<double> TryStrToDateTime(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string_view s = text.substr(b, e - b);
  const auto blank = s.find(' ');
  const auto day = TryStrToDate(s.substr(0, blank));
  if (!day) return std::nullopt;
  if (blank == std::string_view::npos) return static_cast<double>(*day);
  std::string_view rest = s.substr(blank + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // The 12-hour marker, when there is one.
  int marker = 0;  // 1 AM, 2 PM
  // The marker must be parted from the time by a blank: in "2:30PM" the minutes part is too long
  // and the text is refused.
  if (const auto last = rest.rfind(' '); last != std::string_view::npos) {
    const std::string_view word = rest.substr(last + 1);
    if (word.size() != 2 || (word[1] | 0x20) != 'm') return std::nullopt;
    if ((word[0] | 0x20) == 'a') marker = 1;
    else if ((word[0] | 0x20) == 'p') marker = 2;
    else return std::nullopt;
    rest = rest.substr(0, last);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  }
  // Hours, minutes and perhaps seconds; minutes and seconds of two digits.
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (true) {
    // Refuses a fourth part before it could be written past the end of parts.
    if (count == 3) return std::nullopt;
    const auto colon = rest.find(':');
    const std::string_view part = rest.substr(0, colon);
    if (part.empty() || part.size() > 2 || (count > 0 && part.size() != 2)) return std::nullopt;
    if (!dates_cpp::ParseNumber(part, parts[count++])) return std::nullopt;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (count < 2) return std::nullopt;
  int hour = parts[0];
  if (marker != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 becomes 0 first, so 12 AM is midnight and 12 PM is noon.
    hour %= 12;
    if (marker == 2) hour += 12;
  }
  if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return *day + (hour * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

namespace dates_cpp {

void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if ((s[at + k] | 0x20) != (word[k] | 0x20)) return false;
  }
  return true;
}

// One point in time as FormatInto needs it: serial and date must be the same day, as the weekday
// comes from the one and the rest from the other.
struct Moment {
  int serial = 0;
  Ymd date;
  int hour = 0, minute = 0, second = 0, milli = 0;
};

// Appends the pattern's text to out. A run of one letter is one field, and its length picks the
// form: "d" a number, "ddd" a short name. The patterns for "c" and for five or more "d" come from
// the settings, so depth limits the nesting in case such a pattern calls for itself.
void FormatInto(std::string& out, std::string_view pattern, const Moment& t, int depth) {
  const TFormatSettings& fs = FormatSettings;
  // Whether a 12-hour marker follows (it changes how h shows).
  const bool twelve = [&] {
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      if (StartsWithNoCase(pattern, k, "am/pm") || StartsWithNoCase(pattern, k, "a/p") ||
          StartsWithNoCase(pattern, k, "ampm")) {
        return true;
      }
    }
    return false;
  }();
  // Makes "m" mean minutes right after an hour: "hh:mm" shows minutes, "dd/mm" the month. Blanks,
  // colons and quoted text keep it set; other plain characters and fields clear it.
  bool afterHour = false;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    const char lc = static_cast<char>(c | 0x20);
    if (c == '"' || c == '\'') {
      size_t j = pattern.find(c, i + 1);
      // An unclosed quote takes the rest of the pattern as plain text.
      if (j == std::string_view::npos) j = pattern.size();
      out.append(pattern.substr(i + 1, j - i - 1));
      i = j + 1;
      continue;
    }
    if (lc == 'a' && (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p") ||
                      StartsWithNoCase(pattern, i, "ampm"))) {
      const bool pm = t.hour >= 12;
      if (StartsWithNoCase(pattern, i, "am/pm")) {
        out += pm ? "pm" : "am";
        i += 5;
      } else if (StartsWithNoCase(pattern, i, "a/p")) {
        out += pm ? 'p' : 'a';
        i += 3;
      } else {
        out += pm ? fs.TimePMString : fs.TimeAMString;
        i += 4;
      }
      continue;
    }
    if (lc == 'c' && depth < 2) {
      FormatInto(out, fs.ShortDateFormat, t, depth + 1);
      // A moment at exactly midnight shows the date alone, as does one from FormatDate, which
      // leaves the time at zero.
      if (t.hour != 0 || t.minute != 0 || t.second != 0 || t.milli != 0) {
        // The long time format names the 12-hour marker "tt".
        std::string time = fs.LongTimeFormat;
        for (std::size_t p = time.find("tt"); p != std::string::npos; p = time.find("tt", p)) time.replace(p, 2, "ampm");
        out += ' ';
        FormatInto(out, time, t, depth + 1);
      }
      afterHour = false;
      ++i;
      continue;
    }
    if (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 'n' || lc == 's' || lc == 'z') {
      size_t j = i;
      while (j < pattern.size() && (pattern[j] | 0x20) == lc) ++j;
      const size_t n = j - i;
      switch (lc) {
        case 'd':
          if (n == 1) AppendNumber(out, t.date.day, 1);
          else if (n == 2) AppendNumber(out, t.date.day, 2);
          else if (n == 3) out += fs.ShortDayNames[static_cast<std::size_t>(DayOfWeek(t.serial) - 1)];
          else if (n == 4) out += fs.LongDayNames[static_cast<std::size_t>(DayOfWeek(t.serial) - 1)];
          else if (depth < 2) FormatInto(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, t, depth + 1);
          break;
        case 'm':
          if (afterHour && n <= 2) {
            AppendNumber(out, t.minute, static_cast<int>(n));
          } else if (n <= 2) {
            AppendNumber(out, t.date.month, static_cast<int>(n));
          } else {
            const auto& names = n == 3 ? fs.ShortMonthNames : fs.LongMonthNames;
            out += names[static_cast<std::size_t>(t.date.month - 1)];
          }
          break;
        case 'y':
          AppendNumber(out, n <= 2 ? t.date.year % 100 : t.date.year, n <= 2 ? 2 : 4);
          break;
        case 'h': {
          int h = t.hour;
          if (twelve) {
            h %= 12;
            // Hours 0 and 12 both show as 12, and 13 as 1.
            if (h == 0) h = 12;
          }
          AppendNumber(out, h, n >= 2 ? 2 : 1);
          break;
        }
        case 'n': AppendNumber(out, t.minute, n >= 2 ? 2 : 1); break;
        case 's': AppendNumber(out, t.second, n >= 2 ? 2 : 1); break;
        case 'z': AppendNumber(out, t.milli, n >= 3 ? 3 : 1); break;
        default: break;
      }
      afterHour = lc == 'h';
      i = j;
      continue;
    }
    if (c == '/') out += fs.DateSeparator;
    else if (c == ':') out += fs.TimeSeparator;
    else out += c;
    if (c != ' ' && c != ':') afterHour = false;
    ++i;
  }
}

}  // namespace dates_cpp

std::string FormatDate(std::string_view pattern, int serial) {
  dates_cpp::Moment t;
  t.serial = serial;
  t.date = DecodeDate(serial);
  if (t.date.year == 0) return {};
  std::string out;
  dates_cpp::FormatInto(out, pattern, t, 0);
  return out;
}

std::string FormatDateTime(std::string_view pattern, double moment) {
  // Written as a negated range so that NaN fails it too, and tested before the cast to int, which
  // is undefined for values out of range. The upper end is the day after 31/12/9999.
  if (!(moment > -693594.0 && moment < 2958466.0)) return {};
  dates_cpp::Moment t;
  t.serial = static_cast<int>(std::floor(moment));
  t.date = DecodeDate(t.serial);
  if (t.date.year == 0) return {};
  long long ms = std::llround((moment - std::floor(moment)) * 86400000.0);
  // A fraction just under a whole day can round up to 24 hours; it is held at 23:59:59.999, as the
  // date is already fixed.
  if (ms >= 86400000LL) ms = 86399999LL;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.milli = static_cast<int>(ms % 1000);
  std::string out;
  dates_cpp::FormatInto(out, pattern, t, 0);
  return out;
}

// The "/" comes out as the DateSeparator of the settings, while TryStrToDate reads only "/".
std::string DateToStr(int serial) { return FormatDate("dd/mm/yyyy", serial); }

}  // namespace ovix::dates
