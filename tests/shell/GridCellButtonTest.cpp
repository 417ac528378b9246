// The table grid's cell button and pick list as the user meets them: the arrow drawn in a
// column with a pick list, the list it opens under (or above) the cell, an entry taken by a
// click or the keyboard into the cell and the return, Escape that changes nothing, the
// list's own search as letters are typed, the ellipsis button, and what a screen reader
// finds of the button and the list.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/DormantAccessibility.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/FieldStore.h"
#include "support/Fakes.h"
#include "support/ui/GridWindow.h"

namespace ovix::shell {
namespace gridcellbuttontest_cpp {

void Press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(to, key, mods);
  QApplication::processEvents();
}
// Keys go where the keyboard sends them: to the widget with the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { Press(QApplication::focusWidget(), key, mods); }
void Type(const char* text) {
  for (const char* p = text; *p; ++p) {
    QTest::keyClick(QApplication::focusWidget(), *p);
    QApplication::processEvents();
  }
}

// A click in the middle of a table cell (0-based data row), which opens its editor.
TXGridInplaceEdit* ClickCell(TXGrid* grid, int col, int row) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
  QApplication::processEvents();
  // A click on the current cell opens its editor once it is not the first of a double click.
  if (!grid->CellEditor()) QTest::qWait(QApplication::doubleClickInterval() + 100);
  return grid->CellEditor();
}

// The window-system route of the mouse (the pop-up list then gets what a pop-up gets).
QPoint InWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }
void WindowPress(QWidget* w, QPoint at) {
  QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, at));
  QApplication::processEvents();
}
void WindowRelease(QWidget* w, QPoint at) {
  QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, at));
  QApplication::processEvents();
}
void WindowClick(QWidget* w, QPoint at) {
  WindowPress(w, at);
  WindowRelease(w, at);
}

QStringList Entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The darkest pixel (by lightness) of an area of a picture.
int Darkest(const QImage& image, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
  }
  return darkest;
}
// The lightness the area has most often: its background.
int Background(const QImage& image, const QRect& area) {
  std::map<int, int> seen;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++seen[QColor(image.pixel(x, y)).lightness()];
  }
  return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

class GridCellButtonTest : public testing::IncomeScreensTest {
 protected:
  void TearDown() override {
    SetAssistiveTechnologyListening(false);
    IncomeScreensTest::TearDown();
  }
  // The payer table with a row that has a lump sum A (a row without one keeps no type).
  TXGrid* PayerTable() {
    d.Show(504);
    testing::FillGrid(Grid(), {{"53004085616", "", "42000", "1000", "", "", "9800", ""}});
    return Grid();
  }
};

// The pick-list columns of real screens: the salary table's lump sum type, the foreign
// pensions' annuity or pension, the zone offset children's student flag.
struct PickColumn {
  int screen;
  int listField;
  int col;
  std::vector<std::string> entries;
  std::vector<std::string> row;  // a row the screen accepts, the pick cell left empty
};
const PickColumn kPickColumns[] = {
    {504, 404, 4, {"R", "T"}, {"53004085616", "", "42000", "1000", "", "", "9800", ""}},
    {2303, 441, 1, {"A", "P"}, {"Army pension", "", "5000", "0", "0"}},
    {6219, 492, 3, {"Y", "N"}, {"Amy", "10", "", "", "365"}},
};

TEST_F(GridCellButtonTest, TheArrowOpensTheListAndAClickedEntryLandsInTheCellAndTheReturn) {
  for (const PickColumn& p : kPickColumns) {
    SCOPED_TRACE(p.screen);
    SetFieldStr(262, "Citizen");
    d.Show(p.screen);
    ASSERT_EQ(d.ScreenId(), p.screen);
    TXGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    testing::FillGrid(grid, {p.row});
    TXGridInplaceEdit* edit = ClickCell(grid, p.col, 0);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->Button(), nullptr) << "no button in the pick-list column";
    ASSERT_TRUE(edit->Button()->isVisible());
    EXPECT_EQ(edit->Button()->geometry().right(), edit->width() - 1) << "the button stands at the right edge";
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    QApplication::processEvents();
    TPopupListbox* list = edit->List();
    ASSERT_TRUE(list && list->isVisible()) << "the arrow opened no list";
    EXPECT_TRUE(grid->PickListOpen());
    QStringList expected;
    for (const auto& e : p.entries) expected << QString::fromStdString(e);
    EXPECT_EQ(Entries(list), expected);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "an entry is chosen for an empty cell";
    EXPECT_EQ(list->frameGeometry().top(), edit->mapToGlobal(QPoint(0, edit->height())).y()) << "the list hangs under the cell";
    EXPECT_GE(list->width(), edit->width());
    // Every entry shows whole.
    for (int i = 0; i < list->count(); ++i) {
      EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << i;
    }
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(grid->Cell(p.col, 1), p.entries[1]);
    EXPECT_EQ(grid->currentColumn(), grid->InputColumnFrom(p.col + 1)) << "the grid moves on to the next cell";
    EXPECT_TRUE(grid->Modified);
    const std::size_t before = d.Messages().size();
    d.Next();
    ASSERT_EQ(d.Messages().size(), before) << d.Messages().back();
    EXPECT_NE(d.ScreenId(), p.screen);
    const StringList* rows = GetFieldLst(p.listField);
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->size(), static_cast<std::size_t>(p.col));
    EXPECT_EQ((*rows)[static_cast<std::size_t>(p.col)], p.entries[1]);
    ClearAllFields();
  }
}

// One click on the arrow a cell of a pick-list column draws opens the list, whether or not
// the cell was the current one; a click elsewhere in a cell that is not the current one
// opens its editor and is a click for the screen all the same (the cover table's help
// follows the column clicked at once).
TEST_F(GridCellButtonTest, OneClickOnACellsArrowOpensItsListAndOneClickIsAClick) {
  for (const PickColumn& p : kPickColumns) {
    SCOPED_TRACE(p.screen);
    SetFieldStr(262, "Citizen");
    d.Jump(p.screen);
    ASSERT_EQ(d.ScreenId(), p.screen);
    TXGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    testing::FillGrid(grid, {p.row});
    grid->setFocus();
    grid->setCurrentCell(0, p.col == 0 ? 1 : 0);
    QApplication::processEvents();
    const QModelIndex cell = grid->model()->index(0, p.col);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellArrowRect(grid->viewport(), grid->visualRect(cell)).center());
    QApplication::processEvents();
    ASSERT_EQ(grid->currentColumn(), p.col);
    EXPECT_TRUE(grid->PickListOpen()) << "the first click on the arrow opened no list";
    Press(Qt::Key_Escape);
    ClearAllFields();
  }
  d.Jump(7502);
  ASSERT_EQ(d.ScreenId(), 7502);
  TXGrid* grid = Grid();
  TTextLbl* help = d.Label("AttentionLbl");
  ASSERT_NE(help, nullptr);
  grid->setFocus();
  grid->setCurrentCell(0, 0);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  QApplication::processEvents();
  EXPECT_EQ(help->CurrentSection(), 2) << "the End date column's help";
}

TEST_F(GridCellButtonTest, TheKeyboardOpensTheListAndEscapeLeavesTheCellAsItWas) {
  TXGrid* grid = PayerTable();
  TXGridInplaceEdit* edit = ClickCell(grid, 4, 0);
  ASSERT_NE(edit, nullptr);
  Type("r");
  EXPECT_EQ(grid->Cell(4, 1), "R") << "an upper-case column";
  Press(Qt::Key_Down, Qt::AltModifier);
  TPopupListbox* list = edit->List();
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list) << "the list takes the keys while it is open";
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "R") << "the entry the cell holds is highlighted";
  Press(Qt::Key_Down);
  EXPECT_EQ(list->currentItem()->text(), "T");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(grid->Cell(4, 1), "R") << "Escape changed the cell";
  EXPECT_EQ(edit->text(), "R");
  EXPECT_EQ(grid->currentColumn(), 4);
  EXPECT_EQ(QApplication::focusWidget(), edit) << "the keyboard goes back to the cell";

  // Enter takes the highlighted entry and moves on.
  Press(Qt::Key_Down, Qt::AltModifier);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->Cell(4, 1), "T");
  EXPECT_EQ(grid->currentColumn(), 5);

  // Alt+Up closes an open list taking its entry, as does Alt+Down.
  for (Qt::Key close : {Qt::Key_Up, Qt::Key_Down}) {
    grid->setCurrentCell(0, 4);
    QApplication::processEvents();
    edit = grid->CellEditor();
    ASSERT_NE(edit, nullptr);
    Press(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(grid->PickListOpen());
    Press(Qt::Key_Up);
    Press(close, Qt::AltModifier);
    EXPECT_FALSE(grid->PickListOpen());
    EXPECT_EQ(grid->Cell(4, 1), "R") << close;
  }
}

TEST_F(GridCellButtonTest, AClickOnTheArrowOfAnOpenListClosesItAndADoubleClickDoesNoMore) {
  TXGrid* grid = PayerTable();
  TXGridInplaceEdit* edit = ClickCell(grid, 4, 0);
  ASSERT_NE(edit, nullptr);
  QWidget* button = edit->Button();
  const QPoint arrow = button->rect().center();
  // As the window system delivers them: the release after the press that opened the list
  // reaches the list, which stays open.
  WindowClick(button, arrow);
  ASSERT_TRUE(grid->PickListOpen());
  EXPECT_FALSE(edit->Pressed()) << "the button stays pushed after the click";
  EXPECT_FALSE(edit->Tracking());
  WindowClick(button, arrow);
  EXPECT_FALSE(grid->PickListOpen()) << "the second click opened the list again";
  EXPECT_EQ(grid->Cell(4, 1), "");
  // A double click: its first click opens the list, its second half is left alone.
  QTest::mouseDClick(grid->window()->windowHandle(), Qt::LeftButton, {}, InWindow(button, arrow));
  QApplication::processEvents();
  EXPECT_TRUE(grid->PickListOpen());
  EXPECT_FALSE(edit->Pressed());
  EXPECT_FALSE(edit->Tracking());
  EXPECT_EQ(edit->selectedText(), "");
  EXPECT_EQ(grid->Cell(4, 1), "");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(grid->PickListOpen());
  // A click elsewhere closes the list without taking an entry.
  WindowClick(button, arrow);
  ASSERT_TRUE(grid->PickListOpen());
  WindowClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 2)).center());
  EXPECT_FALSE(grid->PickListOpen());
  EXPECT_EQ(grid->Cell(4, 1), "");
  // The table goes on taking clicks and keys.
  ASSERT_NE(ClickCell(grid, 5, 0), nullptr) << "a cell clicked after the list closed opens no editor";
  Type("25");
  EXPECT_EQ(grid->Cell(5, 1), "25");
}

TEST_F(GridCellButtonTest, TheMouseHeldFromTheArrowPicksTheEntryItIsReleasedOver) {
  TXGrid* grid = PayerTable();
  TXGridInplaceEdit* edit = ClickCell(grid, 4, 0);
  ASSERT_NE(edit, nullptr);
  QWidget* button = edit->Button();
  WindowPress(button, button->rect().center());
  ASSERT_TRUE(grid->PickListOpen());
  EXPECT_TRUE(edit->Pressed());
  EXPECT_TRUE(edit->Tracking());
  QWindow* window = grid->window()->windowHandle();
  // Off the button the button comes up; back on it, it is pushed again.
  QTest::mouseMove(window, InWindow(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center()));
  QApplication::processEvents();
  EXPECT_FALSE(edit->Pressed());
  QTest::mouseMove(window, InWindow(button, button->rect().center()));
  QApplication::processEvents();
  EXPECT_TRUE(edit->Pressed());
  // Over the list the entry under the mouse is highlighted, and released there it is taken.
  TPopupListbox* list = edit->List();
  const QPoint overT = list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).center());
  QTest::mouseMove(window, window->mapFromGlobal(overT));
  QApplication::processEvents();
  EXPECT_FALSE(edit->Tracking());
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "T");
  QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(overT));
  QApplication::processEvents();
  EXPECT_FALSE(grid->PickListOpen());
  EXPECT_EQ(grid->Cell(4, 1), "T");
  EXPECT_EQ(grid->currentColumn(), 5);
}

// A window with a grid of the given columns, the first cell current; its first column is
// narrow enough for a list wider than the cell.
testing::GridWindowShape NarrowFirstColumn(int windowTop) {
  testing::GridWindowShape shape;
  shape.firstColumnWidth = 120;
  shape.windowTop = windowTop;
  return shape;
}
struct GridWindow : testing::GridWindow {
  GridWindow(const std::vector<std::string>& display, int cols, int windowTop = -1)
      : testing::GridWindow(display, cols, NarrowFirstColumn(windowTop)) {}
};

const std::vector<std::string> kSituation = {
    "Situation|2|0|24|0|F|T|0||||2|1|3|Non-resident trust|Legal disability|Non-resident beneficiary of a trust|F|F|",
    "Other|0|0|10"};

TEST_F(GridCellButtonTest, TheListIsWideEnoughForItsEntriesAndOpensAboveTheCellNearTheScreensBottom) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  GridWindow g(kSituation, 2, 0);
  TXGridInplaceEdit* edit = ClickCell(g.grid, 0, 0);
  ASSERT_NE(edit, nullptr);
  int height = 0;
  for (bool nearBottom : {false, true}) {
    SCOPED_TRACE(nearBottom);
    if (nearBottom) {
      // The window moved so that the list would run half its height past the screen's bottom.
      const int cellBottom = edit->mapTo(&g.w, QPoint(0, edit->height())).y();
      g.w.move(10, screen.bottom() + 1 - cellBottom - height / 2);
      QApplication::processEvents();
    }
    Press(edit, Qt::Key_Down, Qt::AltModifier);
    TPopupListbox* list = edit->List();
    ASSERT_TRUE(list && list->isVisible());
    height = list->frameGeometry().height();
    const QRect cell(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    if (nearBottom) {
      ASSERT_GT(cell.bottom() + height, screen.bottom()) << "the fixture's cell is not near the bottom";
      EXPECT_EQ(list->frameGeometry().bottom(), cell.top() - 1) << "the list is not right above the cell";
    } else {
      EXPECT_EQ(list->frameGeometry().top(), cell.bottom() + 1) << "the list is not right under the cell";
    }
    EXPECT_TRUE(screen.contains(list->frameGeometry()));
    EXPECT_EQ(list->frameGeometry().left(), cell.left());
    // Two rows show (the column's drop-down rows), whole; the longest entry is not cut.
    EXPECT_EQ(list->height(), 2 * list->sizeHintForRow(0) + 2 * list->frameWidth());
    const QFontMetrics fm(list->font());
    const int widest = fm.horizontalAdvance("Non-resident beneficiary of a trust");
    EXPECT_GT(widest, edit->width()) << "the fixture's entry must be wider than the cell";
    EXPECT_GE(list->viewport()->width(), widest + 10);
    Press(Qt::Key_Escape);
    ASSERT_FALSE(list->isVisible());
  }
}

TEST_F(GridCellButtonTest, BackspaceEmptiesTheBoxWhileTheListIsClosed) {
  GridWindow g(kSituation, 2);
  Type("Legal");
  EXPECT_EQ(g.grid->Cell(0, 1), "Legal");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(g.grid->Cell(0, 1), "") << "Backspace took one letter only";
  EXPECT_EQ(g.grid->CellEditor()->text(), "");
  // With the list open it starts the list's search afresh and leaves the box alone.
  Type("Leg");
  Press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(g.grid->PickListOpen());
  TPopupListbox* list = g.grid->CellEditor()->List();
  Type("no");
  EXPECT_EQ(list->SearchText(), "no");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(list->SearchText(), "");
  EXPECT_TRUE(g.grid->PickListOpen());
  EXPECT_EQ(g.grid->Cell(0, 1), "Leg");
}

TEST_F(GridCellButtonTest, TheListFindsTheEntryTypedAndStartsAfreshAfterAPause) {
  GridWindow g(kSituation, 2);
  ASSERT_NE(ClickCell(g.grid, 0, 0), nullptr);
  Press(Qt::Key_Down, Qt::AltModifier);
  TPopupListbox* list = g.grid->CellEditor()->List();
  ASSERT_TRUE(list && list->isVisible());
  qint64 now = 100000;
  list->Clock = [&now] { return now; };
  struct Step {
    qint64 after;  // milliseconds since the key before
    const char* keys;
    const char* highlighted;
    const char* search;
  };
  const Step steps[] = {
      {0, "NON-RESIDENT B", "Non-resident beneficiary of a trust", "NON-RESIDENT B"},  // letter case ignored
      {2001, "l", "Legal disability", "l"},                                          // a pause starts afresh
      {2000, "e", "Legal disability", "le"},                                         // two seconds still go on
      {2500, "n", "Non-resident trust", "n"},  // the first entry that begins so
      {10, "x", "Non-resident trust", "nx"},   // no entry: the highlight stays
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    now += s.after;
    Type(s.keys);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), s.highlighted);
    EXPECT_EQ(list->SearchText(), s.search);
  }
  // The search keeps 32 characters at most.
  now += 5000;
  Type("nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
  EXPECT_EQ(list->SearchText().size(), TPopupListbox::MaxSearch);
  EXPECT_TRUE(list->isVisible()) << "typing closed the list";
  EXPECT_EQ(g.grid->Cell(0, 1), "") << "letters typed into the list went into the cell";
}

TEST_F(GridCellButtonTest, AnEntryIsCutToTheColumnAndTheLastCellOfTheLastRowAddsARow) {
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"Other|0|0|10", "Kind|0|0|3|0|F|T|0||||3|1|2|Alpha|Beta|F|F|"}, 2);
  while (g.grid->rowCount() > 1) g.grid->removeRow(g.grid->rowCount() - 1);
  g.grid->setCurrentCell(0, 1);
  QApplication::processEvents();
  TXGridInplaceEdit* edit = g.grid->CellEditor();
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit->Button(), Qt::LeftButton);
  TPopupListbox* list = edit->List();
  ASSERT_TRUE(list && list->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  QApplication::processEvents();
  EXPECT_EQ(g.grid->Cell(1, 1), "Alp");
  EXPECT_EQ(g.grid->rowCount(), 2) << "no row added";
  EXPECT_EQ(g.grid->currentRow(), 1);
  EXPECT_EQ(g.grid->currentColumn(), 0);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
}

TEST_F(GridCellButtonTest, TheEllipsisButtonAsksTheScreenOnAClickOrCtrlEnterOnly) {
  GridWindow g({"Worksheet|0|0|10|0|F|T|0||||0|2|0|F|F|", "Other|0|0|10"}, 2);
  std::vector<std::pair<int, int>> asked;
  g.grid->OnElippsisclicked = [&](int col, int row) { asked.emplace_back(col, row); };
  TXGridInplaceEdit* edit = ClickCell(g.grid, 0, 0);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->ButtonStyle(), TCellButtonStyle::Ellipsis);
  QWidget* button = edit->Button();
  WindowClick(edit, QPoint(5, edit->height() / 2));  // the text area
  EXPECT_TRUE(asked.empty());
  WindowClick(button, button->rect().center());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_FALSE(g.grid->PickListOpen()) << "an ellipsis opens no list";
  // Pressed, then released off the button: nothing.
  WindowPress(button, button->rect().center());
  WindowRelease(edit, QPoint(5, edit->height() / 2));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(edit->Pressed());
  Press(edit, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(g.grid->Cell(0, 1), "") << "Ctrl+Enter typed into the cell";
}

TEST_F(GridCellButtonTest, TheButtonsArePaintedWherePickListAndEllipsisColumnsAre) {
  GridWindow g({"Type|0|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|", "Plain|0|0|10", "More|0|0|10|0|F|T|0||||0|2|0|F|F|",
                "Empty|0|0|10|0|F|T|0||||2|1|0|F|F|"},
               4);
  for (int c = 0; c < 4; ++c) g.grid->setColumnWidth(c, 100);
  const int bw = g.grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g.grid);
  // The cells not being edited: an inactive arrow at the right edge of a button column only.
  const QImage cells = g.grid->viewport()->grab().toImage();
  const auto edge = [&](int col, int row) {
    const QRect r = g.grid->visualRect(g.grid->model()->index(row, col));
    return QRect(r.right() + 1 - bw, r.top(), bw, r.height()).adjusted(2, 2, -2, -2);
  };
  for (int col : {0, 2, 3}) EXPECT_LT(Darkest(cells, edge(col, 1)), Background(cells, edge(col, 1)) - 40) << col;
  EXPECT_EQ(Darkest(cells, edge(1, 1)), Background(cells, edge(1, 1))) << "an arrow in a column without a button";

  // The editor of a pick-list column: its arrow, darker than the inactive one of an empty list,
  // pushed (drawn otherwise) while the mouse holds it.
  const auto buttonPicture = [&](int col) {
    TXGridInplaceEdit* edit = ClickCell(g.grid, col, 0);
    EXPECT_NE(edit, nullptr);
    if (!edit || !edit->Button()) return QImage();
    EXPECT_EQ(edit->Button()->geometry(), QRect(edit->width() - bw, 0, bw, edit->height()));
    return edit->grab(edit->Button()->geometry()).toImage();
  };
  const QImage active = buttonPicture(0);
  ASSERT_FALSE(active.isNull());
  const QImage inactive = buttonPicture(3);
  ASSERT_FALSE(inactive.isNull());
  EXPECT_LT(Darkest(active, active.rect().adjusted(2, 2, -2, -2)), Darkest(inactive, inactive.rect().adjusted(2, 2, -2, -2)))
      << "the arrow of a list without entries is not drawn inactive";
  // The ellipsis: three black dots ten pixels down, a pixel further right while pushed.
  TXGridInplaceEdit* edit = ClickCell(g.grid, 2, 0);
  ASSERT_NE(edit, nullptr);
  QWidget* button = edit->Button();
  for (bool down : {false, true}) {
    SCOPED_TRACE(down);
    if (down) WindowPress(button, button->rect().center());
    EXPECT_EQ(edit->Pressed(), down);
    const QImage image = button->grab().toImage();
    const int mid = button->width() / 2 + (down ? 1 : 0);
    for (int dx : {-3, 0, 3}) EXPECT_EQ(QColor(image.pixel(mid + dx, 10)), QColor(Qt::black)) << dx;
    for (int dx : {-2, -1, 1, 2}) EXPECT_NE(QColor(image.pixel(mid + dx, 10)), QColor(Qt::black)) << dx;
  }
  WindowRelease(button, button->rect().center());
  // The pick list's arrow is drawn otherwise while the mouse holds it down.
  edit = ClickCell(g.grid, 0, 0);
  ASSERT_NE(edit, nullptr);
  button = edit->Button();
  WindowPress(button, button->rect().center());
  ASSERT_TRUE(edit->Pressed());
  const QImage pushed = edit->grab(button->geometry()).toImage();
  EXPECT_NE(pushed, active) << "the pressed arrow is drawn as the released one";
  WindowRelease(button, button->rect().center());
  EXPECT_FALSE(edit->Pressed());
  EXPECT_EQ(edit->grab(button->geometry()).toImage(), active) << "released, the arrow is not drawn as before";
  Press(Qt::Key_Escape);
}

TEST_F(GridCellButtonTest, AScreenReaderFindsTheButtonAndTheListByName) {
  SetAssistiveTechnologyListening(true);
  TXGrid* grid = PayerTable();
  TXGridInplaceEdit* edit = ClickCell(grid, 4, 0);
  ASSERT_NE(edit, nullptr);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), "Type");
  QAccessibleInterface* button = nullptr;
  for (int i = 0; i < box->childCount(); ++i) {
    if (box->child(i) && box->child(i)->role() == QAccessible::Button) button = box->child(i);
  }
  ASSERT_NE(button, nullptr) << "the button is not among the box's parts";
  EXPECT_EQ(button->text(QAccessible::Name), "Open the list of Type");
  QAccessibleActionInterface* actions = button->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  for (int i = 0; i < 50 && !grid->PickListOpen(); ++i) QTest::qWait(20);
  ASSERT_TRUE(grid->PickListOpen()) << "pressing the button opened no list";
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(edit->List());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(QAccessible::Name), "List of Type");
  EXPECT_EQ(QApplication::focusWidget(), edit->List()) << "the reader follows the keyboard into the list";
  Type("t");
  QAccessibleInterface* current = list->focusChild();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(QAccessible::Name), "T");
  Press(Qt::Key_Escape);
}

}  // namespace gridcellbuttontest_cpp
}  // namespace ovix::shell
