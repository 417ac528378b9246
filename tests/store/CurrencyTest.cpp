/*
 * Checks the money type, a signed 64-bit count of ticks of one ten-thousandth, on its way from
 * text or a real number through arithmetic and back. Text must fit exactly: an amount with too
 * many decimals or out of range is refused. Real numbers are rounded to a tick and, like the
 * results of arithmetic, held at the ends of the range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "store/Currency.h"

namespace ovix {
namespace currencytest_cpp {

TEST(CurrencyTest, ReadsAmountsExactly) {
  struct Case {
    const char* text;
    std::int64_t ticks;
  };
  const Case cases[] = {
      {"0", 0},
      {"120.00", 1200000},
      {"85.55", 855500},
      {"0.0001", 1},
      {"-34.4567", -344567},
      {"+7", 70000},
      {"  12.5\t", 125000},
      {".5", 5000},
      {"5.", 50000},
      {"922337203685477.5807", INT64_MAX},
      {"-922337203685477.5808", INT64_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Currency v;
    ASSERT_TRUE(TryStrToCurr(c.text, v));
    EXPECT_EQ(v.ticks, c.ticks);
    EXPECT_EQ(StrToCurr(c.text).ticks, c.ticks);
  }
}

// Amounts of outside data can be as large as the range; their arithmetic stops at its
// ends instead of wrapping round to the other sign.
TEST(CurrencyTest, ArithmeticStopsAtTheEndsOfTheRange) {
  constexpr Currency top{INT64_MAX}, bottom{INT64_MIN}, one{1};
  struct Case {
    const char* name;
    Currency got, expected;
  };
  // The 64-bit range has one more value below zero than above, so -bottom does not fit and becomes
  // top, one tick short of the true result. The ordinary row is 1200000 - 855500 + 5 = 344505.
  const Case cases[] = {
      {"top + 1", top + one, top},
      {"bottom - 1", bottom - one, bottom},
      {"bottom - top", bottom - top, bottom},
      {"top - bottom", top - bottom, top},
      {"-bottom", -bottom, top},
      {"top * 2", top * 2, top},
      {"bottom * 2", bottom * 2, bottom},
      {"top * -3", top * -3, bottom},
      {"ordinary", Currency{1200000} - Currency{855500} + Currency{5}, Currency{344505}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.ticks, c.expected.ticks) << c.name;
}

TEST(CurrencyTest, RejectsWhatIsNotAPlainAmount) {
  // 1.23456 has a fifth decimal and is not rounded. 922337203685477.5808 is one tick above the
  // top, although the same digits with a minus sign are the bottom and can be read.
  for (const char* text : {"", "   ", "-", ".", "1,234.00", "1.23456", "12a", "1e3", "$5", "1 000", "--1",
                           "922337203685477.5808", "99999999999999999999999", "1.2.3"}) {
    SCOPED_TRACE(text);
    Currency v{77};
    EXPECT_FALSE(TryStrToCurr(text, v));
    EXPECT_EQ(v.ticks, 77) << "a failed read leaves the value alone";
    EXPECT_THROW(StrToCurr(text), EConvertError);
  }
  try {
    StrToCurr("1,5");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1,5' is not a valid amount");
  }
}

TEST(CurrencyTest, WholeNumbersInTheThirtyTwoBitRange) {
  EXPECT_EQ(StrToInt32("42"), 42);
  // Blanks around the number are skipped, but one inside it, as in "1 2" below, makes it invalid.
  EXPECT_EQ(StrToInt32(" -2147483648 "), INT32_MIN);
  EXPECT_EQ(StrToInt32("2147483647"), INT32_MAX);
  for (const char* text : {"2147483648", "1.0", "", "x1", "1 2"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToInt32(text), EConvertError);
  }
}

TEST(CurrencyTest, ArithmeticAndText) {
  const Currency net = StrToCurr("120.00") - StrToCurr("85.55");
  EXPECT_EQ(CurrToStr(net), "34.4500");
  EXPECT_EQ(CurrToStr(Currency::FromTicks(-1)), "-0.0001");
  // The fraction is cut off towards zero: -19, not -20.
  EXPECT_EQ(StrToCurr("-19.99").WholeUnits(), -19);
  EXPECT_EQ(CurrToStr(Currency::FromTicks(INT64_MIN)), "-922337203685477.5808");
}

TEST(CurrencyTest, FromRealRoundsToTheNearestTenThousandth) {
  struct Case {
    Extended value;
    std::int64_t ticks;
  };
  // Ties go to the even tick: 0.00005 is 0.5 ticks and gives 0, 0.00015 is 1.5 and gives 2. A
  // value that is not a number gives 0.
  const Case cases[] = {
      {0, 0},
      {1.5L, 15000},
      {-1.5L, -15000},
      {0.00005L, 0},       // half a tick: to even
      {0.00015L, 2},
      {-0.00015L, -2},
      {12.34567L, 123457},
      {0.0011L, 11},       // the zero marker
      {1e30L, INT64_MAX},
      {-1e30L, INT64_MIN},
      {std::numeric_limits<Extended>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Currency::FromExtended(c.value).ticks, c.ticks) << static_cast<double>(c.value);
  }
  const Currency a = Currency::FromExtended(85.55L);
  EXPECT_EQ(a.ToExtended(), 85.55L);
  EXPECT_EQ((-a).ticks, -855500);
  EXPECT_EQ((a * 3).ticks, 2566500);
}

}  // namespace currencytest_cpp
}  // namespace ovix
