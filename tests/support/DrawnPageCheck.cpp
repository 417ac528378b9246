#include "support/DrawnPageCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace ovix::testing {

namespace drawnpagecheck_cpp {

using Kind = DrawnItem::Kind;

// A text must stand out from what it is drawn on: 3 to 1 at least, as white on the grey
// of a heading bar does.
constexpr double kLeastContrast = 3.0;
// How far the capitals of a text in a box (by its font's cap height) may stand from its
// middle: the rounding of the font's metrics and of the device's pixels.
constexpr int kCentring = 2;

std::string R(const Rect& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "]";
}

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Some pixels in common.
bool Overlap(const Rect& a, const Rect& b) {
  return !Empty(a) && !Empty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

Rect Grown(const Rect& r, int by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

Rect Common(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The four strokes of an outline: the pen is centred on the first and the last pixel
// column and row of the rectangle.
std::array<Rect, 4> Strokes(const DrawnItem& o) {
  const int pw = std::max(o.penWidth, 1), h = pw / 2;
  const Rect& r = o.box;
  const int l = r.left - h, t = r.top - h, rr = r.right - 1 - h, b = r.bottom - 1 - h;
  return {Rect{l, t, l + pw, b + pw}, Rect{rr, t, rr + pw, b + pw}, Rect{l, t, rr + pw, t + pw},
          Rect{l, b, rr + pw, b + pw}};
}

bool CrossesOutline(const Rect& r, const DrawnItem& outline) {
  for (const Rect& s : Strokes(outline))
    if (Overlap(r, s)) return true;
  return false;
}

// The pixels an item shows that a later fill could hide.
std::vector<Rect> Visible(const DrawnItem& d) {
  if (d.kind == Kind::Outline) {
    auto s = Strokes(d);
    return {s.begin(), s.end()};
  }
  if (d.kind == Kind::Fill) return {};
  return {d.box};
}

// The relative luminance of a colour (0xRRGGBB), as contrast is measured.
double Luminance(std::uint32_t rgb) {
  auto channel = [](unsigned v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(std::uint32_t c) {
  char b[8];
  std::snprintf(b, sizeof b, "%06X", c & 0xFFFFFF);
  return b;
}

// The colour a text stands on: the last fill before it under the middle of its ink; the
// paper's white where nothing was painted.
std::uint32_t Background(const std::vector<DrawnItem>& items, std::size_t text) {
  const Rect& ink = items[text].box;
  const int x = (ink.left + ink.right) / 2, y = (ink.top + ink.bottom) / 2;
  for (std::size_t j = text; j-- > 0;) {
    const DrawnItem& f = items[j];
    if (f.kind == Kind::Fill && x >= f.box.left && x < f.box.right && y >= f.box.top && y < f.box.bottom) return f.colour;
  }
  return 0xFFFFFF;
}

}  // namespace drawnpagecheck_cpp

std::string DescribeDrawn(const DrawnItem& d) {
  using namespace drawnpagecheck_cpp;
  switch (d.kind) {
    case Kind::Outline: return "box " + R(d.box);
    case Kind::Fill: return "fill " + R(d.box);
    case Kind::Line: return "line " + R(d.box);
    case Kind::Shape: return "shape " + R(d.box);
    case Kind::Picture: return "picture " + R(d.box);
    case Kind::Text: return "text \"" + d.text + "\" " + R(d.box);
  }
  return {};
}

std::vector<std::string> UnreadableTexts(const std::vector<DrawnItem>& items) {
  using namespace drawnpagecheck_cpp;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawnItem& a = items[i];
    if (a.kind != Kind::Text || Empty(a.box)) continue;
    const std::uint32_t under = Background(items, i);
    if (Contrast(a.colour, under) < kLeastContrast)
      out.push_back(DescribeDrawn(a) + " in colour " + Hex(a.colour) + " stands on colour " + Hex(under) + ": it cannot be read");
  }
  return out;
}

std::vector<std::string> OffCentreTexts(const std::vector<DrawnItem>& items) {
  using namespace drawnpagecheck_cpp;
  std::vector<std::string> out;
  for (const DrawnItem& t : items) {
    if (t.kind != Kind::Text || Empty(t.box) || Empty(t.cell)) continue;
    for (const DrawnItem& b : items) {
      if (b.kind != Kind::Outline) continue;
      // The inside of a box drawn round one line of text.
      const int pen = std::max(b.penWidth, 1);
      const Rect inside{b.box.left + pen, b.box.top + pen, b.box.right - pen, b.box.bottom - pen};
      if (!Inside(inside, t.box) || inside.Height() >= 2 * t.cell.Height()) continue;
      const int above = t.capTop - inside.top, below = inside.bottom - t.baseline;
      if (std::abs(above - below) > kCentring)
        out.push_back(DescribeDrawn(t) + " stands " + std::to_string(std::abs(above - below)) + " px " +
                      (above < below ? "high" : "low") + " in " + DescribeDrawn(b) + ": its capitals are not centred");
      break;
    }
  }
  return out;
}

std::vector<std::string> DrawnPageProblems(const std::vector<DrawnItem>& items, const Rect& page) {
  using namespace drawnpagecheck_cpp;
  std::vector<std::string> out = UnreadableTexts(items);
  for (std::string& p : OffCentreTexts(items)) out.push_back(std::move(p));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawnItem& a = items[i];
    if (a.kind == Kind::Text && !Empty(a.box)) {
      if (a.HasArea() && !Inside(a.area, a.box)) {
        const int by = std::max({a.area.left - a.box.left, a.box.right - a.area.right, a.area.top - a.box.top,
                                 a.box.bottom - a.area.bottom});
        out.push_back(DescribeDrawn(a) + " runs out of its box " + R(a.area) + " by " + std::to_string(by) + " px");
      } else if (!Inside(page, a.box)) {
        out.push_back(DescribeDrawn(a) + " runs off the page " + R(page));
      }
    }
    for (std::size_t j = 0; j < items.size(); ++j) {
      if (i == j) continue;
      const DrawnItem& b = items[j];
      if (a.kind == Kind::Text && !Empty(a.box)) {
        switch (b.kind) {
          case Kind::Text:
            if (j > i && Overlap(a.box, b.box)) out.push_back(DescribeDrawn(a) + " overlaps " + DescribeDrawn(b));
            break;
          case Kind::Outline:
            if (CrossesOutline(a.box, b)) out.push_back(DescribeDrawn(a) + " crosses " + DescribeDrawn(b));
            break;
          case Kind::Line:
            // A line inside the text's line (its pen's width aside) strikes it through.
            if (Overlap(a.box, b.box) && !Inside(Grown(a.cell.right > a.cell.left ? a.cell : a.box, b.penWidth), b.box))
              out.push_back(DescribeDrawn(a) + " crosses " + DescribeDrawn(b));
            break;
          case Kind::Shape:
          case Kind::Picture:
            // A caption inside its shape is its own.
            if (Overlap(a.box, b.box) && !Inside(b.box, a.box)) out.push_back(DescribeDrawn(a) + " overlaps " + DescribeDrawn(b));
            break;
          case Kind::Fill: break;
        }
      }
      if (a.kind == Kind::Outline && b.kind == Kind::Outline && j > i && Overlap(a.box, b.box) &&
          !Inside(a.box, b.box) && !Inside(b.box, a.box)) {
        // Boxes may share a side; more than a pen's width in common is an overlap.
        const Rect c = Common(a.box, b.box);
        const int pw = std::max(a.penWidth, b.penWidth) + 1;
        if (c.Width() > pw && c.Height() > pw) out.push_back(DescribeDrawn(a) + " overlaps " + DescribeDrawn(b));
      }
      // A fill covers what was drawn before it.
      if (b.kind == Kind::Fill && j > i && a.kind != Kind::Fill) {
        for (const Rect& v : Visible(a)) {
          if (Overlap(v, b.box)) {
            out.push_back(DescribeDrawn(b) + " paints over " + DescribeDrawn(a));
            break;
          }
        }
      }
    }
  }
  return out;
}

}  // namespace ovix::testing
