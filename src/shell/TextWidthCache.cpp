#include "shell/TextWidthCache.h"

#include <QFontMetrics>
#include <QHash>
#include <map>
#include <tuple>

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

}  // namespace ovix::shell
