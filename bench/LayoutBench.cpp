// Building and rendering the printed return: the 16 pages of the return form of a full
// return (every field the form names holds a value, every table five rows), as a report,
// as a PDF file and as the form view's picture.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/XReport.h"
#include "printing/qt/QtCanvas.h"
#include "printing/qt/ReportOutput.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"

namespace layoutbench_cpp {

using namespace ovix;

// Gives a field a value that suits the code it is printed with. The type is set before the value
// in each branch, so that the value goes into a field already of that type. When several records
// name one field, a later record with a code that is no list code sets type and value again.
void FillField(int field, int code, int cells) {
  if (!ValidFieldNumber(field)) return;
  if (layout::IsListCode(code)) {
    // A field that is a list already is left alone, so the width of its rows comes from the first
    // record that filled it.
    if (GetFieldType(field) == dtList) return;
    auto rows = std::make_unique<StringList>();
    // With 3 cells the first row is "Row 1", 1001, 1002 and the fifth is "Row 5", 1041, 1042. A
    // record with a cell count of 0 still gets one cell a row.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < std::max(cells, 1); ++c) rows->push_back(c == 0 ? "Row " + std::to_string(r + 1) : std::to_string(1000 + r * 10 + c));
    SetFieldType(field, dtList);
    SetFieldLst(field, std::move(rows));
    return;
  }
  switch (code) {
    case layout::fcCurrency: case layout::fcCurrencyCnt: case layout::fcNumeric: case layout::fcTrailingLoss:
      SetFieldType(field, code == layout::fcCurrencyCnt ? dtCurrencyCnt : dtCurrency);
      SetFieldVal(field, 4321.25L);
      break;
    case layout::fcDate: SetFieldType(field, dtSmallStr); SetFieldStr(field, "15/08/1970"); break;
    case layout::fcCheckX: case layout::fcYesNo: SetFieldType(field, dtCheckBox); SetFieldChecked(field); break;
    default: SetFieldType(field, dtString); SetFieldStr(field, "FULL RETURN TEXT"); break;
  }
}

// Reads the same three scripts that BuildReturnForm prints and fills the fields their 'E' and 'S'
// records name, so the data follows the layout without a list of fields kept here. It makes the
// store; the calling benchmark frees it.
void FillFullReturn() {
  CreateFieldStore();
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  TVariableManager::SetVariable("@EndTaxYear_Long", "30 June 2007", vtMarkup);
  for (const char* name : {"MAINFORM", "SUPPLEMENT", "BUSINESS"}) {
    std::vector<std::uint8_t> bytes;
    layout::LoadScriptStream(name, bytes);
    // For a table the length byte serves as the number of cells in a row; FillField ignores it for
    // other codes.
    for (const auto& page : layout::ReadLayout(bytes.data(), bytes.size()).pages)
      for (const auto& r : page.records)
        if (r.rec.Kind() == 'E' || r.rec.Kind() == 'S')
          FillField(r.rec.I16(layout::FldField), r.rec.b[layout::FldCode], r.rec.b[layout::FldLength]);
  }
}

// The last arguments, 8, 4 and 4, add up to the 16 pages that BM_DrawFormViewPage steps through; a
// change to one of them needs a change there too.
std::unique_ptr<TXReport> BuildReturnForm() {
  auto rep = std::make_unique<TXReport>();
  rep->UnitFactor = 0.1;
  rep->ShowEdits = false;
  rep->SetLeftMargin(12);
  rep->SetTopMargin(11);
  rep->OnDrawField = ReportDrawField;
  rep->AddScriptPages("MAINFORM", 1, false, 8);
  rep->AddScriptPages("SUPPLEMENT", 1, false, 4);
  rep->AddScriptPages("BUSINESS", 1, false, 4);
  return rep;
}

void BM_BuildReturnForm(benchmark::State& state) {
  FillFullReturn();
  for (auto _ : state) {
    auto rep = BuildReturnForm();
    benchmark::DoNotOptimize(rep->PageCount());
  }
  FreeFieldStore();
}
BENCHMARK(BM_BuildReturnForm)->Unit(benchmark::kMillisecond);

void BM_PrintReturnFormToPdf(benchmark::State& state) {
  FillFullReturn();
  QTemporaryDir dir;
  // Each iteration writes to the same path, and the temporary directory is removed with its
  // content when the benchmark returns.
  const QString file = dir.filePath("return.pdf");
  for (auto _ : state) {
    auto rep = BuildReturnForm();
    const std::string error = SaveReportPdf(*rep, file);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  FreeFieldStore();
}
BENCHMARK(BM_PrintReturnFormToPdf)->Unit(benchmark::kMillisecond);

void BM_DrawFormViewPage(benchmark::State& state) {
  FillFullReturn();
  auto rep = BuildReturnForm();
  QImage img(760, 1130, QImage::Format_RGB32);
  int page = 0;
  for (auto _ : state) {
    QPainter p(&img);
    QtCanvas canvas(p, 96, false, Rect{0, 0, img.width(), img.height()});
    canvas.isFormView = true;
    // Pages count from 1: the first iteration draws page 1, the sixteenth page 16 and the
    // seventeenth page 1 again, so the time is an average over the form's pages.
    rep->DrawPage(page++ % 16 + 1, &canvas, false, 1.0);
  }
  FreeFieldStore();
}
BENCHMARK(BM_DrawFormViewPage)->Unit(benchmark::kMillisecond);

}  // namespace layoutbench_cpp
