// How a grid looks: its header measures the column titles as a plain table's header does,
// and its scroll bars look as plain scroll bars do, following every change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "shell/ChildForm.h"
#include "shell/StylePictures.h"
#include "shell/XGrid.h"
#include "support/ui/ColourDifference.h"

namespace ovix::shell {
namespace {

using ovix::testing::LargestColourDifference;

// What a plain table with the same titles and font gives: the header's height and each
// title's width.
struct HeaderMeasure {
  int height = 0;
  std::vector<int> widths;
  bool operator==(const HeaderMeasure&) const = default;
};

HeaderMeasure Measure(QTableWidget& t) {
  HeaderMeasure m{t.horizontalHeader()->sizeHint().height(), {}};
  for (int c = 0; c < t.columnCount(); ++c) m.widths.push_back(t.horizontalHeader()->sectionSizeHint(c));
  return m;
}

HeaderMeasure PlainMeasure(const TXGrid& grid) {
  QTableWidget plain(1, grid.columnCount());
  QStringList titles;
  for (int c = 0; c < grid.columnCount(); ++c) titles << grid.horizontalHeaderItem(c)->text();
  plain.setHorizontalHeaderLabels(titles);
  plain.setFont(grid.font());
  return Measure(plain);
}

TEST(XGridLookTest, TitlesMeasureAsInAPlainTableAndFollowChanges) {
  TChildForm form;
  TScreenBuilder b(&form);
  TXGrid* grid = b.grid(747, 3,
                        {"Description\r(Not sent to the Fiscora)|2|0|30|0|F|F|0|||||-1|0|F|F|",
                         "Taxable purpose amount|2|1|8|0|T|F||F||||-1|0|F|F|", "Amount|2|1|8|0|F|F||F||||-1|0|F|F|"},
                        300, 190, true);  // no width left for the description: its title takes three lines
  form.show();
  EXPECT_FALSE(grid->horizontalHeader()->isHidden());
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Description\n(Not sent to\nthe Fiscora)");
  const HeaderMeasure threeLines = Measure(*grid);
  EXPECT_EQ(threeLines, PlainMeasure(*grid));
  EXPECT_EQ(grid->horizontalHeader()->height(), threeLines.height);

  // Shorter titles make a lower header; the same titles on a second grid measure alike.
  grid->SetDisplay({"Description|2|0|30|0|F|F|0|||||-1|0|F|F|", "Amount|2|1|8|0|F|F||F||||-1|0|F|F|"});
  const HeaderMeasure oneLine = Measure(*grid);
  EXPECT_EQ(oneLine, PlainMeasure(*grid));
  EXPECT_LT(oneLine.height, threeLines.height);
  TXGrid* twin = b.grid(748, 3, grid->Display());
  EXPECT_EQ(Measure(*twin), oneLine);

  // A larger font is measured again, not taken from what the smaller one gave.
  QFont larger = grid->font();
  larger.setPointSize(larger.pointSize() * 2);
  grid->setFont(larger);
  const HeaderMeasure large = Measure(*grid);
  EXPECT_EQ(large, PlainMeasure(*grid));
  EXPECT_GT(large.height, oneLine.height);
  EXPECT_EQ(Measure(*twin), oneLine);
}

// The grid's cells as drawn by its own cell delegate and by a plain one.
void ExpectCellsLookPlain(TXGrid* grid, const char* when) {
  QAbstractItemDelegate* own = grid->itemDelegate();
  const QImage mine = grid->viewport()->grab().toImage();
  QStyledItemDelegate plain;
  grid->setItemDelegate(&plain);
  const QImage theirs = grid->viewport()->grab().toImage();
  grid->setItemDelegate(own);
  EXPECT_EQ(mine, theirs) << when;
}

TEST(XGridLookTest, CellsLookAsAPlainDelegateDrawsThem) {
  TChildForm form;
  TScreenBuilder b(&form);
  TXGrid* grid = b.grid(449, 3,
                        {"Description|2|0|30||F|F|0|||||-1|0|F|F|", "Amount|2|1|8||F|F||F||||-1|0|",
                         "Other|2|1|8||F|F||F||||-1|0|"},
                        605, 150);
  form.show();
  ExpectCellsLookPlain(grid, "empty grid");
  grid->SetCell(0, 1, "Taxi");
  grid->SetCell(1, 1, "12");
  grid->SetCell(2, 2, "");  // a cell item without text
  auto* shaded = new QTableWidgetItem();
  shaded->setBackground(Qt::yellow);
  grid->setItem(2, 0, shaded);
  ExpectCellsLookPlain(grid, "cells with text, an empty item and a shaded one");
  // A selected empty cell that is not the current one, then an empty current cell in the
  // focused grid, shown without its editor.
  grid->selectionModel()->select(grid->model()->index(3, 2), QItemSelectionModel::Select);
  ExpectCellsLookPlain(grid, "a selected empty cell");
  grid->clearSelection();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QApplication::setActiveWindow(&form);
  grid->setFocus();
  grid->setCurrentCell(3, 1);
  ASSERT_TRUE(grid->hasFocus());
  ExpectCellsLookPlain(grid, "an empty current cell");
}

// The picture of a bar beside that of a plain bar with the same size, range and position.
void ExpectLooksPlain(QScrollBar* bar, QWidget* parent, const char* when) {
  QScrollBar plain(bar->orientation(), parent);
  plain.setGeometry(bar->geometry());
  plain.setRange(bar->minimum(), bar->maximum());
  plain.setPageStep(bar->pageStep());
  plain.setSingleStep(bar->singleStep());
  plain.setValue(bar->value());
  plain.setEnabled(bar->isEnabled());
  plain.show();
  EXPECT_EQ(bar->grab().toImage(), plain.grab().toImage()) << when;
}

TEST(XGridLookTest, ScrollBarsLookPlainAndFollowPositionAndSize) {
  TChildForm form;
  TScreenBuilder b(&form);
  std::vector<std::string> display(8, "Amount|2|1|8|0|F|F||F||||-1|0|F|F|");
  TXGrid* grid = b.grid(747, 8, display, 605, 190, true);
  grid->setRowCount(12);
  form.show();
  QScrollBar* across = grid->horizontalScrollBar();
  QScrollBar* down = grid->verticalScrollBar();
  ASSERT_TRUE(across->isVisible());
  ASSERT_TRUE(down->isVisible());
  // Each bar shown twice: the second time from its picture.
  for (int pass = 0; pass < 2; ++pass) {
    ExpectLooksPlain(across, across->parentWidget(), "across");
    ExpectLooksPlain(down, down->parentWidget(), "down");
  }
  const QImage top = down->grab().toImage();
  down->setValue(down->maximum());
  EXPECT_NE(down->grab().toImage(), top);
  ExpectLooksPlain(down, down->parentWidget(), "scrolled down");
  grid->setRowCount(40);
  ExpectLooksPlain(down, down->parentWidget(), "more rows");
  grid->resize(605, 120);
  ExpectLooksPlain(down, down->parentWidget(), "lower grid");
  ExpectLooksPlain(across, across->parentWidget(), "lower grid");
  grid->setEnabled(false);
  ExpectLooksPlain(down, down->parentWidget(), "disabled");
  grid->setEnabled(true);
  down->setValue(0);
  ExpectLooksPlain(down, down->parentWidget(), "back at the top");
}

// The totals strip shows the figures of the shown columns only: a hidden column's total
// leaves no mark, whether the column is hidden first or between shown ones.
TEST(XGridLookTest, TheTotalsStripShowsOnlyShownColumns) {
  TChildForm form;
  TScreenBuilder b(&form);
  std::vector<std::string> display(4, "Amount|2|1|8|0|F|F||F||||-1|0|F|F|");
  TXGrid* grid = b.grid(747, 4, display, 605, 150, true);
  grid->setColumnHidden(0, true);
  grid->setColumnHidden(2, true);
  form.show();
  TXGridTotals* strip = grid->Totals();
  ASSERT_NE(strip, nullptr);
  grid->SetCell(1, 1, "12");
  const QImage before = strip->grab().toImage();
  grid->SetCell(0, 1, "88888888");
  grid->SetCell(2, 1, "77777777");
  grid->SetCell(2, 2, "-9999999");
  EXPECT_EQ(strip->grab().toImage(), before) << "hidden columns' totals";
  EXPECT_EQ(strip->Figures().at(2), "67777778");
  grid->SetCell(3, 1, "5");
  EXPECT_NE(strip->grab().toImage(), before) << "a shown column's total";
  // Shown again, the column's total is drawn.
  grid->SetCell(3, 1, "");
  grid->setColumnHidden(2, false);
  const QImage shown = strip->grab().toImage();
  grid->SetCell(2, 1, "");
  grid->SetCell(2, 2, "");
  EXPECT_NE(strip->grab().toImage(), shown);
}

// The rightmost column of ink (text darker than the grid's lines) inside `area` of the
// picture; -1 when there is none.
int RightmostInk(const QImage& image, const QRect& area) {
  for (int x = std::min(area.right(), image.width() - 1); x >= std::max(area.left(), 0); --x) {
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
      if (qGray(image.pixel(x, y)) < 100) return x;
  }
  return -1;
}

// The amounts of a number column stand right-aligned in their cells, their last digit under
// the last digit of the column's total in the strip below, in any font the screens take.
TEST(XGridLookTest, AmountsLineUpWithTheirTotals) {
  TChildForm form;
  TScreenBuilder b(&form);
  TXGrid* grid = b.grid(747, 2,
                        {"Description|2|0|30|0|F|F|0|||||-1|0|F|F|", "Amount\rClaimed|2|1|8|0|F|F|2|F||||-1|0|"},
                        605, 150, true);
  grid->setColumnWidth(0, 380);
  grid->setColumnWidth(1, 180);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TXGridTotals* strip = grid->Totals();
  ASSERT_NE(strip, nullptr);
  grid->SetCell(0, 1, "UNION FEES");
  grid->SetCell(1, 1, "1200.50");
  grid->SetCell(0, 2, "BOOKS");
  grid->SetCell(1, 2, "35.00");
  grid->setCurrentCell(2, 0);
  grid->clearSelection();
  const QImage shown = form.grab().toImage();
  const auto inForm = [&](QWidget* w, const QRect& r) { return QRect(w->mapTo(&form, r.topLeft()), r.size()); };
  const QRect column = inForm(grid->viewport(), grid->visualItemRect(grid->item(0, 1)));
  std::vector<int> ends;
  for (int row = 0; row < 2; ++row)
    ends.push_back(RightmostInk(shown, inForm(grid->viewport(), grid->visualItemRect(grid->item(row, 1)))));
  const QRect strip1(column.left(), strip->mapTo(&form, QPoint(0, 0)).y(), column.width() - 2, strip->height());
  const int total = RightmostInk(shown, strip1);
  ASSERT_GT(total, column.left()) << "no total drawn";
  // The amount being typed stands where the cell shows it.
  QApplication::setActiveWindow(&form);
  grid->setFocus();
  grid->setCurrentCell(1, 1);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "no cell editor";
  editor->end(false);  // typed on after the figure, nothing selected
  const QImage typing = form.grab().toImage();
  ends.push_back(RightmostInk(typing, QRect(editor->mapTo(&form, QPoint(0, 0)), editor->size())));
  for (int end : ends) {
    EXPECT_GT(end, column.left() + column.width() / 2) << "an amount stands at the left of its cell";
    EXPECT_LE(std::abs(end - total), 2) << "the amount ends at " << end << ", its total at " << total;
  }
}

// The totals strip's figures look as the painter draws them directly, whatever figures
// and widths were drawn before.
TEST(XGridLookTest, TheTotalsStripLooksAsDrawnDirectly) {
  auto* kept = dynamic_cast<TStylePictures*>(QApplication::style());
  ASSERT_NE(kept, nullptr) << "the application's style keeps no pictures";
  TChildForm form;
  TScreenBuilder b(&form);
  std::vector<std::string> display(3, "Amount|2|1|8|2|F|F||F||||-1|0|F|F|");
  TXGrid* grid = b.grid(747, 3, display, 605, 150, true);
  form.show();
  TXGridTotals* strip = grid->Totals();
  ASSERT_NE(strip, nullptr);
  auto direct = [&] {
    strip->setStyle(kept->baseStyle());
    const QImage image = strip->grab().toImage();
    strip->setStyle(nullptr);
    return image;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"figures", [&] {
         grid->SetCell(0, 1, "1200.50");
         grid->SetCell(1, 1, "-35");
       }},
      {"another figure", [&] { grid->SetCell(0, 2, "99.95"); }},
      {"a narrower column", [&] { grid->setColumnWidth(0, 60); }},
      {"a larger font", [&] {
         QFont f = grid->font();
         f.setPointSize(f.pointSize() + 3);
         grid->setFont(f);
       }},
  };
  for (const auto& [what, step] : steps) {
    step();
    // Twice: the figures' pictures made, then found.
    const QImage made = strip->grab().toImage();
    const QImage found = strip->grab().toImage();
    const QImage theirs = direct();
    EXPECT_LE(LargestColourDifference(made, theirs), 1) << what;
    EXPECT_LE(LargestColourDifference(found, theirs), 1) << what;
  }
}

// A title resized before anything reads it (a screen setting its column widths) fits the
// width it has when it is read, and the header measures as a plain table's.
TEST(XGridLookTest, ATitleResizedBeforeItIsReadFitsItsLastWidth) {
  const std::string title = "Deductions against primary production income";
  for (const auto& [first, last] : {std::pair{600, 90}, std::pair{90, 600}}) {
    TChildForm form;
    TScreenBuilder b(&form);
    TXGrid* grid = b.grid(747, 2, {"Name|2|0|30|0|F|F|0|||||-1|0|F|F|", title + "|2|1|8|0|F|F||F||||-1|0|F|F|"}, 605,
                          190, true);
    grid->setColumnWidth(1, first);
    grid->setColumnWidth(1, last);
    form.show();
    const QString shown = grid->horizontalHeaderItem(1)->text();
    EXPECT_EQ(shown.split('\n').join(' ').toStdString(), title);
    EXPECT_EQ(shown.contains('\n'), last < 200) << shown.toStdString();
    const QFontMetrics fm(grid->horizontalHeader()->font());
    for (const QString& line : shown.split('\n')) {
      if (!line.contains(' ')) continue;
      EXPECT_LE(fm.horizontalAdvance(line), last - 8) << line.toStdString();
    }
    EXPECT_EQ(Measure(*grid), PlainMeasure(*grid)) << first << " then " << last;
  }
}

// A column hidden as soon as its grid is made gets its title fitted when it is shown: the
// header then measures as a plain table's with the same titles and hidden columns.
TEST(XGridLookTest, AHiddenColumnsTitleFitsWhenTheColumnIsShown) {
  TChildForm form;
  TScreenBuilder b(&form);
  TXGrid* grid = b.grid(747, 3,
                        {"Name|2|0|30|0|F|F|0|||||-1|0|F|F|", "Amount|2|1|8|0|F|F||F||||-1|0|F|F|",
                         "Deductions against primary production income|2|1|8|0|F|F||F||||-1|0|F|F|"},
                        605, 190, true);
  grid->setColumnHidden(2, true);
  form.show();
  auto plainWithHidden = [grid] {
    QTableWidget plain(1, grid->columnCount());
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->horizontalHeaderItem(c)->text();
    plain.setHorizontalHeaderLabels(titles);
    plain.setFont(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) plain.setColumnHidden(c, grid->isColumnHidden(c));
    return plain.horizontalHeader()->sizeHint().height();
  };
  const int oneLine = grid->horizontalHeader()->sizeHint().height();
  EXPECT_EQ(oneLine, plainWithHidden());

  grid->setColumnHidden(2, false);
  const QString shown = grid->horizontalHeaderItem(2)->text();
  const QFontMetrics fm(grid->horizontalHeader()->font());
  EXPECT_GT(shown.count('\n'), 0) << shown.toStdString();
  for (const QString& line : shown.split('\n')) {
    EXPECT_LE(fm.horizontalAdvance(line), grid->columnWidth(2) - 8) << line.toStdString();
  }
  EXPECT_EQ(shown.split('\n').join(' '), "Deductions against primary production income");
  const int wrapped = grid->horizontalHeader()->sizeHint().height();
  EXPECT_GT(wrapped, oneLine);
  EXPECT_EQ(wrapped, plainWithHidden());

  // Widened, the title goes back on one line and the header back to one line's height.
  grid->setColumnWidth(2, 600);
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Deductions against primary production income");
  EXPECT_EQ(grid->horizontalHeader()->sizeHint().height(), oneLine);
  // Hidden again, it no longer counts for the header's height.
  grid->setColumnWidth(2, 100);
  grid->setColumnHidden(2, true);
  EXPECT_EQ(grid->horizontalHeader()->sizeHint().height(), oneLine);
}

}  // namespace
}  // namespace ovix::shell
