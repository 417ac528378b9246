#pragma once
// The built-in page layouts, compiled into the program at build time from the sources
// under resources/layouts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovix::layout {

struct LayoutResource {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

extern const LayoutResource BuiltInLayouts[];
extern const std::size_t BuiltInLayoutCount;

// The bytes of the layout of that name (letter case ignored; names of at most 63
// characters). Layouts added with AddLayoutResource come before the built-in ones.
// False when there is no such layout.
//
// While a debugger is attached, a developer's compiled copy of the layout is read
// instead: the file DeveloperLayoutPath(name), after the developer agreed ("Yes", "Yes to
// All" or "No to All", the last two kept in the setting "#LoadDevPrintingScripts" as
// "Yes" and "No"). A copy that cannot be read leaves the built-in layout.
bool LoadScriptStream(std::string_view name, std::vector<std::uint8_t>& out);

// The folder of the developer's layout copies (a setting; empty: none).
inline constexpr const char* DeveloperScriptsFolderSetting = "Developer/ScriptsDir";
inline constexpr const char* DevPrintingScriptsVariable = "#LoadDevPrintingScripts";
// The family of a layout: its name without trailing digits ("FTB" for "FTB7").
std::string LayoutFamily(std::string_view name);
// <folder>/<family>/<NAME>.scr.bin; empty without a folder or for a name that is not plain.
std::string DeveloperLayoutPath(std::string_view name);

// Layouts supplied at run time (tests, the preview tool) under a name; an empty byte
// vector removes the name again.
void AddLayoutResource(std::string_view name, std::vector<std::uint8_t> bytes);
void ClearLayoutResources();

// Names of every built-in layout, in the order they were compiled.
std::vector<std::string> BuiltInLayoutNames();

}  // namespace ovix::layout
