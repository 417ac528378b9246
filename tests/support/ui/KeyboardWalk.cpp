#include "support/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "shell/TextLbl.h"

namespace ovix::testing {

namespace keyboardwalk_cpp {

// A view that keeps Tab for moving between its cells.
QAbstractItemView* TabHoldingView(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->tabKeyNavigation()) return view;
    if (w->isWindow()) break;
  }
  return nullptr;
}

// A box of several lines in which Tab types a tab.
bool TabHoldingMemo(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return !memo->isReadOnly() && !memo->tabChangesFocus();
    if (w->isWindow()) break;
  }
  return false;
}

}  // namespace keyboardwalk_cpp

QWidget* FocusedControl() {
  QWidget* f = QApplication::focusWidget();
  if (QAbstractItemView* view = keyboardwalk_cpp::TabHoldingView(f)) return view;
  return f;
}

void PressToNextControl(bool back) {
  QWidget* f = QApplication::focusWidget();
  if (!f) f = QApplication::activeWindow();
  if (!f) return;
  Qt::KeyboardModifiers mods = back ? Qt::ShiftModifier : Qt::NoModifier;
  if (keyboardwalk_cpp::TabHoldingView(f) || keyboardwalk_cpp::TabHoldingMemo(f)) mods |= Qt::ControlModifier;
  QTest::keyClick(f, back ? Qt::Key_Backtab : Qt::Key_Tab, mods);
}

std::vector<QWidget*> TabCycle(int limit) {
  std::vector<QWidget*> stops;
  QWidget* start = FocusedControl();
  if (!start) return stops;
  stops.push_back(start);
  for (int i = 0; i < limit; ++i) {
    QWidget* const before = FocusedControl();
    auto* const text = dynamic_cast<shell::TTextLbl*>(before);
    const int span = text ? text->FocusedSpan() : -1;
    PressToNextControl();
    QWidget* now = FocusedControl();
    // The links of a marked-up text are stops inside it, one after the other.
    if (text && now == before && text->FocusedSpan() != span) continue;
    if (now == start) break;
    const bool again = std::find(stops.begin(), stops.end(), now) != stops.end();
    stops.push_back(now);
    if (again || !now) break;
  }
  return stops;
}

bool TabTo(const QWidget* target, int limit) {
  for (int i = 0; i <= limit; ++i) {
    QWidget* now = FocusedControl();
    if (now == target || (now && target && target->isAncestorOf(QApplication::focusWidget()))) return true;
    PressToNextControl();
  }
  return false;
}

}  // namespace ovix::testing
