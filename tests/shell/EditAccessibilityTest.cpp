// What a screen reader gets of an edit box through its text interface: a word at the end of
// the text at once, a value whole when spoken run by run of its attributes, every piece of
// every kind at every offset, nothing of a password, and the caret, selection and editing as
// the box has them. (Every edit box of every screen: EditAccessibilityCatalogueTest.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>
#include <QValidator>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AboutForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridAccessibility.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ScreenTexts.h"
#include "support/ui/TextRequests.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace editaccessibilitytest_cpp {

using testing::HangGuard;

// A screen reader listens for the whole test.
class EditAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAssistiveTechnologyListening(true); }
  void TearDown() override { SetAssistiveTechnologyListening(false); }

  static QAccessibleTextInterface* Text(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
  }
  static std::string Str(const QString& s) { return s.toStdString(); }

  HangGuard guard;
};

// What a reader that speaks a value run by run of its attributes says: the text of each run
// from the start, until a run ends where it began.
QString SpokenRunByRun(QAccessibleTextInterface* t) {
  QString spoken;
  for (int offset = 0; offset < t->characterCount();) {
    int start = -1, end = -1;
    t->attributes(offset, &start, &end);
    if (end <= offset) break;
    spoken += t->text(offset, end);
    offset = end;
  }
  return spoken;
}

// The user walks to "Family name" with Tab, types the name and moves back and forth by word
// (Ctrl+Left, Ctrl+Right) as a screen reader's word navigation does; the reader asks for the
// word at the caret, now at the end of the text.
TEST_F(EditAccessibilityTest, TheWordAtTheEndOfAFamilyNameIsAnsweredAtOnce) {
  testing::InterviewDriver d;
  d.Jump(201);
  auto* box = qobject_cast<QLineEdit*>(d.Control(7));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(testing::TabTo(box));
  QTest::keyClicks(box, "Finch");
  QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
  ASSERT_EQ(Str(box->text()), "Finch");
  ASSERT_EQ(box->cursorPosition(), 5);
  QAccessibleTextInterface* t = Text(box);
  ASSERT_NE(t, nullptr);
  const int caret = t->cursorPosition();
  EXPECT_EQ(caret, 5);
  struct Asked {
    QAccessible::TextBoundaryType type;
    int step;
    const char* text;
    int start, end;
  };
  const Asked asked[] = {
      {QAccessible::WordBoundary, 0, "Finch", 0, 5},   {QAccessible::WordBoundary, -1, "", -1, -1},
      {QAccessible::WordBoundary, 1, "", -1, -1},      {QAccessible::CharBoundary, 0, "", 5, 5},
      {QAccessible::CharBoundary, -1, "h", 4, 5},      {QAccessible::SentenceBoundary, 0, "Finch", 0, 5},
      {QAccessible::LineBoundary, 0, "Finch", 0, 5},  {QAccessible::ParagraphBoundary, 0, "Finch", 0, 5},
  };
  for (const Asked& a : asked) {
    QString text;
    int start = -9, end = -9;
    guard.Run(
        [&] {
          text = a.step < 0   ? t->textBeforeOffset(caret, a.type, &start, &end)
                 : a.step > 0 ? t->textAfterOffset(caret, a.type, &start, &end)
                              : t->textAtOffset(caret, a.type, &start, &end);
        },
        [&] { return "the piece of kind " + std::to_string(a.type) + ", step " + std::to_string(a.step) + " at the caret of \"Finch\""; });
    EXPECT_EQ(Str(text), a.text) << "kind " << a.type << ", step " << a.step;
    EXPECT_EQ(start, a.start) << "kind " << a.type << ", step " << a.step;
    EXPECT_EQ(end, a.end) << "kind " << a.type << ", step " << a.step;
  }
}

// Values typed in the boxes of the personal details and the address, each left with Tab as
// the user does, are spoken whole run by run of their attributes.
TEST_F(EditAccessibilityTest, AValueIsSpokenWholeRunByRun) {
  struct Typed {
    int screen;
    int field;  // 0: the postcode box
    const char* keys;
    const char* shown;
  };
  const Typed typed[] = {
      {201, 7, "Finch", "Finch"},
      {201, 1, "123456782", "123 456 782"},
      {201, 27, "01071970", "01/07/1970"},
      {203, 0, "2600", "2600"},
  };
  testing::InterviewDriver d;
  for (const Typed& c : typed) {
    SCOPED_TRACE(c.shown);
    if (d.ScreenId() != c.screen) d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QLineEdit* box = nullptr;
    if (c.field) {
      box = qobject_cast<QLineEdit*>(d.Control(c.field));
    } else {
      for (TTaxEdit* e : ChildrenOfType<TTaxEdit>(d.Screen())) {
        if (!box && e->NumericType() == ntPCode) box = e;
      }
    }
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(testing::TabTo(box));
    box->selectAll();
    QTest::keyClicks(box, c.keys);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(Str(box->text()), c.shown);
    QAccessibleTextInterface* t = Text(box);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Str(SpokenRunByRun(t)), c.shown);
    EXPECT_EQ(Str(t->text(0, t->characterCount())), c.shown);
    EXPECT_EQ(Str(t->text(t->characterCount() - 1, t->characterCount())), std::string(1, c.shown[std::strlen(c.shown) - 1]));
  }
}

// Every kind of edit box the program shows, and the program's own texts that are read, not
// edited, answer every request at every offset at once and sensibly.
TEST_F(EditAccessibilityTest, EveryKindOfEditBoxAnswersEveryPieceAtEveryOffset) {
  QWidget window;
  window.resize(400, 400);
  struct Box {
    const char* what;
    std::function<QWidget*()> make;  // gives a box in `window` holding `text`
    QString text;
  };
  const auto line = [&window](QLineEdit* e, const QString& text) {
    e->setParent(&window);
    e->setGeometry(10, 10, 200, 24);
    e->setText(text);
    return e;
  };
  const auto memo = [&window](QAbstractScrollArea* m) {
    m->setParent(&window);
    m->setGeometry(10, 50, 120, 120);  // narrow: a paragraph wraps over several rows
    return m;
  };
  const QString twoParagraphs = QStringLiteral("Paid rent. Then more of it, and more.\nSecond line here.");
  const std::vector<Box> boxes = {
      {"an empty box", [&] { return line(new QLineEdit, {}); }, {}},
      {"a name box", [&] { return line(new TTaxEdit, QStringLiteral("Finch")); }, QStringLiteral("Finch")},
      {"a box of words and sentences", [&] { return line(new QLineEdit, QStringLiteral("Paid rent. Then  more ")); },
       QStringLiteral("Paid rent. Then  more ")},
      {"an identifier", [&] { return line(new QLineEdit, QStringLiteral("123 456 782")); }, QStringLiteral("123 456 782")},
      {"a password box",
       [&] {
         auto* e = line(new QLineEdit, QStringLiteral("secret 12"));
         e->setEchoMode(QLineEdit::Password);
         return e;
       },
       QStringLiteral("secret 12")},
      {"a drop-down list's editor",
       [&] {
         auto* combo = new QComboBox(&window);
         combo->setEditable(true);
         combo->setEditText(QStringLiteral("Mrs Finch"));
         return combo->lineEdit();
       },
       QStringLiteral("Mrs Finch")},
      {"a memo",
       [&] {
         auto* m = new QPlainTextEdit(twoParagraphs);
         return memo(m);
       },
       twoParagraphs},
      {"a rich-text box",
       [&] {
         auto* m = new QTextEdit;
         m->setHtml(QStringLiteral("Paid <b>rent</b>. Then <i>more</i> of it.<p>Second line here."));
         return memo(m);
       },
       QStringLiteral("Paid rent. Then more of it.\nSecond line here.")},
      {"a label", [&]() -> QWidget* {
         auto* l = new TTextLbl(&window);
         l->setGeometry(10, 200, 120, 20);
         l->SetCalculateHeight(true);
         l->SetText({"Did you receive interest? Enter the total.", "Second line."});
         l->Relayout();
         return l;
       },
       {}},
  };
  for (const Box& b : boxes) {
    QWidget* box = b.make();
    window.show();
    QApplication::processEvents();
    const QString text = dynamic_cast<TTextLbl*>(box) ? TextLabelAccessibleText(static_cast<TTextLbl*>(box)) : b.text;
    testing::ExpectTextRequestsAnswered(guard, box, text, b.what);
    delete (box->parentWidget() == &window ? box : box->parentWidget());
  }
  // The cell editor of a table.
  testing::GridWindow g({"Name|0|0|30|0|F|F|||||||0|F|F|"}, 1);
  QTest::keyClick(g.grid, 'P');
  TXGridInplaceEdit* editor = g.grid->CellEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "aid rent. Then");
  ASSERT_EQ(Str(editor->text()), "Paid rent. Then");
  testing::ExpectTextRequestsAnswered(guard, editor, editor->text(), "the table's cell editor");
}

// F2 opens the editor in place on the cell the reader is on: the reader stays on the cell, which
// now answers with the editor's text, and hears the text the editor selects as the cell's
// selection (as in an edit box the keys come to), not nothing; End and Left then tell the
// character passed, as the cell's caret.
TEST_F(EditAccessibilityTest, F2OnACellTellsTheTextItsEditorSelectsAndTheCaretAsTheCells) {
  testing::GridWindow g({"Name|0|0|30|0|F|F|||||||0|F|F|"}, 1);
  g.grid->model()->setData(g.grid->model()->index(0, 0), QStringLiteral("Harbour"));
  if (g.grid->CellEditor()) QTest::keyClick(g.grid->CellEditor(), Qt::Key_Escape);
  ASSERT_EQ(g.grid->CellEditor(), nullptr);
  ASSERT_EQ(QApplication::focusWidget(), g.grid);
  testing::ScreenReaderWatch reader;
  const int cell = GridAccessibleChild(g.grid, 0, 0);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g.grid);
  const QAccessible::Id held = QAccessible::uniqueId(table->child(cell));
  // What was told of the cell the reader holds from the `from`th event on, by kind.
  const auto toldOfCell = [&](std::size_t from, QAccessible::Event kind) {
    int n = 0;
    for (std::size_t i = from; i < reader.told.size(); ++i) {
      const auto& t = reader.told[i];
      if (t.type != kind) continue;
      QAccessibleInterface* of = QAccessible::queryAccessibleInterface(t.object);
      if (of && t.child >= 0) of = of->child(t.child);
      EXPECT_TRUE(of && QAccessible::uniqueId(of) == held) << "event " << kind << " told of another object than the cell";
      ++n;
    }
    return n;
  };
  testing::XKeyClick(g.grid, Qt::Key_F2);
  QApplication::processEvents();
  QApplication::processEvents();
  TXGridInplaceEdit* editor = g.grid->CellEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), editor);
  ASSERT_TRUE(editor->hasSelectedText());
  EXPECT_GT(toldOfCell(0, QAccessible::Focus), 0) << "the editor's focus not told as the cell's";
  EXPECT_EQ(toldOfCell(0, QAccessible::TextSelectionChanged), 1) << "the text the editor selects";
  QAccessibleTextInterface* text = table->child(cell)->textInterface();
  ASSERT_NE(text, nullptr);
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 7));
  testing::XKeyClick(editor, Qt::Key_End);
  const std::size_t before = reader.told.size();
  testing::XKeyClick(editor, Qt::Key_Left);
  EXPECT_EQ(toldOfCell(before, QAccessible::TextCaretMoved), 1) << "Left from the end";
  int from = -1, to = -1;
  EXPECT_EQ(Str(text->textAtOffset(text->cursorPosition(), QAccessible::CharBoundary, &from, &to)), "r");
}

// A memo's lines are the rows it shows: a paragraph wrapped over rows is read row by row,
// each row once.
TEST_F(EditAccessibilityTest, AMemosLinesAreTheRowsItShows) {
  QPlainTextEdit memo;
  memo.resize(120, 200);
  memo.setPlainText(QStringLiteral("Paid rent. Then more of it, and more again.\nSecond line."));
  memo.show();
  QApplication::processEvents();
  QAccessibleTextInterface* t = Text(&memo);
  ASSERT_NE(t, nullptr);
  const int n = t->characterCount();
  int paragraphStart = -1, paragraphEnd = -1;
  t->textAtOffset(0, QAccessible::ParagraphBoundary, &paragraphStart, &paragraphEnd);
  EXPECT_EQ(paragraphEnd, 44);  // the first paragraph with its line break
  QString read;
  int rows = 0;
  for (int offset = 0; offset < n && rows < n; ++rows) {
    int start = -1, end = -1;
    read += t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    ASSERT_EQ(start, offset);
    ASSERT_GT(end, offset);
    offset = end;
  }
  EXPECT_EQ(read, memo.toPlainText());
  EXPECT_GT(rows, 2) << "the first paragraph wraps";
}

// A password box says it is one and gives its length in stars, never its text.
TEST_F(EditAccessibilityTest, APasswordBoxGivesNoneOfItsText) {
  QLineEdit box;
  box.setEchoMode(QLineEdit::Password);
  box.setText(QStringLiteral("secret"));
  box.show();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(iface, nullptr);
  EXPECT_TRUE(iface->state().passwordEdit);
  EXPECT_EQ(Str(iface->text(QAccessible::Value)), "******");
  QAccessibleTextInterface* t = iface->textInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Str(t->text(0, t->characterCount())), "");
  int start = 0, end = 0;
  EXPECT_EQ(Str(t->textAtOffset(2, QAccessible::NoBoundary, &start, &end)), "");
  EXPECT_EQ(Str(t->textAtOffset(2, QAccessible::CharBoundary, &start, &end)), "");
}

// The caret, the selection and editing through the interface act on the box as the box's
// own keys would; characters are found where they are drawn, a memo's second row below its
// first.
TEST_F(EditAccessibilityTest, CaretSelectionEditingAndPlacesAreTheBoxs) {
  QWidget window;
  window.resize(400, 300);
  auto* line = new QLineEdit(&window);
  line->setGeometry(10, 10, 200, 24);
  line->setPlaceholderText(QStringLiteral("Family name"));
  auto* memo = new QPlainTextEdit(&window);
  memo->setGeometry(10, 50, 300, 150);
  window.show();
  QApplication::processEvents();
  for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(memo)}) {
    const bool isLine = box == line;
    SCOPED_TRACE(isLine ? "line edit" : "memo");
    const auto value = [&] { return isLine ? line->text() : memo->toPlainText(); };
    const auto caret = [&] { return isLine ? line->cursorPosition() : memo->textCursor().position(); };
    if (isLine) line->setText(QStringLiteral("Finch Lane"));
    else memo->setPlainText(QStringLiteral("Finch Lane\nSecond"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().editable);
    EXPECT_EQ(iface->state().multiLine, !isLine);
    EXPECT_EQ(iface->text(QAccessible::Value), value());
    QAccessibleTextInterface* t = iface->textInterface();
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(edit, nullptr);

    t->setCursorPosition(3);
    EXPECT_EQ(caret(), 3);
    EXPECT_EQ(t->cursorPosition(), 3);
    t->setSelection(0, 1, 4);
    EXPECT_EQ(t->selectionCount(), 1);
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);

    edit->insertText(5, QStringLiteral("es"));
    EXPECT_TRUE(value().startsWith(QStringLiteral("Finches Lane")));
    edit->deleteText(0, 1);
    EXPECT_TRUE(value().startsWith(QStringLiteral("inches Lane")));
    edit->replaceText(0, 2, QStringLiteral("Pe"));
    EXPECT_TRUE(value().startsWith(QStringLiteral("Peches Lane")));

    // Each character is drawn right of the one before it on its row, inside the box, and a
    // point in it finds it.
    const QRect box0 = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    QRect previous;
    for (int i = 0; i < 11; ++i) {
      const QRect r = t->characterRect(i);
      EXPECT_TRUE(box0.contains(r.topLeft())) << i;
      if (i > 0) { EXPECT_GT(r.x(), previous.x()) << i; }
      const int found = t->offsetAtPoint(r.center());
      EXPECT_TRUE(found == i || found == i + 1) << i << " found " << found;
      previous = r;
    }
    if (!isLine) {
      EXPECT_GT(t->characterRect(13).top(), t->characterRect(2).bottom()) << "the second row";
    }
  }
  // A line edit names its placeholder as its description, and takes a value its check takes.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(line);
  EXPECT_EQ(Str(iface->text(QAccessible::Description)), "Family name");
  QRegularExpressionValidator letters(QRegularExpression(QStringLiteral("[A-Za-z ]*")));
  line->setValidator(&letters);
  iface->setText(QAccessible::Value, QStringLiteral("Finch 12"));
  EXPECT_EQ(Str(line->text()), "Peches Lane");
  iface->setText(QAccessible::Value, QStringLiteral("Finch"));
  EXPECT_EQ(Str(line->text()), "Finch");
  line->setValidator(nullptr);
}

// A marked-up text that is a stop of Tab (its links, the About box's link to the web site, a
// screen's text that the screen-reader mode makes a stop of its own) answers every request of
// its text interface at once and right: its text is the rows it shows, a row a line, each as
// it reads on one line.
TEST_F(EditAccessibilityTest, EveryTextThatIsAStopOfTabAnswersEveryTextRequest) {
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  testing::InterviewDriver d;
  struct Where {
    const char* name;
    std::function<QWidget*()> show;  // the window shown, its texts laid out
  };
  std::unique_ptr<TAboutForm> about;
  const std::vector<Where> places = {
      {"the About box",
       [&]() -> QWidget* {
         about = std::make_unique<TAboutForm>();
         about->SetVariables();
         about->show();
         return about.get();
       }},
      {"the decline in value worksheet by ear",
       [&]() -> QWidget* {
         VisionImpairedMode = true;
         d.Jump(1751);
         return d.Screen();
       }},
  };
  for (const Where& w : places) {
    SCOPED_TRACE(w.name);
    QWidget* window = w.show();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    int stops = 0;
    for (TTextLbl* label : ChildrenOfType<TTextLbl>(window)) {
      if (!label->isVisible() || !(label->focusPolicy() & Qt::TabFocus)) continue;
      ++stops;
      QAccessibleTextInterface* t = Text(label);
      ASSERT_NE(t, nullptr) << label->objectName().toStdString();
      const QString text = t->text(0, t->characterCount());
      EXPECT_EQ(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified().toStdString(),
                QString::fromStdString(testing::ShownOnOneLine(label)).simplified().toStdString());
      testing::ExpectTextRequestsAnswered(guard, label, text, std::string(w.name) + ": " + label->objectName().toStdString());
    }
    EXPECT_GT(stops, 0);
  }
  VisionImpairedMode = false;
  TVariableManager::ResetVariables();
}

}  // namespace editaccessibilitytest_cpp
}  // namespace ovix::shell
