#include "support/ui/PageByEar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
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
  for (const QString& row : page->property(PageTextProperty).toStringList()) rows.push_back(row.simplified().toStdString());
  return rows;
}

bool CaretToldOf(const ScreenReaderWatch& reader, std::size_t from, const QWidget* page) {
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

// The page (which holds the keyboard, its reader on its first row of `rows`, more than two)
// read on by Down: every row after the first is read in turn.
void ReadDownFromTheFirstRow(QWidget* page, ScreenReaderWatch& reader, const std::function<int()>& pageShown,
                             const std::vector<std::string>& rows, ReadOn& down) {
  ASSERT_EQ(QApplication::focusWidget(), page);
  ASSERT_GT(rows.size(), 2u);
  ASSERT_EQ(RowAtCaret(page), rows.front());
  down = ReadOnByArrow(page, reader, Qt::Key_Down, pageShown);
  EXPECT_EQ(down.rows, std::vector<std::string>(rows.begin() + 1, rows.end())) << "Down read the page's rows otherwise";
}

}  // namespace pagebyear_cpp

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
  for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(RowAtCaret(page), rows[row]) << "row " << row + 1;
    EXPECT_TRUE(CaretToldOf(reader, from, page)) << "no caret moved to row " << row + 1;
  }
}

std::vector<std::string> PagesToldByPagingKeys(QWidget* page, ScreenReaderWatch& reader, int first,
                                               const std::function<int()>& pageShown) {
  using namespace pagebyear_cpp;
  const std::size_t from = reader.told.size();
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
  return AlertsSince(reader, from);
}

ReadOn ReadOnByArrow(QWidget* page, ScreenReaderWatch& reader, Qt::Key key, const std::function<int()>& pageShown) {
  using namespace pagebyear_cpp;
  ReadOn read;
  const int start = pageShown();
  const std::size_t rows = Rows(page).size();
  const std::size_t first = reader.told.size();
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
  read.told = AlertsSince(reader, first);
  return read;
}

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

  const ReadOn back = ReadOnByArrow(page, reader, Qt::Key_Up, pageShown);
  EXPECT_TRUE(back.rows.empty());
  EXPECT_TRUE(back.turned) << "Up from the first row did not bring the page back";
  EXPECT_EQ(pageShown(), shown);
  EXPECT_EQ(back.told, std::vector<std::string>{nameOf(shown)});
  EXPECT_EQ(back.rowOfTurn, rows.back()) << "the page is not read back from its last row";

  const ReadOn up = ReadOnByArrow(page, reader, Qt::Key_Up, pageShown);
  EXPECT_EQ(up.rows, std::vector<std::string>(rows.rbegin() + 1, rows.rend())) << "Up read the page's rows otherwise";
  if (firstPage) {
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
