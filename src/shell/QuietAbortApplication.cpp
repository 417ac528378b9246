#include "shell/QuietAbortApplication.h"

#include "store/MessageBoxes.h"

namespace ovix::shell {

bool TQuietAbortApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const EAbort&) {
    // The event is taken: the operation it started ends here.
    return true;
  }
}

}  // namespace ovix::shell
