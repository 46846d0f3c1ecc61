/*
 * Checks EngStretchBlt and EngStretchBltROP against small Canvas surfaces whose pixels are known
 * exactly. It covers enlarging, shrinking, one-to-one copies, mirroring, clipping, source
 * rectangles that reach beyond their bitmap, colour translation, masks and raster operations.
 * Expected colours are traced by hand from the source pattern and the mode. One test checks that a
 * plain stretched copy agrees pixel for pixel with the same copy made through an all-set mask.
 */
#include <gtest/gtest.h>
#include <winddi.h>
#include <windows.h>
#include <winplat/control/gdi.h>

#include <optional>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;

// Colours are read as 0x00bbggrr, so red is the low byte and blue the third.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// Passes no mask, translation, halftone adjustment or brush origin, so only the two rectangles,
// the mode and the optional clip vary.
BOOL Stretch(Canvas& dst, Canvas& src, RECTL to, RECTL from, ULONG mode, CLIPOBJ* clip = nullptr) {
    return EngStretchBlt(dst.so(), src.so(), nullptr, clip, nullptr, nullptr, nullptr, &to, &from,
                         nullptr, mode);
}

// A 2 x 2 source: red, blue / blue, red.
void Checker(Canvas& src) {
    src.Set(0, 0, kRed);
    src.Set(1, 0, kBlue);
    src.Set(0, 1, kBlue);
    src.Set(1, 1, kRed);
}

// Doubling in both directions turns each source pixel into a 2 x 2 block, whichever mode is used.
TEST(StretchBlt, EnlargingReplicatesPixelsInEitherMode) {
    for (ULONG mode : {COLORONCOLOR, HALFTONE}) {
        Canvas src(2, 2), dst(4, 4);
        Checker(src);
        ASSERT_TRUE(Stretch(dst, src, {0, 0, 4, 4}, {0, 0, 2, 2}, mode));
        EXPECT_EQ(dst.Picture(kRed), Rows({"##..", "##..", "..##", "..##"})) << mode;
    }
}

TEST(StretchBlt, HalftoneAtOneToOneIsAnExactCopy) {
    Canvas src(3, 2), dst(3, 2);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x) src.Set(x, y, 0x010203u * (3 * y + x + 1));
    ASSERT_TRUE(Stretch(dst, src, {0, 0, 3, 2}, {0, 0, 3, 2}, HALFTONE));
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x) EXPECT_EQ(dst.Get(x, y), src.Get(x, y));
}

TEST(StretchBlt, OneToOneCopiesKeepToTheSourceBitmapTheClipAndTheTranslation) {
    Canvas src(3, 2);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x) src.Set(x, y, 0x010203u * (3 * y + x + 1));
    // A source rectangle reaching left of and below the bitmap draws only what the bitmap has.
    for (ULONG mode : {COLORONCOLOR, HALFTONE}) {
        Canvas dst(4, 3, 0);
        // The source rectangle starts one column left of the bitmap and runs one row below it.
        // Destination column 0 therefore maps to source x = -1 and row 2 to source y = 2, and both
        // keep the canvas's starting colour 0. Destination (1, 0) takes source (0, 0).
        ASSERT_TRUE(Stretch(dst, src, {0, 0, 4, 3}, {-1, 0, 3, 3}, mode));
        EXPECT_EQ(dst.Get(0, 0), 0u) << mode;
        EXPECT_EQ(dst.Get(1, 0), src.Get(0, 0)) << mode;
        EXPECT_EQ(dst.Get(3, 1), src.Get(2, 1)) << mode;
        EXPECT_EQ(dst.Get(2, 2), 0u) << mode;
    }
    // The clip cuts the copy.
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    // The clip keeps only column 1, rows 0 and 1.
    clip.rclBounds = {1, 0, 2, 2};
    Canvas clipped(3, 2, 0);
    ASSERT_TRUE(Stretch(clipped, src, {0, 0, 3, 2}, {0, 0, 3, 2}, HALFTONE, &clip));
    EXPECT_EQ(clipped.Get(0, 0), 0u);
    EXPECT_EQ(clipped.Get(1, 1), src.Get(1, 1));
    EXPECT_EQ(clipped.Get(2, 1), 0u);
    // A program's BGR picture arrives with red and blue exchanged.
    XLATEOBJ swap{};
    swap.iSrcType = PAL_BGR;
    swap.iDstType = PAL_RGB;
    Canvas swapped(3, 2, 0);
    RECTL to{0, 0, 3, 2}, from{0, 0, 3, 2};
    ASSERT_TRUE(EngStretchBlt(swapped.so(), src.so(), nullptr, nullptr, &swap, nullptr, nullptr,
                              &to, &from, nullptr, HALFTONE));
    // With PAL_BGR to PAL_RGB, the first and third bytes change places, so 0x010203 becomes
    // 0x030201.
    EXPECT_EQ(swapped.Get(0, 0), 0x030201u);  // the source pixel 0x010203, turned
    EXPECT_EQ(swapped.Get(2, 1), XLATEOBJ_iXlate(&swap, src.Get(2, 1)));
    // On its own surface the copy reads the source before it draws.
    Canvas self(3, 1, 0);
    self.Set(0, 0, kRed);
    self.Set(1, 0, kBlue);
    // The copy moves red, blue one pixel right. Reading both before writing gives red, red, blue.
    // Writing pixel by pixel from the left would carry red all the way along.
    RECTL right{1, 0, 3, 1}, left{0, 0, 2, 1};
    ASSERT_TRUE(EngStretchBlt(self.so(), self.so(), nullptr, nullptr, nullptr, nullptr, nullptr,
                              &right, &left, nullptr, COLORONCOLOR));
    EXPECT_EQ(self.Picture(kRed), Rows({"##."}));
    EXPECT_EQ(self.Get(2, 0), kBlue);
}

TEST(StretchBlt, SwappedOneToOneCopyTurnsEveryPixelAndTouchesNothingBeside) {
    XLATEOBJ swap{};
    swap.iSrcType = PAL_BGR;
    swap.iDstType = PAL_RGB;
    for (LONG width : {1, 2, 5, 33}) {
        // One border column on each side, holding 0x777777, catches any write outside the target
        // rectangle.
        Canvas src(width, 2), dst(width + 2, 2, 0x777777);
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < width; ++x) src.Set(x, y, 0x0F1E2Du * (7 * y + x + 1) & kWhite);
        RECTL to{1, 0, width + 1, 2}, from{0, 0, width, 2};
        ASSERT_TRUE(EngStretchBlt(dst.so(), src.so(), nullptr, nullptr, &swap, nullptr, nullptr,
                                  &to, &from, nullptr, HALFTONE));
        for (LONG y = 0; y < 2; ++y) {
            EXPECT_EQ(dst.Get(0, y), 0x777777u) << width;
            EXPECT_EQ(dst.Get(width + 1, y), 0x777777u) << width;
            for (LONG x = 0; x < width; ++x)
                EXPECT_EQ(dst.Get(x + 1, y), XLATEOBJ_iXlate(&swap, src.Get(x, y)))
                    << width << " at " << x << ", " << y;
        }
    }
}

// A plain stretched copy takes a road of its own; a mask with every bit set sends the same copy
// down the road of the other raster operations, which must agree pixel for pixel.
TEST(StretchBlt, PlainStretchedCopyAgreesWithTheMaskedRoad) {
    // A clip is used only when the case gives one. A destination rectangle with left above right,
    // or top above bottom, mirrors the copy.
    struct Case {
        LONG srcWidth, srcHeight;
        RECTL to, from;
        std::optional<RECTL> clip;
    };
    const Case cases[] = {
        {14, 9, {0, 0, 21, 14}, {0, 0, 14, 9}, {}},                   // enlarged by one and a half
        {7, 5, {0, 0, 14, 10}, {0, 0, 7, 5}, {}},                     // doubled
        {15, 12, {1, 2, 11, 10}, {0, 0, 15, 12}, {}},                 // shrunk unevenly
        {9, 9, {20, 0, 0, 17}, {0, 0, 9, 9}, {}},                     // mirrored
        {8, 6, {0, 0, 20, 15}, {-3, -2, 10, 9}, {}},                  // reaching beyond the source
        {10, 10, {0, 0, 23, 19}, {2, 1, 9, 8}, RECTL{3, 4, 17, 11}},  // clipped
        {6, 10, {0, 0, 18, 4}, {0, 0, 6, 10}, {}},                    // tripled across, shrunk down
        {11, 4, {0, 0, 4, 16}, {0, 0, 11, 4}, {}},                    // shrunk across, 4 times down
        {8, 7, {22, 19, 2, 5}, {0, 0, 10, 7}, {}},                    // doubled, mirrored both ways
        {9, 8, {0, 0, 24, 20}, {-3, -2, 9, 8}, RECTL{1, 3, 22, 17}},  // doubled beyond, clipped
        {12, 10, {0, 0, 20, 20}, {0, 0, 8, 10}, RECTL{5, 0, 24, 13}},  // 2.5 x 2, clipped
        {5, 3, {0, 0, 23, 20}, {0, 0, 5, 3}, {}},                      // enlarged unevenly
    };
    XLATEOBJ swap{};
    swap.iSrcType = PAL_BGR;
    swap.iDstType = PAL_RGB;
    for (const Case& c : cases)
        for (ULONG mode : {COLORONCOLOR, HALFTONE}) {
            Canvas src(c.srcWidth, c.srcHeight);
            for (LONG y = 0; y < c.srcHeight; ++y)
                for (LONG x = 0; x < c.srcWidth; ++x)
                    src.Set(x, y, (0x3A1F07u * (5 * y + x + 1) + 0x11 * x * y) & kWhite);
            // The mask is offset by (16, 16) and reaches 16 pixels past the source on every side.
            // This covers source rectangles that start up to 3 pixels before the bitmap. With
            // every bit set, the masked copy should draw exactly what the plain one does.
            Canvas mask(c.srcWidth + 32, c.srcHeight + 32, 0, BMF_1BPP);
            for (LONG y = 0; y < mask.Height(); ++y)
                for (LONG x = 0; x < mask.Width(); ++x) mask.SetBit(x, y, true);
            CLIPOBJ clip{};
            clip.iDComplexity = DC_RECT;
            if (c.clip) clip.rclBounds = *c.clip;
            CLIPOBJ* pco = c.clip ? &clip : nullptr;
            // Both destinations start with the same fill, so pixels the copy does not reach must
            // match too.
            Canvas plain(24, 20, 0x123456), masked(24, 20, 0x123456);
            RECTL to = c.to, from = c.from;
            POINTL at{16, 16};
            ASSERT_TRUE(EngStretchBlt(plain.so(), src.so(), nullptr, pco, &swap, nullptr, nullptr,
                                      &to, &from, nullptr, mode));
            ASSERT_TRUE(EngStretchBlt(masked.so(), src.so(), mask.so(), pco, &swap, nullptr,
                                      nullptr, &to, &from, &at, mode));
            // ASSERT_EQ stops at the first differing pixel, so a single fault does not report
            // every pixel after it.
            for (LONG y = 0; y < 20; ++y)
                for (LONG x = 0; x < 24; ++x)
                    ASSERT_EQ(plain.Get(x, y), masked.Get(x, y))
                        << "case " << (&c - cases) << " mode " << mode << " at " << x << ", " << y;
        }
}

TEST(StretchBlt, ShrinkingAveragesInHalftoneAndPicksInColorOnColor) {
    Canvas src(4, 2), dst(2, 1);
    // left half: two white and two black pixels; right half: all red
    src.Set(0, 0, kWhite);
    src.Set(1, 1, kWhite);
    src.Set(1, 0, 0);
    src.Set(0, 1, 0);
    for (LONG x = 2; x < 4; ++x)
        for (LONG y = 0; y < 2; ++y) src.Set(x, y, kRed);
    ASSERT_TRUE(Stretch(dst, src, {0, 0, 2, 1}, {0, 0, 4, 2}, HALFTONE));
    EXPECT_EQ(dst.Get(0, 0), 0x808080u);  // (2 x 255 + 2) / 4 rounded
    EXPECT_EQ(dst.Get(1, 0), kRed);
    // Reuses the same destination. Colour-on-colour picks one source pixel instead of averaging.
    ASSERT_TRUE(Stretch(dst, src, {0, 0, 2, 1}, {0, 0, 4, 2}, COLORONCOLOR));
    EXPECT_EQ(dst.Get(0, 0), kWhite);  // the pixel under the centre: (1, 1)
}

TEST(StretchBlt, OnlyTheSourceBitmapsPixelsCountInAnAverage) {
    Canvas src(2, 1), dst(1, 1);
    src.Set(0, 0, kRed);
    src.Set(1, 0, kBlue);
    // a source rectangle far wider than its bitmap: the pixels beyond the bitmap are no colour
    ASSERT_TRUE(Stretch(dst, src, {0, 0, 1, 1}, {-(1 << 27), 0, 1 << 27, 1}, HALFTONE));
    EXPECT_EQ(dst.Get(0, 0), 0x800080u);
}

TEST(StretchBlt, ReversedRectangleMirrors) {
    Canvas src(3, 1), dst(3, 1);
    src.Set(0, 0, kRed);
    // The reversed destination sends source x = 0 to destination x = 2.
    ASSERT_TRUE(Stretch(dst, src, {3, 0, 0, 1}, {0, 0, 3, 1}, COLORONCOLOR));
    EXPECT_EQ(dst.Picture(kRed), Rows({"..#"}));
    Canvas tall(1, 3), flipped(1, 3);
    tall.Set(0, 0, kRed);
    // Here the source rectangle is reversed vertically, which also mirrors the result, so the top
    // pixel lands at the bottom.
    ASSERT_TRUE(Stretch(flipped, tall, {0, 0, 1, 3}, {0, 3, 1, 0}, HALFTONE));
    EXPECT_EQ(flipped.Picture(kRed), Rows({".", ".", "#"}));
}

TEST(StretchBlt, ClipAndSurfaceEdgesBoundTheDrawing) {
    Canvas src(1, 1, kRed), dst(4, 3);
    CLIPOBJ clip{};
    clip.iDComplexity = DC_RECT;
    clip.rclBounds = {1, 0, 3, 2};
    // The 1 x 1 source covers the whole canvas, but the clip leaves only columns 1 and 2 of rows 0
    // and 1.
    ASSERT_TRUE(Stretch(dst, src, {-10, -10, 10, 10}, {0, 0, 1, 1}, HALFTONE, &clip));
    EXPECT_EQ(dst.Picture(kRed), Rows({".##.", ".##.", "...."}));
}

TEST(StretchBlt, RefusesUnknownModesAndMissingRectangles) {
    Canvas src(1, 1), dst(1, 1);
    RECTL r{0, 0, 1, 1};
    // Modes 0 and 5 are refused, as is a missing destination rectangle.
    EXPECT_FALSE(Stretch(dst, src, r, r, 0));
    EXPECT_FALSE(Stretch(dst, src, r, r, 5));
    EXPECT_FALSE(EngStretchBlt(dst.so(), src.so(), nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &r, nullptr, HALFTONE));
    EXPECT_FALSE(Stretch(dst, src, {0, 0, 1 << 30, 1}, r, HALFTONE));  // too wide to describe
}

TEST(StretchBltROP, CombinesTheStretchedSourceWithBrushAndDestination) {
    Canvas src(1, 1, 0x0F0F0F), dst(2, 2, 0x00FF00);
    BRUSHOBJ brush = gdi_test::Solid(0x3C3C3C);
    RECTL to{0, 0, 2, 2}, from{0, 0, 1, 1};
    // 0x96: P ^ S ^ D
    ASSERT_TRUE(EngStretchBltROP(dst.so(), src.so(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                 &to, &from, nullptr, HALFTONE, &brush, 0x9696));
    // All four destination pixels receive the same combination of brush, source and destination.
    EXPECT_EQ(dst.Count(0x3C3C3Cu ^ 0x0F0F0Fu ^ 0x00FF00u), 4u);
}

TEST(StretchBlt, MaskKeepsTheDestinationWhereItIsClear) {
    // Two blue source pixels are doubled onto four. Only mask bit 1 is set, so only the copies of
    // source pixel 1, destination columns 2 and 3, are drawn. This shows the mask is read in
    // source coordinates from the offset (0, 0).
    Canvas src(2, 1, kBlue), dst(4, 1), mask(8, 1, 0, BMF_1BPP);
    mask.SetBit(1, 0, true);
    RECTL to{0, 0, 4, 1}, from{0, 0, 2, 1};
    POINTL at{0, 0};
    ASSERT_TRUE(EngStretchBlt(dst.so(), src.so(), mask.so(), nullptr, nullptr, nullptr, nullptr,
                              &to, &from, &at, COLORONCOLOR));
    EXPECT_EQ(dst.Picture(kBlue), Rows({"..##"}));
}

}  // namespace
