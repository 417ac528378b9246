/*
 * Checks dates kept as whole serial days, with the time of day as the fraction, through encoding,
 * month steps, reading and formatting. Reading is strict and tells failure through an empty
 * optional; formatting gives an empty text for a moment outside the calendar. The formats come
 * from the global FormatSettings, which some tests change, so the fixture puts the Australian
 * settings back before and after a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/Dates.h"
#include "store/Format.h"

namespace ovix {
namespace datestest_cpp {

using namespace ovix::dates;

class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = AustralianFormatSettings(); }
  void TearDown() override { FormatSettings = AustralianFormatSettings(); }
};

// Day 0 is 30 December 1899, and weekdays run from 1 for Sunday to 7 for Saturday. A weekday is
// the serial modulo 7, with 7 for 0: 61 gives 5, a Thursday. Before day 0 a negative remainder
// must be brought up by 7: -693593 leaves -5, which becomes 2, a Monday.
TEST_F(DatesTest, SerialDays) {
  struct Case {
    int y, m, d, serial, weekday;
  };
  const Case cases[] = {
      {1899, 12, 30, 0, 7},  {1899, 12, 31, 1, 1}, {1900, 1, 1, 2, 2},   {1900, 3, 1, 61, 5},
      {2006, 7, 1, 38899, 7}, {2007, 6, 30, 39263, 7}, {2000, 2, 29, 36585, 3}, {1, 1, 1, -693593, 2},
      {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DecodeDate(c.serial), (Ymd{c.y, c.m, c.d})) << c.serial;
    EXPECT_EQ(DayOfWeek(c.serial), c.weekday) << c.serial;
  }
  // A date that does not exist gives 0, which is also the serial of 30 December 1899;
  // TryEncodeDate tells the two apart.
  EXPECT_EQ(EncodeDate(2007, 2, 29), 0);
  EXPECT_EQ(EncodeDate(2007, 13, 1), 0);
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29).has_value());
  EXPECT_TRUE(TryEncodeDate(2004, 2, 29).has_value());
}

TEST_F(DatesTest, IncMonth) {
  struct Case {
    int from[3];
    int months;
    int to[3];
  };
  // A day the target month lacks becomes its last day: 31 January 2007 plus one month is 28
  // February.
  const Case cases[] = {
      {{2006, 7, 1}, 3, {2006, 10, 1}},  {{2006, 7, 1}, 15, {2007, 10, 1}}, {{2007, 1, 31}, 1, {2007, 2, 28}},
      {{2004, 3, 31}, -1, {2004, 2, 29}}, {{2007, 6, 30}, -12 * 18, {1989, 6, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IncMonth(EncodeDate(c.from[0], c.from[1], c.from[2]), c.months), EncodeDate(c.to[0], c.to[1], c.to[2]));
  }
  // Out of the calendar: the date stays.
  EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), 1), EncodeDate(9999, 12, 1));
  // This serial lies before 1 January of year 1, which is -693593.
  EXPECT_EQ(IncMonth(-800000, 1), -800000);
}

TEST_F(DatesTest, StrictDayMonthYear) {
  struct Case {
    const char* text;
    int y, m, d;  // 0 = not a date
  };
  // Two-digit years are read into 1957 to 2056, so 56 is 2056 and 57 is 1957; a year of three or
  // five digits is refused. Blanks are allowed around the date but not inside it.
  const Case cases[] = {
      {"01/07/2006", 2006, 7, 1},
      {"1/7/2006", 2006, 7, 1},
      {" 30/06/2007 ", 2007, 6, 30},
      {"29/02/2004", 2004, 2, 29},
      {"1/7/06", 2006, 7, 1},
      {"1/7/56", 2056, 7, 1},
      {"1/7/57", 1957, 7, 1},
      {"15/3/75", 1975, 3, 15},
      {"1/1/00", 2000, 1, 1},
      {"29/02/2007", 0, 0, 0},
      {"31/04/2007", 0, 0, 0},
      {"00/01/2007", 0, 0, 0},
      {"1/13/2007", 0, 0, 0},
      {"  /  /    ", 0, 0, 0},
      {"", 0, 0, 0},
      {"1/7", 0, 0, 0},
      {"1/7/206", 0, 0, 0},
      {"1/7/20066", 0, 0, 0},
      {"001/7/2006", 0, 0, 0},
      {"1-7-2006", 0, 0, 0},
      {"1.7.2006", 0, 0, 0},
      {"1/7/2006x", 0, 0, 0},
      {"x1/7/2006", 0, 0, 0},
      {"1/ 7/2006", 0, 0, 0},
      {"+1/7/2006", 0, 0, 0},
      {"1/7/2006/1", 0, 0, 0},
      {"01/07/0000", 0, 0, 0},
      {"20060701", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto got = TryStrToDate(c.text);
    if (c.y == 0) {
      EXPECT_FALSE(got.has_value()) << c.text;
    } else {
      ASSERT_TRUE(got.has_value()) << c.text;
      EXPECT_EQ(*got, EncodeDate(c.y, c.m, c.d)) << c.text;
    }
  }
  EXPECT_FALSE(TryStrToDate(std::string(100000, '1')).has_value());
  EXPECT_EQ(StrToDateDef("nonsense", -1), -1);
  EXPECT_EQ(StrToDateDef("2/6/2007", -1), EncodeDate(2007, 6, 2));
}

TEST_F(DatesTest, Patterns) {
  const int d = EncodeDate(2006, 7, 1);  // a Saturday
  const int e = EncodeDate(2007, 12, 25);
  struct Case {
    const char* pattern;
    int serial;
    const char* expected;
  };
  // Letters count alike in either case, so MM is mm. ddddd and dddddd stand for the short and the
  // long date of the settings. Quoted text is copied as it is: without quotes the D of Day would
  // be taken as a day code.
  const Case cases[] = {
      {"dd/mm/yyyy", d, "01/07/2006"},
      {"d/m/yyyy", d, "1/7/2006"},
      {"d mmmm yyyy", d, "1 July 2006"},
      {"d mmmm yyyy", e, "25 December 2007"},
      {"d/MM/yyyy", d, "1/07/2006"},
      {"dddd, d MMMM yyyy", d, "Saturday, 1 July 2006"},
      {"ddd d mmm yy", e, "Tue 25 Dec 07"},
      {"ddddd", d, "1/07/2006"},
      {"dddddd", d, "Saturday, 1 July 2006"},
      {"yyyy/mm/dd", e, "2007/12/25"},
      {"yyyy-mm-dd", e, "2007-12-25"},
      {"'Day' d", e, "Day 25"},
      {"\"mm\" mm", e, "mm 12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(c.pattern, c.serial), c.expected) << c.pattern;
  }
  EXPECT_EQ(DateToStr(EncodeDate(2007, 6, 30)), "30/06/2007");
  // The main window's short date format.
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  // The same pattern as above now gives a leading zero, because the setting is looked up at the
  // time of the call.
  EXPECT_EQ(FormatDate("ddddd", d), "01/07/2006");
  // A serial before the calendar gives nothing rather than garbage.
  EXPECT_EQ(FormatDate("dd/mm/yyyy", -700000), "");
}

TEST_F(DatesTest, DateAndTime) {
  // 1 July 2006, 14:05:09.042
  const double t = EncodeDate(2006, 7, 1) + (14 * 3600 + 5 * 60 + 9.042) / 86400.0;
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // An am/pm mark turns the hour to the twelve-hour clock: 14 becomes 2. Its spelling sets the
  // case of the result: am/pm gives pm, ampm gives PM.
  const Case cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2006-07-01 14:05:09.042"},
      {"h:mm", "14:05"},            // m after an hour is the minute
      {"h:mm am/pm", "2:05 pm"},
      {"hh:nn ampm", "02:05 PM"},
      {"h:n:s", "14:5:9"},
      {"d/m/yyyy h:nn", "1/7/2006 14:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << c.pattern;
  }
  // This is some 9 microseconds before midnight. Rounding to the millisecond would reach the next
  // day, so the rest is cut off.
  EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", EncodeDate(2006, 7, 1) + 0.9999999999), "23:59:59.999");
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeDate(2006, 7, 1)), "12 am");
  EXPECT_EQ(FormatDateTime("yyyy", 1e12), "");
}

// "c": the short date, and the long time when the moment is not midnight.
TEST_F(DatesTest, DateAndTimeInTheProgramsFormats) {
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  const int day = EncodeDate(2007, 7, 20);
  EXPECT_EQ(FormatDateTime("c", day + (14 * 3600 + 5 * 60 + 9) / 86400.0), "20/07/2007 2:05:09 PM");
  EXPECT_EQ(FormatDateTime("c", day), "20/07/2007");
  EXPECT_EQ(FormatDateTime("c", day + 9 / 24.0), "20/07/2007 9:00:00 AM");
}

TEST_F(DatesTest, ReadingADateWithATime) {
  const double day = EncodeDate(2007, 7, 20);
  struct Case {
    const char* text;
    std::optional<double> expected;  // none: not a date and time
  };
  // With an AM or PM the hour runs from 1 to 12, so 13:00 PM and 0:00 AM fail. 12 am is hour 0,
  // and 12:30 PM is 12.5 hours. Minutes need two digits, and a time without a date is refused.
  const Case cases[] = {
      {"20/07/2007", day},
      {" 20/07/2007 ", day},
      {"20/07/2007 14:05", day + (14 * 60 + 5) / 1440.0},
      {"20/07/2007 14:05:09", day + (14 * 3600 + 5 * 60 + 9) / 86400.0},
      {"20/07/2007 2:05:09 PM", day + (14 * 3600 + 5 * 60 + 9) / 86400.0},
      {"20/07/2007 12:00:00 am", day},
      {"20/07/2007 12:30 PM", day + 12.5 / 24},
      {"15/12/1069", static_cast<double>(EncodeDate(1069, 12, 15))},
      {"12:00:00 AM", std::nullopt},
      {"No Date", std::nullopt},
      {"20/07/2007 25:00", std::nullopt},
      {"20/07/2007 13:00 PM", std::nullopt},
      {"20/07/2007 0:00 AM", std::nullopt},
      {"20/07/2007 14:5", std::nullopt},
      {"20/07/2007 14", std::nullopt},
      {"20/07/2007 14:05:09:01", std::nullopt},
      {"20/07/2007 14:05 XM", std::nullopt},
      {"31/02/2007 10:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = TryStrToDateTime(c.text);
    if (!c.expected) {
      EXPECT_FALSE(read.has_value());
    } else {
      ASSERT_TRUE(read.has_value());
      // The tolerance is in days: 1e-9 is about 0.09 milliseconds, enough for rounding in the
      // fraction but far less than a second.
      EXPECT_NEAR(*read, *c.expected, 1e-9);
    }
  }
}

}  // namespace datestest_cpp
}  // namespace ovix
