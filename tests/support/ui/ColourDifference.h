// Comparing pictures of what was drawn.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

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

}  // namespace ovix::testing
