#pragma once
// The start-up note on missing fonts: the screens and printed pages are laid out for the
// Liberation fonts (platform/qt/LayoutFonts.h); where some are not installed, the program
// says which and which package brings them, once, and goes on with the nearest fonts the
// machine has.
#include <string>
#include <vector>

namespace ovix::shell {

// The note for these missing families (empty when none is missing).
std::string MissingLayoutFontsText(const std::vector<std::string>& missing);
// Shows the note as a warning when the fonts' set-up at start found any missing.
void TellOfMissingLayoutFonts();

}  // namespace ovix::shell
