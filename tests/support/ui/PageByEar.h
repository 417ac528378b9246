#pragma once
// A picture of a page (the preview's, the paper-form view's) as a screen reader user goes
// through it with the keys: the arrows read it row by row, the paging keys bring the next or
// the previous page, which the reader hears by name.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ovix::testing {

class ScreenReaderWatch;

// The row of the page's text that a reader reads at its caret.
std::string RowAtCaret(QWidget* page);

// Down, Down and Up pressed on the page (which holds the keyboard): each tells the platform
// of the caret moved to the next or the previous row, which a reader then reads. A failure is
// added for each key that does not.
void ExpectArrowKeysReadTheRows(QWidget* page, ScreenReaderWatch& reader);

// Page Down pressed on the page until `pageShown()` says the page after `first` shows, then
// Page Up until `first` shows again: what the reader is told by name on the way (the page's
// own announcements), in order. Scrolling within a page tells nothing. Back at the foot of
// `first`, the reader reads on from its last row (a failure is added where not).
std::vector<std::string> PagesToldByPagingKeys(QWidget* page, ScreenReaderWatch& reader, int first,
                                               const std::function<int()>& pageShown);

}  // namespace ovix::testing
