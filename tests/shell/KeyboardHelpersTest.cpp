// The screen-reader dialogs, the link list, the table keys, the pre-fill reminder and the
// colour button.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/DormantAccessibility.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"

namespace ovix::shell {
namespace keyboardhelperstest_cpp {

using testing::InterviewDriver;

// Runs `act` on the modal dialog once it shows, and records that it did.
void WhenShown(std::function<void(QDialog*)> act, bool* shown = nullptr) {
  QTimer::singleShot(0, [act, shown] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (shown) *shown = d != nullptr;
    if (!d) return;
    act(d);
  });
}

std::vector<std::string> MemoLines(QDialog* d) {
  std::vector<std::string> lines;
  for (const QString& l : d->findChild<QPlainTextEdit*>()->toPlainText().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

// A screen with a jump, a web link, a table between two boxes and an attention note.
class LinkScreen : public TChildForm {
 public:
  explicit LinkScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"Read about <C12;J134>rental income<.> or visit <C12;Hhttps://www.fiscora.example/rent>the "
            "Fiscora site<.>."});
    before = b.edit(900, "Before");
    grid = b.grid(901, 2, {"Amount\rclaimed|0|1|10|0|F|F|2|T||||||0|F|F|", "Note|0|0|20|0|F|F|||||||0|F|F|"});
    after = b.edit(902, "After");
    b.note(tlkAttention, {"Enter each amount as shown on your statement."});
  }
  QLineEdit* before = nullptr;
  QLineEdit* after = nullptr;
  TXGrid* grid = nullptr;
};

TEST(ColumnDescription, NamesTheHeadingAndItsText) {
  struct Case {
    const char* heading;
    const char* text;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::vector<Case>{
           {"Amount\r\nclaimed", "", {"The heading for this column is \"Amount claimed\"."}},
           {"", "", {"The heading for this column is unknown."}},
           {"Date", "Enter\tthe   date  paid.",
            {"The heading for this column is \"Date\".", "The following text is associated with this column:",
             "Enter the date paid."}},
       }) {
    EXPECT_EQ(ColumnDescriptionLines(c.heading, c.text), c.lines) << c.heading;
  }
  EXPECT_EQ(NormaliseColumnText("a\x01\x02  b"), "a b");
}

TEST(ColorButton, FaceAndCaptionColours) {
  struct Case {
    std::uint32_t color, down;
    bool isDown;
    TColorButtonFace expected;
  };
  const std::uint32_t face = 0xF0F0F0, font = 0x000000;
  for (const Case c : {Case{0x00FF00, face, false, {0x00FF00, font}}, Case{0x00FF00, face, true, {face, font}},
                       Case{face, face, true, {font, face}},  // inverted
                       Case{0x00FF00, 0x00FF00, true, {font, 0x00FF00}}}) {
    const TColorButtonFace f = ColorButtonFace(c.color, c.down, font, c.isDown);
    EXPECT_EQ(f.face, c.expected.face);
    EXPECT_EQ(f.caption, c.expected.caption);
  }
}

TEST(ColorButton, HeldOrDownItShowsTheDownFace) {
  QWidget parent;
  auto* yes = new TColorButton(&parent);
  auto* no = new TColorButton(&parent);
  yes->setText("Y");
  no->setText("N");
  yes->GroupIndex = no->GroupIndex = 1;
  yes->Color = no->Color = 0x00FF00;
  yes->ColorDown = no->ColorDown = 0xFF0000;
  yes->setGeometry(0, 0, 40, 24);
  no->setGeometry(50, 0, 40, 24);
  parent.show();
  const auto faceAt = [](TColorButton* b) { return b->grab().toImage().pixelColor(4, 4).rgb() & 0xFFFFFF; };
  EXPECT_EQ(faceAt(yes), 0x00FF00u);
  QTest::mousePress(yes, Qt::LeftButton);
  EXPECT_TRUE(yes->Pressed);
  EXPECT_EQ(faceAt(yes), 0xFF0000u);  // before the release
  QTest::mouseRelease(yes, Qt::LeftButton);
  EXPECT_TRUE(yes->Down());
  EXPECT_EQ(faceAt(yes), 0xFF0000u);
  // The group: one goes down, the other comes up; the one down stays down when clicked.
  QTest::mouseClick(no, Qt::LeftButton);
  EXPECT_TRUE(no->Down());
  EXPECT_FALSE(yes->Down());
  QTest::mouseClick(no, Qt::LeftButton);
  EXPECT_TRUE(no->Down());
  no->AllowAllUp = true;
  QTest::mouseClick(no, Qt::LeftButton);
  EXPECT_FALSE(no->Down());
}

class KeyboardHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<LinkScreen>(9001, "TFixtureLinks");
  }
  void TearDown() override { SetScreenReaderMode(false); }
  LinkScreen* Screen() { return static_cast<LinkScreen*>(d.Screen()); }
  InterviewDriver d;
};

TEST_F(KeyboardHelpersTest, TheLinkListOffersTheScreensJumpsAndLinks) {
  d.Show(9001);
  const std::vector<THyperlink> links = THyperlinksForm::LinksOf(d.Screen());
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].caption, "rental income");
  EXPECT_FALSE(links[0].jump.IsLink);
  EXPECT_EQ(links[0].jump.JumpId, 134);
  EXPECT_EQ(links[1].caption, "the Fiscora site");
  EXPECT_TRUE(links[1].jump.IsLink);

  struct Case {
    int row;  // -1: Cancel
    bool result;
    int jumpId;
    const char* url;
  };
  for (const Case c : {Case{1, true, -1, "https://www.fiscora.example/rent"}, Case{0, true, 134, ""},
                       Case{-1, false, 77, ""}}) {
    bool okEnabledAtFirst = true;
    WhenShown([&](QDialog* form) {
      auto* ok = form->findChild<QPushButton*>("OkButton");
      okEnabledAtFirst = ok->isEnabled();
      if (c.row < 0) {
        form->findChild<QPushButton*>("CancelButton")->click();
        return;
      }
      form->findChild<QListWidget*>("ListBox")->setCurrentRow(c.row);
      ok->click();
    });
    int jumpId = 77;
    std::string url = "left over";
    EXPECT_EQ(THyperlinksForm::Choose(d.Screen(), jumpId, url), c.result);
    EXPECT_FALSE(okEnabledAtFirst);
    EXPECT_EQ(jumpId, c.jumpId);
    EXPECT_EQ(url, c.url);
  }
}

// A screen without links opens no empty list: Choose says so beside the control the user is
// in, and chooses nothing.
TEST_F(KeyboardHelpersTest, AScreenWithoutLinksOpensNoListAndSaysSo) {
  d.Show(1302);
  bool opened = false;
  WhenShown([&opened](QDialog* form) {
    opened = true;
    QTest::keyClick(form, Qt::Key_Escape);
  });
  QWidget* focus = QApplication::focusWidget();
  HideKeyNote();
  int jumpId = 0;
  std::string url = "left over";
  EXPECT_FALSE(THyperlinksForm::Choose(d.Screen(), jumpId, url));
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(url, "");
  EXPECT_EQ(ShownKeyNote(), "There are no links on this screen.");
  EXPECT_EQ(KeyNoteControl(), focus);
  HideKeyNote();
}

// F9 lists the keys and Alt+H the screen's links in either mode.
TEST_F(KeyboardHelpersTest, AltHAndF9WorkInBothModes) {
  for (bool screenReader : {false, true}) {
    SetScreenReaderMode(screenReader);
    d.Show(9001);
    QApplication::setActiveWindow(d.main);
    Screen()->before->setFocus();
    d.helpShown.clear();
    WhenShown([](QDialog* form) {
      form->findChild<QListWidget*>("ListBox")->setCurrentRow(0);
      form->findChild<QPushButton*>("OkButton")->click();
    });
    QTest::keyClick(Screen()->before, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(d.helpShown, (std::vector<int>{134})) << "screen reader " << screenReader;

    std::vector<std::string> help;
    WhenShown([&](QDialog* form) {
      help = MemoLines(form);
      QTest::keyClick(form->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
    });
    QTest::keyClick(Screen()->before, Qt::Key_F9);
    EXPECT_EQ(help, KeyboardHelpLines()) << "screen reader " << screenReader;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// The links of a screen's text take the focus in either mode: Tab and Shift+Tab go from link
// to link (a screen reader stops at the text first), the one with the focus is framed and a
// screen reader is told of it, and Enter or the space bar follows it.
TEST_F(KeyboardHelpersTest, TheLinksOfAScreensTextTakeTheFocusInBothModes) {
  std::vector<int> toldLinks;
  WatchAccessibilityEvents([&toldLinks](QAccessibleEvent* e) {
    if (e->type() == QAccessible::Focus && dynamic_cast<TTextLbl*>(e->object())) toldLinks.push_back(e->child());
  });
  for (bool screenReader : {false, true}) {
    SetScreenReaderMode(screenReader);
    SetAssistiveTechnologyListening(screenReader);
    d.Show(9001);
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    TTextLbl* text = FindTextLabels(Screen()).front();
    text->Relayout();
    toldLinks.clear();
    Screen()->before->setFocus();
    QTest::keyClick(Screen()->before, Qt::Key_Backtab, Qt::ShiftModifier);
    // The link a text is entered at is told once the platform told the text's own focus.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), text) << "screen reader " << screenReader;
    EXPECT_EQ(text->FocusedSpan(), 1);
    const QImage second = text->grab().toImage();
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(text->FocusedSpan(), 0);
    EXPECT_TRUE(second != text->grab().toImage()) << "the link with the focus is not framed";
    d.helpShown.clear();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(d.helpShown, (std::vector<int>{134}));
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(text->FocusedSpan(), 1);
    QTest::keyClick(text, Qt::Key_Space);
    EXPECT_EQ(d.shell.opened.back(), "https://www.fiscora.example/rent");
    if (screenReader) {
      EXPECT_EQ(toldLinks, (std::vector<int>{1, 0, 1}));
      // Back past the first link, the text itself; forwards, it reads before its links.
      QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
      QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), text);
      EXPECT_EQ(text->FocusedSpan(), -1);
    }
    // On from the last link: the box after the text.
    for (int i = 0; i < (screenReader ? 3 : 1); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Screen()->before) << "screen reader " << screenReader;
  }
  WatchAccessibilityEvents(nullptr);
  SetAssistiveTechnologyListening(false);
}

TEST_F(KeyboardHelpersTest, F6OrCtrlTabLeavesATableAndF8DescribesItsColumn) {
  d.Show(9001);
  TXGrid* grid = Screen()->grid;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool forward;
  };
  // In either mode, from the cell editor or from the table itself, on the first or the last
  // cell (where Tab would add a row and Shift+Tab go round to the last cell).
  for (bool screenReader : {false, true}) {
    SetScreenReaderMode(screenReader);
    for (bool editing : {true, false}) {
      for (const Case& c : {Case{Qt::Key_F6, Qt::NoModifier, true}, Case{Qt::Key_F6, Qt::ShiftModifier, false},
                            Case{Qt::Key_Tab, Qt::ControlModifier, true},
                            Case{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}}) {
        grid->setFocus();
        grid->setCurrentCell(c.forward ? grid->rowCount() - 1 : 0, c.forward ? 1 : 0);
        if (!editing) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the editor closes
        ASSERT_TRUE(editing ? grid->isAncestorOf(QApplication::focusWidget()) : QApplication::focusWidget() == grid);
        const int rows = grid->rowCount();
        QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.forward ? Screen()->after : Screen()->before)
            << QKeySequence(c.key | c.mods).toString().toStdString() << " editing " << editing;
        EXPECT_EQ(grid->rowCount(), rows);
      }
    }
  }
  SetScreenReaderMode(false);

  // F8 only in screen-reader mode: the column's title and the screen's attention note.
  grid->setFocus();
  bool shown = false;
  WhenShown([](QDialog* form) { form->reject(); }, &shown);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  SetScreenReaderMode(true);
  std::vector<std::string> description;
  WhenShown([&](QDialog* form) {
    description = MemoLines(form);
    QTest::keyClick(form->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
  EXPECT_EQ(description, (std::vector<std::string>{"The heading for this column is \"Amount claimed\".",
                                                   "The following text is associated with this column:",
                                                   "Enter each amount as shown on your statement."}));
}

// A box of several lines takes Tab as a tab; Ctrl+Tab and Ctrl+Shift+Tab leave it, as they
// leave a table (the special circumstances of the housekeeper offset).
TEST_F(KeyboardHelpersTest, CtrlTabLeavesABoxOfSeveralLines) {
  d.Show(5524);
  auto* memo = d.Screen()->findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  // Where Tab and Shift+Tab would go from a box that let them go.
  memo->setTabChangesFocus(true);
  QWidget* after = nullptr;
  QWidget* before = nullptr;
  for (QWidget** to : {&after, &before}) {
    memo->setFocus();
    QTest::keyClick(memo, to == &after ? Qt::Key_Tab : Qt::Key_Backtab);
    *to = QApplication::focusWidget();
    ASSERT_NE(*to, memo);
  }
  memo->setTabChangesFocus(false);

  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(memo->toPlainText(), "\t");
  EXPECT_EQ(QApplication::focusWidget(), memo);
  QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), after);
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(memo->toPlainText(), "\t");
}

// Home goes to the first cell of the row, as the keyboard help says: from a cell's editor
// once the caret is at the start of its text (or the text is all selected), the caret going
// there first; Ctrl+Home to the first cell of the table.
TEST_F(KeyboardHelpersTest, HomeAndCtrlHomeGoToTheFirstCellOfTheRowAndOfTheTable) {
  d.Show(9001);
  TXGrid* grid = Screen()->grid;
  for (int row = 1; row <= 3; ++row) {
    grid->SetCell(0, row, std::to_string(row * 10));
    grid->SetCell(1, row, "note " + std::to_string(row));
  }
  const auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
  const auto at = [grid] { return std::pair{grid->currentRow(), grid->currentColumn()}; };
  grid->setFocus();
  grid->setCurrentCell(1, 1);
  ASSERT_NE(editor(), nullptr);
  // The cell's text all selected: Home goes at once.
  editor()->selectAll();
  QTest::keyClick(editor(), Qt::Key_Home);
  EXPECT_EQ(at(), (std::pair{1, 0}));
  grid->setCurrentCell(1, 1);
  editor()->deselect();
  editor()->setCursorPosition(3);
  QTest::keyClick(editor(), Qt::Key_Home);
  EXPECT_EQ(at(), (std::pair{1, 1}));
  EXPECT_EQ(editor()->cursorPosition(), 0);
  QTest::keyClick(editor(), Qt::Key_Home);
  EXPECT_EQ(at(), (std::pair{1, 0}));
  grid->setCurrentCell(2, 1);
  editor()->deselect();
  editor()->setCursorPosition(2);
  QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(at(), (std::pair{0, 0}));
  // The table itself, its editor closed: the same.
  grid->setCurrentCell(2, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  QTest::keyClick(grid, Qt::Key_Home);
  EXPECT_EQ(at(), (std::pair{2, 0}));
  grid->setCurrentCell(2, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(at(), (std::pair{0, 0}));
}

// F8 explains the column the keys moved to: the hospital cover table's End date, reached
// with Tab from the Start date, not the Start date's text the table showed when it was entered.
TEST_F(KeyboardHelpersTest, F8ExplainsTheColumnTheKeysMovedTo) {
  SetScreenReaderMode(true);
  d.Jump(7502);
  ASSERT_EQ(d.ScreenId(), 7502);
  auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_TRUE(testing::TabTo(grid));
  ASSERT_EQ(grid->currentColumn(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(grid->currentColumn(), 1);
  std::vector<std::string> description;
  WhenShown([&](QDialog* form) {
    description = MemoLines(form);
    QTest::keyClick(form->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
  ASSERT_EQ(description.size(), 3u);
  EXPECT_EQ(description[0], "The heading for this column is \"End Date\".");
  EXPECT_NE(description[2].find("End date : the date your cover ended."), std::string::npos) << description[2];
}

TEST_F(KeyboardHelpersTest, TabIntoATableStartsAtItsFirstCellUnlessItKeepsItsCell) {
  d.Show(9001);
  TXGrid* grid = Screen()->grid;
  grid->SetCell(0, 1, "10");
  grid->SetCell(0, 2, "20");
  for (bool keep : {false, true}) {
    grid->KeepCellOnEnter = keep;
    grid->setCurrentCell(1, 1);
    Screen()->before->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Screen()->before);
    QTest::keyClick(Screen()->before, Qt::Key_Tab);
    ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    EXPECT_EQ(grid->currentRow(), keep ? 1 : 0) << keep;
    EXPECT_EQ(grid->currentColumn(), keep ? 1 : 0) << keep;
  }
}

TEST_F(KeyboardHelpersTest, ThePrefillReminderTakesTheUserToThePrefillScreensAndRemembersTheItem) {
  d.Show(1301);  // the interest question
  auto* nag = dynamic_cast<TNagFrame*>(d.Screen()->findChild<QWidget*>("NagFrame"));
  ASSERT_NE(nag, nullptr);
  EXPECT_TRUE(nag->isVisibleTo(d.Screen()));
  EXPECT_TRUE(d.Screen()->rect().contains(nag->geometry()));
  nag->PrePopButton->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 310);
  EXPECT_EQ(GetFieldInt(2213), 13);
  EXPECT_EQ(GetFieldInt(2224), 1);
}

}  // namespace keyboardhelperstest_cpp
}  // namespace ovix::shell
