// Comparing pictures of what was drawn.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace ovix::testing {

// The largest difference of one colour channel between two pictures of one size (255 when
// their sizes differ).
inline int LargestColourDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// The colour most of a picture shows, its edges left out: the background, whatever text
// stands on it.
inline QRgb BackgroundColour(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int best = -1;
  for (const auto& [colour, n] : counts) {
    if (n <= best) continue;
    best = n;
    most = colour;
  }
  return most;
}

// The background of an area of a widget as the widget draws it.
inline QRgb BackgroundColour(QWidget* w, const QRect& area) { return BackgroundColour(w->grab(area).toImage()); }

}  // namespace ovix::testing
