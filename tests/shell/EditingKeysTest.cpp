// The editing keys work in every edit box of every screen and in every table cell that takes
// input, as in any edit box of the window platform: Delete, Ctrl+Delete, Backspace,
// Ctrl+Backspace, Home, End, the Shift selections, cut, copy and paste. The keys come as an X
// server delivers them, with their text (Delete brings the DEL character, Ctrl+A a control
// character), which a key filter must not take for a character typed.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace editingkeystest_cpp {

using platform::qt::FromQt;
using testing::XKeyClick;
using testing::XKeyText;

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Each run of keys starts on a text the box takes, with the caret at its end.
struct Edit {
  const char* what;
  std::vector<Key> keys;
};
const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits = {
      {"Backspace", {{Qt::Key_Backspace, kNone}}},
      {"Home, Delete", {{Qt::Key_Home, kNone}, {Qt::Key_Delete, kNone}}},
      {"Left, Delete", {{Qt::Key_Left, kNone}, {Qt::Key_Delete, kNone}}},
      {"Home, Ctrl+Delete", {{Qt::Key_Home, kNone}, {Qt::Key_Delete, kCtrl}}},
      {"Ctrl+Backspace", {{Qt::Key_Backspace, kCtrl}}},
      {"Ctrl+A, Delete", {{Qt::Key_A, kCtrl}, {Qt::Key_Delete, kNone}}},
      {"Home, Shift+End, Delete", {{Qt::Key_Home, kNone}, {Qt::Key_End, kShift}, {Qt::Key_Delete, kNone}}},
      {"Shift+Home, Backspace", {{Qt::Key_Home, kShift}, {Qt::Key_Backspace, kNone}}},
      {"Shift+Left twice, Delete", {{Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}, {Qt::Key_Delete, kNone}}},
      {"Ctrl+A, Ctrl+X, Ctrl+V", {{Qt::Key_A, kCtrl}, {Qt::Key_X, kCtrl}, {Qt::Key_V, kCtrl}}},
      {"Shift+Home, Shift+Delete, End, Shift+Insert",
       {{Qt::Key_Home, kShift}, {Qt::Key_Delete, kShift}, {Qt::Key_End, kNone}, {Qt::Key_Insert, kShift}}},
      {"Ctrl+A, Ctrl+C, Delete, Ctrl+V",
       {{Qt::Key_A, kCtrl}, {Qt::Key_C, kCtrl}, {Qt::Key_Delete, kNone}, {Qt::Key_V, kCtrl}}},
  };
  return edits;
}

// The keys of its own that a box or cell has by its rules, beside the platform's editing keys.
struct Rules {
  // It holds a whole entry or nothing (a state box): Backspace and Delete empty it.
  bool wholeEntry = false;
  // A table cell with a button: Backspace empties it. Ctrl+Delete deletes the table's row.
  bool cellButton = false;
  bool tableCell = false;
  // The child care table keeps its rows: Delete is refused there with a note.
  bool refusesDelete = false;
};

std::string State(const QLineEdit* box) {
  std::string s = "\"" + FromQt(box->text()) + "\" caret " + std::to_string(box->cursorPosition());
  if (box->hasSelectedText()) s += " selected " + std::to_string(box->selectionStart()) + "+" + std::to_string(box->selectedText().size());
  return s;
}

// A key straight into a plain box, past the program's shortcuts and filters.
void PlainKey(QLineEdit* plain, const Key& k) {
  const QString text = XKeyText(k.key, k.mods);
  QKeyEvent press(QEvent::KeyPress, k.key, k.mods, text);
  QApplication::sendEvent(plain, &press);
  QKeyEvent release(QEvent::KeyRelease, k.key, k.mods, text);
  QApplication::sendEvent(plain, &release);
}

bool RuleExplains(const Key& k, const Rules& rules, const QLineEdit* box) {
  const bool removes = (k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete) && k.mods == kNone;
  if (removes && box->text().isEmpty() && (rules.wholeEntry || (rules.cellButton && k.key == Qt::Key_Backspace))) return true;
  return rules.refusesDelete && k.key == Qt::Key_Delete;
}

// Runs every edit in `box` and in a plain edit box alike; what differs, one line each. An
// edit after which the screen said something (its own rule acted on the text) is passed by.
std::vector<std::string> Differences(QLineEdit* box, const QString& start, const Rules& rules) {
  std::vector<std::string> found;
  QLineEdit plain;
  plain.setMaxLength(box->maxLength());
  for (const Edit& e : Edits()) {
    if (QApplication::focusWidget() != box) break;  // a rule took the box away
    if (rules.tableCell && std::any_of(e.keys.begin(), e.keys.end(),
                                       [](const Key& k) { return k.key == Qt::Key_Delete && k.mods == kCtrl; })) {
      continue;
    }
    box->setText(start);
    box->end(false);
    plain.setText(box->text());
    plain.end(false);
    const int messages = platform::MessagesShown();
    for (const Key& k : e.keys) {
      XKeyClick(box, k.key, k.mods);
      PlainKey(&plain, k);
      if (QApplication::focusWidget() != box || platform::MessagesShown() != messages) break;
      if (State(box) == State(&plain)) continue;
      if (RuleExplains(k, rules, box)) break;
      found.push_back(std::string(e.what) + ": " + State(box) + ", a plain box " + State(&plain));
      break;
    }
  }
  return found;
}

// Types `text` as the keyboard does.
void Type(QLineEdit* box, const QString& text) {
  for (QChar c : text) {
    const bool upper = c.isUpper();
    XKeyClick(box, static_cast<Qt::Key>(c.toUpper().unicode()), upper ? kShift : kNone);
  }
}

// A text that the box takes whole when it is typed (a box of digits takes no blank, a box of
// letters no digit), so that the edits differ only by their keys; empty when it takes none.
// A state box (a key gives the state it begins) starts on a state.
QString TextTaken(QLineEdit* box, Rules& rules) {
  const int messages = platform::MessagesShown();
  box->clear();
  XKeyClick(box, Qt::Key_N);
  if (box->text() == QLatin1String("NSW")) {
    rules.wholeEntry = true;
    return box->text();
  }
  for (const char* text : {"12 34", "1234", "ab cd", "abcd", "AB CD", "ABCD", "y"}) {
    const QString t = QString::fromLatin1(text).left(box->maxLength());
    box->clear();
    Type(box, t);
    if (QApplication::focusWidget() != box || platform::MessagesShown() != messages) return {};
    if (box->text() == t) return t;
  }
  return {};
}

bool OwnBoxOfAnotherControl(QLineEdit* box) {
  return qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || qobject_cast<QComboBox*>(box->parentWidget()) ||
         dynamic_cast<TXGridInplaceEdit*>(box);
}

class EditingKeysCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.frame->window()); }
};

TEST_P(EditingKeysCatalogueTest, EveryEditingKeyWorksInEveryBoxAndCell) {
  std::vector<std::string> faults;
  for (const testing::ScreenVisit& v : Visits()) {
    // The boxes of a screen are the same boxes in the returns that change its texts; the
    // screen-reader mode hooks keys of its own.
    if (!v.least && v.context != "screen-reader mode") continue;
    testing::ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    screen->MakeAllBoundControls();
    const std::string where = testing::Describe(v) + " ";
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
      if (OwnBoxOfAnotherControl(box) || !box->isEnabled() || box->isReadOnly() || !box->isVisible()) continue;
      box->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() != box) continue;
      Rules rules;
      const QString start = TextTaken(box, rules);
      if (start.isEmpty()) continue;
      for (const std::string& f : Differences(box, start, rules)) faults.push_back(where + FromQt(box->objectName()) + " " + f);
    }
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() < 1) continue;
      for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0 || grid->IsCellClosed(c, 1)) continue;
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(0, c);
        QApplication::processEvents();
        TXGridInplaceEdit* editor = grid->CellEditor();
        if (grid->currentColumn() != c || !editor) continue;
        editor->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != editor) continue;
        Rules rules;
        rules.tableCell = true;
        rules.cellButton = grid->Column(c).button;
        rules.refusesDelete = grid->objectName() == QLatin1String("grdCCB");
        const QString start = TextTaken(editor, rules);
        if (start.isEmpty()) continue;
        for (const std::string& f : Differences(editor, start, rules)) {
          faults.push_back(where + FromQt(grid->objectName()) + " column " + std::to_string(c) + " " + f);
        }
        // The cell is left empty, so that leaving it asks nothing of its text.
        editor->clear();
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " differences:\n" << all;
}

// A cell changed only by an editing key (no character typed) is a change of the table: the
// screen's save marks the return changed, so closing asks to save it.
TEST(EditingKeysTest, ACellChangedByAnEditingKeyChangesTheTable) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"Delete", {{Qt::Key_Home, kNone}, {Qt::Key_Delete, kNone}}, true},
      {"Ctrl+A, Delete", {{Qt::Key_A, kCtrl}, {Qt::Key_Delete, kNone}}, true},
      {"Ctrl+Backspace", {{Qt::Key_Backspace, kCtrl}}, true},
      {"Ctrl+A, Ctrl+X", {{Qt::Key_A, kCtrl}, {Qt::Key_X, kCtrl}}, true},
      {"Shift+Home, Shift+Delete", {{Qt::Key_Home, kShift}, {Qt::Key_Delete, kShift}}, true},
      {"Shift+Insert", {{Qt::Key_Insert, kShift}}, true},
      {"Ctrl+A, Ctrl+C", {{Qt::Key_A, kCtrl}, {Qt::Key_C, kCtrl}}, false},
      {"Home, Shift+End", {{Qt::Key_Home, kNone}, {Qt::Key_End, kShift}}, false},
  };
  for (const Case& c : cases) {
    testing::GridWindow win({"Name|0|0|20|0|F|F|||||||0|0|F|F|"}, 1);
    win.grid->SetCell(0, 1, "SMITH JONES");
    if (!win.grid->CellEditor()) XKeyClick(win.grid, Qt::Key_F2);
    TXGridInplaceEdit* editor = win.grid->CellEditor();
    ASSERT_NE(editor, nullptr) << c.what;
    editor->setFocus();
    editor->end(false);
    QGuiApplication::clipboard()->setText("LEE");
    win.grid->Modified = false;
    for (const Key& k : c.keys) XKeyClick(editor, k.key, k.mods);
    EXPECT_EQ(win.grid->Modified, c.changes) << c.what << ": the cell holds " << win.grid->Cell(0, 1);
    EXPECT_EQ(win.grid->Cell(0, 1) != "SMITH JONES", c.changes) << c.what << ": the cell holds " << win.grid->Cell(0, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EditingKeysCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace editingkeystest_cpp
}  // namespace ovix::shell
