#include <gtest/gtest.h>

#include "store/Rounding.h"

namespace ovix {
namespace {

TEST(RoundingMoney, TenThousandthsHalvesToEven) {
  struct Case {
    Extended in, out;
  };
  const Case cases[] = {{1.00005L, 1.0000L}, {1.00015L, 1.0002L}, {2.71828L, 2.7183L}, {-0.00005L, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(RoundToTenThousandths(c.in), c.out, 1e-12L) << static_cast<double>(c.in);
}

TEST(RoundingMoney, CutToCentsDropsTheFractionOfACentButNotBinaryNoise) {
  struct Case {
    Extended in, out;
  };
  const Case cases[] = {{295.425L, 295.42L}, {295.4L, 295.40L}, {0.29L, 0.29L},  // 0.29 x 100 is 28.999...
                        {450.015L, 450.01L}, {6209.9999L, 6209.99L}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(CutToCents(c.in), c.out, 1e-12L) << static_cast<double>(c.in);
}

TEST(RoundingMoney, NearestCentHalvesToEven) {
  struct Case {
    Extended in, out;
  };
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
