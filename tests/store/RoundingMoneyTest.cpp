/*
 * Checks the rounding helpers for money against expected results. The whole-number functions are
 * compared with the standard library over fixed edge values and a repeatable random set, under
 * each of the four floating-point rounding modes. The helpers for cents, ten-thousandths and
 * ceilings run through short tables of decimal cases in the default mode, so the first test has to
 * put that mode back.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "store/Rounding.h"

namespace ovix {
namespace {

// Round takes whole numbers to the nearest, halves to even, and Trunc cuts toward zero, in
// whatever rounding mode the machine is left in; beyond the 64-bit range both saturate and
// NaN gives 0.
TEST(RoundingMoney, RoundAndTruncInEveryRoundingMode) {
  std::vector<Extended> values = {0,     -0.0L, 0.5L,   -0.5L,   1.5L,         2.5L,         -2.5L,        -3.5L,
                                  0.49999999999999999L, -0.50000000000000001L, 7.0L,         -7.0L,
                                  4.0e18L - 0.5L,        -4.0e18L + 0.5L,       4.0e18L + 1,  -4.0e18L - 1,
                                  4611686018427387903.5L, 9.3e18L,             -9.3e18L};
  std::mt19937_64 random(20);
  for (int i = 0; i < 20000; ++i) {
    // The shift of 0 to 59 bits spreads the sizes from a few units up to the full 64 bits.
    const auto units = static_cast<Extended>(static_cast<std::int64_t>(random() >> (random() % 60)));
    const Extended v = (i % 2 ? -units : units) / static_cast<Extended>(1 << (random() % 4));
    values.push_back(v);
    // The neighbour one step nearer zero shows up a tie taken too early: 3.5 gives 4, but the
    // value just below it gives 3.
    values.push_back(std::nextafter(v, 0.0L));
  }
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    for (Extended v : values) {
      // nearbyint follows the current mode, so the expected value is worked out in
      // round-to-nearest, which takes halves to even.
      std::fesetround(FE_TONEAREST);
      const Extended nearest = std::nearbyint(v);
      // The bound is 2^63. It is tested before the cast, because converting a value outside the
      // 64-bit range is undefined.
      const std::int64_t expected = nearest >= 9.2233720368547758e18L    ? std::numeric_limits<std::int64_t>::max()
                                    : nearest <= -9.2233720368547758e18L ? std::numeric_limits<std::int64_t>::min()
                                                                         : static_cast<std::int64_t>(nearest);
      std::fesetround(mode);
      const std::int64_t got = Round(v);
      const std::int64_t cut = Trunc(v);
      // Restored before the assertions: a failed ASSERT leaves the test at once, and later tests
      // would inherit the mode.
      std::fesetround(FE_TONEAREST);
      ASSERT_EQ(got, expected) << "value " << static_cast<double>(v) << " mode " << mode;
      const Extended towardZero = std::trunc(v);
      ASSERT_EQ(cut, towardZero >= 9.2233720368547758e18L    ? std::numeric_limits<std::int64_t>::max()
                     : towardZero <= -9.2233720368547758e18L ? std::numeric_limits<std::int64_t>::min()
                                                             : static_cast<std::int64_t>(towardZero))
          << "Trunc of " << static_cast<double>(v) << " mode " << mode;
    }
  }
  EXPECT_EQ(Round(std::numeric_limits<Extended>::quiet_NaN()), 0);
  EXPECT_EQ(Trunc(std::numeric_limits<Extended>::quiet_NaN()), 0);
}

TEST(RoundingMoney, TenThousandthsHalvesToEven) {
  struct Case {
    Extended in, out;
  };
  // In ten-thousandths, 1.00005 is 10000.5 and goes to the even 10000, while 1.00015 is 10001.5
  // and goes to 10002.
  const Case cases[] = {{1.00005L, 1.0000L}, {1.00015L, 1.0002L}, {2.71828L, 2.7183L}, {-0.00005L, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(RoundToTenThousandths(c.in), c.out, 1e-12L) << static_cast<double>(c.in);
}

TEST(RoundingMoney, CutToCentsDropsTheFractionOfACentButNotBinaryNoise) {
  struct Case {
    Extended in, out;
  };
  // 6209.9999 is 620999.99 cents and must still lose its fraction, so any allowance for noise has
  // to stay below a hundredth of a cent here.
  const Case cases[] = {{295.425L, 295.42L}, {295.4L, 295.40L}, {0.29L, 0.29L},  // 0.29 x 100 is 28.999...
                        {450.015L, 450.01L}, {6209.9999L, 6209.99L}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(CutToCents(c.in), c.out, 1e-12L) << static_cast<double>(c.in);
}

TEST(RoundingMoney, NearestCentHalvesToEven) {
  struct Case {
    Extended in, out;
  };
  // 12.5 cents goes down to 12 and 13.5 up to 14, both even.
  const Case cases[] = {{302.4657L, 302.47L}, {0.125L, 0.12L}, {0.135L, 0.14L}, {600, 600}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(RoundToCentsEven(c.in), c.out, 1e-12L) << static_cast<double>(c.in);
}

TEST(RoundingMoney, CeilingMovesNegativeValuesTowardZero) {
  EXPECT_EQ(Ceiling(1599.0001L), 1600);
  EXPECT_EQ(Ceiling(1600), 1600);
  EXPECT_EQ(Ceiling(-4.38L), -4);
}

}  // namespace
}  // namespace ovix
