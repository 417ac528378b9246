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
bool LoadScriptStream(std::string_view name, std::vector<std::uint8_t>& out);

// Layouts supplied at run time (tests, the preview tool) under a name; an empty byte
// vector removes the name again.
void AddLayoutResource(std::string_view name, std::vector<std::uint8_t> bytes);
void ClearLayoutResources();

// Names of every built-in layout, in the order they were compiled.
std::vector<std::string> BuiltInLayoutNames();

}  // namespace ovix::layout
