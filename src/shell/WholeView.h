#pragma once
// Event filters on a view, or on a part of it such as its viewport or its header, that hear
// the view only while it is whole.
//
// A widget being destroyed still has events: the focus leaves it, its children (the viewport,
// the header, the scroll bars) are hidden and deleted, and each of those sends its events to
// the filters installed on it. By then the view's own destructor has run: its members are
// gone and it is no longer an object of its class, so a filter that goes on to call the view
// reaches freed memory. Every filter that calls into the view it watches is a TViewFilter:
// from the moment the view's destructor starts, none of its events reach the filter.
#include <QObject>
#include <QPointer>
#include <utility>

class QEvent;

namespace ovix::shell {

// The view `view` while it is an object of class View, or null: null once its destructor has
// started (or the view is gone). `dynamic_cast` from QObject gives the class whose destructor
// is running, so a class without its own meta-object is told as surely as one with.
template <class View>
View* WholeView(const QPointer<QObject>& view) {
  return dynamic_cast<View*>(view.data());
}

// Installs itself on `watched` (the view or a part of it; none when null) and hands each of its events to
// ViewEvent with the view, as long as the view is whole. Base is the filter's own class of
// object (QObject, or a delegate that also edits the view's cells), made with `baseArgs`;
// events of any other object it watches go to Base.
template <class View, class Base = QObject>
class TViewFilter : public Base {
 public:
  template <class... BaseArgs>
  TViewFilter(View* view, QObject* watched, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), view_(view), watched_(watched) {
    if (watched) watched->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != watched_) return Base::eventFilter(watched, e);
    View* view = WholeView<View>(view_);
    return view ? ViewEvent(*view, e) : false;
  }

 protected:
  // An event of the watched object while the view is whole; true when it is taken.
  virtual bool ViewEvent(View& view, QEvent* e) = 0;

 private:
  QPointer<QObject> view_;
  QObject* watched_;
};

}  // namespace ovix::shell
