#pragma once
// The rule for the names of return files: what a user may type in the file dialog and on
// the new-file screens, and the file it names.
#include <filesystem>
#include <string>

namespace ovix {

struct TaxFileNameCheck {
  bool Invalid = false;       // the name cannot be used
  bool BadExtension = false;  // ... because it does not end in ".TAX"
  std::string FullName;       // the file the name stands for
};

// Checks a typed return-file name. The name is trimmed; a name without a dot gets ".tax",
// one ending in its first dot gets "tax"; otherwise it must end in ".TAX" where ".TAX"
// first occurs (any case) and be longer than four characters. A leading dot, or any
// character other than a blank, "-", ".", "~", a digit or a letter, makes it invalid.
// FullName is the upper-cased name in `folder` (the current folder when empty); the
// folder keeps its own case, since folder names on this system are case-sensitive.
TaxFileNameCheck CheckTaxFileName(const std::string& name,
                                  const std::filesystem::path& folder = {});

// The same rule in the shape the screens use.
void CheckTaxFileName(const std::string& name, bool& invalid, bool& badExtension,
                      std::string& fullName);

}  // namespace ovix
