// Items D6 and D14 as an employee without a low-value pool or a project pool answers them.
#include <stdexcept>
#include <string>

#include "screens/walk/WalkStretches.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkdepreciationpools_cpp {

void Expect(const InterviewDriver& d, int screen) {
  if (d.Section() * 100 + d.SubScreen() != screen) {
    throw std::runtime_error("the walk expected screen " + std::to_string(screen) + ", not " +
                             std::to_string(d.Section() * 100 + d.SubScreen()));
  }
}

}  // namespace walkdepreciationpools_cpp

void WalkLowValuePool(InterviewDriver& d) {
  using walkdepreciationpools_cpp::Expect;
  Expect(d, 4101);
  d.No();
  Expect(d, 4201);
}

void WalkProjectPool(InterviewDriver& d) {
  using walkdepreciationpools_cpp::Expect;
  Expect(d, 4901);
  d.No();
  Expect(d, 5001);
}

}  // namespace ovix::testing
