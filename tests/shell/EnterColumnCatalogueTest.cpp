// A table that is entered at a column of its own (the share of a dependant's maintenance, the
// death or disability column of the pension offset, the share tables of partnerships and
// trusts) takes the keys there with the caret after the cell's text, nothing selected, so what
// is typed next goes on from what the cell holds. On every such table of the catalogue, a row
// is filled, the keys leave the table for the screen's buttons and Tab brings them back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <set>
#include <string>
#include <vector>

#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace entercolumncataloguetest_cpp {

bool KeysIn(const TXGrid* grid) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == grid || grid->isAncestorOf(f));
}

// What entering the table with Tab from the Next button gives, "" when it is sound.
std::string EnteringFault(testing::InterviewDriver& d, TXGrid* grid) {
  // Every cell of the first row, its name first, as the screens' rules want a row.
  for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, 1, testing::SampleEntry(grid->Column(c)));
  const int col = grid->InputColumnFrom(grid->EnterColumn);
  const std::string text = grid->Cell(col, 1);
  if (text.empty()) return "the cell entered is empty: nothing shows where the caret stands";
  d.frame->BtnNext->setFocus();
  for (int i = 0; i < 40 && !KeysIn(grid); ++i) testing::XKeyClick(nullptr, Qt::Key_Tab);
  if (!KeysIn(grid)) return "Tab never reaches the table";
  if (grid->currentRow() != 0 || grid->currentColumn() != col) {
    return "entered at row " + std::to_string(grid->currentRow() + 1) + " column " +
           std::to_string(grid->currentColumn()) + ", not row 1 column " + std::to_string(col);
  }
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor) return "no cell editor has the keys";
  if (editor->text().toStdString() != text) return "the editor shows \"" + editor->text().toStdString() + "\"";
  if (editor->hasSelectedText()) return "\"" + editor->selectedText().toStdString() + "\" is selected";
  if (editor->cursorPosition() != editor->text().size()) {
    return "the caret stands at " + std::to_string(editor->cursorPosition()) + " of \"" + text + "\"";
  }
  return "";
}

TEST(EnterColumnCatalogueTest, EveryTableEnteredAtItsColumnTakesTheKeysAfterTheCellsText) {
  testing::InterviewDriver d;
  std::set<std::string> classes;
  std::string faults;
  testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    for (TXGrid* grid : ChildrenOfType<TXGrid>(d.Screen())) {
      if (grid->EnterColumn < 0 || !grid->isVisible()) continue;
      classes.insert(className);
      const std::string fault = EnteringFault(d, grid);
      if (!fault.empty()) faults += std::to_string(id) + " " + className + ": " + fault + "\n";
    }
  });
  testing::EndVisits(d);
  // The dependants' shares (6404), the pension offset (5707) and the share tables of
  // partnerships and trusts (1504, 1505, 1508, 1509) are among them.
  for (const char* known : {"TQ42_04", "TQ39_04a", "TQ10_05", "TQ10_14a", "TQ10_12", "TQ10_14"}) {
    EXPECT_TRUE(classes.count(known)) << known << " is not entered at a column of its own";
  }
  EXPECT_EQ(faults, "");
}

}  // namespace entercolumncataloguetest_cpp
}  // namespace ovix::shell
