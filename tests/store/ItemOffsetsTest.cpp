/*
 * Checks tax offset calculations against amounts worked out by hand. The row functions take table
 * rows as text cells, write their results back into those cells and return an amount, while the
 * other calculations take plain amounts or flat lists of cells. Several cases sit on a limit or a
 * rounding edge, so a change of one dollar or one comparison shows up. The tests of the return's
 * medical total and of mature age work on numbered fields in a shared store, which they create
 * first and free at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/FieldStore.h"
#include "store/ItemOffsets.h"
#include "store/ReturnTotals.h"
#include "store/Utilities.h"

namespace ovix {
namespace {

using Row = std::vector<std::string>;

// A policy row: the dates, cover and fund, then G, gross premium, Medicare rebate,
// reduction, old scheme amount and share.
Row Policy(const char* start, const char* end, const char* cover, const char* fund, const char* g, const char* gross,
           const char* medicare, const char* reduction, const char* scheme, const char* share) {
  // The tests below find cells by position: 9 is the old scheme amount, 10 the share and 11 the
  // offset, left empty here because the calculation fills it. Adding or moving a cell shifts those
  // numbers.
  return {start, end, cover, fund, "12345", g, gross, medicare, reduction, scheme, share, "", ""};
}

TEST(ItemOffsetsTest, HealthInsuranceRowOffsets) {
  struct Case {
    const char* what;
    Row row;
    Extended offset;
    // Both are compared as exact text, padding included. An empty schemeCell means the case does
    // not check that cell, whereas an empty offsetCell is itself the expected result.
    std::string offsetCell, schemeCell;
  };
  const char *from = "01/07/2006", *to = "30/06/2007";
  // The reduction comes off after the 30%: 1,000 gives 300, less 100 is 200. Under the old scheme,
  // 400 typed for cover H is cut to 350 and the rebate of 20 leaves 330. For cover C the limit of
  // 450 is scaled by days: 1 January to 30 June is 181 days, so 181 * 450 / 365 gives 223.15.
  const Case cases[] = {
      {"no amount at all", Policy(from, to, "H", "MBP", "", "", "", "", "", "100"), 0, "", ""},
      {"G less the rebate, by share", Policy(from, to, "H", "MBP", "500", "", "0", "", "", "50"), 250, "  250.00", ""},
      {"30% of the gross premium less the reduction", Policy(from, to, "C", "MBP", "", "1000", "", "100", "", "100"),
       200, "  200.00", ""},
      {"G wins over a gross premium", Policy(from, to, "C", "MBP", "400", "1000", "", "", "", "100"), 400, "  400.00",
       ""},
      {"a negative offset is none", Policy(from, to, "H", "MBP", "100", "", "150", "", "", "100"), 0, "", ""},
      {"old scheme above its hospital limit", Policy(from, to, "H", "MBP", "", "", "20", "", "400", "100"), 330,
       "  330.00", "  350"},
      {"old scheme below its limit, smaller than G", Policy(from, to, "A", "MBP", "150", "", "", "", "80", "100"), 150,
       "  150.00", "80"},
      {"old scheme for half a year", Policy("01/01/2007", to, "C", "MBP", "", "", "", "", "400", "100"),
       181 * 450.0L / 365, "  223.15", "  223"},
      {"a cover outside A, H and C has no old scheme", Policy(from, to, "X", "MBP", "", "", "", "", "400", "100"), 0,
       "", "    0"},
      {"no end date: no offset", Policy(from, "", "H", "MBP", "500", "", "", "", "", "100"), 0, "", ""},
  };
  for (const Case& c : cases) {
    // The calculation writes into the row, so it works on a copy of the constant case.
    Row row = c.row;
    bool other = false;
    // The returned amount keeps more decimals than the cell shows (223.1507 against 223.15), hence
    // the tolerance.
    EXPECT_NEAR(static_cast<double>(WorkOutHealthInsuranceRow(row, other)), static_cast<double>(c.offset), 1e-9)
        << c.what;
    EXPECT_EQ(row[11], c.offsetCell) << c.what;
    if (!c.schemeCell.empty()) {
      EXPECT_EQ(row[9], c.schemeCell) << c.what;
    }
    EXPECT_FALSE(other) << c.what;
  }
}

// The second argument reports a dated row of the fund OTH; for the fund MBP the test above expects
// it to stay false.
TEST(ItemOffsetsTest, HealthInsuranceOtherFundAndTotal) {
  Row oth = Policy("01/07/2006", "30/06/2007", "H", " OTH", "100.50", "", "", "", "", "100");
  bool other = false;
  WorkOutHealthInsuranceRow(oth, other);
  EXPECT_TRUE(other) << "the fund identifier is trimmed";
  Row undated = Policy("", "", "H", "OTH", "100", "", "", "", "", "100");
  bool undatedOther = false;
  WorkOutHealthInsuranceRow(undated, undatedOther);
  EXPECT_FALSE(undatedOther) << "a row without its dates is not looked at";

  // The total goes to the nearest dollar, a half to the even one.
  const auto total = [](std::vector<const char*> offsets) {
    OffsetRows rows;
    for (const char* o : offsets) {
      Row row(13);
      row[11] = o;
      rows.push_back(row);
    }
    return HealthInsuranceTotal(rows);
  };
  EXPECT_EQ(total({"  100.50"}), 100);
  EXPECT_EQ(total({"  101.50"}), 102);
  // Text that is not a number adds nothing to the total: 50.25 + 50.25 = 100.50, which goes to
  // 100.
  EXPECT_EQ(total({"   50.25", "   50.25", "junk"}), 100);
  EXPECT_EQ(total({}), 0);
}

TEST(ItemOffsetsTest, MedicalExpensesOffsetAboveTheThreshold) {
  struct Case {
    Extended net, offset;
  };
  // The offset is 20% of what exceeds 1,500, in whole dollars: 1,512 gives 2.40 and so 2, 1,513
  // gives 2.60 and so 3, and 1,522.50 gives 4.50, which goes to 4.
  for (const Case& c : {Case{0, 0}, Case{1400, 0}, Case{1500, 0}, Case{1510, 2}, Case{1512, 2}, Case{1513, 3},
                        Case{1522.5L, 4}, Case{11500, 2000}}) {
    EXPECT_EQ(MedicalExpensesOffset(c.net), c.offset) << static_cast<double>(c.net);
  }
}

TEST(ItemOffsetsTest, MedicalExpenseRowsCountOnlyDescribedRows) {
  OffsetRows rows = {{"Dentist", "1200", "200", ""},
                     {"", "500", "", "  500"},  // typed before its description: no net
                     {"Optometrist", "100", "160", ""},
                     {"Surgery", "800.40", "", ""}};
  EXPECT_EQ(WorkOutMedicalExpenseRows(rows), 1000 - 60 + 800);
  EXPECT_EQ(rows[0][3], "    1000");
  // The net left over from before is wiped, so a row without a description cannot show an amount
  // that the total leaves out.
  EXPECT_EQ(rows[1][3], "");
  EXPECT_EQ(rows[2][3], "     -60") << "a refund above the gross amount lowers the total";
  EXPECT_EQ(rows[3][3], "     800");
}

TEST(ItemOffsetsTest, TheReturnsTotalOfMedicalExpensesUsesTheSameOffset) {
  CreateFieldStore();
  // The field holds the table as one flat list, four cells to a row in the same order as the rows
  // above. Net expenses are 2,800 - 200 = 2,600, and 20% of the 1,100 over the threshold is 220.
  SetFieldLst(500, std::make_unique<StringList>(StringList{"Dentist", "2800", "200", ""}));
  TotalMedicalExpensesTable();
  EXPECT_EQ(GetFieldVal(221), MedicalExpensesOffset(2600));
  EXPECT_EQ(GetFieldVal(221), 220);
  FreeFieldStore();
}

TEST(ItemOffsetsTest, SpouseContributionsOffset) {
  struct Case {
    Extended income, contributions, offset;
  };
  // The contributions that count stop at 3,000, and that ceiling falls by a dollar for each dollar
  // of income over 10,800. It reaches nothing at 13,800 and must not turn negative at 13,801.
  const Case cases[] = {
      {10800, 5000, 540}, {10800, 2999, 540},  // 539.82 to the nearest dollar
      {12000, 5000, 324},                      // 3,000 - 1,200 = 1,800 at 18%
      {12000, 1000, 180}, {13800, 5000, 0},  {13801, 5000, 0},
      {0.0011L, 1000, 180},                    // an entered zero
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpouseContributionsOffset(c.income, c.contributions), c.offset)
        << static_cast<double>(c.income) << " " << static_cast<double>(c.contributions);
  }
}

TEST(ItemOffsetsTest, DependentRelativesOffset) {
  struct Case {
    const char* what;
    // Flat lists: a dependant takes four cells (name, kind, separate net income, days) and a share
    // row three (name and two shares, the first being the one applied).
    std::vector<std::string> dependants, shares;
    bool shared;
    Extended offset;
  };
  // The income cases fit a cut of 1 for each full 4 over 282: 285 is 3 over and cuts nothing, 286
  // cuts 1, and 6,238 is 5,956 over, which cuts all 1,489. Share rows are matched by name whatever
  // the case of the letters, and half of 1,489, 744.50, is expected as 745.
  const Case cases[] = {
      {"a parent all year", {"MUM", "P", "0", "365"}, {}, false, 1489},
      {"an invalid relative for 73 days", {"SIS", "I", "0", "73"}, {}, false, 149},
      {"separate net income of 285", {"MUM", "P", "285", "365"}, {}, false, 1489},
      {"separate net income of 286", {"MUM", "P", "286", "365"}, {}, false, 1488},
      {"separate net income of 6,238", {"MUM", "P", "6238", "365"}, {}, false, 0},
      {"400 days count as 365", {"MUM", "P", "0", "400"}, {}, false, 1489},
      {"no days", {"MUM", "P", "0", ""}, {}, false, 0},
      {"a row without a name", {"", "P", "0", "365"}, {}, false, 0},
      {"half shares", {"MUM", "P", "0", "365"}, {"Mum", "50", "50"}, true, 745},
      {"shares of nothing", {"MUM", "P", "0", "365"}, {"MUM", "0", "0"}, true, 1489},
      {"shares not asked for", {"MUM", "P", "0", "365"}, {"MUM", "50", "50"}, false, 1489},
      {"no share row for the dependant", {"MUM", "P", "0", "365"}, {"DAD", "25", "75"}, true, 1489},
      {"the second share row", {"MUM", "P", "0", "365", "DAD", "P", "0", "365"}, {"MUM", "100", "0", "DAD", "25", "75"},
       true, 1489 + 372},
      {"amounts added before rounding", {"A", "I", "0", "1", "B", "I", "0", "1"}, {}, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DependentRelativesOffset(c.dependants, c.shares, c.shared), c.offset) << c.what;
  }
}

TEST(ItemOffsetsTest, InfrastructureInterestOffset) {
  EXPECT_EQ(InfrastructureInterestOffset(1001), 300);
  EXPECT_EQ(InfrastructureInterestOffset(1010), 303);
  EXPECT_EQ(InfrastructureInterestOffset(5), 2) << "1.50 goes to the even dollar";
  EXPECT_EQ(InfrastructureInterestOffset(0), 0);
}

TEST(ItemOffsetsTest, MatureAgeEligibilityNeedsADateOfBirth) {
  CreateFieldStore();
  struct Case {
    const char* birth;
    Extended income;
    bool eligible, knownAge;
  };
  // Income has to be below 63,000, and 50 cents is too little. An impossible date such as
  // 31/02/1950 counts as no date, so the age is unknown rather than too low.
  const Case cases[] = {
      {"01/01/1950", 30000, true, true},   {"01/01/1950", 62999, true, true}, {"01/01/1950", 63000, false, true},
      {"01/01/1950", 0.5L, false, true},   {"01/07/1952", 30000, false, true},  // 54 on 30 June 2007
      {"", 30000, false, false},           {"31/02/1950", 30000, false, false},
      {"someday", 30000, false, false},
  };
  for (const Case& c : cases) {
    // Clearing also removes the tick in field 2, so it is set again for each case.
    ClearAllFields();
    SetFieldChecked(2);
    SetFieldStr(27, c.birth);
    SetFieldVal(2051, c.income);
    EXPECT_EQ(MatureAgeOffsetEligible(), c.eligible) << c.birth << " " << static_cast<double>(c.income);
    EXPECT_EQ(KnownAgeAtEndOfYear().has_value(), c.knownAge) << c.birth;
  }
  FreeFieldStore();
}

}  // namespace
}  // namespace ovix
