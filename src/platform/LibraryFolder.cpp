/*
 * Works out the folder shared libraries are loaded from: an override wins, otherwise the choice
 * follows from where the running executable lies. Each folder returned ends in "/", so a file name
 * can be appended directly.
 */
#include "platform/LibraryFolder.h"

#include <filesystem>
#include <system_error>

// The libraries folder of an installed program, relative to the folder of the program.
#ifndef OVIX_LIBRARY_RELATIVE_DIR
#define OVIX_LIBRARY_RELATIVE_DIR "../lib/ovix"
#endif

namespace ovix::platform {

namespace libraryfolder_cpp {
std::string gOverride;
}  // namespace libraryfolder_cpp

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void SetLibraryFolder(const std::string& folder) { libraryfolder_cpp::gOverride = folder; }

std::string LibraryFolderFor(const std::string& programFolder) {
  std::error_code ec;
  const auto installed =
      std::filesystem::weakly_canonical(std::filesystem::path(programFolder) / OVIX_LIBRARY_RELATIVE_DIR, ec);
  // With the program in /opt/x/bin, the default relative path gives /opt/x/lib/ovix. Where that is
  // not an existing folder, the program's own folder is used instead.
  std::string folder = !ec && std::filesystem::is_directory(installed, ec) ? installed.string() : programFolder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string LibraryFolder() {
  std::string folder = libraryfolder_cpp::gOverride;
  if (folder.empty()) return LibraryFolderFor(ProgramFolder());
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace ovix::platform
