// The whole printed return of a full return, every item of the print screen ticked: the
// report built from the items and rendered into a PDF file, as the preview saves it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace printreturnbench_cpp {

using namespace ovix;

// Every field a built-in layout names holds a value; every list a table prints holds
// twenty rows (six payers and more, beyond what the return form takes).
void FillField(int field, int code, int cells) {
  if (!ValidFieldNumber(field) || !IsNull(field)) return;
  if (layout::IsListCode(code) || code == layout::fcList) {
    auto rows = std::make_unique<StringList>();
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < std::max(cells, 1); ++c)
        rows->push_back(c == 0 ? "Row " + std::to_string(r + 1) : std::to_string(1000 + r * 10 + c));
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::move(rows));
    return;
  }
  switch (code) {
    case layout::fcCurrency: case layout::fcCurrencyCnt: case layout::fcNumeric: case layout::fcTrailingLoss:
      ResetFieldAs(field, code == layout::fcCurrencyCnt ? dtCurrencyCnt : dtCurrency);
      SetFieldVal(field, 4321.25L);
      break;
    case layout::fcDate: SetFieldStr(field, "15/08/1970"); break;
    case layout::fcCheckX: case layout::fcYesNo: ResetFieldAs(field, dtCheckBox); SetFieldChecked(field); break;
    default: SetFieldStr(field, "FULL RETURN TEXT"); break;
  }
}

void FillFullReturn() {
  CreateFieldStore();
  InitTextVariables();
  for (const std::string& name : layout::BuiltInLayoutNames()) {
    std::vector<std::uint8_t> bytes;
    layout::LoadScriptStream(name, bytes);
    for (const auto& page : layout::ReadLayout(bytes.data(), bytes.size()).pages)
      for (const auto& r : page.records) {
        const char k = r.rec.Kind();
        if (k == 'E' || k == 'S') FillField(r.rec.I16(layout::FldField), r.rec.b[layout::FldCode], r.rec.b[layout::FldLength]);
        if (k == 'G') FillField(r.rec.I16(layout::RowList), layout::fcListCell, r.rec.I16(layout::RowCells));
      }
  }
}

void BM_PrintWholeReturnToPdf(benchmark::State& state) {
  FillFullReturn();
  QTemporaryDir dir;
  const QString file = dir.filePath("return.pdf");
  PrintSelection all;
  all.set();
  int pages = 0;
  for (auto _ : state) {
    BuildPrintReport(all, {});
    pages = CurrentReport->PageCount();
    const std::string error = SaveReportPdf(*CurrentReport, file);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.counters["pages"] = pages;
  CurrentReport.reset();
  FreeFieldStore();
}
BENCHMARK(BM_PrintWholeReturnToPdf)->Unit(benchmark::kMillisecond);

}  // namespace printreturnbench_cpp

