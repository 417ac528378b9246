// The whole printed return of the full return of the layout test (every page the print
// screen can print, every field at its longest, a low-value pool of 140 assets and 45
// interest accounts), every item of the print screen that can be ticked ticked: the
// report built as the print screen builds it and printed into a PDF file, as the preview
// saves it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "calc/RecomputeAll.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/FullReturn.h"

namespace printreturnbench_cpp {

using namespace ovix;

void BM_PrintWholeReturnToPdf(benchmark::State& state) {
  CreateFieldStore();
  InitTextVariables();
  const std::vector<std::string> unknown = testing::FillFullReturn();
  if (!unknown.empty()) state.SkipWithError(unknown.front().c_str());
  RecalculateDerivedFields();
  QTemporaryDir dir;
  const QString file = dir.filePath("return.pdf");
  const PrintSelection all = EnabledPrintItems();
  int pages = 0;
  for (auto _ : state) {
    BuildPrintReport(all, [] { RecalculateDerivedFields(); });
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
