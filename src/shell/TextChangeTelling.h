// What a screen reader is told of the text of a box changing, on its way through the gate of
// AccessibilityEvents:
//
//  - a box that hides its text (a password box) tells each change in stars, one for each
//    character, as its value reads; one that shows none of it tells no change. (Qt's line edit
//    tells the text of a change in the clear, whatever its interface answers.)
#pragma once

#include <QAccessible>
#include <memory>

namespace ovix::shell {

// The event to tell in place of `e`: `e` itself, the same change told in stars (made in
// `masked`), or null when nothing is told.
QAccessibleEvent* TextChangeToTell(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& masked);

}  // namespace ovix::shell
