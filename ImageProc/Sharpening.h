// Sharpening with coring: the differences between a pixel and its four neighbours, weighted,
// sharpen it; differences below the coring threshold in magnitude smooth it instead.
#pragma once

#include <cstdint>

namespace ipxv20p {

class CoringTable {
  public:
    // T[i] = -i when i x i < t x t (as unsigned 32-bit values), else i, for i = -256..255.
    void Build(uint16_t threshold);
    int32_t operator[](int difference) const { return table_[difference + kBias]; }

  private:
    static constexpr int kBias = 256;
    int16_t table_[2 * kBias];
};

struct SharpenWeights {
    int32_t horizontal = 0;  // kH
    int32_t vertical = 0;    // kV
};

// The energy table index of centre value c with its left, right, upper and lower neighbours:
// 0 when c is 0, else the sharpened value held to 1..255.
inline int SharpenedIndex(int c, int left, int right, int up, int down, SharpenWeights weights,
                          const CoringTable& coring) {
    if (c == 0) return 0;
    const int32_t v = c + ((weights.vertical * (coring[c - up] + coring[c - down]) +
                            weights.horizontal * (coring[c - right] + coring[c - left])) >>
                           7);
    if (v > 255) return 255;
    if (v <= 0) return 1;
    return v;
}

}  // namespace ipxv20p
