#pragma once
// A canvas that writes down what is drawn on it, one line a call, with simple fixed
// text metrics, so that tests can check a rendered page as a list of drawing records.
// Beside the lines it keeps each drawn item with its extent (`drawn`), which the page
// checks of tests/support/DrawnPageCheck.h read; a subclass may measure texts with real
// font metrics.
#include <cstdint>
#include <string>
#include <vector>

#include "printing/Canvas.h"

namespace ovix::testing {

// One thing drawn on the page, with the device pixels it covers.
struct DrawnItem {
  enum class Kind {
    Outline,  // the outline of a rectangle, rounded rectangle or ellipse (its interior is a Fill)
    Fill,     // an area painted over: a filled shape, a fill, a text's opaque background
    Line,
    Shape,    // an ellipse, polygon or rounded rectangle as a whole
    Picture,
    Text,
  };
  Kind kind = Kind::Fill;
  Rect box;           // the extent: for a text its ink (the pixels its glyphs cover)
  int penWidth = 0;   // outlines and lines
  std::uint32_t colour = 0;  // a fill's brush, a text's font, an outline's or a line's pen (0xRRGGBB)
  // Texts: the text and its font; `area` is the rectangle it must stay inside (the clip of
  // a clipped text, the rectangle of a wrapped text), empty when it was given none.
  std::string text;
  CanvasFont font;
  Rect area;
  Rect cell;  // a line of text: its advance by its line's height, where a strike-through runs
  int baseline = 0;  // a line of text
  int capTop = 0;    // a line of text: the top of its capitals by its font's cap height
  bool HasArea() const { return area.right > area.left && area.bottom > area.top; }
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(bool printer = false, int ppi = 96) : printer_(printer), ppi_(ppi) {}
  bool IsPrinter() const override { return printer_; }
  int PixelsPerInch() const override { return ppi_; }
  int BitsPerPixel() const override { return bits; }
  Rect ClipRect() const override { return clip; }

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
  // Each character is size × 6 / 10 pixels wide; a line is size × 16 / 10 pixels high, its
  // capitals size pixels from the top of the line's internal leading to the baseline.
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  FontMetrics Metrics() override;
  void DrawPicture(const MonoPicture& picture, const Rect& r) override;
  void Beep() override { calls.push_back("beep"); }

  // Lines that begin with the prefix ("text", "rect", ...).
  std::vector<std::string> Calls(const std::string& prefix) const;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const { return texts; }

  std::vector<std::string> calls;
  std::vector<std::string> texts;
  std::vector<DrawnItem> drawn;
  Rect clip{0, 0, 800, 1200};
  int bits = 32;

 protected:
  // The extent of a word-wrapped text in the rectangle; the rectangle itself unless a
  // subclass measures the wrapping.
  virtual Rect WrappedExtent(const Rect& r, std::string_view text, TextAlign align);
  // The ink of a line of text drawn at (x, y): from the top of its capitals to the bottom
  // of its descent by the font's metrics, unless a subclass measures the glyphs.
  virtual Rect InkExtent(int x, int y, std::string_view text);

 private:
  // A rectangle of the drawing calls on the device: moved and scaled by the content scale.
  Rect OnDevice(const Rect& r) const;  // its pixels: the edges rounded outwards
  int OnDeviceY(int y) const;          // a line across the page, to the nearest pixel
  std::string PenText() const;
  std::string BrushText() const;
  std::string FontText() const;
  void AddShape(DrawnItem::Kind kind, const Rect& r);
  void AddText(int x, int y, std::string_view text, const Rect& area);
  bool printer_;
  int ppi_;
};

}  // namespace ovix::testing
