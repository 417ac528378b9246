#pragma once
// Whether a debugger is attached to the program. The developer tools offer more with one
// attached (the internals window, developer copies of the page layouts).
#include <optional>

namespace ovix::platform {

// True while a tracer (a debugger) is attached to the process.
bool DebuggerAttached();
// Tests decide the answer; nullopt asks the system again.
void SetDebuggerAttached(std::optional<bool> attached);

}  // namespace ovix::platform
