#pragma once
// The rule for the names of return files: what a user may type in the file dialog and on
// the new-file screens, and the file it names.
#include <filesystem>
#include <string>
#include <vector>

namespace ovix {

struct TaxFileNameCheck {
  bool Invalid = false;       // the name cannot be used
  bool BadExtension = false;  // ... because it does not end in ".TAX"
  // ... because more than one file of the folder has the name, each in other letter case
  // than typed: their names, in order.
  std::vector<std::string> NamedAlike;
  std::string FullName;       // the file the name stands for
};

// Checks a typed return-file name. The name is trimmed; a name without a dot gets ".tax",
// one ending in its first dot gets "tax"; otherwise it must end in ".TAX" where ".TAX"
// first occurs (any case) and be longer than four characters. A leading dot, or any
// character other than a blank, "-", ".", "~", a digit or a letter, makes it invalid.
// FullName is the name in `folder` (the current folder when empty; the folder keeps its
// own case). Names on this system are case-sensitive, so a name that differs from a file
// of the folder in letter case alone stands for that file, never for a second one beside
// it: the file named as typed, else the one named in upper case, else the one file whose
// name differs in case alone. With no such file, the name in upper case (a new file).
// When more than one file differs in case alone, and none is named as typed or in upper
// case, the name is invalid (NamedAlike lists them).
TaxFileNameCheck CheckTaxFileName(const std::string& name,
                                  const std::filesystem::path& folder = {});

// The same rule in the shape the screens use.
void CheckTaxFileName(const std::string& name, bool& invalid, bool& badExtension,
                      std::string& fullName);

// What to do about files named alike where the name box takes any letters and a "." (the
// Save and Open boxes).
inline constexpr char TypeOneOfThemAsWritten[] =
    "Type the name of one of them exactly as it is written, or choose another name.";
// The same on the new-file screen, whose name box takes capitals only and no ".": it cannot
// name either file as it is written, but Prev and Yes lead to the Open File box.
inline constexpr char OpenOneOfThemFromTheNewFileScreen[] =
    "To carry on with one of them, click Prev and then Yes, and open it with Open; or type another name for the "
    "new file.";

// What a user is told of a name the rule refuses: "File extension must be .TAX", the
// files named alike with `alikeAdvice` (what can be done where the name was typed), or
// "Invalid filename".
std::string TaxFileNameRefusal(const TaxFileNameCheck& check, const char* alikeAdvice = TypeOneOfThemAsWritten);

}  // namespace ovix
