// Where the 8-bit samples of consecutive pixels lie in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace colormatch {

// Sample k of pixel i is at sample[k][i * stride]: interleaved pixels have one base per sample
// and the pixel size as stride, planes have one base per plane and stride 1.
struct SampleRun {
    uint8_t* sample[4];
    size_t stride;
    int count;  // 3 or 4 samples per pixel
};

// Pixels packed back to back, with 4 samples when components is 4 and 3 otherwise.
inline SampleRun InterleavedRun(uint8_t* data, int32_t components) {
    int count = components == 4 ? 4 : 3;
    return {{data, data + 1, data + 2, data + 3}, static_cast<size_t>(count), count};
}

// One plane per sample, with 4 planes when components is 4 and 3 otherwise.
inline SampleRun PlanarRun(uint8_t* const (&planes)[4], int32_t components) {
    return {{planes[0], planes[1], planes[2], planes[3]}, 1, components == 4 ? 4 : 3};
}

}  // namespace colormatch
