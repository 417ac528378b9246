#pragma once
// The interview position that the return file saves and restores: the section and
// sub-screen of the screen shown (screen id = section x 100 + sub-screen) and the ids of
// the screens shown before it, oldest first, for the Prev button.
#include <vector>

namespace ovix {

extern int InterviewSection;
extern int InterviewSubScreen;
extern std::vector<int> ScreenHistory;

// Position 0/0 and an empty history (a new return, or before a file is read).
void ResetInterviewState();

}  // namespace ovix
