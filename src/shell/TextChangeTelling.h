// What a screen reader is told of the text of a box changing, on its way through the gate of
// AccessibilityEvents:
//
//  - a text set again as it was (a worked-out total that a key did not change) tells nothing:
//    a reader speaks each change it is told of, and a note the key brought would be drowned.
//  - a box that hides its text (a password box) tells each change in stars, one for each
//    character, as its value reads; one that shows none of it tells no change. (Qt's line edit
//    tells the text of a change in the clear, whatever its interface answers.)
//  - a box that shows the value it holds in another form as the focus comes or goes (a
//    percentage without its "%" while it is edited, a tax file number without its blanks)
//    tells nothing of that: a reader would read the box again, after reading it as the focus
//    came.
#pragma once

#include <QAccessible>
#include <functional>
#include <memory>

class QWidget;

namespace ovix::shell {

// While one lives, a change of the text of `box` is not told: the box shows the value it holds
// in another form.
class TShownFormChange {
 public:
  explicit TShownFormChange(QWidget* box);
  ~TShownFormChange();
  TShownFormChange(const TShownFormChange&) = delete;
  TShownFormChange& operator=(const TShownFormChange&) = delete;

 private:
  QWidget* box_;
};

// The event to tell in place of `e`: `e` itself, the same change told in stars (made in
// `masked`), or null when nothing is told.
QAccessibleEvent* TextChangeToTell(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& masked);

// The same event as `e` (a focus, a caret moved, a selection, a change of text) told of the
// entry `child` of `object` (-1: the object itself), each text it carries turned by `told`
// (unchanged when empty), at the same caret; null for an event of another kind.
std::unique_ptr<QAccessibleEvent> SameEventOf(const QAccessibleEvent* e, QObject* object, int child,
                                              const std::function<QString(const QString&)>& told = {});

}  // namespace ovix::shell
