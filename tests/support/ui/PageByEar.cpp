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

std::string RowAtCaret(QWidget* page) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
  QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
  if (!text) return "(no text)";
  int start = -1, end = -1;
  return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed().toStdString();
}

void ExpectArrowKeysReadTheRows(QWidget* page, ScreenReaderWatch& reader) {
  const QStringList rows = page->property(PageTextProperty).toStringList();
  ASSERT_GT(rows.size(), 2);
  ASSERT_EQ(QApplication::focusWidget(), page);
  EXPECT_EQ(RowAtCaret(page), rows[0].trimmed().toStdString());
  for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(RowAtCaret(page), rows[row].trimmed().toStdString()) << "row " << row + 1;
    EXPECT_TRUE(std::any_of(reader.told.begin() + static_cast<std::ptrdiff_t>(from), reader.told.end(),
                            [page](const ScreenReaderWatch::Told& t) {
                              return t.type == QAccessible::TextCaretMoved && t.object == page;
                            }))
        << "no caret moved to row " << row + 1;
  }
}

std::vector<std::string> PagesToldByPagingKeys(QWidget* page, ScreenReaderWatch& reader, int first,
                                               const std::function<int()>& pageShown) {
  const std::size_t from = reader.told.size();
  for (int presses = 0; pageShown() == first && presses < 100; ++presses)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(pageShown(), first + 1);
  for (int presses = 0; pageShown() == first + 1 && presses < 100; ++presses)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(pageShown(), first);
  EXPECT_EQ(QApplication::focusWidget(), page) << "the keyboard stays on the page";
  const QStringList rows = page->property(PageTextProperty).toStringList();
  EXPECT_EQ(RowAtCaret(page), rows.isEmpty() ? std::string() : rows.back().trimmed().toStdString())
      << "paged back to the foot of the page, the reader is not on its last row";
  std::vector<std::string> told;
  for (std::size_t i = from; i < reader.told.size(); ++i)
    if (reader.told[i].type == QAccessible::Alert) told.push_back(reader.told[i].name.toStdString());
  return told;
}

}  // namespace ovix::testing
