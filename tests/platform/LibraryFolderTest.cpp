#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/LibraryFolder.h"

namespace ovix::platform {
namespace libraryfoldertest_cpp {

namespace fs = std::filesystem;

// An installed program looks in its libraries folder beside bin; a program anywhere else
// (the build tree) in its own folder.
TEST(LibraryFolder, InstalledBesideTheProgramElseTheProgramsFolder) {
  const fs::path prefix = fs::temp_directory_path() / ("ovix-prefix-" + std::to_string(::getpid()));
  fs::create_directories(prefix / "bin");
  const std::string bin = (prefix / "bin").string();
  EXPECT_EQ(LibraryFolderFor(bin), bin + "/");
  fs::create_directories(prefix / "lib" / "ovix");
  EXPECT_EQ(LibraryFolderFor(bin + "/"), (prefix / "lib" / "ovix").string() + "/");
  SetLibraryFolder("/opt/elsewhere");
  EXPECT_EQ(LibraryFolder(), "/opt/elsewhere/");
  SetLibraryFolder({});
  fs::remove_all(prefix);
}

// The program's folder is the one the running program lies in, named with a trailing "/".
TEST(LibraryFolder, ProgramFolderHoldsTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  const fs::path self = fs::canonical("/proc/self/exe");
  EXPECT_TRUE(fs::equivalent(folder + self.filename().string(), self));
}

}  // namespace libraryfoldertest_cpp
}  // namespace ovix::platform
