/*
 * Turns the list of missing font families into one warning text and shows it, with an empty text
 * meaning there is nothing to tell.
 */
#include "shell/LayoutFontsNote.h"

#include "platform/qt/LayoutFonts.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

// The comma goes in only once a name is there, so two families A and B read "these are not
// installed: A, B"; the size test picks singular or plural twice, and both must agree.
std::string MissingLayoutFontsText(const std::vector<std::string>& missing) {
  if (missing.empty()) return {};
  std::string names;
  for (const std::string& family : missing) names += (names.empty() ? "" : ", ") + family;
  return std::string(AppTitle) + " draws its screens and printed pages in the Liberation fonts, and " +
         (missing.size() == 1 ? "this one is" : "these are") + " not installed: " + names +
         ".\r\n\r\nUntil " + (missing.size() == 1 ? "it is" : "they are") +
         ", texts may not fit their boxes on screen or on paper. Install the package " +
         platform::qt::LayoutFontsPackage + " (for example with \"sudo apt install " +
         platform::qt::LayoutFontsPackage + "\") and start " + AppTitle + " again.";
}

// Relies on the text being empty for an empty list; without that early return a warning naming no
// font would open.
void TellOfMissingLayoutFonts() {
  const std::string text = MissingLayoutFontsText(platform::qt::MissingLayoutFonts());
  if (!text.empty()) AppMessageDlg(text, mtWarning, mbsOK);
}

}  // namespace ovix::shell
