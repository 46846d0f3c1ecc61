// What one of the dialog's sample areas shows: a 24-bit bottom-up device-independent bitmap
// (blue, green, red, rows padded to 4 bytes), ready to be stretched into the area's 120 x 90
// pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace filter {

struct AreaPicture {
    BITMAPINFOHEADER header;  // positive height: bottom row first
    std::vector<uint8_t> bits;
};

// The picture of `height` top-down red, green, blue rows of `width` pixels without its top two
// rows, as the areas show it: width x (height - 2). Needs a height of at least 3.
AreaPicture AreaWithoutTopRows(const uint8_t* rgb, int32_t width, int32_t height);

// A packed bitmap (information header and bits) as an area's picture, unchanged.
AreaPicture AreaFromPackedDib(const BITMAPINFOHEADER& header, const uint8_t* bits);

}  // namespace filter
