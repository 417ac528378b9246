// What assistive technology is told, and in which order. Every event on its way to the
// platform (Qt's own and the program's) passes one gate while a screen reader listens:
//
//  - a caret or selection of an edit box is told only once the box holds the focus and its
//    focus has been told. A reader takes the object whose caret moves as its focus without
//    a word (Orca 43 does, on the events it works through after the box took the focus);
//    the focus event that follows then finds it there already and the new screen is never
//    presented. A screen's boxes move their carets as they are made and loaded, before the
//    first of them takes the focus, and those moves are of interest to nobody.
//  - a focus is told only of a widget that holds it and shows (of an entry: of a view that
//    shows). A view that passes the focus on to its cell editor as it takes it tells its own
//    after the editor's; a drop-down list's closed list tells an entry the choice moved to.
//  - while a window holds its focus telling (TFocusTellingHeld: the interview shows a new
//    screen), the focus moving within it is not told; the control that holds it in the end is,
//    after all else (a reader hears a screen with the first control of it told as the focus).
//  - a change of a box's text goes as TextChangeTelling says (a password box's in stars).
//  - the focus, caret, selection and text changes of a table's open cell editor are told as
//    the cell's, which a reader holds as its focus (GridAccessibility).
//  - nothing is told of a control kept for a reader (KeepToldFocusOutOf) but that it went from view.
//  - every other event goes on as Qt would send it.
//
// A test watches what goes on (WatchAccessibilityEvents): all of it while the platform's
// accessibility is active, the program's own events (TellAssistiveTechnology) always.
#pragma once

#include <QAccessible>
#include <functional>

class QWidget;

namespace ovix::shell {

// Puts the gate in Qt's way to the platform (once).
void InstallAccessibilityEventGate();

// While one lives, the focus moving within `window` is not told. As the last one ends, the
// control then holding the window's focus is told as the focus, unless it is the focus told last.
class TFocusTellingHeld {
 public:
  explicit TFocusTellingHeld(QWidget* window);
  ~TFocusTellingHeld();
  TFocusTellingHeld(const TFocusTellingHeld&) = delete;
  TFocusTellingHeld& operator=(const TFocusTellingHeld&) = delete;
};

// A screen reader works through what it is told behind the program and takes a focus only where
// the focus still is by then; it names a screen as the focus enters it, comparing the containers
// of the new focus with those of the focus it held before. One whose focus before was deleted
// first has nothing to compare, and names nothing. Before `going` (a screen that is left) is
// deleted, the controls of it last told as the focus are taken out of it and kept for a while
// (while the next few screens show), hidden (a reader is told so), deaf to every event and told
// of no more: a reader still holding one as its focus finds it as it comes to the next control.
// Until then, the reader's "where am I" presents the control it holds (Orca 43's asks it, not
// the program): a kept control answers as no focus, with nothing to present.
void KeepToldFocusOutOf(QWidget* going);

// Whether the object is a control kept so (KeepToldFocusOutOf), or within one. A kept control
// is no focus to a reader that asks it: not focused, not focusable, not shown, and nothing of
// it to present (no name, description, value, text, or text of its entries); the program's own
// interfaces ask this where what they give comes from elsewhere than the control's texts.
bool IsKeptForReader(const QObject* object);

// The control a reader hears `w` as: the list, table, drop-down list or spin box it is a part
// of (the outermost below `within`: a table's cell editor, a drop-down list's box), else `w`.
QWidget* ControlOf(QWidget* w, const QWidget* within);

// Sends an event of the program's own interfaces to assistive technology, and to the watcher
// a test set (the platform passes events on only while a screen reader is connected).
void TellAssistiveTechnology(QAccessibleEvent* event);

// Whether the last event the gate let through is a focus of `object` (its entry `child`; -1:
// itself) and the keyboard has stayed there since.
bool IsLastToldFocus(const QObject* object, int child);
void WatchAccessibilityEvents(std::function<void(QAccessibleEvent*)> watcher);

}  // namespace ovix::shell
