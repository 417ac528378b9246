#pragma once
// The edition and form type of the return this program prepares.
#include <cstdint>

namespace ovix {

// 1: the individual return. Nothing changes it at run time; the branches for other
// values serve the program's other editions.
extern std::uint8_t FormType;

}  // namespace ovix
