#include "shell/DialogInputNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>
#include <utility>

namespace ovix::shell {

namespace dialoginputnames_cpp {

// The inputs a reader lands on and hears by their name.
bool IsInput(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  // A list's own view or a spin box's edit box is heard with its list or box.
  for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)) return false;
  }
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Whether a label of the window is attached to the input (its buddy).
bool Labelled(const QWidget* input) {
  for (const QLabel* label : input->window()->findChildren<QLabel*>()) {
    if (label->buddy() == input) return true;
  }
  return false;
}

QLabel* LabelOf(QLayoutItem* item) { return item && item->widget() ? qobject_cast<QLabel*>(item->widget()) : nullptr; }

// The label before `item` in its row of `layout`, if that row has one.
QLabel* LabelBefore(QLayout* layout, int index) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = column - 1; c >= 0; --c) {
      if (QLabel* label = LabelOf(grid->itemAtPosition(row, c))) return label;
    }
    return nullptr;
  }
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    form->getItemPosition(index, &row, &role);
    return role == QFormLayout::FieldRole ? LabelOf(form->itemAt(row, QFormLayout::LabelRole)) : nullptr;
  }
  if (auto* line = qobject_cast<QBoxLayout*>(layout);
      line && (line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft)) {
    for (int i = index - 1; i >= 0; --i) {
      if (QLabel* label = LabelOf(line->itemAt(i))) return label;
      if (line->itemAt(i)->widget()) return nullptr;  // another control stands between
    }
  }
  return nullptr;
}

// Where `item` (a widget's or a layout's) stands among the items of `layout` and its
// layouts: the layout that holds it, and its index there.
bool Find(QLayout* layout, const QLayoutItem* item, QLayout*& holder, int& index) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* at = layout->itemAt(i);
    if (at == item || (at->widget() && at->widget() == item->widget() && item->widget())) {
      holder = layout;
      index = i;
      return true;
    }
    if (QLayout* inner = at->layout(); inner && Find(inner, item, holder, index)) return true;
  }
  return false;
}

QLabel* CaptionOf(QWidget* input) {
  QWidget* parent = input->parentWidget();
  if (!parent || !parent->layout()) return nullptr;
  QLayout* top = parent->layout();
  const int at = top->indexOf(input);
  QLayout* holder = nullptr;
  int index = -1;
  if (at >= 0) {
    holder = top;
    index = at;
  } else {
    QWidgetItem probe(input);
    if (!Find(top, &probe, holder, index)) return nullptr;
  }
  // Outward through the layouts that hold it: the label before it in the innermost row that has one.
  while (holder) {
    if (QLabel* label = LabelBefore(holder, index)) return label;
    QLayout* outer = nullptr;
    int outerIndex = -1;
    if (holder == top || !Find(top, holder, outer, outerIndex)) return nullptr;
    holder = outer;
    index = outerIndex;
  }
  return nullptr;
}

// Inputs of the system's dialogs that stand without any caption, by their object names: the
// page setup's list of units (of the paper's size and margins, set out above and below it).
constexpr std::pair<const char*, const char*> kUncaptioned[] = {{"unitCombo", "Units"}};

// A label's text as it reads: without its shortcut's marks.
QString Shown(const QLabel* label) {
  QString text = label->text();
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.simplified();
}

}  // namespace dialoginputnames_cpp

void NameInputByItsLabel(QWidget* input) {
  using namespace dialoginputnames_cpp;
  if (!input || !input->accessibleName().isEmpty() || !IsInput(input) || Labelled(input)) return;
  if (QLabel* label = CaptionOf(input); label && !Shown(label).isEmpty()) {
    input->setAccessibleName(Shown(label));
    return;
  }
  for (const auto& [object, name] : kUncaptioned) {
    if (input->objectName() == QLatin1String(object)) input->setAccessibleName(QString::fromLatin1(name));
  }
}

}  // namespace ovix::shell
