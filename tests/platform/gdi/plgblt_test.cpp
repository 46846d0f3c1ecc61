#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;

constexpr uint32_t kRed = 0x0000FF;

POINTFIX Fix(LONG x, LONG y) {
    return {x * 16, y * 16};
}

TEST(PlgBlt, MapsTheSourceOntoTheParallelogram) {
    // source: 3 x 2, red in its top-left pixel
    Canvas src(3, 2);
    src.Set(0, 0, kRed);
    RECTL from{0, 0, 3, 2};
    // the same rectangle: a copy
    Canvas copy(4, 3);
    POINTFIX same[3] = {Fix(1, 1), Fix(4, 1), Fix(1, 3)};
    ASSERT_TRUE(EngPlgBlt(copy.so(), src.so(), nullptr, nullptr, nullptr, nullptr, nullptr, same,
                          &from, nullptr, HALFTONE));
    EXPECT_EQ(copy.Picture(kRed), Rows({"....", ".#..", "...."}));
    // turned by 90 degrees clockwise: the source's top edge becomes the right edge
    Canvas turned(2, 3);
    POINTFIX quarter[3] = {Fix(2, 0), Fix(2, 3), Fix(0, 0)};
    ASSERT_TRUE(EngPlgBlt(turned.so(), src.so(), nullptr, nullptr, nullptr, nullptr, nullptr,
                          quarter, &from, nullptr, HALFTONE));
    EXPECT_EQ(turned.Picture(kRed), Rows({".#", "..", ".."}));
    EXPECT_EQ(turned.Count(0xFFFFFF), 5u);
}

// Shrunk to half in HALFTONE mode, each destination pixel is the mean of the source pixels
// whose centres fall into it; in other modes it is the one its own centre maps to.
TEST(PlgBlt, HalftoneAveragesWhatAShrinkLoses) {
    Canvas src(4, 2);  // columns black, white, black, white
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 4; x += 2) src.Set(x, y, 0x000000);
    RECTL from{0, 0, 4, 2};
    POINTFIX half[3] = {Fix(0, 0), Fix(2, 0), Fix(0, 1)};
    struct Case {
        ULONG mode;
        uint32_t color;
    };
    for (const Case c : {Case{HALFTONE, 0x808080}, Case{COLORONCOLOR, 0xFFFFFF}}) {
        Canvas out(2, 1);
        out.Fill(0x123456);
        ASSERT_TRUE(EngPlgBlt(out.so(), src.so(), nullptr, nullptr, nullptr, nullptr, nullptr, half,
                              &from, nullptr, c.mode));
        EXPECT_EQ(out.Count(c.color), 2u) << c.mode;
    }
}

}  // namespace
