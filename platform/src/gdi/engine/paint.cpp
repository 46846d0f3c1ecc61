// Brush painting and polygon scan conversion shared by the fills, strokes and text.
#include "paint.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixels.h"
#include "rop.h"

namespace winplat::gdi {

namespace {

// Paints n pixels from d with colour c, four pixels (twelve bytes) a step.
void FillRow(BYTE* d, LONG n, uint32_t c) {
    BYTE quad[12];
    for (int i = 0; i < 4; ++i) Put24(quad + 3 * i, c);
    LONG x = 0;
    for (; x + 4 <= n; x += 4, d += 12) std::memcpy(d, quad, sizeof quad);
    for (; x < n; ++x, d += 3) Put24(d, c);
}

}  // namespace

bool Painter::Init(SURFOBJ* dst, const BRUSHOBJ* pbo, const POINTL* brushOrg, MIX mix) {
    bool ok = false;
    rop_ = Rop2ToRop3(mix & 0xFF, &ok);
    if (!IsDrawable(dst) || !ok || (UsesPattern(rop_) && !brush_.Load(pbo, brushOrg))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    dst_ = dst;
    uniform_ = brush_.Solid() && !UsesDestination(rop_);
    color_ = uniform_ ? Rop3(rop_, brush_.At(0, 0), 0, 0) : 0;
    return true;
}

void Painter::Run(const ClipList& clip, LONG y, LONG x0, LONG x1) const {
    clip.Span(y, x0, x1, [&](LONG a, LONG b) {
        BYTE* d = Row(*dst_, y) + 3 * static_cast<ptrdiff_t>(a);
        if (uniform_) {
            FillRow(d, b - a, color_);
            return;
        }
        for (LONG x = a; x < b; ++x, d += 3) Put24(d, Rop3(rop_, brush_.At(x, y), 0, Get24(d)));
    });
}

RECTL Bounds(const std::vector<FlatFigure>& figures) {
    double l = 0, t = 0, r = 0, b = 0;
    bool first = true;
    for (const FlatFigure& f : figures)
        for (const PointD& p : f.points) {
            if (first) l = r = p.x, t = b = p.y;
            first = false;
            l = std::min(l, p.x), r = std::max(r, p.x);
            t = std::min(t, p.y), b = std::max(b, p.y);
        }
    auto clampLong = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
    return {clampLong(std::floor(l)), clampLong(std::floor(t)), clampLong(std::ceil(r) + 1),
            clampLong(std::ceil(b) + 1)};
}

namespace {

struct Edge {
    double x0, y0, x1, y1;
    int dir;
};

// Where an active edge crosses the row's centre line.
struct Crossing {
    double x;
    const Edge* edge;
};

// Puts the crossings in order of x. From one row to the next that order barely changes, so an
// insertion sort restores it in about one step a crossing; when it takes many more (edges
// entering together, or crossing each other in bulk) the rest goes to a full sort.
void SortCrossings(std::vector<Crossing>& crossings) {
    size_t budget = 4 * crossings.size() + 64;
    for (size_t i = 1; i < crossings.size(); ++i)
        for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j) {
            if (budget-- == 0) {
                std::sort(crossings.begin(), crossings.end(),
                          [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
                return;
            }
            std::swap(crossings[j], crossings[j - 1]);
        }
}

}  // namespace

// The outline's edges are sorted by their top; the active list holds those the row's centre line
// crosses, each edge entering when the rows reach its top and leaving below its bottom, so a row
// costs what its own crossings cost, not a test of every edge. Runs that meet are painted as one.
void ScanPolygons(const std::vector<FlatFigure>& figures, bool winding, RECTL limit,
                  const std::function<void(LONG, LONG, LONG)>& fn) {
    std::vector<Edge> edges;
    for (const FlatFigure& f : figures) {
        size_t n = f.points.size();
        for (size_t i = 0; i < n; ++i) {
            PointD a = f.points[i], b = f.points[(i + 1) % n];
            if (a.y < b.y)
                edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
            else if (b.y < a.y)
                edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
            // a level edge, or one with no number for a y, crosses no row
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    RECTL area = Intersect(limit, Bounds(figures));
    std::vector<Crossing> active;
    size_t next = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        double cy = y + 0.5;
        for (; next < edges.size() && edges[next].y0 <= cy; ++next)
            active.push_back({0, &edges[next]});
        std::erase_if(active, [cy](const Crossing& c) { return !(cy < c.edge->y1); });
        for (Crossing& c : active) {
            const Edge& e = *c.edge;
            c.x = e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        }
        SortCrossings(active);
        int count = 0;
        LONG runStart = 0, runEnd = 0;  // the run being gathered, empty when runStart == runEnd
        for (size_t i = 0; i + 1 < active.size(); ++i) {
            count += winding ? active[i].edge->dir : 1;
            bool inside = winding ? count != 0 : (count & 1);
            if (!inside) continue;
            // pixels whose centre x + 0.5 lies in [from, to)
            double from = std::ceil(active[i].x - 0.5), to = std::ceil(active[i + 1].x - 0.5);
            LONG x0 = static_cast<LONG>(std::max(from, static_cast<double>(area.left)));
            LONG x1 = static_cast<LONG>(std::min(to, static_cast<double>(area.right)));
            if (x0 >= x1) continue;
            if (x0 != runEnd) {
                if (runStart < runEnd) fn(y, runStart, runEnd);
                runStart = x0;
            }
            runEnd = x1;
        }
        if (runStart < runEnd) fn(y, runStart, runEnd);
    }
}

}  // namespace winplat::gdi
