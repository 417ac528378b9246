/*
 * Tests the decision whether a return needs the capital allowances schedule, and the building of
 * that schedule from the asset worksheets. The decision is asked over an otherwise empty field
 * store with amounts just at or over the limits. The building reads asset rows from worksheets 11
 * and 12 and project pools from 16, fills the totals 1345, 370, 1346 and 371, and saves a row in
 * worksheet 13 when a rule asks for one. The field store is global, so each table case frees and
 * recreates it before filling in its own data.
 */
#include "checking/CapitalAllowancesSchedule.h"

#include <gtest/gtest.h>

#include <functional>

#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalallowancesscheduletest_cpp {

class CapitalAllowancesScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

void AddScheduleRow() {
  ResetWorkingFields();
  SetFieldVal(711, 100);
  SaveWorksheetRow(13, 1);
}

TEST_F(CapitalAllowancesScheduleTest, RequiredByTheFourRules) {
  // The limits are exclusive: 15,000 in 338 asks for nothing and 15,001 does. An election (1082 as
  // Y or 1440 as N) switches the amount rules off, yet a schedule row that is already there makes
  // the answer true in spite of it.
  const struct {
    const char* name;
    std::function<void()> fill;
    bool required;
  } cases[] = {
      {"nothing", [] {}, false},
      {"depreciation over 15000", [] { SetFieldVal(338, 15001); }, true},
      {"depreciation of 15000", [] { SetFieldVal(338, 15000); }, false},
      {"depreciation coded S", [] { SetFieldVal(338, 15001); SetFieldStr(2009, "S"); }, false},
      {"depreciation after an STS election", [] { SetFieldVal(338, 15001); SetFieldStr(1082, "Y"); }, false},
      {"large intangible assets", [] { SetFieldVal(1345, 75001); }, true},
      {"large other assets", [] { SetFieldVal(370, 75001); }, true},
      {"project pool over 1000", [] { SetFieldVal(1235, 1001); }, true},
      {"project pool under an election", [] { SetFieldVal(1235, 1001); SetFieldStr(1440, "N"); }, false},
      {"election with schedule rows", [] { SetFieldStr(1440, "N"); AddScheduleRow(); }, true},
      {"election without schedule rows", [] { SetFieldStr(1082, "Y"); }, false},
      // Asking whether the schedule is required is not asking whether it is missing.
      {"depreciation over 15000 with the schedule there", [] { SetFieldVal(338, 15001); AddScheduleRow(); }, true},
  };
  for (const auto& c : cases) {
    // Replaces the store that SetUp or the previous case made; TearDown frees the last one.
    FreeFieldStore();
    CreateFieldStore();
    c.fill();
    EXPECT_EQ(CapitalAllowancesScheduleRequired(), c.required) << c.name;
    // The flag must read true after each call. The loop does not reset the rule engine, so a flag
    // left off would carry over into the next case.
    EXPECT_TRUE(EnsureRuleEngine().CheckSchedulePresent) << c.name;
  }
}

using Fill = std::function<void()>;

// Field numbers mean something else in an asset row than in the schedule row: 711 is the date of
// acquisition here and an amount there, and 717 and 718 hold the date and value of a disposal.
void Asset(int w, const char* type, const char* acquired, Extended cost, const Fill& more = [] {}) {
  // The key after the highest one appends, so one case can add several assets to the same
  // worksheet.
  const int key = WorksheetMaxRowKey(w) + 1;
  LoadWorksheetRow(w, key);
  SetFieldStr(1116, type);
  SetFieldStr(711, acquired);
  SetFieldVal(746, cost);
  SetFieldVal(725, 1);  // some decline in value: the business has depreciating assets
  // Runs after the defaults, so a case can replace them, as the 800 and 2500 put in 725 further
  // down do.
  more();
  SaveWorksheetRow(w, key);
}

TEST_F(CapitalAllowancesScheduleTest, LabelsFromTheAssetsOfTheYear) {
  struct Case {
    const char* what;
    Fill assets;
    // Expected values of 1345, 370, 1346 and 371, in that order: costs of intangible and other
    // assets acquired in the year, then disposals of intangible and other assets.
    Extended p15, p16, p17, p18;
  };
  const Case cases[] = {
      {"first day of the year, below 1000", [] { Asset(12, "Other than motor vehicles", "01/07/2006", 999); }, 0, 999,
       0, 0},
      {"the day before the year", [] { Asset(12, "Other than motor vehicles", "30/06/2006", 999); }, 0, 0, 0, 0},
      {"last day of the year", [] { Asset(11, "Motor vehicles", "30/06/2007", 30000); }, 0, 30000, 0, 0},
      {"an intangible asset", [] { Asset(12, "Intangible depreciating asset", "15/03/2007", 5000); }, 5000, 0, 0, 0},
      {"a date that is not a date", [] { Asset(12, "Other than motor vehicles", "31/02/2007", 500); }, 0, 0, 0, 0},
      {"an unknown asset type", [] { Asset(12, "Boats", "01/08/2006", 500); }, 0, 0, 0, 0},
      {"disposals of the year",
       [] {
         // Only two of the three disposals count: 70 goes to 1346 and the motor vehicle's 8000 to
         // 371, while the 900 for buildings appears in neither.
         Asset(12, "Intangible depreciating asset", "", 0, [] {
           SetFieldStr(717, "01/01/2007");
           SetFieldVal(718, 70);
         });
         Asset(12, "Buildings", "", 0, [] {
           SetFieldStr(717, "01/01/2007");
           SetFieldVal(718, 900);
         });
         Asset(11, "Motor vehicles", "", 0, [] {
           SetFieldStr(717, "01/01/2007");
           SetFieldVal(718, 8000);
         });
       },
       0, 0, 70, 8000},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    ResetFileState();
    c.assets();
    SetFieldVal(163, 5000);  // business income
    DepreciatingAssetsPresent = true;
    BuildCapitalAllowancesSchedule();
    EXPECT_EQ(GetFieldVal(1345), c.p15) << c.what;
    EXPECT_EQ(GetFieldVal(370), c.p16) << c.what;
    EXPECT_EQ(GetFieldVal(1346), c.p17) << c.what;
    EXPECT_EQ(GetFieldVal(371), c.p18) << c.what;
    EXPECT_TRUE(IsNull(764)) << c.what << ": no rule asks for the schedule";
  }
}

TEST_F(CapitalAllowancesScheduleTest, ScheduleRowWhenTheRulesAskForIt) {
  ResetFileState();
  // The 500 ends up in 711, and also in 716 because 1127 marks this asset as self-assessed. The
  // 4000 and 10000 below add up to the 14000 in 712.
  Asset(11, "Other than motor vehicles", "01/07/2006", 500, [] { SetFieldChecked(1127); });
  Asset(12, "Other than motor vehicles", "01/09/2006", 4000, [] {
    SetFieldVal(725, 800);
    SetFieldChecked(745);
    SetFieldVal(726, 3200.7L);
  });
  Asset(12, "Buildings", "01/09/2006", 10000, [] { SetFieldVal(725, 2500); });
  // One project pool row, which the schedule shows as a count of 1 in 737 and as 300 in 739.
  LoadWorksheetRow(16, 1);
  SetFieldVal(720, 300);
  SaveWorksheetRow(16, 1);
  SetFieldVal(338, 20000);  // rule V1658A holds
  SetFieldVal(163, 1);
  DepreciatingAssetsPresent = true;
  BuildCapitalAllowancesSchedule();
  ASSERT_TRUE(WorksheetHasRows(13));
  LoadWorksheetRow(13, 1);
  EXPECT_EQ(GetFieldStr(710), "Capital allowances schedule 2007");
  EXPECT_EQ(GetFieldVal(711), 500);
  // The other cost was a zero entered after worksheet 11; the marker stays under the sum.
  EXPECT_EQ(FieldAsText(712), "14000");
  EXPECT_EQ(GetFieldVal(713), ZeroMarker) << "the motor vehicle cost shows a zero entered after worksheet 11";
  EXPECT_TRUE(FieldChecked(715));  // a self-assessed effective life
  EXPECT_FALSE(FieldChecked(714));
  EXPECT_EQ(GetFieldVal(716), 500);
  EXPECT_EQ(GetFieldVal(720), 800) << "prime cost deductions, buildings left out";
  // The cents of 3200.7 are cut off; rounding would have given 3201.
  EXPECT_EQ(GetFieldVal(722), 3200);
  EXPECT_TRUE(FieldChecked(730));
  EXPECT_EQ(GetFieldVal(737), 1);
  EXPECT_EQ(GetFieldVal(739), 300);
  // The schedule row was loaded for the checks above, so the working fields are cleared before
  // building again.
  ResetWorkingFields();
  // None of the rules holding removes the schedule.
  SetFieldVal(338, 100);
  // The second build has to take out the row that the first one saved: depreciation is now 100,
  // and the assets cost 14,500 in all, far below 75,000.
  BuildCapitalAllowancesSchedule();
  EXPECT_TRUE(IsNull(764));
}

}  // namespace capitalallowancesscheduletest_cpp
}  // namespace ovix
