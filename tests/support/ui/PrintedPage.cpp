#include "support/ui/PrintedPage.h"

#include "printing/PreviewPages.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"

namespace ovix::testing {

const DrawnItem* PrintedPage::Text(const std::string& text) const {
  for (const DrawnItem& d : canvas->drawn)
    if (d.kind == DrawnItem::Kind::Text && d.text == text) return &d;
  return nullptr;
}

PrintedPage DrawPrinted(TXReport& report, int page) {
  PdfReportPrinter pdf(QStringLiteral("unused.pdf"));
  ReportPrinter* before = InstalledPrinter();
  InstallPrinter(&pdf);
  report.ReadPrinterMetrics();
  ApplyPreviewGeometry(report);
  const PrinterGeometry g = pdf.Geometry();
  PrintedPage out{std::make_unique<MeasuredCanvas>(true, PdfReportPrinter::Resolution),
                  Rect{0, 0, g.physicalWidth, g.physicalHeight}};
  report.DrawPage(page, out.canvas.get(), false, 1.0);
  InstallPrinter(before);
  report.ReadPrinterMetrics();
  return out;
}

}  // namespace ovix::testing
