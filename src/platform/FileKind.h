#pragma once
// What a file-system object is, told as the end of a sentence about its path: the one
// wording of every refusal of something that is not a plain file (a return, a library, the
// settings file).
#include <sys/types.h>

#include <string>

namespace ovix::platform {

// What an object of the mode (stat's st_mode) is when it is not a plain file ("is a
// folder, not a file.", "is a pipe, not a file.", "is a device, not a file.", "is a
// socket, not a file.", "is not a plain file."); empty for a plain file.
std::string NotAPlainFileText(mode_t mode);

}  // namespace ovix::platform
