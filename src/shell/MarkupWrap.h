#pragma once
// Breaks the long lines of a marked-up text so that they fit a label: the label draws each
// line as one row and does not break lines itself.
#include <string>
#include <vector>

#include "shell/TextMarkup.h"

namespace ovix::shell {

// Breaks every line longer than `width` pixels at blanks. Plain text is measured in the
// font that the size and style commands before it give (starting from the label's own
// font, Arial 10); tags take no room and are never split; comment lines (";") stay whole.
// Text variables are expanded first, since their values take room too. A single word
// wider than the label keeps a row of its own.
std::vector<std::string> WrapMarkupLines(const std::vector<std::string>& lines, int width);

// The width a label of `width` pixels and that kind has for its lines: an 8-pixel margin at
// the right, and the room a kind's picture takes at the left (an attention note starts its
// text a little further in and draws its box around it).
int MarkupTextRoom(int width, TTextLblKind kind);

}  // namespace ovix::shell
