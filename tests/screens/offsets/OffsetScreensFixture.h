#pragma once
// What the tests of the offset screens share: the interview driver with the recompute of
// the offsets in place of the return's whole recompute, and a look at the screen's labels.
#include <gtest/gtest.h>

#include <string>

#include "shell/ChildForm.h"
#include "shell/InterviewServices.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/OffsetCalculations.h"
#include "store/ReturnTotals.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell::offsettest {

// The part of the return's recompute that the offset screens show.
inline void RecomputeOffsets() {
  TotalPensionsAnnuitiesTable();
  CalcDependantOffsets();
  CalcZoneOffset();
}

class OffsetScreensTest : public ::testing::Test {
 protected:
  OffsetScreensTest() { Services().recalculateDerivedFields = [] { RecomputeOffsets(); }; }

  // Every label of the screen, as plain text, one after the other.
  std::string ScreenText() const {
    std::string all;
    for (TTextLbl* l : d.Screen()->TextLabels()) {
      if (l->isHidden()) continue;
      l->Relayout();
      all += l->GetplainText() + "\n";
    }
    return all;
  }
  bool Says(const std::string& words) const { return ScreenText().find(words) != std::string::npos; }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  // The bound control that has the focus is the one bound to `field`.
  bool FocusOn(int field) const { return d.Control(field) && d.Control(field)->hasFocus(); }
  void ExpectSoundLayout() const {
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{})
        << "screen " << d.ScreenId();
  }

  testing::InterviewDriver d;
};

}  // namespace ovix::shell::offsettest
