// The walk over the pixels of one row that every row operation shares.
#pragma once

#include <algorithm>
#include <cstdint>

namespace filter {

// Calls `visit` with a pointer to each whole 3-byte pixel of the row. The count is 32-bit, so a
// row longer than 65,535 bytes is processed whole.
template <typename Visit>
void ForEachPixel(int32_t rowBytes, uint8_t* row, Visit visit) {
    for (int32_t offset = 0; offset + 3 <= rowBytes; offset += 3) visit(row + offset);
}

inline uint8_t ClampToByte(int64_t value) {
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// Limits a value that indexes one of the 41-entry tables of -20..20.
inline int32_t ClampToStep(int32_t value) {
    return std::clamp(value, -20, 20);
}

}  // namespace filter
