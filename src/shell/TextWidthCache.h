#pragma once
// Widths of texts in fonts, measured once. Shaping a text is the costliest part of
// making a screen, and the screens measure the same words, captions and titles again
// every time they are shown.
#include <QFont>
#include <QString>
#include <string>
#include <unordered_map>

namespace ovix::shell {

// The advance width of the text in the font, in pixels (as QFontMetrics gives it).
int CachedTextWidth(const QFont& font, const QString& text);

// The widths of texts in one font, kept by their text as it is stored (a bounded cache in
// front of CachedTextWidth, which saves the conversion and the font's look-up).
class FontTextWidths {
 public:
  explicit FontTextWidths(QFont font) : font_(std::move(font)) {}
  const QFont& Font() const { return font_; }
  int Width(const std::string& text);

 private:
  QFont font_;
  std::unordered_map<std::string, int> widths_;
};

}  // namespace ovix::shell
