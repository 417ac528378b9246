#pragma once
// Loading a shared library the program is given by its path (the secure-communication
// library, the module libraries): the file is checked before the system's loader maps it,
// so that a file cut short or made for another machine is refused with a reason instead
// of ending the program (a part of a library beyond the end of its file ends the process
// with SIGBUS as soon as the loader touches it); and the process keeps its own
// file-creation mask whatever the library does to it.
#include <sys/types.h>

#include <string>

namespace ovix {

// Why the file at `path` cannot be loaded as a library, as the end of a sentence about it
// ("is a pipe, not a file.", "is not a library.", "is a library for another kind of
// computer.", "is cut short or damaged."); empty for a shared object of this machine's
// kind whose program header table and segments all lie within the file, and for a path
// where nothing is (the loader then says so). Reads only the file's headers, never waits
// on a pipe or a device.
std::string WhyNotALibrary(const std::string& path);

// Loads the library at `path` with dlopen(`flags`) once WhyNotALibrary has nothing against
// it; the file-creation mask the process had before is put back after the library's start.
// nullptr when it is not loaded: `why` then holds the reason of the refusal, or is empty
// when there is no such file or the system's loader refused it (dlerror tells).
void* LoadLibraryFile(const std::string& path, int flags, std::string& why);

// Puts the process's file-creation mask back, as it was when it was made, when it goes:
// around a call into a library, which may change it.
class KeepFileCreationMask {
 public:
  KeepFileCreationMask();
  ~KeepFileCreationMask();
  KeepFileCreationMask(const KeepFileCreationMask&) = delete;
  KeepFileCreationMask& operator=(const KeepFileCreationMask&) = delete;

 private:
  mode_t mask_;
};

// The process's file-creation mask, read without changing it.
mode_t FileCreationMask();

}  // namespace ovix
