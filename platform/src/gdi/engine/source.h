// Source pixels of a drawing call, translated into destination colours and read before the
// call draws, so that a source may overlap its destination.
#pragma once

#include <winddi.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "clip.h"
#include "pixels.h"

namespace winplat::gdi {

// How a colour translation treats 24-bit pixels: kept as they are, with their first and third
// bytes swapped (a program's BGR picture on the RGB device), or in some other way.
enum class ChannelOrder { Keep, Swap, Other };

inline ChannelOrder OrderOf(XLATEOBJ* pxlo) {
    if (!pxlo || (pxlo->flXlate & XO_TRIVIAL)) return ChannelOrder::Keep;
    if (pxlo->flXlate & XO_TABLE) return ChannelOrder::Other;
    ULONG probe = XLATEOBJ_iXlate(pxlo, 0x010203);
    return probe == 0x010203   ? ChannelOrder::Keep
           : probe == 0x030201 ? ChannelOrder::Swap
                               : ChannelOrder::Other;
}

// A 24-bit pixel as a destination colour, in the given channel order.
inline uint32_t Get24In(const BYTE* p, ChannelOrder order) {
    return order == ChannelOrder::Swap ? p[2] | (uint32_t{p[1]} << 8) | (uint32_t{p[0]} << 16)
                                       : Get24(p);
}

// A row of `n` 24-bit pixels copied with their first and third bytes exchanged, touching
// nothing beyond either row; the rows must not overlap.
void CopySwappedRow(BYTE* out, const BYTE* in, size_t n);

class SourceBlock {
  public:
    // Reads `area` (met with the source's bounds) of `src`.
    void Read(const SURFOBJ& src, XLATEOBJ* pxlo, RECTL area) {
        area_ = Intersect(area, {0, 0, src.sizlBitmap.cx, src.sizlBitmap.cy});
        if (IsEmpty(area_)) return;
        bool trivial = !pxlo || (pxlo->flXlate & XO_TRIVIAL);
        width_ = area_.right - area_.left;
        colors_.resize(static_cast<size_t>(width_) * (area_.bottom - area_.top));
        uint32_t* out = colors_.data();
        // 24-bit pixels that keep or swap their channels are read without a call per pixel.
        ChannelOrder order = OrderOf(pxlo);
        if (src.iBitmapFormat == BMF_24BPP && order != ChannelOrder::Other) {
            for (LONG y = area_.top; y < area_.bottom; ++y) {
                const BYTE* in = Row(src, y) + 3 * static_cast<ptrdiff_t>(area_.left);
                for (LONG x = area_.left; x < area_.right; ++x, in += 3)
                    *out++ = Get24In(in, order);
            }
            return;
        }
        for (LONG y = area_.top; y < area_.bottom; ++y)
            for (LONG x = area_.left; x < area_.right; ++x) {
                uint32_t raw = ReadPixel(src, x, y);
                *out++ = (trivial ? raw : XLATEOBJ_iXlate(pxlo, raw)) & 0xFFFFFF;
            }
    }
    bool Contains(LONG x, LONG y) const {
        return x >= area_.left && x < area_.right && y >= area_.top && y < area_.bottom;
    }
    uint32_t At(LONG x, LONG y) const { return *Cells(x, y); }
    // The colours of row `y` from column `x` on, which the block must contain.
    const uint32_t* Cells(LONG x, LONG y) const {
        return &colors_[static_cast<size_t>(y - area_.top) * width_ + (x - area_.left)];
    }

  private:
    RECTL area_{0, 0, 0, 0};
    LONG width_ = 0;
    std::vector<uint32_t> colors_;
};

// True when the surface is a 1-bit mask the engine can read.
inline bool IsMask(const SURFOBJ* so) {
    return IsReadable(so) && so->iBitmapFormat == BMF_1BPP;
}

}  // namespace winplat::gdi
