// Transfers that keep part of the destination: alpha blending and transparent copies. Both
// stretch by taking the source pixel under each destination pixel's centre.
#include <windows.h>

#include <algorithm>

#include "clip.h"
#include "pixels.h"

using namespace winplat::gdi;

namespace {

// Bounds each side at 2^28, so (2i + 1) * s in Nearest stays below 2^57.
constexpr int64_t kLargest = int64_t{1} << 28;

// The source pixel under the centre of destination pixel i of a run of d covering s from start.
LONG Nearest(LONG start, LONG s, LONG d, LONG i) {
    // Halving by working in doubled units: s 4 and d 2 map i 0 to start + 1 and i 1 to start + 3.
    return start + static_cast<LONG>(((2 * int64_t{i} + 1) * s) / (2 * int64_t{d}));
}

bool Ordered(const RECTL* r) {
    // Refuses empty, mirrored or oversized rectangles, with last error ERROR_INVALID_PARAMETER.
    return r && r->left < r->right && r->top < r->bottom &&
           int64_t{r->right} - r->left < kLargest && int64_t{r->bottom} - r->top < kLargest;
}

// Calls fn(x, y, sx, sy, d) for each destination pixel inside the clip whose source pixel lies
// in the source bitmap.
template <class Fn>
BOOL ForEachMapped(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* pco, RECTL* prclDst, RECTL* prclSrc,
                   Fn fn) {
    if (!IsDrawable(dst) || !IsReadable(src) || !Ordered(prclDst) || !Ordered(prclSrc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECTL &d = *prclDst, &s = *prclSrc;
    LONG dw = d.right - d.left, dh = d.bottom - d.top;
    LONG sw = s.right - s.left, sh = s.bottom - s.top;
    ClipList clip(*dst, pco, d);
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y) {
            LONG sy = Nearest(s.top, sh, dh, y - d.top);
            // Rows or columns whose source falls outside the bitmap leave the destination
            // unchanged.
            if (sy < 0 || sy >= src->sizlBitmap.cy) continue;
            // The destination is written three bytes a pixel.
            BYTE* out = Row(*dst, y) + 3 * static_cast<ptrdiff_t>(r.left);
            for (LONG x = r.left; x < r.right; ++x, out += 3) {
                LONG sx = Nearest(s.left, sw, dw, x - d.left);
                if (sx >= 0 && sx < src->sizlBitmap.cx) fn(out, sx, sy);
            }
        }
    return TRUE;
}

uint32_t Translate(XLATEOBJ* pxlo, uint32_t raw) {
    // Keeps the low 24 bits of the translated colour.
    return XLATEOBJ_iXlate(pxlo, raw) & 0xFFFFFF;
}

}  // namespace

WINPLAT_API BOOL APIENTRY EngAlphaBlend(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                        XLATEOBJ* pxlo, RECTL* prclDest, RECTL* prclSrc,
                                        BLENDOBJ* pBlendObj) {
    // Only AC_SRC_OVER is accepted.
    if (!pBlendObj || pBlendObj->BlendFunction.BlendOp != AC_SRC_OVER) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BLENDFUNCTION& f = pBlendObj->BlendFunction;
    // Per-pixel alpha is used only for a 32-bit source with AC_SRC_ALPHA; otherwise the constant
    // alone blends.
    bool perPixel = (f.AlphaFormat & AC_SRC_ALPHA) && psoSrc && psoSrc->iBitmapFormat == BMF_32BPP;
    uint32_t constant = f.SourceConstantAlpha;
    return ForEachMapped(psoDest, psoSrc, pco, prclDest, prclSrc, [&](BYTE* out, LONG sx, LONG sy) {
        uint32_t raw = ReadPixel(*psoSrc, sx, sy);
        uint32_t color = Translate(pxlo, raw);
        uint32_t result = 0;
        for (int k = 0; k < 3; ++k) {
            uint32_t s = (color >> (8 * k)) & 0xFF, d = out[k], v;
            if (perPixel) {  // premultiplied source
                // The pixel's alpha is scaled by the constant, and the premultiplied colour only
                // by the constant: alpha 128, constant 255, s 100 and d 200 give 100 + 100 = 200.
                uint32_t a = ((raw >> 24) * constant + 127) / 255;
                v = (s * constant + 127) / 255 + (d * (255 - a) + 127) / 255;
            } else {
                // Constant 128 with s 255 and d 0 gives (32640 + 127) / 255 = 128.
                v = (s * constant + d * (255 - constant) + 127) / 255;
            }
            // Clamped because a premultiplied colour plus the kept destination can exceed 255.
            result |= std::min<uint32_t>(v, 255) << (8 * k);
        }
        Put24(out, result);
    });
}

WINPLAT_API BOOL APIENTRY EngTransparentBlt(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                            XLATEOBJ* pxlo, RECTL* prclDst, RECTL* prclSrc,
                                            ULONG iTransColor, ULONG ulReserved) {
    bool wide = psoSrc && psoSrc->iBitmapFormat == BMF_32BPP;
    return ForEachMapped(psoDst, psoSrc, pco, prclDst, prclSrc, [&](BYTE* out, LONG sx, LONG sy) {
        uint32_t raw = ReadPixel(*psoSrc, sx, sy);
        // The transparent colour is compared with the raw source value before translation; a
        // 32-bit source ignores its top byte on both sides.
        if ((wide ? raw & 0xFFFFFF : raw) == (wide ? iTransColor & 0xFFFFFF : iTransColor)) return;
        Put24(out, Translate(pxlo, raw));
    });
}
