#pragma once
// What the program tells the tax office about the machine it runs on: filled by the
// about box at start-up, read by the lodgment request's system-information text.
#include <cstdint>
#include <string>

namespace ovix {

// Operating system version as "major.minor.build"; empty until the about box ran.
extern std::string WindowsVersionText;
// Total physical memory in kilobytes, as a decimal number; empty until the about box ran.
extern std::string PhysicalMemoryText;
// The one reset of the two texts above (at the end of the run).
void ResetSystemInfoTexts();

struct TSystemVersion {
  bool known = false;
  int major = 0;
  int minor = 0;
  int build = 0;
  std::string name;  // the operating system's own name, e.g. "Debian GNU/Linux 12 (bookworm)"
};

// Splits a kernel release such as "6.1.0-18-amd64" into its three leading numbers;
// known is false when the text does not start with a number.
TSystemVersion ParseKernelRelease(const std::string& release);

// The running system's version (kernel release) and name; a failure leaves it unknown.
TSystemVersion ReadSystemVersion();
// Total physical memory in bytes; 0 when it cannot be read.
std::uint64_t ReadPhysicalMemory();

}  // namespace ovix
