#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "store/SafeFile.h"

namespace ovix {
namespace safefiletest_cpp {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Text(const fs::path& p) {
  const auto b = ReadWholeFile(p.string(), 1 << 20);
  return {b.begin(), b.end()};
}

// The name of the file an open descriptor writes to.
std::string DescriptorPath(int fd) {
  std::error_code ec;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(OVIX_TEST_BINARY_DIR) / "safefile" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SetFileWriteFunction(nullptr);
    SetFileLinkFunction(nullptr);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// Without hard links the backup is a copy; a copy that fails leaves the old backup whole.
TEST_F(SafeFileTest, ABackupIsReplacedOnlyOnceTheNewOneIsComplete) {
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  WriteFileReplacing(file, Bytes("first"), backup);
  WriteFileReplacing(file, Bytes("second"), backup);
  ASSERT_EQ(Text(backup), "first");

  SetFileLinkFunction([](const char*, const char*) {
    errno = EPERM;  // as a file system without hard links answers
    return -1;
  });
  SetFileWriteFunction([](int fd, const void* data, std::size_t size) -> long {
    if (DescriptorPath(fd).find("R.BAK") != std::string::npos) {
      errno = ENOSPC;
      return -1;
    }
    return static_cast<long>(::write(fd, data, size));
  });
  EXPECT_THROW(WriteFileReplacing(file, Bytes("third"), backup), EFileError);
  EXPECT_EQ(Text(file), "second");
  EXPECT_EQ(Text(backup), "first");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary stays";

  SetFileWriteFunction(nullptr);
  WriteFileReplacing(file, Bytes("third"), backup);
  EXPECT_EQ(Text(file), "third");
  EXPECT_EQ(Text(backup), "second");
}

// A crash part-way through a save leaves a temporary file; the next save of that file
// removes it, and only files of the program's own temporary name pattern go.
TEST_F(SafeFileTest, TheNextSaveRemovesStaleTemporariesOfThatFileOnly) {
  struct Case {
    const char* name;
    bool stale;
    bool removed;
  };
  const Case cases[] = {
      {"R.TAX.ovixtmp.AbC123", true, true},
      {"R.BAK.ovixtmp.9zZ0aq", true, true},  // the backup's own
      {"R.TAX.ovixtmp.AbC124", false, false},  // a write that may still be running
      {"R.TAX.ovixtmp.AbC12", true, false},
      {"R.TAX.ovixtmp.AbC1234", true, false},
      {"R.TAX.ovixtmp.AbC_23", true, false},
      {"R.TAX.AbC123", true, false},
      {"OTHER.TAX.ovixtmp.AbC123", true, false},
      {"notes.txt", true, false},
  };
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const Case& c : cases) {
    WriteFileReplacing(Path(c.name), Bytes("left behind"));
    if (c.stale) fs::last_write_time(Path(c.name), old);
  }
  fs::create_directory(Path("R.TAX.ovixtmp.Dir123"));  // not a file of ours
  fs::last_write_time(Path("R.TAX.ovixtmp.Dir123"), old);

  WriteFileReplacing(Path("R.TAX"), Bytes("saved"), Path("R.BAK"));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(Path(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(Path("R.TAX.ovixtmp.Dir123")));
  EXPECT_EQ(Text(Path("R.TAX")), "saved");

  // Start-up clears the stale temporaries of every file of the work folder.
  RemoveStaleTemporariesIn(dir_.string());
  EXPECT_FALSE(fs::exists(Path("OTHER.TAX.ovixtmp.AbC123")));
  EXPECT_TRUE(fs::exists(Path("R.TAX.ovixtmp.AbC124")));
  EXPECT_TRUE(fs::exists(Path("R.TAX.AbC123")));
}

// A return reached through a symbolic link: the save writes the file the link leads to and
// the link stays; the backup is a plain file with the previous content.
TEST_F(SafeFileTest, AFileBehindASymbolicLinkIsWrittenThrough) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "returns");
  const std::string link = Path("returns/MY.TAX"), backup = Path("returns/MY.BAK");
  WriteFileReplacing(Path("real/return.tax"), Bytes("before"));
  fs::create_symlink("../real/return.tax", link);

  WriteFileReplacing(link, Bytes("after"), backup);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Text(Path("real/return.tax")), "after");
  EXPECT_FALSE(fs::is_symlink(backup));
  EXPECT_EQ(Text(backup), "before");

  // A link whose file does not exist yet: the file is made where the link leads.
  fs::create_symlink("../real/new.tax", Path("returns/NEW.TAX"));
  WriteFileReplacing(Path("returns/NEW.TAX"), Bytes("new"), Path("returns/NEW.BAK"));
  EXPECT_EQ(Text(Path("real/new.tax")), "new");
  EXPECT_FALSE(fs::exists(Path("returns/NEW.BAK")));

  // Links that lead round in a circle are refused with a message that says so.
  fs::create_symlink("B.TAX", Path("returns/A.TAX"));
  fs::create_symlink("A.TAX", Path("returns/B.TAX"));
  try {
    WriteFileReplacing(Path("returns/A.TAX"), Bytes("x"), Path("returns/A.BAK"));
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("circle"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_symlink(Path("returns/A.TAX")));
  EXPECT_FALSE(fs::exists(Path("returns/A.BAK")));
}

}  // namespace safefiletest_cpp
}  // namespace ovix
