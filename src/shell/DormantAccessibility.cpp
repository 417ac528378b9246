#include "shell/DormantAccessibility.h"

#include <QAccessible>
#include <QWidget>
#include <vector>

namespace ovix::shell {

namespace dormantaccessibility_cpp {

// Answers nothing: no assistive technology is there to ask. It says it is invalid, so that
// anything Qt does with an event's interface while inactive stops at it. The placeholders
// alive are linked to each other, each leaving the chain when Qt deletes it with its widget.
class TDormantInterface : public QAccessibleInterface {
 public:
  explicit TDormantInterface(QObject* o) : object_(o), next_(first) {
    if (first) first->prev_ = this;
    first = this;
    ++count;
  }
  ~TDormantInterface() override {
    (prev_ ? prev_->next_ : first) = next_;
    if (next_) next_->prev_ = prev_;
    --count;
  }
  TDormantInterface* Next() const { return next_; }

  bool isValid() const override { return false; }
  QObject* object() const override { return object_; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override { return {}; }

  static inline TDormantInterface* first = nullptr;
  static inline int count = 0;

 private:
  QObject* object_;
  TDormantInterface* prev_ = nullptr;
  TDormantInterface* next_;
};

// Whether an assistive technology listens, as the platform last told.
bool Listening = false;
std::vector<std::function<void()>>& ListenHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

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
  // Dropping an interface from Qt's cache deletes it, and the placeholder leaves the chain.
  std::vector<QAccessibleInterface*> all;
  for (TDormantInterface* i = TDormantInterface::first; i; i = i->Next()) all.push_back(i);
  for (QAccessibleInterface* iface : all) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  for (const auto& hook : ListenHooks()) hook();
}

void WhenAssistiveTechnologyListens(std::function<void()> f) {
  dormantaccessibility_cpp::ListenHooks().push_back(std::move(f));
}

bool AssistiveTechnologyListening() { return dormantaccessibility_cpp::Listening; }

bool IsDormantAccessibleInterface(const QAccessibleInterface* iface) {
  return dynamic_cast<const dormantaccessibility_cpp::TDormantInterface*>(iface) != nullptr;
}

int DormantAccessibleInterfaceCount() { return dormantaccessibility_cpp::TDormantInterface::count; }

}  // namespace ovix::shell
