#include "support/ui/ScreenSize.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

namespace ovix::testing {
namespace screensize_cpp {

// The offscreen window system's calls that read and set its screens.
using ReadScreens = QJsonObject (*)(QPlatformNativeInterface*);
using SetScreens = void (*)(const QJsonObject&, QPlatformNativeInterface*);

QPlatformNativeInterface* WindowSystem() {
  return QGuiApplication::platformName() == QLatin1String("offscreen") ? QGuiApplication::platformNativeInterface()
                                                                        : nullptr;
}

bool ScreensAre(const std::vector<QRect>& screens) {
  const QList<QScreen*> now = QGuiApplication::screens();
  if (now.size() != static_cast<qsizetype>(screens.size())) return false;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (now[static_cast<qsizetype>(i)]->geometry() != screens[i]) return false;
  }
  return true;
}

std::vector<QRect> ScreensOf(const QJsonObject& config) {
  std::vector<QRect> out;
  for (const QJsonValue s : config["screens"].toArray()) {
    out.emplace_back(s["x"].toInt(), s["y"].toInt(), s["width"].toInt(), s["height"].toInt());
  }
  return out;
}

// Sets the screens and waits until the application has heard of each change.
bool Apply(const QJsonObject& config, std::string* why) {
  QPlatformNativeInterface* system = WindowSystem();
  auto set = system ? reinterpret_cast<SetScreens>(system->nativeResourceForIntegration("setConfiguration")) : nullptr;
  if (!set) {
    *why = "the window system \"" + QGuiApplication::platformName().toStdString() + "\" is not told its screens";
    return false;
  }
  set(config, system);
  const std::vector<QRect> wanted = ScreensOf(config);
  if (!QTest::qWaitFor([&wanted] { return ScreensAre(wanted); }, 5000)) {
    *why = "the window system did not take the screens";
    return false;
  }
  return true;
}

}  // namespace screensize_cpp

ScreenSize::ScreenSize(QSize size) : ScreenSize(std::vector<QRect>{QRect(QPoint(0, 0), size)}) {}

ScreenSize::ScreenSize(std::vector<QRect> screens) : screens_(std::move(screens)) {
  using namespace screensize_cpp;
  QPlatformNativeInterface* system = WindowSystem();
  auto read = system ? reinterpret_cast<ReadScreens>(system->nativeResourceForIntegration("configuration")) : nullptr;
  if (!read) {
    why_ = "the window system \"" + QGuiApplication::platformName().toStdString() + "\" is not told its screens";
    return;
  }
  before_ = read(system);
  QJsonObject config = before_;
  const QJsonArray old = before_["screens"].toArray();
  QJsonArray screensJson;
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    // The first keeps the name of the primary screen: the same screen, of another size.
    QJsonObject s = i == 0 && !old.isEmpty() ? old[0].toObject() : QJsonObject{};
    s["name"] = i == 0 && !old.isEmpty() ? old[0]["name"].toString() : QStringLiteral("screen %1").arg(i + 1);
    s["x"] = screens_[i].x();
    s["y"] = screens_[i].y();
    s["width"] = screens_[i].width();
    s["height"] = screens_[i].height();
    screensJson.append(s);
  }
  config["screens"] = screensJson;
  // No frame of two pixels round every window made meanwhile: the offscreen window system's
  // own, which it puts round a pop-up too (pushing one at the screen's edge two pixels in),
  // where no window manager puts one.
  config["windowFrameMargins"] = false;
  set_ = Apply(config, &why_);
}

ScreenSize::~ScreenSize() {
  if (before_.isEmpty()) return;
  std::string why;
  screensize_cpp::Apply(before_, &why);
}

std::string ScreenSize::Name() const {
  std::string name;
  for (const QRect& s : screens_) {
    if (!name.empty()) name += "+";
    name += std::to_string(s.width()) + "x" + std::to_string(s.height());
  }
  return name;
}

}  // namespace ovix::testing
