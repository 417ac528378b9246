#pragma once
// Finding the program's own widgets among a window's children. Its widget classes (TXGrid,
// TTaxEdit, TTextLbl, ...) carry no Q_OBJECT, so Qt's meta-object system takes each for its
// Qt base: QObject::findChildren asked for grids also gives every plain QTableWidget (a
// download's status table), asked for amount boxes every QLineEdit. These look at the C++
// type instead.
#include <QList>
#include <QObject>
#include <QString>

namespace ovix::shell {

// The children of `root` (all descendants unless `options` says direct children only) that
// are a T named `name` (of any name when `name` is null), in the order of QObject::findChildren.
template <class T>
QList<T*> ChildrenOfType(const QObject* root, const QString& name = QString(),
                         Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
  QList<T*> found;
  if (!root) return found;
  for (QObject* child : root->findChildren<QObject*>(name, options)) {
    if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
  }
  return found;
}

// The first child of `root` that is a T named `name` (of any name when `name` is null), looked
// for as QObject::findChild looks: the direct children first, then within each child in turn.
template <class T>
T* ChildOfType(const QObject* root, const QString& name = QString(),
               Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
  if (!root) return nullptr;
  const QObjectList& children = root->children();
  for (QObject* child : children) {
    auto* t = dynamic_cast<T*>(child);
    if (t && (name.isNull() || child->objectName() == name)) return t;
  }
  if (!(options & Qt::FindChildrenRecursively)) return nullptr;
  for (QObject* child : children) {
    if (T* t = ChildOfType<T>(child, name, options)) return t;
  }
  return nullptr;
}

}  // namespace ovix::shell
