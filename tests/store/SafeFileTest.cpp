#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "store/SafeFile.h"
#include "support/TestFolder.h"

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
    dir_ = testing::FreshTestFolder("safefile");
  }
  void TearDown() override {
    SetFileWriteFunction(nullptr);
    SetFileLinkFunction(nullptr);
    SetFileSyncFunction(nullptr);
    SetFileReadFunction(nullptr);
    SetBackupNamingHook(nullptr);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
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

// The return and its backup are the user's alone (0600) under any file-creation mask,
// whatever rights the file had before: a file that was readable by others (0644: copied
// in, or saved by an earlier version) keeps that wider mode neither under its own name nor
// as the backup, whether the backup is a second name of the old file or a copy of it.
TEST_F(SafeFileTest, TheFileAndItsBackupAreTheUsersAloneUnderEitherMask) {
  const auto modeOf = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    for (const bool links : {true, false}) {
      SCOPED_TRACE(std::string("mask 0") + std::to_string(mask / 8) + std::to_string(mask % 8) +
                   (links ? ", the backup a second name" : ", the backup a copy"));
      const mode_t before = ::umask(mask);
      SetFileLinkFunction(links ? FileLinkFunction() : [](const char*, const char*) {
        errno = EPERM;
        return -1;
      });
      fs::remove(file);
      fs::remove(backup);
      WriteFileReplacing(file, Bytes("old"), backup);
      ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
      WriteFileReplacing(file, Bytes("new"), backup);
      EXPECT_EQ(Text(backup), "old");
      EXPECT_EQ(modeOf(file), 0600u);
      EXPECT_EQ(modeOf(backup), 0600u);
      ::umask(before);
    }
  }
}

// A crash part-way through a save leaves a temporary file; the next save of that file
// removes it, however young it is, and only files of the program's own temporary name
// pattern go. A temporary file that a write still holds (in this run or another) stays,
// however old it looks.
TEST_F(SafeFileTest, TheNextSaveRemovesStaleTemporariesOfThatFileOnly) {
  struct Case {
    const char* name;
    bool old;
    bool held;  // by a write still running
    bool removed;
  };
  const Case cases[] = {
      {"R.TAX.ovixtmp.AbC123", true, false, true},
      {"R.TAX.ovixtmp.AbC125", false, false, true},  // a crash a moment ago
      {"R.BAK.ovixtmp.9zZ0aq", true, false, true},   // the backup's own
      {"R.TAX.ovixtmp.AbC124", true, true, false},   // a write still running
      {"R.TAX.ovixtmp.AbC12", true, false, false},
      {"R.TAX.ovixtmp.AbC1234", true, false, false},
      {"R.TAX.ovixtmp.AbC_23", true, false, false},
      {"R.TAX.AbC123", true, false, false},
      {"OTHER.TAX.ovixtmp.AbC123", true, false, false},
      {"notes.txt", true, false, false},
  };
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  std::vector<int> holding;
  for (const Case& c : cases) {
    WriteFileReplacing(Path(c.name), Bytes("left behind"));
    if (c.old) fs::last_write_time(Path(c.name), old);
    if (c.held) {
      const int fd = ::open(Path(c.name).c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      holding.push_back(fd);
    }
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
  // Once its write has ended, the next save clears it.
  for (const int fd : holding) ::close(fd);
  WriteFileReplacing(Path("R.TAX"), Bytes("saved again"), Path("R.BAK"));
  EXPECT_FALSE(fs::exists(Path("R.TAX.ovixtmp.AbC124")));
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

// Two writers of one return can leave the backup as a second name of the file itself;
// making the backup then must not leave its temporary name behind.
TEST_F(SafeFileTest, ABackupThatIsAlreadyTheFileLeavesNoTemporary) {
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  WriteFileReplacing(file, Bytes("first"));
  fs::create_hard_link(file, backup);
  WriteFileReplacing(file, Bytes("second"), backup);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
  EXPECT_EQ(Text(file), "second");
  EXPECT_EQ(Text(backup), "first");
}

// Two saves of one return at the same moment (two windows, two runs). The other save can
// rename its new file into place after this one took hold of the old file and before it
// made the backup's second name; and before that second name has the backup's name, a
// clearing of stale temporaries (a third save, the return opened) can run, or, where the
// file system keeps no locks, take the second name by the old file's age. Neither save
// fails: the return is this save's, the backup the complete file it replaced, and no
// temporary stays.
TEST_F(SafeFileTest, TwoSavesOfOneFileAtOnceBothSucceedAndTheBackupStands) {
  enum class Between { nothing, aClearing, aClearingWithoutLocks };
  struct Case {
    const char* name;
    bool otherSavesFirst;  // between the hold on the old file and the link
    Between beforeNaming;  // of the second name
    const char* backup;
  };
  const Case cases[] = {
      {"the other save, then a clearing", true, Between::aClearing, "theirs"},
      {"the other save alone", true, Between::nothing, "theirs"},
      {"the other save, then a clearing without locks", true, Between::aClearingWithoutLocks, "theirs"},
      {"a clearing without locks alone", false, Between::aClearingWithoutLocks, "old"},
      {"a clearing alone", false, Between::aClearing, "old"},
  };
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileReplacing(file, Bytes("older"), backup);
    WriteFileReplacing(file, Bytes("old"), backup);
    bool otherSaving = false, otherSaved = false, cleared = false;
    SetFileLinkFunction([&](const char* from, const char* to) {
      if (c.otherSavesFirst && !otherSaved) {
        otherSaved = otherSaving = true;
        WriteFileReplacing(file, Bytes("theirs"), backup);
        otherSaving = false;
      }
      return ::link(from, to);
    });
    SetBackupNamingHook([&](const std::string& secondName) {
      if (otherSaving || std::exchange(cleared, true)) return;
      if (c.beforeNaming == Between::aClearing) RemoveStaleTemporaries(file, backup);
      // Without locks a clearing goes by age, and the second name has the old file's.
      if (c.beforeNaming == Between::aClearingWithoutLocks) fs::remove(secondName);
    });
    try {
      WriteFileReplacing(file, Bytes("mine"), backup);
    } catch (const EFileError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(otherSaved, c.otherSavesFirst);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(Text(file), "mine");
    EXPECT_EQ(Text(backup), c.backup);
    EXPECT_EQ(Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
    SetFileLinkFunction(nullptr);
    SetBackupNamingHook(nullptr);
  }
}

// The new name must reach the disk: the folder is flushed once the file is renamed into
// place, after the file's own content was flushed.
TEST_F(SafeFileTest, TheFolderIsFlushedAfterTheRename) {
  const std::string file = Path("R.TAX");
  WriteFileReplacing(file, Bytes("old"));
  std::vector<std::pair<std::string, std::string>> flushed;  // what, and the file's content then
  SetFileSyncFunction([&](int fd) {
    flushed.emplace_back(DescriptorPath(fd), Text(file));
    return ::fsync(fd);
  });
  WriteFileReplacing(file, Bytes("new"), Path("R.BAK"));
  ASSERT_EQ(flushed.size(), 2u);
  EXPECT_NE(flushed[0].first.find("R.TAX.ovixtmp."), std::string::npos) << flushed[0].first;
  EXPECT_EQ(flushed[0].second, "old");
  EXPECT_EQ(fs::path(flushed[1].first), fs::canonical(dir_));
  EXPECT_EQ(flushed[1].second, "new");
}

// A name that is not a plain file is refused with a message that says what it is, at
// once: opening a pipe would wait for a writer for ever.
TEST_F(SafeFileTest, WhatIsNotAPlainFileIsRefusedWithoutWaiting) {
  fs::create_directory(Path("FOLDER.TAX"));
  ASSERT_EQ(::mkfifo(Path("PIPE.TAX").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = Path("SOCKET.TAX");
  // A socket's address holds 107 characters: it is bound through a descriptor of the
  // folder, however deep the build folder lies.
  const int folder = ::open(dir_.c_str(), O_PATH | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const std::string bindPath = "/proc/self/fd/" + std::to_string(folder) + "/SOCKET.TAX";
  ASSERT_LT(bindPath.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, bindPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ::close(folder);
  WriteFileReplacing(Path("PLAIN.TAX"), Bytes("plain"));
  fs::create_symlink("PIPE.TAX", Path("LINK.TAX"));
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {Path("FOLDER.TAX"), "is a folder, not a file."}, {Path("PIPE.TAX"), "is a pipe, not a file."},
      {Path("LINK.TAX"), "is a pipe, not a file."},     {"/dev/null", "is a device, not a file."},
      {sockPath, "is a socket, not a file."},           {Path("NONE.TAX"), "does not exist."},
      {Path("PLAIN.TAX"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WhyNotAFile(c.path), c.why);
    if (c.why.empty()) {
      EXPECT_EQ(Text(c.path), "plain");
      continue;
    }
    try {
      ReadWholeFile(c.path, 1 << 20);
      ADD_FAILURE() << "read";
    } catch (const EFileError& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("Cannot open file \"" + c.path + "\". ", 0), 0u) << text;
      if (c.why != "does not exist.") { EXPECT_NE(text.find("It " + c.why), std::string::npos) << text; }
    }
  }
  // Nor is one replaced by a file: it stays what it was.
  for (const char* name : {"FOLDER.TAX", "PIPE.TAX"}) {
    SCOPED_TRACE(name);
    try {
      WriteFileReplacing(Path(name), Bytes("x"), ChangeFileExt(Path(name), ".BAK"));
      ADD_FAILURE() << "written";
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(" not a file."), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(fs::is_directory(Path("FOLDER.TAX")));
  EXPECT_TRUE(fs::is_fifo(Path("PIPE.TAX")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"FOLDER.TAX", "LINK.TAX", "PIPE.TAX", "PLAIN.TAX", "SOCKET.TAX"}));
  ::close(sock);
}

// A file larger than the limit is refused by its size, before a byte of it is read; one of
// the limit's size is read whole.
TEST_F(SafeFileTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
  std::size_t read = 0;
  SetFileReadFunction([&read](int fd, void* buffer, std::size_t size) -> long {
    const long n = static_cast<long>(::read(fd, buffer, size));
    if (n > 0) read += static_cast<std::size_t>(n);
    return n;
  });
  WriteFileReplacing(Path("TEN"), Bytes("0123456789"));
  EXPECT_EQ(ReadWholeFile(Path("TEN"), 10), Bytes("0123456789"));
  EXPECT_EQ(read, 10u);
  read = 0;
  try {
    ReadWholeFile(Path("TEN"), 9);
    ADD_FAILURE() << "read";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "The file \"" + Path("TEN") + "\" is too large.");
  }
  EXPECT_EQ(read, 0u) << "bytes read before the refusal";
}

// A file the user made read-only is not replaced: the write says so and leaves the file,
// its backup and the folder as they were.
TEST_F(SafeFileTest, AReadOnlyFileIsNotReplaced) {
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  WriteFileReplacing(file, Bytes("first"));
  WriteFileReplacing(file, Bytes("second"), backup);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    WriteFileReplacing(file, Bytes("third"), backup);
    ADD_FAILURE() << "written";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + file + "\". The file is read-only.");
  }
  EXPECT_EQ(Text(file), "second");
  EXPECT_EQ(Text(backup), "first");
  EXPECT_EQ(Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
  // Made writable again, it is saved as before.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  WriteFileReplacing(file, Bytes("third"), backup);
  EXPECT_EQ(Text(file), "third");
}

// Beyond the process's file-size limit a write fails with an error instead of the
// system ending the program: the old file and its backup stay, nothing is left behind.
// Run in a child process, whose limit and signals are its own.
TEST_F(SafeFileTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  const std::string file = Path("R.TAX"), backup = Path("R.BAK");
  WriteFileReplacing(file, Bytes("first"));
  WriteFileReplacing(file, Bytes("second"), backup);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileReplacing(file, std::vector<std::uint8_t>(100000, 'x'), backup);
    } catch (const EFileError& e) {
      ::_exit(std::string(e.what()).find("File too large") != std::string::npos ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Text(file), "second");
  EXPECT_EQ(Text(backup), "first");
  EXPECT_EQ(Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
}

// The program starts with core dumps off, on a system that allows them (the child raises
// its limit as far as the system lets it first): both limits of the core file are 0, so
// nothing can raise them again, and a crash leaves no core file holding the return. The
// rest of what the start sets for the process comes with it.
TEST_F(SafeFileTest, TheProgramStartsWithCoreDumpsOff) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(dir_.c_str()) != 0) ::_exit(10);
    rlimit limit{};
    ::getrlimit(RLIMIT_CORE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_CORE, &limit) != 0 || limit.rlim_cur == 0) ::_exit(3);  // no system to show it on
    SetUpProcess();
    ::getrlimit(RLIMIT_CORE, &limit);
    if (limit.rlim_cur != 0 || limit.rlim_max != 0) ::_exit(4);
    limit.rlim_cur = 1 << 20;
    if (::setrlimit(RLIMIT_CORE, &limit) == 0) ::_exit(5);
    const mode_t mask = ::umask(0);
    if (mask != 077) ::_exit(6);
    struct sigaction fileSize {};
    if (::sigaction(SIGXFSZ, nullptr, &fileSize) != 0 || fileSize.sa_handler != SIG_IGN) ::_exit(7);
    // The return in memory, and a crash.
    const std::string tfn = "123 456 782";
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
    (void)tfn;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "this system allows no core dumps at all";
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  for (const auto& e : fs::directory_iterator(dir_)) ADD_FAILURE() << "left " << e.path().filename();
}

// Work files are written as texts, with a failure told as a message: the new bytes, every
// one of them (line ends and zero bytes too), replace the old ones in a file only the user
// may read, and nothing is left beside it; a folder that is not there is an error and
// is not made.
TEST_F(SafeFileTest, ATextIsWrittenWholeOrTheFailureToldAsAMessage) {
  const std::string path = Path("out.txt");
  WriteFileReplacing(path, Bytes("old contents"));
  const std::string text("new\r\n\0bytes", 12);
  std::string error;
  ASSERT_TRUE(WriteFileReplacing(path, std::string_view(text), error)) << error;
  EXPECT_EQ(Text(path), text);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});

  EXPECT_FALSE(WriteFileReplacing(Path("missing/out.txt"), "x", error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(fs::exists(Path("missing")));
}

}  // namespace safefiletest_cpp
}  // namespace ovix
