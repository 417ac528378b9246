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
  platform::Settings& settings = platform::settings();
  settings.Write(key_, modulestartnote_cpp::NoteOf(path));
  kept_ = settings.Kept(key_);
  // Without a settings file that keeps it, the next start cannot name the library (the
  // taxpayer was asked before it loaded); the return still opens before the module.
  if (!kept_) TraceInfo("The start of a module library is not noted: " + path);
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

bool ModuleLibraryMayStart(TModuleKind kind, const std::string& path, const TModuleStartNote& note) {
  using namespace modulestartnote_cpp;
  platform::Settings& settings = platform::settings();
  const std::string key = HeldBackKey(kind);
  const std::string identity = FileIdentity(path);
  const std::optional<NotedLibrary> noted = ReadNoted(settings.Read(key));
  // Another library in the module's place is not held back (the one held back stays so); the
  // file held back, gone or changed, is held back no more.
  bool held = noted && noted->path == path;
  if (held && (noted->identity.empty() || noted->identity != identity)) {
    settings.Remove(key);
    held = false;
  }
  // Without a file, no code of a library runs.
  if (identity.empty() || (!held && note.Kept())) return true;
  const std::string title = ModuleTitle(kind);
  const std::string again = held ? " again" : "";
  std::string text = held ? "The " + title + " ended Ovix the last time it started: its library is the file \"" + path +
                                "\".\r\n\r\n"
                          : "";
  if (!note.Kept()) {
    const std::string file = settings.FileName();
    text += "Ovix cannot write its settings file" + (file.empty() ? "" : " \"" + file + "\"") + ". Should the " +
            title + " end Ovix" + again + " as it starts, Ovix could not tell you so the next time it starts.";
    if (!held) text += " Its library is the file \"" + path + "\".";
    text += "\r\n\r\n";
  }
  text += "Do you want Ovix to start it" + again +
          "? Your return is saved before the module starts, so if the module ends Ovix" + again +
          ", nothing you typed is lost.\r\n\r\nChoose No to stay on this screen.";
  if (!AskYesNoWarning(text, AppTitle)) return false;
  // It starts: held back no more, unless this start ends the program too.
  if (held) settings.Remove(key);
  return true;
}

void ClearModuleStartNotes() {
  for (const TModuleKind kind : modulestartnote_cpp::kModules) {
    const std::string key = modulestartnote_cpp::StartingKey(kind);
    if (platform::settings().Read(key)) platform::settings().Remove(key);
  }
}

}  // namespace ovix::shell
