#pragma once
// The seam to the time of day, so that tests run on a fixed date.
#include <cstdint>

namespace ovix::platform {

// A moment as days since 30/12/1899 with the time of day as the fraction.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  // Milliseconds from an arbitrary start, for timing.
  virtual std::uint64_t TickCount() const = 0;
};

Clock& clock();
void InstallClock(Clock* impl);

// The serial day number of today (whole days since 30/12/1899).
int Today();

}  // namespace ovix::platform
