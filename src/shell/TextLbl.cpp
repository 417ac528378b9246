#include "shell/TextLbl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QTimer>
#include <algorithm>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/Shell.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"
#include "shell/TextWidthCache.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

using platform::qt::ToQt;

namespace textlbl_cpp {

QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QFont ToQFont(const markup::FontState& f) { return LabelFont(f); }

std::function<void(TTextLbl*)>& LaidOutHook() {
  static std::function<void(TTextLbl*)> hook;
  return hook;
}

std::function<void(TTextLbl*, int)>& SpanFocusHook() {
  static std::function<void(TTextLbl*, int)> hook;
  return hook;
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

// A font of the markup with what the passes ask of it, made once per font.
struct FontInfo {
  QFont font;
  QFont underlined;
  int ascent;
  int height;
  FontTextWidths widths;
  // Segments laid out once as glyphs, plain and underlined.
  mutable std::unordered_map<std::string, QStaticText> glyphs[2];
};

// A bound on the segments kept as glyphs per font: they start again when it is reached.
constexpr std::size_t kMaxGlyphsPerFont = 20000;

FontInfo& FontOf(const markup::FontState& f) {
  using Key = std::tuple<std::string, int, bool, bool, bool>;
  // Kept to the end of the run, never destroyed after the window system has gone.
  static auto& fonts = *new std::map<Key, FontInfo>;
  const Key key{f.name, f.size, f.bold, f.italic, f.underline};
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont q = ToQFont(f);
    QFont u = q;
    u.setUnderline(true);
    QFontMetrics m(q);
    it = fonts.emplace(key, FontInfo{q, u, m.ascent(), m.height(), FontTextWidths(q), {}}).first;
  }
  return it->second;
}

// One thing the drawing pass drew: a text segment or an inline icon.
struct DrawOp {
  const FontInfo* font = nullptr;  // null for an icon
  std::uint32_t color = 0;
  bool underline = false;
  TTextLblKind icon = tlkNone;
  int x = 0, y = 0;
  std::string text;
  bool operator==(const DrawOp&) const = default;
};

// The canvas of the passes: measures through the font cache and records what is drawn
// (when given a list), so the label can paint it, or keep its picture while the list
// and the rest of its look are unchanged.
class RecordingCanvas final : public markup::Canvas {
 public:
  explicit RecordingCanvas(std::vector<DrawOp>* ops) : ops_(ops) {}
  int TextWidth(const markup::FontState& f, const std::string& t) override { return FontOf(f).widths.Width(t); }
  int TextHeight(const markup::FontState& f, const std::string&) override { return FontOf(f).height; }
  int TextAscent(const markup::FontState& f) override { return FontOf(f).ascent; }
  void DrawText(const markup::FontState& f, int x, int y, const std::string& t, bool underline) override {
    if (ops_) ops_->push_back(DrawOp{&FontOf(f), f.color, underline, tlkNone, x, y, t});
  }
  void DrawInlineIcon(TTextLblKind kind, int x, int y) override {
    if (ops_) ops_->push_back(DrawOp{nullptr, 0, false, kind, x, y + 2, {}});
  }
  void Beep() override {
    beeped = true;
    QApplication::beep();
  }
  bool beeped = false;

 private:
  std::vector<DrawOp>* ops_;
};

// One answer a screen's handler gave to a layout pass: what was asked and what came back.
struct Answer {
  enum Kind : std::uint8_t { Screen, Check, Colour, Font, Icon, Expand, Variable };
  Kind kind = Screen;
  int id = 0;
  std::uint32_t colour = 0;
  std::string text;
  markup::FontState font;
  std::string gotText;
  std::uint32_t got = 0;  // the pass, colour or icon given
  markup::FontState gotFont;
};

// The handlers passed on, each answer noted. A message shown from a pass is noted as such:
// a layout that shows one is made again every time.
markup::Handlers Noting(const markup::Handlers& h, std::vector<Answer>& answers, bool& message) {
  markup::Handlers n;
  if (h.screenTag) {
    n.screenTag = [&h, &answers](int id) {
      std::string got = h.screenTag(id);
      answers.push_back(Answer{Answer::Screen, id, 0, {}, {}, got, 0, {}});
      return got;
    };
  }
  if (h.checkTag) {
    n.checkTag = [&h, &answers](int id) {
      const bool got = h.checkTag(id);
      answers.push_back(Answer{Answer::Check, id, 0, {}, {}, {}, got ? 1u : 0u, {}});
      return got;
    };
  }
  if (h.colorTag) {
    n.colorTag = [&h, &answers](int id, std::uint32_t c) {
      const std::uint32_t got = h.colorTag(id, c);
      answers.push_back(Answer{Answer::Colour, id, c, {}, {}, {}, got, {}});
      return got;
    };
  }
  if (h.fontTag) {
    n.fontTag = [&h, &answers](const std::string& t, markup::FontState& f) {
      const markup::FontState asked = f;
      h.fontTag(t, f);
      answers.push_back(Answer{Answer::Font, 0, 0, t, asked, {}, 0, f});
    };
  }
  if (h.iconTag) {
    n.iconTag = [&h, &answers](const std::string& t) {
      const TTextLblKind got = h.iconTag(t);
      answers.push_back(Answer{Answer::Icon, 0, 0, t, {}, {}, static_cast<std::uint32_t>(got), {}});
      return got;
    };
  }
  if (h.expandVariables) {
    n.expandVariables = [&h, &answers](const std::string& t) {
      std::string got = h.expandVariables(t);
      answers.push_back(Answer{Answer::Expand, 0, 0, t, {}, got, 0, {}});
      return got;
    };
  }
  if (h.variable) {
    n.variable = [&h, &answers](const std::string& t) {
      std::string got = h.variable(t);
      answers.push_back(Answer{Answer::Variable, 0, 0, t, {}, got, 0, {}});
      return got;
    };
  }
  if (h.message) {
    n.message = [&h, &message](const std::string& m) {
      message = true;
      h.message(m);
    };
  }
  return n;
}

// Whether two answers are to the same question, with the same answer.
bool SameAnswer(const Answer& a, const Answer& b) {
  return a.kind == b.kind && a.id == b.id && a.colour == b.colour && a.text == b.text && a.font == b.font &&
         a.gotText == b.gotText && a.got == b.got && a.gotFont == b.gotFont;
}

// Whether the handlers give the answer they gave before.
bool GivesAgain(const markup::Handlers& h, const Answer& a) {
  switch (a.kind) {
    case Answer::Screen: return h.screenTag && h.screenTag(a.id) == a.gotText;
    case Answer::Check: return h.checkTag && h.checkTag(a.id) == (a.got != 0);
    case Answer::Colour: return h.colorTag && h.colorTag(a.id, a.colour) == a.got;
    case Answer::Font: {
      if (!h.fontTag) return false;
      markup::FontState f = a.font;
      h.fontTag(a.text, f);
      return f == a.gotFont;
    }
    case Answer::Icon: return h.iconTag && static_cast<std::uint32_t>(h.iconTag(a.text)) == a.got;
    case Answer::Expand: return h.expandVariables && h.expandVariables(a.text) == a.gotText;
    case Answer::Variable: return h.variable && h.variable(a.text) == a.gotText;
  }
  return false;
}

// Which handlers a label has: one set or taken away since a layout asks differently.
unsigned HandlersPresent(const markup::Handlers& h) {
  return (h.screenTag ? 1u : 0u) | (h.checkTag ? 2u : 0u) | (h.colorTag ? 4u : 0u) | (h.fontTag ? 8u : 0u) |
         (h.iconTag ? 16u : 0u) | (h.expandVariables ? 32u : 0u) | (h.variable ? 64u : 0u) | (h.message ? 128u : 0u);
}

void DrawOps(QPainter& p, const std::vector<DrawOp>& ops) {
  for (const DrawOp& op : ops) {
    if (!op.font) {
      DrawInlineIconAt(p, op.icon, op.x, op.y);
      continue;
    }
    const QFont& font = op.underline ? op.font->underlined : op.font->font;
    p.setFont(font);
    p.setPen(Rgb(op.color));
    auto& glyphs = op.font->glyphs[op.underline ? 1 : 0];
    auto it = glyphs.find(op.text);
    if (it == glyphs.end()) {
      if (glyphs.size() >= kMaxGlyphsPerFont) glyphs.clear();
      QStaticText text(ToQt(op.text));
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), font);
      it = glyphs.emplace(op.text, std::move(text)).first;
    }
    // Placed by its top left corner, so the baseline lies one ascent below the segment's top.
    p.drawStaticText(QPointF(op.x, op.y), it->second);
  }
}

}  // namespace textlbl_cpp

QFont LabelFont(const markup::FontState& f) {
  QFont q(platform::qt::DrawingFamily(QString::fromStdString(f.name)));
  // Sizes are points at the 96 dots an inch the screens were designed for.
  q.setPixelSize(std::max(1, markup::RoundEven(f.size * 96.0 / 72.0)));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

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
  stale_ = true;
  update();
}

void TTextLbl::SetLineSpacing(int v) {
  if (v == state_.LineSpacing) return;
  state_.LineSpacing = v;
  stale_ = true;
  update();
}

void TTextLbl::SetCurrentSection(int v) {
  if (v == state_.CurrentSection) return;
  state_.CurrentSection = v;
  stale_ = true;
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
  stale_ = true;
  update();
}

void TTextLbl::SetMode(TTextLabelMode m) {
  if (m == state_.mode) return;
  state_.mode = m;
  setFocusPolicy(m == tlmVisionImpaired && focusPolicy() != Qt::NoFocus ? Qt::StrongFocus : focusPolicy());
  stale_ = true;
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
  stale_ = true;
  update();
}

void TTextLbl::SetFont(const markup::FontState& f) {
  state_.Font = f;
  state_.designFontSize = f.size;
  state_.designColor = f.color;
  stale_ = true;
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

// Everything a standard label's picture is made from: while it is unchanged, the kept
// picture is painted again instead of drawing the text anew.
struct TTextLbl::PaintLook {
  std::vector<textlbl_cpp::DrawOp> ops;
  int width = 0, height = 0;
  qreal dpr = 1;
  std::uint32_t color = 0;
  bool transparent = false;
  TBevelCut bevelInner = bvNone, bevelOuter = bvNone;
  int bevelWidth = 1;
  TTextLblKind kind = tlkNone;
  bool boxed = false;
  QRgb dark = 0, light = 0;
  // A label without lines shows its name.
  bool empty = false;
  QString name;
  const textlbl_cpp::FontInfo* nameFont = nullptr;
  std::uint32_t nameColor = 0;
  bool operator==(const PaintLook&) const = default;
};

// The pictures of the labels drawn last, shared by all labels, so that a screen shown again
// finds its labels' pictures made. A picture is found only by a look equal in every part
// to the one it was drawn from; the oldest go when the pictures pass their room.
class TTextLbl::PictureCache {
 public:
  QImage Find(const PaintLook& look) {
    const std::size_t key = Hash(look);
    for (auto [it, end] = index_.equal_range(key); it != end; ++it) {
      if (*it->second->look == look) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->picture;
      }
    }
    return {};
  }

  void Add(std::shared_ptr<const PaintLook> look, const QImage& picture) {
    const std::size_t key = Hash(*look);
    entries_.push_front(Entry{key, std::move(look), picture});
    index_.emplace(key, entries_.begin());
    bytes_ += picture.sizeInBytes();
    while (bytes_ > kRoom && entries_.size() > 1) {
      const Entry& old = entries_.back();
      for (auto [it, end] = index_.equal_range(old.key); it != end; ++it) {
        if (it->second == std::prev(entries_.end())) {
          index_.erase(it);
          break;
        }
      }
      bytes_ -= old.picture.sizeInBytes();
      entries_.pop_back();
    }
  }

 private:
  static constexpr qsizetype kRoom = 24 * 1024 * 1024;

  struct Entry {
    std::size_t key;
    std::shared_ptr<const PaintLook> look;
    QImage picture;
  };

  static std::size_t Hash(const PaintLook& look) {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(look.width));
    mix(static_cast<std::size_t>(look.height));
    mix(look.color);
    mix(static_cast<std::size_t>(look.kind));
    for (const auto& op : look.ops) {
      mix(std::hash<std::string>{}(op.text));
      mix(static_cast<std::size_t>(op.x) * 65599u + static_cast<std::size_t>(op.y));
      mix(op.color);
    }
    return h;
  }

  std::list<Entry> entries_;
  std::unordered_multimap<std::size_t, std::list<Entry>::iterator> index_;
  qsizetype bytes_ = 0;
};

TTextLbl::PictureCache& TTextLbl::Pictures() {
  // Kept to the end of the run, never destroyed after the window system has gone.
  static auto& cache = *new PictureCache;
  return cache;
}

// A layout of the text: what it was made from (the lines, the settings and what the passes
// keep, the area, the handlers and each answer they gave) and what it gave (the settings
// after it, the areas and plain text, what is drawn and where the text ends).
struct TTextLbl::Layout {
  std::vector<std::string> lines;
  markup::LabelState before;
  markup::Rect area;
  // The height counts only for a text placed from the bottom.
  bool fromBottom = false;
  unsigned handlers = 0;
  std::vector<textlbl_cpp::Answer> answers;
  // A pass showed a message or beeped: that is part of laying the text out.
  bool again = false;
  markup::LabelState after;
  markup::PassResult result;
  std::vector<textlbl_cpp::DrawOp> ops;
  int endY = 0;
};

// The layouts made last, shared by all labels, so that a screen made again finds its labels
// laid out. A layout is found only where everything it was made from is as it was (`holds`);
// the oldest go when there are more than the room.
class TTextLbl::LayoutCache {
 public:
  static std::size_t Key(const std::vector<std::string>& lines, const markup::LabelState& st, const markup::Rect& area) {
    std::size_t h = std::hash<int>{}(area.right - area.left);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (const std::string& l : lines) mix(std::hash<std::string>{}(l));
    mix(std::hash<std::string>{}(st.Font.name));
    mix(static_cast<std::size_t>(st.Font.size) * 131u + (st.Font.bold ? 1u : 0u) + st.Font.color);
    mix(static_cast<std::size_t>(st.CurrentSection) * 31u + static_cast<std::size_t>(st.mode) * 7u +
        static_cast<std::size_t>(st.Kind));
    mix(std::hash<double>{}(st.scale));
    return h;
  }

  template <class Holds>
  std::shared_ptr<const Layout> Find(std::size_t key, const Holds& holds) {
    for (auto [it, end] = index_.equal_range(key); it != end; ++it) {
      if (holds(*it->second->layout)) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->layout;
      }
    }
    return nullptr;
  }

  void Add(std::size_t key, std::shared_ptr<const Layout> layout) {
    entries_.push_front(Entry{key, std::move(layout)});
    index_.emplace(key, entries_.begin());
    while (entries_.size() > kRoom) {
      const auto last = std::prev(entries_.end());
      for (auto [it, end] = index_.equal_range(last->key); it != end; ++it) {
        if (it->second == last) {
          index_.erase(it);
          break;
        }
      }
      entries_.pop_back();
    }
  }

 private:
  static constexpr std::size_t kRoom = 4000;
  struct Entry {
    std::size_t key;
    std::shared_ptr<const Layout> layout;
  };
  std::list<Entry> entries_;
  std::unordered_multimap<std::size_t, std::list<Entry>::iterator> index_;
};

TTextLbl::LayoutCache& TTextLbl::Layouts() {
  // Kept to the end of the run.
  static auto& cache = *new LayoutCache;
  return cache;
}

TTextLbl::~TTextLbl() = default;

void TTextLbl::PaintOn(QPaintDevice* device, bool onScreen) {
  using namespace textlbl_cpp;
  if (inLayout_) return;
  inLayout_ = true;
  const markup::Rect area{0, 0, width(), height()};
  const markup::Handlers h = MakeHandlers();
  std::vector<std::string> lines = text_;
  InitDefaults(lines);
  text_ = lines;
  auto clearLinks = [this] {
    state_.linkUrl.clear();
    state_.jumpId = 0;
    state_.screenId = 0;
  };
  clearLinks();
  // A layout holds while everything it was made from is as it was: this label's last one, or
  // one another label made from the same.
  const unsigned present = HandlersPresent(h);
  const auto holds = [&](const Layout& l) {
    return !l.again && l.lines == lines && l.before == state_ && l.area.left == area.left && l.area.top == area.top &&
           l.area.right == area.right && (!l.fromBottom || l.area.bottom == area.bottom) && l.handlers == present &&
           std::all_of(l.answers.begin(), l.answers.end(), [&h](const Answer& a) { return GivesAgain(h, a); });
  };
  const std::size_t key = LayoutCache::Key(lines, state_, area);
  std::shared_ptr<const Layout> found = layout_ && holds(*layout_) ? layout_ : Layouts().Find(key, holds);
  if (found) {
    layout_ = std::move(found);
    state_ = layout_->after;
    last_ = layout_->result;
  } else {
    auto made = std::make_shared<Layout>();
    made->lines = lines;
    made->before = state_;
    made->area = area;
    made->handlers = HandlersPresent(h);
    bool message = false;
    std::vector<Answer> second;
    // The first pass reads the tags; the second lays the text out, records the areas and
    // what is drawn.
    RecordingCanvas measuring(nullptr);
    made->fromBottom =
        markup::RunLayoutPass(lines, state_, measuring, Noting(h, made->answers, message), area, false).fromBottom;
    clearLinks();
    const markup::Handlers noting = Noting(h, second, message);
    RecordingCanvas recording(&made->ops);
    if (lines.empty()) {
      last_ = markup::PassResult{};
    } else {
      last_ = markup::RunLayoutPass(lines, state_, recording, noting, area, true);
      made->fromBottom = made->fromBottom || last_.fromBottom;
      // A text placed by y commands over lines that advance by nothing ("<L0>") ends below
      // the line the pass ends on: the height covers all that is drawn.
      made->endY = last_.y;
      for (const markup::TDrawnSegment& s : last_.segments) {
        if (s.text.find_first_not_of(' ') != std::string::npos) made->endY = std::max(made->endY, s.rect.bottom);
      }
    }
    // The second pass mostly asks what the first asked, in the same order: those are asked
    // again once.
    const std::size_t first = made->answers.size();
    for (std::size_t i = 0; i < second.size(); ++i) {
      if (i >= first || !SameAnswer(made->answers[i], second[i])) made->answers.push_back(std::move(second[i]));
    }
    made->again = message || measuring.beeped || recording.beeped;
    made->after = state_;
    made->result = last_;
    if (!made->again) Layouts().Add(key, made);
    layout_ = std::move(made);
  }
  const int endY = layout_->endY;
  if (device) {
    PaintLook look;
    look.ops = layout_->ops;
    look.empty = lines.empty();
    if (look.empty) {
      look.name = objectName();
      look.nameFont = &FontOf(state_.Font);
      look.nameColor = state_.Font.color;
    }
    Paint(device, onScreen, std::move(look));
  }
  inLayout_ = false;
  laidOut_ = true;
  stale_ = false;
  if (!lines.empty()) AfterLayout(endY);
  // Outside the screen reader's mode a label is a stop of Tab while it shows a link (one that
  // its screen makes a stop of its own stays one).
  if (linksTakeTab_ && focusPolicy() != Qt::StrongFocus) {
    const bool links = !markup::DrawnSpans(last_.segments).empty();
    if (links != (focusPolicy() != Qt::NoFocus)) setFocusPolicy(links ? Qt::TabFocus : Qt::NoFocus);
  }
  if (const auto& hook = textlbl_cpp::LaidOutHook()) hook(this);
}

void TTextLbl::SetLaidOutHook(std::function<void(TTextLbl*)> hook) { textlbl_cpp::LaidOutHook() = std::move(hook); }

void TTextLbl::SetSpanFocusHook(std::function<void(TTextLbl*, int)> hook) {
  textlbl_cpp::SpanFocusHook() = std::move(hook);
}

void TTextLbl::SetLinksTakeTab(bool on) {
  linksTakeTab_ = on;
  if (!on || focusPolicy() == Qt::StrongFocus) return;
  // Until a layout finds a link, no stop.
  setFocusPolicy(laidOut_ && !markup::DrawnSpans(last_.segments).empty() ? Qt::TabFocus : Qt::NoFocus);
}

void TTextLbl::FocusSpan(int span, bool entering) {
  focusSpan_ = span;
  update();
  if (!hasFocus() || !textlbl_cpp::SpanFocusHook()) return;
  // Back from a link to the label itself, the label is told again.
  if (!entering) {
    textlbl_cpp::SpanFocusHook()(this, span);
    return;
  }
  if (span < 0) return;  // the platform tells the label's own focus
  // Entering the label, its link is told after the platform's own focus of the label, which
  // a reader would otherwise keep.
  QTimer::singleShot(0, this, [this, span] {
    if (hasFocus() && focusSpan_ == span && textlbl_cpp::SpanFocusHook()) textlbl_cpp::SpanFocusHook()(this, span);
  });
}

int TTextLbl::FirstStop() const {
  if (state_.mode != tlmVisionImpaired) return 0;
  const std::vector<markup::TDrawnSpan> spans = markup::DrawnSpans(last_.segments);
  if (spans.size() != 1) return -1;
  std::vector<bool> linked(last_.segments.size(), false);
  for (std::size_t i : spans.front().segments) linked[i] = true;
  for (std::size_t i = 0; i < last_.segments.size(); ++i) {
    if (!linked[i] && last_.segments[i].text.find_first_not_of(' ') != std::string::npos) return -1;
  }
  return 0;
}

bool TTextLbl::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    const int spans = static_cast<int>(markup::DrawnSpans(last_.segments).size());
    const int to = focusSpan_ + (next ? 1 : -1);
    if (spans > 0 && to >= FirstStop() && to < spans) {
      FocusSpan(to);
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

void TTextLbl::keyPressEvent(QKeyEvent* e) {
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const bool press = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
  const std::vector<markup::TDrawnSpan> spans = markup::DrawnSpans(last_.segments);
  if (plain && press && focusSpan_ >= 0 && focusSpan_ < static_cast<int>(spans.size())) {
    const markup::TDrawnSpan span = spans[static_cast<std::size_t>(focusSpan_)];
    FollowSpan(span.kind, span.id);
    return;
  }
  QWidget::keyPressEvent(e);
}

void TTextLbl::DrawSpanFocus(QPainter& p) {
  const std::vector<markup::TDrawnSpan> spans = markup::DrawnSpans(last_.segments);
  if (focusSpan_ < 0 || focusSpan_ >= static_cast<int>(spans.size())) return;
  p.save();
  p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  for (std::size_t i : spans[static_cast<std::size_t>(focusSpan_)].segments) {
    const markup::Rect& r = last_.segments[i].rect;
    p.drawRect(QRect(r.left - 1, r.top, r.right - r.left + 1, r.bottom - r.top - 1));
  }
  p.restore();
}

void TTextLbl::Paint(QPaintDevice* device, bool onScreen, PaintLook look) {
  look.width = width();
  look.height = height();
  look.dpr = devicePixelRatioF();
  look.color = color_;
  look.transparent = transparent_;
  look.bevelInner = bevelInner_;
  look.bevelOuter = bevelOuter_;
  look.bevelWidth = state_.BevelWidth;
  look.kind = state_.Kind;
  look.boxed = boxed_;
  look.dark = palette().color(QPalette::Dark).rgba();
  look.light = palette().color(QPalette::Light).rgba();
  QPainter p(device);
  if (state_.mode == tlmVisionImpaired) {
    // Drawn directly, with the focus rectangle while it has the focus.
    picture_ = QImage();
    look_.reset();
    const bool focused = onScreen && hasFocus();
    DrawLook(p, look, focused);
    if (focused) DrawSpanFocus(p);
    return;
  }
  if (!look_ || picture_.isNull() || !(*look_ == look)) {
    auto kept = std::make_shared<const PaintLook>(std::move(look));
    picture_ = Pictures().Find(*kept);
    if (picture_.isNull()) {
      // An opaque label's picture is copied as it is; a transparent one's is blended.
      picture_ = QImage(QSize(kept->width, kept->height) * kept->dpr,
                        kept->transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      picture_.setDevicePixelRatio(kept->dpr);
      if (kept->transparent) picture_.fill(Qt::transparent);
      QPainter buffer(&picture_);
      DrawLook(buffer, *kept, false);
      buffer.end();
      Pictures().Add(kept, picture_);
    }
    look_ = std::move(kept);
  }
  p.drawImage(0, 0, picture_);
  if (onScreen && hasFocus()) DrawSpanFocus(p);
}

void TTextLbl::DrawLook(QPainter& p, const PaintLook& look, bool focusRect) {
  using namespace textlbl_cpp;
  const QRect all(0, 0, look.width, look.height);
  if (!look.transparent) p.fillRect(all, Rgb(look.color));
  if (focusRect) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(all.adjusted(0, 0, -1, -1));
  }
  if (look.empty) {
    p.setFont(look.nameFont->font);
    p.setPen(Rgb(look.nameColor));
    p.drawText(all, Qt::TextWordWrap, look.name);
  } else {
    DrawOps(p, look.ops);
  }
  // Bevels.
  auto bevel = [&](TBevelCut cut, int inset) {
    if (cut == bvNone) return;
    const QColor shadow = QColor::fromRgba(look.dark), light = QColor::fromRgba(look.light);
    const QColor tl = cut == bvLowered ? shadow : light, br = cut == bvLowered ? light : shadow;
    const QRect r = all.adjusted(inset, inset, -inset - 1, -inset - 1);
    for (int i = 0; i < look.bevelWidth; ++i) {
      const QRect q = r.adjusted(i, i, -i, -i);
      p.setPen(tl);
      p.drawLine(q.topLeft(), q.topRight());
      p.drawLine(q.topLeft(), q.bottomLeft());
      p.setPen(br);
      p.drawLine(q.bottomLeft(), q.bottomRight());
      p.drawLine(q.topRight(), q.bottomRight());
    }
  };
  bevel(look.bevelOuter, 0);
  bevel(look.bevelInner, look.bevelOuter != bvNone ? look.bevelWidth : 0);
  if (look.kind != tlkNone) {
    DrawKindPicture(p, look.kind);
    if (look.kind == tlkAttention || look.boxed) {
      p.setPen(QPen(Rgb(markup::KindColour(look.kind)), 1));
      const int left = 24, right = look.width, bottom = look.height;
      p.drawPolyline(QPolygon({QPoint(left, 0), QPoint(right - 1, 0), QPoint(right - 1, bottom - 1),
                               QPoint(left, bottom - 1), QPoint(left, 0)}));
    }
  }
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
    case markup::HoverKind::ScreenLink:
      FollowSpan(state_.hoverKind, state_.hoverId);
      break;
    case markup::HoverKind::WebLink:
      for (const auto& l : last_.links) {
        if (l.rect.Contains(mx, my) && markup::IsWebAddress(l.url)) platform::shell().Open(l.url);
      }
      break;
    case markup::HoverKind::None: break;
  }
}

bool TTextLbl::ShowsText() {
  if (!LaidOut()) Relayout();
  return std::any_of(last_.segments.begin(), last_.segments.end(),
                     [](const markup::TDrawnSegment& s) { return s.text.find_first_not_of(' ') != std::string::npos; });
}

void TTextLbl::FollowSpan(markup::HoverKind kind, int id) {
  switch (kind) {
    case markup::HoverKind::Jump:
      if (OnJumpClick) OnJumpClick(this, id, std::string());
      break;
    case markup::HoverKind::ScreenLink:
      if (OnScreenClick) OnScreenClick(this, id);
      break;
    case markup::HoverKind::WebLink:
      for (const auto& l : last_.links) {
        if (l.number == id && markup::IsWebAddress(l.url)) {
          platform::shell().Open(l.url);
          break;
        }
      }
      break;
    case markup::HoverKind::None: break;
  }
}

void TTextLbl::focusInEvent(QFocusEvent* e) {
  // Entered backwards, at its last link; forwards, at its first (or, for a screen reader, at
  // the label itself, its text read first).
  const int spans = static_cast<int>(markup::DrawnSpans(last_.segments).size());
  int span = spans == 0 ? -1 : FirstStop();
  if (e->reason() == Qt::BacktabFocusReason && spans > 0) span = spans - 1;
  QWidget::focusInEvent(e);
  FocusSpan(span, true);
}

void TTextLbl::focusOutEvent(QFocusEvent* e) {
  update();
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
