// Filling: a path under the alternate or winding rule, or the whole clip region.
#include <windows.h>

#include "paint.h"
#include "pixels.h"

using namespace winplat::gdi;

WINPLAT_API BOOL APIENTRY EngFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                                      POINTL* pptlBrushOrg, MIX mix, FLONG flOptions) {
    Painter painter;
    std::vector<FlatFigure> figures;
    // Painter::Init sets the last error itself when it rejects the surface, brush or mix.
    if (!painter.Init(pso, pbo, pptlBrushOrg, mix)) return FALSE;
    if (!FlattenPath(ppo, &figures)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The clip is bounded by the figures' pixel bounds. When nothing of them lies inside the clip,
    // the call still succeeds without painting.
    ClipList clip(*pso, pco, Bounds(figures));
    if (clip.Empty()) return TRUE;
    // FP_WINDINGMODE selects the nonzero winding rule, otherwise even-odd. The painter clips each
    // run again against the clip list.
    ScanPolygons(figures, flOptions & FP_WINDINGMODE, clip.Extent(),
                 [&](LONG y, LONG x0, LONG x1) { painter.Run(clip, y, x0, x1); });
    return TRUE;
}

WINPLAT_API BOOL APIENTRY EngPaint(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                   MIX mix) {
    Painter painter;
    if (!painter.Init(pso, pbo, pptlBrushOrg, mix)) return FALSE;
    // With no path to bound it, the whole surface bounds the clip, so exactly the clip region is
    // filled.
    ClipList clip(*pso, pco, {0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy});
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y) painter.Run(clip, y, r.left, r.right);
    return TRUE;
}
