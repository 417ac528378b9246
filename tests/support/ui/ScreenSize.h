#pragma once
// The screens a person's machine has, for a test that must see what they see there: the
// offscreen window system the tests run on is told its screens while the test runs (their
// sizes and places), and given its own screens back afterwards. A window made while the
// screens are set is placed by the program on them, as it places its windows on the
// person's. Those windows have no frame of the window system's own: a pop-up has none on the
// person's screen either.
//
//   testing::ScreenSize screen(QSize(1024, 768));
//   ASSERT_TRUE(screen.Set()) << screen.Why();
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

namespace ovix::testing {

class ScreenSize {
 public:
  // One screen of that size at the origin.
  explicit ScreenSize(QSize size);
  // Screens side by side as given; the first is the primary one.
  explicit ScreenSize(std::vector<QRect> screens);
  ~ScreenSize();
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

  // Whether the window system took the screens (only the offscreen one is told them); Why()
  // says what went wrong otherwise.
  bool Set() const { return set_; }
  const std::string& Why() const { return why_; }
  // "1024x768", or "1024x768+800x600" for screens side by side.
  std::string Name() const;

 private:
  std::vector<QRect> screens_;
  QJsonObject before_;
  bool set_ = false;
  std::string why_;
};

}  // namespace ovix::testing
