#pragma once
// Reading and writing whole files so that a failure never loses the last good copy: the
// new content goes to a temporary file beside the target, is flushed to disk and then
// renamed over the target; the backup copy is made only after the new file is complete.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

// A file could not be read or written; the message says which and why.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file; raises EFileError when it cannot be read, is larger than maxSize (refused
// by its size, before it is read) or is not a plain file (a folder, a device, a pipe:
// refused without waiting on it).
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize);

// What `path` is when it names something other than a plain file, as the end of a
// sentence about it ("is a folder, not a file.", "is a pipe, not a file." and the like);
// empty for a plain file and for nothing. Symbolic links are followed.
std::string NotAPlainFile(const std::string& path);
// The same, and "does not exist." where nothing is: empty only for a plain file.
std::string WhyNotAFile(const std::string& path);
// A plain file that the user may not write (made read-only).
bool IsReadOnlyFile(const std::string& path);
// Whether the file at `path` is larger than `limit` bytes; false when its size cannot be told.
bool FileLargerThan(const std::string& path, std::uintmax_t limit);

// Replaces `path` with `data` (see above). With a backup path (not the target itself), a
// file already at `path` is kept under that name, replacing an older backup only once the
// new backup is complete. A `path` that is a symbolic link is written through: the file it
// leads to is replaced and the link stays. Stale temporary files of earlier writes of the
// file and its backup that never finished (a crash) are removed first. The folder is flushed after the rename, so
// the new name survives a power loss. A file the user made read-only, and anything that
// is not a plain file, is refused. Two writes of one file at the same moment (two windows,
// two runs) both succeed, and the backup is a complete earlier file. Raises
// EFileError; the file at `path` and the old backup are then untouched.
void WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& data,
                        const std::string& backupPath = {});
// The same without a backup, with the failure as a message instead of an exception: true
// once `path` holds `bytes`; otherwise false with the reason in `error` and `path` as it was.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& error);

// Removes the temporary files that writes of `path` (the file it leads to, through symbolic
// links) and of its backup `backupPath` left behind when they never finished (a crash,
// kill -9): only this program's own (the file's name, ".ovixtmp." and six letters or
// digits), plain files of the user, and only those that no write holds any longer. A
// write holds a lock on its temporary file until the file has its final name, in this
// window, another window or another run of the program alike; where the file system keeps
// no locks, a file last written a minute or more ago is taken for stale.
void RemoveStaleTemporaries(const std::string& path, const std::string& backupPath = {});
// The same for the temporary files of every file in a folder (the program's work folder
// at start-up).
void RemoveStaleTemporariesIn(const std::string& folder);

// A write beyond the process's file-size limit fails with an error (EFBIG) instead of
// ending the program: the signal the system sends for it is ignored from the first call on.
void IgnoreFileSizeSignal();

// Every file and folder the process creates from now on is the user's alone (the
// file-creation mask 077): the program's own, Qt's (the file dialog's history) and those of
// the libraries it loads. The start of the program sets it first; the explicit modes of
// the files the program writes stay as they are.
void MakeCreatedFilesPrivate();

// No core file is written when the program crashes: its memory holds the open return (the
// tax file number, the bank account, the address, the notes) and, for a while, the
// passwords, which a core file would leave on disk. Both limits of the core file's size
// become 0, so that nothing the program starts can raise them again.
void TurnCoreDumpsOff();

// What the program's start sets for the whole process before anything else runs:
// core dumps off, the file-size signal ignored and the file-creation mask 077.
void SetUpProcess();

// The name with its extension (from the last '.' of the last path part) replaced; ext
// includes the dot.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
bool FileExists(const std::string& path);

// The primitive that writes to an open file descriptor; tests install one that fails.
// Returns the bytes written or -1 (errno set). nullptr restores the system's write.
using FileWriteFunction = std::function<long(int fd, const void* data, std::size_t size)>;
void SetFileWriteFunction(FileWriteFunction fn);
// The primitive that reads from an open file descriptor (read(2)); tests install one that
// records what is read. nullptr restores the system's read.
using FileReadFunction = std::function<long(int fd, void* buffer, std::size_t size)>;
void SetFileReadFunction(FileReadFunction fn);
// The primitive that makes a second name for a file (link(2)); tests install one that
// fails as on a file system without hard links. nullptr restores the system's link.
using FileLinkFunction = std::function<int(const char* from, const char* to)>;
void SetFileLinkFunction(FileLinkFunction fn);
// The primitive that flushes an open file or folder to disk (fsync(2)); tests install one
// that records what was flushed. nullptr restores the system's fsync.
using FileSyncFunction = std::function<int(int fd)>;
void SetFileSyncFunction(FileSyncFunction fn);
// A seam for tests of saves that run at the same moment: it runs when a save has made the
// backup's second name (under its temporary name, given as the argument) and is about to
// give it the backup's name, so that a test can run there what another save may do in
// between (clear stale temporaries). nullptr: nothing runs.
using BackupNamingHook = std::function<void(const std::string& secondName)>;
void SetBackupNamingHook(BackupNamingHook fn);

}  // namespace ovix
