// Catalogue-wide: a box whose text a key leaves as it was tells a screen reader nothing. On every
// screen of the catalogue, in the screen reader's mode with a reader listening, a figure is typed
// key by key into each amount box and into each amount column of each table, as a user types
// it. The screen works its own figures out again on every key; of every box whose text stayed
// as it was, no change of text is told. (A reader speaks each change it is told of: on the
// business expenses screen the four totals, written again unchanged twice a key, drowned the
// note that said why the typed amount was taken away.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/GridColumns.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "support/ui/AmountBoxes.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace unchangedfigurescataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;

// The text of every box of the screen.
std::map<const QObject*, QString> TextsOf(const QWidget* screen) {
  std::map<const QObject*, QString> texts;
  for (QLineEdit* box : screen->findChildren<QLineEdit*>()) texts[box] = box->text();
  return texts;
}

class UnchangedFiguresCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  void TearDown() override {
    HideKeyNote();
    CatalogueTest::TearDown();
  }

  // Types `keys` where the focus is, one key after the other: of each box but `typedInto` whose
  // text a key left as it was, no change of text may have been told.
  void TypeAndCheck(const std::string& keys, const QWidget* typedInto, const std::string& where) {
    for (const char key : keys) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus || !d.Screen()) return;
      const std::map<const QObject*, QString> before = TextsOf(d.Screen());
      const std::size_t from = reader.told.size();
      QTest::keyClick(focus, key);
      QApplication::processEvents();
      if (!d.Screen()) return;
      for (std::size_t i = from; i < reader.told.size(); ++i) {
        const testing::ScreenReaderWatch::Told& t = reader.told[i];
        if (!testing::IsTextChange(t.type) || !t.object || t.object == typedInto || t.object == focus) continue;
        const auto was = before.find(t.object.data());
        const auto* box = qobject_cast<const QLineEdit*>(t.object.data());
        if (was == before.end() || !box || box->text() != was->second) continue;
        ADD_FAILURE() << where << ": the key '" << key << "' told a change of the text of "
                      << FromQt(box->objectName()) << " (" << t.carried.join(QStringLiteral(" -> ")).toStdString()
                      << "), which reads \"" << FromQt(box->text()) << "\" as before";
      }
    }
  }

  testing::ScreenReaderWatch reader;
};

TEST_P(UnchangedFiguresCatalogueTest, AKeyTellsNothingOfABoxItLeavesAsItWas) {
  int typed = 0;
  for (const ScreenVisit& v : Visits()) {
    if (v.context != "screen-reader mode") continue;
    const int shown = testing::ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    screen->MakeAllBoundControls();
    for (QPointer<TTaxEdit> box : ChildrenOfType<TTaxEdit>(screen)) {
      if (d.Screen() != screen) break;
      if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || !testing::TakesAmounts(box)) continue;
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() != box) continue;
      ++typed;
      TypeAndCheck("12", box, where + ", " + FromQt(box->objectName()));
    }
    for (QPointer<TXGrid> grid : ChildrenOfType<TXGrid>(screen)) {
      for (int col = 0; grid && d.Screen() == screen && col < grid->columnCount(); ++col) {
        if (!grid->isVisible() || !grid->isEnabled() || grid->rowCount() == 0 || !testing::TakesInput(grid, col) ||
            grid->Column(col).kind != GridColumnKind::Number) {
          continue;
        }
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(0, col);
        QApplication::processEvents();
        ++typed;
        TypeAndCheck("12", grid, where + ", " + FromQt(grid->objectName()) + " column " + std::to_string(col));
      }
    }
  }
  EXPECT_GT(typed, 0) << "nothing was typed in this part of the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, UnchangedFiguresCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace unchangedfigurescataloguetest_cpp
}  // namespace ovix::shell
