#pragma once
// What the print tests share: the texts a page of a report draws on paper.
#include <string>
#include <vector>

#include "printing/XReport.h"
#include "support/RecordingCanvas.h"

namespace ovix::testing {

inline std::vector<std::string> DrawnTexts(TXReport& report, int page) {
  RecordingCanvas canvas(true, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.Texts();
}

// What the page draws, item by item, on paper.
inline std::vector<DrawnItem> DrawnItems(TXReport& report, int page) {
  RecordingCanvas canvas(true, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.drawn;
}

// True when a text the page draws holds `part`.
inline bool PageShows(TXReport& report, int page, const std::string& part) {
  for (const auto& t : DrawnTexts(report, page))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace ovix::testing
