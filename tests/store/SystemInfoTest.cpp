/*
 * Checks how a kernel release text is split into version numbers, and that the running machine
 * reports a version, a name and some memory.
 */
#include "store/SystemInfo.h"

#include <gtest/gtest.h>

namespace ovix {
namespace {

TEST(SystemInfoTest, KernelReleasesSplitIntoThreeNumbers) {
  struct Case {
    const char* release;
    bool known;
    int major, minor, build;
  };
  // Parts that are missing count as 0 and a fourth number is dropped. The text must begin with a
  // digit to be known at all.
  const Case cases[] = {
      {"6.1.0-18-amd64", true, 6, 1, 0},
      {"5.15.153.1-microsoft-standard-WSL2", true, 5, 15, 153},
      {"4.19", true, 4, 19, 0},
      {"3", true, 3, 0, 0},
      {"", false, 0, 0, 0},
      {"linux-6.1", false, 0, 0, 0},
      {"99999999999999.2.3", true, 999999999, 2, 3},  // absurd lengths are bounded, not overflowed
  };
  for (const auto& c : cases) {
    const TSystemVersion v = ParseKernelRelease(c.release);
    EXPECT_EQ(v.known, c.known) << c.release;
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
    EXPECT_EQ(v.build, c.build) << c.release;
  }
}

TEST(SystemInfoTest, TheRunningSystemIsKnown) {
  const TSystemVersion v = ReadSystemVersion();
  EXPECT_TRUE(v.known);
  EXPECT_FALSE(v.name.empty());
  // Real values differ between machines, so only their presence is checked.
  EXPECT_GT(ReadPhysicalMemory(), 0u);
}

}  // namespace
}  // namespace ovix
