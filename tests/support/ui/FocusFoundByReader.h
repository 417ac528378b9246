#pragma once
// Where a screen reader that looks for the focus finds it: Orca, as it starts and for its
// where-am-I, walks the window depth first, the children of each object in their order, and
// takes the first object that reports the focused state, shown or not.
#include <QAccessible>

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

}  // namespace ovix::testing
