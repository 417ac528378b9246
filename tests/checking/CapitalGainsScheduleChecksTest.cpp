// The capital gains schedule section over a share sale: a schedule that passes, spoilt one
// answer at a time, under the form types that route its checks.
#include <gtest/gtest.h>

#include "checking/CheckFixtures.h"
#include "checking/ErrorPass.h"
#include "checking/SectionTest.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalgainsschedulecheckstest_cpp {

using checkfixtures::SetAmount;

// The worksheet that holds the schedule rows. Cases without a schedule clear field 1220 instead of
// deleting rows.
constexpr int kSchedule = 469;

// Changes one saved row of the schedule: `change` writes its working fields.
void ChangeRow(int row, const std::function<void()>& change) {
  // Loading first keeps the fields that `change` does not touch. The same path creates a row: the
  // fixture makes row 1 this way, and two cases make row 2.
  LoadWorksheetRow(kSchedule, row);
  change();
  SaveWorksheetRow(kSchedule, row);
  // Leaves nothing of the row in the working fields, so the section under test sees the row only
  // as it was saved.
  ResetWorkingFields();
}

// A discount capital gain of `gain` on listed shares, `discount` of it taken off as the CGT
// discount. The module keeps whole-dollar amounts (a half shows rounded).
void DiscountGain(Extended gain, Extended discount) {
  // The gain and the discount are each written in two parts of the schedule, and 1129 takes the
  // difference. With 4000 and 2000 it becomes 2000, so the parts agree unless a case changes one
  // of them.
  SetAmount(712, gain);
  SetAmount(1106, gain);
  SetAmount(1114, discount);
  SetAmount(1126, discount);
  SetAmount(1129, gain - discount);
}

// An individual's sale of listed shares held for more than a year: a gain of $4,000 with
// the CGT discount, no losses and no concessions; label A and H of item 17 agree.
void FillShareSale() {
  // Set by the fixture, so that a form type chosen in one case does not stay for the next.
  FormType = 1;
  checkfixtures::FillPersonalDetails();
  // 174 has to match the net gain in 1129 (2000) and 169 the gain in 712 (4000).
  SetAmount(174, 2000);
  SetAmount(169, 4000);
  ChangeRow(1, [] {
    SetFieldStr(710, "Shares in Big Bank Ltd");
    DiscountGain(4000, 2000);
  });
}

class CapitalGainsScheduleChecksTest : public checkfixtures::SectionTest {
 protected:
  CapitalGainsScheduleChecksTest() : SectionTest(FillShareSale, CheckCapitalGainsSchedule) {}
};

// The baseline for the tables below: only while this list is empty do their expected codes come
// from the change alone.
TEST_F(CapitalGainsScheduleChecksTest, TheShareSalePasses) { EXPECT_EQ(Run([] {}), std::vector<std::string>{}); }

TEST_F(CapitalGainsScheduleChecksTest, FormTypesAndTheScheduleAsAWhole) {
  RunCases({
      {"form types 3 and 7 are not checked",
       [] {
         // The same 20,000 without a schedule is reported under form type 0 in the next case, so
         // the empty list here is due to the form type.
         FormType = 3;
         SetAmount(174, 20000);
         ClearField(1220);
       },
       {}},
      {"a large managed fund gain needs a schedule",
       [] {
         FormType = 0;
         SetAmount(174, 20000);
         SetAmount(169, 20000);
         ClearField(1220);
       },
       {"V1182A 2001 99118201", "V1403 2001 99140300"}},
      {"form type 1 needs none", [] {
         SetAmount(174, 20000);
         ClearField(1220);
       }, {}},
      {"two schedules of an individual: both checked in full",
       [] {
         // Row 1 still passes, so the three codes come from row 2. Having two schedules is itself
         // no error under form type 1, unlike form type 0 below, where V1569 is raised.
         ChangeRow(2, [] {
           DiscountGain(1000, 500);
           SetAmount(1142, 1000);
         });
       },
       {"V7 2001 99000700", "V1437 2001 99143700", "V1439 2001 99143900"}},
      {"two schedules under form type 0", [] {
         FormType = 0;
         ChangeRow(2, [] { DiscountGain(1000, 500); });
       }, {"V1569 2001 99156900"}},
      {"the schedule against a large net capital gain",
       [] {
         // The row still says 2000 and 4000, so both labels now disagree with it.
         SetAmount(174, 15000);
         SetAmount(169, 20000);
       },
       {"V1369 2001 99136900", "V1466 2001 99146600"}},
      {"losses carried forward that are not in the schedule", [] { SetAmount(175, 500); }, {"V1435 2001 99143500"}},
  });
}

TEST_F(CapitalGainsScheduleChecksTest, LabelsOfTheSchedule) {
  // Any entry in Part L of this row brings V1437 and V1439, so a case at or under a limit shows
  // just those two. Label F takes 999 and gets V7 at 1000; label H gets V7 at 100,000,000,000, one
  // more than eleven nines; label J still takes twelve nines. For the code in 1135, a wrong letter
  // gives V35, but two letters give V7 for the length.
  RunCases({
      {"cents in Part A", [] { ChangeRow(1, [] { SetAmount(711, 12.5L, dtCurrencyCnt); }); },
       {"V23 2001 99002300", "V1470 2001 99147000"}},
      {"label F of Part L at its limit", [] { ChangeRow(1, [] { SetAmount(1142, 999); }); },
       {"V1437 2001 99143700", "V1439 2001 99143900"}},
      {"label F of Part L above it", [] { ChangeRow(1, [] { SetAmount(1142, 1000); }); },
       {"V7 2001 99000700", "V1437 2001 99143700", "V1439 2001 99143900"}},
      {"label H of Part L: eleven nines", [] { ChangeRow(1, [] { SetAmount(1144, 100000000000.0L); }); },
       {"V7 2001 99000700", "V1437 2001 99143700", "V1439 2001 99143900"}},
      {"label J of Part L: twelve nines pass", [] { ChangeRow(1, [] { SetAmount(1146, 999999999999.0L); }); },
       {"V1437 2001 99143700", "V1439 2001 99143900"}},
      {"a code that is no code", [] { ChangeRow(1, [] { SetFieldStr(1135, "X"); }); }, {"V35 2001 99003500"}},
      {"a code in lower case", [] { ChangeRow(1, [] { SetFieldStr(1135, "s"); }); }, {"V35 2001 99003500"}},
      {"a code of two letters", [] { ChangeRow(1, [] { SetFieldStr(1135, "SU"); }); }, {"V7 2001 99000700"}},
      {"an invalid tax file number", [] { ChangeRow(1, [] { SetFieldStr(1143, "123456789"); }); },
       {"V20 2001 99002000", "V1437 2001 99143700", "V1439 2001 99143900"}},
  });
  // The labels say where in the schedule.
  Run([] { ChangeRow(1, [] { SetAmount(1105, 10.5L, dtCurrencyCnt); }); });
  // Guards the index below; the test stops here if the section added no line.
  ASSERT_FALSE(Texts().empty());
  EXPECT_NE(Texts()[0].find("Capital gains schedule - Part E"), std::string::npos) << Texts()[0];
}

TEST_F(CapitalGainsScheduleChecksTest, TheArithmeticBetweenTheParts) {
  RunCases({
      {"half of an odd gain, exactly, under form type 0", [] {
         // Form type 0 wants the exact half: 1001 / 2 = 500.5, so 500 in the next case raises
         // V1317A.
         FormType = 0;
         ChangeRow(1, [] { DiscountGain(1001, 500.5L); });
       }, {}},
      {"the discount rounded down under form type 0", [] {
         FormType = 0;
         ChangeRow(1, [] { DiscountGain(1001, 500); });
       }, {"V1317A 2001 99131701"}},
      {"half rounded to even under form type 5", [] {
         // Form type 5 wants a whole amount, with a half going to the even neighbour: 500.5
         // becomes 500, and 501 in the next case is a dollar too much. Both cases check 1167, so
         // they differ only in the discount.
         FormType = 5;
         ChangeRow(1, [] {
           DiscountGain(1001, 500);
           SetFieldChecked(1167);
         });
       }, {}},
      {"a dollar more under form type 5", [] {
         // V1319C is reported on screen 601, while the other lines expected in these tables are on
         // 2001.
         FormType = 5;
         ChangeRow(1, [] {
           DiscountGain(1001, 501);
           SetFieldChecked(1167);
         });
       }, {"V1319C 601 99131903"}},
      {"losses applied above the gains", [] { ChangeRow(1, [] { SetAmount(740, 5000); }); },
       {"V1311 2001 99131100", "V1465 2001 99146500", "V1471 2001 99147100"}},
      {"net gains that do not follow", [] { ChangeRow(1, [] { SetAmount(1129, 2500); }); }, {"V1334 2001 99133400"}},
      {"a roll-over without its interests", [] { ChangeRow(1, [] { SetFieldChecked(1136); }); },
       {"V1341A 2001 99134101"}},
      {"an amount of label J without a code, and a code of a zero", [] {
         ChangeRow(1, [] {
           // An entered zero is no amount for a code to describe, so the S beside it raises
           // V1339B.
           SetAmount(1134, ZeroMarker);
           SetFieldStr(1135, "S");
         });
       }, {"V1339B 2001 99133902"}},
  });
}

}  // namespace capitalgainsschedulecheckstest_cpp
}  // namespace ovix
