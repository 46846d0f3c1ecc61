/*
 * Builds the coring table per panel; with threshold 3, differences -2 to 2 are negated and so
 * smooth instead of sharpen.
 */
#include "Sharpening.h"

namespace ipxv20p {

void CoringTable::Build(uint16_t threshold) {
    const uint32_t limit = static_cast<uint32_t>(threshold) * threshold;
    for (int i = -kBias; i < kBias; ++i) {
        const bool smooth = static_cast<uint32_t>(i * i) < limit;
        table_[i + kBias] = static_cast<int16_t>(smooth ? -i : i);
    }
}

}  // namespace ipxv20p
