#include "support/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "shell/TextLbl.h"
#include "shell/XGrid.h"

namespace ovix::testing {

namespace keyboardwalk_cpp {

// A table that takes input in some cell: the program's grid with a column that takes input,
// another table that edits.
bool TakesInput(QAbstractItemView* view) {
  if (auto* grid = dynamic_cast<shell::TXGrid*>(view)) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      if (!grid->isColumnHidden(c) && !grid->IsColumnReadOnly(c)) return true;
    }
    return false;
  }
  return view->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// A view that keeps Tab for moving between its cells: a table that takes input (Tab goes on
// at once from one that takes none).
QAbstractItemView* TabHoldingView(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->tabKeyNavigation() && TakesInput(view)) {
      return view;
    }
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

std::vector<QWidget*> TabCycle(int limit, bool* cameBack) {
  std::vector<QWidget*> stops;
  if (cameBack) *cameBack = false;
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
    if (now == start && stops.size() == 1) {
      stops.push_back(now);  // the keys stay where they started
      break;
    }
    if (now == start) {
      if (cameBack) *cameBack = true;
      break;
    }
    const bool again = std::find(stops.begin(), stops.end(), now) != stops.end();
    stops.push_back(now);
    if (again || !now) break;
  }
  return stops;
}

QWidget* StopBeside(QWidget* control, bool back) {
  QWidget* w = control;
  for (int guard = 0; guard < 1000; ++guard) {
    w = back ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == control) return nullptr;
    if (!control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

bool TabTo(const QWidget* target, int limit) {
  for (int i = 0; i <= limit; ++i) {
    QWidget* now = FocusedControl();
    if (now == target || (now && target && target->isAncestorOf(QApplication::focusWidget()))) return true;
    PressToNextControl();
  }
  return false;
}

bool PartOfAnotherControl(const QWidget* w, const QWidget* within) {
  for (const QWidget* up = w->parentWidget(); up && up != within; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
        qobject_cast<const QAbstractItemView*>(up))
      return true;
  }
  return false;
}

}  // namespace ovix::testing
