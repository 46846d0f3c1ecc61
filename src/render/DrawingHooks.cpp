// The drawing hooks: the engine draws every operation into the band bitmap. The driver swaps
// the destination for the band bitmap, moves brush, halftone and dither origins into band
// coordinates, stretches in halftone mode and supplies its colour adjustment where the caller
// gives none. A surface without a valid device record goes to the engine unchanged.
#include "Hooks.h"
#include "Pdev.h"

namespace render {
namespace {

// The record of a destination surface that the driver draws for, or null.
PDEV* DrawingPdev(SURFOBJ* pso) {
    // Returns null both for a surface with no record and for one whose record fails IsValidPdev.
    // In either case every hook hands the call to the engine on the caller's own surface.
    PDEV* pdev = PdevOfSurface(pso);
    return IsValidPdev(pdev) ? pdev : nullptr;
}

// False when the current index is out of range, negative included, or when the band is marked
// inactive. Every hook then returns TRUE without drawing, so the operation is dropped for this
// band while GDI sees success.
bool CurrentBandActive(const PDEV& pdev) {
    const BandState& b = pdev.bands;
    return b.current >= 0 && b.current < b.layout.count && b.layout.bands[b.current].active != 0;
}

// A page point moved into the current band; a point with a negative coordinate stays as it is.
// GDI's point is never changed: the result is a local copy.
class BandPoint {
  public:
    // Example: with band origin (0, 1200), a brush origin of (10, 1250) becomes (10, 50), while
    // (10, -5) passes unchanged.
    BandPoint(const PDEV& pdev, const POINTL* point) : given_(point != nullptr) {
        if (!point) return;
        local_ = *point;
        if (point->x >= 0 && point->y >= 0) {
            local_.x -= pdev.bands.origin.x;
            local_.y -= pdev.bands.origin.y;
        }
    }
    // Null when the caller passed null, so the engine sees the same choice. The pointer lives only
    // as long as this object, which stays on the hook's stack through the engine call.
    POINTL* get() { return given_ ? &local_ : nullptr; }

  private:
    bool given_;
    POINTL local_{};
};

// Uses the record's colour adjustment, set from common::DefaultColorAdjustment in SetupPdev, when
// the caller supplies none.
COLORADJUSTMENT* CallersOrBuiltIn(PDEV& pdev, COLORADJUSTMENT* pca) {
    return pca ? pca : &pdev.colorAdjustment;
}

}  // namespace
}  // namespace render

BOOL APIENTRY DrvBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                        XLATEOBJ* pxlo, RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask,
                        BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4) {
    // Only the destination surface and the brush origin change; the target rectangle, source
    // point, mask point and clip are passed as given.
    render::PDEV* pdev = render::DrawingPdev(psoTrg);
    if (!pdev)
        return EngBitBlt(psoTrg, psoSrc, psoMask, pco, pxlo, prclTrg, pptlSrc, pptlMask, pbo,
                         pptlBrush, rop4);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint brush(*pdev, pptlBrush);
    return EngBitBlt(pdev->bandSurface, psoSrc, psoMask, pco, pxlo, prclTrg, pptlSrc, pptlMask, pbo,
                     brush.get(), rop4);
}

BOOL APIENTRY DrvStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                            XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg,
                            RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode) {
    render::PDEV* pdev = render::DrawingPdev(psoDest);
    if (!pdev)
        return EngStretchBlt(psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc,
                             pptlMask, iMode);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint htOrigin(*pdev, pptlHTOrg);
    // The caller's iMode is ignored: stretching always uses HALFTONE, and the built-in colour
    // adjustment stands in when pca is null.
    return EngStretchBlt(pdev->bandSurface, psoSrc, psoMask, pco, pxlo,
                         render::CallersOrBuiltIn(*pdev, pca), htOrigin.get(), prclDest, prclSrc,
                         pptlMask, HALFTONE);
}

BOOL APIENTRY DrvCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                          RECTL* prclDest, POINTL* pptlSrc) {
    render::PDEV* pdev = render::DrawingPdev(psoDest);
    if (!pdev) return EngCopyBits(psoDest, psoSrc, pco, pxlo, prclDest, pptlSrc);
    // Without a destination rectangle, source point or source surface, no trimming is done and the
    // engine copies straight into the band bitmap.
    if (!prclDest || !pptlSrc || !psoSrc)
        return EngCopyBits(pdev->bandSurface, psoSrc, pco, pxlo, prclDest, pptlSrc);

    // The source rectangle has the destination's size; what reaches beyond the source bitmap is
    // cut from both rectangles.
    RECTL dest = *prclDest;
    // The sums are done in 64 bits so that a large source point plus a width cannot overflow LONG.
    const LONGLONG right = LONGLONG{pptlSrc->x} + (LONGLONG{dest.right} - dest.left);
    const LONGLONG bottom = LONGLONG{pptlSrc->y} + (LONGLONG{dest.bottom} - dest.top);
    // Example: source bitmap 100 x 80, source point (90, 70), destination (10, 10)-(40, 30). Right
    // 120 overruns by 20 and bottom 90 overruns by 10, so the source becomes (90, 70)-(100, 80)
    // and the destination (10, 10)-(20, 20).
    const LONGLONG overRight = right - psoSrc->sizlBitmap.cx;
    const LONGLONG overBottom = bottom - psoSrc->sizlBitmap.cy;
    LONGLONG srcRight = right, srcBottom = bottom;
    LONGLONG destRight = dest.right, destBottom = dest.bottom;
    // Only the right and bottom edges are trimmed, by the same amount in both rectangles; an
    // overrun of zero or less leaves them unchanged.
    if (overRight > 0) {
        srcRight -= overRight;
        destRight -= overRight;
    }
    if (overBottom > 0) {
        srcBottom -= overBottom;
        destBottom -= overBottom;
    }
    // Nothing of the source is left to copy.
    if (srcRight <= pptlSrc->x || srcBottom <= pptlSrc->y) return TRUE;
    RECTL source{pptlSrc->x, pptlSrc->y, static_cast<LONG>(srcRight), static_cast<LONG>(srcBottom)};
    dest.right = static_cast<LONG>(destRight);
    dest.bottom = static_cast<LONG>(destBottom);

    // The band check comes after the rectangle arithmetic but before anything is drawn.
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // The halftone origin is the page's (0, 0) moved into the band: with band origin (0, 1200) it
    // becomes (0, -1200), so every band is given an origin tied to the page.
    const POINTL pageOrigin{0, 0};
    render::BandPoint htOrigin(*pdev, &pageOrigin);
    // The copy becomes a halftoned stretch between equal-sized rectangles, using the record's
    // colour adjustment and no mask.
    return EngStretchBlt(pdev->bandSurface, psoSrc, nullptr, pco, pxlo, &pdev->colorAdjustment,
                         htOrigin.get(), &dest, &source, nullptr, HALFTONE);
}

BOOL APIENTRY DrvAlphaBlend(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                            RECTL* prclDest, RECTL* prclSrc, BLENDOBJ* pBlendObj) {
    render::PDEV* pdev = render::DrawingPdev(psoDest);
    if (!pdev) return EngAlphaBlend(psoDest, psoSrc, pco, pxlo, prclDest, prclSrc, pBlendObj);
    // Alpha blending takes no origin, so only the destination surface is swapped.
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    return EngAlphaBlend(pdev->bandSurface, psoSrc, pco, pxlo, prclDest, prclSrc, pBlendObj);
}

BOOL APIENTRY DrvGradientFill(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo, TRIVERTEX* pVertex,
                              ULONG nVertex, PVOID pMesh, ULONG nMesh, RECTL* prclExtents,
                              POINTL* pptlDitherOrg, ULONG ulMode) {
    render::PDEV* pdev = render::DrawingPdev(psoDest);
    if (!pdev)
        return EngGradientFill(psoDest, pco, pxlo, pVertex, nVertex, pMesh, nMesh, prclExtents,
                               pptlDitherOrg, ulMode);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // The dither origin is moved into band coordinates like the brush origins.
    render::BandPoint dither(*pdev, pptlDitherOrg);
    return EngGradientFill(pdev->bandSurface, pco, pxlo, pVertex, nVertex, pMesh, nMesh,
                           prclExtents, dither.get(), ulMode);
}

BOOL APIENTRY DrvPlgBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco,
                        XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlBrushOrg, POINTFIX* pptfx,
                        RECTL* prcl, POINTL* pptl, ULONG iMode) {
    render::PDEV* pdev = render::DrawingPdev(psoTrg);
    if (!pdev)
        return EngPlgBlt(psoTrg, psoSrc, psoMsk, pco, pxlo, pca, pptlBrushOrg, pptfx, prcl, pptl,
                         iMode);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // iMode is replaced by HALFTONE and the brush origin is moved into the band.
    render::BandPoint brush(*pdev, pptlBrushOrg);
    return EngPlgBlt(pdev->bandSurface, psoSrc, psoMsk, pco, pxlo,
                     render::CallersOrBuiltIn(*pdev, pca), brush.get(), pptfx, prcl, pptl,
                     HALFTONE);
}

BOOL APIENTRY DrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                               XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg,
                               RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode,
                               BRUSHOBJ* pbo, DWORD rop4) {
    render::PDEV* pdev = render::DrawingPdev(psoDest);
    if (!pdev)
        return EngStretchBltROP(psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest,
                                prclSrc, pptlMask, iMode, pbo, rop4);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint htOrigin(*pdev, pptlHTOrg);
    // pca goes to the engine exactly as the caller gave it, null included, unlike in
    // DrvStretchBlt; iMode becomes HALFTONE.
    return EngStretchBltROP(pdev->bandSurface, psoSrc, psoMask, pco, pxlo, pca, htOrigin.get(),
                            prclDest, prclSrc, pptlMask, HALFTONE, pbo, rop4);
}

BOOL APIENTRY DrvTransparentBlt(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                RECTL* prclDst, RECTL* prclSrc, ULONG iTransColor,
                                ULONG ulReserved) {
    render::PDEV* pdev = render::DrawingPdev(psoDst);
    if (!pdev)
        return EngTransparentBlt(psoDst, psoSrc, pco, pxlo, prclDst, prclSrc, iTransColor,
                                 ulReserved);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // No origin is involved here, so only the destination surface changes.
    return EngTransparentBlt(pdev->bandSurface, psoSrc, pco, pxlo, prclDst, prclSrc, iTransColor,
                             ulReserved);
}

BOOL APIENTRY DrvTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                         RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg,
                         MIX mix) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev)
        return EngTextOut(pso, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque, pptlOrg,
                          mix);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // pptlOrg is moved into the band like the other origins; the text and opaque rectangles pass
    // unchanged.
    render::BandPoint brush(*pdev, pptlOrg);
    return EngTextOut(pdev->bandSurface, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque,
                      brush.get(), mix);
}

BOOL APIENTRY DrvPaint(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev) return EngPaint(pso, pco, pbo, pptlBrushOrg, mix);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint brush(*pdev, pptlBrushOrg);
    return EngPaint(pdev->bandSurface, pco, pbo, brush.get(), mix);
}

BOOL APIENTRY DrvFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                          POINTL* pptlBrushOrg, MIX mix, FLONG flOptions) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev) return EngFillPath(pso, ppo, pco, pbo, pptlBrushOrg, mix, flOptions);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint brush(*pdev, pptlBrushOrg);
    return EngFillPath(pdev->bandSurface, ppo, pco, pbo, brush.get(), mix, flOptions);
}

BOOL APIENTRY DrvStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                   BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                   POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev)
        return EngStrokeAndFillPath(pso, ppo, pco, pxo, pboStroke, plineattrs, pboFill,
                                    pptlBrushOrg, mixFill, flOptions);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint brush(*pdev, pptlBrushOrg);
    return EngStrokeAndFillPath(pdev->bandSurface, ppo, pco, pxo, pboStroke, plineattrs, pboFill,
                                brush.get(), mixFill, flOptions);
}

BOOL APIENTRY DrvLineTo(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, LONG x1, LONG y1, LONG x2,
                        LONG y2, RECTL* prclBounds, MIX mix) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev) return EngLineTo(pso, pco, pbo, x1, y1, x2, y2, prclBounds, mix);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    // The line's end points and bounds pass unchanged; only the surface is swapped.
    return EngLineTo(pdev->bandSurface, pco, pbo, x1, y1, x2, y2, prclBounds, mix);
}

BOOL APIENTRY DrvStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                            POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
    render::PDEV* pdev = render::DrawingPdev(pso);
    if (!pdev) return EngStrokePath(pso, ppo, pco, pxo, pbo, pptlBrushOrg, plineattrs, mix);
    if (!render::CurrentBandActive(*pdev)) return TRUE;
    render::BandPoint brush(*pdev, pptlBrushOrg);
    return EngStrokePath(pdev->bandSurface, ppo, pco, pxo, pbo, brush.get(), plineattrs, mix);
}
