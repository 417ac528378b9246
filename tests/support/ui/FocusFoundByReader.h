#pragma once
// Where a screen reader that looks for the focus finds it: Orca, as it starts and for its
// where-am-I, walks the window depth first, the children of each object in their order, and
// takes the first object that reports the focused state, shown or not.
#include <QAccessible>
#include <QObject>
#include <string>
#include <vector>

namespace ovix::testing {

// The first object of the walk from `iface` that reports the focus; null when none does.
inline QAccessibleInterface* FocusFoundByReader(QAccessibleInterface* iface, int depth = 0) {
  if (!iface || depth > 40) return nullptr;
  if (iface->state().focused) return iface;
  for (int i = 0; i < iface->childCount(); ++i) {
    if (QAccessibleInterface* found = FocusFoundByReader(iface->child(i), depth + 1)) return found;
  }
  return nullptr;
}

// The names of the entries of `view` (a list, a tree, a table) that report the focus.
inline std::vector<std::string> EntriesReportingTheFocus(QObject* view) {
  std::vector<std::string> entries;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
  for (int i = 0; iface && i < iface->childCount(); ++i) {
    QAccessibleInterface* entry = iface->child(i);
    if (entry && entry->state().focused) entries.push_back(entry->text(QAccessible::Name).toStdString());
  }
  return entries;
}

}  // namespace ovix::testing
