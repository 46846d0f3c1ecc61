// Bit-block transfers: a ternary raster operation of pattern, source and destination over a
// rectangle, with an optional mask choosing between the foreground and background operations.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "brushes.h"
#include "clip.h"
#include "pixels.h"
#include "rop.h"
#include "source.h"

using namespace winplat::gdi;

namespace {

BOOL Refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The rectangle moved by (dx, dy), kept within the 32-bit range.
RECTL Offset(RECTL r, int64_t dx, int64_t dy) {
    auto move = [](LONG v, int64_t d) {
        // Clamping keeps a large offset from overflowing LONG.
        return static_cast<LONG>(std::clamp<int64_t>(v + d, INT32_MIN, INT32_MAX));
    };
    return {move(r.left, dx), move(r.top, dy), move(r.right, dx), move(r.bottom, dy)};
}

int64_t Delta(LONG a, LONG b) {
    return int64_t{a} - b;
}

}  // namespace

WINPLAT_API BOOL APIENTRY EngBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                    CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclTrg, POINTL* pptlSrc,
                                    POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4) {
    if (!IsDrawable(psoTrg) || !prclTrg) return Refuse();
    // The low byte is the foreground operation and the high byte the background one.
    BYTE fore = static_cast<BYTE>(rop4), back = static_cast<BYTE>(rop4 >> 8);
    bool needSource = UsesSource(fore) || UsesSource(back);
    bool needPattern = UsesPattern(fore) || UsesPattern(back);
    // A mask is read only when the two operations differ.
    bool needMask = fore != back;
    RECTL target = *prclTrg;
    if (needSource) {
        if (!IsReadable(psoSrc) || !pptlSrc) return Refuse();
        int64_t dx = Delta(pptlSrc->x, target.left), dy = Delta(pptlSrc->y, target.top);
        // Trims the target to pixels whose source lies in the source bitmap: source x -5 at target
        // left 0 skips the first 5 columns.
        RECTL inSource =
            Intersect(Offset(target, dx, dy), {0, 0, psoSrc->sizlBitmap.cx, psoSrc->sizlBitmap.cy});
        target = Offset(inSource, -dx, -dy);
    }
    if (needMask) {
        if (!IsMask(psoMask) || !pptlMask) return Refuse();
        // Offsets come from the untrimmed rectangle, so each pixel keeps its mask position after
        // trimming.
        int64_t dx = Delta(pptlMask->x, prclTrg->left), dy = Delta(pptlMask->y, prclTrg->top);
        RECTL inMask = Intersect(Offset(target, dx, dy),
                                 {0, 0, psoMask->sizlBitmap.cx, psoMask->sizlBitmap.cy});
        target = Offset(inMask, -dx, -dy);
    }
    BrushSource brush;
    if (needPattern && !brush.Load(pbo, pptlBrush)) return Refuse();
    ClipList clip(*psoTrg, pco, target);
    // Nothing inside the clip succeeds without drawing.
    if (clip.Empty()) return TRUE;

    SourceBlock source;
    int64_t sdx = 0, sdy = 0;
    if (needSource) {
        sdx = Delta(pptlSrc->x, prclTrg->left);
        sdy = Delta(pptlSrc->y, prclTrg->top);
        // The source is read and translated once over the clip's extent, then indexed by offset.
        source.Read(*psoSrc, pxlo, Offset(clip.Extent(), sdx, sdy));
    }
    int64_t mdx = needMask ? Delta(pptlMask->x, prclTrg->left) : 0;
    int64_t mdy = needMask ? Delta(pptlMask->y, prclTrg->top) : 0;
    for (const RECTL& r : clip.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            BYTE* d = Row(*psoTrg, y) + 3 * static_cast<ptrdiff_t>(r.left);
            for (LONG x = r.left; x < r.right; ++x, d += 3) {
                // A zero mask pixel selects the background operation.
                BYTE rop = needMask && !ReadPixel(*psoMask, static_cast<LONG>(x + mdx),
                                                  static_cast<LONG>(y + mdy))
                               ? back
                               : fore;
                uint32_t s = needSource
                                 ? source.At(static_cast<LONG>(x + sdx), static_cast<LONG>(y + sdy))
                                 : 0;
                uint32_t p = needPattern ? brush.At(x, y) : 0;
                Put24(d, Rop3(rop, p, s, Get24(d)));
            }
        }
    }
    return TRUE;
}

WINPLAT_API BOOL APIENTRY EngCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                      XLATEOBJ* pxlo, RECTL* prclDest, POINTL* pptlSrc) {
    return EngBitBlt(psoDest, psoSrc, nullptr, pco, pxlo, prclDest, pptlSrc, nullptr, nullptr,
                     nullptr, 0xCCCC);
}
