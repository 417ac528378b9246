/*
 * Draws a canvas's shapes, texts and pictures with a QPainter, and measures texts with the same
 * fonts and layouts it draws them with. Shapes take the canvas's pen and brush afresh at each
 * call, since drawing text leaves other ones on the painter. Texts go through Current, which finds
 * or builds the entry for the font now set; that entry keeps the advances, glyph runs and wrapped
 * layouts already worked out. Drawing and ink bounds share these runs, so what is measured is what
 * is drawn.
 */
#include "printing/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QRawFont>
#include <cmath>
#include <QTextLayout>

#include "platform/Cp1252.h"
#include "platform/qt/LayoutFonts.h"

namespace ovix {

namespace qtcanvas_cpp {

// Red is in the highest of the three bytes: 0xC86400 gives red 200, green 100, blue 0.
QColor Colour(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The canvas's texts are in code page 1252, so they go through UTF-8 to become Qt strings. Bytes
// passed straight to fromStdString would spoil accented letters.
QString Q(std::string_view text) { return QString::fromStdString(platform::Cp1252ToUtf8(text)); }

Qt::PenStyle PenStyleOf(PenStyle s) {
  switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleOf(BrushStyle s) {
  switch (s) {
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::BDiagPattern;
    case BrushStyle::BDiagonal: return Qt::FDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// Makes a CR LF pair one line break, so that no carriage return is left beside the break when the
// text is laid out.
QString WrapText(std::string_view text) {
  QString s = Q(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace qtcanvas_cpp


// Keeps a reference to the painter, which must outlive the canvas. Shapes are drawn without
// smoothing so that their edges fall on whole pixels, while text is smoothed.
QtCanvas::QtCanvas(QPainter& painter, int pixelsPerInch, bool printer, Rect clip)
    : p_(painter), ppi_(pixelsPerInch), printer_(printer), clip_(clip) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::ApplyPen() {
  QPen qpen(qtcanvas_cpp::Colour(pen.colour));
  // Qt draws a pen of width 0 one pixel wide under any transform. With at least 1, a thin line
  // scales with the rest when SetContentScale is used.
  qpen.setWidth(std::max(pen.width, 1));
  qpen.setStyle(qtcanvas_cpp::PenStyleOf(pen.style));
  qpen.setJoinStyle(Qt::MiterJoin);
  p_.setPen(qpen);
}

void QtCanvas::ApplyBrush() { p_.setBrush(QBrush(qtcanvas_cpp::Colour(brush.colour), qtcanvas_cpp::BrushStyleOf(brush.style))); }

// The font is a plain value that callers may change between calls, so it is compared each time:
// first with the entry used last, then with the others. Entries are held by pointer, so current_
// and the references returned stay good when fonts_ grows.
QtCanvas::FontEntry& QtCanvas::Current() {
  if (current_ && current_->key == font) return *current_;
  for (auto& e : fonts_) {
    if (e->key == font) return *(current_ = e.get());
  }
  QFont f(platform::qt::DrawingFamily(QString::fromStdString(font.name)));
  // Points to pixels, rounded to the nearest: size 10 at 96 pixels an inch gives 996 / 72 = 13,
  // and at 300 gives 3036 / 72 = 42. Qt accepts no pixel size below 1.
  f.setPixelSize(std::max(1, (font.size * ppi_ + 36) / 72));
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  if (font.spacing) f.setLetterSpacing(QFont::AbsoluteSpacing, font.spacing);
  // The metrics are taken for the painter's device, so that widths suit the printer or the picture
  // being drawn on and not the screen.
  fonts_.push_back(std::unique_ptr<FontEntry>(new FontEntry{font, f, QFontMetrics(f, p_.device()), {}, {}, {}}));
  return *(current_ = fonts_.back().get());
}

// Widths are kept by font entry, because the same text has another width in another font.
int QtCanvas::Advance(const QString& text) {
  FontEntry& e = Current();
  auto it = e.widths.constFind(text);
  if (it != e.widths.constEnd()) return *it;
  const int w = e.metrics.horizontalAdvance(text);
  e.widths.insert(text, w);
  return w;
}

// The shaped glyphs of a text are kept: pages draw the same texts many times.
const QList<QGlyphRun>& QtCanvas::Runs(const QString& text) {
  FontEntry& e = Current();
  auto it = e.runs.find(text);
  if (it == e.runs.end()) {
    // One line: line breaks inside the text are drawn as blanks.
    QString line1 = text;
    line1.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(line1, e.font, p_.device());
    layout.beginLayout();
    // The line is given no width to fit, so it takes the whole text instead of wrapping.
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // Positions relative to the start of the text on its baseline.
    const QPointF origin(0, line.isValid() ? line.ascent() : 0);
    for (QGlyphRun& run : runs) {
      QList<QPointF> pos = run.positions();
      for (QPointF& p : pos) p -= origin;
      run.setPositions(pos);
    }
    // Kept under the text as it was passed in, line breaks included, since that is what the lookup
    // above uses.
    it = e.runs.insert(text, runs);
  }
  return *it;
}

void QtCanvas::DrawRuns(int x, int baseline, const QString& text) {
  for (const QGlyphRun& run : Runs(text)) p_.drawGlyphRun(QPointF(x, baseline), run);
}

// Qt's outline reaches one pixel past the width it is given, hence the 1 taken off: left 10 and
// right 20 give a width of 9, which covers pixels 10 to 19. An empty rectangle is held at 0 so
// that it does not turn negative.
void QtCanvas::Rectangle(const Rect& r) {
  ApplyPen();
  ApplyBrush();
  // The outline covers the pixels from left/top up to but not including right/bottom.
  p_.drawRect(QRect(r.left, r.top, std::max(r.right - r.left - 1, 0), std::max(r.bottom - r.top - 1, 0)));
}

void QtCanvas::Ellipse(const Rect& r) {
  ApplyPen();
  ApplyBrush();
  p_.drawEllipse(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void QtCanvas::RoundRect(const Rect& r, int rx, int ry) {
  ApplyPen();
  ApplyBrush();
  // rx and ry are the full width and height of the corner's ellipse, while Qt wants radii: 8
  // becomes 4.
  p_.drawRoundedRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1), rx / 2.0, ry / 2.0);
}

void QtCanvas::Line(Point a, Point b) {
  ApplyPen();
  p_.drawLine(a.x, a.y, b.x, b.y);
}

void QtCanvas::Polygon(const std::vector<Point>& points) {
  ApplyPen();
  ApplyBrush();
  QPolygon poly;
  for (auto pt : points) poly << QPoint(pt.x, pt.y);
  p_.drawPolygon(poly);
}

// Unlike Polygon, the last point is not joined to the first and nothing is filled, so no brush is
// set.
void QtCanvas::Polyline(const std::vector<Point>& points) {
  ApplyPen();
  QPolygon poly;
  for (auto pt : points) poly << QPoint(pt.x, pt.y);
  p_.drawPolyline(poly);
}

// No outline is drawn, so the width is taken whole: left 10 and right 20 fill pixels 10 to 19, the
// same ones Rectangle covers.
void QtCanvas::FillRect(const Rect& r) {
  p_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QBrush(qtcanvas_cpp::Colour(brush.colour), qtcanvas_cpp::BrushStyleOf(brush.style)));
}

// (x, y) is the top left corner of the text; the glyphs stand on a baseline the font's ascent
// below it. Only a solid brush paints a background, as wide as the text's advance and as high as
// the font.
void QtCanvas::TextOut(int x, int y, std::string_view text) {
  p_.setFont(CurrentFont());
  const QFontMetrics& fm = CurrentMetrics();
  const QString s = qtcanvas_cpp::Q(text);
  if (brush.style == BrushStyle::Solid) p_.fillRect(QRect(x, y, Advance(s), fm.height()), qtcanvas_cpp::Colour(brush.colour));
  // Text needs no brush; a hatched one left from a shape would make a PDF file write a
  // pattern of its own for every text drawn after it.
  p_.setBrush(Qt::NoBrush);
  p_.setPen(qtcanvas_cpp::Colour(font.colour));
  DrawRuns(x, y + fm.ascent(), s);
}

// Whether the text fits is judged by its advance and the font's height, not by its ink. With a
// rectangle from 0 to 100, a text at x 10 with an advance of 80 ends at 90 and is drawn without a
// clip.
void QtCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  // A text inside its rectangle needs no clip (a PDF file writes one for every clip).
  const QFontMetrics& fm = CurrentMetrics();
  if (x >= clip.left && y >= clip.top && y + fm.height() <= clip.bottom &&
      x + Advance(qtcanvas_cpp::Q(text)) <= clip.right) {
    TextOut(x, y, text);
    return;
  }
  // The clip must not outlast this text. Restoring also brings back the earlier pen and brush,
  // which does no harm as each drawing call sets what it needs.
  p_.save();
  p_.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
  TextOut(x, y, text);
  p_.restore();
}

// The runs are laid out from (0, 0) and moved to the rectangle's corner here. Its height is not
// used: lines that do not fit are drawn below its bottom edge. No background is painted.
void QtCanvas::WrappedText(const Rect& r, std::string_view text, TextAlign align) {
  p_.setFont(CurrentFont());
  p_.setBrush(Qt::NoBrush);
  p_.setPen(qtcanvas_cpp::Colour(font.colour));
  for (const QGlyphRun& run : WrappedRuns(r.right - r.left, text, align)) p_.drawGlyphRun(QPointF(r.left, r.top), run);
}

// The lines of a word-wrapped text: broken at the blanks (inside a word only when the word
// is wider than the rectangle), each the font's leading below the last, each aligned on
// its own advance.
const QList<QGlyphRun>& QtCanvas::WrappedRuns(int width, std::string_view text, TextAlign align) {
  FontEntry& e = Current();
  // The rectangle's position is not in the key, so the same text at another place uses the kept
  // layout again. The text comes last, so a bar inside it cannot make two keys alike.
  const QString key = QString::number(width) + QLatin1Char('|') + QString::number(static_cast<int>(align)) +
                      QLatin1Char('|') + qtcanvas_cpp::Q(text);
  auto it = e.wrapped.find(key);
  if (it != e.wrapped.end()) return *it;
  QString s = qtcanvas_cpp::WrapText(text);
  // QTextLayout does not start a new line at a newline character, but does at the Unicode line
  // separator.
  s.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(s, e.font, p_.device());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(e.font, p_.device()).leading();
  qreal height = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  QList<QGlyphRun> runs;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    const qreal advance = line.horizontalAdvance();
    // Moves a line by the width it leaves free: with a width of 200 and an advance of 150, by 50
    // to align right and by 25 to centre.
    const qreal xoff = align == TextAlign::Right ? width - advance : align == TextAlign::Centre ? (width - advance) / 2 : 0;
    for (QGlyphRun run : line.glyphRuns()) {
      QList<QPointF> pos = run.positions();
      for (QPointF& p : pos) p.rx() += xoff;
      run.setPositions(pos);
      runs.push_back(run);
    }
  }
  return *e.wrapped.insert(key, runs);
}

namespace qtcanvas_cpp {

// The pixels the glyphs of the runs cover, moved by the offset: the bounds of the glyphs'
// outlines as the font draws them (a pixel counts when they cover at least half of it).
Rect RunsInk(const QList<QGlyphRun>& runs, QPointF offset, QHash<QString, QRectF>& outlines) {
  QRectF ink;
  for (const QGlyphRun& run : runs) {
    const QRawFont font = run.rawFont();
    // A glyph number has a meaning only within its font, so the key names family, style and pixel
    // size as well. This lets one table of outlines serve all the fonts of the canvas.
    const QString prefix = font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
                           QString::number(font.pixelSize()) + QLatin1Char('|');
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      const QString key = prefix + QString::number(glyphs[i]);
      auto it = outlines.constFind(key);
      if (it == outlines.constEnd()) it = outlines.insert(key, font.pathForGlyph(glyphs[i]).boundingRect());
      // A blank has an empty outline and adds nothing, so spaces at either end do not widen the
      // ink.
      if (!it->isEmpty()) ink |= it->translated(positions[i] + offset);
    }
  }
  // A text without ink, such as one of blanks, gives a default Rect and not an empty one at the
  // text's place.
  if (ink.isEmpty()) return Rect{};
  return Rect{static_cast<int>(std::lround(ink.left())), static_cast<int>(std::lround(ink.top())),
              static_cast<int>(std::lround(ink.right())), static_cast<int>(std::lround(ink.bottom()))};
}

}  // namespace qtcanvas_cpp

// Uses the same runs and the same baseline as TextOut, so the bounds are those of the text drawn
// at (x, y). Change the two together.
Rect QtCanvas::InkBounds(int x, int y, std::string_view text) {
  return qtcanvas_cpp::RunsInk(Runs(qtcanvas_cpp::Q(text)), QPointF(x, y + CurrentMetrics().ascent()), outlines_);
}

// Takes the runs and the offset that WrappedText draws with, so lines below the rectangle's bottom
// count in the bounds too.
Rect QtCanvas::WrappedInkBounds(const Rect& r, std::string_view text, TextAlign align) {
  return qtcanvas_cpp::RunsInk(WrappedRuns(r.right - r.left, text, align), QPointF(r.left, r.top), outlines_);
}

int QtCanvas::TextWidth(std::string_view text) { return Advance(qtcanvas_cpp::Q(text)); }

// The height of one line of the font, whatever the text holds.
int QtCanvas::TextHeight(std::string_view) { return CurrentMetrics().height(); }

FontMetrics QtCanvas::Metrics() {
  const QFont& f = CurrentFont();
  const QFontMetrics& fm = CurrentMetrics();
  FontMetrics m;
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  // The part of the line height beyond the font's pixel size: an ascent of 12 and a descent of 3
  // at size 13 give 2. A font lower than its size gives 0.
  m.internalLeading = std::max(0, fm.ascent() + fm.descent() - f.pixelSize());
  m.externalLeading = fm.leading();
  m.capHeight = fm.capHeight();
  return m;
}

// The origin stays where it is while the rest scales around it: with scale 0.5 and origin 100, x
// 300 goes to 150 + 50 = 200, and 100 stays 100. The transform replaces the painter's earlier one,
// so repeated calls do not add up.
void QtCanvas::SetContentScale(double scale, Point origin) {
  Canvas::SetContentScale(scale, origin);
  p_.setTransform(QTransform(scale, 0, 0, scale, origin.x * (1 - scale), origin.y * (1 - scale)));
}

// The pixels are stored row by row and must number at least width times height. Set ones become
// black and the rest stay transparent, so what was drawn underneath shows through. The picture is
// stretched to fill the rectangle; an empty picture or rectangle draws nothing.
void QtCanvas::DrawPicture(const MonoPicture& picture, const Rect& r) {
  if (picture.width <= 0 || picture.height <= 0 || r.right <= r.left || r.bottom <= r.top) return;
  QImage img(picture.width, picture.height, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)]) img.setPixel(x, y, qRgba(0, 0, 0, 255));
  p_.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), img);
}

}  // namespace ovix
