#pragma once
// The module libraries: the Family Tax Benefit claim (screens 7803 to 7899) and the
// capital gains worksheets (2004 to 2120 and 2125 to 2199) are run by libraries of their
// own (shell/ModuleInterface.h). The screen cycle prepares a module when it reaches one
// of its numbers and starts it at the end of the cycle; the module's finished message
// brings the interview back, with the return file that the module changed read again.
// Without a library (or with one that refuses the version) the missing-module screen
// (7800 or 2000) says why, with the reason in field 1070.
#include <string>
#include <vector>

namespace ovix::shell {

enum class TModuleKind { None, Family, CapitalGains };

// The screen numbers each module runs.
TModuleKind ModuleOfScreen(int screenId);
// The module's name in its library's file name and in the settings ("FTB", "CGT"), and as
// the boxes name it ("Family Tax Benefit module", "capital gains module").
std::string ModuleName(TModuleKind kind);
std::string ModuleTitle(TModuleKind kind);

// Where an opened return that was saved inside a module goes on: the screen that led into
// the module (the last of its history that is no module's), else the module's question (7802,
// 2001); the module is not started again by itself. Any other screen number as it is.
int OpenedScreenOutsideModules(int screenId, const std::vector<int>& history);

// The loaded libraries (dlopen handles); null while a module is not loaded.
extern void* FamilyModuleHandle;
extern void* CgtModuleHandle;
// The screen number that started the module, handed to it.
extern int ModuleRequestedScreenId;

// The field that tells the missing-module screen why: 0 family module missing, 3 capital
// gains module missing, the family module's refusal code, the capital gains module's
// refusal code + 3.
constexpr int ModuleReasonField = 1070;

// The absolute path of a module library ("FTB" or "CGT") in the libraries folder:
// "ovix" + Name + "2007.so" when that file exists, otherwise "ovix" + Name + ".so".
std::string ModuleLibraryName(const std::string& name);

// True from the save before a module's run until the return file has been read back
// without a fault: the module owns the file meanwhile, and after a failed reload the
// store holds the return as it was before the run, which must not go over the file by
// itself. The automatic save waits while it is set; a new, opened or saved return
// clears it.
bool ModuleOwnsReturnFile();
void ReleaseReturnFileFromModule();

// The screen cycle's creation step for a number in a module range: loads the library
// when it is not loaded, as the secure-communication library is loaded (the return saved
// to its file first, a new return through the Save box; then on the library's thread
// while the window shows the wait). A library that ended the program as it started is
// loaded only when the taxpayer asks (shell/ModuleStartNote.h); while the library's own
// code runs in its start (its load, version check and run routine), the settings keep a
// note of it. Loaded: records the requested number and gives the
// placeholder screen that stays behind the module (the family module's 7802, or the
// capital gains question's class under the requested number), with `startPending` set.
// Not loaded: sets field 1070 and the position of the missing-module screen (7800 or
// 2000). The return not saved (no file given, or no tax file number to lock one with),
// its start given up (Cancel, the time limit), one given up before still inside a library,
// or a library held back that the taxpayer does not want started: after the box that says
// so, the screen shown before, as it was.
struct TModulePreparation {
  std::string className;
  int screenId = 0;
  bool startPending = false;
};
TModulePreparation PrepareModule(int screenId);

// The end of the cycle that prepared a module: checks the version (a refusal releases
// the library and shows the missing-module screen), saves the return, starts the module
// and hides the program's windows.
void StartModule();

// The module's finished message: where to go on, the library released, the return file
// read again and saved. With closeAfter the history keeps the module's screens.
void ModuleFinished(bool closeAfter);

// Releases a module library and reads the return file again; false (with the library
// still loaded and nothing read) when the module cannot release its resources.
bool FreeModuleLibrary(void*& handle, bool closeAfter);

// Forgets loaded modules and the ownership of the return file (the end of a run, tests).
void ResetModuleState();

}  // namespace ovix::shell
