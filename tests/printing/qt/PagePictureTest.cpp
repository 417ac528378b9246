// A picture of a page in its scroll box as a reader pages through it with Page Down and Page
// Up: each press tells the rows whose middle the view now shows, the reader moved to the first
// of them; where the view shows no row, the row last passed; past the page's foot with no page
// after it, the end of the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "printing/qt/PagePicture.h"
#include "support/ui/PageByEar.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix {
namespace pagepicturetest_cpp {

// A window with a scroll box that shows 100 pixels of a page 1000 high: rows 15 pixels high
// every 30 from 5 down to 410 (rows 1 to 14), nothing below them, and row 15 at 960.
class PagePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(140, 100);
    box = new QScrollArea(&window);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(0, 0, 140, 100);
    page = new QLabel;
    page->resize(100, 1000);
    page->setFocusPolicy(Qt::StrongFocus);
    box->setWidget(page);
    std::vector<PageRow> rows;
    for (int i = 0; i < 14; ++i) rows.push_back({"row " + std::to_string(i + 1), 30 * i + 5, 30 * i + 20});
    rows.push_back({"row 15", 960, 975});
    ShowPageToReader(page, QStringLiteral("Page 1 of 1"), rows);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
  }
  // One press of Page Down (1) or Page Up (-1), 90 pixels a screen, on a page with none
  // after it or before it.
  testing::PagingPress Press(testing::ScreenReaderWatch& reader, int direction) {
    QScrollBar* bar = box->verticalScrollBar();
    const std::size_t from = reader.told.size();
    PageOnByKey(
        page, direction,
        [bar](int d) {
          if (d > 0 ? bar->value() >= bar->maximum() : bar->value() <= 0) return false;
          bar->setValue(bar->value() + 90 * d);
          return true;
        },
        [](int) { return false; });
    testing::PagingPress press;
    for (std::size_t i = from; i < reader.told.size(); ++i) {
      if (reader.told[i].type == QAccessible::Alert) press.told.push_back(reader.told[i].name.toStdString());
      if (reader.told[i].type == QAccessible::TextCaretMoved && reader.told[i].object == page) press.caretTold = true;
    }
    press.row = testing::RowAtCaret(page);
    return press;
  }
  QWidget window;
  QScrollArea* box = nullptr;
  QLabel* page = nullptr;
};

TEST_F(PagePictureTest, EachPressTellsTheRowsItBringsInViewOrTheRowLastPassed) {
  testing::ScreenReaderWatch reader;
  page->setFocus();  // the reader told of the page it lands on
  QApplication::processEvents();
  ASSERT_EQ(box->viewport()->height(), 100);
  ASSERT_EQ(QApplication::focusWidget(), page);
  struct Step {
    int direction;
    const char* told;
    bool caretTold;
    const char* row;
  };
  const Step steps[] = {
      {1, "Page 1 of 1, rows 4 to 6 of 15", true, "row 4"},            // 90 to 189: a row whose middle is out, not
      {1, "Page 1 of 1, rows 7 to 9 of 15", true, "row 7"},            // 180 to 279
      {1, "Page 1 of 1, rows 10 to 12 of 15", true, "row 10"},         // 270 to 369
      {1, "Page 1 of 1, rows 13 to 14 of 15", true, "row 13"},         // 360 to 459
      {1, "Page 1 of 1, blank below row 14 of 15", true, "row 14"},    // 450 to 549: no row
      {1, "Page 1 of 1, blank below row 14 of 15", false, "row 14"},   // the reader stays
      {1, "Page 1 of 1, blank below row 14 of 15", false, "row 14"},
      {1, "Page 1 of 1, blank below row 14 of 15", false, "row 14"},
      {1, "Page 1 of 1, blank below row 14 of 15", false, "row 14"},   // 810 to 909
      {1, "Page 1 of 1, rows 15 to 15 of 15", true, "row 15"},         // 900 to 999, the foot
      {1, "End of the last page", false, "row 15"},                    // no page after it
      {-1, "Page 1 of 1, blank below row 14 of 15", true, "row 14"},   // back up: the row above
      {-1, "Page 1 of 1, blank below row 14 of 15", false, "row 14"},
  };
  int n = 0;
  for (const Step& step : steps) {
    const testing::PagingPress press = Press(reader, step.direction);
    const std::string where = "press " + std::to_string(++n) + (step.direction > 0 ? ", Page Down" : ", Page Up");
    EXPECT_EQ(press.told, std::vector<std::string>{step.told}) << where;
    EXPECT_EQ(press.caretTold, step.caretTold) << where;
    EXPECT_EQ(press.row, step.row) << where;
  }
}

}  // namespace pagepicturetest_cpp
}  // namespace ovix
