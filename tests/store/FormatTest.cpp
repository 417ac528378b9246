/*
 * Checks the number formatting and parsing functions of store/Format.h, mostly through tables of
 * input and exact expected text. The tests run real values through display patterns, money texts
 * and percent-style formats, then go the other way and read text back into reals and whole
 * numbers. A randomised test holds FormatFixed to the same result as FormatFloat. The functions
 * under test depend on the global FormatSettings, which one test changes, so the fixture resets it
 * around each test. The last test switches the process locale and puts it back itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "store/Format.h"

namespace ovix {
namespace formattest_cpp {

// FormatSettings is shared by the whole process. Setting it before a test guards against what
// earlier code left there, and setting it again afterwards matters for
// FixedPlacesReadAsTheirPatterns, which ends with a comma as the decimal separator.
class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = AustralianFormatSettings(); }
  void TearDown() override { FormatSettings = AustralianFormatSettings(); }
};

TEST_F(FormatTest, DisplayPatterns) {
  struct Case {
    const char* pattern;
    Extended value;
    const char* expected;
  };
  // Rounding comes before the choice of sign and section. With "0.00;(0.00);"nil"" the value
  // -0.001 rounds to zero and so takes the third section, while with two sections it shows as
  // "0.00" without brackets. The negative section gets the magnitude, so -5.5 gives "(5.50)" with
  // no minus; when that section is empty, as in "0;;"zero"", -3 falls back to the first section
  // and keeps its minus. A comma turns on grouping even at the end of the pattern, "%" is plain
  // text that does not multiply by 100, and an empty pattern gives the general form.
  const Case cases[] = {
      {"0", 0, "0"},
      {"0", 12.5L, "13"},  // halves away from zero
      {"0", 13.5L, "14"},
      {"0", -12.5L, "-13"},
      {"0", -0.4L, "0"},  // no "-0"
      {"0", 0.0011L, "0"},
      {"0.00", 1234.5L, "1234.50"},
      {"0.00", 0.125L, "0.13"},
      {"0.00", 2.675, "2.67"},   // the double just below 2.675 stays below
      {"0.00", 1.005L, "1.01"},  // the extended value rounds on its decimal form
      {"0.00", -0.001L, "0.00"},
      {"0.00", 1e15L, "1000000000000000.00"},
      {"#,##0", 1234567.4L, "1,234,567"},
      {"#,##0", -1234.5L, "-1,235"},
      {"#,##0", 999.5L, "1,000"},
      {"#,##0", 0, "0"},
      {"#,##0.00", 1234567.891L, "1,234,567.89"},
      {"#,###", 0, ""},
      {"#,###", 1000, "1,000"},
      {"#", 0, ""},
      {"#", 7, "7"},
      {"####", 12345, "12345"},
      {"###0.00", 5, "5.00"},
      {"00", 7, "07"},
      {"0000", 123456, "123456"},
      {"00000000", 1234, "00001234"},
      {"000.00", 3.14159L, "003.14"},
      {"0.0", 0.05L, "0.1"},
      {"0.000", -2.0005L, "-2.001"},
      {"0.00000", 1.5L, "1.50000"},
      {"0.0000", 0.00005L, "0.0001"},
      {"0.##", 5, "5"},
      {"0.##", 5.1L, "5.1"},
      {"0.##", 5.126L, "5.13"},
      {"#.##", 0.5L, ".5"},
      {".00", 0.5L, ".50"},
      {"0.0#", 2, "2.0"},
      {"0,", 1234, "1,234"},
      {"$#,##0.00", 1234.5L, "$1,234.50"},
      {"0%", 12, "12%"},
      {"\"Total: \"0", 12, "Total: 12"},
      {"0.00;(0.00)", -5.5L, "(5.50)"},
      {"0.00;(0.00)", 5.5L, "5.50"},
      {"0.00;(0.00);\"nil\"", 0, "nil"},
      {"0.00;(0.00);\"nil\"", -0.001L, "nil"},
      {"0.00;(0.00)", -0.001L, "0.00"},
      {"0;;\"zero\"", -3, "-3"},
      {"0", 123456789012345678.0L, "123456789012345678"},
      {"", 0.5L, "0.5"},
  };
  for (const auto& c : cases) {
    // The value is narrowed to double for the failure message alone; the comparison uses the full
    // Extended.
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << "pattern " << c.pattern << " value " << static_cast<double>(c.value);
  }
}

// The amount fields' texts take a quicker route than the pattern reader; it must give the
// pattern's text for every value, halves and the very large included.
TEST_F(FormatTest, FixedPlacesReadAsTheirPatterns) {
  // The position in this array is the number of decimals, because the loop below uses decimals as
  // the index. Keep the order and leave no gaps.
  const char* patterns[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
  // Hand-picked edges come first so that they are tested whatever the generator yields: negative
  // zero, values that round to zero, carries such as 99.995 to 100.00, numbers of 16 to 18 digits,
  // both infinities and NaN.
  std::vector<Extended> values = {0, -0.0L, 0.4L, 0.5L, -0.5L, 0.49999L, 1.005L, 2.675, -2.675L, 0.125L, 0.0011L,
                                  -0.001L, 12.5L, 99.995L, 99999999.995L, 1e15L, 9999999999999999.0L, 1e16L, 1e17L,
                                  123456789012345678.0L, -123456.78L, 0.00005L, 0.00015L, 1234.5L,
                                  std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
                                  std::numeric_limits<Extended>::quiet_NaN()};
  // The fixed seed gives the same raw sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(47);
  for (int i = 0; i < 20000; ++i) {
    // Whole units from -1,000,000,000,000 up to 999,999,999,999, so both signs occur.
    const long long units = static_cast<long long>(random() % 2000000000000ULL) - 1000000000000LL;
    const int places = static_cast<int>(random() % 5);
    // The divisor runs from 10^0 to 10^6. Values can therefore carry more decimals than the four
    // that are asked for, which forces real rounding.
    Extended v = static_cast<Extended>(units) / std::pow(10.0L, places + static_cast<int>(random() % 3));
    // Adds 0.5, 0.05, 0.005, 0.0005 or 0.00005, which is half a unit at zero to four decimals. For
    // example 0.005 on a whole number is an exact tie in decimal for two places, where the two
    // routes are most likely to differ.
    if (i % 4 == 1) v += 0.5L / std::pow(10.0L, static_cast<int>(random() % 5));  // on or near a half
    // Replaces the value with a 64-bit number scaled down by up to 2^79. This covers sizes from
    // nearly 2^64 to tiny fractions, with binary fractions that have no short decimal form.
    if (i % 4 == 2) v = std::ldexp(static_cast<Extended>(random()), -static_cast<int>(random() % 80));
    values.push_back(v);
  }
  // Both routes must follow the separator setting, so the whole set is run once with a point and
  // once with a comma.
  for (char separator : {'.', ','}) {
    FormatSettings.DecimalSeparator = separator;
    for (Extended v : values) {
      for (int decimals = 0; decimals <= 4; ++decimals) {
        // ASSERT stops at the first mismatch. There are about 200,000 comparisons here, and a
        // broken route would otherwise flood the output.
        ASSERT_EQ(FormatFixed(v, decimals), FormatFloat(patterns[decimals], v))
            << "decimals " << decimals << " value " << static_cast<double>(v);
      }
    }
  }
}

TEST_F(FormatTest, Money) {
  struct Case {
    Extended value;
    int decimals;
    const char* expected;
  };
  // The minus goes before the dollar sign, and it is dropped when the amount rounds to zero:
  // -0.001 at two decimals is "$0.00", while -0.5 at none rounds away from zero to "-$1".
  const Case cases[] = {
      {1234.56L, 2, "$1,234.56"}, {-1234.56L, 2, "-$1,234.56"}, {1234.5L, 0, "$1,235"},
      {1333, 0, "$1,333"},        {28.92L, 2, "$28.92"},        {75000, 2, "$75,000.00"},
      {0, 2, "$0.00"},            {-0.001L, 2, "$0.00"},        {0.005L, 2, "$0.01"},
      {1e9L, 0, "$1,000,000,000"}, {-0.5L, 0, "-$1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMoney(c.value, c.decimals), c.expected) << static_cast<double>(c.value);
  }
}

TEST_F(FormatTest, PercentFormats) {
  struct Case {
    const char* fmt;
    // An initializer_list does not own its elements. They live as long as the cases array because
    // Case is a plain aggregate; giving Case a constructor would leave args dangling.
    std::initializer_list<FormatArg> args;
    const char* expected;
  };
  // The type of an argument counts: the LL values are whole numbers, Extended marks reals and
  // std::string marks texts. Whole numbers show as 32 bits under %u and %x, so -1 becomes
  // 4294967295 and FFFFFFFF. Precision has several meanings: least digits for %d and %x, a cut for
  // %s, decimals for %f, and significant digits for %e, where "%.3e" gives "1.23". "%1:s" picks an
  // argument by its index from zero, and "%*d" takes its width from the argument before the value.
  const Case cases[] = {
      {"%d", {42LL}, "42"},
      {"%d", {-42LL}, "-42"},
      {"%.4d", {7LL}, "0007"},
      {"%.4d", {-7LL}, "-0007"},
      {"%5.5d", {42LL}, "00042"},
      {"%5d|%-5d|", {42LL, 42LL}, "   42|42   |"},
      {"%dst and %dth", {21LL, 25LL}, "21st and 25th"},
      {"Spouse number %d", {2LL}, "Spouse number 2"},
      {"%d-%d", {2006LL, 2007LL}, "2006-2007"},
      {"%u", {-1LL}, "4294967295"},
      {"%x", {255LL}, "FF"},
      {"%.4x", {255LL}, "00FF"},
      {"%x", {-1LL}, "FFFFFFFF"},
      {"%p", {4096LL}, "00001000"},
      {"%s - %s", {std::string("a"), std::string("b")}, "a - b"},
      {"%5s|", {std::string("EXIT")}, " EXIT|"},
      {"%5s|", {std::string("ERROR")}, "ERROR|"},
      {"%-6s|", {std::string("ab")}, "ab    |"},
      {"%.2s", {std::string("abcdef")}, "ab"},
      {"%m", {Extended{1234.5L}}, "$1,234.50"},
      {"%.0m", {Extended{1333}}, "$1,333"},
      {"%.2m", {Extended{-7}}, "-$7.00"},
      {"%m", {1984LL}, "$1,984.00"},
      {"%.2f", {Extended{2.5L}}, "2.50"},
      {"%.0f", {Extended{2.5L}}, "3"},
      {"%.0f", {Extended{-2.5L}}, "-3"},
      {"%f", {Extended{1234.567L}}, "1234.57"},
      {" %.4f", {Extended{0.12345L}}, " 0.1235"},
      {"%.0f/L", {Extended{42}}, "42/L"},
      {"%n", {Extended{1234567.891L}}, "1,234,567.89"},
      {"%.0n", {Extended{1234.5L}}, "1,235"},
      {"%e", {Extended{1234.5L}}, "1.23450000000000E+003"},
      {"%.3e", {Extended{-0.00012345L}}, "-1.23E-004"},
      {"%g and %g", {Extended{0}, Extended{99999.99L}}, "0 and 99999.99"},
      {"%g", {Extended{0.1L}}, "0.1"},
      {"%8.2f|", {Extended{3.14159L}}, "    3.14|"},
      {"%1:s %0:s", {std::string("world"), std::string("hello")}, "hello world"},
      {"%*d", {5LL, 42LL}, "   42"},
      {"100%%", {}, "100%"},
      {"%.4d%s", {2007LL, std::string(" data")}, "2007 data"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
  }
}

TEST_F(FormatTest, PercentFormatMistakesAreCopied) {
  struct Case {
    const char* fmt;
    std::initializer_list<FormatArg> args;
    const char* expected;
  };
  // A specifier that cannot be satisfied is copied as written and nothing is thrown. Specifiers
  // before it still work: "%d %d" with the single argument 1 gives "1 %d".
  const Case cases[] = {
      {"%d", {}, "%d"},                               // no argument
      {"%d %d", {1LL}, "1 %d"},                       // too few
      {"%d", {std::string("x")}, "%d"},               // text for a number
      {"%s", {5LL}, "%s"},                            // number for a text
      {"%d", {Extended{1.5L}}, "%d"},                 // real for a whole number
      {"%k", {1LL}, "%k"},                            // unknown conversion
      {"ends in %", {}, "ends in %"},
      {"ends in %5", {}, "ends in %5"},
      {"%*d", {std::string("w"), 1LL}, "%*d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
  }
  // Enormous widths and precisions do not run away.
  EXPECT_LE(Format("%99999999999s", {std::string("x")}).size(), 100001u);
  // The result has 20 characters, which is "1." and 18 decimals, so the huge precision is cut down
  // before digits are produced.
  EXPECT_EQ(Format("%.99999999f", {Extended{1}}).size(), 20u);
}

TEST_F(FormatTest, FloatToStr) {
  struct Case {
    Extended value;
    const char* expected;
  };
  // Results carry at most 15 significant digits, which is why the double 0.1 and the extended 0.1
  // read the same. Sixteen digits before the point switch to the exponent form, giving
  // 1.23456789012346E15. At the small end 0.0001 stays plain and 0.00001 becomes "1E-5".
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {-1.5L, "-1.5"},
      {0.1L, "0.1"},
      {0.1, "0.1"},  // a double
      {1234.5678L, "1234.5678"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {123456789012345.0L, "123456789012345"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {1e20L, "1E20"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {0.00012L, "0.00012"},
      {0.0011L, "0.0011"},
      {std::numeric_limits<Extended>::infinity(), "INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStr(c.value), c.expected) << static_cast<double>(c.value);
  }
  // The smallest long long has to be built by subtraction, since 9223372036854775808 does not fit
  // as a positive literal.
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST_F(FormatTest, StrictNumberParsing) {
  struct Case {
    const char* text;
    bool ok;
    Extended value;
  };
  // Blanks around the number are accepted, but blanks, commas, currency signs or letters within it
  // are not. Either side of the point may be empty, though not both. Text that C's own readers
  // would take, such as "nan", "inf" and "0x10", is refused.
  const Case cases[] = {
      {"12.50", true, 12.5L},  {" 12.5 ", true, 12.5L}, {"-3", true, -3},      {"+3", true, 3},
      {".5", true, 0.5L},      {"5.", true, 5},         {"1e3", true, 1000},   {"1.5E-2", true, 0.015L},
      {"0.0011", true, 0.0011L},
      {"", false, 0},          {"   ", false, 0},       {"12,50", false, 0},   {"1,234", false, 0},
      {"$12", false, 0},       {"12a", false, 0},       {"1 2", false, 0},     {".", false, 0},
      {"-", false, 0},         {"e5", false, 0},        {"1e", false, 0},      {"1.2.3", false, 0},
      {"nan", false, 0},       {"inf", false, 0},       {"0x10", false, 0},    {"1e99999", false, 0},
      {"12%", false, 0},
  };
  for (const auto& c : cases) {
    // -999 is not the value of any case, so an output that was written by mistake shows up.
    Extended v = -999;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(v, -999) << "failure leaves the output alone: " << c.text;
    }
  }
  Extended huge = 0;
  // A value of 100,000 digits is far beyond the range of Extended. It must be reported as a
  // failure and not come back as infinity.
  EXPECT_FALSE(TryStrToFloat(std::string(100000, '9'), huge));
  EXPECT_EQ(StrToFloatDef("abc", 7), 7);
  EXPECT_EQ(StrToFloatDef("2.25", 7), 2.25L);
}

TEST_F(FormatTest, StrictIntegerParsing) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  // The limits are tested from both sides: 9223372036854775807 is read, and one more is refused
  // instead of wrapping round to a negative number.
  const Case cases[] = {
      {"0", true, 0},
      {" 42 ", true, 42},
      {"-42", true, -42},
      {"+7", true, 7},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
      {"9223372036854775808", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"$FF", false, 0},
      {"0x1F", false, 0},
      {"12 3", false, 0},
  };
  for (const auto& c : cases) {
    long long v = -999;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -999) << c.text;
  }
  EXPECT_EQ(StrToIntDef("x", -1), -1);
}

// The machine's regional settings never change how numbers read or show.
TEST_F(FormatTest, IndependentOfTheMachineLocale) {
  // Systems spell the same locale differently, so two forms of the German name are tried. One
  // installed locale with a decimal comma is enough.
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
  const char* found = nullptr;
  for (const char* n : names) {
    // setlocale returns null and changes nothing when the name is unknown, so the loop can go on
    // to the next one.
    if (std::setlocale(LC_ALL, n)) {
      found = n;
      break;
    }
  }
  // GTEST_SKIP leaves the test here, with the locale still unchanged.
  if (!found) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  Extended v = 0;
  EXPECT_TRUE(TryStrToFloat("12.50", v));
  EXPECT_EQ(v, 12.5L);
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5L), "1,234.50");
  EXPECT_EQ(Format("%.2f %m", {Extended{1.5L}, Extended{2}}), "1.50 $2.00");
  EXPECT_EQ(FloatToStr(0.5L), "0.5");
  // The locale belongs to the whole process, so it is put back for later tests. The checks above
  // use EXPECT, which carries on after a failure, so this line is still reached.
  std::setlocale(LC_ALL, "C");
}

}  // namespace formattest_cpp
}  // namespace ovix
