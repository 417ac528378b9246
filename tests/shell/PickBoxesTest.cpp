// Typing a value that a pick box offers gives that value: the rental property's State box,
// and, over every screen of the catalogue, every drop-down list and every pick-list column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <set>

#include "platform/qt/QtText.h"
#include "screens/income/IncomeScreenSupport.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "support/ui/EveryScreen.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/Identifiers.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix::shell {
namespace pickboxestest_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

class PickBoxesTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    ResetFileState();
    ResetWorksheetState();
  }
  void TearDown() override {
    HideKeyNote();
    IncomeScreensTest::TearDown();
    ResetFileState();
    ResetWorksheetState();
  }
};

TEST_F(PickBoxesTest, EveryStateCodeTypedIntoTheRentalStateBoxStaysAsTyped) {
  d.Show(2403);
  d.Type(710, "1 Beach Road");
  auto* state = dynamic_cast<TTaxEdit*>(d.Control(713));
  ASSERT_NE(state, nullptr);
  auto typeIn = [&](const std::string& code) {
    QTest::mouseClick(state, Qt::LeftButton);
    QTest::keyClick(state, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(state, ToQt(code));
    QTest::keyClick(state, Qt::Key_Tab);
    QApplication::processEvents();
    return state->ValueText();
  };
  for (const std::string& code : StateCodes()) {
    EXPECT_EQ(typeIn(code), code);
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(typeIn(lower), code);
  }
  // A key that starts no code leaves the box alone and says which codes there are.
  QTest::mouseClick(state, Qt::LeftButton);
  QTest::keyClick(state, Qt::Key_End);
  QTest::keyClick(state, Qt::Key_X);
  EXPECT_EQ(state->ValueText(), "WA");
  EXPECT_EQ(ShownKeyNote(), "Type one of ACT, NSW, NT, QLD, SA, TAS, VIC or WA.");
  // The property is kept in the state typed.
  EXPECT_EQ(typeIn("ACT"), "ACT");
  d.Next();
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldStr(713), "ACT");
  ResetWorkingFields();
}

// What typing each entry of the screen's pick boxes gives, where it differs from the entry.
std::vector<std::string> PickBoxFaults(TChildForm* screen, const std::string& name) {
  std::vector<std::string> faults;
  screen->MakeAllBoundControls();
  for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
    if (!combo->isEnabled() || !combo->isVisibleTo(screen) || combo->isEditable()) continue;
    for (int i = 0; i < combo->count(); ++i) {
      const QString entry = combo->itemText(i);
      if (entry.trimmed().isEmpty() || combo->findText(entry) != i) continue;  // a blank or a repeat
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_Backspace);
      combo->view()->keyboardSearch({});  // the pause between two entries
      QTest::keyClicks(combo, entry);
      if (combo->currentText() != entry) {
        faults.push_back(name + " " + FromQt(combo->objectName()) + ": typed \"" + FromQt(entry) + "\", shows \"" +
                         FromQt(combo->currentText()) + "\"");
      }
      if (!combo->isVisibleTo(screen)) break;  // the choice changed the screen
    }
  }
  for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
    if (!grid->isEnabled() || !grid->isVisibleTo(screen) || grid->rowCount() < 1) continue;
    for (int col = 0; col < grid->ColCount(); ++col) {
      const TXGridColumn& column = grid->Column(col);
      if (!column.MustMatchPickList() || column.readOnly || column.locked || grid->isColumnHidden(col)) continue;
      for (const std::string& entry : std::vector<std::string>(column.pickList)) {
        // A cell holds as much of an entry as the column's length allows.
        const std::string expected = column.maxLength > 0 ? entry.substr(0, column.maxLength) : entry;
        if (Trim(expected).empty()) continue;
        // The row's description and amounts filled first: screens take a type or code only in
        // a described row and keep it only beside an amount.
        for (int other = 0; other < grid->ColCount(); ++other) {
          const TXGridColumn& o = grid->Column(other);
          if (other == col || o.readOnly || o.hasPickList) continue;
          if (o.kind == GridColumnKind::Number) grid->SetCell(other, 1, "1");
          if (o.kind == GridColumnKind::Text) grid->SetCell(other, 1, "A");
        }
        grid->setFocus();
        grid->setCurrentCell(0, col);
        QApplication::processEvents();
        grid->SetCell(col, 1, "");
        if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()))) editor->clear();
        for (char c : expected) QTest::keyClick(QApplication::focusWidget(), c);
        const std::string cell = grid->Cell(col, 1);
        const bool accepted = CheckGridCell(grid->Column(col), cell, grid->Rows(), col, false).ok;
        if (cell != expected || !accepted) {
          faults.push_back(name + " " + FromQt(grid->objectName()) + " column " + std::to_string(col) + ": typed \"" +
                           expected + "\", holds \"" + cell + "\"" + (accepted ? "" : ", refused"));
        }
        for (int other = 0; other < grid->ColCount(); ++other) grid->SetCell(other, 1, "");
      }
    }
  }
  return faults;
}

TEST_F(PickBoxesTest, EveryPickBoxOfTheCatalogueGivesEachEntryTyped) {
  std::vector<std::string> faults;
  const int shown = testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    const std::vector<std::string> found = PickBoxFaults(d.Screen(), std::to_string(id) + " " + className);
    faults.insert(faults.end(), found.begin(), found.end());
  });
  EXPECT_GT(shown, 400);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " entries typed give another value:\n" << all;
}

}  // namespace pickboxestest_cpp
}  // namespace ovix::shell
