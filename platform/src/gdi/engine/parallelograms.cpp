// Parallelogram transfers: the source rectangle mapped onto the parallelogram whose corners
// pptfx gives (upper left, upper right, lower left, in 28.4 fixed point), each destination
// pixel taking the source pixel its centre maps to. In HALFTONE mode a destination pixel that
// the centres of several source pixels fall into takes their mean instead, so that a shrunk
// picture averages what it loses. A mask, when given, keeps the destination where its bit is 0
// (and leaves the source pixel out of a mean). The colour adjustment is not applied.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "clip.h"
#include "pixels.h"
#include "source.h"

using namespace winplat::gdi;

namespace {

// The source rectangle's place on the destination: its origin and the two edges from it.
struct Mapping {
    double ax, ay, ux, uy, vx, vy, det;
    const RECTL& source;
    double sw, sh;

    Mapping(const POINTFIX* p, const RECTL& s)
        : ax(p[0].x / 16.0),
          ay(p[0].y / 16.0),
          ux(p[1].x / 16.0 - ax),  // along the source's rows
          uy(p[1].y / 16.0 - ay),
          vx(p[2].x / 16.0 - ax),  // down its columns
          vy(p[2].y / 16.0 - ay),
          det(ux * vy - uy * vx),
          source(s),
          sw(static_cast<double>(s.right) - s.left),
          sh(static_cast<double>(s.bottom) - s.top) {}

    // The parallelogram's bounds, one pixel wider on the right and below.
    RECTL Box() const {
        double xs[4] = {ax, ax + ux, ax + vx, ax + ux + vx},
               ys[4] = {ay, ay + uy, ay + vy, ay + uy + vy};
        auto bound = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
        return {bound(std::floor(*std::min_element(xs, xs + 4))),
                bound(std::floor(*std::min_element(ys, ys + 4))),
                bound(std::ceil(*std::max_element(xs, xs + 4)) + 1),
                bound(std::ceil(*std::max_element(ys, ys + 4)) + 1)};
    }

    // The source pixel that the centre of destination pixel (x, y) maps to; false outside.
    bool SourceOf(LONG x, LONG y, LONG* sx, LONG* sy) const {
        double px = x + 0.5 - ax, py = y + 0.5 - ay;
        double u = (px * vy - py * vx) / det, v = (ux * py - uy * px) / det;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
        *sx = source.left + static_cast<LONG>(u * sw);
        *sy = source.top + static_cast<LONG>(v * sh);
        return true;
    }

    // The destination pixel that the centre of source pixel (sx, sy) falls into.
    POINTL DestinationOf(LONG sx, LONG sy) const {
        double u = (sx - source.left + 0.5) / sw, v = (sy - source.top + 0.5) / sh;
        return {static_cast<LONG>(std::floor(ax + u * ux + v * vx)),
                static_cast<LONG>(std::floor(ay + u * uy + v * vy))};
    }
};

bool MaskLets(const SURFOBJ* mask, const POINTL* origin, const RECTL& source, LONG sx, LONG sy) {
    if (!mask) return true;
    LONG mx = origin->x + (sx - source.left), my = origin->y + (sy - source.top);
    return mx >= 0 && my >= 0 && mx < mask->sizlBitmap.cx && my < mask->sizlBitmap.cy &&
           ReadPixel(*mask, mx, my);
}

// The sums of the source pixels falling into each pixel of the clip extent.
class Means {
  public:
    explicit Means(RECTL extent)
        : extent_(extent),
          width_(extent.right - extent.left),
          sums_(static_cast<size_t>(width_) * (extent.bottom - extent.top)) {}

    void Add(POINTL at, uint32_t color) {
        if (at.x < extent_.left || at.x >= extent_.right || at.y < extent_.top ||
            at.y >= extent_.bottom)
            return;
        Sum& s = sums_[Index(at.x, at.y)];
        for (int k = 0; k < 3; ++k) s.channel[k] += (color >> (8 * k)) & 0xFF;
        ++s.count;
    }
    // The mean at (x, y); false when no source pixel fell there.
    bool At(LONG x, LONG y, uint32_t* color) const {
        const Sum& s = sums_[Index(x, y)];
        if (s.count == 0) return false;
        *color = 0;
        for (int k = 0; k < 3; ++k)
            *color |= static_cast<uint32_t>((s.channel[k] + s.count / 2) / s.count) << (8 * k);
        return true;
    }

  private:
    struct Sum {
        uint64_t channel[3] = {0, 0, 0};
        uint64_t count = 0;
    };
    size_t Index(LONG x, LONG y) const {
        return static_cast<size_t>(y - extent_.top) * width_ + (x - extent_.left);
    }
    RECTL extent_;
    LONG width_;
    std::vector<Sum> sums_;
};

}  // namespace

WINPLAT_API BOOL APIENTRY EngPlgBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco,
                                    XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlBrushOrg,
                                    POINTFIX* pptfx, RECTL* prcl, POINTL* pptl, ULONG iMode) {
    if (!IsDrawable(psoTrg) || !IsReadable(psoSrc) || !pptfx || !prcl ||
        (psoMsk && (!IsMask(psoMsk) || !pptl)) || prcl->left >= prcl->right ||
        prcl->top >= prcl->bottom) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Mapping map(pptfx, *prcl);
    if (map.det == 0) return TRUE;
    ClipList clip(*psoTrg, pco, map.Box());
    if (clip.Empty()) return TRUE;
    SourceBlock source;
    source.Read(*psoSrc, pxlo, *prcl);

    Means means(iMode == HALFTONE ? clip.Extent() : RECTL{0, 0, 0, 0});
    if (iMode == HALFTONE) {
        const RECTL read = Intersect(*prcl, {0, 0, psoSrc->sizlBitmap.cx, psoSrc->sizlBitmap.cy});
        for (LONG sy = read.top; sy < read.bottom; ++sy)
            for (LONG sx = read.left; sx < read.right; ++sx)
                if (MaskLets(psoMsk, pptl, *prcl, sx, sy))
                    means.Add(map.DestinationOf(sx, sy), source.At(sx, sy));
    }
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                LONG sx, sy;
                if (!map.SourceOf(x, y, &sx, &sy) || !source.Contains(sx, sy) ||
                    !MaskLets(psoMsk, pptl, *prcl, sx, sy))
                    continue;
                uint32_t color = source.At(sx, sy);
                if (iMode == HALFTONE) means.At(x, y, &color);
                Put24(Row(*psoTrg, y) + 3 * static_cast<ptrdiff_t>(x), color);
            }
    return TRUE;
}
