/*
 * Checks that the work folder is created or narrowed to owner-only access, and that a link or a
 * plain file in its place is refused. Each test points the process-wide setting at a path under
 * its own temporary root, then asks for the folder and inspects the disk.
 */
#include "platform/WorkFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ovix::platform {
namespace workfoldertest_cpp {

class WorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ovix-work-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // The setting outlives the test, so it is cleared here; the default-folder test depends on
    // that.
    SetWorkFolder({});
    std::filesystem::remove_all(root_);
  }
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself rather than its target. A missing path gives 0, which fails the
    // comparisons with 0700.
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
  }
  std::string root_;
};

TEST_F(WorkFolderTest, CreatesAPrivateFolder) {
  SetWorkFolder(root_ + "/a/b/work/");
  std::string error;
  EXPECT_EQ(WorkFolder(&error), root_ + "/a/b/work/") << error;
  EXPECT_EQ(Mode(root_ + "/a/b/work"), 0700u);
}

TEST_F(WorkFolderTest, NarrowsAnOpenFolder) {
  const std::string dir = root_ + "/work";
  ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
  // mkdir's mode is cut by the process's mask, so chmod sets the open mode for certain.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  SetWorkFolder(dir);
  EXPECT_EQ(WorkFolder(), dir + "/");
  EXPECT_EQ(Mode(dir), 0700u);
}

TEST_F(WorkFolderTest, RefusesWhatIsNotARealFolder) {
  const std::string target = root_ + "/elsewhere";
  ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(target.c_str(), (root_ + "/link").c_str()), 0);
  std::ofstream(root_ + "/file") << "x";
  for (const std::string name : {"/link", "/file"}) {
    SetWorkFolder(root_ + name);
    std::string error;
    EXPECT_EQ(WorkFolder(&error), "") << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST_F(WorkFolderTest, DefaultFolderIsUnderTheUsersStateFolder) {
  const char* old = std::getenv("XDG_STATE_HOME");
  // The value is copied because setenv may invalidate the pointer; afterwards old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("XDG_STATE_HOME", root_.c_str(), 1);
  EXPECT_EQ(WorkFolder(), root_ + "/ovix/work/");
  EXPECT_EQ(Mode(root_ + "/ovix/work"), 0700u);
  if (old) ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_STATE_HOME");
}

}  // namespace workfoldertest_cpp
}  // namespace ovix::platform
