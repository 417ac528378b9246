#pragma once
// The one folder of the user's return files: the setting "Files/ReturnFolder", by default
// the user's documents folder + "/Ovix 2007" (the year's folder name, `ReturnFolderName`).
// The program works there whatever folder it was started from: the open and save dialogs
// start there, the new-file screen names its files there, and the interview looks there for
// return files.
#include <string>

namespace ovix::shell {

inline constexpr const char* ReturnFolderSetting = "Files/ReturnFolder";

// The folder, without a trailing "/". The default folder is created on first use, readable
// by the user only; a folder the setting names is used as it is. When neither can be
// made, the user's home folder.
std::string ReturnFolder();

// Last year's folder by the same rule, beside this year's default one: the documents folder
// + "/Ovix 2006", where the roll-over looks for last year's return. Never made.
std::string LastYearReturnFolder();

// A return file ("*.tax", any case) is in the folder.
bool ReturnFilesInFolder(const std::string& folder);

}  // namespace ovix::shell
