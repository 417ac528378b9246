#include "shell/ChosenEntry.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "shell/WholeView.h"

namespace ovix::shell {

namespace chosenentry_cpp {

constexpr const char* kFollows = "ovixCurrentFollowsKeyboard";

// Makes the chosen entry current (`keyboard`), or no entry, without moving the selection. An
// entry made current is in view already: the view does not scroll to it again. The entry chosen
// stays the same, so the view's own signals of a new current entry (a table's current cell, a
// list's current row) are not sent: a screen that shows what the entry chosen holds keeps it.
void FollowKeyboard(QAbstractItemView* view, bool keyboard) {
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return;
  const QModelIndex index = keyboard ? ChosenEntry(view) : QModelIndex();
  if (keyboard && !index.isValid()) return;  // the view takes its first entry as it always did
  if (selection->currentIndex() == index) return;
  const bool scrolls = view->hasAutoScroll();
  view->setAutoScroll(false);
  {
    const QSignalBlocker quiet(view);
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  view->setAutoScroll(scrolls);
}

class TFollower : public TViewFilter<QAbstractItemView> {
 public:
  explicit TFollower(QAbstractItemView* view) : TViewFilter(view, view, view) {}

 private:
  // Seen before the view's own handling: on FocusIn the view finds its current entry in place.
  bool ViewEvent(QAbstractItemView& view, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) FollowKeyboard(&view, false);
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
      FollowKeyboard(&view, true);
    return false;
  }
};

class TOpener : public TViewFilter<QAbstractItemView> {
 public:
  TOpener(QAbstractItemView* view, std::function<void(const QModelIndex&)> open)
      : TViewFilter(view, view, view), open_(std::move(open)) {}

 private:
  bool ViewEvent(QAbstractItemView& view, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!opens || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    open_(ChosenEntry(&view));
    return true;
  }

  std::function<void(const QModelIndex&)> open_;
};

}  // namespace chosenentry_cpp

void CurrentEntryFollowsKeyboard(QAbstractItemView* view) {
  using namespace chosenentry_cpp;
  if (!view || view->property(kFollows).toBool()) return;
  view->setProperty(kFollows, true);
  new TFollower(view);
  if (!view->hasFocus()) FollowKeyboard(view, false);
}

void ChooseEntry(QAbstractItemView* view, const QModelIndex& index) {
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return;
  if (view->hasFocus() && index.isValid()) {
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return;
  }
  chosenentry_cpp::FollowKeyboard(view, false);
  if (index.isValid()) selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else selection->clearSelection();
}

QModelIndex ChosenEntry(const QAbstractItemView* view) {
  const QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return {};
  const QModelIndexList chosen = selection->selectedRows();
  return chosen.isEmpty() ? QModelIndex() : chosen.front();
}

void OpenChosenEntryByKey(QAbstractItemView* view, std::function<void(const QModelIndex&)> open) {
  if (view && open) new chosenentry_cpp::TOpener(view, std::move(open));
}

}  // namespace ovix::shell
