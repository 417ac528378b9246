/*
 * Logs each drawing call as a line in `calls`, with the coordinates as the caller gave them, and
 * for most calls also adds items to `drawn`, whose extents have passed through the content scale.
 * The pen, brush and font are read at the moment of the call, so they must be set before it. Text
 * calls also add to `texts`, and their extents rest on integer metrics worked out from the font
 * size. A polyline leaves its line in `calls` only.
 */
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ovix::testing {

namespace recordingcanvas_cpp {

std::string Hex(std::uint32_t c) {
  char b[8];
  // The mask keeps the number to six digits, which fit the buffer with their terminating null.
  std::snprintf(b, sizeof b, "%06X", c & 0xFFFFFF);
  return b;
}
std::string R(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}
std::string P(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace recordingcanvas_cpp


std::string RecordingCanvas::PenText() const {
  return " pen=" + recordingcanvas_cpp::Hex(pen.colour) + "/" + std::to_string(pen.width) + "/" + std::to_string(static_cast<int>(pen.style));
}
std::string RecordingCanvas::BrushText() const {
  return " brush=" + recordingcanvas_cpp::Hex(brush.colour) + "/" + std::to_string(static_cast<int>(brush.style));
}
std::string RecordingCanvas::FontText() const {
  return " font=" + font.name + "/" + std::to_string(font.size) + "/" + std::to_string(font.style) + "/" + recordingcanvas_cpp::Hex(font.colour);
}

// Scales each edge about the content origin, left and top rounded down, right and bottom up, so
// that a partly covered pixel counts as covered. With origin 10 and scale 0.5, an edge at 15 falls
// on 12.5: 12 as a left edge, 13 as a right one.
Rect RecordingCanvas::OnDevice(const Rect& r) const {
  const double s = ContentScale();
  if (s == 1.0) return r;
  const Point o = ContentOrigin();
  auto low = [s](int at, int v) { return static_cast<int>(std::floor(at + (v - at) * s)); };
  auto high = [s](int at, int v) { return static_cast<int>(std::ceil(at + (v - at) * s)); };
  return Rect{low(o.x, r.left), low(o.y, r.top), high(o.x, r.right), high(o.y, r.bottom)};
}

int RecordingCanvas::OnDeviceY(int y) const {
  const double s = ContentScale();
  // A single line has no inside to round away from, so it goes to the nearest pixel.
  return s == 1.0 ? y : static_cast<int>(std::lround(ContentOrigin().y + (y - ContentOrigin().y) * s));
}

void RecordingCanvas::AddShape(DrawnItem::Kind kind, const Rect& r) {
  DrawnItem d;
  d.kind = kind;
  d.box = OnDevice(r);
  // A thin pen scaled down still draws: width 1 at scale 0.4 rounds to 0 and is kept at 1.
  d.penWidth = std::max(static_cast<int>(std::lround(pen.width * ContentScale())), 1);
  // Kinds other than Fill, pictures and whole shapes included, carry the pen's colour.
  d.colour = kind == DrawnItem::Kind::Fill ? brush.colour : pen.colour;
  drawn.push_back(d);
}

// Adds up to two items for one text: its opaque background under a solid brush, then the text
// itself. That order matters to a reader of `drawn`, because the later item lies on top.
void RecordingCanvas::AddText(int x, int y, std::string_view text, const Rect& area) {
  const int w = TextWidth(text), h = TextHeight(text);
  if (brush.style == BrushStyle::Solid) {
    // The text's background is painted first, within its clip.
    Rect bg{x, y, x + w, y + h};
    // An area without width or height, as TextOut passes, means no clip and leaves the background
    // whole.
    if (area.right > area.left && area.bottom > area.top)
      bg = Rect{std::max(bg.left, area.left), std::max(bg.top, area.top), std::min(bg.right, area.right),
                std::min(bg.bottom, area.bottom)};
    // A text wholly outside its clip leaves no background, though its text item is still added
    // below.
    if (bg.right > bg.left && bg.bottom > bg.top) AddShape(DrawnItem::Kind::Fill, bg);
  }
  DrawnItem d;
  d.kind = DrawnItem::Kind::Text;
  d.box = OnDevice(InkExtent(x, y, text));
  d.cell = OnDevice(Rect{x, y, x + w, y + h});
  const FontMetrics m = Metrics();
  // With font size 10 and y 100 the ascent of 12 puts the baseline at 112, and the cap height of
  // 10 puts the top of the capitals at 102.
  d.baseline = OnDeviceY(y + m.ascent);
  d.capTop = OnDeviceY(y + m.ascent - m.capHeight);
  d.text = std::string(text);
  d.font = font;
  d.colour = font.colour;
  d.area = OnDevice(area);
  drawn.push_back(d);
}

Rect RecordingCanvas::InkExtent(int x, int y, std::string_view text) {
  const FontMetrics m = Metrics();
  // At size 10 and y 100 the ink runs from 102 to 116, leaving out the internal leading at the top
  // of the line.
  return Rect{x, y + m.internalLeading, x + TextWidth(text), y + m.ascent + m.descent};
}

Rect RecordingCanvas::WrappedExtent(const Rect& r, std::string_view, TextAlign) { return r; }

void RecordingCanvas::Rectangle(const Rect& r) {
  calls.push_back("rect " + recordingcanvas_cpp::R(r) + PenText() + BrushText());
  // Interior and outline are separate items, the fill first, so a rectangle may add two, one or
  // none while its line in `calls` is written regardless.
  if (brush.style == BrushStyle::Solid) AddShape(DrawnItem::Kind::Fill, r);
  if (pen.style != PenStyle::Clear) AddShape(DrawnItem::Kind::Outline, r);
}
void RecordingCanvas::Ellipse(const Rect& r) {
  calls.push_back("ellipse " + recordingcanvas_cpp::R(r) + PenText() + BrushText());
  AddShape(DrawnItem::Kind::Shape, r);
}
void RecordingCanvas::RoundRect(const Rect& r, int rx, int ry) {
  calls.push_back("roundrect " + recordingcanvas_cpp::R(r) + " " + std::to_string(rx) + "," + std::to_string(ry) + PenText() + BrushText());
  AddShape(DrawnItem::Kind::Shape, r);
}
void RecordingCanvas::Line(Point a, Point b) {
  calls.push_back("line " + recordingcanvas_cpp::P(a) + " " + recordingcanvas_cpp::P(b) + PenText());
  // A clear pen still leaves the call's line above, but no item.
  if (pen.style == PenStyle::Clear) return;
  // The stroke covers half the pen's width on either side of the line.
  const int half = std::max(pen.width, 1) / 2;
  // The extra 1 makes the right and bottom edges exclusive: a horizontal line at y 50 covers 50 to
  // 51 with pen width 1, and 49 to 52 with width 3.
  AddShape(DrawnItem::Kind::Line, Rect{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                                       std::max(a.x, b.x) + half + 1, std::max(a.y, b.y) + half + 1});
}
void RecordingCanvas::Polygon(const std::vector<Point>& pts) {
  std::string s = "polygon";
  for (auto p : pts) s += " " + recordingcanvas_cpp::P(p);
  calls.push_back(s + PenText() + BrushText());
  // An empty polygon is logged but has no extent, and the box below starts from the first point.
  if (pts.empty()) return;
  Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (auto p : pts) r = Rect{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
  AddShape(DrawnItem::Kind::Shape, r);
}
void RecordingCanvas::Polyline(const std::vector<Point>& pts) {
  std::string s = "polyline";
  for (auto p : pts) s += " " + recordingcanvas_cpp::P(p);
  calls.push_back(s + PenText());
}
void RecordingCanvas::FillRect(const Rect& r) {
  calls.push_back("fill " + recordingcanvas_cpp::R(r) + BrushText());
  if (brush.style == BrushStyle::Solid) AddShape(DrawnItem::Kind::Fill, r);
}
void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  texts.emplace_back(text);
  calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " \"" + std::string(text) + "\"" + FontText() + BrushText());
  AddText(x, y, text, Rect{});
}
void RecordingCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  texts.emplace_back(text);
  calls.push_back("textrect " + recordingcanvas_cpp::R(clip) + " " + std::to_string(x) + "," + std::to_string(y) + " \"" + std::string(text) + "\"" + FontText());
  AddText(x, y, text, clip);
}
void RecordingCanvas::WrappedText(const Rect& r, std::string_view text, TextAlign align) {
  texts.emplace_back(text);
  calls.push_back("wrapped " + recordingcanvas_cpp::R(r) + " " + std::to_string(static_cast<int>(align)) + " \"" + std::string(text) + "\"" + FontText());
  // The text may run over several lines, so `cell`, `baseline` and `capTop` keep their defaults.
  DrawnItem d;
  d.kind = DrawnItem::Kind::Text;
  d.box = OnDevice(WrappedExtent(r, text, align));
  d.text = std::string(text);
  d.font = font;
  d.colour = font.colour;
  d.area = OnDevice(r);
  drawn.push_back(d);
}
// Multiplying before dividing rounds once for the whole text: three characters at size 11 give 198
// / 10 = 19, not three times 6. The length is counted in bytes.
int RecordingCanvas::TextWidth(std::string_view text) { return static_cast<int>(text.size()) * font.size * 6 / 10; }
int RecordingCanvas::TextHeight(std::string_view) { return font.size * 16 / 10; }
FontMetrics RecordingCanvas::Metrics() {
  return FontMetrics{font.size * 12 / 10, font.size * 4 / 10, font.size * 2 / 10, 0, font.size};
}
void RecordingCanvas::DrawPicture(const MonoPicture& picture, const Rect& r) {
  calls.push_back("picture " + picture.name + " " + recordingcanvas_cpp::R(r));
  AddShape(DrawnItem::Kind::Picture, r);
}

std::vector<std::string> RecordingCanvas::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  // The prefix must be the whole first word: "text" finds the text lines but not the "textrect"
  // ones. The size test lets in a line that is only the word, such as "beep".
  for (const auto& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' ')) out.push_back(c);
  return out;
}

}  // namespace ovix::testing
