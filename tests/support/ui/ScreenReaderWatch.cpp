#include "support/ui/ScreenReaderWatch.h"

#include <QApplication>

#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"

namespace ovix::testing {

ScreenReaderWatch::ScreenReaderWatch() {
  shell::SetAssistiveTechnologyListening(true);
  shell::WatchAccessibilityEvents([this](QAccessibleEvent* e) {
    QAccessibleInterface* iface = e->accessibleInterface();
    told.push_back({e->type(), e->object(), e->child(), iface ? iface->text(QAccessible::Name) : QString()});
  });
  focus_ = QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    if (now) QAccessible::queryAccessibleInterface(now);
  });
  if (QWidget* now = QApplication::focusWidget()) QAccessible::queryAccessibleInterface(now);
}

ScreenReaderWatch::~ScreenReaderWatch() {
  QObject::disconnect(focus_);
  shell::WatchAccessibilityEvents(nullptr);
  shell::SetAssistiveTechnologyListening(false);
}

QString ScreenReaderWatch::LastFocus() const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type == QAccessible::Focus) return it->name;
  }
  return {};
}

bool ScreenReaderWatch::LastFocusIsAnEntryOf(const QObject* view) const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type == QAccessible::Focus) return it->object == view && it->child >= 0;
  }
  return false;
}

bool ScreenReaderWatch::LastFocusIsASelectedEntryOf(QObject* view) const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type != QAccessible::Focus) continue;
    if (it->object != view || it->child < 0) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* entry = iface ? iface->child(it->child) : nullptr;
    return entry && entry->state().selected;
  }
  return false;
}

QString HeardAs(QWidget* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return {};
  const auto around = [iface](QAccessibleInterface* label) {
    for (QAccessibleInterface* up = iface->parent(); up; up = up->parent())
      if (up->object() == label->object()) return true;
    return false;
  };
  QStringList labels;
  for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
    if (label && !around(label)) labels << label->text(QAccessible::Name);
  }
  return labels.isEmpty() ? iface->text(QAccessible::Name) : labels.join(QLatin1Char(' '));
}

}  // namespace ovix::testing
