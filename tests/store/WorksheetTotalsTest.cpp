/*
 * Checks how worksheet rows become label totals. A test fills working fields, saves them as
 * numbered rows, calls TotalWorksheet and reads the label fields it writes. Some totals also set
 * global flags or pass an amount on to other income. Working fields are shared between worksheets,
 * so the same number, such as 725, can mean different things in each. Rows pile up within a test
 * until the field that holds them is cleared.
 */
#include "store/WorksheetTotals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"

namespace ovix {
namespace worksheettotalstest_cpp {

using Fill = std::function<void()>;

class WorksheetTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetFileState();
  }
  void TearDown() override {
    ResetFileState();
    FreeFieldStore();
  }
  // Appends after the highest existing key, so a second call adds to earlier rows. The row is
  // loaded first, then filled, then saved, because the save takes what the working fields hold.
  // Field 710 gives each row some content whatever its fill does.
  static void Rows(int w, const std::vector<Fill>& rows) {
    for (const Fill& fill : rows) {
      const int key = WorksheetMaxRowKey(w) + 1;
      LoadWorksheetRow(w, key);
      SetFieldStr(710, "Row " + std::to_string(key));
      fill();
      SaveWorksheetRow(w, key);
    }
  }
};

TEST_F(WorksheetTotalsTest, TerminationPayments) {
  // 5% of 1000 + 10 is 50.50, cut to 50. In the three-row case 10.6 is cut to 10, then 10 + 10.6
  // to 20; cutting only at the end would give 21. The 300 goes to the non-qualifying total, not
  // the assessable one.
  struct Case {
    const char* what;
    std::vector<Fill> rows;
    Extended assessable, excessive, nonQualifying;
  };
  const Case cases[] = {
      {"a dependant's payment counts only its excessive component",
       {[] {
         SetFieldChecked(712);
         SetFieldVal(721, 100);
         SetFieldVal(725, 1000);
       }},
       0, 100, 0},
      {"five per cent of the concessional and pre-1983 parts, cut to whole dollars",
       {[] {
         SetFieldVal(725, 1000);
         SetFieldVal(726, 10);
       }},
       50, 0, 0},
      {"the running total is cut to whole dollars after every row",
       {[] { SetFieldVal(727, 10.6L); }, [] { SetFieldVal(728, 10.6L); }, [] { SetFieldVal(722, 300); }},
       20, 0, 300},
  };
  for (const Case& c : cases) {
    ClearField(753);
    Rows(2, c.rows);
    TotalWorksheet(2);
    EXPECT_EQ(GetFieldVal(61), c.assessable) << c.what;
    EXPECT_EQ(GetFieldVal(62), c.excessive) << c.what;
    EXPECT_EQ(GetFieldVal(550), c.nonQualifying) << c.what;
  }
  // The non-qualifying component reaches other income at once.
  EXPECT_EQ(GetFieldVal(205), 300);
  EXPECT_EQ(GetFieldStr(204), "Non Qualifiyng ETP component");
  EXPECT_TRUE(IsNull(722)) << "the working fields are emptied again";
}

TEST_F(WorksheetTotalsTest, RentalProperties) {
  // An entered zero must survive totalling as ZeroMarker and not turn into an empty field.
  Rows(4, {[] { SetFieldVal(717, ZeroMarker); }});
  TotalWorksheet(4);
  EXPECT_EQ(GetFieldVal(195), ZeroMarker) << "a gross rent typed as 0";
  EXPECT_EQ(GetFieldVal(199), ZeroMarker);
  // Joins the zero row above. Gross is 20000 + 500, other costs are 1000 + 200, and the net is
  // 20500 - 8000 - 2500 - 1200 = 8800.
  Rows(4, {[] {
    SetFieldVal(717, 20000);
    SetFieldVal(742, 500);
    SetFieldVal(728, 8000);  // interest
    SetFieldVal(734, 2500);  // capital works
    SetFieldVal(720, 1000);
    SetFieldVal(738, 200);
  }});
  TotalWorksheet(4);
  EXPECT_EQ(GetFieldVal(195), 20500);
  EXPECT_EQ(GetFieldVal(196), 8000);
  EXPECT_EQ(GetFieldVal(197), 2500);
  EXPECT_EQ(GetFieldVal(198), 1200);
  EXPECT_EQ(GetFieldVal(199), 8800);
  // A rental loss stays negative.
  ClearField(755);
  Rows(4, {[] {
    SetFieldVal(717, 1000);
    SetFieldVal(728, 3000);
  }});
  TotalWorksheet(4);
  EXPECT_EQ(GetFieldVal(199), -2000);
}

TEST_F(WorksheetTotalsTest, WorkDepreciationFeedsOtherIncomeAndTheD5Start) {
  SetFieldVal(951, 77);  // typed by the user while there are no assets
  // A row with only a category is no asset, so the typed 77 survives. Once a row has amounts, 300
  // + 40 = 340 replaces it.
  Rows(10, {[] { SetFieldStr(1116, "Other than motor vehicles"); }});
  TotalWorksheet(10);
  EXPECT_FALSE(WorkDepreciationAssetsPresent);
  EXPECT_EQ(GetFieldVal(951), 77);
  Rows(10, {[] {
    SetFieldVal(725, 300);
    SetFieldVal(720, 40);
    SetFieldVal(719, 150);
  }});
  TotalWorksheet(10);
  EXPECT_TRUE(WorkDepreciationAssetsPresent);
  EXPECT_EQ(GetFieldVal(929), 300);
  EXPECT_EQ(GetFieldVal(951), 340);
  EXPECT_EQ(GetFieldVal(549), 150);
  EXPECT_EQ(GetFieldStr(202), "Profit on sale of work related asset");
  EXPECT_EQ(GetFieldVal(203), 150);
}

TEST_F(WorksheetTotalsTest, BusinessAndRentalDepreciation) {
  // Worksheet 5 is filled but not totalled itself; its checked 726 is there for LowValuePoolInUse,
  // tested after totalling 12. Field 952 becomes 10 + 5: the third row counts without depreciation
  // of its own, because a row with some came before it.
  Rows(5, {[] { SetFieldChecked(726); }});
  Rows(12, {[] { SetFieldVal(1143, 99); },  // before the first row with depreciation: not added
            [] {
              SetFieldVal(725, 500);
              SetFieldVal(1143, 10);
              SetFieldVal(1147, 7);
            },
            [] { SetFieldVal(1143, 5); }});
  SetFieldVal(952, 1234);
  TotalWorksheet(12);
  EXPECT_TRUE(LowValuePoolInUse);
  EXPECT_TRUE(DepreciatingAssetsPresent);
  EXPECT_EQ(GetFieldVal(952), 15);
  EXPECT_EQ(GetFieldVal(1363), 7);
  EXPECT_EQ(GetFieldVal(929), 500);

  Rows(183, {[] {
               SetFieldStr(1116, "Buildings");
               SetFieldVal(725, 1000);
             },
             [] {
               SetFieldStr(1116, "Other than motor vehicles");
               SetFieldVal(725, 250);
             }});
  TotalWorksheet(183);
  EXPECT_EQ(GetFieldVal(2174), 1000);
  EXPECT_EQ(GetFieldVal(2173), 250);
  // The rental total replaces the 500 left by worksheet 12; the two are not added together.
  EXPECT_EQ(GetFieldVal(929), 1250);
  EXPECT_TRUE(RentDepreciationAssetsPresent);
}

// Whether the business assets hold depreciation, answered without totalling: as the
// totals answer it, whichever row holds the amount, and with nothing written.
TEST_F(WorksheetTotalsTest, BusinessAssetsHoldDepreciationAsTheTotalsFindIt) {
  const Fill none = [] { SetFieldVal(1143, 40); };
  struct Case {
    const char* what;
    std::vector<Fill> rows;
    bool holds;
  };
  const Case cases[] = {
      {"no asset", {}, false},
      {"assets without a decline in value", {none, none}, false},
      {"a decline in value typed as 0", {[] { SetFieldVal(725, ZeroMarker); }}, false},
      {"a loss is no decline in value", {[] { SetFieldVal(1121, -80); }}, false},
      {"the first asset's decline", {[] { SetFieldVal(725, 300); }, none, none}, true},
      {"only the last asset's decline", {none, none, [] { SetFieldVal(1103, 12); }}, true},
      {"a balancing adjustment in the middle", {none, [] { SetFieldVal(728, 5); }, none}, true},
  };
  for (const Case& c : cases) {
    ClearField(WorksheetFieldBase + 12);
    Rows(12, c.rows);
    // Order matters here: the dump is taken first and compared after the query, and the working
    // fields are checked before TotalWorksheet, which does write.
    const std::string before = WorksheetDumpText(12);
    EXPECT_EQ(WorksheetHoldsDepreciation(12), c.holds) << c.what;
    EXPECT_EQ(WorksheetDumpText(12), before) << c.what << ": the rows stay as they were";
    for (int f : {710, 725, 1103, 1143}) EXPECT_EQ(GetFieldType(f), dtNone) << c.what << ": field " << f;
    TotalWorksheet(12);
    EXPECT_EQ(DepreciatingAssetsPresent, c.holds) << c.what << ": as the totals find it";
  }
}

TEST_F(WorksheetTotalsTest, ProjectPools) {
  Rows(16, {[] {
    SetFieldVal(715, 600);
    SetFieldVal(718, 50);
    SetFieldVal(719, 25);
  }});
  TotalWorksheet(16);
  EXPECT_EQ(GetFieldVal(1304), 600);
  EXPECT_EQ(GetFieldVal(1375), 75);
  EXPECT_EQ(GetFieldStr(202), "Proceeds from D14");
  Rows(605, {[] { SetFieldVal(715, 40); }, [] { SetFieldVal(715, 2); }});
  TotalWorksheet(605);
  EXPECT_EQ(GetFieldVal(1234), 42);
  EXPECT_EQ(GetFieldVal(1667), 0);
  // A number that feeds nothing leaves the working fields empty.
  SetFieldVal(711, 5);
  // Totalling still clears the working fields when the worksheet has no label to fill.
  TotalWorksheet(3);
  EXPECT_TRUE(IsNull(711));
}

TEST_F(WorksheetTotalsTest, PoolClosingBalances) {
  struct Case {
    const char* what;
    bool sts;
    Extended closingPp, closingNpp, label361;
  };
  // STS closes at 800 - 300 = 500; outside STS it is 100 + 800 - 300 - 50 = 550. The opening side,
  // 1000 + 200, is the same for both.
  const Case cases[] = {
      // Opening 1000 + 200 (additions) - 0; closing: 1361 - 1365.
      {"STS taxpayer", true, 800 - 300, 0, 1200},
      // Closing from the depreciation label: 336 + 1361 - 1365 - the STS deductions.
      {"not in STS", false, 100 + 800 - 300 - 50, 0, 1200},
  };
  for (const Case& c : cases) {
    // A fresh store per case, because the calculation overwrites some of its own inputs, such as
    // 336 and 1342.
    FreeFieldStore();
    CreateFieldStore();
    SetFieldVal(952, 1000);
    SetFieldVal(1388, 200);
    SetFieldVal(1361, 800);
    SetFieldVal(1365, 300);
    SetFieldVal(336, 100);
    SetFieldVal(1379, 50);
    SetFieldVal(1342, 9);
    SetFieldVal(1359, ZeroMarker);
    StsTaxpayer = c.sts;
    CalcPoolClosingBalances();
    EXPECT_EQ(GetFieldVal(1367), 1200) << c.what;
    EXPECT_EQ(GetFieldVal(1369), c.closingPp) << c.what;
    EXPECT_EQ(GetFieldVal(1370), c.closingNpp) << c.what;
    EXPECT_EQ(GetFieldVal(361), c.label361) << c.what;
    // For STS the 50 from 1379 replaces both the 100 in 336 and the 9 in 1342; otherwise 1342 is
    // emptied.
    if (c.sts) {
      EXPECT_EQ(GetFieldVal(336), 50) << "STS deductions make up the depreciation label";
      EXPECT_EQ(GetFieldVal(1342), 50);
      EXPECT_TRUE(FieldIsZeroMarker(1359)) << "a zero entered stays an entered zero";
    } else {
      EXPECT_TRUE(IsNull(1342));
    }
  }
}

}  // namespace worksheettotalstest_cpp
}  // namespace ovix
