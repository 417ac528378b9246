#include "shell/TextLbl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/Shell.h"
#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"
#include "shell/TextWidthCache.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

using platform::qt::ToQt;

namespace textlbl_cpp {

QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QFont ToQFont(const markup::FontState& f) {
  QFont q(QString::fromStdString(f.name));
  // Sizes are points at the 96 dots an inch the screens were designed for.
  q.setPixelSize(std::max(1, markup::RoundEven(f.size * 96.0 / 72.0)));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

void DrawInlineIconAt(QPainter& p, TTextLblKind kind, int left, int top) {
  const QColor c = Rgb(markup::KindColour(kind));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(c);
  p.setBrush(c);
  p.drawEllipse(QRect(left, top, 12, 12));
  p.setPen(QPen(Qt::white, 1));
  const int right = left + 12, bottom = top + 12;
  switch (kind) {
    case tlkDirection:
      for (int d = 0; d <= 1; ++d) {
        p.drawLine(left + 4 + d, top + 2, left + 8 + d, top + 6);
        p.drawLine(left + 4 + d, top + 9, left + 8 + d, top + 5);
      }
      break;
    case tlkAttention:
      for (int col = 5; col <= 6; ++col) {
        p.drawLine(left + col, top + 1, left + col, bottom - 4);
        p.drawLine(left + col, bottom - 3 + 1, left + col, bottom - 1);
      }
      break;
    case tlkDanger:
      p.drawLine(left + 2, top + 5, right - 2, top + 5);
      p.drawLine(left + 2, top + 6, right - 2, top + 6);
      break;
    case tlkNone: break;
  }
  p.restore();
}

// The 20 x 20 picture of a boxed note's kind: our own drawing.
void DrawKindPicture(QPainter& p, TTextLblKind kind) {
  const QColor c = Rgb(markup::KindColour(kind));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  if (kind == tlkAttention) {
    p.drawPolygon(QPolygon({QPoint(10, 1), QPoint(19, 18), QPoint(1, 18)}));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 7, 10, 12);
    p.drawPoint(10, 15);
  } else {
    p.drawEllipse(QRect(1, 1, 18, 18));
    p.setPen(QPen(Qt::white, 2));
    if (kind == tlkDirection) {
      p.drawLine(7, 5, 12, 10);
      p.drawLine(12, 10, 7, 15);
    } else {
      p.drawLine(5, 10, 15, 10);
    }
  }
  p.restore();
}

class QtCanvas final : public markup::Canvas {
 public:
  explicit QtCanvas(QPainter* painter) : p_(painter) {}
  int TextWidth(const markup::FontState& f, const std::string& t) override {
    return CachedTextWidth(ToQFont(f), ToQt(t));
  }
  int TextHeight(const markup::FontState& f, const std::string&) override { return QFontMetrics(ToQFont(f)).height(); }
  void DrawText(const markup::FontState& f, int x, int y, const std::string& t, bool underline) override {
    if (!p_) return;
    QFont q = ToQFont(f);
    q.setUnderline(underline);
    p_->setFont(q);
    p_->setPen(Rgb(f.color));
    p_->drawText(x, y + QFontMetrics(q).ascent(), ToQt(t));
  }
  void DrawInlineIcon(TTextLblKind kind, int x, int y) override {
    if (p_) DrawInlineIconAt(*p_, kind, x, y + 2);
  }
  void Beep() override { QApplication::beep(); }

 private:
  QPainter* p_;
};

}  // namespace textlbl_cpp

TTextLbl::TTextLbl(QWidget* parent) : QWidget(parent) {
  resize(80, 40);
  setMouseTracking(true);
  state_.designFontSize = state_.Font.size;
  state_.designColor = state_.Font.color;
}

void TTextLbl::SetText(const std::vector<std::string>& lines) {
  text_ = lines;
  Relayout();
  update();
}

void TTextLbl::AddLine(const std::string& line) {
  text_.push_back(line);
  update();
}

void TTextLbl::SetLineSpacing(int v) {
  if (v == state_.LineSpacing) return;
  state_.LineSpacing = v;
  update();
}

void TTextLbl::SetCurrentSection(int v) {
  if (v == state_.CurrentSection) return;
  state_.CurrentSection = v;
  update();
}

void TTextLbl::SetCalculateHeight(bool v) {
  if (v == calculateHeight_) return;
  calculateHeight_ = v;
  update();
}

void TTextLbl::SetBottomMargin(int v) {
  if (v == bottomMargin_) return;
  bottomMargin_ = v;
  update();
}

void TTextLbl::SetParentBottomMargin(int v) {
  if (v == parentBottomMargin_) return;
  parentBottomMargin_ = v;
  update();
}

void TTextLbl::SetKind(TTextLblKind k) {
  if (k == state_.Kind) return;
  state_.Kind = k;
  if (k != tlkNone) color_ = 0xFFFFFF;
  update();
}

void TTextLbl::SetMode(TTextLabelMode m) {
  if (m == state_.mode) return;
  state_.mode = m;
  setFocusPolicy(m == tlmVisionImpaired && focusPolicy() != Qt::NoFocus ? Qt::StrongFocus : focusPolicy());
  update();
}

void TTextLbl::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  update();
}

void TTextLbl::SetBevels(TBevelCut inner, TBevelCut outer, int width) {
  bevelInner_ = inner;
  bevelOuter_ = outer;
  state_.BevelWidth = width;
  state_.bevelCount = (inner != bvNone ? 1 : 0) + (outer != bvNone ? 1 : 0);
  update();
}

void TTextLbl::SetFont(const markup::FontState& f) {
  state_.Font = f;
  state_.designFontSize = f.size;
  state_.designColor = f.color;
  update();
}

void TTextLbl::SetColor(std::uint32_t rgb) {
  color_ = rgb;
  update();
}

void TTextLbl::RememberDesign() {
  state_.designFontSize = state_.Font.size;
  state_.designColor = state_.Font.color;
}

void TTextLbl::SetScale(int num, int den) {
  if (den <= 0) return;
  state_.scale = static_cast<double>(num) / den;
  state_.roundedScale = static_cast<int>(state_.scale * 100) / 100.0;
}

markup::Handlers TTextLbl::MakeHandlers() {
  markup::Handlers h;
  if (OnScreenTag) {
    h.screenTag = [this](int id) {
      std::string t;
      OnScreenTag(this, id, t);
      return t;
    };
  }
  if (OnCheckTag) {
    h.checkTag = [this](int id) {
      bool pass = false;
      OnCheckTag(this, id, pass);
      return pass;
    };
  }
  if (OnColorTag) {
    h.colorTag = [this](int id, std::uint32_t c) {
      OnColorTag(this, id, c);
      return c;
    };
  }
  if (OnFontTag) h.fontTag = [this](const std::string& t, markup::FontState& f) { OnFontTag(this, t, f); };
  if (OnIconTag) {
    h.iconTag = [this](const std::string& t) {
      TTextLblKind k = tlkNone;
      OnIconTag(this, t, k);
      return k;
    };
  }
  h.expandVariables = [](const std::string& s) { return ExpandTextVariables(s); };
  h.variable = [](const std::string& n) { return TextVariable(n); };
  h.message = [](const std::string& m) { AppShowMessage(m); };
  return h;
}

void TTextLbl::PaintOn(QPaintDevice* device, bool onScreen) {
  using namespace textlbl_cpp;
  if (inLayout_) return;
  inLayout_ = true;
  const markup::Rect area{0, 0, width(), height()};
  if (!device) {
    // Laying out only: the same passes with a canvas that measures and records the areas
    // but paints nothing.
    const markup::Handlers h = MakeHandlers();
    std::vector<std::string> lines = text_;
    InitDefaults(lines);
    text_ = lines;
    QtCanvas measuring(nullptr);
    state_.linkUrl.clear();
    state_.jumpId = 0;
    state_.screenId = 0;
    markup::RunLayoutPass(lines, state_, measuring, h, area, false);
    state_.linkUrl.clear();
    state_.jumpId = 0;
    state_.screenId = 0;
    int endY = 0;
    if (lines.empty()) {
      last_ = markup::PassResult{};
    } else {
      last_ = markup::RunLayoutPass(lines, state_, measuring, h, area, true);
      endY = last_.y;
    }
    inLayout_ = false;
    if (!lines.empty()) AfterLayout(endY);
    return;
  }
  QPainter p(device);
  state_.linkUrl.clear();
  state_.jumpId = 0;
  state_.screenId = 0;
  const markup::Handlers h = MakeHandlers();
  std::vector<std::string> lines = text_;
  InitDefaults(lines);
  text_ = lines;
  {
    QtCanvas measuring(nullptr);
    markup::RunLayoutPass(lines, state_, measuring, h, area, false);
  }
  if (!transparent_) p.fillRect(rect(), Rgb(color_));
  if (onScreen && state_.mode == tlmVisionImpaired && hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  state_.linkUrl.clear();
  state_.jumpId = 0;
  state_.screenId = 0;
  int endY = 0;
  if (lines.empty()) {
    p.setFont(ToQFont(state_.Font));
    p.setPen(Rgb(state_.Font.color));
    p.drawText(rect(), Qt::TextWordWrap, objectName());
    last_ = markup::PassResult{};
  } else {
    QtCanvas canvas(&p);
    last_ = markup::RunLayoutPass(lines, state_, canvas, h, area, true);
    endY = last_.y;
  }
  // Bevels.
  auto bevel = [&](TBevelCut cut, int inset) {
    if (cut == bvNone) return;
    const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    const QColor tl = cut == bvLowered ? shadow : light, br = cut == bvLowered ? light : shadow;
    const QRect r = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    for (int i = 0; i < state_.BevelWidth; ++i) {
      const QRect q = r.adjusted(i, i, -i, -i);
      p.setPen(tl);
      p.drawLine(q.topLeft(), q.topRight());
      p.drawLine(q.topLeft(), q.bottomLeft());
      p.setPen(br);
      p.drawLine(q.bottomLeft(), q.bottomRight());
      p.drawLine(q.topRight(), q.bottomRight());
    }
  };
  bevel(bevelOuter_, 0);
  bevel(bevelInner_, bevelOuter_ != bvNone ? state_.BevelWidth : 0);
  if (state_.Kind != tlkNone) {
    DrawKindPicture(p, state_.Kind);
    if (state_.Kind == tlkAttention || boxed_) {
      p.setPen(QPen(Rgb(markup::KindColour(state_.Kind)), 1));
      const int left = 24, right = width(), bottom = height();
      p.drawPolyline(QPolygon({QPoint(left, 0), QPoint(right - 1, 0), QPoint(right - 1, bottom - 1),
                               QPoint(left, bottom - 1), QPoint(left, 0)}));
    }
  }
  p.end();
  inLayout_ = false;
  if (!lines.empty()) AfterLayout(endY);
}

void TTextLbl::AfterLayout(int endY) {
  int h = height();
  if (calculateHeight_) {
    h = endY + bottomMargin_;
    if (state_.Kind != tlkNone) h = std::max(h, 20);
  }
  if ((state_.Kind == tlkAttention || boxed_) && h < 20) h = 20;
  if (h != height()) resize(width(), h);
  if (parentBottomMargin_ != -1 && parentWidget()) {
    const QScreen* screen = QApplication::primaryScreen();
    int reference = screen && screen->geometry().height() > 600 ? 482 : parentWidget()->height();
    if (state_.scale != 1.0) reference = parentWidget()->height();
    const int top = reference - height() - parentBottomMargin_;
    if (top != y()) move(x(), top);
  }
}

void TTextLbl::Relayout() { PaintOn(nullptr, false); }

void TTextLbl::paintEvent(QPaintEvent*) { PaintOn(this, true); }

void TTextLbl::mouseMoveEvent(QMouseEvent* e) {
  state_.mouseLeft = false;
  const int mx = static_cast<int>(e->position().x()), my = static_cast<int>(e->position().y());
  state_.mouseX = mx;
  state_.mouseY = my;
  state_.hoverKind = markup::HoverKind::None;
  state_.hoverId = 0;
  for (const auto& j : last_.jumps) {
    if (j.rect.Contains(mx, my)) {
      state_.hoverKind = markup::HoverKind::Jump, state_.hoverId = j.JumpID;
      break;
    }
  }
  for (const auto& s : last_.screenLinks) {
    if (s.rect.Contains(mx, my)) {
      state_.hoverKind = markup::HoverKind::ScreenLink, state_.hoverId = s.ScreenID;
      break;
    }
  }
  for (const auto& l : last_.links) {
    if (l.rect.Contains(mx, my)) {
      state_.hoverKind = markup::HoverKind::WebLink, state_.hoverId = l.number;
      break;
    }
  }
  setCursor(state_.hoverKind != markup::HoverKind::None ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
  QWidget::mouseMoveEvent(e);
}

void TTextLbl::leaveEvent(QEvent* e) {
  state_.mouseLeft = true;
  update();
  QWidget::leaveEvent(e);
}

void TTextLbl::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  mouseMoveEvent(e);
  if (cursor().shape() != Qt::PointingHandCursor || state_.hoverId <= 0) return;
  const int mx = state_.mouseX, my = state_.mouseY;
  switch (state_.hoverKind) {
    case markup::HoverKind::Jump:
      if (OnJumpClick) OnJumpClick(this, state_.hoverId, std::string());
      break;
    case markup::HoverKind::ScreenLink:
      if (OnScreenClick) OnScreenClick(this, state_.hoverId);
      break;
    case markup::HoverKind::WebLink:
      for (const auto& l : last_.links) {
        if (l.rect.Contains(mx, my) && markup::IsWebAddress(l.url)) platform::shell().Open(l.url);
      }
      break;
    case markup::HoverKind::None: break;
  }
}

void TTextLbl::focusInEvent(QFocusEvent* e) {
  if (state_.mode == tlmVisionImpaired) update();
  QWidget::focusInEvent(e);
}

void TTextLbl::focusOutEvent(QFocusEvent* e) {
  if (state_.mode == tlmVisionImpaired) update();
  QWidget::focusOutEvent(e);
}

std::vector<TTextLbl*> FindTextLabels(const QWidget* root, bool directOnly) {
  std::vector<TTextLbl*> out;
  const auto options = directOnly ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
  for (QWidget* w : root->findChildren<QWidget*>(QString(), options)) {
    if (auto* l = dynamic_cast<TTextLbl*>(w)) out.push_back(l);
  }
  return out;
}

TReviewLabel::TReviewLabel(QWidget* parent) : TTextLbl(parent) {
  InitDefaults(text_);
  SetParentBottomMargin(4);
  SetBottomMargin(4);
  SetCalculateHeight(true);
  setGeometry(10, y(), 610, height());
  SetKind(tlkDirection);
  SetBoxed(true);
}

void TReviewLabel::InitDefaults(std::vector<std::string>& lines) {
  lines = {"<S9><Y2><X8>Data has been imported and/or pre-filled and must be reviewed before lodgment."};
}

}  // namespace ovix::shell
