/*
 * Draws one page of a report at a time as a picture in a scrolled window, and prints the report or
 * saves it as a PDF. ShowReportPreview gives the window its report, shows it, then calls FormShow,
 * which picks the zoom and draws page 1. Paging and zooming change page_ or zoom_ and end in
 * Redraw, which renews the picture, the page label and the screen reader's text. While busy_ is
 * set, closing and a second print or save are refused. report_ is empty before SetReport and after
 * closing, so the handlers that use it test it first.
 */
#include "printing/qt/PreviewForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "printing/PreviewPages.h"
#include "printing/XReport.h"
#include "printing/qt/PagePicture.h"
#include "printing/qt/ReportOutput.h"
#include "store/MessageBoxes.h"

namespace ovix {

namespace previewform_cpp {

// Set by FormShow and cleared when that same window closes or is destroyed. An older preview that
// closes leaves the pointer to a newer one alone.
TPreviewForm* openPreview = nullptr;

// Limits for zooming by mouse click. The Whole page and Page width zooms follow from the window's
// size and are not held to them.
constexpr double kMinZoom = 0.5, kMaxZoom = 2.0;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromLatin1(hint));
  return b;
}

// A magnifying glass: the pointer over the page.
QCursor MagnifyCursor() {
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(QColor(255, 255, 255, 180));
  g.drawEllipse(QRectF(2, 2, 13, 13));
  g.setPen(QPen(Qt::black, 3));
  g.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
  // The hot spot (8, 8) lies in the middle of the lens, so the point reported for a click is the
  // one seen under the glass.
  return QCursor(p, 8, 8);
}

// The three pictures of the printing animation: a sheet moving out of a printer.
QPixmap PrintingFrame(int frame) {
  QPixmap p(48, 48);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(QColor(200, 200, 200));
  g.drawRect(6, 22, 36, 16);
  g.setBrush(Qt::white);
  // For frames 1, 2 and 3 this is 12, 20 and 28, which puts the sheet's top edge at y 40, 32 and
  // 24.
  const int out = 4 + 8 * frame;
  g.drawRect(12, 38 - out + 14, 24, std::min(out, 20));
  g.drawRect(12, 6, 24, 16);
  return p;
}

}  // namespace previewform_cpp

TPreviewForm* OpenPreview() { return previewform_cpp::openPreview; }

TPreviewForm::TPreviewForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  using namespace previewform_cpp;
  setWindowTitle(QStringLiteral("Preview"));
  setObjectName("PreviewForm");
  // Above the program's windows; a debugger's session keeps it a normal window.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 4, 4);
  btnPrint = Button(bar, "btnPrint", QStringLiteral("&Print"), "Click this button to print your return");
  btnSavePdf = Button(bar, "btnSavePdf", QStringLiteral("Save as P&DF"), "Save the pages as a PDF file");
  BtnExit = Button(bar, "BtnExit", QStringLiteral("&Close"), "Close preview");
  btnFirst = Button(bar, "btnFirst", QStringLiteral("|<"), "Display the first page");
  btnPrev = Button(bar, "btnPrev", QStringLiteral("<"), "Display the previous page");
  btnNext = Button(bar, "btnNext", QStringLiteral(">"), "Display the next page");
  btnLast = Button(bar, "btnLast", QStringLiteral(">|"), "Display the last page");
  // A screen reader reads the paging buttons by what they do, not by their arrows.
  btnFirst->setAccessibleName(QStringLiteral("First page"));
  btnPrev->setAccessibleName(QStringLiteral("Previous page"));
  btnNext->setAccessibleName(QStringLiteral("Next page"));
  btnLast->setAccessibleName(QStringLiteral("Last page"));
  btnAllPage = Button(bar, "btnAllPage", QStringLiteral("Whole page"), "Makes the current page fit inside the window");
  btnPageWidth = Button(bar, "btnPageWidth", QStringLiteral("Page width"),
                        "Makes the visible width of the current page fit inside the window");
  MaxPage = new QLabel(bar);
  MaxPage->setObjectName("MaxPage");
  // The two radio buttons share the parent bar, so Qt makes them exclusive: checking one unchecks
  // the other. TaxEdit1KeyDown relies on this.
  AllBtn = new QRadioButton(QStringLiteral("&All"), bar);
  AllBtn->setObjectName("AllBtn");
  AllBtn->setChecked(true);
  PagesBtn = new QRadioButton(QStringLiteral("Pa&ges"), bar);
  PagesBtn->setObjectName("PagesBtn");
  TaxEdit1 = new QLineEdit(bar);
  TaxEdit1->setObjectName("TaxEdit1");
  TaxEdit1->setToolTip(QStringLiteral(
      "To select individual page number to print please type the following: eg. 1,2,4,7  or 1-4,7-9 etc."));
  // Keeps out characters that no page list uses. A list of allowed characters can still be
  // malformed, which ParsePageRange finds when Print is clicked.
  TaxEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ ,0-9+\\-]*")), TaxEdit1));
  TaxEdit1->setMaximumWidth(160);
  TaxEdit1->setAccessibleName(QStringLiteral("Pages to print"));
  for (QWidget* w : std::initializer_list<QWidget*>{btnPrint, btnSavePdf, BtnExit, btnFirst, btnPrev, btnNext, btnLast,
                                                    btnAllPage, btnPageWidth, MaxPage, AllBtn, PagesBtn, TaxEdit1})
    row->addWidget(w);
  row->addStretch(1);
  LeftOutLbl = new QLabel(this);
  LeftOutLbl->setObjectName("LeftOutLbl");
  LeftOutLbl->setWordWrap(true);
  LeftOutLbl->setStyleSheet(QStringLiteral("color: rgb(176, 0, 0); font-weight: bold; padding: 2px 6px;"));
  LeftOutLbl->hide();
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setBackgroundRole(QPalette::Dark);
  ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Image1->setProperty(PageTextProperty, QStringList());
  Image1->setCursor(MagnifyCursor());
  Image1->installEventFilter(this);
  // The scroll area takes ownership of the label. It does not resize the label to fit, so Redraw
  // has to give it the size of each new picture.
  ScrollBox->setWidget(Image1);
  // The page takes the keyboard (the window's paging and scrolling keys work from it), so
  // that a screen reader lands on the page and reads its text.
  ScrollBox->setFocusPolicy(Qt::NoFocus);
  Image1->setFocusPolicy(Qt::StrongFocus);
  // The filter on the scroll box sees its resizes, which refit the page; the one on the picture
  // sees the mouse clicks that zoom.
  ScrollBox->installEventFilter(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(LeftOutLbl);
  column->addWidget(ScrollBox, 1);
  resize(900, 700);

  QObject::connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  QObject::connect(btnSavePdf, &QPushButton::clicked, this, [this] { btnSavePdfClick(); });
  QObject::connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });
  QObject::connect(btnFirst, &QPushButton::clicked, this, [this] { btnFirstClick(); });
  QObject::connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
  QObject::connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
  QObject::connect(btnLast, &QPushButton::clicked, this, [this] { btnLastClick(); });
  QObject::connect(btnAllPage, &QPushButton::clicked, this, [this] { btnAllPageClick(); });
  QObject::connect(btnPageWidth, &QPushButton::clicked, this, [this] { btnPageWidthClick(); });
  QObject::connect(AllBtn, &QRadioButton::clicked, this, [this] { AllBtnClick(); });
  // textEdited comes from the user's typing and not from clear(), so AllBtnClick can empty the box
  // without the choice jumping back to Pages.
  QObject::connect(TaxEdit1, &QLineEdit::textEdited, this, [this] { TaxEdit1KeyDown(); });

  // Where the installed printer is not a SystemReportPrinter there is no system dialog to show,
  // and printing goes ahead as if accepted. Otherwise the dialog works directly on that printer's
  // QPrinter, so a choice made in it holds for the printing that follows.
  ExecPrintDialog = [this] {
    auto* system = dynamic_cast<SystemReportPrinter*>(InstalledPrinter());
    if (!system) return true;
    QPrintDialog dialog(&system->Printer(), this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // The pages are chosen in the preview's own page box.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
  };
  // A cancelled dialog gives an empty name, which btnSavePdfClick takes as nothing to do. The name
  // is passed on as UTF-8 and must be turned back with QString::fromStdString.
  ChoosePdfFile = [this] {
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      QDir::home().filePath(QStringLiteral("Ovix 2007 return.pdf")),
                                                      QStringLiteral("PDF files (*.pdf)"));
    return name.toStdString();
  };
}

// Covers a window destroyed without having been closed, so that OpenPreview does not return a
// dangling pointer.
TPreviewForm::~TPreviewForm() {
  if (previewform_cpp::openPreview == this) previewform_cpp::openPreview = nullptr;
}

void TPreviewForm::SetReport(std::shared_ptr<TXReport> report) { report_ = std::move(report); }

double TPreviewForm::PixelsPerMm() const { return ScreenPixelsPerInch / 25.4; }

// Leaves 30 pixels of the scroll box free, which gives a vertical scroll bar room. At 96 pixels an
// inch, a page 210 mm wide takes about 794 pixels at zoom 1, so a box 930 wide gives 900 / 794,
// about 1.13. Needs a report; the callers check for one.
double TPreviewForm::PageWidthZoom() const { return (ScrollBox->width() - 30) / (report_->PageWidth() * PixelsPerMm()); }

// Runs after the window is shown, since the zoom is worked out from the scroll box's width. The
// geometry is applied first because the zoom also depends on the report's page width.
void TPreviewForm::FormShow() {
  if (!report_) return;
  ApplyPreviewGeometry(*report_);
  // The window takes its maximised size from the window system, maybe after this: its
  // resize fits the page again.
  fitsWidth_ = true;
  zoom_ = PageWidthZoom();
  const std::string leftOut = report_->LeftOutText();
  LeftOutLbl->setText(platform::qt::ToQt("The printout holds at most 255 pages. " + leftOut));
  LeftOutLbl->setVisible(!leftOut.empty());
  ShowPage(1);
  Image1->setFocus();
  // From here on a resize of the scroll box refits the page. The resizes that come while the
  // window is first being shown are ignored, as no page has been drawn yet.
  shown_ = true;
  previewform_cpp::openPreview = this;
}

// A page outside the report is brought to the nearest one: with 11 pages, 12 shows page 11 and 0
// shows page 1. For a report without pages both limits are 0, because std::clamp must not get a
// lower limit above its upper one.
void TPreviewForm::ShowPage(int page) {
  if (!report_) return;
  page_ = std::clamp(page, report_->PageCount() ? 1 : 0, report_->PageCount());
  Redraw();
}

// Draws from page_ and zoom_ alone, so it can be called again whenever the zoom or the paper
// changes. The same call that renders the picture fills the rows, which keeps the reader's text in
// step with what is seen.
void TPreviewForm::Redraw() {
  if (!report_) return;
  std::vector<PageRow> rows;
  // A report without pages has page_ 0. The drawing is then asked for page 1, while the label
  // still says \"0 of 0\".
  const QImage image = RenderPageImage(*report_, std::max(page_, 1), zoom_, ScreenPixelsPerInch, &rows);
  Image1->setPixmap(QPixmap::fromImage(image));
  Image1->resize(image.size());
  MaxPage->setText(QStringLiteral("%1 of %2").arg(page_).arg(report_->PageCount()));
  // The page, to a screen reader: its number and its text; a new page is heard by its name
  // as it comes.
  ShowPageToReader(Image1, PageName({}, page_, report_->PageCount()), rows);
}

// Takes the zoom as it is. Callers apply any limits and set fitsWidth_ themselves, since the zoom
// alone does not tell whether it should follow the window's width.
void TPreviewForm::SetZoom(double zoom) {
  zoom_ = zoom;
  Redraw();
}

// The scroll bars hold the values to their own ranges, so callers may pass negative or too large
// positions.
void TPreviewForm::ScrollTo(int x, int y) {
  ScrollBox->horizontalScrollBar()->setValue(x);
  ScrollBox->verticalScrollBar()->setValue(y);
}

// Each paging button tells a reader on it the page it leaves shown ("Page 2 of 11"), as
// the paging keys tell a reader on the page a page that comes.
void TPreviewForm::ShowPageByButton(int page) {
  if (!report_) return;
  ShowPage(page);
  TellPageShown(Image1);
}

void TPreviewForm::btnFirstClick() { ShowPageByButton(1); }
// On the first page this asks for page 0, which ShowPage brings back to 1. The page is then told
// again, so a reader on the button hears that it did not change. Next does the same on the last
// page.
void TPreviewForm::btnPrevClick() { ShowPageByButton(CurrentPage() - 1); }
void TPreviewForm::btnNextClick() { ShowPageByButton(CurrentPage() + 1); }
void TPreviewForm::btnLastClick() { ShowPageByButton(report_ ? report_->PageCount() : 1); }

// Takes the smaller of the two fitting zooms so that neither side is cut. In a box of 912 by 612
// pixels, a page of 210 by 297 mm at 96 pixels an inch fits by width at about 1.13 and by height
// at about 0.53, so 0.53 is used.
void TPreviewForm::btnAllPageClick() {
  if (!report_) return;
  const double byHeight = (ScrollBox->height() - 12) / (report_->PageHeight() * PixelsPerMm());
  const double byWidth = (ScrollBox->width() - 12) / (report_->PageWidth() * PixelsPerMm());
  // Without this the next resize of the window would put the page back to the full width.
  fitsWidth_ = false;
  SetZoom(std::min(byHeight, byWidth));
  ScrollTo(0, 0);
}

void TPreviewForm::btnPageWidthClick() {
  if (!report_) return;
  fitsWidth_ = true;
  SetZoom(PageWidthZoom());
  ScrollTo(0, 0);
}

void TPreviewForm::Image1MouseDown(bool leftButton, int x, int y) {
  using namespace previewform_cpp;
  // The size is read before SetZoom, which resizes the picture: x and y belong to the picture as
  // it was when clicked.
  const int width = std::max(Image1->width(), 1), height = std::max(Image1->height(), 1);
  fitsWidth_ = false;
  // The steps are not exact opposites: a click in and one out take 1.0 to 1.2 and then to 0.96. At
  // the limit the zoom stops, so 1.8 goes to 2.0 and not 2.16.
  SetZoom(std::clamp(zoom_ * (leftButton ? 1.2 : 0.8), kMinZoom, kMaxZoom));
  // The clicked point comes to the middle.
  QScrollBar* h = ScrollBox->horizontalScrollBar();
  QScrollBar* v = ScrollBox->verticalScrollBar();
  ScrollTo(static_cast<int>(h->maximum() * static_cast<double>(x) / width - ScrollBox->width() / 2.0),
           static_cast<int>(v->maximum() * static_cast<double>(y) / height - ScrollBox->height() / 2.0));
}

// Tests the range itself instead of leaving it to ShowPage, which would show the last page again
// where the callers need false to tell that the pages have ended.
bool TPreviewForm::TurnPage(int direction) {
  const int page = CurrentPage() + direction;
  if (!report_ || page < 1 || page > report_->PageCount()) return false;
  ShowPage(page);
  // The position is set after ShowPage, because the range of the scroll bar depends on the picture
  // now shown.
  QScrollBar* v = ScrollBox->verticalScrollBar();
  if (direction > 0) {
    v->setValue(v->minimum());
  } else {
    v->setValue(v->maximum());
    // Must follow ShowPage, which starts a new page at its first row; called earlier, the move to
    // the last row would be lost.
    ReadPageFromFoot(Image1);
  }
  return true;
}

void TPreviewForm::FormKeyDown(int key) {
  if (!report_) return;
  QScrollBar* v = ScrollBox->verticalScrollBar();
  QScrollBar* h = ScrollBox->horizontalScrollBar();
  // A screen less one line step, so a strip of what was seen stays in view: with a page step of
  // 600 and a line step of 20 the view moves 580.
  const int page = v->pageStep() - v->singleStep();
  switch (key) {
    // A screen down or up, the page's foot or head passed to the next page or the one before, as
    // in the paper-form view, a reader told each press where it leaves them.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const auto scroll = [v, page](int direction) {
        // At the edge nothing moves, and false lets PageOnByKey turn the page. A shorter last move
        // still counts as a move: from 350 with a maximum of 400 the bar stops at 400, and the
        // next press turns the page. A page that fits the window whole turns at the first press.
        if (direction > 0 ? v->value() >= v->maximum() : v->value() <= v->minimum()) return false;
        v->setValue(v->value() + direction * page);
        return true;
      };
      PageOnByKey(Image1, key == Qt::Key_PageDown ? 1 : -1, scroll, [this](int d) { return TurnPage(d); });
      break;
    }
    case Qt::Key_Home: h->setValue(h->minimum()); break;
    case Qt::Key_End: h->setValue(h->maximum()); break;
    // A reader reads the page row by row, and the next page once it has read the last, as in
    // the paper-form view.
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int direction = key == Qt::Key_Down ? 1 : -1;
      const ReaderStep read = ReadOnByKey(Image1, direction, [this](int d) { return TurnPage(d); });
      // The view follows the reader row by row, or scrolls plainly when no reader listens. After a
      // turned page TurnPage has already placed the view, and at an end there is nowhere to go, so
      // neither scrolls further.
      if (read == ReaderStep::NotReading || read == ReaderStep::Row) v->setValue(v->value() + direction * v->singleStep());
      break;
    }
    default: break;
  }
}

void TPreviewForm::AllBtnClick() { TaxEdit1->clear(); }

// Typing a page list chooses Pages, so that the list is not passed over for All when Print is
// clicked.
void TPreviewForm::TaxEdit1KeyDown() { PagesBtn->setChecked(true); }

// The steps that can stop the printing come first: no printer, an invalid page list, no pages, a
// cancelled dialog. Up to there the report and the window are left as they were.
void TPreviewForm::btnPrintClick() {
  if (!report_ || busy_) return;
  if (report_->NoPrinter()) {
    AppMessageDlg("Printer is not set. Cannot print.", mtInformation, mbsOK);
    return;
  }
  // Being a set, it holds a page once however often it is named, in ascending order.
  std::set<int> pages;
  if (PagesBtn->isChecked()) {
    const std::string typed = platform::qt::FromQt(TaxEdit1->text());
    if (!ParsePageRange(typed, pages)) {
      AppMessageDlg(InvalidPageRangeMessage(typed, platform::qt::FromQt(MaxPage->text())), mtError, mbsOK);
      return;
    }
  } else {
    for (int p = 1; p <= report_->PageCount(); ++p) pages.insert(p);
  }
  if (pages.empty()) return;
  // An empty function counts as consent: without a dialog installed, printing goes straight on.
  if (ExecPrintDialog && !ExecPrintDialog()) return;
  // Another printer may have been chosen: its paper decides the margins.
  report_->ReadPrinterMetrics();
  ApplyPreviewGeometry(*report_);
  report_->Title = std::string(AppTitle) + " workpapers";
  // Over this window, which takes the keyboard back once it closes.
  TFPrinting progress(*report_, this);
  // FormShow starts the animation and draws its first picture, and repaint puts the window on the
  // screen at once, because control goes on to Print without returning to the event loop here.
  progress.show();
  progress.FormShow();
  progress.repaint();
  busy_ = true;
  // Closes the progress window and clears busy_ however the function is left, by an exception too.
  // It is declared after progress and so is destroyed before it, while its reference still holds.
  struct Done {
    bool& busy;
    TFPrinting& progress;
    ~Done() {
      progress.close();
      busy = false;
    }
  } done{busy_, progress};
  // busy_ is set by now, so closeEvent refuses to close and report_ stays in place if the user
  // tries to close the preview during the call.
  report_->Print(pages);
  // The page shown again, as the chosen printer's paper lays it out.
  Redraw();
}

// busy_ covers the writing but not the choice of the file. An empty error text means that the file
// was written.
void TPreviewForm::btnSavePdfClick() {
  if (!report_ || busy_ || !ChoosePdfFile) return;
  const std::string file = ChoosePdfFile();
  if (file.empty()) return;
  busy_ = true;
  const std::string error = SaveReportPdf(*report_, QString::fromStdString(file));
  busy_ = false;
  if (!error.empty()) {
    AppMessageDlg(error, mtError, mbsOK);
    return;
  }
  // Saved where the user chose: the file written is named (in the code page of the program's
  // texts), for the user who hears the window too.
  AppMessageDlg("The pages were saved in the PDF file \"" + platform::qt::FromQt(QString::fromStdString(file)) + "\".",
                mtInformation, mbsOK);
}

void TPreviewForm::BtnExitClick() { close(); }

// Escape together with Shift, Ctrl or Alt is left to Qt, as are the other keys. Paging and
// scrolling keys are not handled here: they come in through FormKeyDown.
void TPreviewForm::keyPressEvent(QKeyEvent* e) {
  // Escape closes the preview, as Close does.
  if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    BtnExitClick();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TPreviewForm::closeEvent(QCloseEvent* e) {
  // Closing while printing is refused.
  if (busy_) {
    e->ignore();
    return;
  }
  // The report is let go at closing and not at destruction, which may come later. Handlers called
  // in between find report_ empty and do nothing.
  report_.reset();
  if (previewform_cpp::openPreview == this) previewform_cpp::openPreview = nullptr;
  e->accept();
}

// Watches without taking over: resizes go on to the scroll box, and only a left or right press on
// the picture is consumed.
bool TPreviewForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ScrollBox && e->type() == QEvent::Resize && fitsWidth_ && shown_ && report_) {
    const double zoom = PageWidthZoom();
    // A change of height alone leaves the zoom equal, which saves rendering the page again.
    if (zoom != zoom_) SetZoom(zoom);
  }
  if (watched == Image1 && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton || m->button() == Qt::RightButton) {
      Image1MouseDown(m->button() == Qt::LeftButton, static_cast<int>(m->position().x()),
                      static_cast<int>(m->position().y()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// ---- The progress window ----

TFPrinting::TFPrinting(TXReport& report, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      report_(report) {
  setWindowTitle(QStringLiteral("Printing"));
  setObjectName("FPrinting");
  auto* column = new QVBoxLayout(this);
  Image = new QLabel(this);
  Image->setObjectName("Image");
  Image->setAlignment(Qt::AlignCenter);
  PrintingLabel = new QLabel(QStringLiteral("Printing page 1"), this);
  PrintingLabel->setObjectName("PrintingLabel");
  PrintingLabel->setAlignment(Qt::AlignCenter);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName("CancelBtn");
  column->addWidget(Image);
  column->addWidget(PrintingLabel);
  column->addWidget(CancelBtn, 0, Qt::AlignHCenter);
  Timer1 = new QTimer(this);
  // Twice a second the picture moves on and the page number is read again from the report, as long
  // as events are handled during the printing.
  Timer1->setInterval(500);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  resize(240, 150);
}

TFPrinting::~TFPrinting() { Timer1->stop(); }

void TFPrinting::FormShow() {
  frame_ = 0;
  Timer1->start();
  // Draws the first picture now instead of half a second later, when the timer first fires.
  Timer1Timer();
}

void TFPrinting::Timer1Timer() {
  // Runs 1, 2, 3, 1 and so on; the 0 set by FormShow leads to 1.
  frame_ = frame_ % 3 + 1;
  Image->setPixmap(previewform_cpp::PrintingFrame(frame_));
  // The label starts out as page 1, so it needs changing from page 2 on. Until then a count that
  // has not started yet is not shown as page 0.
  if (report_.PrintingPage > 1) PrintingLabel->setText(QStringLiteral("Printing page %1").arg(report_.PrintingPage));
}

// Sets a flag in the report and leaves the window open; btnPrintClick closes it once Print has
// returned.
void TFPrinting::CancelBtnClick() { report_.CancelPrinting = true; }

// ---- Showing a preview ----

TPreviewForm* ShowReportPreview(std::shared_ptr<TXReport> report, bool modal) {
  if (!report) return nullptr;
  auto* form = new TPreviewForm(nullptr);
  // The window deletes itself on closing, so the pointer returned for a window that is not modal
  // is good only until then.
  form->setAttribute(Qt::WA_DeleteOnClose);
  report->SeekPage(1);
  form->SetReport(std::move(report));
  // Set before the window is shown, as Qt applies a change of modality only when a window is next
  // shown.
  if (modal) form->setWindowModality(Qt::ApplicationModal);
  form->showMaximized();
  form->FormShow();
  if (modal) {
    QEventLoop loop;
    // The loop waits for the window to be destroyed, not just closed, so a close refused during
    // printing keeps it waiting. By the end the window is gone, hence the nullptr.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return nullptr;
  }
  return form;
}

// Shares the current report with the window; when there is none, ShowReportPreview returns
// nullptr.
TPreviewForm* ShowCurrentReport(bool modal) { return ShowReportPreview(CurrentReport, modal); }

}  // namespace ovix
