#pragma once
// The texts of the check messages (errors "V", warnings "W", advisory notes "TE"),
// looked up by their number when a check reports. Texts are Windows-1252.
#include <string>

namespace ovix {

// The text of message `id`; empty when there is none.
std::string LoadCheckMessage(int id);
// How many messages the catalogue holds.
int CheckMessageCount();
// The id of message `index` (0 .. count - 1), in ascending order of ids.
int CheckMessageIdAt(int index);

}  // namespace ovix
