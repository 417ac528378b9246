/*
 * Times the checking of a filled return in parts: the whole error pass, the implemented rules run
 * one by one, the making of a rule engine, and the lookup of the catalogue's rules by name. The
 * first two fill the global field store, work with the engine that EnsureRuleEngine hands out, and
 * free the store at the end. The other two make a TVRXEdit of their own and need no filled return.
 * Filling the return and collecting the names stay outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace errorpassbench_cpp {

using namespace ovix;

// A return with every personal detail, a spouse, a refund account, business activities,
// the simplified tax system grid, the return-to-work schedule and a pending review.
void FillReturn() {
  // The store has to exist before a field is set, and the defaults go in before the values below
  // so that no default replaces one of them.
  CreateFieldStore();
  SetFieldDefaults();
  const std::pair<int, const char*> texts[] = {
      {1, "123456782"}, {6, "Mrs"},      {7, "Citizen"},     {576, "Jane"},     {577, "Mary Anne"},
      {11, "PO Box 12"}, {12, "Level 3"}, {13, "Melbourne"}, {14, "VIC"},       {15, "3000"},
      {21, "5 High St"}, {23, "Carlton"}, {24, "VIC"},       {25, "3053"},      {27, "12/03/1950"},
      {28, "03"},       {29, "98765432"}, {262, "Citizen"},  {580, "John"},     {265, "01/02/1948"},
      {35, "063000"},   {36, "12345678"}, {37, "J M Citizen"}, {228, "S"},      {229, "1"},
      {2085, "AN"},     {2091, "1234"},   {274, "Consulting"}};
  for (const auto& [f, t] : texts) SetFieldStr(f, t);
  for (int f : {2, 5, 34, 266}) SetFieldChecked(f);
  const std::pair<int, double> amounts[] = {{65, 52000}, {67, 1200}, {146, 3000}, {285, 45000},
                                           {2128, 69620}, {270, 41000}, {96, 60000}, {2037, 500}};
  for (const auto& [f, v] : amounts) SetFieldVal(f, v);
  // A table is one flat list of cells, row after row: field 2109 gets two rows of three cells
  // here, and field 404 one row of eight.
  SetFieldLst(2109, std::make_unique<StringList>(StringList{"50000", "12000", "S", "20000", "3000", "P"}));
  SetFieldLst(404, std::make_unique<StringList>(StringList{"51824753556", "First Co", "40000", "0", "", "0", "", ""}));
  // Fields 711 to 716 hold one row at a time, and the save files them under the row's key. Row 1
  // runs from 01/07/2006 to 20/07/2006 and row 3 from 01/09/2006 to 20/09/2006; a fourth row would
  // give the malformed month 010.
  for (int row = 1; row <= 3; ++row) {
    SetFieldVal(711, row);
    SetFieldVal(712, row);
    SetFieldStr(713, "01/0" + std::to_string(row + 6) + "/2006");
    SetFieldStr(714, "20/0" + std::to_string(row + 6) + "/2006");
    SetFieldVal(716, 1);
    SaveWorksheetRow(ReturnToWorkWorksheet, row);
  }
  // The benchmarks fill the return again within one process, so the review lists are freed before
  // the items are registered anew, and the mark is set last.
  TReviewManager::FreeLists();
  RegisterReviewItems();
  MarkForReview("TWelcome06f");
}

void BM_ErrorPass(benchmark::State& state) {
  FillReturn();
  EnsureRuleEngine();
  for (auto _ : state) benchmark::DoNotOptimize(RunErrorEdits(false));
  state.counters["lines"] = static_cast<double>(ValidationMessages.size());
  FreeFieldStore();
}
BENCHMARK(BM_ErrorPass)->Unit(benchmark::kMicrosecond);

void BM_AllImplementedRules(benchmark::State& state) {
  FillReturn();
  TVRXEdit& engine = EnsureRuleEngine();
  auto names = TVRXEdit::ImplementedRuleNames();
  for (auto _ : state) {
    int failing = 0;
    // Adding up the results uses each call's answer, so that the compiler cannot drop the calls.
    for (const auto& n : names) failing += engine.RunRule(n);
    benchmark::DoNotOptimize(failing);
  }
  FreeFieldStore();
}
BENCHMARK(BM_AllImplementedRules)->Unit(benchmark::kMicrosecond);

void BM_CreateRuleEngine(benchmark::State& state) {
  for (auto _ : state) {
    TVRXEdit engine(1);
    benchmark::DoNotOptimize(engine.Rules.size());
  }
}
BENCHMARK(BM_CreateRuleEngine)->Unit(benchmark::kMicrosecond);

// Every rule of the catalogue found by its name once.
void BM_FindEveryRule(benchmark::State& state) {
  const TVRXEdit engine(1);
  std::vector<std::string> names;
  // Rules is one flat list with five strings to a rule, the name first. The bound k + 4 takes
  // whole groups only: of 12 strings, those at 0 and 5 are taken, and 10 is not, as 14 is past the
  // end.
  for (std::size_t k = 0; k + 4 < engine.Rules.size(); k += 5) names.push_back(engine.Rules[k]);
  for (auto _ : state) {
    int found = 0;
    TVRXRuleInfo info;
    for (const auto& n : names) found += engine.FindRule(n, info);
    benchmark::DoNotOptimize(found);
  }
  state.counters["rules"] = static_cast<double>(names.size());
}
BENCHMARK(BM_FindEveryRule)->Unit(benchmark::kMicrosecond);

}  // namespace errorpassbench_cpp
