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

// A row of `n` 24-bit pixels copied with their first and third bytes exchanged: one 32-bit
// load and one 32-bit store a pixel, each store's fourth byte rewritten by the next pixel's, and
// the last pixel copied on its own so that nothing beyond either row is touched.
inline void CopySwappedRow(BYTE* out, const BYTE* in, size_t n) {
    if (n == 0) return;
    for (size_t i = 0; i + 1 < n; ++i, out += 3, in += 3) {
        uint32_t v;
        std::memcpy(&v, in, sizeof v);
        v = __builtin_bswap32(v) >> 8;
        std::memcpy(out, &v, sizeof v);
    }
    Put24(out, SwapRedAndBlue(Get24(in)));
}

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
