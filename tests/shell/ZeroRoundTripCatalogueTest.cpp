// A 0 typed as an answer stays an answer: in every amount box of every screen that takes 0,
// a typed 0 is still there, as the zero a summary and the printed form show, after the
// return was saved (the recompute settled, as saving does) and opened again, wherever a 1
// typed in the same box is kept the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ReturnRoundTrip.h"

namespace ovix::shell {
namespace zeroroundtripcataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

// A box whose typed 0 is the zero marker: the whole-dollar, cents and count boxes.
bool TypesTheMarker(const TTaxEdit* box) {
  switch (box->NumericType()) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntNumeric:
      return true;
    default:
      return false;
  }
}

// The bound amount boxes of the screen shown that the user can type 0 in: shown, enabled,
// not read-only, and with 0 in their range.
std::map<int, TTaxEdit*> ZeroBoxes(TChildForm* screen) {
  std::map<int, TTaxEdit*> boxes;
  screen->MakeAllBoundControls();
  for (const TBinding& b : screen->Bindings) {
    auto* box = dynamic_cast<TTaxEdit*>(b.control);
    if (!box || b.field <= 1 || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || !TypesTheMarker(box))
      continue;
    const TaxEditModel& m = box->model();
    if (m.validate && (m.minVal > 0 || m.maxVal < 0)) continue;
    boxes[b.field] = box;
  }
  return boxes;
}

bool BindsTheTaxFileNumber(const TChildForm* screen) {
  for (const TBinding& b : screen->Bindings)
    if (b.field == 1) return true;
  return false;
}

// The field's value as summaries and the printed form show it.
std::string Shown(int field) { return GetFieldType(field) == dtNone ? std::string() : FieldAsText(field); }

bool IsZero(const std::string& text) { return text == "0" || text == "0.00"; }

class ZeroRoundTripCatalogueTest : public testing::CatalogueTest {
 protected:
  ZeroRoundTripCatalogueTest() { d.UseRealChecks(); }

  // Shows the visit and types `digit` into each of its zero boxes as the user does, leaving
  // each with Tab. Gives the fields typed in whose box took the digit without a word.
  std::set<int> TypeInEach(const ScreenVisit& v, char digit) {
    std::set<int> typed;
    ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen || BindsTheTaxFileNumber(screen)) return typed;
    for (const auto& [field, box] : ZeroBoxes(screen)) {
      if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
      const std::size_t messages = d.Messages().size();
      box->setFocus();
      QApplication::processEvents();
      box->selectAll();
      QTest::keyClick(box, digit);
      QTest::keyClick(box, Qt::Key_Tab);
      QApplication::processEvents();
      if (d.Messages().size() == messages && box->ValueText() == std::string(1, digit)) typed.insert(field);
    }
    return typed;
  }

  // Saves as the user does. A screen that must be completed before the return is saved says
  // so; the user then goes on to another screen through the navigator, which keeps what was
  // typed, and saves there.
  bool Save(testing::ReturnRoundTrip& file) {
    if (file.Save()) return true;
    d.Jump(kGettingStarted);
    return file.Save();
  }

  static constexpr int kGettingStarted = 101;
};

TEST_P(ZeroRoundTripCatalogueTest, ATypedZeroIsStillThereAfterSavingAndOpening) {
  testing::ReturnRoundTrip file(d);
  int checked = 0;
  for (const ScreenVisit& v : Visits()) {
    const std::string where = Describe(v);
    SCOPED_TRACE(where);
    // Which boxes keep a typed 1 through saving and opening: there a typed 0 must stay too.
    std::set<int> kept;
    const std::set<int> ones = TypeInEach(v, '1');
    if (ones.empty() || !Save(file)) continue;
    if (!file.Reopen()) {
      ADD_FAILURE() << where << ": the return saved with a typed 1 did not open again";
      continue;
    }
    for (int field : ones)
      if (Shown(field) == "1" || Shown(field) == "1.00") kept.insert(field);
    if (kept.empty()) continue;
    const std::set<int> zeros = TypeInEach(v, '0');
    const int shown = d.ScreenId();
    const std::size_t messages = d.Messages().size();
    if (!Save(file)) {
      ADD_FAILURE() << where << ": the return with a typed 0 was not saved where one with a typed 1 was"
                    << (d.Messages().size() > messages ? ": " + d.Messages().back() : std::string());
      continue;
    }
    if (!file.Reopen()) {
      ADD_FAILURE() << where << ": the return saved with a typed 0 did not open again";
      continue;
    }
    for (int field : kept) {
      if (!zeros.count(field)) continue;
      ++checked;
      EXPECT_TRUE(IsZero(Shown(field)) && FieldIsZeroMarker(field))
          << where << ", field " << field << ": the typed 0 came back as \"" << Shown(field) << "\"";
      if (d.ScreenId() != shown || !d.Screen()) continue;
      if (auto* box = dynamic_cast<TTaxEdit*>(d.Control(field))) {
        EXPECT_TRUE(IsZero(box->ValueText())) << where << ", field " << field << ": the box shows \""
                                              << box->ValueText() << "\" after opening";
      }
    }
  }
  EXPECT_GT(checked, 0) << "no box of this part of the catalogue was checked";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ZeroRoundTripCatalogueTest, ::testing::Range(0, kShards));

}  // namespace zeroroundtripcataloguetest_cpp
}  // namespace ovix::shell
