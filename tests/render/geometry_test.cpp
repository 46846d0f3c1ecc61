// The zoomed resolution, the page surface and its bands for every zoom the driver's tables name.
#include <gtest/gtest.h>

#include <memory>

#include "BandPlan.h"
#include "PageGeometry.h"
#include "PageAssembly.h"

namespace render {

namespace {

// The same paper, 89 x 142.24 mm, in the two units the geometry code takes.
constexpr SIZEL kPaper10thMm{890, 1422};
constexpr SIZEL kPaperMicrometres{89000, 142240};

// One zoom: expected dpi and diagonal, surface size, band estimate and bands actually used, and
// the band bitmap's size and row length.
struct ZoomCase {
    LONG zoom;
    LONG orientation;
    UINT dpi, diagonal;
    UINT surfaceWidth, surfaceHeight;
    LONG estimate, bandsInUse;
    LONG allocWidth, allocHeight, rowBytes;
};

constexpr LONG P = DMORIENT_PORTRAIT;
constexpr LONG L = DMORIENT_LANDSCAPE;

// rowBytes is three bytes per pixel rounded up to a multiple of four: 262 pixels give 786, stored
// as 788. bandsInUse can exceed the estimate: at 187 % landscape, 3141 columns split into two
// strips of 1570 and one of 1.
const ZoomCase kZoomCases[] = {
    {25, P, 75, 106, 262, 420, 1, 1, 262, 420, 788},
    {100, P, 300, 424, 1051, 1680, 1, 1, 1052, 1680, 3156},
    {100, L, 300, 424, 1680, 1051, 1, 1, 1680, 1051, 5040},
    {177, P, 531, 750, 1860, 2973, 1, 1, 1860, 2973, 5580},
    {178, P, 534, 755, 1871, 2990, 2, 2, 1872, 1495, 5616},
    {187, L, 561, 793, 3141, 1965, 2, 3, 1570, 1965, 4712},
    {200, P, 600, 848, 2102, 3360, 2, 2, 2102, 1680, 6308},
    {252, P, 756, 1068, 2648, 4233, 3, 3, 2648, 1411, 7944},
    {300, L, 900, 1272, 5040, 3153, 3, 3, 1680, 3153, 5040},
    {309, P, 927, 1310, 3248, 5191, 4, 4, 3248, 1298, 9744},
    {356, P, 1068, 1510, 3742, 5980, 5, 5, 3742, 1196, 11228},
    {398, P, 1194, 1688, 4183, 6686, 6, 6, 4184, 1115, 12552},
    {400, L, 1200, 1696, 6720, 4204, 6, 6, 1120, 4204, 3360},
};

class ZoomTable : public ::testing::TestWithParam<ZoomCase> {};

}  // namespace

TEST_P(ZoomTable, ResolutionSurfaceAndBandsFollowTheZoom) {
    const ZoomCase& c = GetParam();
    // Resolution scales with the zoom and rounds to the nearest: 300 at 178 % is 534, and the 424
    // diagonal at 187 % is 792.88, giving 793.
    EXPECT_EQ(ZoomedDpi(DpiKind::X, c.zoom, 300, 300), c.dpi);
    EXPECT_EQ(ZoomedDpi(DpiKind::Y, c.zoom, 300, 300), c.dpi);
    EXPECT_EQ(ZoomedDpi(DpiKind::Diagonal, c.zoom, 424, 300), c.diagonal);

    // 89 mm at 300 dpi is 1051.2, giving 1051 pixels, and 142.24 mm gives 1680; landscape swaps
    // width and height.
    const PageGeometry g =
        ComputePageGeometry(c.orientation, kPaper10thMm, kPaperMicrometres, c.dpi);
    EXPECT_EQ(g.pageWidth, c.surfaceWidth);
    EXPECT_EQ(g.pageHeight, c.surfaceHeight);
    EXPECT_EQ(g.paperWidth, c.orientation == P ? 890 : 1422);
    EXPECT_EQ(g.paperLength, c.orientation == P ? 1422 : 890);
    EXPECT_EQ(g.physicalOffsetX, 0);
    EXPECT_EQ(g.physicalOffsetY, 0);

    const BandPlan plan = InitBandPlan(g.pageWidth, g.pageHeight, c.orientation);
    EXPECT_EQ(plan.estimate, c.estimate);
    EXPECT_EQ(plan.bandOrder, c.orientation == P ? 0x11 : 0x22);
    auto layout = std::make_unique<BandLayout>();
    ASSERT_TRUE(LayoutBands(plan, plan.estimate, g.pageWidth, g.pageHeight, layout.get()));
    EXPECT_EQ(layout->count, c.bandsInUse);
    EXPECT_EQ(layout->allocWidth, c.allocWidth);
    EXPECT_EQ(layout->allocHeight, c.allocHeight);
    EXPECT_EQ(layout->rowBytes, c.rowBytes);
    // The band rectangle is in pixels: rowBytes / 3 columns (integer division, 788 / 3 = 262) by
    // allocHeight rows.
    EXPECT_EQ(layout->bandRect.right, c.rowBytes / 3);
    EXPECT_EQ(layout->bandRect.bottom, c.allocHeight);

    // The bands tile the surface exactly, in the order GDI draws them.
    LONG covered = 0;
    // Portrait bands stack downward from row 0; landscape strips run from the right edge
    // leftwards, each ending where the previous one began.
    for (LONG i = 0; i < layout->count; ++i) {
        const BandRecord& b = layout->bands[i];
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.rowBytes, c.rowBytes);
        if (c.orientation == P) {
            EXPECT_EQ(b.originY, covered);
            EXPECT_EQ(b.width, static_cast<LONG>(c.surfaceWidth));
            covered += b.height;
        } else {
            EXPECT_EQ(b.originX + b.width, static_cast<LONG>(c.surfaceWidth) - covered);
            EXPECT_EQ(b.height, static_cast<LONG>(c.surfaceHeight));
            covered += b.width;
        }
    }
    EXPECT_EQ(covered, static_cast<LONG>(c.orientation == P ? c.surfaceHeight : c.surfaceWidth));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomTable, ::testing::ValuesIn(kZoomCases));

// At 178 % portrait the 2990 rows split evenly into two halves of 1495.
TEST(BandLayout, FirstBandedPortraitZoomHasTwoBandsOf1495Rows) {
    const BandPlan plan = InitBandPlan(1871, 2990, P);
    auto layout = std::make_unique<BandLayout>();
    ASSERT_TRUE(LayoutBands(plan, 2, 1871, 2990, layout.get()));
    EXPECT_EQ(layout->bands[1].originY, 1495);
    EXPECT_EQ(layout->bands[1].height, 1495);
}

// 3141 columns split as 1 + 1570 + 1570, with the 1-column strip first, at column 3140.
TEST(BandLayout, LandscapeStripsRunRightToLeftWithANarrowFirstStrip) {
    const BandPlan plan = InitBandPlan(3141, 1965, L);
    auto layout = std::make_unique<BandLayout>();
    ASSERT_TRUE(LayoutBands(plan, 2, 3141, 1965, layout.get()));
    ASSERT_EQ(layout->count, 3);
    EXPECT_EQ(layout->bands[0].originX, 3140);
    EXPECT_EQ(layout->bands[0].width, 1);
    EXPECT_EQ(layout->bands[1].originX, 1570);
    EXPECT_EQ(layout->bands[2].originX, 0);
}

TEST(BandLayout, RefusesALayoutThatWouldNeedMoreThan128Bands) {
    // 128 strips of a 1680-pixel landscape surface are 13 pixels wide: 130 would be needed.
    const BandPlan plan = InitBandPlan(1680, 1051, L);
    auto layout = std::make_unique<BandLayout>();
    EXPECT_FALSE(LayoutBands(plan, 128, 1680, 1051, layout.get()));
    EXPECT_FALSE(LayoutBands(plan, 126, 1680, 1051, layout.get()));
    EXPECT_TRUE(LayoutBands(plan, 125, 1680, 1051, layout.get()));
    EXPECT_LE(layout->count, 128);
    // A surface of zero width has no layout.
    EXPECT_FALSE(LayoutBands(plan, 1, 0, 1051, layout.get()));
}

// The estimate is held between 1 and 128 even for empty or huge surfaces.
TEST(BandEstimate, StaysWithinOneTo128) {
    EXPECT_EQ(EstimateBandCount(0, 0), 1);
    EXPECT_EQ(EstimateBandCount(100000, 100000), 128);
}

struct PlacementCase {
    LONG zoom;
    LONG orientation;
    UINT surfaceWidth, surfaceHeight;
    UINT placedWidth, placedHeight, xOffset, yOffset, firstRow;
};

// The page is 1050 x 1680. A smaller surface is centred: at 50 % portrait, 525 x 840 sits at
// ((1050 - 525) / 2, (1680 - 840) / 2) = (262, 420), starting on destination row 420. A larger one
// is cropped: at 200 % the offsets (526, 840) are cut from the surface and the copy starts on row
// 0. Landscape surfaces are placed turned, so 1680 x 1051 becomes 1051 x 1680.
const PlacementCase kPlacementCases[] = {
    {100, P, 1051, 1680, 1051, 1680, 0, 0, 0},     {100, L, 1680, 1051, 1051, 1680, 0, 0, 0},
    {50, P, 525, 840, 525, 840, 262, 420, 420},    {80, P, 840, 1344, 840, 1344, 105, 168, 168},
    {80, L, 1344, 840, 840, 1344, 105, 168, 168},  {25, L, 420, 262, 262, 420, 394, 630, 630},
    {200, P, 2102, 3360, 2102, 3360, 526, 840, 0}, {187, L, 3141, 1965, 1965, 3141, 458, 731, 0},
};

class PlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTable, CentresSmallerAndCropsLargerPages) {
    const PlacementCase& c = GetParam();
    const ZoomPlacement p =
        ComputeZoomPlacement(1050, 1680, c.surfaceWidth, c.surfaceHeight, c.orientation, c.zoom);
    EXPECT_EQ(p.placedWidth, c.placedWidth);
    EXPECT_EQ(p.placedHeight, c.placedHeight);
    EXPECT_EQ(p.xOffset, c.xOffset);
    EXPECT_EQ(p.yOffset, c.yOffset);
    EXPECT_EQ(p.destinationRow, c.firstRow);
    EXPECT_EQ(p.sourceRow, 0u);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PlacementTable, ::testing::ValuesIn(kPlacementCases));

// Offsets are applied only when both dimensions agree with the zoom's direction.
TEST(Placement, APageThatDoesNotFitKeepsZeroOffsets) {
    // Below 100 % but wider than the paper, and above 100 % but narrower than it.
    ZoomPlacement p = ComputeZoomPlacement(100, 100, 120, 50, P, 90);
    EXPECT_EQ(p.xOffset, 0u);
    EXPECT_EQ(p.yOffset, 0u);
    p = ComputeZoomPlacement(100, 100, 90, 150, P, 110);
    EXPECT_EQ(p.xOffset, 0u);
    EXPECT_EQ(p.yOffset, 0u);
}

}  // namespace render
