// A tick the user sets is kept whatever the field held before. A damaged return opened all the
// same can leave a field that a check box or an option button shows holding an amount (the
// box shows it unticked); in every such box of every screen of the catalogue, the space bar
// ticks it as the user does, and taking the screen's values (as leaving it or saving does)
// leaves the field a tick, ticked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "store/FieldStore.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace tickoverothertypecataloguetest_cpp {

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

class TickOverOtherTypeCatalogueTest : public testing::CatalogueTest {};

TEST_P(TickOverOtherTypeCatalogueTest, ATickSetWhereTheFieldHeldAnAmountIsKeptAsATick) {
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

INSTANTIATE_TEST_SUITE_P(Catalogue, TickOverOtherTypeCatalogueTest, ::testing::Range(0, kShards));

}  // namespace tickoverothertypecataloguetest_cpp
}  // namespace ovix::shell
