#include "store/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

#include "platform/FileKind.h"

namespace ovix {

namespace safefile_cpp {

// The temporary files of a write are named after the file they replace: the name, this
// marker and six characters that mkstemp chooses. The write holds a lock on its temporary
// file from the moment it is made until it has its final name (or is gone), so a temporary
// file that nobody holds is what a write that ended without finishing (a crash, kill -9)
// left: the lock goes with the process that held it.
constexpr const char* kTemporaryMarker = ".ovixtmp.";
constexpr std::size_t kRandomLength = 6;
// Where the file system keeps no locks, a temporary file this old belongs to no save still
// running.
constexpr std::time_t kStaleSeconds = 60;
constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryAttempts = 8;

FileWriteFunction& WriteFn() {
  static FileWriteFunction fn;
  return fn;
}

FileReadFunction& ReadFn() {
  static FileReadFunction fn;
  return fn;
}

FileLinkFunction& LinkFn() {
  static FileLinkFunction fn;
  return fn;
}

FileSyncFunction& SyncFn() {
  static FileSyncFunction fn;
  return fn;
}

BackupNamingHook& NamingHook() {
  static BackupNamingHook fn;
  return fn;
}

int Sync(int fd) {
  if (const FileSyncFunction& fn = SyncFn()) return fn(fd);
  return ::fsync(fd);
}

long SystemWrite(int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

std::string ErrorText(int err) { return std::strerror(err); }

std::string CannotWrite(const std::string& path, int err) {
  return "Cannot write file \"" + path + "\". " + ErrorText(err);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes everything or gives the errno of the failure.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  const FileWriteFunction& fn = WriteFn();
  while (size > 0) {
    errno = 0;
    const long n = fn ? fn(fd, data, size) : SystemWrite(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errno != 0 ? errno : ENOSPC;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int Link(const std::string& from, const std::string& to) {
  if (const FileLinkFunction& fn = LinkFn()) return fn(from.c_str(), to.c_str());
  return ::link(from.c_str(), to.c_str());
}

// The file a path names once its symbolic links are followed (the path itself when it is
// not a link, or when it names nothing yet). A chain of links that does not end raises.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
    if (n <= 0) return current;
    target[n] = '\0';
    const std::string next(target);
    current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
  }
  throw EFileError("Cannot write file \"" + path + "\". It is a link that leads round in a circle.");
}

// Whether the name still names the file open at `fd`.
bool StillNamed(int fd, const std::string& name) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// A lock on an open file without waiting: 0 once held, else the errno (EWOULDBLOCK while
// another holds it).
int LockWithoutWaiting(int fd, int kind) {
  while (::flock(fd, kind | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// An open file descriptor, closed (and its lock let go) when it goes.
class HeldFile {
 public:
  HeldFile() = default;
  HeldFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  HeldFile(HeldFile&& other) noexcept : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)) {}
  HeldFile& operator=(HeldFile&& other) noexcept {
    std::swap(name_, other.name_);
    std::swap(fd_, other.fd_);
    return *this;
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { Close(); }
  const std::string& Name() const { return name_; }
  int Fd() const { return fd_; }
  // Closes the file; the errno of a failed close, else 0.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  std::string name_;
  int fd_ = -1;
};

// A temporary file beside `path`, open for writing and locked. A clearing of stale
// temporaries elsewhere that took the new file before its lock (it can only have removed
// it) makes another.
HeldFile MakeTemporary(const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    std::string tmp = path + kTemporaryMarker + std::string(kRandomLength, 'X');
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
      const int err = errno;
      throw EFileError("Cannot create file \"" + path + "\". " + ErrorText(err));
    }
    HeldFile file(std::move(tmp), fd);
    // A file system that keeps no locks leaves the file unlocked: the age of a temporary
    // file tells its clearing then.
    const int err = LockWithoutWaiting(fd, LOCK_EX);
    const bool named = StillNamed(fd, file.Name());
    if (err != EWOULDBLOCK && named) return file;
    if (named) ::unlink(file.Name().c_str());
    if (attempt + 1 == kTemporaryAttempts) {
      throw EFileError("Cannot create file \"" + path + "\". Its temporary files are being removed as they are made.");
    }
  }
}

// Writes `data` into a new temporary file beside `path`, flushed to disk; gives the file,
// still open and locked until the caller has given it its final name.
HeldFile WriteTemporary(const std::string& path, const std::vector<std::uint8_t>& data) {
  HeldFile tmp = MakeTemporary(path);
  int err = WriteAll(tmp.Fd(), data.data(), data.size());
  if (err == 0 && Sync(tmp.Fd()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.Name().c_str());
    throw EFileError(CannotWrite(path, err));
  }
  return tmp;
}

// Gives the temporary file `tmp` the name `path`: 0, or the errno of a failure, after
// which the temporary name is gone.
int RenameInto(const std::string& tmp, const std::string& path) {
  if (::rename(tmp.c_str(), path.c_str()) == 0) return 0;
  const int err = errno;
  ::unlink(tmp.c_str());
  return err;
}

void RenameOver(const std::string& tmp, const std::string& path) {
  if (const int err = RenameInto(tmp, path)) throw EFileError(CannotWrite(path, err));
}

// Flushes a folder's entries (a rename in it) to disk. The file itself is complete
// whatever happens here, so a folder that cannot be flushed is no failure of the write.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd);
  ::close(fd);
}

// What a file-system object is when it is not a plain file, as the end of a sentence.
std::string KindText(mode_t mode) { return platform::NotAPlainFileText(mode); }

// Refuses to replace what the user made read-only, or what is not a plain file.
void CheckReplaceable(const std::string& path) {
  if (const std::string kind = NotAPlainFile(path); !kind.empty()) {
    throw EFileError("Cannot write file \"" + path + "\". It " + kind);
  }
  if (IsReadOnlyFile(path)) throw EFileError("Cannot write file \"" + path + "\". The file is read-only.");
}

// Makes `backup` hold the current content of `path`: a second name for the same file
// where the file system allows it, else a copy written safely. Either way the new backup
// is complete before it replaces the old one, so a failure keeps the old backup, and it is
// the user's alone (0600) as the new file is, whatever rights the old file had.
void KeepBackup(const std::string& path, const std::string& backup) {
  // The second name is made under a fresh temporary name (link refuses a name that
  // exists), then renamed over the old backup. Until then the file is held with a shared
  // lock, so that a clearing of stale temporaries takes the second name for a live one
  // (other saves of the same file share the lock). The link is made by name: when another
  // save renamed its new file over `path` after the hold, the second name is of a file
  // this save does not hold, which a clearing may take at any moment. That name goes, and
  // the file now at `path` is held and linked in its place: the file this save replaces.
  // A second name taken all the same (where the file system keeps no locks a clearing
  // goes by age, and the second name has the old file's) is made again.
  static std::mt19937 names(std::random_device{}());
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const HeldFile old(path, ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (old.Fd() >= 0) LockWithoutWaiting(old.Fd(), LOCK_SH);
    std::string tmp = backup + kTemporaryMarker;
    for (std::size_t i = 0; i < kRandomLength; ++i) tmp += kChars[names() % (sizeof kChars - 1)];
    if (Link(path, tmp) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    // A file the user may not read can be neither held nor checked: its second name stands.
    if (old.Fd() >= 0 && !StillNamed(old.Fd(), tmp)) {
      ::unlink(tmp.c_str());
      continue;
    }
    // The old file is the backup from now on: the new file replaces it under its name.
    // A file whose rights the user cannot change (another's) is copied instead.
    if (::chmod(tmp.c_str(), 0600) != 0) {
      const int err = errno;
      ::unlink(tmp.c_str());
      if (err == ENOENT) continue;
      break;
    }
    if (const BackupNamingHook& hook = NamingHook()) hook(tmp);
    const int err = RenameInto(tmp, backup);
    if (err == ENOENT) continue;
    if (err != 0) throw EFileError(CannotWrite(backup, err));
    // When the backup already was this very file (two writers of one return), the
    // rename did nothing and the second name is still there.
    ::unlink(tmp.c_str());
    return;
  }
  const HeldFile copy = WriteTemporary(backup, ReadWholeFile(path, static_cast<std::size_t>(1) << 30));
  RenameOver(copy.Name(), backup);
}

// A temporary name of this program's writes: some file's name, the marker and six letters
// or digits. With `files` given, only one of those files'.
bool IsTemporaryName(const std::string& name, const std::vector<std::string>& files) {
  const std::size_t marker = std::strlen(kTemporaryMarker);
  if (name.size() <= marker + kRandomLength) return false;
  const std::size_t at = name.size() - kRandomLength - marker;
  if (name.compare(at, marker, kTemporaryMarker) != 0) return false;
  if (!files.empty() && std::none_of(files.begin(), files.end(), [&](const std::string& file) {
        return file.size() == at && name.compare(0, at, file) == 0;
      })) {
    return false;
  }
  if (at == 0) return false;
  for (std::size_t i = at + marker; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes a temporary file of ours that no write holds any longer.
void RemoveIfStale(const std::string& full, const struct stat& st, std::time_t now) {
  const HeldFile file(full, ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Fd() < 0) return;
  const int err = LockWithoutWaiting(file.Fd(), LOCK_EX);
  if (err == EWOULDBLOCK) return;  // a write still running holds it
  // Without locks on this file system, only its age tells.
  if (err != 0 && now - st.st_mtime < kStaleSeconds) return;
  if (StillNamed(file.Fd(), full)) ::unlink(full.c_str());
}

// Removes the stale temporaries of `files` (any file's when empty) in `folder`.
void RemoveStale(const std::string& folder, const std::vector<std::string>& files) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (!IsTemporaryName(entry, files)) continue;
    const std::string full = folder + "/" + entry;
    struct stat st {};
    // Only our own plain files.
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    RemoveIfStale(full, st, now);
  }
  ::closedir(dir);
}

}  // namespace safefile_cpp

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize) {
  using safefile_cpp::ErrorText;
  // A pipe or a device is refused before it is opened (opening a pipe waits for a writer);
  // the check on the open file covers a name that changed in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw EFileError("Cannot open file \"" + path + "\". It " + safefile_cpp::KindText(st.st_mode));
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    throw EFileError("Cannot open file \"" + path + "\". " + ErrorText(err));
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw EFileError("Cannot open file \"" + path + "\". " + ErrorText(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EFileError("Cannot open file \"" + path + "\". It " + safefile_cpp::KindText(st.st_mode));
  }
  // A file larger than the limit is refused by its size, before anything is read (a file
  // that grows while it is read is refused when it passes the limit).
  if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    throw EFileError("The file \"" + path + "\" is too large.");
  }
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  const FileReadFunction& readFn = safefile_cpp::ReadFn();
  std::uint8_t buf[65536];
  for (;;) {
    const long n = readFn ? readFn(fd, buf, sizeof buf) : static_cast<long>(::read(fd, buf, sizeof buf));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw EFileError("Cannot read file \"" + path + "\". " + ErrorText(err));
    }
    if (n == 0) break;
    if (data.size() + static_cast<std::size_t>(n) > maxSize) {
      ::close(fd);
      throw EFileError("The file \"" + path + "\" is too large.");
    }
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  return data;
}

std::string NotAPlainFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? safefile_cpp::KindText(st.st_mode) : std::string();
}

bool FileLargerThan(const std::string& path, std::uintmax_t limit) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > limit;
}

std::string WhyNotAFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    return err == ENOENT || err == ENOTDIR ? "does not exist." : "cannot be read. " + safefile_cpp::ErrorText(err);
  }
  return safefile_cpp::KindText(st.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The permission bits say it even to a user whom the system lets write anything.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

void IgnoreFileSizeSignal() {
  static const bool ignored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

void MakeCreatedFilesPrivate() { ::umask(077); }

void TurnCoreDumpsOff() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

void SetUpProcess() {
  TurnCoreDumpsOff();
  IgnoreFileSizeSignal();
  MakeCreatedFilesPrivate();
}

void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& data,
                        const std::string& backupPath) {
  using namespace safefile_cpp;
  // A file reached through a symbolic link is replaced where it lives; the link stays.
  const std::string target = FollowLinks(path);
  const bool backup = !backupPath.empty() && backupPath != path && backupPath != target;
  IgnoreFileSizeSignal();
  CheckReplaceable(target);
  RemoveStaleTemporaries(target, backup ? backupPath : std::string());
  HeldFile tmp = WriteTemporary(target, data);
  try {
    if (backup && FileExists(target)) KeepBackup(target, backupPath);
  } catch (...) {
    ::unlink(tmp.Name().c_str());
    throw;
  }
  RenameOver(tmp.Name(), target);
  tmp.Close();
  SyncFolder(FolderOf(target));
  if (backup && FolderOf(backupPath) != FolderOf(target)) SyncFolder(FolderOf(backupPath));
}

void RemoveStaleTemporaries(const std::string& path, const std::string& backupPath) {
  using namespace safefile_cpp;
  std::string target = path;
  try {
    target = FollowLinks(path);
  } catch (const EFileError&) {
    // A link round in a circle: nothing of ours is beside what it does not lead to.
  }
  const std::string folder = FolderOf(target);
  std::vector<std::string> names = {NameOf(target)};
  const bool backup = !backupPath.empty() && backupPath != path && backupPath != target;
  if (backup && FolderOf(backupPath) == folder) names.push_back(NameOf(backupPath));
  RemoveStale(folder, names);
  if (backup && FolderOf(backupPath) != folder) RemoveStale(FolderOf(backupPath), {NameOf(backupPath)});
}

void RemoveStaleTemporariesIn(const std::string& folder) { safefile_cpp::RemoveStale(folder, {}); }

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
  return path.substr(0, dot) + ext;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& error) {
  try {
    WriteFileReplacing(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return true;
  } catch (const EFileError& e) {
    error = e.what();
    return false;
  }
}

void SetFileWriteFunction(FileWriteFunction fn) { safefile_cpp::WriteFn() = std::move(fn); }
void SetFileReadFunction(FileReadFunction fn) { safefile_cpp::ReadFn() = std::move(fn); }

void SetFileLinkFunction(FileLinkFunction fn) { safefile_cpp::LinkFn() = std::move(fn); }

void SetFileSyncFunction(FileSyncFunction fn) { safefile_cpp::SyncFn() = std::move(fn); }

void SetBackupNamingHook(BackupNamingHook fn) { safefile_cpp::NamingHook() = std::move(fn); }

}  // namespace ovix
