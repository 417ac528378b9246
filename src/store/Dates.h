#pragma once
// Dates as serial day numbers (day 0 is 30/12/1899, so 1/1/1900 is day 2), and the
// program's day/month/year texts.
#include <optional>
#include <string>
#include <string_view>

namespace ovix::dates {

struct Ymd {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const Ymd&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// Serial day number of a valid date (no check: call IsValidDate first).
int EncodeDate(int year, int month, int day);
std::optional<int> TryEncodeDate(int year, int month, int day);
Ymd DecodeDate(int serial);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(int serial);
// The same day n months later (or earlier), clamped to the month's last day.
int IncMonth(int serial, int months);

// Reads a day/month/year text: day and month of one or two digits, a year of four
// digits or two (00-49 -> 20xx, 50-99 -> 19xx), separated by "/"; blanks around the
// text are allowed, nothing else. Empty for anything that is not a real date.
std::optional<int> TryStrToDate(std::string_view text);

// Formats a date with the program's date patterns: d dd ddd dddd m mm mmm mmmm yy yyyy,
// "/" and other characters literal, text in double or single quotes literal.
std::string FormatDate(std::string_view pattern, int serial);
// "dd/mm/yyyy", the form of dates in fields.
std::string DateToStr(int serial);

}  // namespace ovix::dates
