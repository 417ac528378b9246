#pragma once
// Checks of a drawn page, read from what a recording canvas kept (`DrawnItem`s in the
// order they were drawn):
// - every text lies inside the rectangle it was given (a value its box, a label its
//   rectangle, a table cell its column, a wrapped text its rectangle) and on the page;
// - no two texts overlap, and no text crosses an outline, a line, a shape or a picture
//   (a line wholly inside a text is its strike-through; a text wholly inside a shape is
//   its caption);
// - nothing painted later covers a text, a line or an outline drawn before it;
// - every text stands out from the colour it is drawn on;
// - a line of text in a box of about its height has its capitals centred in it.
// A text's extent is its ink: the pixels its glyphs cover (measured from the font by a
// measuring canvas, else from the top of its capitals to the bottom of its descent).
#include <string>
#include <vector>

#include "support/RecordingCanvas.h"

namespace ovix::testing {

// One line per fault, naming the items ("text \"Tax file numb\" [..] runs out of its box
// [..] by 12 px"); empty when the page is sound.
std::vector<std::string> DrawnPageProblems(const std::vector<DrawnItem>& items, const Rect& page);

// The texts that do not stand out from the colour they are drawn on (a part of the
// checks above).
std::vector<std::string> UnreadableTexts(const std::vector<DrawnItem>& items);

// The lines of text in boxes of about their height whose capitals stand off the box's
// middle (a part of the checks above).
std::vector<std::string> OffCentreTexts(const std::vector<DrawnItem>& items);

// How an item reads in a fault's line.
std::string DescribeDrawn(const DrawnItem& item);

}  // namespace ovix::testing
