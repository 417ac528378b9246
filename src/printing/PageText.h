#pragma once
// The text of a drawn page as a reader takes it in: a canvas that passes every drawing on to
// another and keeps each text with the rectangle it was drawn in, and the texts put in
// reading order. The preview and the paper-form view give it to screen readers as the page's
// text alternative, and the form view names its boxes by the printed labels beside them.
#include <string>
#include <string_view>
#include <vector>

#include "printing/Canvas.h"

namespace ovix {

struct DrawnText {
  Rect rect;
  std::string text;
  int size = 0;  // the font's size in points
};

// Draws on `inner` as it is told, and keeps each text drawn (not the blank ones).
class TextKeepingCanvas : public Canvas {
 public:
  explicit TextKeepingCanvas(Canvas& inner) : inner_(inner) { isFormView = inner.isFormView; }
  const std::vector<DrawnText>& Texts() const { return texts_; }

  bool IsPrinter() const override { return inner_.IsPrinter(); }
  int PixelsPerInch() const override { return inner_.PixelsPerInch(); }
  int BitsPerPixel() const override { return inner_.BitsPerPixel(); }
  Rect ClipRect() const override { return inner_.ClipRect(); }
  void Rectangle(const Rect& r) override { Sync().Rectangle(r); }
  void Ellipse(const Rect& r) override { Sync().Ellipse(r); }
  void RoundRect(const Rect& r, int rx, int ry) override { Sync().RoundRect(r, rx, ry); }
  void Line(Point from, Point to) override { Sync().Line(from, to); }
  void Polygon(const std::vector<Point>& points) override { Sync().Polygon(points); }
  void Polyline(const std::vector<Point>& points) override { Sync().Polyline(points); }
  void FillRect(const Rect& r) override { Sync().FillRect(r); }
  void TextOut(int x, int y, std::string_view text) override;
  void TextRect(const Rect& clip, int x, int y, std::string_view text) override;
  void WrappedText(const Rect& r, std::string_view text, TextAlign align) override;
  int TextWidth(std::string_view text) override { return Sync().TextWidth(text); }
  int TextHeight(std::string_view text) override { return Sync().TextHeight(text); }
  FontMetrics Metrics() override { return Sync().Metrics(); }
  void DrawPicture(const MonoPicture& picture, const Rect& r) override { Sync().DrawPicture(picture, r); }
  void Beep() override { inner_.Beep(); }

 private:
  // The inner canvas takes this one's pen, brush and font before each call.
  Canvas& Sync();
  void Keep(const Rect& r, std::string_view text);

  Canvas& inner_;
  std::vector<DrawnText> texts_;
};

// Two rectangles stand on one row when they share at least half the height of the lower one.
bool OnOneRow(const Rect& a, const Rect& b);

// A row of a page's texts as a reader reads it: its texts from the left as one line, and where
// the row stands on the page (from the top of its highest text to the foot of its lowest).
struct PageRow {
  std::string text;
  int top = 0;
  int bottom = 0;
};

// The texts in reading order: rows from the top (texts on one row with the first of it), each
// row's texts from the left, a line a row.
std::vector<PageRow> ReadingRows(const std::vector<DrawnText>& texts);
// The lines of ReadingRows.
std::vector<std::string> ReadingOrder(const std::vector<DrawnText>& texts);

// What names a box on a printed form: the heading it stands under, then the texts on the box's
// row to its left (its label, and a letter beside the box), else the text just above it. The
// heading is the nearest row above that begins left of the label (an item's number and
// title) or is drawn larger than the label (a section's band). Empty when nothing names it.
std::string LabelOfBox(const Rect& box, const std::vector<DrawnText>& texts);

}  // namespace ovix
