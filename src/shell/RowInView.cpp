/*
 * Adds a row's overhang in pixels to the scroll bar's value, so the view must scroll by the pixel.
 */
#include "shell/RowInView.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace ovix::shell {

void TakeRowWhollyIntoView(QAbstractItemView* view, const QModelIndex& index) {
  const QRect row = view->visualRect(index);
  const int below = row.top() + row.height() - view->viewport()->height();
  // Top 90, height 30, viewport 100: scrolls 20.
  if (below > 0 && row.top() >= below) {
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() + below);
  }
}

}  // namespace ovix::shell
