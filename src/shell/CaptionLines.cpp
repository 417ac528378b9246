#include "shell/CaptionLines.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace ovix::shell {

namespace captionlines_cpp {

// The widest word of a text: a part between blanks, or after a hyphen.
qreal WidestWord(const QString& text, const QFont& font) {
  const QFontMetricsF fm(font);
  qreal widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList parts = word.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < parts.size(); ++i)
      widest = std::max(widest, fm.horizontalAdvance(i + 1 < parts.size() ? parts[i] + QLatin1Char('-') : parts[i]));
  }
  return widest;
}

// The font a caption is drawn in: the row's own, its letters set a little closer (to 90 %)
// where that makes the widest word fit the room; as it is when even that does not.
QFont CaptionFont(const QString& text, const QFont& font, int width) {
  if (WidestWord(text, font) <= width) return font;
  for (int spacing = 98; spacing >= 90; spacing -= 2) {
    QFont closer = font;
    closer.setLetterSpacing(QFont::PercentageSpacing, spacing);
    if (WidestWord(text, closer) <= width) return closer;
  }
  return font;
}

}  // namespace captionlines_cpp

TCaptionLines::TCaptionLines(const QString& text, const QFont& font, int width)
    : layout_(text, captionlines_cpp::CaptionFont(text, font, width)) {
  QTextOption option;
  // Breaking anywhere, the text layout also breaks words that would fit a line of their own.
  option.setWrapMode(captionlines_cpp::WidestWord(text, layout_.font()) > width ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                                                : QTextOption::WordWrap);
  layout_.setTextOption(option);
  const QFontMetricsF fm(font);
  qreal y = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += fm.lineSpacing();
  }
  layout_.endLayout();
  height_ = std::max(static_cast<int>(std::ceil(y - fm.leading())), QFontMetrics(font).height());
}

void TCaptionLines::Draw(QPainter* p, QPoint at) const { layout_.draw(p, at); }

QStringList TCaptionLines::Texts() const {
  QStringList texts;
  for (int i = 0; i < layout_.lineCount(); ++i) {
    const QTextLine line = layout_.lineAt(i);
    texts << layout_.text().mid(line.textStart(), line.textLength());
  }
  return texts;
}

}  // namespace ovix::shell
