/*
 * Checks how an image of width W is placed in a print line of length L under a signed shift.
 * ComputeLineWindow centres the image, moves it by the shift and cuts it at both ends of the line.
 * Blocks whose geometry or energy limits break the rules make testing::Run refuse without writing
 * any output. HasValidGeometry accepts values exactly at the limits. An image shifted entirely off
 * the line still runs and yields zeros.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "blocks.h"
#include "LineWindow.h"

namespace ipxv20p {
namespace {

// One table row: the three inputs to ComputeLineWindow, then the expected offset, index of the
// first visible pixel, line position where that pixel lands, and number of pixels that fit.
struct WindowCase {
    uint16_t width, lineLength;
    int16_t shift;
    int offset, firstPixel, start, count;
};

TEST(LineWindow, PlacesTheImageAndCutsItAtTheLineEnds) {
    // Worked rows: W 1050 in L 1200 gives offset (1200 - 1050) / 2 = 75; shift -100 would put
    // pixel 0 at -25, so 25 pixels are skipped, start is 0 and 1050 - 25 = 1025 remain; shift 1000
    // starts at 1075 and only 2048 - 1075 = 973 fit.
    const WindowCase cases[] = {
        {1050, 1200, 0, 75, 0, 75, 1050},      // centred: 75 positions on either side
        {1050, 1200, -100, 75, 25, 0, 1025},   // the first 25 pixels cut off on the left
        {1050, 1200, 1000, 75, 0, 1075, 973},  // cut where the 2048-entry line ends
        {1050, 1051, 0, 0, 0, 0, 1050},        // odd difference rounds the offset down
        {2048, 2048, 1, 0, 0, 1, 2047},
        {1, 1, 0, 0, 0, 0, 1},
        {8, 8, -8, 0, 0, 0, 0},    // shifted wholly off the left end
        {8, 8, 2048, 0, 0, 0, 0},  // shifted wholly off the right end
        {8, 8, 32767, 0, 0, 0, 0},
        {8, 8, -32768, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "W=" << c.width << " L=" << c.lineLength << " s=" << c.shift);
        const LineWindow window = ComputeLineWindow(c.width, c.lineLength, c.shift);
        EXPECT_EQ(window.offset, c.offset);
        EXPECT_EQ(window.firstPixel, c.firstPixel);
        EXPECT_EQ(window.start, c.start);
        EXPECT_EQ(window.count, c.count);
    }
}

TEST(LineWindow, RefusesBlocksOutsideTheLimitsAndWritesNothing) {
    const std::function<void(ImageParam&)> faults[] = {
        [](ImageParam& p) { p.imageWidth = 0; },
        [](ImageParam& p) { p.imageHeight = 0; },
        [](ImageParam& p) { p.lineLength = 7; },  // shorter than the image
        [](ImageParam& p) { p.imageWidth = p.lineLength = 2049; },
        [](ImageParam& p) { p.energyLimit[0] = 1024; },
        [](ImageParam& p) { p.energyLimit[3] = 0xFFFF; },
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        SCOPED_TRACE(i);
        auto param = testing::IdentityBlock(8, 4, 8);
        faults[i](*param);
        // The planes come from a fresh, unbroken block, so their contents do not depend on which
        // fault is being tested.
        const auto planes = testing::FlatPlanes(*testing::IdentityBlock(8, 4, 8), 9, 9, 9);
        // Room for 4 panels of 4 lines of 8 entries, the size a valid run of this block would
        // fill.
        const auto out = testing::Run(*param, planes, 4 * 4 * 8);
        EXPECT_FALSE(out.ran);
        EXPECT_TRUE(std::all_of(out.values.begin(), out.values.end(),
                                [](uint16_t v) { return v == testing::kUntouched; }));
    }
}

TEST(LineWindow, AcceptsTheLimitsThemselves) {
    auto widest = testing::IdentityBlock(2048, 1, 2048);
    // The faults refuse slot 0 at 1024 and slot 3 at 0xFFFF, so slots 0 to 3 are checked; the same
    // value here must still pass.
    widest->energyLimit[4] = 0xFFFF;  // the fifth slot is never read
    EXPECT_TRUE(HasValidGeometry(*widest));
    EXPECT_TRUE(HasValidGeometry(*testing::IdentityBlock(1, 1, 1)));
}

TEST(LineWindow, AnImageShiftedOffTheLineGivesZeroLines) {
    // Each shift moves the 8-pixel image wholly past one end of the 8-entry line, so the window
    // count is 0; the run must still succeed with the thermal model on.
    for (int16_t shift : {-8, 2048, 32767}) {
        auto param = testing::IdentityBlock(8, 3, 8, shift);
        param->thermalSwitch = 1;
        param->thermalRecords[0].capacity3 = 1;
        const auto out = testing::Run(*param, testing::FlatPlanes(*param, 50, 60, 70));
        ASSERT_TRUE(out.ran);
        EXPECT_TRUE(
            std::all_of(out.values.begin(), out.values.end(), [](uint16_t v) { return v == 0; }));
    }
}

}  // namespace
}  // namespace ipxv20p
