// Saving and loading a full return: every one of the 2,312 fields typed and filled, and
// 50 rows of worksheets the program writes, with texts, amounts and ticks in their own
// fields. Each field a box shows holds a value of the kind its box keeps, and the identifiers
// and dates the return file's reader checks hold values a person could have typed, so that
// the reader opens the file without asking. The growth
// benchmarks give five worksheets and every table n rows each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/CheckedValues.h"
#include "store/ValidChars.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/SafeFile.h"
#include "store/Worksheets.h"
#include "support/BoxValues.h"
#include "support/LargeReturn.h"

namespace returnfilebench_cpp {

using namespace ovix;

// A value of the kind as a person types it into its box or cell.
std::string Typed(TCheckedKind kind) {
  switch (kind) {
    case TCheckedKind::TFN: return "876 543 210";  // the spouse's, the fund's
    case TCheckedKind::ABN: return "51 824 753 556";
    case TCheckedKind::Date: return "28/08/2006";
  }
  return {};
}

// `rows` whole rows of the table in `field`, each cell as its column keeps it: a number in
// a number column, a text in the others.
StringList TableRows(int field, int rows) {
  const std::string_view kinds = TableCells(field);
  StringList cells;
  for (int r = 0; r < rows; ++r) {
    for (const char kind : kinds) {
      const std::string n = std::to_string(r * 100 + static_cast<int>(cells.size()));
      cells.push_back(kind == 't' ? "cell " + n : kind == 'w' ? "   " + n : n + ".25");
    }
  }
  return cells;
}

// The boxes of identifiers and dates hold a typed value each; the tables with such columns
// hold `tableRows` whole rows, a typed value in each of those columns.
void FillCheckedValues(int tableRows) {
  for (const TCheckedField& c : CheckedFields()) {
    RetypeField(c.field, dtSmallStr);
    SetFieldStr(c.field, Typed(c.kind));
  }
  std::set<int> tables;
  for (const TCheckedColumn& c : CheckedColumns()) {
    const auto columns = static_cast<std::size_t>(TableColumns(c.field));
    const auto cells = static_cast<std::size_t>(tableRows) * columns;
    if (tables.insert(c.field).second) {  // the table's first checked column
      RetypeField(c.field, dtList);
      SetFieldLst(c.field, std::make_unique<StringList>(TableRows(c.field, tableRows)));
    }
    StringList& table = ListFieldStrings(c.field);
    for (std::size_t i = static_cast<std::size_t>(c.column); i < cells; i += columns)
      table[i] = Typed(c.kind);
  }
  // The texts of boxes of some characters hold what those boxes take; the counts a count.
  for (const TCharsField& c : CharsFields()) {
    const CharSet set = ParseValidChars(c.chars).value_or(CharSet());
    std::string text;
    for (char ch : std::string("Citizen 2000")) {
      if (CharAllowed(set, ch)) text.push_back(ch);
    }
    for (int ch = 'A'; text.empty() && ch <= 'z'; ++ch) {
      if (CharAllowed(set, static_cast<char>(ch))) text.push_back(static_cast<char>(ch));
    }
    RetypeField(c.field, dtSmallStr);
    SetFieldStr(c.field, text);
  }
  for (const TCountField& c : CountFields()) {
    RetypeField(c.field, dtNumeric);
    SetFieldVal(c.field, std::min(c.highest, 12));
  }
}

// Five worksheets the program writes itself (eligible termination payments, rental
// properties, deferred losses, depreciating assets, the capital allowances schedule), whose
// rows keep only their own fields, each of the kind its box keeps: the reader's look at what
// each row keeps is measured with the rest.
constexpr int kWorksheets[] = {2, 4, 6, 10, 13};
bool IsBenchWorksheetField(int f) {
  return std::find(std::begin(kWorksheets), std::end(kWorksheets), f - WorksheetFieldBase) != std::end(kWorksheets);
}

// The fields the boxes of worksheet `w` keep, in order.
std::vector<int> BoxFieldsOf(int w) {
  std::vector<int> fields;
  for (const TWorksheetFields& k : WorksheetFields()) {
    if (w < k.first || w > k.last) continue;
    for (const TFieldRange& r : k.shown) {
      for (int f = r.first; f <= r.last; ++f) fields.push_back(f);
    }
  }
  return fields;
}

// Which value a field holds: of the kind its boxes keep where a box shows it, or of the kind
// the program keeps it as (as a return the program saved holds it), else texts, amounts, ticks,
// lists and numbers by turns; -1 (nothing) for a worksheet the program keeps.
int TurnOf(int f) {
  switch (FieldKind(f)) {
    case 'w': return -1;
    case 'c': return 3;
    case 'n': return f % 2 == 0 ? 0 : 5;
    case 't':
    case 'x': return f % 2 == 0 ? 1 : 2;
    case 'l':
    case 'm': return 4;
    default: return f % 6;
  }
}

void FillFullReturn(int worksheetRows = 10, int tableRows = 1) {
  CreateFieldStore();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    if ((f >= WorkFieldsLowFirst && f <= 750) || (f >= WorkFieldsHighFirst && f <= 1200)) continue;
    if (IsBenchWorksheetField(f)) continue;  // worksheets below
    switch (TurnOf(f)) {
      case 0: SetFieldVal(f, f * 10.25L); break;
      case 1: SetFieldStr(f, "short"); break;
      case 2: SetFieldStr(f, "a text long enough to be owned by field " + std::to_string(f)); break;
      case 3: SetFieldChecked(f); break;
      case 4: {
        auto lines = std::make_unique<StringList>();
        if (TableColumns(f) > 0) {
          *lines = TableRows(f, tableRows);  // a table holds whole rows
        } else {
          for (int r = 0; r < tableRows; ++r) lines->insert(lines->end(), {"line one", "line two", std::to_string(r)});
        }
        SetFieldLst(f, std::move(lines));
        break;
      }
      case 5: SetFieldType(f, dtNumeric); SetFieldVal(f, f); break;
    }
  }
  SetFieldStr(1, "123 456 782");
  FillCheckedValues(tableRows);
  for (int w : kWorksheets) {
    const std::vector<int> fields = BoxFieldsOf(w);
    for (int row = 1; row <= worksheetRows; ++row) {
      LoadWorksheetRow(w, row);
      // A row's name first, then each field as its box keeps it.
      for (const int f : fields) {
        if (f == WorkFieldsLowFirst) SetFieldStr(f, "Worksheet row " + std::to_string(row));
        else if (std::optional<FieldValue> v = ovix::testing::ValueItsBoxKeeps(w, f, f * row))
          *FieldSlot(f) = std::move(*v);
      }
      SaveWorksheetRow(w, row);
    }
  }
  MarkForReview("TQ03_07");
  InterviewSection = 40;
  InterviewSubScreen = 2;
  ScreenHistory = {51, 201, 501, 4001, 4002};
}

std::string BenchFile() { return "/tmp/ovix-bench-" + std::to_string(::getpid()) + ".tax"; }

// Saving and loading the return that FillFullReturn makes with the given rows.
void SaveReturnOf(benchmark::State& state, int worksheetRows, int tableRows) {
  FillFullReturn(worksheetRows, tableRows);
  const std::string path = BenchFile();
  for (auto _ : state) SaveReturnFile(path);
  state.counters["bytes"] = static_cast<double>(TOvixFile::BuildContent().size());
  ::unlink(path.c_str());
  ::unlink((path.substr(0, path.size() - 4) + ".BAK").c_str());
  FreeFieldStore();
}

// Opening the return in the store, saved once, again and again.
void LoadSavedReturn(benchmark::State& state) {
  const std::string path = BenchFile();
  SaveReturnFile(path);
  for (auto _ : state) {
    EnteredTFN = "123456782";
    if (LoadReturnFile(path) != rfOk) state.SkipWithError("load failed");
  }
  ::unlink(path.c_str());
  FreeFieldStore();
}

void LoadReturnOf(benchmark::State& state, int worksheetRows, int tableRows) {
  FillFullReturn(worksheetRows, tableRows);
  LoadSavedReturn(state);
}

void BM_SaveFullReturn(benchmark::State& state) { SaveReturnOf(state, 10, 1); }
BENCHMARK(BM_SaveFullReturn)->Unit(benchmark::kMillisecond);

// The floor of a save, beside it: the full return's content (built once, outside the
// loop) through the cipher, written into a new file beside the return, flushed with one
// fsync, renamed over the return and the folder flushed, as a safe replace must.
void BM_SaveFloorFullReturn(benchmark::State& state) {
  FillFullReturn();
  SaveReturnFile(BenchFile());  // the fields a save sets, so the content is the same
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  const ByteBuffer plain = TOvixFile::BuildContent();
  const std::string path = BenchFile();
  const std::string tmp = path + ".floor";
  const int folder = ::open("/tmp", O_RDONLY | O_DIRECTORY);
  for (auto _ : state) {
    const ByteBuffer bytes = TripleDesCbcStream(plain, key, true);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    ::rename(tmp.c_str(), path.c_str());
    ::fsync(folder);
  }
  ::close(folder);
  state.counters["bytes"] = static_cast<double>(plain.size());
  ::unlink(path.c_str());
  ::unlink((path.substr(0, path.size() - 4) + ".BAK").c_str());
  FreeFieldStore();
}
BENCHMARK(BM_SaveFloorFullReturn)->Unit(benchmark::kMillisecond);

void BM_LoadFullReturn(benchmark::State& state) { LoadReturnOf(state, 10, 1); }
BENCHMARK(BM_LoadFullReturn)->Unit(benchmark::kMillisecond);

// The same without the disk: building and encrypting the content, decrypting and reading it.
void BM_EncodeFullReturn(benchmark::State& state) {
  FillFullReturn();
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  for (auto _ : state) benchmark::DoNotOptimize(TripleDesCbcStream(TOvixFile::BuildContent(), key, true));
  FreeFieldStore();
}
BENCHMARK(BM_EncodeFullReturn)->Unit(benchmark::kMillisecond);

void BM_DecodeFullReturn(benchmark::State& state) {
  FillFullReturn();
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  const ByteBuffer file = TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
  for (auto _ : state) {
    EnteredTFN = "123456782";
    benchmark::DoNotOptimize(TOvixFile("bench.tax").LoadFromData(file));
  }
  FreeFieldStore();
}
BENCHMARK(BM_DecodeFullReturn)->Unit(benchmark::kMillisecond);

// Growth with the size of the return: n rows in each of five worksheets and in every table.
void BM_SaveReturnRows(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SaveReturnOf(state, n, n);
}
BENCHMARK(BM_SaveReturnRows)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LoadReturnRows(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LoadReturnOf(state, n, n);
}
BENCHMARK(BM_LoadReturnRows)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The largest returns: the salary or wages table with 300,000 payers as the salary screen
// keeps them (64 bytes a row: a file of 19 MB), and as an import can leave them (240 bytes a
// row: 72 MB, more than a return file can be, which saving refuses before it writes a byte,
// "refused" 1); and 260,000 such rows, about the most a file holds (62 MB). Saving measures
// the file's size, builds and encrypts it and writes it safely beside its backup; opening
// reads, decrypts and checks every cell.
void SalaryReturn(int rows, int rowBytes) {
  CreateFieldStore();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  SetFieldStr(1, "123 456 782");
  SetFieldLst(404, std::make_unique<StringList>(ovix::testing::SalaryRows(rows, rowBytes)));
}

void BM_SaveSalaryRows(benchmark::State& state) {
  SalaryReturn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string path = BenchFile();
  bool refused = false;
  for (auto _ : state) {
    try {
      SaveReturnFile(path, false);
    } catch (const EReturnTooLargeAbort&) {
      refused = true;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(ReturnFileSize());
  state.counters["refused"] = refused ? 1 : 0;
  ::unlink(path.c_str());
  ::unlink((path.substr(0, path.size() - 4) + ".BAK").c_str());
  FreeFieldStore();
}
BENCHMARK(BM_SaveSalaryRows)
    ->ArgNames({"rows", "row_bytes"})
    ->Args({300000, 64})
    ->Args({300000, 240})
    ->Args({260000, 240})
    ->Unit(benchmark::kMillisecond);

void BM_LoadSalaryRows(benchmark::State& state) {
  SalaryReturn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  LoadSavedReturn(state);
}
BENCHMARK(BM_LoadSalaryRows)->ArgNames({"rows", "row_bytes"})->Args({300000, 64})->Args({260000, 240})->Unit(
    benchmark::kMillisecond);

// What the cipher alone costs on the full return's bytes, and a plain write of the same
// number of bytes with its flush: the floor of a save.
void BM_CipherFullReturn(benchmark::State& state) {
  FillFullReturn();
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  const ByteBuffer plain = TOvixFile::BuildContent();
  for (auto _ : state) benchmark::DoNotOptimize(TripleDesCbcStream(plain, key, true));
  state.counters["bytes"] = static_cast<double>(plain.size());
  FreeFieldStore();
}
BENCHMARK(BM_CipherFullReturn)->Unit(benchmark::kMillisecond);

void BM_DecipherFullReturn(benchmark::State& state) {
  FillFullReturn();
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  const ByteBuffer file = TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
  for (auto _ : state) benchmark::DoNotOptimize(TripleDesCbcStream(file, key, false));
  FreeFieldStore();
}
BENCHMARK(BM_DecipherFullReturn)->Unit(benchmark::kMillisecond);

// The plain content of the full return alone, without the cipher.
void BM_BuildFullReturnContent(benchmark::State& state) {
  FillFullReturn();
  for (auto _ : state) benchmark::DoNotOptimize(TOvixFile::BuildContent());
  FreeFieldStore();
}
BENCHMARK(BM_BuildFullReturnContent)->Unit(benchmark::kMillisecond);

void BM_PlainWriteFullReturnBytes(benchmark::State& state) {
  FillFullReturn();
  ByteBuffer key = DeriveFileKey("123456782", 32);
  key.resize(16);
  const ByteBuffer bytes = TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
  const std::string path = BenchFile();
  for (auto _ : state) WriteFileReplacing(path, bytes);
  ::unlink(path.c_str());
  FreeFieldStore();
}
BENCHMARK(BM_PlainWriteFullReturnBytes)->Unit(benchmark::kMillisecond);

}  // namespace returnfilebench_cpp
