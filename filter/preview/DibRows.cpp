/*
 * Converts between bottom-up, padded blue-green-red bitmap rows and top-down, packed
 * red-green-blue rows. Both directions reverse the row order and use one helper to exchange the
 * first and third byte of each pixel.
 */
#include "DibRows.h"

#include <cstring>

namespace filter {
namespace {

// Copies one row of pixels, exchanging bytes 0 and 2 of each.
void SwapCopy(const uint8_t* from, size_t rowBytes, uint8_t* to) {
    for (size_t p = 0; p < rowBytes; p += 3) {
        to[p] = from[p + 2];
        to[p + 1] = from[p + 1];
        to[p + 2] = from[p];
    }
}

}  // namespace

void DibToRgb(const uint8_t* dib, int32_t width, int32_t rows, uint8_t* rgb) {
    const size_t stride = DibStride(width);
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    // Output row i comes from stored row rows - 1 - i, so with 90 rows stored row 89 becomes row
    // 0. Padding bytes are skipped.
    for (int32_t i = 0; i < rows; ++i)
        SwapCopy(dib + static_cast<size_t>(rows - 1 - i) * stride, rowBytes, rgb + i * rowBytes);
}

void RgbToDib(const uint8_t* rgb, int32_t width, int32_t rows, uint8_t* dib) {
    const size_t stride = DibStride(width);
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t* to = dib + static_cast<size_t>(r) * stride;
        SwapCopy(rgb + static_cast<size_t>(rows - 1 - r) * rowBytes, rowBytes, to);
        // The padding is zeroed so every bitmap byte is defined. Width 121 gives 363 bytes a row
        // and a stride of 364, so one zero byte.
        std::memset(to + rowBytes, 0, stride - rowBytes);
    }
}

}  // namespace filter
