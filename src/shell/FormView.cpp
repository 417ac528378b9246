#include "shell/FormView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt/LayoutFonts.h"
#include "printing/FieldDrawing.h"
#include "printing/PageText.h"
#include "printing/PrintReport.h"
#include "printing/qt/PagePicture.h"
#include "printing/qt/QtCanvas.h"
#include "shell/TaxEditModel.h"
#include "platform/Cp1252.h"
#include "store/InterviewState.h"
#include "store/Rounding.h"

namespace ovix::shell {

namespace formview_cpp {

int R(double v) { return static_cast<int>(Round(static_cast<Extended>(v))); }

QString Q(const std::string& s) { return QString::fromStdString(platform::Cp1252ToUtf8(s)); }

// The page shown on tab `tab`, as its part of the form and its number there.
QString PageName(int tab) {
  struct Part {
    const char* name;
    int firstTab, pages;
  };
  static constexpr Part kParts[] = {{"Form", 0, 8}, {"Supplement", 8, 4}, {"Business", 12, 4}};
  for (const Part& part : kParts) {
    if (tab >= part.firstTab && tab < part.firstTab + part.pages)
      return ovix::PageName(QLatin1String(part.name), tab - part.firstTab + 1, part.pages);
  }
  return {};
}

// The work expense boxes (D1 to D5, fields 81 to 88): the view draws the "00" of their struck
// cents on lime, so that the amounts claimed in whole dollars stand out on the screen. The
// printed page draws them as every other box's.
constexpr std::uint32_t kLime = 0x00FF00;
std::uint32_t StruckFiguresBackground(int field) { return field >= 81 && field <= 88 ? kLime : StruckCentsYellow; }

// Where a box stands on the page.
Rect PageRect(const QWidget* box) {
  const QRect r = box->geometry();
  return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

}  // namespace formview_cpp


const char* const TFormView::TabCaptions[16] = {" Form ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7", " 8",
                                                " Supplement ", " 2 ", " 3 ", " 4 ", " Business ", " 2 ", " 3", " 4"};

TFormViewEdit::TFormViewEdit(TFormView* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
  setGeometry(0, 0, 100, 19);
  static const QFont font = [] {
    QFont f(platform::qt::DrawingFamily(QStringLiteral("Arial")));
    f.setBold(true);
    return f;
  }();
  setFont(font);
  setFocusPolicy(Qt::NoFocus);
  setReadOnly(true);
  setFrame(false);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  setPalette(p);
  hide();
}

// The store writes the field before it hands the box the value: the box reads it back as
// the page prints it.
void TFormViewEdit::SetNumericValue(Extended) { ShowField(); }
void TFormViewEdit::SetValueText(const std::string&) { ShowField(); }
void TFormViewEdit::SetText(const std::string&) { ShowField(); }

void TFormViewEdit::ShowField() {
  TPageRec answered = record;
  // The declaration's "Have you included a schedule of additional information?" shows the
  // answer a printout gives it, not the field as the return holds it.
  if (IsScheduleQuestion(answered)) AnswerScheduleQuestion(answered, ScheduleOfAdditionalInformationPrints());
  const std::string text = FieldRecordText(answered);
  const QString shown = formview_cpp::Q(text == " " ? std::string() : text);
  if (shown == this->text()) return;
  setText(shown);
  if (isVisible()) owner_->BoxValueChanged();
}

void TFormViewEdit::DrawValue(Canvas& canvas, const Rect& at) const {
  const QColor base = palette().color(QPalette::Base);
  canvas.brush = CanvasBrush{static_cast<std::uint32_t>(base.rgb() & 0xFFFFFF), BrushStyle::Solid};
  canvas.FillRect(at);
  canvas.font = valueFont;
  DrawValueText(canvas, at, platform::Utf8ToCp1252(text().toStdString()), valueAlign, valueMargin);
}

void TFormViewEdit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QtCanvas canvas(p, ScreenPixelsPerInch, false, Rect{0, 0, width(), height()});
  canvas.isFormView = true;
  DrawValue(canvas, Rect{0, 0, width(), height()});
}

void TFormViewEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  owner_->FormViewEditDblClick(this);
  e->accept();
}

TFormView::TFormView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Image = new QLabel;
  Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image->setProperty(PageTextProperty, QStringList());
  ScrollBox->setWidget(Image);
  // A reader entering the view names it ("Tax return form") before the page it lands on.
  setAccessibleName(QStringLiteral("Tax return"));
  ScrollBox->setWidgetResizable(false);
  // The page takes the keyboard (the paging keys work from it), so that a screen reader
  // lands on the page and reads its text.
  ScrollBox->setFocusPolicy(Qt::NoFocus);
  Image->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(ScrollBox, 1);
  StatusPanel = new QWidget(this);
  auto* status = new QHBoxLayout(StatusPanel);
  status->setContentsMargins(0, 0, 0, 0);
  TabSet = new QTabBar(StatusPanel);
  TabSet->setShape(QTabBar::RoundedSouth);
  for (const char* c : TabCaptions) TabSet->addTab(QString::fromLatin1(c));
  // Heard as the pages they show, not as bare numbers.
  TabSet->setAccessibleName(QStringLiteral("Pages of the tax return"));
  for (int i = 0; i < TabSet->count(); ++i) TabSet->setAccessibleTabName(i, formview_cpp::PageName(i));
  status->addWidget(TabSet);
  status->addStretch(1);
  layout->addWidget(StatusPanel);
  QObject::connect(TabSet, &QTabBar::currentChanged, this, [this](int i) { TabSetChange(i); });

  Report.UnitFactor = 0.1;
  Report.OnAddTaxEdit = [this](int idx, const TPageRec& rec, Canvas& c, const Rect& r, double fs, double xs, double ys) {
    ReportAddTaxEdit(idx, rec, c, r, fs, xs, ys);
  };
  Report.OnSetFieldType = ReportSetFieldType;
  Report.OnDrawField = ReportDrawField;
  Report.SetPaperSize(9, 0, 0);
  Report.AddScriptPages("MAINFORM", 1, false, 8);
  Report.AddScriptPages("SUPPLEMENT", 1, false, 4);
  Report.AddScriptPages("BUSINESS", 1, false, 4);
}

TFormView::~TFormView() {
  if (!Boxes[0]) return;
  for (auto& e : RegisteredEdits)
    for (TFormViewEdit* b : Boxes)
      if (e == b) e = nullptr;
}

// The boxes are made when the first page is drawn: until then no box has a field, so the
// store has nothing to refresh, and a session that never shows the paper form makes none.
void TFormView::CreateBoxes() {
  if (Boxes[0]) return;
  for (int i = 0; i < RegisteredEditCount; ++i) {
    Boxes[static_cast<std::size_t>(i)] = new TFormViewEdit(this, Image);
    RegisteredEdits[static_cast<std::size_t>(i)] = Boxes[static_cast<std::size_t>(i)];
  }
}

void TFormView::ClearBoxes() {
  for (TFormViewEdit* b : Boxes)
    if (b) b->clear();
  if (Boxes[0]) BoxValueChanged();
}

void TFormView::MainFormResize(int clientWidth) {
  // The page's 1860 units are 595.2 pixels of the design; 596 keeps its right edge in view.
  FormScale = (clientWidth - ScrollBox->verticalScrollBar()->sizeHint().width()) / 596.0;
  page_ = QImage(std::max(formview_cpp::R(596 * FormScale), 1), std::max(formview_cpp::R(880 * FormScale), 1), QImage::Format_RGB32);
  Image->resize(page_.size());
  const int ppi = ScreenPixelsPerInch;
  FormScale = FormScale * 0.32 * 25.4 / (ppi * Report.UnitFactor);
  if (isVisible()) DrawCurrentPage();
}

void TFormView::DrawCurrentPage(bool keepBackground) {
  if (page_.isNull()) return;
  // The page shows what the printed page shows, the print-only fields too (the lodgment
  // reference of a lodged return).
  FillPrintOnlyFields();
  CreateBoxes();
  ScrollBox->setUpdatesEnabled(false);
  for (int i = 0; i < Report.EditCount && i < RegisteredEditCount; ++i) Boxes[static_cast<std::size_t>(i)]->hide();
  std::vector<DrawnText> texts;
  {
    QPainter p(&page_);
    QtCanvas canvas(p, ScreenPixelsPerInch, false, Rect{0, 0, page_.width(), page_.height()});
    canvas.isFormView = true;
    TextKeepingCanvas keeping(canvas);
    Report.DrawPage(TabSet->currentIndex() + 1, &keeping, keepBackground, FormScale);
    texts = keeping.Texts();
  }
  Image->setPixmap(QPixmap::fromImage(page_));
  // To a screen reader: the page by its part and number, with its text, and each box by the
  // label printed beside it under its item.
  printed_ = std::move(texts);
  for (int i = 0; i < Report.EditCount && i < RegisteredEditCount; ++i) {
    TFormViewEdit* b = Boxes[static_cast<std::size_t>(i)];
    b->setAccessibleName(formview_cpp::Q(LabelOfBox(formview_cpp::PageRect(b), printed_)));
    b->show();
  }
  // A reader on the page (paging past its foot or head) hears the new page by its name.
  GivePageText();
  ScrollBox->setUpdatesEnabled(true);
}

void TFormView::GivePageText() {
  pageTextDue_ = false;
  // The boxes' values are not drawn on the page: each is read where it stands, so that it
  // comes beside its label as on the printed page.
  std::vector<DrawnText> texts = printed_;
  for (int i = 0; i < Report.EditCount && i < RegisteredEditCount; ++i) {
    const TFormViewEdit* b = Boxes[static_cast<std::size_t>(i)];
    if (b && !b->text().trimmed().isEmpty())
      texts.push_back({formview_cpp::PageRect(b), platform::Utf8ToCp1252(b->text().trimmed().toStdString()), b->valueFont.size});
  }
  ShowPageToReader(Image, formview_cpp::PageName(TabSet->currentIndex()), ReadingRows(texts));
}

void TFormView::BoxValueChanged() {
  if (pageTextDue_) return;
  pageTextDue_ = true;
  QTimer::singleShot(0, this, [this] {
    if (pageTextDue_) GivePageText();
  });
}

void TFormView::RedrawShownPage() {
  const int tab = TabSet->currentIndex();
  if (tab >= 0 && tab <= 15) DrawCurrentPage(true);
}

void TFormView::TabSetChange(int newTab) {
  (void)newTab;
  DrawCurrentPage();
  ScrollBox->verticalScrollBar()->setValue(0);
}

bool TFormView::TurnPage(int direction) {
  const int tab = TabSet->currentIndex() + direction;
  if (tab < 0 || tab >= TabSet->count()) return false;
  TabSet->setCurrentIndex(tab);  // draws the page, scrolled to its head
  if (direction < 0) {
    ScrollBox->verticalScrollBar()->setValue(ScrollBox->verticalScrollBar()->maximum());
    ReadPageFromFoot(Image);
  }
  return true;
}

void TFormView::ReportAddTaxEdit(int edtIdx, const TPageRec& rec, Canvas& c, const Rect& rect, double fontScl, double xs,
                                 double ys) {
  const int flags = rec.b[layout::FldFlags];
  const int code = rec.b[layout::FldCode];
  const int field = rec.I16(layout::FldField);
  // The value and the struck "00" beside it in the record's size.
  const int size = ScaledFontSize(rec.b[layout::FldSize], fontScl);
  const ValueBox v = LayOutValueBox(rect, flags, xs, ys, true);
  const Rect& r = v.box;
  c.brush = CanvasBrush{layout::WindowColour, BrushStyle::Solid};
  if (!(flags & layout::bfNoBox)) {
    // A sunken frame: grey above and to the left, white below and to the right, black on
    // the box.
    c.FillRect(Rect{r.left - 1, r.top - 1, r.right + 2, r.bottom + 2});
    c.pen = CanvasPen{0x808080, 1, PenStyle::Solid};
    c.Line({r.left - 1, r.top - 1}, {r.right, r.top - 1});
    c.Line({r.left - 1, r.top - 1}, {r.left - 1, r.bottom});
    c.pen.colour = 0xFFFFFF;
    c.Line({r.left, r.bottom + 1}, {r.right + 1, r.bottom + 1});
    c.Line({r.right + 1, r.top}, {r.right + 1, r.bottom + 1});
    c.pen.colour = 0x000000;
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(r);
  }
  if (flags & layout::bfWholeDollars)
    DrawStruckCents(c, r, size, xs, ys, false, formview_cpp::StruckFiguresBackground(field));
  if (edtIdx < 1 || edtIdx > RegisteredEditCount) return;
  CreateBoxes();
  TFormViewEdit* b = Boxes[static_cast<std::size_t>(edtIdx - 1)];
  b->hide();
  b->setGeometry(v.text.left, v.text.top, std::max(v.text.Width(), 1), std::max(v.text.Height(), 1));
  b->valueFont = CanvasFont{"Arial", size, fsBold, 0x000000, 0};
  b->valueMargin = v.margin;
  b->tag = field;
  b->helpContext = rec.I16(layout::FldHelp);
  b->record = rec;
  TextAlign align = TextAlign::Left;
  ValueAlignment(code, align);
  b->valueAlign = align;
  b->setAlignment(align == TextAlign::Centre  ? Qt::AlignCenter
                  : align == TextAlign::Right ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignLeft | Qt::AlignVCenter);
  b->ShowField();
  b->setModified(false);
  b->setToolTip(QString());
}

void TFormView::RefreshFormView() {
  for (TFormViewEdit* b : Boxes)
    if (b && b->tag > 0) b->ShowField();
  if (pageTextDue_) GivePageText();
}

void TFormView::FormViewEditDblClick(TFormViewEdit* box) {
  if (!box || box->helpContext <= 0) return;
  InterviewSection = box->helpContext / 100;
  InterviewSubScreen = box->helpContext % 100;
  if (OnShowInterview) OnShowInterview();
}

}  // namespace ovix::shell
