#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;
using gdi_test::Solid;

struct PointD {
    double x, y;
};

constexpr uint32_t kRed = 0x0000FF, kBlack = 0;

struct PathDeleter {
    void operator()(PATHOBJ* p) const { EngDeletePath(p); }
};
using Path = std::unique_ptr<PATHOBJ, PathDeleter>;

POINTFIX Fix(double x, double y) {
    return {static_cast<FIX>(std::lround(x * 16)), static_cast<FIX>(std::lround(y * 16))};
}

// A path of closed figures, each given by its corners in pixels.
Path Figures(std::initializer_list<std::vector<POINT>> figures, bool close = true) {
    Path path(EngCreatePath());
    for (const auto& f : figures) {
        PATHOBJ_bMoveTo(path.get(), Fix(f[0].x, f[0].y));
        std::vector<POINTFIX> rest;
        for (size_t i = 1; i < f.size(); ++i) rest.push_back(Fix(f[i].x, f[i].y));
        PATHOBJ_bPolyLineTo(path.get(), rest.data(), static_cast<ULONG>(rest.size()));
        if (close) PATHOBJ_bCloseFigure(path.get());
    }
    return path;
}

TEST(Paths, EnumerateRecordsOfLinesAndCurves) {
    Path path(EngCreatePath());
    POINTFIX lines[2] = {Fix(4, 0), Fix(4, 4)};
    POINTFIX curve[3] = {Fix(3, 5), Fix(1, 5), Fix(0, 4)};
    ASSERT_TRUE(PATHOBJ_bMoveTo(path.get(), Fix(0, 0)));
    ASSERT_TRUE(PATHOBJ_bPolyLineTo(path.get(), lines, 2));
    ASSERT_TRUE(PATHOBJ_bPolyBezierTo(path.get(), curve, 3));
    EXPECT_FALSE(PATHOBJ_bPolyBezierTo(path.get(), curve, 2));  // not whole curves
    ASSERT_TRUE(PATHOBJ_bCloseFigure(path.get()));
    EXPECT_TRUE(path->fl & PO_BEZIERS);
    PATHOBJ_vEnumStart(path.get());
    PATHDATA pd;
    EXPECT_TRUE(PATHOBJ_bEnum(path.get(), &pd));  // more records follow
    EXPECT_EQ(pd.flags, static_cast<FLONG>(PD_BEGINSUBPATH));
    EXPECT_EQ(pd.count, 3u);
    EXPECT_EQ(pd.pptfx[2].y, 64);
    EXPECT_FALSE(PATHOBJ_bEnum(path.get(), &pd));  // the last record
    EXPECT_EQ(pd.flags, static_cast<FLONG>(PD_BEZIERS | PD_ENDSUBPATH | PD_CLOSEFIGURE));
    EXPECT_EQ(pd.count, 3u);
    RECTFX bounds;
    PATHOBJ_vGetBounds(path.get(), &bounds);
    EXPECT_EQ(bounds.xRight, 64);
    EXPECT_EQ(bounds.yBottom, 80);
}

TEST(FillPath, PixelCentresInsideTheFigureAreFilled) {
    Canvas c(6, 5);
    BRUSHOBJ brush = Solid(kRed);
    Path square = Figures({{{1, 1}, {5, 1}, {5, 4}, {1, 4}}});
    ASSERT_TRUE(
        EngFillPath(c.so(), square.get(), nullptr, &brush, nullptr, R2_COPYPEN, FP_ALTERNATEMODE));
    EXPECT_EQ(c.Picture(kRed), Rows({"......", ".####.", ".####.", ".####.", "......"}));

    Canvas t(5, 4);
    Path triangle = Figures({{{0, 0}, {4, 0}, {0, 4}}});
    ASSERT_TRUE(EngFillPath(t.so(), triangle.get(), nullptr, &brush, nullptr, R2_COPYPEN,
                            FP_ALTERNATEMODE));
    EXPECT_EQ(t.Picture(kRed), Rows({"###..", "##...", "#....", "....."}));
}

TEST(FillPath, AlternateLeavesOverlapsOpenWhereWindingFillsThem) {
    // two squares turning the same way, overlapping in the middle column
    auto squares = [] {
        return Figures({{{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {{2, 0}, {5, 0}, {5, 2}, {2, 2}}});
    };
    BRUSHOBJ brush = Solid(kRed);
    Canvas alternate(5, 2), winding(5, 2);
    Path a = squares(), w = squares();
    ASSERT_TRUE(EngFillPath(alternate.so(), a.get(), nullptr, &brush, nullptr, R2_COPYPEN,
                            FP_ALTERNATEMODE));
    ASSERT_TRUE(
        EngFillPath(winding.so(), w.get(), nullptr, &brush, nullptr, R2_COPYPEN, FP_WINDINGMODE));
    EXPECT_EQ(alternate.Picture(kRed), Rows({"##.##", "##.##"}));
    EXPECT_EQ(winding.Picture(kRed), Rows({"#####", "#####"}));
}

TEST(FillPath, CurvesAreFlattened) {
    // a circle of radius 20 from four Bezier quarters
    const double r = 20, k = 0.5523 * r, cx = 25, cy = 25;
    Path path(EngCreatePath());
    PATHOBJ_bMoveTo(path.get(), Fix(cx + r, cy));
    POINTFIX quarters[12] = {Fix(cx + r, cy + k), Fix(cx + k, cy + r), Fix(cx, cy + r),
                             Fix(cx - k, cy + r), Fix(cx - r, cy + k), Fix(cx - r, cy),
                             Fix(cx - r, cy - k), Fix(cx - k, cy - r), Fix(cx, cy - r),
                             Fix(cx + k, cy - r), Fix(cx + r, cy - k), Fix(cx + r, cy)};
    PATHOBJ_bPolyBezierTo(path.get(), quarters, 12);
    PATHOBJ_bCloseFigure(path.get());
    Canvas c(50, 50);
    BRUSHOBJ brush = Solid(kRed);
    ASSERT_TRUE(
        EngFillPath(c.so(), path.get(), nullptr, &brush, nullptr, R2_COPYPEN, FP_WINDINGMODE));
    double area = static_cast<double>(c.Count(kRed));
    EXPECT_NEAR(area, 3.14159 * r * r, 0.02 * 3.14159 * r * r);
    EXPECT_EQ(c.Get(25, 25), kRed);
    EXPECT_NE(c.Get(25, 3), kRed);
    EXPECT_EQ(c.Get(25, 6), kRed);
}

TEST(FillPath, MixesAndClips) {
    Canvas c(4, 1, 0x00FF00);
    BRUSHOBJ brush = Solid(0xFFFFFF);
    Path bar = Figures({{{0, 0}, {4, 0}, {4, 1}, {0, 1}}});
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    clip.rclBounds = {1, 0, 3, 1};
    ASSERT_TRUE(
        EngFillPath(c.so(), bar.get(), &clip, &brush, nullptr, R2_XORPEN, FP_ALTERNATEMODE));
    EXPECT_EQ(c.Picture(0xFF00FF), Rows({".##."}));
    EXPECT_FALSE(EngFillPath(c.so(), bar.get(), nullptr, &brush, nullptr, 0, FP_ALTERNATEMODE));
    PATHOBJ foreign{};
    EXPECT_FALSE(EngFillPath(c.so(), &foreign, nullptr, &brush, nullptr, R2_COPYPEN, 0));
}

TEST(Paint, FillsTheClipRegionWithTheMix) {
    Canvas c(3, 2, 0x101010);
    BRUSHOBJ brush = Solid(0x0F0F0F);
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    clip.rclBounds = {1, 0, 3, 1};
    ASSERT_TRUE(EngPaint(c.so(), &clip, &brush, nullptr, R2_MERGEPEN));
    EXPECT_EQ(c.Picture(0x1F1F1F), Rows({".##", "..."}));
    ASSERT_TRUE(EngPaint(c.so(), nullptr, &brush, nullptr, R2_BLACK));
    EXPECT_EQ(c.Count(kBlack), 6u);
}

TEST(LineTo, LeavesOutTheLastPixel) {
    struct Case {
        POINT from, to;
        std::string picture;
    };
    const Case cases[] = {
        {{0, 1}, {4, 1}, Rows({".....", "####.", "....."})},
        {{4, 1}, {0, 1}, Rows({".....", ".####", "....."})},
        {{0, 0}, {3, 3}, Rows({"#....", ".#...", "..#..", "....."})},
        {{0, 0}, {4, 2}, Rows({"##...", "..##.", "....."})},
        {{2, 0}, {2, 0}, Rows({".....", ".....", "....."})},
    };
    for (const Case& c : cases) {
        Canvas canvas(5, c.picture.size() / 6);
        BRUSHOBJ brush = Solid(kRed);
        ASSERT_TRUE(EngLineTo(canvas.so(), nullptr, &brush, c.from.x, c.from.y, c.to.x, c.to.y,
                              nullptr, R2_COPYPEN));
        EXPECT_EQ(canvas.Picture(kRed), c.picture) << c.from.x << "," << c.from.y;
    }
}

TEST(LineTo, FarEndsAreClippedWithoutWalkingTheLine) {
    Canvas c(4, 3);
    BRUSHOBJ brush = Solid(kRed);
    ASSERT_TRUE(
        EngLineTo(c.so(), nullptr, &brush, -2000000000, 1, 2000000000, 1, nullptr, R2_COPYPEN));
    EXPECT_EQ(c.Picture(kRed), Rows({"....", "####", "...."}));
    // a diagonal across the whole coordinate range still meets the pixels it passes
    c.Fill(0xFFFFFF);
    ASSERT_TRUE(EngLineTo(c.so(), nullptr, &brush, -2147483647, -2147483647, 2147483647, 2147483647,
                          nullptr, R2_COPYPEN));
    EXPECT_EQ(c.Picture(kRed), Rows({"#...", ".#..", "..#."}));
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    clip.rclBounds = {1, 0, 3, 3};
    c.Fill(0xFFFFFF);
    ASSERT_TRUE(EngLineTo(c.so(), &clip, &brush, 0, 0, 3, 3, nullptr, R2_COPYPEN));
    EXPECT_EQ(c.Picture(kRed), Rows({"....", ".#..", "..#."}));
}

TEST(StrokePath, CosmeticFigureDrawsEveryPixelOnce) {
    Canvas c(5, 4, 0);
    BRUSHOBJ brush = Solid(kRed);
    LINEATTRS la{};
    Path square = Figures({{{0, 0}, {4, 0}, {4, 3}, {0, 3}}});
    // with XOR a pixel drawn twice would vanish
    ASSERT_TRUE(
        EngStrokePath(c.so(), square.get(), nullptr, nullptr, &brush, nullptr, &la, R2_XORPEN));
    EXPECT_EQ(c.Picture(kRed), Rows({"#####", "#...#", "#...#", "#####"}));

    Canvas open(5, 1, 0);
    Path line = Figures({{{0, 0}, {4, 0}}}, false);
    ASSERT_TRUE(
        EngStrokePath(open.so(), line.get(), nullptr, nullptr, &brush, nullptr, &la, R2_COPYPEN));
    EXPECT_EQ(open.Picture(kRed), Rows({"####."}));
}

TEST(StrokePath, GeometricLinesHaveTheirWidthAndCaps) {
    struct Case {
        ULONG cap;
        std::string picture;
    };
    const Case cases[] = {
        {ENDCAP_BUTT, Rows({"........", "..####..", "..####..", "........"})},
        {ENDCAP_SQUARE, Rows({"........", ".######.", ".######.", "........"})},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 4);
        BRUSHOBJ brush = Solid(kRed);
        LINEATTRS la{};
        la.fl = LA_GEOMETRIC;
        la.iEndCap = c.cap;
        la.elWidth.e = 2.0f;
        Path line = Figures({{{2, 2}, {6, 2}}}, false);
        ASSERT_TRUE(EngStrokePath(canvas.so(), line.get(), nullptr, nullptr, &brush, nullptr, &la,
                                  R2_COPYPEN));
        EXPECT_EQ(canvas.Picture(kRed), c.picture) << c.cap;
    }
    // a wide closed figure with round joins: its overlaps are painted once (XOR shows them)
    Canvas ring(12, 12, 0);
    BRUSHOBJ brush = Solid(kRed);
    LINEATTRS la{};
    la.fl = LA_GEOMETRIC;
    la.iJoin = JOIN_ROUND;
    la.elWidth.e = 3.0f;
    Path square = Figures({{{2, 2}, {9, 2}, {9, 9}, {2, 9}}});
    ASSERT_TRUE(
        EngStrokePath(ring.so(), square.get(), nullptr, nullptr, &brush, nullptr, &la, R2_XORPEN));
    EXPECT_EQ(ring.Get(2, 2), kRed);
    EXPECT_EQ(ring.Get(9, 5), kRed);
    EXPECT_EQ(ring.Get(5, 5), kBlack);
}

// The square of the distance from q to the segment a-b.
double SegmentDistanceSquared(PointD q, PointD a, PointD b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    double ex = q.x - a.x - t * dx, ey = q.y - a.y - t * dy;
    return ex * ex + ey * ey;
}

// The distance from q to the nearest point of the polyline through `line`.
double LineDistance(PointD q, const std::vector<PointD>& line, bool closed) {
    double d2 = 1e18;
    size_t n = line.size();
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        d2 = std::min(d2, SegmentDistanceSquared(q, line[i], line[(i + 1) % n]));
    return std::sqrt(d2);
}

Path Polyline(const std::vector<PointD>& line, bool closed) {
    Path path(EngCreatePath());
    PATHOBJ_bMoveTo(path.get(), Fix(line[0].x, line[0].y));
    std::vector<POINTFIX> rest;
    for (size_t i = 1; i < line.size(); ++i) rest.push_back(Fix(line[i].x, line[i].y));
    PATHOBJ_bPolyLineTo(path.get(), rest.data(), static_cast<ULONG>(rest.size()));
    if (closed) PATHOBJ_bCloseFigure(path.get());
    return path;
}

// An ellipse as GDI makes one: four Bezier curves around its centre.
Path Ellipse(PointD c, double rx, double ry) {
    constexpr double k = 0.5522847498;
    Path path(EngCreatePath());
    PATHOBJ_bMoveTo(path.get(), Fix(c.x + rx, c.y));
    POINTFIX curves[12] = {
        Fix(c.x + rx, c.y + k * ry), Fix(c.x + k * rx, c.y + ry), Fix(c.x, c.y + ry),
        Fix(c.x - k * rx, c.y + ry), Fix(c.x - rx, c.y + k * ry), Fix(c.x - rx, c.y),
        Fix(c.x - rx, c.y - k * ry), Fix(c.x - k * rx, c.y - ry), Fix(c.x, c.y - ry),
        Fix(c.x + k * rx, c.y - ry), Fix(c.x + rx, c.y - k * ry), Fix(c.x + rx, c.y),
    };
    PATHOBJ_bPolyBezierTo(path.get(), curves, 12);
    PATHOBJ_bCloseFigure(path.get());
    return path;
}

// The ideal ellipse, sampled densely enough that the polyline through the samples lies within a
// hundredth of a pixel of it.
std::vector<PointD> EllipseSamples(PointD c, double rx, double ry) {
    std::vector<PointD> samples;
    for (int i = 0; i < 360; ++i) {
        double a = 2 * std::numbers::pi * i / 360;
        samples.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return samples;
}

// Strokes `path` with a round pen of `width` in XOR on a w x h canvas and counts the pixels that
// disagree with the distance of their centres from `reference` (the line the path draws), leaving
// out those within `margin` of the outline's edge (its rounding, and the steps of the round joins).
int WrongPixels(PATHOBJ* path, const std::vector<PointD>& reference, bool closed, float width,
                double margin, LONG w, LONG h) {
    Canvas c(w, h, 0);
    BRUSHOBJ brush = Solid(kRed);
    LINEATTRS la{};
    la.fl = LA_GEOMETRIC;
    la.iJoin = JOIN_ROUND;
    la.iEndCap = ENDCAP_ROUND;
    la.elWidth.e = width;
    EXPECT_TRUE(EngStrokePath(c.so(), path, nullptr, nullptr, &brush, nullptr, &la, R2_XORPEN));
    const double half = width / 2.0;
    int wrong = 0;
    for (LONG y = 0; y < c.Height(); ++y)
        for (LONG x = 0; x < c.Width(); ++x) {
            // the outline lies around the centre of the pixel a point names
            double d =
                LineDistance({static_cast<double>(x), static_cast<double>(y)}, reference, closed);
            if (std::abs(d - half) < margin) continue;
            if ((c.Get(x, y) == kRed) != (d < half)) ++wrong;
        }
    return wrong;
}

int WrongPixels(const std::vector<PointD>& line, bool closed, float width, double margin, LONG w,
                LONG h) {
    return WrongPixels(Polyline(line, closed).get(), line, closed, width, margin, w, h);
}

// A round pen paints what lies within half its width of the line: checked against the distance
// of each pixel's centre from the flattened curve, on a curve that turns both ways, open and
// closed, with XOR to show that no pixel is painted twice.
TEST(StrokePath, ARoundPenPaintsWhatLiesWithinHalfItsWidthOfACurve) {
    std::vector<PointD> line;  // an S: two half circles of radius 12, in 48 small steps
    for (int i = 0; i <= 24; ++i) {
        double a = std::numbers::pi * i / 24;
        line.push_back({30 - 12 * std::cos(a), 20 - 12 * std::sin(a)});
    }
    for (int i = 1; i <= 24; ++i) {
        double a = std::numbers::pi * i / 24;
        line.push_back({54 - 12 * std::cos(a), 20 + 12 * std::sin(a)});
    }
    EXPECT_EQ(WrongPixels(line, false, 21.0f, 0.5, 90, 60), 0) << "open";
    EXPECT_EQ(WrongPixels(line, true, 21.0f, 0.5, 90, 60), 0) << "closed";
}

// A pen far wider than the turns of a closed zigzag: where the pieces of a join meet exactly on
// pixel centres (the joint and its corners lie on half pixels) no seam is left.
TEST(StrokePath, AWidePenLeavesNoSeamWherePiecesMeetOnPixelCentres) {
    const std::vector<PointD> line = {{57, 60},   {88, 65},  {67, 99},
                                      {117, 105}, {78, 105}, {127, 71}};
    EXPECT_EQ(WrongPixels(line, true, 200.0f, 1.0, 330, 320), 0);
}

// Pens wider than the curves they follow are turning: the offset outline folds on itself inside
// the turns, and the stroke is still what lies within half the width of the ideal line.
TEST(StrokePath, APenWiderThanTheTurnsPaintsWhatLiesWithinHalfItsWidth) {
    struct Case {
        const char* name;
        PointD centre;
        double rx, ry;
        float width;
        LONG w, h;
    };
    const Case ellipses[] = {
        {"ellipse", {110, 90}, 40, 25, 100.0f, 220, 180},
        {"ellipse much smaller than the pen", {50, 45}, 3, 2, 60.0f, 100, 90},
        {"flat ellipse", {90, 50}, 60, 4, 40.0f, 180, 100},
        {"ring whose ends fold", {120, 80}, 90, 45, 60.0f, 240, 160},
    };
    for (const Case& e : ellipses) {
        Path path = Ellipse(e.centre, e.rx, e.ry);
        EXPECT_EQ(WrongPixels(path.get(), EllipseSamples(e.centre, e.rx, e.ry), true, e.width, 0.5,
                              e.w, e.h),
                  0)
            << e.name;
    }
    // sharp turns both ways, open with round ends and closed
    const std::vector<PointD> zigzag = {{40, 40},  {140, 60}, {50, 75},
                                        {150, 95}, {60, 140}, {70, 60}};
    EXPECT_EQ(WrongPixels(zigzag, false, 50.0f, 0.5, 200, 190), 0) << "open zigzag";
    EXPECT_EQ(WrongPixels(zigzag, true, 50.0f, 0.5, 200, 190), 0) << "closed zigzag";
    // a ring traced the other way round, in steps of five degrees
    std::vector<PointD> backward;
    for (int i = 72; i > 0; --i) {
        double a = 2 * std::numbers::pi * i / 72;
        backward.push_back({120 + 90 * std::cos(a), 80 + 45 * std::sin(a)});
    }
    EXPECT_EQ(WrongPixels(backward, true, 60.0f, 0.5, 240, 160), 0) << "ring traced backward";
}

TEST(StrokeAndFillPath, FillsThenStrokes) {
    Canvas c(5, 4);
    BRUSHOBJ stroke = Solid(kRed), fill = Solid(0x00FF00);
    LINEATTRS la{};
    Path square = Figures({{{0, 0}, {4, 0}, {4, 3}, {0, 3}}});
    ASSERT_TRUE(EngStrokeAndFillPath(c.so(), square.get(), nullptr, nullptr, &stroke, &la, &fill,
                                     nullptr, R2_COPYPEN, FP_ALTERNATEMODE));
    EXPECT_EQ(c.Picture(kRed), Rows({"#####", "#...#", "#...#", "#####"}));
    EXPECT_EQ(c.Picture(0x00FF00), Rows({".....", ".###.", ".###.", "....."}));
}

}  // namespace
