#pragma once
// Reading and writing whole files so that a failure never loses the last good copy: the
// new content goes to a temporary file beside the target, is flushed to disk and then
// renamed over the target; the backup copy is made only after the new file is complete.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ovix {

// A file could not be read or written; the message says which and why.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file; raises EFileError when it cannot be read or is larger than maxSize.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize);

// Replaces `path` with `data` (see above). With a backup path (not the target itself), a
// file already at `path` is kept under that name, replacing an older backup. Raises
// EFileError; the file at `path` is then untouched.
void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& data,
                        const std::string& backupPath = {});

// The name with its extension (from the last '.' of the last path part) replaced; ext
// includes the dot.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
bool FileExists(const std::string& path);

// The primitive that writes to an open file descriptor; tests install one that fails.
// Returns the bytes written or -1 (errno set). nullptr restores the system's write.
using FileWriteFunction = std::function<long(int fd, const void* data, std::size_t size)>;
void SetFileWriteFunction(FileWriteFunction fn);

}  // namespace ovix
