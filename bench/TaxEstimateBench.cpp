/*
 * Times the full tax estimate on one filled return, the same estimate as a worksheet grows, and
 * TaxOnIncome alone. The estimate runs read and write the global field store, so both of those
 * benchmarks create the store, reset the worksheet state, build the scales and fill the return
 * before the loop, and free the store after it. Only the loop is timed, and a later pass works on
 * the fields as the pass before left them.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "calc/TaxEstimate.h"
#include "calc/TaxScales.h"
#include "calc/TaxServices.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace taxestimatebench_cpp {

using namespace ovix;

// A full return: salary, allowances, a pension, a termination payment, foreign income,
// a spouse and children, HELP and SFSS debts, offsets, credits and a baby bonus claim.
void FillFullReturn(int etpRows = 3) {
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(6, "Mr");
  SetFieldStr(7, "Citizen");
  SetFieldStr(8, "John");
  SetFieldStr(27, "15/03/1950");
  SetFieldVal(96, 98765.43L);
  SetFieldVal(65, 3000);
  SetFieldVal(67, 2000);
  SetFieldStr(68, "A");
  SetFieldVal(72, 21000);
  SetFieldVal(206, 150);
  SetFieldVal(74, 40);
  SetFieldVal(77, 1200);
  SetFieldVal(158, 300);
  SetFieldVal(99, 800);
  SetFieldVal(106, 450);
  SetFieldVal(109, 120);
  SetFieldVal(113, 2);
  SetFieldChecked(266);
  SetFieldStr(262, "Citizen");
  SetFieldStr(265, "01/05/1952");
  SetFieldVal(270, 18000);
  SetFieldVal(117, 120);
  SetFieldVal(126, 2500);
  SetFieldVal(199, -1500);
  SetFieldVal(191, 5000);
  SetFieldVal(90, 700);
  SetFieldVal(186, 1500);
  SetFieldVal(1318, 4000);
  SetFieldVal(1421, 600);
  SetFieldVal(1319, 1000);
  SetFieldVal(1423, 100);
  SetFieldVal(544, 12000);
  SetFieldVal(824, 3000);
  SetFieldVal(2073, 1500);
  SetFieldVal(200, 500);
  SetFieldStr(201, "A");
  SetFieldVal(58, 2000);
  SetFieldVal(61, 40000);
  SetFieldVal(1098, 10000);
  for (int key = 1; key <= etpRows; ++key) {
    // The working fields are one shared set that SaveWorksheetRow stores as a row, so they are
    // cleared first to keep another row's values out.
    ResetWorkingFields();
    SetFieldStr(713, key == 1 ? "01/09/2006" : "15/02/2007");
    SetFieldVal(725, 500);
    SetFieldVal(727, 3000);
    SetFieldVal(728, 10000);
    SaveWorksheetRow(2, key);
  }
  ResetWorkingFields();
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Jane");
  SetFieldStr(714, "10/03/2002");
  SetFieldStr(719, "2002");
  SetFieldVal(721, 60000);
  SetFieldVal(722, 13000);
  SaveWorksheetRow(18, 1);
  // Without this the child's values would still be in the working fields when the estimate starts.
  ResetWorkingFields();
}

void BM_RunTaxEstimateFullReturn(benchmark::State& state) {
  CreateFieldStore();
  ResetWorksheetState();
  BuildTaxScales();
  FillFullReturn();
  for (auto _ : state) {
    RunTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  FreeFieldStore();
}
BENCHMARK(BM_RunTaxEstimateFullReturn);

// Growth with the termination payment worksheet: n rows.
void BM_RunTaxEstimateEtpRows(benchmark::State& state) {
  CreateFieldStore();
  ResetWorksheetState();
  BuildTaxScales();
  // Only worksheet 2 grows; the rest of the return stays the same, so differences in time come
  // from its rows.
  FillFullReturn(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RunTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  FreeFieldStore();
}
BENCHMARK(BM_RunTaxEstimateEtpRows)->Arg(5)->Arg(50)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_TaxOnIncome(benchmark::State& state) {
  BuildTaxScales();
  double income = 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TaxOnIncome(2007, true, false, income, 4500));
    // Incomes run from 1,000 to 250,000 in steps of 37.50, so 6,641 different ones are taken
    // before the round starts again.
    income += 37.5;
    if (income > 250000) income = 1000;
  }
}
BENCHMARK(BM_TaxOnIncome);

}  // namespace taxestimatebench_cpp
