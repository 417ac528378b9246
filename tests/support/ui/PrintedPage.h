#pragma once
// A page of a report drawn as a PDF file (and the printer) draws it, with the preview's
// margins, on a canvas that measures its texts with the program's fonts: what the page
// shows, and what the page checks find wrong on it.
#include <memory>
#include <string>
#include <vector>

#include "printing/Canvas.h"
#include "support/DrawnPageCheck.h"
#include "support/ui/MeasuredCanvas.h"

namespace ovix {
class TXReport;
}

namespace ovix::testing {

struct PrintedPage {
  std::unique_ptr<MeasuredCanvas> canvas;
  Rect paper;
  std::vector<std::string> Problems() const { return DrawnPageProblems(canvas->drawn, paper); }
  // The drawn text that equals `text`, or null.
  const DrawnItem* Text(const std::string& text) const;
};

PrintedPage DrawPrinted(TXReport& report, int page);

}  // namespace ovix::testing
