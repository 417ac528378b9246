// The record-keeping import of an export of 1,250, 5,000 and 20,000 lines (the most a file
// may hold): the file read, decrypted, decoded and checked, every record written into the
// return with the totals of its table, and the return settled. In the first file each line
// is a record of every kind in turn, each with amounts of its own; in the second each line
// is a rental property of its own address, each marked for review. The import is linear in
// the lines: the time per line ("per_line") stays alike from the smallest file to the
// largest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "prefill/RecordKeepingImport.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/QuillbookTestFile.h"

namespace recordkeepingimportbench_cpp {

using namespace ovix;
namespace fs = std::filesystem;

// The record of line i (from 0), one of each kind in turn.
std::string RecordLine(std::size_t i) {
  const std::string n = std::to_string(i);
  const std::string cents = std::to_string(10 + i % 90);
  switch (i % 19) {
    case 0: return "2,51824753556,Payer " + n + "," + std::to_string(40000 + i % 1000) + ",9000,100,B,200";
    case 1: return "3,Tips " + n + ",15" + std::to_string(i % 10) + ",20";
    case 2: return "4,Bank " + n + ",35." + cents + ",0." + cents;
    case 3: return "5,Share Co " + n + ",10." + cents + ",90." + cents + ",38." + cents + ",0";
    case 4:
      return "8," + n + " High St,,Carlton,VIC,3053,01/07/2000,52,1500" + std::to_string(i % 10) +
             ",500,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
    case 5: return "9,Car " + n + "," + std::to_string(1000 + i % 4000) + ",R,2";
    case 6: return "10,Car " + n + ",30000,300,16000";
    case 7: return "11,Car " + n + ",6000," + std::to_string(4500 + i % 90) + ",10000,16000,365";
    case 8: return "12,Car " + n + ",1000,55." + cents;
    case 9: return "13,Taxi " + n + ",4" + std::to_string(i % 10);
    case 10: return "14,Uniform " + n + ",12" + std::to_string(i % 10) + ",C";
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return std::to_string(4 + i % 19) + ",Course " + n + ",8" + std::to_string(i % 10);
    case 16: return "20,Union " + n + ",32." + cents;
    case 17: return "22,Account fees " + n + ",1" + std::to_string(i % 10);
    default: return "23,Dr " + n + ",18" + std::to_string(i % 10) + ",100,0";
  }
}

// A rental property of line i, as short as its 28 fields can be, so that 20,000 lines fit
// in a file.
std::string RentalPropertyLine(std::size_t i) {
  return "8," + std::to_string(i) + ",,,,,,52,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
}

// The export of `lines` lines: the header and a record on each of the others.
std::string ExportText(const std::string& tfn, std::size_t lines, std::string (*record)(std::size_t)) {
  std::string text = testing::QuillbookHeader(tfn);
  for (std::size_t i = 0; i + 1 < lines; ++i) text += record(i) + "\r\n";
  return text;
}

void Import(benchmark::State& state, std::string (*record)(std::size_t)) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const testing::QuillbookKey& key = testing::kQuillbookKey123456789;
  std::string folder = (fs::temp_directory_path() / "ovix-import-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no folder for the import file");
    return;
  }
  const std::string path = folder + "/export.ovix";
  testing::WriteBytes(path, testing::EncryptQuillbookText(ExportText(key.tfn, lines, record), key));
  testing::FakeDialogs dialogs;
  testing::FakeSettings settings;
  bool imported = true;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreeFieldStore();
    CreateFieldStore();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    state.ResumeTiming();
    imported = ImportQuillbookFile(path, key.tfn) && imported;
  }
  // Every record is one row of its table or of the rental property worksheet.
  for (int list : {404, 405, 409, 508, 554, 556, 558, 560, 449, 450, 564, 566, 568, 570, 572, 453, 830, 500}) {
    if (const StringList* cells = GetFieldLst(list)) rows += cells->size() / static_cast<std::size_t>(TableColumns(list));
  }
  rows += static_cast<std::size_t>(WorksheetMaxRowKey(4));
  if (!imported || !dialogs.shown.empty()) state.SkipWithError("the import was refused");
  if (rows + 1 != lines) state.SkipWithError("a record did not become a row");
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(lines),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  FreeFieldStore();
  TReviewManager::FreeLists();
  fs::remove_all(folder);
}

void BM_RecordKeepingImport(benchmark::State& state) { Import(state, RecordLine); }
void BM_RecordKeepingImportRentalProperties(benchmark::State& state) { Import(state, RentalPropertyLine); }

BENCHMARK(BM_RecordKeepingImport)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordKeepingImportRentalProperties)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace recordkeepingimportbench_cpp
