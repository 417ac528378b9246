#pragma once
// The wait for the secure-communication library in the window. The window stays alive
// while the library works on its own thread: after a short moment without an answer a
// modal window shows how long the program has waited, of how long it will wait, with a
// Cancel button that stops the wait.
#include <chrono>

#include "lodgment/ServerCommunication.h"

class QWidget;

namespace ovix::qt {

// A progress bar that counts the time waited (the wait for an answer from outside), not a step
// done: to assistive technology a text of what it shows, whose changes tell no progress. Set
// before the bar is shown.
inline constexpr const char* TimeWaitedProperty = "ovixTimeWaited";

// How long the program waits for an answer before it shows the wait window.
inline constexpr std::chrono::milliseconds QuietServerWait{300};

// Waits for the library to return, at most `limit`: Returned, Stopped (Cancel, Esc or
// the window's close box) or TimedOut.
ServerWaitEnd WaitForServerInWindow(ServerCallWait& call, std::chrono::milliseconds limit, QWidget* parent);

}  // namespace ovix::qt
