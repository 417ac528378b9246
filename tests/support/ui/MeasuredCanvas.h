#pragma once
// A recording canvas that measures its texts as the program's canvas does on the real
// device: through QtCanvas on a PDF page (the printer and PDF files) or on a screen
// image (the form view and the preview), with the program's fonts.
#include <memory>

#include "support/RecordingCanvas.h"

class QPainter;
class QPaintDevice;

namespace ovix {
class QtCanvas;
}

namespace ovix::testing {

class MeasuredCanvas : public RecordingCanvas {
 public:
  // A printer canvas measures on a PDF page at `ppi`; any other on a screen image.
  MeasuredCanvas(bool printer, int ppi);
  ~MeasuredCanvas() override;

  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  FontMetrics Metrics() override;

 protected:
  Rect WrappedExtent(const Rect& r, std::string_view text, TextAlign align) override;
  Rect InkExtent(int x, int y, std::string_view text) override;

 private:
  QtCanvas& Measure();
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace ovix::testing
