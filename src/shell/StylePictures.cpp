#include "shell/StylePictures.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace ovix::shell {

namespace stylepictures_cpp {

// Room for the kept pictures; when full they are all let go and made again as needed.
constexpr qsizetype kPictureBytes = 24 * 1024 * 1024;

// A copy lands on the same pixels as direct drawing only through the raster engine, shifted
// by whole pixels, at a whole pixel ratio, fully opaque and blended in the usual way.
bool Copyable(const QPainter* p) {
  if (!p || !p->isActive() || !p->device() || !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster)
    return false;
  const qreal dpr = p->device()->devicePixelRatio();
  if (dpr != std::round(dpr)) return false;
  // The painter's transform holds the pixel ratio as a scale.
  const QTransform t = p->combinedTransform();
  if (t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr || t.dx() != std::round(t.dx()) ||
      t.dy() != std::round(t.dy()))
    return false;
  return p->opacity() == 1.0 && p->compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The pieces kept as pictures.
bool Kept(QStyle::PrimitiveElement pe) {
  switch (pe) {
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_IndicatorCheckBox:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_FrameGroupBox:
      return true;
    default:
      return false;
  }
}

// Everything a piece is drawn from. The option's own fields are those of its kind: a frame's
// widths and features, a button's features. A group box's frame also leaves room for its
// title, from the font's height and whether the box has a title or a tick.
struct PieceKey {
  int element;
  QSize size;
  int state, direction, group;
  QPalette palette;  // by content: each widget holds a copy of its own
  qreal dpr;
  int lineWidth = 0, midLineWidth = 0, features = 0;
  int fontHeight = 0, titled = 0;
  bool operator==(const PieceKey&) const = default;
};

size_t qHash(const PieceKey& k, size_t seed) {
  return qHashMulti(seed, k.element, k.size.width(), k.size.height(), k.state, k.features, k.direction,
                    k.palette.color(QPalette::Base).rgba(), k.palette.color(QPalette::Button).rgba(), k.dpr);
}

// Everything an item's text is drawn from. The pen's colour stands for the pen: text is
// filled with the pen's brush, and only a plain colour is kept.
struct TextKey {
  QString text;
  QFont font;
  QSize size;
  int flags;
  bool enabled;
  QRgb colour;
  int direction, hints, dpiX, dpiY;
  qreal dpr;
  bool operator==(const TextKey&) const = default;
};

size_t qHash(const TextKey& k, size_t seed) {
  return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.flags, k.colour, k.font.pointSizeF(),
                    k.font.pixelSize(), k.dpr);
}

// Everything an item view's text item is drawn from: the whole option but its model index
// (the style draws from the option's own fields), whether its view is enabled (the view's
// state picks the colour group), and the painter's resolution and hints.
struct ItemKey {
  QSize size;
  int state, direction, group, features, displayAlignment, decorationAlignment, decorationPosition, elide, position;
  QSize decorationSize;
  bool showDecorationSelected;
  QString text;
  QFont font;
  QPalette palette;
  QBrush background;
  QLocale locale;
  bool viewEnabled;
  int hints, dpiX, dpiY;
  qreal dpr;
  bool operator==(const ItemKey&) const = default;
};

size_t qHash(const ItemKey& k, size_t seed) {
  return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.state, k.features, k.displayAlignment,
                    k.font.pointSizeF(), k.font.pixelSize(), k.font.weight(), k.dpr);
}

// Everything a scroll bar is drawn from: the whole slider option (its rectangle, state, palette,
// range, position and steps, which parts it has and which is hovered or pressed).
struct ScrollBarKey {
  QRect rect;
  int state, direction, group;
  QPalette palette;
  int subControls, activeSubControls, orientation;
  int minimum, maximum, sliderPosition, sliderValue, singleStep, pageStep;
  bool upsideDown;
  qreal dpr;
  bool operator==(const ScrollBarKey&) const = default;
};

size_t qHash(const ScrollBarKey& k, size_t seed) {
  return qHashMulti(seed, k.rect.width(), k.rect.height(), k.state, k.activeSubControls, k.orientation, k.maximum,
                    k.sliderPosition, k.pageStep, k.palette.color(QPalette::Button).rgba(), k.dpr);
}

// Everything a titled group box's parts are found from: its option and its font.
struct GroupBoxKey {
  int part;
  QRect rect;
  int subControls, state, direction;
  QString text;
  int textAlignment, features, lineWidth, midLineWidth;
  QFont font;
  qreal fontDpi;
  bool operator==(const GroupBoxKey&) const = default;
};

size_t qHash(const GroupBoxKey& k, size_t seed) {
  return qHashMulti(seed, k.part, k.rect.width(), k.rect.height(), k.text, k.features, k.font.pointSizeF());
}

// A kept picture and where it lies within the piece's rectangle (a text keeps only the part
// its glyphs cover).
struct Picture {
  QImage image;
  QPoint offset;
};

// The part of a picture that is not fully transparent (empty when none is).
QRect Covered(const QImage& image) {
  const int w = image.width(), h = image.height();
  int top = h, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (qAlpha(line[x]) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Rows of a see-through picture laid over the window at a time: the raster engine hands the
// blend of a taller picture, clipped around the widget's children, to other threads, and
// waiting for them costs more than the blend.
constexpr int kSliceRows = 16;

// Lays a kept picture over `p` with its top left corner at `at`.
void Lay(QPainter* p, QPoint at, const Picture& picture) {
  const QImage& image = picture.image;
  const int slice = kSliceRows * std::max(1, static_cast<int>(image.devicePixelRatio()));
  if (!image.hasAlphaChannel() || image.height() <= slice) {
    p->drawImage(at + picture.offset, image);
    return;
  }
  const qreal dpr = image.devicePixelRatio();
  for (int y = 0; y < image.height(); y += slice) {
    const QRect rows(0, y, image.width(), std::min(slice, image.height() - y));
    p->drawImage(QPointF(at + picture.offset) + QPointF(0, y / dpr), image, rows);
  }
}

// A picture that covers every pixel it holds is copied, not blended: the same pixels.
QImage OpaqueIfCovering(QImage image) {
  if (image.hasAlphaChannel() && !image.isNull()) {
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(line[x]) != 255) return image;
      }
    }
    const qreal dpr = image.devicePixelRatio();
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
  }
  return image;
}

// Whether the font's glyphs are drawn in grey levels on an opaque window: then text laid
// over the window from a transparent picture looks as text drawn on it directly. Glyphs
// drawn per colour channel (subpixel antialiasing) need the window's own pixels under them.
bool GreyGlyphs(const QFont& font) {
  static QHash<QFont, bool> known;
  auto it = known.constFind(font);
  if (it != known.constEnd()) return *it;
  QImage probe(64, 32, QImage::Format_RGB32);
  probe.fill(Qt::white);
  {
    QPainter p(&probe);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(probe.rect(), Qt::AlignCenter, QStringLiteral("Wg/"));
  }
  bool grey = true;
  for (int y = 0; y < probe.height() && grey; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    for (int x = 0; x < probe.width(); ++x) {
      if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x])) {
        grey = false;
        break;
      }
    }
  }
  known.insert(font, grey);
  return grey;
}

// The part of a picture drawn at pixel ratio `dpr` that is not fully transparent, widened to
// whole window pixels, and where it lies in the picture.
Picture CoveredPart(const QImage& image, qreal dpr) {
  const QRect covered = Covered(image);
  Picture picture;
  if (!covered.isEmpty()) {
    const int step = static_cast<int>(dpr);
    const QPoint corner(covered.x() / step * step, covered.y() / step * step);
    picture.image = image.copy(QRect(corner, covered.bottomRight()));
    picture.image.setDevicePixelRatio(dpr);
    picture.offset = corner / step;
  }
  return picture;
}

QImage Transparent(QSize size, qreal dpr) {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  return image;
}

// A transparent picture for text: point sizes become pixels at the window's resolution,
// not the picture's.
QImage TextCanvas(QSize size, qreal dpr, int dpiX, int dpiY) {
  QImage image = Transparent(size, dpr);
  image.setDotsPerMeterX(qRound(dpiX / 0.0254));
  image.setDotsPerMeterY(qRound(dpiY / 0.0254));
  return image;
}

// Sets a picture's painter up as the window's painter `like` is.
void PaintLike(QPainter& pp, const QPainter& like) {
  pp.setRenderHints(like.renderHints());
  pp.setLayoutDirection(like.layoutDirection());
  pp.setFont(like.font());
  pp.setPen(like.pen());
  pp.setBrush(like.brush());
  pp.setBackground(like.background());
}

}  // namespace stylepictures_cpp

struct TStylePictures::Data {
  QHash<stylepictures_cpp::PieceKey, stylepictures_cpp::Picture> pieces;
  QHash<stylepictures_cpp::TextKey, stylepictures_cpp::Picture> texts;
  QHash<stylepictures_cpp::ItemKey, stylepictures_cpp::Picture> items;
  QHash<stylepictures_cpp::ScrollBarKey, stylepictures_cpp::Picture> scrollBars;
  QHash<stylepictures_cpp::GroupBoxKey, QRect> groupBoxParts;
  qsizetype bytes = 0;
  bool plainDisabledText = false;

  void Room(qsizetype more) {
    if (bytes + more <= stylepictures_cpp::kPictureBytes) return;
    pieces.clear();
    texts.clear();
    items.clear();
    scrollBars.clear();
    bytes = 0;
  }

  // Keeps a piece's picture: copied, not blended, where it covers all it holds.
  template <class Key>
  auto Keep(QHash<Key, stylepictures_cpp::Picture>& table, const Key& key, QImage image, QPoint offset = {}) {
    using namespace stylepictures_cpp;
    Picture picture{OpaqueIfCovering(std::move(image)), offset};
    Room(picture.image.sizeInBytes());
    bytes += picture.image.sizeInBytes();
    return table.insert(key, std::move(picture));
  }

  // Lays the picture of text kept in `table` for `key` over `p` at `at`, drawing it first
  // (`draw`, on a painter set up as `p` with the text's rectangle at the origin) when none
  // is kept. The key holds the size, resolution and pixel ratio the picture is drawn at.
  template <class Key, class Draw>
  void LayText(QHash<Key, stylepictures_cpp::Picture>& table, const Key& key, QSize size, QPainter* p, QPoint at,
               Draw draw) {
    using namespace stylepictures_cpp;
    auto it = table.constFind(key);
    if (it == table.constEnd()) {
      QImage image = TextCanvas(size, key.dpr, key.dpiX, key.dpiY);
      {
        QPainter pp(&image);
        PaintLike(pp, *p);
        draw(pp);
      }
      // Only the part the glyphs cover is kept and laid over the window.
      Picture picture = CoveredPart(image, key.dpr);
      Room(picture.image.sizeInBytes());
      bytes += picture.image.sizeInBytes();
      it = table.insert(key, std::move(picture));
    }
    if (!it->image.isNull()) Lay(p, at, *it);
  }
};

TStylePictures::TStylePictures(QStyle* base) : QProxyStyle(base), d_(new Data) {
  // Fusion draws a disabled item's text only in the colour it is given.
  d_->plainDisabledText = base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

TStylePictures::~TStylePictures() { delete d_; }

int TStylePictures::PictureCount() const {
  return static_cast<int>(d_->pieces.size() + d_->texts.size() + d_->items.size() + d_->scrollBars.size());
}

void TStylePictures::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
  using namespace stylepictures_cpp;
  // A box inside a combo or spin box is drawn by that control's own frame.
  const bool inControl = pe == PE_PanelLineEdit && w &&
                         (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()));
  if (!Kept(pe) || !opt || opt->rect.isEmpty() || inControl || !Copyable(p)) {
    QProxyStyle::drawPrimitive(pe, opt, p, w);
    return;
  }
  const qreal dpr = p->device()->devicePixelRatio();
  PieceKey key{pe, opt->rect.size(), static_cast<int>(opt->state), static_cast<int>(opt->direction),
               static_cast<int>(opt->palette.currentColorGroup()), opt->palette, dpr};
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt)) {
    key.lineWidth = frame->lineWidth;
    key.midLineWidth = frame->midLineWidth;
    key.features = static_cast<int>(frame->features);
  } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
    key.features = static_cast<int>(button->features);
  } else if (pe != PE_FrameGroupBox) {
    // A piece drawn for another kind of option (an item view's tick box) is left to the style.
    QProxyStyle::drawPrimitive(pe, opt, p, w);
    return;
  }
  if (pe == PE_FrameGroupBox) {
    key.fontHeight = opt->fontMetrics.height();
    const auto* box = qobject_cast<const QGroupBox*>(w);
    key.titled = !box ? 1 : (box->isCheckable() ? 2 : 0) | (box->title().isEmpty() ? 0 : 4);
  }
  auto it = d_->pieces.constFind(key);
  if (it == d_->pieces.constEnd()) {
    QImage image = Transparent(opt->rect.size(), dpr);
    {
      QPainter pp(&image);
      // The option is copied whole, of its own kind, with the rectangle moved to the picture.
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt)) {
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), opt->rect.size());
        QProxyStyle::drawPrimitive(pe, &at, &pp, w);
      } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
        QStyleOptionButton at(*button);
        at.rect = QRect(QPoint(0, 0), opt->rect.size());
        QProxyStyle::drawPrimitive(pe, &at, &pp, w);
      } else {
        QStyleOption at(*opt);
        at.rect = QRect(QPoint(0, 0), opt->rect.size());
        QProxyStyle::drawPrimitive(pe, &at, &pp, w);
      }
    }
    it = d_->Keep(d_->pieces, key, std::move(image));
  }
  Lay(p, opt->rect.topLeft(), *it);
}

void TStylePictures::drawItemText(QPainter* p, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                  const QString& text, QPalette::ColorRole textRole) const {
  using namespace stylepictures_cpp;
  // A disabled text may be etched or dithered from the painter's own background, except
  // under a style that draws it as any other text in the palette's disabled colours.
  if (text.isEmpty() || rect.isEmpty() || (!enabled && !d_->plainDisabledText) || !Copyable(p)) {
    QProxyStyle::drawItemText(p, rect, flags, pal, enabled, text, textRole);
    return;
  }
  const QBrush brush = textRole != QPalette::NoRole ? pal.brush(textRole) : p->pen().brush();
  if (brush.style() != Qt::SolidPattern || p->pen().style() == Qt::NoPen || p->backgroundMode() != Qt::TransparentMode ||
      !GreyGlyphs(p->font())) {
    QProxyStyle::drawItemText(p, rect, flags, pal, enabled, text, textRole);
    return;
  }
  const qreal dpr = p->device()->devicePixelRatio();
  const TextKey key{text,
                    p->font(),
                    rect.size(),
                    flags,
                    enabled,
                    brush.color().rgba(),
                    static_cast<int>(p->layoutDirection()),
                    static_cast<int>(p->renderHints()),
                    p->device()->logicalDpiX(),
                    p->device()->logicalDpiY(),
                    dpr};
  d_->LayText(d_->texts, key, rect.size(), p, rect.topLeft(), [&](QPainter& pp) {
    QProxyStyle::drawItemText(&pp, QRect(QPoint(0, 0), rect.size()), flags, pal, enabled, text, textRole);
  });
}

void TStylePictures::drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
  using namespace stylepictures_cpp;
  const auto* item = element == CE_ItemViewItem ? qstyleoption_cast<const QStyleOptionViewItem*>(opt) : nullptr;
  // Kept: an item of text alone, drawn by this style for its view (a style sheet's style
  // measures the item by its own rules), neither focused nor being edited (their frames take
  // the painter's own brush and background), over a plain or no background.
  constexpr auto drawnFromMore = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
  if (!item || (w && w->style() != this) || item->rect.isEmpty() || (item->features & drawnFromMore) ||
      !item->icon.isNull() || (item->state & (State_HasFocus | State_Editing)) ||
      (item->backgroundBrush.style() != Qt::NoBrush && item->backgroundBrush.style() != Qt::SolidPattern) ||
      !Copyable(p) || p->backgroundMode() != Qt::TransparentMode || !GreyGlyphs(item->font)) {
    QProxyStyle::drawControl(element, opt, p, w);
    return;
  }
  const qreal dpr = p->device()->devicePixelRatio();
  const ItemKey key{item->rect.size(),
                    static_cast<int>(item->state),
                    static_cast<int>(item->direction),
                    static_cast<int>(item->palette.currentColorGroup()),
                    static_cast<int>(item->features),
                    static_cast<int>(item->displayAlignment),
                    static_cast<int>(item->decorationAlignment),
                    static_cast<int>(item->decorationPosition),
                    static_cast<int>(item->textElideMode),
                    static_cast<int>(item->viewItemPosition),
                    item->decorationSize,
                    item->showDecorationSelected,
                    item->text,
                    item->font,
                    item->palette,
                    item->backgroundBrush,
                    item->locale,
                    w ? w->isEnabled() : true,
                    static_cast<int>(p->renderHints()),
                    p->device()->logicalDpiX(),
                    p->device()->logicalDpiY(),
                    dpr};
  d_->LayText(d_->items, key, item->rect.size(), p, item->rect.topLeft(), [&](QPainter& pp) {
    QStyleOptionViewItem at(*item);
    at.rect = QRect(QPoint(0, 0), item->rect.size());
    QProxyStyle::drawControl(element, &at, &pp, w);
  });
}

void TStylePictures::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                        const QWidget* w) const {
  using namespace stylepictures_cpp;
  const auto* bar = cc == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(opt) : nullptr;
  // Kept: a scroll bar drawn by this style for its widget (a style sheet's style draws by its
  // own rules) that does not fade in and out (a fading bar is drawn from what its widget keeps).
  if (!bar || bar->rect.isEmpty() || (w && w->style() != this) || !Copyable(p) ||
      styleHint(SH_ScrollBar_Transient, opt, w)) {
    QProxyStyle::drawComplexControl(cc, opt, p, w);
    return;
  }
  const qreal dpr = p->device()->devicePixelRatio();
  const ScrollBarKey key{bar->rect,
                         static_cast<int>(bar->state),
                         static_cast<int>(bar->direction),
                         static_cast<int>(bar->palette.currentColorGroup()),
                         bar->palette,
                         static_cast<int>(bar->subControls),
                         static_cast<int>(bar->activeSubControls),
                         static_cast<int>(bar->orientation),
                         bar->minimum,
                         bar->maximum,
                         bar->sliderPosition,
                         bar->sliderValue,
                         bar->singleStep,
                         bar->pageStep,
                         bar->upsideDown,
                         dpr};
  // The style draws a line just past the bar's rectangle: the picture has room around it and
  // keeps only the part drawn on. The option is passed as it is (the style places some parts
  // from the rectangle's corner, others from the origin), the picture's painter moved instead.
  constexpr int kRoom = 2;
  const QPoint corner = bar->rect.topLeft() - QPoint(kRoom, kRoom);
  auto it = d_->scrollBars.constFind(key);
  if (it == d_->scrollBars.constEnd()) {
    QImage image = Transparent(bar->rect.size() + QSize(2 * kRoom, 2 * kRoom), dpr);
    {
      QPainter pp(&image);
      pp.translate(-corner);
      QProxyStyle::drawComplexControl(cc, bar, &pp, w);
    }
    Picture drawn = CoveredPart(image, dpr);
    it = d_->Keep(d_->scrollBars, key, std::move(drawn.image), drawn.offset);
  }
  Lay(p, corner, *it);
}

QRect TStylePictures::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                     const QWidget* w) const {
  using namespace stylepictures_cpp;
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
  // Kept only where the option's font is the widget's, so that the font stands for it.
  if (cc != CC_GroupBox || !box || !w || box->text.isEmpty() || !(QFontMetrics(w->font()) == box->fontMetrics))
    return QProxyStyle::subControlRect(cc, opt, sc, w);
  const GroupBoxKey key{static_cast<int>(sc),
                        box->rect,
                        static_cast<int>(box->subControls),
                        static_cast<int>(box->state),
                        static_cast<int>(box->direction),
                        box->text,
                        static_cast<int>(box->textAlignment),
                        static_cast<int>(box->features),
                        box->lineWidth,
                        box->midLineWidth,
                        w->font(),
                        box->fontMetrics.fontDpi()};
  auto it = d_->groupBoxParts.constFind(key);
  if (it != d_->groupBoxParts.constEnd()) return *it;
  if (d_->groupBoxParts.size() >= 4096) d_->groupBoxParts.clear();
  const QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
  d_->groupBoxParts.insert(key, r);
  return r;
}

QStyle* InstallStylePictures() {
  QStyle* current = QApplication::style();
  if (!current) return nullptr;
  if (dynamic_cast<TStylePictures*>(current)) return current;
  const QString name = current->name();
  if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
      name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
    return nullptr;
  QStyle* base = QStyleFactory::create(name);
  if (!base) return nullptr;
  auto* style = new TStylePictures(base);
  QApplication::setStyle(style);
  return style;
}

}  // namespace ovix::shell
