#pragma once
// A page of a report drawn as a PDF file, a printer or the preview window draws it, with
// the preview's margins, on a canvas that measures its texts with the program's fonts:
// what the page shows, and what the page checks find wrong on it.
#include <memory>
#include <string>
#include <vector>

#include "printing/Canvas.h"
#include "support/DrawnPageCheck.h"
#include "support/ui/MeasuredCanvas.h"

#include "printing/PrintReport.h"

namespace ovix {
class TXReport;
class TPreviewForm;
struct PrinterGeometry;
}

namespace ovix::testing {

class InterviewDriver;

struct PrintedPage {
  std::unique_ptr<MeasuredCanvas> canvas;
  Rect paper;
  std::vector<std::string> Problems() const { return DrawnPageProblems(canvas->drawn, paper); }
  // The drawn text that equals `text`, or null.
  const DrawnItem* Text(const std::string& text) const;
};

PrintedPage DrawPrinted(TXReport& report, int page);

// Paper too short for the layouts' 275 mm, on which the preview and the printer draw the
// pages smaller (content scale about 0.9): US Letter at 600 pixels an inch, with half an
// inch at the top and three quarters at the foot that the printer cannot print.
PrinterGeometry ShortPaper();
// The page drawn on the printer's paper with the preview's margins and content scale.
PrintedPage DrawPrinted(TXReport& report, int page, const PrinterGeometry& paper);

// The page as the preview window shows it at the zoom, on the screen (its pixels per inch).
PrintedPage DrawPreview(TXReport& report, int page, double zoom);

// The print screen with only `item` ticked (only `items`, each ticked by its key) and its
// preview opened, as the user clicks through them; null when no preview opened.
TPreviewForm* PreviewThroughPrintScreen(InterviewDriver& d, PrintItem item);
// The print screen with the boxes the return ticks, and its preview opened by a click on
// "Preview or Print"; null when no preview opened.
TPreviewForm* PreviewWithTheReturnsTicks(InterviewDriver& d);
TPreviewForm* PreviewThroughPrintScreen(InterviewDriver& d, const std::vector<PrintItem>& items);

}  // namespace ovix::testing
