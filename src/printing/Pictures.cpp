/*
 * Draws one monochrome picture in memory on the first lookup and hands out pointers to that single
 * static copy, which callers must not free.
 */
#include "printing/Pictures.h"

#include <cctype>
#include <cmath>

namespace ovix {

namespace pictures_cpp {

// The casts matter: toupper is undefined for a negative char other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Fiscora's mark on the forms: a ring around three rising bars, beside a thick rule.
// Drawn here, pixel by pixel, at 240 by 80.
MonoPicture MakeAuthorityMark() {
  MonoPicture p;
  p.name = "FISCORALOGO";
  p.width = 240;
  p.height = 80;
  p.pixels.assign(static_cast<std::size_t>(p.width * p.height), 0);
  auto set = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<std::size_t>(y * p.width + x)] = 1;
  };
  const double cx = 40, cy = 40;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Distances of 31 to 37 from (40, 40) make the ring 7 pixels thick, spanning 3 to 77 and so
      // clear of the rule that starts at 86.
      double d = std::hypot(x - cx, y - cy);
      if (d >= 31 && d <= 37) set(x, y);
    }
  }
  // Left edge and height of each bar; all stand on row 57. {24, 22} fills columns 24 to 31, rows
  // 36 to 57.
  const int bars[3][2] = {{24, 22}, {36, 32}, {48, 42}};
  for (const auto& b : bars)
    for (int x = b[0]; x < b[0] + 8; ++x)
      for (int y = 58 - b[1]; y < 58; ++y) set(x, y);
  for (int x = 86; x < 236; ++x)
    for (int y = 36; y < 44; ++y) set(x, y);
  for (int x = 86; x < 236; ++x)
    for (int y = 50; y < 52; ++y) set(x, y);
  return p;
}

}  // namespace pictures_cpp

const MonoPicture* FindPicture(std::string_view name) {
  static const MonoPicture mark = pictures_cpp::MakeAuthorityMark();
  return pictures_cpp::SameName(name, mark.name) ? &mark : nullptr;
}

}  // namespace ovix
