#pragma once
// A module library runs code of its own in the program's process as it starts: as it loads,
// in its version check and in its run routine. There it can end the program without a word
// (a crash, a call of exit). While that code runs, the settings keep a note of the library:
// "Modules/FTBStarting" or "Modules/CGTStarting", the library file's identity (device, inode,
// size and time of its last change), a blank and its path. The note goes when the code hands
// control back, and at the normal end of the program.
//
// A note found as the program starts is what ended the run before: a box names the library,
// and that library file is held back ("Modules/FTBEndedOvix", "Modules/CGTEndedOvix", the
// same value): it is loaded again only when the taxpayer says so, asked as the interview
// reaches its module. Only that file is held back: another module, another file in its place
// or the file changed (a new version) starts as ever.
//
// A note the settings file does not take (it cannot be written) could name nothing at the
// next start: a library is then loaded only when the taxpayer says so too, asked with the
// settings file named.
#include <string>

#include "shell/ModuleLibraries.h"

namespace ovix::shell {

// The note of the library at `path`, kept while the object lives (the library's own code
// runs meanwhile).
class TModuleStartNote {
 public:
  TModuleStartNote(TModuleKind kind, const std::string& path);
  ~TModuleStartNote();
  TModuleStartNote(const TModuleStartNote&) = delete;
  TModuleStartNote& operator=(const TModuleStartNote&) = delete;
  // Whether the settings file holds the note, as read back from it once it was written: the
  // next start finds it there.
  bool Kept() const { return kept_; }
  // The library's code goes on without the program waiting for it (its start given up): the
  // note stays, until the normal end of the program.
  void KeepStanding() { standing_ = true; }

 private:
  std::string key_;
  bool kept_ = false;
  bool standing_ = false;
};

// As the program starts: a note left by the run before names, in a box, the library that
// ended it, and holds that library back.
void TellOfModuleLibraryThatEndedOvix();

// Right before the library at `path` is loaded for its module, its note written: whether it
// may be loaded. A library held back, or one whose note the settings file does not hold, is
// loaded only when the taxpayer says so, asked in one question (No by default) that names the
// library and, where it cannot be written, the settings file. The hold ends when the library
// may be loaded, and when the file at `path` is no longer the one held back.
bool ModuleLibraryMayStart(TModuleKind kind, const std::string& path, const TModuleStartNote& note);

// The normal end of the program: no note stands.
void ClearModuleStartNotes();

}  // namespace ovix::shell
