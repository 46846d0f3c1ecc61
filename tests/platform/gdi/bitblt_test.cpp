/*
 * Checks the engine's bit-block transfer and bit copy on small canvases from canvas.h. It covers
 * raster operations, clipping, colour translation, pattern origins, masks, overlap, source edges
 * and refused arguments. Each test passes the canvases' surface objects together with brushes and
 * clip or translation objects built in place. It then reads pixels back with Get, or with Picture,
 * whose rows the tests compare as '#' where a pixel has the given colour and '.' elsewhere.
 */
#include <gtest/gtest.h>
#include <winddi.h>
#include <windows.h>
#include <winplat/control/gdi.h>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;
using gdi_test::Solid;

// Colours carry red in the low byte, as kRed shows.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0, kWhite = 0xFFFFFF;

// One pixel through each common raster operation: pattern P, source S, destination D.
TEST(BitBlt, RasterOperations) {
    const uint32_t p = 0x33CC55, s = 0x5A3C0F, d = 0x96E1A7;
    struct Case {
        const char* name;
        DWORD rop3;
        uint32_t expected;
    };
    // Each ~ is masked to the low 24 bits so that the expected value has a zero top byte like the
    // inputs.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCAND", SRCAND, s & d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"SRCERASE", SRCERASE, s & (~d & 0xFFFFFF)},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & 0xFFFFFF},
        {"NOTSRCERASE", NOTSRCERASE, ~(s | d) & 0xFFFFFF},
        {"MERGECOPY", MERGECOPY, p & s},
        {"MERGEPAINT", MERGEPAINT, (~s & 0xFFFFFF) | d},
        {"PATCOPY", PATCOPY, p},
        {"PATPAINT", PATPAINT, p | (~s & 0xFFFFFF) | d},
        {"PATINVERT", PATINVERT, p ^ d},
        {"DSTINVERT", DSTINVERT, ~d & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        Canvas dst(1, 1, d), src(1, 1, s);
        BRUSHOBJ brush = Solid(p);
        RECTL rect{0, 0, 1, 1};
        POINTL origin{0, 0};
        // The operation index sits in bits 16 to 23 of a three-operand code. Multiplying it by
        // 0x101 puts it in both bytes of the four-operand code, so foreground and background agree
        // and no mask is needed. For example, SRCCOPY 0x00CC0020 gives 0xCCCC.
        ROP4 rop4 = ((c.rop3 >> 16) & 0xFF) * 0x101;
        // Source origin and brush origin are both (0,0); there is no mask, clip or translation.
        ASSERT_TRUE(EngBitBlt(dst.so(), src.so(), nullptr, nullptr, nullptr, &rect, &origin,
                              nullptr, &brush, &origin, rop4))
            << c.name;
        EXPECT_EQ(dst.Get(0, 0), c.expected) << c.name;
    }
}

// 0xF0F0 is PATCOPY in both bytes. Rectangle {1,1,4,3} covers columns 1 to 3 and rows 1 to 2,
// since right and bottom are excluded.
TEST(BitBlt, FillsTheRectangleWithoutItsRightAndBottomEdges) {
    Canvas dst(6, 4);
    BRUSHOBJ brush = Solid(kRed);
    RECTL rect{1, 1, 4, 3};
    ASSERT_TRUE(EngBitBlt(dst.so(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr,
                          &brush, nullptr, 0xF0F0));
    EXPECT_EQ(dst.Picture(kRed), Rows({"......", ".###..", ".###..", "......"}));
}

TEST(BitBlt, HonoursRectangleAndComplexClips) {
    Canvas dst(6, 4);
    BRUSHOBJ brush = Solid(kRed);
    RECTL all{0, 0, 6, 4};
    CLIPOBJ rect{};
    rect.iDComplexity = DC_RECT;
    // These bounds meet the target {0,0,6,4} in columns 2 to 5 and rows 1 to 2; the part beyond
    // the canvas is dropped.
    rect.rclBounds = {2, 1, 9, 3};
    ASSERT_TRUE(EngBitBlt(dst.so(), nullptr, nullptr, &rect, nullptr, &all, nullptr, nullptr,
                          &brush, nullptr, 0xF0F0));
    EXPECT_EQ(dst.Picture(kRed), Rows({"......", "..####", "..####", "......"}));

    dst.Fill(kWhite);
    CLIPOBJ* complex = EngCreateClip();
    // Two rectangles make a DC_COMPLEX clip whose bounds are their union, with right edge 5.
    winplat::control::SetClipRects(complex, {{0, 0, 1, 1}, {3, 2, 5, 4}});
    EXPECT_EQ(complex->iDComplexity, DC_COMPLEX);
    EXPECT_EQ(complex->rclBounds.right, 5);
    ASSERT_TRUE(EngBitBlt(dst.so(), nullptr, nullptr, complex, nullptr, &all, nullptr, nullptr,
                          &brush, nullptr, 0xF0F0));
    // {0,0,1,1} paints pixel (0,0) and {3,2,5,4} paints columns 3 to 4 of rows 2 to 3.
    EXPECT_EQ(dst.Picture(kRed), Rows({"#.....", "......", "...##.", "...##."}));

    // The rectangles come back through the enumeration services.
    EXPECT_EQ(CLIPOBJ_cEnumStart(complex, FALSE, CT_RECTANGLES, CD_ANY, 0), 2u);
    // A count plus room for exactly one rectangle, so each CLIPOBJ_bEnum call yields one.
    struct {
        ULONG c;
        RECTL arcl[1];
    } one;
    // TRUE means more rectangles remain after this batch.
    EXPECT_TRUE(CLIPOBJ_bEnum(complex, sizeof(one), reinterpret_cast<ULONG*>(&one)));
    EXPECT_EQ(one.c, 1u);
    EXPECT_EQ(one.arcl[0].right, 1);
    // FALSE marks the last batch, yet that call still delivers the second rectangle.
    EXPECT_FALSE(CLIPOBJ_bEnum(complex, sizeof(one), reinterpret_cast<ULONG*>(&one)));
    EXPECT_EQ(one.arcl[0].left, 3);
    EngDeleteClip(complex);
}

TEST(BitBlt, TranslatesSourceColours) {
    Canvas dst(3, 1);
    Canvas bgr(3, 1);
    bgr.Set(0, 0, 0x112233);  // a DIB's bytes: blue 0x33, green 0x22, red 0x11
    RECTL rect{0, 0, 1, 1};
    POINTL from{0, 0};
    // Translating from PAL_BGR to PAL_RGB swaps the outer bytes, so 0x112233 becomes 0x332211.
    XLATEOBJ swap{0, 0, PAL_BGR, PAL_RGB, 0, nullptr};
    ASSERT_TRUE(EngCopyBits(dst.so(), bgr.so(), nullptr, &swap, &rect, &from));
    EXPECT_EQ(dst.Get(0, 0), 0x332211u);

    // One-byte indices: pixel 0 holds index 1 and pixel 1 keeps index 0.
    Canvas indexed(2, 1, 0, BMF_8BPP);
    indexed.At(0, 0)[0] = 1;
    ULONG table[2] = {kBlack, kBlue};
    // XO_TABLE maps each index through table, so index 1 gives kBlue and index 0 gives kBlack.
    XLATEOBJ lookup{0, XO_TABLE, PAL_INDEXED, PAL_RGB, 2, table};
    // Destination columns 1 and 2 read source columns 0 and 1, from origin (0,0).
    RECTL two{1, 0, 3, 1};
    ASSERT_TRUE(EngCopyBits(dst.so(), indexed.so(), nullptr, &lookup, &two, &from));
    EXPECT_EQ(dst.Get(1, 0), kBlue);
    EXPECT_EQ(dst.Get(2, 0), kBlack);

    // A 1-bit canvas with only bit 1 set, so three copied pixels read indices 0, 1 and 0, which
    // become white, red and white.
    Canvas mono(8, 1, 0, BMF_1BPP);
    mono.SetBit(1, 0, true);
    ULONG monoTable[2] = {kWhite, kRed};
    XLATEOBJ monoLookup{0, XO_TABLE, PAL_INDEXED, PAL_RGB, 2, monoTable};
    RECTL three{0, 0, 3, 1};
    ASSERT_TRUE(EngCopyBits(dst.so(), mono.so(), nullptr, &monoLookup, &three, &from));
    EXPECT_EQ(dst.Picture(kRed), Rows({".#."}));
}

TEST(BitBlt, PatternBrushFollowsItsOrigin) {
    const uint32_t checker[4] = {kRed, kWhite, kWhite, kRed};
    // Checker rows: red then white, and white then red.
    BRUSHOBJ* brush = winplat::control::CreatePatternBrush(2, 2, checker);
    ASSERT_NE(brush, nullptr);
    // iSolidColor 0xFFFFFFFF marks a brush that is no single colour.
    EXPECT_EQ(brush->iSolidColor, 0xFFFFFFFFu);
    Canvas dst(4, 2, kBlack);
    RECTL all{0, 0, 4, 2};
    POINTL origin{0, 0}, shifted{1, 0};
    ASSERT_TRUE(EngBitBlt(dst.so(), nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr,
                          brush, &origin, 0xF0F0));
    // With origin (0,0), pixel (x,y) takes pattern cell (x mod 2, y mod 2).
    EXPECT_EQ(dst.Picture(kRed), Rows({"#.#.", ".#.#"}));
    // Moving the origin one column right swaps the cells within each row.
    ASSERT_TRUE(EngBitBlt(dst.so(), nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr,
                          brush, &shifted, 0xF0F0));
    EXPECT_EQ(dst.Picture(kRed), Rows({".#.#", "#.#."}));
    winplat::control::DeletePatternBrush(brush);

    // A pattern brush the engine did not realise cannot be drawn.
    BRUSHOBJ foreign = Solid(0xFFFFFFFF);
    EXPECT_FALSE(EngBitBlt(dst.so(), nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr,
                           &foreign, &origin, 0xF0F0));
}

TEST(BitBlt, MaskChoosesForegroundOrBackground) {
    // The mask is 1-bit, with bits 1 and 3 set below.
    Canvas dst(4, 1), src(4, 1, kBlue), mask(8, 1, 0, BMF_1BPP);
    mask.SetBit(1, 0, true);
    mask.SetBit(3, 0, true);
    RECTL all{0, 0, 4, 1};
    POINTL zero{0, 0};
    // foreground SRCCOPY where the mask is 1, background leaves the destination
    ASSERT_TRUE(EngBitBlt(dst.so(), src.so(), mask.so(), nullptr, nullptr, &all, &zero, &zero,
                          nullptr, nullptr, 0xAACC));
    // Pixels 1 and 3 take the source's blue, while 0 and 2 keep the destination.
    EXPECT_EQ(dst.Picture(kBlue), Rows({".#.#"}));
    // without a mask such an operation is refused
    EXPECT_FALSE(EngBitBlt(dst.so(), src.so(), nullptr, nullptr, nullptr, &all, &zero, nullptr,
                           nullptr, nullptr, 0xAACC));
}

// Source and destination are one canvas overlapping by three pixels. A copy writing left to right
// in place would give 1,1,1,1,1, whereas reading first gives 1,1,2,3,4.
TEST(BitBlt, OverlappingCopyReadsTheSourceFirst) {
    Canvas c(5, 1);
    for (LONG x = 0; x < 5; ++x) c.Set(x, 0, static_cast<uint32_t>(x + 1));
    RECTL to{1, 0, 5, 1};
    POINTL from{0, 0};
    ASSERT_TRUE(EngCopyBits(c.so(), c.so(), nullptr, nullptr, &to, &from));
    // Pixel 0 lies outside the target rectangle and keeps its value 1.
    for (LONG x = 0; x < 5; ++x) EXPECT_EQ(c.Get(x, 0), static_cast<uint32_t>(x == 0 ? 1 : x));
}

TEST(BitBlt, SourceBeyondItsBitmapIsCut) {
    Canvas dst(4, 4), src(2, 2, kRed);
    RECTL rect{0, 0, 4, 4};
    POINTL from{1, 1};
    // From (1,1) only source pixel (1,1) exists, and it lands on (0,0). The rest of the target has
    // no source pixel and stays unpainted.
    ASSERT_TRUE(EngCopyBits(dst.so(), src.so(), nullptr, nullptr, &rect, &from));
    EXPECT_EQ(dst.Picture(kRed), Rows({"#...", "....", "....", "...."}));
}

TEST(BitBlt, RefusesWhatItCannotDraw) {
    Canvas dst(2, 2), src(2, 2);
    RECTL rect{0, 0, 2, 2};
    POINTL from{0, 0};
    // A 2 by 2 device surface at 24 bits per pixel, locked to get a SURFOBJ for the copies below.
    HSURF device = EngCreateDeviceSurface(nullptr, {2, 2}, BMF_24BPP);
    SURFOBJ* dev = EngLockSurface(device);
    EXPECT_FALSE(EngCopyBits(dev, src.so(), nullptr, nullptr, &rect, &from));  // no pixels
    EXPECT_FALSE(EngCopyBits(dst.so(), dev, nullptr, nullptr, &rect, &from));
    // A null target rectangle and a null source origin are each refused.
    EXPECT_FALSE(EngCopyBits(dst.so(), src.so(), nullptr, nullptr, nullptr, &from));
    EXPECT_FALSE(EngCopyBits(dst.so(), src.so(), nullptr, nullptr, &rect, nullptr));
    // Only the last call's error is checked.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EngUnlockSurface(dev);
    EngDeleteSurface(device);
}

}  // namespace
