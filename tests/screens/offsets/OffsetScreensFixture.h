#pragma once
// What the tests of the offset screens share: the interview driver with the recompute of
// the offsets in place of the return's whole recompute, and a look at the screen's labels.
#include <gtest/gtest.h>

#include "shell/FrameWnd.h"

#include <string>

#include "lodgment/VrxTestSupport.h"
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

// The personal details of the offset returns that go to a lodgment file: those of the
// golden files, with the home address as the postal one, the refund into the account, an
// answer to the simplified tax system question, and a wife from the personal details.
inline void OffsetReturnPersonalDetails(const char* birth) {
  lodgment::vrxtest::PersonalDetails();
  SetFieldStr(27, birth);
  SetFieldStr(21, "12 MAIN ST");
  SetFieldStr(23, "SYDNEY");
  SetFieldStr(24, "NSW");
  SetFieldStr(25, "2000");
  SetFieldStr(35, "062000");
  SetFieldChecked(34);
  SetFieldChecked(1079);  // not in the simplified tax system
  SetFieldStr(262, "CITIZEN");
  SetFieldChecked(251);
}

class OffsetScreensTest : public ::testing::Test {
 protected:
  OffsetScreensTest() { Services().recalculateDerivedFields = [] { RecomputeOffsets(); }; }

  // Every label of the screen, as plain text, one after the other.
  std::string ScreenText() const { return d.ScreenText(); }
  // The words stand on the screen (line breaks and runs of blanks count as one blank; the
  // labels' plain text puts a blank between the runs they draw, as after a "$" before a value).
  bool Says(const std::string& words) const { return Squeezed(ScreenText()).find(Squeezed(words)) != std::string::npos; }
  static std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
      const bool blank = c == ' ' || c == '\n' || c == '\r';
      if (blank && (out.empty() || out.back() == ' ' || out.back() == '$')) continue;
      out += blank ? ' ' : c;
    }
    return out;
  }
  // Goes to a screen without the shown screen's leave check, as walking back does.
  void Jump(int screenId) {
    d.frame->NavigatingBack = true;
    d.Show(screenId);
  }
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
