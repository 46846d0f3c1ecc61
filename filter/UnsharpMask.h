// The unsharp mask engine: sharpens 3-byte pixels in place, only where a byte differs from a
// neighbour of the same channel by more than the threshold.
#pragma once

#include <cstdint>

namespace filter {

// The widest line the engine takes, in pixels.
inline constexpr int32_t kUnsharpMaxWidth = 4094;

// Sharpens `height` rows of 3 x `width` bytes at `image` with `amount` in percent. A width
// outside 1..kUnsharpMaxWidth or a height below 1 leaves the image as it is.
void UnsharpMask(uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t amount);

}  // namespace filter
