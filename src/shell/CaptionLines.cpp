#include "shell/CaptionLines.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The font `font` with its letters set closer (`spacing` per cent of their room) and its size
// `size` per cent of its own.
QFont Closer(const QFont& font, int spacing, int size) {
  QFont closer = font;
  closer.setLetterSpacing(QFont::PercentageSpacing, spacing);
  if (size != 100) {
    if (font.pointSizeF() > 0) closer.setPointSizeF(font.pointSizeF() * size / 100);
    else closer.setPixelSize(std::max(1, font.pixelSize() * size / 100));
  }
  return closer;
}

// The font a caption is drawn in: the row's own where its widest word fits the room; else
// with its letters a little closer (to 90 %), then also a little smaller (to 84 %), as far as
// makes the widest word fit; as it is when even that does not.
QFont CaptionFont(const QString& text, const QFont& font, int width) {
  if (WidestWord(text, font) <= width) return font;
  for (int spacing = 98; spacing >= 90; spacing -= 2) {
    const QFont closer = Closer(font, spacing, 100);
    if (WidestWord(text, closer) <= width) return closer;
  }
  for (int size = 96; size >= 84; size -= 4) {
    const QFont smaller = Closer(font, 90, size);
    if (WidestWord(text, smaller) <= width) return smaller;
  }
  return font;
}

constexpr int kPadding = 2;  // above and below an entry's text, so that two entries stand apart

// The ends of the caption's lines in a room `width` wide, in `font`: broken after a blank or a
// hyphen wherever the next word fits the line, or starts a line of its own; only a word wider
// than the whole room is broken, where the room ends (at least one letter to a line). Blanks
// end the line they follow and take no room.
std::vector<qsizetype> LineEnds(const QString& text, const QFont& font, int width) {
  const QFontMetricsF fm(font);
  const auto fits = [&](qsizetype from, qsizetype to) {
    QStringView part = QStringView(text).mid(from, to - from);
    while (!part.isEmpty() && part.back() == QLatin1Char(' ')) part.chop(1);
    return fm.horizontalAdvance(part.toString()) <= width;
  };
  std::vector<qsizetype> ends;
  const qsizetype n = text.size();
  qsizetype start = 0;  // of the line being filled
  qsizetype end = 0;    // of what it holds so far
  while (end < n) {
    // The next word, with the blanks after it: it ends after a hyphen or before a blank.
    qsizetype next = end;
    while (next < n && text[next] != QLatin1Char(' ') && text[next] != QLatin1Char('-')) ++next;
    if (next < n && text[next] == QLatin1Char('-')) ++next;
    while (next < n && text[next] == QLatin1Char(' ')) ++next;
    if (fits(start, next)) {
      end = next;
      continue;
    }
    if (end > start) {  // the word goes to a line of its own
      ends.push_back(end);
      start = end;
      continue;
    }
    // Alone wider than the room: as many letters as fit (at least one) on each line.
    qsizetype cut = start + 1;
    while (cut < next && fits(start, cut + 1)) ++cut;
    ends.push_back(cut);
    start = end = cut;
  }
  if (ends.empty() || ends.back() < n) ends.push_back(n);
  return ends;
}

}  // namespace captionlines_cpp

TCaptionLines::TCaptionLines(const QString& text, const QFont& font, int width) {
  const QFont drawn = captionlines_cpp::CaptionFont(text, font, width);
  // Each line ends where the caption's rules say, told to the text layout by a line separator
  // between lines (the layout breaks there and draws nothing for it).
  qsizetype from = 0;
  QString laid;
  for (const qsizetype end : captionlines_cpp::LineEnds(text, drawn, width)) {
    if (!lines_.isEmpty()) laid += QChar(QChar::LineSeparator);
    lines_ << text.mid(from, end - from);
    laid += lines_.back();
    from = end;
  }
  layout_.setText(laid);
  layout_.setFont(drawn);
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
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

QStringList TCaptionLines::Texts() const { return lines_; }

TWholeCaptionDelegate::TWholeCaptionDelegate(QAbstractItemView* view)
    : TViewFilter(view, qobject_cast<QTreeView*>(view) ? view->viewport() : nullptr, view), view_(view) {}

QSize TWholeCaptionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  const TCaptionLines lines(row.text, row.font, Room(option, index));
  const int icon = (row.features & QStyleOptionViewItem::HasDecoration) ? row.decorationSize.height() : 0;
  return {std::max(view_->viewport()->width() - Left(index), 1),
          std::max(lines.Height(), icon) + 2 * captionlines_cpp::kPadding};
}

void TWholeCaptionDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  const QString text = std::exchange(row.text, QString());
  view_->style()->drawControl(QStyle::CE_ItemViewItem, &row, p, view_);
  const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (row.state & QStyle::State_Active) ? QPalette::Active
                                                                          : QPalette::Inactive;
  const TCaptionLines lines(text, row.font, Room(option, index));
  p->save();
  p->setPen(row.palette.color(group, row.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  lines.Draw(p, QPoint(TextPlace(row).left(), row.rect.top() + (row.rect.height() - lines.Height()) / 2));
  p->restore();
}

bool TWholeCaptionDelegate::ViewEvent(QAbstractItemView& view, QEvent* e) {
  // The viewport is no editor of the delegate's: its events are only watched.
  if (e->type() != QEvent::Resize) return false;
  const auto* resize = static_cast<QResizeEvent*>(e);
  if (resize->oldSize().width() != resize->size().width()) emit sizeHintChanged(QModelIndex());
  if (view.currentIndex().isValid()) view.scrollTo(view.currentIndex());
  return false;
}

int TWholeCaptionDelegate::Left(const QModelIndex& index) const {
  const auto* tree = qobject_cast<const QTreeView*>(view_);
  if (!tree) return 0;
  int level = tree->rootIsDecorated() ? 1 : 0;
  for (QModelIndex p = index.parent(); p.isValid() && p != tree->rootIndex(); p = p.parent()) ++level;
  return level * tree->indentation() - tree->header()->offset();
}

QRect TWholeCaptionDelegate::TextPlace(const QStyleOptionViewItem& row) const {
  QStyle* style = view_->style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
  return style->subElementRect(QStyle::SE_ItemViewItemText, &row, view_).adjusted(margin, 0, -margin, 0);
}

int TWholeCaptionDelegate::Room(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  const int left = Left(index);
  row.rect = QRect(left, 0, std::max(view_->viewport()->width() - left, 1), row.fontMetrics.height());
  return std::max(TextPlace(row).width(), 20);
}

}  // namespace ovix::shell
