/*
 * Waits for a library call in two stages: a short wait with no window, then a modal dialog whose
 * own event loop runs until something closes it. A timer tick, the call's return handler and the
 * Cancel button each end that loop with a result code, and the code becomes the ServerWaitEnd the
 * caller gets. One clock, started before the first stage, drives both the bar and the time-out.
 */
#include "lodgment/qt/QtServerWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/QtText.h"
#include "store/MessageBoxes.h"

namespace ovix::qt {

ServerWaitEnd WaitForServerInWindow(ServerCallWait& call, std::chrono::milliseconds limit, QWidget* parent) {
  QElapsedTimer waited;
  waited.start();
  // The quiet wait never exceeds the limit. With a limit of 200 ms it lasts 200 ms and the next
  // line reports the time-out; with 60,000 ms it lasts 300 ms and the dialog takes over.
  if (call.WaitFor(std::min(limit, QuietServerWait))) return ServerWaitEnd::Returned;
  if (limit <= QuietServerWait) return ServerWaitEnd::TimedOut;

  QDialog dialog(parent);
  dialog.setObjectName("ServerWaitDialog");
  dialog.setWindowTitle(QString::fromLatin1(AppTitle));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setMinimumWidth(420);
  auto* layout = new QVBoxLayout(&dialog);
  // For Fiscora's answer, or for the library itself while it starts.
  auto* text = new QLabel(platform::qt::ToQt(call.WaitText()), &dialog);
  text->setWordWrap(true);
  text->setObjectName("ServerWaitText");
  layout->addWidget(text);
  const auto limitSeconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
  auto* bar = new QProgressBar(&dialog);
  bar->setObjectName("ServerWaitProgress");
  // A limit below one second casts to 0, and a range of 0 to 0 would turn the bar into a busy
  // indicator, hence at least 1.
  bar->setRange(0, std::max(1, limitSeconds));
  bar->setFormat(QStringLiteral("%v of %m seconds"));
  bar->setAccessibleName(QStringLiteral("Seconds waited"));
  // Seconds, not a share of the step: a reader hears no progress from them (the lodgment's
  // own progress stands behind the window), only what the bar shows, on request.
  bar->setProperty(TimeWaitedProperty, true);
  bar->setValue(0);
  layout->addWidget(bar);
  auto* note = new QLabel(QStringLiteral("Press Cancel to stop waiting. Nothing in your return changes."), &dialog);
  note->setObjectName("ServerWaitNote");
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName("btnServerWaitCancel");
  layout->addWidget(cancel, 0, Qt::AlignRight);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  // Cancel, Esc and the close box all end in reject(), so Rejected stands for Stopped; TimedOut
  // takes a value apart from Qt's own 0 and 1.
  enum { Stopped = QDialog::Rejected, Returned = QDialog::Accepted, TimedOut = 2 };
  QTimer tick(&dialog);
  tick.setInterval(200);
  QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
    const qint64 ms = waited.elapsed();
    // Whole seconds, capped at the bar's end: 2,450 ms shows 2.
    bar->setValue(static_cast<int>(std::min<qint64>(ms / 1000, bar->maximum())));
    // The limit includes the quiet wait. It is tested once per tick, so the window can close about
    // 200 ms late.
    if (ms >= limit.count()) dialog.done(TimedOut);
  });
  tick.start();
  // The library's thread only posts; the wait forgets it before the window goes.
  auto* waker = new QObject(&dialog);
  call.OnReturn([waker, &dialog] {
    // Queued, so done() runs in the window's thread. The waker is the dialog's child: a call still
    // in the queue is dropped when it is destroyed.
    QMetaObject::invokeMethod(waker, [&dialog] { dialog.done(Returned); }, Qt::QueuedConnection);
  });
  // Lies over any cursor already set, so that the mouse looks usable for Cancel; the restore takes
  // off just this one.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = dialog.exec();
  QApplication::restoreOverrideCursor();
  call.OnReturn(nullptr);
  switch (result) {
    case Returned: return ServerWaitEnd::Returned;
    case TimedOut: return ServerWaitEnd::TimedOut;
    default: return ServerWaitEnd::Stopped;
  }
}

}  // namespace ovix::qt
