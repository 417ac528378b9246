#include "shell/ModuleStartNote.h"

#include <sys/stat.h>

#include <optional>

#include "platform/Settings.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/Tracer.h"

namespace ovix::shell {

namespace modulestartnote_cpp {

constexpr TModuleKind kModules[] = {TModuleKind::Family, TModuleKind::CapitalGains};

std::string StartingKey(TModuleKind kind) { return "Modules/" + ModuleName(kind) + "Starting"; }
std::string HeldBackKey(TModuleKind kind) { return "Modules/" + ModuleName(kind) + "EndedOvix"; }

// Which file is at `path`: another file put there, or the file rewritten, is another library.
// Empty when there is none.
std::string FileIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// A library as the settings name it: its identity, a blank, its path.
struct NotedLibrary {
  std::string identity;
  std::string path;
};
std::string NoteOf(const std::string& path) { return FileIdentity(path) + " " + path; }
std::optional<NotedLibrary> ReadNoted(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  const std::size_t blank = value->find(' ');
  if (blank == std::string::npos || blank + 1 == value->size()) return std::nullopt;
  return NotedLibrary{value->substr(0, blank), value->substr(blank + 1)};
}

}  // namespace modulestartnote_cpp

TModuleStartNote::TModuleStartNote(TModuleKind kind, const std::string& path)
    : key_(modulestartnote_cpp::StartingKey(kind)) {
  using namespace modulestartnote_cpp;
  platform::Settings& settings = platform::settings();
  settings.Write(key_, NoteOf(path));
  // A library held back that starts again (the taxpayer asked for it) is held back no more
  // unless this start ends the program too.
  const std::string held = HeldBackKey(kind);
  if (const std::optional<NotedLibrary> noted = ReadNoted(settings.Read(held)); noted && noted->path == path)
    settings.Remove(held);
  // Without a settings file that keeps it, the next start cannot name the library; the
  // return still opens before the module.
  if (!settings.ChangesKept()) TraceInfo("The start of a module library is not noted: " + path);
}

TModuleStartNote::~TModuleStartNote() {
  if (!standing_) platform::settings().Remove(key_);
}

void TellOfModuleLibraryThatEndedOvix() {
  using namespace modulestartnote_cpp;
  platform::Settings& settings = platform::settings();
  for (const TModuleKind kind : kModules) {
    const std::string key = StartingKey(kind);
    const std::optional<std::string> value = settings.Read(key);
    if (!value) continue;
    const std::optional<NotedLibrary> noted = ReadNoted(value);
    if (noted) settings.Write(HeldBackKey(kind), *value);
    settings.Remove(key);
    if (!noted) continue;
    std::string text = "The last time Ovix ran, the " + ModuleTitle(kind) +
                       " ended it as the module started: its library is the file \"" + noted->path +
                       "\".\r\n\r\nYour return was saved before the module started. Open it, and it opens at the "
                       "screen before the module.\r\n\r\nOvix will not start this library again unless you ask it "
                       "to: when your interview reaches the module, Ovix asks you first.";
    if (!settings.ChangesKept())
      text += "\r\n\r\nOvix cannot write its settings file, so it will tell you this again the next time it starts.";
    AppMessageDlg(text, mtWarning, mbsOK);
  }
}

bool ModuleLibraryMayStart(TModuleKind kind, const std::string& path) {
  using namespace modulestartnote_cpp;
  const std::string key = HeldBackKey(kind);
  const std::optional<NotedLibrary> held = ReadNoted(platform::settings().Read(key));
  // Another library in the module's place is not held back (the one held back stays so).
  if (!held || held->path != path) return true;
  if (held->identity.empty() || held->identity != FileIdentity(path)) {
    platform::settings().Remove(key);
    return true;
  }
  const bool again = AskYesNoWarning(
      "The " + ModuleTitle(kind) + " ended Ovix the last time it started: its library is the file \"" + path +
          "\".\r\n\r\nDo you want Ovix to start it again? Your return is saved before the module starts, so if "
          "the module ends Ovix again, nothing you typed is lost.\r\n\r\nChoose No to stay on this screen.",
      AppTitle);
  // Yes: the hold ends as the library starts (TModuleStartNote).
  return again;
}

void ClearModuleStartNotes() {
  for (const TModuleKind kind : modulestartnote_cpp::kModules) {
    const std::string key = modulestartnote_cpp::StartingKey(kind);
    if (platform::settings().Read(key)) platform::settings().Remove(key);
  }
}

}  // namespace ovix::shell
