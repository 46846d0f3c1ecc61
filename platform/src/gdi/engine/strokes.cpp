// Lines and strokes. Cosmetic lines are one pixel wide and leave out the last pixel of each
// line, as GDI draws them, so that the lines of a figure meet without drawing a pixel twice.
// Geometric lines (LA_GEOMETRIC) are filled outlines of their width, in device pixels, with
// their end caps and joins (a miter join is drawn as a bevel; a round join adds the sector of the
// pen's circle that the turn leaves open, as much as the turn needs). Line styles are not applied:
// styled lines are drawn solid.
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "paint.h"
#include "pixels.h"

using namespace winplat::gdi;

namespace {

// Pixel i (0 <= i < n) of the line lies at major + i on its major axis and at the rounded
// fraction of the minor distance on the other. Only the pixels inside the clip's extent are
// visited, so that a line far longer than the surface costs nothing.
void CosmeticLine(const Painter& painter, const ClipList& clip, LONG x0, LONG y0, LONG x1,
                  LONG y1) {
    int64_t adx = std::llabs(int64_t{x1} - x0), ady = std::llabs(int64_t{y1} - y0);
    int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    bool xMajor = adx >= ady;
    int64_t n = xMajor ? adx : ady, minorSpan = xMajor ? ady : adx;
    if (n == 0) return;
    auto at = [&](int64_t i, int64_t* x, int64_t* y) {
        // exact for lines up to 2^32 long: the product needs more than 64 bits
        auto minor = static_cast<int64_t>((2 * static_cast<__int128>(i) * minorSpan + n - 1) /
                                          (2 * static_cast<__int128>(n)));  // ties go to the start
        *x = x0 + sx * (xMajor ? i : minor);
        *y = y0 + sy * (xMajor ? minor : i);
    };
    RECTL e = clip.Extent();
    auto inside = [&](int64_t v, LONG lo, LONG hi) { return v >= lo && v < hi; };
    // The range of i whose major coordinate is inside, then narrowed by the (monotonic) minor one.
    int64_t major0 = xMajor ? x0 : y0, step = xMajor ? sx : sy;
    LONG lo = xMajor ? e.left : e.top, hi = xMajor ? e.right : e.bottom;
    int64_t a = step > 0 ? lo - major0 : major0 - (hi - 1);
    int64_t b = step > 0 ? hi - major0 : major0 - lo + 1;
    a = std::max<int64_t>(a, 0);
    b = std::min<int64_t>(b, n);
    auto minorBefore = [&](int64_t i) {  // the minor coordinate has not yet reached the extent
        int64_t x, y;
        at(i, &x, &y);
        int64_t m = xMajor ? y : x, ms = xMajor ? sy : sx;
        LONG mlo = xMajor ? e.top : e.left, mhi = xMajor ? e.bottom : e.right;
        return ms > 0 ? m < mlo : m >= mhi;
    };
    int64_t first = a, last = b;
    while (first < last) {  // first i not before the extent
        int64_t mid = first + (last - first) / 2;
        if (minorBefore(mid))
            first = mid + 1;
        else
            last = mid;
    }
    for (int64_t i = first; i < b; ++i) {  // up to the first i past the extent
        int64_t x, y;
        at(i, &x, &y);
        if (!(xMajor ? inside(y, e.top, e.bottom) : inside(x, e.left, e.right))) break;
        painter.Pixel(clip, static_cast<LONG>(x), static_cast<LONG>(y));
    }
}

LONG Round(double v) {
    return static_cast<LONG>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5));
}

// The steps of a whole circle of radius r.
int CircleSteps(double r) {
    return std::clamp(static_cast<int>(r * 4), 8, 256);
}

FlatFigure Circle(PointD c, double r) {
    FlatFigure p;
    int steps = CircleSteps(r);
    for (int i = 0; i < steps; ++i) {
        double a = 2 * std::numbers::pi * i / steps;
        p.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// The round join at p between the segments a-p and p-b: the part of the pen's circle that the
// two segments' outlines leave uncovered, the sector on the outer side of the turn between their
// normals. Its steps follow the turn, so the many small turns of a flattened curve add a few
// edges each, not a circle each. A reversal takes the whole circle.
void AddRoundJoin(PointD a, PointD p, PointD b, double r, std::vector<FlatFigure>* pieces) {
    double ax = p.x - a.x, ay = p.y - a.y, bx = b.x - p.x, by = b.y - p.y;
    double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
    double turn = std::atan2(std::abs(cross), dot);  // 0 .. pi
    if (!(turn > 0)) return;                         // straight on: the segments meet flush
    if (turn > std::numbers::pi * 0.999) {
        pieces->push_back(Circle(p, r));
        return;
    }
    // The outer normal of a-p points away from the turn; it sweeps with the turn to b's.
    double side = cross > 0 ? -1 : 1;
    double start = std::atan2(side * ax, -side * ay);
    double sweep = cross > 0 ? turn : -turn;
    int steps =
        std::max(1, static_cast<int>(std::ceil(CircleSteps(r) * turn / (2 * std::numbers::pi))));
    FlatFigure sector{{p}, true};
    for (int i = 0; i <= steps; ++i) {
        double angle = start + sweep * i / steps;
        sector.points.push_back({p.x + r * std::cos(angle), p.y + r * std::sin(angle)});
    }
    pieces->push_back(std::move(sector));
}

// Makes every piece turn the same way, so that the winding rule fills their union.
void Orient(FlatFigure& p) {
    double area = 0;
    for (size_t i = 0, n = p.points.size(); i < n; ++i) {
        const PointD& a = p.points[i];
        const PointD& b = p.points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(p.points.begin(), p.points.end());
}

std::vector<FlatFigure> Outline(const FlatFigure& line, const LINEATTRS& la) {
    // a width that is not a number, or below a pixel, draws one pixel wide
    double width = la.elWidth.e;
    double half = (std::isfinite(width) ? std::clamp(width, 1.0, 1e6) : 1.0) / 2;
    std::vector<FlatFigure> pieces;
    // Repeated points make no segment and would hide the turn between their neighbours.
    auto same = [](PointD a, PointD b) { return a.x == b.x && a.y == b.y; };
    std::vector<PointD> pts;
    for (const PointD& p : line.points)
        if (pts.empty() || !same(p, pts.back())) pts.push_back(p);
    if (line.closed && pts.size() > 1 && same(pts.back(), pts.front())) pts.pop_back();
    if (line.closed && pts.size() > 1) pts.push_back(pts.front());
    size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        PointD a = pts[i], b = pts[i + 1];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len == 0) continue;
        double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        double nx = -uy * half, ny = ux * half;
        bool start = i == 0 && !line.closed, end = i + 2 == n && !line.closed;
        if (la.iEndCap == ENDCAP_SQUARE) {
            if (start) a = {a.x - ux * half, a.y - uy * half};
            if (end) b = {b.x + ux * half, b.y + uy * half};
        }
        pieces.push_back({{{a.x + nx, a.y + ny},
                           {b.x + nx, b.y + ny},
                           {b.x - nx, b.y - ny},
                           {a.x - nx, a.y - ny}},
                          true});
    }
    for (size_t i = 0; i < n; ++i) {
        bool isEnd = !line.closed && (i == 0 || i + 1 == n);
        if (isEnd && la.iEndCap == ENDCAP_ROUND) {
            pieces.push_back(Circle(pts[i], half));
        } else if (!isEnd && la.iJoin == JOIN_ROUND) {
            // a closed figure's first point is also its last: one join there, wrapping around
            if (line.closed && i + 1 == n) continue;
            if (n > 2) AddRoundJoin(pts[i > 0 ? i - 1 : n - 2], pts[i], pts[i + 1], half, &pieces);
        } else if (!isEnd && i > 0 && i + 1 < n) {
            // bevel: the triangle between the two segments' outer corners
            PointD p = pts[i], a = pts[i - 1], b = pts[i + 1];
            double la1 = std::hypot(p.x - a.x, p.y - a.y), lb = std::hypot(b.x - p.x, b.y - p.y);
            if (la1 == 0 || lb == 0) continue;
            PointD na{-(p.y - a.y) / la1 * half, (p.x - a.x) / la1 * half};
            PointD nb{-(b.y - p.y) / lb * half, (b.x - p.x) / lb * half};
            pieces.push_back({{p, {p.x + na.x, p.y + na.y}, {p.x + nb.x, p.y + nb.y}}, true});
            pieces.push_back({{p, {p.x - na.x, p.y - na.y}, {p.x - nb.x, p.y - nb.y}}, true});
        }
    }
    for (FlatFigure& p : pieces) Orient(p);
    return pieces;
}

bool Stroke(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
            LINEATTRS* plineattrs, MIX mix) {
    Painter painter;
    std::vector<FlatFigure> figures;
    if (!painter.Init(pso, pbo, pptlBrushOrg, mix)) return false;
    if (!plineattrs || !FlattenPath(ppo, &figures)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    RECTL all{0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy};
    if (plineattrs->fl & LA_GEOMETRIC) {
        for (FlatFigure& f : figures) {
            // a point names a pixel: the outline is laid around the pixel's centre
            for (PointD& p : f.points) p = {p.x + 0.5, p.y + 0.5};
            std::vector<FlatFigure> pieces = Outline(f, *plineattrs);
            ClipList clip(*pso, pco, Bounds(pieces));
            if (clip.Empty()) continue;
            ScanPolygons(pieces, true, clip.Extent(),
                         [&](LONG y, LONG x0, LONG x1) { painter.Run(clip, y, x0, x1); });
        }
        return true;
    }
    ClipList clip(*pso, pco, all);
    for (const FlatFigure& f : figures) {
        std::vector<PointD> pts = f.points;
        if (f.closed) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            CosmeticLine(painter, clip, Round(pts[i].x), Round(pts[i].y), Round(pts[i + 1].x),
                         Round(pts[i + 1].y));
    }
    return true;
}

}  // namespace

WINPLAT_API BOOL APIENTRY EngLineTo(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, LONG x1, LONG y1,
                                    LONG x2, LONG y2, RECTL* prclBounds, MIX mix) {
    Painter painter;
    if (!painter.Init(pso, pbo, nullptr, mix)) return FALSE;
    ClipList clip(*pso, pco, {0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy});
    if (!clip.Empty()) CosmeticLine(painter, clip, x1, y1, x2, y2);
    return TRUE;
}

WINPLAT_API BOOL APIENTRY EngStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                        BRUSHOBJ* pbo, POINTL* pptlBrushOrg, LINEATTRS* plineattrs,
                                        MIX mix) {
    return Stroke(pso, ppo, pco, pbo, pptlBrushOrg, plineattrs, mix);
}

WINPLAT_API BOOL APIENTRY EngStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco,
                                               XFORMOBJ* pxo, BRUSHOBJ* pboStroke,
                                               LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                               POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
    if (!EngFillPath(pso, ppo, pco, pboFill, pptlBrushOrg, mixFill, flOptions)) return FALSE;
    return Stroke(pso, ppo, pco, pboStroke, pptlBrushOrg, plineattrs, mixFill);
}
