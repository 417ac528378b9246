#include "support/DrawnPageCheck.h"

#include <algorithm>
#include <array>

namespace ovix::testing {

namespace drawnpagecheck_cpp {

using Kind = DrawnItem::Kind;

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

std::vector<std::string> DrawnPageProblems(const std::vector<DrawnItem>& items, const Rect& page) {
  using namespace drawnpagecheck_cpp;
  std::vector<std::string> out;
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
            // A line inside the text (its pen's width aside) strikes it through.
            if (Overlap(a.box, b.box) && !Inside(Grown(a.box, b.penWidth), b.box))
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
