#include "shell/AccessibilityEvents.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

#include "shell/TextChangeTelling.h"

namespace ovix::shell {

namespace accessibilityevents_cpp {

std::function<void(QAccessibleEvent*)>& Watcher() {
  static std::function<void(QAccessibleEvent*)> watcher;
  return watcher;
}

// A handler someone put in Qt's way before the gate: it gets what the gate lets through.
QAccessible::UpdateHandler Before = nullptr;
// The object of the last focus event let through, and its entry (-1: the object itself).
QPointer<QObject> ToldFocus;
int ToldChild = -1;
// Whether that focus is the last event let through (a state change after it, such as the
// platform's own of a view taking the focus, can move a reader off the entry).
bool FocusToldLast = false;
// While the gate sends an event on, Qt sends straight to the platform.
int SendingOn = 0;
// The window whose focus telling is held, how many holds there are, and the last focus held
// (of a widget, or of an entry of it).
QPointer<QWidget> HeldWindow;
int Holds = 0;
QPointer<QWidget> HeldFocus;
int HeldChild = -1;

// Focus is told only of what holds it and shows. A caret or selection of an edit box is told
// once the box holds the focus and that focus has been told: the box's own, or that of the
// view whose cell it edits (a box that moves its caret as it takes the focus, a masked or
// selected line edit tabbed into, does so before Qt tells its focus).
bool HeldBack(const QAccessibleEvent* e) {
  if (e->type() == QAccessible::Focus) {
    const auto* w = qobject_cast<const QWidget*>(e->object());
    if (!w) return false;
    // An entry of a list that does not show: a drop-down list's own, which moves with the
    // choice a key makes while the list is closed (the list tells its new choice itself).
    if (!w->isVisible()) return true;
    // The focus of a widget that no longer holds it: a view that passed it on to its cell
    // editor as it took it tells its own focus after the editor's.
    if (e->child() < 0 && !w->hasFocus()) return true;
    if (Holds > 0 && HeldWindow && w->window() == HeldWindow) {
      HeldFocus = const_cast<QWidget*>(w);
      HeldChild = e->child();
      return true;
    }
    return false;
  }
  if (e->type() != QAccessible::TextCaretMoved && e->type() != QAccessible::TextSelectionChanged) return false;
  const auto* box = qobject_cast<const QWidget*>(e->object());
  if (!box) return false;
  if (!box->hasFocus()) return true;
  const auto* told = qobject_cast<const QWidget*>(ToldFocus.data());
  return !told || !(told == box || told->isAncestorOf(box) || told == QApplication::focusWidget());
}

void Gate(QAccessibleEvent* e);

// Sends the event on as Qt would have without the gate.
void SendOn(QAccessibleEvent* e) {
  if (Before) {
    Before(e);
    return;
  }
  ++SendingOn;
  QAccessible::installUpdateHandler(nullptr);
  if (e->type() == QAccessible::TableModelChanged) {
    // Qt worked the change into the table's interface before it called the gate; sent again
    // as it is, the interface would work it in twice (its header cells moved twice). It goes
    // on as a change of the table's data, which there is nothing to work in for (a reset
    // twice is no harm).
    auto* change = static_cast<QAccessibleTableModelChangeEvent*>(e);
    const auto kind = change->modelChangeType();
    if (kind != QAccessibleTableModelChangeEvent::ModelReset)
      change->setModelChangeType(QAccessibleTableModelChangeEvent::DataChanged);
    QAccessible::updateAccessibility(e);
    change->setModelChangeType(kind);
  } else {
    QAccessible::updateAccessibility(e);
  }
  QAccessible::installUpdateHandler(&Gate);
  --SendingOn;
}

// Qt calls it, in place of the platform, with every event while the platform's accessibility
// is active.
void Gate(QAccessibleEvent* e) {
  // A box's text changing, as a reader may be told of it (a password in stars).
  std::unique_ptr<QAccessibleEvent> masked;
  e = TextChangeToTell(e, masked);
  if (!e || HeldBack(e)) return;
  if (e->type() == QAccessible::Focus) {
    ToldFocus = e->object();
    ToldChild = e->child();
    FocusToldLast = true;
  } else {
    FocusToldLast = false;
  }
  if (const auto& watcher = Watcher()) watcher(e);
  SendOn(e);
}

}  // namespace accessibilityevents_cpp

TFocusTellingHeld::TFocusTellingHeld(QWidget* window) {
  using namespace accessibilityevents_cpp;
  if (Holds++ == 0) HeldWindow = window;
}

TFocusTellingHeld::~TFocusTellingHeld() {
  using namespace accessibilityevents_cpp;
  if (--Holds > 0) return;
  QWidget* const window = std::exchange(HeldWindow, nullptr);
  QWidget* const held = std::exchange(HeldFocus, nullptr);
  QWidget* const focus = window ? window->focusWidget() : nullptr;
  if (!focus || !QAccessible::isActive()) return;
  // The focus held last where it still is (an entry of a view: the view's current entry, the
  // cell an editor edits), else the control that holds it.
  if (held && (held == focus || held->isAncestorOf(focus))) {
    QAccessibleEvent told(held, QAccessible::Focus);
    told.setChild(HeldChild);
    TellAssistiveTechnology(&told);
  } else if (focus != ToldFocus.data()) {
    QAccessibleEvent told(focus, QAccessible::Focus);
    TellAssistiveTechnology(&told);
  }
}

void InstallAccessibilityEventGate() {
  using namespace accessibilityevents_cpp;
  static bool installed = false;
  if (installed) return;
  installed = true;
  Before = QAccessible::installUpdateHandler(&Gate);
  // The focus told last stands while the keyboard stays in it (a view and its cell editor);
  // once the keyboard goes elsewhere, told or not (no reader listening then), it is forgotten.
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    const auto* told = qobject_cast<const QWidget*>(accessibilityevents_cpp::ToldFocus.data());
    if (!now || !told || !(now == told || told->isAncestorOf(now))) accessibilityevents_cpp::ToldFocus = nullptr;
  });
}

bool IsLastToldFocus(const QObject* object, int child) {
  using namespace accessibilityevents_cpp;
  return object && FocusToldLast && ToldFocus.data() == object && ToldChild == child;
}

void TellAssistiveTechnology(QAccessibleEvent* event) {
  using namespace accessibilityevents_cpp;
  // Qt hands the event to the gate only while the platform's accessibility is active (and the
  // event's object answers); otherwise a test's watcher is told here.
  const bool gated = QAccessible::isActive() && !SendingOn && event->accessibleInterface();
  if (!gated) {
    if (const auto& watcher = Watcher()) watcher(event);
  }
  QAccessible::updateAccessibility(event);
}

void WatchAccessibilityEvents(std::function<void(QAccessibleEvent*)> watcher) {
  accessibilityevents_cpp::Watcher() = std::move(watcher);
}

}  // namespace ovix::shell
