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
// Serial day number of a date; 0 (30/12/1899) for a date that does not exist.
int EncodeDate(int year, int month, int day);
std::optional<int> TryEncodeDate(int year, int month, int day);
Ymd DecodeDate(int serial);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(int serial);
// The same day n months later (or earlier), clamped to the month's last day; the date
// itself when the result would fall outside the years 1 to 9999.
int IncMonth(int serial, int months);

// Reads a day/month/year text: day and month of one or two digits, a year of four
// digits or two, separated by "/"; blanks around the text are allowed, nothing else.
// Two-digit years fall in the hundred years that start 50 years before the income
// year (57-99 -> 1957-1999, 00-56 -> 2000-2056), whatever today's date. Empty for
// anything that is not a real date, whatever its length.
std::optional<int> TryStrToDate(std::string_view text);
// The same, with a fallback.
int StrToDateDef(std::string_view text, int fallback);
// A day/month/year text as above, optionally followed by a blank and a time of day
// "h:mm" or "h:mm:ss" (24-hour, or 12-hour with "AM" or "PM" after a blank): the moment as
// days since 30/12/1899 with the time as the fraction. Empty for anything else.
std::optional<double> TryStrToDateTime(std::string_view text);

// Formats a date with the program's date patterns: d dd ddd dddd (day, two-digit day,
// short and long day name), ddddd (the short date format), dddddd (the long date
// format), m mm mmm mmmm, yy yyyy, "/" the date separator; text in double or single
// quotes and all other characters literal. Letter case does not matter.
std::string FormatDate(std::string_view pattern, int serial);
// Date and time: `moment` is days since 30/12/1899 with the time as the fraction. As
// FormatDate, plus h hh (hour), n nn (minute; m and mm right after an hour are minutes
// too), s ss (second), z zzz (millisecond), ":" the time separator, and "am/pm", "a/p"
// or "ampm" for a 12-hour clock; "c" is the short date format followed, when the time is
// not midnight, by a blank and the long time format.
std::string FormatDateTime(std::string_view pattern, double moment);
// "dd/mm/yyyy", the form of dates in fields.
std::string DateToStr(int serial);

}  // namespace ovix::dates
