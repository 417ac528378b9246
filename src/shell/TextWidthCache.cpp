#include "shell/TextWidthCache.h"

#include <QFontMetrics>
#include <QHash>
#include <map>
#include <tuple>

#include "platform/qt/QtText.h"

namespace ovix::shell {

namespace textwidthcache_cpp {

// A bound on the kept widths: the cache starts again when it is reached.
constexpr qsizetype kMaxEntries = 50000;

struct FontWidths {
  QFontMetrics metrics;
  QHash<QString, int> widths;
};

}  // namespace textwidthcache_cpp

int CachedTextWidth(const QFont& font, const QString& text) {
  using namespace textwidthcache_cpp;
  // Kept to the end of the run, never destroyed after the window system has gone.
  using Key = std::tuple<QString, int, qreal, int, bool, int>;
  static auto& fonts = *new std::map<Key, FontWidths*>;
  static qsizetype entries = 0;
  // What decides a width: family, size, weight, slant and spacing.
  const Key key{font.family(), font.pixelSize(), font.pointSizeF(), font.weight(), font.italic(),
                static_cast<int>(font.letterSpacing() * 100)};
  FontWidths*& f = fonts[key];
  if (!f) f = new FontWidths{QFontMetrics(font), {}};
  const auto it = f->widths.constFind(text);
  if (it != f->widths.constEnd()) return *it;
  if (entries >= kMaxEntries) {
    for (auto& [k, w] : fonts) w->widths.clear();
    entries = 0;
  }
  const int width = f->metrics.horizontalAdvance(text);
  f->widths.insert(text, width);
  ++entries;
  return width;
}

int FontTextWidths::Width(const std::string& text) {
  const auto it = widths_.find(text);
  if (it != widths_.end()) return it->second;
  if (widths_.size() >= static_cast<std::size_t>(textwidthcache_cpp::kMaxEntries)) widths_.clear();
  const int w = CachedTextWidth(font_, platform::qt::ToQt(text));
  widths_.emplace(text, w);
  return w;
}

}  // namespace ovix::shell
