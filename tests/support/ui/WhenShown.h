#pragma once
// A window of the program as a person meets it while the test's click runs: each dialog of
// a kind that shows is acted on once (read, a button clicked), even while a nested event
// loop (a modal wait) runs.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVariant>
#include <functional>

namespace ovix::testing {

class WhenShown {
 public:
  WhenShown(std::function<bool(QWidget*)> match, std::function<void(QDialog*)> act)
      : match_(std::move(match)), act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<QDialog*>(w);
        if (!window || !window->isVisible() || !match_(window) || window->property("seenByTest").toBool()) continue;
        window->setProperty("seenByTest", true);
        ++shown;
        act_(window);
      }
    });
    timer_.start(20);
  }
  int shown = 0;

 private:
  std::function<bool(QWidget*)> match_;
  std::function<void(QDialog*)> act_;
  QTimer timer_;
};

// The wait for a library (its start, or Fiscora's answer) with its Cancel button.
inline bool IsServerWaitWindow(QWidget* w) { return w->objectName() == "ServerWaitDialog"; }

}  // namespace ovix::testing
