/*
 * Turns a typed name into the full path of a .tax file or marks it invalid. CheckTaxFileName
 * completes the extension, checks the characters and then prefers an existing file: the spelling
 * typed, then all capitals, then a single match in other capitals. When nothing exists, the path
 * in capitals stands. TaxFileNameRefusal words the reason from the same result.
 */
#include "store/TaxFileName.h"

#include <algorithm>
#include <system_error>

#include "store/Identifiers.h"

namespace ovix {

namespace taxfilename_cpp {

namespace fs = std::filesystem;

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

// The names of the entries of `folder` that are `name` in any letter case, in order. A valid
// name holds no letters but A-Z and a-z, so no other letters need folding.
std::vector<std::string> NamedAlike(const fs::path& folder, const std::string& name) {
  const std::string wanted = UpperCase(name);
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (UpperCase(entry) == wanted) found.push_back(std::move(entry));
  }
  // A directory is listed in no fixed order; sorting keeps the refusal's wording the same each
  // time.
  std::sort(found.begin(), found.end());
  return found;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link that leads nowhere still counts as a name in
  // use.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace taxfilename_cpp

TaxFileNameCheck CheckTaxFileName(const std::string& typed, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  TaxFileNameCheck result;
  std::string name = taxfilename_cpp::TrimBlanks(typed);

  // "smith" and "smith." both become "smith.tax".
  const auto firstDot = name.find('.');
  if (firstDot == std::string::npos) {
    name += ".tax";
  } else if (firstDot + 1 == name.size()) {
    name += "tax";
  } else {
    // The first ".TAX" must end the name: "a.b.tax" passes, "a.tax.tax" does not.
    const auto ext = UpperCase(name).find(".TAX");
    if (ext == std::string::npos || ext + 4 != name.size() || name.size() <= 4) {
      result.Invalid = true;
      result.BadExtension = true;
    }
  }
  // Blank input has become ".tax" by now, so front() has a character to read and the name is
  // refused here.
  if (name.front() == '.') result.Invalid = true;
  for (char c : name) {
    if (!taxfilename_cpp::AllowedChar(c)) {
      result.Invalid = true;
      break;
    }
  }

  std::error_code ec;
  fs::path base = folder;
  if (base.empty()) base = fs::current_path(ec);
  const fs::path upper = (base / UpperCase(name)).lexically_normal();
  result.FullName = upper.string();
  if (result.Invalid) return result;
  const fs::path asTyped = (base / name).lexically_normal();
  if (taxfilename_cpp::Exists(asTyped)) {
    result.FullName = asTyped.string();
  } else if (!taxfilename_cpp::Exists(upper)) {
    std::vector<std::string> alike = taxfilename_cpp::NamedAlike(base, name);
    if (alike.size() == 1) {
      result.FullName = (base / alike.front()).lexically_normal().string();
    } else if (alike.size() > 1) {
      // With several candidates none is chosen; FullName keeps the path in capitals and the caller
      // gets the list.
      result.Invalid = true;
      result.NamedAlike = std::move(alike);
    }
  }
  return result;
}

void CheckTaxFileName(const std::string& name, bool& invalid, bool& badExtension,
                      std::string& fullName) {
  // Several names alike reach this caller only as invalid; the list is dropped.
  const TaxFileNameCheck check = CheckTaxFileName(name);
  invalid = check.Invalid;
  badExtension = check.BadExtension;
  fullName = check.FullName;
}

std::string TaxFileNameRefusal(const TaxFileNameCheck& check, const char* alikeAdvice) {
  // Tested first because a bad extension also sets Invalid and would otherwise get the general
  // message.
  if (check.BadExtension) return "File extension must be .TAX";
  if (check.NamedAlike.empty()) return "Invalid filename";
  std::string names;
  for (std::size_t i = 0; i < check.NamedAlike.size(); ++i) {
    if (i > 0) names += i + 1 == check.NamedAlike.size() ? " and " : ", ";
    names += "\"" + check.NamedAlike[i] + "\"";
  }
  return "More than one file in this folder has this name with other capitals: " + names + ". " + alikeAdvice;
}

}  // namespace ovix
