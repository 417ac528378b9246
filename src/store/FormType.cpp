#include "store/FormType.h"

namespace ovix {

std::uint8_t FormType = 1;

}  // namespace ovix
