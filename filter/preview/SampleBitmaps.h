// The built-in sample pictures, read from the module's bitmap resources: 158, the sample, and
// 162, the sample without its top two rows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "AreaPicture.h"

namespace filter {

// A 24-bit bitmap resource of the instance as stored, or nullopt when it is missing or is not
// a whole 24-bit bitmap.
std::optional<AreaPicture> BitmapResource(HINSTANCE instance, WORD id);

// A top-down red, green, blue picture.
struct RgbPicture {
    std::vector<uint8_t> pixels;
    int32_t width;
    int32_t height;
};
// The sample picture 158 as red, green, blue rows, or nullopt as above.
std::optional<RgbPicture> SamplePicture(HINSTANCE instance);

}  // namespace filter
