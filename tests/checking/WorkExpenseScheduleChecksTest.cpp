/*
 * Tests the pass that checks the work expenses schedule, items D1 to D5, by breaking a correct
 * return in one place and comparing the codes reported. FillWorkExpenseSchedule builds that return
 * in the shared field store, and the fixture hands it with CheckWorkExpenseSchedules to
 * SectionTest. Each case then changes fields on top of it, so a code it expects comes from its own
 * change. The car is a saved worksheet row rather than a table, so car cases go through CarRow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/SectionTest.h"
#include "checking/ErrorPass.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace workexpenseschedulecheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::SetAmount;

// Cells are one flat list with no row marks, so a table row is a fixed number of cells and a
// missing blank would shift those after it. Memos use the same form, one cell to a line.
void SetTable(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// The car of the schedule: a Falcon with a 2.6 litre engine, 3,000 business kilometres at
// the set rate of 58 cents, kept in a log book.
void CarRow(const std::function<void()>& change = {}) {
  // Starts from empty working fields so that nothing from an earlier row is saved with this one.
  ResetWorkingFields();
  SetFieldStr(710, "FORD FALCON");
  SetFieldStr(741, "S");
  SetFieldStr(742, "A");
  SetAmount(721, 3000);
  SetAmount(740, 1740);
  SetFieldStr(733, "L");
  SetFieldStr(735, "Set rate");
  // The change has to come before the save, as it edits the working fields the row is made from.
  if (change) change();
  SaveWorksheetRow(7, 1);
}

// A return with a work-related expenses schedule that holds one correct row for each of
// items D1 to D5, with memos, and item amounts that match the rows.
void FillWorkExpenseSchedule() {
  checkfixtures::FillPersonalDetails();
  // Switches the schedule on: with this field unticked the pass reports nothing.
  SetFieldChecked(225);
  // 3,000 km at 0.58 is 1,740, the same as field 740 of the car row. A case that alters one must
  // alter the other, or V172A is reported as well.
  SetAmount(81, 1740);
  SetTable(1010, {"CAR LOG BOOK KEPT"});
  CarRow();
  SetAmount(83, 420);
  SetTable(1011, {"TRAVEL DIARY"});
  SetTable(449, {"", "T", "", "R", "", "420"});
  SetAmount(84, 150);
  SetTable(1012, {"UNIFORM RECEIPTS"});
  SetTable(450, {"", "C", "", "S", "", "150"});
  SetAmount(86, 600);
  SetTable(1013, {"COURSE FEES"});
  // A row here is eleven cells, with the exclusion mark in the eighth and the amount in the ninth.
  SetTable(564, {"", "MBA", "UNI", "F", "", "R", "", "", "600", "", ""});
  SetAmount(88, 166);
  SetTable(1014, {"UNION FEES"});
  // A row here is nine cells, with the business percentage in the fourth and the amount in the
  // seventh.
  SetTable(452, {"", "U", "", "100", "R", "", "166", "", ""});
}

class WorkExpenseScheduleChecksTest : public checkfixtures::SectionTest {
 protected:
  WorkExpenseScheduleChecksTest() : SectionTest(FillWorkExpenseSchedule, CheckWorkExpenseSchedules) {}
};

TEST_F(WorkExpenseScheduleChecksTest, ACompleteScheduleAndAReturnWithoutOnePass) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_EQ(Run([] {
              SetFieldUnchecked(225);
              SetAmount(81, 99);
              SetTable(1010, {"\r\n"});
              // Claim code X gives V35 when the schedule is ticked, so an empty result shows that
              // the tick is tested first.
              CarRow([] { SetFieldStr(741, "X"); });
              SetTable(449, {"", "Z", "", "QQ", "", "1.5"});
            }),
            std::vector<std::string>{})
      << "without the schedule nothing is checked";
}

TEST_F(WorkExpenseScheduleChecksTest, CarWorksheets) {
  RunCases({
      {"set rate of 3000 km at 1741", [] { SetAmount(81, 1741); CarRow([] { SetAmount(740, 1741); }); },
       {"V196A 2801 99019601"}},
      {"5001 km at the set rate",
       [] {
         // 5,001 km at 0.58 is 2,900.58, rounded to 2,901. With both amounts right, only the
         // distance is reported.
         SetAmount(81, 2901);
         CarRow([] {
           SetAmount(721, 5001);
           SetAmount(740, 2901);
         });
       },
       {"V195 2801 99019500"}},
      {"other evidence twice without a narrative", [] { CarRow([] { SetFieldStr(733, "OO"); }); },
       {"V249 2801 99024900", "V249 2801 99024900"}},
      {"claim code X: the later checks still run", [] { CarRow([] { SetFieldStr(741, "X"); SetFieldStr(733, "LZ"); }); },
       {"V35 2801 99003500", "V232A 2801 99023201"}},
      {"log book without a business percentage", [] { CarRow([] { SetFieldStr(741, "B"); }); },
       {"V1374 2801 99137400"}},
      {"no car rows", [] { ClearField(758); SetAmount(81, 500); }, {"V172A 2801 99017201"}},
      {"a row under its default name is checked as empty",
       [] { CarRow([] { SetFieldStr(710, "Worksheet No 1"); }); },
       {"V35 2801 99003500", "V35 2801 99003500", "V182A 2801 99018201", "V172A 2801 99017201"}},
  });
}

TEST_F(WorkExpenseScheduleChecksTest, MemosHoldingNothingToLodgeAreClearedByThePass) {
  EXPECT_EQ(Run([] { SetTable(1010, {"", "\r"}); }), std::vector<std::string>{"V182A 2801 99018201"});
  // Looks at the field as the pass left it, so it must stay ahead of the next Run.
  EXPECT_TRUE(IsNull(1010));
  EXPECT_EQ(Run([] { SetTable(1012, {"KEPT", "NO ~ TILDE"}); }), std::vector<std::string>{"V9 3001 99000900"});
  // A memo with text that is refused is reported but keeps its contents, unlike a blank one.
  EXPECT_FALSE(IsNull(1012));
  EXPECT_EQ(ValidationMessages.at(0), "V9     - Invalid Text field (D3 - WRE - Memo)");
}

TEST_F(WorkExpenseScheduleChecksTest, ExpenseTablesOfItemsD2ToD5) {
  // Self-education must equal its rows less field 1015: 600 - 251 = 349 and 600 - 1000 = -400 both
  // agree, so V247A stays away and V247B is about the reduction itself. The row marked E adds
  // nothing, which leaves the sum at 600. Evidence RR is reported twice, once for each letter.
  RunCases({
      {"evidence with a letter twice", [] { SetTable(449, {"", "T", "", "RR", "", "420"}); },
       {"V232B 2901 99023202", "V232B 2901 99023202"}},
      {"evidence with a letter outside the set", [] { SetTable(449, {"", "T", "", "RZ", "", "420"}); },
       {"V232B 2901 99023202"}},
      {"other travel without evidence information", [] { SetTable(449, {"", "O", "", "R", "", "420"}); },
       {"V233 2901 99023300"}},
      {"other travel with it", [] { SetTable(449, {"", "O", "", "RS", "", "420"}); }, {}},
      {"a travel category that is no code", [] { SetTable(449, {"", "Z", "", "R", "", "420"}); },
       {"V35 2901 99003500"}},
      {"an empty travel table", [] { ClearField(449); SetAmount(83, 120); }, {"V172B 2901 99017202"}},
      {"laundry without evidence", [] { SetTable(450, {"", "L", "", "", "", "150"}); },
       {"V182C 3001 99018203", "V242 3001 99024200"}},
      {"an excluded self-education row is not summed",
       [] { SetTable(564, {"", "MBA", "UNI", "F", "", "R", "", "", "600", "", "",  //
                           "", "MBA", "UNI", "F", "", "R", "", "E", "100", "", ""}); },
       {}},
      {"an s82A reduction of 251", [] { SetAmount(1015, 251); SetAmount(86, 349); }, {"V247B 3101 99024702"}},
      {"an s82A reduction of 1000", [] { SetAmount(1015, 1000); SetAmount(86, -400); },
       {"V7 3101 99000700", "V23 3101 99002300", "V247B 3101 99024702"}},
      {"self-education not matching its rows", [] { SetAmount(86, 650); }, {"V247A 3101 99024701"}},
      {"a tool claim without a business percentage", [] { SetTable(452, {"", "T", "", "", "I", "", "166", "", ""}); },
       {"V1543 3201 99154300"}},
      {"a business percentage with letters", [] { SetTable(452, {"", "U", "", "1O0", "R", "", "166", "", ""}); },
       {"V44 3201 99004400"}},
      {"other work expenses with cents", [] { SetTable(452, {"", "U", "", "100", "R", "", "166.40", "", ""}); },
       {"V23 3201 99002300", "V172E 3201 99017205"}},
  });
}

}  // namespace workexpenseschedulecheckstest_cpp
}  // namespace ovix
