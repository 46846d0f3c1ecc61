// Brushes as the engine draws them: a solid colour, or a pattern bitmap that the engine realised
// (BRUSHOBJ.iSolidColor 0xFFFFFFFF), laid from the brush origin.
#pragma once

#include <winddi.h>

#include <cstdint>
#include <vector>

namespace winplat::gdi {

class BrushSource {
  public:
    // False when the brush is neither solid nor a pattern the engine knows.
    bool Load(const BRUSHOBJ* pbo, const POINTL* origin);
    bool Solid() const { return pattern_.empty(); }
    uint32_t At(LONG x, LONG y) const {
        if (pattern_.empty()) return solid_;
        LONG px = (x - origin_.x) % width_, py = (y - origin_.y) % height_;
        if (px < 0) px += width_;
        if (py < 0) py += height_;
        return pattern_[static_cast<size_t>(py) * width_ + px];
    }

  private:
    uint32_t solid_ = 0;
    std::vector<uint32_t> pattern_;
    LONG width_ = 1, height_ = 1;
    POINTL origin_{0, 0};
};

// A pattern brush of the engine: width x height colour values (0x00bbggrr), top row first.
// The returned object lives until DeletePatternBrush.
BRUSHOBJ* CreatePatternBrush(LONG width, LONG height, const uint32_t* colors);
void DeletePatternBrush(BRUSHOBJ* pbo);

}  // namespace winplat::gdi
