// Writing the lodgment file of a full return: every entry of the field-tag table holds a
// value, every grid and list has rows, every worksheet has five rows and every schedule
// is required. It is a return the lodgment can carry: each value as long as its entry takes
// at the most.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LodgmentTextLoop.h"
#include "checking/FieldTagTable.h"
#include "lodgment/VrxWriter.h"
#include "platform/WorkFolder.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace vrxbench_cpp {

using namespace ovix;

int gRows = 5;  // rows of every worksheet and of the return's grids

// A text of the return, as long as the entry takes at the most.
std::string Fitted(std::string text, const TTagTableEntry& e) {
  if (text.size() > e.maxLength) text.resize(e.maxLength);
  return text;
}

void FillEntry(const TTagTableEntry& e) {
  const int f = e.field;
  if (!ValidFieldNumber(f)) return;
  if (IsNotNull(f)) {
    // A field under two entries fits the shorter one.
    if ((e.valueType == 'T' || e.valueType == 'I') && GetFieldStr(f).size() > e.maxLength)
      SetFieldStr(f, GetFieldStr(f).substr(0, e.maxLength));
    return;
  }
  switch (e.valueType) {
    case '$':
    case 'C':
    case 'L':
      SetFieldVal(f, e.maxLength < 8 ? 12.0L : f % 2 == 0 ? 1234.56L : -987.0L);
      break;
    case 'y':
      SetFieldVal(f, 3);
      break;
    case 'T':
    case 'U':
      SetFieldStr(f, Fitted("SOME TEXT OF THE RETURN FOR FIELD " + std::to_string(f), e));
      break;
    case 'I':
    case 'i':
      SetFieldStr(f, Fitted("123456789", e));
      break;
    case 'D':
      SetFieldStr(f, "15/08/2006");
      break;
    case 'Q':
    case 'q':
    case 'X':
    case 'x':
    case 'Y':
    case 'E':
      SetFieldChecked(f);
      break;
    default:
      break;
  }
}

// The grid of the group row at `at`, `rows` rows of its cells, each as long as its column's
// entry takes at the most.
void FillGrid(std::size_t at, int rows = gRows) {
  const auto table = FieldTagTable();
  const TTagTableEntry& g = table[at];
  // The spouse grid (973) keeps a spare cell after each row's cells.
  const int cellsPerRow = g.maxLength + (g.field == 973 ? 1 : 0);
  auto list = std::make_unique<StringList>();
  for (int i = 0; i < cellsPerRow * rows; ++i) {
    std::string cell = i % 3 == 0 ? "1234.5" : "CELL TEXT " + std::to_string(i);
    for (std::size_t k = at + 1; k < table.size() && table[k].flag == TagMember; ++k) {
      if (table[k].field != i % cellsPerRow + 1) continue;
      const bool amount = table[k].valueType == '$' || table[k].valueType == 'C' || table[k].valueType == 'L';
      if (amount) cell = table[k].maxLength < 8 ? "12" : "1234.5";
      else if (table[k].HasTag()) cell = Fitted(cell, table[k]);
    }
    list->push_back(cell);
  }
  RetypeField(g.field, dtList);
  SetFieldLst(g.field, std::move(list));
}

void FillFullReturn() {
  const auto table = FieldTagTable();
  SetFieldChecked(275);
  SetFieldStr(201, "C 32310");
  SetFieldVal(89, 6000);
  SetFieldVal(169, 20000);
  SetFieldVal(338, 20000);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TTagTableEntry& e = table[i];
    if (e.valueType == 'W' || e.valueType == 'w') {
      // The members up to the end row, written into the working fields of each row.
      const int worksheet = e.field - WorksheetFieldBase;
      std::size_t end = i + 1;
      while (end < table.size() && !(table[end].flag == TagEndRow && table[end].field == 0)) ++end;
      for (int row = 1; row <= gRows; ++row) {
        ResetWorkingFields();
        for (std::size_t k = i + 1; k < end; ++k) {
          const TTagTableEntry& m = table[k];
          if (m.flag == TagMember) continue;
          if (m.valueType == 'G') FillGrid(k, 5);  // a worksheet row's own grid
          else FillEntry(m);
        }
        SaveWorksheetRow(worksheet, row);
      }
      i = end;
    } else if (e.valueType == 'G') {
      FillGrid(i);
    } else if (e.valueType == 'M' && e.flag != TagMember) {
      auto list = std::make_unique<StringList>();
      for (int k = 0; k < gRows; ++k) list->push_back("A LINE OF ADDITIONAL INFORMATION");
      RetypeField(e.field, dtList);
      SetFieldLst(e.field, std::move(list));
    } else if (e.flag != TagMember) {
      FillEntry(e);
    }
  }
}

// Building the lodgment file of the return FillFullReturn makes with `rows` rows.
void BuildLodgmentTextOf(benchmark::State& state, int rows) {
  gRows = rows;
  CreateFieldStore();
  FillFullReturn();
  bench::BuildLodgmentTextLoop(state);
  FreeFieldStore();
  gRows = 5;
}

void BM_VrxBuildFullReturn(benchmark::State& state) { BuildLodgmentTextOf(state, 5); }
BENCHMARK(BM_VrxBuildFullReturn);

// The whole step the lodge screen takes: the text, a temporary file flushed to disk and
// renamed into the work folder.
void BM_VrxWriteFullReturnFile(benchmark::State& state) {
  char pattern[] = "/tmp/ovix-vrxbench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::SetWorkFolder(std::string(pattern) + "/work");
  CreateFieldStore();
  FillFullReturn();
  lodgment::SetScheduleRequiredTest([] { return true; });
  for (auto _ : state) {
    const lodgment::LodgmentFileResult r = lodgment::CreateLodgmentFile();
    if (!r.ok) state.SkipWithError(r.error.c_str());
  }
  lodgment::SetScheduleRequiredTest({});
  FreeFieldStore();
  platform::SetWorkFolder({});
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_VrxWriteFullReturnFile)->Unit(benchmark::kMillisecond);

// Growth with the size of the return: n rows in every worksheet and in every grid of the
// return (the grids inside a worksheet row keep five rows).
void BM_VrxBuildRows(benchmark::State& state) { BuildLodgmentTextOf(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_VrxBuildRows)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace vrxbench_cpp
