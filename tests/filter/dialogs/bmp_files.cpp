/*
 * Builds 24-bit BMP test files and the top-down RGB rows a reader should get from them. MakeBmp
 * fills padded blue, green, red rows from a per-pixel colour, bottom-up unless the height is
 * negative. It can cut or extend the pixel data, then writes a header whose offset, size and bit
 * count fields the shape may set to wrong values. RgbRows gives the same colours unpadded, in red,
 * green, blue order.
 */
#include "bmp_files.h"

#include <algorithm>
#include <cstdlib>

namespace filter_test {
namespace {

// Little-endian, as BMP fields are; only the low 16 bits of v are kept.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

}  // namespace

Rgb PlaceColour(int32_t x, int32_t y) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
            static_cast<uint8_t>((x >> 8) << 4 | (y >> 8))};
}

std::vector<uint8_t> MakeBmp(const BmpShape& shape, const PixelColour& colour) {
    const int32_t rows = std::abs(shape.height);
    // Rows are padded to a multiple of four bytes: width 120 gives 360, and width 5 gives 16.
    const size_t stride = (3 * static_cast<size_t>(shape.width) + 3) & ~size_t{3};
    std::vector<uint8_t> pixels(stride * rows, shape.padding);
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = shape.height > 0 ? rows - 1 - r : r;  // bottom-up unless negative
        for (int32_t x = 0; x < shape.width; ++x) {
            const Rgb c = colour(x, y);
            uint8_t* p = pixels.data() + r * stride + 3 * x;
            p[0] = c[2];
            p[1] = c[1];
            p[2] = c[0];
        }
    }
    // A smaller dataBytes cuts the pixel data short; a larger one appends zero bytes.
    if (shape.dataBytes >= 0) pixels.resize(static_cast<size_t>(shape.dataBytes));
    // The header is at least 54 bytes even when pixelOffset is smaller, so a small offset field
    // points inside the header.
    std::vector<uint8_t> file(std::max<size_t>(shape.pixelOffset, 54), 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, shape.pixelOffset);
    // The header size is 40; compression and the later fields stay zero.
    Put32(file, 14, 40);
    Put32(file, 18, static_cast<uint32_t>(shape.width));
    Put32(file, 22, static_cast<uint32_t>(shape.height));
    Put16(file, 26, 1);
    Put16(file, 28, shape.bitCount);
    file.insert(file.end(), pixels.begin(), pixels.end());
    // The size field is written last because it depends on the final length, unless the shape
    // gives its own value.
    const uint32_t size = shape.fileSizeField >= 0 ? static_cast<uint32_t>(shape.fileSizeField)
                                                   : static_cast<uint32_t>(file.size());
    if (file.size() >= 6) Put32(file, 2, size);
    return file;
}

std::vector<uint8_t> RgbRows(int32_t width, int32_t height, const PixelColour& colour) {
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            rows.insert(rows.end(), c.begin(), c.end());
        }
    return rows;
}

}  // namespace filter_test
