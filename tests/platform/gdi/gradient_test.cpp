/*
 * Checks EngGradientFill on small canvases for rectangles shaded across or down and for a triangle
 * with a colour at each corner. Expected pixels are traced from where each pixel centre falls
 * between the two vertices. Each canvas is filled by a single call and then read back with Get and
 * Count.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Red runs from 0 to 0xFF00 and blue from 0 to 0x8000 between the corners. Across, pixel 0's
// centre lies 1/8 of the way, giving red 0xFF/8 = 0x1F and blue 0x80/8 = 0x10, so 0x10001F. At 7/8
// the same sums give 0x7000DF.
TEST(GradientFill, RectanglesShadeAcrossTheirWidthOrHeight) {
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {4, 2, 0xFF00, 0, 0x8000, 0}};
    GRADIENT_RECT mesh{0, 1};
    Canvas h(4, 2), vert(4, 2);
    ASSERT_TRUE(EngGradientFill(h.so(), nullptr, nullptr, v, 2, &mesh, 1, nullptr, nullptr,
                                GRADIENT_FILL_RECT_H));
    // pixel centres at 1/8, 3/8, 5/8, 7/8 of the way
    EXPECT_EQ(h.Get(0, 0), 0x10001Fu);
    EXPECT_EQ(h.Get(3, 1), 0x7000DFu);
    ASSERT_TRUE(EngGradientFill(vert.so(), nullptr, nullptr, v, 2, &mesh, 1, nullptr, nullptr,
                                GRADIENT_FILL_RECT_V));
    // Down a two-row rectangle, the centres sit at 1/4 and 3/4, giving 0x20003F and 0x6000BF.
    EXPECT_EQ(vert.Get(0, 0), 0x20003Fu);
    EXPECT_EQ(vert.Get(3, 1), 0x6000BFu);
}

TEST(GradientFill, ARectangleFromTheEndOfTheRangeShadesItsVisibleEnd) {
    // The visible pixels lie at the far end of a rectangle that starts at the least LONG.
    TRIVERTEX v[2] = {{INT32_MIN, 0, 0, 0, 0, 0}, {4, 2, 0xFF00, 0, 0x8000, 0}};
    GRADIENT_RECT mesh{0, 1};
    Canvas c(4, 2);
    ASSERT_TRUE(EngGradientFill(c.so(), nullptr, nullptr, v, 2, &mesh, 1, nullptr, nullptr,
                                GRADIENT_FILL_RECT_H));
    // Only red (the low byte) and blue (the third byte) are checked, and only as lower bounds. The
    // visible columns lie within 4 / (2^31 + 4) of the far vertex, so they come out at or within a
    // step of the end colour.
    EXPECT_GE(c.Get(0, 0) & 0xFF, 0xFEu);
    EXPECT_GE(c.Get(3, 1) >> 16, 0x7Fu);
}

TEST(GradientFill, TrianglesShadeBetweenCornersAndStayInside) {
    TRIVERTEX v[3] = {{0, 0, 0xFF00, 0, 0, 0}, {40, 0, 0, 0xFF00, 0, 0}, {0, 40, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE mesh{0, 1, 2};
    Canvas c(40, 40, 0x123456);
    ASSERT_TRUE(EngGradientFill(c.so(), nullptr, nullptr, v, 3, &mesh, 1, nullptr, nullptr,
                                GRADIENT_FILL_TRIANGLE));
    uint32_t nearRed = c.Get(0, 0);
    EXPECT_GE(nearRed & 0xFF, 0xF0u);
    uint32_t nearGreen = c.Get(38, 0);
    EXPECT_GE((nearGreen >> 8) & 0xFF, 0xE0u);
    // Pixel (39, 39) has x + y above 40, so it keeps the canvas's starting colour.
    EXPECT_EQ(c.Get(39, 39), 0x123456u);  // beyond the diagonal
    // a mesh that names a missing vertex draws nothing of it
    GRADIENT_TRIANGLE bad{0, 1, 7};
    Canvas d(4, 4, 0x123456);
    ASSERT_TRUE(EngGradientFill(d.so(), nullptr, nullptr, v, 3, &bad, 1, nullptr, nullptr,
                                GRADIENT_FILL_TRIANGLE));
    // All 16 pixels of the 4 x 4 canvas keep their starting colour.
    EXPECT_EQ(d.Count(0x123456), 16u);
}

}  // namespace
