/*
 * Times full sweeps of the field store: each field from 1 to MaxFieldNumber is written and then
 * read back, once with numbers and once with texts. The store is made before the timed loop, so
 * later iterations write over the values of the one before.
 */
#include <benchmark/benchmark.h>

#include "store/FieldStore.h"

namespace fieldstorebench_cpp {

void BM_FieldStoreWriteRead(benchmark::State& state) {
  ovix::CreateFieldStore();
  for (auto _ : state) {
    for (int f = 1; f <= ovix::MaxFieldNumber; ++f) ovix::SetFieldVal(f, f * 1.5L);
    // The sum uses each value read, so that the reads cannot be optimised away.
    ovix::Extended sum = 0;
    for (int f = 1; f <= ovix::MaxFieldNumber; ++f) sum += ovix::GetFieldVal(f, true);
    benchmark::DoNotOptimize(sum);
  }
  ovix::FreeFieldStore();
}
BENCHMARK(BM_FieldStoreWriteRead);

void BM_FieldStoreTexts(benchmark::State& state) {
  ovix::CreateFieldStore();
  for (auto _ : state) {
    for (int f = 1; f <= ovix::MaxFieldNumber; ++f) ovix::SetFieldStr(f, "Some text of a field");
    std::size_t n = 0;
    for (int f = 1; f <= ovix::MaxFieldNumber; ++f) n += ovix::GetFieldStr(f).size();
    benchmark::DoNotOptimize(n);
  }
  ovix::FreeFieldStore();
}
BENCHMARK(BM_FieldStoreTexts);

}  // namespace fieldstorebench_cpp
