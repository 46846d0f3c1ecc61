/*
 * Drives EngTextOut with hand-built glyphs and brushes and reads the painted pixels back through a
 * Canvas. The tests cover glyph masks in the foreground brush, the opaque box in the background
 * brush, extra rectangles, clipping and origins at the edges of the LONG range. One glyph image is
 * shared by every position, and STROBJ enumeration is expected to return the caller's array.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>

#include <vector>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;
using gdi_test::Solid;

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

// A glyph image of 3 x 2 pixels: "#.#" over ".#.", placed one up and one right of its origin.
struct Glyph {
    Glyph() {
        // One bit per pixel, leftmost pixel in the high bit: 0xA0 sets pixels 0 and 2 and 0x40
        // sets pixel 1. Each 3-pixel row fits in one byte.
        bits.resize(sizeof(GLYPHBITS) + 2);
        auto* gb = reinterpret_cast<GLYPHBITS*>(bits.data());
        // An offset of 1,-1 puts a glyph at origin 0,2 on columns 1..3 of rows 1..2.
        gb->ptlOrigin = {1, -1};
        gb->sizlBitmap = {3, 2};
        gb->aj[0] = 0xA0;
        gb->aj[1] = 0x40;
        def.pgb = gb;
    }
    std::vector<BYTE> bits;
    GLYPHDEF def{};
};

TEST(TextOut, PaintsGlyphMasksOpaqueBoxAndExtraRectangles) {
    Glyph glyph;
    GLYPHPOS pos[2] = {{1, &glyph.def, {0, 2}}, {1, &glyph.def, {4, 2}}};
    STROBJ str{};
    str.cGlyphs = 2;
    str.pgp = pos;
    BRUSHOBJ fore = Solid(kRed), back = Solid(kBlue);
    RECTL opaque{0, 0, 9, 1};
    RECTL extra[2] = {{1, 3, 8, 4}, {0, 0, 0, 0}};
    Canvas c(9, 4);
    ASSERT_TRUE(
        EngTextOut(c.so(), &str, nullptr, nullptr, extra, &opaque, &fore, &back, nullptr, 0x0D0D));
    // The glyphs at x 0 and 4 leave marks at columns 1, 3, 5 and 7 on row 1 and 2, 6 on row 2. The
    // extra rectangle fills columns 1..7 of row 3.
    EXPECT_EQ(c.Picture(kRed), Rows({".........", ".#.#.#.#.", "..#...#..", ".#######."}));
    // The opaque box on row 0 is painted in the background brush.
    EXPECT_EQ(c.Get(0, 0), kBlue);
    EXPECT_EQ(c.Get(2, 0), kBlue);

    // the enumeration hands out the same glyphs in one batch
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    STROBJ_vEnumStart(&str);
    // FALSE means no batch follows this one; both glyphs come out at once, pointing at the
    // caller's array.
    EXPECT_FALSE(STROBJ_bEnum(&str, &count, &batch));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(batch, pos);
}

TEST(TextOut, ClipCutsGlyphs) {
    Glyph glyph;
    // With origin 0,1 the glyph covers columns 1..3 of rows 0..1. The clip keeps x < 3 and y < 1,
    // so only the pixel at 1,0 survives.
    GLYPHPOS pos{1, &glyph.def, {0, 1}};
    STROBJ str{};
    str.cGlyphs = 1;
    str.pgp = &pos;
    BRUSHOBJ fore = Solid(kRed);
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    clip.rclBounds = {0, 0, 3, 1};
    Canvas c(5, 2);
    ASSERT_TRUE(EngTextOut(c.so(), &str, nullptr, &clip, nullptr, nullptr, &fore, nullptr, nullptr,
                           0x0D0D));
    EXPECT_EQ(c.Picture(kRed), Rows({".#...", "....."}));
    // A call with no STROBJ is refused.
    EXPECT_FALSE(EngTextOut(c.so(), nullptr, nullptr, nullptr, nullptr, nullptr, &fore, nullptr,
                            nullptr, 0x0D0D));
}

TEST(TextOut, GlyphsAtTheEndsOfTheCoordinateRangeStayOff) {
    // Origins whose sum with the glyph's offset leaves the LONG range must not wrap onto the
    // surface.
    Glyph glyph;
    // Adding the glyph's +1 in x to INT32_MAX, or its -1 in y to INT32_MIN, would overflow, so
    // nothing may be drawn.
    GLYPHPOS pos[2] = {{1, &glyph.def, {INT32_MAX, 1}}, {1, &glyph.def, {0, INT32_MIN}}};
    STROBJ str{};
    str.cGlyphs = 2;
    str.pgp = pos;
    BRUSHOBJ fore = Solid(kRed);
    Canvas c(5, 2);
    ASSERT_TRUE(EngTextOut(c.so(), &str, nullptr, nullptr, nullptr, nullptr, &fore, nullptr,
                           nullptr, 0x0D0D));
    EXPECT_EQ(c.Picture(kRed), Rows({".....", "....."}));
}

}  // namespace
