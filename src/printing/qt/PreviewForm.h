#pragma once
// The preview window that every print path ends in: one page of a print report at a
// time, paging, zooming and scrolling, and printing all pages or a typed page range on
// the printer (or saving them as a PDF file). While it prints, the small progress window
// shows the page being printed and offers Cancel. The preview shares the report it was
// given and lets it go when it closes.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

namespace ovix {

class TXReport;

class TPreviewForm : public QWidget {
 public:
  explicit TPreviewForm(QWidget* parent = nullptr);
  ~TPreviewForm() override;

  // The report to show; set before the window is shown.
  void SetReport(std::shared_ptr<TXReport> report);
  TXReport* Report() const { return report_.get(); }

  // Handlers of the window.
  void FormShow();
  void FormKeyDown(int key);
  void btnPrintClick();
  void btnSavePdfClick();
  void BtnExitClick();
  void btnFirstClick();
  void btnPrevClick();
  void btnNextClick();
  void btnLastClick();
  void btnAllPageClick();
  void btnPageWidthClick();
  // A click on the page at (x, y) of the picture: the left button zooms in, the right out.
  void Image1MouseDown(bool leftButton, int x, int y);
  void AllBtnClick();
  void TaxEdit1KeyDown();

  double Zoom() const { return zoom_; }
  bool Busy() const { return busy_; }
  // The page shown. The window keeps it itself: printing or saving draws every page of the
  // report, which leaves the report on the last.
  int CurrentPage() const { return page_; }

  QPushButton* btnPrint = nullptr;
  QPushButton* btnSavePdf = nullptr;
  QPushButton* BtnExit = nullptr;
  QPushButton* btnFirst = nullptr;
  QPushButton* btnPrev = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnLast = nullptr;
  QPushButton* btnAllPage = nullptr;
  QPushButton* btnPageWidth = nullptr;
  QLabel* MaxPage = nullptr;
  QRadioButton* AllBtn = nullptr;
  QRadioButton* PagesBtn = nullptr;
  QLineEdit* TaxEdit1 = nullptr;
  // Says which pages a report that reached its page limit left out.
  QLabel* LeftOutLbl = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QLabel* Image1 = nullptr;

  // Steps a test cannot click through: the system's print dialog (true to print) and the
  // choice of a PDF file (empty: cancelled).
  std::function<bool()> ExecPrintDialog;
  std::function<std::string()> ChoosePdfFile;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ShowPage(int page);
  void ShowPageByButton(int page);
  // Shows the next page (`direction` 1) from its head or the page before (-1) from its foot, a
  // reader on its first or its last row; false where there is none.
  bool TurnPage(int direction);
  void Redraw();
  void SetZoom(double zoom);
  double PixelsPerMm() const;
  // The zoom at which the page's width fills the window.
  double PageWidthZoom() const;
  void ScrollTo(int x, int y);

  std::shared_ptr<TXReport> report_;
  double zoom_ = 1.0;
  int page_ = 0;
  bool busy_ = false;
  bool shown_ = false;
  // The page is shown at the window's width (from the start, or by the Page width button)
  // until the user zooms otherwise: a new size of the window keeps it so.
  bool fitsWidth_ = false;
};

// The printing progress window: the page being printed and Cancel.
class TFPrinting : public QWidget {
 public:
  explicit TFPrinting(TXReport& report, QWidget* parent = nullptr);
  ~TFPrinting() override;
  void FormShow();
  void Timer1Timer();
  void CancelBtnClick();

  QLabel* PrintingLabel = nullptr;
  QLabel* Image = nullptr;
  QPushButton* CancelBtn = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  TXReport& report_;
  int frame_ = 0;
};

// The preview window that is open (the newest), or nullptr. The main window passes it
// the keys of its window.
TPreviewForm* OpenPreview();

// Shows a new preview window of the report on page 1; with `modal` it returns when the
// window closes. The window deletes itself when closed.
TPreviewForm* ShowReportPreview(std::shared_ptr<TXReport> report, bool modal = false);

// Shows the current print report in a preview window.
TPreviewForm* ShowCurrentReport(bool modal = false);

}  // namespace ovix
