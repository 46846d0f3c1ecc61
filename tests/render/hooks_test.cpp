// Drawing hooks, escapes and the way a drawn pixel travels from the band bitmap to its place in
// the printer data stream, on both roads and in both orientations.
#include <gtest/gtest.h>
#include <winplat/control/gdi.h>

#include <cstring>
#include <utility>
#include <functional>

#include "driver_harness.h"
#include "fake_filter.h"
#include "Hooks.h"

namespace render {

namespace {

constexpr size_t kHeader = 22;
constexpr size_t kPage = 5292022;

// Where page pixel (x, y) lies in a page of the stream: raster line x, from the bottom up.
size_t StreamOffset(size_t page, int x, int y) {
    return page * kPage + kHeader + 5040 * static_cast<size_t>(x) + 3 * (1679 - y);
}

// Writes one surface pixel into the band that holds it.
void Plot(PDEV& pdev, SURFOBJ* band, POINTL origin, POINTL at, BYTE value) {
    const BandRecord& b = pdev.bands.layout.bands[pdev.bands.current];
    const LONG x = at.x - origin.x, y = at.y - origin.y;
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
    auto* pixels = static_cast<BYTE*>(band->pvScan0);
    pixels[static_cast<size_t>(y) * band->lDelta + 3 * x] = value;
}

struct PlacementCase {
    const char* name;
    LONG orientation, zoom;
    POINTL surfacePoint;
    POINT pagePoint;
};

const PlacementCase kPlacements[] = {
    {"Portrait100", DMORIENT_PORTRAIT, 100, {10, 20}, {10, 20}},
    {"Portrait100LastRow", DMORIENT_PORTRAIT, 100, {1049, 1679}, {1049, 1679}},
    {"Portrait80Placed", DMORIENT_PORTRAIT, 80, {0, 0}, {105, 168}},
    {"Portrait80PlacedCorner", DMORIENT_PORTRAIT, 80, {839, 1343}, {944, 1511}},
    {"Landscape100TurnedCounterClockwise", DMORIENT_LANDSCAPE, 100, {5, 7}, {7, 1674}},
    {"Landscape80", DMORIENT_LANDSCAPE, 80, {1343, 0}, {105, 168}},
    {"Portrait200BandedFirstBand", DMORIENT_PORTRAIT, 200, {529, 844}, {3, 4}},
    {"Portrait200BandedSecondBand", DMORIENT_PORTRAIT, 200, {1575, 2519}, {1049, 1679}},
    {"Landscape200Banded", DMORIENT_LANDSCAPE, 200, {2515, 529}, {3, 4}},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

}  // namespace

TEST_P(Placement, ADrawnPixelReachesItsStreamOffset) {
    const PlacementCase& c = GetParam();
    const JobDevmode devmode = ZoomedDevmode(c.zoom, c.orientation);
    DriverHarness driver(&devmode);
    ASSERT_TRUE(driver.Enabled());
    FakeFilter filter;
    PDEV& pdev = driver.Pdev();
    EXPECT_EQ(pdev.bands.banding != 0, c.zoom >= 178);
    driver.PrintPage(
        [&](SURFOBJ* band, POINTL origin) { Plot(pdev, band, origin, c.surfacePoint, 0x37); });
    const std::vector<BYTE> out = driver.EndDocument();
    ASSERT_EQ(out.size(), kPage);
    EXPECT_EQ(out[StreamOffset(0, c.pagePoint.x, c.pagePoint.y)], 0x37);
    // Everything else stays white: one byte differs from 0xFF.
    size_t notWhite = 0;
    for (size_t i = kHeader; i < out.size(); ++i) notWhite += out[i] != 0xFF;
    EXPECT_EQ(notWhite, 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pages, EachPageHasItsHeaderAndTheCopyCountOfTheMoment) {
    const JobDevmode devmode = MakeDevmode([](JobDevmode& r) { r.dmPrivate.copies = 3; });
    DriverHarness driver(&devmode);
    FakeFilter filter;
    driver.PrintPage();
    LONG copies = 65537, inForce = 0;
    EXPECT_EQ(DrvEscape(driver.Surface(), SETCOPYCOUNT, 4, &copies, 4, &inForce), 1u);
    EXPECT_EQ(inForce, 65537);
    driver.PrintPage();
    copies = 5;
    DrvEscape(driver.Surface(), SETCOPYCOUNT, 4, &copies, 0, nullptr);
    driver.PrintPage();
    const std::vector<BYTE> out = driver.EndDocument();
    ASSERT_EQ(out.size(), 3 * kPage);
    const BYTE expected[][2] = {{3, 0}, {1, 0}, {5, 0}};
    for (size_t page = 0; page < 3; ++page) {
        EXPECT_EQ(out[page * kPage], 0x01);
        EXPECT_EQ(out[page * kPage + 5], expected[page][0]) << "page " << page;
        EXPECT_EQ(out[page * kPage + 6], expected[page][1]);
    }
}

TEST(Pages, TheLastBandSendsThePageAndSendPageAddsNothing) {
    const JobDevmode devmode = MakeDevmode([](JobDevmode& r) { r.dmPrivate.zoom = 200; });
    DriverHarness driver(&devmode);
    FakeFilter filter;
    SURFOBJ* so = driver.Surface();
    POINTL pt{};
    DrvStartPage(so);
    EXPECT_EQ(driver.Output().size(), 0u);
    DrvStartBanding(so, &pt);
    EXPECT_EQ(pt.y, 0);
    DrvNextBand(so, &pt);
    EXPECT_EQ(pt.y, 1680);
    DrvNextBand(so, &pt);
    EXPECT_EQ(pt.x, -1);
    EXPECT_EQ(pt.y, -1);
    EXPECT_EQ(driver.Output().size(), kPage);  // flushed at the page's end
    DrvSendPage(so);
    EXPECT_EQ(driver.EndDocument().size(), kPage);
}

TEST(Escape, AnswersWhichEscapesItSupports) {
    DriverHarness driver;
    SURFOBJ* so = driver.Surface();
    struct Case {
        const void* input;
        ULONG size;
        ULONG answer;
    };
    const WORD query = QUERYESCSUPPORT, copies = SETCOPYCOUNT, passThrough = 19, technology = 20;
    for (const Case& c : {Case{&query, 2, 1}, Case{&copies, 2, 1}, Case{&passThrough, 2, 0},
                          Case{&technology, 2, 0}, Case{nullptr, 2, 0}, Case{&copies, 1, 0}}) {
        EXPECT_EQ(DrvEscape(so, QUERYESCSUPPORT, c.size, const_cast<void*>(c.input), 0, nullptr),
                  c.answer);
    }
    EXPECT_EQ(DrvEscape(so, 19, 2, const_cast<WORD*>(&query), 0, nullptr), 0u);
}

TEST(Escape, CopyCountUsesOnlyBuffersThatHoldFourBytes) {
    DriverHarness driver;
    SURFOBJ* so = driver.Surface();
    BYTE in[4] = {7, 0, 0, 0};
    BYTE out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(DrvEscape(so, SETCOPYCOUNT, 3, in, 3, out), 1u);  // too short: neither is used
    EXPECT_EQ(driver.Pdev().copyCount, 1);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(DrvEscape(so, SETCOPYCOUNT, 0, nullptr, 4, out), 1u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(DrvEscape(so, SETCOPYCOUNT, 4, in, 4, out), 1u);
    EXPECT_EQ(driver.Pdev().copyCount, 7);
    EXPECT_EQ(out[0], 7);
}

namespace {

// A 24-bit bitmap of the engine, filled with one value.
struct Bitmap {
    Bitmap(LONG w, LONG h, BYTE value) {
        LONG stride = (3 * w + 3) / 4 * 4;
        handle = reinterpret_cast<HSURF>(
            EngCreateBitmap({w, h}, stride, BMF_24BPP, BMF_TOPDOWN, nullptr));
        so = EngLockSurface(handle);
        std::memset(so->pvBits, value, so->cjBits);
    }
    ~Bitmap() {
        EngUnlockSurface(so);
        EngDeleteSurface(handle);
    }
    const BYTE* Pixel(LONG x, LONG y) const {
        return static_cast<const BYTE*>(so->pvScan0) + y * so->lDelta + 3 * x;
    }
    HSURF handle;
    SURFOBJ* so;
};

}  // namespace

TEST(Drawing, CopyBitsCutsTheCopyAtTheSourceEdge) {
    DriverHarness driver;
    DrvStartPage(driver.Surface());
    Bitmap source(1000, 500, 0x20);
    RECTL dest{0, 0, 100, 100};
    POINTL from{950, 0};
    EXPECT_TRUE(DrvCopyBits(driver.Surface(), source.so, nullptr, nullptr, &dest, &from));
    EXPECT_EQ(dest.right, 100);  // GDI's rectangle is not changed
    const auto* band = static_cast<const BYTE*>(driver.Pdev().bandSurface->pvScan0);
    const LONG stride = driver.Pdev().bandSurface->lDelta;
    EXPECT_EQ(band[3 * 49], 0x20);
    EXPECT_EQ(band[99 * stride + 3 * 49], 0x20);
    EXPECT_EQ(band[3 * 50], 0xFF);
    EXPECT_EQ(band[100 * stride], 0xFF);

    POINTL outside{1000, 0};  // nothing of the source is left: nothing drawn, success
    EXPECT_TRUE(DrvCopyBits(driver.Surface(), source.so, nullptr, nullptr, &dest, &outside));
}

// Every stretching hook stretches in halftone mode, whatever mode GDI asks for.
TEST(Drawing, StretchesAlwaysHalftone) {
    // Two columns, black and white, shrunk to one: halftoning averages them.
    Bitmap source(2, 1, 0x00);
    std::memset(static_cast<BYTE*>(source.so->pvScan0) + 3, 0xFF, 3);
    RECTL dest{0, 0, 1, 1}, src{0, 0, 2, 1};
    const std::pair<const char*, std::function<BOOL(SURFOBJ*)>> hooks[] = {
        {"StretchBlt",
         [&](SURFOBJ* so) {
             return DrvStretchBlt(so, source.so, nullptr, nullptr, nullptr, nullptr, nullptr, &dest,
                                  &src, nullptr, COLORONCOLOR);
         }},
        {"StretchBltROP",
         [&](SURFOBJ* so) {
             return DrvStretchBltROP(so, source.so, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     &dest, &src, nullptr, COLORONCOLOR, nullptr, 0xCCCC);
         }},
        {"PlgBlt",
         [&](SURFOBJ* so) {
             POINTFIX corners[3] = {{0, 0}, {16, 0}, {0, 16}};  // the pixel at 0,0
             return DrvPlgBlt(so, source.so, nullptr, nullptr, nullptr, nullptr, nullptr, corners,
                              &src, nullptr, COLORONCOLOR);
         }},
    };
    for (const auto& [name, stretch] : hooks) {
        DriverHarness driver;
        DrvStartPage(driver.Surface());
        EXPECT_TRUE(stretch(driver.Surface())) << name;
        const BYTE grey = static_cast<const BYTE*>(driver.Pdev().bandSurface->pvScan0)[0];
        EXPECT_GT(grey, 0x40) << name;
        EXPECT_LT(grey, 0xC0) << name;
    }
}

// At 178 % the second band starts at the odd surface row 1495. A pattern of black and white
// rows tiled from the page's origin keeps its phase across the band edge only when the driver
// moves the brush origin into each band; a negative origin reaches the engine as it is, so
// the pattern restarts from it in every band.
TEST(Drawing, APatternKeepsItsPhaseAcrossBands) {
    const JobDevmode devmode = MakeDevmode([](JobDevmode& r) { r.dmPrivate.zoom = 178; });
    struct Case {
        POINTL brushOrigin;
        LONG bandTop(LONG y) const { return brushOrigin.y < 0 && y >= 1495 ? 1495 : 0; }
    };
    for (const Case c : {Case{{0, 0}}, Case{{0, -1}}}) {
        SCOPED_TRACE(c.brushOrigin.y);
        DriverHarness driver(&devmode);
        ASSERT_TRUE(driver.Enabled());
        FakeFilter filter;
        const uint32_t rows[] = {0x000000, 0xFFFFFF};
        BRUSHOBJ* pattern = winplat::control::CreatePatternBrush(1, 2, rows);
        driver.PrintPage([&](SURFOBJ*, POINTL origin) {
            RECTL rect{0, 1490 - origin.y, 1871, 1500 - origin.y};
            POINTL brushOrigin = c.brushOrigin;
            DrvBitBlt(driver.Surface(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr,
                      pattern, &brushOrigin, 0xF0F0);
            EXPECT_EQ(brushOrigin.y, c.brushOrigin.y);  // GDI's point is not changed
        });
        winplat::control::DeletePatternBrush(pattern);
        const std::vector<BYTE> out = driver.EndDocument();
        ASSERT_EQ(out.size(), kPage);
        // The page is the surface's middle: surface row y is page row y - 655. The pattern's
        // row at y counts from the origin, in band coordinates.
        for (LONG y = 1490; y < 1500; ++y) {
            const LONG patternRow = y - c.bandTop(y) - c.brushOrigin.y;
            EXPECT_EQ(out[StreamOffset(0, 10, y - 655)], patternRow % 2 ? 0xFF : 0x00) << y;
        }
    }
}

TEST(Drawing, ASurfaceWithoutAValidRecordIsDrawnByTheEngineItself) {
    Bitmap target(4, 4, 0xFF);
    BRUSHOBJ brush{};
    brush.iSolidColor = 0x000000;
    RECTL rect{0, 0, 2, 2};
    SetLastError(0);
    EXPECT_TRUE(DrvBitBlt(target.so, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr,
                          &brush, nullptr, 0xF0F0));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(target.Pixel(1, 1)[0], 0x00);
    EXPECT_EQ(target.Pixel(2, 2)[0], 0xFF);
}

}  // namespace render
