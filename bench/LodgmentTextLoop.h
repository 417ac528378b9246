#pragma once
// The timed loop of the benchmarks that build the lodgment file of the return in the
// store: every schedule counts as required, and the file's size is reported.
#include <benchmark/benchmark.h>

#include <string>

#include "lodgment/VrxWriter.h"

namespace ovix::bench {

inline void BuildLodgmentTextLoop(benchmark::State& state) {
  lodgment::SetScheduleRequiredTest([] { return true; });
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = lodgment::BuildLodgmentText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  lodgment::SetScheduleRequiredTest({});
}

}  // namespace ovix::bench
