#pragma once
// Where report pages go outside the program: images, PDF files and the system printer.
#include <QImage>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "printing/PageText.h"
#include "printing/XReport.h"

class QFile;
class QPdfWriter;
class QWidget;
class QPrinter;

namespace ovix {

// Page n of the report drawn on white paper at the scale (1.0 = actual size at the
// given pixels per inch). With `rows`, the page's text in reading order, a row a line, each
// where it stands on the image.
QImage RenderPageImage(TXReport& report, int page, double scale, int pixelsPerInch = 96,
                       std::vector<PageRow>* rows = nullptr);

// A PDF file standing in for the printer: A4, 300 pixels per inch, no unprintable border.
// The pages go to a temporary file beside the target, which replaces the target only
// once the document is complete. The pages hold the tax file number: the file is the
// user's alone (0600) from its first byte.
class PdfReportPrinter : public ReportPrinter {
 public:
  explicit PdfReportPrinter(QString fileName);
  ~PdfReportPrinter() override;
  PrinterGeometry Geometry() const override;
  void SetOrientation(int orientation) override { orientation_ = orientation; }
  bool Printing() const override { return painter_ != nullptr; }
  bool BeginDoc(const std::string& title) override;
  void NewPage() override;
  Canvas* PageCanvas() override { return canvas_.get(); }
  void EndDoc() override;
  void Abort() override;
  // Empty when the file was written.
  const std::string& Error() const { return error_; }
  int PagesWritten() const { return pages_; }

  static constexpr int Resolution = 300;

 private:
  QString fileName_, tempName_;
  int orientation_ = 0;
  int pages_ = 0;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Canvas> canvas_;
  std::string error_;
};

// The system's default printer.
class SystemReportPrinter : public ReportPrinter {
 public:
  SystemReportPrinter();
  ~SystemReportPrinter() override;
  PrinterGeometry Geometry() const override;
  void SetOrientation(int orientation) override;
  bool Printing() const override { return painter_ != nullptr; }
  bool BeginDoc(const std::string& title) override;
  void NewPage() override;
  Canvas* PageCanvas() override { return canvas_.get(); }
  void EndDoc() override;
  void Abort() override;
  void ProcessMessages() override;
  // The printer that the print and printer setup dialogs choose.
  QPrinter& Printer() { return *printer_; }
  // The name of the chosen printer.
  std::string Name() const;
  // True when the system has a printer at all.
  static bool Available();

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Canvas> canvas_;
};

// The name of the printer the reports print on, as the printer boxes of the screens show it.
std::string InstalledPrinterName();
// The printer setup dialog of the system printer; true when a printer was chosen (the
// current report then takes the chosen paper). Without a system printer there is nothing to
// set up: a box says so and why, and it gives false.
bool ExecSystemPrinterSetup(QWidget* parent);
inline constexpr const char* NoPrinterToSetUpMessage =
    "No printer was found on this computer when Ovix started, so there is no printer to set up. Add a printer "
    "in your system's printer settings and start Ovix again. Until then you can preview the pages and save them "
    "as a PDF file.";

// Prints every page of the report into a PDF file. Gives an empty text when it worked,
// else what went wrong (the target file is then left as it was).
std::string SaveReportPdf(TXReport& report, const QString& fileName);

}  // namespace ovix
