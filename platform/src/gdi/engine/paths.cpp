// Engine paths: built with the PATHOBJ_b* services, enumerated record by record (one record for
// each run of lines or of Bezier curves), and flattened for filling and stroking.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine.h"
#include "paths.h"

namespace winplat::gdi {
namespace {

// A stretch of segments of one kind. A Bezier run holds points in threes: two control points and
// an end point, each curve starting from the point before it.
struct Run {
    bool bezier = false;
    std::vector<POINTFIX> points;
};

struct Figure {
    std::vector<Run> runs;  // the first run starts with the figure's start point
    bool closed = false;
};

struct Path {
    PATHOBJ obj{};
    std::vector<Figure> figures;
    size_t figure = 0, run = 0;  // enumeration position
};

// Keyed by the address of the PATHOBJ embedded in each Path, which is the pointer callers hold.
// The unique_ptr keeps that address fixed while the path lives.
std::unordered_map<const PATHOBJ*, std::unique_ptr<Path>> paths;

// The caller must already hold EngineMutex, since the map is read here without locking it.
Path* FindPath(const PATHOBJ* ppo) {
    auto it = paths.find(ppo);
    return it == paths.end() ? nullptr : it->second.get();
}

// Each line point counts as one curve and each three Bezier points count as one. For example, a
// move point, two line points and six Bezier points give 1 + 2 + 2 = 5.
void Count(Path& p) {
    ULONG curves = 0;
    for (const Figure& f : p.figures)
        for (const Run& r : f.runs) curves += r.bezier ? r.points.size() / 3 : r.points.size();
    p.obj.cCurves = curves;
}

// In 28.4 fixed point, 16 units make a pixel, so 40 becomes 2.5.
PointD ToPixels(POINTFIX p) {
    return {p.x / 16.0, p.y / 16.0};
}

// Cuts a curve into steps of about two pixels along it; for a tolerance, into no more steps than
// keep every step within that distance of the curve. With n equal steps of t, a cubic stays within
// 1/8 of its largest second derivative over n squared of its chords, and that derivative is at
// most 6 times the larger second difference of its control points.
int BezierSteps(PointD p0, PointD p1, PointD p2, PointD p3, double tolerance) {
    // The length of the control polygon is never less than the length of the curve, so it bounds
    // the steps from above.
    double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                    std::hypot(p3.x - p2.x, p3.y - p2.y);
    // For example, a control polygon 10 pixels long gives 5 steps.
    double steps = std::ceil(length / 2.0);
    if (tolerance > 0) {
        double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                               std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
        // Requiring 6 * bend / (8 * n * n) <= tolerance gives n = sqrt(0.75 * bend / tolerance).
        // For example, bend 12 and tolerance 1 give 3 steps. The smaller of this count and the
        // length-based count is used.
        steps = std::min(steps, std::ceil(std::sqrt(0.75 * bend / tolerance)));
    }
    // a curve with no number for a size takes one step
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, 1024.0)) : 1;
}

void AddBezier(std::vector<PointD>& out, PointD p0, PointD p1, PointD p2, PointD p3,
               double tolerance) {
    int steps = BezierSteps(p0, p1, p2, p3, tolerance);
    for (int i = 1; i <= steps; ++i) {
        // Starting at i = 1 skips t = 0, whose point p0 is already in out. The last step, at t =
        // 1, lands exactly on p3.
        double t = static_cast<double>(i) / steps, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(
            {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

}  // namespace

bool FlattenPath(const PATHOBJ* ppo, std::vector<FlatFigure>* figures, double tolerance) {
    std::lock_guard lock(EngineMutex());
    Path* path = FindPath(ppo);
    // For an unknown path the figures are left untouched.
    if (!path) return false;
    figures->clear();
    for (const Figure& f : path->figures) {
        FlatFigure poly;
        poly.closed = f.closed;
        for (const Run& r : f.runs) {
            if (!r.bezier) {
                for (POINTFIX p : r.points) poly.points.push_back(ToPixels(p));
                continue;
            }
            // Each curve starts from the last point emitted, so a curve is drawn only after some
            // point exists. Leftover points fewer than three are ignored.
            for (size_t i = 0; i + 2 < r.points.size() && !poly.points.empty(); i += 3)
                AddBezier(poly.points, poly.points.back(), ToPixels(r.points[i]),
                          ToPixels(r.points[i + 1]), ToPixels(r.points[i + 2]), tolerance);
        }
        // A figure that ends up with no points is left out. Open figures are kept, with their
        // closed flag copied.
        if (!poly.points.empty()) figures->push_back(std::move(poly));
    }
    return true;
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

// The PATHOBJ handed out lives inside the Path record and is its key in the map.
WINPLAT_API PATHOBJ* APIENTRY EngCreatePath(void) {
    auto p = std::make_unique<Path>();
    PATHOBJ* ppo = &p->obj;
    std::lock_guard lock(EngineMutex());
    paths.emplace(ppo, std::move(p));
    return ppo;
}

// An unknown pointer does nothing. After deletion, point arrays returned by PATHOBJ_bEnum for this
// path no longer exist.
WINPLAT_API VOID APIENTRY EngDeletePath(PATHOBJ* ppo) {
    std::lock_guard lock(EngineMutex());
    paths.erase(ppo);
}

WINPLAT_API BOOL APIENTRY PATHOBJ_bMoveTo(PATHOBJ* ppo, POINTFIX ptfx) {
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    if (!p) return FALSE;
    // Starts a new figure whose first run is a line run holding only the start point. Following
    // line calls extend that same run.
    p->figures.push_back({{Run{false, {ptfx}}}, false});
    Count(*p);
    return TRUE;
}

WINPLAT_API BOOL APIENTRY PATHOBJ_bPolyLineTo(PATHOBJ* ppo, POINTFIX* pptfx, ULONG cptfx) {
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    // A figure must already exist, started by PATHOBJ_bMoveTo. A zero count with a null array
    // appends nothing and still succeeds.
    if (!p || p->figures.empty() || (cptfx && !pptfx)) return FALSE;
    auto& runs = p->figures.back().runs;
    // Lines after curves open a new run, while consecutive line calls merge into one. Enumeration
    // therefore gives one record for each change of kind.
    if (runs.back().bezier) runs.push_back({});
    runs.back().points.insert(runs.back().points.end(), pptfx, pptfx + cptfx);
    Count(*p);
    return TRUE;
}

WINPLAT_API BOOL APIENTRY PATHOBJ_bPolyBezierTo(PATHOBJ* ppo, POINTFIX* pptfx, ULONG cptfx) {
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    // Curves come in whole groups of three points.
    if (!p || p->figures.empty() || cptfx % 3 != 0 || (cptfx && !pptfx)) return FALSE;
    auto& runs = p->figures.back().runs;
    if (!runs.back().bezier) runs.push_back({true, {}});
    runs.back().points.insert(runs.back().points.end(), pptfx, pptfx + cptfx);
    // PO_BEZIERS is set even when the call adds no points, and nothing here clears it.
    p->obj.fl |= PO_BEZIERS;
    Count(*p);
    return TRUE;
}

WINPLAT_API BOOL APIENTRY PATHOBJ_bCloseFigure(PATHOBJ* ppo) {
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    if (!p || p->figures.empty()) return FALSE;
    // Only the last figure is marked closed. A later line or curve call still appends to that
    // figure.
    p->figures.back().closed = true;
    return TRUE;
}

WINPLAT_API VOID APIENTRY PATHOBJ_vEnumStart(PATHOBJ* ppo) {
    std::lock_guard lock(EngineMutex());
    if (Path* p = FindPath(ppo)) p->figure = p->run = 0;
}

WINPLAT_API BOOL APIENTRY PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd) {
    // The record is cleared before the path is looked up, so a failed call leaves it zeroed.
    if (!ppd) return FALSE;
    *ppd = {};
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    if (!p || p->figure >= p->figures.size()) return FALSE;
    Figure& f = p->figures[p->figure];
    Run& r = f.runs[p->run];
    // PD_BEGINSUBPATH marks a figure's first run, whose first point is the start point.
    ppd->flags = (r.bezier ? PD_BEZIERS : 0) | (p->run == 0 ? PD_BEGINSUBPATH : 0);
    ppd->count = static_cast<ULONG>(r.points.size());
    // Points into the path's own storage. It is valid only until the path gains points or is
    // deleted.
    ppd->pptfx = r.points.data();
    if (++p->run == f.runs.size()) {
        ppd->flags |= PD_ENDSUBPATH | (f.closed ? PD_CLOSEFIGURE : 0);
        p->run = 0;
        ++p->figure;
    }
    // Returns TRUE while records remain and FALSE with the last one. For a figure of two runs, the
    // first call returns TRUE and the second returns FALSE with PD_ENDSUBPATH set. Calls past the
    // end return FALSE with a zeroed record.
    return p->figure < p->figures.size();
}

WINPLAT_API VOID APIENTRY PATHOBJ_vGetBounds(PATHOBJ* ppo, PRECTFX prectfx) {
    if (!prectfx) return;
    *prectfx = {0, 0, 0, 0};
    std::lock_guard lock(EngineMutex());
    Path* p = FindPath(ppo);
    if (!p) return;
    bool first = true;
    for (const Figure& f : p->figures)
        for (const Run& r : f.runs)
            for (POINTFIX pt : r.points) {
                // The first point seeds the box. An empty or unknown path leaves it all zeros.
                if (first) *prectfx = {pt.x, pt.y, pt.x, pt.y};
                first = false;
                prectfx->xLeft = std::min(prectfx->xLeft, pt.x);
                prectfx->yTop = std::min(prectfx->yTop, pt.y);
                prectfx->xRight = std::max(prectfx->xRight, pt.x);
                prectfx->yBottom = std::max(prectfx->yBottom, pt.y);
            }
}
