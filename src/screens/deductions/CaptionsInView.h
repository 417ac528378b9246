#pragma once
// The captions of a long scrolled form, made as their rows come into view: the form makes
// the captions the user can see, and each other one once the form is scrolled to it (or
// its view grows to take it in). While a screen reader may read the form every caption is
// made at once, in the order of the form.
#include <QAccessible>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QWidget;

namespace ovix::shell {

class TCaptionsInView : public QObject, public QAccessible::ActivationObserver {
 public:
  // `page` is the widget `area` scrolls (it may be given to the area later).
  TCaptionsInView(QScrollArea* area, QWidget* page);
  ~TCaptionsInView() override;
  TCaptionsInView(const TCaptionsInView&) = delete;
  TCaptionsInView& operator=(const TCaptionsInView&) = delete;

  // A caption at `rect` of the page: made now when it is in view (or a reader may read
  // the form), else when it comes into view. `made` finishes it (its name, its font).
  void Add(const QString& text, const QRect& rect, bool wordWrap, std::function<void(QLabel*)> made = {});

  bool eventFilter(QObject* watched, QEvent* e) override;
  void accessibilityActiveChanged(bool active) override;

 private:
  struct Caption {
    QString text;
    QRect rect;
    bool wordWrap;
    std::function<void(QLabel*)> finish;
    bool made = false;
  };
  // Makes the captions not made yet that reach into the rows [top, bottom) of the page.
  void MakeIn(int top, int bottom);
  void Make(Caption& c);
  int ViewBottom(int top) const;

  QScrollArea* area_;
  QWidget* page_;
  bool allNow_;
  std::vector<Caption> captions_;
};

}  // namespace ovix::shell
