/*
 * Draws one page of a report onto a measuring canvas, for a given paper, a PDF or the screen, and
 * clicks through the print screen to open a preview. In each drawing the report reads its metrics,
 * takes the preview's geometry and then draws, in that order. The two printed ways also swap the
 * installed printer meanwhile and put the earlier one back.
 */
#include "support/ui/PrintedPage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "printing/PreviewPages.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/ReportOutput.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

// The first match wins when a text is drawn twice. The pointer leads into the canvas's own list,
// so it must not outlive the page.
const DrawnItem* PrintedPage::Text(const std::string& text) const {
  for (const DrawnItem& d : canvas->drawn)
    if (d.kind == DrawnItem::Kind::Text && d.text == text) return &d;
  return nullptr;
}

namespace printedpage_cpp {

// A printer that is only its paper: the page is drawn on the test's own canvas.
class Paper : public ReportPrinter {
 public:
  explicit Paper(const PrinterGeometry& g) : g_(g) {}
  PrinterGeometry Geometry() const override { return g_; }
  void SetOrientation(int) override {}
  bool Printing() const override { return false; }
  bool BeginDoc(const std::string&) override { return false; }
  void NewPage() override {}
  Canvas* PageCanvas() override { return nullptr; }
  void EndDoc() override {}
  void Abort() override {}

 private:
  PrinterGeometry g_;
};

}  // namespace printedpage_cpp

// The foot margin follows from the other figures: 6600 - 300 - 5850 = 450 pixels, or 0.75 inch.
// The printable height is 5850 / 600 * 25.4 = 247.65 mm, and 247.65 / 275 gives the scale of about
// 0.9.
PrinterGeometry ShortPaper() {
  PrinterGeometry g;
  g.pixelsPerMmX = g.pixelsPerMmY = 600 / 25.4;
  g.physicalWidth = 5100;
  g.physicalHeight = 6600;
  g.offsetX = 150;
  g.offsetY = 300;
  g.printableWidth = 4800;
  g.printableHeight = 5850;
  return g;
}

PrintedPage DrawPrinted(TXReport& report, int page, const PrinterGeometry& paper) {
  printedpage_cpp::Paper printer(paper);
  ReportPrinter* before = InstalledPrinter();
  InstallPrinter(&printer);
  report.ReadPrinterMetrics();
  ApplyPreviewGeometry(report);
  // Adding 0.5 rounds the resolution, as a product just under 600 would otherwise be cut to 599.
  // The paper is the printable area alone, not the whole sheet as for a PDF.
  PrintedPage out{std::make_unique<MeasuredCanvas>(true, static_cast<int>(paper.pixelsPerMmY * 25.4 + 0.5)),
                  Rect{0, 0, paper.printableWidth, paper.printableHeight}};
  report.DrawPage(page, out.canvas.get(), false, 1.0);
  // `printer` is a local, so it must not stay installed after the return.
  InstallPrinter(before);
  report.ReadPrinterMetrics();
  return out;
}

PrintedPage DrawPreview(TXReport& report, int page, double zoom) {
  report.ReadPrinterMetrics();
  ApplyPreviewGeometry(report);
  const double pxPerMm = ScreenPixelsPerInch / 25.4 * zoom;
  const Rect paper{0, 0, static_cast<int>(report.PageWidth() * pxPerMm + 0.5), static_cast<int>(report.PageHeight() * pxPerMm + 0.5)};
  // The canvas keeps the plain screen resolution; the zoom enters through the paper's size and
  // DrawPage.
  PrintedPage out{std::make_unique<MeasuredCanvas>(false, ScreenPixelsPerInch), paper};
  out.canvas->clip = paper;
  report.DrawPage(page, out.canvas.get(), false, zoom);
  return out;
}

PrintedPage DrawPrinted(TXReport& report, int page) {
  // Asked here only for its geometry; no document is begun on it.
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

TPreviewForm* PreviewThroughPrintScreen(InterviewDriver& d, const std::vector<PrintItem>& items) {
  d.Show(8103);
  if (!d.Screen()) return nullptr;
  auto* none = d.Screen()->findChild<QPushButton*>("btnUnCheck");
  auto* preview = d.Screen()->findChild<QPushButton*>("btnPreview");
  if (!none || !preview) return nullptr;
  // Space toggles a box, so the ticks are cleared first. An item listed twice would end unticked.
  QTest::mouseClick(none, Qt::LeftButton);
  for (PrintItem item : items) {
    auto* box = d.Screen()->findChild<QCheckBox*>(PrintItems()[item].objectName);
    if (!box) return nullptr;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
  }
  QTest::mouseClick(preview, Qt::LeftButton);
  return OpenPreview();
}

TPreviewForm* PreviewWithTheReturnsTicks(InterviewDriver& d) {
  d.Show(8103);
  auto* preview = d.Screen() ? d.Screen()->findChild<QPushButton*>("btnPreview") : nullptr;
  if (!preview) return nullptr;
  QTest::mouseClick(preview, Qt::LeftButton);
  return OpenPreview();
}

TPreviewForm* PreviewThroughPrintScreen(InterviewDriver& d, PrintItem item) {
  return PreviewThroughPrintScreen(d, std::vector<PrintItem>{item});
}

}  // namespace ovix::testing
