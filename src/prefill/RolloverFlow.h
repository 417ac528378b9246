#pragma once
// The file side of the roll-over screens: finding last year's return files, copying a
// file the user browsed to, and rolling the chosen file into the open return. Work files
// live in the program's private work folder; no file outside it is ever deleted.
#include <string>
#include <vector>

namespace ovix {

// The list field of the candidate files (full paths, one a line).
constexpr int RolloverFilesField = 1400;
// The setting that lists the folders searched for last year's files, separated by ";".
inline constexpr char RolloverSearchFoldersKey[] = "Rollover/SearchFolders";

// The folders searched for last year's return files: the setting above, or by default
// `lastYearReturnFolder` (where this program keeps last year's return files, beside this
// year's; the window's `LastYearReturnFolder`), last year's edition's data folder
// ($XDG_DATA_HOME/ovix2006, else ~/.local/share/ovix2006) and ~/ovix2006. Each ends in "/";
// an empty folder is left out.
std::vector<std::string> RolloverSearchFolders(const std::string& lastYearReturnFolder);
// Where browsed files are copied ("ovix2007 data files" in the work folder), and the
// folder of the working copy ("rollover temp working" in the work folder); with a
// trailing "/"; empty when the work folder cannot be made.
std::string RolloverCopyFolder();
std::string RolloverWorkingFolder();
// The working copy of the file being rolled over.
std::string RolloverWorkingCopy();

// Makes field 1400 an empty list (creating it when missing).
void ClearRolloverFiles();
std::vector<std::string> RolloverFiles();
// Empties field 1400 and fills it with every "*.tax" file (any letter case) of the
// search folders, folder by folder, by name. Gives the number found.
int FindRolloverCandidates(const std::string& lastYearReturnFolder);
// Copies a file the user picked into the copy folder (replacing an earlier copy) and
// adds the copy to field 1400, telling the user that it was copied; a box says why when it
// cannot. A file that can hold no return by its kind or size (not a plain file, empty, too
// short for a return's heading, larger than a return file, a document, a picture or an
// archive) is told as such by the name picked, and nothing is copied. True when the copy
// was listed; `PickedFileOf` gives the file picked, which the list shows.
bool CopyBrowsedFile(const std::string& picked);
// The file the user picked of a listed copy; any other listed file is itself. The boxes
// about a file name it so.
std::string PickedFileOf(const std::string& listed);

enum class TRolloverOutcome {
  Done,            // rolled over and saved: the interview goes on at screen 14
  TfnMismatch,     // the file belongs to another tax file number: screen 15
  Stay,            // a box has said why (a damaged file among them); the selection screen stays
  ShowSelection,   // the open return could not be read back: the selection screen again
};
// Rolls the chosen file of last year into the open return file (the return's own file,
// `DataFileName`, keeps its name and tax file number). The open return is saved first
// and read back afterwards, so a failure at any point leaves it as it was.
TRolloverOutcome RollOverSelectedFile(const std::string& selected);

}  // namespace ovix
