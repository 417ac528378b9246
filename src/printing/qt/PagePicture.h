#pragma once
// A picture of a page (the preview's, the paper-form view's) as a screen reader takes it:
// named by the page ("Form page 2 of 8", "Page 2 of 11"), its text in reading order a row a
// line, and the row the reader is on, which the Up and Down keys move, and the paging keys
// (to the rows they bring in view). A new page that comes while the picture holds the
// keyboard is told by its name, a new row as the caret moved to it, the part of the page a
// paging key brings in view by the rows in it (the interface side, installed with the
// program's accessibility, tells them).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "printing/PageText.h"

class QWidget;

namespace ovix {

// The picture's text in reading order, a row a line (a string list).
inline constexpr const char* PageTextProperty = "ovixPageText";

// A page by its part of the report and its number there ("Form page 2 of 8"); without a part,
// by its number in the report ("Page 2 of 11").
QString PageName(const QString& part, int page, int pages);

// Gives the picture the page it shows: its name, then its text, a row a line (the line breaks
// of a row's texts become spaces), each row where it stands on the picture. A new page
// (another name) is read from its first row.
void ShowPageToReader(QWidget* picture, const QString& name, const std::vector<PageRow>& rows);
// A control of the picture's window that holds the keyboard (a paging button) showed the page
// now on the picture, a new one or the same: a reader on the control hears the page by its
// name, as a reader of the picture hears a page that comes (where the picture holds the
// keyboard, it has heard a new page so already).
void TellPageShown(QWidget* picture);
// The page shown was entered at its foot (paging back): it is read from its last row.
void ReadPageFromFoot(QWidget* picture);
// The row of the page the reader is on (0 the first).
int ReaderRow(const QWidget* picture);

// What the reader's Down or Up did on a picture.
enum class ReaderStep {
  NotReading,  // no reader reads the picture: the key scrolls, as for anyone
  Row,         // the reader reads the next (the previous) row of the page
  Page,        // past the page's last (first) row: the next (the previous) page came
  End,         // past the last row of the last page (the first row of the first): it is said
};
// Down (`direction` 1) or Up (-1) on a picture that a reader reads (it holds the keyboard and
// assistive technology listens), the same in every view of pages: the reader reads the next
// (the previous) row; from the page's last (first) row `turnPage(direction)` shows the next
// (the previous) page, false where there is none, and the reader reads on in it from its first
// (its last) row; where there is none it hears where it is ("End of the last page").
ReaderStep ReadOnByKey(QWidget* picture, int direction, const std::function<bool(int direction)>& turnPage);

// Page Down (`direction` 1) or Page Up (-1) on a picture, the same in every view of pages:
// `scroll(direction)` moves the view a screen down (up) and says whether it moved; where it did
// not (the page's foot or head was in view), `turnPage(direction)` shows the next (the
// previous) page, false where there is none. Each press tells a reader where it leaves them:
// on the page, the part now in view by its rows ("Form page 1 of 8, rows 20 to 41 of 60",
// or "..., blank below row 12 of 12" where no row stands in view), the reader moved to the
// first of them; a new page by its name, the reader on its first (its last) row; past the last
// page "End of the last page", past the first "Top of the first page".
void PageOnByKey(QWidget* picture, int direction, const std::function<bool(int direction)>& scroll,
                 const std::function<bool(int direction)>& turnPage);

// What changed for a reader of a picture: a new page, the row it is on, the part of the page
// in view, or nothing as it is at an end of the pages (the last two told with what it hears).
// A page shown by a control of the picture's window (ShownBy) is told to a reader on it.
enum class PageReaderChange { NewPage, NewRow, InView, AtEnd, ShownBy };
// How a picture's reader is served; installed by the program's accessibility.
struct PageReaderHooks {
  // Whether a reader reads the picture now.
  std::function<bool(const QWidget* picture)> reads;
  // Told of each change; `said` is what the reader hears of it at an end.
  std::function<void(QWidget* picture, PageReaderChange change, const QString& said)> told;
};
void SetPageReaderHooks(PageReaderHooks hooks);

}  // namespace ovix
