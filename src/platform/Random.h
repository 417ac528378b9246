#pragma once
// The seam to random bytes: the operating system's source in the program, a seeded
// generator in tests.
#include <cstddef>
#include <cstdint>

namespace ovix::platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual void Fill(std::uint8_t* out, std::size_t count) = 0;
};

Random& random();
void InstallRandom(Random* impl);

}  // namespace ovix::platform
