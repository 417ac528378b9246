#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QHeaderView>
#include <QTest>
#include <QWidget>

#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "support/Fakes.h"
#include "support/ui/ColourDifference.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace taxeditwidgettest_cpp {

// A window with an edit box under test and a second box to move the focus to.
struct Window {
  Window() {
    w.resize(300, 200);
    edit = new TTaxEdit(&w);
    other = new TTaxEdit(&w);
    other->move(0, 40);
    w.show();
    QApplication::setActiveWindow(&w);
    edit->setFocus();
    QApplication::processEvents();
  }
  void Leave() {
    other->setFocus();
    QApplication::processEvents();
  }
  QWidget w;
  TTaxEdit* edit;
  TTaxEdit* other;
};

TEST(TaxEditWidgetTest, TypedZeroBecomesTheMarker) {
  ovix::testing::FakeDialogs dialogs;
  Window win;
  win.edit->SetNumericType(ntCurrency);
  QTest::keyClicks(win.edit, "0");
  win.Leave();
  EXPECT_EQ(win.edit->GetNumValue(), ZeroMarker);
  EXPECT_EQ(win.edit->ValueText(), "0");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TaxEditWidgetTest, KeysOutsideTheKindAreRefused) {
  ovix::testing::FakeDialogs dialogs;
  Window win;
  win.edit->SetNumericType(ntCurrency);
  QTest::keyClicks(win.edit, "2a5x0");
  EXPECT_EQ(win.edit->ValueText(), "250");
  QTest::keyClicks(win.edit, "-");
  EXPECT_EQ(win.edit->ValueText(), "-250");
}

TEST(TaxEditWidgetTest, FailedExitCheckShowsItsMessageAndKeepsTheFocus) {
  ovix::testing::FakeDialogs dialogs;
  Window win;
  win.edit->SetNumericType(ntTFN);
  bool exited = false;
  win.edit->OnExit = [&] { exited = true; };
  QTest::keyClicks(win.edit, "123456789");
  win.Leave();
  QApplication::processEvents();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Invalid Tax File Number (TFN)");
  EXPECT_EQ(dialogs.shown[0].caption, "Ovix 2007");
  EXPECT_FALSE(exited);
  EXPECT_TRUE(win.edit->hasFocus());

  win.edit->selectAll();
  QTest::keyClicks(win.edit, "123456782");
  win.Leave();
  EXPECT_TRUE(exited);
  EXPECT_EQ(win.edit->ValueText(), "123 456 782");
}

// Every identifier box: after its message the box has the focus back with the entry
// selected, also when the window comes back from the message box after the box took the
// focus (as a window manager gives the activation back), so typing replaces the entry.
TEST(TaxEditWidgetTest, ARefusedIdentifierStaysSelectedForRetyping) {
  struct Case {
    TNumericType kind;
    const char* wrong;
    const char* right;
  };
  const Case cases[] = {{ntTFN, "468291757", "468291758"},   {ntABN, "53004085000", "53004085260"},
                        {ntACN, "004085000", "004085009"},   {ntSFN, "123456001", "123456000"},
                        {ntDIN, "12345678000", "12345678011"}, {ntEGN, "12345000", "12345005"},
                        {ntMedicare, "2123456000", "2123456070"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    ovix::testing::FakeDialogs dialogs;
    dialogs.whileShown = [](const platform::MessageRequest&) { QApplication::setActiveWindow(nullptr); };
    Window win;
    win.edit->SetNumericType(c.kind);
    QTest::keyClicks(win.edit, c.wrong);
    QTest::keyClick(win.edit, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::setActiveWindow(&win.w);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(win.edit->hasFocus());
    EXPECT_EQ(win.edit->selectedText(), win.edit->text());
    QTest::keyClicks(win.edit, c.right);
    EXPECT_EQ(win.edit->ValueText(), c.right);
  }
}

// Tabbed into, a box that holds text changes its text, caret and selection only once its focus
// has come (and has been told to assistive technology, which Qt does as the focus changes): a
// screen reader that sees the caret move first goes to the box in silence. The box then shows
// its text unformatted, the caret at the start, nothing selected.
TEST(TaxEditWidgetTest, ABoxTabbedIntoMovesItsCaretOnlyAfterItsFocusCame) {
  for (const auto& [kind, text] : {std::pair{ntTFN, "123456782"}, std::pair{ntCurrency, "12345"},
                                   std::pair{ntNone, "SMITH"}}) {
    SCOPED_TRACE(text);
    Window win;
    win.other->SetNumericType(kind);
    win.other->SetValueText(text);
    std::vector<std::string> seen;
    QObject context;
    QObject::connect(qApp, &QApplication::focusChanged, &context, [&](QWidget*, QWidget* now) {
      if (now == win.other) seen.push_back("focus");
    });
    QObject::connect(win.other, &QLineEdit::cursorPositionChanged, &context, [&] { seen.push_back("caret"); });
    QObject::connect(win.other, &QLineEdit::selectionChanged, &context, [&] { seen.push_back("selection"); });
    QObject::connect(win.other, &QLineEdit::textChanged, &context, [&] { seen.push_back("text"); });
    QTest::keyClick(win.edit, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(win.other->hasFocus());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "focus");
    EXPECT_EQ(win.other->ValueText(), text);
    EXPECT_EQ(win.other->cursorPosition(), 0);
    EXPECT_FALSE(win.other->hasSelectedText());
  }
}

// With a screen reader connected, a box left shows what it holds in its first form again
// without telling that as a change of its text; what the box's checks change as it is left (a
// date written out) is told.
TEST(TaxEditWidgetTest, ALeftBoxTellsAChangeOfWhatItHoldsButNotOfItsForm) {
  struct Case {
    TNumericType kind;
    const char* typed;
    const char* shown;
    bool told;
  };
  for (const Case& c : {Case{ntTFN, "456789127", "456 789 127", false},
                        Case{ntABN, "53004085616", "53 004 085 616", false}, Case{ntDate, "010706", "01/07/2006", true}}) {
    SCOPED_TRACE(c.typed);
    Window win;
    win.edit->SetNumericType(c.kind);
    const testing::ScreenReaderWatch reader;
    QTest::keyClicks(win.edit, c.typed);
    const std::size_t typed = reader.told.size();
    win.Leave();
    ASSERT_EQ(win.edit->text().toStdString(), c.shown);
    EXPECT_EQ(reader.TextChangesOf(win.edit, typed).empty(), !c.told);
  }
}

// What the user does in the box before the box has shown its text for editing comes first:
// a key typed at once goes in at the start of the unformatted text, a click places the caret
// where it was clicked, and a selection made by the program stays whole.
TEST(TaxEditWidgetTest, WhatIsDoneAtOnceInABoxJustEnteredIsKept) {
  Window win;
  win.other->SetNumericType(ntCurrency);
  win.other->SetValueText("12345");
  win.other->setFocus();
  QTest::keyClick(win.other, '9');
  EXPECT_EQ(win.other->ValueText(), "912345");
  win.Leave();
  win.other->setFocus();
  win.other->selectAll();
  QTest::keyClick(win.other, '7');
  EXPECT_EQ(win.other->ValueText(), "7");
  win.Leave();
  win.other->SetValueText("12345");
  win.other->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(win.other, Qt::LeftButton, {}, QPoint(win.other->width() - 3, win.other->height() / 2));
  EXPECT_EQ(win.other->cursorPosition(), 5) << "the click's place, at the end";
}

TEST(TaxEditWidgetTest, StoreRefreshReachesTheBox) {
  Window win;
  win.edit->SetNumericType(ntCurrencyCnt);
  win.edit->SetValueText("1234.5");
  EXPECT_EQ(win.edit->ValueText(), "1234.50");
  win.edit->SetNumericValue(7);
  EXPECT_EQ(win.edit->ValueText(), "7.00");
}

using ovix::testing::LargestColourDifference;

// The boxes keep the look of the application's own edit boxes in every state, however
// many boxes of other looks were drawn before them.
TEST(TaxEditWidgetTest, BoxesLookAsTheApplicationStyleDrawsThem) {
  Window win;
  win.w.resize(300, 260);
  auto place = [&](int x, int y, int width, int height) {
    auto* e = new TTaxEdit(&win.w);
    e->setGeometry(x, y, width, height);
    e->SetNumericType(ntCurrency);
    e->SetValueText("1250");
    e->show();
    return e;
  };
  win.edit->setGeometry(130, 220, 120, 24);  // under the pointer since the window opened
  TTaxEdit* coloured = place(130, 140, 120, 24);  // takes the focus colour
  TTaxEdit* plainFocus = place(130, 0, 120, 24);  // focused without the focus colour
  plainFocus->SetChangeFocusColor(false);
  TTaxEdit* unfocused = place(0, 40, 120, 24);
  TTaxEdit* readOnly = place(130, 40, 120, 24);
  readOnly->setReadOnly(true);
  TTaxEdit* disabled = place(0, 80, 120, 24);
  disabled->setEnabled(false);
  TTaxEdit* wide = place(0, 170, 200, 30);
  win.other->setGeometry(0, 220, 120, 24);

  auto shot = [&](TTaxEdit* e) {
    QApplication::processEvents();
    return win.w.grab(e->geometry().adjusted(-2, -2, 2, 2)).toImage();
  };
  // Each box as drawn, then as the style under the application's kept pictures draws it.
  auto* kept = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(kept, nullptr);
  auto compare = [&](const std::vector<TTaxEdit*>& boxes) {
    std::vector<QImage> drawn;
    for (TTaxEdit* e : boxes) drawn.push_back(shot(e));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      boxes[i]->setStyle(kept->baseStyle());
      EXPECT_LE(LargestColourDifference(shot(boxes[i]), drawn[i]), 1) << "box " << i;
    }
    return drawn;
  };
  plainFocus->setFocus();
  const std::vector<QImage> first = compare({unfocused, plainFocus, readOnly, disabled, wide});
  EXPECT_GT(LargestColourDifference(first[0], first[1]), 1);  // the focus shows
  EXPECT_GT(LargestColourDifference(first[0], first[3]), 1);  // so does the disabled state
  coloured->setFocus();
  const std::vector<QImage> second = compare({coloured});
  EXPECT_GT(LargestColourDifference(first[1], second[0]), 1);  // and the focus colour
}

testing::GridWindowShape TallWindow() {
  testing::GridWindowShape shape;
  shape.window = QSize(500, 300);
  shape.grid = QRect(0, 0, 400, 150);
  return shape;
}
struct GridWindow : testing::GridWindow {
  GridWindow(const std::vector<std::string>& display, int cols)
      : testing::GridWindow(display, cols, TallWindow()) {}
  // Types into whatever has the focus, as a user's keys go.
  static void Type(const char* text) {
    for (const char* p = text; *p; ++p) {
      QTest::keyClick(QApplication::focusWidget(), *p);
      QApplication::processEvents();
    }
  }
};

TEST(XGridWidgetTest, TypingChecksAndFormatsCellsWhenLeft) {
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"Name|0|0|20|0|F|F|1", "Amount|1|1|8|0|F|F|2|F|||"}, 2);
  GridWindow::Type("smith");
  EXPECT_EQ(g.grid->Cell(0, 1), "SMITH");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  GridWindow::Type("12.346");
  EXPECT_TRUE(g.grid->AcceptCurrentCell());
  EXPECT_EQ(g.grid->Cell(1, 1), "12.35");
  EXPECT_TRUE(g.grid->Modified);
  EXPECT_EQ(g.grid->ColumnTotalText(1), "12.35");
}

TEST(XGridWidgetTest, ACellLeftFromItsEditorIsCheckedEachTime) {
  // The cell editor hands the focus back to the grid as it closes; that is no entering of
  // the grid, so the move that follows checks the cell, the first time and every time.
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"Date|0|2|10|0|F|F|", "Other|0|0|5"}, 2);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    GridWindow::Type("310207");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(dialogs.shown.back().text, "Enter date in dd/mm/yyyy format");
    EXPECT_EQ(g.grid->currentColumn(), 0);
    EXPECT_EQ(g.grid->currentRow(), 0);
  }
  g.grid->SetCell(0, 1, "");
  GridWindow::Type("010707");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(g.grid->Cell(0, 1), "01/07/2007");
  EXPECT_EQ(g.grid->currentColumn(), 1);
}

// A cell typed into and left for another control is checked before the table goes on to
// another cell, even by the click that brings the focus back into the table; a cell only
// passed through is not.
TEST(XGridWidgetTest, ACellTypedIntoIsCheckedWhenTheTableIsEnteredAgain) {
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"Date|0|2|10|0|F|F|", "Other|0|0|5"}, 2);
  auto* other = new QLineEdit(&g.w);
  other->setGeometry(10, 200, 100, 24);
  other->show();
  const auto clickCell = [&g](int col, int row) {
    testing::ClickCell(g.grid, col, row);
    QApplication::processEvents();
  };
  GridWindow::Type("310207");
  other->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(g.grid->HoldsUncheckedEntry());
  clickCell(1, 2);
  ASSERT_EQ(dialogs.shown.size(), 1u) << "the date typed was never checked";
  EXPECT_EQ(dialogs.shown.back().text, "Enter date in dd/mm/yyyy format");
  EXPECT_EQ(g.grid->currentColumn(), 0);
  EXPECT_EQ(g.grid->currentRow(), 0);

  // Mended, it is checked once more as the user goes on, and then no more.
  g.grid->SetCell(0, 1, "01/07/2007");
  clickCell(1, 1);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(g.grid->HoldsUncheckedEntry());
  g.grid->SetCell(0, 2, "310207");  // stored so, never typed
  clickCell(0, 2);
  other->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(g.grid->HoldsUncheckedEntry());
  clickCell(1, 1);
  EXPECT_EQ(dialogs.shown.size(), 1u) << "a cell the user only passed through was checked on entry";
}

TEST(XGridWidgetTest, ColumnTitlesBreakToFitTheirColumns) {
  GridWindow g({"Description (Not sent to the Fiscora)|0|0|20|0|F|F|1", "Amount|1|1|8|0|F|F|2|F|||"}, 2);
  g.grid->setColumnWidth(0, 100);
  const QFontMetrics fm(g.grid->horizontalHeader()->font());
  const QString shown = g.grid->horizontalHeaderItem(0)->text();
  for (const QString& line : shown.split('\n')) EXPECT_LE(fm.horizontalAdvance(line), 92) << line.toStdString();
  EXPECT_EQ(shown.split('\n').join(' '), "Description (Not sent to the Fiscora)") << "no word lost";
  // Widened, the title goes back on fewer lines.
  g.grid->setColumnWidth(0, 400);
  EXPECT_EQ(g.grid->horizontalHeaderItem(0)->text(), "Description (Not sent to the Fiscora)");
}

TEST(XGridWidgetTest, RowDeletionAsksAndKeepsOneRow) {
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"Name|0|0|20"}, 1);
  while (g.grid->rowCount() > 1) g.grid->removeRow(g.grid->rowCount() - 1);
  g.grid->SetCell(0, 1, "only");
  dialogs.Answer(platform::MsgResult::OK);
  QTest::keyClick(g.grid, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Are you sure you want to delete this row?");
  EXPECT_EQ(g.grid->rowCount(), 1);
  EXPECT_TRUE(g.grid->IsRowEmpty(1));

  g.grid->DoNotDelete = true;
  QTest::keyClick(g.grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(dialogs.shown.back().text, "Row deletion not allowed on this grid");
}

TEST(XGridWidgetTest, PickListEntryIsCutAndMovesOn) {
  ovix::testing::FakeDialogs dialogs;
  GridWindow g({"\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|", "Other|0|0|5"}, 2);
  g.grid->DropDownPickList(1);
  EXPECT_EQ(g.grid->Cell(0, 1), "T");
  EXPECT_EQ(g.grid->currentColumn(), 1);
}

}  // namespace taxeditwidgettest_cpp
}  // namespace ovix::shell
