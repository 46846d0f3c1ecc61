/*
 * Crops a picture in place to 4:3 and keeps its middle. The width over height, counted in
 * thousandths and compared with 1333, decides whether rows or columns are dropped, and the kept
 * pixels move to the start of the buffer.
 */
#include "PreviewCrop.h"

#include <cstddef>
#include <cstring>

namespace filter {

void CropToFourThree(uint8_t* pixels, uint32_t& width, uint32_t& height) {
    // The value is truncated. So 640 x 480 gives 1333 and is left alone, while 300 x 300 gives
    // 1000 and keeps 225 rows starting at row 37.
    const auto ratio = static_cast<int64_t>(static_cast<double>(width) / height * 1000);
    const size_t rowBytes = size_t{3} * width;
    if (ratio < 1333) {
        const uint32_t rows = 3 * width / 4;
        const uint32_t first = (height - rows) / 2;
        std::memmove(pixels, pixels + first * rowBytes, rows * rowBytes);
        height = rows;
    } else if (ratio > 1333) {
        const uint32_t columns = 4 * height / 3;
        const size_t first = size_t{3} * ((width - columns) / 2);
        const size_t keptBytes = size_t{3} * columns;
        // Ascending rows: each compacted row lands at or before where it was read.
        for (uint32_t y = 0; y < height; ++y)
            std::memmove(pixels + y * keptBytes, pixels + y * rowBytes + first, keptBytes);
        width = columns;
    }
}

}  // namespace filter
