// The colour world's output bytes: a float result of Little CMS, or a 16-bit output of a last
// table whose float Little CMS would make of it, as the 8-bit sample written.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace colormatch {

// Out-of-range results (Little CMS floats are unbounded) are clamped; NaN counts as 0; the
// sample is trunc(v x 255 + 0.5).
inline uint8_t ToSample(float value) {
    if (!(value > 0.0f)) return 0;
    if (value > 1.0f) value = 1.0f;
    return static_cast<uint8_t>(std::trunc(static_cast<double>(value) * 255.0 + 0.5));
}

// ToSample of the float v / 65535 as Little CMS makes it (FromWord), without the float: that is
// trunc(v / 257 + 0.5) but for the float's rounding, less than 2^-16, while v / 257 + 0.5 lies
// at least 1/514 from every integer; and trunc((v + 128.5) / 257) is (v + 128) / 257, since no
// integer v puts a multiple of 257 between v + 128 and v + 128.5.
inline uint8_t SampleOfWord(uint16_t v) {
    return static_cast<uint8_t>((uint32_t{v} + 128) / 257);
}

// The first four of `count` output samples as bytes, sample k in bits 8k..8k+7.
inline uint32_t PackedSamples(const float* samples, size_t count) {
    uint32_t packed = 0;
    for (size_t k = 0; k < count && k < 4; ++k) packed |= uint32_t{ToSample(samples[k])} << 8 * k;
    return packed;
}

}  // namespace colormatch
