#pragma once
// Widths of texts in fonts, measured once. Shaping a text is the costliest part of
// making a screen, and the screens measure the same words, captions and titles again
// every time they are shown.
#include <QFont>
#include <QString>

namespace ovix::shell {

// The advance width of the text in the font, in pixels (as QFontMetrics gives it).
int CachedTextWidth(const QFont& font, const QString& text);

}  // namespace ovix::shell
