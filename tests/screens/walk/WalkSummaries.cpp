/*
 * Passes the screens that open and sum up the parts of the return, through one shared helper that
 * checks the number and title, presses Next and checks where that leads. Each summary before the
 * last overview ends on the screen where the next overview starts, for example 2701 to 3501 and
 * then 3501 to 3601.
 */
#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walksummaries_cpp {

// A screen that asks nothing: read, then Next.
void PassOver(InterviewDriver& d, int screen, const char* title, int next) {
  // Fatal, so Next is not pressed on a wrong screen; a wrong title is reported but the walk goes
  // on.
  ASSERT_EQ(d.ScreenId(), screen);
  EXPECT_EQ(d.Title(), title);
  d.Next();
  EXPECT_EQ(d.ScreenId(), next);
}

}  // namespace walksummaries_cpp

using walksummaries_cpp::PassOver;

void WalkIncomeOverview(InterviewDriver& d) { PassOver(d, 401, "Income Section", 501); }
void WalkIncomeSummary(InterviewDriver& d) { PassOver(d, 2701, "Income Summary", 3501); }
void WalkDeductionOverview(InterviewDriver& d) { PassOver(d, 3501, "Deduction Section", 3601); }
void WalkDeductionSummary(InterviewDriver& d) { PassOver(d, 5201, "Deductions Summary", 5401); }
void WalkTaxOffsetOverview(InterviewDriver& d) { PassOver(d, 5401, "Tax Offset Section", 5501); }
void WalkTaxOffsetSummary(InterviewDriver& d) { PassOver(d, 6701, "Tax Offsets", 6801); }
void WalkOtherItemsOverview(InterviewDriver& d) { PassOver(d, 6801, "Other Items Section", 6901); }
void WalkOtherItemsSummary(InterviewDriver& d) { PassOver(d, 7303, "Other Items Summary Screen", 7304); }
void WalkMedicareOverview(InterviewDriver& d) { PassOver(d, 7304, "Medicare Items Section", 7401); }

}  // namespace ovix::testing
