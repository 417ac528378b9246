// A return file opened all the same can hold any kind of value in a field a screen shows.
// Every screen of the catalogue is shown again with each field its boxes show holding a text,
// then an amount, a tick and a list, every bound control made, and its values taken as
// leaving it takes them: nothing crashes.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "store/FieldStore.h"
#include "support/FieldKinds.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace fieldkindscreenscataloguetest_cpp {

using testing::ScreenVisit;

class FieldKindScreensCatalogueTest : public testing::CatalogueTest {
 protected:
  // Shows the visit; gives the fields its screen's boxes show (none when it shows no screen).
  std::vector<int> ShownFields(const ScreenVisit& v) {
    testing::ShowVisit(d, v);
    std::vector<int> fields;
    if (TChildForm* screen = d.Screen()) {
      screen->MakeAllBoundControls();
      QApplication::processEvents();
      for (const TBinding& b : screen->Bindings) {
        if (b.field > 0) fields.push_back(b.field);
      }
    }
    return fields;
  }
};

TEST_P(FieldKindScreensCatalogueTest, AScreenShowsAndTakesItsFieldsWhateverKindTheyHold) {
  int shown = 0;
  for (const ScreenVisit& v : Visits()) {
    const std::vector<int> fields = ShownFields(v);
    if (fields.empty()) continue;
    for (const testing::HeldKind& held : testing::HeldKinds()) {
      SCOPED_TRACE(testing::Describe(v) + ", its fields holding " + held.name);
      ScreenVisit damaged = v;
      damaged.setUp = [&v, &fields, &held] {
        if (v.setUp) v.setUp();
        for (int f : fields) *FieldSlot(f) = held.value(f);
      };
      testing::ShowVisit(d, damaged);
      TChildForm* screen = d.Screen();
      ASSERT_NE(screen, nullptr);
      screen->MakeAllBoundControls();
      QApplication::processEvents();
      d.frame->SaveScreen();
      ++shown;
    }
  }
  EXPECT_GT(shown, 0) << "no screen of this part of the catalogue shows a field";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FieldKindScreensCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace fieldkindscreenscataloguetest_cpp
}  // namespace ovix::shell
