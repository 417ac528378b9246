#pragma once
// A message box of the window system as a person meets it: once it shows (over whatever
// wait the program showed before it), `act` runs on it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace ovix::testing {

// Watches for the next message box for up to `timeoutMs`; `act` runs once, on that box.
inline void WhenMessageBoxShows(std::function<void(QMessageBox*)> act, int timeoutMs = 10000) {
  auto* watch = new QTimer(qApp);
  watch->setInterval(10);
  QObject::connect(watch, &QTimer::timeout, watch, [watch, act = std::move(act), timeoutMs, waited = 0]() mutable {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    waited += watch->interval();
    if (!box && waited < timeoutMs) return;
    watch->stop();
    watch->deleteLater();
    if (box) act(box);
  });
  watch->start();
}

}  // namespace ovix::testing
