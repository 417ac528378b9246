#include "store/TaxFileName.h"

#include <system_error>

#include "store/Identifiers.h"

namespace ovix {

namespace taxfilename_cpp {

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

bool AllowedChar(char c) {
  return c == ' ' || c == '-' || c == '.' || c == '~' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace taxfilename_cpp

TaxFileNameCheck CheckTaxFileName(const std::string& typed, const std::filesystem::path& folder) {
  TaxFileNameCheck result;
  std::string name = taxfilename_cpp::TrimBlanks(typed);

  const auto firstDot = name.find('.');
  if (firstDot == std::string::npos) {
    name += ".tax";
  } else if (firstDot + 1 == name.size()) {
    name += "tax";
  } else {
    const auto ext = UpperCase(name).find(".TAX");
    if (ext == std::string::npos || ext + 4 != name.size() || name.size() <= 4) {
      result.Invalid = true;
      result.BadExtension = true;
    }
  }
  if (name.front() == '.') result.Invalid = true;
  for (char c : name) {
    if (!taxfilename_cpp::AllowedChar(c)) {
      result.Invalid = true;
      break;
    }
  }

  std::error_code ec;
  std::filesystem::path base = folder;
  if (base.empty()) base = std::filesystem::current_path(ec);
  result.FullName = (base / UpperCase(name)).lexically_normal().string();
  return result;
}

void CheckTaxFileName(const std::string& name, bool& invalid, bool& badExtension,
                      std::string& fullName) {
  const TaxFileNameCheck check = CheckTaxFileName(name);
  invalid = check.Invalid;
  badExtension = check.BadExtension;
  fullName = check.FullName;
}

}  // namespace ovix
