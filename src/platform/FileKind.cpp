/*
 * Turns the file type bits of a stat mode into the end of a refusal sentence, where empty text
 * means a plain file.
 */
#include "platform/FileKind.h"

#include <sys/stat.h>

namespace ovix::platform {

std::string NotAPlainFileText(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "is a folder, not a file.";
  if (S_ISFIFO(mode)) return "is a pipe, not a file.";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file.";
  if (S_ISSOCK(mode)) return "is a socket, not a file.";
  return "is not a plain file.";
}

}  // namespace ovix::platform
