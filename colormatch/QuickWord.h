// Little CMS's conversions between floats of 0..1 and 16 bits.
#pragma once

#include <cstdint>
#include <cstring>

namespace colormatch {

// d + 0.5 rounded to the nearest 1/65536 by adding 1.5 x 2^36 (an ulp of 2^-16) and then
// truncated, as Little CMS rounds it; 0 and 65535 beyond, which the rounding of 0 and 65535
// gives too, so that the ends are taken without a branch.
inline uint16_t QuickSaturateWord(double d) {
    d += 0.5;
    d = d <= 0 ? 0.0 : d;
    d = d >= 65535.0 ? 65535.0 : d;
    const double fixed = (d - 32767.0) + 68719476736.0 * 1.5;
    uint64_t bits;
    std::memcpy(&bits, &fixed, sizeof bits);
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return static_cast<uint16_t>(static_cast<uint16_t>(low >> 16) + 32767);
}

// v / 65535.0f, as Little CMS converts 16 bits to a float, taken as one multiplication in double
// precision rounded once to float: the same float for every v.
inline float FromWord(uint16_t v) {
    return static_cast<float>(v * (1.0 / 65535.0));
}

}  // namespace colormatch
