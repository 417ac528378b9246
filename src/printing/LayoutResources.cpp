#include "printing/LayoutResources.h"

#include <cctype>
#include <map>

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
  static std::map<std::string, std::vector<std::uint8_t>> extra;
  return extra;
}

}  // namespace layoutresources_cpp

bool LoadScriptStream(std::string_view name, std::vector<std::uint8_t>& out) {
  using namespace layoutresources_cpp;
  out.clear();
  if (name.empty() || name.size() > MaxLayoutName) return false;
  std::string key = Upper(name);
  auto& extra = Extra();
  if (auto it = extra.find(key); it != extra.end()) {
    out = it->second;
    return true;
  }
  for (std::size_t i = 0; i < BuiltInLayoutCount; ++i) {
    if (BuiltInLayouts[i].data && Upper(BuiltInLayouts[i].name) == key) {
      out.assign(BuiltInLayouts[i].data, BuiltInLayouts[i].data + BuiltInLayouts[i].size);
      return true;
    }
  }
  return false;
}

void AddLayoutResource(std::string_view name, std::vector<std::uint8_t> bytes) {
  using namespace layoutresources_cpp;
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
