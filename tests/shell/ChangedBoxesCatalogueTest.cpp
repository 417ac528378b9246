// A figure typed into an amount box keeps its value: in every amount, count and date box of
// every screen of the catalogue, the values that meet a box's limits (the ends of its range
// and just past them, 0, 1, a number past 5,000, one as long as the box takes; a date of the
// year and one long before it) are typed as the user does and the box is left with Tab. The
// box then holds the value typed, or a message box or the note beside it says why not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "shell/ChildForm.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "support/ui/AmountBoxes.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace changedboxescataloguetest_cpp {

using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

std::vector<std::string> ProbesFor(TTaxEdit* box) {
  if (box->NumericType() == ntDate) return {"01/01/2007", "01/01/1990"};
  if (!testing::TakesAmounts(box)) return {};
  const TaxEditModel& m = box->model();
  const int decimals = m.decimals();
  const int digits = (m.maxLength > 0 ? m.maxLength : 8) - (decimals > 0 ? decimals + 1 : 0);
  std::vector<long long> values = {0, 1, 5001};
  if (digits > 0 && digits < 12) values.push_back(std::stoll(std::string(static_cast<std::size_t>(digits), '9')));
  if (m.validate && m.minVal != m.maxVal) {
    for (Extended v : {m.minVal, m.maxVal, m.maxVal + 1, m.minVal - 1}) values.push_back(static_cast<long long>(v));
  }
  std::vector<std::string> probes;
  std::set<long long> seen;
  for (long long v : values) {
    const std::string t = std::to_string(v);
    if (v >= 0 && static_cast<int>(t.size()) <= digits && seen.insert(v).second) probes.push_back(t);
  }
  return probes;
}

// Whether the box holds the value `typed`: the same number (a typed 0 is the zero marker), or
// the same date.
bool Holds(TTaxEdit* box, const std::string& typed) {
  if (box->NumericType() == ntDate) {
    const auto want = dates::TryStrToDate(typed);
    const auto now = dates::TryStrToDate(Trim(box->ValueText()));
    return want && now && *want == *now;
  }
  Extended want = 0;
  if (!TryStrToFloat(typed, want)) return true;
  const Extended now = box->GetNumValue();
  return std::fabs(now - want) <= 0.0011L;
}

// The amount boxes of the screen the user can type in.
std::vector<TTaxEdit*> TypedBoxes(TChildForm* screen) {
  screen->MakeAllBoundControls();
  std::vector<TTaxEdit*> boxes;
  for (TTaxEdit* box : ChildrenOfType<TTaxEdit>(screen)) {
    if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && !ProbesFor(box).empty()) boxes.push_back(box);
  }
  return boxes;
}

class ChangedBoxesCatalogueTest : public testing::CatalogueTest {
 protected:
  void TearDown() override {
    HideKeyNote();
    CatalogueTest::TearDown();
  }
};

TEST_P(ChangedBoxesCatalogueTest, AFigureABoxChangesWhenItIsLeftSaysSo) {
  int checked = 0;
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (TTaxEdit* box : TypedBoxes(screen)) {
      const std::string name = box->objectName().toStdString();
      for (const std::string& probe : ProbesFor(box)) {
        // A box an earlier one took away, or a screen that moved on.
        if (d.Screen() != screen || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) break;
        HideKeyNote();
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != box) break;
        const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName +
                                  "), " + name + ": typed \"" + probe + "\"";
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        int messages = platform::MessagesShown();
        QTest::keyClicks(box, QString::fromStdString(probe));
        const std::string typed = box->ValueText();
        // A key the box refused, or a figure it changed as it was typed, is explained at once.
        if (typed != probe) {
          if (platform::MessagesShown() == messages && ShownKeyNote().empty()) {
            ADD_FAILURE() << where << ", which the box holds as \"" << typed << "\" with nothing said";
          }
          continue;
        }
        messages = platform::MessagesShown();
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        if (d.Screen() != screen) break;
        if (platform::MessagesShown() != messages || !ShownKeyNote().empty()) continue;
        ++checked;
        EXPECT_TRUE(Holds(box, probe)) << where << ", left with \"" << box->ValueText() << "\" and nothing said";
      }
    }
  }
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue was checked";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ChangedBoxesCatalogueTest, ::testing::Range(0, kShards));

}  // namespace changedboxescataloguetest_cpp
}  // namespace ovix::shell
