#pragma once
// The program's own folder, and the folder where it looks for the shared libraries it
// loads: the lodgment library and the module libraries. Libraries are only ever loaded by an absolute path
// into this folder, never by a bare name that the system's search order would resolve.
#include <string>

namespace ovix::platform {

// The folder that holds the running program, with a trailing "/".
std::string ProgramFolder();

// With a trailing "/". An installed program (its folder <prefix>/bin) looks in its
// libraries folder (<prefix>/lib/ovix, as the install puts it); a program run from the
// build tree looks in its own folder.
std::string LibraryFolder();

// The default for a program in that folder.
std::string LibraryFolderFor(const std::string& programFolder);

// Places the folder elsewhere (tests); empty returns to the default.
void SetLibraryFolder(const std::string& folder);

}  // namespace ovix::platform
