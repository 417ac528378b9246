/*
 * Defines the shared interview position, which starts at 0/0 with no history.
 */
#include "store/InterviewState.h"

namespace ovix {

int InterviewSection = 0;
int InterviewSubScreen = 0;
std::vector<int> ScreenHistory;

void ResetInterviewState() {
  InterviewSection = 0;
  InterviewSubScreen = 0;
  ScreenHistory.clear();
}

}  // namespace ovix
