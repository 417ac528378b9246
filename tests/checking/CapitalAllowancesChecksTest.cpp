/*
 * Runs the capital allowances schedule section over a sole trader's return that it passes, then
 * over the same return with something changed, and compares the edit code, screen and help context
 * of the lines it adds. The fixture saves one schedule row in worksheet 13 and enters enough
 * depreciation to require it, so a case that clears 764 takes away a schedule the return needs.
 * Cases about the return set its fields directly. Cases about the row go through a load, change
 * and save, because the amounts from 711 up are working fields that have to be saved to reach the
 * row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/SectionTest.h"
#include "store/FormType.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalallowancescheckstest_cpp {

using checkfixtures::SetAmount;

// The schedule as a sole trader types it: assets first deducted this year (500 of cheap
// assets, 2,000 of others), none self-assessed or recalculated, a low-value pool and one
// project pool.
void ScheduleRow() {
  // The row has to agree with itself: 727 stays within 711 (300 against 500), and 716, 717 and 732
  // stay empty because 714 and 730 are checked. The cases below break these ties.
  SetAmount(711, 500);
  SetAmount(712, 2000);
  SetFieldChecked(714);
  SetAmount(718, 100);
  SetAmount(720, 400);
  SetAmount(722, 2100);
  SetAmount(734, 600);
  SetAmount(727, 300);
  SetAmount(728, 200);
  SetAmount(729, 700);
  SetAmount(736, 50);
  SetFieldChecked(730);
  SetAmount(737, 1);
  SetAmount(739, 900);
  SetAmount(742, 1000);
}

void AddSchedule(int key) {
  // Clears what an earlier row left in the working fields, so that rows 1 and 2 come out
  // identical.
  ResetWorkingFields();
  ScheduleRow();
  SaveWorksheetRow(13, key);
}

// A business whose depreciation expenses of $20,000 make the schedule required.
void FillBusinessWithSchedule() {
  ResetFileState();
  checkfixtures::FillPersonalDetails();
  // 20,000 is over the 15,000 limit, so clearing 764 alone is enough to raise V1658A; cases aimed
  // at another rule set 338 to 0 first.
  SetAmount(338, 20000);
  AddSchedule(1);
}

// Changes one field of the schedule's row.
void InRow(const std::function<void()> change) {
  LoadWorksheetRow(13, 1);
  change();
  SaveWorksheetRow(13, 1);
}

class CapitalAllowancesChecksTest : public checkfixtures::SectionTest {
 protected:
  CapitalAllowancesChecksTest() : SectionTest(FillBusinessWithSchedule, CheckCapitalAllowancesSchedule) {}
};

// Builds the expected text in the form the section's lines are compared in: Line("V1570",
// 99157000) gives "V1570 1731 99157000".
std::string Line(const char* code, int help, int screen = 1731) {
  return std::string(code) + " " + std::to_string(screen) + " " + std::to_string(help);
}

TEST_F(CapitalAllowancesChecksTest, WhetherTheScheduleIsRequired) {
  RunCases({
      {"a business with its schedule", [] {}, {}},
      {"depreciation over $15,000 and no schedule", [] { ClearField(764); }, {Line("V1658A", 99165801)}},
      {"assets first deducted of $75,000 and no schedule",
       [] {
         ClearField(764);
         SetAmount(338, 0);
         SetAmount(370, 75000);
       },
       {}},
      {"assets first deducted of $75,000.01 and no schedule",
       [] {
         // One cent over the limit is enough: 75,000 in the case before adds nothing. V1659B comes
         // with help context 365 rather than the 99165902 that its code would give.
         ClearField(764);
         SetAmount(338, 0);
         SetAmount(370, 75000.01L);
       },
       {Line("V1658C", 99165803), Line("V1659B", 365)}},
      {"a project pool deduction over $1,000 and no schedule",
       [] {
         ClearField(764);
         SetAmount(338, 0);
         SetAmount(1235, 1001);
       },
       {Line("V1658D", 99165804)}},
      {"a schedule after a simplified tax system election",
       [] { SetFieldStr(1082, "Y"); },
       {Line("V1658E", 99165805)}},
      {"two schedules on a return that takes one", [] { AddSchedule(2); }, {Line("V1570", 99157000)}},
      {"every schedule is checked",
       [] {
         // Row 1 still passes, so V1366 can only come from row 2, where 600 in 727 exceeds the 500
         // in 711.
         AddSchedule(2);
         LoadWorksheetRow(13, 2);
         SetAmount(727, 600);  // more than the assets first deducted
         SaveWorksheetRow(13, 2);
       },
       {Line("V1570", 99157000), Line("V1366", 99136600)}},
  });
}

TEST_F(CapitalAllowancesChecksTest, AmountsOfTheRow) {
  RunCases({
      {"too many project pools", [] { InRow([] { SetAmount(737, 10000000); }); }, {Line("V7", 99000700)}},
      {"the most project pools there can be", [] { InRow([] { SetAmount(737, 9999999); }); }, {}},
      {"an amount too large", [] { InRow([] { SetAmount(739, 1000000000000.0L); }); }, {Line("V7", 99000700)}},
      {"a negative amount", [] { InRow([] { SetAmount(718, -5); }); }, {Line("V23", 99002300)}},
      {"an amount with cents", [] { InRow([] {
                                      // The field is retyped before the value is set, so that
                                      // 50.25 is held as an amount with cents; SetAmount's default
                                      // type is dtCurrency.
                                      ResetFieldAs(736, dtCurrencyCnt);
                                      SetFieldVal(736, 50.25L);
                                    }); },
       {Line("V23", 99002300)}},
      {"a number of project pools that is not a whole number", [] { InRow([] { SetAmount(737, -1, dtNumeric); }); },
       {Line("V44", 99004400)}},
  });
  // The labels name the field.
  Run([] { InRow([] { SetAmount(737, 10000000); }); });
  // Stops the test here if there is no line, since the next statement indexes the first text.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("(Number of Project Pools - Project pools)"), std::string::npos) << Texts()[0];
}

TEST_F(CapitalAllowancesChecksTest, AnswersAndAmountsThatMustAgree) {
  RunCases({
      {"the recalculated-life question unanswered", [] { InRow([] { SetFieldUnchecked(730); }); },
       {Line("V17", 99001700)}},
      {"self-assessed, but both costs an entered zero",
       [] { InRow([] {
          // Swaps the answer from 714 to 715. Two entered zeros do not count as a self-assessed
          // cost here, so V1158A is raised as if both were empty.
          SetFieldUnchecked(714);
          SetFieldChecked(715);
          SetAmount(716, ZeroMarker);
          SetAmount(717, ZeroMarker);
        }); },
       {Line("V1158A", 99115801)}},
      {"not self-assessed, with a self-assessed cost", [] { InRow([] { SetAmount(716, 100); }); },
       {Line("V1158B", 99115802)}},
      {"recalculated, without an opening value",
       [] { InRow([] {
          // 731 takes over from 730 as the answer while 732 stays empty; the next case is the
          // reverse, 732 filled with 730 still checked.
          SetFieldUnchecked(730);
          SetFieldChecked(731);
        }); },
       {Line("V1163A", 99116301)}},
      {"not recalculated, with an opening value", [] { InRow([] { SetAmount(732, 50); }); },
       {Line("V1163B", 99116302)}},
      {"assets first deducted without the self-assessment answer", [] { InRow([] { SetFieldUnchecked(714); }); },
       {Line("V1354A", 99135401)}},
      {"the self-assessment answered without assets first deducted",
       [] { InRow([] {
          // 727 goes too: its 300 would otherwise stand above an empty 711, which is what V1366
          // reports.
          ClearField(711);
          ClearField(712);
          ClearField(727);
        }); },
       {Line("V1354B", 99135402)}},
      {"a self-assessed cost of an entered zero with no assets to have assessed",
       [] { InRow([] {
          ClearField(711);
          ClearField(712);
          ClearField(727);
          // 713 gives the checked 714 a cost to refer to, so V1354B from the case before does not
          // appear. The entered zero in 716 does count as filled in here, and both V1158B and
          // V1356 report it.
          SetAmount(713, 100);
          SetAmount(716, ZeroMarker);
        }); },
       {Line("V1158B", 99115802), Line("V1356", 99135600)}},
      {"self-assessed motor vehicles above the motor vehicles",
       [] { InRow([] {
          SetFieldUnchecked(714);
          SetFieldChecked(715);
          // The 100 satisfies the demand of V1158A for a self-assessed cost, but 713 is empty, so
          // it exceeds the motor vehicles and only V1357 is left.
          SetAmount(717, 100);
        }); },
       {Line("V1357", 99135700)}},
      {"low-cost assets of the pool above the assets first deducted", [] { InRow([] { SetAmount(727, 501); }); },
       {Line("V1366", 99136600)}},
  });
}

}  // namespace capitalallowancescheckstest_cpp
}  // namespace ovix
