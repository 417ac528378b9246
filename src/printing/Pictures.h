#pragma once
// The pictures the layouts name: our own monochrome drawings.
#include <string_view>

#include "printing/Canvas.h"

namespace ovix {

// The picture of that name (letter case ignored), or nullptr.
const MonoPicture* FindPicture(std::string_view name);

}  // namespace ovix
