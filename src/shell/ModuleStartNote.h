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
  // The library's code goes on without the program waiting for it (its start given up): the
  // note stays, until the normal end of the program.
  void KeepStanding() { standing_ = true; }

 private:
  std::string key_;
  bool standing_ = false;
};

// As the program starts: a note left by the run before names, in a box, the library that
// ended it, and holds that library back.
void TellOfModuleLibraryThatEndedOvix();

// Before the library at `path` is loaded for its module: true unless the library is held
// back and the taxpayer, asked (No by default), does not want it started. The hold ends as
// the library starts (its note is written), and when the file at `path` is no longer the one
// held back.
bool ModuleLibraryMayStart(TModuleKind kind, const std::string& path);

// The normal end of the program: no note stands.
void ClearModuleStartNotes();

}  // namespace ovix::shell
