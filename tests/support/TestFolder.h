#pragma once
// A folder of the running test's own under the build tree's tests folder, made empty: named
// after the kind of test, the test and the process, so that two runs of the suite at once
// (or two copies of one test) never work in one folder. The fixture removes it when done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ovix::testing {

inline std::filesystem::path FreshTestFolder(const std::string& kind) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? test->name() : "outside-a-test";
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  const std::filesystem::path folder =
      std::filesystem::path(OVIX_TEST_BINARY_DIR) / kind / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace ovix::testing
