#include "shell/FileListByName.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace ovix::shell {

namespace filelistbyname_cpp {

// Draws each entry's path by the file's name, and gives the whole path as its tooltip.
class TFileByNameDelegate final : public QStyledItemDelegate {
 public:
  explicit TFileByNameDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

  // No wider than the list shows, so the list never scrolls to the side.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::min(size.width(), std::max(view_->viewport()->width(), 1)));
    return size;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view, option.rect);
    return true;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The room for the text: from where the entry starts to the list's side, less the style's
    // margin on either side (the entry itself is only as wide as its text).
    const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, option, view_) + 1;
    const int room = view_->viewport()->width() - std::max(option->rect.left(), 0) - 2 * margin;
    option->text = FileByName(option->text, option->fontMetrics, room);
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace filelistbyname_cpp

QString FileByName(const QString& path, const QFontMetrics& metrics, int width) {
  const QFileInfo file(path);
  const QString name = file.fileName();
  if (name.isEmpty()) return metrics.elidedText(path, Qt::ElideMiddle, width);
  const QString between = QStringLiteral(" \u2014 ");
  const int left = width - metrics.horizontalAdvance(name + between);
  const QString folder = file.path();
  const QString shortFolder = metrics.elidedText(folder, Qt::ElideMiddle, left);
  // A folder of which nothing but the ellipsis fits is left out.
  if (left <= 0 || shortFolder.size() <= 1) return metrics.elidedText(name, Qt::ElideMiddle, width);
  return name + between + shortFolder;
}

void ListFilesByName(QAbstractItemView* view) {
  view->setItemDelegate(new filelistbyname_cpp::TFileByNameDelegate(view));
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideMiddle);
}

}  // namespace ovix::shell
