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
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace boxoverothertypecataloguetest_cpp {

using testing::kShards;

using Boxes = std::vector<std::pair<int, QWidget*>>;

// The unticked check boxes and option buttons of the screen shown that the user can tick.
Boxes TickBoxes(TChildForm* screen) {
  Boxes boxes;
  for (const TBinding& b : screen->Bindings) {
    auto* box = qobject_cast<QAbstractButton*>(b.control);
    if (box && b.field > 0 && box->isCheckable() && !box->isChecked()) boxes.emplace_back(b.field, box);
  }
  return boxes;
}

// The amount, count and number boxes of the screen shown that take the figure 1 as typed (the
// tax file number's screen aside).
Boxes FigureBoxes(TChildForm* screen) {
  Boxes boxes;
  for (const TBinding& b : screen->Bindings) {
    if (b.field == 1) return {};
    auto* box = dynamic_cast<TTaxEdit*>(b.control);
    if (!box || box->isReadOnly()) continue;
    const TNumericType type = box->NumericType();
    if (type != ntCurrency && type != ntCurrencyCnt && type != ntNumeric && type != ntDecimals4) continue;
    const TaxEditModel& m = box->model();
    if (m.validate && (m.minVal > 1 || m.maxVal < 1)) continue;
    boxes.emplace_back(b.field, box);
  }
  return boxes;
}

class BoxOverOtherTypeCatalogueTest : public testing::CatalogueTest {
 protected:
  // Over every visit of this part of the catalogue, each of the screen's `boxes` that the
  // keyboard reaches: `damage` puts the damaged value in its field, `set` sets the box with the
  // keys as the user does and gives whether the box took it without a word, and then, the
  // screen's values taken, `check` holds the field to what was set (`where` names the box).
  // Gives how many boxes were checked.
  int SetEachBox(const std::function<Boxes(TChildForm*)>& boxes, const std::function<void(int field)>& damage,
                 const std::function<bool(QWidget*)>& set,
                 const std::function<void(int field, const std::string& where)>& check) {
    int checked = 0;
    EachScreen([&](TChildForm* screen, const std::string& shownAs) {
      for (const auto& [field, box] : boxes(screen)) {
        // A box an earlier one took away, or a screen that moved on.
        if (d.Screen() != screen || !box->isVisible() || !box->isEnabled()) continue;
        damage(field);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != box) continue;
        const std::size_t messages = d.Messages().size();
        const bool taken = set(box);
        QApplication::processEvents();
        if (d.Screen() != screen || d.Messages().size() != messages || !taken) continue;
        d.frame->SaveScreen();
        ++checked;
        check(field, shownAs + ", " + box->objectName().toStdString() + " (field " + std::to_string(field) + ")");
      }
    });
    return checked;
  }
};

TEST_P(BoxOverOtherTypeCatalogueTest, ATickSetWhereTheFieldHeldAnAmountIsKeptAsATick) {
  const int checked = SetEachBox(
      TickBoxes,
      [](int field) {  // an amount, which shows as no tick
        ResetFieldAs(field, dtCurrency);
        SetFieldVal(field, 1);
      },
      [](QWidget* box) {
        auto* button = static_cast<QAbstractButton*>(box);
        if (button->isChecked()) return false;  // an earlier tick ticked it
        QTest::keyClick(button, Qt::Key_Space);
        return button->isChecked();
      },
      [](int field, const std::string& where) {
        EXPECT_TRUE(GetFieldType(field) == dtCheckBox && FieldChecked(field))
            << where << ": ticked, the field holds " << DataTypeName(GetFieldType(field))
            << (FieldChecked(field) ? ", ticked" : ", no tick");
      });
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue was ticked";
}

TEST_P(BoxOverOtherTypeCatalogueTest, AFigureTypedWhereTheFieldHeldATickIsKeptAsANumber) {
  const int checked = SetEachBox(
      FigureBoxes,
      [](int field) {  // a tick, which shows as no figure
        ResetFieldAs(field, dtCheckBox);
        SetFieldChecked(field);
      },
      [](QWidget* box) {
        auto* edit = static_cast<TTaxEdit*>(box);
        if (edit->isReadOnly()) return false;
        edit->selectAll();
        QTest::keyClick(edit, '1');
        QTest::keyClick(edit, Qt::Key_Tab);
        return edit->ValueText() == "1";
      },
      [](int field, const std::string& where) {
        const TDataType type = GetFieldType(field);
        EXPECT_TRUE((type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt) && GetFieldVal(field) == 1)
            << where << ": 1 typed, the field holds " << DataTypeName(type) << " \"" << FieldAsText(field) << "\"";
      });
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue took a figure";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BoxOverOtherTypeCatalogueTest, ::testing::Range(0, kShards));

}  // namespace boxoverothertypecataloguetest_cpp
}  // namespace ovix::shell
