/*
 * Times the expansion of variable references in marked-up text and the lookup of single variables.
 * The variables are static state of TVariableManager, so each benchmark empties them before
 * setting its own and again at the end, which keeps one benchmark's values out of the next. The
 * lengths of the results are summed into n and handed to DoNotOptimize, so the work cannot be
 * optimised away.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace textvariablesbench_cpp {

// A screen's worth of marked-up lines with the references the year's texts use.
const char* const kLines[] = {
    "<S11;T1>Did you receive any interest in the <@StartTaxYear_Long> to <@EndTaxYear_Long> income year?<.>",
    "You must lodge by <@DateLodgementDue> unless a tax agent lodges for you.",
    ("<C12;J1064>Senior Australians<.> born before <@LastYear4> with income under "
     "<@MaxTaxableIncomeToReceiveMaxSATOForCodeA> may get the offset."),
    "Plain text with no references at all, as most lines of a screen are.",
    "<AL;X170;T1>Fund: <@FundName> (<@TaxYear>-<@TaxYear_YY>)<.>",
};

void BM_ExpandScreenText(benchmark::State& state) {
  ovix::TVariableManager::ResetVariables();
  ovix::InitTextVariables();
  ovix::TVariableManager::SetVariable("@FundName", "Example Growth Fund <Class A>");
  std::size_t n = 0;
  for (auto _ : state) {
    for (const char* line : kLines) n += ovix::TVariableManager::ExpandVariables(line).size();
  }
  benchmark::DoNotOptimize(n);
  // Items are lines: five per iteration, so 1,000 iterations report 5,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kLines)));
  ovix::TVariableManager::ResetVariables();
}
BENCHMARK(BM_ExpandScreenText);

// Nested program values: each level refers to the next.
void BM_ExpandNested(benchmark::State& state) {
  ovix::TVariableManager::ResetVariables();
  const int depth = static_cast<int>(state.range(0));
  for (int i = 0; i < depth; ++i) {
    // With a depth of 4, @Level0 to @Level2 each hold a reference to the next level in square
    // brackets, and @Level3 is [end]; the last value holds no reference, so the chain ends there.
    ovix::TVariableManager::SetVariable("@Level" + std::to_string(i),
                                        "[" + (i + 1 < depth ? "<@Level" + std::to_string(i + 1) + ">" : std::string("end")) + "]",
                                        ovix::vtMarkup);
  }
  std::size_t n = 0;
  for (auto _ : state) n += ovix::TVariableManager::ExpandVariables("Start <@Level0> stop").size();
  benchmark::DoNotOptimize(n);
  ovix::TVariableManager::ResetVariables();
}
BENCHMARK(BM_ExpandNested)->Arg(4)->Arg(30);

// The worst case the bound allows: a value that refers to itself twice.
void BM_ExpandSelfReference(benchmark::State& state) {
  ovix::TVariableManager::ResetVariables();
  // Every replacement puts two references in place of one, so they go 1, 2, 4, 8 and so on; the
  // text never runs out of them and only the bound on the expansion ends the work.
  ovix::TVariableManager::SetVariable("@Loop", "<@Loop><@Loop>", ovix::vtMarkup);
  std::size_t n = 0;
  for (auto _ : state) n += ovix::TVariableManager::ExpandVariables("<@Loop>").size();
  benchmark::DoNotOptimize(n);
  ovix::TVariableManager::ResetVariables();
}
BENCHMARK(BM_ExpandSelfReference);

// Looking values up by name among the year's variables, as the label's "@" command does.
void BM_GetVariable(benchmark::State& state) {
  ovix::TVariableManager::ResetVariables();
  ovix::InitTextVariables();
  std::size_t n = 0;
  for (auto _ : state) {
    // The name is in lower case here, while the lines above write it as @TaxYear.
    n += ovix::TVariableManager::GetVariable("@taxyear").size();
    n += ovix::TVariableManager::GetVariable("@VI_TaxEditAdditionalInfo").size();
    n += ovix::TVariableManager::GetVariable("@NotThere").size();
  }
  benchmark::DoNotOptimize(n);
  ovix::TVariableManager::ResetVariables();
}
BENCHMARK(BM_GetVariable);

}  // namespace textvariablesbench_cpp
