// Little CMS's conversion of a float of 0..1, times 65535, to 16 bits.
#pragma once

#include <cstdint>
#include <cstring>

namespace colormatch {

// d + 0.5 rounded to the nearest 1/65536 by adding 1.5 x 2^36 (an ulp of 2^-16) and then
// truncated, as Little CMS rounds it; 0 and 65535 beyond.
inline uint16_t QuickSaturateWord(double d) {
    d += 0.5;
    if (d <= 0) return 0;
    if (d >= 65535.0) return 0xFFFF;
    const double fixed = (d - 32767.0) + 68719476736.0 * 1.5;
    uint64_t bits;
    std::memcpy(&bits, &fixed, sizeof bits);
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return static_cast<uint16_t>(static_cast<uint16_t>(low >> 16) + 32767);
}

}  // namespace colormatch
