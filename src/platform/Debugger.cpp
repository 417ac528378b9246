#include "platform/Debugger.h"

#include <fstream>
#include <string>

namespace ovix::platform {

namespace debugger_cpp {
std::optional<bool> gOverride;
}  // namespace debugger_cpp

void SetDebuggerAttached(std::optional<bool> attached) { debugger_cpp::gOverride = attached; }

bool DebuggerAttached() {
  if (debugger_cpp::gOverride) return *debugger_cpp::gOverride;
  // Linux names the tracing process in the process status: "TracerPid:\t0" when none.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("TracerPid:", 0) == 0) {
      const std::size_t digit = line.find_first_of("0123456789");
      return digit != std::string::npos && std::stol(line.substr(digit)) != 0;
    }
  }
  return false;
}

}  // namespace ovix::platform
