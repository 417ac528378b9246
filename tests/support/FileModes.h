#pragma once
// A test that makes a file or folder read-only must hold on a machine where the tests run as
// the superuser too, whose rights to files otherwise override their modes.
#include <string>

namespace ovix::testing {

// While the object lives, the calling thread is held to the modes of files and folders as
// any user is: a thread of the superuser loses its powers to write, read and search past
// them and to change the rights of what is not its own. A thread without those powers is
// left as it is. The powers are the thread's own: other threads keep theirs.
class HeldToFileModes {
 public:
  HeldToFileModes();
  ~HeldToFileModes();
  HeldToFileModes(const HeldToFileModes&) = delete;
  HeldToFileModes& operator=(const HeldToFileModes&) = delete;

 private:
  unsigned effective_ = 0;  // the powers it had
};

// Why a file cannot be written.
enum class Unwritable {
  ReadOnlyFolder,  // its folder is read-only
  ReadOnlyFile,    // it is read-only itself
  FolderNotMade,   // its folder does not exist and cannot be made: where it would be is a file
};

// A file named `name` in a folder of its own under `parent`, which cannot be written as `how`
// says, by a thread held to file modes (HeldToFileModes). A file there holds `contents`, and
// is its owner's alone.
// When the object goes, the file and its folder are writable again.
class UnwritableFile {
 public:
  UnwritableFile(const std::string& parent, Unwritable how, const std::string& name, const std::string& contents);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;
  // The file's path: also for a process of its own that works in the same `parent`.
  static std::string PathIn(const std::string& parent, Unwritable how, const std::string& name);
  const std::string path;

 private:
  std::string folder_;
};

}  // namespace ovix::testing
