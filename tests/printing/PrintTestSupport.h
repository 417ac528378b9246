#pragma once
// What the print tests share: the texts a page of a report draws on paper, and what a
// value on a page prints beside (its letter, its label, the heading over it).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "printing/XReport.h"
#include "support/RecordingCanvas.h"

namespace ovix::testing {

inline std::vector<std::string> DrawnTexts(TXReport& report, int page) {
  RecordingCanvas canvas(true, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.Texts();
}

// What the page draws, item by item, on paper.
inline std::vector<DrawnItem> DrawnItems(TXReport& report, int page) {
  RecordingCanvas canvas(true, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  return canvas.drawn;
}

// True when a text the page draws holds `part`.
inline bool PageShows(TXReport& report, int page, const std::string& part) {
  for (const auto& t : DrawnTexts(report, page))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// ---- Where a value stands on the page ----

// A page read as the preview draws it at 300 pixels an inch: a layout unit (0.1 mm) is
// this many pixels.
constexpr double kPixelsPerUnit = 300.0 / 254.0;
inline int Px(int units) { return static_cast<int>(units * kPixelsPerUnit + 0.5); }

// The texts the page draws (blank ones left out), each with where it stands.
inline std::vector<DrawnItem> PreviewTexts(TXReport& report, int page) {
  std::vector<DrawnItem> out;
  if (page < 1 || page > report.PageCount()) return out;
  RecordingCanvas canvas(false, 300);
  report.DrawPage(page, &canvas, true, 1.0);
  for (const DrawnItem& d : canvas.drawn)
    if (d.kind == DrawnItem::Kind::Text && d.text.find_first_not_of(' ') != std::string::npos) out.push_back(d);
  return out;
}

inline bool SameItem(const DrawnItem& a, const DrawnItem& b) { return a.text == b.text && a.box == b.box; }

// A text of several lines as one line.
inline std::string OneLine(std::string s) {
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.replace(at, 2, " ");
  return s;
}

// The texts of a printed page sorted for the questions asked of them: the letters of the
// boxes (white capitals on their dark squares), the values, and the rest.
class ValuePlaces {
 public:
  // `pixelsPerUnit`: the scale the page was drawn at (the preview's at 300 pixels an inch).
  ValuePlaces(std::vector<DrawnItem> texts, std::vector<DrawnItem> values, double pixelsPerUnit = kPixelsPerUnit)
      : texts_(std::move(texts)), values_(std::move(values)), scale_(pixelsPerUnit) {}

  bool IsValue(const DrawnItem& d) const {
    return std::any_of(values_.begin(), values_.end(), [&](const DrawnItem& v) { return SameItem(v, d); });
  }
  static bool IsLetter(const DrawnItem& d) { return d.font.colour == 0xFFFFFF && d.text.size() <= 2 && d.HasArea(); }
  static int MidX(const Rect& r) { return (r.left + r.right) / 2; }
  static int MidY(const Rect& r) { return (r.top + r.bottom) / 2; }
  int Units(int units) const { return static_cast<int>(units * scale_ + 0.5); }
  bool OnRow(const DrawnItem& d, const Rect& box) const { return std::abs(MidY(d.area) - MidY(box)) <= Units(15); }

  // The letter of the value's box: the letter just before it; a code box has none of its
  // own and takes the nearest on its line, the letter of the box it is the code of.
  std::string Letter(const DrawnItem& value) const {
    const Rect& box = value.area;
    const bool codeBox = box.Width() < Units(150);
    const DrawnItem* nearest = nullptr;
    for (const DrawnItem& d : texts_) {
      if (!IsLetter(d) || !OnRow(d, box)) continue;
      if (d.area.right >= box.left - Units(15) && d.area.right <= box.left + Units(3)) return d.text;
      if (!nearest || std::abs(MidX(d.area) - MidX(box)) < std::abs(MidX(nearest->area) - MidX(box))) nearest = &d;
    }
    return nearest && codeBox ? nearest->text : "";
  }

  // The label of the value's line: the nearest text before its box on the line.
  std::string Label(const DrawnItem& value) const {
    const Rect& box = value.area;
    const DrawnItem* best = nullptr;
    for (const DrawnItem& d : texts_) {
      if (!d.HasArea() || IsLetter(d) || IsValue(d) || !OnRow(d, box) || d.area.right > box.left + Units(3)) continue;
      if (!best || d.area.right > best->area.right) best = &d;
    }
    return best ? OneLine(best->text) : "";
  }

  // The heading over the value: the nearest text above it that stands over its box.
  const DrawnItem* HeadingItem(const DrawnItem& value) const {
    const Rect& box = value.area;
    const DrawnItem* best = nullptr;
    for (const DrawnItem& d : texts_) {
      if (!d.HasArea() || IsLetter(d) || IsValue(d) || d.area.bottom > box.top + Units(2)) continue;
      const int overlap = std::min(d.area.right, box.right) - std::max(d.area.left, box.left);
      if (overlap * 2 < box.Width()) continue;
      if (!best || d.area.bottom > best->area.bottom) best = &d;
    }
    return best;
  }
  std::string Heading(const DrawnItem& value) const {
    const DrawnItem* h = HeadingItem(value);
    return h ? OneLine(h->text) : "";
  }

 private:
  std::vector<DrawnItem> texts_, values_;
  double scale_;
};

}  // namespace ovix::testing
