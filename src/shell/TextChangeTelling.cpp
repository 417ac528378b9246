#include "shell/TextChangeTelling.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <vector>

namespace ovix::shell {

namespace textchangetelling_cpp {

// The boxes showing their value in another form now (one at a time, most often).
std::vector<const QWidget*>& Reforming() {
  static std::vector<const QWidget*> boxes;
  return boxes;
}

QString Stars(const QString& text) { return QString(text.size(), QLatin1Char('*')); }

}  // namespace textchangetelling_cpp

TShownFormChange::TShownFormChange(QWidget* box) : box_(box) { textchangetelling_cpp::Reforming().push_back(box); }

TShownFormChange::~TShownFormChange() {
  auto& boxes = textchangetelling_cpp::Reforming();
  if (const auto it = std::find(boxes.rbegin(), boxes.rend(), box_); it != boxes.rend())
    boxes.erase(std::next(it).base());
}

QAccessibleEvent* TextChangeToTell(QAccessibleEvent* e, std::unique_ptr<QAccessibleEvent>& masked) {
  using namespace textchangetelling_cpp;
  const QAccessible::Event type = e->type();
  if (type != QAccessible::TextInserted && type != QAccessible::TextRemoved && type != QAccessible::TextUpdated)
    return e;
  QObject* const object = e->object();
  const auto& boxes = Reforming();
  if (std::find(boxes.begin(), boxes.end(), object) != boxes.end()) return nullptr;
  const auto* box = qobject_cast<const QLineEdit*>(object);
  if (!box || box->echoMode() == QLineEdit::Normal) return e;
  if (box->echoMode() == QLineEdit::NoEcho) return nullptr;
  std::unique_ptr<QAccessibleTextCursorEvent> told;
  if (type == QAccessible::TextInserted) {
    const auto* inserted = static_cast<const QAccessibleTextInsertEvent*>(e);
    told = std::make_unique<QAccessibleTextInsertEvent>(object, inserted->changePosition(), Stars(inserted->textInserted()));
  } else if (type == QAccessible::TextRemoved) {
    const auto* removed = static_cast<const QAccessibleTextRemoveEvent*>(e);
    told = std::make_unique<QAccessibleTextRemoveEvent>(object, removed->changePosition(), Stars(removed->textRemoved()));
  } else {
    const auto* updated = static_cast<const QAccessibleTextUpdateEvent*>(e);
    told = std::make_unique<QAccessibleTextUpdateEvent>(object, updated->changePosition(), Stars(updated->textRemoved()),
                                                        Stars(updated->textInserted()));
  }
  told->setCursorPosition(static_cast<const QAccessibleTextCursorEvent*>(e)->cursorPosition());
  masked = std::move(told);
  return masked.get();
}

}  // namespace ovix::shell
