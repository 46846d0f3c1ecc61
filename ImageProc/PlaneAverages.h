// The mean value of each of three image planes.
#pragma once

#include <cstdint>

namespace ipxv20p {

// planes: three planes of width x height bytes one after another; out[k] receives the mean of
// plane k, truncated, or 0 when the planes are empty.
void AveragePlanes(const uint8_t* planes, uint16_t width, uint16_t height, uint8_t* out);

}  // namespace ipxv20p
