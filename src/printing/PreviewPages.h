#pragma once
// The preview's side of printing that needs no window: the pages a typed page range
// names, the message of a range that names none, and the page geometry that fits 275 mm
// of layout on the paper of the printer.
#include <set>
#include <string>
#include <string_view>

namespace ovix {

class TXReport;

// The pages of a range such as "1,2,4,7" or "1-4,7-9" (the first 100 characters are
// read): each number is the next run of digits, a "-" right after a number joins it to
// the next one (in either order). Pages above 255 are not added. False when a number is
// missing (a trailing comma, a dangling dash); an empty text gives no pages.
bool ParsePageRange(std::string_view text, std::set<int>& pages);

// The error box of an invalid range; `maxPageText` is the preview's "n of m".
std::string InvalidPageRangeMessage(std::string_view typed, std::string_view maxPageText);

// The margins and content scale of the preview, which printing from it keeps: 15 mm on
// the left (10 in landscape) and the 275 mm of the layout centred on the printable
// height, or scaled down to fit it.
void ApplyPreviewGeometry(TXReport& report);

}  // namespace ovix
