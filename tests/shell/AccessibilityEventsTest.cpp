// The order of what a connected screen reader is told, and where it finds the focus: a box's
// caret never comes before the box's focus, a focus is told only of what holds it, and only
// the control that holds it reports it (a reader started while the program runs looks for it).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/FormView.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace accessibilityeventstest_cpp {

using testing::ScreenReaderWatch;

std::string NameOf(const QObject* o) {
  return o ? typeid(*o).name() + std::string(" ") + o->objectName().toStdString() : std::string("nothing");
}

// The index of the first event of `type` told of `object`, or -1.
int FirstTold(const ScreenReaderWatch& reader, QAccessible::Event type, const QObject* object) {
  for (std::size_t i = 0; i < reader.told.size(); ++i) {
    if (reader.told[i].type == type && reader.told[i].object == object) return static_cast<int>(i);
  }
  return -1;
}

// A box whose caret moves as it takes the focus (a masked box moves it to its first blank, a
// box with text tabbed into selects it all): the reader hears of the caret and the selection
// after the focus, never before.
TEST(AccessibilityEventsTest, ACaretMovedAsABoxTakesTheFocusIsToldAfterItsFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  auto* masked = new QLineEdit(&window);
  masked->setInputMask(QStringLiteral("99/99/9999"));
  auto* filled = new QLineEdit(QStringLiteral("CITIZEN"), &window);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(masked), static_cast<QWidget*>(filled)})
    layout->addWidget(w);
  window.show();
  QApplication::setActiveWindow(&window);
  before->setFocus();
  ScreenReaderWatch reader;
  for (QLineEdit* box : {masked, filled}) {
    reader.told.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    const int focus = FirstTold(reader, QAccessible::Focus, box);
    ASSERT_GE(focus, 0) << NameOf(box) << ": no focus told";
    for (QAccessible::Event caret : {QAccessible::TextCaretMoved, QAccessible::TextSelectionChanged}) {
      const int told = FirstTold(reader, caret, box);
      EXPECT_TRUE(told < 0 || told > focus) << "event " << caret << " of the box told before its focus";
    }
  }
  // Once it holds the focus, the box's caret is followed.
  reader.told.clear();
  QTest::keyClick(filled, Qt::Key_Home);
  EXPECT_GE(FirstTold(reader, QAccessible::TextCaretMoved, filled), 0);
}

// The prior lodger's verification form fills its boxes from the return: Tab into a filled box
// selects its text, and the reader hears the box (its name, its text, selected) as its focus
// is told, not the selection before it (which read the text once alone, and the box again).
TEST(AccessibilityEventsTest, AFilledBoxOfThePriorLodgerFormTabbedIntoIsToldItsFocusFirst) {
  testing::InterviewDriver d;
  VisionImpairedMode = true;
  for (const auto& [field, text] : std::initializer_list<std::pair<int, const char*>>{
           {6, "MR"}, {7, "CITIZEN"}, {8, "JOHN"}, {28, "02"}, {29, "98765432"}, {1489, "john@example.com"}}) {
    SetFieldStr(field, text);
  }
  d.Jump(8208);
  ASSERT_EQ(d.ScreenClass(), "TLodgeScrE");
  ScreenReaderWatch reader;
  int filled = 0;
  for (int tab = 0; tab < 30; ++tab) {
    reader.told.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || box->text().isEmpty() || !d.Screen()->isAncestorOf(box)) continue;
    ++filled;
    const int focus = FirstTold(reader, QAccessible::Focus, box);
    ASSERT_GE(focus, 0) << NameOf(box);
    for (QAccessible::Event caret : {QAccessible::TextCaretMoved, QAccessible::TextSelectionChanged}) {
      const int told = FirstTold(reader, caret, box);
      EXPECT_TRUE(told < 0 || told > focus) << NameOf(box) << ": event " << caret << " told before its focus";
    }
  }
  EXPECT_GE(filled, 4);  // the full name, the phone's two boxes, the e-mail address
  VisionImpairedMode = false;
}

// A screen that opens in an edit box, reached with Next: the reader hears its focus (and so the
// screen, which it enters) and nothing of the caret of that box before it; the boxes of the
// screen, made and loaded before it shows, tell nothing of their carets at all.
TEST(AccessibilityEventsTest, AScreenThatOpensInAnEditBoxIsToldItsFocusBeforeAnyCaret) {
  testing::InterviewDriver d;
  VisionImpairedMode = true;
  d.Jump(1707);
  ASSERT_EQ(d.ScreenId(), 1707);
  ScreenReaderWatch reader;
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1708);
  QWidget* box = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(box)) << NameOf(box);
  const int focus = FirstTold(reader, QAccessible::Focus, box);
  ASSERT_GE(focus, 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(focus); ++i) {
    const auto& e = reader.told[i];
    EXPECT_FALSE(e.type == QAccessible::TextCaretMoved || e.type == QAccessible::TextSelectionChanged)
        << "the caret of " << NameOf(e.object) << " told before the screen's focus";
  }
  VisionImpairedMode = false;
}

// Every object of the main window that reports the focus, as a reader that starts while the
// program runs looks for it: the control that holds it, or its current entry.
std::vector<std::string> ReportingTheFocus(QAccessibleInterface* iface, QWidget* focus) {
  std::vector<std::string> wrong;
  if (!iface) return wrong;
  if (iface->state().focused) {
    QAccessibleInterface* of = iface;
    while (of && !of->object()) of = of->parent();
    if (!of || of->object() != focus)
      wrong.push_back("\"" + iface->text(QAccessible::Name).toStdString() + "\" of " + NameOf(of ? of->object() : nullptr));
  }
  for (int i = 0; i < iface->childCount(); ++i) {
    for (std::string& w : ReportingTheFocus(iface->child(i), focus)) wrong.push_back(std::move(w));
  }
  return wrong;
}

// On screens of the interview (the paper-form view's page tabs hidden), in the paper-form view
// (on its page, on its tabs) and back.
TEST(AccessibilityEventsTest, OnlyTheControlThatHoldsTheFocusReportsIt) {
  testing::InterviewDriver d;
  ScreenReaderWatch reader;
  VisionImpairedMode = true;
  d.main->MainFormResize();
  d.main->InterviewBtn->show();
  const auto check = [&d](const std::string& where) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << where;
    const std::vector<std::string> wrong = ReportingTheFocus(QAccessible::queryAccessibleInterface(d.main), focus);
    EXPECT_TRUE(wrong.empty()) << where << ", the focus on " << NameOf(focus) << ", reported by "
                               << ::testing::PrintToString(wrong);
  };
  for (int id : {201, 1745}) {
    d.Jump(id);
    check("screen " + std::to_string(id));
  }
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  ASSERT_TRUE(d.main->FormViewShowing());
  check("the paper-form view");
  d.main->MainPanel->TabSet->setFocus();
  check("the paper-form view's tabs");
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  ASSERT_FALSE(d.main->FormViewShowing());
  check("back in the interview");
  VisionImpairedMode = false;
}

}  // namespace accessibilityeventstest_cpp
}  // namespace ovix::shell
