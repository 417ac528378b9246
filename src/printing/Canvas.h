#pragma once
// The drawing surface of the page renderer: a pen, a brush and a font as current state,
// and the few primitives the pages need. The printer, PDF files, screen images and the
// test recorder implement it; the core draws only through it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BrushStyle : std::uint8_t { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
enum class TextAlign : std::uint8_t { Left, Right, Centre };

// Font style bits, as in the layouts.
enum FontStyleBits : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct CanvasPen {
  std::uint32_t colour = 0x000000;  // 0xRRGGBB
  int width = 1;                    // device pixels
  PenStyle style = PenStyle::Solid;
  bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
  std::uint32_t colour = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;
  bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont {
  std::string name = "Arial";
  int size = 10;  // points, at the canvas's pixels per inch
  std::uint8_t style = 0;
  std::uint32_t colour = 0x000000;
  int spacing = 0;  // extra pixels between characters
  bool operator==(const CanvasFont&) const = default;
};

// A monochrome picture: one byte a pixel, row by row, non-zero for ink.
struct MonoPicture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

struct FontMetrics {
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int capHeight = 0;  // of the capitals (and the figures) above the baseline
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  CanvasPen pen;
  CanvasBrush brush;
  CanvasFont font;

  // What the canvas is: the printer (or a PDF file standing in for it), and whether it is
  // the main window's form view (which draws in screen colours with edit boxes).
  virtual bool IsPrinter() const { return false; }
  bool isFormView = false;
  // Vertical pixels per inch of the device, and colour depth (screens).
  virtual int PixelsPerInch() const { return 96; }
  virtual int BitsPerPixel() const { return 32; }
  virtual Rect ClipRect() const = 0;

  // Shapes in the current pen (outline) and brush (fill).
  virtual void Rectangle(const Rect& r) = 0;
  virtual void Ellipse(const Rect& r) = 0;
  virtual void RoundRect(const Rect& r, int rx, int ry) = 0;
  virtual void Line(Point from, Point to) = 0;
  virtual void Polygon(const std::vector<Point>& points) = 0;
  virtual void Polyline(const std::vector<Point>& points) = 0;
  // Fills with the brush, no outline.
  virtual void FillRect(const Rect& r) = 0;

  // Text in the current font, its top-left corner at (x, y); the background is filled
  // with the brush colour when the brush is solid. With a clip, nothing outside it shows.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual void TextRect(const Rect& clip, int x, int y, std::string_view text) = 0;
  // Word-wrapped text inside a rectangle.
  virtual void WrappedText(const Rect& r, std::string_view text, TextAlign align) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  virtual FontMetrics Metrics() = 0;

  // A monochrome picture by name, stretched into the rectangle and ORed into the page.
  virtual void DrawPicture(const MonoPicture& picture, const Rect& r) = 0;
  // Nothing happens on most canvases; a markup error on screen.
  virtual void Beep() {}

  // Everything drawn after it, texts and pens too, is drawn `scale` times its size about
  // `origin` (device pixels): a page whose layout must be made smaller to fit its paper.
  // A scale of 1 draws as given.
  virtual void SetContentScale(double scale, Point origin) {
    contentScale_ = scale;
    contentOrigin_ = origin;
  }
  double ContentScale() const { return contentScale_; }
  Point ContentOrigin() const { return contentOrigin_; }

  // The state around a drawing that must not leak (the tags overlay).
  void SaveState() { saved_.push_back({pen, brush, font}); }
  void RestoreState() {
    if (saved_.empty()) return;
    pen = saved_.back().pen;
    brush = saved_.back().brush;
    font = saved_.back().font;
    saved_.pop_back();
  }

 private:
  struct State {
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
  };
  std::vector<State> saved_;
  double contentScale_ = 1.0;
  Point contentOrigin_;
};

}  // namespace ovix
