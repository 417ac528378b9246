// What the user sets in a box is kept whatever its field held before. A damaged return opened
// all the same can leave a field holding a value of a type its boxes do not keep: a check box
// or an option button whose field holds an amount shows unticked, an amount box whose field
// holds a tick shows empty. In every such box of every screen of the catalogue the user ticks
// the box with the space bar, or types a figure into it; taking the screen's values (as
// leaving it or saving does) leaves the field of the box's kind, holding what was set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace boxoverothertypecataloguetest_cpp {

using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

// The unticked check boxes and option buttons of the screen shown that the user can tick.
std::vector<std::pair<int, QAbstractButton*>> TickBoxes(TChildForm* screen) {
  screen->MakeAllBoundControls();
  std::vector<std::pair<int, QAbstractButton*>> boxes;
  for (const TBinding& b : screen->Bindings) {
    auto* box = qobject_cast<QAbstractButton*>(b.control);
    if (box && b.field > 0 && box->isCheckable() && !box->isChecked() && box->isVisible() && box->isEnabled())
      boxes.emplace_back(b.field, box);
  }
  return boxes;
}

class BoxOverOtherTypeCatalogueTest : public testing::CatalogueTest {};

TEST_P(BoxOverOtherTypeCatalogueTest, ATickSetWhereTheFieldHeldAnAmountIsKeptAsATick) {
  int checked = 0;
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (const auto& [field, box] : TickBoxes(screen)) {
      // A box an earlier tick took away or ticked, or a screen that moved on.
      if (d.Screen() != screen || !box->isVisible() || !box->isEnabled() || box->isChecked()) continue;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                "), " + box->objectName().toStdString() + " (field " + std::to_string(field) + ")";
      // What the damaged return left in the field: an amount, which shows as no tick.
      ResetFieldAs(field, dtCurrency);
      SetFieldVal(field, 1);
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() != box) continue;
      QTest::keyClick(box, Qt::Key_Space);
      QApplication::processEvents();
      if (d.Screen() != screen || !box->isChecked()) continue;
      d.frame->SaveScreen();
      ++checked;
      EXPECT_TRUE(GetFieldType(field) == dtCheckBox && FieldChecked(field))
          << where << ": ticked, the field holds " << DataTypeName(GetFieldType(field))
          << (FieldChecked(field) ? ", ticked" : ", no tick");
    }
  }
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue was ticked";
}

// The amount, count and number boxes of the screen shown that take the figure 1 as typed (the
// tax file number's screen aside).
std::vector<std::pair<int, TTaxEdit*>> FigureBoxes(TChildForm* screen) {
  screen->MakeAllBoundControls();
  std::vector<std::pair<int, TTaxEdit*>> boxes;
  for (const TBinding& b : screen->Bindings) {
    if (b.field == 1) return {};
    auto* box = dynamic_cast<TTaxEdit*>(b.control);
    if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
    const TNumericType type = box->NumericType();
    if (type != ntCurrency && type != ntCurrencyCnt && type != ntNumeric && type != ntDecimals4) continue;
    const TaxEditModel& m = box->model();
    if (m.validate && (m.minVal > 1 || m.maxVal < 1)) continue;
    boxes.emplace_back(b.field, box);
  }
  return boxes;
}

TEST_P(BoxOverOtherTypeCatalogueTest, AFigureTypedWhereTheFieldHeldATickIsKeptAsANumber) {
  int checked = 0;
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (const auto& [field, box] : FigureBoxes(screen)) {
      // A box an earlier one took away, or a screen that moved on.
      if (d.Screen() != screen || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                "), " + box->objectName().toStdString() + " (field " + std::to_string(field) + ")";
      // What the damaged return left in the field: a tick, which shows as no figure.
      ResetFieldAs(field, dtCheckBox);
      SetFieldChecked(field);
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() != box) continue;
      const std::size_t messages = d.Messages().size();
      box->selectAll();
      QTest::keyClick(box, '1');
      QTest::keyClick(box, Qt::Key_Tab);
      QApplication::processEvents();
      if (d.Screen() != screen || d.Messages().size() != messages || box->ValueText() != "1") continue;
      d.frame->SaveScreen();
      ++checked;
      const TDataType type = GetFieldType(field);
      EXPECT_TRUE((type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt) && GetFieldVal(field) == 1)
          << where << ": 1 typed, the field holds " << DataTypeName(type) << " \"" << FieldAsText(field) << "\"";
    }
  }
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue took a figure";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BoxOverOtherTypeCatalogueTest, ::testing::Range(0, kShards));

}  // namespace boxoverothertypecataloguetest_cpp
}  // namespace ovix::shell
