#include "store/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ovix {

namespace safefile_cpp {

FileWriteFunction& WriteFn() {
  static FileWriteFunction fn;
  return fn;
}

long SystemWrite(int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

std::string ErrorText(int err) { return std::strerror(err); }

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

// Makes `backup` hold the current content of `path`: a second name for the same file
// where the file system allows it, else a copy written safely.
void KeepBackup(const std::string& path, const std::string& backup) {
  ::unlink(backup.c_str());
  if (::link(path.c_str(), backup.c_str()) == 0) return;
  std::vector<std::uint8_t> old = ReadWholeFile(path, static_cast<std::size_t>(1) << 30);
  WriteFileReplacing(backup, old);
}

}  // namespace safefile_cpp

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    throw EFileError("Cannot open file \"" + path + "\". " + safefile_cpp::ErrorText(err));
  }
  std::vector<std::uint8_t> data;
  std::uint8_t buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw EFileError("Cannot read file \"" + path + "\". " + safefile_cpp::ErrorText(err));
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

void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& data,
                        const std::string& backupPath) {
  using namespace safefile_cpp;
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    const int err = errno;
    throw EFileError("Cannot create file \"" + path + "\". " + ErrorText(err));
  }
  int err = WriteAll(fd, data.data(), data.size());
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    throw EFileError("Cannot write file \"" + path + "\". " + ErrorText(err));
  }
  try {
    if (!backupPath.empty() && backupPath != path && FileExists(path)) KeepBackup(path, backupPath);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    throw EFileError("Cannot write file \"" + path + "\". " + ErrorText(e));
  }
}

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

void SetFileWriteFunction(FileWriteFunction fn) { safefile_cpp::WriteFn() = std::move(fn); }

}  // namespace ovix
