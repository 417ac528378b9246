// Items D6 and D14 as an employee without a low-value pool or a project pool answers them.
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkLowValuePool(InterviewDriver& d) {
  ExpectWalkScreen(d, 4101);
  d.No();
  ExpectWalkScreen(d, 4201);
}

void WalkProjectPool(InterviewDriver& d) {
  ExpectWalkScreen(d, 4901);
  d.No();
  ExpectWalkScreen(d, 5001);
}

}  // namespace ovix::testing
