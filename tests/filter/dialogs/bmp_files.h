// BMP files for the sample picture's reader: 24-bit bottom-up files built from a colour per
// pixel, with the header fields a test wants to break.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace filter_test {

using Rgb = std::array<uint8_t, 3>;
using PixelColour = std::function<Rgb(int32_t x, int32_t y)>;  // y = 0 is the top row

// A colour that tells a pixel's place: red and green the low bytes of x and y, blue their
// high bits.
Rgb PlaceColour(int32_t x, int32_t y);

struct BmpShape {
    int32_t width = 120;
    int32_t height = 90;  // stored as given: negative for a top-down file
    uint16_t bitCount = 24;
    uint32_t pixelOffset = 54;   // the field; pixels are stored after at least 54 bytes
    int64_t fileSizeField = -1;  // -1: the true size
    uint8_t padding = 0;         // the value of the rows' padding bytes
    int64_t dataBytes = -1;      // pixel bytes actually stored; -1: all of them
};

std::vector<uint8_t> MakeBmp(const BmpShape& shape, const PixelColour& colour = PlaceColour);

// The top-down red, green, blue rows the reader should make of such a file.
std::vector<uint8_t> RgbRows(int32_t width, int32_t height,
                             const PixelColour& colour = PlaceColour);

}  // namespace filter_test
