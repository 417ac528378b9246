#include "shell/DormantAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>
#include <unordered_set>
#include <vector>

namespace ovix::shell {

namespace dormantaccessibility_cpp {

class TDormantInterface;

// The placeholders alive; each leaves it when Qt deletes it with its widget.
std::unordered_set<const QAccessibleInterface*>& Dormant() {
  static std::unordered_set<const QAccessibleInterface*> set;
  return set;
}

// Answers nothing: no assistive technology is there to ask. It says it is invalid, so that
// anything Qt does with an event's interface while inactive stops at it.
class TDormantInterface : public QAccessibleObject {
 public:
  explicit TDormantInterface(QObject* o) : QAccessibleObject(o) { Dormant().insert(this); }
  ~TDormantInterface() override { Dormant().erase(this); }
  bool isValid() const override { return false; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override { return {}; }
};

// Whether an assistive technology listens, as the platform last told.
bool Listening = false;

QAccessibleInterface* DormantFactory(const QString&, QObject* object) {
  if (Listening || !object || !object->isWidgetType()) return nullptr;
  return new TDormantInterface(object);
}

class TWakeUp : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override { SetAssistiveTechnologyListening(active); }
};

}  // namespace dormantaccessibility_cpp

void InstallDormantAccessibility() {
  using namespace dormantaccessibility_cpp;
  static bool installed = false;
  if (installed) return;
  installed = true;
  Listening = QAccessible::isActive();
  static TWakeUp wakeUp;
  QAccessible::installActivationObserver(&wakeUp);
  // Factories installed last are asked first.
  QAccessible::installFactory(&DormantFactory);
}

void SetAssistiveTechnologyListening(bool listening) {
  using namespace dormantaccessibility_cpp;
  Listening = listening;
  if (!listening) return;
  // Dropping an interface from Qt's cache deletes it, and the placeholder leaves the set.
  const std::vector<const QAccessibleInterface*> all(Dormant().begin(), Dormant().end());
  for (const QAccessibleInterface* iface : all) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(iface)));
  }
}

bool IsDormantAccessibleInterface(const QAccessibleInterface* iface) {
  return iface && dormantaccessibility_cpp::Dormant().contains(iface);
}

int DormantAccessibleInterfaceCount() { return static_cast<int>(dormantaccessibility_cpp::Dormant().size()); }

}  // namespace ovix::shell
