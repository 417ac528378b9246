#pragma once
// What the return file's reader asks about a return as it is saved: the return in the store
// made into a file in memory, as saving makes it, and opened as the window opens it.
#include <string>

#include "support/Fakes.h"

namespace ovix::testing {

// The first doubt the question lists (what lies between its opening and its first line
// break), "" when the return opens without one, or the whole text of any other box. The
// file is keyed with `tfnDigits`, which field 1 must give; `dialogs` answers the question.
std::string DoubtOfSavedReturn(FakeDialogs& dialogs, const std::string& tfnDigits);

}  // namespace ovix::testing
