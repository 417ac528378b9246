#include <gtest/gtest.h>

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

TEST(CurrencyTest, RejectsWhatIsNotAPlainAmount) {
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
  EXPECT_EQ(StrToCurr("-19.99").WholeUnits(), -19);
  EXPECT_EQ(CurrToStr(Currency::FromTicks(INT64_MIN)), "-922337203685477.5808");
}

}  // namespace currencytest_cpp
}  // namespace ovix
