/*
 * Decides whether an accessibility event about changed text goes on as it is, goes on in stars or
 * is dropped. TextChangeToTell asks first whether the text really changed, then whether its box is
 * listed as reforming, then how the box echoes. One list serves the whole process, filled and
 * emptied by the lives of TShownFormChange objects. SameEventOf builds the starred copy and can
 * also retell an event for another object or child.
 */
#include "shell/TextChangeTelling.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <vector>

namespace ovix::shell {

namespace textchangetelling_cpp {

// The boxes showing their value in another form now (one at a time, most often).
std::vector<const QWidget*>& Reforming() {
  // Held without a lock, so guards and events must stay on one thread.
  static std::vector<const QWidget*> boxes;
  return boxes;
}

QString Stars(const QString& text) { return QString(text.size(), QLatin1Char('*')); }

}  // namespace textchangetelling_cpp

// A box already listed is added again: with nested guards it stays silent until the last one ends.
TShownFormChange::TShownFormChange(QWidget* box) : box_(box) { textchangetelling_cpp::Reforming().push_back(box); }

TShownFormChange::~TShownFormChange() {
  auto& boxes = textchangetelling_cpp::Reforming();
  // Removes one entry only, so an outer guard on the same box keeps its own. A reverse iterator's
  // base lies one past its element, hence the step: in {A, B, A} the match from the back erases
  // index 2.
  if (const auto it = std::find(boxes.rbegin(), boxes.rend(), box_); it != boxes.rend())
    boxes.erase(std::next(it).base());
}

QAccessibleEvent* TextChangeToTell(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& masked) {
  using namespace textchangetelling_cpp;
  const QAccessible::Event type = e->type();
  if (type != QAccessible::TextInserted && type != QAccessible::TextRemoved && type != QAccessible::TextUpdated)
    return e;
  // The same text set again: nothing changed, and a reader speaks each change it is told of.
  if (type == QAccessible::TextUpdated) {
    const auto* update = static_cast<const QAccessibleTextUpdateEvent*>(e);
    if (update->textRemoved() == update->textInserted()) return nullptr;
  }
  QObject* const object = e->object();
  const auto& boxes = Reforming();
  if (std::find(boxes.begin(), boxes.end(), object) != boxes.end()) return nullptr;
  const auto* box = qobject_cast<const QLineEdit*>(object);
  // A null object or another kind of widget also fails the cast, and its event passes unaltered.
  if (!box || box->echoMode() == QLineEdit::Normal) return e;
  if (box->echoMode() == QLineEdit::NoEcho) return nullptr;
  // The caller's `masked` owns the copy and must outlive the use of the returned pointer.
  masked = SameEventOf(e, object, e->child(), &Stars);
  return masked.get();
}

std::unique_ptr<QAccessibleEvent> SameEventOf(const QAccessibleEvent* e, QObject* object, int child,
                                              const std::function<QString(const QString&)>& told) {
  // Calling an empty std::function would throw, hence the test.
  const auto text = [&told](const QString& t) { return told ? told(t) : t; };
  std::unique_ptr<QAccessibleEvent> same;
  std::unique_ptr<QAccessibleTextCursorEvent> atCaret;
  switch (e->type()) {
    case QAccessible::Focus:
      same = std::make_unique<QAccessibleEvent>(object, QAccessible::Focus);
      break;
    case QAccessible::TextCaretMoved:
      atCaret = std::make_unique<QAccessibleTextCursorEvent>(object, 0);
      break;
    case QAccessible::TextSelectionChanged: {
      const auto* selected = static_cast<const QAccessibleTextSelectionEvent*>(e);
      atCaret = std::make_unique<QAccessibleTextSelectionEvent>(object, selected->selectionStart(), selected->selectionEnd());
      break;
    }
    case QAccessible::TextInserted: {
      const auto* inserted = static_cast<const QAccessibleTextInsertEvent*>(e);
      atCaret = std::make_unique<QAccessibleTextInsertEvent>(object, inserted->changePosition(), text(inserted->textInserted()));
      break;
    }
    case QAccessible::TextRemoved: {
      const auto* removed = static_cast<const QAccessibleTextRemoveEvent*>(e);
      atCaret = std::make_unique<QAccessibleTextRemoveEvent>(object, removed->changePosition(), text(removed->textRemoved()));
      break;
    }
    case QAccessible::TextUpdated: {
      const auto* updated = static_cast<const QAccessibleTextUpdateEvent*>(e);
      atCaret = std::make_unique<QAccessibleTextUpdateEvent>(object, updated->changePosition(), text(updated->textRemoved()),
                                                             text(updated->textInserted()));
      break;
    }
    default:
      return nullptr;
  }
  if (atCaret) {
    // The constructors work out a caret from position and text length; the original's replaces it,
    // as it does the 0 given for a caret move.
    atCaret->setCursorPosition(static_cast<const QAccessibleTextCursorEvent*>(e)->cursorPosition());
    same = std::move(atCaret);
  }
  same->setChild(child);
  return same;
}

}  // namespace ovix::shell
