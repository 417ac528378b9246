// Every list dropped from a table's cell, and every drop-down box's list, lies wholly on the
// screen that shows its cell or box, with the window where the program puts it on screens of
// 800x600 and 1024x768: moved left or up as far as needed, no wider than the screen; an entry
// drawn cut gives its whole text as its tip and to a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QListView>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenSize.h"

namespace ovix::shell {
namespace droppedlistscataloguetest_cpp {

using platform::qt::FromQt;

std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// What a person finds wrong with an open list that was dropped from a control on `screen`:
// any part of it off the screen, an entry that runs past the list's side, an entry drawn cut
// whose tip or whose name to a screen reader is not its whole text. One line a fault.
std::vector<std::string> DroppedListFaults(QListView* list, const QRect& screen) {
  std::vector<std::string> faults;
  const QRect frame = list->window()->frameGeometry();
  if (!screen.contains(frame)) {
    faults.push_back("the list (" + Text(frame) + ") runs off the screen (" + Text(screen) + ")");
  }
  const bool listening = AssistiveTechnologyListening();
  SetAssistiveTechnologyListening(true);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
  QAccessibleTableInterface* table = reader ? reader->tableInterface() : nullptr;
  QAbstractItemModel* model = list->model();
  const QFontMetrics fm(list->font());
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, list->modelColumn());
    if (list->isRowHidden(row)) continue;
    const QString whole = index.data(Qt::DisplayRole).toString();
    list->scrollTo(index);
    const QRect place = list->visualRect(index);
    QString shown;
    int end = 0;
    for (const testing::WidgetText& t : testing::TextsDrawnBy(list->viewport())) {
      if (t.at.y() <= place.top() || t.at.y() > place.bottom() + 1) continue;
      shown += t.text;
      end = std::max(end, static_cast<int>(t.at.x()) + fm.horizontalAdvance(t.text));
    }
    const std::string entry = "\"" + FromQt(whole) + "\"";
    if (end > list->viewport()->width()) {
      faults.push_back(entry + " runs past the list's side (" + std::to_string(end) + " of " +
                       std::to_string(list->viewport()->width()) + " pixels)");
    }
    if (shown == whole) continue;
    // Drawn cut: the whole text is its tip and what a screen reader reads for it.
    QAccessibleInterface* cell = table ? table->cellAt(row, 0) : nullptr;
    const QString read = cell ? cell->text(QAccessible::Name) : QString();
    if (read != whole) faults.push_back(entry + ", drawn \"" + FromQt(shown) + "\", is read as \"" + FromQt(read) + "\"");
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, place.center(), list->viewport()->mapToGlobal(place.center()));
    QApplication::sendEvent(list->viewport(), &rest);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    if (tip != whole) faults.push_back(entry + ", drawn \"" + FromQt(shown) + "\", has the tip \"" + FromQt(tip) + "\"");
    QToolTip::hideText();
  }
  SetAssistiveTechnologyListening(listening);
  return faults;
}

// The screen that shows a widget's middle.
QRect ScreenShowing(const QWidget* w) {
  const QScreen* s = QGuiApplication::screenAt(w->mapToGlobal(w->rect().center()));
  return s ? s->geometry() : QRect();
}

TEST(DroppedListsTest, OtherDeductionsExpenseTypesDropWhollyOnA1024By768Screen) {
  testing::ScreenSize screen(QSize(1024, 768));
  ASSERT_TRUE(screen.Set()) << screen.Why();
  testing::InterviewDriver d;
  QApplication::setActiveWindow(d.main);
  d.Show(5002);
  ASSERT_EQ(d.ScreenId(), 5002);
  auto* grid = dynamic_cast<TXGrid*>(d.Control(462));  // the table of the claims
  ASSERT_NE(grid, nullptr);
  // The mouse on the Expense Type cell of the first row, then on its arrow.
  testing::ClickCell(grid, 1, 1);
  TXGridInplaceEdit* edit = grid->CellEditor();
  ASSERT_TRUE(edit && edit->Button());
  QTest::mouseClick(edit->Button(), Qt::LeftButton, {}, edit->Button()->rect().center());
  QApplication::processEvents();
  ASSERT_TRUE(grid->PickListOpen());
  TPopupListbox* list = edit->List();
  ASSERT_EQ(list->count(), 6);
  for (const std::string& fault : DroppedListFaults(list, ScreenShowing(edit))) ADD_FAILURE() << fault;
  // Under the cell, as wide as its widest entry, moved left as far as the screen's edge needs.
  const QRect cell(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_EQ(list->frameGeometry().top(), cell.bottom() + 1);
  EXPECT_EQ(list->frameGeometry().right(), 1023);
  const QString widest = list->item(3)->text();
  ASSERT_TRUE(widest.startsWith("P - Net personal services loss"));
  EXPECT_GT(list->viewport()->width(), QFontMetrics(list->font()).horizontalAdvance(widest));
  // The entry picked by the mouse is taken into the cell.
  const QRect last = list->visualRect(list->model()->index(list->count() - 1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center());
  QApplication::processEvents();
  EXPECT_FALSE(grid->PickListOpen());
  EXPECT_EQ(grid->Cell(1, 1), "O");
}

// Where a cell's list lies, wherever the window stands on the screens.
struct Placement {
  const char* what;
  std::vector<QRect> screens;
  QPoint cell;  // where the cell's top left corner stands
  int screen;   // the screen that shows the cell
  enum { kCellLeft, kScreenRight, kScreenLeft } left;
  enum { kUnder, kAbove, kScreenTop } top;
  std::vector<std::string> entries;
  int rows = 4;  // the column's drop-down rows
};

std::vector<std::string> NumberedEntries(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("Entry " + std::to_string(i));
  return out;
}

const std::vector<std::string> kTypes = {"I - Income protection, sickness and accident insurance premiums",
                                         "S - Section 40-880 deductions",
                                         "P - Net personal services loss of a PSI that relates to your personal "
                                         "services income"};
const std::string kWiderThanAScreen =
    "W - A kind of claim whose words run on and on, far past what any list could show on a screen of eight hundred "
    "pixels, and further still, so that the list that shows it is cut at the screen's edge";

const Placement kPlacements[] = {
    {"at the right edge of a screen", {QRect(0, 0, 1024, 768)}, QPoint(930, 300), 0, Placement::kScreenRight,
     Placement::kUnder, kTypes},
    {"in the bottom right corner of a screen", {QRect(0, 0, 1024, 768)}, QPoint(930, 730), 0,
     Placement::kScreenRight, Placement::kAbove, kTypes},
    {"near the right edge of the left of two screens", {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)},
     QPoint(700, 200), 0, Placement::kScreenRight, Placement::kUnder, kTypes},
    {"near the right edge of the right of two screens", {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)},
     QPoint(1730, 200), 1, Placement::kScreenRight, Placement::kUnder, kTypes},
    {"at the left edge of the right of two screens", {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)},
     QPoint(810, 730), 1, Placement::kCellLeft, Placement::kAbove, kTypes},
    {"with an entry wider than the screen", {QRect(0, 0, 800, 600)}, QPoint(300, 100), 0, Placement::kScreenLeft,
     Placement::kUnder, {"S - Section 40-880 deductions", kWiderThanAScreen}},
    {"with more entries than the screen is high", {QRect(0, 0, 800, 600)}, QPoint(100, 300), 0,
     Placement::kCellLeft, Placement::kScreenTop, NumberedEntries(60), 60},
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

class DroppedListPlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(DroppedListPlacementTest, TheListLiesWhollyOnTheScreenThatShowsItsCell) {
  const Placement& p = GetParam();
  testing::ScreenSize screens(p.screens);
  ASSERT_TRUE(screens.Set()) << screens.Why();
  std::string display = "Kind|2|0|120|0|F|T|0||||" + std::to_string(p.rows) + "|1|" + std::to_string(p.entries.size());
  for (const std::string& e : p.entries) display += "|" + e;
  display += "|F|F|";
  testing::GridWindowShape shape;
  shape.firstColumnWidth = 90;
  testing::GridWindow g({display, "Other|0|0|10"}, 2, shape);
  // The window moved so that the cell stands where the case puts it.
  const QRect first = g.grid->visualRect(g.grid->model()->index(0, 0));
  const QPoint cellInWindow = g.grid->viewport()->mapTo(&g.w, first.topLeft());
  g.w.move(p.cell - cellInWindow - (g.w.geometry().topLeft() - g.w.frameGeometry().topLeft()));
  QTRY_COMPARE(g.grid->viewport()->mapToGlobal(first.topLeft()), p.cell);
  testing::ClickCell(g.grid, 0, 1);
  TXGridInplaceEdit* edit = g.grid->CellEditor();
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_TRUE(g.grid->PickListOpen());
  TPopupListbox* list = edit->List();
  const QRect screen = p.screens[static_cast<std::size_t>(p.screen)];
  const QRect cell(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  const QRect frame = list->frameGeometry();
  for (const std::string& fault : DroppedListFaults(list, screen)) ADD_FAILURE() << fault;
  switch (p.left) {
    case Placement::kCellLeft: EXPECT_EQ(frame.left(), cell.left()) << "not at the cell's left edge"; break;
    case Placement::kScreenRight: EXPECT_EQ(frame.right(), screen.right()) << "not at the screen's right edge"; break;
    case Placement::kScreenLeft:
      EXPECT_EQ(frame.left(), screen.left()) << "not at the screen's left edge";
      EXPECT_EQ(frame.width(), screen.width()) << "not as wide as the screen";
      break;
  }
  switch (p.top) {
    case Placement::kUnder: EXPECT_EQ(frame.top(), cell.bottom() + 1) << "not right under the cell"; break;
    case Placement::kAbove: EXPECT_EQ(frame.bottom(), cell.top() - 1) << "not right above the cell"; break;
    case Placement::kScreenTop:
      EXPECT_EQ(frame.top(), screen.top()) << "not at the screen's top";
      // As many whole entries as the screen has room for.
      EXPECT_EQ(list->viewport()->height() % list->sizeHintForRow(0), 0) << "an entry shows in part";
      EXPECT_GT(frame.height() + list->sizeHintForRow(0), screen.height()) << "room for another entry";
      break;
  }
  // The entry picked is taken into the cell.
  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_NE(list->currentItem(), nullptr);
  const std::string picked = FromQt(list->currentItem()->text());
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(g.grid->PickListOpen());
  EXPECT_EQ(g.grid->Cell(0, 1), picked.substr(0, 120));
}

INSTANTIATE_TEST_SUITE_P(Places, DroppedListPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The faults of the pick list of the table's column dropped from the cell at `row` (from 1),
// the cell entered by the keys. Empty when the screen's rules kept the keys from the cell.
std::vector<std::string> PickListFaults(testing::InterviewDriver& d, TXGrid* grid, int col, int row) {
  const std::size_t messages = d.Messages().size();
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentCell(row - 1, col);
  grid->scrollTo(grid->model()->index(row - 1, col));
  QApplication::processEvents();
  TXGridInplaceEdit* edit = grid->CellEditor();
  if (d.Messages().size() != messages || grid->currentRow() != row - 1 || grid->currentColumn() != col || !edit ||
      !edit->isVisible())
    return {};  // the screen's own rules answered the move
  QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
  QApplication::processEvents();
  if (!grid->PickListOpen()) return {"Alt+Down opens no list"};
  std::vector<std::string> faults = DroppedListFaults(edit->List(), ScreenShowing(edit));
  QTest::keyClick(edit->List(), Qt::Key_Escape);
  QApplication::processEvents();
  if (grid->PickListOpen()) faults.push_back("Escape leaves the list open");
  return faults;
}

// The faults of a drop-down box's list, opened by its key.
std::vector<std::string> ComboListFaults(QComboBox* combo) {
  combo->setFocus(Qt::TabFocusReason);
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QApplication::processEvents();
  auto* view = qobject_cast<QListView*>(combo->view());
  if (!view || !view->isVisible()) return {"Alt+Down opens no list"};
  std::vector<std::string> faults = DroppedListFaults(view, ScreenShowing(combo));
  combo->hidePopup();
  QApplication::processEvents();
  return faults;
}

// Every screen of the catalogue in every return that changes it; on each that has lists, each
// pick list of its tables is dropped from the first row and the last row in view, and each
// drop-down box's list opened, by their keys, on a screen of each size a person may have, the
// program's window where the program puts it on that screen.
class DroppedListsCatalogueTest : public testing::CatalogueTest {};

TEST_P(DroppedListsCatalogueTest, EveryDroppedListLiesOnTheScreen) {
  QApplication::setActiveWindow(d.main);
  int lists = 0;
  EachScreen([&](TChildForm* screen, const std::string& where) {
    std::vector<std::pair<TXGrid*, int>> pickLists;
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() < 1) continue;
      for (int col = 0; col < grid->ColCount(); ++col) {
        const TXGridColumn& c = grid->Column(col);
        if (c.button && c.buttonKind == 0 && testing::TakesInput(grid, col)) pickLists.emplace_back(grid, col);
      }
    }
    std::vector<QComboBox*> combos;
    for (QComboBox* combo : ChildrenOfType<QComboBox>(screen))
      if (combo->isVisible() && combo->isEnabled() && combo->count() > 0) combos.push_back(combo);
    if (pickLists.empty() && combos.empty()) return;
    for (const QSize size : {QSize(800, 600), QSize(1024, 768)}) {
      testing::ScreenSize screens(size);
      ASSERT_TRUE(screens.Set()) << screens.Why();
      // As the program puts its window at its start on such a screen.
      d.main->FixMainWindowSize();
      QApplication::processEvents();
      const std::string on = screens.Name() + ", " + where + ", ";
      for (const auto& [grid, col] : pickLists) {
        // The first row, and the last the table shows.
        const int last = grid->rowAt(grid->viewport()->height() - 1);
        for (int row : {1, (last < 0 ? grid->rowCount() : last + 1)}) {
          ++lists;
          for (const std::string& fault : PickListFaults(d, grid, col, row))
            ADD_FAILURE() << on << FromQt(grid->objectName()) << " column " << col << " row " << row << ": " << fault;
        }
      }
      for (QComboBox* combo : combos) {
        ++lists;
        for (const std::string& fault : ComboListFaults(combo))
          ADD_FAILURE() << on << FromQt(combo->objectName()) << ": " << fault;
      }
    }
  });
  EXPECT_GT(lists, 0) << "no list was dropped";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DroppedListsCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace droppedlistscataloguetest_cpp
}  // namespace ovix::shell
