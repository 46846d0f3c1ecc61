// Area-averaging resize of interleaved 8-bit pixels: every output pixel is the mean of the
// source area it covers, partly covered source pixels weighted by their share.
#pragma once

#include <cstdint>
#include <vector>

namespace resize {

std::vector<uint8_t> AreaResize(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                                int32_t bytesPerPixel, int32_t targetWidth, int32_t targetHeight);

}  // namespace resize
