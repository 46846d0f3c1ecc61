// Text: the opaque box, the glyph masks (1 bit a pixel, rows padded to whole bytes) painted with
// the foreground brush at each character origin, and the extra rectangles (underlines and
// strike-outs, a list ending with an empty rectangle).
#include <windows.h>

#include <algorithm>

#include "paint.h"
#include "pixels.h"

using namespace winplat::gdi;

namespace {

void DrawGlyph(const Painter& painter, const ClipList& clip, const GLYPHPOS& gp) {
    if (!gp.pgdf || !gp.pgdf->pgb) return;
    const GLYPHBITS& gb = *gp.pgdf->pgb;
    // In 64 bits: a glyph origin far off the surface must not wrap onto it.
    int64_t left = int64_t{gp.ptl.x} + gb.ptlOrigin.x, top = int64_t{gp.ptl.y} + gb.ptlOrigin.y;
    LONG rowBytes = (gb.sizlBitmap.cx + 7) / 8;
    RECTL e = clip.Extent();
    for (LONG row = 0; row < gb.sizlBitmap.cy; ++row) {
        int64_t y = top + row;
        if (y < e.top || y >= e.bottom) continue;
        const BYTE* bits = gb.aj + static_cast<ptrdiff_t>(row) * rowBytes;
        for (LONG col = 0; col < gb.sizlBitmap.cx; ++col) {
            if (!((bits[col >> 3] >> (7 - (col & 7))) & 1)) continue;
            // runs of set bits are painted at once
            LONG end = col + 1;
            while (end < gb.sizlBitmap.cx && ((bits[end >> 3] >> (7 - (end & 7))) & 1)) ++end;
            int64_t from = std::max<int64_t>(left + col, e.left);
            int64_t to = std::min<int64_t>(left + end, e.right);
            if (from < to)
                painter.Run(clip, static_cast<LONG>(y), static_cast<LONG>(from),
                            static_cast<LONG>(to));
            col = end;
        }
    }
}

}  // namespace

WINPLAT_API VOID APIENTRY STROBJ_vEnumStart(STROBJ* pstro) {}

WINPLAT_API BOOL APIENTRY STROBJ_bEnum(STROBJ* pstro, ULONG* pc, PGLYPHPOS* ppgpos) {
    if (pc) *pc = pstro && pstro->pgp ? pstro->cGlyphs : 0;
    if (ppgpos) *ppgpos = pstro ? pstro->pgp : nullptr;
    return FALSE;  // every glyph comes in the one batch
}

WINPLAT_API BOOL APIENTRY EngTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                     RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                     BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix) {
    if (!IsDrawable(pso) || !pstro) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECTL all{0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy};
    if (prclOpaque) {
        Painter opaque;
        if (!opaque.Init(pso, pboOpaque, pptlOrg, R2_COPYPEN)) return FALSE;
        ClipList clip(*pso, pco, *prclOpaque);
        for (const RECTL& r : clip.Rects())
            for (LONG y = r.top; y < r.bottom; ++y) opaque.Run(clip, y, r.left, r.right);
    }
    Painter fore;
    if (!fore.Init(pso, pboFore, pptlOrg, mix & 0xFF)) return FALSE;
    ClipList clip(*pso, pco, all);
    if (clip.Empty()) return TRUE;
    if (pstro->pgp)
        for (ULONG i = 0; i < pstro->cGlyphs; ++i) DrawGlyph(fore, clip, pstro->pgp[i]);
    for (const RECTL* r = prclExtra;
         r && !(r->left == 0 && r->top == 0 && r->right == 0 && r->bottom == 0); ++r) {
        ClipList piece(*pso, pco, *r);
        for (const RECTL& p : piece.Rects())
            for (LONG y = p.top; y < p.bottom; ++y) fore.Run(piece, y, p.left, p.right);
    }
    return TRUE;
}
