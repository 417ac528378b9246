// Item T4 on the pensions table of item 7, the net medical expenses question and item T15.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <map>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/KeyNote.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ShownOnScreen.h"
#include "support/ui/XKeys.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

// A row of the pensions table as item 7 leaves it: description, received, tax withheld.
StringList PensionRows(int rows) {
  StringList cells;
  for (int r = 0; r < rows; ++r) {
    for (const std::string& cell : {"Fund " + std::to_string(r + 1), std::string("12000"), std::string("2000"),
                                     std::string(), std::string(), std::string(), std::string(), std::string(),
                                     std::string(), std::string()}) {
      cells.push_back(cell);
    }
  }
  return cells;
}

// One such row with the cells given (by column) filled in as well.
StringList PensionRow(std::initializer_list<std::pair<int, const char*>> cells) {
  StringList row = PensionRows(1);
  for (const auto& [col, text] : cells) row[static_cast<std::size_t>(col)] = text;
  return row;
}

class SuperPensionOffsetTest : public OffsetScreensTest {
 protected:
  void ShowTable(const char* birth, int rows = 1) { ShowTable(birth, PensionRows(rows)); }
  void ShowTable(const char* birth, const StringList& rows) {
    SetFieldStr(27, birth);
    SetFieldLst(408, std::make_unique<StringList>(rows));
    TotalPensionsAnnuitiesTable();
    d.Show(5701);
    ASSERT_EQ(d.ScreenId(), 5706);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 5707);
    grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
    ASSERT_NE(grid, nullptr);
  }
  // Cells typed into a row, as the grid takes them.
  void TypeRow(int row, std::initializer_list<std::pair<int, const char*>> cells) {
    for (const auto& [col, text] : cells) grid->SetCell(col, row, text);
  }
  TXGrid* grid = nullptr;
};

TEST_F(SuperPensionOffsetTest, WithoutAnItem7PensionThereIsNothingToClaim) {
  SetFieldVal(499, 100);
  d.Show(5701);
  EXPECT_EQ(d.ScreenId(), 5708);
  EXPECT_EQ(d.ScreenClass(), "TQ39_04b");
  EXPECT_EQ(d.Title(), "T4 - Superannuation Annuity and Pension");
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  EXPECT_TRUE(IsNull(499));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5801);
}

TEST_F(SuperPensionOffsetTest, AgedSixtyTheOffsetIsFifteenPerCentOfTheEligiblePartLessUpp) {
  ShowTable("01/01/1947");
  ExpectSoundLayout();
  EXPECT_TRUE(grid->isColumnHidden(7));
  EXPECT_TRUE(grid->isColumnHidden(8));
  EXPECT_TRUE(grid->isColumnHidden(2));
  TypeRow(1, {{4, "1000"}, {3, "10000"}, {5, "N"}, {6, "1"}});
  EXPECT_EQ(grid->Cell(9, 1), " 1350.00");
  EXPECT_EQ(GetFieldVal(499), 1350);
  EXPECT_TRUE(Says("is $1,350")) << ScreenText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5801);
  // The table keeps the offset and the recompute totals it as the screen did.
  ASSERT_TRUE(FieldHoldsList(408));
  EXPECT_EQ((*GetFieldLst(408))[9], " 1350.00");
  EXPECT_EQ(GetFieldVal(499), 1350);
}

// The line under the table shows the total after every change, and a reopened table
// shows the stored total from the start.
TEST_F(SuperPensionOffsetTest, TheTotalLineFollowsTheTable) {
  ShowTable("01/01/1947", 2);
  const struct {
    int row, col;
    const char* text;
    const char* total;
  } steps[] = {
      {1, 3, "10000", "is $0"}, {1, 5, "N", "is $0"},     {1, 6, "1", "is $1,500"},  {2, 3, "10000", "is $1,500"},
      {2, 5, "Y", "is $1,500"}, {2, 6, "1", "is $3,000"}, {1, 6, "0.5", "is $2,250"}, {2, 3, "", "is $750"},
  };
  for (const auto& s : steps) {
    grid->SetCell(s.col, s.row, s.text);
    EXPECT_TRUE(Says(s.total)) << s.row << "," << s.col << "=" << s.text << ": " << ScreenText();
  }
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5801);
  EXPECT_EQ(GetFieldVal(499), 750);
  d.Show(5707);
  EXPECT_TRUE(Says("is $750")) << ScreenText();
}

// Viewing the stored table again works every row out once, from whole rows: the total and
// the cells stay as they were and the return is not marked modified.
TEST_F(SuperPensionOffsetTest, ViewingTheStoredTableLeavesTheReturnUnmodified) {
  ShowTable("01/01/1947", 2);
  TypeRow(1, {{4, "1000"}, {3, "10000"}, {5, "N"}, {6, "1"}});
  TypeRow(2, {{3, "4000"}, {5, "Y"}, {6, "0.5"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5801);
  EXPECT_EQ(GetFieldVal(499), 1650);
  const auto shownGrid = [this] {
    EXPECT_EQ(d.ScreenId(), 5707);
    return ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  };
  d.Show(5707);
  ASSERT_NE(grid = shownGrid(), nullptr);
  const std::vector<std::string> cells = grid->Rows()[0];
  DataModified = false;
  d.Show(5707);
  ASSERT_NE(grid = shownGrid(), nullptr);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldVal(499), 1650);
  EXPECT_EQ(grid->Rows()[0], cells);
  EXPECT_EQ(grid->Cell(9, 2), "  300.00");
  EXPECT_TRUE(Says("is $1,650")) << ScreenText();
  // A change after the screen shows is worked out at once, as before.
  TypeRow(2, {{6, "1"}});
  EXPECT_EQ(GetFieldVal(499), 1950);
}

TEST_F(SuperPensionOffsetTest, RowsByAgeAndTheirRefusals) {
  struct Case {
    const char* name;
    const char* birth;
    std::vector<std::pair<int, const char*>> cells;
    const char* offset;
    const char* message;  // shown while typing, or nullptr
  };
  const std::vector<Case> cases = {
      {"aged 40", "01/01/1967", {{3, "10000"}, {5, "N"}, {6, "1"}}, "    0.00", nullptr},
      {"aged 40, disability", "01/01/1967", {{3, "10000"}, {5, "Y"}, {6, "1"}}, " 1500.00", nullptr},
      {"turned 55, started before",
       "01/01/1952",
       {{4, "365"}, {3, "10000"}, {5, "N"}, {6, "1"}, {7, "01/07/2006"}, {8, "1000"}},
       "  122.93",
       nullptr},
      {"eligible above received", "01/01/1947", {{3, "13000"}}, "", "The amount shown in the \"Eligible Amount"},
      {"proportion above 1", "01/01/1947", {{3, "10000"}, {5, "N"}, {6, "1.5"}}, "", nullptr},
  };
  for (const Case& c : cases) {
    Jump(5706);
    ShowTable(c.birth);
    const std::size_t shown = d.Messages().size();
    for (const auto& [col, text] : c.cells) grid->SetCell(col, 1, text);
    EXPECT_EQ(grid->Cell(9, 1), c.offset) << c.name;
    EXPECT_EQ(grid->isColumnHidden(7), std::string(c.birth) != "01/01/1952") << c.name;
    if (c.message) {
      ASSERT_GT(d.Messages().size(), shown) << c.name;
      EXPECT_EQ(LastMessage().rfind(c.message, 0), 0u) << c.name;
      EXPECT_EQ(grid->Cell(3, 1), "") << c.name;
    }
  }
  EXPECT_EQ(grid->Cell(6, 1), "") << "a proportion above 1 is emptied";
}

// A taxpayer who turned 55 during the year: a row without the date its pension started has no
// offset worked out, and the one the table holds stands as the screen shows.
TEST_F(SuperPensionOffsetTest, TurnedFiftyFiveARowWithoutAStartDateKeepsItsOffset) {
  ShowTable("01/01/1952", PensionRow({{3, "10000"}, {4, "365"}, {5, "N"}, {6, "1"}, {9, "   99.00"}}));
  EXPECT_FALSE(grid->isColumnHidden(7));
  EXPECT_EQ(grid->Cell(9, 1), "   99.00");
  EXPECT_EQ(GetFieldVal(499), 99);
  EXPECT_TRUE(Says("is $99")) << ScreenText();
  // The date typed: the offset is worked out from it.
  TypeRow(1, {{7, "01/07/2006"}, {8, "1000"}});
  EXPECT_EQ(grid->Cell(9, 1), "  122.93");
}

TEST_F(SuperPensionOffsetTest, UnderFiftyFiveWithoutDisabilityIsToldSoAtTheProportion) {
  ShowTable("01/01/1967");
  TypeRow(1, {{3, "10000"}, {5, "N"}});
  emit grid->cellClicked(0, 6);
  EXPECT_EQ(LastMessage(),
            "As you were aged less than 55 and this is not a death or disabilty pension you cannot claim a tax offset.");
}

// The table is entered at the death or disability column. A row with an amount received but
// no eligible amount asks for that amount when the person picks a cell right of it, with the
// mouse or the keys; never as the screen shows, nor as Tab or Shift+Tab bring the keys in.
TEST_F(SuperPensionOffsetTest, TheEligibleAmountIsAskedForOnlyWhenThePersonPicksACellRightOfIt) {
  const std::string askedFor =
      "You must enter an amount into the column headed \"Eligible Amount before UPP\".\r\nPlease read the "
      "additional text on this screen.";
  ShowTable("01/01/1947", PensionRow({{5, "N"}}));
  const auto keysIn = [this] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == grid || grid->isAncestorOf(f));
  };
  const auto at = [this] { return std::make_pair(grid->currentRow() + 1, grid->currentColumn()); };
  QTRY_VERIFY_WITH_TIMEOUT(keysIn(), 10000);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "as the screen shows";
  EXPECT_EQ(at(), std::make_pair(1, 5));
  EXPECT_EQ(grid->Cell(5, 1), "N");
  for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                  std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
    d.frame->BtnNext->setFocus();
    for (int i = 0; i < 40 && !keysIn(); ++i) testing::XKeyClick(nullptr, key, mods);
    ASSERT_TRUE(keysIn()) << key;
    QApplication::processEvents();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "entered with " << key;
    EXPECT_EQ(at(), std::make_pair(1, 5)) << key;
    EXPECT_EQ(grid->Cell(5, 1), "N") << key;
  }
  // A click on the column: the box, that cell emptied, the keys at the eligible amount.
  testing::ClickCell(grid, 5, 1);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{askedFor}) << "a click";
  EXPECT_EQ(grid->Cell(5, 1), "");
  QTRY_COMPARE(at(), std::make_pair(1, 3));
  // Tab from there to the next cell that takes input, column 5: the same.
  testing::XKeyClick(nullptr, Qt::Key_Tab);
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{askedFor, askedFor})) << "Tab in the table";
  QTRY_COMPARE(at(), std::make_pair(1, 3));
}

// At the program's window the table is wider than its view: Date Started, Amt Recd after 55 and
// Tax Offset lie off to the right. Scrolled there by the keys or by the mouse, the table keeps
// Description and Amount Received in sight at its left, titles and cells, so that every row
// still names its pension; the mouse finds them where they show; the keys go on between them
// and the columns that scroll; a cell's editor opens over its cell where it shows; and a reader
// on a cell of a column that scrolled hears the pension it belongs to.
TEST_F(SuperPensionOffsetTest, DescriptionAndAmountReceivedStayInSightAsTheTableScrolls) {
  StringList rows = PensionRow({{3, "10000"}, {5, "N"}, {6, "1"}, {7, "01/07/2006"}, {8, "5000"}});
  const StringList second =
      PensionRow({{0, "Fund 2"}, {3, "8000"}, {5, "N"}, {6, "1"}, {7, "01/07/2006"}, {8, "4000"}});
  rows.insert(rows.end(), second.begin(), second.end());
  ShowTable("01/01/1952", rows);
  ASSERT_FALSE(grid->isColumnHidden(7));
  const auto at = [this] { return std::make_pair(grid->currentRow() + 1, grid->currentColumn()); };
  QTRY_VERIFY_WITH_TIMEOUT(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()), 10000);
  QTRY_COMPARE(at(), std::make_pair(1, 5));
  QScrollBar* across = grid->horizontalScrollBar();
  ASSERT_GT(across->maximum(), 0) << "the table fits its view";
  ASSERT_EQ(across->value(), 0);
  QWidget* view = grid->viewport();
  QWidget* titleRow = grid->horizontalHeader()->viewport();
  // Where the two columns show as the screen opens, and what they show there.
  const int fixedWidth = grid->columnWidth(0) + grid->columnWidth(1);
  const QRect cells(0, 0, fixedWidth, grid->rowViewportPosition(1) + grid->rowHeight(1));
  const QRect titles(0, 0, fixedWidth, titleRow->height());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return testing::ShownOnScreen(view, cells) == testing::DrawnAfresh(view, cells); }));
  const QImage namesShown = testing::ShownOnScreen(view, cells);
  const QImage titlesShown = testing::ShownOnScreen(titleRow, titles);
  const auto expectNamesInSight = [&](const std::string& how) {
    HideKeyNote();  // a note beside a clicked cell may stand over them for its time
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing::ShownOnScreen(view, cells) == namesShown; }))
        << how << ": the rows' descriptions and amounts received are not shown where they were";
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing::ShownOnScreen(titleRow, titles) == titlesShown; }))
        << how << ": their titles are not shown where they were";
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        const QPoint where(grid->columnWidth(0) * col + 10, grid->rowViewportPosition(row) + 5);
        const QModelIndex found = grid->indexAt(where);
        EXPECT_EQ(std::make_pair(found.row(), found.column()), std::make_pair(row, col))
            << how << ": the mouse at " << where.x() << ", " << where.y();
      }
    }
  };
  // The current cell shows whole beside the two columns, its editor over it.
  const auto expectCurrentInSight = [&](const std::string& how) {
    const QRect cell = grid->visualRect(grid->currentIndex());
    EXPECT_GE(cell.left(), fixedWidth) << how << ": the cell is under the fixed columns";
    EXPECT_LE(cell.right(), view->width()) << how << ": the cell is cut off at the right";
    const TXGridColumn& column = grid->Column(grid->currentColumn());
    if (column.readOnly || column.locked) return;  // Tax Offset is the screen's
    ASSERT_NE(grid->CellEditor(), nullptr) << how;
    EXPECT_TRUE(grid->CellEditor()->isVisible()) << how;
    EXPECT_EQ(grid->CellEditor()->geometry(), cell) << how << ": the editor is not over its cell";
  };

  // By the keys: Tab on to Tax Offset, scrolling right.
  for (int tab = 0; tab < 4; ++tab) testing::XKeyClick(nullptr, Qt::Key_Tab);
  QTRY_COMPARE(at(), std::make_pair(1, 9));
  EXPECT_GT(across->value(), 0);
  expectNamesInSight("Tab to Tax Offset");
  expectCurrentInSight("Tab to Tax Offset");
  // Home (the editor's caret first goes to the start of its text): back to the first cell that
  // takes typing, Eligible Amount, beside Amount Received.
  for (int home = 0; home < 3 && at() != std::make_pair(1, 3); ++home) {
    testing::XKeyClick(nullptr, Qt::Key_Home);
    QApplication::processEvents();
  }
  QTRY_COMPARE(at(), std::make_pair(1, 3));
  expectCurrentInSight("Home");
  // Shift+Tab from the first cell of row 2 goes back over the two columns to row 1's last.
  testing::XKeyClick(nullptr, Qt::Key_Down);
  QTRY_COMPARE(at(), std::make_pair(2, 3));
  testing::XKeyClick(nullptr, Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_COMPARE(at(), std::make_pair(1, 9));
  expectNamesInSight("Shift+Tab over the fixed columns");
  expectCurrentInSight("Shift+Tab over the fixed columns");
  testing::XKeyClick(nullptr, Qt::Key_Tab);
  QTRY_COMPARE(at(), std::make_pair(2, 3));
  expectCurrentInSight("Tab over the fixed columns");

  // By the mouse: the scroll bar's right arrow, to the table's right end.
  const int arrow = across->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, across);
  for (int click = 0; click < 100 && across->value() < across->maximum(); ++click) {
    QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - arrow / 2, across->height() / 2));
  }
  ASSERT_EQ(across->value(), across->maximum());
  expectNamesInSight("the scroll bar");
  const QRect offset = grid->visualRect(grid->model()->index(1, 9));
  EXPECT_LE(offset.right(), view->width()) << "Tax Offset in sight";
  // A click on row 2's description, where it shows, picks it; the table stays scrolled.
  const int scrolled = across->value();
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, grid->rowViewportPosition(1) + 5));
  QApplication::processEvents();
  EXPECT_EQ(at(), std::make_pair(2, 0));
  EXPECT_EQ(across->value(), scrolled);
  // A click on row 2's Amt Recd after 55 opens its editor there.
  testing::ClickCell(grid, 8, 2);
  QTRY_COMPARE(at(), std::make_pair(2, 8));
  expectCurrentInSight("a click on Amt Recd after 55");
  expectNamesInSight("a click on Amt Recd after 55");

  // By ear: Tab to row 2's Tax Offset; the cell told names its pension.
  testing::ScreenReaderWatch reader;
  testing::XKeyClick(nullptr, Qt::Key_Tab);
  QTRY_COMPARE(at(), std::make_pair(2, 9));
  QApplication::processEvents();
  reader.Follow();
  QAccessibleInterface* heard = QAccessible::accessibleInterface(reader.ReaderFocusId());
  ASSERT_NE(heard, nullptr);
  const std::string said = (heard->text(QAccessible::Name) + " " + heard->text(QAccessible::Description)).toStdString();
  EXPECT_NE(said.find("Tax Offset"), std::string::npos) << said;
  EXPECT_NE(said.find("Description Fund 2"), std::string::npos) << said;
  EXPECT_NE(said.find("Amount Received 12000"), std::string::npos) << said;
  EXPECT_FALSE(heard->state().invisible) << said;
}

TEST_F(SuperPensionOffsetTest, EveryRowNeedsAProportionAndAZeroIsKept) {
  ShowTable("01/01/1947", 12);
  for (int r = 1; r <= 12; ++r) TypeRow(r, {{3, "10000"}, {5, "N"}, {6, "1"}});
  // A 0 typed in row 3: the grid keeps it as the zero-entered marker, the screen shows it
  // as 0 once the cell is left.
  grid->setCurrentCell(2, 6);
  grid->SetCell(6, 3, "0.00110");
  grid->setCurrentCell(2, 7);
  EXPECT_EQ(grid->Cell(6, 3), "0.00000");
  grid->SetCell(6, 12, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5707);
  EXPECT_EQ(LastMessage(), "You must enter a value between 0 and 1 in the column headed \"Proportion of tax offset\".");
  EXPECT_EQ(grid->currentRow(), 11);
  // The row's first cell that takes typing: its description and amounts are item 7's.
  QTRY_COMPARE(grid->currentColumn(), 3);
  grid->SetCell(6, 12, "1");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5801);
  EXPECT_EQ(GetFieldVal(499), 11 * 1500);
  // An entered 0 is stored as the zero-entered marker and shown as 0 again.
  EXPECT_EQ((*GetFieldLst(408))[2 * 10 + 6], "0.00110");
  d.Show(5707);
  grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  EXPECT_EQ(grid->Cell(6, 3), "0.00000");
  EXPECT_EQ(grid->Cell(9, 3), "    0.00");
}

TEST_F(SuperPensionOffsetTest, NoTakesTheItemsColumnsOutOfTheTable) {
  SetFieldLst(408, std::make_unique<StringList>(PensionRow({{3, "10000"}, {5, "N"}, {6, "1"}, {9, " 1350.00"}})));
  SetFieldVal(71, 12000);
  SetFieldVal(499, 1350);
  d.Show(5706);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5801);
  EXPECT_EQ(GetFieldVal(499), 1350) << "declined: kept";
  d.Show(5706);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5801);
  const StringList& left = *GetFieldLst(408);
  EXPECT_EQ(left[0], "Fund 1");
  EXPECT_EQ(left[1], "12000");
  for (int c : {3, 5, 6, 7, 8, 9}) EXPECT_EQ(left[static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(GetFieldVal(499), 0);
  EXPECT_EQ(GetFieldVal(71), 12000);
}

class MedicalAndOtherOffsetsTest : public OffsetScreensTest {};

TEST_F(MedicalAndOtherOffsetsTest, TheMedicalExpensesQuestionAndTheStatementButton) {
  SetFieldChecked(3);
  EXPECT_EQ(ChooseScreenClass(6301).screenId, 6303) << "a non-resident never sees the question";
  SetFieldUnchecked(3);
  d.Show(6301);
  ASSERT_EQ(d.ScreenClass(), "TQT8_01");
  EXPECT_EQ(d.Title(), "T10 - Tax Offsets - Medical Expenses over the threshold amount");
  EXPECT_TRUE(Says("over $1,500 in 2006 - 2007")) << ScreenText();
  EXPECT_EQ(d.frame->BtnDecide->text(), "Medicare FTS");
  EXPECT_TRUE(d.frame->BtnDecide->isEnabled());
  ExpectSoundLayout();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6310);
  EXPECT_EQ(GetFieldInt(2118), 0);
  EXPECT_EQ(d.frame->BtnDecide->text(), "Help Me &Decide");
  SetFieldChecked(2010);
  d.Show(6301);
  EXPECT_FALSE(d.frame->BtnDecide->isEnabled());
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6302);
  EXPECT_EQ(GetFieldInt(2118), 1);
  for (auto [given, screen] : {std::pair{"", 6311}, std::pair{"JANE", 6318}}) {
    SetFieldUnchecked(2010);
    SetFieldStr(2169, given);
    d.Show(6301);
    d.Decide();
    EXPECT_EQ(d.ScreenId(), screen);
  }
}

// The explanation's two places of the statement for other members of the family are links,
// which Alt+H lists too: the one chosen from the list opens its page.
TEST_F(MedicalAndOtherOffsetsTest, TheMedicareStatementServicesAreLinks) {
  d.Show(6301);
  ASSERT_EQ(d.ScreenClass(), "TQT8_01");
  std::map<std::string, std::string> links;
  for (const THyperlink& l : THyperlinksForm::LinksOf(d.Screen())) {
    if (l.jump.IsLink) links[l.caption] = l.jump.Url;
  }
  const std::map<std::string, std::string> expected = {
      {"Medicare tax statement service", "https://www.fiscora.example/medicare-tax-statement"},
      {"Medicare Australia", "https://www.medicareaustralia.gov.au/"}};
  EXPECT_EQ(links, expected);
  for (const auto& [caption, url] : expected) {
    d.shell.opened.clear();
    QTimer::singleShot(0, [caption = QString::fromStdString(caption)] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!form) return;
      auto* list = form->findChild<QListWidget*>("ListBox");
      const QList<QListWidgetItem*> found = list ? list->findItems(caption, Qt::MatchExactly) : QList<QListWidgetItem*>{};
      if (!found.isEmpty()) list->setCurrentItem(found.front());
      if (auto* ok = form->findChild<QPushButton*>("OkButton")) ok->click();
    });
    QApplication::setActiveWindow(d.main);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(d.shell.opened, std::vector<std::string>{url}) << caption;
  }
}

// No on the item question with amounts on file asks before deleting them; whatever the
// reply, the interview goes on to the next item, and a declined deletion keeps the amounts
// (and the question's review mark), as every item question that moves on does.
TEST_F(MedicalAndOtherOffsetsTest, NoGoesOnToTheNextItemWhetherOrNotTheDataIsDeleted) {
  struct Case {
    int screen;
    const char* reviewKey;
    int field;
    int after;
  };
  // (Item T15 keeps no review mark.)
  for (const Case& c : {Case{6301, "TQT8_01", 221, 6401}, Case{6601, nullptr, 1701, 6701}}) {
    SetFieldVal(c.field, 500);
    if (c.reviewKey) MarkForReview(c.reviewKey);
    Jump(c.screen);
    d.Answer(MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.screen << ": declined";
    EXPECT_EQ(GetFieldVal(c.field), 500) << c.screen;
    if (c.reviewKey) {
      EXPECT_TRUE(ScreenNeedsReview(c.reviewKey)) << c.screen;
    }
    EXPECT_EQ(d.Messages().size(), 1u) << c.screen << ": the deletion question only";
    Jump(c.screen);
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.after) << c.screen << ": deleted";
    EXPECT_TRUE(IsNull(c.field)) << c.screen;
    d.dialogs.shown.clear();
  }
}

TEST_F(MedicalAndOtherOffsetsTest, TheJpdaOffsetIsAtMost99999) {
  d.Show(6601);
  EXPECT_EQ(d.Title(), "T15 - Tax Offsets - Other Tax Offsets");
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 6604);
  Jump(6605);
  ExpectSoundLayout();
  d.Type(1701, "100000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6605);
  EXPECT_EQ(LastMessage(), "Value must be between 0 and 99999");
  d.Type(1701, "4200");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6701);
  EXPECT_EQ(GetFieldVal(1701), 4200);
}

}  // namespace
}  // namespace ovix::shell
