// A card of three dozen ellipses stroked by the engine with a wide round-join, round-cap pen,
// against the same ellipses with a 1-pixel pen in the same run. The "ratio" counter is the wide
// pen's fastest time over the thin pen's fastest; the argument is the wide pen's width.
#include <benchmark/benchmark.h>
#include <windows.h>
#include <winddi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr LONG kCardWidth = 1016, kCardHeight = 648;

POINTFIX Fix(double x, double y) {
    return {static_cast<FIX>(std::lround(x * 16)), static_cast<FIX>(std::lround(y * 16))};
}

// An ellipse as GDI makes one: four Bezier curves around its centre.
void AddEllipse(PATHOBJ* path, double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498;
    PATHOBJ_bMoveTo(path, Fix(cx + rx, cy));
    POINTFIX curves[12] = {
        Fix(cx + rx, cy + k * ry), Fix(cx + k * rx, cy + ry), Fix(cx, cy + ry),
        Fix(cx - k * rx, cy + ry), Fix(cx - rx, cy + k * ry), Fix(cx - rx, cy),
        Fix(cx - rx, cy - k * ry), Fix(cx - k * rx, cy - ry), Fix(cx, cy - ry),
        Fix(cx + k * rx, cy - ry), Fix(cx + rx, cy - k * ry), Fix(cx + rx, cy),
    };
    PATHOBJ_bPolyBezierTo(path, curves, 12);
    PATHOBJ_bCloseFigure(path);
}

// Three dozen ellipses of several sizes spread over the card, each its own path.
std::vector<PATHOBJ*> Shapes() {
    std::vector<PATHOBJ*> shapes;
    for (int i = 0; i < 36; ++i) {
        PATHOBJ* path = EngCreatePath();
        AddEllipse(path, 80 + (i % 9) * 107, 90 + (i / 9) * 150, 40 + (i % 5) * 30,
                   30 + (i % 3) * 25);
        shapes.push_back(path);
    }
    return shapes;
}

void StrokeAll(SURFOBJ* card, const std::vector<PATHOBJ*>& shapes, float width) {
    BRUSHOBJ brush{};
    brush.iSolidColor = 0x000000FF;
    LINEATTRS pen{};
    pen.fl = LA_GEOMETRIC;
    pen.iJoin = JOIN_ROUND;
    pen.iEndCap = ENDCAP_ROUND;
    pen.elWidth.e = width;
    for (PATHOBJ* path : shapes)
        EngStrokePath(card, path, nullptr, nullptr, &brush, nullptr, &pen, R2_COPYPEN);
}

void BM_WidePenOnACard(benchmark::State& state) {
    const auto width = static_cast<float>(state.range(0));
    HBITMAP bitmap = EngCreateBitmap({kCardWidth, kCardHeight}, ((kCardWidth * 3 + 3) & ~3),
                                     BMF_24BPP, BMF_TOPDOWN, nullptr);
    SURFOBJ* card = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
    const std::vector<PATHOBJ*> shapes = Shapes();

    using Clock = std::chrono::steady_clock;
    // The fastest run of each, so that the ratio shrugs off a busy machine.
    double wideSeconds = 1e9;
    double thinSeconds = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StrokeAll(card, shapes, 1.0f);
        benchmark::DoNotOptimize(card->pvScan0);
        const auto t1 = Clock::now();
        StrokeAll(card, shapes, width);
        benchmark::DoNotOptimize(card->pvScan0);
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
        wideSeconds = std::min(wideSeconds, seconds);
        thinSeconds = std::min(thinSeconds, std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["ratio"] = wideSeconds / thinSeconds;
    for (PATHOBJ* path : shapes) EngDeletePath(path);
    EngUnlockSurface(card);
    EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
}

BENCHMARK(BM_WidePenOnACard)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
