// How many samples a pixel of an ICC data colour space has.
#pragma once

#include <cstdint>

namespace colormatch {

// The sample count of the colour space signature: 1 to 15, or 0 for a named or unknown space.
int SpaceSamples(uint32_t colorSpace);

}  // namespace colormatch
