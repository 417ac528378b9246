// What the user sees of a key that an amount box or a table cell refuses or leaves out: the
// digits stay where they were typed, and a note beside the box or cell tells why, with no
// sound needed. Read-only and locked cells take nothing at all.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridAccessibility.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/FieldStore.h"
#include "support/Fakes.h"
#include "support/ui/ColourDifference.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/TextRequests.h"

namespace ovix::shell {
namespace refusedkeystest_cpp {

using testing::InterviewDriver;

// Types as the keyboard does, into whatever has the focus.
void Type(const char* text) {
  for (const char* p = text; *p; ++p) {
    QTest::keyClick(QApplication::focusWidget(), *p);
    QApplication::processEvents();
  }
}
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, mods);
  QApplication::processEvents();
}

// The note is shown over the control's window, beside `area` of the control and clear of it.
void ExpectNoteBeside(QWidget* control, const QRect& area) {
  QWidget* note = KeyNoteWidget();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(note->isVisible());
  QWidget* window = control->window();
  EXPECT_EQ(note->window(), window);
  const QRect at(control->mapTo(window, area.topLeft()), area.size());
  EXPECT_FALSE(note->geometry().intersects(at)) << "the note covers what was typed";
  EXPECT_TRUE(window->rect().contains(note->geometry())) << "the note runs past the window";
  EXPECT_LE(std::abs(note->geometry().top() - at.bottom()), 4) << "the note stands right under the box";
  // Nothing of the window stands over it: no part of the window shown stacked above it.
  const QObjectList& parts = window->children();
  for (qsizetype i = parts.indexOf(note) + 1; i < parts.size(); ++i) {
    auto* part = qobject_cast<QWidget*>(parts[i]);
    if (!part || !part->isVisible()) continue;
    EXPECT_FALSE(part->geometry().intersects(note->geometry()))
        << "the note is covered by " << part->metaObject()->className() << " " << part->objectName().toStdString();
  }
}

// A box, or a column of a table, on its screen.
struct Place {
  const char* what;
  int screen;
  int field;   // the box's field, or the table's
  int column;  // the table's column (from 0); -1 for a box
};

class RefusedKeysTest : public testing::IncomeScreensTest {
 protected:
  void TearDown() override {
    HideKeyNote();
    SetPrimarySelectionSource({});
    IncomeScreensTest::TearDown();
  }
  TTaxEdit* Box(const char* name) const { return ChildOfType<TTaxEdit>(d.Screen(), name); }
  // A click in the middle of a table cell (0-based data row).
  static void ClickCell(TXGrid* grid, int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    QApplication::processEvents();
  }
  // Clicks into the box bound to `field`, or into the cell of `column` (from 0) in the first
  // row of the table bound to it, as the person does: gives the edit the keys then go to.
  QLineEdit* ClickInto(int field, int column) {
    d.Screen()->MakeAllBoundControls();
    QWidget* control = d.Control(field);
    if (auto* grid = dynamic_cast<TXGrid*>(control)) {
      ClickCell(grid, column, 0);
      if (!grid->CellEditor()) Press(Qt::Key_F2);
      return grid->CellEditor();
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit) QTest::mouseClick(edit, Qt::LeftButton);
    return edit;
  }
  // Stores `text` where `at` is, while another screen is shown (as a return read from a file
  // holds it), and shows the screen.
  void ShowStored(const Place& at, const char* text) {
    d.Jump(at.screen);
    d.Screen()->MakeAllBoundControls();
    auto* table = dynamic_cast<TXGrid*>(d.Control(at.field));
    const std::size_t columns = table ? static_cast<std::size_t>(table->ColCount()) : 0;
    d.Jump(at.screen == 201 ? 1002 : 201);
    ClearAllFields();
    if (table) {
      auto cells = std::make_unique<StringList>(columns, std::string());
      (*cells)[static_cast<std::size_t>(at.column)] = text;
      RetypeField(at.field, dtList);
      SetFieldLst(at.field, std::move(cells));
    } else {
      SetFieldStr(at.field, text);
    }
    d.Jump(at.screen);
    d.Screen()->MakeAllBoundControls();
  }
};

TEST_F(RefusedKeysTest, APointInAWholeDollarBoxKeepsTheDollarsAndSaysWhy) {
  d.Show(2602);
  TTaxEdit* income = Box("TaxEdit1");
  ASSERT_NE(income, nullptr);
  QTest::mouseClick(income, Qt::LeftButton);
  Type("420.50");
  EXPECT_EQ(income->ValueText(), "420") << "the cents are not joined to the dollars";
  EXPECT_EQ(ShownKeyNote(), "Whole dollars only: the cents are left out.");
  EXPECT_EQ(KeyNoteControl(), income);
  ExpectNoteBeside(income, income->rect());
  Press(Qt::Key_Tab);
  Type("75");
  d.Next();
  EXPECT_EQ(GetFieldVal(412), 420);
  EXPECT_EQ(GetFieldVal(413), 75);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "no box to dismiss";
}

// Typed on without a pause, keys a whole-dollar box refuses leave what they said in view: the
// reasons stay beside the box, each once, until the box is left. So in every whole-dollar box
// of the business income screen.
TEST_F(RefusedKeysTest, TheReasonsStayWhileTheUserTypesOn) {
  d.Show(1707);
  int boxes = 0;
  for (QLineEdit* edit : d.Screen()->findChildren<QLineEdit*>()) {
    auto* box = dynamic_cast<TTaxEdit*>(edit);
    if (!box || box->NumericType() != ntCurrency || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
    SCOPED_TRACE("field " + std::to_string(box->Tag()));
    ++boxes;
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    Type("12a3.4x5");
    EXPECT_EQ(box->ValueText(), "1235");
    EXPECT_EQ(ShownKeyNote(), "Only digits and \"-\" can be typed here.\nWhole dollars only: the cents are left out.");
    EXPECT_EQ(KeyNoteControl(), box);
    ExpectNoteBeside(box, box->rect());
    Press(Qt::Key_Tab);
    EXPECT_EQ(ShownKeyNote(), "") << "the note goes with the box it speaks of";
  }
  EXPECT_GE(boxes, 2);
}

// A window with a box under test and a second box to move to.
struct BoxWindow {
  BoxWindow() {
    w.resize(320, 200);
    edit = new TTaxEdit(&w);
    edit->setGeometry(10, 10, 150, 24);
    other = new TTaxEdit(&w);
    other->setGeometry(10, 120, 150, 24);
    w.show();
    QApplication::setActiveWindow(&w);
    edit->setFocus();
    QApplication::processEvents();
  }
  QWidget w;
  TTaxEdit* edit;
  TTaxEdit* other;
};

TEST(RefusedBoxKeysTest, EachRefusedKeyKeepsTheTextAndTellsWhy) {
  ovix::testing::FakeDialogs dialogs;
  struct Case {
    TNumericType kind;
    const char* typed;
    const char* shown;
    const char* note;  // the reasons of the keys refused, in view after the last key
  };
  const Case cases[] = {
      {ntCurrency, "420.50", "420", "Whole dollars only: the cents are left out."},
      // The minus is taken (to the front) and ends the cents.
      {ntCurrency, "420.5-", "-420", "Whole dollars only: the cents are left out."},
      {ntCurrency, "1a2", "12", "Only digits and \"-\" can be typed here."},
      {ntCurrency, "12a", "12", "Only digits and \"-\" can be typed here."},
      {ntCurrency, "4.5.5", "4", "Whole dollars only: the cents are left out."},
      {ntCurrencyCnt, "420.50", "420.50", ""},
      {ntCurrencyCnt, "420.5.", "420.5", "There is a decimal point already."},
      {ntNumeric, "4.5", "4", "Whole numbers only: the digits after the point are left out."},
      // An identifier keeps its digits.
      {ntTFN, "123.456.789", "123456789", "Only digits can be typed here."},
      {ntTFN, "123 ", "123", "Only digits can be typed here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    BoxWindow win;
    win.edit->SetNumericType(c.kind);
    win.edit->SetMaxLength(12);
    Type(c.typed);
    EXPECT_EQ(win.edit->ValueText(), c.shown);
    EXPECT_EQ(ShownKeyNote(), c.note);
    if (*c.note) ExpectNoteBeside(win.edit, win.edit->rect());
    HideKeyNote();
  }
  EXPECT_TRUE(dialogs.shown.empty()) << "no box to dismiss";
}

// A screen reader speaks a notification as it shows: the note is one to assistive technology,
// shown afresh with each reason, which is its name (and the alert's) as it comes.
TEST(RefusedBoxKeysTest, AScreenReaderHearsEachReasonAsANotification) {
  SetAssistiveTechnologyListening(true);
  std::vector<std::string> alerts;
  WatchAccessibilityEvents([&](QAccessibleEvent* e) {
    if (e->type() == QAccessible::Alert) alerts.push_back(qobject_cast<QWidget*>(e->object())->accessibleName().toStdString());
  });
  {
    BoxWindow win;
    win.edit->SetNumericType(ntCurrency);
    Type("1a");
    QWidget* note = KeyNoteWidget();
    ASSERT_NE(note, nullptr);
    int shown = 0;
    struct ShowCounter : QObject {
      int& n;
      explicit ShowCounter(int& count) : n(count) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++n;
        return false;
      }
    } counter(shown);
    note->installEventFilter(&counter);
    Type("2.x");
    note->removeEventFilter(&counter);
    EXPECT_EQ(shown, 2) << "each reason shows the note again";
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(note);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Only digits and \"-\" can be typed here.");
    EXPECT_EQ(alerts, (std::vector<std::string>{"Only digits and \"-\" can be typed here.",
                                                "Whole dollars only: the cents are left out.",
                                                "Only digits and \"-\" can be typed here."}));
    HideKeyNote();
  }
  WatchAccessibilityEvents(nullptr);
  SetAssistiveTechnologyListening(false);
}

TEST(RefusedBoxKeysTest, DigitsTypedElsewhereAfterAPointAreKept) {
  BoxWindow win;
  win.edit->SetNumericType(ntCurrency);
  Type("420.");
  Press(Qt::Key_Home);
  Type("1");
  EXPECT_EQ(win.edit->ValueText(), "1420");
  // Leaving the box and coming back starts afresh too.
  win.edit->setText("");
  Type("5.");
  win.other->setFocus();
  win.edit->setFocus();
  QApplication::processEvents();
  Press(Qt::Key_End);
  Type("0");
  EXPECT_EQ(win.edit->ValueText(), "50");
}

TEST(RefusedBoxKeysTest, TooLongAndReadOnlyBoxesSaySo) {
  BoxWindow win;
  win.edit->SetNumericType(ntCurrency);
  win.edit->SetMaxLength(3);
  Type("1234");
  EXPECT_EQ(win.edit->ValueText(), "123");
  EXPECT_EQ(ShownKeyNote(), "No more than 3 characters fit here.");
  HideKeyNote();
  win.edit->setReadOnly(true);
  win.edit->selectAll();
  Type("9");
  EXPECT_EQ(win.edit->ValueText(), "123");
  EXPECT_EQ(ShownKeyNote(), "This box cannot be typed in.");
  // The note goes with its box.
  win.edit->hide();
  EXPECT_EQ(ShownKeyNote(), "");
}

// Every way text comes into a box or a cell editor besides typing, as a person uses it.
enum class Route { CtrlV, ShiftInsert, MiddleClick, Drop, MenuPaste };

const char* Named(Route r) {
  switch (r) {
    case Route::CtrlV: return "Ctrl+V";
    case Route::ShiftInsert: return "Shift+Insert";
    case Route::MiddleClick: return "a middle-click";
    case Route::Drop: return "a drop";
    case Route::MenuPaste: return "the menu's Paste";
  }
  return "";
}

// The primary selection holds `text`, as a selection made in another program leaves it: the
// platform's own where it keeps one, else one kept as an X server keeps it.
void Select(const QString& text) {
  if (QApplication::clipboard()->supportsSelection()) {
    SetPrimarySelectionSource({});
    QApplication::clipboard()->setText(text, QClipboard::Selection);
  } else {
    SetPrimarySelectionSource([text] { return std::optional<QString>(text); });
  }
}

// What the note beside a box or cell says, and the control it belongs to.
struct Note {
  std::string text;
  QWidget* on = nullptr;
};
Note NoteShown() { return {ShownKeyNote(), KeyNoteControl()}; }

// The edit menu a right-click opens on `edit`, its Paste clicked; `shown` is the note as the
// menu went. (The test platform, which has no window manager, then takes the window's
// activation away with the menu's, and the note goes with the focus; a desktop leaves it.)
void PasteFromMenu(QLineEdit* edit, Note& shown) {
  const QPoint at = edit->rect().center();
  QTest::mouseClick(edit, Qt::RightButton, {}, at);
  QContextMenuEvent opened(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
  QApplication::sendEvent(edit, &opened);
  QMenu* menu = nullptr;
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  QAction* paste = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text().section('\t', 0, 0).remove('&') == "Paste") paste = a;
  }
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  shown = NoteShown();
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  // The menu gone, the window it came from is active again: a window manager sees to it, the
  // test platform tells only of the focus leaving the menu, in the events it has queued.
  QApplication::processEvents();
  QApplication::setActiveWindow(edit->window());
}

// `text` dragged from another program and dropped on `edit`.
void DropOn(QLineEdit* edit, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = edit->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &move);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &drop);
  QApplication::processEvents();
}

constexpr Place kFamilyName{"the family name", 201, 7, -1};
constexpr Place kPensionDescription{"a pension's description", 1002, 408, 0};

// A text longer than a box or a table cell takes (its place in the lodgment) keeps what fits
// and says, beside the box or cell, how much of it was left out, whichever way it came in:
// the paste keys, a middle-click's primary selection, a drop, the edit menu's Paste.
TEST_F(RefusedKeysTest, APasteLongerThanABoxOrCellTakesKeepsWhatFitsAndSaysWhatWasLeftOut) {
  struct Case {
    Place at;
    const char* pasted;
    const char* kept;
    const char* note;
  };
  const Case cases[] = {
      {kFamilyName, "Featherstonehaugh-Cholmondeley-Marjoribanks", "Featherstonehaugh-Cholmondeley",
       "No more than 30 characters fit here: the last 13 characters pasted were left out."},
      {kPensionDescription, "Retail Employees Superannuation Trust No2", "Retail Employees Superannuation Trus",
       "No more than 36 characters fit in \"Description (Sent to the Fiscora)\": the last 5 characters pasted were "
       "left out."},
  };
  for (const Case& c : cases) {
    for (const Route route : {Route::CtrlV, Route::ShiftInsert, Route::MiddleClick, Route::Drop, Route::MenuPaste}) {
      SCOPED_TRACE(std::string(c.at.what) + ", by " + Named(route));
      ClearAllFields();
      HideKeyNote();
      d.Jump(c.at.screen);
      ASSERT_EQ(d.ScreenId(), c.at.screen);
      QLineEdit* edit = ClickInto(c.at.field, c.at.column);
      ASSERT_NE(edit, nullptr);
      auto* grid = dynamic_cast<TXGrid*>(d.Control(c.at.field));
      edit->selectAll();
      Press(Qt::Key_Delete);
      ASSERT_EQ(edit->text(), "");
      QApplication::clipboard()->setText(c.pasted);
      Note shown;
      switch (route) {
        case Route::CtrlV: Press(Qt::Key_V, Qt::ControlModifier); break;
        case Route::ShiftInsert: Press(Qt::Key_Insert, Qt::ShiftModifier); break;
        case Route::MiddleClick:
          Select(c.pasted);
          QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
          break;
        case Route::Drop: DropOn(edit, c.pasted); break;
        case Route::MenuPaste: PasteFromMenu(edit, shown); break;
      }
      if (route != Route::MenuPaste) shown = NoteShown();
      EXPECT_EQ(edit->text().toStdString(), c.kept);
      if (grid) {
        EXPECT_EQ(grid->Cell(c.at.column, 1), c.kept) << "the table holds what the cell shows";
      }
      EXPECT_EQ(shown.text, c.note);
      EXPECT_EQ(shown.on, edit);
      EXPECT_EQ(QApplication::focusWidget(), edit) << "the person goes on where the text came in";
    }
  }
}

// A text stored longer than the box or column at a place takes, and what a key typed at its end
// is told.
struct StoredLonger {
  Place at;
  const char* stored;
  const char* note;
};
const StoredLonger kStoredLonger[] = {
    {kFamilyName, "Featherstonehaugh-Cholmondeley-Marjoribanks", "No more than 30 characters fit here."},
    {kPensionDescription, "Retail Employees Superannuation Trust No2",
     "No more than 36 characters fit in \"Description (Sent to the Fiscora)\"."},
};

// A text stored longer than its box or column takes (a return written elsewhere, last year's,
// a download) is shown whole: the person sees all of it, can shorten it, and cannot make it
// longer; nothing of it goes unless they take it out.
TEST_F(RefusedKeysTest, AStoredTextLongerThanABoxOrCellTakesIsShownWholeAndOnlyThePersonShortensIt) {
  for (const StoredLonger& c : kStoredLonger) {
    SCOPED_TRACE(c.at.what);
    HideKeyNote();
    ShowStored(c.at, c.stored);
    ASSERT_EQ(d.ScreenId(), c.at.screen);
    auto* grid = dynamic_cast<TXGrid*>(d.Control(c.at.field));
    if (grid) {
      EXPECT_EQ(grid->Cell(c.at.column, 1), c.stored) << "the cell shows all of it";
    }
    QLineEdit* edit = ClickInto(c.at.field, c.at.column);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), c.stored) << "the box shows all of it";
    const std::string stored = c.stored;
    Press(Qt::Key_End);
    Type("x");
    EXPECT_EQ(edit->text().toStdString(), stored) << "it grows no longer";
    EXPECT_EQ(ShownKeyNote(), c.note);
    Press(Qt::Key_Backspace);
    const std::string shortened = stored.substr(0, stored.size() - 1);
    EXPECT_EQ(edit->text().toStdString(), shortened);
    Type("y");
    EXPECT_EQ(edit->text().toStdString(), shortened) << "still longer than it takes: nothing more goes in";
    Press(Qt::Key_Tab);
    d.Jump(c.at.screen == 201 ? 1002 : 201);  // left by the Navigator: the rest of the screen is not filled
    if (grid) {
      ASSERT_TRUE(FieldHoldsList(c.at.field));
      ASSERT_FALSE(GetFieldLst(c.at.field)->empty());
      EXPECT_EQ((*GetFieldLst(c.at.field))[static_cast<std::size_t>(c.at.column)], shortened)
          << "the table keeps what the person left";
    } else {
      EXPECT_EQ(GetFieldStr(c.at.field), shortened) << "the return keeps what the person left";
    }
  }
}

// A reader gets all of a text stored longer than its box or cell takes, as the screen shows it:
// every piece of every kind at every offset to its end; a key refused at its end is told as a
// notification, and each character the person takes out is told as it goes, of what the
// reader holds (the box, or the open cell).
TEST_F(RefusedKeysTest, AReaderGetsAStoredTextLongerThanItsBoxWholeAndHearsItShortened) {
  testing::HangGuard guard;
  for (const StoredLonger& c : kStoredLonger) {
    SCOPED_TRACE(c.at.what);
    HideKeyNote();
    ShowStored(c.at, c.stored);
    testing::ScreenReaderWatch reader;
    QLineEdit* edit = ClickInto(c.at.field, c.at.column);
    ASSERT_NE(edit, nullptr);
    d.Settle();
    auto* grid = dynamic_cast<TXGrid*>(d.Control(c.at.field));
    QObject* held = grid ? static_cast<QObject*>(grid) : edit;
    const auto answering = [&] {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(held);
      return grid && iface ? iface->child(GridAccessibleChild(grid, 0, c.at.column)) : iface;
    };
    testing::ExpectTextRequestsAnswered(guard, answering(), QString::fromUtf8(c.stored), "as shown");
    Press(Qt::Key_End);
    std::size_t from = reader.told.size();
    Type("x");
    d.Settle();
    EXPECT_EQ(reader.AlertsSince(from), QStringList{c.note}) << "a key typed at the end";
    EXPECT_TRUE(reader.TextChangesOf(held, from).empty()) << "a key refused is told as a change";
    std::string left = c.stored;
    for (int taken = 0; taken < 3; ++taken) {
      from = reader.told.size();
      Press(Qt::Key_Backspace);
      d.Settle();
      const std::string gone(1, left.back());
      left.pop_back();
      ASSERT_EQ(edit->text().toStdString(), left);
      EXPECT_EQ(reader.TextChangesOf(held, from), std::vector<std::string>{gone}) << "Backspace " << taken + 1;
      testing::ExpectTextRequestsAnswered(guard, answering(), QString::fromStdString(left),
                                          "shortened by " + std::to_string(taken + 1));
    }
  }
}

TEST_F(RefusedKeysTest, APointInAWholeDollarCellKeepsTheDollarsAndSaysWhy) {
  d.Show(504);
  TXGrid* grid = Grid();
  ClickCell(grid, 2, 0);
  Type("420.50");
  EXPECT_EQ(grid->Cell(2, 1), "420");
  EXPECT_EQ(ShownKeyNote(), "Whole numbers only: the digits after the point are left out.");
  ExpectNoteBeside(grid->viewport(), grid->visualRect(grid->model()->index(0, 2)));
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->Cell(2, 1), "420");
  // Letters in an amount cell say which column the user is in.
  ClickCell(grid, 5, 0);
  Type("Acme");
  EXPECT_EQ(grid->Cell(5, 1), "");
  EXPECT_EQ(ShownKeyNote(), "Only digits can be typed in \"Lump Sum B\".");
}

// The payer's name is not typed in the payer table: its column looks closed, Tab passes it by,
// and a click there says where the name comes from (and goes on to the gross salary).
TEST_F(RefusedKeysTest, ThePayerNameColumnLooksClosedAndSaysWhereTheNameComesFrom) {
  d.Show(504);
  TXGrid* grid = Grid();
  const auto cell = [grid](int col) { return grid->visualRect(grid->model()->index(0, col)); };
  EXPECT_NE(testing::BackgroundColour(grid->viewport(), cell(1)), testing::BackgroundColour(grid->viewport(), cell(2)))
      << "the Name column is drawn like the Gross Salary column beside it";
  ClickCell(grid, 0, 0);
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->currentColumn(), 2);
  ClickCell(grid, 1, 0);
  EXPECT_EQ(grid->currentColumn(), 1) << "the click did not stay on the cell it picked";
  EXPECT_EQ(ShownKeyNote(),
            "The \"Name\" column cannot be typed in: the payer's name comes from last year's return or an import "
            "from a record keeping tool; type the payer's ABN and the amounts in the other columns.");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->currentColumn(), 2) << "Tab from the Name cell";
}

// A payer's row brought in with its name: a click on the grey name, then a key, in either mode.
// The key stays where the user clicked: refused there, the note naming the column and where
// the name comes from, heard by a screen reader, and the row as it was (the key went on to the
// gross salary and was refused there as "Only digits ...", a digit taken as its amount).
TEST_F(RefusedKeysTest, AKeyTypedWhereTheNameCellWasClickedIsRefusedThere) {
  enum { kAbn = 0, kName = 1, kGross = 2, kTax = 6 };
  const std::string note =
      "The \"Name\" column cannot be typed in: the payer's name comes from last year's return or an import from a "
      "record keeping tool; type the payer's ABN and the amounts in the other columns.";
  for (const bool readerMode : {false, true}) {
    SCOPED_TRACE(readerMode ? "screen reader's mode" : "normal mode");
    SetScreenReaderMode(readerMode);
    d.Show(504);
    TXGrid* grid = Grid();
    grid->SetCell(kAbn, 1, "53 004 085 616");
    grid->SetCell(kName, 1, "ACME PTY LTD");
    grid->SetCell(kGross, 1, "30000");
    grid->SetCell(kTax, 1, "5000");
    const GridRows before = grid->Rows();
    for (const char* typed : {"B", "5"}) {
      SCOPED_TRACE(typed);
      HideKeyNote();
      ClickCell(grid, kName, 0);
      testing::ScreenReaderWatch reader;
      Type(typed);
      EXPECT_EQ(grid->Rows(), before) << "the row changed";
      EXPECT_EQ(ShownKeyNote(), note);
      ExpectNoteBeside(grid->viewport(), grid->visualRect(grid->model()->index(0, kName)));
      EXPECT_TRUE(reader.AlertsSince(0).contains(QString::fromStdString(note)))
          << "a screen reader hears: " << reader.AlertsSince(0).join(" | ").toStdString();
      EXPECT_EQ(grid->currentColumn(), kName);
    }
    // F2, the key that opens a cell for typing, says the same.
    HideKeyNote();
    Press(Qt::Key_F2);
    EXPECT_EQ(ShownKeyNote(), note) << "F2";
    EXPECT_EQ(grid->CellEditor(), nullptr) << "F2";
    d.Next();
    const StringList* rows = GetFieldLst(404);
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->size(), 3u);
    EXPECT_EQ((*rows)[1], "ACME PTY LTD");
    EXPECT_EQ((*rows)[2], "30000");
  }
  SetScreenReaderMode(false);
}

// Keys as a person types them ahead of the program: each goes to the control that has the
// focus when it comes, with nothing the program put off for later run in between (an X server
// hands the program a burst of keys before its posted work).
void TypeAhead(const std::vector<std::pair<Qt::Key, QString>>& keys) {
  for (const auto& [key, text] : keys) {
    const Qt::KeyboardModifiers mods = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
}
std::vector<std::pair<Qt::Key, QString>> Keys(const char* typed) {
  std::vector<std::pair<Qt::Key, QString>> keys;
  for (const char* p = typed; *p; ++p) {
    const char c = *p;
    const Qt::Key key = c >= 'a' && c <= 'z' ? Qt::Key(Qt::Key_A + (c - 'a'))
                        : c >= 'A' && c <= 'Z' ? Qt::Key(Qt::Key_A + (c - 'A'))
                                               : Qt::Key(c);
    keys.emplace_back(key, QString(QChar(c)));
  }
  return keys;
}
const std::pair<Qt::Key, QString> kTab{Qt::Key_Tab, "\t"};
const std::pair<Qt::Key, QString> kBacktab{Qt::Key_Backtab, ""};

// Tab from the payer's ABN passes the Name column, which is not typed in, and lands on the gross
// salary at once: what the user types straight on goes there (letters refused there with a beep
// and the note of that column, heard by a screen reader too), never into the Name cell on the
// way. Shift+Tab and the left arrow from the gross salary go back to the ABN.
TEST_F(RefusedKeysTest, TabPassesTheNameColumnAndLandsOnTheGrossSalaryAtOnce) {
  enum { kAbn = 0, kName = 1, kGross = 2 };
  d.Show(504);
  TXGrid* grid = Grid();
  ClickCell(grid, kAbn, 0);
  auto keys = Keys("53004085616");
  keys.push_back(kTab);
  for (const auto& k : Keys("30000")) keys.push_back(k);
  TypeAhead(keys);
  EXPECT_EQ(grid->currentColumn(), kGross) << "Tab stopped on the Name column";
  EXPECT_EQ(grid->Cell(kGross, 1), "30000") << "the amount typed straight on was lost";
  QApplication::processEvents();
  EXPECT_EQ(grid->currentColumn(), kGross);
  EXPECT_EQ(grid->Cell(kGross, 1), "30000");

  // Letters typed straight after Tab, as a name, are refused in the gross salary and said so.
  SetAssistiveTechnologyListening(true);
  std::vector<std::string> alerts;
  WatchAccessibilityEvents([&alerts](QAccessibleEvent* e) {
    if (e->type() != QAccessible::Alert) return;
    const QAccessibleInterface* iface = e->accessibleInterface();
    alerts.push_back(iface ? iface->text(QAccessible::Name).toStdString() : std::string());
  });
  grid->ClearRows();
  HideKeyNote();
  ClickCell(grid, kAbn, 0);
  keys = Keys("53004085616");
  keys.push_back(kTab);
  for (const auto& k : Keys("Acme")) keys.push_back(k);
  TypeAhead(keys);
  QApplication::processEvents();
  WatchAccessibilityEvents(nullptr);
  SetAssistiveTechnologyListening(false);
  const std::string note = "Only digits can be typed in \"Gross Salary\".";
  EXPECT_EQ(ShownKeyNote(), note);
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), note), alerts.end()) << "a screen reader hears nothing";
  EXPECT_EQ(grid->Cell(kName, 1), "");
  EXPECT_EQ(grid->Cell(kGross, 1), "");

  // Back the other way.
  TypeAhead({kBacktab});
  EXPECT_EQ(grid->currentColumn(), kAbn) << "Shift+Tab from the gross salary";
  QApplication::processEvents();
  EXPECT_EQ(grid->currentColumn(), kAbn) << "Shift+Tab from the gross salary";
  ClickCell(grid, kGross, 0);
  Press(Qt::Key_Escape);  // the editor closed, the arrows move between cells
  Press(Qt::Key_Left);
  EXPECT_EQ(grid->currentColumn(), kAbn) << "the left arrow from the gross salary";
}

TEST_F(RefusedKeysTest, AReadOnlyColumnNeverOpensAnEditor) {
  d.Show(504);
  TXGrid* grid = Grid();
  const QModelIndex name = grid->model()->index(0, 1);
  const QPoint at = grid->visualRect(name).center();
  // A double click on the Name cell, as quick as a hand makes it.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(grid->indexWidget(name), nullptr) << "an editor opened in the Name column";
  Press(Qt::Key_F2);
  EXPECT_EQ(grid->indexWidget(name), nullptr);
  // Typed and pasted figures are refused where the user clicked.
  QApplication::clipboard()->setText("7");
  Type("42000");
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cell(1, 1), "");
  EXPECT_EQ(grid->Cell(2, 1), "");
  // Moved there other than by a click, the keys go to the next column that takes input, never
  // into the name.
  grid->setCurrentCell(0, 0);
  grid->setCurrentCell(0, 1);
  Press(Qt::Key_F2);
  EXPECT_EQ(grid->indexWidget(name), nullptr);
  Type("42000");
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cell(1, 1), "");
  EXPECT_EQ(grid->Cell(2, 1), "420007");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Type("9000");
  d.Next();
  const StringList* rows = GetFieldLst(404);
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->size(), 2u);
  EXPECT_EQ((*rows)[1], "");
}

TEST(RefusedGridKeysTest, AColumnLockedWhileItsCellIsEditedTakesNothingMore) {
  testing::GridWindowShape shape;
  shape.window = QSize(400, 200);
  shape.grid = QRect(0, 0, 380, 150);
  testing::GridWindow g({"Amount|1|1|8|0|F|F||F||||-1|0|F|F|", "Other|0|0|10"}, 2, shape);
  Type("12");
  ASSERT_NE(g.grid->indexWidget(g.grid->currentIndex()), nullptr);
  g.grid->SetColumnLocked(0, true);
  EXPECT_EQ(g.grid->indexWidget(g.grid->currentIndex()), nullptr) << "the editor stays open";
  Type("3");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(g.grid->Cell(0, 1), "12");
  EXPECT_EQ(ShownKeyNote(), "The \"Amount\" column of this row cannot be changed.");
  g.grid->SetColumnLocked(0, false);
  HideKeyNote();
}

// A payment summary typed row by row as it reads, with Tab: the name finds no column (the
// payer's name comes only with downloaded rows), the user sees so at the first letter, and a
// figure typed into the next row's ABN is refused there with the check's message.
TEST_F(RefusedKeysTest, APaymentSummaryTypedAsItReadsMakesNoRowTheUserDidNotStart) {
  d.Show(504);
  TXGrid* grid = Grid();
  ClickCell(grid, 0, 0);
  Type("53004085616");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->currentColumn(), 2);
  Type("A");
  EXPECT_EQ(ShownKeyNote(), "Only digits can be typed in \"Gross Salary\".");
  grid->SetCell(2, 1, "");
  Type("42000");
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Tab);
  Type("9800");
  Press(Qt::Key_Tab);
  ASSERT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 0);
  Type("9800");
  const std::size_t before = d.Messages().size();
  Press(Qt::Key_Tab);
  ASSERT_EQ(d.Messages().size(), before + 1);
  EXPECT_EQ(d.Messages().back(), "Invalid Australian Business Number (ABN)");
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 0) << "the cell keeps the focus until it is mended";
  grid->SetCell(0, 2, "");
  d.Next();
  const StringList* rows = GetFieldLst(404);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(*rows, (StringList{"53 004 085 616", "", "42000", "", "", "", "9800", ""}));
}

}  // namespace refusedkeystest_cpp
}  // namespace ovix::shell
