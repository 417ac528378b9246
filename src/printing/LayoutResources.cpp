/*
 * Finds a layout's bytes by name in three places in turn: a developer's file, the layouts added at
 * run time, then the built-in table. The run-time layouts live in one map shared by the adding,
 * clearing and loading functions. Names are put in upper case on both sides of a comparison, so
 * every lookup ignores letter case.
 */
#include "printing/LayoutResources.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/Debugger.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "store/MessageBoxes.h"
#include "store/TextVariables.h"

namespace ovix::layout {

namespace layoutresources_cpp {

constexpr std::size_t MaxLayoutName = 63;

std::string Upper(std::string_view s) {
  std::string u(s);
  for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Run-time layouts by upper-case name.
std::map<std::string, std::vector<std::uint8_t>>& Extra() {
  // Built at the first call, so it exists whichever function needs it first.
  static std::map<std::string, std::vector<std::uint8_t>> extra;
  return extra;
}

// A developer copy of a layout is read only while a debugger is attached, after asking,
// and never once the developer has answered "No to All".
bool ReadDeveloperCopy(std::string_view name, std::vector<std::uint8_t>& out) {
  // Tested first, so that without a debugger neither the settings nor the disk are consulted and
  // no question appears.
  if (!platform::DebuggerAttached()) return false;
  const std::string choice = TVariableManager::GetVariable(DevPrintingScriptsVariable);
  if (choice == "No") return false;
  const std::string file = DeveloperLayoutPath(name);
  if (file.empty()) return false;
  // A plain "Yes" is not stored, so the next load asks again; only the two "to All" answers settle
  // it for later loads.
  if (choice != "Yes") {
    platform::MessageRequest r;
    r.text = "Running in debugger.\r\n\r\nLoad printing script " + std::string(name) + " from " + file + "?";
    r.caption = AppTitle;
    r.icon = platform::MsgIcon::Question;
    r.buttons = platform::mbYes | platform::mbNoToAll | platform::mbYesToAll;
    switch (platform::dialogs().ShowMessage(r)) {
      case platform::MsgResult::YesToAll: TVariableManager::SetVariable(DevPrintingScriptsVariable, "Yes"); break;
      case platform::MsgResult::NoToAll: TVariableManager::SetVariable(DevPrintingScriptsVariable, "No"); return false;
      case platform::MsgResult::Yes: break;
      default: return false;
    }
  }
  // A file that cannot be read leaves the built-in layout.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // Read into a local vector, so a failed read leaves the caller's bytes untouched and the search
  // can go on. The extra parentheses keep the line from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  out = std::move(bytes);
  return true;
}

}  // namespace layoutresources_cpp

std::string LayoutFamily(std::string_view name) {
  // The first character stays even when it is a digit, so "123" gives "1" and a name that is not
  // empty never yields an empty family.
  std::string family = layoutresources_cpp::Upper(name);
  while (family.size() > 1 && std::isdigit(static_cast<unsigned char>(family.back()))) family.pop_back();
  return family;
}

std::string DeveloperLayoutPath(std::string_view name) {
  std::string folder = platform::settings().ReadString(DeveloperScriptsFolderSetting);
  if (folder.empty() || name.empty()) return {};
  if (folder.back() != '/') folder += '/';
  for (char c : name) {
    // A layout name is a plain name: nothing that could lead out of the folder.
    if (c == '/' || c == '\\' || c == '.' || static_cast<unsigned char>(c) < 32) return {};
  }
  // With the folder "scripts", "ftb7" gives "scripts/FTB/FTB7.scr.bin".
  return folder + LayoutFamily(name) + "/" + layoutresources_cpp::Upper(name) + ".scr.bin";
}

bool LoadScriptStream(std::string_view name, std::vector<std::uint8_t>& out) {
  using namespace layoutresources_cpp;
  // Cleared before any check, so a false return leaves the vector empty.
  out.clear();
  if (name.empty() || name.size() > MaxLayoutName) return false;
  if (ReadDeveloperCopy(name, out)) return true;
  std::string key = Upper(name);
  auto& extra = Extra();
  if (auto it = extra.find(key); it != extra.end()) {
    out = it->second;
    return true;
  }
  for (std::size_t i = 0; i < BuiltInLayoutCount; ++i) {
    // An entry without data is passed over as if the name were absent.
    if (BuiltInLayouts[i].data && Upper(BuiltInLayouts[i].name) == key) {
      out.assign(BuiltInLayouts[i].data, BuiltInLayouts[i].data + BuiltInLayouts[i].size);
      return true;
    }
  }
  return false;
}

void AddLayoutResource(std::string_view name, std::vector<std::uint8_t> bytes) {
  using namespace layoutresources_cpp;
  // Adding under a name already present replaces its bytes, whatever the letter case.
  if (bytes.empty()) Extra().erase(Upper(name));
  else Extra()[Upper(name)] = std::move(bytes);
}

void ClearLayoutResources() { layoutresources_cpp::Extra().clear(); }

std::vector<std::string> BuiltInLayoutNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < BuiltInLayoutCount; ++i)
    if (BuiltInLayouts[i].data) names.emplace_back(BuiltInLayouts[i].name);
  return names;
}

}  // namespace ovix::layout
