#pragma once
// A picture of a page (the preview's, the paper-form view's) as a screen reader user goes
// through it with the keys: the arrows read it row by row, the paging keys bring the next or
// the previous page, which the reader hears by name.
#include <QString>
#include <Qt>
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
// Page Up until `first` shows again: the pages the reader is told of by name on the way (the
// page's own announcements of a page that came), in order. Back at the foot of `first`, the
// reader reads on from its last row (a failure is added where not).
std::vector<std::string> PagesToldByPagingKeys(QWidget* page, ScreenReaderWatch& reader, int first,
                                               const std::function<int()>& pageShown);

// What a reader meets on one press of Page Down or Page Up on the page.
struct PagingPress {
  std::vector<std::string> told;  // the page's own announcements
  bool caretTold = false;         // the caret told moved on the page
  std::string row;                // the row read at the caret after it
  int shown = 0;                  // the page shown after it
};
// Presses `key` (Page Down or Page Up) on the page, which holds the keyboard, again and again as
// a reader goes through a page a screen at a time, until another page shows or a press brings
// none. Each press that moves the view within the page tells where it leaves the reader, as
// the page's own announcement: the page and the rows now in view ("Form page 1 of 8, rows 20 to
// 41 of 60"), the reader on the first of them (told as the caret moved there, which a reader
// reads; its interface answers that row); or, where no row stands in view, the row passed last
// ("..., blank below row 12 of 12"). Each press goes on from the one before, and the last
// reaches the page's foot (its head). A failure is added for each press that differs. Gives
// the press that ended the run: the one that brought another page, or the one that brought
// none, which tells the reader where it is.
PagingPress PageThroughByKey(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown,
                             const std::function<std::string(int)>& nameOf);

// A reader on the head of the page shown (neither the last, nor the first unless `firstPage`)
// pages through it by Page Down, each press told as PageThroughByKey says, until the next page
// comes, told by `nameOf` its number and read from its first row; Page Up brings this page back,
// read from its last row, and pages back through it to its head; Page Up there brings the page
// before, read from its last row, or on the first page says so and stays. Then, `showLast`
// showing the last page from its head, Page Down pages through it and at its foot says the
// reader is at the end of the last page, which stays. A failure is added for each step that
// differs.
void ExpectEveryPagingKeyTold(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                              const std::function<std::string(int)>& nameOf, bool firstPage,
                              const std::function<void()>& showLast);

// What a reader meets pressing Down (or Up) on the page again and again, as it reads on,
// until another page shows or a press moves its caret no more.
struct ReadOn {
  // The row read at the caret after each press that told the caret moved, on the page it
  // started on.
  std::vector<std::string> rows;
  // What the reader was told by name on the way (the page's own announcements).
  std::vector<std::string> told;
  // Whether another page shows, and the row read at its caret where the caret was told moved.
  bool turned = false;
  std::string rowOfTurn;
};
ReadOn ReadOnByArrow(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown);

// A reader reads the page shown (neither the first nor the last, or the first where
// `firstPage`) through by the arrows from its first row, on which it is: Down reads every row
// in turn, then brings the next page, told by `nameOf` its number and read from its first row;
// Up brings this page back, read from its last row, and reads every row back to its first;
// Up from there brings the page before, read from its last row, or on the first page says so
// and stays. A failure is added for each step that differs.
void ExpectArrowsReadEveryRowAcrossPages(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                                         const std::function<std::string(int)>& nameOf, bool firstPage);

// On the last page, its first row the reader's: Down reads every row in turn, then says the
// reader is at the end of the last page, which stays.
void ExpectDownStopsAtTheEndOfTheLastPage(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown);

}  // namespace ovix::testing
