/*
 * Finds or creates the work folder and hands out its path only once the checks on it have passed.
 * WorkFolder takes the override or the environment's default, makes the missing folders, then has
 * MakePrivate check the last one. The result is not cached, so this runs on every call.
 */
#include "platform/WorkFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ovix::platform {

namespace workfolder_cpp {

std::string gOverride;

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string DefaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is passed over, and HOME is tried next.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/ovix/work";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/ovix/work";
  return {};
}

// Creates every missing folder of the path; the last one with mode 0700.
bool MakeFolders(const std::string& path, std::string& error) {
  // For "/a/b" this makes "/a", then "/a/b"; starting at 1 skips the leading slash.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    const bool last = at == path.size();
    // A folder that already exists is no failure, but its mode stays as it was; MakePrivate
    // corrects that for the last one.
    if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) {
      error = SystemError("Cannot create the folder", part);
      return false;
    }
  }
  return true;
}

bool MakePrivate(const std::string& path, std::string& error) {
  struct stat st {};
  // lstat does not follow a link, so a link in the last place fails the folder test below, even
  // when it points to a folder.
  if (::lstat(path.c_str(), &st) != 0) {
    error = SystemError("Cannot read the folder", path);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "The work folder " + path + " is not a folder.";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    error = "The work folder " + path + " belongs to another user.";
    return false;
  }
  if ((st.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
    error = SystemError("Cannot make the folder private", path);
    return false;
  }
  return true;
}

}  // namespace workfolder_cpp

void SetWorkFolder(const std::string& path) { workfolder_cpp::gOverride = path; }

std::string WorkFolder(std::string* error) {
  std::string reason;
  std::string path = workfolder_cpp::gOverride.empty() ? workfolder_cpp::DefaultFolder() : workfolder_cpp::gOverride;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path[0] != '/') {
    reason = "There is no folder for the program's work files (HOME is not set).";
  } else if (workfolder_cpp::MakeFolders(path, reason) && workfolder_cpp::MakePrivate(path, reason)) {
    return path + "/";
  }
  if (error) *error = reason;
  return {};
}

}  // namespace ovix::platform
