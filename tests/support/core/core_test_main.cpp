// Test main of the core tests: every return a test saves is held to the kinds of value the
// program writes in its fields.
#include <gtest/gtest.h>

#include "support/SavedKindsWatch.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ovix::testing::WatchSavedKinds();
  return RUN_ALL_TESTS();
}
