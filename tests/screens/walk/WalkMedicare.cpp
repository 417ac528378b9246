/*
 * Answers the interview from the Medicare levy reduction through hospital cover, and separately
 * the HELP debt screens, for taxpayers in different situations. The walks share no state except
 * the driver: each one asserts its starting screen, so the interview must already stand there. The
 * four hospital cover walks are alternatives that start on 7501 and meet again on 7601, where the
 * summary walk begins. A failed ASSERT leaves only the function it stands in, so a caller must
 * check for a fatal failure itself if it is to stop.
 */
#include <gtest/gtest.h>

#include <QCheckBox>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkmedicare_cpp {

// One policy in the first row of the shown screen's table.
void TypePolicy(InterviewDriver& d, const char* start, const char* end) {
  auto* grid = shell::ChildOfType<shell::TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const char* cells[] = {start, end, "H", "MBP", "4471234"};
  // SetCell takes the column first, counted from 0, then the row, counted from 1: the start date
  // goes to column 0 and 4471234 to column 4.
  for (int c = 0; c < 5; ++c) grid->SetCell(c, 1, cells[c]);
}

// The spouse's box of the whole year, ticked once.
void SpouseForTheWholeYear(InterviewDriver& d) {
  auto* box = d.Screen()->findChild<QCheckBox*>("CheckBox1");
  ASSERT_NE(box, nullptr);
  // The state is read first because a toggle on a box already ticked would clear it.
  if (!box->isChecked()) d.Toggle(266);
}

}  // namespace walkmedicare_cpp

using namespace walkmedicare_cpp;

void WalkMedicareLevyReduction(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7401);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7402);
  d.Type(113, "2");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7403);
  SpouseForTheWholeYear(d);
  d.Type(270, "6000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7404);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7405);
  d.Type(517, "73");  // the sickness allowance
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7406);
  d.Next();  // on none of those days was the full exemption's condition met
  ASSERT_EQ(d.ScreenId(), 7409);
  // None of the 73 days given on 7405 went to the full exemption, so all 73 are entered here.
  d.Type(878, "73");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7414);
  d.Next();  // the names as the screen fills them
  EXPECT_EQ(d.ScreenId(), 7501);
}

void WalkWholeYearHospitalCover(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7501);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7502);
  TypePolicy(d, "01/07/2006", "30/06/2007");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

void WalkHospitalCoverForHalfTheYear(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7501);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7503);
  d.Type(118, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7504);
  d.No();  // no special circumstances
  ASSERT_EQ(d.ScreenId(), 7505);
  SpouseForTheWholeYear(d);
  d.Type(270, "30000");
  for (int f : {809, 810, 808}) d.Type(f, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7507);
  // This covers 181 days of the income year and leaves the 184 days from July to December without
  // cover.
  TypePolicy(d, "01/01/2007", "30/06/2007");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7508);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

// Needs an interview without a spouse: the same answers as in WalkHospitalCoverForHalfTheYear then
// lead from 7504 straight to 7507, past 7505.
void WalkHospitalCoverFromJanuary(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7501);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7503);
  d.Type(118, "0");  // no dependent children
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7504);
  d.No();  // no special circumstances
  ASSERT_EQ(d.ScreenId(), 7507) << "no spouse to ask about";
  TypePolicy(d, "01/01/2007", "30/06/2007");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7508);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

void WalkNoHospitalCoverWithAFamily(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7501);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7503);
  d.Type(118, "2");  // two dependent children
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7504);
  d.No();  // no special circumstances
  ASSERT_EQ(d.ScreenId(), 7505);
  SpouseForTheWholeYear(d);
  for (int f : {809, 810, 808}) d.Type(f, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7507);
  // The table stays empty, and the interview still has to move on to 7508.
  d.Next();  // no policy
  ASSERT_EQ(d.ScreenId(), 7508);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

void WalkMedicareSummary(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7601);
  d.Next();
  // Only the section is compared, so whichever of its screens comes up passes.
  EXPECT_EQ(d.Section(), 77);
}

void WalkHelpDebt(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 7901);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7902);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 7903);
  d.Type(544, "10000.00");
  d.Type(546, "600.00");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7904);
  d.No();  // no Financial Supplement debt
  EXPECT_EQ(d.ScreenId(), 8001);
}

}  // namespace ovix::testing
