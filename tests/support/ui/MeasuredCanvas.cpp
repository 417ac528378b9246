/*
 * Answers the measuring calls of a recording canvas from a QtCanvas that paints on a PDF page in
 * memory or on a small image. Every query passes through Measure, which hands over the current
 * font first; all else stays with the base class.
 */
#include "support/ui/MeasuredCanvas.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "printing/qt/QtCanvas.h"

namespace ovix::testing {

// The order of the members matters: they are destroyed from the last up, so the canvas and painter
// go before the devices they use.
struct MeasuredCanvas::Device {
  QBuffer buffer;
  std::unique_ptr<QPdfWriter> pdf;
  QImage image;
  QPainter painter;
  std::unique_ptr<QtCanvas> canvas;
};

MeasuredCanvas::MeasuredCanvas(bool printer, int ppi) : RecordingCanvas(printer, ppi), device_(std::make_unique<Device>()) {
  Device& d = *device_;
  if (printer) {
    d.buffer.open(QIODevice::WriteOnly);
    d.pdf = std::make_unique<QPdfWriter>(&d.buffer);
    d.pdf->setResolution(ppi);
    d.pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    d.painter.begin(d.pdf.get());
  } else {
    d.image = QImage(16, 16, QImage::Format_RGB32);
    // Dots per metre, rounded: 96 ppi gives 3780.03 after the half is added, stored as 3780.
    const int dpm = static_cast<int>(ppi / 0.0254 + 0.5);
    d.image.setDotsPerMeterX(dpm);
    d.image.setDotsPerMeterY(dpm);
    d.painter.begin(&d.image);
  }
  d.canvas = std::make_unique<QtCanvas>(d.painter, ppi, printer, Rect{0, 0, 16, 16});
}

MeasuredCanvas::~MeasuredCanvas() {
  device_->canvas.reset();
  device_->painter.end();
}

QtCanvas& MeasuredCanvas::Measure() {
  // The font may have changed since the last query.
  device_->canvas->font = font;
  return *device_->canvas;
}

int MeasuredCanvas::TextWidth(std::string_view text) { return Measure().TextWidth(text); }
int MeasuredCanvas::TextHeight(std::string_view text) { return Measure().TextHeight(text); }
FontMetrics MeasuredCanvas::Metrics() { return Measure().Metrics(); }
Rect MeasuredCanvas::WrappedExtent(const Rect& r, std::string_view text, TextAlign align) {
  return Measure().WrappedInkBounds(r, text, align);
}
Rect MeasuredCanvas::InkExtent(int x, int y, std::string_view text) { return Measure().InkBounds(x, y, text); }

}  // namespace ovix::testing
