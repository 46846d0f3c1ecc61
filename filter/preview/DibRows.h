// Rows of a 24-bit device-independent bitmap (bottom row first, blue, green, red, each row
// padded to 4 bytes) to and from the top-down red, green, blue rows that the pixel operations
// work on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace filter {

constexpr size_t DibStride(int32_t width) {
    return (3 * static_cast<size_t>(width) + 3) & ~size_t{3};
}

// `rows` rows of `width` pixels from a bitmap at `dib` into `rgb` (3 x width bytes a row).
void DibToRgb(const uint8_t* dib, int32_t width, int32_t rows, uint8_t* rgb);
// The other way; the padding bytes are set to 0.
void RgbToDib(const uint8_t* rgb, int32_t width, int32_t rows, uint8_t* dib);

}  // namespace filter
