#pragma once
// The page-layout engine: a report is an ordered list of output pages built from chosen
// pages of the built-in layouts, with the pages that do not apply left out, table rows
// repeated for every row of a list field, long tables broken over several pages under a
// banner with their header repeated, and the text variables of the texts expanded.
// The report also draws its pages on a canvas and prints them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "printing/Canvas.h"
#include "printing/LayoutFormat.h"
#include "printing/LayoutReader.h"

namespace ovix {

// What the printer says of itself (pixels of the printer's own resolution).
struct PrinterGeometry {
  double pixelsPerMmX = 96 / 25.4, pixelsPerMmY = 96 / 25.4;
  int physicalWidth = 0, physicalHeight = 0;  // paper, in pixels
  int offsetX = 0, offsetY = 0;               // where the printable area starts
  int printableWidth = 0, printableHeight = 0;
};

// The platform's printer as the report uses it. A PDF file can stand in for it.
class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  virtual PrinterGeometry Geometry() const = 0;
  virtual void SetOrientation(int orientation) = 0;  // 0 portrait, 1 landscape
  virtual bool Printing() const = 0;
  virtual bool BeginDoc(const std::string& title) = 0;
  virtual void NewPage() = 0;
  virtual Canvas* PageCanvas() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  // Lets pending window messages run between pages (the progress window's Cancel).
  virtual void ProcessMessages() {}
};

// The installed printer; nullptr when the system has none. Start-up installs it.
ReportPrinter* InstalledPrinter();
void InstallPrinter(ReportPrinter* printer);
// Screen pixels per inch, used for the geometry when no printer is installed.
extern int ScreenPixelsPerInch;

class TXReport;

using TAddTaxEditEvent = std::function<void(int edtIdx, const TPageRec& rec, Canvas& canvas, const Rect& r,
                                            double fontScl, double xScl, double yScl)>;
using TSetFieldTypeEvent = std::function<void(int tag, std::uint8_t type)>;
using TDrawFieldEvent = std::function<void(char field, const TPageRec& rec, Canvas& canvas, const Rect& r,
                                           double fontScl, double xScl, double yScl)>;
using TSetJumpEvent = std::function<void(Canvas& canvas, int jumpId, const Rect& r, bool clearJumps)>;

class TXReport {
 public:
  TXReport();
  ~TXReport();
  TXReport(const TXReport&) = delete;
  TXReport& operator=(const TXReport&) = delete;

  // Margins in millimetres, never below the printer's unprintable border on that side.
  int LeftMargin() const { return margin_[0]; }
  int TopMargin() const { return margin_[1]; }
  int RightMargin() const { return margin_[2]; }
  int BottomMargin() const { return margin_[3]; }
  void SetLeftMargin(int mm);
  void SetTopMargin(int mm);
  void SetRightMargin(int mm);
  void SetBottomMargin(int mm);
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);

  double UnitFactor = 1.0;  // millimetres per layout unit; every report uses 0.1
  int NumbOfCopies = 1;
  bool ShowEdits = true;
  bool BoxConvertedFields = false;
  // The whole page, texts too, drawn this many times its size (paper too short for the
  // layouts' 275 mm; the preview sets it).
  double ContentScale = 1.0;
  int EditCount = 0;
  int PrintingPage = 0;
  bool CancelPrinting = false;
  std::string Title = "Ovix 2007";

  TAddTaxEditEvent OnAddTaxEdit;
  TSetFieldTypeEvent OnSetFieldType;
  TDrawFieldEvent OnDrawField;
  TSetJumpEvent OnSetJump;

  // Called right after creation with the A4 code; it changes nothing.
  void SetPaperSize(int paperCode, int width, int height) {}

  // Appends pages fromPage..toPage of the named layout (letter case ignored).
  void AddScriptPages(std::string_view name, int fromPage, bool keepOnCurrentPage, int toPage);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The layout (as the caller named it) whose pages output page n was opened for.
  const std::string& PageLayout(int n) const;
  int CurrentPage() const { return currentPage_; }
  // Positions on page n (limited to 1..PageCount); an empty report stays as it is.
  void SeekPage(int n);
  // The header of the current page, as the layout page it was opened for gave it.
  int CurrentInclusionKind() const { return curKind_; }
  char CurrentPageCode() const { return curCode_; }
  int CurrentPageHeight() const { return curHeight_; }
  int CurrentFitHeight() const { return curFit_; }

  // The records of page n in order, and the text a record refers to ("" for none).
  // Records may be rewritten in place through MutablePageRecords.
  std::vector<TPageRec> PageRecords(int n) const;
  std::vector<TPageRec*> MutablePageRecords(int n);
  const std::string& RecordText(const TPageRec& rec) const;
  // Gives a record a new text owned by the report.
  void SetRecordText(TPageRec& rec, std::string text);

  // Draws page n; nothing without a canvas. On screen the background is filled first
  // unless keepBackground is set.
  void DrawPage(int n, Canvas* canvas, bool keepBackground, double scale);

  // Prints the pages whose numbers are in the set, NumbOfCopies times, on the
  // installed printer.
  void Print(const std::set<int>& pages);

  // Paper size in whole millimetres; 210 by 297 without a printer.
  int PageWidth() const;
  int PageHeight() const;
  bool NoPrinter() const { return InstalledPrinter() == nullptr; }
  void ReadPrinterMetrics();
  double PixelsPerMmX() const { return pxPerMmX_; }
  // The printer's unprintable border in whole millimetres: 0 left, 1 top, 2 right, 3 bottom.
  int UnprintableBorder(int side) const { return side >= 0 && side < 4 ? border_[side] : 0; }
  double PixelsPerMmY() const { return pxPerMmY_; }

  // What went wrong with the last layout added (missing, damaged, too many pages);
  // empty when it went well.
  const std::string& LastError() const;

  // The most pages a report holds (page numbers are one byte). Pages that would pass it
  // are left out: the first time the user is told so, and every layout call that lost
  // pages is listed here.
  static constexpr int MaxPages = 255;
  struct LeftOutPages {
    std::string layout;
    int fromPage = 0, toPage = 0;  // layout pages, as the call asked for them
  };
  const std::vector<LeftOutPages>& LeftOut() const { return leftOut_; }
  // "Pages left out: ..." naming them, or empty when nothing was left out.
  std::string LeftOutText() const;

 private:
  struct Span;
  struct PageState;
  void OpenPage(const PageState& p);
  void ClosePage();
  bool CopyRecord(const TPageRec& rec, bool hasText, const std::string& text, PageState& st);
  void AppendRecord(TPageRec rec, std::string text, bool hasText);
  // The lines of the long texts of a table row (its cells that wrap), by record.
  std::map<std::size_t, std::vector<std::string>> WrappedCells(const std::vector<layout::LayoutRecord>& recs,
                                                               const Span& row, int rowIndex) const;
  void Fail(const std::string& message);

  std::vector<TPageRec> recs_;
  std::vector<std::size_t> pages_;      // position of each page header in recs_
  std::vector<std::string> pageLayouts_;  // the layout of each page
  std::string addingLayout_;
  std::vector<std::string> texts_;      // texts of the records; reference = index + 1
  int margin_[4] = {0, 0, 0, 0};
  int border_[4] = {0, 0, 0, 0};        // unprintable borders, whole mm
  int orientation_ = 0;
  double pxPerMmX_ = 96 / 25.4, pxPerMmY_ = 96 / 25.4;
  int paperW_ = 210, paperH_ = 297;
  int currentPage_ = 0;
  int curKind_ = 0, curHeight_ = 0, curFit_ = 0;
  char curCode_ = 0;
  int fill_ = 0;
  // The message of a full report names every page left out: it is made when it is asked
  // for, not again for each page left out.
  mutable std::string lastError_;
  mutable bool fullMessageDue_ = false;
  std::vector<LeftOutPages> leftOut_;
};

// The current print report, made anew for every print path. The preview window that
// shows it shares it, so a newer report never takes one from under an open preview.
extern std::shared_ptr<TXReport> CurrentReport;

}  // namespace ovix
