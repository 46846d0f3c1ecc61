// Bands drawn on the zoomed surface end up in the page image where the printer expects them:
// checked against the placement written out pixel by pixel, for both orientations, below, at
// and above 100 %, with one band and with several.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "BandPlan.h"
#include "PageAssembly.h"

namespace render {

namespace {

using Pixel = std::array<BYTE, 3>;
constexpr Pixel kWhite{0xFF, 0xFF, 0xFF};
constexpr UINT kPageWidth = 10;
constexpr UINT kPageHeight = 16;

// What the application drew at (x, y) of the surface.
Pixel Drawn(UINT x, UINT y) {
    return {static_cast<BYTE>(x), static_cast<BYTE>(y), 0x5A};
}

struct AssemblyCase {
    const char* name;
    LONG orientation;
    LONG zoom;
    UINT surfaceWidth, surfaceHeight;
    LONG bands;
};

const AssemblyCase kCases[] = {
    {"Portrait100OneBand", DMORIENT_PORTRAIT, 100, 11, 16, 1},
    {"Portrait100ThreeBands", DMORIENT_PORTRAIT, 100, 11, 16, 3},
    {"Landscape100OneBand", DMORIENT_LANDSCAPE, 100, 16, 11, 1},
    {"Landscape100ThreeStrips", DMORIENT_LANDSCAPE, 100, 16, 11, 3},
    {"Portrait50", DMORIENT_PORTRAIT, 50, 5, 8, 1},
    {"Landscape50TwoStrips", DMORIENT_LANDSCAPE, 50, 8, 5, 2},
    {"Portrait200TwoBands", DMORIENT_PORTRAIT, 200, 21, 32, 2},
    {"Portrait200FourBandsSomeSkipped", DMORIENT_PORTRAIT, 200, 21, 32, 4},
    {"Landscape200ThreeStrips", DMORIENT_LANDSCAPE, 200, 32, 21, 3},
    {"Landscape200FiveStrips", DMORIENT_LANDSCAPE, 200, 32, 21, 5},
};

// The page pixel that the placement rules promise: the placed image (the drawing, turned
// counter-clockwise for landscape) centred below 100 % and cropped to its centre above.
Pixel Expected(const AssemblyCase& c, const ZoomPlacement& p, UINT x, UINT y) {
    LONG col = static_cast<LONG>(x), row = static_cast<LONG>(y);
    if (c.zoom <= 100) {
        col -= static_cast<LONG>(p.xOffset);
        row -= static_cast<LONG>(p.yOffset);
    } else {
        col += static_cast<LONG>(p.xOffset);
        row += static_cast<LONG>(p.yOffset);
    }
    if (col < 0 || row < 0 || col >= static_cast<LONG>(p.placedWidth) ||
        row >= static_cast<LONG>(p.placedHeight))
        return kWhite;
    if (c.orientation == DMORIENT_PORTRAIT) return Drawn(col, row);
    return Drawn(c.surfaceWidth - 1 - row, col);
}

class Assembly : public ::testing::TestWithParam<AssemblyCase> {};

}  // namespace

TEST_P(Assembly, PagePixelsFollowThePlacement) {
    const AssemblyCase& c = GetParam();
    const BandPlan plan = InitBandPlan(c.surfaceWidth, c.surfaceHeight, c.orientation);
    auto layout = std::make_unique<BandLayout>();
    ASSERT_TRUE(LayoutBands(plan, c.bands, c.surfaceWidth, c.surfaceHeight, layout.get()));

    std::vector<BYTE> page(3 * kPageWidth * kPageHeight, 0xFF);
    std::vector<BYTE> column(64 * 1024);
    ZoomPlacement placement = ComputeZoomPlacement(kPageWidth, kPageHeight, c.surfaceWidth,
                                                   c.surfaceHeight, c.orientation, c.zoom);
    const ZoomPlacement start = placement;
    const PageTarget target{
        page.data(),   kPageWidth, kPageHeight, column.data(), static_cast<UINT>(column.size()),
        c.orientation, &placement};

    for (LONG i = 0; i < layout->count; ++i) {
        const BandRecord& b = layout->bands[i];
        // The band bitmap: the band's part of the drawing, padding beyond it.
        std::vector<BYTE> bitmap(static_cast<size_t>(b.rowBytes) * b.allocHeight, 0xEE);
        for (LONG y = 0; y < b.height; ++y)
            for (LONG x = 0; x < b.width; ++x) {
                const Pixel px = Drawn(b.originX + x, b.originY + y);
                std::copy(px.begin(), px.end(), bitmap.begin() + y * b.rowBytes + 3 * x);
            }
        CopyBandToPage(target, {bitmap.data(), static_cast<UINT>(b.width),
                                static_cast<UINT>(b.height), static_cast<UINT>(b.rowBytes)});
    }

    for (UINT y = 0; y < kPageHeight; ++y)
        for (UINT x = 0; x < kPageWidth; ++x) {
            const BYTE* at = &page[3 * (y * kPageWidth + x)];
            const Pixel got{at[0], at[1], at[2]};
            ASSERT_EQ(got, Expected(c, start, x, y)) << "page pixel " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, Assembly, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Assembly, ABandWithoutPageImageCopiesNothing) {
    ZoomPlacement placement = ComputeZoomPlacement(4, 4, 4, 4, DMORIENT_PORTRAIT, 100);
    std::vector<BYTE> bitmap(48, 0);
    CopyBandToPage({nullptr, 4, 4, nullptr, 0, DMORIENT_PORTRAIT, &placement},
                   {bitmap.data(), 4, 4, 12});
    EXPECT_EQ(placement.sourceRow, 0u);
}

}  // namespace render
