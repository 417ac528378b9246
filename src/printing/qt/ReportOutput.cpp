/*
 * Draws report pages into images, PDF files and print jobs, each through a QtCanvas on a QPainter.
 * A report prints on whichever ReportPrinter is installed, so saving a PDF is an ordinary print
 * run with the installed printer swapped for its duration. In both printer classes a non-null
 * painter_ means that a document is open: BeginDoc creates it, and EndDoc or Abort clears it. The
 * orientation has to be set before BeginDoc, which takes the page geometry for the canvas.
 */
#include "printing/qt/ReportOutput.h"

#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "printing/PageText.h"
#include "printing/qt/QtCanvas.h"
#include "store/MessageBoxes.h"

namespace ovix {

QImage RenderPageImage(TXReport& report, int page, double scale, int pixelsPerInch, std::vector<PageRow>* rows) {
  const int w = static_cast<int>(report.PageWidth() * pixelsPerInch / 25.4 * scale + 0.5);
  const int h = static_cast<int>(report.PageHeight() * pixelsPerInch / 25.4 * scale + 0.5);
  // An image of zero width or height is null and cannot be painted on, hence at least one pixel
  // each way.
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  QtCanvas canvas(painter, pixelsPerInch, false, Rect{0, 0, img.width(), img.height()});
  if (!rows) {
    report.DrawPage(page, &canvas, true, scale);
    return img;
  }
  TextKeepingCanvas keeping(canvas);
  // The texts are gathered while the page is drawn, so the rows can be read only afterwards.
  report.DrawPage(page, &keeping, true, scale);
  *rows = ReadingRows(keeping.Texts());
  return img;
}

PdfReportPrinter::PdfReportPrinter(QString fileName) : fileName_(std::move(fileName)) {}

PdfReportPrinter::~PdfReportPrinter() {
  if (painter_) Abort();
}

// Depends on the orientation alone, so it can be asked before BeginDoc. Portrait gives 2480 by
// 3508 pixels (210 and 297 mm at 11.811 pixels per mm); landscape swaps them.
PrinterGeometry PdfReportPrinter::Geometry() const {
  PrinterGeometry g;
  g.pixelsPerMmX = g.pixelsPerMmY = Resolution / 25.4;
  const bool landscape = orientation_ == 1;
  g.physicalWidth = static_cast<int>((landscape ? 297 : 210) * g.pixelsPerMmX + 0.5);
  g.physicalHeight = static_cast<int>((landscape ? 210 : 297) * g.pixelsPerMmY + 0.5);
  g.printableWidth = g.physicalWidth;
  g.printableHeight = g.physicalHeight;
  return g;
}

// A failure at any step removes what was made so far and leaves painter_ null, so Printing() stays
// false and Error() says why.
bool PdfReportPrinter::BeginDoc(const std::string& title) {
  error_.clear();
  pages_ = 0;
  // A new file of its own name beside the target, made with the user's rights only.
  QByteArray pattern = QFile::encodeName(fileName_ + ".part.XXXXXX");
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error_ = "The file " + fileName_.toStdString() + " could not be written.";
    return false;
  }
  // mkstemp has put the real name over the X's in the pattern.
  tempName_ = QFile::decodeName(pattern);
  file_ = std::make_unique<QFile>();
  // Once opened, the QFile owns the descriptor and closes it; if opening fails, it must be closed
  // here.
  if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    file_.reset();
    QFile::remove(tempName_);
    error_ = "The file " + fileName_.toStdString() + " could not be written.";
    return false;
  }
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(Resolution);
  writer_->setTitle(QString::fromStdString(title));
  writer_->setCreator(QStringLiteral("Ovix 2007"));
  // No margins, to agree with Geometry(), where the printable area is the whole page.
  writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    error_ = "The file " + fileName_.toStdString() + " could not be written.";
    painter_.reset();
    writer_.reset();
    file_.reset();
    QFile::remove(tempName_);
    return false;
  }
  const PrinterGeometry g = Geometry();
  canvas_ = std::make_unique<QtCanvas>(*painter_, Resolution, true, Rect{0, 0, g.physicalWidth, g.physicalHeight});
  // Beginning the painter starts the first page, so a document of three pages needs two calls of
  // NewPage.
  pages_ = 1;
  return true;
}

void PdfReportPrinter::NewPage() {
  if (writer_ && writer_->newPage()) ++pages_;
}

// The canvas refers to the painter, the painter to the writer and the writer to the file, so they
// are released in that order. The file stays open until it is flushed.
void PdfReportPrinter::EndDoc() {
  if (!painter_) return;
  bool ok = painter_->end();
  canvas_.reset();
  painter_.reset();
  writer_.reset();
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  ok = ok && file_->flush() && ::fsync(file_->handle()) == 0;
  file_.reset();
  if (!ok) {
    error_ = "The file " + fileName_.toStdString() + " could not be written.";
    QFile::remove(tempName_);
    return;
  }
  // QFile::rename does not overwrite, so the target is first moved aside to ".old", whose name
  // must be free. It is kept until the new file is in place.
  QFile::remove(fileName_ + ".old");
  if (QFile::exists(fileName_) && !QFile::rename(fileName_, fileName_ + ".old")) {
    error_ = "The file " + fileName_.toStdString() + " could not be replaced.";
    QFile::remove(tempName_);
    return;
  }
  if (!QFile::rename(tempName_, fileName_)) {
    // Puts the earlier file back; if there was none, there is nothing to move.
    QFile::rename(fileName_ + ".old", fileName_);
    error_ = "The file " + fileName_.toStdString() + " could not be written.";
    QFile::remove(tempName_);
    return;
  }
  QFile::remove(fileName_ + ".old");
}

// An error already set is kept, so the first cause is reported and not the cancellation.
void PdfReportPrinter::Abort() {
  if (painter_) painter_->end();
  canvas_.reset();
  painter_.reset();
  writer_.reset();
  file_.reset();
  if (!tempName_.isEmpty()) QFile::remove(tempName_);
  if (error_.empty()) error_ = "Printing was cancelled.";
}

// The PDF printer lives only for this call, so the former one must be installed again before
// returning. The metrics are read after each swap, so the layout follows A4 first and then the
// former printer's paper.
std::string SaveReportPdf(TXReport& report, const QString& fileName) {
  if (report.PageCount() == 0) return "There is nothing to print.";
  PdfReportPrinter pdf(fileName);
  ReportPrinter* before = InstalledPrinter();
  InstallPrinter(&pdf);
  report.ReadPrinterMetrics();
  std::set<int> all;
  for (int n = 1; n <= report.PageCount(); ++n) all.insert(n);
  report.Print(all);
  InstallPrinter(before);
  report.ReadPrinterMetrics();
  if (!pdf.Error().empty()) return pdf.Error();
  if (!report.LastError().empty()) return report.LastError();
  return {};
}

SystemReportPrinter::SystemReportPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

SystemReportPrinter::~SystemReportPrinter() {
  if (painter_) Abort();
}

bool SystemReportPrinter::Available() { return !QPrinterInfo::availablePrinters().isEmpty(); }

std::string SystemReportPrinter::Name() const { return printer_->printerName().toStdString(); }

// Three cases: the system printer gives its own name, another kind of printer a general text, and
// none at all the last text.
std::string InstalledPrinterName() {
  if (auto* system = dynamic_cast<SystemReportPrinter*>(InstalledPrinter())) return system->Name();
  return InstalledPrinter() ? "The printer of this program" : "No printer is set up";
}

bool ExecSystemPrinterSetup(QWidget* parent) {
  auto* system = dynamic_cast<SystemReportPrinter*>(InstalledPrinter());
  if (!system) {
    AppMessageDlg(NoPrinterToSetUpMessage, mtInformation, mbsOK);
    return false;
  }
  // The dialog works on the printer's own QPrinter, so an accepted choice holds for later
  // Geometry() and BeginDoc calls.
  QPrintDialog dialog(&system->Printer(), parent);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  if (dialog.exec() != QDialog::Accepted) return false;
  // The chosen printer's paper decides the layout's page geometry.
  if (CurrentReport) CurrentReport->ReadPrinterMetrics();
  return true;
}

// The offsets are the unprintable left and top borders: paper 4960 pixels wide with 100 at each
// side gives offsetX 100 and printableWidth 4760.
PrinterGeometry SystemReportPrinter::Geometry() const {
  PrinterGeometry g;
  const double dpiX = printer_->logicalDpiX(), dpiY = printer_->logicalDpiY();
  g.pixelsPerMmX = dpiX / 25.4;
  g.pixelsPerMmY = dpiY / 25.4;
  const QRect paper = printer_->pageLayout().fullRectPixels(printer_->resolution());
  const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  g.physicalWidth = paper.width();
  g.physicalHeight = paper.height();
  g.offsetX = page.left();
  g.offsetY = page.top();
  g.printableWidth = page.width();
  g.printableHeight = page.height();
  return g;
}

void SystemReportPrinter::SetOrientation(int orientation) {
  printer_->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool SystemReportPrinter::BeginDoc(const std::string& title) {
  printer_->setDocName(QString::fromStdString(title));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    return false;
  }
  const PrinterGeometry g = Geometry();
  // The painter's origin is the corner of the printable area, so the clip starts at 0, 0 and
  // leaves the offsets out.
  canvas_ = std::make_unique<QtCanvas>(*painter_, printer_->logicalDpiY(), true, Rect{0, 0, g.printableWidth, g.printableHeight});
  return true;
}

void SystemReportPrinter::NewPage() { printer_->newPage(); }

void SystemReportPrinter::EndDoc() {
  if (painter_) painter_->end();
  canvas_.reset();
  painter_.reset();
}

// The job is aborted before the painter ends, since ending it first would complete the job.
void SystemReportPrinter::Abort() {
  printer_->abort();
  if (painter_) painter_->end();
  canvas_.reset();
  painter_.reset();
}

// Handlers of waiting events run inside this call, so the program's state can change in the middle
// of printing.
void SystemReportPrinter::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace ovix
