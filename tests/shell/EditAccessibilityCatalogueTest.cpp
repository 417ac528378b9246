// Every edit box of every screen of the catalogue (its one-line boxes, memos, and the cell
// editor of each of its tables), and the cell a reader holds in each table (showing its text,
// and with its editor open), answers a screen reader's every text request at once: the
// piece of every kind at, before and after every offset, the attribute runs over every
// character, and the whole value. A request that hangs stops the tests with its name.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridAccessibility.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/TextRequests.h"

namespace ovix::shell {
namespace editaccessibilitycataloguetest_cpp {

using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

// What an empty box is given to be read: words, blanks, figures and two sentences (a box
// keeps what its length allows).
const QString kLine = QStringLiteral("Paid rent. Then 12 more");
const QString kMemo = QStringLiteral("Paid rent. Then 12 more of it, and more again.\nSecond line.");

std::string NameOf(const QWidget* w) { return typeid(*w).name() + std::string(" ") + w->objectName().toStdString(); }

QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* r = qobject_cast<QTextEdit*>(w)) return r->toPlainText();
  return {};
}
void SetTextOf(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(text);
  else if (auto* r = qobject_cast<QTextEdit*>(w)) r->setPlainText(text);
}

// An edit box of its own: a line edit (a spin box's answers for itself), a memo, a text box
// (not a help text's reader).
bool IsEditBox(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
  return qobject_cast<const QPlainTextEdit*>(w) || (qobject_cast<const QTextEdit*>(w) && !qobject_cast<const QTextBrowser*>(w));
}

// Asks every request of `box`, given a text first when it has none (and its own back after; a
// box the screen keeps empty, such as a line of an answer before the line above it is
// filled, is asked as it is).
void CheckBox(testing::HangGuard& guard, QWidget* box, const std::string& where) {
  const QString held = TextOf(box);
  if (held.isEmpty()) SetTextOf(box, qobject_cast<QLineEdit*>(box) ? kLine : kMemo);
  QApplication::processEvents();
  const QString text = TextOf(box);
  testing::ExpectTextRequestsAnswered(guard, box, text, where + ": " + NameOf(box));
  if (TextOf(box) != held) SetTextOf(box, held);
}

// The interface a reader holds for the first cell of column `col` of the table.
QAccessibleInterface* FirstCellOf(TXGrid* grid, int col) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  const int cell = GridAccessibleChild(grid, 0, col);
  return table && cell >= 0 ? table->child(cell) : nullptr;
}

// The first cell of each table of the screen that takes input: asked as it shows its text
// (given one first when it has none), then with its editor open.
struct OpenCell {
  QPointer<TXGrid> grid;
  int col = 0;
  QPointer<QWidget> editor;
};
std::vector<OpenCell> CellEditors(testing::HangGuard& guard, TChildForm* screen, const std::string& where) {
  std::vector<OpenCell> cells;
  for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
    if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() == 0) continue;
    for (int col = 0; col < grid->columnCount(); ++col) {
      if (grid->isColumnHidden(col) || grid->IsCellClosed(col, 1)) continue;
      const QModelIndex index = grid->model()->index(0, col);
      const QVariant held = index.data(Qt::EditRole);
      if (held.toString().isEmpty()) grid->model()->setData(index, kLine, Qt::EditRole);
      QApplication::processEvents();
      testing::ExpectTextRequestsAnswered(guard, FirstCellOf(grid, col), index.data(Qt::DisplayRole).toString(),
                                          where + ": the first cell of " + NameOf(grid) + ", column " +
                                              std::to_string(col));
      if (index.data(Qt::EditRole) != held) grid->model()->setData(index, held, Qt::EditRole);
      grid->setFocus();
      grid->setCurrentCell(0, col);
      static_cast<QAbstractItemView*>(grid)->edit(index);
      QApplication::processEvents();
      if (TXGridInplaceEdit* editor = grid->CellEditor()) cells.push_back({grid, col, editor});
      break;
    }
  }
  return cells;
}

// A screen reader listens while every screen of the catalogue shows.
class EditAccessibilityCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { SetAssistiveTechnologyListening(true); }
  void TearDown() override {
    CatalogueTest::TearDown();
    SetAssistiveTechnologyListening(false);
  }
  testing::HangGuard guard;
};

TEST_P(EditAccessibilityCatalogueTest, EveryEditBoxAnswersEveryTextRequestAtOnceAndGivesItsWholeValue) {
  int boxes = 0, editors = 0;
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    std::vector<QPointer<QWidget>> found;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (w->isVisible() && IsEditBox(w)) found.emplace_back(w);
    }
    for (const QPointer<QWidget>& box : found) {
      if (!box || !box->isVisible()) continue;
      CheckBox(guard, box, where);
      ++boxes;
    }
    for (const OpenCell& open : CellEditors(guard, screen, where)) {
      if (!open.editor || !open.grid) continue;
      CheckBox(guard, open.editor, where + ", a table's cell editor");
      // The cell a reader holds while its editor is open answers with the editor's text.
      auto* editor = static_cast<QLineEdit*>(open.editor.data());
      const QString held = editor->text();
      if (held.isEmpty()) editor->setText(kLine);
      testing::ExpectTextRequestsAnswered(guard, FirstCellOf(open.grid, open.col), editor->text(),
                                          where + ": the open cell of " + NameOf(open.grid) + ", column " +
                                              std::to_string(open.col));
      if (editor->text() != held) editor->setText(held);
      ++editors;
    }
  }
  // Every case has boxes to ask, and the catalogue's tables open their editors.
  EXPECT_GT(boxes, 0);
  EXPECT_GT(editors, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EditAccessibilityCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace editaccessibilitycataloguetest_cpp
}  // namespace ovix::shell
