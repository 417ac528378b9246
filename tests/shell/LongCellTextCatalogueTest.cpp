// A text wider than its column, in every text column that takes typing of every table of the
// catalogue: the editor the table opens on the cell as the keys arrive there shows the text
// from its start (unless the table puts the caret at the end, where typing goes on), and at
// rest, drawn cut short, the pointer resting on the cell shows the whole text as its tip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"

namespace ovix::shell {
namespace longcelltextcataloguetest_cpp {

using platform::qt::FromQt;

// A text of words wider than `width` pixels in `grid`'s font.
QString WiderThan(const TXGrid* grid, int width) {
  QString text = QStringLiteral("NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007");
  while (grid->fontMetrics().horizontalAdvance(text) <= width + 40) text += QStringLiteral(" and on");
  return text;
}

// The texts `grid` draws in the cell at (`row`, `col`), joined.
QString DrawnIn(TXGrid* grid, int row, int col) {
  const QRect cell = grid->visualRect(grid->model()->index(row, col));
  QString drawn;
  for (const testing::WidgetText& t : testing::TextsDrawnBy(grid->viewport())) {
    if (cell.contains(t.at.toPoint() - QPoint(0, 2))) drawn += t.text;
  }
  return drawn;
}

class LongCellTextCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
};

TEST_P(LongCellTextCatalogueTest, ALongTextShowsFromItsStartInItsEditorAndWholeAsATip) {
  int columns = 0;
  for (const testing::ScreenVisit& v : Visits()) {
    if (!v.least) continue;
    const int shown = testing::ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() < 1) continue;
      for (int col = 0; col < grid->ColCount(); ++col) {
        if (grid->Column(col).kind != GridColumnKind::Text || !testing::TakesInput(grid, col) ||
            grid->columnWidth(col) < 20)
          continue;
        const std::string where = testing::Describe(v) + " shown as " + std::to_string(shown) + " (" +
                                  screen->ClassName + "), " + FromQt(grid->objectName()) + " column " +
                                  std::to_string(col);
        SCOPED_TRACE(where);
        const QString text = WiderThan(grid, grid->columnWidth(col));
        const std::size_t messages = d.Messages().size();
        // The keys arrive at the cell from another row (or from nowhere), its editor closed.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(grid->rowCount() > 1 ? 1 : -1, col);
        grid->SetCell(col, 1, FromQt(text));
        grid->setCurrentCell(0, col);
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, col)));
        if (d.Messages().size() != messages || grid->currentColumn() != col || !editor || editor->text() != text) {
          continue;  // the screen's own rules answered the move
        }
        ++columns;
        grid->scrollTo(grid->model()->index(0, col));
        QApplication::processEvents();
        if (grid->EnterColumn < 0) {
          const std::vector<testing::WidgetText> drawn = testing::TextsDrawnBy(editor);
          ASSERT_FALSE(drawn.empty());
          EXPECT_TRUE(drawn.front().text.startsWith(QStringLiteral("NEWSTART")) && drawn.front().at.x() >= 0)
              << "the editor shows the text from \"" << drawn.front().text.toStdString() << "\" at "
              << drawn.front().at.x();
        }
        // At rest: the editor closed, the keys gone to the screen.
        d.frame->BtnNext->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (grid->indexWidget(grid->model()->index(0, col))) continue;  // the table keeps its editor open
        const QString atRest = DrawnIn(grid, 0, col);
        if (atRest.isEmpty() || atRest == text) continue;  // not in view, or drawn whole
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at = grid->visualRect(grid->model()->index(0, col)).center();
        QHelpEvent rest(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &rest);
        EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text() == text)
            << "drawn as \"" << atRest.toStdString() << "\", its tip \"" << QToolTip::text().toStdString() << "\"";
        QToolTip::hideText();
        grid->SetCell(col, 1, "");
      }
    }
  }
  EXPECT_GT(columns, 0) << "no text column of a table was looked at";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LongCellTextCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace longcelltextcataloguetest_cpp
}  // namespace ovix::shell
