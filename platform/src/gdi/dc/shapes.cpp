// Shapes and lines a program draws: Rectangle, Ellipse and Polygon become a path that is filled
// with the DC's brush and stroked with its pen (DrvStrokeAndFillPath, DrvFillPath or
// DrvStrokePath); MoveToEx and LineTo become DrvLineTo for a one-pixel pen and a stroked path
// for a wider one. Like GDI, a rectangle covers its left and top edges but not its right and
// bottom ones, the outline lying on its outermost pixels.
#include <windows.h>

#include <cmath>
#include <memory>
#include <vector>

#include "dc.h"
#include "objects.h"

namespace winplat::gdi {
namespace {

// Frees the engine path through EngDeletePath whenever a Path leaves scope.
struct PathDeleter {
    void operator()(PATHOBJ* p) const { EngDeletePath(p); }
};
using Path = std::unique_ptr<PATHOBJ, PathDeleter>;

// A figure in page coordinates (pixels); curves when `bezier` (start point, then 3 points each).
struct Figure {
    // In 28.4 fixed point as Fix makes them; Build needs at least one.
    std::vector<POINTFIX> points;
    bool bezier = false;
    // Closing adds a segment back to the first point. LineTo's wide-pen line clears it so the
    // stroke keeps two ends.
    bool closed = true;
};

// Scales pixels by 16 into 28.4 fixed point and rounds: 2.5 gives 40.
POINTFIX Fix(double x, double y) {
    return {static_cast<FIX>(std::lround(x * 16)), static_cast<FIX>(std::lround(y * 16))};
}

// Subtracts the target's origin, also scaled by 16, from every point. It then starts at the first
// point and adds the rest as lines or as Bezier triples.
Path Build(const Figure& f, const Target& t) {
    Path path(EngCreatePath());
    std::vector<POINTFIX> pts = f.points;
    for (POINTFIX& p : pts) {
        p.x -= t.origin.x * 16;
        p.y -= t.origin.y * 16;
    }
    PATHOBJ_bMoveTo(path.get(), pts[0]);
    if (f.bezier)
        PATHOBJ_bPolyBezierTo(path.get(), pts.data() + 1, static_cast<ULONG>(pts.size() - 1));
    else
        PATHOBJ_bPolyLineTo(path.get(), pts.data() + 1, static_cast<ULONG>(pts.size() - 1));
    if (f.closed) PATHOBJ_bCloseFigure(path.get());
    return path;
}

// The brush, pen and line attributes of one drawing call; fill and stroke say which of them are
// used.
struct Ink {
    bool fill = false, stroke = false;
    BRUSHOBJ brush{}, pen{};
    LINEATTRS line{};
    MIX mix = 0;
    FLONG fillMode = FP_ALTERNATEMODE;
};

Ink InkOf(const DeviceContext& dc) {
    Ink ink;
    if (auto brush = SolidBrushOf(dc)) {
        ink.fill = true;
        ink.brush = *brush;
    }
    if (auto p = FindPen(dc.pen); p && !p->null) {
        ink.stroke = true;
        ink.pen.iSolidColor = DeviceColor(dc, p->color);
        // Wider pens become geometric with round joins and caps. Otherwise line stays zeroed, a
        // cosmetic one-pixel pen.
        if (p->width > 1) {
            ink.line.fl = LA_GEOMETRIC;
            ink.line.iJoin = JOIN_ROUND;
            ink.line.iEndCap = ENDCAP_ROUND;
            ink.line.elWidth.e = static_cast<FLOAT>(p->width);
        }
    }
    // The same ROP2 goes in both mix bytes: R2_COPYPEN, 13, gives 0x0D0D.
    ink.mix = static_cast<MIX>(dc.rop2 | (dc.rop2 << 8));
    ink.fillMode = dc.fillMode == WINDING ? FP_WINDINGMODE : FP_ALTERNATEMODE;
    return ink;
}

// With fillable false the brush is ignored, so open lines are only stroked. With no brush and no
// pen nothing is drawn, and the call still succeeds.
BOOL Paint(DeviceContext& dc, Figure figure, bool fillable) {
    Ink ink = InkOf(dc);
    if (!fillable) ink.fill = false;
    if (!ink.fill && !ink.stroke) return TRUE;
    // Figure and ink are copied into the callback, which builds the path for the Target it is
    // given. A driver hook draws it when t.Hooked finds one, otherwise the engine's routine does.
    return Draw(dc, [=](const Target& t) mutable {
        Path path = Build(figure, t);
        POINTL brushOrigin{0, 0};
        XFORMOBJ xform{};
        if (ink.fill && ink.stroke) {
            auto hook = t.Hooked<PFN_DrvStrokeAndFillPath>(HOOK_STROKEANDFILLPATH,
                                                           INDEX_DrvStrokeAndFillPath);
            return (hook ? hook : &EngStrokeAndFillPath)(t.so, path.get(), t.clip, &xform, &ink.pen,
                                                         &ink.line, &ink.brush, &brushOrigin,
                                                         ink.mix, ink.fillMode);
        }
        if (ink.fill) {
            auto hook = t.Hooked<PFN_DrvFillPath>(HOOK_FILLPATH, INDEX_DrvFillPath);
            return (hook ? hook : &EngFillPath)(t.so, path.get(), t.clip, &ink.brush, &brushOrigin,
                                                ink.mix, ink.fillMode);
        }
        auto hook = t.Hooked<PFN_DrvStrokePath>(HOOK_STROKEPATH, INDEX_DrvStrokePath);
        return (hook ? hook : &EngStrokePath)(t.so, path.get(), t.clip, &xform, &ink.pen,
                                              &brushOrigin, &ink.line, ink.mix);
    });
}

// The corners of the outline of a rectangle: its outermost pixels.
bool Corners(int left, int top, int right, int bottom, double* l, double* t, double* r, double* b) {
    // Reversed corners are swapped, so (20,15,10,10) draws like (10,10,20,15).
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // A zero width or height draws nothing, and the callers then return TRUE.
    if (right - left < 1 || bottom - top < 1) return false;
    *l = left, *t = top, *r = right - 1.0, *b = bottom - 1.0;
    // For (10,10,20,15) the outline runs from 10,10 to 19,14, leaving column 20 and row 15
    // unpainted.
    return true;
}

BOOL Refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace
}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hdc);
    double l, t, r, b;
    if (!dc) return FALSE;
    // Coordinates that InRange rejects fail with ERROR_INVALID_PARAMETER before anything is drawn.
    if (!InRange({left, top, right, bottom})) return Refuse();
    if (!Corners(left, top, right, bottom, &l, &t, &r, &b)) return TRUE;
    return Paint(*dc, {{Fix(l, t), Fix(r, t), Fix(r, b), Fix(l, b)}}, true);
}

WINPLAT_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hdc);
    double l, t, r, b;
    if (!dc) return FALSE;
    if (!InRange({left, top, right, bottom})) return Refuse();
    if (!Corners(left, top, right, bottom, &l, &t, &r, &b)) return TRUE;
    // four Bezier quarters through the middles of the sides
    double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    // 0.5522847 is the usual factor for a cubic quarter circle. For 0,0,11,11 the radius is 5, and
    // each control point lies about 2.76 pixels from its end.
    double kx = 0.5522847 * rx, ky = 0.5522847 * ry;
    // Thirteen points: the start at the right middle, then three for each quarter through bottom,
    // left and top and back.
    Figure f{{Fix(r, cy), Fix(r, cy + ky), Fix(cx + kx, b), Fix(cx, b), Fix(cx - kx, b),
              Fix(l, cy + ky), Fix(l, cy), Fix(l, cy - ky), Fix(cx - kx, t), Fix(cx, t),
              Fix(cx + kx, t), Fix(r, cy - ky), Fix(r, cy)},
             true};
    return Paint(*dc, f, true);
}

WINPLAT_API BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    // Every point is range-checked before anything is drawn, and the figure is closed.
    if (!apt || cpt < 2) return Refuse();
    Figure f;
    for (int i = 0; i < cpt; ++i) {
        if (!InRange({apt[i].x, apt[i].y})) return Refuse();
        f.points.push_back(Fix(apt[i].x, apt[i].y));
    }
    return Paint(*dc, f, true);
}

WINPLAT_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (!InRange({x, y})) return Refuse();
    // The previous position is handed back before it is replaced.
    if (lppt) *lppt = dc->position;
    dc->position = {x, y};
    return TRUE;
}

WINPLAT_API BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (!InRange({x, y})) return Refuse();
    POINT from = dc->position;
    // The position moves even when the pen is null and nothing is drawn.
    dc->position = {x, y};
    Ink ink = InkOf(*dc);
    if (!ink.stroke) return TRUE;
    // A wide, geometric pen goes through an open, unfilled, stroked path.
    if (ink.line.fl & LA_GEOMETRIC)
        return Paint(*dc, {{Fix(from.x, from.y), Fix(x, y)}, false, false}, false);
    return Draw(*dc, [=](const Target& t) mutable {
        POINTL a = t.Shift(POINTL{from.x, from.y}), b = t.Shift(POINTL{x, y});
        // Bounds include both ends, with right and bottom one past: (3,7) to (10,2) gives
        // 3,2,11,8.
        RECTL bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                     std::max(a.y, b.y) + 1};
        auto hook = t.Hooked<PFN_DrvLineTo>(HOOK_LINETO, INDEX_DrvLineTo);
        return (hook ? hook : &EngLineTo)(t.so, t.clip, &ink.pen, a.x, a.y, b.x, b.y, &bounds,
                                          ink.mix);
    });
}
