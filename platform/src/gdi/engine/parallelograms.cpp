// Parallelogram transfers: the source rectangle mapped onto the parallelogram whose corners
// pptfx gives (upper left, upper right, lower left, in 28.4 fixed point), each destination
// pixel taking the source pixel its centre maps to. A mask, when given, keeps the destination
// where its bit is 0. The colour adjustment is not applied.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "clip.h"
#include "pixels.h"
#include "source.h"

using namespace winplat::gdi;

WINPLAT_API BOOL APIENTRY EngPlgBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco,
                                    XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlBrushOrg,
                                    POINTFIX* pptfx, RECTL* prcl, POINTL* pptl, ULONG iMode) {
    if (!IsDrawable(psoTrg) || !IsReadable(psoSrc) || !pptfx || !prcl ||
        (psoMsk && (!IsMask(psoMsk) || !pptl)) || prcl->left >= prcl->right ||
        prcl->top >= prcl->bottom) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    double ax = pptfx[0].x / 16.0, ay = pptfx[0].y / 16.0;
    double ux = pptfx[1].x / 16.0 - ax, uy = pptfx[1].y / 16.0 - ay;  // along the source's rows
    double vx = pptfx[2].x / 16.0 - ax, vy = pptfx[2].y / 16.0 - ay;  // down its columns
    double det = ux * vy - uy * vx;
    if (det == 0) return TRUE;
    double xs[4] = {ax, ax + ux, ax + vx, ax + ux + vx},
           ys[4] = {ay, ay + uy, ay + vy, ay + uy + vy};
    auto bound = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
    RECTL box{bound(std::floor(*std::min_element(xs, xs + 4))),
              bound(std::floor(*std::min_element(ys, ys + 4))),
              bound(std::ceil(*std::max_element(xs, xs + 4)) + 1),
              bound(std::ceil(*std::max_element(ys, ys + 4)) + 1)};
    ClipList clip(*psoTrg, pco, box);
    SourceBlock source;
    source.Read(*psoSrc, pxlo, *prcl);
    double sw = static_cast<double>(prcl->right) - prcl->left,
           sh = static_cast<double>(prcl->bottom) - prcl->top;
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                double px = x + 0.5 - ax, py = y + 0.5 - ay;
                double u = (px * vy - py * vx) / det, v = (ux * py - uy * px) / det;
                if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                LONG sx = prcl->left + static_cast<LONG>(u * sw);
                LONG sy = prcl->top + static_cast<LONG>(v * sh);
                if (!source.Contains(sx, sy)) continue;
                if (psoMsk) {
                    LONG mx = pptl->x + (sx - prcl->left), my = pptl->y + (sy - prcl->top);
                    if (mx < 0 || my < 0 || mx >= psoMsk->sizlBitmap.cx ||
                        my >= psoMsk->sizlBitmap.cy || !ReadPixel(*psoMsk, mx, my))
                        continue;
                }
                Put24(Row(*psoTrg, y) + 3 * static_cast<ptrdiff_t>(x), source.At(sx, sy));
            }
    return TRUE;
}
