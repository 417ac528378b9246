#pragma once

#include <QApplication>

namespace ovix::shell {

// The program's application object. An abort (EAbort) raised inside an event's handler ends
// the operation that event started, and nothing more: whoever raised it has said why in its
// box (a save that failed, a return too large to save). Left to Qt, an exception that leaves
// an event handler ends the event loop, and with it the program and whatever was typed since
// the last save. Any other exception is left to go as before: it is a fault of the program.
// This is the last guard: the handlers of clicks and keys catch an abort where they are
// entered (AbortEndsHere), before it could unwind through the toolkit's own event handling,
// which frees nothing it holds on its way out.
class TQuietAbortApplication : public QApplication {
 public:
  TQuietAbortApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ovix::shell
