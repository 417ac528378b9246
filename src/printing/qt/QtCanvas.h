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
  // What WrappedText would cover of the rectangle: the width of its widest line (wider
  // than the rectangle when a word does not fit) and its lines' height, from the top of
  // the first line's capitals.
  Rect WrappedTextBounds(const Rect& r, std::string_view text, TextAlign align);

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
  };
  FontEntry& Current();
  const QFont& CurrentFont() { return Current().font; }
  const QFontMetrics& CurrentMetrics() { return Current().metrics; }
  int Advance(const QString& text);
  void DrawRuns(int x, int baseline, const QString& text);
  QPainter& p_;
  int ppi_;
  bool printer_;
  Rect clip_;
  std::vector<std::unique_ptr<FontEntry>> fonts_;
  FontEntry* current_ = nullptr;
};

}  // namespace ovix
