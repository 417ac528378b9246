/*
 * Checks how a year is split into days liable for the surcharge and days free of it, and how
 * policy details from two tables are merged. Tests write incomes, spouse dates and cover periods
 * to the field store, call Run, and read the day counts and tick boxes back from other fields. In
 * these results 811 holds liable days with a spouse, 812 liable days without one, 814 the two
 * together, and 117 the exempt days that the tax estimate later uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/TaxEstimate.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "calc/SurchargeDays.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

class SurchargeDaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    SetFieldChecked(860);  // cover periods entered on the M2 screens
    SetFieldChecked(2);
  }
  void TearDown() override { FreeFieldStore(); }

  static void Cover(std::initializer_list<std::pair<const char*, const char*>> periods) {
    // The table is one flat list with six cells to a period, start and end date first, so a
    // missing cell would shift every later row. The store takes over the list.
    auto list = std::make_unique<StringList>();
    for (const auto& p : periods) {
      for (const char* cell : {p.first, p.second, "H", "MBF", "12345", ""}) list->push_back(cell);
    }
    SetFieldLst(972, std::move(list));
  }
  static void Run() {
    // Both steps run, in this order, before a test reads a result, because the checks cover the
    // liable days and the exempt days together.
    CalcSurchargeLiableDays();
    CalcSurchargeExemptDays();
  }

  testing::FixedClock clock_{static_cast<double>(dates::EncodeDate(2007, 8, 15))};
};

TEST_F(SurchargeDaysTest, SingleWithoutCoverForHalfTheYear) {
  SetFieldVal(96, 60000);
  Cover({{"01/01/2007", "30/06/2007"}});
  Run();
  // No spouse, so all 365 liable days are single days. The cover from 1 January to 30 June counts
  // both end dates: 181 days.
  EXPECT_EQ(GetFieldVal(812), 365);
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(814), 365);
  EXPECT_EQ(GetFieldVal(117), 181);
  EXPECT_TRUE(FieldChecked(924));
  EXPECT_FALSE(FieldChecked(925));
  EXPECT_TRUE(FieldChecked(119));
  EXPECT_FALSE(FieldChecked(120));
  // The estimate now charges the surcharge for the 184 days without cover.
  RunTaxEstimate();
  // 60,000 x 1% = 600 for a full year; 600 x 184 / 365 = 302.47.
  EXPECT_NEAR(GetFieldVal(666), 302.47L, 1e-9L);
}

TEST_F(SurchargeDaysTest, IncomeBelowThePensionerThresholdIsNeverLiable) {
  SetFieldVal(96, 20000);
  SetFieldVal(67, 5000);
  SetFieldStr(68, "A");
  Run();
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(812), 0);
  EXPECT_EQ(GetFieldVal(117), 365);
  EXPECT_TRUE(FieldChecked(925));  // no spouse period: the whole year is free
}

TEST_F(SurchargeDaysTest, FamilyThresholdGrowsWithChildren) {
  SetFieldVal(96, 60000);
  // The incomes are added: 105,000 is over the threshold. With 41,000 the sum is 101,000, just
  // under it, and the second run must replace the 365 already in 811.
  SetFieldVal(270, 45000);
  SetFieldChecked(266);
  SetFieldVal(118, 2);  // threshold 101,500
  Run();
  EXPECT_EQ(GetFieldVal(811), 365);
  SetFieldVal(270, 41000);
  Run();
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(117), 365);
}

TEST_F(SurchargeDaysTest, SpouseForPartOfTheYear) {
  SetFieldVal(96, 120000);
  // The spouse period covers 181 days and leaves 184 single days; 120,000 is liable in both.
  SetFieldStr(268, "01/01/2007");
  SetFieldStr(269, "30/06/2007");
  Run();
  EXPECT_EQ(GetFieldVal(811), 181);
  EXPECT_EQ(GetFieldVal(812), 184);
  EXPECT_EQ(GetFieldVal(814), 365);
  EXPECT_EQ(GetFieldVal(117), ZeroMarker);  // liable all year: 0 days, shown as an entered 0
}

TEST_F(SurchargeDaysTest, AReversedSpousePeriodOnFileCountsNoSpouseDay) {
  SetFieldVal(96, 120000);
  // Subtracting these dates as they stand would give a negative spouse period and so more than 365
  // single days.
  SetFieldStr(268, "30/06/2007");
  SetFieldStr(269, "01/07/2006");
  Run();
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(812), 365) << "never more days than the year has";
  EXPECT_EQ(GetFieldVal(814), 365);
}

TEST_F(SurchargeDaysTest, CoverBeyondTheYearCountsTheWholeYear) {
  SetFieldVal(96, 60000);
  // The first period is cut to the income year and fills it. The blank and the unreadable start
  // date must not push the total past 365.
  Cover({{"01/06/2006", "31/07/2007"}, {"", "31/07/2007"}, {"bad", "30/06/2007"}});
  Run();
  EXPECT_EQ(GetFieldVal(117), 365);
}

TEST_F(SurchargeDaysTest, NothingRunsWithWholeYearCoverOrWithoutCoverPeriods) {
  SetFieldVal(96, 60000);
  SetFieldChecked(585);
  Run();
  // Null, unlike 0, shows that the field was never written.
  EXPECT_TRUE(IsNull(812));
  EXPECT_TRUE(IsNull(117));
  SetFieldUnchecked(585);
  SetFieldUnchecked(860);
  Run();
  EXPECT_TRUE(IsNull(812));
}

TEST_F(SurchargeDaysTest, PolicyDetailsJoinBothTablesUpperCased) {
  auto t5 = std::make_unique<StringList>();
  for (int row = 0; row < 3; ++row) {
    // A T5 row has 13 cells. Only the ones the merge is checked on are filled: 2 the cover type, 3
    // the fund code, 4 the member number and 12 the name of a fund coded OTH.
    for (int cell = 0; cell < 13; ++cell) {
      std::string v;
      if (cell == 2) v = "h";
      if (cell == 3) v = row == 0 ? " oth " : "mbf";
      if (cell == 4) v = "member" + std::to_string(row) + "-with-a-long-number";
      if (cell == 12) v = "Other Fund Pty Ltd";
      t5->push_back(v);
    }
  }
  SetFieldLst(813, std::move(t5));
  SetFieldVal(106, 300);
  Cover({{"01/07/2006", "30/06/2007"}, {"01/07/2006", "30/06/2007"}, {"01/07/2006", "30/06/2007"}});
  BuildHealthInsurancePolicyDetails();
  // Three T5 and three M2 rows of five cells each give 30. The last cell of a row names its
  // source, so 4 is the end of the first T5 row and 29 the end of the last M2 row.
  EXPECT_EQ(GetFieldLst(973)->size(), 30u);
  EXPECT_EQ(GetFieldLst(973)->at(4), "T5");
  EXPECT_EQ(GetFieldLst(973)->at(29), "M2");
  const StringList& oth = *GetFieldLst(974);
  ASSERT_EQ(oth.size(), 2u);
  EXPECT_EQ(oth[0], "OTH");
  EXPECT_EQ(oth[1], "OTHER FUND PTY LTD");
  EXPECT_EQ(GetFieldStr(910), "OTH");
  // The member number is cut to 15 characters after upper-casing, and the fund code in 910 has
  // lost its surrounding blanks.
  EXPECT_EQ(GetFieldStr(911), "MEMBER0-WITH-A-");
  EXPECT_EQ(GetFieldStr(912), "H");
  EXPECT_EQ(GetFieldStr(913), "MBF");
  EXPECT_EQ(GetFieldStr(523), "MBF");
  EXPECT_EQ(GetFieldStr(525), "H");
  EXPECT_TRUE(IsNull(526));
  EXPECT_EQ(GetFieldStr(527), "See Attachments");
  EXPECT_TRUE(IsNull(528));
  // Without a refundable offset the T5 rows are left out.
  ClearField(106);
  BuildHealthInsurancePolicyDetails();
  EXPECT_EQ(GetFieldLst(973)->size(), 15u);
  EXPECT_TRUE(GetFieldLst(974)->empty());
  EXPECT_TRUE(IsNull(527));
}

}  // namespace
}  // namespace ovix
