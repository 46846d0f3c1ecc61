#include "PlaneAverages.h"

#include <cstddef>

namespace ipxv20p {

void AveragePlanes(const uint8_t* planes, uint16_t width, uint16_t height, uint8_t* out) {
    const size_t size = static_cast<size_t>(width) * height;
    for (int k = 0; k < 3; ++k) {
        if (size == 0) {
            out[k] = 0;
            continue;
        }
        // 64-bit, so that planes of any size supported here sum exactly.
        uint64_t sum = 0;
        const uint8_t* plane = planes + k * size;
        for (size_t i = 0; i < size; ++i) sum += plane[i];
        out[k] = static_cast<uint8_t>(sum / size);
    }
}

}  // namespace ipxv20p
