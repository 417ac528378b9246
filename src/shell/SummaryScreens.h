#pragma once
// What every summary screen (income, deductions, tax offsets, other items, Medicare items)
// is made of: a heading that says how its links work, and the list label below it, one
// line per item, whose caption links jump to the item's first screen.
#include <string>

namespace ovix::shell {

class TChildForm;
class TTextLbl;

// Where a summary list's last column of values ends (they stand right-aligned at this x).
inline constexpr int SummaryValueRight = 585;

struct TSummaryLabels {
  TTextLbl* heading = nullptr;  // "TextLbl1"
  TTextLbl* list = nullptr;     // "SummaryTextLbl": bevelled, 9 points, as tall as its text, scrolled
};

// Places both labels on the screen; a click on a screen link of the list shows that screen.
// The screen sets the list's text and its value, font and icon tags.
TSummaryLabels AddSummaryLabels(TChildForm* screen, const std::string& title);

}  // namespace ovix::shell
