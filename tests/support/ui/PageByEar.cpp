/*
 * Checks that a shown page can be followed by a screen reader with the keyboard alone. A key is
 * pressed, and the events the reader recorded from then on are compared with the row at the page's
 * accessible caret and with the page number from pageShown. The length of the reader's log is
 * noted before the press, so that events of earlier keys do not count. PageThroughByKey and
 * ReadOnByArrow repeat a key until a page turns or an end is reached; the larger checks chain such
 * runs, each starting where the one before left the reader.
 */
#include "support/ui/PageByEar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "printing/qt/PagePicture.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::testing {

namespace pagebyear_cpp {

// The page's rows, each as a reader hears it at its caret: whole, however its texts were
// broken into lines on the page.
std::vector<std::string> Rows(QWidget* page) {
  std::vector<std::string> rows;
  // White space is trimmed and collapsed just as in RowAtCaret, so that the two can be compared
  // directly.
  for (const QString& row : page->property(PageTextProperty).toStringList()) rows.push_back(row.simplified().toStdString());
  return rows;
}

bool CaretToldOf(const ScreenReaderWatch& reader, std::size_t from, const QWidget* page) {
  // `from` may equal the length of the log, which gives an empty range and false, but must not
  // exceed it.
  return std::any_of(reader.told.begin() + static_cast<std::ptrdiff_t>(from), reader.told.end(),
                     [page](const ScreenReaderWatch::Told& t) {
                       return t.type == QAccessible::TextCaretMoved && t.object == page;
                     });
}

// What the reader was told by name from the `from`th event on (the page's own announcements).
std::vector<std::string> AlertsSince(const ScreenReaderWatch& reader, std::size_t from) {
  std::vector<std::string> told;
  for (std::size_t i = from; i < reader.told.size(); ++i)
    if (reader.told[i].type == QAccessible::Alert) told.push_back(reader.told[i].name.toStdString());
  return told;
}

// The pages told by name alone as they came (not where a press left the reader on a page).
std::vector<std::string> PagesToldSince(const ScreenReaderWatch& reader, std::size_t from) {
  // A place on a page is told with a comma after the name: "Page 2" is kept, "Page 2, rows 4 to 9
  // of 30" is dropped. Page names must therefore hold no comma and space themselves.
  std::vector<std::string> pages;
  for (const std::string& told : AlertsSince(reader, from))
    if (told.find(", ") == std::string::npos) pages.push_back(told);
  return pages;
}

// The key goes to whatever has the focus, as a user's would. Alerts and caret events are those
// since the press; the row and the page number are read after it.
PagingPress PressPagingKey(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown) {
  const std::size_t from = reader.told.size();
  QTest::keyClick(QApplication::focusWidget(), key);
  return {AlertsSince(reader, from), CaretToldOf(reader, from, page), RowAtCaret(page), pageShown()};
}

// The page (which holds the keyboard, its reader on its first row of `rows`, more than two)
// read on by Down: every row after the first is read in turn.
void ReadDownFromTheFirstRow(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                             const std::vector<std::string>& rows, ReadOn& down) {
  // A failed ASSERT leaves only this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE. It also needs a void function, which is why the result comes back
  // through `down`.
  ASSERT_EQ(QApplication::focusWidget(), page);
  ASSERT_GT(rows.size(), 2u);
  ASSERT_EQ(RowAtCaret(page), rows.front());
  down = ReadOnByArrow(page, reader, Qt::Key_Down, pageShown);
  EXPECT_EQ(down.rows, std::vector<std::string>(rows.begin() + 1, rows.end())) << "Down read the page's rows otherwise";
}

}  // namespace pagebyear_cpp

// Asks the accessible interface, as a screen reader does, for the line at the cursor. A page
// without a text interface gives "(no text)", which cannot be taken for an empty row.
std::string RowAtCaret(QWidget* page) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
  QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
  if (!text) return "(no text)";
  int start = -1, end = -1;
  return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).simplified().toStdString();
}

void ExpectArrowKeysReadTheRows(QWidget* page, ScreenReaderWatch& reader) {
  using namespace pagebyear_cpp;
  const std::vector<std::string> rows = Rows(page);
  ASSERT_GT(rows.size(), 2u);
  ASSERT_EQ(QApplication::focusWidget(), page);
  EXPECT_EQ(RowAtCaret(page), rows[0]);
  // Down, Down, Up leads from row index 0 to 1, 2 and back to 1, hence the three rows asked for
  // above. Both the row and the event are checked, since a caret that moves without an event is
  // not heard.
  for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(RowAtCaret(page), rows[row]) << "row " << row + 1;
    EXPECT_TRUE(CaretToldOf(reader, from, page)) << "no caret moved to row " << row + 1;
  }
}

// The page numbered `first` must be shown and have a page after it. The names told on the way
// there and back are returned as they came, repeats included, for the caller to judge.
std::vector<std::string> PagesToldByPagingKeys(QWidget* page, ScreenReaderWatch& reader, int first,
                                               const std::function<int()>& pageShown) {
  using namespace pagebyear_cpp;
  const std::size_t from = reader.told.size();
  // A press may only scroll within the page, so the key is repeated until the number changes; the
  // limit ends the loop when paging is stuck.
  for (int presses = 0; pageShown() == first && presses < 100; ++presses)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(pageShown(), first + 1);
  for (int presses = 0; pageShown() == first + 1 && presses < 100; ++presses)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(pageShown(), first);
  EXPECT_EQ(QApplication::focusWidget(), page) << "the keyboard stays on the page";
  const std::vector<std::string> rows = Rows(page);
  EXPECT_EQ(RowAtCaret(page), rows.empty() ? std::string() : rows.back())
      << "paged back to the foot of the page, the reader is not on its last row";
  return PagesToldSince(reader, from);
}

// Repeats one paging key until the page turns or an end is told, and returns that last press for
// the caller to check. In between, each press must tell a place on the page that agrees with the
// caret's row and its event. An alert without a comma and space, while the page stays, counts as
// an end. If neither comes, the run fails and returns an empty press.
PagingPress PageThroughByKey(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown,
                             const std::function<std::string(int)>& nameOf) {
  using namespace pagebyear_cpp;
  const bool down = key == Qt::Key_PageDown;
  const int start = pageShown();
  const std::vector<std::string> rows = Rows(page);
  const QString name = QString::fromStdString(nameOf(start));
  // The name is escaped because it becomes part of a pattern. "Page 2, rows 4 to 9 of 30" captures
  // 4, 9 and 30.
  const QRegularExpression inView(QStringLiteral("^%1, rows (\\d+) to (\\d+) of (\\d+)$").arg(QRegularExpression::escape(name)));
  // The word below or above is captured too, so that the row count is capture 3 in both patterns:
  // "Page 2, blank below row 30 of 30" gives below, 30 and 30.
  const QRegularExpression blank(QStringLiteral("^%1, blank (below|above) row (\\d+) of (\\d+)$").arg(QRegularExpression::escape(name)));
  int reached = -1;  // the row nearest the page's foot (head) told in view so far, from 1
  int presses = 0, silent = 0;
  constexpr int kSilentPresses = 20;  // presses that tell nothing of a place before the run gives up
  std::string before = RowAtCaret(page);
  for (; presses < 100; ++presses) {
    const PagingPress press = PressPagingKey(page, reader, key, pageShown);
    const std::string where = "press " + std::to_string(presses + 1) + " of " + (down ? "Page Down" : "Page Up") +
                              " on " + name.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), page) << where << ": the keyboard stays on the page";
    // Returned before the checks of the place, as the alert now speaks of another page.
    if (press.shown != start) return press;
    // No alert, or more than one, leaves this empty, and then neither pattern matches.
    const QString told = press.told.size() == 1 ? QString::fromStdString(press.told.front()) : QString();
    const QRegularExpressionMatch rowsInView = inView.match(told), noRow = blank.match(told);
    if (!rowsInView.hasMatch() && !noRow.hasMatch()) {
      // No place on the page was told: the view did not move, or the press told it badly.
      if (press.told.size() == 1 && press.told.front().find(", ") == std::string::npos) {
        // An end may be told only after a press that moved the view, and only once the edge was
        // seen: on a page of 30 rows, `reached` must be 30 going down and 1 going up.
        EXPECT_GT(presses, 0) << where << ": the view did not move";
        EXPECT_EQ(reached, down ? static_cast<int>(rows.size()) : 1)
            << where << ": the press stopped before the page's " << (down ? "foot" : "head") << " was in view";
        return press;
      }
      // Told nothing, or not where it leaves the reader: said once, with how many presses there were.
      if (silent++ == 0)
        ADD_FAILURE() << where << ": told " << ::testing::PrintToString(press.told)
                      << ", not where it leaves the reader (\"" << name.toStdString() << ", rows A to B of N\")";
      // Kept up to date after a badly told press too, so that the next caret check starts from
      // where the reader is.
      before = press.row;
      // The count runs over the whole call; a well told press in between does not reset it.
      if (silent == kSilentPresses) break;
      continue;
    }
    const QRegularExpressionMatch& m = rowsInView.hasMatch() ? rowsInView : noRow;
    EXPECT_EQ(m.captured(3).toInt(), static_cast<int>(rows.size())) << where << ": the rows of the page";
    int at = 0, nearest = 0;  // the reader's row, and the row told nearest the foot (head), from 1
    if (rowsInView.hasMatch()) {
      const int first = m.captured(1).toInt(), last = m.captured(2).toInt();
      EXPECT_TRUE(1 <= first && first <= last && last <= static_cast<int>(rows.size())) << where << ": " << told.toStdString();
      // The reader is expected on the first row in view whichever way the page moves, while
      // progress is measured at the edge paged towards. For rows 4 to 9, `at` is 4, and `nearest`
      // is 9 going down but 4 going up.
      at = first;
      nearest = down ? last : first;
    } else {
      at = nearest = m.captured(2).toInt();
    }
    // Each press has to bring the edge further on. The first place told has nothing to be compared
    // with, as `reached` is still -1.
    if (reached >= 0) {
      EXPECT_TRUE(down ? nearest > reached : nearest < reached) << where << ": told " << told.toStdString() << " after row "
                                                                << reached;
    }
    reached = nearest;
    // A told number outside the page gives an empty row instead of an index out of range.
    const std::string row = at >= 1 && at <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(at - 1)] : std::string();
    EXPECT_EQ(press.row, row) << where << ": the reader is not on row " << at << ", where the press left it";
    // An event is due exactly when the row at the caret changed; one for a caret that stayed
    // counts as a failure as well.
    EXPECT_EQ(press.caretTold, press.row != before) << where << ": the caret moved to row " << at << " is "
                                                    << (press.caretTold ? "told though it stayed" : "not told");
    before = press.row;
  }
  ADD_FAILURE() << "neither another page nor an end of the pages came; " << silent
                << " presses told nothing of a place on " << name.toStdString();
  return {};
}

// Four runs in a fixed order: down to the next page, back up to this one, up through it to its
// head, and down to the end of the last page. The page needs one after it and, unless `firstPage`
// is set, one before it.
void ExpectEveryPagingKeyTold(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                              const std::function<std::string(int)>& nameOf, bool firstPage,
                              const std::function<void()>& showLast) {
  using namespace pagebyear_cpp;
  const int shown = pageShown();
  // Copied before any page turns, because Rows answers for the page shown at the time of the call.
  const std::vector<std::string> rows = Rows(page);
  ASSERT_FALSE(rows.empty());
  const PagingPress next = PageThroughByKey(page, reader, Qt::Key_PageDown, pageShown, nameOf);
  EXPECT_EQ(next.shown, shown + 1) << "Page Down at the foot did not bring the next page";
  EXPECT_EQ(next.told, std::vector<std::string>{nameOf(shown + 1)});
  EXPECT_TRUE(next.caretTold);
  EXPECT_EQ(next.row, Rows(page).empty() ? std::string() : Rows(page).front()) << "the next page is not read from its first row";

  const PagingPress back = PageThroughByKey(page, reader, Qt::Key_PageUp, pageShown, nameOf);
  EXPECT_EQ(back.shown, shown) << "Page Up at the head did not bring the page back";
  EXPECT_EQ(back.told, std::vector<std::string>{nameOf(shown)});
  EXPECT_TRUE(back.caretTold);
  EXPECT_EQ(back.row, rows.back()) << "the page is not read back from its last row";

  const PagingPress head = PageThroughByKey(page, reader, Qt::Key_PageUp, pageShown, nameOf);
  if (firstPage) {
    EXPECT_EQ(head.shown, shown);
    EXPECT_EQ(head.told, std::vector<std::string>{"Top of the first page"});
    // Nothing moves at the very top, so the alert comes without a caret event.
    EXPECT_FALSE(head.caretTold);
    EXPECT_EQ(head.row, rows.front());
  } else {
    EXPECT_EQ(head.shown, shown - 1);
    EXPECT_EQ(head.told, std::vector<std::string>{nameOf(shown - 1)});
  }

  showLast();
  // Lets what showLast posted take effect before the page number is read. The view must not be at
  // the foot yet, as PageThroughByKey does not accept an end on its first press.
  QApplication::processEvents();
  const int last = pageShown();
  const PagingPress end = PageThroughByKey(page, reader, Qt::Key_PageDown, pageShown, nameOf);
  EXPECT_EQ(end.shown, last);
  EXPECT_EQ(end.told, std::vector<std::string>{"End of the last page"}) << "Page Down at the foot of the last page";
  EXPECT_FALSE(end.caretTold);
  EXPECT_EQ(QApplication::focusWidget(), page) << "the keyboard stays on the page";
}

// Collects the row after each press until the page turns or a press brings no caret event. The row
// the reader starts on is not collected, and the row reached by a turn goes to rowOfTurn instead.
ReadOn ReadOnByArrow(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown) {
  using namespace pagebyear_cpp;
  ReadOn read;
  const int start = pageShown();
  const std::size_t rows = Rows(page).size();
  const std::size_t first = reader.told.size();
  // With 5 rows, read from the first, four presses read on and the fifth turns the page or meets
  // the end; the limit of 8 only stops a caret that never comes to rest.
  for (std::size_t press = 0; press < rows + 3; ++press) {
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), key);
    const bool caret = CaretToldOf(reader, from, page);
    if (pageShown() != start) {
      read.turned = true;
      if (caret) read.rowOfTurn = RowAtCaret(page);
      break;
    }
    if (!caret) break;
    read.rows.push_back(RowAtCaret(page));
  }
  // Covers the whole run, unlike the caret check, which looks at one press at a time.
  read.told = AlertsSince(reader, first);
  return read;
}

// Three runs that depend on each other: down to the next page, up again at once, and up through
// the whole page. The reader must start on the first row.
void ExpectArrowsReadEveryRowAcrossPages(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                                         const std::function<std::string(int)>& nameOf, bool firstPage) {
  using namespace pagebyear_cpp;
  const int shown = pageShown();
  const std::vector<std::string> rows = Rows(page);
  ReadOn down;
  ASSERT_NO_FATAL_FAILURE(ReadDownFromTheFirstRow(page, reader, pageShown, rows, down));
  EXPECT_TRUE(down.turned) << "Down past the last row did not bring the next page";
  EXPECT_EQ(pageShown(), shown + 1);
  EXPECT_EQ(down.told, std::vector<std::string>{nameOf(shown + 1)});
  EXPECT_EQ(down.rowOfTurn, Rows(page).empty() ? std::string() : Rows(page).front())
      << "the next page is not read from its first row";

  // The reader stands on the next page's first row, so the first Up already turns the page and no
  // row is collected.
  const ReadOn back = ReadOnByArrow(page, reader, Qt::Key_Up, pageShown);
  EXPECT_TRUE(back.rows.empty());
  EXPECT_TRUE(back.turned) << "Up from the first row did not bring the page back";
  EXPECT_EQ(pageShown(), shown);
  EXPECT_EQ(back.told, std::vector<std::string>{nameOf(shown)});
  EXPECT_EQ(back.rowOfTurn, rows.back()) << "the page is not read back from its last row";

  const ReadOn up = ReadOnByArrow(page, reader, Qt::Key_Up, pageShown);
  // The turn back left the reader on the last row, which is therefore missing here: rows A, B, C
  // are read as B, A.
  EXPECT_EQ(up.rows, std::vector<std::string>(rows.rbegin() + 1, rows.rend())) << "Up read the page's rows otherwise";
  if (firstPage) {
    // Up on the first row tells the top and brings no caret event, which ends the run without a
    // turn.
    EXPECT_FALSE(up.turned);
    EXPECT_EQ(pageShown(), shown);
    EXPECT_EQ(up.told, std::vector<std::string>{"Top of the first page"});
    EXPECT_EQ(RowAtCaret(page), rows.front());
  } else {
    EXPECT_TRUE(up.turned) << "Up past the first row did not bring the page before";
    EXPECT_EQ(pageShown(), shown - 1);
    EXPECT_EQ(up.told, std::vector<std::string>{nameOf(shown - 1)});
  }
  EXPECT_EQ(QApplication::focusWidget(), page) << "the keyboard stays on the page";
}

// The last page must be shown with the reader on its first row. The press on the last row brings
// no caret event and so ends the run, leaving the end alert as the only one told.
void ExpectDownStopsAtTheEndOfTheLastPage(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown) {
  using namespace pagebyear_cpp;
  const int shown = pageShown();
  const std::vector<std::string> rows = Rows(page);
  ReadOn down;
  ASSERT_NO_FATAL_FAILURE(ReadDownFromTheFirstRow(page, reader, pageShown, rows, down));
  EXPECT_FALSE(down.turned);
  EXPECT_EQ(pageShown(), shown);
  EXPECT_EQ(down.told, std::vector<std::string>{"End of the last page"}) << "Down on the last row of the last page";
  EXPECT_EQ(RowAtCaret(page), rows.back());
}

}  // namespace ovix::testing
