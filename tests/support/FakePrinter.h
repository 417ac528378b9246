#pragma once
// A printer that writes down what a print job does, one entry a step ("begin", "page 2"
// with the first text the page drew, "newpage", "end", "abort"), with a paper and a
// printable area the test chooses (A4 at 10 pixels a millimetre by default).
#include <string>
#include <vector>

#include "printing/XReport.h"
#include "support/RecordingCanvas.h"

namespace ovix::testing {

class FakePrinter : public ReportPrinter {
 public:
  FakePrinter() {
    geometry.pixelsPerMmX = geometry.pixelsPerMmY = 10;
    geometry.physicalWidth = 2100;
    geometry.physicalHeight = 2970;
    geometry.offsetX = 50;
    geometry.offsetY = 40;
    geometry.printableWidth = 2000;
    geometry.printableHeight = 2880;
  }
  PrinterGeometry Geometry() const override { return geometry; }
  void SetOrientation(int o) override { orientation = o; }
  bool Printing() const override { return printing; }
  bool BeginDoc(const std::string& title) override {
    log.push_back("begin");
    docTitle = title;
    printing = true;
    return true;
  }
  void NewPage() override { log.push_back("newpage"); }
  Canvas* PageCanvas() override {
    canvas.texts.clear();
    return &canvas;
  }
  void EndDoc() override {
    log.push_back("end");
    printing = false;
  }
  void Abort() override {
    log.push_back("abort");
    printing = false;
  }
  void ProcessMessages() override {
    log.push_back("page " + (canvas.texts.empty() ? std::string("?") : canvas.texts[0]));
    if (cancelAfter && --cancelAfter == 0 && report) report->CancelPrinting = true;
  }
  PrinterGeometry geometry;
  RecordingCanvas canvas{true, 254};
  std::vector<std::string> log;
  std::string docTitle;
  int orientation = 0;
  bool printing = false;
  int cancelAfter = 0;
  TXReport* report = nullptr;
};

}  // namespace ovix::testing
