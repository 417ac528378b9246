#pragma once
// Rows of unlike heights in a list or tree scrolled by the pixel: scrolled down to a row, the
// toolkit's views bring it up to one pixel short of the view's foot, the lowest line of pixels
// of its text out of view.
class QAbstractItemView;
class QModelIndex;

namespace ovix::shell {

// After a scroll to the row of `index`: scrolls on by what of the row is left below the view,
// unless the row is higher than the view.
void TakeRowWhollyIntoView(QAbstractItemView* view, const QModelIndex& index);

}  // namespace ovix::shell
