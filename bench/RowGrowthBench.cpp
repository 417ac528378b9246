// How the passes over a return grow with its rows: n rows in each of the eligible
// termination payment worksheet, the dividend table, the work and business depreciating
// asset worksheets and the rental property worksheet, for n = 10, 100, 1,000 and 5,000.
// Each benchmark reports the time per row ("per_row", all lists' rows counted), so a pass
// whose cost grows faster than its rows shows as a per-row time that rises with n.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "calc/RecomputeAll.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "checking/WarningPass.h"
#include "LodgmentTextLoop.h"
#include "lodgment/VrxWriter.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"

namespace rowgrowthbench_cpp {

using namespace ovix;

constexpr int kEtp = 2, kRental = 4, kWorkAssets = 10, kBusinessAssets = 12;
constexpr int kDividends = 508;
constexpr int kLists = 5;  // the four worksheets and the dividend table

// One row of each worksheet, written into the working fields of row `row`.
void EtpRow(int row) {
  SetFieldStr(710, "Payer " + std::to_string(row));
  SetFieldStr(713, "15/08/2006");
  SetFieldChecked(715);
  SetFieldChecked(730);
  SetFieldVal(714, 300);
  SetFieldVal(719, 100);
  SetFieldVal(720, 900);
  SetFieldVal(725, 1000 + row);
  SetFieldVal(727, 200);
}
void RentalRow(int row) {
  SetFieldStr(710, "Property " + std::to_string(row));
  SetFieldStr(711, "1 High St");
  SetFieldStr(712, "Carlton");
  SetFieldVal(717, 15000 + row);
  SetFieldVal(722, 800);
  SetFieldVal(728, 6000);
  SetFieldVal(734, 1500);
}
void WorkAssetRow(int row) {
  SetFieldStr(710, "Tool " + std::to_string(row));
  SetFieldVal(720, 5);
  SetFieldVal(725, 100 + row % 50);
}
void BusinessAssetRow(int row) {
  SetFieldStr(710, "Vehicle " + std::to_string(row));
  SetFieldStr(1116, "Motor vehicles");
  SetFieldVal(725, 900);
  SetFieldVal(1143, 50 + row % 7);
}

struct TWorksheetKind {
  int worksheet;
  void (*fill)(int row);
};
constexpr TWorksheetKind kWorksheets[] = {
    {kEtp, EtpRow}, {kRental, RentalRow}, {kWorkAssets, WorkAssetRow}, {kBusinessAssets, BusinessAssetRow}};

// Adds one row at the end of a worksheet as the interview does.
void AddRow(const TWorksheetKind& k) {
  const int key = WorksheetMaxRowKey(k.worksheet) + 1;
  LoadWorksheetRow(k.worksheet, key);
  k.fill(key);
  SaveWorksheetRow(k.worksheet, key);
}

// Adds n rows to each list.
void AddRows(int n) {
  for (const TWorksheetKind& k : kWorksheets)
    for (int row = 1; row <= n; ++row) AddRow(k);
  if (GetFieldType(kDividends) != dtList) ResetFieldAs(kDividends, dtList);
  StringList& dividends = ListFieldStrings(kDividends);
  for (int row = 1; row <= n; ++row)
    dividends.insert(dividends.end(), {"Company " + std::to_string(row), "100", "700", "300", "0", "N", "", "", "", "",
                                       "", ""});
  TotalDividendsTable();
}

// A return of one taxpayer with a salary and n rows of each list, settled as after loading.
void FillReturn(int n) {
  CreateFieldStore();
  SetFieldDefaults();
  ResetFileState();
  const std::pair<int, const char*> texts[] = {
      {1, "123456782"}, {6, "MRS"},        {7, "Citizen"},    {576, "Jane"},   {11, "PO Box 12"},
      {13, "Melbourne"}, {14, "VIC"},      {15, "3000"},      {27, "12/03/1960"}, {35, "063000"},
      {36, "12345678"}, {37, "J Citizen"}};
  for (const auto& [f, t] : texts) SetFieldStr(f, t);
  SetFieldChecked(2);
  SetFieldLst(404, std::make_unique<StringList>(StringList{"51824753556", "First Co", "52000", "1000", "T", "200",
                                                           "11000", ""}));
  TotalAllowancesTable();
  AddRows(n);
  TReviewManager::FreeLists();
  RegisterReviewItems();
  SettleDerivedFields();
}

void PerRow(benchmark::State& state, int n) {
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(n) * kLists,
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int Rows(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_RowsRecomputeAll(benchmark::State& state) {
  FillReturn(Rows(state));
  for (auto _ : state) RecalculateDerivedFields();
  PerRow(state, Rows(state));
  FreeFieldStore();
}

void BM_RowsErrorPass(benchmark::State& state) {
  FillReturn(Rows(state));
  EnsureRuleEngine();
  for (auto _ : state) benchmark::DoNotOptimize(RunErrorEdits(false));
  state.counters["lines"] = static_cast<double>(ValidationMessages.size());
  PerRow(state, Rows(state));
  FreeFieldStore();
}

void BM_RowsWarningPass(benchmark::State& state) {
  FillReturn(Rows(state));
  for (auto _ : state) {
    ClearValidationMessages();
    benchmark::DoNotOptimize(RunWarningEdits());
  }
  state.counters["lines"] = static_cast<double>(ValidationMessages.size());
  PerRow(state, Rows(state));
  FreeFieldStore();
}

// The recompute and both checks, as the review section runs them: the goal is under 50 ms
// with 5,000 rows of every list.
void BM_RowsRecomputeAndCheck(benchmark::State& state) {
  FillReturn(Rows(state));
  EnsureRuleEngine();
  for (auto _ : state) {
    RecalculateDerivedFields();
    if (RunErrorEdits(false)) {
      ClearValidationMessages();
      benchmark::DoNotOptimize(RunWarningEdits());
    }
  }
  PerRow(state, Rows(state));
  FreeFieldStore();
}

void BM_RowsVrxBuild(benchmark::State& state) {
  FillReturn(Rows(state));
  bench::BuildLodgmentTextLoop(state);
  PerRow(state, Rows(state));
  FreeFieldStore();
}

// The report of the worksheet items built (its pages laid out), not drawn.
void BM_RowsPrintWorksheets(benchmark::State& state) {
  FillReturn(Rows(state));
  InitTextVariables();
  PrintSelection items;
  for (PrintItem i : {piTerminationPayments, piRentalProperty, piCapitalAllowances, piWorksheets, piDepreciation})
    items.set(i);
  int pages = 0;
  for (auto _ : state) {
    BuildPrintReport(items, {});
    pages = CurrentReport->PageCount();
  }
  state.counters["pages"] = pages;
  CurrentReport.reset();
  PerRow(state, Rows(state));
  FreeFieldStore();
}

// Adding the rows one by one to an empty return.
void BM_RowsAdd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CreateFieldStore();
    SetFieldDefaults();
    state.ResumeTiming();
    AddRows(Rows(state));
  }
  PerRow(state, Rows(state));
  FreeFieldStore();
}

#define OVIX_ROW_GROWTH(name) \
  BENCHMARK(name)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
OVIX_ROW_GROWTH(BM_RowsRecomputeAll);
OVIX_ROW_GROWTH(BM_RowsErrorPass);
OVIX_ROW_GROWTH(BM_RowsWarningPass);
OVIX_ROW_GROWTH(BM_RowsRecomputeAndCheck);
OVIX_ROW_GROWTH(BM_RowsVrxBuild);
OVIX_ROW_GROWTH(BM_RowsPrintWorksheets);
OVIX_ROW_GROWTH(BM_RowsAdd);

}  // namespace rowgrowthbench_cpp
