// The pre-fill downloads of the sources with a table in the return (Centrelink payments and
// other income, bank interest, share dividends, the Medicare statement), each of the given size: the
// parse, and the comparison with the table as the download filled it (every record finds
// its row), as the pre-fill usage report makes it. Both are linear in the download: the bytes a second stay alike
// from the smallest size to the largest. A release build runs an 8 MiB download too; the
// suite's run of every benchmark once, in the debug build, stays with the smaller ones.
#include <benchmark/benchmark.h>

#include <string>

#include "prefill/HicDataParser.h"
#include "prefill/PrefillDownload.h"
#include "prefill/PrefillUsage.h"
#include "store/Dates.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"
#include "support/MedicareStatementSample.h"

namespace downloadparsersbench_cpp {

using namespace ovix;

// One source: its line and its table's row for record i, and the parse and comparison.
struct Source {
  std::string (*line)(int i);
  StringList (*row)(int i);
  void (*parseAndCompare)(const std::string& text, const StringList& table, int& changed, int& missing);
};

std::string Account(int i) { return "062000 " + std::to_string(10000000 + i); }

const Source Bank = {
    [](int i) {
      return "BankInterest|Harbour Bank " + std::to_string(i % 40) + "|Everyday Saver|" + Account(i) +
             "|Savings|245.60|122.80|10.00|5.00|2|\r\n";
    },
    [](int i) {
      return StringList{"Harbour Bank " + std::to_string(i % 40) + " " + Account(i), "122.80", "5.00", "Y", "2",
                        "245.60", "10.00", "0"};
    },
    [](const std::string& text, const StringList& table, int& changed, int& missing) {
      TBankInterestDownloadParser(text).CountDifferences(&table, changed, missing);
    }};

const Source Shares = {
    [](int i) {
      return "ShareDividend|Coastal Mining " + std::to_string(i % 40) + "|J CITIZEN|X" + std::to_string(100000 + i) +
             "|1.00|0.50|420.00|210.00|180.00|90.00|0.00|0.00|2|\r\n";
    },
    [](int i) {
      return StringList{"Coastal Mining " + std::to_string(i % 40) + " X" + std::to_string(100000 + i),
                        "0.50", "210.00", "90.00", "0.00", "Y", "2", "1.00", "420.00", "180.00", "0.00", "0"};
    },
    [](const std::string& text, const StringList& table, int& changed, int& missing) {
      TSharesDownloadParser(text).CountDifferences(&table, changed, missing);
    }};

// Payments of one kind, each of a day of its own.
int PaymentDay(int i) { return dates::EncodeDate(2006, 7, 1) + i % 365; }
const Source Centrelink = {
    [](int i) {
      const std::string day = dates::FormatDateTime("yyyy/mm/dd", PaymentDay(i));
      return std::to_string(i) + "|NEWSTART ALLOWANCE " + std::to_string(i / 365) + "|" + day + "|" + day +
             "|5230.50|412.99|0.00|0.00|NSA|\r\n";
    },
    [](int i) {
      const std::string day = dates::DateToStr(PaymentDay(i));
      return StringList{"NEWSTART ALLOWANCE " + std::to_string(i / 365) + " from " + day + " to " + day, "5230",
                        "412", "Y", "0"};
    },
    [](const std::string& text, const StringList& table, int& changed, int& missing) {
      TCentrelinkDownloadParser(text).CountDifferences(&table, changed, nullptr, missing);
    }};

// Other income payments, each payment type of its own, in the other income table as the
// download writes them (the key cut to 36 characters), compared by the pre-fill usage
// report's comparer.
std::string OtherIncomeLine(int i) {
  const std::string day = dates::FormatDateTime("yyyy/mm/dd", PaymentDay(i));
  return std::to_string(i) + "|P" + std::to_string(i) + "|" + day + "|" + day + "|5230.50|412.99|0.00|0.00|OTH|\r\n";
}
const Source CentrelinkOtherIncome = {
    OtherIncomeLine,
    [](int i) {
      TCentrelinkRecord record;
      TCentrelinkDownloadParser(OtherIncomeLine(i)).GetRecord(0, record);
      StringList row;
      WriteOtherIncomeRow(row, record);
      return row;
    },
    [](const std::string& text, const StringList& table, int& changed, int& missing) {
      TCentrelinkDownloadParser(text).CountDifferences(&table, changed, OtherIncomeRowComparer(), missing);
    }};

// The statement's services, split into its lines and read service by service.
const Source Medicare = {
    testing::MedicareStatementRecords, testing::MedicareExpenseRow,
    [](const std::string& text, const StringList& table, int& changed, int& missing) {
      THICDataParser parser;
      StringList lines;
      if (!parser.ParseText(text, lines)) {
        missing = -1;  // a statement that does not read has no service that finds its row
        return;
      }
      CountHicDifferences(parser, lines, &table, changed, missing);
    }};

void BM_Download(benchmark::State& state, const Source& source) {
  CreateFieldStore();
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string text;
  StringList table;
  for (int i = 0; text.size() < size; ++i) {
    text += source.line(i);
    const StringList row = source.row(i);
    table.insert(table.end(), row.begin(), row.end());
  }
  int changed = 0, missing = 0;
  for (auto _ : state) {
    source.parseAndCompare(text, table, changed, missing);
    benchmark::DoNotOptimize(changed);
  }
  if (changed != 0 || missing != 0) state.SkipWithError("a record did not find its row as it is");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  FreeFieldStore();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(64 << 10)->Arg(1 << 20);
#ifdef NDEBUG
  b->Arg(8 << 20);
#endif
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Download, Bank, Bank)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Download, Shares, Shares)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Download, Centrelink, Centrelink)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Download, CentrelinkOtherIncome, CentrelinkOtherIncome)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Download, Medicare, Medicare)->Apply(Sizes);

}  // namespace downloadparsersbench_cpp
