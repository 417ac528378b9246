#pragma once
// The page renderer's canvas on a QPainter: screen images, the printer and PDF files.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <memory>
#include <vector>

#include "printing/Canvas.h"

namespace ovix {

class QtCanvas : public Canvas {
 public:
  // The painter draws in device pixels at the given pixels per inch.
  QtCanvas(QPainter& painter, int pixelsPerInch, bool printer, Rect clip);
  bool IsPrinter() const override { return printer_; }
  int PixelsPerInch() const override { return ppi_; }
  int BitsPerPixel() const override { return 32; }
  Rect ClipRect() const override { return clip_; }

  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& r) override;
  void RoundRect(const Rect& r, int rx, int ry) override;
  void Line(Point from, Point to) override;
  void Polygon(const std::vector<Point>& points) override;
  void Polyline(const std::vector<Point>& points) override;
  void FillRect(const Rect& r) override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextRect(const Rect& clip, int x, int y, std::string_view text) override;
  void WrappedText(const Rect& r, std::string_view text, TextAlign align) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  FontMetrics Metrics() override;
  void DrawPicture(const MonoPicture& picture, const Rect& r) override;
  void SetContentScale(double scale, Point origin) override;
  // The pixels the glyphs of a text cover (their tight bounds in the current font): of
  // TextOut at (x, y), and of WrappedText in the rectangle. Empty for a text of blanks.
  Rect InkBounds(int x, int y, std::string_view text);
  Rect WrappedInkBounds(const Rect& r, std::string_view text, TextAlign align);

 private:
  void ApplyPen();
  void ApplyBrush();
  // The font, its metrics and the widths of the texts measured in it, for the current
  // font state (a page uses a handful of fonts, and many texts again and again).
  struct FontEntry {
    CanvasFont key;
    QFont font;
    QFontMetrics metrics;
    QHash<QString, int> widths;
    QHash<QString, QList<QGlyphRun>> runs;
    // Word-wrapped texts by width, alignment and text: their glyphs placed from the
    // rectangle's top-left corner.
    QHash<QString, QList<QGlyphRun>> wrapped;
  };
  FontEntry& Current();
  const QFont& CurrentFont() { return Current().font; }
  const QFontMetrics& CurrentMetrics() { return Current().metrics; }
  int Advance(const QString& text);
  const QList<QGlyphRun>& Runs(const QString& text);
  const QList<QGlyphRun>& WrappedRuns(int width, std::string_view text, TextAlign align);
  void DrawRuns(int x, int baseline, const QString& text);
  QPainter& p_;
  int ppi_;
  bool printer_;
  Rect clip_;
  std::vector<std::unique_ptr<FontEntry>> fonts_;
  FontEntry* current_ = nullptr;
  QHash<QString, QRectF> outlines_;  // the outline bounds of the glyphs measured, by font and glyph
};

}  // namespace ovix
