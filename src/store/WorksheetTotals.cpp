/*
 * Turns saved worksheet rows into the total fields of the return. TotalWorksheet picks a routine
 * by worksheet number; the routines load the rows one after another into the shared working
 * fields, add up what they find and write the sums to fields outside that range. Because a row
 * load overwrites the working fields, they are emptied before and after a run.
 * CalcPoolClosingBalances works from fields rather than rows, and among its inputs are the pool
 * totals that the run for worksheet 12 writes, so that run has to come first for the balances to
 * be current.
 */
#include "store/WorksheetTotals.h"

#include <initializer_list>

#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/PrintLists.h"
#include "store/ReturnTotals.h"
#include "store/Worksheets.h"

namespace ovix {

namespace worksheettotals_cpp {

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

// Runs fn with each saved row of worksheet w in the working fields.
template <typename Fn>
void ForEachRow(int w, Fn fn) {
  ForEachWorksheetRow(w, [&fn](int) { fn(); });
}

void Zero(std::initializer_list<int> fields) {
  for (int f : fields) SetFieldVal(f, 0);
}

// A row of a depreciation worksheet that holds an amount of decline in value.
bool HoldsDepreciation(bool raw) {
  // One field above zero decides the answer; zero and negative amounts do not count. The flag
  // picks the reader, so that a caller tests the fields the way its own totals read them.
  for (int f : {719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103}) {
    if ((raw ? Raw(f) : Amt(f)) > 0) return true;
  }
  return false;
}

// Field += value, and the zero marker when the sum is empty while the value holds data.
void AddKeepingMarker(int total, int from) {
  SetFieldVal(total, Amt(total) + Amt(from));
  // The test comes after the sum is written: a row holding a marked zero on an empty total gives 0
  // + 0, which reads as empty, and only then is the marker set. A total that is already non-zero
  // is left alone.
  if (IsNull(total) && IsNotNull(from)) SetFieldVal(total, ZeroMarker);
}

void TerminationPayments() {
  // The sums are kept in locals and written once after the last row, so a worksheet without rows
  // sets all six fields to 0.
  Extended excessive = 0, withheld = 0, employerExcessive = 0, nonQualifying = 0, assessable = 0,
           employerAssessable = 0;
  ForEachRow(2, [&] {
    const bool employer = FieldChecked(715);
    excessive += Amt(721);
    withheld += Amt(714);
    if (employer) employerExcessive += Amt(721);
    // This leaves the lambda for the current row only. The excessive and withheld amounts above
    // are already counted; the non-qualifying and assessable ones are not.
    if (FieldChecked(712)) return;  // paid to a dependant of the deceased
    nonQualifying += Amt(722);
    const Extended part = 0.05L * Amt(725) + 0.05L * Amt(726) + Amt(727) + Amt(728);
    // Cents are cut from the running sum at each row, not once at the end. Two rows with 1010 in
    // 725 add 50.5 each: 50.5 becomes 50, then 100.5 becomes 100, where one cut at the end would
    // give 101.
    assessable = static_cast<Extended>(Trunc(assessable + part));
    if (employer) employerAssessable = static_cast<Extended>(Trunc(employerAssessable + part));
  });
  SetFieldVal(61, assessable);
  SetFieldVal(62, excessive);
  SetFieldVal(63, withheld);
  SetFieldVal(2126, employerAssessable);
  SetFieldVal(2127, employerExcessive);
  SetFieldVal(550, nonQualifying);
  TotalOtherIncome();
}

void RentalProperties() {
  Zero({195, 196, 197, 198, 199});
  ForEachRow(4, [] {
    // The subtotals 743, 719, 739 and 740 are set in the loaded copy of the row, which is not
    // saved back; they serve the sums below.
    SetFieldVal(743, Amt(718) + Amt(742));
    SetFieldVal(719, Amt(717) + Amt(743));
    if (IsNotNull(717) && IsNull(719)) SetFieldVal(719, ZeroMarker);
    Extended expenses = 0, other = 0;
    for (int f = 720; f <= 738; ++f) {
      expenses += Amt(f);
      // 728 and 734 have totals of their own (196 and 197), so they are left out of the remainder.
      // With 300 in 720, 1000 in 728 and 200 in 734, 739 becomes 1500 but only 300 goes to 198.
      if (f != 728 && f != 734) other += Raw(f);
    }
    SetFieldVal(739, expenses);
    SetFieldVal(740, Raw(719) - Raw(739));
    if (Amt(719) > 0 && Raw(740) == 0) SetFieldVal(740, ZeroMarker);
    AddKeepingMarker(195, 719);
    AddKeepingMarker(196, 728);
    AddKeepingMarker(197, 734);
    SetFieldVal(198, Raw(198) + other);
    // Worked out again from the running totals on each row, so the value after the last row is the
    // net of all of them.
    SetFieldVal(199, Amt(195) - (Amt(196) + Amt(197) + Amt(198)), true);
    if (IsNotNull(195) && IsNull(199)) SetFieldVal(199, ZeroMarker);
  });
}

void WorkDepreciation() {
  Zero({927, 928, 929});
  WorkDepreciationAssetsPresent = false;
  Extended decline = 0;
  ForEachRow(10, [&] {
    SetFieldVal(927, Raw(927) + Raw(719));
    SetFieldVal(928, Raw(928) + Raw(720));
    decline += Raw(725);
    SetFieldVal(929, decline);
    SetFieldVal(549, Raw(927));
    // The profit on the sale of a work asset is other income.
    TotalOtherIncome();
    if (!WorkDepreciationAssetsPresent) WorkDepreciationAssetsPresent = HoldsDepreciation(true);
    // 927 to 929 are running totals, so the first row that qualifies also brings in the amounts of
    // the rows before it.
    if (WorkDepreciationAssetsPresent) SetFieldVal(951, Raw(929) + Raw(928));
  });
}

void BusinessDepreciation() {
  LowValuePoolInUse = false;
  if (WorksheetHasRows(5)) {
    LoadWorksheetRow(5, 1);
    LowValuePoolInUse = FieldChecked(726);
    // Saving puts the row back unchanged in its place and also empties the working fields and the
    // current row numbers.
    SaveWorksheetRow(5, 1);
  }
  DepreciatingAssetsPresent = false;
  Zero({927, 928, 929});
  // Without rows in worksheet 12 these pool fields keep what they hold.
  if (WorksheetHasRows(12)) Zero({952, 953, 1363, 1364, 1365, 1366});
  Extended decline = 0;
  ForEachRow(12, [&] {
    SetFieldVal(927, Raw(927) + Raw(719));
    SetFieldVal(928, Raw(928) + Raw(720));
    decline += Raw(725);
    SetFieldVal(929, decline);
    if (!DepreciatingAssetsPresent) DepreciatingAssetsPresent = HoldsDepreciation(false);
    if (!DepreciatingAssetsPresent) return;
    for (auto [total, from] : {std::pair{952, 1143}, {953, 1144}, {1365, 1145}, {1366, 1146}, {1363, 1147},
                               {1364, 1148}})
      SetFieldVal(total, Raw(total) + Raw(from));
  });
}

void RentalDepreciation(int w) {
  Zero({927, 928, 929, 2173, 2174});
  RentDepreciationAssetsPresent = false;
  Extended decline = 0;
  ForEachRow(w, [&] {
    SetFieldVal(927, Raw(927) + Raw(719));
    SetFieldVal(928, Raw(928) + Raw(720));
    decline += Raw(725);
    SetFieldVal(929, decline);
    // Only the exact text "Buildings" selects 2174; any other text, or none, counts towards 2173.
    const int building = GetFieldStr(1116) == "Buildings" ? 2174 : 2173;
    SetFieldVal(building, Raw(building) + Raw(725));
    if (!RentDepreciationAssetsPresent) RentDepreciationAssetsPresent = HoldsDepreciation(true);
  });
}

// A project pool: the deduction (715) and the amounts that are income (718 + 719).
void ProjectPool(int w, int deductionField, int incomeField) {
  ClearField(deductionField);
  if (w == 16) ClearField(incomeField);
  Extended deduction = 0, income = 0;
  ForEachRow(w, [&] {
    deduction += Amt(715);
    income += Amt(718) + Amt(719);
  });
  SetFieldVal(deductionField, deduction);
  SetFieldVal(incomeField, income);
}

}  // namespace worksheettotals_cpp

void TotalWorksheet(int w) {
  using namespace worksheettotals_cpp;
  ResetWorkingFields();
  if (w == 2) {
    TerminationPayments();
  } else if (w == 4) {
    RentalProperties();
  } else if (w == 10) {
    WorkDepreciation();
  } else if (w == 12) {
    BusinessDepreciation();
  } else if (w >= 180 && w <= 199) {
    RentalDepreciation(w);
  } else if (w == 16) {
    ProjectPool(16, 1304, 1375);
    // The last pool row is still loaded at this point, so it is cleared before other income is
    // totalled.
    ResetWorkingFields();
    TotalOtherIncome();
  } else if (w == 602) {
    ProjectPool(602, 1233, 1666);
  } else if (w == 605) {
    ProjectPool(605, 1234, 1667);
  } else if (w == 799) {
    TotalTrustDistributions();
  } else if (w == 1486) {
    BuildUPPScheduleText();
  }
  ResetWorkingFields();
}

bool WorksheetHoldsDepreciation(int w) {
  // The rows are read until one holds an amount: the first row of a worksheet of
  // thousands of assets answers as well as all of them.
  const TWorksheetRows rows(WorksheetEntries(w));
  bool holds = false;
  for (int key = 1; key <= rows.MaxRowKey() && !holds; ++key) {
    rows.LoadListRow(key);
    holds = worksheettotals_cpp::HoldsDepreciation(false);
  }
  ResetWorkingFields();
  return holds;
}

void CalcPoolClosingBalances() {
  using worksheettotals_cpp::Amt;
  using worksheettotals_cpp::Raw;
  const Extended opening = Amt(952) + Amt(1388) + Amt(1458) + Amt(1454) + Amt(1456) - Amt(1359);
  const Extended openingNpp = Amt(953) + Amt(1389) + Amt(1459) + Amt(1455) + Amt(1457) - Amt(1360);
  if (StsTaxpayer) {
    // The profits and losses on disposal (1359 to 1362) stay as typed: a 0 typed there is the
    // zero marker, which their boxes show as 0; written back as a plain 0 it would show as an
    // empty box and read as no answer.
    SetFieldVal(336, Amt(1363) + Amt(1377) + Amt(1383) + Amt(1379) + Amt(1381));
    SetFieldVal(337, Amt(1364) + Amt(1378) + Amt(1384) + Amt(1380) + Amt(1382));
    SetFieldVal(1367, opening);
    SetFieldVal(1368, openingNpp);
    SetFieldVal(1369, Amt(1361) - Amt(1365));
    SetFieldVal(1370, Amt(1362) - Amt(1366));
    SetFieldVal(1342, Raw(1379) + Raw(1380));
    SetFieldVal(1343, Raw(1381) + Raw(1382));
    SetFieldVal(1344, Raw(1383) + Raw(1384));
  } else {
    SetFieldVal(1367, opening);
    SetFieldVal(1368, openingNpp);
    // Here 336 is an input, while the branch above derives it from the same five fields. With 336
    // = 150, 1363 = 100, 1377 = 50, 1361 = 20, 1365 = 10 and the rest 0, the result is 150 + 20 -
    // 10 - 50 - 100 = 10, the same as 20 - 10 above; only a difference between 336 and its five
    // parts moves the balance.
    SetFieldVal(1369, Amt(336) + Amt(1361) - Amt(1365) - Amt(1379) - Amt(1381) - Amt(1383) - Amt(1377) - Amt(1363));
    SetFieldVal(1370, Amt(337) + Amt(1362) - Amt(1366) - Amt(1380) - Amt(1382) - Amt(1384) - Amt(1378) - Amt(1364));
    for (int f : {1342, 1343, 1344}) ClearField(f);
  }
  // These labels read 1367 to 1370, so they must follow both branches.
  SetFieldVal(361, Raw(1367) + Raw(1371));
  SetFieldVal(362, Raw(1368) + Raw(1372));
  SetFieldVal(374, Raw(1369) + Raw(1373));
  SetFieldVal(375, Raw(1370) + Raw(1374));
}

}  // namespace ovix
