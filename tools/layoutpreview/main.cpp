// Draws one page of a built-in layout to a PNG file, with sample values in the fields
// it names, so that a layout can be looked at while it is written.
//
//   ovix_layout_preview NAME PAGE OUT.png [SCALE] [--empty]
//
// A table page gets three sample rows; a page that is never printed on its own (a
// footer page) is drawn as if it were. With --empty the fields stay empty. When the
// page's table runs over, the further output pages go to OUT-2.png and so on.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"

namespace layoutpreview_main {

using namespace ovix;

void SampleField(int field, int code, int cells) {
  if (!ValidFieldNumber(field)) return;
  if (layout::IsListCode(code) || code == layout::fcList) {
    if (GetFieldType(field) == dtList) return;
    auto rows = std::make_unique<StringList>();
    const int n = std::max(cells, 1);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < n; ++c) rows->push_back(c == 0 ? "Sample row " + std::to_string(r + 1) : std::to_string(100 * (r + 1) + c));
    SetFieldType(field, dtList);
    SetFieldLst(field, std::move(rows));
    return;
  }
  switch (code) {
    case layout::fcCurrency: case layout::fcCurrencyCnt: case layout::fcNumeric: case layout::fcLoss:
    case layout::fcTrailingLoss:
      SetFieldType(field, code == layout::fcCurrencyCnt ? dtCurrencyCnt : dtCurrency);
      SetFieldVal(field, 12345.67L);
      break;
    case layout::fcDate: SetFieldType(field, dtSmallStr); SetFieldStr(field, "01/07/2006"); break;
    case layout::fcTFN: SetFieldType(field, dtSmallStr); SetFieldStr(field, "123 456 782"); break;
    case layout::fcPostcode: SetFieldType(field, dtSmallStr); SetFieldStr(field, "2600"); break;
    case layout::fcCheckX: case layout::fcYesNo: case layout::fcFinal: SetFieldType(field, dtCheckBox); SetFieldChecked(field); break;
    default: SetFieldType(field, dtString); SetFieldStr(field, "SAMPLE TEXT"); break;
  }
}

}  // namespace layoutpreview_main

int main(int argc, char** argv) {
  using namespace ovix;
  using namespace layoutpreview_main;
  if (argc < 4) {
    std::fprintf(stderr, "usage: ovix_layout_preview NAME PAGE OUT.png [SCALE] [--empty]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const std::string name = argv[1];
  const int page = std::atoi(argv[2]);
  const QString out = QString::fromLocal8Bit(argv[3]);
  double scale = 1.0;
  bool empty = false;
  for (int i = 4; i < argc; ++i) {
    if (std::string(argv[i]) == "--empty") empty = true;
    else scale = std::atof(argv[i]);
  }
  std::vector<std::uint8_t> bytes;
  if (!layout::LoadScriptStream(name, bytes)) {
    std::fprintf(stderr, "no layout named %s\n", name.c_str());
    return 1;
  }
  layout::ParsedLayout parsed = layout::ReadLayout(bytes.data(), bytes.size());
  if (!parsed.error.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), parsed.error.c_str());
  if (page < 1 || page > static_cast<int>(parsed.pages.size())) {
    std::fprintf(stderr, "%s has %zu pages\n", name.c_str(), parsed.pages.size());
    return 1;
  }
  CreateFieldStore();
  for (auto [k, v] : {std::pair{"@TaxYear", "2007"}, {"@LastYear", "2006"}, {"@NextYear", "2008"},
                      {"@TaxYear_YY", "07"}, {"@EndTaxYear_Long", "30 June 2007"}})
    TVariableManager::SetVariable(k, v, vtMarkup);
  layout::LayoutPage& chosen = parsed.pages[static_cast<std::size_t>(page - 1)];
  if (!empty) {
    for (const auto& r : chosen.records) {
      const char k = r.rec.Kind();
      if (k == 'E' || k == 'S') SampleField(r.rec.I16(layout::FldField), r.rec.b[layout::FldCode], r.rec.b[layout::FldLength]);
      if (k == 'G') SampleField(r.rec.I16(layout::RowList), layout::fcListCell, r.rec.I16(layout::RowCells));
    }
    SetFieldStr(397, "SAMPLE, Taxpayer");
    SetFieldStr(1, "123 456 782");
    const int kind = chosen.InclusionKind();
    if (kind > 1 && kind != layout::IncludeNever && IsNull(kind)) SampleField(kind, layout::fcText, 1);
  }
  // The chosen page alone, as a layout of its own; a footer page as an always page.
  if (chosen.InclusionKind() == layout::IncludeNever) chosen.header.SetI16(layout::HdrKind, layout::IncludeAlways);
  std::vector<std::uint8_t> one(chosen.header.b.begin(), chosen.header.b.end());
  for (const auto& r : chosen.records) {
    one.insert(one.end(), r.rec.b.begin(), r.rec.b.end());
    if (r.hasText) {
      const auto n = static_cast<std::uint16_t>(r.text.size() + 1);
      one.push_back(static_cast<std::uint8_t>(n & 0xFF));
      one.push_back(static_cast<std::uint8_t>(n >> 8));
      one.insert(one.end(), r.text.begin(), r.text.end());
      one.push_back(0);
    }
  }
  layout::AddLayoutResource("PREVIEW PAGE", one);
  TXReport report;
  report.UnitFactor = 0.1;
  report.ShowEdits = false;
  report.SetLeftMargin(12);
  report.SetTopMargin(11);
  report.OnDrawField = ReportDrawField;
  report.AddScriptPages("PREVIEW PAGE", 1, false, 1);
  if (report.PageCount() == 0) {
    std::fprintf(stderr, "the page applies to nothing (no field holds data)\n");
    return 1;
  }
  for (int n = 1; n <= report.PageCount(); ++n) {
    QString file = out;
    if (n > 1) file.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(n));
    if (!RenderPageImage(report, n, scale).save(file)) {
      std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  std::printf("%d page(s)\n", report.PageCount());
  return 0;
}
