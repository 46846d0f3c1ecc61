// Whether a path names a profile that the colour matching library opens and whose colour space
// is RGB: the test of both dialogs, which agrees with the page pass's colour world on "RGB".
#pragma once

#include <cstdint>

#include "LibraryBinding.h"

namespace filter {

// 1 for an RGB profile, 0 for an empty path (no library call), a profile that does not open,
// or one of another colour space; an opened profile is closed again.
int32_t IsRgbProfile(const char* path, const ColorMatchBinding& library);

}  // namespace filter
