// Lines and strokes. Cosmetic lines are one pixel wide and leave out the last pixel of each
// line, as GDI draws them, so that the lines of a figure meet without drawing a pixel twice.
// Geometric lines (LA_GEOMETRIC) are filled outlines of their width, in device pixels, with
// their end caps and joins (a miter join is drawn as a bevel; a round join adds the sector of the
// pen's circle that the turn leaves open, as much as the turn needs), laid as one outline along
// each side of the line; a closed convex figure whose turns the pen is wider than is its outer
// side and the hole the pen leaves inside. Line styles are not applied: styled lines are drawn
// solid.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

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

// A straight piece of the line, and its left normal as long as half the pen is wide.
struct Segment {
    PointD a, b, normal;
};

double Length(const Segment& s) {
    return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
}

PointD Offset(PointD p, PointD normal, double side) {
    return {p.x + side * normal.x, p.y + side * normal.y};
}

// The stroke of a figure is the union of what the pen leaves: a rectangle around each segment,
// at a round join the part of the pen's circle that the turn leaves open (its steps follow the
// turn, so the many small turns of a flattened curve add a few edges each), at a bevel the
// triangles between the segments' corners, a circle at a round end or a reversal. The rectangles
// and the pieces of the outer joins are not laid down one by one: where two of them meet edge to
// edge those edges cancel, which leaves one outline along each side of the line. It follows the
// join on the outer side of a turn and passes through the joint on the inner side, so that the
// winding number of every point is still the number of pieces over it and the winding rule fills
// exactly their union, while a row crosses a few edges instead of two for every piece.
// A pen wider than the turns of its line folds that outline back and forth through the joints on
// the inner side, two long edges a joint that every row crosses. A closed convex figure drawn so
// needs no inner side at all: the stroke is all that its outer side encloses but the hole the pen
// leaves in the middle, if any, which is a convex polygon of its own.
class OutlineBuilder {
  public:
    // Cutting the hole takes a pass over it for every segment, so a figure of more segments
    // than this keeps the folded outline, whose cost grows only with its edges.
    static constexpr size_t kMostRingSegments = 2048;

    OutlineBuilder(const LINEATTRS& la, double half) : la_(la), half_(half) {}

    std::vector<FlatFigure> Build(const FlatFigure& line) {
        // Repeated points make no segment and would hide the turn between their neighbours.
        auto same = [](PointD a, PointD b) { return a.x == b.x && a.y == b.y; };
        std::vector<PointD> pts;
        for (const PointD& p : line.points)
            if (pts.empty() || !same(p, pts.back())) pts.push_back(p);
        if (line.closed && pts.size() > 1 && same(pts.back(), pts.front())) pts.pop_back();
        if (line.closed && pts.size() > 1) pts.push_back(pts.front());
        closed_ = line.closed;
        if (!closed_ && la_.iEndCap == ENDCAP_ROUND) {
            AddPiece(Circle(pts.front(), half_));
            if (pts.size() > 1) AddPiece(Circle(pts.back(), half_));
        }
        MakeSegments(pts);
        if (segments_.empty()) return std::move(pieces_);
        if (closed_ && la_.iJoin == JOIN_ROUND && segments_.size() <= kMostRingSegments && Folded())
            if (double outer = ConvexOuterSide(); outer != 0) return Ring(outer);
        FlatFigure right = Side(-1), left = Side(1);
        if (closed_) {
            pieces_.push_back(std::move(right));
            pieces_.push_back(std::move(left));
        } else {  // one loop: along the right side, across the end, back along the left
            right.points.insert(right.points.end(), left.points.begin(), left.points.end());
            pieces_.push_back(std::move(right));
        }
        return std::move(pieces_);
    }

  private:
    void MakeSegments(const std::vector<PointD>& pts) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            PointD a = pts[i], b = pts[i + 1];  // distinct, so the length is never 0
            double len = std::hypot(b.x - a.x, b.y - a.y);
            double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
            bool start = i == 0 && !closed_, end = i + 2 == pts.size() && !closed_;
            if (la_.iEndCap == ENDCAP_SQUARE) {
                if (start) a = {a.x - ux * half_, a.y - uy * half_};
                if (end) b = {b.x + ux * half_, b.y + uy * half_};
            }
            segments_.push_back({a, b, {-uy * half_, ux * half_}});
        }
    }

    // The turn from segment k to the next: the cross and dot products of their normals (the
    // cross positive for a turn to the left), and its angle, 0 to pi.
    struct Turn {
        double cross, dot, angle;
    };
    Turn TurnAt(size_t k) const {
        PointD n0 = segments_[k].normal, n1 = segments_[(k + 1) % segments_.size()].normal;
        double cross = n0.x * n1.y - n0.y * n1.x, dot = n0.x * n1.x + n0.y * n1.y;
        return {cross, dot, std::atan2(std::abs(cross), dot)};
    }

    // Whether the outline passes through some joint on the inner side of its turn.
    bool Folded() const {
        for (size_t k = 0; k < segments_.size(); ++k)
            if (ThroughJoint(k, TurnAt(k).angle)) return true;
        return false;
    }

    // The inner side of a turn cuts straight across the triangle between the joint and the two
    // inner corners when it lies in both rectangles, which holds when neither segment is shorter
    // than the pen reaches back across the turn; otherwise it passes through the joint.
    bool ThroughJoint(size_t k, double turn) const {
        double reach = half_ * std::sin(turn);
        const Segment &s0 = segments_[k], &s1 = segments_[(k + 1) % segments_.size()];
        return !(reach <= Length(s0) && reach <= Length(s1));
    }

    // For a closed figure that turns one way, once around (a convex polygon), the side on the
    // outside of every turn (-1 right, 1 left); 0 for any other figure.
    double ConvexOuterSide() const {
        double total = 0;
        int sign = 0;
        for (size_t k = 0; k < segments_.size(); ++k) {
            Turn t = TurnAt(k);
            if (!(t.cross != 0)) {
                if (t.dot > 0) continue;  // straight on
                return 0;                 // a reversal, or no number
            }
            int s = t.cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return 0;
            sign = s;
            total += t.angle;
        }
        // the turns of a convex polygon add up to one whole turn, those of a figure that winds
        // twice to two
        if (sign == 0 || !(std::abs(total - 2 * std::numbers::pi) < std::numbers::pi)) return 0;
        return sign > 0 ? -1 : 1;
    }

    // The stroke of a convex figure: its outer side, and the hole in the middle reversed, so that
    // the winding rule leaves the hole bare.
    std::vector<FlatFigure> Ring(double outerSide) {
        FlatFigure outer = Side(outerSide);
        Orient(outer);
        std::vector<FlatFigure> ring{std::move(outer)};
        FlatFigure hole = Hole(outerSide);
        if (hole.points.size() >= 3) {
            Orient(hole);
            std::reverse(hole.points.begin(), hole.points.end());
            ring.push_back(std::move(hole));
        }
        return ring;
    }

    // What lies inside a convex figure farther than half the pen from all its segments: inside,
    // the nearest point of the outline lies square to a segment, so it is the figure cut by every
    // segment's line moved half the pen inwards. Empty when the pen reaches everywhere.
    FlatFigure Hole(double outerSide) const {
        FlatFigure hole{{}, true};
        for (const Segment& s : segments_) hole.points.push_back(s.a);
        std::vector<PointD> cut;
        for (const Segment& s : segments_) {
            if (hole.points.empty()) break;
            PointD in{-outerSide * s.normal.x, -outerSide * s.normal.y};  // as long as half the pen
            auto depth = [&](PointD q) {
                return (q.x - s.a.x) * in.x + (q.y - s.a.y) * in.y - half_ * half_;
            };
            cut.clear();
            for (size_t i = 0, n = hole.points.size(); i < n; ++i) {
                PointD p = hole.points[i], q = hole.points[(i + 1) % n];
                double dp = depth(p), dq = depth(q);
                if (dp > 0) cut.push_back(p);
                if ((dp > 0) != (dq > 0)) {
                    double t = dp / (dp - dq);
                    cut.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
                }
            }
            hole.points.swap(cut);
        }
        return hole;
    }

    // The outline along one side of the line (-1 right, 1 left). The right side runs forward
    // and the left side backward, which is the way the rectangles turn.
    FlatFigure Side(double side) {
        FlatFigure f{{}, true};
        size_t n = segments_.size();
        size_t joints = closed_ ? n : n - 1;  // a closed figure's last segment meets its first
        const Segment &first = segments_.front(), &last = segments_.back();
        if (!closed_) f.points.push_back(Offset(first.a, first.normal, side));
        for (size_t k = 0; k < joints; ++k) Joint(k, side, &f.points);
        if (!closed_) f.points.push_back(Offset(last.b, last.normal, side));
        if (side > 0) std::reverse(f.points.begin(), f.points.end());
        return f;
    }

    // The way from the corner of segment k on `side` past its end to the corner of the next.
    void Joint(size_t k, double side, std::vector<PointD>* out) {
        PointD p = segments_[k].b;
        PointD n0 = segments_[k].normal, n1 = segments_[(k + 1) % segments_.size()].normal;
        Turn t = TurnAt(k);
        double cross = t.cross, turn = t.angle;
        bool outer = (side < 0) == (cross > 0);  // the side away from the turn
        bool round = la_.iJoin == JOIN_ROUND;
        PointD from = Offset(p, n0, side), to = Offset(p, n1, side);
        out->push_back(from);
        if (!(turn > 0)) {  // straight on: the rectangles meet flush
        } else if (turn > std::numbers::pi * 0.999) {
            out->push_back(p);  // a reversal has no outer side: the whole circle covers it
            if (round && side < 0) AddPiece(Circle(p, half_));
        } else if (!outer) {
            // Passing through the joint, a bevel adds the triangle between the joint and the
            // inner corners, which the rectangles may leave bare.
            if (ThroughJoint(k, turn)) {
                out->push_back(p);
                if (!round) AddPiece({{p, from, to}, true});
            }
        } else if (round) {
            double start = std::atan2(side * n0.y, side * n0.x);
            double sweep = cross > 0 ? turn : -turn;
            int steps = std::max(
                1, static_cast<int>(std::ceil(CircleSteps(half_) * turn / (2 * std::numbers::pi))));
            for (int i = 1; i < steps; ++i) {
                double angle = start + sweep * i / steps;
                out->push_back({p.x + half_ * std::cos(angle), p.y + half_ * std::sin(angle)});
            }
        }  // an outer bevel is the straight edge between the corners
        out->push_back(to);
    }

    void AddPiece(FlatFigure piece) {
        Orient(piece);
        pieces_.push_back(std::move(piece));
    }

    const LINEATTRS& la_;
    double half_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    std::vector<FlatFigure> pieces_;
};

std::vector<FlatFigure> Outline(const FlatFigure& line, const LINEATTRS& la) {
    // a width that is not a number, or below a pixel, draws one pixel wide
    double width = la.elWidth.e;
    double half = (std::isfinite(width) ? std::clamp(width, 1.0, 1e6) : 1.0) / 2;
    return OutlineBuilder(la, half).Build(line);
}

// How far a geometric line's flattened curves may stray from the curves, in pixels. The outline
// lies at half the pen's width from the flattened line, so its edge strays as far from the
// curve's own outline whatever the width, and a wide pen needs no finer steps than a thin one.
constexpr double kStrokeTolerance = 0.1;

bool Stroke(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
            LINEATTRS* plineattrs, MIX mix) {
    Painter painter;
    std::vector<FlatFigure> figures;
    if (!painter.Init(pso, pbo, pptlBrushOrg, mix)) return false;
    bool geometric = plineattrs && (plineattrs->fl & LA_GEOMETRIC);
    if (!plineattrs || !FlattenPath(ppo, &figures, geometric ? kStrokeTolerance : 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    RECTL all{0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy};
    if (geometric) {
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
