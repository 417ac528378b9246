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

constexpr int kPadding = 2;  // above and below an entry's text, so that two entries stand apart

}  // namespace captionlines_cpp

TCaptionLines::TCaptionLines(const QString& text, const QFont& font, int width)
    : layout_(text, captionlines_cpp::CaptionFont(text, font, width)) {
  // Breaking anywhere, the text layout also breaks words that would fit a line of their own.
  // It is done only where a word is wider than the room, or where the rules of line breaking
  // keep a longer run together than the blanks and hyphens say (a hyphen before a digit, as in
  // a folder's name), so that a line would still run past the room.
  const QTextOption::WrapMode between = captionlines_cpp::WidestWord(text, layout_.font()) > width
                                            ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                            : QTextOption::WordWrap;
  const QFontMetricsF fm(font);
  qreal y = 0;
  for (const QTextOption::WrapMode mode : {between, QTextOption::WrapAtWordBoundaryOrAnywhere}) {
    QTextOption option;
    option.setWrapMode(mode);
    layout_.setTextOption(option);
    y = 0;
    bool fits = true;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, y));
      y += fm.lineSpacing();
      fits = fits && line.naturalTextWidth() <= width;
    }
    layout_.endLayout();
    if (fits) break;
  }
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
